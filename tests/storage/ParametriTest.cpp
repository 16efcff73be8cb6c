/*
 * Checks the settings record Parametri and the small text files that hold one value on their first
 * line. The specialisation of Atteso has to come before the typed suite is instantiated, because
 * that suite applies the shared record checks to Parametri. The record tests work on the global
 * buffers rec_param and recw_param; those that depend on particular contents refill rec_param
 * first, so what an earlier test left there does not matter. The file tests each make a TempDir,
 * write bytes or a value into it, and compare either the decoded value or the exact bytes on disk.
 */
#include "storage/FileRR.h"
#include "storage/Parametri.h"

#include "storage/RecordTypeChecks.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QString>
#include <algorithm>

using namespace zp;
using namespace zp::test;

namespace zp::test {

// Ties field numbers, counted from 1, to members. An array takes a single number however many
// elements it has: 65 stands for the whole of testo_sollecito. The numbers have gaps, for instance
// 6, 7 and 10 to 20, so a new entry must carry the field's real number and not its place in this
// list.
template <> struct Atteso<Parametri> {
    using R = Parametri;
    static constexpr int campi = 97;
    static std::vector<Indice> indici() { return {}; }
    static std::vector<Campo<R>> nominati()
    {
        return {ZP_CAMPO(1, descrizioni_unita), ZP_CAMPO(2, categorie_spese), ZP_CAMPO(3, colore_sfondo),
                ZP_CAMPO(4, carattere), ZP_CAMPO(5, riserva5), ZP_CAMPO(8, riserva8), ZP_CAMPO(9, riserva9),
                ZP_CAMPO(21, riserva21), ZP_CAMPO(22, riserva22), ZP_CAMPO(23, mostra_toolbar),
                ZP_CAMPO(24, mostra_barra_stato), ZP_CAMPO(25, riserva25), ZP_CAMPO(36, riserva36),
                ZP_CAMPO(37, dimensione), ZP_CAMPO(38, righe_per_pagina), ZP_CAMPO(39, agenda_avvio),
                ZP_CAMPO(40, riserva40), ZP_CAMPO(42, riserva42), ZP_CAMPO(43, modo_stampa_moduli),
                ZP_CAMPO(44, riserva44), ZP_CAMPO(45, riserva45), ZP_CAMPO(46, riserva46),
                ZP_CAMPO(49, riserva49), ZP_CAMPO(50, tipo_composizione), ZP_CAMPO(51, porta_com),
                ZP_CAMPO(52, cifre_esclusione), ZP_CAMPO(53, riserva53), ZP_CAMPO(54, riserva54),
                ZP_CAMPO(55, margine_sup_mm), ZP_CAMPO(56, margine_sin_mm), ZP_CAMPO(57, riserva57),
                ZP_CAMPO(63, riserva63), ZP_CAMPO(64, zoom_anteprima), ZP_CAMPO(65, testo_sollecito),
                ZP_CAMPO(66, riserva66), ZP_CAMPO(73, riserva73), ZP_CAMPO(74, accesso_centralino),
                ZP_CAMPO(75, prefisso_numero), ZP_CAMPO(76, cifre_escluse), ZP_CAMPO(77, intestazione1),
                ZP_CAMPO(78, intestazione2), ZP_CAMPO(79, percorso_email),
                ZP_CAMPO(80, oggetto_email_sollecito), ZP_CAMPO(81, testo_email_sollecito),
                ZP_CAMPO(82, riserva82), ZP_CAMPO(86, riserva86), ZP_CAMPO(87, immagine_sfondo),
                ZP_CAMPO(88, percorso_foglio), ZP_CAMPO(89, usa_immagine_sfondo), ZP_CAMPO(90, riserva90),
                ZP_CAMPO(91, riserva91), ZP_CAMPO(92, giorni_backup), ZP_CAMPO(93, foglio_esterno),
                ZP_CAMPO(94, orientamento), ZP_CAMPO(95, stile_sfondo), ZP_CAMPO(96, intestazione_stampe),
                ZP_CAMPO(97, modo_email)};
    }
};

} // namespace zp::test

INSTANTIATE_TYPED_TEST_SUITE_P(Impostazioni, TipoRecord, ::testing::Types<Parametri>);

TEST(Parametri, LayoutHas97Fields)
{
    vmx::Layout l;
    ASSERT_TRUE(vmx::parseLayout(Parametri::layout, l));
    // The layout lists array elements one by one, so it is longer than the 97 fields: 101 + 101
    // for the two lists, 62 for fields 3 to 64, 21 for the reminder text and 32 for fields 66 to
    // 97, which makes 317.
    EXPECT_EQ(l.types.size(), 101u + 101u + 1u + 5u + 13u + 32u + 10u + 1u + 21u + 23u + 9u);
    // A key of length 1 fits the key "1", under which the one settings record is written and read.
    EXPECT_EQ(Parametri::lunghezza_chiave, 1);
    EXPECT_EQ(Parametri::opzioni, 0);
}

