// Two workstations consolidating the same period: started together, one
// waiting at its confirmations while the other runs to its end, one halted
// at its first sync while the other passes its checks, and the window whose
// last question is answered after another workstation has consolidated.
// Exactly one carries; the other is refused as having nothing left to carry
// and writes nothing, and the next period's books are those of a single
// consolidation.
#include "budget/GENPREV.h"
#include "budget/VociSpesa.h"
#include "closing/AperturaGestione.h"
#include "closing/CONSOL.h"
#include "closing/Consolidamento.h"
#include "dues/REGINC2.h"
#include "storage/GestioneNota.h"
#include "storage/records/DatiNominativo.h"

#include "AperturaArchivi.h"
#include "condominium/CreaCondominio.h"
#include "condominium/PianoRate.h"
#include "maintenance/Manutenzione.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxOperazione.h"
#include "platform/widgets/CampoData.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiUnita.h"
#include "support/ClicFinestra.h"
#include "support/FineComando.h"
#include "support/PostazioneFiglia.h"
#include "support/ScadenzaDiProva.h"
#include "support/ScritturaDuranteComando.h"
#include "treasury/Tesoreria.h"
#include "expenses/Registrazione.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zp::test {
namespace {

// What a workstation's consolidation ended with (its exit status).
enum EsitoPostazione { kRiportato = 0, kFallito = 1, kRifiutatoPrima = 2, kGiaRiportato = 3 };

const QString kTestoGiaRiportati =
    QStringLiteral("La gestione successiva contiene già i saldi riportati da un consolidamento. Per ripetere il "
                   "consolidamento cancellare gli archivi della gestione successiva e aprirli nuovamente.");

// What a workstation that chose period 01 before another consolidated it is
// told at its registration there.
const QString kConsolidataAltrove =
    QStringLiteral("La gestione \"Gestione 2025\" è stata consolidata su un'altra postazione dopo che questa "
                   "postazione l'ha scelta: la registrazione non è stata eseguita e nessun dato è stato scritto. Va "
                   "registrata nella gestione successiva, dopo averla scelta: quanto si registra in una gestione già "
                   "consolidata non viene riportato nella successiva. Ripetuta qui, la registrazione sarà eseguita in "
                   "questa gestione.");

class ConsolidamentiConcorrenti : public AperturaPeriodo {
public:
    void SetUp() override
    {
        AperturaPeriodo::SetUp();
        rec_condo = DatiCondominio{};
        rec_condo.numero_edifici = 1;
        rec_condo.unita_per_edificio[1] = 2;

        // A supplier owed 200, cash of 150, an account of 300,25, a fund of 7.
        FornitoreAlfaApertura(1200, 1000);
        CassaContoFondoApertura();

        // The owner of 01001 owes 300, its tenant is owed 60, the owner of
        // 01002 owes 99,99: three opening dues of one instalment.
        UnitaApertura("01001", "00051", "00060");
        UnitaApertura("01002", "00052", "");
        Movimento("00000001", "01001", TipoPagante_Proprietario, 0, 300);
        Movimento("00000002", "01001", TipoPagante_Inquilino, 0, 40);
        Movimento("00000003", "01001", TipoPagante_Inquilino, 100, 0);
        Movimento("00000004", "01002", TipoPagante_Proprietario, 0, 99.99);
        ContatoreApertura("mc", 4);

        ASSERT_TRUE(ApriGestione2026());
        messaggi.azzera();

        // The folder as every case begins with it.
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        for (const QString& n : QDir(cartella_dati).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(QDir(cartella_dati).filePath(n), QDir(Modello()).filePath(n)));
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    }
    void TearDown() override
    {
        w.reset();
        AperturaPeriodo::TearDown();
    }

    // An individual charge (avere) or a receipt (dare) of a unit.
    static void Movimento(const char* chiave, const char* unita, int16_t soggetto, double dare, double avere)
    {
        MovimentoApertura(chiave, dare == 0 ? TipoMovimento_SpesaIndividuale : TipoMovimento_Incasso, unita,
                          soggetto, dare, avere);
    }

    QString Modello() const { return QString::fromStdString(modello.path()); }

    // The counters of the cash, account and fund movements of period 01.
    static void ContatoriMovimenti()
    {
        ContatoreApertura("mca", 2);
        ContatoreApertura("mcc", 0);
        ContatoreApertura("mfo", 0);
        ContatoreApertura("sf", 2);
    }

    // The data folder as SetUp left it; nothing of the store open, so that
    // a process forked now shares no connection with this one.
    void Riprepara()
    {
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        const QDir d(cartella_dati);
        for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            QFileInfo(d.filePath(n)).isDir() ? (void)QDir(d.filePath(n)).removeRecursively()
                                             : (void)QFile::remove(d.filePath(n));
        const QDir m(Modello());
        for (const QString& n : m.entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(m.filePath(n), d.filePath(n)));
    }

    // Another workstation's consolidation of the period, as its window runs
    // it: the checks (the period found not consolidated, nothing carried
    // yet), then `controllato` once they have passed, then the run with one
    // instalment on 31/01/2026. Its exit status is an EsitoPostazione.
    [[noreturn]] static void Postazione(const std::function<void()>& controllato)
    {
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
            ::_exit(kFallito);
        const bool consolidata = GestioneConsolidata();
        const std::optional<bool> riportati = SaldiGiaRiportati();
        if (consolidata || riportati != std::optional<bool>(false))
            ::_exit(kRifiutatoPrima);
        if (controllato)
            controllato();
        OpzioniConsolidamento o;
        o.ripeti = consolidata;
        o.piano.numero_rate = 1;
        o.piano.date = DateRateApertura(QStringLiteral("31/01/2026"), 1);
        o.elenchi = LeggiElenchiConsolidamento();
        const EsitoConsolidamento esito = Consolida(o);
        ::_exit(esito.riuscito ? kRiportato : esito.gia_riportati ? kGiaRiportato : kFallito);
    }

