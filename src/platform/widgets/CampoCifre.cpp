#include "platform/widgets/CampoCifre.h"

#include "platform/widgets/ContestoCampi.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace zp {

namespace {

// Digits only, at most `lunghezza`: a key or a paste that would make the
// text anything else is refused whole (nothing of it is cut).
class ValidatoreCifre : public QValidator {
public:
    ValidatoreCifre(int lunghezza, QObject* parent) : QValidator(parent), lunghezza_(lunghezza) {}

    State validate(QString& testo, int& /*posizione*/) const override
    {
        if (testo.size() > lunghezza_)
            return Invalid;
        for (const QChar c : testo)
            if (c < u'0' || c > u'9')
                return Invalid;
        return Acceptable;
    }

private:
    int lunghezza_;
};

} // namespace

CampoCifre::CampoCifre(const char* nome, int lunghezza, QWidget* parent)
    : CampoNumero(QString::fromLatin1(nome), lunghezza, 0, false, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMaxLength(lunghezza);
    setValidator(new ValidatoreCifre(lunghezza, this));
    // A text dropped on the field would be cut to its length.
    setAcceptDrops(false);
}

void CampoCifre::keyPressEvent(QKeyEvent* evento)
{
    // The line editor cuts a paste to the field's length before its rule
    // sees it: a paste that does not fit is refused whole, as its keys would
    // be.
    if (evento->matches(QKeySequence::Paste) && !isReadOnly()) {
        QString dopo = text();
        const int inizio = hasSelectedText() ? selectionStart() : cursorPosition();
        dopo.replace(inizio, selectedText().size(), QApplication::clipboard()->text());
        int posizione = 0;
        if (dopo.size() > maxLength() || validator()->validate(dopo, posizione) == QValidator::Invalid) {
            BeepCampo();
            evento->accept();
            return;
        }
    }
    CampoNumero::keyPressEvent(evento);
}

} // namespace zp
