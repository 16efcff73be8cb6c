// The address book: who is listed and in which order, for the suppliers the
// window opens on and for the persons, which double clicks dial, the copy
// into the spreadsheet and a missing archive.
#include "units/RUBRICA.h"
#include "units/FixtureUnita.h"

#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/records/DatiFornitore.h"
#include "support/ClicFinestra.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::Clicca;
using zp::test::MostraPerClic;

namespace {

class RUBRICATest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        // The folder name is joined to cartella_dati without a separator, so that path has to end
        // with one.
        QDir().mkpath(cartella_dati + QStringLiteral("Temp"));
        // Creates the suppliers' archive empty; 0 means success. A failure here keeps the test's
        // body from running.
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("ff")), QStringLiteral("ff")), 0);
    }
    void TearDown() override
    {
        // The sheet outlives the window that filled it. It is removed so that the next test starts
        // without one and its check for a sheet means something; when there is none, deleting a
        // null pointer does nothing.
        delete Foglio::Istanza();
        FixtureUnita::TearDown();
    }

    // Works for suppliers and persons alike, since both records have these six fields. The short
    // archive name has to match the record type. The fax comes before the city here, whereas it is
    // the last column of the list.
    template <class R>
    static void MettiVoce(const char* breve, const char* codice, const char* nome, const char* telefono,
                          const char* email, const char* fax, const char* citta = "Torino",
                          const char* indirizzo = "Via Po 2")
    {
        R r;
        r.nominativo = nome;
        r.telefono = telefono;
        r.email = email;
        r.fax = fax;
        r.citta = citta;
        r.indirizzo = indirizzo;
        Metti(breve, QLatin1String(codice), r);
    }

    static void MettiFornitori()
    {
        // One supplier with telephone and fax, one with an e-mail only, one with a fax only. The
        // last must not be listed, and the first two have keys in the opposite order to their
        // names.
        MettiVoce<DatiFornitore>("ff", "00060", "Idraulica Po", "011 555123", "", "011 555124");
        MettiVoce<DatiFornitore>("ff", "00061", "Ascensori Sud", "", "info@ascensori.it", "");
        MettiVoce<DatiFornitore>("ff", "00062", "Solo Fax Srl", "", "", "011 999");
    }

    static void MettiPersone()
    {
        // Values stay as stored, blanks included.
        MettiVoce<DatiNominativo>("pp", "00052", "Rossi Mario", "333 1234567", "", "", "Torino  ", " Via Roma 1");
        // Of the five persons, 00053 has only a fax and 00055 has nothing, so three are listed.
        // The last key, 00056, has the first name in the alphabet.
        MettiVoce<DatiNominativo>("pp", "00053", "Bianchi Anna", "", "", "011 888");
        MettiVoce<DatiNominativo>("pp", "00054", "Verdi Luca", "", "luca@verdi.it", "");
        MettiVoce<DatiNominativo>("pp", "00055", "Neri Paola", "", "", "");
        MettiVoce<DatiNominativo>("pp", "00056", "Amato Carla", "011 22", "carla@amato.it", "011 23");
    }

    // A click on "Condomini" (Option1) or "Fornitori" (Option2).
    static void Opzione(const RUBRICA& w, const char* nome)
    {
        // A real click, so that the window reloads its list as it does for a user.
        Clicca(w.findChild<QRadioButton*>(QLatin1String(nome)));
        ASSERT_TRUE(w.findChild<QRadioButton*>(QLatin1String(nome))->isChecked()) << nome;
    }

    // A double click on a cell of the list, as the mouse gives it: press,
    // release, the second press that makes it double, release.
    static void DoppioClic(QTableWidget* griglia, int riga, int colonna)
    {
        QTableWidgetItem* cella = griglia->item(riga, colonna);
        ASSERT_NE(cella, nullptr);
        // Scrolling comes before the position is taken: a cell outside the viewport would give a
        // point where the click misses it.
        griglia->scrollToItem(cella);
        const QPoint punto = griglia->visualItemRect(cella).center();
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseRelease(griglia->viewport(), Qt::LeftButton, {}, punto);
    }

    // The entries without the header, which Righe() gives as its first row even when the list is
    // empty. The row is erased from a local copy, so the window keeps its own.
    static std::vector<QStringList> Voci(const RUBRICA& w)
    {
        std::vector<QStringList> righe = w.Righe();
        righe.erase(righe.begin());
        return righe;
    }
};

TEST_F(RUBRICATest, OpensOnTheSuppliersWithATelephoneOrAnEmail)
{
    MettiFornitori();
    MettiPersone();
    RUBRICA w;
    EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked());
    EXPECT_FALSE(w.findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked());
    EXPECT_EQ(w.Righe().front(), (QStringList{"Nominativo", "Tel.", "Email", "Città", "Indirizzo", "Fax"}));
    EXPECT_EQ(Voci(w), (std::vector<QStringList>{
                           {"Ascensori Sud", "", "info@ascensori.it", "Torino", "Via Po 2", ""},
                           {"Idraulica Po", "011 555123", "", "Torino", "Via Po 2", "011 555124"},
                       }));
    // Row 0 of the grid is the first entry: the header row of Righe() is not counted among the
    // grid's rows.
    EXPECT_EQ(w.Griglia()->currentRow(), 0);
    EXPECT_EQ(w.Griglia()->currentColumn(), 0);
}