    // The books of the next period that a consolidation writes, and the
    // period's mark.
    static std::string Libri()
    {
        std::ostringstream s;
        int righe = 0;
        Currency dovuto, pagato;
        for (const auto& [k, r] : LeggiApertura<DatiScadenzaFornitore>("sf")) {
            ++righe;
            dovuto += Currency(r.importo_dovuto);
            pagato += Currency(r.importo_pagato);
        }
        s << "supplier rows " << righe << " owed " << dovuto.toDouble() << " paid " << pagato.toDouble();
        righe = 0;
        Currency addebiti, accrediti;
        for (const auto& [k, r] : LeggiApertura<DatiScadenza>("sd")) {
            ++righe;
            addebiti += Currency(r.addebito);
            accrediti += Currency(r.accredito);
        }
        s << "; opening dues " << righe << " debit " << addebiti.toDouble() << " credit " << accrediti.toDouble();
        s << "; cash " << LeggiApertura<DatiCassa>("cas")["1"].saldo_precedente;
        s << "; account " << LeggiApertura<DatiContoCorrente>("cc")["00050"].saldo_precedente;
        s << "; fund " << LeggiApertura<DatiFondo>("fon")["Fondo lavori"].saldo_precedente;
        s << "; total carried " << GestioneApertura("02").saldo_precedente;
        s << (GestioneConsolidata() ? "; consolidated" : "; not consolidated");
        return s.str();
    }
    static constexpr const char* kUnaVolta = "supplier rows 1 owed 200 paid 0; opening dues 3 debit 399.99 credit 60; "
                                             "cash 150; account 300.25; fund 7; total carried 339.99; consolidated";

    // Another workstation's registration in the period being carried, as
    // its window posts it: 10 paid into the cash. kRiportato when made.
    [[noreturn]] static void Versamento()
    {
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
            ::_exit(kFallito);
        ::_exit(RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(10),
                                       Currency()) == EsitoMovimento::Fatto
                    ? kRiportato
                    : kFallito);
    }
    // The books a consolidation carries with Versamento made.
    static constexpr const char* kConVersamento = "supplier rows 1 owed 200 paid 0; opening dues 3 debit 399.99 "
                                                  "credit 60; cash 160; account 300.25; fund 7; total carried "
                                                  "339.99; consolidated";

    TempDir modello;
    std::unique_ptr<CONSOL> w;
};

// A workstation of these tests; its failure is kFallito.
struct Figlio : PostazioneFiglia {
    Figlio() : PostazioneFiglia(kFallito) {}
};

