// The MAV file's records, field by field at their columns, and the file's
// bytes.
#include "slips/FileMav.h"
#include "platform/TestoErrore.h"
#include "storage/CodicePagina1252.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace zp::test {

namespace mavfile {

// Columns from..to, counted from 1 as the bank's layout counts them.
QString Colonne(const QString& record, int da, int a)
{
    // mid() takes a zero-based start and a length, so columns 114 to 120 become mid(113, 7). A
    // record that ends too early gives a shorter string, which fails the comparison instead of
    // reading past the end.
    return record.mid(da - 1, a - da + 1);
}

// The values are SIA, ABI, CAB and medium name, in that order. ABI and CAB have four figures here,
// so a record that copied them without padding to five would shift its later columns and fail.
BancaMav Banca()
{
    return {QStringLiteral("A1B2C"), QStringLiteral("3069"), QStringLiteral("1600"), QStringLiteral("CONDOMINI 2015")};
}

DatiCondominio Condominio()
{
    DatiCondominio c;
    c.descrizione = "Condominio Aurora";
    c.citta = "Milano";
    return c;
}

// Every field read by records 30 and 40 is filled. The default tax code has 16 characters and
// fills columns 71-86 exactly, while name, street and town are shorter than their fields and so
// show the blank padding.
DatiNominativo PersonaMav(const char* nome = "Rossi Mario")
{
    DatiNominativo p;
    p.nominativo = nome;
    p.codice_fiscale = "RSSMRA70A01F205X";
    p.indirizzo = "Via Roma 1";
    p.cap = "20100";
    p.citta = "Milano";
    p.provincia = "MI";
    return p;
}

// The date is year, month, day without separators. The instalment gets its own shared copy of the
// person, so a temporary argument is fine. persona_trovata keeps its default, which the tests rely
// on to have the instalment written.
RataMav Rata(const char* chiave, const char* data, double addebito, const DatiNominativo& persona = PersonaMav())
{
    RataMav r;
    r.chiave = QLatin1String(chiave);
    r.scadenza.data = data;
    r.scadenza.descrizione = "Rata 1 preventivo";
    r.scadenza.addebito = addebito;
    r.dovuto = Currency(addebito);
    r.persona = std::make_shared<const DatiNominativo>(persona);
    return r;
}

} // namespace mavfile

using namespace mavfile;

TEST(MavFile, HeaderAndEndRecordsCarryTheBankDataAndTheCounts)
{
    // The creation date is passed already in its six-figure form and must come out unchanged in
    // columns 14-19. The last argument selects euro, which shows as E in column 114; false gives
    // I.
    const QString im = RecordIM(Banca(), QStringLiteral("150315"), true);
    ASSERT_EQ(im.size(), 120);
    EXPECT_EQ(Colonne(im, 1, 3), QStringLiteral(" IM"));
    EXPECT_EQ(Colonne(im, 4, 8), QStringLiteral("A1B2C"));
    EXPECT_EQ(Colonne(im, 9, 13), QStringLiteral("03069"));
    EXPECT_EQ(Colonne(im, 14, 19), QStringLiteral("150315"));
    EXPECT_EQ(Colonne(im, 20, 39), QStringLiteral("CONDOMINI 2015      "));
    EXPECT_EQ(Colonne(im, 40, 113), QString(74, u' '));
    EXPECT_EQ(Colonne(im, 114, 120), QStringLiteral("E000000"));

    const QString ef = RecordEF(Banca(), QStringLiteral("150315"), 3, 12345, false);
    ASSERT_EQ(ef.size(), 120);
    EXPECT_EQ(Colonne(ef, 1, 39), QStringLiteral(" EFA1B2C03069150315CONDOMINI 2015      "));
    EXPECT_EQ(Colonne(ef, 40, 45), QString(6, u' '));
    EXPECT_EQ(Colonne(ef, 46, 52), QStringLiteral("0000003"));
    EXPECT_EQ(Colonne(ef, 53, 67), QStringLiteral("000000000012345"));
    EXPECT_EQ(Colonne(ef, 68, 82), QString(15, u'0'));
    // The end record counts itself and the header too: 3 MAVs of 7 records plus 2 make 23.
    EXPECT_EQ(Colonne(ef, 83, 89), QStringLiteral("0000023"));
    EXPECT_EQ(Colonne(ef, 90, 113), QString(24, u' '));
    EXPECT_EQ(Colonne(ef, 114, 120), QStringLiteral("I000000"));
}

