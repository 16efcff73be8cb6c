#include "units/ANNPROP.h"

#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/GruppoScritture.h"
#include "storage/records/DatiNominativo.h"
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

namespace {

// Whether a unit (arch_edi) or a ledger row (arch_sd), both open, names the
// person.
UsoNominativo Annprop_uso(const QString& codice)
{
    const std::string cercato = codice.toStdString();
    bool in_uso = false;
    Inizio(arch_edi, 0);
    DatiUnita unita;
    while (LeggiSuccessivo(arch_edi, 0, unita) == 0)
        if (Annprop_unita_nomina(unita, cercato))
            in_uso = true;
    // The scan ends at the end of the archive; any other status means that
    // some units were never read.
    if (stato_archivi != vmx::kNotFound) {
        Errore_archivi(5, kArchivioEdificio, kAnnpropPosizione);
        return UsoNominativo::ErroreLettura;
    }
    if (in_uso)
        return UsoNominativo::InUso;

    DatiScadenza riga;
    const int16_t esito = Leggi(arch_sd, 2, 1, codice, riga);
    if (esito != 0 && esito != vmx::kNotFound)
        Errore_archivi(5, kArchivioScadenze, kAnnpropPosizione);
    if (esito == 0)
        return UsoNominativo::InUso;
    return esito == vmx::kNotFound ? UsoNominativo::Libero : UsoNominativo::ErroreLettura;
}

} // namespace

UsoNominativo Uso_nominativo(const QString& codice)
{
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoEdi) || !archivi.Apri(kGruppoSd))
        return UsoNominativo::ErroreLettura;
    return Annprop_uso(codice);
}

UsoNominativo Elimina_nominativo(const QString& codice, const QString* nome_listato)
{
    // The units and the ledger are read again under their write locks,
    // taken with the persons' own: a unit given to the person or a due
    // written for him meanwhile at another workstation keeps him, and none
    // can be until he is gone.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    if (!archivi.Apri(kGruppoEdi) || !archivi.Apri(kGruppoSd) ||
        !archivi.Apri({Apri_pp, Chiudi_pp, &arch_pp, kArchivioNominativi}) ||
        archivi.Prendi(gruppo, kAnnpropPosizione) != 0)
        return UsoNominativo::ErroreLettura;
    // The person the list showed: deleted meanwhile, or another one under
    // his code, is not deleted in his place.
    DatiNominativo persona;
    if (Leggi(arch_pp, 0, 1, codice, persona) != 0
        || (nome_listato && QString::fromStdString(persona.nominativo) != *nome_listato))
        return UsoNominativo::Cambiato;
    const UsoNominativo uso = Annprop_uso(codice);
    if (uso != UsoNominativo::Libero)
        return uso;
    Cancella(arch_pp, codice);
    if (stato_archivi == 0)
        gruppo.Conferma();
    Errore_archivi(6, kArchivioNominativi, kAnnpropPosizione);
    return stato_archivi == 0 ? UsoNominativo::Libero : UsoNominativo::ErroreLettura;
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
    const QString nome = combo1->itemText(scelta);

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
    case UsoNominativo::Cambiato:
        break;
    }

    if (Messaggio(QStringLiteral("Cancellare il nominativo registrato?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    // Given a unit or a due meanwhile at another workstation: kept, and said.
    switch (Elimina_nominativo(codice, &nome)) {
    case UsoNominativo::InUso:
        Beep();
        Messaggio(QStringLiteral("Il nominativo selezionato non è stato eliminato: nel frattempo un'altra postazione "
                                 "lo ha usato"),
                  48, QStringLiteral("Attenzione"));
        return;
    case UsoNominativo::Cambiato:
        // Deleted, renamed or replaced under his code since the list was
        // made: the list is made again.
        Beep();
        Messaggio(QStringLiteral("Il nominativo \"") + nome +
                      QStringLiteral("\" non è stato eliminato: nel frattempo è stato cambiato o eliminato da "
                                     "un'altra postazione. Nulla è stato eliminato."),
                  48, QStringLiteral("Attenzione"));
        Riempi_elenchi();
        return;
    default:
        break;
    }
    Riempi_elenchi();
}

void ANNPROP::Command2_Click()
{
    close();
}

} // namespace zp
