// The opening of the next period: what is created, copied and reset, the
// instalment dates moved one year, and that a failure leaves nothing.
#include "closing/AperturaGestione.h"
#include "storage/GestioneNota.h"
#include "storage/GruppoScritture.h"

#include "AperturaArchivi.h"
#include "platform/UccisioneOperazione.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiScadenza.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace zp;
using zp::test::ContatoreApertura;
using zp::test::EsisteApertura;
using zp::test::LeggiApertura;
using zp::test::ScriviApertura;

namespace {

// Puts a plain file where an archive's file belongs, so that opening the archive fails there.
// ASSERT_TRUE returns only from this helper: when the file can't be written the failure is
// recorded, but the calling test goes on.
void AperturaFileEstraneo(const QString& nome)
{
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non un archivio");
}

class AperturaGestioneTest : public test::AperturaPeriodo {
public:
    // The request for the next period that the tests pass to the opening. Dates go in as
    // dd/mm/yyyy and are expected back in the record as yyyymmdd (01/01/2026 becomes 20260101);
    // the spaces around the description are deliberate, since the copy must keep them.
    static DatiAperturaGestione Nuova()
    {
        DatiAperturaGestione d;
        d.descrizione = QStringLiteral("  Gestione 2026 ");
        d.data_inizio = QStringLiteral("01/01/2026");
        d.data_fine = QStringLiteral("31/12/2026");
        return d;
    }

