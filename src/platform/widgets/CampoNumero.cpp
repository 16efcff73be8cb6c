#include "platform/widgets/CampoNumero.h"

#include "platform/widgets/CampoData.h"
#include "platform/widgets/ContestoCampi.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStringList>

#include <algorithm>

namespace zp {

// --- The rule ------------------------------------------------------------------------------------

namespace {

// "1.234.567,89": an Italian number written with its thousands points (a
// comma after them, groups of three digits); without `intero` the comma
// must be there, with it a whole number "1.234.567" qualifies as well. Its
// points can go.
bool ConPuntiMigliaia(const QString& testo, bool intero = false)
{
    qsizetype virgola = testo.indexOf(u',');
    if (virgola < 0 && intero)
        virgola = testo.size();
    if (virgola < 0 || testo.indexOf(u',', virgola + 1) >= 0 || !testo.left(virgola).contains(u'.'))
        return false;
    qsizetype inizio = testo.startsWith(u'-') ? 1 : 0;
    const QStringList gruppi = testo.mid(inizio, virgola - inizio).split(u'.');
    for (qsizetype g = 0; g < gruppi.size(); ++g) {
        const QString& gruppo = gruppi[g];
        const bool cifre = std::all_of(gruppo.begin(), gruppo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!cifre || (g == 0 ? gruppo.isEmpty() || gruppo.size() > 3 : gruppo.size() != 3))
            return false;
    }
    return true;
}

} // namespace

ValidatoreNumero::ValidatoreNumero(int interi, int decimali, bool negativi, QObject* parent)
    : QValidator(parent), interi_(interi), decimali_(decimali), negativi_(negativi)
{
}

void ValidatoreNumero::ImpostaCifre(int interi, int decimali)
{
    interi_ = interi;
    decimali_ = decimali;
    emit changed();
}

void ValidatoreNumero::ImpostaLimiti(double minimo, double massimo)
{
    minimo_ = minimo;
    massimo_ = massimo;
    emit changed();
}

QValidator::State ValidatoreNumero::validate(QString& testo, int& posizione) const
{
    // A pasted "1.234,56" loses its thousands points; otherwise the point
    // the user types (or pastes) is the decimal separator, shown as the
    // comma, so the field always holds an Italian number without groups.
    if (ConPuntiMigliaia(testo, decimali_ <= 0)) {
        posizione -= testo.left(posizione).count(u'.');
        testo.remove(u'.');
    } else if (decimali_ > 0) {
        testo.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    const qsizetype n = testo.size();
    qsizetype i = 0;
    if (i < n && testo[i] == u'-') {
        if (!negativi_)
            return Invalid;
        ++i;
    }
    int cifre = 0;
    for (; i < n && testo[i] >= u'0' && testo[i] <= u'9'; ++i)
        if (++cifre > interi_)
            return Invalid;
    if (i < n && testo[i] == u',') {
        if (decimali_ <= 0)
            return Invalid;
        ++i;
        int decimali = 0;
        for (; i < n && testo[i] >= u'0' && testo[i] <= u'9'; ++i)
            if (++decimali > decimali_)
                return Invalid;
    }
    if (i != n)
        return Invalid;
    if (minimo_ || massimo_) {
        const double v = ValoreNumero(testo).toDouble();
        if ((minimo_ && v < *minimo_) || (massimo_ && v > *massimo_))
            return Invalid;
    }
    // An empty field, a lone sign or a trailing comma read as the number
    // they begin: accepting them keeps the field's end-of-edit signals.
    return Acceptable;
}

Currency ValoreNumero(const QString& testo)
{
    const QString t = testo.trimmed();
    return Currency::parse(ConPuntiMigliaia(t) ? QString(t).remove(u'.') : t).value_or(Currency());
}

QString TestoNumero(Currency valore, int decimali)
{
    decimali = std::clamp(decimali, 0, 4);
    QString t = valore.roundHalfAwayFromZero(decimali).toString();
    if (decimali > 0) {
        const qsizetype punto = t.indexOf(u'.');
        if (punto < 0)
            t += u'.' + QString(decimali, u'0');
        else
            t = t.leftJustified(punto + 1 + decimali, u'0');
    }
    return t.replace(u'.', u',');
}

// --- The field --------------------------------------------------------------------------------------

CampoNumero::CampoNumero(const QString& nome, int interi, int decimali, bool negativi, QWidget* parent)
    : QLineEdit(parent), validatore_(new ValidatoreNumero(interi, decimali, negativi, this))
{
    setObjectName(nome);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(validatore_);
}

void CampoNumero::ImpostaCifre(int interi, int decimali)
{
    validatore_->ImpostaCifre(interi, decimali);
}

void CampoNumero::ImpostaNegativi(bool negativi)
{
    validatore_->ImpostaNegativi(negativi);
}

void CampoNumero::ImpostaLimiti(double minimo, double massimo)
{
    validatore_->ImpostaLimiti(minimo, massimo);
}

int CampoNumero::Interi() const
{
    return validatore_->Interi();
}

int CampoNumero::Decimali() const
{
    return validatore_->Decimali();
}

void CampoNumero::keyPressEvent(QKeyEvent* evento)
{
    QKeyEvent* tasto = evento;
    // The numeric keypad's decimal key types the decimal comma.
    const bool decimale_tastierino =
        (evento->modifiers() & Qt::KeypadModifier)
        && (evento->key() == Qt::Key_Period || evento->key() == Qt::Key_Comma || evento->text() == QLatin1String(".")
            || evento->text() == QLatin1String(","));
    QKeyEvent virgola(evento->type(), Qt::Key_Comma, evento->modifiers() & ~Qt::KeypadModifier, QStringLiteral(","),
                      evento->isAutoRepeat(), static_cast<ushort>(evento->count()));
    if (decimale_tastierino)
        tasto = &virgola;

    const QString prima = text();
    const bool selezione = hasSelectedText();
    QLineEdit::keyPressEvent(tasto);
    if (tasto == &virgola)
        evento->setAccepted(virgola.isAccepted());

    // A character typed or a paste that left the text as it was has been
    // refused: the user hears it.
    const QString scritto = tasto->text();
    const bool carattere = !scritto.isEmpty() && scritto.at(0).isPrint()
                           && !(tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool incolla = tasto->matches(QKeySequence::Paste);
    if ((carattere || incolla) && !isReadOnly() && text() == prima && hasSelectedText() == selezione) {
        BeepCampo();
        evento->accept();
    }
}

void CampoNumero::focusOutEvent(QFocusEvent* evento)
{
    if (riscrivi_uscendo_ && FuocoTraCampi(evento->reason()))
        ImpostaValore(Valore());
    QLineEdit::focusOutEvent(evento);
}

} // namespace zp
