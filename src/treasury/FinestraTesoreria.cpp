/*
 * Gives the treasury windows their shared behaviour and a set of free functions for their forms
 * and lists of names. The constructor sets name, title and background, while the position waits
 * for the first show event. The checks show their message, move the focus where one is given and
 * answer true or false, so that a caller only has to stop on false. The list functions keep names
 * and codes at equal positions and turn the text in a combo box back into an index.
 */
#include "treasury/FinestraTesoreria.h"

#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/RegoleTastiera.h"
#include "platform/widgets/UscitaCampo.h"

#include "shell/Dimensioni.h"
#include "shell/Principale.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "treasury/Tesoreria.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace zp {

FinestraTesoreria::FinestraTesoreria(const char* nome, const QString& titolo, bool centrata)
    : centrata_(centrata)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titolo);
    // The background changes only when the style asks for it, the main window's services exist and
    // the picture is not null; otherwise the default palette stays. Auto fill is needed because a
    // widget inside another window does not paint its own palette background without it.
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

void FinestraTesoreria::ImpostaPulsanteAnnulla(QPushButton* pulsante)
{
    SegnaAnnulla(pulsante);
}

void FinestraTesoreria::ImpostaPulsantePredefinito(QPushButton* pulsante)
{
    SegnaPredefinito(pulsante);
}

void FinestraTesoreria::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A window gets a show event each time it is shown, but is placed only at the first, so one
    // that is hidden and shown again stays where the user moved it.
    if (!posizionata_) {
        posizionata_ = true;
        Posiziona();
    }
}

// Only stores the position, which Posiziona reads at the first show; a call after that has no
// effect.
void FinestraTesoreria::ImpostaCollocazione(int sinistra, int alto)
{
    collocata_ = true;
    sinistra_ = sinistra;
    alto_ = alto;
}

void FinestraTesoreria::Posiziona()
{
    if (collocata_) {
        Colloca(this, sinistra_, alto_);
        return;
    }
    // Centred across; the top at one eighth of the free height (at half for
    // the windows placed in the middle).
    Colloca_al_centro(this, centrata_ ? 2 : 8);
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
    // The date comes last because DataMovimentoValida shows its own message: a movement with
    // several mistakes gets one message at a time, the date's only when the rest is in order.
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

// The parent of the new widgets is taken from the grid, so the grid must already be installed on
// its window, as REGFON does with `new QGridLayout(this)`. Rows from 4 on are left to the caller.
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
    // The period is tested only for a text that has passed as a date, since && stops at the first
    // failure.
    if (Controllo_data(testo) && Data_in_gestione(testo)) return true;
    data->setFocus();
    return false;
}

// --- Lists ------------------------------------------------------------------------------------------

QComboBox* NuovaListaScelta(const char* nome, QWidget* parent, Digitazione modo)
{
    auto* lista = new QComboBox(parent);
    lista->setObjectName(QString::fromLatin1(nome));
    ListaDaDigitare(lista, modo);
    lista->setFont(CarattereFisso());
    lista->setCurrentIndex(-1);
    // Room for 30 characters, the longest description that ModuloConto and REGFON let the user
    // type.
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
    // Both lists grow in the same pass, so the code of name i is item i of `codici`; sorting or
    // filtering only one of them would pair names with the wrong codes.
    for (const VoceConto& conto : ElencoConti()) {
        nomi->addItem(conto.descrizione);
        codici->addItem(conto.codice);
    }
    // Adding the first item to an empty combo box makes it the current one, so the choice is taken
    // away after the loop. The edit text of an editable list is emptied as well.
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
    // The index can lag behind the typing: with item 2 still current and the text of item 5 typed,
    // the texts differ and the exact search returns 5, or -1 when no item matches. The current
    // item is compared first, so of two equal names the one chosen is kept, not the first found.
    return lista->itemText(i) == lista->currentText() ? i : lista->findText(lista->currentText(), Qt::MatchExactly);
}

QString NomeScelto(const QComboBox* lista)
{
    const int i = IndiceScelto(lista);
    return i < 0 ? QString() : lista->itemText(i).trimmed();
}

} // namespace zp
