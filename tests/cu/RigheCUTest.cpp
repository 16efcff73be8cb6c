// Certification rows: written from the fields, read back, saved, reopened
// and imported from the 2014 withholdings.
#include "cu/ImportaCU.h"
#include "platform/TestoErrore.h"
#include "cu/RigheCU.h"
#include "cu/SalvataggioCU.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiRitenuta.h"
#include "support/LimiteFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace zp::test {
namespace {

// Turns typed fields into stored rows and back, keeps whole compilations on disk as a header file
// and a rows file, and builds rows from the withholding archives. Campi() is the shared input: its
// stray blanks and lower-case letters are there on purpose, and the expected cells depend on them.
// Rows made from it by RigaDaCampi feed the save tests, which read the raw files as well as the
// reopened compilation. Tests that touch the disk run on the fixture, which must set the global
// folder and codes before a path is asked for.
CampiRigaCU Campi()
{
    CampiRigaCU c;
    c[0] = QStringLiteral(" vrdnna75e52l219k ");
    c[1] = QStringLiteral("Verdi ");
    c[2] = QStringLiteral(" Anna");
    c[3] = QStringLiteral("f");
    c[4] = QStringLiteral("12/05/1975");
    c[5] = QStringLiteral("Torino ");
    c[6] = QStringLiteral("to");
    c[20] = VociCausaliRigaCU()[1];
    c[21] = QStringLiteral(" 2014 ");
    c[23] = QStringLiteral("1250,00");
    c[24] = QString();
    c[25] = QStringLiteral(" ");
    return c;
}

// Goes both ways over the same cells, because the rules differ by direction: the birthplace keeps
// its trailing blank when written and loses it only when CampiDaRiga reads it back.
TEST(RigheCU, AFieldsRowIsWrittenAndReadBackByTheCellRules)
{
    RigaCU r = RigaDaCampi(Campi(), true);
    EXPECT_EQ(r[0], QStringLiteral("VRDNNA75E52L219K"));
    EXPECT_EQ(r[1], QStringLiteral("VERDI"));
    EXPECT_EQ(r[2], QStringLiteral("ANNA"));
    EXPECT_EQ(r[3], QStringLiteral("F"));
    EXPECT_EQ(r[4], QStringLiteral("12/05/1975"));
    EXPECT_EQ(r[5], QStringLiteral("TORINO ")); // upper case, not trimmed
    // The reason code is the exception to trimming: it is stored two characters wide, so "A" keeps
    // its blank, and VoceDaCodice below finds it in that form.
    EXPECT_EQ(r[20], QStringLiteral("A "));
    EXPECT_EQ(r[21], QStringLiteral("2014"));
    EXPECT_EQ(r[22], QStringLiteral("X"));
    EXPECT_EQ(r[23], QStringLiteral("1250,00"));
    // QString treats a null and an empty string as equal, so these two checks accept either for a
    // field left null and for one holding a blank.
    EXPECT_EQ(r[24], QString());
    EXPECT_EQ(r[25], QString());

    CampiRigaCU c = Campi();
    // A date mask with no digits typed counts as no date and must not reach the row as
    // underscores.
    c[4] = QStringLiteral("__/__/____");
    c[3] = QStringLiteral(" ");
    r = RigaDaCampi(c, false);
    EXPECT_EQ(r[4], QString());
    EXPECT_EQ(r[22], QString());

    // Cells changed directly, past RigaDaCampi, as a file could hold them: an X in cell 3 is not
    // handed back to the field, and a mark with a blank before it does not count as set.
    r[3] = QStringLiteral("X");
    r[22] = QStringLiteral(" X");
    const CampiDaRigaCU indietro = CampiDaRiga(r);
    EXPECT_EQ(indietro.campi[5], QStringLiteral("TORINO"));
    EXPECT_EQ(indietro.campi[3], QString());
    EXPECT_FALSE(indietro.anticipazione);
    const QStringList causali = VociCausaliRigaCU();
    // The result is a position in the list: "A " gives 1, the entry Campi() takes. An empty code
    // gives 0, while a code not in the list gives -1, so callers must tell the two apart.
    EXPECT_EQ(VoceDaCodice(causali, QStringLiteral("A ")), 1);
    EXPECT_EQ(VoceDaCodice(causali, QStringLiteral("L1")), 10);
    EXPECT_EQ(VoceDaCodice(causali, QString()), 0);
    EXPECT_EQ(VoceDaCodice(causali, QStringLiteral("F")), -1);
    EXPECT_EQ(VociCaricaCU()[13], QStringLiteral("13 Amministratore di condominio"));
    EXPECT_EQ(VociCaricaCU().size(), 16);
    EXPECT_EQ(IntestazioniRigaCU().size(), 43);
    // The widths run one position past the 43 headings, whose last index is 42: index 43 is valid
    // here.
    EXPECT_EQ(LarghezzeRigaCU()[23], 130);
    EXPECT_EQ(LarghezzeRigaCU()[43], 30);
}

// The storage code finds its folder through globals, so each test sets them again; otherwise a
// test would work on the folder and codes left by the one before.
class CompilazioneCUTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        rec_param = Parametri{};
    }
    // As a member it is built before SetUp runs, which needs its path.
    TempDir dir;
};