TEST(MavFile, TheSevenRecordsOfAMavHoldTheirFieldsAtTheirColumns)
{
    const RataMav r = Rata("00000123", "20150131", 123.45);
    // The amount is passed apart from the instalment, already in the units to be written: 123.45
    // euro arrives as 12345 and is padded to 13 figures.
    const QString r14 = Record14(Banca(), 2, r.scadenza, 12345, true);
    EXPECT_EQ(Colonne(r14, 1, 10), QStringLiteral(" 140000002"));
    EXPECT_EQ(Colonne(r14, 11, 22), QString(12, u' '));
    // The stored date 20150131 is turned round to day, month and two-figure year, giving 310115.
    EXPECT_EQ(Colonne(r14, 23, 28), QStringLiteral("310115"));
    EXPECT_EQ(Colonne(r14, 29, 33), QStringLiteral("07000"));
    EXPECT_EQ(Colonne(r14, 34, 46), QStringLiteral("0000000012345"));
    // A minus sign, then ABI and CAB padded to five figures each: 3069 becomes 03069 and 1600
    // becomes 01600.
    EXPECT_EQ(Colonne(r14, 47, 57), QStringLiteral("-0306901600"));
    EXPECT_EQ(Colonne(r14, 58, 91), QString(34, u' '));
    EXPECT_EQ(Colonne(r14, 92, 97), QStringLiteral("A1B2C4"));
    EXPECT_EQ(Colonne(r14, 98, 119), QString(22, u' '));
    EXPECT_EQ(Colonne(r14, 120, 120), QStringLiteral("E"));

    const QString r20 = Record20(2, Condominio());
    EXPECT_EQ(Colonne(r20, 1, 10), QStringLiteral(" 200000002"));
    EXPECT_EQ(Colonne(r20, 11, 58), QStringLiteral("Condominio Aurora").leftJustified(48));
    EXPECT_EQ(Colonne(r20, 59, 82), QStringLiteral("Milano").leftJustified(24));
    EXPECT_EQ(Colonne(r20, 83, 120), QString(38, u' '));

    const QString r30 = Record30(2, r.Persona());
    EXPECT_EQ(Colonne(r30, 11, 40), QStringLiteral("Rossi Mario").leftJustified(30));
    EXPECT_EQ(Colonne(r30, 41, 70), QString(30, u' '));
    EXPECT_EQ(Colonne(r30, 71, 86), QStringLiteral("RSSMRA70A01F205X"));
    EXPECT_EQ(Colonne(r30, 87, 120), QString(34, u' '));

    const QString r40 = Record40(2, r.Persona());
    EXPECT_EQ(Colonne(r40, 11, 40), QStringLiteral("Via Roma 1").leftJustified(30));
    EXPECT_EQ(Colonne(r40, 41, 45), QStringLiteral("20100"));
    EXPECT_EQ(Colonne(r40, 46, 68), QStringLiteral("Milano").leftJustified(23));
    EXPECT_EQ(Colonne(r40, 69, 70), QStringLiteral("MI"));
    EXPECT_EQ(Colonne(r40, 71, 120), QString(50, u' '));

    const QString r50 = Record50(2, r.scadenza);
    EXPECT_EQ(Colonne(r50, 11, 50), QStringLiteral("Rata 1 preventivo").leftJustified(40));
    EXPECT_EQ(Colonne(r50, 51, 120), QString(70, u' '));

    const QString r51 = Record51(2, r.chiave);
    // After the record type come the seven-figure progressive 0000002 and the key in ten figures,
    // so the eight characters of 00000123 gain two leading zeros.
    EXPECT_EQ(Colonne(r51, 1, 20), QStringLiteral(" 5100000020000000123"));
    EXPECT_EQ(Colonne(r51, 21, 120), QString(100, u' '));

    const QString r70 = Record70(2);
    EXPECT_EQ(Colonne(r70, 1, 10), QStringLiteral(" 700000002"));
    EXPECT_EQ(Colonne(r70, 11, 94), QString(84, u' '));
    EXPECT_EQ(Colonne(r70, 95, 95), QStringLiteral("E"));
    EXPECT_EQ(Colonne(r70, 96, 120), QString(25, u' '));
    // Reading up to column 120 cannot reveal characters beyond it, so the length is checked
    // separately for all seven records.
    for (const QString& rec : {r14, r20, r30, r40, r50, r51, r70}) EXPECT_EQ(rec.size(), 120) << rec.toStdString();
}

