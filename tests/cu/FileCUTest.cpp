// The telematic file of the Certificazione Unica, byte by byte.
#include "cu/FileCU.h"
#include "platform/TestoErrore.h"
#include "cu/SalvataggioCU.h"
#include "platform/ScritturaFile.h"
#include "storage/CodicePagina1252.h"
#include "storage/QRB1.h"
#include "support/LimiteFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace zp::test {
namespace {

// A complete heading for the tests to start from and alter. The last digit of 80012345678 fails
// the check for such codes. The record builders and ControllaFileCU take it all the same, but
// PercorsoFileCU refuses it, so the tests that write a file name it with 80012345676. Lower and
// mixed case here let the records show the change to upper case.
TestataCU Testata()
{
    TestataCU t;
    t.codice_fiscale = QStringLiteral("80012345678");
    t.denominazione = QStringLiteral("Condominio Aurora");
    t.comune = QStringLiteral("Torino");
    t.provincia = QStringLiteral("to");
    t.cap = QStringLiteral("10100");
    t.indirizzo = QStringLiteral("Via Roma 1");
    t.cf_rappresentante = QStringLiteral("RSSMRA70A01L219X");
    // Just the two digits in front reach record B: 13 at offset 336, or 00 when the field is
    // empty.
    t.carica = QStringLiteral("13 Amministratore di condominio");
    t.cognome_rappresentante = QStringLiteral("Rossi");
    t.nome_rappresentante = QStringLiteral("Mario");
    t.data_certificazione = QStringLiteral("28/02/2015");
    return t;
}

// Cells left unset are empty and give no pair. r[0] to r[6] come out in record D as DA002001 to
// DA002007; the cells from r[20] on come out in record H from AU001001 on, so r[23] is AU001004
// and r[28] is AU001009.
RigaCU Riga()
{
    RigaCU r;
    r[0] = QStringLiteral("VRDNNA75E52L219K");
    r[1] = QStringLiteral("VERDI");
    r[2] = QStringLiteral("ANNA");
    r[3] = QStringLiteral("F");
    r[4] = QStringLiteral("12/05/1975");
    r[5] = QStringLiteral("TORINO");
    r[6] = QStringLiteral("TO");
    r[20] = QStringLiteral("A ");
    r[21] = QStringLiteral("2014");
    r[23] = QStringLiteral("1250,00");
    r[24] = QStringLiteral("0,00");
    // A zero amount is still a filled cell: it gives the pair AU001005, while an empty amount
    // gives none.
    r[27] = QStringLiteral("1250,00");
    r[28] = QStringLiteral("250,00");
    return r;
}

// The code/value pairs of a record from position 90, up to the blanks.
std::vector<std::pair<QString, QString>> Coppie(const QString& record)
{
    std::vector<std::pair<QString, QString>> coppie;
    // Offset 89 is position 90. A pair takes 24 characters, 8 of code and 16 of value, and must
    // end before offset 1897, where the closing A CR LF starts. The 1808 characters hold 75 pairs,
    // the last at offsets 1865 to 1888, with 8 characters left over.
    for (int p = 89; p + 24 <= 1897; p += 24) {
        const QString codice = record.mid(p, 8);
        // Reading stops at the first blank code, so a pair placed after a gap would not be
        // returned. The test of the ordinary file therefore compares the rest of record D with
        // blanks as well.
        if (codice.trimmed().isEmpty()) break;
        coppie.push_back({codice, record.mid(p + 8, 16)});
    }
    return coppie;
}

// Every line of a file: 1900 bytes, "A" CR LF at the end, its type letter.
void ControllaLinee(const QByteArray& file, const QString& tipi)
{
    // One letter of tipi stands for one line, so ABDHDHZ asks for 13300 bytes. A failed ASSERT
    // returns from this helper and not from the calling test; here it keeps the loop from reading
    // lines that do not exist.
    ASSERT_EQ(file.size(), 1900 * tipi.size());
    for (int i = 0; i < tipi.size(); ++i) {
        const QByteArray linea = file.mid(i * 1900, 1900);
        EXPECT_EQ(linea.at(0), tipi.at(i).toLatin1()) << i;
        EXPECT_EQ(linea.right(3), QByteArray("A\r\n")) << i;
        // A line feed inside the first 1897 bytes would break the record in two even though the
        // sizes and the endings still matched.
        EXPECT_EQ(linea.left(1897).indexOf('\n'), -1) << i;
    }
}

// Goes through the fixed part of each record by offset and then through its pairs. Offsets count
// from 0, one less than the positions of the layout. The fixed parts matter as much as the pairs,
// since one character too many would shift whatever follows it.
TEST(FileCU, AnOrdinaryFileOfOneRowHasItsFiveRecordsInPlace)
{
    const TestataCU t = Testata();
    const QStringList l = LineeFileCU(t, {Riga()});
    // An ASSERT, because the indexes 0 to 4 used below need the five lines to be there.
    ASSERT_EQ(l.size(), 5);
    for (const QString& r : l)
        EXPECT_EQ(r.size(), 1900);

    // Offsets 15 to 21 hold CUR15 and the supplier type 01, and 22 to 37 the fiscal code, padded
    // from 11 to 16 characters.
    const QString a = l[0];
    EXPECT_EQ(a.left(38), QStringLiteral("A") + QString(14, u' ') + QStringLiteral("CUR1501") +
                              QStringLiteral("80012345678     "));
    EXPECT_EQ(a.mid(38, 1859), QString(1859, u' '));

    const QString b = l[1];
    EXPECT_EQ(b.mid(0, 25), QStringLiteral("B80012345678     00000001"));
    // Two flags side by side: 10 marks an annulment, 01 a replacement, 00 an ordinary file.
    EXPECT_EQ(b.mid(90, 2), QStringLiteral("00"));
    EXPECT_EQ(b.mid(92, 24), QString(24, u' '));
    EXPECT_EQ(b.mid(136, 60), QStringLiteral("CONDOMINIO AURORA").leftJustified(60));
    EXPECT_EQ(b.mid(320, 18), QStringLiteral("RSSMRA70A01L219X13"));
    EXPECT_EQ(b.mid(338, 24), QStringLiteral("ROSSI").leftJustified(24));
    EXPECT_EQ(b.mid(382, 11), QString(11, u'0'));
    // Offsets 401 to 408 within this stretch are the number of certifications, here 00000001; it
    // comes from the number passed to RecordB_CU.
    EXPECT_EQ(b.mid(393, 18), QStringLiteral("000000000000000101"));
    // Without an intermediary the 16 characters of its code are blank, while the commitment type,
    // the 8 digits of its date and the closing flag are zeros.
    EXPECT_EQ(b.mid(411, 26), QString(16, u' ') + QStringLiteral("0000000000"));
    EXPECT_EQ(b.mid(437, 1460), QString(1460, u' '));

    const QString d = l[2];
    // The parts add up to 89: 25 characters as in record B, 16 for the recipient's code at 25, 5
    // for the row number at 41, 17 and 6 zeros for protocol and progressive at 46 and 63, 14
    // blanks, the mark of the kind of file at 83, 4 blanks and a 1.
    EXPECT_EQ(d.left(89), QStringLiteral("D80012345678     00000001VRDNNA75E52L219K00001") + QString(17, u'0') +
                              QString(6, u'0') + QString(14, u' ') + QStringLiteral(" ") + QString(4, u' ') +
                              QStringLiteral("1"));
    const auto cd = Coppie(d);
    // Texts sit on the left of the 16 characters, dates and numbers on the right. CONDOMINIO
    // AURORA has 17 characters, so its last letter goes into a second pair with the same code,
    // opened by a plus sign. Dates lose their slashes: 12/05/1975 becomes 12051975.
    const std::vector<std::pair<QString, QString>> attese = {
        {"DA001001", "80012345678     "}, {"DA001002", "CONDOMINIO AUROR"}, {"DA001002", "+A              "},
        {"DA001004", "TORINO          "}, {"DA001005", "TO              "}, {"DA001006", "10100           "},
        {"DA001007", "VIA ROMA 1      "}, {"DA002001", "VRDNNA75E52L219K"}, {"DA002002", "VERDI           "},
        {"DA002003", "ANNA            "}, {"DA002004", "F               "}, {"DA002005", "        12051975"},
        {"DA002006", "TORINO          "}, {"DA002007", "TO              "}, {"DA003001", "        28022015"},
        {"DA003002", "               1"},
    };
    EXPECT_EQ(cd, attese);
    // The 16 pairs end at offset 473; from there to 1897 nothing but blanks may follow.
    EXPECT_EQ(d.mid(89 + 24 * 16, 1897 - 89 - 24 * 16), QString(1897 - 89 - 24 * 16, u' '));

    const QString h = l[3];
    // Record H repeats the first 46 characters of its record D apart from the type letter, which
    // ties the two together; where D has protocol and mark, H has blanks.
    EXPECT_EQ(h.left(89), QStringLiteral("H80012345678     00000001VRDNNA75E52L219K00001") + QString(43, u' '));
    const std::vector<std::pair<QString, QString>> ah = {
        {"AU001001", "A               "}, {"AU001002", "            2014"}, {"AU001004", "         1250,00"},
        {"AU001005", "            0,00"}, {"AU001008", "         1250,00"}, {"AU001009", "          250,00"},
    };
    EXPECT_EQ(Coppie(h), ah);

    // Five counters of 9 digits start at offset 15. The first, third and fifth count the records
    // B, D and H; the other two are zero here.
    EXPECT_EQ(l[4].left(60), QStringLiteral("Z") + QString(14, u' ') +
                                 QStringLiteral("000000001000000000000000001000000000000000001"));
}

// An annulment carries no amounts, so record H drops out and the file has 4 lines; a replacement
// keeps D and H for each row. In both, record D names the earlier certification by protocol and
// progressive.
TEST(FileCU, AnnulmentAndReplacementMarkTheirRecords)
{
    TestataCU t = Testata();
    t.tipo = TipoComunicazioneCU::Annullamento;
    t.protocollo = QStringLiteral("12345");
    t.progressivo = QStringLiteral("7");
    const QStringList l = LineeFileCU(t, {Riga()});
    ASSERT_EQ(l.size(), 4); // A, B, D, Z
    EXPECT_EQ(l[1].mid(90, 2), QStringLiteral("10"));
    EXPECT_EQ(l[1].mid(401, 8), QStringLiteral("00000001"));
    // Both numbers are filled with zeros on the left: 12345 becomes 17 digits and 7 becomes 6.
    EXPECT_EQ(l[2].mid(46, 23), QStringLiteral("00000000000012345000007"));
    EXPECT_EQ(l[2].at(83), u'A');
    EXPECT_EQ(l[3].mid(51, 9), QStringLiteral("000000000"));
    EXPECT_EQ(l[3].mid(33, 9), QStringLiteral("000000001"));

    t.tipo = TipoComunicazioneCU::Sostitutiva;
    // These 17 digits are more than a double can hold exactly, so a detour through floating point
    // could change the last ones.
    t.protocollo = QStringLiteral("12345678901234567"); // every digit kept
    t.progressivo.clear();
    const QStringList s = LineeFileCU(t, {Riga(), Riga()});
    ASSERT_EQ(s.size(), 7);
    EXPECT_EQ(s[1].mid(90, 2), QStringLiteral("01"));
    // With two rows the lines are A, B, D, H, D, H, Z, which puts the D records at 2 and 4. The
    // cleared progressive becomes six zeros.
    for (int i : {2, 4}) {
        EXPECT_EQ(s[i].mid(46, 23), QStringLiteral("12345678901234567000000"));
        EXPECT_EQ(s[i].at(83), u'S');
    }
    // The second row's D and H share the number 00002: the count goes up by row and not by record.
    EXPECT_EQ(s[4].mid(41, 5), QStringLiteral("00002"));
    EXPECT_EQ(s[5].mid(41, 5), QStringLiteral("00002"));
    // The counters of D and H read 2, with the unused one between them still zero.
    EXPECT_EQ(s[6].mid(33, 27), QStringLiteral("000000002000000000000000002"));
}

// Calls the record builders directly, without a file, to try the limits of a pair: a first value
// holds 16 characters, a continuation 15 after its plus sign. Empty cells leave out the whole
// pair, so the index of the pairs behind them moves down.
TEST(FileCU, PairsAreLeftRightOrSplitAtSixteen)
{
    TestataCU t = Testata();
    t.cognome = QStringLiteral("Bianchi");          // a second run of DA001002
    // Record B has room for the 40 characters, but two pairs carry only 16 + 15 = 31, so the last
    // 9 are missing from record D.
    t.denominazione = QString(40, u'd');             // B 137-176, two pairs
    t.indirizzo = QStringLiteral("Via dei Mille ventinove interno");
    // 31 characters are exactly what two pairs can carry; the assertion guards that length if the
    // sample text is edited.
    ASSERT_EQ(t.indirizzo.size(), 31);
    RigaCU r = Riga();
    r[1] = QStringLiteral("ABCDEFGHIJKLMNOPQ"); // 17 characters
    r[4].clear();
    r[22] = QStringLiteral(" x ");
    r[23].clear();
    const QString b = RecordB_CU(t, 1);
    EXPECT_EQ(b.mid(136, 60), QString(40, u'D') + QString(20, u' '));
    const auto d = Coppie(RecordD_CU(t, r, 1));
    // Gathers the values of a code in record order, so that continuations and repeated codes can
    // be compared as one list.
    const auto trova = [&d](const char* codice) {
        QStringList v;
        for (const auto& [c, valore] : d)
            if (c == QLatin1String(codice)) v << valore;
        return v;
    };
    EXPECT_EQ(trova("DA001002"), (QStringList{QString(16, u'D'), u'+' + QString(15, u'D'), "BIANCHI         "}));
    EXPECT_EQ(trova("DA001007"), (QStringList{"VIA DEI MILLE VE", "+NTINOVE INTERNO"}));
    EXPECT_EQ(trova("DA002002"), (QStringList{"ABCDEFGHIJKLMNOP", "+Q              "}));
    EXPECT_TRUE(trova("DA002005").isEmpty());
    const auto h = Coppie(RecordH_CU(t, r, 1));
    // The cell is a tick box: an x, trimmed and in either case, gives a 1 on the right. Another
    // text, such as the Y below, gives no pair.
    EXPECT_EQ(h[2], (std::pair<QString, QString>{"AU001003", "               1"}));
    EXPECT_EQ(h[3].first, QStringLiteral("AU001005")); // no pair for an empty amount
    r[22] = QStringLiteral("Y");
    // With both the tick and the first amount gone, AU001005 moves up from index 3 to index 2.
    EXPECT_EQ(Coppie(RecordH_CU(t, r, 1))[2].first, QStringLiteral("AU001005"));
}

// An intermediary turns the supplier type in record A from 01 to 10 and puts its own code, in
// upper case, in place of the condominium's. Record B gains the commitment at offset 411.
TEST(FileCU, WithAnIntermediaryTheSupplierAndCommitmentChange)
{
    TestataCU t = Testata();
    t.cf_intermediario = QStringLiteral("bncgnn60c02f205z");
    t.impegno = 2;
    t.data_impegno = QStringLiteral("10/02/2015");
    t.cf_societa = QStringLiteral("01234567890");
    t.carica.clear();
    const QString a = RecordA_CU(t);
    EXPECT_EQ(a.mid(20, 18), QStringLiteral("10BNCGNN60C02F205Z"));
    const QString b = RecordB_CU(t, 3);
    EXPECT_EQ(b.mid(336, 2), QStringLiteral("00"));
    EXPECT_EQ(b.mid(382, 11), QStringLiteral("01234567890"));
    EXPECT_EQ(b.mid(401, 8), QStringLiteral("00000003"));
    // After the 16 characters of the code come the type 2, the date 10022015 and a flag 1, which
    // was 0 without an intermediary.
    EXPECT_EQ(b.mid(411, 26), QStringLiteral("BNCGNN60C02F205Z2100220151"));
}

// Each case alters a good heading and expects the one message that comes first, or an empty text
// when the file may be made. Cases with several faults fix the order: the empty heading stops at
// the fiscal code, and an annulment with two rows and no protocol stops at the rows. An untouched
// date mask counts as an empty date, and a surname can stand in for the denomination.
TEST(FileCU, ChecksComeInOrderWithTheirMessages)
{
    struct Caso {
        std::function<void(TestataCU&)> cambia;
        int righe;
        const char* messaggio;
    };
    const Caso casi[] = {
        {[](TestataCU& t) { t = TestataCU{}; }, 0, "Non è stato inserito il codice fiscale. Il file non viene generato."},
        {[](TestataCU& t) { t.denominazione = QStringLiteral("  "); }, 1, "Non è stata inserita la denominazione"},
        {[](TestataCU& t) { t.denominazione.clear(); t.cognome = QStringLiteral("Rossi"); }, 1, ""},
        {[](TestataCU& t) { t.cf_intermediario = QStringLiteral("X"); t.data_impegno = QStringLiteral("__/__/____"); },
         1, "Non è stata inserita la data dell'impegno"},
        {[](TestataCU& t) { t.cf_intermediario = QStringLiteral("X"); t.data_impegno = QStringLiteral("01/01/2015"); },
         1, "Non è stato selezionato il tipo di impegno a trasmettere la dichiarazione"},
        {[](TestataCU& t) { t.data_impegno = QStringLiteral("__/__/____"); }, 1, ""}, // no intermediary
        {[](TestataCU& t) { t.data_certificazione = QStringLiteral("__/__/____"); }, 1,
         "Non è stata inserita la data della certificazione"},
        {[](TestataCU& t) { t.tipo = TipoComunicazioneCU::Sostitutiva; }, 0,
         "Non è stato inserito nessun dato certificazione"},
        {[](TestataCU& t) { t.tipo = TipoComunicazioneCU::Sostitutiva; }, 1, ""}, // empty protocol: zeros
        {[](TestataCU& t) { t.tipo = TipoComunicazioneCU::Annullamento; }, 2,
         "In caso di annullamento deve essere inserito un solo mominativo corrispondente alla certificazione da "
         "annullare"},
        {[](TestataCU& t) { t.tipo = TipoComunicazioneCU::Annullamento; }, 1,
         "In caso di annullamento certificazione deve essere inserito il protocollo"},
        {[](TestataCU& t) { t.tipo = TipoComunicazioneCU::Annullamento; t.protocollo = QStringLiteral("1"); }, 1,
         "In caso di annullamento certificazione deve essere inserito il progressivo"},
        {[](TestataCU&) {}, kMassimoRigheCU, ""},
        {[](TestataCU&) {}, kMassimoRigheCU + 1,
         "Un file può contenere al massimo 32.766 certificazioni. Il file non viene generato."},
    };
    int i = 0;
    for (const Caso& c : casi) {
        TestataCU t = Testata();
        c.cambia(t);
        EXPECT_EQ(ControllaFileCU(t, c.righe), QString::fromUtf8(c.messaggio)) << "caso " << i;
        ++i;
    }
}

// Covers a name with characters inside and outside the code page, then a refused write over the
// same path. The earlier bytes are kept in contenuto to compare with what remains.
TEST(FileCU, TheFileIsWrittenWholeInTheCodePageAndReplacesTheOldOneOnlyWhenComplete)
{
    TempDir dir;
    cartella_dati = QString::fromStdString(dir.path());
    TestataCU t = Testata();
    t.denominazione = QStringLiteral("Società € ‘Bella’ 漢");
    const QString percorso = PercorsoFileCU(QStringLiteral(" 80012345676 "));
    EXPECT_EQ(percorso, cartella_dati + QStringLiteral("CU2015/80012345676.cur"));
    QString errore;
    ASSERT_TRUE(ScriviFileCU(percorso, t, {Riga(), Riga()}, &errore)) << errore.toStdString();
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenuto = f.readAll();
    f.close();
    ControllaLinee(contenuto, QStringLiteral("ABDHDHZ"));
    // À... upper case in the code page, one byte each; the ideogram a "?".
    EXPECT_EQ(contenuto.mid(1900 + 136, 20), QByteArray("SOCIET\xC0 \x80 \x91" "BELLA\x92 ? "));
    EXPECT_EQ(TestoDaCodicePagina1252(contenuto.mid(1900 + 136, 16)), QStringLiteral("SOCIETÀ € ‘BELLA"));

    // A file that cannot be written leaves the earlier one as it was.
    QFile::setPermissions(cartella_dati + QStringLiteral("CU2015"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Taking the write permission away does not stop every user or system, root for one. The probe
    // finds out whether it worked, and the refusal is tested only where it did.
    const bool scrivibile = QFile(cartella_dati + QStringLiteral("CU2015/prova")).open(QIODevice::WriteOnly);
    if (!scrivibile) {
        EXPECT_FALSE(ScriviFileCU(percorso, Testata(), {}, &errore));
        QFile g(percorso);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_EQ(g.readAll(), contenuto);
    }
    // Gives the write permission back, since without it the entries of the folder cannot be
    // removed.
    QFile::setPermissions(cartella_dati + QStringLiteral("CU2015"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Line breaks, tabs, escapes and NULs typed or pasted in the names and
// addresses become blanks: every record stays one line of 1900 bytes with
// its pairs in place, as the MAV file does with its fields.
TEST(FileCU, ControlCharactersInTheFieldsBecomeBlanksAndEveryRecordStaysOneLine)
{
    TempDir dir;
    cartella_dati = QString::fromStdString(dir.path());
    // Seven control characters, each to become one blank, so the two halves of the name end up
    // seven blanks apart.
    const QString controlli = QStringLiteral("\r\n\t\x1b") + QChar(0) + QChar(0x7f) + QChar(0x85);
    TestataCU t = Testata();
    t.denominazione = QStringLiteral("Condominio") + controlli + QStringLiteral("Aurora");
    t.cognome_rappresentante = QStringLiteral("Ros\r\nsi");
    t.indirizzo = QStringLiteral("Via Roma\n1");
    t.comune = QStringLiteral("Tor\tino");
    t.email = QStringLiteral("a\x1b@b.it");
    // A character beyond the basic plane is one "?", as wide as one character.
    t.nome_rappresentante = QStringLiteral("Ma") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("rio");
    RigaCU r = Riga();
    r[1] = QStringLiteral("VER\r\nDI");
    r[2] = QString::fromUcs4(U"\U0001F600") + QStringLiteral("ANNA\x1b");
    r[5] = QStringLiteral("TO") + QChar(0) + QStringLiteral("RINO");
    r[9] = QStringLiteral("VIA PO\r\n3 E UN INDIRIZZO LUNGO");
    const QString percorso = PercorsoFileCU(QStringLiteral("80012345676"));
    QString errore;
    ASSERT_TRUE(ScriviFileCU(percorso, t, {r, Riga()}, &errore)) << errore.toStdString();
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenuto = f.readAll();
    ControllaLinee(contenuto, QStringLiteral("ABDHDHZ"));
    for (int i = 0; i < 7; ++i) {
        // The last three bytes are left out because CR and LF belong there. A byte 0x85 would pass
        // this loop; the comparison of the name in record B covers that character.
        const QByteArray linea = contenuto.mid(i * 1900, 1897);
        for (char c : linea)
            ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) << "record " << i;
    }
    // The code page has one byte for each character, so the offsets stay the same after decoding.
    const QString b = TestoDaCodicePagina1252(contenuto.mid(1900, 1900));
    EXPECT_EQ(b.mid(136, 60), QStringLiteral("CONDOMINIO       AURORA").leftJustified(60));
    EXPECT_EQ(b.mid(338, 24), QStringLiteral("ROS  SI").leftJustified(24));
    EXPECT_EQ(b.mid(362, 20), QStringLiteral("MA?RIO").leftJustified(20));
    const QString d = TestoDaCodicePagina1252(contenuto.mid(2 * 1900, 1900));
    const auto coppie = Coppie(d);
    // A value one character too long or too short would push the next codes out of their places,
    // and they would no longer start with DA00.
    for (const auto& [codice, valore] : coppie)
        EXPECT_TRUE(codice.startsWith(QStringLiteral("DA00"))) << codice.toStdString();
    // Returns the value of the n-th pair with this code, counted from 0. The countdown sits behind
    // the comparison of the code, so other pairs do not use it up; an absent pair gives an empty
    // text.
    const auto valore = [&coppie](const char* codice, int n = 0) {
        for (const auto& [c, v] : coppie)
            if (c == QLatin1String(codice) && n-- == 0)
                return v;
        return QString();
    };
    EXPECT_EQ(valore("DA001004"), QStringLiteral("TOR INO").leftJustified(16));
    EXPECT_EQ(valore("DA001007"), QStringLiteral("VIA ROMA 1").leftJustified(16));
    EXPECT_EQ(valore("DA001009"), QStringLiteral("A @B.IT").leftJustified(16));
    EXPECT_EQ(valore("DA002002"), QStringLiteral("VER  DI").leftJustified(16));
    EXPECT_EQ(valore("DA002003"), QStringLiteral("?ANNA").leftJustified(16));
    EXPECT_EQ(valore("DA002006"), QStringLiteral("TO RINO").leftJustified(16));
    EXPECT_EQ(valore("DA002020"), QStringLiteral("VIA PO  3 E UN I"));
    EXPECT_EQ(valore("DA002020", 1), QStringLiteral("+NDIRIZZO LUNGO").leftJustified(16));
}

// Only a fiscal code that passes its check names the file: whatever else is
// typed, the file can go nowhere but into the folder.
TEST(FileCU, TheFileIsNamedOnlyByACodeThatPassesItsCheck)
{
    TempDir dir;
    cartella_dati = QString::fromStdString(dir.path());
    // The check digit of 80012345676 can be worked out by hand: the digits in odd places give
    // 8+0+2+4+6 = 20, those in even places, doubled and less 9 when above 9, give 0+2+6+1+5 = 14.
    // The sum 34 needs 6 to reach 40, so a final 8 is refused.
    struct Caso {
        const char* codice;
        const char* file; // empty: no path
    } casi[] = {
        {"80012345676", "80012345676.cur"},
        {"  RSSMRA70A01L219K ", "RSSMRA70A01L219K.cur"},
        {"80012345678", ""},          // wrong check digit
        {"00000000000", ""},
        {"RSSMRA70A01L219X", ""},     // wrong check letter
        {"../../x", ""},
        {"..\\..\\x", ""},
        {"../../../tmp", ""},         // 11 characters, not digits
        {"../../../x/../RSSMRA", ""},
        {"RSSMRA70/01L219K", ""},
        {"", ""},
    };
    for (const Caso& c : casi) {
        const QString atteso = *c.file ? cartella_dati + QStringLiteral("CU2015/") + QLatin1String(c.file) : QString();
        EXPECT_EQ(PercorsoFileCU(QLatin1String(c.codice)), atteso) << c.codice;
    }
}

// A write cut short half-way (a full disk) leaves the earlier file byte for
// byte and tells which file failed and why.
TEST(FileCU, AWriteCutShortLeavesTheEarlierFile)
{
    TempDir dir;
    cartella_dati = QString::fromStdString(dir.path());
    const QString percorso = PercorsoFileCU(QStringLiteral("80012345676"));
    QString errore;
    ASSERT_TRUE(ScriviFileCU(percorso, Testata(), {Riga()}, &errore)) << errore.toStdString();
    const QByteArray prima = LeggiFileProva(percorso);
    // The complete file has 5 records, 9500 bytes, and the new one would have 7, 13300 bytes. A
    // limit of 5000 therefore falls inside the third record, after part of the data has gone out.
    ASSERT_GT(prima.size(), 5000);
    TestataCU altra = Testata();
    altra.denominazione = QStringLiteral("Altro condominio");
    // Declared outside the block so that the result is checked once the limit object is gone; it
    // starts as true so that the failure has to come from the call.
    bool scritto = true;
    {
        LimiteFile limite(5000);
        ASSERT_TRUE(limite.ok());
        scritto = ScriviFileCU(percorso, altra, {Riga(), Riga()}, &errore);
    }
    EXPECT_FALSE(scritto);
    EXPECT_EQ(errore, QStringLiteral("Impossibile scrivere il file ") + QDir::toNativeSeparators(percorso) +
                          QChar(13) + TestoErroreSistema(EFBIG));
    EXPECT_EQ(LeggiFileProva(percorso), prima);
    // Hidden files are listed too, so a partial file left beside the old one would show up.
    EXPECT_EQ(QDir(QFileInfo(percorso).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("80012345676.cur")});
}

// The folder "CU2015" (or its "Dati"), or a file of it, planted in the
// data folder as a link to something outside or to nothing: neither the
// file for the agency nor a saved compilation is written or made through
// it, the link is named and stays.
TEST(FileCU, ALinkOfTheFolderOrOfAFileIsNeverWrittenThroughAndIsNamed)
{
    // cartella tells whether the link stands where a folder belongs, which decides what the target
    // is made of.
    struct Caso {
        const char* collegamento;
        bool cartella;
    };
    // Four places, each with an existing and a missing target. A link at CU2015 blocks both
    // writes; one at Dati or at the .cug file blocks the compilation alone, one at the .cur file
    // the agency file alone.
    const Caso casi[] = {{"CU2015", true}, {"CU2015/Dati", true}, {"CU2015/80012345676.cur", false},
                         {"CU2015/Dati/80012345676.cug", false}};
    for (const Caso& c : casi) {
        for (const bool esiste : {true, false}) {
            SCOPED_TRACE(std::string(c.collegamento) + (esiste ? " outside" : " dangling"));
            TempDir dir, fuori;
            cartella_dati = QString::fromStdString(dir.path());
            const QString collegamento = cartella_dati + QLatin1String(c.collegamento);
            // Creates the real folders above the link, so the link is the one thing out of the
            // ordinary on the path.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(collegamento).path()));
            const QString bersaglio = QString::fromStdString(fuori.path()) + QStringLiteral("bersaglio");
            if (esiste && c.cartella)
                ASSERT_TRUE(QDir().mkpath(bersaglio));
            else if (esiste)
                ASSERT_TRUE(CreaFileProva(bersaglio, QByteArrayLiteral("di un altro")));
            ASSERT_TRUE(QFile::link(bersaglio, collegamento));

            QString errore;
            const bool agenzia = ScriviFileCU(PercorsoFileCU(QStringLiteral("80012345676")), Testata(), {Riga()},
                                              &errore);
            // The agency file lies directly in CU2015, so a link at Dati or below is not on its
            // path and the write must succeed.
            const bool sotto_agenzia = !QString::fromLatin1(c.collegamento).startsWith(QStringLiteral("CU2015/Dati"));
            EXPECT_EQ(agenzia, !sotto_agenzia) << errore.toStdString();
            if (sotto_agenzia)
                EXPECT_TRUE(errore.contains(TestoCollegamentoRifiutato(collegamento))) << errore.toStdString();
            CompilazioneCU compilazione;
            // Here success is an empty text, unlike ScriviFileCU, which returns a bool and fills
            // errore.
            errore = SalvaCompilazioneCU(QStringLiteral("80012345676"), compilazione);
            const bool sotto_dati = QString::fromLatin1(c.collegamento) != QStringLiteral("CU2015/80012345676.cur");
            EXPECT_EQ(errore.isEmpty(), !sotto_dati) << errore.toStdString();
            if (sotto_dati)
                EXPECT_TRUE(errore.contains(TestoCollegamentoRifiutato(collegamento))) << errore.toStdString();
            EXPECT_TRUE(QFileInfo(collegamento).isSymLink());
            // A dangling link must stay dangling: opening it for writing could have created the
            // file it points to.
            EXPECT_EQ(QFileInfo::exists(bersaglio), esiste);
            // An outside folder must still be empty, hidden entries included, and an outside file
            // must keep its bytes; the missing target is settled by the line above.
            if (esiste && c.cartella)
                EXPECT_EQ(QDir(bersaglio).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                          QStringList());
            else if (esiste)
                EXPECT_EQ(LeggiFileProva(bersaglio), QByteArrayLiteral("di un altro"));
        }
    }
}

} // namespace
} // namespace zp::test
