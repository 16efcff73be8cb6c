#include "extraordinary/ANNSTRA.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiStraordinario.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zp {

bool AnnullaStraordinario(const QString& chiave, bool con_rate, int* rate_cancellate)
{
    if (rate_cancellate) *rate_cancellate = 0;
    bool ok = true;
    int cancellate = 0;
    Apri_bs();
    Apri_sd();
    {
        // The ledger and the budgets are taken before they are read: an
        // instalment written or received meanwhile at another workstation is
        // seen.
        GruppoScritture gruppo;
        ok = gruppo.Prendi({{arch_sd, kArchivioScadenze}, {arch_bs, kArchivioStraordinario}}, 0) == 0;
        // The budget as it is now, read under the same locks a generation
        // takes: the question the user answered was asked on what it was
        // before. Deleted meanwhile, or generated definitively meanwhile
        // (its instalments would stay without their budget), nothing is
        // deleted and the user is told.
        if (ok) {
            DatiStraordinario attuale;
            const int16_t letto = Leggi(arch_bs, 0, 1, chiave, attuale);
            if (letto == vmx::kNotFound) {
                ok = false;
                Beep();
                Messaggio(QStringLiteral("Il bilancio straordinario non è più in archivio: è stato cancellato da "
                                         "un'altra postazione."),
                          48, QStringLiteral("Errore"));
            } else if (letto != 0) {
                ok = false;
                Errore_archivi(5, kArchivioStraordinario, 0);
            } else if (attuale.definitivo == 1 && !con_rate) {
                ok = false;
                Beep();
                Messaggio(QStringLiteral("Il bilancio straordinario è stato appena generato in modo definitivo da "
                                         "un'altra postazione: non è stato cancellato. Ripetere l'operazione per "
                                         "cancellarlo insieme alle scadenze generate."),
                          48, QStringLiteral("Errore"));
            }
        }
        if (ok && con_rate) {
            // The keys first, then the deletions: the scan is not disturbed.
            QStringList chiavi;
            DatiScadenza r;
            QString k;
            Inizio(arch_sd, 0);
            while (LeggiSuccessivo(arch_sd, 0, r, &k) == 0)
                if (r.tipo == TipoScadenza_RataStraordinario && QString::fromStdString(r.riferimento_straordinario) == chiave)
                    chiavi << k;
            for (const QString& c : chiavi) {
                if (Cancella(arch_sd, c) != 0) {
                    Errore_archivi(6, kArchivioScadenze, 0);
                    ok = false;
                    break;
                }
                ++cancellate;
            }
        }
        // The budget last: it goes only together with its instalments.
        if (ok && Cancella(arch_bs, chiave) != 0) {
            Errore_archivi(6, kArchivioStraordinario, 0);
            ok = false;
        }
        if (ok && gruppo.Conferma() != 0) {
            Errore_archivi(6, kArchivioScadenze, 0);
            ok = false;
        }
    }
    Chiudi_sd();
    Chiudi_bs();
    stato_archivi = 0;
    if (ok && rate_cancellate) *rate_cancellate = cancellate;
    return ok;
}

ANNSTRA::ANNSTRA() : FinestraBilancio("ANNSTRA", QStringLiteral("Annullamento bilancio straordinario"), true)
{
    auto* v = new QVBoxLayout(this);
    combo2 = new QComboBox(this);
    combo2->setObjectName(QStringLiteral("combo2"));
    command1 = Pulsante("command1", QStringLiteral("&Elimina"));
    Command2 = PulsanteChiudi("Command2");
    v->addWidget(combo2);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    v->addLayout(p);
    connect(command1, &QPushButton::clicked, this, &ANNSTRA::command1_Click);
    Apri_bs();
    DatiStraordinario b;
    Inizio(arch_bs, 1);
    while (LeggiSuccessivo(arch_bs, 1, b) == 0)
        combo2->addItem(QString::fromStdString(b.descrizione));
    Chiudi_bs();
    combo2->setCurrentIndex(-1);
}

void ANNSTRA::command1_Click()
{
    const QString chiave = combo2->currentText();
    if (chiave.isEmpty()) return;
    Apri_bs();
    DatiStraordinario b;
    const bool trovato = Leggi(arch_bs, 0, 1, chiave, b) == 0;
    Chiudi_bs();
    stato_archivi = 0;
    if (!trovato) return; // only the budgets of the list can be deleted
    const bool definitivo = b.definitivo == 1;
    const QString domanda = definitivo
                                ? QStringLiteral("Il bilancio straordinario è stato generato in modo definitivo. "
                                                 "Verranno cancellate anche tutte le scadenze generate. Confermare "
                                                 "l'operazione.")
                                : QStringLiteral("Cancellare il bilancio straordinario?");
    if (Messaggio(domanda, 292, QStringLiteral("Attenzione")) != 6) return;
    if (!AnnullaStraordinario(chiave, definitivo)) return;
    combo2->removeItem(combo2->currentIndex());
    combo2->setCurrentIndex(-1);
    Command2->setFocus();
}

} // namespace zp
