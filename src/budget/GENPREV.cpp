#include "budget/GENPREV.h"

#include "budget/GeneraRate.h"
#include "budget/Preventivo.h"
#include "budget/Ripartizione.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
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

std::map<QString, DatiVoceSpesa> VociSpesa()
{
    std::map<QString, DatiVoceSpesa> voci;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("spe")), h) != 0) return voci;
    DatiVoceSpesa v;
    QString chiave;
    Inizio(h, 0);
    while (LeggiSuccessivo(h, 0, v, &chiave) == 0)
        voci[chiave] = v;
    ChiudiArchivio(h);
    stato_archivi = 0;
    return voci;
}

// Releases the period record's lock when the generation ends, however.
struct BloccoGestione {
    bool preso = false;
    ~BloccoGestione()
    {
        if (preso) SbloccaGestione();
    }
};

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
        if (stato != vmx::kLocked) {
            // A restore, deletion or consolidation holding the period alone
            // is named, with its workstation, as the store's refusal does.
            const vmx::VmxCause causa = vmx::VmxLastFailure().cause;
            if (stato == vmx::kBusy && (causa == vmx::VmxCause::Held || causa == vmx::VmxCause::Interrupted)) {
                Beep();
                Messaggio(Testo_periodo_occupato(), 48, QStringLiteral("Archivio in uso"));
                return false;
            }
            break;
        }
        QThread::msleep(100);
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
    for (auto& [chiave, u] : archivi.unita) {
        u.preventivo_proprietario = 0.0;
        u.preventivo_inquilino = 0.0;
    }
    const std::map<QString, DatiVoceSpesa> voci = genprev_detail::VociSpesa();
    const SorgenteRipartizione sorgente = archivi.Sorgente();
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("bp")), h) != 0) return;
    DatiRigaPreventivo r;
    for (int k = 0; k <= 1000 && Leggi(h, 0, 1, ChiaveRigaPreventivo(k), r) == 0; ++k) {
        const QString voce = QString::fromStdString(r.voce_spesa);
        auto it = voci.find(voce);
        const EsitoRipartizione e = RipartisciRiga(Currency(r.importo), QString::fromStdString(r.edificio),
                                                   it == voci.end() ? nullptr : &it->second, voce, sorgente);
        for (const QuotaUnita& q : e.quote) {
            auto u = archivi.unita.find(q.chiave_unita);
            if (u != archivi.unita.end())
                AggiungiQuota(u->second.preventivo_proprietario, u->second.preventivo_inquilino, q);
        }
        avvisi << e.avvisi;
    }
    ChiudiArchivio(h);
    stato_archivi = 0;
}

EsitoGenerazione GeneraPreventivo(bool arrotonda, bool definitivo, const std::function<bool()>& conferma)
{
    const unsigned spiegati = Rifiuti_spiegati();
    DatiGestione g;
    // A record or a budget that cannot be read (reported) is not generated.
    if (!LeggiGestioneCorrente(g) && stato_archivi != vmx::kNotFound)
        return EsitoGenerazione::Errore;
    if (g.preventivo_definitivo == 1.0) {
        Beep();
        Messaggio(MessaggioPreventivoDefinitivo(), 48, QStringLiteral("Errore"));
        return EsitoGenerazione::GiaDefinitiva;
    }
    if (!EsistePreventivo()) {
        if (stato_archivi != vmx::kNotFound)
            return EsitoGenerazione::Errore;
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

    // The warnings of the split (a line whose item or table is gone) are
    // shown first, with nothing held: no other workstation's command waits
    // for the period while the user reads them. What they were computed
    // from is read again below, under the lock.
    {
        ArchiviRipartizione prima;
        prima.Carica();
        QStringList avvisi;
        CalcolaTotaliPreventivo(prima, avvisi);
        if (!avvisi.isEmpty()) {
            QApplication::restoreOverrideCursor();
            genprev_detail::MostraAvvisi(avvisi);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }

    Apri_ges();
    genprev_detail::BloccoGestione blocco;
    // The flag is checked again and set under the period record's lock, so
    // that two workstations never both generate the instalments.
    if (!(blocco.preso = BloccaGestione())) {
        Chiudi_ges();
        return EsitoGenerazione::Occupata;
    }
    if (Leggi(arch_ges, 0, 1, QStringLiteral("1"), g) == 0 && g.preventivo_definitivo == 1.0) {
        SbloccaGestione();
        blocco.preso = false;
        Chiudi_ges();
        Beep();
        Messaggio(MessaggioPreventivoDefinitivo(), 48, QStringLiteral("Errore"));
        return EsitoGenerazione::GiaDefinitiva;
    }

    // The lines, items, tables and units again, now that the lock is held:
    // a change made while the warnings were open is generated from. Its
    // warnings were shown (or are of a line changed meanwhile, which the
    // next generation shows).
    ArchiviRipartizione archivi;
    archivi.Carica();
    QStringList avvisi_sotto_blocco;
    CalcolaTotaliPreventivo(archivi, avvisi_sotto_blocco);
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
    const int32_t primo = PrendiNumeriRate(rate);

    // An archive that cannot be opened (another workstation writing it for
    // longer than the wait) is told once: the other is not tried.
    Apri_edi();
    const bool edi = stato_archivi == 0;
    if (edi) Apri_sd();
    const bool aperti = edi && stato_archivi == 0;
    bool ok = aperti;
    {
        GruppoScritture gruppo;
        // The units get their budget totals only (what changed in them since
        // they were loaded stays); the period record is read again under its
        // archive's lock, so that a change made meanwhile stays too.
        ok = ok && primo >= 0 &&
             gruppo.Prendi({{arch_edi, kArchivioEdificio}, {arch_sd, kArchivioScadenze}, {arch_ges, kArchivioGestione}},
                           86) == 0 &&
             (Leggi(arch_ges, 0, 1, QStringLiteral("1"), g) == 0 || stato_archivi == vmx::kNotFound) &&
             ScriviCampiUnita(archivi, {&DatiUnita::preventivo_proprietario, &DatiUnita::preventivo_inquilino}, 1);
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
    if (edi) Chiudi_edi();
    if (aperti) Chiudi_sd();
    SbloccaGestione();
    blocco.preso = false;
    Chiudi_ges();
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