TEST_F(ConsolidamentiConcorrenti, OfTwoConsolidationsOneCarriesAndTheOtherIsRefusedWhateverTheirOffset)
{
    // A single consolidation: what the books must show afterwards.
    Riprepara();
    {
        Figlio sola;
        sola.Avvia([](PostazioneFiglia&) { Postazione({}); });
        ASSERT_EQ(sola.Fine(), kRiportato);
    }
    EXPECT_EQ(Libri(), kUnaVolta);

    enum class Scarto {
        Insieme,       // both past their checks, then let go together
        AlleDomande,   // A past its checks waits at its questions while B runs to its end
        AlPrimoSync,   // A halted at its first sync while B passes its checks, then both go on
    };
    struct Caso {
        const char* nome;
        Scarto scarto;
        bool vince_b; // B carries (else either may)
    };
    const Caso casi[] = {
        {"started together", Scarto::Insieme, false},
        {"A waiting at its questions while B runs", Scarto::AlleDomande, true},
        {"A halted at its first sync while B passes its checks", Scarto::AlPrimoSync, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Riprepara();
        Figlio a, b;
        int esito_a = -1, esito_b = -1;
        switch (c.scarto) {
        case Scarto::Insieme:
            a.Avvia([](PostazioneFiglia& f) { Postazione([&f] { f.Dice(); f.Aspetta(); }); });
            b.Avvia([](PostazioneFiglia& f) { Postazione([&f] { f.Dice(); f.Aspetta(); }); });
            ASSERT_TRUE(a.Ascolta());
            ASSERT_TRUE(b.Ascolta());
            a.Via();
            b.Via();
            esito_a = a.Fine();
            esito_b = b.Fine();
            break;
        case Scarto::AlleDomande:
            a.Avvia([](PostazioneFiglia& f) { Postazione([&f] { f.Dice(); f.Aspetta(); }); });
            ASSERT_TRUE(a.Ascolta());
            b.Avvia([](PostazioneFiglia&) { Postazione({}); });
            esito_b = b.Fine();
            a.Via();
            esito_a = a.Fine();
            break;
        case Scarto::AlPrimoSync:
            a.Avvia([](PostazioneFiglia&) { Postazione({}); }, 1);
            ASSERT_TRUE(a.Fermo()) << "the consolidation ended before its first sync";
            b.Avvia([](PostazioneFiglia& f) { Postazione([&f] { f.Dice(); }); });
            ASSERT_TRUE(b.Ascolta());
            ::kill(a.pid, SIGCONT);
            esito_a = a.Fine();
            esito_b = b.Fine();
            break;
        }
        // The other one finds the balances carried, or (reaching the run
        // while the first is running) is refused at once, told which.
        auto rifiutata = [](int esito) { return esito == kGiaRiportato || esito == kFallito; };
        if (c.vince_b) {
            EXPECT_EQ(esito_b, kRiportato);
            EXPECT_EQ(esito_a, kGiaRiportato);
        } else {
            EXPECT_TRUE((esito_a == kRiportato && rifiutata(esito_b)) || (rifiutata(esito_a) && esito_b == kRiportato))
                << "A " << esito_a << ", B " << esito_b;
        }
        EXPECT_EQ(Libri(), kUnaVolta);
    }
}

// The user answers the window's last question after another workstation
// has consolidated the period: the window says the balances were carried
// already and stays open; nothing is written twice.
TEST_F(ConsolidamentiConcorrenti, TheWindowAnsweredAfterAnotherWorkstationConsolidatedIsRefused)
{
    Riprepara();
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    w = std::make_unique<CONSOL>();
    MostraPerClic(w.get());
    ScriviNelCampo(w->Piano->Text200(), QStringLiteral("31012026"));
    QTest::keyClick(w->Piano->Text200(), Qt::Key_Tab);
    ASSERT_EQ(w->Piano->Rata(1)->Testo(), QStringLiteral("31/01/2026"));

    QStringList testi;
    int altra = -1;
    ImpostaRispostaMessaggio([&](const QString& testo, int16_t, const QString&) -> int16_t {
        testi << testo;
        if (testo == QStringLiteral("Sono state effettuate le copie di backup?")) {
            // Meanwhile another workstation consolidates, to its end.
            ChiudiArchivio(arch_pr);
            arch_pr = 0;
            Figlio b;
            b.Avvia([](PostazioneFiglia&) { Postazione({}); });
            altra = b.Fine();
            ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        }
        return 6;
    });
    Clicca(w->Command1);
    ImpostaRispostaMessaggio(nullptr);

    EXPECT_EQ(altra, kRiportato);
    EXPECT_EQ(testi, (QStringList{QStringLiteral("Il consolidamento può essere effettuato una sola volta. "
                                                 "Confermare l'operazione."),
                                  QStringLiteral("Sono state effettuate le copie di backup?"), kTestoGiaRiportati}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    EXPECT_EQ(Libri(), kUnaVolta);
}


// A registration of another workstation in the period being carried: the
// cash, an account and a fund, each halted at every sync it makes (holding
// what it writes) while a consolidation starts, then let go. The
// consolidation waits for it and carries it: the next period's books are
// those of a consolidation of the final state.
TEST_F(ConsolidamentiConcorrenti, ARegistrationHaltedAtItsSyncsDuringAConsolidationIsCarried)
{
    struct Caso {
        const char* nome;
        std::function<bool()> registra;
        const char* dopo; // what the books show once it is carried
    };
    const Caso casi[] = {
        {"cash", [] {
             return RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(10),
                                           Currency()) == EsitoMovimento::Fatto;
         },
         "supplier rows 1 owed 200 paid 0; opening dues 3 debit 399.99 credit 60; cash 160; account 300.25; fund 7; "
         "total carried 339.99; consolidated"},
        {"account", [] {
             return RegistraMovimentoConto(QStringLiteral("00050"), QStringLiteral("20250615"),
                                           QStringLiteral("Accredito"), Currency(5), Currency()) ==
                    EsitoMovimento::Fatto;
         },
         "supplier rows 1 owed 200 paid 0; opening dues 3 debit 399.99 credit 60; cash 150; account 305.25; fund 7; "
         "total carried 339.99; consolidated"},
        {"expense", [] {
             // An individual charge of the owner of 01002, invoiced by the
             // supplier and not paid.
             Registrazione e;
             e.posizioni = PosizioniIndividuali();
             e.importo = Currency(5);
             e.movimento.data = "20250615";
             e.movimento.tipo = TipoMovimento_SpesaIndividuale;
             e.movimento.codice_unita = "01002";
             e.movimento.soggetto = TipoPagante_Proprietario;
             e.movimento.avere = 5;
             e.movimento.descrizione = "Riparazione";
             e.movimento.codice_fornitore = "00055";
             e.fornitore = QStringLiteral("00055");
             return Registra(e).fatto;
         },
         nullptr},
        {"fund", [] {
             return RegistraMovimentoFondo(QStringLiteral("Fondo lavori"), QStringLiteral("20250615"),
                                           QStringLiteral("Quota"), Currency(3), Currency()) == EsitoMovimento::Fatto;
         },
         "supplier rows 1 owed 200 paid 0; opening dues 3 debit 399.99 credit 60; cash 150; account 300.25; fund 10; "
         "total carried 339.99; consolidated"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The books of a consolidation of the final state, when not given:
        // the registration, then the consolidation.
        std::string dopo = c.dopo ? c.dopo : "";
        if (!c.dopo) {
            Riprepara();
            ContatoriMovimenti();
            Figlio r;
            r.Avvia([&c](PostazioneFiglia&) {
                if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
                    ::_exit(kFallito);
                ::_exit(c.registra() ? kRiportato : kFallito);
            });
            ASSERT_EQ(r.Fine(), kRiportato);
            Figlio k;
            k.Avvia([](PostazioneFiglia&) { Postazione({}); });
            ASSERT_EQ(k.Fine(), kRiportato);
            dopo = Libri();
            EXPECT_NE(dopo, kUnaVolta);
        }
        for (int sync = 1;; ++sync) {
            SCOPED_TRACE(sync);
            Riprepara();
            ContatoriMovimenti();
            Figlio r;
            r.Avvia(
                [&c](PostazioneFiglia&) {
                    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
                        ::_exit(kFallito);
                    ::_exit(c.registra() ? kRiportato : kFallito);
                },
                sync);
            if (!r.Fermo()) {
                // It ended before that sync: every one has been tried.
                EXPECT_GT(sync, 2);
                break;
            }
            Figlio k;
            k.Avvia([](PostazioneFiglia&) { Postazione({}); });
            ::kill(r.pid, SIGCONT);
            EXPECT_EQ(r.Fine(), kRiportato);
            EXPECT_EQ(k.Fine(), kRiportato);
            EXPECT_EQ(Libri(), dopo);
        }
    }
}

// A consolidation halted at a sync holds the period: a registration of
// another workstation waits, then is refused, told which command holds the
// period and where; nothing of it is written, and the consolidation carries
// the books as they were. Killed there, it blocks nobody.
TEST_F(ConsolidamentiConcorrenti, ARegistrationDuringAConsolidationIsToldWhyItCannotBeMade)
{
    char macchina[256] = {};
    ::gethostname(macchina, sizeof macchina - 1);
    const QString atteso = QStringLiteral("Impossibile registrare ora: sulla postazione \"%1\" è in corso il "
                                          "consolidamento della gestione 01 del condominio %2. L'operazione non è "
                                          "stata eseguita: riprovare quando avrà terminato.")
                               .arg(QString::fromLatin1(macchina), NomeCondominioOperazione(QStringLiteral("001")));
    for (bool uccisa : {false, true}) {
        SCOPED_TRACE(uccisa ? "killed" : "let go");
        Riprepara();
        ContatoriMovimenti();
        Figlio k;
        k.Avvia([](PostazioneFiglia&) { Postazione({}); }, 1);
        ASSERT_TRUE(k.Fermo()) << "the consolidation ended before its first sync";
        if (uccisa) {
            ::kill(k.pid, SIGKILL);
            k.Fine();
        }
        Figlio r;
        r.Avvia([atteso, uccisa](PostazioneFiglia&) {
            if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
                ::_exit(kFallito);
            QStringList testi;
            ImpostaRispostaMessaggio([&testi](const QString& testo, int16_t, const QString&) -> int16_t {
                testi << testo;
                return 1;
            });
            const bool fatta = RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"),
                                                      Currency(10), Currency()) == EsitoMovimento::Fatto;
            if (uccisa)
                ::_exit(fatta && testi.isEmpty() ? kRiportato : kFallito);
            ::_exit(!fatta && !testi.isEmpty() && testi.first() == atteso ? kRiportato : kFallito);
        });
        EXPECT_EQ(r.Fine(), kRiportato);
        if (!uccisa) {
            ::kill(k.pid, SIGCONT);
            EXPECT_EQ(k.Fine(), kRiportato);
            EXPECT_EQ(Libri(), kUnaVolta);
        }
        EXPECT_EQ(LeggiApertura<DatiMovimentoCassa>("mca", "01").size(), uccisa ? 3u : 2u);
    }
}


// A registration halted inside its writes: the consolidation does not carry
// the period half-way through it. It waits for it (about 10 s), then is
// refused with nothing carried; once the registration has ended, the
// consolidation carries it.
TEST_F(ConsolidamentiConcorrenti, AConsolidationNeverCarriesARegistrationHalfWay)
{
    Riprepara();
    ContatoriMovimenti();
    Figlio r;
    r.Avvia([](PostazioneFiglia&) { Versamento(); }, 1);
    ASSERT_TRUE(r.Fermo());
    {
        Figlio k;
        k.Avvia([](PostazioneFiglia&) { Postazione({}); });
        EXPECT_EQ(k.Fine(), kFallito);
    }
    EXPECT_EQ(LeggiApertura<DatiScadenzaFornitore>("sf").size(), 0u);
    EXPECT_FALSE(GestioneConsolidata());
    ::kill(r.pid, SIGCONT);
    EXPECT_EQ(r.Fine(), kRiportato);
    Figlio k;
    k.Avvia([](PostazioneFiglia&) { Postazione({}); });
    EXPECT_EQ(k.Fine(), kRiportato);
    EXPECT_EQ(Libri(), kConVersamento);
}

// A consolidation halted at its first sync while the holds' file of the
// data folder is deleted, or another file renamed over it, and another
// workstation registers in the period through the file made anew: the
// consolidation finds its hold lost and carries nothing, saying why; the
// registration is kept, and the next consolidation carries it.
TEST_F(ConsolidamentiConcorrenti, AConsolidationWhoseHoldsFileWasReplacedCarriesNothingAndSaysWhy)
{
    const QString file = cartella_dati + QStringLiteral("zeplano-gestioni.lck");
    const QString detti = QString::fromStdString(modello.path()) + QStringLiteral("messaggi.txt");
    const QString atteso =
        QStringLiteral("Il file \"zeplano-gestioni.lck\" della cartella dei dati \"%1\" è stato eliminato o sostituito "
                       "mentre il comando era in corso: un'altra postazione può avere registrato nella gestione nel "
                       "frattempo, senza che il comando lo vedesse. Il comando non è stato eseguito: ripeterlo. I "
                       "file \"zeplano-gestioni.lck\" e \"zeplano-operazioni.lck\" non vanno eliminati né spostati "
                       "mentre il programma è in uso.")
            .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
    for (bool rinominato : {false, true}) {
        SCOPED_TRACE(rinominato ? "renamed over" : "deleted");
        Riprepara();
        ContatoriMovimenti();
        QFile::remove(detti);
        Figlio k;
        k.Avvia(
            [detti](PostazioneFiglia&) {
                ImpostaRispostaMessaggio([detti](const QString& testo, int16_t, const QString&) -> int16_t {
                    QFile f(detti);
                    if (f.open(QIODevice::Append))
                        f.write(testo.toUtf8() + '\n');
                    return 1;
                });
                Postazione({});
            },
            1);
        ASSERT_TRUE(k.Fermo()) << "the consolidation ended before its first sync";
        if (rinominato) {
            ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".copia")));
            ASSERT_EQ(std::rename(QFile::encodeName(file + QStringLiteral(".copia")).constData(),
                                  QFile::encodeName(file).constData()),
                      0);
        } else {
            ASSERT_TRUE(QFile::remove(file));
        }
        Figlio r;
        r.Avvia([](PostazioneFiglia&) { Versamento(); });
        EXPECT_EQ(r.Fine(), kRiportato);
        ::kill(k.pid, SIGCONT);
        EXPECT_EQ(k.Fine(), kFallito);
        QFile f(detti);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(f.readLine()).trimmed(), atteso);
        EXPECT_EQ(LeggiApertura<DatiScadenzaFornitore>("sf").size(), 0u);
        EXPECT_FALSE(GestioneConsolidata());
        EXPECT_EQ(LeggiApertura<DatiMovimentoCassa>("mca", "01").size(), 3u);
        Figlio ancora;
        ancora.Avvia([](PostazioneFiglia&) { Postazione({}); });
        EXPECT_EQ(ancora.Fine(), kRiportato);
        EXPECT_EQ(Libri(), kConVersamento);
    }
}

