#include "units/ComuniUnita.h"
#include "units/VARPROP.h"

#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Messaggio.h"
#include "units/Unita.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zp {

VARPROP::VARPROP(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("VARPROP"));
    setWindowTitle(QStringLiteral("Variazione dati proprietario/inquilino"));

    Label4 = new QLabel(QStringLiteral("Nominativo"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    CompletaDigitando(Combo1);
    Combo1->setMaxVisibleItems(20);
    Combo1->setMinimumWidth(Pixel_unita(4200));
    Label4->setBuddy(Combo1);

    campi_ = Crea_campi_nominativo(this);
    Command1 = Pulsante_unita2(QStringLiteral("&Registra"), "Command1", this);
    Command2 = Pulsante_unita2(QStringLiteral("&Annulla"), "Command2", this);

    auto* scelta = new QHBoxLayout;
    scelta->addWidget(Label4);
    scelta->addWidget(Combo1);
    scelta->addStretch(1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(scelta);
    disposizione->addWidget(campi_.TabPro1, 1);
    disposizione->addLayout(pulsanti);
    // From the name list into the fields, in the order of the fields.
    Ordina_campi_nominativo(campi_, Combo1);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, &VARPROP::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &VARPROP::Command2_Click);
    // Leaving the name list with another name shows the person typed (the
    // changes typed in the fields stay when the user only passes through
    // it); leaving the name checks it (not when the user leaves the window:
    // "Annulla", Esc, close box).
    SuUscitaCambiata(Combo1, this, [this] { Combo1_Click(); }, Command2);
    CtrlARiempieLista(Combo1, [this] { Riempi_elenco(); });
    SuUscita(campi_.Text1, this, [this] { Text1_LostFocus(); }, Command2);
    SegnaAnnulla(Command2);

    Prepara_finestra_unita(this, campi_.TabPro1);
    Virgola_tastierino_unita(this);
    Riempi_elenco();
    AbilitaMenuTestoCampi(this, {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9"});
}


void VARPROP::Riempi_elenco()
{
    Combo1->clear();
    Combo1->addItems(Elenco_nominativi());
    Combo1->setCurrentIndex(-1);
    Combo1->clearEditText();
}

void VARPROP::Combo1_Click()
{
    const QString nome = Combo1->currentText();
    if (nome.isEmpty())
        return;
    Apri_pp();
    const QString codice = stato_archivi == 0 ? Codice_nominativo(nome) : QString();
    const bool trovato = !codice.isEmpty();
    const DatiNominativo letto = rec_pp;
    Chiudi_pp();
    if (trovato)
        mostrato_ = NominativoMostrato{codice, letto};
    else
        mostrato_.reset();
    // A name that is no longer registered shows nobody's data.
    Mostra_campi_nominativo(campi_, trovato ? letto : DatiNominativo{});
}

void VARPROP::Text1_LostFocus()
{
    const QString nome = campi_.Text1->text();
    if (nome.isEmpty() || nome.compare(Combo1->currentText(), Qt::CaseInsensitive) == 0)
        return;
    const QString altro = Cerca_nominativo(nome);
    if (altro.isEmpty() || altro == Cerca_nominativo(Combo1->currentText()))
        return;
    Beep();
    Messaggio(QStringLiteral("Nominativo già registrato"), 48, QString());
    campi_.Text1->setFocus();
}

void VARPROP::Command1_Click()
{
    const bool senza_nome = campi_.Text1->text().trimmed().isEmpty();
    if (senza_nome || Combo1->currentText().isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stata inserito il nominativo"), 48, QString());
        // The first tab comes to the front; the focus stays where it is.
        campi_.TabPro1->setCurrentIndex(0);
        return;
    }
    // The person the fields show, when the name chosen is still his: the
    // change is made only if he is still as shown.
    const NominativoMostrato* mostrato =
        mostrato_ && QString::fromStdString(mostrato_->dati.nominativo) == Combo1->currentText().trimmed()
            ? &*mostrato_
            : nullptr;
    const RisultatoNominativo esito =
        Varia_nominativo(Combo1->currentText(), Dati_campi_nominativo(campi_), mostrato);
    switch (esito.esito) {
    case EsitoNominativo::Registrato:
        Azzera();
        break;
    case EsitoNominativo::NonRegistrato:
        Beep();
        Messaggio(QStringLiteral("Il nominativo inserito non risulta registrato"), 48, QStringLiteral("Errore"));
        Combo1->setFocus();
        break;
    case EsitoNominativo::Cambiato:
        Beep();
        Messaggio(QStringLiteral("I dati del nominativo non sono stati variati: nel frattempo il nominativo è stato "
                                 "cambiato o eliminato da un'altra postazione. Sceglierlo di nuovo per vedere i suoi "
                                 "dati come sono ora."),
                  48, QStringLiteral("Errore"));
        Combo1->setFocus();
        RiscegliUscendo(Combo1);
        break;
    case EsitoNominativo::NomeDoppio:
        Beep();
        Messaggio(QStringLiteral("Nominativo già registrato"), 48, QString());
        campi_.TabPro1->setCurrentIndex(0);
        campi_.Text1->setFocus();
        break;
    default:
        // A failure of the archives, already reported: the window keeps the
        // changes, so that the save can be tried again.
        break;
    }
}

void VARPROP::Command2_Click()
{
    close();
}

void VARPROP::Azzera()
{
    mostrato_.reset();
    Mostra_campi_nominativo(campi_, DatiNominativo{});
    campi_.TabPro1->setCurrentIndex(0);
    Riempi_elenco();
    Combo1->setFocus();
}

} // namespace zp