TEST(Parametri, ListsHaveTheirIndexRanges)
{
    Parametri p;
    EXPECT_EQ(p.descrizioni_unita.size(), 101u);
    EXPECT_EQ(p.categorie_spese.size(), 101u);
    EXPECT_EQ(p.testo_sollecito.size(), 21u);
}

TEST(Parametri, CopyTakesEveryField)
{
    // Copia_record_param takes no arguments and copies from rec_param to recw_param, so the helper
    // is handed both buffers along with the function.
    verificaCopiaIntera(rec_param, recw_param, &Copia_record_param);
}

// Saving the reminder texts leaves every other setting as it was.
TEST(Parametri, ReminderTextsChangeNothingElse)
{
    rec_param = riempito<Parametri>(3);
    // Set by hand so that the check after the copy compares with a known value, whatever riempito
    // put in this field.
    rec_param.foglio_esterno = 1;
    Copia_record_param();
    for (std::size_t i = 1; i <= 12; ++i) recw_param.testo_sollecito[i] = "riga " + std::to_string(i);
    recw_param.oggetto_email_sollecito = "Sollecito";
    EXPECT_EQ(recw_param.foglio_esterno, 1);
    EXPECT_EQ(recw_param.testo_sollecito[0], rec_param.testo_sollecito[0]);
    EXPECT_EQ(recw_param.testo_sollecito[13], rec_param.testo_sollecito[13]);
    EXPECT_EQ(recw_param.descrizioni_unita, rec_param.descrizioni_unita);
    EXPECT_EQ(recw_param.riserva44, rec_param.riserva44);
}

namespace {

std::size_t caratteri(const std::string& s)
{
    // Limits are counted in the UTF-16 units of a QString, not in the bytes of the stored text:
    // "Città" counts 5 here, though its UTF-8 form takes 6 bytes.
    return static_cast<std::size_t>(QString::fromStdString(s).size());
}

// Non-empty entries from index 0 without gaps, in alphabetical order, none
// longer than the list allows; returns how many there are.
std::size_t verificaElenco(const std::array<std::string, 101>& elenco, std::size_t massimo)
{
    // fine is the first empty entry, or end() when all 101 are filled, and then n is 101. An entry
    // found after fine means a gap in the list.
    const auto fine = std::find(elenco.begin(), elenco.end(), std::string());
    const auto n = static_cast<std::size_t>(fine - elenco.begin());
    EXPECT_TRUE(std::all_of(fine, elenco.end(), [](const std::string& s) { return s.empty(); }));
    // is_sorted fails when a later entry sorts before an earlier one, so two entries that differ
    // just in case are accepted. An empty list passes too, which is why the callers also require a
    // count above 0.
    EXPECT_TRUE(std::is_sorted(elenco.begin(), fine,
                               [](const std::string& a, const std::string& b) {
                                   return QString::fromStdString(a).compare(QString::fromStdString(b),
                                                                            Qt::CaseInsensitive) < 0;
                               }));
    for (auto it = elenco.begin(); it != fine; ++it) EXPECT_LE(caratteri(*it), massimo) << *it;
    return n;
}

} // namespace