// The next period deleted on another workstation while a consolidation,
// halted at each of its syncs, carries into it: the deletion is refused at
// once (the consolidation holds the condominium), and the consolidation
// then carries: never a disk error.
TEST_F(ConsolidamentiConcorrenti, AConsolidationAgainstADeletionOfTheNextPeriodNeverAnswersADiskError)
{
    constexpr int kErroreDisco = 9;
    for (int sync = 1;; ++sync) {
        SCOPED_TRACE(sync);
        Riprepara();
        ContatoriMovimenti();
        Figlio c;
        c.Avvia(
            [](PostazioneFiglia&) {
                // A disk error ends it at once, told by its exit status.
                ImpostaRispostaMessaggio([](const QString& testo, int16_t, const QString&) -> int16_t {
                    if (testo == QLatin1String("ERRORE DISCO") || testo == QLatin1String("ERRORE DOS") ||
                        testo.startsWith(QLatin1String("Errore:  14")))
                        ::_exit(kErroreDisco);
                    return 1;
                });
                Postazione({});
            },
            sync);
        if (!c.Fermo())
            break; // it ended before that sync
        Figlio d;
        d.Avvia([](PostazioneFiglia&) -> int {
            return CancellaArchivi(QStringLiteral("001"), QStringLiteral("02")).isEmpty() ? kRiportato : kFallito;
        });
        EXPECT_EQ(d.Fine(), kFallito);
        ::kill(c.pid, SIGCONT);
        EXPECT_EQ(c.Fine(), kRiportato);
        EXPECT_FALSE(QDir(cartella_dati)
                         .entryList({QStringLiteral("00102*.ISM")}, QDir::Files | QDir::Hidden)
                         .isEmpty());
    }
}

