#include "treasury/FinestraTesoreria.h"

#include "shell/Principale.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "treasury/Tesoreria.h"

#include <QCompleter>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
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
        if (ServiziPrincipale* principale = Principale()) {
            const QPixmap sfondo = principale->SfondoFinestre();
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

QPushButton* FinestraTesoreria::PulsanteAnnulla(const char* nome)
{
    QPushButton* annulla = NuovoPulsante(nome, QStringLiteral("&Annulla"), this);
    ImpostaPulsanteAnnulla(annulla);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
    return annulla;
}

void FinestraTesoreria::Errore(const QString& testo, QWidget* campo, const QString& titolo)
{
    Beep();
    Messaggio(testo, 48, titolo);
    if (campo) campo->setFocus();
}

bool FinestraTesoreria::MovimentoRegistrabile(bool scelto, bool fondo, const QLineEdit* descrizione,
                                              const CampoImporto* dare, const CampoImporto* avere, CampoData* data)
{
    const EsitoMovimento controllo = ControllaMovimento(scelto, descrizione->text(), dare->valore(), avere->valore());
    if (controllo != EsitoMovimento::Fatto) {
        Errore(TestoEsitoMovimento(controllo, fondo));
        return false;
    }
    return DataMovimentoValida(data);
}

void FinestraTesoreria::ErroreConto(EsitoConto esito, QWidget* descrizione, QWidget* lista)
{
    switch (esito) {
    case EsitoConto::DescrizioneVuota:
        Errore(TestoEsitoConto(esito), nullptr, QString());
        break;
    case EsitoConto::DescrizioneDuplicata:
        Errore(TestoEsitoConto(esito), descrizione, QString());
        break;
    case EsitoConto::NonRegistrato:
        Errore(TestoEsitoConto(esito), lista, QString());
        break;
    default: // reported by the archive error box; the typing stays
        break;
    }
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
    campo->OggiUscendo(true);
    return campo;
}

CampoImporto* ModuloFondo(QGridLayout* griglia, QWidget* descrizione)
{
    QWidget* finestra = griglia->parentWidget();
    auto* saldo = new CampoImporto("Text2", -999999999.0, 9999999999.0, finestra);
    griglia->addWidget(new QLabel(QStringLiteral("Descrizione"), finestra), 0, 0);
    griglia->addWidget(descrizione, 1, 0, 1, 2);
    griglia->addWidget(new QLabel(QStringLiteral("Saldo precedente gestione"), finestra), 2, 0);
    griglia->addWidget(saldo, 3, 0);
    return saldo;
}

bool DataMovimentoValida(CampoData* data)
{
    QString testo = data->Testo();
    if (Controllo_data(testo) && Data_in_gestione(testo)) return true;
    data->setFocus();
    return false;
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

QComboBox* NuovaListaCodici(QWidget* parent)
{
    auto* codici = new QComboBox(parent);
    codici->setObjectName(QStringLiteral("Combo100"));
    codici->hide();
    return codici;
}

void RiempiListaConti(QComboBox* nomi, QComboBox* codici)
{
    nomi->clear();
    codici->clear();
    for (const VoceConto& conto : ElencoConti()) {
        nomi->addItem(conto.descrizione);
        codici->addItem(conto.codice);
    }
    nomi->setCurrentIndex(-1);
    if (nomi->isEditable()) nomi->setEditText(QString());
}

void RiempiListaFondi(QComboBox* nomi)
{
    nomi->clear();
    for (const QString& fondo : ElencoFondi())
        nomi->addItem(fondo);
    nomi->setCurrentIndex(-1);
    if (nomi->isEditable()) nomi->setEditText(QString());
}

int IndiceScelto(const QComboBox* lista)
{
    const int i = lista->currentIndex();
    if (i < 0 || lista->currentText().isEmpty()) return -1;
    return lista->itemText(i) == lista->currentText() ? i : lista->findText(lista->currentText(), Qt::MatchExactly);
}

} // namespace zp