TEST(MavFile, AmountsAreCentsInEuroAndWholeLire)
{
    // An empty atteso means that the amount has no valid form in the record: it is negative or
    // needs more than 13 figures.
    struct Caso {
        double addebito;
        bool euro;
        std::optional<int64_t> atteso;
    };
    // The limit applies to the written units, so 99999999999.99 fits in euro and one cent more
    // does not, while in lire the same 13 figures hold whole units. 1.005 * 100 in doubles is
    // 100.49999999999999, which plain rounding would take to 100 instead of 101. 1e300 must be
    // refused before any conversion to int64_t, where it would be out of range.
    const Caso casi[] = {
        {123.45, true, 12345},
        {150000, false, 150000},
        {0.125, true, 13},     // half a cent goes up
        {1.005, true, 101},    // the stored amount's own half, not the double's
        {2.675, true, 268},
        {1499.5, false, 1500}, // half a lira away from zero
        {0.004, true, 0},
        {99999999999.99, true, 9999999999999},
        {100000000000.00, true, std::nullopt}, // 14 figures in cents
        {9999999999999.0, false, 9999999999999},
        {10000000000000.0, false, std::nullopt},
        {-0.01, true, std::nullopt},
        {-150000, false, std::nullopt},
        {1e300, true, std::nullopt},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ImportoMav(c.addebito, c.euro), c.atteso) << c.addebito << (c.euro ? " euro" : " lire");
}

TEST(MavFile, BankCodesAreTheNumberTypedInFiveFigures)
{
    // Blanks inside the text are dropped, reading stops at the first letter, decimals are rounded
    // and a negative number counts as zero. So "12 34" gives 01234, "12a34" gives 00012 and " 7.6"
    // gives 00008.
    const std::pair<const char*, const char*> casi[] = {
        {"", "00000"},      {"3069", "03069"}, {"12 34", "01234"}, {"12a34", "00012"}, {"abc", "00000"},
        {"-12", "00000"},   {"99999", "99999"}, {" 7.6", "00008"}, {"7.4", "00007"},   {"+5", "00005"},
    };
    for (const auto& [testo, atteso] : casi)
        EXPECT_EQ(CodiceBancaMav(QLatin1String(testo)), QLatin1String(atteso)) << testo;
}

