// Archive names, the open and close procedures with their on-demand
// creation and reports, the initial archives and the counters.
#include "storage/Archivi.h"
#include "platform/vmx/Vmx.h"
#include "storage/Contatori.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiImpegno.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/Parametri.h"
#include "support/ArchivioGrezzo.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <bit>
#include <tuple>

using namespace zp;

namespace {

// Exercises the archive layer on real files in a temporary data folder, from file names and
// creation up to counters and record scans. The layer works through globals: the folder,
// condominium and period codes decide which file a short name means, while stato_archivi and the
// arch_ handles carry the outcome of an open. SetUp therefore sets the three name globals before a
// test runs, and tests create the archives that are not made on demand before opening them. Error
// reports are caught by a MessaggiRegistrati object and compared with the text that report builds.
// ScansioneDiProva, further down, reads a scan in batches so that it can be compared with single
// reads.
class ArchiviTest : public ::testing::Test {
protected:
    // The codes are set again for each test because they are globals and one test moves the period
    // to 09.
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("03");
    }
    test::TempDir dir;
};

// Builds the expected error report, its lines parted by carriage returns. The number fills %1
// first, then the two texts fill %2 and %3 in one call, so a percent sign in the first text could
// not be taken for a place marker, and the position fills %4.
QString report(int stato, const char* operazione, const char* archivio, int posizione)
{
    return QStringLiteral("Errore:  %1\rOperazione: %2\rArchivio: %3\rPosizione:  %4")
        .arg(stato)
        .arg(QLatin1String(operazione), QLatin1String(archivio))
        .arg(posizione);
}

} // namespace

TEST_F(ArchiviTest, NamesFollowScope)
{
    // The three scopes: "edi" belongs to a period and gets 001 and 03 in front, "tab" belongs to
    // the condominium and gets 001 alone, "condo" is shared and gets nothing. "Kra" keeps its
    // capital letter in the file name.
    struct Caso {
        const char* breve;
        const char* atteso;
    } casi[] = {{"edi", "00103edi"}, {"tab", "001tab"}, {"condo", "condo"}, {"Kra", "001Kra"},
                {"pr", "00103pr"}, {"modulo2c", "modulo2c"}};
    for (const auto& c : casi)
        EXPECT_EQ(NomeArchivio(QLatin1String(c.breve)), cartella_dati + QLatin1String(c.atteso)) << c.breve;
    // The code is counted as a number and keeps two digits: 09 carries to 10, while 01 becomes 02
    // with its zero.
    EXPECT_EQ(CodiceGestioneSuccessiva(QStringLiteral("09")), QStringLiteral("10"));
    EXPECT_EQ(CodiceGestioneSuccessiva(QStringLiteral("01")), QStringLiteral("02"));
}

TEST_F(ArchiviTest, CatalogueLayoutsParseAndMatchRecordKeyLengths)
{
    // An archive added to the catalogue or taken out of it must change this count too.
    EXPECT_EQ(Catalogo().size(), 31u);
    for (const auto& v : Catalogo()) {
        vmx::Layout l;
        // A layout is a text parsed at run time, so a mistake in one would not show when
        // compiling; parsing them all here brings it out, with the short name of the archive at
        // fault.
        EXPECT_TRUE(vmx::parseLayout(v.layout, l)) << v.breve;
    }
    EXPECT_EQ(CercaCatalogo(QStringLiteral("edi"))->flags, 8192);
    EXPECT_EQ(CercaCatalogo(QStringLiteral("kra"))->numero, 28);
    EXPECT_EQ(CercaCatalogo(QStringLiteral("condo"))->lunghezza_chiave, DatiCondominio::lunghezza_chiave);
}