TEST(Parametri, InitialSettingsKeepTheDialogsRules)
{
    rec_param = riempito<Parametri>(9); // whatever was there goes
    ImpostaParametriIniziali(rec_param);
    const Parametri& p = rec_param;

    EXPECT_EQ(p.carattere, "Courier New");
    EXPECT_GE(p.dimensione, 7);
    EXPECT_LE(p.dimensione, 14);
    EXPECT_GT(p.righe_per_pagina, 0);
    EXPECT_LE(p.righe_per_pagina, 99);
    EXPECT_GT(p.giorni_backup, 0);
    EXPECT_GT(p.margine_sup_mm, 0.0);
    EXPECT_LE(p.margine_sup_mm, 99.0);
    EXPECT_GT(p.margine_sin_mm, 0.0);
    EXPECT_LE(p.margine_sin_mm, 99.0);
    // The zoom is stored as text and must equal one of these twelve strings exactly; "080" or
    // "80%" would not do. The comparison is by contents, not by pointer.
    const char* zoom[] = {"40", "50", "60", "70", "75", "80", "85", "90", "95", "100", "120", "150"};
    EXPECT_NE(std::find(std::begin(zoom), std::end(zoom), p.zoom_anteprima), std::end(zoom));

    // The limits 15 and 20 are the lengths that the dialog's entry fields text200 and text201
    // accept, so the initial entries obey the same limits as typed ones.
    EXPECT_GT(verificaElenco(p.descrizioni_unita, 15), 0u);
    EXPECT_GT(verificaElenco(p.categorie_spese, 20), 0u);

    // Options hold values the dialog offers; flags are 0 or 1.
    EXPECT_TRUE(p.tipo_composizione == 1 || p.tipo_composizione == 2);
    EXPECT_TRUE(p.porta_com >= 1 && p.porta_com <= 3);
    EXPECT_TRUE(p.cifre_esclusione >= 0 && p.cifre_esclusione <= 9);
    EXPECT_TRUE(p.orientamento == 0 || p.orientamento == 1);
    EXPECT_TRUE(p.stile_sfondo >= 0 && p.stile_sfondo <= 3);
    EXPECT_TRUE(p.modo_email >= 0 && p.modo_email <= 2);
    for (int16_t flag : {p.mostra_toolbar, p.mostra_barra_stato, p.agenda_avvio, p.usa_immagine_sfondo,
                         p.foglio_esterno, p.intestazione_stampe})
        EXPECT_TRUE(flag == 0 || flag == 1);
    EXPECT_EQ(p.modo_stampa_moduli, 0);
    EXPECT_EQ(p.riserva44, 30);
    EXPECT_GE(p.colore_sfondo, 0);
    // A colour is red + 256 * green + 65536 * blue, so with three components of at most 255 the
    // largest value is 0xFFFFFF.
    EXPECT_LE(p.colore_sfondo, 0xFFFFFF);

    // The reminder letter: lines 1 to 12 of up to 70 characters; 0 and 13 to 20 empty.
    EXPECT_TRUE(p.testo_sollecito[0].empty());
    for (std::size_t i = 1; i <= 12; ++i) EXPECT_LE(caratteri(p.testo_sollecito[i]), 70u) << i;
    for (std::size_t i = 13; i <= 20; ++i) EXPECT_TRUE(p.testo_sollecito[i].empty()) << i;
    // The other lines may be blank, but the letter has to start with some text.
    EXPECT_FALSE(p.testo_sollecito[1].empty());
    EXPECT_LE(caratteri(p.oggetto_email_sollecito), 255u);

    // Fields no operation reads, and paths the user has not chosen yet, are empty or zero.
    Parametri vuoto{};
    Parametri soloRiserve = p;
    soloRiserve.riserva44 = 0;
    const auto campi = estensioni<Parametri>();
    const vmx::Record r = toRecord(soloRiserve);
    const vmx::Record rv = toRecord(vuoto);
    for (int numero : {5, 6, 7, 8, 9, 10, 15, 21, 22, 25, 30, 36, 40, 41, 42, 45, 46, 47, 48, 49, 53,
                       54, 57, 63, 66, 73, 82, 86, 90, 91}) {
        // Field numbers start at 1 and campi at 0, so field 5 is campi[4]. Its first member gives
        // the position of the field in the flat record, which is far from the field number because
        // the two lists take 101 places each. The comparison is with a default record since some
        // of these fields are text and others are numbers.
        const auto inizio = static_cast<std::size_t>(campi[numero - 1].first);
        EXPECT_EQ(r[inizio], rv[inizio]) << "field " << numero;
    }
    EXPECT_TRUE(p.immagine_sfondo.empty());
    EXPECT_TRUE(p.percorso_email.empty());
    EXPECT_TRUE(p.percorso_foglio.empty());
}

// ---- First value of the small text files -----------------------------------

namespace {

// Writes the bytes just as given: without the Text flag no line ending is converted. Truncating
// lets the same folder serve many cases in turn. The name is appended with no separator, so
// dir.path() has to end with one for the file to land inside the folder.
QString scrivi(const TempDir& dir, const QByteArray& contenuto)
{
    const QString path = QString::fromStdString(dir.path()) + "valore";
    QFile f(path);
    // EXPECT and not ASSERT, because gtest's ASSERT macros can be used only in functions that
    // return void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenuto);
    f.close();
    return path;
}

} // namespace