TEST_F(CompilazioneCUTest, SavedThenOpenedGivesTheSameCompilation)
{
    CompilazioneCU c;
    c.testata.tipo = TipoComunicazioneCU::Sostitutiva;
    c.testata.protocollo = QStringLiteral("00012");
    // The trailing blank is deliberate: the code doubles as the file name, and the blank must
    // survive in "80012345678 .cug", in the list of saved names and on reopening.
    c.testata.codice_fiscale = QStringLiteral("80012345678 ");
    c.testata.denominazione = QStringLiteral("Condominio Aurora – Torino");
    c.testata.data_impegno = QStringLiteral("__/__/____");
    c.voce_carica = 13;
    c.voce_impegno = 0;
    c.righe = {RigaDaCampi(Campi(), true), RigaDaCampi(Campi(), false)};
    ASSERT_EQ(SalvaCompilazioneCU(c.testata.codice_fiscale, c), QString());

    QFile testata(CartellaCompilazioniCU() + QStringLiteral("80012345678 .cug"));
    ASSERT_TRUE(testata.open(QIODevice::ReadOnly));
    const QList<QByteArray> linee = testata.readAll().split('\n');
    ASSERT_EQ(linee.size(), 27); // 26 lines and what follows the last CR LF
    // The first two lines carry the type of communication as flags; a substitutive one has the
    // second set.
    EXPECT_EQ(linee[0], QByteArray("False\r"));
    EXPECT_EQ(linee[1], QByteArray("True\r"));
    EXPECT_EQ(linee[24], QByteArray("13\r"));
    EXPECT_EQ(linee[25], QByteArray("0\r"));
    QFile righe(CartellaCompilazioniCU() + QStringLiteral("80012345678 .cu1"));
    ASSERT_TRUE(righe.open(QIODevice::ReadOnly));
    const QList<QByteArray> lr = righe.readAll().split('\n');
    // Each row takes 44 lines, its 43 cells and an empty one, so two rows make 88, plus the piece
    // after the last line end. The empty lines fall at 43 and 87.
    ASSERT_EQ(lr.size(), 89);
    EXPECT_EQ(lr[43], QByteArray("\r"));
    EXPECT_EQ(lr[87], QByteArray("\r"));
    EXPECT_EQ(lr[22], QByteArray("X\r"));

    EXPECT_EQ(CompilazioniSalvateCU(), QStringList{QStringLiteral("80012345678 ")});
    CompilazioneCU letta;
    ASSERT_TRUE(ApriCompilazioneCU(QStringLiteral("80012345678 "), letta));
    EXPECT_EQ(LineeTestataCU(letta), LineeTestataCU(c));
    EXPECT_EQ(letta.righe, c.righe);
    // The text was never set before saving: it is found again from the saved position 13.
    EXPECT_EQ(letta.testata.carica, QStringLiteral("13 Amministratore di condominio"));

    // An ordinary compilation reopens with protocol and progressive empty;
    // one without rows with an empty list.
    c.testata.tipo = TipoComunicazioneCU::Ordinaria;
    c.righe.clear();
    ASSERT_EQ(SalvaCompilazioneCU(QStringLiteral("B"), c), QString());
    // Opened into the compilation that still holds two rows and a protocol, so the empty results
    // show that old contents are replaced, not added to.
    ASSERT_TRUE(ApriCompilazioneCU(QStringLiteral("B"), letta));
    EXPECT_TRUE(letta.righe.empty());
    EXPECT_EQ(letta.testata.protocollo, QString());
}