TEST(MavFile, EdgeCasesOfTheFields)
{
    // Each case names a column range of one finished record. Several ranges run one column past
    // the field, so that text spilling over its end would show up in place of the expected blank.
    struct Caso {
        const char* nome;
        QString record;
        int da, a;
        QString atteso;
    };
    // The thirtieth character of this name is the R of Rossi, so the cut falls inside a word and
    // the field ends in "Condominiale R".
    DatiNominativo persona_lunga = PersonaMav("Amministrazione Condominiale Rossi Mario");
    persona_lunga.citta = "San Giovanni in Persiceto"; // 25 characters
    persona_lunga.cap = "201000";
    persona_lunga.provincia = "MIL";
    const RataMav lunga = Rata("00000001", "20150131", 1, persona_lunga);
    DatiCondominio condo = Condominio();
    condo.descrizione = std::string(40, 'C');
    condo.citta = "San Giovanni in Persiceto";
    // The bytes are UTF-8. The tab and U+0085 are control characters and become blanks; the emoji
    // and the C with caron have no code page 1252 form and become question marks. The emoji takes
    // two UTF-16 units in a QString but must fill a single column, or everything after it would
    // shift.
    const RataMav strana =
        Rata("00000001", "20150131", 1, PersonaMav("Citt\xc3\xa0 \xe2\x82\xac\tN\xc2\x85o \xf0\x9f\x98\x80 \xc4\x8c"));
    BancaMav vuota;
    BancaMav lunghi{QStringLiteral("ABCDEFG"), QStringLiteral("123456"), QStringLiteral("1"),
                    QStringLiteral("SUPPORTO CON UN NOME LUNGO")};
    // A SIA shorter than five is padded on the left: "12" gives three blanks and 12, and the fixed
    // 4 of record 14 follows in column 97.
    BancaMav corto{QStringLiteral("12"), {}, {}, {}};
    const Caso casi[] = {
        {"person's town cut to 23", Record40(1, lunga.Persona()), 46, 68, QStringLiteral("San Giovanni in Persice")},
        {"postcode cut to 5", Record40(1, lunga.Persona()), 41, 45, QStringLiteral("20100")},
        {"province cut to 2", Record40(1, lunga.Persona()), 69, 71, QStringLiteral("MI ")},
        {"name cut to 30", Record30(1, lunga.Persona()), 11, 41, QStringLiteral("Amministrazione Condominiale R ")},
        {"condominium's town cut to 24", Record20(1, condo), 59, 83, QStringLiteral("San Giovanni in Persicet ")},
        {"name of 40 leaves 51-58 blank", Record20(1, condo), 51, 58, QString(8, u' ')},
        {"controls blank, outside the code page one ?", Record30(1, strana.Persona()), 11, 28,
         QStringLiteral("Città € N o ? ?   ")},
        {"empty SIA is five blanks", RecordIM(vuota, QStringLiteral("010115"), true), 4, 13,
         QStringLiteral("     00000")},
        {"empty medium name is twenty blanks", RecordEF(vuota, QStringLiteral("010115"), 0, 0, true), 20, 39,
         QString(20, u' ')},
        {"long SIA keeps its first five", RecordIM(lunghi, QStringLiteral("010115"), true), 4, 8,
         QStringLiteral("ABCDE")},
        {"ABI of six figures is no code", RecordIM(lunghi, QStringLiteral("010115"), true), 9, 13,
         QStringLiteral("00000")},
        {"long medium name cut to 20", RecordIM(lunghi, QStringLiteral("010115"), true), 20, 40,
         QStringLiteral("SUPPORTO CON UN NOME ")},
        {"short SIA right-aligned", Record14(corto, 1, lunga.scadenza, 1, false), 92, 97, QStringLiteral("   124")},
        {"CAB of one figure", Record14(lunghi, 1, lunga.scadenza, 1, false), 53, 57, QStringLiteral("00001")},
        {"lire in record 14", Record14(corto, 1, lunga.scadenza, 1, false), 120, 120, QStringLiteral("I")},
        {"E in record 70 in lire too", Record70(9999999), 95, 95, QStringLiteral("E")},
        {"largest progressive", Record70(9999999), 4, 10, QStringLiteral("9999999")},
    };
    for (const Caso& c : casi) {
        // The length is checked for every case, since an overlong or empty field that moved the
        // rest of the record could still leave the examined columns right.
        EXPECT_EQ(c.record.size(), 120) << c.nome;
        EXPECT_EQ(Colonne(c.record, c.da, c.a), c.atteso) << c.nome;
    }
}

TEST(MavFile, AFileOfThreeMavsCountsSevenRecordsEachAndTotalsTheRecordAmounts)
{
    // Each amount is rounded on its own before it is summed: 100.004 gives 10000 cents, and 0.005
    // goes up to 1.
    const std::vector<RataMav> rate = {Rata("00000001", "20150131", 100.004), Rata("00000002", "20150131", 100.004),
                                       Rata("00000003", "20150228", 0.005)};
    const ContenutoFileMav f = CompilaFileMav(Banca(), true, Condominio(), rate, QStringLiteral("150315"));
    const QStringList record = f.Record();
    ASSERT_EQ(record.size(), 23);
    EXPECT_TRUE(f.escluse.empty());
    // scritte holds zero-based positions in the list passed in, whereas the progressives in the
    // records start from 1.
    EXPECT_EQ(f.scritte, (std::vector<int>{0, 1, 2}));
    const char* tipi[] = {"14", "20", "30", "40", "50", "51", "70"};
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 7; ++k) {
            // Index 0 is the header and each MAV takes seven places after it, so record 51 of the
            // third MAV (m = 2, k = 5) is at 1 + 14 + 5 = 20.
            const QString& rec = record.at(1 + m * 7 + k);
            EXPECT_EQ(Colonne(rec, 2, 3), QLatin1String(tipi[k]));
            EXPECT_EQ(Colonne(rec, 4, 10), QStringLiteral("%1").arg(m + 1, 7, 10, QLatin1Char('0')));
        }
    // 10000 + 10000 + 1 cents written: the end record says the same, not the
    // unrounded 20001.3 rounded once.
    EXPECT_EQ(f.totale, 20001);
    // Four fields in a row: 7 figures of MAV count, 15 of total, 15 zeros and 7 of record count,
    // which is 3 * 7 + 2 = 23.
    EXPECT_EQ(Colonne(record.last(), 46, 89), QStringLiteral("0000003000000000020001") + QString(15, u'0')
                                                     + QStringLiteral("0000023"));
}

