/*
 * Cancels the definitive generation of the budget: deletes the budget instalments from the ledger
 * and clears the definitive flag in the period record, as one group of writes. AnnullaPreventivo
 * first makes sure that there is a budget and that it is definitive, then asks for confirmation,
 * and only after that holds the period and opens the ledger. The window supplies the questions as
 * a callback and closes itself only when the outcome is Fatto. A failure at any step clears ok,
 * which skips the steps after it but not the release of what was taken.
 */
#include "budget/ANNPREV.h"

#include "budget/GENPREV.h"
#include "budget/Preventivo.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/records/DatiScadenza.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zp {

EsitoAnnullaPreventivo AnnullaPreventivo(const std::function<bool()>& conferma)
{
    // A budget or a record that cannot be read (reported) is not cancelled.
    if (!EsistePreventivo()) {
        // Only the not-found status means that there is no budget; any other one is a failed read,
        // and saying "non registrato" would then be wrong.
        if (stato_archivi != vmx::kNotFound)
            return EsitoAnnullaPreventivo::Errore;
        Beep();
        Messaggio(QStringLiteral("Bilancio preventivo non registrato"), 48, QString());
        return EsitoAnnullaPreventivo::SenzaPreventivo;
    }
    DatiGestione g;
    // A period record that is not found is no error at this point: the flag test below decides.
    if (!LeggiGestioneCorrente(g) && stato_archivi != vmx::kNotFound)
        return EsitoAnnullaPreventivo::Errore;
    if (g.preventivo_definitivo == 0.0) {
        Beep();
        Messaggio(QStringLiteral("Il bilancio preventivo non è stato generato in maniera definitiva e non necessita "
                                 "di essere annullato"),
                  64, QStringLiteral("Attenzione"));
        return EsitoAnnullaPreventivo::NonDefinitivo;
    }
    // Asked before the period is held, so other workstations are not kept waiting while the user
    // makes up their mind. An empty callback skips the question.
    if (conferma && !conferma()) return EsitoAnnullaPreventivo::NonConfermato;

    // Remembers how many refusals have been explained so far. If the count is the same at the end,
    // say 3 and 3, the user has been told nothing and the general message is due; if it went from
    // 3 to 4, a second message would be superfluous.
    const unsigned spiegati = Rifiuti_spiegati();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Apri_ges();
    // When the period is held elsewhere, only ges and the wait cursor have to be undone, as the
    // ledger is not open yet.
    if (!BloccaGestione()) {
        Chiudi_ges();
        QApplication::restoreOverrideCursor();
        return EsitoAnnullaPreventivo::Occupato;
    }
    Apri_sd();
    // A ledger that cannot be read cannot be cleared: the flag then stays.
    bool ok = stato_archivi == 0;
    if (ok) {
        // The ledger and the period record are taken before they are read:
        // an instalment received meanwhile at another workstation, or a
        // change of the period's data, is not lost.
        GruppoScritture gruppo;
        ok = gruppo.Prendi({{arch_sd, kArchivioScadenze}, {arch_ges, kArchivioGestione}}, 1140) == 0;
        std::vector<QString> chiavi;
        DatiScadenza r;
        QString chiave;
        if (ok) {
            Inizio(arch_sd, 0);
            // The keys are gathered first and deleted afterwards, so that the scan does not move
            // through a ledger that is changing under it. Deadlines of other types are left alone.
            while (LeggiSuccessivo(arch_sd, 0, r, &chiave) == 0)
                if (r.tipo == TipoScadenza_RataPreventivo) chiavi.push_back(chiave);
        }
        for (const QString& k : chiavi)
            if (ok && Cancella(arch_sd, k) != 0) {
                Errore_archivi(6, kArchivioScadenze, 1140);
                ok = false;
                break;
            }
        if (ok) {
            // The record is read again under the lock, because the copy in g dates from before the
            // questions and may be out of date. Only the flag is changed in it.
            if (Leggi(arch_ges, 0, 1, QStringLiteral("1"), g) == 0) {
                recw_ges = g;
                recw_ges.preventivo_definitivo = 0.0;
                if (Scrivi(arch_ges, QStringLiteral("1"), recw_ges, 2) != 0) ok = false;
            } else {
                ok = false;
            }
            if (!ok) Errore_archivi(4, kArchivioGestione, 1313);
        }
        // Confirmed last, when both the deletions and the cleared flag have succeeded. A failed
        // confirmation counts as a failure of the whole operation.
        if (ok && gruppo.Conferma() != 0) {
            Errore_archivi(6, kArchivioScadenze, 1140);
            ok = false;
        }
    }
    // Success and failure both pass here; the group has already ended with its block, before the
    // archives are closed.
    Chiudi_sd();
    SbloccaGestione();
    Chiudi_ges();
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // The instalments and the flag stay as they were. A refusal told in
        // words (another workstation's command holding the period, an
        // archive in use) said that nothing was done.
        if (Rifiuti_spiegati() == spiegati) {
            Beep();
            Messaggio(QStringLiteral("Non è stato possibile eliminare le rate del bilancio preventivo: "
                                     "l'annullamento non è stato effettuato"),
                      48, QStringLiteral("Errore"));
        }
        return EsitoAnnullaPreventivo::Errore;
    }
    return EsitoAnnullaPreventivo::Fatto;
}

ANNPREV::ANNPREV() : FinestraBilancio("ANNPREV", QStringLiteral("Annullamento bilancio preventivo"), true)
{
    auto* l = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Annullamento della generazione del bilancio preventivo. Vengono cancellate "
                                            "tutte le scadenze relative. Sarà possibile modificare il bilancio "
                                            "preventivo e generare di nuovo le scadenze."),
                             this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    l->addWidget(label);
    command1 = Pulsante("command1", QStringLiteral("&Elimina"));
    Command2 = PulsanteChiudi("Command2");
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    l->addLayout(p);
    connect(command1, &QPushButton::clicked, this, &ANNPREV::command1_Click);
}

void ANNPREV::command1_Click()
{
    const auto conferma = [] {
        // Both questions have to return 6; the second one is not asked when the first returns
        // anything else.
        return Messaggio(QStringLiteral("Eliminare il bilancio preventivo?"), 292, QStringLiteral("Attenzione")) == 6 &&
               Messaggio(QStringLiteral("Riconfermare la cancellazione?"), 292, QStringLiteral("Attenzione")) == 6;
    };
    // Any other outcome leaves the window open, so that the user can try again or close it.
    if (AnnullaPreventivo(conferma) != EsitoAnnullaPreventivo::Fatto) return;
    Messaggio(QStringLiteral("Operazione effettuata"), 64, QString());
    close();
}

} // namespace zp