TEST_F(CompilazioneCUTest, OpeningRefusesDamagedFilesAndSavingAPathName)
{
    CompilazioneCU c;
    c.righe = {RigaDaCampi(Campi(), false)};
    EXPECT_NE(SalvaCompilazioneCU(QStringLiteral("../fuori"), c), QString());
    EXPECT_FALSE(QFile::exists(cartella_dati + QStringLiteral("CU2015/fuori.cug")));
    EXPECT_NE(SalvaCompilazioneCU(QStringLiteral("   "), c), QString());
    ASSERT_EQ(SalvaCompilazioneCU(QStringLiteral("A"), c), QString());

    CompilazioneCU letta;
    // A marker value: if a failed opening wrote into its output, the 99 would be gone.
    letta.voce_carica = 99;
    // A rows file cut short: nothing is taken.
    QFile righe(CartellaCompilazioniCU() + QStringLiteral("A.cu1"));
    // ReadWrite keeps the contents, so the resize takes off only the last 10 bytes; WriteOnly
    // alone would empty the file first.
    ASSERT_TRUE(righe.open(QIODevice::ReadWrite));
    righe.resize(righe.size() - 10);
    righe.close();
    EXPECT_FALSE(ApriCompilazioneCU(QStringLiteral("A"), letta));
    EXPECT_EQ(letta.voce_carica, 99);
    EXPECT_FALSE(ApriCompilazioneCU(QStringLiteral("nessuno"), letta));
    // A header file missing lines.
    ASSERT_EQ(SalvaCompilazioneCU(QStringLiteral("A"), c), QString());
    // The save just above restored the rows file, so the two-line header is now the only reason
    // for the refusal.
    QFile testata(CartellaCompilazioniCU() + QStringLiteral("A.cug"));
    ASSERT_TRUE(testata.open(QIODevice::WriteOnly));
    testata.write("True\r\nFalse\r\n");
    testata.close();
    EXPECT_FALSE(ApriCompilazioneCU(QStringLiteral("A"), letta));
}

// The rows' file cut short (a full disk) after the header was written: the
// header is put back as it was (or taken away when there was none), so the
// two files never mix two compilations; the error names the rows' file.
TEST_F(CompilazioneCUTest, ASaveCutShortKeepsTheEarlierCompilation)
{
    CompilazioneCU vecchia;
    vecchia.testata.codice_fiscale = QStringLiteral("80012345678");
    vecchia.testata.denominazione = QStringLiteral("Condominio Aurora");
    vecchia.righe = {RigaDaCampi(Campi(), false)};
    // Differs from the earlier one in the header too, so a header left half replaced would show in
    // the name read back at the end.
    CompilazioneCU nuova = vecchia;
    nuova.testata.denominazione = QStringLiteral("Condominio Borea");
    for (int i = 0; i < 40; ++i)
        nuova.righe.push_back(RigaDaCampi(Campi(), true));
    const QString cartella = CartellaCompilazioniCU();
    for (const bool esisteva : {true, false}) {
        SCOPED_TRACE(esisteva);
        const QString nome = esisteva ? QStringLiteral("A") : QStringLiteral("B");
        const QString testata = cartella + nome + QStringLiteral(".cug");
        const QString righe = cartella + nome + QStringLiteral(".cu1");
        QByteArray testata_prima, righe_prima;
        if (esisteva) {
            ASSERT_EQ(SalvaCompilazioneCU(nome, vecchia), QString());
            testata_prima = LeggiFileProva(testata);
            righe_prima = LeggiFileProva(righe);
        }
        QString errore;
        {
            // Room for a header, not for 41 rows.
            LimiteFile limite(2000);
            ASSERT_TRUE(limite.ok());
            // Even with all cells empty, 41 rows of 44 lines ended by CR LF take 41 x 44 x 2 =
            // 3608 bytes, past the limit of 2000, so the failure falls on the second file.
            errore = SalvaCompilazioneCU(nome, nuova);
        }
        EXPECT_EQ(errore, QStringLiteral("Impossibile scrivere il file ") + QDir::toNativeSeparators(righe) +
                              QChar(13) + TestoErroreSistema(EFBIG));
        EXPECT_EQ(QFile::exists(testata), esisteva);
        EXPECT_EQ(QFile::exists(righe), esisteva);
        if (esisteva) {
            EXPECT_EQ(LeggiFileProva(testata), testata_prima);
            EXPECT_EQ(LeggiFileProva(righe), righe_prima);
            CompilazioneCU letta;
            ASSERT_TRUE(ApriCompilazioneCU(nome, letta));
            EXPECT_EQ(letta.testata.denominazione, QStringLiteral("Condominio Aurora"));
        }
    }
    // The failed first save under "B" must not leave a name in the list.
    EXPECT_EQ(CompilazioniSalvateCU(), QStringList{QStringLiteral("A")});
}