TEST(MavFile, TheFileHoldsTheRecordsOfEachMavAsTheyAreBuiltOneByOne)
{
    // A different person, town and description stand between instalments of the first person, so
    // any record text carried over from the previous MAV would differ from the one built afresh.
    DatiNominativo altra = PersonaMav("Bianchi Anna");
    altra.citta = "Sesto San Giovanni";
    // The third date has seven characters instead of eight. What record 14 makes of it is not
    // fixed here, just that the whole file treats it as the single function does and still writes
    // the instalment.
    std::vector<RataMav> rate = {Rata("00000001", "20150131", 10), Rata("00000002", "20150228", 20, altra),
                                 Rata("00000003", "2015013", 30), Rata("12345678", "20151231", 40)};
    rate[1].scadenza.descrizione = "Rata straordinaria tetto";
    // Sharing the person must not share the finished records: 30 and 40 of the fourth MAV still
    // carry progressive 4, not 1.
    rate[3].persona = rate[0].persona; // one person, two MAVs
    for (const bool euro : {true, false}) {
        const ContenutoFileMav f = CompilaFileMav(Banca(), euro, Condominio(), rate, QStringLiteral("150315"));
        QStringList attesi{RecordIM(Banca(), QStringLiteral("150315"), euro)};
        for (int i = 0; i < 4; ++i) {
            const RataMav& r = rate[static_cast<size_t>(i)];
            // All four instalments are written, so i + 1 is also the progressive, and ImportoMav
            // has a value to dereference for each of these small amounts.
            attesi << Record14(Banca(), i + 1, r.scadenza, *ImportoMav(r.scadenza.addebito, euro), euro)
                   << Record20(i + 1, Condominio()) << Record30(i + 1, r.Persona()) << Record40(i + 1, r.Persona())
                   << Record50(i + 1, r.scadenza) << Record51(i + 1, r.chiave) << Record70(i + 1);
        }
        // The total is taken from the result itself, so this checks where it is placed and not how
        // it is summed.
        attesi << RecordEF(Banca(), QStringLiteral("150315"), 4, f.totale, euro);
        EXPECT_EQ(f.Record(), attesi);
        EXPECT_EQ(f.dati, DatiFileMav(attesi));
    }
}

TEST(MavFile, InstalmentsWithoutAFormInTheFileAreLeftOutAndNotCounted)
{
    // In euro, 1e12 is 100000000000000 cents, 15 figures where the record has room for 13.
    std::vector<RataMav> rate = {Rata("00000001", "20150131", -5), Rata("00000002", "20150131", 50),
                                 Rata("00000003", "20150131", 1e12), Rata("00000004", "20150131", 7)};
    rate.push_back(Rata("00000005", "20150131", 8));
    rate.back().persona_trovata = false;
    const ContenutoFileMav f = CompilaFileMav(Banca(), true, Condominio(), rate, QStringLiteral("150315"));
    ASSERT_EQ(f.escluse.size(), 3u);
    EXPECT_EQ(f.escluse[0].posizione, 0);
    EXPECT_EQ(f.escluse[0].motivo, QStringLiteral("importo negativo"));
    EXPECT_EQ(f.escluse[1].posizione, 2);
    EXPECT_EQ(f.escluse[1].motivo, QStringLiteral("importo troppo elevato"));
    EXPECT_EQ(f.escluse[2].posizione, 4);
    EXPECT_EQ(f.escluse[2].motivo, QStringLiteral("nominativo non trovato"));
    // The instalments left out keep their place in the numbering of positions, so the two written
    // ones are 1 and 3 although their progressives are 1 and 2.
    EXPECT_EQ(f.scritte, (std::vector<int>{1, 3}));
    const QStringList record = f.Record();
    ASSERT_EQ(record.size(), 16);
    EXPECT_EQ(Colonne(record.at(8), 1, 10), QStringLiteral(" 140000002")); // second MAV is number 2
    // Index 13 is record 51 of the second MAV (8 + 5). Its key is still that of the fourth
    // instalment: the renumbering touches the progressive and not the key.
    EXPECT_EQ(Colonne(record.at(13), 11, 20), QStringLiteral("0000000004"));
    EXPECT_EQ(Colonne(record.last(), 46, 67), QStringLiteral("0000002000000000005700"));
}