TEST_F(ArchiviTest, OnDemandArchivesAreCreatedOnceWithoutReport)
{
    // Recording starts before the first open, so a report made while an archive is being created
    // would be caught.
    test::MessaggiRegistrati msg;
    Apri_imp();
    EXPECT_EQ(stato_archivi, 0);
    recw_imp = DatiImpegno{};
    // This record is the witness: if the second open created the archive anew, the read after it
    // would fail.
    EXPECT_EQ(Scrivi(arch_imp, QStringLiteral("00000001"), recw_imp, 1), 0);
    Chiudi_imp();
    Apri_imp(); // found: nothing is created again, the record is still there
    EXPECT_EQ(Leggi(arch_imp, 0, 1, QStringLiteral("00000001"), rec_imp), 0);
    Chiudi_imp();
    // The same open and close for three more archives; what is checked of them is that no message
    // appears and, for Kra, that its file is there.
    Apri_Kra();
    Chiudi_Kra();
    Apri_modulo2();
    Chiudi_modulo2();
    Apri_param2();
    Chiudi_param2();
    EXPECT_TRUE(msg.messaggi().empty());
    EXPECT_TRUE(QFile::exists(cartella_dati + "001Kra.ISM"));
}

// An archive missing from a period whose other archives are there: "ERRORE
// DOS" and the report. A period with no archive left at all (as after
// another workstation deleted it): that, in words, once.
TEST_F(ArchiviTest, MissingPeriodArchiveReportsDosErrorThenOpenFailure)
{
    // With "pr" present the period still has an archive, so the absence of "ges" counts as one
    // missing file and not as a deleted period.
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("pr")), QStringLiteral("pr")), 0);
    test::MessaggiRegistrati msg;
    Apri_ges();
    EXPECT_EQ(stato_archivi, 13);
    // The order matters: the disk error comes first, then the report of the failed open with its
    // position 1310.
    ASSERT_EQ(msg.messaggi().size(), 2u);
    EXPECT_EQ(msg.messaggi()[0].testo, QStringLiteral("ERRORE DOS"));
    EXPECT_EQ(msg.messaggi()[1].testo, report(13, "apertura file", "gestione", 1310));

    // Removes the last archive of the period, so the same open now has to tell of a deletion.
    ASSERT_EQ(vmx::VmxKill(NomeArchivio(QStringLiteral("pr")).toStdString()), 0);
    msg.azzera();
    Apri_ges();
    EXPECT_EQ(stato_archivi, 13);
    // The whole list is compared, so neither of the two earlier messages may come with this one.
    // The file is named without its folder, here 00103ges.ISM.
    EXPECT_EQ(msg.testi(),
              QStringList{QStringLiteral("Impossibile registrare: l'archivio \"%1.ISM\" non esiste più, perché la "
                                         "gestione (o il condominio) è stata eliminata da un'altra postazione. "
                                         "L'operazione non è stata eseguita: scegliere di nuovo il condominio e la "
                                         "gestione.")
                              .arg(QFileInfo(NomeArchivio(QStringLiteral("ges"))).fileName())});
}

TEST_F(ArchiviTest, NextPeriodArchivesCarryThePeriodPlusOne)
{
    // Period 09 is chosen because its successor, 10, changes both digits.
    codice_gestione = QStringLiteral("09");
    int32_t h = 0;
    // The archive is created under the explicit code 10, so the open below succeeds only if it
    // works out that same name from 09.
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("pr"), QStringLiteral("001"), QStringLiteral("10")),
                           QStringLiteral("pr")), 0);
    test::MessaggiRegistrati msg;
    Apri_pr_succ();
    EXPECT_EQ(stato_archivi, 0);
    // The handle is copied before closing, so the check does not depend on what the close does to
    // the global.
    h = arch_pr_succ;
    Chiudi_pr_succ();
    EXPECT_NE(h, 0);
    EXPECT_TRUE(msg.messaggi().empty());
}

