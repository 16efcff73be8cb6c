// The list of allocation tables: description order, type names, the
// composition of mixed tables, and the Esc key.
#include "condominium/VISTAB.h"
#include "storage/Archivi.h"
#include "storage/records/DatiTabella.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace zp {
namespace {

// Checks the window listing a condominium's tables against records written to an archive on disk.
// Each test gets its own folder and an empty "tab" archive from SetUp, adds records with
// ScriviTabella, and only then builds the window, whose grid is filled by its constructor. Righe
// turns that grid into plain text so that the whole content and its order are compared at once.
class VisTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These globals are set before NomeArchivio is called, since it is given only the
        // archive's name.
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("002");
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("tab")), QStringLiteral("tab")), 0);
    }

    void ScriviTabella(const char* chiave, const char* descrizione, int16_t tipo, double quota = 0,
                       const char* base = "")
    {
        int32_t h = 0;
        // A failed ASSERT ends this helper alone; the calling test carries on.
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("tab")), h), 0);
        DatiTabella t;
        t.descrizione = descrizione;
        t.tipo = tipo;
        t.quota_fissa = quota;
        t.tabella_base = base;
        ASSERT_EQ(Scrivi(h, QLatin1String(chiave), t, 1), 0);
        ChiudiArchivio(h);
    }

    static std::vector<QStringList> Righe(const QTableWidget* g)
    {
        std::vector<QStringList> righe;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList riga;
            // A cell without an item reads as empty text, so it compares equal to one holding an
            // empty string.
            for (int c = 0; c < g->columnCount(); ++c)
                riga << (g->item(r, c) ? g->item(r, c)->text() : QString());
            righe.push_back(riga);
        }
        return righe;
    }

    test::TempDir dir;
    test::MessaggiRegistrati messaggi;
};

TEST_F(VisTab, ACondominiumWithoutTablesShowsTheHeadersAlone)
{
    VISTAB w;
    const QTableWidget* g = w.Grid1();
    EXPECT_EQ(g->rowCount(), 0);
    // Stops the test here if a column is missing, because horizontalHeaderItem would return null
    // below.
    ASSERT_EQ(g->columnCount(), 3);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "Tabella");
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Tipo");
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), "Mista");
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(VisTab, RowsFollowTheDescriptionsWithTypeAndComposition)
{
    const QString caption = QStringLiteral("% quota fissa, rimamente quota secondo tabella ");
    ScriviTabella("001", "Proprietà", TipoTabella_Millesimale);
    ScriviTabella("002", "Acqua fredda", TipoTabella_Contatori);
    ScriviTabella("003", "Scale", TipoTabella_Mista, 5, "001");
    // The base is itself a mixed table: the row must name "Scale", its direct base, and not go on
    // to "Proprietà".
    ScriviTabella("004", "Ascensore", TipoTabella_Mista, 99.5, "003");
    ScriviTabella("005", "Box", TipoTabella_MetriQuadrati);
    ScriviTabella("006", "Pulizie", TipoTabella_Persone);
    ScriviTabella("007", "Antenna", TipoTabella_Percentuale);
    ScriviTabella("008", "Giardino", TipoTabella_Mista, 20, "009"); // its base no longer exists
    VISTAB w;
    // Keys run 001 to 008 but rows follow the descriptions. The fixed share has two decimals and
    // at least two whole digits: 5 gives "05,00", 99.5 gives "99,50".
    const std::vector<QStringList> attese = {
        {"Acqua fredda", "Contatori", ""},
        {"Antenna", "Percentuale", ""},
        {"Ascensore", "Mista", "99,50" + caption + "Scale"},
        {"Box", "Metri quadrati", ""},
        {"Giardino", "Mista", "20,00" + caption + "(tabella 009 non più registrata)"},
        {"Proprietà", "Millesimale", ""},
        {"Pulizie", "Persone", ""},
        {"Scale", "Mista", "05,00" + caption + "Proprietà"},
    };
    EXPECT_EQ(Righe(w.Grid1()), attese);
    // The missing base 009 is told in its cell, not in a message.
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(VisTab, TheEscKeyClosesTheWindow)
{
    ScriviTabella("001", "Proprietà", TipoTabella_Millesimale);
    QPointer<VISTAB> w = new VISTAB;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->activateWindow();
    w->Grid1()->setFocus();
    QApplication::processEvents();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the focused grid, so the key must work from the child widget too.
    QApplication::sendEvent(w->Grid1(), &esc);
    // WA_DeleteOnClose only posts the deletion; this carries it out before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // Frees the window if Esc failed to close it; otherwise the pointer is null and nothing
    // happens.
    delete w.data();
}

} // namespace
} // namespace zp