    // A registry with one unit that changed owner and tenant, one person,
    // one supplier, one account and one fund, all with balances.
    void Registro()
    {
        DatiNominativo p{};
        p.nominativo = "Rossi Mario";
        // Of these four reserve fields the opening must clear the first two (10 and 14) and carry
        // the last two ("quindici" and 22). The same `p` is written again for the second person,
        // who therefore holds the same values.
        p.riserva11 = 10;
        p.riserva14 = 14;
        p.riserva15 = "quindici";
        p.riserva22 = 22;
        ScriviApertura("pp", QStringLiteral("00051"), p);
        p.nominativo = "Bianchi Anna";
        ScriviApertura("pp", QStringLiteral("00052"), p);

        DatiUnita u{};
        u.codice_edificio = "01";
        u.chiave_ordinamento = "01A    1    3";
        u.interno = "3";
        u.codice_proprietario = "00051";
        u.codice_inquilino = "00060";
        // The flag, not the presence of a new code, decides a change. With 1 here, owner 00051
        // must give way to 00052 in the next period; with 0 for the tenant below, 00060 must stay
        // although 00061 is filled in. Both "new" codes must come out empty.
        u.subentro_proprietario = 1;
        u.data_subentro_proprietario = "20250601";
        u.codice_nuovo_proprietario = "00052";
        u.subentro_inquilino = 0;
        u.codice_nuovo_inquilino = "00061"; // left over: no change registered
        u.riserva10 = "x";
        u.numero_persone = 3;
        // Two distant indexes, 1 and 900, so that a copy stopping early in the array would be
        // noticed; index 50 of the co-owners below serves the same purpose.
        u.valori_tabelle[1] = 125.5;
        u.valori_tabelle[900] = 7;
        u.codici_comproprietari[50] = "00053";
        u.dati_catastali = "F12";
        u.riserva23 = "ventitre";
        // Amounts that must restart from zero, set around riserva29, which must be carried as it
        // is. Different non-zero values make a forgotten reset visible.
        u.preventivo_proprietario = 1;
        u.riserva29 = 29;
        u.ripartite_proprietario = 30;
        u.accrediti_prec_inquilino = 41;
        ScriviApertura("edi", QStringLiteral("01001"), u);

        DatiFornitore f{};
        f.nominativo = "Idraulica Srl";
        // The four balances add up to 26, so the test can check with one sum that they were reset.
        f.saldo_precedente = 5;
        f.aumento_saldo = 6;
        f.diminuzione_saldo = 7;
        f.saldo = 8;
        f.cognome = "Verdi";
        f.persona_fisica = 1;
        ScriviApertura("ff", QStringLiteral("00055"), f);

        DatiContoCorrente c{};
        c.descrizione = "Banca";
        c.abi = "01234";
        c.saldo_movimenti = 100;
        c.saldo_precedente = 200;
        c.riserva15 = 15;
        ScriviApertura("cc", QStringLiteral("00050"), c);

        DatiFondo fo{};
        fo.descrizione = "Fondo lavori";
        fo.saldo_movimenti = 3;
        fo.saldo_precedente = 4;
        fo.riserva4 = 9;
        fo.riserva5 = "cinque";
        ScriviApertura("fon", QStringLiteral("Fondo lavori"), fo);

        // Movements and ledger rows stay behind.
        ScriviApertura("mc", QStringLiteral("00000001"), DatiMovimento{});
        // Without a row here and in "mc", finding those two archives empty in the next period
        // would prove nothing about rows being left behind.
        ScriviApertura("sd", QStringLiteral("00000001"), DatiScadenza{});
    }
};

TEST_F(AperturaGestioneTest, CopiesTheRegistryWithBalancesZeroAndTheChangesApplied)
{
    // Starts from the record the fixture wrote, changes what the opening has to treat specially
    // and writes it back under the same key, so the rest of the record keeps its values.
    DatiGestione g = GestioneApertura("01");
    g.importi_euro = 0; // a lira period
    g.numero_rate = 4;
    g.rate_manuali = 1;
    // Entry 3 is left unset among the four instalments: the next period must keep the gap and not
    // shift entry 4 down.
    g.date_rate[1] = "15/03/2015";
    g.date_rate[2] = "29/02/2016";
    g.date_rate[4] = "31/12/2015";
    g.percentuali_rate[1] = 40;
    g.percentuali_rate[4] = 60;
    // A balance and the consolidated mark belong to the period that ends; both must be 0 in the
    // new record.
    g.saldo_precedente = 99;
    g.consolidata = 1;
    ScriviApertura("ges", QStringLiteral("1"), g);
    ConsolidazioneDetta(); // chosen consolidated: the choice said so
    // The two counters carried over get a margin: "conto" goes from 1234 to 1334 (100 more) and
    // "mra" from 10 to 210 (200 more). "mc" is set to 77 to show that an ordinary counter restarts
    // from 0.
    ContatoreApertura("conto", 1234);
    ContatoreApertura("mra", 10);
    ContatoreApertura("mc", 77);
    Registro();

    ASSERT_TRUE(Apri_gestione_successiva(Nuova()));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

    const DatiGestione n = GestioneApertura("02");
    EXPECT_EQ(n.descrizione, "  Gestione 2026 ");
    EXPECT_EQ(n.data_inizio, "20260101");
    EXPECT_EQ(n.data_fine, "20261231");
    EXPECT_EQ(n.numero_rate, 4);
    EXPECT_EQ(n.rate_manuali, 1);
    EXPECT_EQ(n.date_rate[1], "15/03/2016");
    EXPECT_EQ(n.date_rate[2], "28/02/2017");
    EXPECT_EQ(n.date_rate[3], "");
    EXPECT_EQ(n.date_rate[4], "31/12/2016");
    EXPECT_EQ(n.percentuali_rate[1], 40);
    EXPECT_EQ(n.percentuali_rate[4], 60);
    // The old period was set to lira above, yet the next one is always in euro; the unit's table
    // values are still expected unchanged, 125.5 and 7.
    EXPECT_EQ(n.importi_euro, 1.0);
    EXPECT_EQ(n.saldo_precedente, 0);
    EXPECT_EQ(n.consolidata, 0);

    auto pp = LeggiApertura<DatiNominativo>("pp");
    ASSERT_EQ(pp.size(), 2u);
    EXPECT_EQ(pp["00051"].nominativo, "Rossi Mario");
    EXPECT_EQ(pp["00051"].riserva11, 0);
    EXPECT_EQ(pp["00051"].riserva14, 0);
    EXPECT_EQ(pp["00051"].riserva15, "quindici");
    EXPECT_EQ(pp["00051"].riserva22, 22);

    auto edi = LeggiApertura<DatiUnita>("edi");
    ASSERT_EQ(edi.size(), 1u);
    const DatiUnita& u = edi["01001"];
    EXPECT_EQ(u.codice_proprietario, "00052");
    EXPECT_EQ(u.codice_inquilino, "00060");
    EXPECT_EQ(u.subentro_proprietario, 0);
    EXPECT_EQ(u.data_subentro_proprietario, "");
    EXPECT_EQ(u.codice_nuovo_proprietario, "");
    EXPECT_EQ(u.codice_nuovo_inquilino, "");
    EXPECT_EQ(u.riserva10, "");
    EXPECT_EQ(u.chiave_ordinamento, "01A    1    3");
    EXPECT_EQ(u.numero_persone, 3);
    EXPECT_EQ(u.valori_tabelle[1], 125.5);
    EXPECT_EQ(u.valori_tabelle[900], 7);
    EXPECT_EQ(u.codici_comproprietari[50], "00053");
    EXPECT_EQ(u.dati_catastali, "F12");
    EXPECT_EQ(u.riserva23, "ventitre");
    EXPECT_EQ(u.preventivo_proprietario, 0);
    EXPECT_EQ(u.ripartite_proprietario, 0);
    EXPECT_EQ(u.accrediti_prec_inquilino, 0);
    EXPECT_EQ(u.riserva29, 29);

    auto ff = LeggiApertura<DatiFornitore>("ff");
    ASSERT_EQ(ff.size(), 1u);
    EXPECT_EQ(ff["00055"].cognome, "Verdi");
    EXPECT_EQ(ff["00055"].persona_fisica, 1);
    EXPECT_EQ(ff["00055"].saldo_precedente + ff["00055"].aumento_saldo + ff["00055"].diminuzione_saldo +
                  ff["00055"].saldo,
              0);
    auto cc = LeggiApertura<DatiContoCorrente>("cc");
    ASSERT_EQ(cc.size(), 1u);
    EXPECT_EQ(cc["00050"].abi, "01234");
    EXPECT_EQ(cc["00050"].riserva15, 15);
    EXPECT_EQ(cc["00050"].saldo_movimenti + cc["00050"].saldo_precedente, 0);
    auto fon = LeggiApertura<DatiFondo>("fon");
    ASSERT_EQ(fon.size(), 1u);
    EXPECT_EQ(fon["Fondo lavori"].riserva5, "cinque");
    EXPECT_EQ(fon["Fondo lavori"].riserva4, 9);
    EXPECT_EQ(fon["Fondo lavori"].saldo_movimenti + fon["Fondo lavori"].saldo_precedente, 0);

    auto cas = LeggiApertura<DatiCassa>("cas");
    ASSERT_EQ(cas.size(), 1u);
    EXPECT_EQ(cas["1"].saldo_movimenti + cas["1"].saldo_precedente + cas["1"].riserva3, 0);

    auto pr = LeggiApertura<DatiProgressivo>("pr");
    // The exact size catches a counter added or dropped by the opening. The same 56 is checked in
    // the kill test and in the two-workstation test below, so a change to the set of counters must
    // be made in all three.
    EXPECT_EQ(pr.size(), 56u);
    EXPECT_EQ(pr.count("versione"), 0u);
    EXPECT_EQ(pr["conto"].valore, 1334);
    EXPECT_EQ(pr["mra"].valore, 210);
    for (const auto& [nome, p] : pr)
        if (nome != "conto" && nome != "mra")
            EXPECT_EQ(p.valore, 0) << nome;

    // ContaApertura gives -1 for an archive that can't be opened, so 0 means present and empty,
    // not absent.
    for (const char* breve : {"bp", "bs", "mc", "sd", "sf", "mcc", "mca", "mfo"}) {
        EXPECT_TRUE(EsisteApertura(breve)) << breve;
        EXPECT_EQ(test::ContaApertura(breve), 0) << breve;
    }
    // The context stays.
    EXPECT_EQ(codice_gestione, QStringLiteral("01"));
    EXPECT_EQ(ControllaGestioneSuccessiva(), StatoGestioneSuccessiva::GiaAperta);
}

// The day and month stay, except that 29 February falls back to the 28th when the following year
// isn't a leap year. The reverse doesn't happen: 28/02/2023 becomes 28/02/2024, not the 29th. An
// empty mask, an impossible day (31/02) and a date without leading zeros (1/3/2015) all give an
// empty string.
TEST_F(AperturaGestioneTest, InstalmentDatesMoveOneYear)
{
    const struct {
        const char* data;
        const char* attesa;
    } casi[] = {
        {"15/03/2015", "15/03/2016"}, {"31/12/2015", "31/12/2016"}, {"29/02/2016", "28/02/2017"},
        {"29/02/2024", "28/02/2025"}, {"28/02/2023", "28/02/2024"}, {"", ""},
        {"__/__/____", ""},           {"31/02/2015", ""},           {"1/3/2015", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DataRataAnnoSuccessivo(QString::fromLatin1(c.data)), QString::fromLatin1(c.attesa)) << c.data;
}

TEST_F(AperturaGestioneTest, AFailureLeavesNothingAndTheOpeningCanBeRepeated)
{
    Registro();
    // Something that is not an archive where the next period's "mcc" goes.
    const QString ostacolo = NomeArchivio(QStringLiteral("mcc"), codice_condominio, QStringLiteral("02")) + ".ISM";
    AperturaFileEstraneo(ostacolo);

    EXPECT_FALSE(Apri_gestione_successiva(Nuova()));
    EXPECT_FALSE(messaggi.vuoto()); // the failure was reported
    // "mcc" is left out because the file under its name is the one the test placed there, not
    // something the opening made.
    for (const ArchivioApertura& a : ArchiviGestioneSuccessiva())
        if (qstrcmp(a.breve, "mcc") != 0)
            EXPECT_FALSE(EsisteApertura(a.breve)) << a.breve;
    // What stands in the way is no period: the check says so while it is there.
    EXPECT_EQ(ControllaGestioneSuccessiva(), StatoGestioneSuccessiva::Illeggibile);
    // Nothing of the failed run stays in the data folder.
    for (const QString& f : QDir(cartella_dati).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        EXPECT_FALSE(f.startsWith(QLatin1String(".zpop-"))) << f.toStdString();

    ASSERT_TRUE(QFile::remove(ostacolo));
    // The first attempt left its messages in the recorder; without clearing them, the check that
    // the second attempt is silent would fail.
    messaggi.azzera();
    ASSERT_TRUE(Apri_gestione_successiva(Nuova()));
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(LeggiApertura<DatiUnita>("edi").size(), 1u);
}

TEST_F(AperturaGestioneTest, ANextPeriodRecordThatCannotBeOpenedIsNeverCreatedOver)
{
    const QString ges = NomeArchivio(QStringLiteral("ges"), codice_condominio, QStringLiteral("02")) + ".ISM";
    AperturaFileEstraneo(ges);
    EXPECT_EQ(ControllaGestioneSuccessiva(), StatoGestioneSuccessiva::Illeggibile);
    EXPECT_FALSE(messaggi.vuoto()); // the failed open was reported
    // The opening must refuse by itself, even when a caller ignores the answer of the check.
    // Reading the file back then shows its bytes untouched.
    EXPECT_FALSE(Apri_gestione_successiva(Nuova()));
    QFile f(ges);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("non un archivio"));
}

TEST_F(AperturaGestioneTest, ThePeriodAfterTheLastIsRefused)
{
    // Period codes have two digits, so 99 has no successor. The code is changed after the fixture
    // has set up period "01"; the last check looks under "100", the name a plain increment would
    // produce.
    codice_gestione = QStringLiteral("99");
    EXPECT_EQ(ControllaGestioneSuccessiva(), StatoGestioneSuccessiva::OltreUltima);
    EXPECT_FALSE(Apri_gestione_successiva(Nuova()));
    EXPECT_FALSE(EsisteApertura("ges", QStringLiteral("100")));
}

} // namespace

// Killed at any sync, the opening leaves the next period whole or absent
// once the start-up's recovery has run, and the command run again opens it
// (or finds it open): never a half-made period.
TEST_F(AperturaGestioneTest, KilledAtAnySyncTheNextPeriodIsWholeOrAbsent)
{
    Registro();
    // These starting values are what the 1334 and 210 expected by `stato` come from; change them
    // together.
    ContatoreApertura("conto", 1234);
    ContatoreApertura("mra", 10);
    const QString successiva = QStringLiteral("02");
    // The files in the data folder whose names start with the condominium and next period codes,
    // "00102". It looks at names alone, so even a damaged file that no archive call could open is
    // found.
    auto file_successivi = [&] {
        QStringList f;
        for (const QString& n : QDir(cartella_dati).entryList(QDir::Files | QDir::Hidden))
            if (n.startsWith(codice_condominio + successiva, Qt::CaseInsensitive))
                f << n;
        return f;
    };
    // Classifies what a kill left behind. "prima" requires that not one file of the next period
    // exists; "dopo" requires that each archive opens and that the counters and sample records
    // have their final values. Anything between gives a text naming the first thing found wrong,
    // which is neither of the two accepted states.
    auto stato = [&]() -> std::string {
        const QStringList f = file_successivi();
        if (f.isEmpty())
            return "prima";
        for (const ArchivioApertura& a : ArchiviGestioneSuccessiva())
            if (!EsisteApertura(a.breve))
                return std::string("missing ") + a.breve;
        const auto pr = LeggiApertura<DatiProgressivo>("pr");
        if (pr.size() != 56u || pr.at("conto").valore != 1334 || pr.at("mra").valore != 210)
            return "counters";
        if (LeggiApertura<DatiUnita>("edi").size() != 1u || LeggiApertura<DatiNominativo>("pp").size() != 2u ||
            GestioneApertura(successiva).data_inizio != "20260101" || test::ContaApertura("cas") != 1)
            return "records";
        return "dopo";
    };
    const uccisione::Conteggio c = uccisione::OgniSync(
        cartella_dati,
        [&] {
            // Removes what the preceding run may have opened, so that each run starts with no next
            // period.
            for (const QString& n : file_successivi())
                QFile::remove(QDir(cartella_dati).filePath(n));
            // The steps below each open the counters again for themselves, so no handle opened
            // before a kill is reused after it.
            ChiudiArchivio(arch_pr);
        },
        [&] {
            ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
            Apri_gestione_successiva(Nuova());
        },
        stato,
        [&] {
            ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
            // Both outcomes are accepted, but each has its own duty: an absent period must open
            // now, while a whole one must be recognised as already open.
            if (stato() == "prima")
                EXPECT_TRUE(Apri_gestione_successiva(Nuova()));
            else
                EXPECT_EQ(ControllaGestioneSuccessiva(), StatoGestioneSuccessiva::GiaAperta);
        },
        [&] {
            // The window's command: the check, then the opening when the
            // period is still to be opened.
            ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
            // Here the check's own answer picks the branch, not the look at the files made by
            // `stato`.
            if (ControllaGestioneSuccessiva() == StatoGestioneSuccessiva::DaAprire)
                EXPECT_TRUE(Apri_gestione_successiva(Nuova()));
        });
    std::printf("opening of the next period: %d kill points (%d then the command without the start-up), %d "
                "before, %d after\n",
                c.uccisioni, c.senza_avvio, c.prima, c.dopo);
    // Kills must have fallen on both sides of the point where the period comes into being; if
    // either count were 0, one of the two outcomes would never have been exercised.
    EXPECT_GT(c.prima, 0);
    EXPECT_GT(c.dopo, 0);
}

// Two workstations open the next period at once: while the first is
// half-way through (building the period, or putting it in place), the
// second is told and writes nothing, and the start-up of a third leaves the
// first's work alone; the first then ends with the period whole.
TEST_F(AperturaGestioneTest, TwoWorkstationsAtOnceOneOpensTheOtherIsTold)
{
    Registro();
    // The numbers depend on how many syncs the opening makes. If that changes, 305 may land in
    // another phase without notice: the assertion after the wait only catches an opening that ends
    // before reaching it.
    for (const int sync : {5, 305}) { // in the operation's folder; the list written, the files moved in
        SCOPED_TRACE(sync);
        // Results are ignored because in the first round there is nothing to delete; in the second
        // this removes the period opened by the first.
        for (const ArchivioApertura& a : ArchiviGestioneSuccessiva())
            vmx::VmxKill(NomeArchivio(QLatin1String(a.breve), codice_condominio, QStringLiteral("02")).toStdString());
        ChiudiArchivio(arch_pr);
        // Empties the output buffers before the fork, so that the child doesn't inherit text that
        // could then be printed twice.
        std::fflush(nullptr);
        const pid_t prima = ::fork();
        // The child plays the first workstation. It leaves through _exit, so it never runs the
        // rest of the test or the fixture's teardown, which would act on the folder the parent is
        // still using.
        if (prima == 0) {
            // Set in the child alone: the parent's own opening further down must not stop.
            vmx::detail::crashAtSync(sync, true);
            ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
            ::_exit(Apri_gestione_successiva(Nuova()) ? 0 : 1);
        }
        int stato = 0;
        // WUNTRACED makes the wait return when the child stops. Without it the parent would wait
        // for an end that can't come, since the child resumes only at the SIGCONT sent below.
        ASSERT_EQ(::waitpid(prima, &stato, WUNTRACED), prima);
        ASSERT_TRUE(WIFSTOPPED(stato)) << "the opening ended before its sync " << sync;

        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        // An empty answer means the recovery took nothing in hand: the first opening is suspended,
        // not dead, and its unfinished work is not a leftover.
        EXPECT_TRUE(vmx::VmxRecuperaOperazioni(cartella_dati.toStdString()).empty());
        messaggi.azzera();
        EXPECT_FALSE(Apri_gestione_successiva(Nuova()));
        // The zeroed buffer and the size less one keep the name terminated even if it is cut
        // short.
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        // value(0) gives an empty string when no message was recorded, so a silent refusal fails
        // the comparison instead of reading past the end of the list.
        EXPECT_EQ(messaggi.testi().value(0),
                  QStringLiteral("Impossibile eseguire ora l'apertura della gestione successiva: sulla postazione "
                                 "\"%1\" è in corso l'apertura della gestione 02 del condominio 001 \"Condominio "
                                 "Aurora\". Riprovare quando l'altra postazione avrà terminato.")
                      .arg(QString::fromLocal8Bit(host)));

        ::kill(prima, SIGCONT);
        // No WUNTRACED this time: only the child's end counts, and its exit code 0 says that its
        // opening returned true.
        ASSERT_EQ(::waitpid(prima, &stato, 0), prima);
        ASSERT_TRUE(WIFEXITED(stato));
        EXPECT_EQ(WEXITSTATUS(stato), 0);
        EXPECT_EQ(ControllaGestioneSuccessiva(), StatoGestioneSuccessiva::GiaAperta);
        EXPECT_EQ(LeggiApertura<DatiUnita>("edi").size(), 1u);
        EXPECT_EQ(LeggiApertura<DatiProgressivo>("pr").size(), 56u);
    }
}