TEST_F(ArchiviTest, InitialArchivesHoldFreeCodesAndSettings)
{
    ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
    Apri_condo();
    ASSERT_EQ(stato_archivi, 0);
    int contati = 0;
    QString chiave, ultima;
    // Puts the handle before the first record; the loop then reads in key order.
    Inizio(arch_condo, 0);
    // The loop ends on any status other than 0, a read error included. The count and the last key
    // checked below show that it really reached the end.
    while (LeggiSuccessivo(arch_condo, 0, rec_condo, &chiave) == 0) {
        // Not active means that the code is free to be given to a condominium.
        EXPECT_EQ(rec_condo.attivo, 0);
        ++contati;
        ultima = chiave;
    }
    // Codes run from 001 to 999, three digits with zeros in front, so the order of the text keys
    // is also that of the numbers.
    EXPECT_EQ(contati, 999);
    EXPECT_EQ(ultima, QStringLiteral("999"));
    ChiudiArchivio(arch_condo);

    // The settings are read from the record with key 1.
    Apri_param();
    EXPECT_EQ(Leggi(arch_param, 0, 1, QStringLiteral("1"), rec_param), 0);
    EXPECT_EQ(rec_param.carattere, "Courier New");
    Chiudi_param();
    for (const char* breve : {"gg", "modulo"})
        EXPECT_TRUE(QFile::exists(cartella_dati + QLatin1String(breve) + ".ISM")) << breve;
    // A second preparation finds everything and changes nothing.
    EXPECT_TRUE(PreparaArchiviIniziali(cartella_dati));
}

TEST_F(ArchiviTest, DamagedRegistryIsNeitherRecreatedNorOverwritten)
{
    // Plain text stands where the registry's database should be: the file exists but cannot be
    // opened as an archive.
    QFile f(cartella_dati + "condo.ISM");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("questo non e' un archivio");
    f.close();
    // Preparation must fail here. Creating the registry afresh, as is done when it is missing,
    // would destroy a file that might still be recovered.
    EXPECT_FALSE(PreparaArchiviIniziali(cartella_dati));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte, since a refusal alone would not show that the file was left as it
    // was.
    EXPECT_EQ(f.readAll(), QByteArray("questo non e' un archivio"));
}

TEST_F(ArchiviTest, CountersNumberRaiseAndFormat)
{
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("pr")), QStringLiteral("pr")), 0);
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    // A counter holds the last number given, not the next one: set to 50 it gives 51, and set to 0
    // it gives 1.
    ImpostaContatore(arch_pr, QStringLiteral("conto"), 50);
    ImpostaContatore(arch_pr, QStringLiteral("mc"), 0);
    test::MessaggiRegistrati msg;

    EXPECT_EQ(ChiaveContatore(QStringLiteral("conto"), PrendiNumero(arch_pr, QStringLiteral("conto"), 1, 2)),
              QStringLiteral("00051"));
    EXPECT_EQ(PrendiNumero(arch_pr, QStringLiteral("mc"), 1, 2), 1);
    // Asking for two numbers returns the last of them: the counter stood at 1, so 2 and 3 are
    // taken and 3 comes back. The first of the pair is the result less one.
    EXPECT_EQ(PrendiNumero(arch_pr, QStringLiteral("mc"), 1, 2, 2), 3); // a pair of rows under one lock
    EXPECT_EQ(ChiaveContatore(QStringLiteral("mc"), 3), QStringLiteral("00000003"));
    // Keys past their width keep every digit, as ever; 0 and the widest fill
    // it whole.
    for (const auto& [contatore, valore, chiave] :
         {std::tuple{"mc", 0, "00000000"}, {"sd", 99999999, "99999999"}, {"sd", 123456789, "123456789"},
          {"conto", 7, "00007"}, {"conto", 123456, "123456"}, {"sf", 2147483647, "2147483647"}})
        EXPECT_EQ(ChiaveContatore(QLatin1String(contatore), valore), QLatin1String(chiave)) << contatore << valore;
    // The counter stood at 3 and the call passes 10; the result is 1010, which is 1000 above the
    // value passed and not 3 plus 10.
    EXPECT_EQ(AlzaContatore(arch_pr, QStringLiteral("mc"), 10, 2), 1010);
    // The next number follows on from 1010, so the raised value was stored and not merely
    // returned.
    EXPECT_EQ(PrendiNumero(arch_pr, QStringLiteral("mc"), 1, 2), 1011);
    // Checked before the failing call below, which is expected to report.
    EXPECT_TRUE(msg.messaggi().empty());

    // A counter that does not exist is reported as a failed read of "progressivi".
    EXPECT_EQ(PrendiNumero(arch_pr, QStringLiteral("nessuno"), 77, 78), -1);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(msg.messaggi().empty());
    EXPECT_EQ(msg.messaggi().back().testo, report(1, "lettura dati", "progressivi", 77));
    ChiudiArchivio(arch_pr);
}