TEST(FileRR, ReadsTheFirstValue)
{
    // The rows fix how a value ends: unquoted text runs to a comma or the end of the line, quoted
    // text to the closing quote or the end of the line. A lone \r ends a line as well as \n does.
    const struct {
        const char* contenuto;
        const char* valore;
    } casi[] = {
        {"mono\r\n", "mono"},
        {"mono", "mono"},
        {"/srv/zeplano/\r\n", "/srv/zeplano/"},
        {"   /srv/dati/\r\n", "/srv/dati/"},
        {"\t /srv/dati/\n", "/srv/dati/"},
        {"/srv/da,ti/\r\n", "/srv/da"},                // cut at the comma
        {"\"/srv/dati/\"\r\n", "/srv/dati/"},          // quotes removed
        {"  \"C:\\Dati\\\"  ,x\r\n", "C:\\Dati\\"},    // blanks, quotes, then a comma
        {"\"a,b\"\r\n", "a,b"},                        // a comma inside quotes stays
        {"\"unclosed\r\nnext\r\n", "unclosed"},        // an open quote ends with the line
        {"first\r\nsecond\r\n", "first"},
        {"first\rsecond", "first"},
        {"value with blanks  \r\n", "value with blanks  "}, // trailing blanks kept
        {"\r\n", ""},                                   // an empty line is an empty value
        {",rest\r\n", ""},
        {"\"\"\r\n", ""},
        {"n\r\n", "n"},
        {"Condominio Città\r\n", "Condominio Città"},
        {"\xEF\xBB\xBFmono\r\n", "mono"},               // a byte-order mark is skipped
    };
    TempDir dir;
    for (const auto& c : casi) {
        const QString path = scrivi(dir, QByteArray(c.contenuto));
        // Starting from "old" makes the rows that expect an empty text prove that the value was
        // really set.
        QString valore = QStringLiteral("old");
        EXPECT_TRUE(LeggiPrimoValore(path, valore)) << c.contenuto;
        EXPECT_EQ(valore, QString::fromUtf8(c.valore)) << c.contenuto;
    }
}

TEST(FileRR, LatinOneTextIsRead)
{
    TempDir dir;
    // The byte E0 is à in Latin-1. In UTF-8 it would open a three-byte sequence, which the \r
    // after it breaks, so the text cannot be read as UTF-8.
    const QString path = scrivi(dir, QByteArray("Citt\xE0\r\n"));
    QString valore;
    ASSERT_TRUE(LeggiPrimoValore(path, valore));
    EXPECT_EQ(valore, QString::fromUtf8("Città"));
}

TEST(FileRR, MissingOrEmptyFileFails)
{
    TempDir dir;
    QString valore = QStringLiteral("old");
    EXPECT_FALSE(LeggiPrimoValore(QString::fromStdString(dir.path()) + "nessuno", valore));
    // A failed read also empties the caller's value, so "old" must not survive it.
    EXPECT_TRUE(valore.isEmpty());

    valore = QStringLiteral("old");
    // A file of zero bytes fails, unlike one holding just "\r\n", which is read as an empty value
    // with success.
    EXPECT_FALSE(LeggiPrimoValore(scrivi(dir, QByteArray()), valore));
    EXPECT_TRUE(valore.isEmpty());

    // A folder is not a readable file.
    EXPECT_FALSE(LeggiPrimoValore(QString::fromStdString(dir.path()), valore));
}

TEST(FileRR, WritesOneLineEndedByCrLf)
{
    TempDir dir;
    const QString path = QString::fromStdString(dir.path()) + "rr";
    ASSERT_TRUE(ScriviPrimoValore(path, QStringLiteral("/srv/zeplano/")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("/srv/zeplano/\r\n"));
    // The same QFile object is opened again after the next write, and opening a QFile that is
    // still open fails.
    f.close();

    // A shorter value replaces the longer one whole.
    ASSERT_TRUE(ScriviPrimoValore(path, QStringLiteral("mono")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mono\r\n"));
    f.close();

    // An empty value still writes its line ending, which is what lets it be read back as empty and
    // not as a failure.
    ASSERT_TRUE(ScriviPrimoValore(path, QString()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\r\n"));
    f.close();
}

TEST(FileRR, WrittenValuesReadBack)
{
    TempDir dir;
    const QString path = QString::fromStdString(dir.path()) + "www";
    for (const char* v : {"Condominio Aurora", "Residenza Città Alta", "mono", "n", "20150131", ""}) {
        ASSERT_TRUE(ScriviPrimoValore(path, QString::fromUtf8(v)));
        QString letto;
        ASSERT_TRUE(LeggiPrimoValore(path, letto));
        EXPECT_EQ(letto, QString::fromUtf8(v));
    }
    // A data directory holding a comma comes back cut at the comma.
    ASSERT_TRUE(ScriviPrimoValore(path, QStringLiteral("/srv/a,b/")));
    // The value is written without quotes, so the reader stops at the comma and the closing
    // separator is lost along with the rest.
    QString letto;
    ASSERT_TRUE(LeggiPrimoValore(path, letto));
    EXPECT_EQ(letto, QStringLiteral("/srv/a"));
}

TEST(FileRR, UnwritablePathFails)
{
    TempDir dir;
    EXPECT_FALSE(ScriviPrimoValore(QString::fromStdString(dir.path()) + "no/such/folder/rr",
                                   QStringLiteral("mono")));
}
