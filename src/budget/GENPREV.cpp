#include "budget/GENPREV.h"

#include "budget/GeneraRate.h"
#include "budget/Preventivo.h"
#include "budget/Ripartizione.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ArchiviDaLeggere.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "storage/records/DatiVoceSpesa.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/MessaggiTrattenuti.h"
#include "storage/Messaggio.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>
#include <map>

namespace zp {

namespace genprev_detail {

void MostraAvvisi(const QStringList& avvisi)
{
    for (const QString& a : avvisi) {
        Beep();
        Messaggio(a, 48, QStringLiteral("Errore"));
    }
}

// What a generation reads, all of it before it writes: the units, tables
// and building split, the expense items and the budget lines.
struct Letture {
    ArchiviRipartizione archivi;
    std::map<QString, DatiVoceSpesa> voci;
    std::vector<DatiRigaPreventivo> righe;
};

// Reads the items and the budget lines (the lines "00000" on, up to the
// first key missing): what each archive holds up to its first failure.
// False at the first archive that could not be read, noted in `non_letto`.
bool LeggiVociERighe(Letture& l, ArchivioNonLeggibile& non_letto)
{
    if (!LeggiArchivioIntero<DatiVoceSpesa>(
            QStringLiteral("spe"), [&](const QString& chiave, const DatiVoceSpesa& v) { l.voci[chiave] = v; },
            non_letto))
        return false;
    int32_t h = 0;
    if (!ApriPerLeggere(QStringLiteral("bp"), h, non_letto)) return false;
    DatiRigaPreventivo r;
    bool letto = true;
    for (int k = 0; k <= 1000; ++k) {
        const int16_t stato = Leggi(h, 0, 1, ChiaveRigaPreventivo(k), r);
        if (stato == vmx::kNotFound) break;
        if (stato != 0) {
            NotaLetturaFallita(QStringLiteral("bp"), non_letto);
            letto = false;
            break;
        }
        l.righe.push_back(r);
    }
    ChiudiArchivio(h);
    stato_archivi = 0;
    return letto;
}

// Everything the generation reads; false at the first archive that could
// not be read whole (or lacks a unit the condominium counts).
bool LeggiTutto(Letture& l, ArchivioNonLeggibile& non_letto)
{
    return l.archivi.Carica(&non_letto) && LeggiVociERighe(l, non_letto);
}

struct Calcolo {
    QStringList avvisi;
    bool non_registrati = false; // a line's item or table is not registered
};

// The budget totals of every unit from the lines read.
Calcolo Calcola(Letture& l)
{
    Calcolo c;
    for (auto& [chiave, u] : l.archivi.unita) {
        u.preventivo_proprietario = 0.0;
        u.preventivo_inquilino = 0.0;
    }
    const SorgenteRipartizione sorgente = l.archivi.Sorgente();
    for (const DatiRigaPreventivo& r : l.righe) {
        const QString voce = QString::fromStdString(r.voce_spesa);
        auto it = l.voci.find(voce);
        const EsitoRipartizione e = RipartisciRiga(Currency(r.importo), QString::fromStdString(r.edificio),
                                                   it == l.voci.end() ? nullptr : &it->second, voce, sorgente);
        for (const QuotaUnita& q : e.quote) {
            auto u = l.archivi.unita.find(q.chiave_unita);
            if (u != l.archivi.unita.end())
                AggiungiQuota(u->second.preventivo_proprietario, u->second.preventivo_inquilino, q);
        }
        c.avvisi << e.avvisi;
        c.non_registrati = c.non_registrati || e.non_registrati;
    }
    return c;
}

// Releases the period record's lock when the generation ends, however.
struct BloccoGestione {
    bool preso = false;
    ~BloccoGestione()
    {
        if (preso) SbloccaGestione();
    }
};

QString EsitoNonGenerato(bool definitivo)
{
    return definitivo ? QStringLiteral("La generazione del bilancio preventivo non è stata effettuata: nessuna rata è "
                                       "stata registrata e il bilancio non è stato segnato come generato in modo "
                                       "definitivo.")
                      : QStringLiteral("La generazione del bilancio preventivo non è stata effettuata: nessun dato è "
                                       "stato modificato.");
}

} // namespace genprev_detail

bool BloccaGestione()
{
    for (int tentativo = 0; tentativo < 20; ++tentativo) {
        // Only a lock held by another workstation is asked for again: the
        // period held by a command (the store has waited for it already) or
        // gone will not change in two seconds.
        const int16_t stato = vmx::VmxLock(arch_ges, "1");
        if (stato == 0) {
            // What the command tells while it holds the period record waits
            // for SbloccaGestione.
            TrattieniMessaggi();
            return true;
        }
        if (stato == vmx::kLocked) {
            QThread::msleep(100);
            continue;
        }
        // The archive not open: its open told why.
        if (arch_ges == 0) return false;
        const vmx::VmxCause causa = vmx::VmxLastFailure().cause;
        if (stato == vmx::kBusy && causa != vmx::VmxCause::Held && causa != vmx::VmxCause::Interrupted) break;
        // Anything else is no other workstation's doing and will not pass
        // by waiting: what is wrong, with which file (the archive's lock
        // file a folder, a pipe or another user's file, the file of the
        // periods' holds...), and what to do. A restore, deletion or
        // consolidation holding the period alone is named, with its
        // workstation, as the store's refusal does.
        ArchivioNonLeggibile non_letto;
        stato_archivi = stato;
        NotaLetturaFallita(QStringLiteral("ges"), non_letto);
        Rifiuto_archivio_non_leggibile(non_letto, QStringLiteral("L'operazione non è stata eseguita: nessun dato è "
                                                                 "stato modificato."));
        return false;
    }
    Beep();
    Messaggio(QStringLiteral("Il bilancio preventivo è in corso di elaborazione su un'altra postazione. "
                             "Riprovare più tardi."),
              48, QStringLiteral("Errore"));
    return false;
}

void SbloccaGestione()
{
    vmx::VmxUnlock(arch_ges, "1");
    const int16_t stato = stato_archivi;
    LasciaMessaggi();
    stato_archivi = stato;
}

void CalcolaTotaliPreventivo(ArchiviRipartizione& archivi)
{
    QStringList avvisi;
    CalcolaTotaliPreventivo(archivi, avvisi);
    genprev_detail::MostraAvvisi(avvisi);
}

void CalcolaTotaliPreventivo(ArchiviRipartizione& archivi, QStringList& avvisi)
{
    // What can be read of the items and the lines: a print shows what
    // it finds.
    genprev_detail::Letture l;
    ArchivioNonLeggibile non_letto;
    genprev_detail::LeggiVociERighe(l, non_letto);
    l.archivi = std::move(archivi);
    avvisi << genprev_detail::Calcola(l).avvisi;
    archivi = std::move(l.archivi);
}

EsitoGenerazione GeneraPreventivo(bool arrotonda, bool definitivo, const std::function<bool()>& conferma)
{
    using namespace genprev_detail;
    const unsigned spiegati = Rifiuti_spiegati();
    const QString non_generato = EsitoNonGenerato(definitivo);
    ArchivioNonLeggibile non_letto;
    // The period record and the budget's first line: an archive that cannot
    // be read, or a period record missing, generates nothing.
    DatiGestione g;
    if (LeggiRecordDa(QStringLiteral("ges"), QStringLiteral("1"), g, non_letto) == vmx::kNotFound)
        NotaRecordMancante(QStringLiteral("ges"), QStringLiteral("i dati della gestione"), non_letto);
    if (non_letto) {
        Rifiuto_archivio_non_leggibile(non_letto, non_generato);
        return EsitoGenerazione::Errore;
    }
    if (g.preventivo_definitivo == 1.0) {
        Beep();
        Messaggio(MessaggioPreventivoDefinitivo(), 48, QStringLiteral("Errore"));
        return EsitoGenerazione::GiaDefinitiva;
    }
    DatiRigaPreventivo prima_riga;
    const int16_t riga = LeggiRecordDa(QStringLiteral("bp"), ChiaveRigaPreventivo(0), prima_riga, non_letto);
    if (non_letto) {
        Rifiuto_archivio_non_leggibile(non_letto, non_generato);
        return EsitoGenerazione::Errore;
    }
    if (riga == vmx::kNotFound) {
        Beep();
        Messaggio(QStringLiteral("Bilancio preventivo non registrato"), 48, QString());
        return EsitoGenerazione::SenzaPreventivo;
    }
    if (definitivo && !NumeroRateValido(g.numero_rate)) {
        Beep();
        Messaggio(MessaggioNumeroRate(), 48, QStringLiteral("Errore"));
        return EsitoGenerazione::NumeroRate;
    }
    if (definitivo && conferma && !conferma()) return EsitoGenerazione::NonConfermata;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Puntatore {
        ~Puntatore() { QApplication::restoreOverrideCursor(); }
    } puntatore;

    // Everything is read first, with nothing held: an archive that cannot
    // be read stops the generation before anything is written. The
    // warnings of the split (a line whose item or table is gone) are shown
    // then, so that no other workstation's command waits for the period
    // while the user reads them; a definitive generation, which could not
    // allocate those lines, is not made. What they were computed from is
    // read again below, under the lock.
    {
        Letture prima;
        if (!LeggiTutto(prima, non_letto)) {
            QApplication::restoreOverrideCursor();
            Rifiuto_archivio_non_leggibile(non_letto, non_generato);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return EsitoGenerazione::Errore;
        }
        const Calcolo c = Calcola(prima);
        if (!c.avvisi.isEmpty()) {
            QApplication::restoreOverrideCursor();
            if (definitivo && c.non_registrati) {
                Rifiuto_spiegato(TestoRigheNonRipartite(c.avvisi, non_generato));
                QApplication::setOverrideCursor(Qt::WaitCursor);
                return EsitoGenerazione::NonRipartita;
            }
            MostraAvvisi(c.avvisi);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }

    if (!ApriPerLeggere(QStringLiteral("ges"), arch_ges, non_letto)) {
        Rifiuto_archivio_non_leggibile(non_letto, non_generato);
        return EsitoGenerazione::Errore;
    }
    BloccoGestione blocco;
    // The flag is checked again and set under the period record's lock, so
    // that two workstations never both generate the instalments.
    if (!(blocco.preso = BloccaGestione())) {
        Chiudi_ges();
        return EsitoGenerazione::Occupata;
    }
    // What the lock keeps from failing now is told once it is let go (the
    // messages wait for it); nothing is written.
    auto rifiuta = [&] { Rifiuto_archivio_non_leggibile(non_letto, non_generato); };
    auto fine = [&] {
        SbloccaGestione();
        blocco.preso = false;
        Chiudi_ges();
    };
    const int16_t letta = Leggi(arch_ges, 0, 1, QStringLiteral("1"), g);
    if (letta == vmx::kNotFound)
        NotaRecordMancante(QStringLiteral("ges"), QStringLiteral("i dati della gestione"), non_letto);
    else if (letta != 0)
        NotaLetturaFallita(QStringLiteral("ges"), non_letto);
    if (non_letto) {
        rifiuta();
        fine();
        return EsitoGenerazione::Errore;
    }
    if (g.preventivo_definitivo == 1.0) {
        fine();
        Beep();
        Messaggio(MessaggioPreventivoDefinitivo(), 48, QStringLiteral("Errore"));
        return EsitoGenerazione::GiaDefinitiva;
    }

    // The lines, items, tables and units again, now that the lock is held:
    // a change made while the warnings were open is generated from. Its
    // warnings were shown (or are of a line changed meanwhile, which the
    // next generation shows); a definitive generation is not made when a
    // line's item or table is gone meanwhile.
    Letture letture;
    if (!LeggiTutto(letture, non_letto)) {
        rifiuta();
        fine();
        return EsitoGenerazione::Errore;
    }
    const Calcolo calcolo = Calcola(letture);
    if (definitivo && calcolo.non_registrati) {
        Rifiuto_spiegato(TestoRigheNonRipartite(calcolo.avvisi, non_generato));
        fine();
        return EsitoGenerazione::NonRipartita;
    }
    ArchiviRipartizione& archivi = letture.archivi;
    // The instalments and their numbers before anything is written.
    std::vector<std::pair<QString, std::vector<RataPreventivo>>> rate;
    if (definitivo) {
        const PianoGenerazione piano = PianoDaGestione(g, gestione_euro == 1, arrotonda);
        rate.reserve(archivi.unita.size());
        for (const auto& [chiave, u] : archivi.unita) {
            std::vector<RataPreventivo> r = RateUnita(u, piano);
            if (!r.empty()) rate.emplace_back(chiave, std::move(r));
        }
    }

    // The counters' archive, open while the period is in use, read before
    // anything is written: one that cannot be read is named like the others.
    if (!rate.empty() && !ContatoreLeggibile(QStringLiteral("sd"), non_letto)) {
        rifiuta();
        fine();
        return EsitoGenerazione::Errore;
    }
    // The archives written, opened before the numbers are taken: one that
    // cannot be opened is told once, and no number is spent.
    const bool edi = ApriPerLeggere(QStringLiteral("edi"), arch_edi, non_letto);
    const bool aperti = edi && ApriPerLeggere(QStringLiteral("sd"), arch_sd, non_letto);
    const int32_t primo = aperti ? PrendiNumeriRate(rate) : -1;
    bool ok = aperti;
    {
        GruppoScritture gruppo;
        // The units get their budget totals only (what changed in them since
        // they were loaded stays); the period record is read again under its
        // archive's lock, so that a change made meanwhile stays too.
        ok = ok && primo >= 0 &&
             gruppo.Prendi({{arch_edi, kArchivioEdificio}, {arch_sd, kArchivioScadenze}, {arch_ges, kArchivioGestione}},
                           86) == 0;
        if (ok) {
            const int16_t di_nuovo = Leggi(arch_ges, 0, 1, QStringLiteral("1"), g);
            if (di_nuovo == vmx::kNotFound)
                NotaRecordMancante(QStringLiteral("ges"), QStringLiteral("i dati della gestione"), non_letto);
            else if (di_nuovo != 0)
                NotaLetturaFallita(QStringLiteral("ges"), non_letto);
            ok = !non_letto;
        }
        ok = ok && ScriviCampiUnita(archivi, {&DatiUnita::preventivo_proprietario, &DatiUnita::preventivo_inquilino}, 1);
        if (ok && definitivo) ok = ScriviRatePreventivo(rate, primo) == 0;
        if (ok) {
            recw_ges = g;
            recw_ges.arrotondamento = arrotonda ? 1.0 : 0.0;
            if (definitivo) recw_ges.preventivo_definitivo = 1.0;
            if (Scrivi(arch_ges, QStringLiteral("1"), recw_ges, 0) != 0) {
                Errore_archivi(4, kArchivioGestione, 86);
                ok = false;
            }
        }
        if (ok && gruppo.Conferma() != 0) {
            Errore_archivi(4, kArchivioScadenze, 1139);
            ok = false;
        }
    }
    if (edi) ChiudiArchivio(arch_edi);
    if (aperti) ChiudiArchivio(arch_sd);
    arch_edi = arch_sd = 0;
    if (non_letto) rifiuta();
    fine();
    if (!ok) {
        // A refusal told in words (another workstation's command holding
        // the period, an archive in use) said that nothing was done.
        if (Rifiuti_spiegati() == spiegati) {
            Beep();
            Messaggio(QStringLiteral("La generazione del bilancio preventivo non è stata effettuata: "
                                     "nessun dato è stato modificato"),
                      48, QStringLiteral("Errore"));
        }
        return EsitoGenerazione::Errore;
    }
    return EsitoGenerazione::Fatta;
}

GENPREV::GENPREV() : FinestraBilancio("GENPREV", QStringLiteral("Generazione bilancio preventivo"))
{
    auto* l = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Generazione bilancio preventivo"), this);
    label->setObjectName(QStringLiteral("Label1"));
    l->addWidget(label);
    Check1 = new QCheckBox(gestione_euro == 1 ? QStringLiteral("Arrotonda importi ad 1 Euro")
                                              : QStringLiteral("Arrotonda importi alle 1000 Lire"),
                           this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Definitivo"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    l->addWidget(Check1);
    l->addWidget(Check2);
    command1 = Pulsante("command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    l->addLayout(p);
    connect(command1, &QPushButton::clicked, this, &GENPREV::command1_Click);
    DatiGestione g;
    LeggiGestioneCorrente(g);
    if (g.preventivo_definitivo == 1.0) {
        Beep();
        Messaggio(MessaggioPreventivoDefinitivo(), 64, QStringLiteral("Attenzione"));
    }
}

void GENPREV::command1_Click()
{
    const auto conferma = [] {
        return Messaggio(QStringLiteral("E' stato scelto di generare il bilancio preventivo in modo definitivo. Non potrà "
                                        "più essere modificato. Confermare l'operazione solo se si è sicuri che gli "
                                        "importi e le scadenze inserite siano corrette. Effettuare le copie di backup "
                                        "oppure effettuare una duplicazione degli archivi, per potere ritornare "
                                        "eventualmente alla situazione precedente. "),
                         292, QStringLiteral("Attenzione")) == 6 &&
               Messaggio(QStringLiteral("Riconfermare l'operazione"), 292, QStringLiteral("Attenzione")) == 6;
    };
    if (GeneraPreventivo(Check1->isChecked(), Check2->isChecked(), conferma) != EsitoGenerazione::Fatta) return;
    Messaggio(QStringLiteral("Operazione effettuata"), 64, QString());
    close();
}

} // namespace zp
