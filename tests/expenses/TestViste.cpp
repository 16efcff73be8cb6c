/*
 * Fills the archives with registrations and checks how two windows show them: VISSPES lists the
 * expenses with their total and can copy them to a sheet, while VISSPE lists every registration
 * from a given date. The tests that need data call Spese() before building a window, and their
 * expected rows come from its ten registrations. The rows behind VISSPES are first checked
 * directly through SpeseRegistrate(), then in the grid and the sheet. Amounts depend on the global
 * gestione_euro, set before a window is built or an amount is formatted. The last test opens the
 * windows by name.
 */
#include "FixtureVisteSpese.h"

#include "expenses/FinestreSpese.h"
#include "expenses/VISSPE.h"
#include "expenses/VISSPES.h"
#include "expenses/VistaSpese.h"
#include "platform/widgets/CampoData.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QApplication>
#include <QPointer>
#include <QTableWidget>

namespace zp::test {
namespace {

class VisteTest : public VisteSpeseTest {
protected:
    // Reads a row as text, one string for each column. A cell that was never created counts as
    // empty, so it compares equal to one holding an empty text.
    static QStringList Riga(const QTableWidget* g, int r)
    {
        QStringList celle;
        for (int c = 0; c < g->columnCount(); ++c)
            celle << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return celle;
    }
    // Every column must have a header item, because its text is read directly.
    static QStringList Intestazioni(const QTableWidget* g)
    {
        QStringList t;
        for (int c = 0; c < g->columnCount(); ++c)
            t << g->horizontalHeaderItem(c)->text();
        return t;
    }
    // Expenses of every kind, some without item, table or supplier.
    void Spese()
    {
        // One table, three items and one supplier are stored. Table 9, the item "Sparita" and the
        // supplier 00099 are left out on purpose, so that the registrations naming them exercise a
        // failed lookup.
        Tabella(1, "Millesimi generali");
        Voce("Pulizia", 1);
        Voce("Ascensore", 9); // its table is gone
        Voce("Rimborso", 0, TipoVoce_SpesaIndividuale);
        Fornitore("00001", "Rossi Srl");
        auto spesa = [](int n, int16_t tipo, const char* data, const char* descr, double dare, double avere,
                        const char* voce, const char* fornitore) {
            DatiMovimento m;
            m.data = data;
            m.descrizione = descr;
            m.tipo = tipo;
            m.dare = dare;
            m.avere = avere;
            m.voce_spesa = voce;
            // Joins item and date, as in "Pulizia20240305", and has to follow the assignment of
            // both.
            m.voce_data = m.voce_spesa + m.data;
            m.codice_fornitore = fornitore;
            Metti("mc", Chiave8(n), m);
        };
        // Kinds 1, 3 and 4 count as expenses when their amount is not 0. That leaves numbers 1, 2,
        // 3, 8, 9 and 10; number 4 drops out for its zero amount and 5, 6 and 7 for their kind.
        spesa(1, 1, "20240305", "Pulizia marzo", 0, 100.5, "Pulizia", "00001");
        spesa(2, 3, "20240305", "Addebito", 0, 20, "Rimborso", "");
        spesa(3, 1, "20240110", "Ascensore", 0, 50, "Ascensore", "00001"); // registered later, earlier date
        spesa(4, 1, "20240201", "Zero", 0, 0, "Pulizia", "");
        spesa(5, 7, "20240201", "Accredito", 30, 0, "Pulizia", "");
        spesa(6, 9, "20240201", "Dal fondo", 0, 40, "", "00001");
        spesa(7, 5, "20240201", "Incasso", 60, 0, "", "");
        spesa(8, 4, "20240410", "Collettiva", 0, 15, "Sparita", "");
        spesa(9, 1, "20240410", "Voce sparita", 0, 1000, "Sparita", "00099");
        spesa(10, 1, "20240410", "Pulizia aprile", 0, 200, "Pulizia", "00001");
    }
};

TEST_F(VisteTest, SpeseRegistrateSoloSpeseConImportoInOrdineDiDataConLeRicerche)
{
    Spese();
    const ElencoVistaSpese e = SpeseRegistrate();
    struct Attesa {
        const char *data, *descrizione;
        double avere;
        const char *voce, *tabella, *fornitore;
    };
    // Rows go by date, and within one date by registration number. The last column but one shows
    // how the table is found: "Collettiva" and "Voce sparita" name the same missing item, yet the
    // first reads "(Spesa individuale)" because of its own kind, while the second is left empty.
    // The item's name is shown even when the item is gone.
    const Attesa attese[] = {
        {"20240110", "Ascensore", 50, "Ascensore", "", "Rossi Srl"},
        {"20240305", "Pulizia marzo", 100.5, "Pulizia", "Millesimi generali", "Rossi Srl"},
        {"20240305", "Addebito", 20, "Rimborso", "(Spesa individuale)", ""},
        {"20240410", "Collettiva", 15, "Sparita", "(Spesa individuale)", ""},
        {"20240410", "Voce sparita", 1000, "Sparita", "", ""},
        {"20240410", "Pulizia aprile", 200, "Pulizia", "Millesimi generali", "Rossi Srl"},
    };
    // Stops here if the sizes differ, since the loop uses one index for both lists.
    ASSERT_EQ(e.righe.size(), std::size(attese));
    for (size_t i = 0; i < e.righe.size(); ++i) {
        const RigaVistaSpese& r = e.righe[i];
        const Attesa& a = attese[i];
        SCOPED_TRACE(a.descrizione);
        EXPECT_EQ(r.data, QLatin1String(a.data));
        EXPECT_EQ(r.descrizione, QLatin1String(a.descrizione));
        EXPECT_DOUBLE_EQ(r.avere, a.avere);
        EXPECT_EQ(r.voce, QLatin1String(a.voce));
        EXPECT_EQ(r.tabella, QLatin1String(a.tabella));
        EXPECT_EQ(r.fornitore, QLatin1String(a.fornitore));
    }
    // 50 + 100.50 + 20 + 15 + 1000 + 200 = 1385.50.
    EXPECT_EQ(e.totale, Currency(1385.5));
}

TEST_F(VisteTest, VisspesMostraLaGrigliaIlTotaleEIlFoglio)
{
    Spese();
    VISSPES w;
    EXPECT_EQ(Intestazioni(w.Grid1), (QStringList{"Data", "Descrizione", "Importo", "Voce di spesa", "Tabella", "Fornitore"}));
    // An integer division: 326 pixels.
    EXPECT_EQ(w.Grid1->columnWidth(1), 4900 / 15);
    ASSERT_EQ(w.Grid1->rowCount(), 6);
    EXPECT_EQ(Riga(w.Grid1, 1),
              (QStringList{"05/03/2024", "Pulizia marzo", "100,50", "Pulizia", "Millesimi generali", "Rossi Srl"}));
    EXPECT_EQ(w.Grid1->item(1, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(Riga(w.Grid1, 4), (QStringList{"10/04/2024", "Voce sparita", "1.000,00", "Sparita", "", ""}));
    // One date shown once for consecutive registrations.
    EXPECT_EQ(w.Grid1->rowSpan(0, 0), 1);
    // Rows 1 and 2 share 5 March and rows 3 to 5 share 10 April. The cells are joined in the date
    // column alone, as the check on column 1 shows.
    EXPECT_EQ(w.Grid1->rowSpan(1, 0), 2);
    EXPECT_EQ(w.Grid1->rowSpan(3, 0), 3);
    EXPECT_EQ(w.Grid1->rowSpan(3, 1), 1);
    EXPECT_EQ(w.Label2->text(), QStringLiteral("1.385,50"));

    MostraPerClic(&w);
    Clicca(w.Command1);
    // The title is in row 1, the headings in row 3 and the data from row 4, so grid row 1 is sheet
    // row 5. Six expenses end at row 9 and the total follows in row 10.
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Dettaglio spese registrate"));
    EXPECT_EQ(f.Testo(3, 3), QStringLiteral("Importo"));
    EXPECT_EQ(f.Testo(3, 6), QStringLiteral("Fornitore"));
    // The sheet repeats the date on every row.
    EXPECT_EQ(f.Testo(5, 1), QStringLiteral("05/03/2024"));
    EXPECT_EQ(f.Testo(6, 1), QStringLiteral("05/03/2024"));
    EXPECT_DOUBLE_EQ(f.Numero(5, 3), 100.5);
    EXPECT_EQ(f.Testo(6, 5), QStringLiteral("(Spesa individuale)"));
    EXPECT_EQ(f.Testo(9, 6), QStringLiteral("Rossi Srl"));
    EXPECT_DOUBLE_EQ(f.Numero(10, 3), 1385.5); // t = n + 4
    EXPECT_TRUE(f.Testo(11, 3).isEmpty());

    // Escape closes the window as "Annulla" does.
    auto* finestra = new VISSPES;
    // Becomes null when the window is destroyed, which makes it possible to check a deletion
    // without touching the freed object. The window is on the heap because closing it deletes it.
    QPointer<VISSPES> vivo(finestra);
    utente::Attiva(finestra);
    utente::Premi(Qt::Key_Escape);
    QApplication::processEvents();
    // A deferred deletion is not carried out by processEvents() alone, so it is delivered
    // explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
}

TEST_F(VisteTest, VisspesSenzaSpese)
{
    struct Caso {
        int16_t euro;
        const char* totale;
    };
    // With no rows, a total of 0 is left blank outside the euro and written "0,00" in euro. The
    // sheet still gets its headings, and its total moves up to row 4, right below them.
    for (const Caso c : {Caso{0, ""}, Caso{1, "0,00"}}) {
        gestione_euro = c.euro;
        VISSPES w;
        EXPECT_EQ(w.Grid1->rowCount(), 0);
        EXPECT_EQ(w.Label2->text(), QLatin1String(c.totale));
        MostraPerClic(&w);
        Clicca(w.Command1);
        FoglioModello& f = F1Book1();
        EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Data"));
        EXPECT_DOUBLE_EQ(f.Numero(4, 3), 0);
        EXPECT_TRUE(f.Testo(4, 1).isEmpty());
    }
}

TEST_F(VisteTest, VisspeElencaOgniRegistrazioneDallaData)
{
    Spese();
    VISSPE w;
    utente::Attiva(&w);
    // The window opens with a date already in the field but an empty grid: the list is filled when
    // the field is left, even if the date was not changed.
    EXPECT_EQ(w.text1->Testo(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    EXPECT_EQ(Intestazioni(w.Grid1), (QStringList{"Data", "Descrizione", "Dare", "Avere", "Tipo"}));

    // The date typed is taken as the field is left.
    const auto dalla = [&w](const QString& data) {
        // Replaces the date and leaves the field with Tab, which is what starts the new listing.
        utente::Sostituisci(w.text1, data);
        utente::Premi(Qt::Key_Tab);
    };
    utente::Clic(w.text1);
    utente::Premi(Qt::Key_Tab);
    // All ten registrations appear, including the zero amount and the kinds that the expense list
    // leaves out.
    ASSERT_EQ(w.Grid1->rowCount(), 10);
    EXPECT_EQ(Riga(w.Grid1, 0), (QStringList{"10/01/2024", "Ascensore", "", "50,00", "Spesa da ripartire"}));
    // Amounts of 0 leave their cell empty; the kind's name for each kind.
    int incasso = -1, zero = -1;
    // The rows are looked up by description, so the check does not depend on the order among the
    // four registrations of the same day.
    for (int r = 0; r < w.Grid1->rowCount(); ++r) {
        if (w.Grid1->item(r, 1)->text() == QStringLiteral("Incasso")) incasso = r;
        if (w.Grid1->item(r, 1)->text() == QStringLiteral("Zero")) zero = r;
    }
    ASSERT_GE(incasso, 0);
    EXPECT_EQ(Riga(w.Grid1, incasso).mid(2), (QStringList{"60,00", "", "Incasso"}));
    EXPECT_EQ(Riga(w.Grid1, zero).mid(2), (QStringList{"", "", "Spesa da ripartire"}));
    EXPECT_EQ(w.Grid1->rowSpan(1, 0), 4); // four registrations of 1 February

    // A date no registration has lists from the next one; after the last, nothing.
    dalla(QStringLiteral("06/03/2024"));
    // From 6 March the two registrations of the 5th are left out, and the three of 10 April
    // remain.
    ASSERT_EQ(w.Grid1->rowCount(), 3);
    EXPECT_EQ(w.Grid1->item(0, 0)->text(), QStringLiteral("10/04/2024"));
    dalla(QStringLiteral("01/01/2030"));
    EXPECT_EQ(w.Grid1->rowCount(), 0);

    // An empty field lists from today (15 March); an invalid date keeps the grid.
    utente::Clic(w.text1);
    // In this field Ctrl+A selects the text, so Delete empties it.
    utente::Premi(Qt::Key_A, Qt::ControlModifier);
    utente::Premi(Qt::Key_Delete);
    utente::Premi(Qt::Key_Tab);
    // Leaving the empty field also writes the date used into it, so the user sees where the list
    // starts.
    EXPECT_EQ(w.text1->Testo(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(w.Grid1->rowCount(), 3);
    dalla(QStringLiteral("31/02/2024"));
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(w.Grid1->rowCount(), 3);
}

TEST_F(VisteTest, ImportiDelleVisteNellaValutaDelPeriodo)
{
    struct Caso {
        int16_t euro;
        double importo;
        const char* testo;
    };
    // Euro amounts have two decimals and show a zero as "0,00"; the others have none and leave a
    // zero blank. The largest amount checks that the points go on beyond the millions and that the
    // cents are kept.
    const Caso casi[] = {{1, 1234.5, "1.234,50"}, {0, 1234567, "1.234.567"}, {0, 0, ""}, {1, 0, "0,00"},
                         {1, 12345678901.25, "12.345.678.901,25"}};
    for (const Caso& c : casi) {
        gestione_euro = c.euro;
        EXPECT_EQ(ImportoVista(c.importo), QLatin1String(c.testo)) << c.importo;
    }
}

} // namespace
} // namespace zp::test

namespace zp::test {
namespace {

TEST_F(VisteTest, LeFinestreSonoRegistrateEUnaSolaVolta)
{
    // The names must be registered before a window can be asked for by name.
    RegistraFinestreSpese();
    for (const char* nome : {"VISSPES", "VISSPE", "ANNSPE", "RIPVIRT"})
        EXPECT_TRUE(FinestraRegistrata(QLatin1String(nome))) << nome;
    // ANNSPE is checked for its registration alone and is not opened here.
    for (const char* nome : {"VISSPES", "VISSPE", "RIPVIRT"}) {
        QWidget* prima = MostraFinestra(QLatin1String(nome), Apertura::NonModale);
        ASSERT_NE(prima, nullptr) << nome;
        EXPECT_EQ(prima->objectName(), QLatin1String(nome));
        // Asked for again while it is still open, the same window comes back instead of a second
        // one.
        EXPECT_EQ(MostraFinestra(QLatin1String(nome), Apertura::NonModale), prima) << nome;
    }
}

} // namespace
} // namespace zp::test
