// The generation of an extraordinary budget: the allocation of its lines to
// the units' totals, the instalments of each payer and the rows written to
// the ledger, trial or definitive.
#include "FixtureStraordinario.h"

#include "condominium/PianoRate.h"
#include "extraordinary/GENSTRA.h"
#include "extraordinary/GeneraStraordinario.h"
#include "storage/records/DatiStraordinario.h"
#include "support/ClicFinestra.h"
#include "support/Tastiera.h"

#include <QComboBox>

namespace zp::test {
namespace {

// Checks the generation in three layers: the totals that CalcolaTotaliStraordinario gives each
// unit, the instalments that RateStraordinarioUnita derives from one unit's totals, and the
// records that GeneraStraordinario or the GENSTRA window leaves in the archives. The tests on
// totals and on generation first store tables, items and units, since the calculation reads them
// from there. They then compare the units in memory, or the "edi", "bs" and "sd" records read
// back. The condominium record, the recorded messages and the archives come from the fixture, so a
// test that opens the window must queue its answer to the confirmation before clicking.
class GenerazioneStraordinarioTest : public FixtureStraordinario {
protected:
    void SetUp() override
    {
        FixtureStraordinario::SetUp();
        RegistraTutteLeFinestre();
    }
    // Stores a budget under its own description, the key by which GeneraStraordinario and the
    // window's list find it. Each tuple holds item, amount and building code; an empty code names
    // no building. With definitivo at 1 the budget is stored as already generated.
    static void Bilancio(const char* descrizione, std::vector<std::tuple<const char*, double, const char*>> righe,
                         int16_t definitivo = 0)
    {
        DatiStraordinario b;
        b.descrizione = descrizione;
        b.definitivo = definitivo;
        for (size_t i = 0; i < righe.size(); ++i) {
            b.voci_spesa[i] = std::get<0>(righe[i]);
            b.importi[i] = std::get<1>(righe[i]);
            b.edifici[i] = std::get<2>(righe[i]);
        }
        Metti("bs", QString::fromUtf8(descrizione), b);
    }
    // Builds the instalment plan. Dates and percentages arrive counted from 0 and are stored from
    // index 1, so p.date[1] is the first instalment's. A non-empty perc is what turns rate_manuali
    // on. The number n is not checked against the dates: Piano(4, {"20150131"}) leaves dates 2 to
    // 4 unset.
    static PianoGenerazione Piano(int n, std::vector<const char*> date, std::vector<double> perc = {},
                                  bool arrotonda = false, bool euro = true)
    {
        PianoGenerazione p;
        p.numero_rate = n;
        p.rate_manuali = !perc.empty();
        for (size_t i = 0; i < date.size(); ++i)
            p.date[i + 1] = QString::fromLatin1(date[i]);
        for (size_t i = 0; i < perc.size(); ++i)
            p.percentuali[i + 1] = perc[i];
        p.arrotonda = arrotonda;
        p.euro = euro;
        return p;
    }
    // Loads the archives afresh at each call, so the totals of one budget do not add to those of
    // the next. The result is keyed by building and unit, two and three digits: "01003" is unit 3
    // of building 1.
    std::map<QString, DatiUnita> Totali(const DatiStraordinario& b)
    {
        ArchiviRipartizione a;
        a.Carica();
        CalcolaTotaliStraordinario(b, a);
        return a.unita;
    }
};

TEST_F(GenerazioneStraordinarioTest, RipartizionePerTipoDiTabellaESuddivisione)
{
    Tabella(1, "Millesimi", TipoTabella_Millesimale);
    Tabella(2, "Persone", TipoTabella_Persone);
    // The mixed table carries the percentage shared in equal parts, 20, and the code of the table
    // that divides the rest, "004".
    Tabella(3, "Mista", TipoTabella_Mista, 20, "004");
    Tabella(4, "Base", TipoTabella_Millesimale);
    Tabella(5, "Contatori", TipoTabella_Contatori);
    Voce("Facciata", "Generali", 1, 70, 30);
    Voce("Ascensore", "Generali", 2);
    Voce("Cortile", "Generali", 3);
    Voce("Acqua", "Generali", 5);
    // The last argument is the number of persons, which the table "Persone" divides by. The four
    // units count 2, 0, 3 and 0, so 500.00 over 5 persons makes 100.00 each: 200.00 for A1 and
    // 300.00 for A3.
    Unita(1, 1, "A1", "00100", "00200", {{1, 500}, {4, 100}}, 2);
    Unita(1, 2, "A2", "00101", "", {{1, 300}, {4, 100}}, 0);
    Unita(1, 3, "A3", "00102", "", {{1, 200}, {4, 200}}, 3);
    Unita(1, 4, "A4", "00103", "", {{4, 600}}, 0);

    struct Caso {
        const char* voce;
        double importo;
        std::array<double, 4> proprietario;
        std::array<double, 4> inquilino;
    };
    // For "Cortile" the fixed part is 200.00 over four units, 50.00 each. The other 800.00 goes by
    // the base values, which add up to 1000: 80.00, 80.00, 160.00 and 480.00, hence 130, 130, 210
    // and 530. "Acqua" lies on a meter table and charges nobody, whatever its amount.
    const Caso casi[] = {
        // 500/300/200 of 1,000.00; 70/30 for the unit with a tenant only.
        {"Facciata", 1000, {350, 300, 200, 0}, {150, 0, 0, 0}},
        {"Ascensore", 500, {200, 0, 300, 0}, {0, 0, 0, 0}},
        // 20 % in equal parts (50.00 each), the rest by 100/100/200/600.
        {"Cortile", 1000, {130, 130, 210, 530}, {0, 0, 0, 0}},
        {"Acqua", 1000, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Caso& c : casi) {
        DatiStraordinario b;
        b.voci_spesa[3] = c.voce; // any slot; the empty ones are skipped
        b.importi[3] = c.importo;
        const auto u = Totali(b);
        int i = 0;
        // The map runs in key order, 01001 to 01004, which is what lets i pick the expected value
        // of the same unit. A fifth unit in the setup would need longer arrays in Caso.
        for (const auto& [chiave, unita] : u) {
            EXPECT_NEAR(unita.straordinario_proprietario, c.proprietario[static_cast<size_t>(i)], 1e-9)
                << c.voce << " " << chiave.toStdString();
            EXPECT_NEAR(unita.straordinario_inquilino, c.inquilino[static_cast<size_t>(i)], 1e-9) << c.voce;
            ++i;
        }
    }
    // Two lines on the same units add up.
    DatiStraordinario due;
    due.voci_spesa[0] = "Facciata";
    due.importi[0] = 1000;
    due.voci_spesa[1] = "Ascensore";
    due.importi[1] = 500;
    // A3 takes 200.00 of "Facciata" by its 200 thousandths and 300.00 of "Ascensore" for its 3
    // persons.
    EXPECT_NEAR(Totali(due).at(QStringLiteral("01003")).straordinario_proprietario, 500.0, 1e-9);
}

TEST_F(GenerazioneStraordinarioTest, SupercondominioSommeNulleEVoceMancante)
{
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[2] = "Edificio B";
    SalvaCondominio();
    Tabella(1, "Generale", TipoTabella_Millesimale);
    Tabella(2, "Vuota", TipoTabella_Millesimale);
    Tabella(3, "Mista", TipoTabella_Mista, 50, "002");
    // The last argument at 1 makes the item one of the whole supercondominio: its amount is
    // divided among the buildings first, then among the units of each. "Scala", without it, stays
    // within the building named on its line.
    Voce("Tetto", "Generali", 1, 100, 0, 0, 1);
    Voce("Vuota", "Generali", 2, 100, 0, 0, 1);
    Voce("Scala", "Generali", 3);
    // The values need not add up to 1000, since a share is the value over the sum of its building.
    // Here 1 and 3 mean a quarter and three quarters.
    Unita(1, 1, "A1", "00100", "", {{1, 1}});
    Unita(1, 2, "A2", "00101", "", {{1, 3}});
    Unita(2, 1, "B1", "00102", "", {{1, 1}});
    // The buildings' own values for table 1 divide "Tetto" into 600.00 and 400.00. Table 2 gets
    // none, so the amount of "Vuota" has nothing to be divided by and reaches no unit.
    Edificio(1, {{1, 600}});
    Edificio(2, {{1, 400}});

    DatiStraordinario b;
    b.voci_spesa[0] = "Tetto";
    b.importi[0] = 1000;
    b.voci_spesa[1] = "Sparita"; // no longer registered: skipped
    b.importi[1] = 999;
    b.voci_spesa[2] = "Vuota";   // the buildings' values add up to 0
    b.importi[2] = 500;
    b.voci_spesa[3] = "Scala";   // base table at 0: only the fixed half
    b.importi[3] = 100;
    b.edifici[3] = "01";
    const auto u = Totali(b);
    // The 600.00 of building 1 gives 150.00 and 450.00. The fixed half of "Scala", 50.00, adds
    // 25.00 to each of its two units. B1 is alone in building 2 and takes the whole 400.00, with
    // nothing of "Scala", which names building 01.
    EXPECT_NEAR(u.at(QStringLiteral("01001")).straordinario_proprietario, 150.0 + 25.0, 1e-9);
    EXPECT_NEAR(u.at(QStringLiteral("01002")).straordinario_proprietario, 450.0 + 25.0, 1e-9);
    EXPECT_NEAR(u.at(QStringLiteral("02001")).straordinario_proprietario, 400.0, 1e-9);
    // A share computed over a sum of 0 would come out as NaN or infinity and spoil all later
    // additions to that unit.
    for (const auto& [k, x] : u)
        EXPECT_TRUE(std::isfinite(x.straordinario_proprietario)) << k.toStdString();
    EXPECT_TRUE(messaggi.testi().contains(QStringLiteral("La spesa Sparita non risulta più registrata")));
}

TEST_F(GenerazioneStraordinarioTest, RateDiUnaUnitaArrotondamentiESubentro)
{
    // The unit lives in memory alone. The tenant and the new owner have codes from the start, yet
    // give no row in the cases below: the tenant's total is 0 and the change of owner is not
    // switched on.
    DatiUnita u;
    u.codice_proprietario = "00100";
    u.codice_inquilino = "00200";
    u.codice_nuovo_proprietario = "00300";
    struct Caso {
        double proprietario;
        PianoGenerazione piano;
        std::vector<double> attese; // owner's instalments
    };
    const char* d3[] = {"20150131", "20150228", "20150331"};
    // Each instalment is rounded by itself, so the rows may not add up to the total: three times
    // 33.33 leaves 0.01 uncharged. With arrotonda the amount goes up to a whole euro, or to a
    // thousand lire (33,333.3334 becomes 34,000), while an exact 33 or 33,000 stays. Without it
    // lire lose their decimals. Manual percentages apply to the total: 34 % of 200 is 68.
    const Caso casi[] = {
        {100, Piano(3, {d3[0], d3[1], d3[2]}), {33.33, 33.33, 33.33}},          // no remainder absorbed
        {100.0002, Piano(3, {d3[0], d3[1], d3[2]}, {}, true), {34, 34, 34}},   // 33.3334 up to 34
        {99, Piano(3, {d3[0], d3[1], d3[2]}, {}, true), {33, 33, 33}},
        {100000.0002, Piano(3, {d3[0], d3[1], d3[2]}, {}, true, false), {34000, 34000, 34000}},
        {99000, Piano(3, {d3[0], d3[1], d3[2]}, {}, true, false), {33000, 33000, 33000}},
        {100000, Piano(3, {d3[0], d3[1], d3[2]}, {}, false, false), {33333, 33333, 33333}},
        {200, Piano(3, {d3[0], d3[1], d3[2]}, {33, 33, 34}), {66, 66, 68}},
        {0.01, Piano(3, {d3[0], d3[1], d3[2]}), {}}, // rounds to 0: nothing
    };
    for (const Caso& c : casi) {
        u.straordinario_proprietario = c.proprietario;
        const auto rate = RateStraordinarioUnita(u, c.piano);
        ASSERT_EQ(rate.size(), c.attese.size()) << c.proprietario;
        for (size_t i = 0; i < rate.size(); ++i) {
            EXPECT_EQ(rate[i].importo, Currency(c.attese[i])) << c.proprietario << " " << i;
            EXPECT_EQ(rate[i].soggetto, 1);
            EXPECT_EQ(rate[i].numero, static_cast<int>(i) + 1);
        }
    }
    // A change of owner on 15/03/2015: January and February to the owner,
    // the rest to the new owner; tenant rows after the owner's.
    u.straordinario_proprietario = 400;
    u.straordinario_inquilino = 40;
    // The flag and the date together move the later instalments to the new owner. Those due on
    // 31/03 and 30/04 fall after 15/03 and keep their numbers 3 and 4. The tenant's four are not
    // touched by the owner's change.
    u.subentro_proprietario = 1;
    u.data_subentro_proprietario = "20150315";
    const auto rate = RateStraordinarioUnita(u, Piano(4, {"20150131", "20150228", "20150331", "20150430"}));
    std::vector<std::pair<int16_t, int>> visti;
    for (const auto& r : rate)
        visti.emplace_back(r.soggetto, r.numero);
    // Rows come grouped by payer (1 owner, 2 tenant, 3 new owner) and by number within each, not
    // by date.
    const std::vector<std::pair<int16_t, int>> attesi{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 3}, {3, 4}};
    EXPECT_EQ(visti, attesi);
    EXPECT_EQ(rate.back().codice_nominativo, "00300");
    u.straordinario_proprietario = u.straordinario_inquilino = 0;
    EXPECT_TRUE(RateStraordinarioUnita(u, Piano(4, {"20150131"})).empty());

    // Proposed dates a month apart.
    const auto date = DateRate(QStringLiteral("31/01/2015"), 4, 1);
    EXPECT_EQ(date[2], QStringLiteral("28/02/2015"));
    EXPECT_EQ(date[4], QStringLiteral("30/04/2015"));
    EXPECT_EQ(DateRate(QStringLiteral("15/11/2015"), 3, 1)[3], QStringLiteral("15/01/2016"));
}

TEST_F(GenerazioneStraordinarioTest, ProvaEDefinitivoScrivonoUnitaRateEImpostazioni)
{
    Tabella(1, "Generale", TipoTabella_Millesimale);
    Voce("Facciata", "Generali", 1, 70, 30);
    Unita(1, 1, "A1", "00100", "00200", {{1, 600}});
    Unita(1, 2, "A2", "00101", "", {{1, 400}});
    Bilancio("Facciata 2015", {{"Facciata", 1000, ""}});
    Bilancio("Chiuso", {{"Facciata", 10, ""}}, 1);

    // Trial: totals and settings, no instalment.
    ASSERT_EQ(GeneraStraordinario(QStringLiteral("Facciata 2015"),
                                  Piano(2, {"20150131", "20150228"}, {}, true), false),
              EsitoStraordinario::Fatta);
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_NEAR(Tutti<DatiUnita>("edi")[QStringLiteral("01001")].straordinario_proprietario, 420.0, 1e-9);
    DatiStraordinario b = Tutti<DatiStraordinario>("bs")[QStringLiteral("Facciata 2015")];
    EXPECT_EQ(b.definitivo, 0);
    EXPECT_EQ(b.numero_rate, 2);
    EXPECT_EQ(b.rate_uguali, 1);
    EXPECT_EQ(b.arrotondamento, 1);

    // Definitive, through the window: rows of kind 2 linked to the budget.
    Esegui_comando(QStringLiteral("bmf2"));
    auto* w = qobject_cast<GENSTRA*>(Finestra(QStringLiteral("GENSTRA")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    ScegliDallElenco(w->Combo2, QStringLiteral("Chiuso"));
    EXPECT_FALSE(w->command1->isEnabled());
    ScegliDallElenco(w->Combo2, QStringLiteral("Facciata 2015"));
    EXPECT_TRUE(w->command1->isEnabled());
    // The number is chosen before the first date is typed; leaving the date with Tab then proposes
    // the following ones, a month apart.
    ScegliDallElenco(w->piano->Combo1(), QStringLiteral("3"));
    ScriviNelCampo(w->piano->Text200(), QStringLiteral("31012015"));
    QTest::keyClick(w->piano->Text200(), Qt::Key_Tab);
    EXPECT_EQ(w->piano->Rata(2)->text(), QStringLiteral("28/02/2015"));
    Clicca(w->Check2);
    ASSERT_TRUE(w->Check2->isChecked());
    // Queued before the click, because the question is asked while the click is still being
    // handled.
    messaggi.rispondi(6);
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Operazione effettuata"));

    const auto sd = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(sd.size(), 9u); // owner and tenant of A1, owner of A2, three each
    EXPECT_EQ(sd.begin()->first, QStringLiteral("00000001"));
    // The second row is the second instalment of A1's owner: 420.00 over 3 is 140.00. Its two
    // combined fields join the payer's code and the unit's key to the date.
    const DatiScadenza& seconda = std::next(sd.begin())->second;
    EXPECT_EQ(seconda.descrizione, "Facciata 2015 2° rata");
    EXPECT_EQ(seconda.tipo, TipoScadenza_RataStraordinario);
    EXPECT_EQ(seconda.riferimento_straordinario, "Facciata 2015");
    EXPECT_EQ(seconda.data, "20150228");
    EXPECT_EQ(seconda.data_scadenza, "20150228");
    EXPECT_EQ(seconda.nominativo_data, "0010020150228");
    EXPECT_EQ(seconda.unita_data, "0100120150228");
    EXPECT_EQ(seconda.addebito, 140.0);
    EXPECT_EQ(seconda.soggetto, 1);
    // The counter holds the last number used, so the next row would take 10.
    EXPECT_EQ(Contatore(QStringLiteral("sd")), 9);
    EXPECT_EQ(Tutti<DatiStraordinario>("bs")[QStringLiteral("Facciata 2015")].definitivo, 1);

    // Once definitive the generation is refused and nothing more is written.
    EXPECT_EQ(GeneraStraordinario(QStringLiteral("Facciata 2015"), Piano(1, {"20150131"}), true),
              EsitoStraordinario::GiaDefinitivo);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 9u);
}

TEST_F(GenerazioneStraordinarioTest, TheNumberOfInstalmentsIsChosenFromTheListOf1To12)
{
    Tabella(1, "Generale", TipoTabella_Millesimale);
    Voce("Tetto", "Generali", 1);
    Unita(1, 1, "A1", "00100", "", {{1, 1000}});
    Bilancio("Tetto", {{"Tetto", 1200, ""}});
    Esegui_comando(QStringLiteral("bmf2"));
    auto* w = qobject_cast<GENSTRA*>(Finestra(QStringLiteral("GENSTRA")));
    ASSERT_NE(w, nullptr);
    MostraAttiva(w);
    QComboBox* numero = w->piano->Combo1();
    ASSERT_EQ(numero->count(), 12);
    EXPECT_EQ(numero->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(numero->itemText(11), QStringLiteral("12"));
    EXPECT_EQ(numero->currentText(), QStringLiteral("1"));
    // Whatever is typed, the list shows one of its numbers: no 13, no 0,
    // no empty number.
    for (const char* digitato : {"13", "0", "99", "\b", "2"}) {
        SCOPED_TRACE(digitato);
        numero->setFocus(Qt::OtherFocusReason);
        if (QLatin1String(digitato) == QLatin1String("\b"))
            QTest::keyClick(numero, Qt::Key_Backspace);
        else
            Digita(numero, QString::fromLatin1(digitato));
        const int n = numero->currentText().toInt();
        EXPECT_TRUE(n >= 1 && n <= 12) << numero->currentText().toStdString();
    }
    // Read back from the list and not assumed: the date fields, the stored rows and the budget's
    // setting are all compared with the number actually shown.
    const int n = numero->currentText().toInt();
    ScegliDallElenco(w->Combo2, QStringLiteral("Tetto"));
    w->piano->Text200()->setFocus(Qt::OtherFocusReason);
    Digita(w->piano->Text200(), QStringLiteral("31012015"));
    QTest::keyClick(w->piano->Text200(), Qt::Key_Tab);
    ASSERT_NE(w->piano->Rata(n), nullptr);
    EXPECT_FALSE(w->piano->Rata(n)->Data().isEmpty());
    // The plan has fields for 12 instalments, as many as the list offers; beyond them Rata answers
    // with a null pointer.
    EXPECT_EQ(w->piano->Rata(13), nullptr);
    w->Check2->setChecked(true);
    messaggi.rispondi(6);
    QTest::mouseClick(w->command1, Qt::LeftButton);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Operazione effettuata"));
    // One unit with an owner and no tenant makes one row per instalment.
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), size_t(n));
    EXPECT_EQ(Tutti<DatiStraordinario>("bs")[QStringLiteral("Tetto")].numero_rate, n);
}

TEST_F(GenerazioneStraordinarioTest, UnaSolaRataEChiaveOccupata)
{
    Tabella(1, "Generale", TipoTabella_Millesimale);
    Voce("Tetto", "Generali", 1);
    Unita(1, 1, "A1", "00100", "", {{1, 1000}});
    Bilancio("Tetto", {{"Tetto", 300, ""}});
    // A row already under the next number: the counter moves on by 1000.
    Metti("sd", QStringLiteral("00000001"), DatiScadenza{});
    ASSERT_EQ(GeneraStraordinario(QStringLiteral("Tetto"), Piano(1, {"20150131"}), true), EsitoStraordinario::Fatta);
    const auto sd = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(sd.size(), 2u);
    EXPECT_EQ(sd.rbegin()->first, QStringLiteral("00001001"));
    // A single instalment carries the bare description, without the "2° rata" style of ending that
    // a plan of several adds.
    EXPECT_EQ(sd.rbegin()->second.descrizione, "Tetto");
    EXPECT_EQ(sd.rbegin()->second.addebito, 300.0);
}

// Rows already stored past the counter: the first instalment finds its key
// taken and the counter moves on by 1000; every instalment after it goes on
// from there, none falls back under the taken keys, and the counter covers
// them all.
TEST_F(GenerazioneStraordinarioTest, InstalmentsAfterATakenKeyGoOnFromTheRaisedNumber)
{
    Tabella(1, "Generale", TipoTabella_Millesimale);
    Voce("Facciata", "Generali", 1, 70, 30);
    Unita(1, 1, "A1", "00100", "00200", {{1, 600}});
    Unita(1, 2, "A2", "00101", "", {{1, 400}});
    Bilancio("Facciata 2015", {{"Facciata", 1000, ""}});
    for (const char* presa : {"00000001", "00000002", "00000003"})
        Metti("sd", QLatin1String(presa), DatiScadenza{});

    Esegui_comando(QStringLiteral("bmf2"));
    auto* w = qobject_cast<GENSTRA*>(Finestra(QStringLiteral("GENSTRA")));
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    ScegliDallElenco(w->Combo2, QStringLiteral("Facciata 2015"));
    ScegliDallElenco(w->piano->Combo1(), QStringLiteral("2"));
    ScriviNelCampo(w->piano->Text200(), QStringLiteral("31012015"));
    QTest::keyClick(w->piano->Text200(), Qt::Key_Tab);
    Clicca(w->Check2);
    ASSERT_TRUE(w->Check2->isChecked());
    messaggi.rispondi(6);
    Clicca(w->command1);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Operazione effettuata"));

    // Owner and tenant of A1, owner of A2, two instalments each.
    QStringList chiavi;
    // The three rows stored beforehand name no budget and are left out by this test. The map's
    // order makes the collected keys ascending.
    for (const auto& [chiave, riga] : Tutti<DatiScadenza>("sd"))
        if (riga.riferimento_straordinario == "Facciata 2015")
            chiavi << chiave;
    EXPECT_EQ(chiavi, (QStringList{"00001001", "00001002", "00001003", "00001004", "00001005", "00001006"}));
    // The counter ends on the last key written, so a later generation starts from 1007 and not
    // among the rows just stored.
    EXPECT_EQ(Contatore(QStringLiteral("sd")), 1006);
}

} // namespace
} // namespace zp::test