TEST(MavFile, TheTotalNeverOutgrowsItsFifteenFigures)
{
    std::vector<RataMav> rate;
    // Each amount is the largest that record 14 can hold. A hundred of them make 999999999999900,
    // still 15 figures; one more would need 16, so the last two are left out. The repeated key is
    // no reason for exclusion.
    for (int i = 0; i < 102; ++i) rate.push_back(Rata("00000001", "20150131", 9999999999999.0));
    const ContenutoFileMav f = CompilaFileMav(Banca(), false, Condominio(), rate, QStringLiteral("150315"));
    ASSERT_EQ(f.scritte.size(), 100u);
    ASSERT_EQ(f.escluse.size(), 2u);
    EXPECT_EQ(f.escluse[0].motivo, QStringLiteral("totale del file troppo elevato"));
    EXPECT_EQ(Colonne(f.Record().last(), 53, 67), QStringLiteral("999999999999900"));
}

TEST(MavFile, TheFileIsOneBytePerCharacterWithCrLfAfterEveryRecord)
{
    TempDir dir;
    // The name is appended without a separator, so dir.path() has to end with one for the file to
    // fall inside the directory.
    const QString percorso = QString::fromStdString(dir.path()) + QStringLiteral("MAV.TXT");
    const RataMav r = Rata("00000007", "20150131", 1500, PersonaMav("Società Né Più"));
    const ContenutoFileMav f = CompilaFileMav(Banca(), false, Condominio(), {r}, QStringLiteral("150315"));
    ASSERT_TRUE(ScriviFileMav(percorso, f.dati));
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray byte = file.readAll();
    // Header, seven records and end record are 9 lines of 120 characters plus CR and LF. The exact
    // size also rules out a byte order mark, a final end-of-file byte and accented letters written
    // as two bytes.
    ASSERT_EQ(byte.size(), 9 * 122);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(byte.mid(i * 122 + 120, 2), QByteArrayLiteral("\r\n")) << i;
    EXPECT_EQ(byte.mid(3 * 122 + 10, 14), QByteArray("Societ\xe0 N\xe9 Pi\xf9"));
    EXPECT_EQ(byte.mid(1 * 122 + 33, 13), QByteArrayLiteral("0000000001500"));
    EXPECT_EQ(byte.mid(8 * 122, 3), QByteArrayLiteral(" EF"));
}

TEST(MavFile, AFailedWriteLeavesThePreviousFile)
{
    TempDir dir;
    const QString percorso = QString::fromStdString(dir.path()) + QStringLiteral("MAV.TXT");
    {
        // The inner block closes the file at its end, so the old content is on disk before the
        // writes that must fail.
        QFile vecchio(percorso);
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("vecchio");
    }
    QString errore;
    EXPECT_FALSE(ScriviFileMav(QString::fromStdString(dir.path()) + QStringLiteral("manca/MAV.TXT"), {}, &errore));
    EXPECT_FALSE(errore.isEmpty());
    errore.clear();

    // A write that fails half-way (here the file size limit of the
    // process, which binds every user, like a full disk).
    const ContenutoFileMav f =
        CompilaFileMav(Banca(), true, Condominio(), {Rata("00000001", "20150131", 10)}, QStringLiteral("150315"));
    // The data must be longer than the 500-byte limit set below, otherwise the write would succeed
    // and the test would prove nothing. Nine lines of 122 bytes make 1098.
    ASSERT_GT(f.dati.size(), 1000);
    rlimit limite{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
    // Passing the size limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns the error EFBIG instead.
    const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
    rlimit ridotto = limite;
    // Lowering the soft limit alone leaves the hard one as it was, so an ordinary user can raise
    // it again afterwards.
    ridotto.rlim_cur = 500;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &ridotto), 0);
    const bool scritto = ScriviFileMav(percorso, f.dati, &errore);
    // Limit and signal handler belong to the whole process, so both are put back before the
    // results are checked and the later tests run.
    setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, segnale);
    EXPECT_FALSE(scritto);
    // The message must come from the write that failed. An error number overwritten during the
    // clean-up would give another text.
    EXPECT_EQ(errore, TestoErroreSistema(EFBIG));
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArrayLiteral("vecchio"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files), QStringList{QStringLiteral("MAV.TXT")});
}

} // namespace zp::test