TEST_F(ArchiviTest, AScanOfLeadingValuesReadsThemAsStoredAndLeavesTheRest)
{
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("sd")), QStringLiteral("sd")), 0);
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), h), 0);
    DatiScadenza scritta;
    scritta.data = "20250131";
    scritta.codice_nominativo = "00042";
    scritta.codice_unita = "01007";
    scritta.descrizione = "Rata è gennaio";
    scritta.tipo = 7;
    scritta.soggetto = 2;
    scritta.addebito = 123.4567;
    // Negative zero compares equal to 0.0, so only its bits can show whether the sign survived
    // storage.
    scritta.accredito = -0.0;
    scritta.data_scadenza = "20250131";
    scritta.riserva22 = 1.0;
    ASSERT_EQ(Scrivi(h, QStringLiteral("00000001"), scritta, 1), 0);

    // The first ten values (up to the amount credited), the others as the
    // buffer held them.
    DatiScadenza letta;
    // Marker values in two members beyond the tenth value. They differ from what the record holds,
    // so reading too far would show.
    letta.data_scadenza = "prima";
    letta.riserva22 = 5.0;
    QString chiave;
    Inizio(h, 0);
    // The limit of 10 counts values in the record's order; the amount credited is the tenth and
    // last one read.
    ASSERT_EQ(LeggiSuccessivoIniziali(h, 0, letta, 10, &chiave), 0);
    EXPECT_EQ(chiave, QStringLiteral("00000001"));
    EXPECT_EQ(letta.data, scritta.data);
    EXPECT_EQ(letta.codice_nominativo, scritta.codice_nominativo);
    EXPECT_EQ(letta.descrizione, scritta.descrizione);
    EXPECT_EQ(letta.tipo, 7);
    EXPECT_EQ(letta.soggetto, 2);
    // Amounts are compared as bits because an ordinary comparison would take -0.0 and 0.0 for the
    // same value.
    EXPECT_EQ(std::bit_cast<uint64_t>(letta.addebito), std::bit_cast<uint64_t>(scritta.addebito));
    EXPECT_EQ(std::bit_cast<uint64_t>(letta.accredito), std::bit_cast<uint64_t>(-0.0));
    // Still the marker, not the 20250131 stored in the record.
    EXPECT_EQ(letta.data_scadenza, "prima");
    EXPECT_EQ(letta.riserva22, 5.0);
    // The archive holds a single record, so the second read reaches the end.
    EXPECT_EQ(LeggiSuccessivoIniziali(h, 0, letta, 10), vmx::kNotFound);

    // Records of another shape are not taken for these: a registration's
    // leading values read as a due's answer 14, the buffer untouched.
    Inizio(h, 0);
    DatiMovimento movimento;
    EXPECT_EQ(LeggiSuccessivoIniziali(h, 0, movimento, 10), vmx::kDiskError);
    EXPECT_TRUE(movimento.data.empty());
    ChiudiArchivio(h);
}

