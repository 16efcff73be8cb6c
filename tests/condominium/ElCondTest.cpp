// The list of condominiums: the codes in description order, the rows of
// the sheet, and the sheet filled in the built-in window or handed to the
// external program, with the current condominium's record read back.
#include "condominium/ELCOND.h"
#include "output/FoglioTestSupporto.h"
#include "platform/FoglioXlsx.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "support/ClicFinestra.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <gtest/gtest.h>

namespace zp {
namespace {

// A fixture that gives each test an archive of four condominiums, opened as arch_condo, with the
// record of 003 loaded in the shared rec_condo. The tests press Command1 in the ELCOND window and
// compare the resulting sheet with righe_attese, whichever way it was produced. Because rec_condo
// is shared with the code under test, corrente keeps a copy of the record to compare it with
// afterwards.
class ElCond : public test::FoglioTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the archive is created, used and
        // closed within its lifetime.
        FoglioTest::SetUp();
        codice_condominio = QStringLiteral("003");
        codice_gestione = QStringLiteral("01");
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("condo")), QStringLiteral("condo")), 0);
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
        ScriviCondominio("001", "Zeta", "Via Roma 1", "Torino", "TO", "10121", "97000010012");
        ScriviCondominio("002", "", "", "", "", "", ""); // a free code
        ScriviCondominio("003", "Alfa", "Corso Italia 22", "Milano", "MI", "20122", "97000030034");
        ScriviCondominio("004", "Mezzo", "Piazza Duomo 3", "Città di Castello", "PG", "06012", "");
        ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("003"), rec_condo), 0);
        corrente = rec_condo;
    }

    void TearDown() override
    {
        ChiudiArchivio(arch_condo);
        arch_condo = 0; // closed: the next test opens its own
        rec_condo = DatiCondominio{};
        FoglioTest::TearDown();
    }

    void ScriviCondominio(const char* codice, const char* descrizione, const char* indirizzo, const char* citta,
                          const char* provincia, const char* cap, const char* codice_fiscale)
    {
        DatiCondominio c;
        c.descrizione = descrizione;
        c.indirizzo = indirizzo;
        c.citta = citta;
        c.provincia = provincia;
        c.cap = cap;
        c.codice_fiscale = codice_fiscale;
        c.attivo = c.descrizione.empty() ? 0 : 1;
        c.numero_edifici = 1;
        ASSERT_EQ(Scrivi(arch_condo, QLatin1String(codice), c, 0), 0);
    }

    // Entry 0 is sheet row 1, the headings, and the empty list is the blank row 2. The data follow
    // as Alfa, Mezzo, Zeta, that is codes 003, 004, 001.
    const std::vector<QStringList> righe_attese = {
        {"Descrizione", "Indirizzo", "Città", "Prov.", "Cap", "C.F."},
        {},
        {"Alfa", "Corso Italia 22", "Milano", "MI", "20122", "97000030034"},
        {"Mezzo", "Piazza Duomo 3", "Città di Castello", "PG", "06012", ""},
        {"Zeta", "Via Roma 1", "Torino", "TO", "10121", "97000010012"},
    };

    static std::vector<QStringList> Foglio6Colonne(const FoglioModello& f)
    {
        std::vector<QStringList> righe;
        for (int r = 1; r <= f.UltimaRiga(); ++r) {
            QStringList riga;
            for (int c = 1; c <= 6; ++c)
                riga << f.Testo(r, c);
            // A blank row reads as six empty strings, which is not equal to the empty list in
            // righe_attese, so it is reduced to one. The row of Mezzo lacks only its last cell and
            // keeps all six entries.
            if (riga.join(QString()).isEmpty())
                riga.clear();
            righe.push_back(riga);
        }
        return righe;
    }

    DatiCondominio corrente;
};

TEST_F(ElCond, TheRowsFollowTheDescriptionsAndLeaveOutTheFreeCodes)
{
    EXPECT_EQ(Codici_condomini_per_descrizione(), QStringList({"003", "004", "001"}));
    rec_condo.descrizione = "in uso";
    EXPECT_EQ(Righe_elenco_condomini(Codici_condomini_per_descrizione()), righe_attese);
    EXPECT_EQ(rec_condo.descrizione, "in uso"); // the list reads into a buffer of its own
}

TEST_F(ElCond, OkFillsTheBuiltInSheetAndCloses)
{
    QPointer<ELCOND> w = new ELCOND;
    w->setAttribute(Qt::WA_DeleteOnClose);
    test::MostraPerClic(w);
    // Four records are stored, but the free code 002 is not offered.
    EXPECT_EQ(w->Combo1()->count(), 3);
    EXPECT_TRUE(w->Combo1()->isHidden());
    // This text differs from the archive's "Alfa", so the comparison with corrente at the end
    // passes only if the record has been read again.
    rec_condo.descrizione = "da rileggere";

    test::Clicca(w->Command1());
    // The deletion on close is only posted, and no event loop is running here, so it has to be
    // delivered by hand before the QPointer can turn null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    ASSERT_NE(Foglio::Istanza(), nullptr);
    EXPECT_TRUE(Foglio::Istanza()->isVisible());
    const FoglioModello& f = Foglio::Istanza()->Modello();
    EXPECT_EQ(Foglio6Colonne(f), righe_attese);
    // Row 4 is Mezzo, after the headings, the blank row and Alfa.
    EXPECT_EQ(f.Contenuto(4, 2), FoglioContenuto::Testo);
    // Column 13 lies beyond the six headings: the bold style must reach further than the filled
    // cells.
    for (int c : {1, 6, 13}) {
        const FoglioCarattere car = f.Stile(1, c).carattere;
        EXPECT_TRUE(car.grassetto) << c;
        EXPECT_EQ(car.nome, "ARIAL") << c;
        EXPECT_EQ(car.dimensione, 10.0) << c;
    }
    EXPECT_FALSE(f.Stile(3, 1).carattere.grassetto);
    EXPECT_EQ(f.RigaAttiva(), 1);
    EXPECT_EQ(f.ColonnaAttiva(), 1);
    EXPECT_GT(f.LarghezzaColonna(3), FoglioModello::LarghezzaPredefinita); // fitted to "Città di Castello"
    EXPECT_TRUE(avviati_.empty());
    EXPECT_EQ(toRecord(rec_condo), toRecord(corrente));
    EXPECT_TRUE(messaggi_.vuoto());
}

TEST_F(ElCond, WithTheExternalProgramTheSheetOpensThere)
{
    ConProgrammaEsterno();
    ELCOND w;
    test::MostraPerClic(&w);
    test::Clicca(w.Command1());
    EXPECT_EQ(Foglio::Istanza(), nullptr);
    const QString file = Temp(QStringLiteral("Foglio1.xlsx"));
    // The program's path contains spaces and must arrive whole, with the file as its single
    // separate argument.
    EXPECT_EQ(avviati_, (std::vector<test::ProgrammaAvviato>{{QStringLiteral("/opt/Il mio foglio/bin/foglio calcolo"), {file}}}));
    FoglioModello letto;
    ASSERT_TRUE(FoglioLeggiXlsx(letto, file));
    EXPECT_EQ(Foglio6Colonne(letto), righe_attese);
    EXPECT_EQ(toRecord(rec_condo), toRecord(corrente));
}

} // namespace
} // namespace zp
