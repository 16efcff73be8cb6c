/*
 * Lets the user pick an extraordinary budget and an instalment plan, then starts the generation.
 * The constructor lists the budgets found in "bs"; choosing one reads its record again to decide
 * whether OK is enabled. OK checks the plan held by the PianoRate widget, copies it into a
 * PianoGenerazione and passes it to GeneraStraordinario, which does the writing. The result
 * decides whether the window closes.
 */
#include "extraordinary/GENSTRA.h"

#include "condominium/PianoRate.h"
#include "extraordinary/GeneraStraordinario.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/ArchiviDaLeggere.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/records/DatiStraordinario.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zp {

GENSTRA::GENSTRA() : FinestraBilancio("GENSTRA", QStringLiteral("Generazione bilancio straordinario"))
{
    auto* g = new QGridLayout(this);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    PianoRate::Opzioni opzioni;
    opzioni.svuota_prima = true;
    opzioni.passo_mensile = true;
    opzioni.nome_casella = QStringLiteral("check3");
    opzioni.numero_da_lista = true;
    piano = new PianoRate(opzioni, this);
    // The label follows gestione_euro, the same value that fills p.euro when the generation
    // starts, so the unit shown is the one the rounding receives.
    Check1 = new QCheckBox(gestione_euro == 1 ? QStringLiteral("Arrotonda importi ad 1 Euro")
                                              : QStringLiteral("Arrotonda importi alle 1000 Lire"),
                           this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Definitivo"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    command1 = Pulsante("command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    g->addWidget(Combo2, 0, 0, 1, 2);
    g->addWidget(piano, 1, 0, 1, 2);
    g->addWidget(Check1, 2, 0);
    g->addWidget(Check2, 2, 1);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    g->addLayout(p, 3, 0, 1, 2);
    AbilitaMenuTestoCampi(this, {"Text200", "Rata(*)", "Perc(*)"});

    // Qt emits activated only for a choice made by the user, so filling the list and resetting its
    // index below do not run Combo2_Click.
    connect(Combo2, &QComboBox::activated, this, &GENSTRA::Combo2_Click);
    connect(command1, &QPushButton::clicked, this, &GENSTRA::command1_Click);

    piano->Combo1()->setCurrentIndex(piano->Combo1()->findText(QStringLiteral("1")));
    piano->SceltaNumero();
    piano->ImpostaRateUguali(true);
    // The budgets by description. An archive that cannot be read is named,
    // with what to do, once.
    ArchivioNonLeggibile non_letto;
    int32_t h = 0;
    if (ApriPerLeggere(QStringLiteral("bs"), h, non_letto)) {
        DatiStraordinario b;
        int16_t stato = Inizio(h, 1);
        if (stato == 0)
            while ((stato = LeggiSuccessivo(h, 1, b)) == 0)
                Combo2->addItem(QString::fromStdString(b.descrizione));
        // Reaching the end of the archive is the normal way out. A different status is noted as a
        // failed read, and the budgets listed before it stay in the list.
        if (stato != vmx::kNotFound) NotaLetturaFallita(QStringLiteral("bs"), non_letto);
        ChiudiArchivio(h);
    }
    if (non_letto)
        Rifiuto_archivio_non_leggibile(non_letto, QStringLiteral("I bilanci straordinari non si possono scegliere."));
    // Qt makes the first item added to an empty combo box current. Clearing the index leaves the
    // text empty, and command1_Click does nothing until a budget is chosen.
    Combo2->setCurrentIndex(-1);
}

void GENSTRA::Combo2_Click()
{
    Apri_bs();
    DatiStraordinario b;
    // A failed read counts as not definitive and leaves OK enabled; GeneraStraordinario reads the
    // record again and refuses a budget that is gone or already definitive.
    const bool definitivo = Leggi(arch_bs, 0, 1, Combo2->currentText(), b) == 0 && b.definitivo == 1;
    Chiudi_bs();
    if (definitivo) {
        Beep();
        Messaggio(QStringLiteral("Il bilancio straordinario è stato già generato in modo definitivo"), 48,
                  QStringLiteral("Attenzione"));
    }
    command1->setEnabled(!definitivo);
}

void GENSTRA::command1_Click()
{
    if (Combo2->currentText().isEmpty()) return;
    if (!piano->ControllaNumero()) return;
    const int n = piano->NumeroRate();
    // Only the first n dates are checked. The first one refused gets the focus and stops the
    // command.
    for (int i = 1; i <= n; ++i) {
        QString data = piano->Rata(i)->text();
        if (!Controllo_data(data) || !Data_in_gestione(data)) {
            piano->Rata(i)->setFocus();
            return;
        }
    }
    const DatiPianoRate scelto = piano->Piano();
    if (!scelto.rate_uguali && !SommaPercentualiValida(scelto.percentuali_rate, n)) {
        Messaggio(QStringLiteral("La somma delle percentuali delle rate inserite manualmente non è uguale a 100%"),
                  48, QString());
        return;
    }
    const bool definitivo = Check2->isChecked();
    // Any answer other than 6 leaves the window open with nothing generated.
    if (definitivo
        && Messaggio(QStringLiteral("E' stato scelto di generare il bilancio straordinario in modo definitivo. Non "
                                    "potrà più essere modificato. Confermare l'operazione."),
                     292, QStringLiteral("Attenzione"))
               != 6)
        return;
    PianoGenerazione p;
    p.numero_rate = n;
    p.rate_manuali = !scelto.rate_uguali;
    // Slot 0 is unused. With 3 instalments, slots 4 to 12 get an empty date. Dates go in as
    // "yyyymmdd" because RateStraordinarioUnita compares them as text with the day of a change of
    // owner or tenant: "20240301" comes after "20240215", so that instalment goes to the
    // successor.
    for (int i = 1; i <= 12; ++i) {
        const size_t k = static_cast<size_t>(i);
        p.date[k] = i <= n ? Data_aaaammgg(scelto.date_rate[k]) : QString();
        p.percentuali[k] = scelto.percentuali_rate[k];
    }
    p.euro = gestione_euro == 1;
    p.arrotonda = Check1->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Counted before the call, so that a refusal explained during it can be recognised: 3 before
    // and 4 after means the user has been told, and the general message below is left out.
    const unsigned spiegati = Rifiuti_spiegati();
    const EsitoStraordinario esito = GeneraStraordinario(Combo2->currentText(), p, definitivo);
    QApplication::restoreOverrideCursor();
    // A trial also ends here, with the units' totals and the plan stored but no instalments
    // written. Outcomes other than Fatta and Errore have already shown their own message, so the
    // window just stays open.
    if (esito == EsitoStraordinario::Fatta) {
        Messaggio(QStringLiteral("Operazione effettuata"), 64, QString());
        close();
    } else if (esito == EsitoStraordinario::Errore && Rifiuti_spiegati() == spiegati) {
        // The failure has been reported: nothing of the generation was kept.
        // A refusal told in words (the period held by another workstation's
        // command, an archive in use) said so already.
        Messaggio(QStringLiteral("La generazione non è stata effettuata: nessuna rata è stata registrata"), 48,
                  QStringLiteral("Errore"));
    }
}

} // namespace zp