// A scan of `h` in key order as ScorriArchivio makes it, the records a
// read-ahead at a time: Prossima reads the next one (0), or answers 9 past
// the last, 14 for one that does not read.
struct ScansioneDiProva {
    // Declared first so that scan{h} sets the handle alone. The place reached in the archive
    // belongs to the handle, so Inizio must be called before a new scan.
    int32_t h = 0;
    vmx::ScanRows righe;
    // Index in the batch of the next row to hand out. It equals the batch size when the batch is
    // used up, and also at the start, when both are 0.
    std::size_t prossima = 0;
    // The last parameter says how much of a record to read: a number of leading values, SIZE_MAX
    // for whole records, or a plan naming members.
    template <class R, class Modo> int16_t Prossima(R& rec, std::string& chiave, const Modo& modo)
    {
        if (prossima == righe.rows.size()) {
            // Any status other than 0 goes to the caller as it is, so the end of the archive and a
            // failed read stay distinct.
            if (const int16_t st = vmx::VmxGetNextRows(h, 0, righe)) return st;
            prossima = 0;
        }
        // The index moves on before the record is decoded, so a record that is refused is stepped
        // over and the next call tries the one after it.
        const vmx::ScanRow& riga = righe.rows[prossima++];
        chiave = std::string(riga.pk);
        return LeggiRiga(righe, riga, rec, modo);
    }
};