// A workstation that chose the period before another workstation
// consolidated it: its next command's registrations there write nothing
// and it is told once, in words; from the command after on its
// registrations are made, as in a period chosen knowingly consolidated.
// The workstation that consolidated is told nothing at its own.
TEST_F(ConsolidamentiConcorrenti, AWorkstationWhosePeriodWasConsolidatedAfterItsChoiceIsToldOnce)
{
    const auto righe_cassa = [] { return static_cast<int>(LeggiApertura<DatiMovimentoCassa>("mca", "01").size()); };
    Riprepara();
    ContatoriMovimenti();
    const int prima = righe_cassa();
    // Versamenti made by one command: how many were made.
    const auto versa = [](int volte) {
        int fatti = 0;
        for (int i = 0; i < volte; ++i)
            fatti += RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(10),
                                            Currency()) == EsitoMovimento::Fatto;
        return fatti;
    };
    const auto detti = [this] {
        for (const QString& t : messaggi.testi()) std::fprintf(stderr, "told: %s\n", t.toStdString().c_str());
    };
    Figlio scelta;
    scelta.Avvia([&](PostazioneFiglia& io) -> int {
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return kFallito;
        GestioneScelta(false);
        io.Dice();
        io.Aspetta();
        messaggi.azzera();
        const int righe = righe_cassa();
        if (versa(2) != 0 || righe_cassa() != righe || messaggi.testi() != QStringList{kConsolidataAltrove}) {
            detti();
            return 5;
        }
        FineComando();
        messaggi.azzera();
        if (versa(1) != 1 || !messaggi.vuoto()) {
            detti();
            return 6;
        }
        return kRiportato;
    });
    ASSERT_TRUE(scelta.Ascolta());
    Figlio consolida;
    consolida.Avvia([&](PostazioneFiglia&) -> int {
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return kFallito;
        GestioneScelta(false);
        OpzioniConsolidamento o;
        o.piano.numero_rate = 1;
        o.piano.date = DateRateApertura(QStringLiteral("31/01/2026"), 1);
        o.elenchi = LeggiElenchiConsolidamento();
        if (!Consolida(o).riuscito) {
            detti();
            return kFallito;
        }
        // Its own registration afterwards: nothing to tell.
        messaggi.azzera();
        if (versa(1) != 1) return kFallito;
        return messaggi.vuoto() ? kRiportato : 5;
    });
    EXPECT_EQ(consolida.Fine(), kRiportato);
    scelta.Via();
    EXPECT_EQ(scelta.Fine(), kRiportato);
    EXPECT_EQ(righe_cassa(), prima + 2);
    EXPECT_EQ(Libri(), kUnaVolta);
}