TEST_F(RUBRICATest, ThePersonsInNameOrderAsStored)
{
    MettiFornitori();
    MettiPersone();
    RUBRICA w;
    MostraPerClic(&w);
    Opzione(w, "Option1");
    EXPECT_EQ(Voci(w), (std::vector<QStringList>{
                           {"Amato Carla", "011 22", "carla@amato.it", "Torino", "Via Po 2", "011 23"},
                           {"Rossi Mario", "333 1234567", "", "Torino  ", " Via Roma 1", ""},
                           {"Verdi Luca", "", "luca@verdi.it", "Torino", "Via Po 2", ""},
                       }));
    // Back to the suppliers: the list is read again.
    Opzione(w, "Option2");
    EXPECT_EQ(Voci(w).size(), 2u);
}

TEST_F(RUBRICATest, ADoubleClickDialsOnlyATelephoneOrFaxNumber)
{
    MettiFornitori();
    RUBRICA w;
    MostraPerClic(&w);
    std::vector<QString> composti;
    // Takes the place of the dialling, so each number the window would call ends up in composti.
    w.ImpostaComposizione([&](const QString& numero) { composti.push_back(numero); });
    struct Caso {
        int riga;
        int colonna;
        const char* composto; // nullptr: nothing dialled
    };
    // Rows are those of the sorted list: 0 is the supplier with only an e-mail, 1 the one with
    // telephone and fax. Columns 1 and 5 are the telephone and the fax.
    const Caso casi[] = {
        {1, 1, "011 555123"}, // telephone
        {1, 5, "011 555124"}, // fax
        {0, 1, nullptr},      // an empty telephone
        {0, 5, nullptr},      // an empty fax
        {1, 0, nullptr}, {0, 2, nullptr}, {1, 3, nullptr}, {1, 4, nullptr},
    };
    for (const Caso& c : casi) {
        // Emptied for each case, so the comparison below asks for exactly one call: the single
        // click that comes first must not dial as well.
        composti.clear();
        DoppioClic(w.Griglia(), c.riga, c.colonna);
        if (c.composto == nullptr)
            EXPECT_TRUE(composti.empty()) << c.riga << "," << c.colonna;
        else
            EXPECT_EQ(composti, std::vector<QString>{QString::fromLatin1(c.composto)}) << c.riga << "," << c.colonna;
    }
    // The list is not changed by dialling.
    EXPECT_EQ(w.Griglia()->item(1, 1)->text(), QStringLiteral("011 555123"));
}

TEST_F(RUBRICATest, TheCopyPutsTheHeaderAndEveryEntryIntoTheSheet)
{
    for (int i = 1; i <= 12; ++i) {
        // The number is padded to two digits so that name order is number order; unpadded, 10
        // would come before 2. The codes run from 00061 to 00072.
        const std::string nome = "Fornitore " + std::string(i < 10 ? "0" : "") + std::to_string(i);
        const std::string codice = "000" + std::to_string(60 + i);
        MettiVoce<DatiFornitore>("ff", codice.c_str(), nome.c_str(), "011 100", "", "");
    }
    RUBRICA w;
    MostraPerClic(&w);
    ASSERT_EQ(w.Griglia()->rowCount(), 12);
    Clicca(w.findChild<QPushButton*>(QStringLiteral("Command1")));

    ASSERT_NE(Foglio::Istanza(), nullptr);
    const FoglioModello& f = F1Book1();
    const std::vector<QStringList> righe = w.Righe();
    // The sheet counts rows and columns from 1 and the list from 0. With the header on row 1,
    // entry n is on row n + 1, so the twelve entries end on row 13.
    for (int r = 1; r <= 13; ++r)
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(f.Testo(r, c), righe[static_cast<std::size_t>(r - 1)][c - 1]) << r << "," << c;
            // Stored as text, so that a telephone number keeps its leading zero; empty values are
            // left out of this check.
            if (!righe[static_cast<std::size_t>(r - 1)][c - 1].isEmpty())
                EXPECT_EQ(f.Contenuto(r, c), FoglioContenuto::Testo) << r << "," << c;
        }
    EXPECT_EQ(f.Testo(13, 1), QStringLiteral("Fornitore 12"));
    // The first row and the first column past the copied block are still empty: nothing is written
    // beyond 13 rows and 6 columns.
    EXPECT_EQ(f.Contenuto(14, 1), FoglioContenuto::Vuota);
    EXPECT_EQ(f.Contenuto(1, 7), FoglioContenuto::Vuota);
    EXPECT_FALSE(f.Stile(1, 1).carattere.grassetto);
    EXPECT_GT(f.LarghezzaColonna(1), FoglioModello::LarghezzaPredefinita);
    EXPECT_EQ(f.RigaAttiva(), 1);
    EXPECT_EQ(f.ColonnaAttiva(), 1);
}

TEST_F(RUBRICATest, AMissingArchiveLeavesTheHeaderOnly)
{
    MettiPersone();
    // Without this file the suppliers' archive cannot be opened; the persons' archive is
    // untouched.
    ASSERT_TRUE(QFile::remove(NomeArchivio(QStringLiteral("ff")) + QStringLiteral(".ISM")));
    // Has to exist before the window, which reads the suppliers while it is being built.
    MessaggiRegistrati msg;
    RUBRICA w;
    EXPECT_EQ(w.Griglia()->rowCount(), 0);
    EXPECT_EQ(w.Righe().size(), 1u);
    EXPECT_FALSE(msg.vuoto()); // the archive's failure is reported
    // The other list still works.
    MostraPerClic(&w);
    Opzione(w, "Option1");
    EXPECT_EQ(w.Griglia()->rowCount(), 3);
}

} // namespace