TEST_F(CompilazioneCUTest, The2014ImportGivesOneRowPerSupplierWithWithholdings)
{
    for (const char* b : {"ff", "mra"})
        ASSERT_EQ(CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)), 0);
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ff")), h), 0);
    DatiFornitore persona;
    persona.nominativo = "Verdi Anna";
    persona.persona_fisica = 1.0;
    persona.codice_fiscale = " vrdnna75e52l219k";
    persona.sesso = "f";
    persona.data_nascita = "12/05/1975";
    persona.comune_nascita = "Torino";
    persona.provincia_nascita = "to";
    Scrivi(h, QStringLiteral("00001"), persona, 0);
    DatiFornitore societa;
    societa.nominativo = "Impianti srl";
    Scrivi(h, QStringLiteral("00002"), societa, 0);
    DatiFornitore zero;
    zero.nominativo = "Zero";
    Scrivi(h, QStringLiteral("00003"), zero, 0);
    ChiudiArchivio(h);
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mra")), h), 0);
    // The handle is copied when the lambda is made, so this must stay after the second opening;
    // made earlier, it would write the withholdings through the suppliers' handle.
    auto ra = [h](const char* k, const char* f, const char* data, double imp, double ns, double rit) {
        DatiRitenuta r;
        r.data = data;
        r.codice_fornitore = f;
        r.imponibile = imp;
        r.non_soggetto = ns;
        r.ritenuta = rit;
        Scrivi(h, QString::fromLatin1(k), r, 0);
    };
    ra("00000001", "00001", "20140301", 1000, 100, 200);
    ra("00000002", "00001", "20141201", 1000, 100, 200);
    // Dated on the first day of 2015, so left out: counted, it would bring the 2200,00 below to
    // 7200,00.
    ra("00000003", "00001", "20150101", 5000, 0, 1000);
    ra("00000004", "00002", "20140101", 0.5, 0, -12.5);
    ra("00000005", "00003", "20140101", 100, 0, 20);
    // These two cancel out to zero in every amount, and the supplier gets no row.
    ra("00000006", "00003", "20140102", -100, 0, -20);
    ra("00000007", "00009", "20140102", 100, 0, 20); // no longer a supplier
    ChiudiArchivio(h);

    // Rows follow the order of this list, not that of the archive, so the company comes first.
    const std::vector<QString> codici = {QStringLiteral("00002"), QStringLiteral("00001"), QStringLiteral("00003"),
                                         QStringLiteral("00009")};
    const auto righe = RigheRitenute2014(codici, VociCausaliRigaCU()[10]);
    ASSERT_EQ(righe.size(), 2u);
    const RigaCU& s = righe[0];
    // A supplier without a tax code gets one blank in the cell, not an empty string.
    EXPECT_EQ(s[0], QStringLiteral(" "));
    EXPECT_EQ(s[1], QStringLiteral("IMPIANTI SRL"));
    EXPECT_EQ(s[2], QString());
    EXPECT_EQ(s[20], QStringLiteral("L1"));
    EXPECT_EQ(s[23], QStringLiteral("0,50"));
    EXPECT_EQ(s[28], QStringLiteral("-12,50"));
    const RigaCU& p = righe[1];
    EXPECT_EQ(p[0], QStringLiteral("VRDNNA75E52L219K"));
    EXPECT_EQ(p[1], QString()); // a natural person without surname in the card
    EXPECT_EQ(p[3], QStringLiteral("F"));
    EXPECT_EQ(p[4], QStringLiteral("12/05/1975"));
    EXPECT_EQ(p[5], QStringLiteral("TORINO"));
    // Two payments of 1000 taxable and 100 not subject: the gross is 2 x (1000 + 100) = 2200, of
    // which 200 not subject, 2000 taxable and 400 withheld.
    EXPECT_EQ(p[23], QStringLiteral("2200,00"));
    EXPECT_EQ(p[24], QStringLiteral("200,00"));
    EXPECT_EQ(p[27], QStringLiteral("2000,00"));
    EXPECT_EQ(p[28], QStringLiteral("400,00"));
    EXPECT_EQ(p[25], QString());

    EXPECT_EQ(RigheRitenute2014(codici, QString())[0][20], QString());
}

} // namespace
} // namespace zp::test
