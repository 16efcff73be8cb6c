#include "treasury/FinestraTesoreria.h"

#include "mainwindow/MDIForm1.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include <QCompleter>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpressionValidator>
#include <QScreen>

#include <algorithm>

namespace zp {

FinestraTesoreria::FinestraTesoreria(const char* nome, const QString& titolo, bool centrata)
    : centrata_(centrata)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titolo);
    if (rec_param.stile_sfondo > 0) {
        if (MDIForm1* principale = FinestraPrincipale()) {
            const QPixmap sfondo = principale->PictureX()->pixmap();
            if (!sfondo.isNull()) {
                QPalette tavolozza = palette();
                tavolozza.setBrush(QPalette::Window, QBrush(sfondo));
                setPalette(tavolozza);
                setAutoFillBackground(true);
            }
        }
    }
}

void FinestraTesoreria::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        if (annulla_ && annulla_->isEnabled()) annulla_->click();
        else close();
        return;
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && predefinito_
        && predefinito_->isEnabled()) {
        predefinito_->click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void FinestraTesoreria::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!posizionata_) {
        posizionata_ = true;
        Posiziona();
    }
}

void FinestraTesoreria::Posiziona()
{
    // Centred across; the top at one eighth of the free height (at half for
    // the windows placed in the middle).
    const int divisore = centrata_ ? 2 : 8;
    if (auto* cornice = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = cornice->mdiArea()) {
            const QSize libero = area->viewport()->size() - cornice->size();
            cornice->move(std::max(0, libero.width() / 2), std::max(0, libero.height() / divisore));
        }
        return;
    }
    if (!isWindow()) return;
    if (const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = schermo->availableGeometry();
        const QSize dimensione = frameGeometry().size();
        move(area.left() + std::max(0, (area.width() - dimensione.width()) / 2),
             area.top() + std::max(0, (area.height() - dimensione.height()) / divisore));
    }
}

void FinestraTesoreria::Errore(const QString& testo, QWidget* campo, const QString& titolo)
{
    Beep();
    Messaggio(testo, 48, titolo);
    if (campo) campo->setFocus();
}

// --- Amount field --------------------------------------------------------------------------

CampoImporto::CampoImporto(const char* nome, double minimo, double massimo, QWidget* parent)
    : QLineEdit(parent), minimo_(minimo), massimo_(massimo)
{
    setObjectName(QString::fromLatin1(nome));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString decimali = gestione_euro == 1 ? QStringLiteral("([.,][0-9]{0,2})?") : QString();
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{0,10}") + decimali), this));
    impostaValore(0);
}

Currency CampoImporto::valore() const
{
    const std::optional<Currency> v = Currency::parse(text());
    if (!v) return Currency();
    if (v->toDouble() < minimo_) return Currency(minimo_);
    if (v->toDouble() > massimo_) return Currency(massimo_);
    return *v;
}

void CampoImporto::impostaValore(double v)
{
    QString t = Currency(v).roundHalfAwayFromZero(gestione_euro == 1 ? 2 : 0).toString();
    if (gestione_euro == 1) {
        const int punto = t.indexOf(u'.');
        if (punto < 0) t += QStringLiteral(".00");
        else t = t.leftJustified(punto + 3, u'0');
    }
    t.replace(u'.', u',');
    setText(t);
}

void CampoImporto::keyPressEvent(QKeyEvent* evento)
{
    // The keypad's decimal key types a comma.
    if ((evento->modifiers() & Qt::KeypadModifier)
        && (evento->key() == Qt::Key_Period || evento->key() == Qt::Key_Comma)) {
        insert(QStringLiteral(","));
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

void CampoImporto::focusOutEvent(QFocusEvent* evento)
{
    impostaValore(valore().toDouble());
    QLineEdit::focusOutEvent(evento);
}

// --- Digits field ------------------------------------------------------------------------------

CampoCifre::CampoCifre(const char* nome, int lunghezza, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QString::fromLatin1(nome));
    setMaxLength(lunghezza);
}

void CampoCifre::keyPressEvent(QKeyEvent* evento)
{
    const QString t = evento->text();
    const bool controllo = t.isEmpty() || t.at(0).unicode() < 32 || evento->key() == Qt::Key_Backspace;
    const bool cifre = std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!controllo && !cifre && !(evento->modifiers() & Qt::ControlModifier)) {
        Beep();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

// --- Date field ---------------------------------------------------------------------------------

CampoData* NuovoCampoData(const char* nome, QWidget* parent)
{
    auto* campo = new CampoData(QString::fromLatin1(nome), parent);
    campo->setFont(CarattereFisso());
    campo->MascheraEntrando(true);
    campo->OggiUscendo(true);
    return campo;
}

QFont CarattereFisso()
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    if (!QFontInfo(f).fixedPitch()) {
        const int punti = f.pointSize();
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (punti > 0) f.setPointSize(punti);
    }
    return f;
}

// --- Lists ------------------------------------------------------------------------------------------

QComboBox* NuovaListaScelta(const char* nome, QWidget* parent)
{
    auto* lista = new QComboBox(parent);
    lista->setObjectName(QString::fromLatin1(nome));
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->setFont(CarattereFisso());
    lista->completer()->setCompletionMode(QCompleter::InlineCompletion);
    lista->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    lista->setCurrentIndex(-1);
    lista->setMinimumContentsLength(30);
    return lista;
}

int IndiceScelto(const QComboBox* lista)
{
    const int i = lista->currentIndex();
    if (i < 0 || lista->currentText().isEmpty()) return -1;
    return lista->itemText(i) == lista->currentText() ? i : lista->findText(lista->currentText(), Qt::MatchExactly);
}

} // namespace zp
