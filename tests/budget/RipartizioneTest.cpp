// The allocation engine on in-memory units, tables and building split.
#include "budget/Ripartizione.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace zp::test {
namespace {

// A condominium held in memory for the engine.
struct Mondo {
    DatiCondominio condo;
    std::map<int, DatiTabella> tabelle;
    std::map<int, DatiRipartizioneEdificio> edifici;
    std::map<QString, DatiUnita> unita;

    // One building outside a supercondominium unless the test says otherwise; tables, building
    // values and units are added by the test before it calls the engine.
    Mondo(int edifici_n = 1, bool super = false)
    {
        condo.numero_edifici = static_cast<int16_t>(edifici_n);
        condo.supercondominio = super ? 1 : 0;
    }
    // The fixed quota is a percentage and the base is the three-digit code of another table, such
    // as "001" for table 1. A second call with the same number replaces the table.
    void Tabella(int n, int16_t tipo, double quota = 0, const char* base = "")
    {
        DatiTabella t;
        t.tipo = tipo;
        t.quota_fissa = quota;
        t.tabella_base = base;
        tabelle[n] = t;
    }
    // Units 1.. of a building with their value in table `t`, and a tenant
    // when `inquilino` holds one.
    void Unita(int b, int t, std::vector<double> valori, bool inquilino = true, std::vector<double> persone = {})
    {
        // Each value makes one unit, so an empty list gives a building without units. The list of
        // persons may be shorter than the values: units past its end keep the default number.
        for (size_t i = 0; i < valori.size(); ++i) {
            DatiUnita u;
            u.valori_tabelle[static_cast<size_t>(t)] = valori[i];
            u.codice_proprietario = "00100";
            if (inquilino) u.codice_inquilino = "00200";
            if (i < persone.size()) u.numero_persone = persone[i];
            // The key is the building in two digits and the unit in three, counted from 1:
            // building 1 with i = 1 gives "01002".
            unita[QStringLiteral("%1%2").arg(b, 2, 10, QLatin1Char('0')).arg(static_cast<int>(i) + 1, 3, 10, QLatin1Char('0'))] = u;
        }
        // The count must match the units stored above. A second call with fewer values for the
        // same building would lower it and leave the surplus units in the map.
        condo.unita_per_edificio[static_cast<size_t>(b)] = static_cast<int16_t>(valori.size());
    }
    // The source holds a pointer and lambdas into this object instead of copies, so the object
    // must outlive it. The lookups run when the engine calls them and see the maps as they are
    // then.
    SorgenteRipartizione Sorgente() const
    {
        SorgenteRipartizione s;
        s.condominio = &condo;
        s.tabella = [this](int n) -> const DatiTabella* {
            auto it = tabelle.find(n);
            // A null pointer is how the source says that a number or key is not registered; the
            // test of the missing table relies on it.
            return it == tabelle.end() ? nullptr : &it->second;
        };
        s.edificio = [this](int b) -> const DatiRipartizioneEdificio* {
            auto it = edifici.find(b);
            return it == edifici.end() ? nullptr : &it->second;
        };
        s.unita = [this](const QString& k) -> const DatiUnita* {
            auto it = unita.find(k);
            return it == unita.end() ? nullptr : &it->second;
        };
        return s;
    }
};

// By default the owner bears the whole share and the item belongs to a single building, so a test
// passes just the figures it is about.
DatiVoceSpesa VoceDi(int tabella, double prop = 100, double inq = 0, int16_t super = 0)
{
    DatiVoceSpesa v;
    v.numero_tabella = static_cast<int16_t>(tabella);
    v.percentuale_proprietario = prop;
    v.percentuale_inquilino = inq;
    v.supercondominio = super;
    return v;
}

// Keeps the order of the engine's quotas, by which the tests match each amount to its unit.
std::vector<double> Proprietari(const EsitoRipartizione& e)
{
    std::vector<double> v;
    for (const auto& q : e.quote)
        v.push_back(q.proprietario);
    return v;
}

void ConfrontaQuasi(const std::vector<double>& attesi, const std::vector<double>& ottenuti, const char* caso)
{
    // A different size leaves this helper before the loop could index past the shorter vector. The
    // calling test goes on, hence the case name in each message.
    ASSERT_EQ(attesi.size(), ottenuti.size()) << caso;
    // The tolerance absorbs the binary rounding of shares such as 800 / 600 * 100.
    for (size_t i = 0; i < attesi.size(); ++i)
        EXPECT_NEAR(attesi[i], ottenuti[i], 1e-9) << caso << " unit " << i + 1;
}

// Weights count against their own sum, not against 100 or 1000: 15, 15 and 20 add up to 50, so
// 1000 gives 300, 300 and 400. The persons case has zero table values, which proves that its
// weights 1, 3 and 0 come from the number of persons. Meters and all-zero weights still list each
// unit, with 0.
TEST(Ripartizione, QuoteDelleUnitaPerTipoDiTabella)
{
    struct Caso {
        const char* nome;
        int16_t tipo;
        double quota;
        std::vector<double> valori;
        std::vector<double> persone;
        double importo;
        std::vector<double> attesi;
    } casi[] = {
        {"percentuale 30 30 40", TipoTabella_Percentuale, 0, {30, 30, 40}, {}, 1000, {300, 300, 400}},
        {"percentuale 15 15 20", TipoTabella_Percentuale, 0, {15, 15, 20}, {}, 1000, {300, 300, 400}},
        {"millesimi", TipoTabella_Millesimale, 0, {500, 250, 250}, {}, 1200, {600, 300, 300}},
        {"metri quadrati", TipoTabella_MetriQuadrati, 0, {80, 120}, {}, 100, {40, 60}},
        {"persone", TipoTabella_Persone, 0, {0, 0, 0}, {1, 3, 0}, 400, {100, 300, 0}},
        {"contatori: niente", TipoTabella_Contatori, 0, {10, 20}, {}, 100, {0, 0}},
        {"pesi tutti zero: niente", TipoTabella_Millesimale, 0, {0, 0}, {}, 100, {0, 0}},
        {"edificio senza unita", TipoTabella_Millesimale, 0, {}, {}, 100, {}},
    };
    for (const Caso& c : casi) {
        Mondo m;
        m.Tabella(1, c.tipo, c.quota);
        // No tenant here, so the owner's amount is the unit's whole share.
        m.Unita(1, 1, c.valori, false, c.persone);
        const EsitoRipartizione e =
            RipartisciEdificio(Currency(c.importo), QStringLiteral("01"), VoceDi(1), QStringLiteral("Pulizie"), m.Sorgente());
        ConfrontaQuasi(c.attesi, Proprietari(e), c.nome);
        // At the level of one building, zero weights in a plain table pass without a notice.
        EXPECT_TRUE(e.avvisi.isEmpty()) << c.nome;
    }
}

TEST(Ripartizione, TabellaMistaQuotaFissaInPartiUgualiEIlRestoPerLaBase)
{
    Mondo m;
    // Twenty per cent of 1000 is 200, in equal parts for four units; the last unit has no value in
    // the base and still owes its 50. Table 1 itself is not registered: the units' values in it
    // are enough.
    m.Tabella(2, TipoTabella_Mista, 20, "001");
    m.Unita(1, 1, {100, 200, 300, 0});
    const EsitoRipartizione e =
        RipartisciEdificio(Currency(1000), QStringLiteral("01"), VoceDi(2), QStringLiteral("Ascensore"), m.Sorgente());
    // 50 each, and 800 by 100, 200, 300 and 0 over 600.
    ConfrontaQuasi({50 + 800.0 / 600 * 100, 50 + 800.0 / 600 * 200, 50 + 800.0 / 600 * 300, 50}, Proprietari(e), "mista");
}

TEST(Ripartizione, ProprietarioEInquilino)
{
    Mondo m;
    m.Tabella(1, TipoTabella_Millesimale);
    m.Unita(1, 1, {500, 500});
    // The empty tenant code is what marks a unit as having no tenant; the percentages of the item
    // stay the same for both units.
    m.unita[QStringLiteral("01002")].codice_inquilino.clear();
    // 70 and 20: 10 % of the share goes to nobody; a unit without tenant
    // takes the whole share as owner.
    const EsitoRipartizione e = RipartisciEdificio(Currency(1000), QStringLiteral("01"), VoceDi(1, 70, 20),
                                                   QStringLiteral("Scale"), m.Sorgente());
    ASSERT_EQ(e.quote.size(), 2u);
    // Each unit's share is 500. The first splits it into 350 and 100, with 50 left unallocated;
    // the second owes all 500 instead of 350.
    EXPECT_DOUBLE_EQ(e.quote[0].proprietario, 350);
    EXPECT_EQ(e.quote[0].inquilino, Currency(100));
    EXPECT_DOUBLE_EQ(e.quote[1].proprietario, 500);
    EXPECT_EQ(e.quote[1].inquilino, Currency());
}

TEST(Ripartizione, LaQuotaDellInquilinoEArrotondataAQuattroDecimaliQuellaDelProprietarioNo)
{
    Mondo m;
    m.Tabella(1, TipoTabella_Millesimale);
    m.Unita(1, 1, {1, 1, 1});
    const EsitoRipartizione e = RipartisciEdificio(Currency(100), QStringLiteral("01"), VoceDi(1, 50, 50),
                                                   QStringLiteral("Luce"), m.Sorgente());
    ASSERT_EQ(e.quote.size(), 3u);
    EXPECT_DOUBLE_EQ(e.quote[0].proprietario, 100.0 / 3 * 50 / 100);
    // Raw units are ten-thousandths: half of 33.3333... is 16.6666..., kept as 16.6667 for the
    // tenant, while the owner's double keeps its full precision.
    EXPECT_EQ(e.quote[0].inquilino, Currency::fromRaw(166667));
    double p = 0, q = 0.33333; // a stored tenant total is brought to four decimals first
    AggiungiQuota(p, q, e.quote[0]);
    // 0.33333 becomes 0.3333 before the sum, which gives 17; added as it stood, it would give
    // 17.00003.
    EXPECT_DOUBLE_EQ(q, 0.3333 + 16.6667);
}

TEST(Ripartizione, SupercondominioPerEdificiEUnitaDelleRigheDiUnSoloEdificio)
{
    Mondo m(2, true);
    m.Tabella(1, TipoTabella_Millesimale);
    m.Unita(1, 1, {1, 1});
    m.Unita(2, 1, {1, 3});
    m.edifici[1].valori_tabelle[1] = 600;
    m.edifici[2].valori_tabelle[1] = 400;
    // A null item stands for one that is no longer registered: no quota, and a notice that carries
    // the name passed in.
    EsitoRipartizione e = RipartisciRiga(Currency(1000), QString(), nullptr, QStringLiteral("X"), m.Sorgente());
    EXPECT_TRUE(e.quote.empty());
    EXPECT_EQ(e.avvisi, QStringList{QStringLiteral("La spesa X non risulta più registrata")});

    const DatiVoceSpesa super = VoceDi(1, 100, 0, 1);
    e = RipartisciRiga(Currency(1000), QString(), &super, QStringLiteral("Tetto"), m.Sorgente());
    // Two steps: the buildings' values 600 and 400 split the 1000, then each part is split by its
    // own units. Building 2 has 400, and its weights 1 and 3 make 100 and 300.
    ConfrontaQuasi({300, 300, 100, 300}, Proprietari(e), "fra edifici");
    // Quotas follow the buildings in order, so the third one is the first unit of building 2.
    EXPECT_EQ(e.quote[2].chiave_unita, QStringLiteral("02001"));

    // A building with value 0 receives 0; its units are still listed.
    m.edifici[2].valori_tabelle[1] = 0;
    e = RipartisciRiga(Currency(1000), QString(), &super, QStringLiteral("Tetto"), m.Sorgente());
    // The total of the buildings is now 600, all of building 1, which therefore takes the whole
    // 1000.
    ConfrontaQuasi({500, 500, 0, 0}, Proprietari(e), "edificio a zero");

    // An ordinary item in a supercondominium goes to the building named by the line. The value of
    // building 2 is still 0 from the step above and plays no part: 800 by 1 and 3 is 200 and 600.
    const DatiVoceSpesa singolo = VoceDi(1);
    e = RipartisciRiga(Currency(800), QStringLiteral("02"), &singolo, QStringLiteral("Scale"), m.Sorgente());
    ConfrontaQuasi({200, 600}, Proprietari(e), "riga dell'edificio 02");
}

TEST(Ripartizione, FuoriDalSupercondominioLaRigaVaSempreAllEdificio01)
{
    Mondo m;
    m.Tabella(1, TipoTabella_Millesimale);
    m.Unita(1, 1, {1, 1});
    const DatiVoceSpesa v = VoceDi(1);
    // Building 05 does not exist here; outside a supercondominium the code on the line is ignored
    // rather than refused.
    const EsitoRipartizione e = RipartisciRiga(Currency(100), QStringLiteral("05"), &v, QStringLiteral("S"), m.Sorgente());
    ConfrontaQuasi({50, 50}, Proprietari(e), "edificio 01");
}

// Faults mended: a zero total never puts the whole amount on every unit or
// building, and a missing table allocates nothing; each names the item.
TEST(Ripartizione, TotaliZeroETabellaMancanteNonRipartisconoEDiconoLaVoce)
{
    // No building value is set, so the total between the buildings is zero, although each
    // building's units have values in table 1.
    Mondo m(2, true);
    m.Tabella(1, TipoTabella_Millesimale);
    // The base is table 3, in which no unit has a value, so the proportional part has nothing to
    // be divided by.
    m.Tabella(2, TipoTabella_Mista, 20, "003");
    m.Unita(1, 1, {1, 1});
    m.Unita(2, 1, {1, 1});

    const DatiVoceSpesa super = VoceDi(1, 100, 0, 1);
    EsitoRipartizione e = RipartisciRiga(Currency(1000), QString(), &super, QStringLiteral("Tetto"), m.Sorgente());
    EXPECT_TRUE(e.quote.empty());
    ASSERT_EQ(e.avvisi.size(), 1);
    EXPECT_TRUE(e.avvisi[0].startsWith(QStringLiteral("Tetto: "))) << e.avvisi[0].toStdString();

    // Mixed table whose base has no value: only the fixed part is allocated.
    const DatiVoceSpesa mista = VoceDi(2);
    e = RipartisciRiga(Currency(1000), QStringLiteral("01"), &mista, QStringLiteral("Ascensore"), m.Sorgente());
    // Of the 1000, the fixed 200 goes in two parts of 100; the other 800 stays unallocated, and
    // the notice tells so under the item's name.
    ConfrontaQuasi({100, 100}, Proprietari(e), "solo quota fissa");
    ASSERT_EQ(e.avvisi.size(), 1);
    EXPECT_TRUE(e.avvisi[0].startsWith(QStringLiteral("Ascensore: ")));

    // Table 7 is not registered, so the source returns null for it.
    const DatiVoceSpesa senza = VoceDi(7);
    e = RipartisciRiga(Currency(1000), QStringLiteral("01"), &senza, QStringLiteral("Giardino"), m.Sorgente());
    EXPECT_TRUE(e.quote.empty());
    EXPECT_EQ(e.avvisi, QStringList{QStringLiteral("Giardino: La tabella corrispondente non risulta più registrata")});
}

} // namespace
} // namespace zp::test
