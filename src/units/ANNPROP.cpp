#include "units/ANNPROP.h"

#include "storage/Archivi.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "units/ComuniUnita.h"
#include "units/Successione.h"
#include "units/Unita.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

namespace {

constexpr int16_t kAnnpropPosizione = 1318;

// Whether the unit names the person in any of its roles.
bool Annprop_unita_nomina(const DatiUnita& unita, const std::string& codice)
{
    if (unita.codice_proprietario == codice || unita.codice_inquilino == codice
        || unita.codice_nuovo_proprietario == codice || unita.codice_nuovo_inquilino == codice)
        return true;
    for (std::size_t i = 1; i < unita.codici_comproprietari.size(); ++i)
        if (unita.codici_comproprietari[i] == codice)
            return true;
    return false;
}

} // namespace

UsoNominativo Uso_nominativo(const QString& codice)
{
    const std::string cercato = codice.toStdString();

    Apri_edi();
    if (stato_archivi != 0)
        return UsoNominativo::ErroreLettura;
    bool in_uso = false;
    Inizio(arch_edi, 0);
    DatiUnita unita;
    while (LeggiSuccessivo(arch_edi, 0, unita) == 0)
        if (Annprop_unita_nomina(unita, cercato))
            in_uso = true;
    // The scan ends at the end of the archive; any other status means that
    // some units were never read.
    const bool letto = stato_archivi == vmx::kNotFound;
    if (!letto)
        Errore_archivi(5, kArchivioEdificio, kAnnpropPosizione);
    Chiudi_edi();
    if (!letto)
        return UsoNominativo::ErroreLettura;
    if (in_uso)
        return UsoNominativo::InUso;

    Apri_sd();
    if (stato_archivi != 0)
        return UsoNominativo::ErroreLettura;
    DatiScadenza riga;
    const int16_t esito = Leggi(arch_sd, 2, 1, codice, riga);
    if (esito != 0 && esito != vmx::kNotFound)
        Errore_archivi(5, kArchivioScadenze, kAnnpropPosizione);
    Chiudi_sd();
    if (esito == 0)
        return UsoNominativo::InUso;
    return esito == vmx::kNotFound ? UsoNominativo::Libero : UsoNominativo::ErroreLettura;
}

bool Elimina_nominativo(const QString& codice)
{
    Apri_pp();
    if (stato_archivi != 0)
        return false;
    const bool eliminato = Cancella(arch_pp, codice) == 0;
    Errore_archivi(6, kArchivioNominativi, kAnnpropPosizione);
    Chiudi_pp();
    return eliminato;
}

ANNPROP::ANNPROP(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("ANNPROP"));
    setWindowTitle(QStringLiteral("Annullamento nominativo"));

    Label1 = new QLabel(QStringLiteral("Nominativo"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("combo1"));
    combo1->setMaxVisibleItems(20);
    combo1->setMinimumWidth(Pixel_unita(4200));
    combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Label1->setBuddy(combo1);
    combo100 = Lista_nascosta_unita2("combo100", this);

    command1 = Pulsante_unita2(QStringLiteral("&Elimina"), "command1", this);
    Command2 = Pulsante_unita2(QStringLiteral("&Annulla"), "Command2", this);

    auto* scelta = new QHBoxLayout;
    scelta->addWidget(Label1);
    scelta->addWidget(combo1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(scelta);
    disposizione->addSpacing(8);
    disposizione->addLayout(pulsanti);

    connect(command1, &QPushButton::clicked, this, &ANNPROP::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ANNPROP::Command2_Click);

    Prepara_finestra_unita(this, nullptr, true);
    Riempi_elenchi();
}

void ANNPROP::Riempi_elenchi()
{
    Riempi_voci_unita2(combo1, combo100, Persone_subentro());
}

void ANNPROP::command1_Click()
{
    const int scelta = combo1->currentIndex();
    if (combo1->currentText().isEmpty() || scelta < 0 || scelta >= combo100->count())
        return;
    const QString codice = combo100->itemText(scelta);

    switch (Uso_nominativo(codice)) {
    case UsoNominativo::InUso:
        Beep();
        Messaggio(QStringLiteral("Il nominativo selezionato non si può eliminare"), 48, QStringLiteral("Attenzione"));
        return;
    case UsoNominativo::ErroreLettura:
        // What could not be read may name the person: nothing is deleted
        // (the failure has been reported).
        return;
    case UsoNominativo::Libero:
        break;
    }

    if (Messaggio(QStringLiteral("Cancellare il nominativo registrato?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    Elimina_nominativo(codice);
    Riempi_elenchi();
}

void ANNPROP::Command2_Click()
{
    close();
}

} // namespace zp