TEST_F(ArchiviTest, AScanReadStraightIntoTheRecordGivesWhatLeggiGives)
{
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("sd")), QStringLiteral("sd")), 0);
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), h), 0);
    // Texts longer and shorter than the one before them in the buffer,
    // accents, an empty one; amounts whole, with decimals, -0.0.
    DatiScadenza righe[3];
    // The long description comes first and the short one second, then an empty one, so characters
    // left in the reused buffer would show up in the later records.
    righe[0].data = "20250131";
    righe[0].descrizione = "Rata è gennaio, una descrizione più lunga della seguente";
    righe[0].addebito = 123.4567;
    righe[0].accredito = -0.0;
    righe[0].tipo = 7;
    righe[1].data = "20250228";
    righe[1].descrizione = "Breve";
    righe[1].codice_unita = "01007";
    righe[1].addebito = 100.0;
    righe[1].riserva22 = 1e300;
    righe[2].descrizione = "";
    righe[2].soggetto = -2;
    // A long text beyond the tenth value: read in the whole pass, left alone in the pass limited
    // to ten.
    righe[2].data_scadenza = std::string(300, 'x');
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Scrivi(h, QStringLiteral("0000000%1").arg(i + 1), righe[i], 1), 0);

    // Whole records, then only the first ten values: each as Leggi reads
    // it, value for value and bit for bit.
    for (std::size_t n : {SIZE_MAX, std::size_t{10}}) {
        SCOPED_TRACE(n);
        Inizio(h, 0);
        // A new scan for each pass, so that no rows batched by the previous one are handed out.
        ScansioneDiProva scan{h};
        DatiScadenza letta, attesa;
        // Both records start with the same markers, so members that the limited read skips must
        // match as well.
        letta.data_scadenza = attesa.data_scadenza = "prima";
        letta.riserva22 = attesa.riserva22 = 5.0;
        std::string chiave;
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(scan.Prossima(letta, chiave, n), 0) << i;
            // Declared inside the loop, so nothing from the previous record can be left in it.
            DatiScadenza intera;
            ASSERT_EQ(Leggi(h, 0, 0, QStringLiteral("0000000%1").arg(i + 1), intera), 0);
            if (n == SIZE_MAX) {
                attesa = intera;
            } else {
                // For the limited read the expected record is the full one with its two later
                // members put back to what they were, "prima" and 5.0.
                const std::string dopo = attesa.data_scadenza;
                const double riserva = attesa.riserva22;
                attesa = intera;
                attesa.data_scadenza = dopo;
                attesa.riserva22 = riserva;
            }
            EXPECT_EQ(chiave, "0000000" + std::to_string(i + 1));
            EXPECT_EQ(toRecord(letta), toRecord(attesa)) << i;
            EXPECT_EQ(std::bit_cast<uint64_t>(letta.accredito), std::bit_cast<uint64_t>(attesa.accredito)) << i;
            // Leggi moved the handle onto the record read again: the scan
            // goes on after it.
        }
        // The fourth read of three records must answer that there are no more, not repeat the
        // last.
        EXPECT_EQ(scan.Prossima(letta, chiave, n), vmx::kNotFound);
    }

    // Only the members a plan names: each as Leggi reads it, the texts and
    // numbers before, between and after them as the buffer held them.
    {
        // The members are named out of the record's order, accredito before descrizione, so the
        // plan has to sort out their places itself.
        const PianoLettura<DatiScadenza> piano(&DatiScadenza::accredito, &DatiScadenza::descrizione,
                                               &DatiScadenza::soggetto);
        Inizio(h, 0);
        ScansioneDiProva scan{h};
        DatiScadenza letta;
        // Markers in members that the plan does not name; they must outlast all three reads.
        letta.data = letta.codice_unita = letta.data_scadenza = "prima";
        letta.tipo = 99;
        letta.addebito = 5.0;
        std::string chiave;
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(scan.Prossima(letta, chiave, piano), 0) << i;
            DatiScadenza attesa;
            ASSERT_EQ(Leggi(h, 0, 0, QStringLiteral("0000000%1").arg(i + 1), attesa), 0);
            EXPECT_EQ(chiave, "0000000" + std::to_string(i + 1));
            EXPECT_EQ(letta.descrizione, attesa.descrizione) << i;
            EXPECT_EQ(letta.soggetto, attesa.soggetto) << i;
            EXPECT_EQ(std::bit_cast<uint64_t>(letta.accredito), std::bit_cast<uint64_t>(attesa.accredito)) << i;
            EXPECT_EQ(letta.data, "prima");
            EXPECT_EQ(letta.codice_unita, "prima");
            EXPECT_EQ(letta.data_scadenza, "prima");
            EXPECT_EQ(letta.tipo, 99);
            EXPECT_EQ(letta.addebito, 5.0);
        }
        EXPECT_EQ(scan.Prossima(letta, chiave, piano), vmx::kNotFound);
    }

    // A record of another shape is refused (14), as is a damaged one.
    Inizio(h, 0);
    // A record type with another layout than the one stored in this archive.
    DatiMovimento movimento;
    std::string chiave;
    {
        ScansioneDiProva scan{h};
        // The three refusals fall on three different records, since a refused row is stepped over:
        // whole read on the first, ten values on the second, plan on the third.
        EXPECT_EQ(scan.Prossima(movimento, chiave, SIZE_MAX), vmx::kDiskError);
        EXPECT_EQ(scan.Prossima(movimento, chiave, std::size_t{10}), vmx::kDiskError);
        const PianoLettura<DatiMovimento> piano_movimento(&DatiMovimento::dare);
        EXPECT_EQ(scan.Prossima(movimento, chiave, piano_movimento), vmx::kDiskError);
    }
    // The archive is closed before its database is changed directly through SQL.
    ChiudiArchivio(h);
    // Replaces the 21st byte of the second record with 7F and keeps the length: 20 bytes before
    // it, the new one, then the rest from the 22nd. The result 1 confirms that one record was
    // changed.
    ASSERT_EQ(test::SqlSuArchivio(NomeArchivio(QStringLiteral("sd")) + QStringLiteral(".ISM"),
                                  "UPDATE records SET data = substr(data, 1, 20) || X'7F' || substr(data, 22) "
                                  "WHERE pk = '00000002'"),
              1);
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), h), 0);
    Inizio(h, 0);
    DatiScadenza letta;
    {
        ScansioneDiProva scan{h};
        // The first record still reads although the second is damaged: the refusal concerns the
        // single record, not the whole batch.
        EXPECT_EQ(scan.Prossima(letta, chiave, SIZE_MAX), 0);
        EXPECT_EQ(scan.Prossima(letta, chiave, SIZE_MAX), vmx::kDiskError);
    }
    // A plan refuses the damaged record too.
    const PianoLettura<DatiScadenza> piano(&DatiScadenza::tipo);
    // The previous scan moved the handle forward, so it is taken back to the start for the plan.
    Inizio(h, 0);
    ScansioneDiProva scan{h};
    EXPECT_EQ(scan.Prossima(letta, chiave, piano), 0);
    EXPECT_EQ(scan.Prossima(letta, chiave, piano), vmx::kDiskError);
    ChiudiArchivio(h);
}