// The receipt of two of Ferri's dues confirmed in REGINC2 by a workstation
// that chose the period before another one began to consolidate it (halted
// while it holds the period, let go once the receipt waits for it): the
// receipt, after the wait, finds the period consolidated. Nothing of it is
// written, the user is told once, in words, and the next period holds the
// books as they were carried. The same receipt confirmed by the user's next
// command is made in the period, which takes it as a period chosen knowingly
// consolidated does: it is not carried.
TEST_F(ConsolidamentiConcorrenti, AReceiptWaitingBehindAConsolidationWritesNothingAndIsToldOnce)
{
    Riprepara();
    ContatoriMovimenti();
    DatiNominativo ferri{};
    ferri.nominativo = "Ferri Luigi";
    ScriviApertura("pp", QStringLiteral("00051"), ferri);
    ScriviApertura("sd", QStringLiteral("00000001"),
                   ScadenzaDiProva("00051", "01001", "20250301", "Rata 1", TipoScadenza_RataPreventivo,
                                   TipoPagante_Proprietario, 164.88));
    ScriviApertura("sd", QStringLiteral("00000002"),
                   ScadenzaDiProva("00051", "01001", "20250601", "Rata 2", TipoScadenza_RataPreventivo,
                                   TipoPagante_Proprietario, 20));
    ContatoreApertura("sd", 2);
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    GestioneScelta(false); // chosen before the consolidation
    REGINC2 w;
    MostraPerClic(&w);
    const auto scegli = [&w] {
        ScegliDallElenco(w.Combo1, QStringLiteral("Ferri Luigi"));
        ASSERT_EQ(w.List1->count(), 2);
        ClicRiga(w.List1, 0);
        ClicRiga(w.List1, 1);
        ScegliDallElenco(w.Combo4, QStringLiteral("Banca"));
    };
    ASSERT_NO_FATAL_FAILURE(scegli());

    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    Figlio k;
    k.Avvia([](PostazioneFiglia&) { Postazione({}); }, 1);
    ASSERT_TRUE(k.Fermo()) << "the consolidation ended before its first sync";
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    messaggi.azzera();
    SvegliaQuandoAttende([&k] { ::kill(k.pid, SIGCONT); }, [&w] { Clicca(w.Command1); });
    EXPECT_EQ(k.Fine(), kRiportato);
    EXPECT_EQ(messaggi.testi(), QStringList{kConsolidataAltrove});
    EXPECT_EQ(Libri(), kUnaVolta);
    const auto scritto = [] {
        int saldate = 0;
        for (const auto& [chiave, d] : LeggiApertura<DatiScadenza>("sd", "01")) saldate += d.tipo == TipoScadenza_RataPreventivo && d.saldata == 1;
        std::ostringstream s;
        s << "cash rows " << LeggiApertura<DatiMovimentoCassa>("mca", "01").size() << " registrations "
          << LeggiApertura<DatiMovimento>("mc", "01").size() << " dues settled " << saldate << " cash "
          << LeggiApertura<DatiCassa>("cas", "01")["1"].saldo_movimenti << " account "
          << LeggiApertura<DatiContoCorrente>("cc", "01")["00050"].saldo_movimenti;
        return s.str();
    };
    EXPECT_EQ(scritto(), "cash rows 2 registrations 4 dues settled 0 cash 0 account 100.25");

    FineComando();
    messaggi.azzera();
    ASSERT_NO_FATAL_FAILURE(scegli());
    Clicca(w.Command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
    EXPECT_EQ(scritto(), "cash rows 4 registrations 6 dues settled 2 cash 184.88 account 285.13");
    EXPECT_EQ(Libri(), kUnaVolta);
}

// A consolidation while another workstation generates the budget (it holds
// the period record's lock for longer than the consolidation waits): it is
// refused, says that another workstation is working on the period, and
// carries nothing.
TEST_F(ConsolidamentiConcorrenti, AConsolidationKeptOutByABudgetGenerationSaysAnotherWorkstationIsWorking)
{
    Riprepara();
    Figlio genera;
    genera.Avvia([](PostazioneFiglia& io) -> int {
        Apri_ges();
        if (!BloccaGestione()) return kFallito;
        io.Dice();
        io.Aspetta();
        SbloccaGestione();
        Chiudi_ges();
        return kRiportato;
    });
    ASSERT_TRUE(genera.Ascolta());
    Figlio consolida;
    consolida.Avvia([this](PostazioneFiglia&) -> int {
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return kFallito;
        messaggi.azzera();
        OpzioniConsolidamento o;
        o.piano.numero_rate = 1;
        o.piano.date = DateRateApertura(QStringLiteral("31/01/2026"), 1);
        o.elenchi = LeggiElenchiConsolidamento();
        if (Consolida(o).riuscito) return kRiportato;
        const std::vector<MessaggioRegistrato> atteso{
            {QStringLiteral("Impossibile eseguire ora il consolidamento: un'altra postazione sta lavorando sulla "
                            "gestione (vi registra, o vi esegue un comando) e ne ha tenuto in uso gli archivi più a "
                            "lungo di quanto il programma attende. Nessun dato è stato modificato: riprovare quando "
                            "l'altra postazione avrà terminato."),
             48, QStringLiteral("Archivio in uso")}};
        if (messaggi.messaggi() == atteso) return kRifiutatoPrima;
        for (const QString& t : messaggi.testi()) std::fprintf(stderr, "told: %s\n", t.toStdString().c_str());
        return kFallito;
    });
    EXPECT_EQ(consolida.Fine(), kRifiutatoPrima);
    genera.Via();
    EXPECT_EQ(genera.Fine(), kRiportato);
    EXPECT_FALSE(GestioneConsolidata());
}

// Another workstation's command on the whole period beside a consolidation
// (a restore of the period's backup, the deletion of the period), while the
// first of the two holds the condominium halted at one of its syncs and the
// folder's two lock files are deleted, renamed or replaced by folders: the
// second is refused, told once which command of the other workstation is
// running (or, without its lock file, that it cannot run), never done beside
// the first; the first ends done, or refused in one message with nothing
// written. The books show one command whole: the next period holds the
// carried balances and the period is marked consolidated, or neither.
enum class ComandoAccanto { Ripristino, Cancellazione };
enum class FileBlocchi { Eliminati, Rinominati, Cartelle };
constexpr int kRifiutatoInParole = 4; // refused in exactly one message, the one expected

// `testi` the messages shown: kRifiutatoInParole when there is one and it
// is `atteso` (any text when `atteso` is empty), else kFallito, told why.
int RifiutoInParole(const QStringList& testi, const QString& atteso)
{
    if (testi.size() == 1 && (atteso.isEmpty() || testi.front() == atteso))
        return kRifiutatoInParole;
    std::fprintf(stderr, "expected one message \"%s\", shown: %s\n", atteso.toStdString().c_str(),
                 testi.join(QStringLiteral(" | ")).toStdString().c_str());
    return kFallito;
}

// A consolidation of the period, as the window runs it once its checks
// have passed (`contatori`: with the period's counters open, as the window
// opened them; the second to come is refused before it needs them).
int ConsolidamentoAccanto(const QString& atteso, bool contatori)
{
    QStringList testi;
    ImpostaRispostaMessaggio([&testi](const QString& testo, int16_t, const QString&) -> int16_t {
        testi << testo;
        return 1;
    });
    if (contatori && ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
        return kFallito;
    OpzioniConsolidamento o;
    o.piano.numero_rate = 1;
    o.piano.date = DateRateApertura(QStringLiteral("31/01/2026"), 1);
    // The lists the window showed are read again under the run's hold.
    if (Consolida(o).riuscito)
        return testi.isEmpty() ? kRiportato : kFallito;
    return RifiutoInParole(testi, atteso);
}

int ComandoSulPeriodo(ComandoAccanto comando, const QString& zip, const QString& atteso)
{
    QStringList testi;
    ImpostaRispostaMessaggio([&testi](const QString& testo, int16_t, const QString&) -> int16_t {
        testi << testo;
        return 1;
    });
    if (comando == ComandoAccanto::Ripristino) {
        QString errore;
        if (Ripristina(zip, cartella_dati, false, {}, &errore) == 0)
            return testi.isEmpty() ? kRiportato : kFallito;
        // The window shows what the restore says.
        testi << errore;
    } else {
        Apri_condo();
        bool avvisato = false;
        QString motivo;
        const QStringList rimasti = CancellaArchivi(QStringLiteral("001"), QStringLiteral("01"), &avvisato, &motivo);
        if (rimasti.isEmpty())
            return testi.isEmpty() ? kRiportato : kFallito;
        // The window shows the archives left and why, unless told already.
        if (!avvisato)
            testi << rimasti.join(QStringLiteral(", ")) + motivo;
    }
    return RifiutoInParole(testi, atteso);
}

TEST_F(ConsolidamentiConcorrenti, AConsolidationAndACommandOnThePeriodNeverRunTogetherWhateverTheLockFiles)
{
    char macchina[256] = {};
    ::gethostname(macchina, sizeof macchina - 1);
    const QString host = QString::fromLatin1(macchina);
    const QString condominio = NomeCondominioOperazione(QStringLiteral("001"));
    TempDir copie;
    const QString zip = QString::fromStdString(copie.path()) + QStringLiteral("aurora.zip");
    Riprepara();
    ASSERT_EQ(ScriviZip(zip, SelezioneBackup(cartella_dati, QStringLiteral("001"), QStringLiteral("01"), false)), 0);
    const std::string prima = Libri();
    ASSERT_NE(prima, kUnaVolta);
    const std::string dati = cartella_dati.toStdString();
    auto guasta = [&dati](FileBlocchi f) {
        for (const char* nome : {vmx::kFileGestioni, vmx::kFileAmbitiOperazioni}) {
            const std::string file = dati + nome;
            if (f == FileBlocchi::Rinominati)
                ASSERT_EQ(::rename(file.c_str(), (file + ".spostato").c_str()), 0);
            else
                ::unlink(file.c_str());
            if (f == FileBlocchi::Cartelle)
                ASSERT_EQ(::mkdir(file.c_str(), 0777), 0);
        }
    };
    auto operazioneInCorso = [&dati] {
        return !QDir(QString::fromStdString(dati)).entryList({QStringLiteral(".zpop-*")}, QDir::Dirs | QDir::Hidden)
                    .isEmpty();
    };

    struct Caso {
        const char* nome;
        ComandoAccanto comando;
        QString rifiuto;    // what it is told beside a consolidation
        QString rifiuta;    // what a consolidation is told beside it
    };
    const Caso casi[] = {
        {"a restore", ComandoAccanto::Ripristino,
         QStringLiteral("Sulla postazione \"%1\" è in corso il consolidamento della gestione 01 del condominio %2: "
                        "riprovare quando avrà terminato")
             .arg(host, condominio),
         QStringLiteral("Impossibile eseguire ora il consolidamento: sulla postazione \"%1\" è in corso il ripristino "
                        "di un backup. Riprovare quando l'altra postazione avrà terminato.")
             .arg(host)},
        {"a deletion", ComandoAccanto::Cancellazione,
         QStringLiteral("Impossibile eseguire ora la cancellazione degli archivi: sulla postazione \"%1\" è in corso "
                        "il consolidamento della gestione 01 del condominio %2. Riprovare quando l'altra postazione "
                        "avrà terminato.")
             .arg(host, condominio),
         QStringLiteral("Impossibile eseguire ora il consolidamento: sulla postazione \"%1\" è in corso la "
                        "cancellazione della gestione 01 del condominio %2. Riprovare quando l'altra postazione "
                        "avrà terminato.")
             .arg(host, condominio)},
    };
    const std::pair<FileBlocchi, const char*> destini[] = {
        {FileBlocchi::Eliminati, "lock files deleted"},
        {FileBlocchi::Rinominati, "lock files renamed"},
        {FileBlocchi::Cartelle, "lock files replaced by folders"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The command alone: the books it leaves.
        Riprepara();
        {
            Figlio solo;
            solo.Avvia([&](PostazioneFiglia&) { return ComandoSulPeriodo(c.comando, zip, QString()); });
            ASSERT_EQ(solo.Fine(), kRiportato);
        }
        const std::string dopo_comando = Libri();
        for (const auto& [destino, come] : destini) {
            SCOPED_TRACE(come);
            // Without its lock file no command runs: only the one running
            // keeps its word.
            const bool parole = destino != FileBlocchi::Cartelle;
            int provati = 0;
            for (int sync = 1;; ++sync) {
                SCOPED_TRACE(sync);
                Riprepara();
                Figlio k;
                k.Avvia([](PostazioneFiglia&) { return ConsolidamentoAccanto(QString(), true); }, sync);
                if (!k.Fermo())
                    break;
                ++provati;
                guasta(destino);
                Figlio a;
                a.Avvia([&](PostazioneFiglia&) { return ComandoSulPeriodo(c.comando, zip, parole ? c.rifiuto : QString()); });
                EXPECT_EQ(a.Fine(), kRifiutatoInParole);
                ::kill(k.pid, SIGCONT);
                const int consolidamento = k.Fine();
                EXPECT_TRUE(consolidamento == kRiportato || consolidamento == kRifiutatoInParole) << consolidamento;
                EXPECT_EQ(Libri(), consolidamento == kRiportato ? std::string(kUnaVolta) : prima);
            }
            EXPECT_GT(provati, 5);
            // The other way round: the command halted at its syncs while
            // its folder is there, then the consolidation.
            provati = 0;
            for (int sync = 1;; ++sync) {
                SCOPED_TRACE(sync);
                Riprepara();
                Figlio a;
                a.Avvia([&](PostazioneFiglia&) { return ComandoSulPeriodo(c.comando, zip, QString()); }, sync);
                if (!a.Fermo())
                    break;
                if (!operazioneInCorso()) {
                    ::kill(a.pid, SIGCONT);
                    EXPECT_EQ(a.Fine(), kRiportato);
                    continue;
                }
                ++provati;
                guasta(destino);
                Figlio k;
                const QString atteso = parole ? c.rifiuta : QString();
                k.Avvia([atteso](PostazioneFiglia&) { return ConsolidamentoAccanto(atteso, false); });
                EXPECT_EQ(k.Fine(), kRifiutatoInParole);
                ::kill(a.pid, SIGCONT);
                const int comando = a.Fine();
                EXPECT_TRUE(comando == kRiportato || comando == kRifiutatoInParole) << comando;
                EXPECT_EQ(Libri(), comando == kRiportato ? dopo_comando : prima);
            }
            EXPECT_GT(provati, 0);
        }
    }
}

// The window's last question answered while another workstation restores
// the period (halted with its work under way) and the folder's two lock
// files have been deleted: one box says which command of which workstation
// is running, nothing else; the window stays; the restore then ends and the
// books are the backup's.
TEST_F(ConsolidamentiConcorrenti, TheWindowBesideARestoreWithTheLockFilesDeletedSaysSoOnce)
{
    char macchina[256] = {};
    ::gethostname(macchina, sizeof macchina - 1);
    TempDir copie;
    const QString zip = QString::fromStdString(copie.path()) + QStringLiteral("aurora.zip");
    Riprepara();
    ASSERT_EQ(ScriviZip(zip, SelezioneBackup(cartella_dati, QStringLiteral("001"), QStringLiteral("01"), false)), 0);
    const std::string prima = Libri();
    // The restore halted at its first sync with its work under way.
    Figlio r;
    for (int sync = 1;; ++sync) {
        r = Figlio();
        r.Avvia([zip](PostazioneFiglia&) { return ComandoSulPeriodo(ComandoAccanto::Ripristino, zip, QString()); }, sync);
        ASSERT_TRUE(r.Fermo()) << "the restore ended before its work was under way";
        if (!QDir(cartella_dati).entryList({QStringLiteral(".zpop-*")}, QDir::Dirs | QDir::Hidden).isEmpty())
            break;
        ::kill(r.pid, SIGCONT);
        ASSERT_EQ(r.Fine(), kRiportato);
        Riprepara();
    }
    for (const char* f : {vmx::kFileGestioni, vmx::kFileAmbitiOperazioni})
        ::unlink((cartella_dati.toStdString() + f).c_str());

    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    w = std::make_unique<CONSOL>();
    MostraPerClic(w.get());
    ScriviNelCampo(w->Piano->Text200(), QStringLiteral("31012026"));
    QTest::keyClick(w->Piano->Text200(), Qt::Key_Tab);
    QStringList testi;
    ImpostaRispostaMessaggio([&](const QString& testo, int16_t, const QString&) -> int16_t {
        testi << testo;
        return 6;
    });
    Clicca(w->Command1);
    ImpostaRispostaMessaggio(nullptr);
    EXPECT_EQ(testi, (QStringList{QStringLiteral("Il consolidamento può essere effettuato una sola volta. "
                                                 "Confermare l'operazione."),
                                  QStringLiteral("Sono state effettuate le copie di backup?"),
                                  QStringLiteral("Impossibile eseguire ora il consolidamento: sulla postazione "
                                                 "\"%1\" è in corso il ripristino di un backup. Riprovare quando "
                                                 "l'altra postazione avrà terminato.")
                                      .arg(QString::fromLatin1(macchina))}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    w.reset();
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    ::kill(r.pid, SIGCONT);
    EXPECT_EQ(r.Fine(), kRiportato);
    EXPECT_EQ(Libri(), prima);
}

// An expense item registered by another workstation while a consolidation
// runs (halted at its first sync, after it has read the final balance): the
// consolidation holds the condominium's items, tables and buildings with
// the period from its first read to its commit, so the item waits for it
// and is written once it has carried what it read.
TEST_F(ConsolidamentiConcorrenti, AnItemRegisteredDuringAConsolidationWaitsForIt)
{
    Riprepara();
    Figlio k;
    k.Avvia([](PostazioneFiglia&) { Postazione({}); }, 1);
    ASSERT_TRUE(k.Fermo()) << "the consolidation ended before its first sync";
    DatiVoceSpesa v;
    v.descrizione = "Giardino";
    v.categoria = "Generali";
    v.tipo_voce = 1;
    v.percentuale_proprietario = 100;
    std::atomic<bool> scritta{false};
    bool attesa = false;
    EsitoScritturaVoce esito = EsitoScritturaVoce::Errore;
    SvegliaQuandoAttende(
        [&] {
            attesa = !scritta.load();
            ::kill(k.pid, SIGCONT);
        },
        [&] {
            esito = ScriviVoceSpesa(v, QString(), true);
            scritta = true;
        });
    EXPECT_EQ(k.Fine(), kRiportato);
    EXPECT_TRUE(attesa) << "the item was written beside the consolidation";
    EXPECT_EQ(esito, EsitoScritturaVoce::Scritta) << messaggi.testi().join('|').toStdString();
    EXPECT_TRUE(GestioneConsolidata());
}

} // namespace
} // namespace zp::test
