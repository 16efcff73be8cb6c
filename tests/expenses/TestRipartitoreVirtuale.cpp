/*
 * Drives the allocation window with clicks and typed keys, then reads the results back from the
 * unit records in "edi" and from the sheet. Each test first stores the sample building with
 * Condominio(), adds any further items or buildings, and then builds the window, which loads its
 * list of items from those records. An item and an amount are entered and "OK" is clicked; records
 * read before that click are stale copies and must be read again. The tests share the recorder of
 * messages, the sheet, and the globals rec_condo and gestione_euro, which decide whether buildings
 * can be chosen and how amounts are written.
 */
#include "FixtureVisteSpese.h"

#include "expenses/RIPVIRT.h"
#include "expenses/RipartitoreVirtuale.h"
#include "treasury/FinestraTesoreria.h"
#include "support/ClicFinestra.h"
#include "support/Tastiera.h"
#include "support/Utente.h"

#include <QApplication>
#include <QLineEdit>

namespace zp::test {
namespace {

class RipartitoreTest : public VisteSpeseTest {
protected:
    // Stores two units whose shares in table 1 add up to 1000, so an amount of 1000 gives 600 and
    // 400 before the split between owner and tenant. The first unit has a tenant and the second
    // has none, which covers both ways of charging the tenant's part.
    void Condominio()
    {
        Tabella(1, "Millesimi generali");
        Tabella(2, "Contatori acqua", TipoTabella_Contatori);
        // The last two numbers are the owner's and the tenant's percentages: 70 and 30.
        Voce("Pulizia", 1, 0, 0, 70, 30);
        Voce("Acqua", 2);
        // An individual expense, stored so that the tests can show it is kept out of the list and
        // refused when typed.
        Voce("Rimborso", 1, TipoVoce_SpesaIndividuale);
        Persona("00001", "Bianchi Anna");
        Persona("00002", "Verdi Luca");
        Persona("00003", "Neri Paolo");
        Persona("00004", "Gialli Rosa");
        Unita(1, 1, "Appartamento 1", "00001", "00002", {{1, 600}});
        DatiUnita u = Unita(1, 2, "Appartamento 2", "00003", "", {{1, 400}});
        // A change of owner: the new owner's name is shown.
        u.subentro_proprietario = 1;
        // Unita() has already stored the record and returns a copy, so the change of owner has to
        // be written back with Metti(). The key is the building in two digits followed by the unit
        // in three: 01002.
        u.codice_nuovo_proprietario = "00004";
        Metti("edi", QStringLiteral("01002"), u);
    }
};

TEST_F(RipartitoreTest, RipartisceNeiTotaliDiLavoroEScriveIlFoglio)
{
    Condominio();
    RIPVIRT w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Combo1->count(), 2); // the expenses to allocate only
    // Without a group of buildings there is nothing to choose, so the building list and its label
    // stay hidden.
    EXPECT_TRUE(w.combo2->isHidden());
    EXPECT_TRUE(w.Label6->isHidden());
    ScegliDallElenco(w.Combo1, QStringLiteral("Pulizia"));
    EXPECT_EQ(w.Label4->text(), QStringLiteral("Millesimi generali"));
    w.text3->impostaValore(1000);
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();

    // Held in a named variable because u1 and u2 are references into it.
    const auto unita = Tutti<DatiUnita>("edi");
    const DatiUnita& u1 = unita.at(QStringLiteral("01001"));
    const DatiUnita& u2 = unita.at(QStringLiteral("01002"));
    // 1000 × 600/1000 = 600 for the unit, of which 70% is 420 for the owner and 30% is 180 for the
    // tenant.
    EXPECT_DOUBLE_EQ(u1.ripartite_proprietario, 420);
    EXPECT_DOUBLE_EQ(u1.ripartite_inquilino, 180);
    EXPECT_DOUBLE_EQ(u2.ripartite_proprietario, 400); // no tenant: the whole share
    EXPECT_DOUBLE_EQ(u2.ripartite_inquilino, 0);
    // These totals do not start at 0: the checks of "OK" further down find 13 in the first unit
    // after a refused command. A zero here therefore shows that the run cleared the previous work
    // totals as well.
    for (const DatiUnita* u : {&u1, &u2}) {
        EXPECT_DOUBLE_EQ(u->ripartite_prec_proprietario, 0);
        EXPECT_DOUBLE_EQ(u->ripartite_prec_inquilino, 0);
    }

    FoglioModello& f = F1Book1();
    // The amount in the title is compared with the field's own text, so the two must be formatted
    // alike.
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Ripartizione spesa: Pulizia  Tabella: Millesimi generali  Importo: ") +
                                 w.text3->text());
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Unità"));
    EXPECT_EQ(f.Testo(3, 4), QStringLiteral("Interno"));
    EXPECT_EQ(f.Testo(4, 1), QStringLiteral("Proprietario/Inquilino"));
    EXPECT_EQ(f.Testo(4, 5), QStringLiteral("Importo"));
    // Below the two heading rows each unit takes three rows: its name, its owner and its tenant.
    // The first unit fills rows 5 to 7 and the second rows 8 to 10, with amounts in column 5.
    EXPECT_EQ(f.Testo(5, 1), QStringLiteral("Appartamento 1"));
    EXPECT_EQ(f.Testo(6, 1), QStringLiteral("Bianchi Anna"));
    EXPECT_DOUBLE_EQ(f.Numero(6, 5), 420);
    EXPECT_EQ(f.Testo(7, 1), QStringLiteral("Verdi Luca"));
    EXPECT_DOUBLE_EQ(f.Numero(7, 5), 180);
    EXPECT_EQ(f.Testo(8, 1), QStringLiteral("Appartamento 2"));
    EXPECT_EQ(f.Testo(9, 1), QStringLiteral("Gialli Rosa"));
    EXPECT_DOUBLE_EQ(f.Numero(9, 5), 400);
    EXPECT_TRUE(f.Testo(10, 1).isEmpty()); // no tenant: empty name
    EXPECT_DOUBLE_EQ(f.Numero(10, 5), 0);

    // A meters table allocates nothing; each "OK" starts again from 0.
    ScegliDallElenco(w.Combo1, QStringLiteral("Acqua"));
    // The amount is not typed again. Had "OK" been refused, the first unit would still hold 420
    // and 180 from the run before, so the zeros below show that the command ran.
    Clicca(w.command1);
    for (const auto& [k, u] : Tutti<DatiUnita>("edi")) {
        EXPECT_DOUBLE_EQ(u.ripartite_proprietario, 0) << k.toStdString();
        EXPECT_DOUBLE_EQ(u.ripartite_inquilino, 0) << k.toStdString();
    }
}

// The sheet's title shows the amount as the field shows it, with the
// thousands points, whether the user typed them or not; the allocation is
// of the amount typed.
TEST_F(RipartitoreTest, TheSheetsTitleShowsTheAmountWithTheThousandsPoints)
{
    // The same records serve all the cases. Since a run starts again from 0, shares do not add up
    // from one case to the next: the second expects 5185.11, not 420 more.
    Condominio();
    // The owner's share is 42% of the amount typed, 60% of 70%. For 12345.50 that is 7407.30 for
    // the unit and 5185.11 for the owner. The literal "\x01" "5" is split in two because a
    // hexadecimal escape takes in all the hex digits after it, and "\x015" would be a single
    // character.
    const struct {
        bool euro;
        const char* digitato;  // "\x01": the keypad's decimal key
        const char* titolo;
        double proprietario;   // the first owner's share (60% of 70%)
    } casi[] = {
        {true, "1000", "1.000,00", 420},
        {true, "12345\x01" "5", "12.345,50", 5185.11},
        {true, "1.000,5", "1.000,50", 420.21},
        {false, "1500000", "1.500.000", 630000},
        {false, "2.000.000", "2.000.000", 840000},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        // Set before the window is built, so that the amount field is created, typed in and shown
        // under one currency. Euro amounts are shown with two decimals, the others with none.
        gestione_euro = c.euro ? 1 : 0;
        RIPVIRT w;
        MostraPerClic(&w);
        ScegliDallElenco(w.Combo1, QStringLiteral("Pulizia"));
        // (The user comes back to the window to type the amount.)
        MostraPerClic(&w);
        // The field takes the focus by a click, as the keys that follow go to the widget that has
        // it.
        QTest::mouseClick(w.text3, Qt::LeftButton);
        Riscrivi(w.text3, QString::fromLatin1(c.digitato));
        Clicca(w.command1);
        QApplication::processEvents();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
        // Checked after the click on "OK", when the field has been left: "1000" has become
        // "1.000,00".
        EXPECT_EQ(w.text3->text(), QLatin1String(c.titolo));
        EXPECT_EQ(F1Book1().Testo(1, 1),
                  QStringLiteral("Ripartizione spesa: Pulizia  Tabella: Millesimi generali  Importo: ")
                      + QLatin1String(c.titolo));
        // Within half a cent, because the expected shares are written to the cent.
        EXPECT_NEAR(Tutti<DatiUnita>("edi").at(QStringLiteral("01001")).ripartite_proprietario, c.proprietario,
                    0.005);
        messaggi.azzera();
    }
}

TEST_F(RipartitoreTest, LeVerificheDiOkNellOrdine)
{
    Condominio();
    // The names of the buildings are indexed from 1, so index 2 is the second building.
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[2] = "Edificio B";
    // The last field is the object name of the widget that must have the focus after the refusal,
    // where the user corrects the entry.
    struct Caso {
        const char* voce;
        double importo;
        bool edificio;
        const char* messaggio;
        const char* fuoco;
    };
    // Each row spoils one entry and leaves the others valid, so the message tells which check
    // stopped the command. "Rimborso" does exist, but as an individual expense, and is refused in
    // the same words as a name that is not registered.
    const Caso casi[] = {
        {"Pulizia", 0, true, "Non è stato inserito l'importo", "text3"},
        {"", 100, true, "Non è stata inserita la voce di spesa", "Combo1"},
        // A text typed that names no item (nor one of another kind) is refused.
        {"Pulizie", 100, true, "La voce di spesa inserita non risulta registrata", "Combo1"},
        {"Rimborso", 100, true, "La voce di spesa inserita non risulta registrata", "Combo1"},
        {"Pulizia", 100, false, "Non è stato inserito l'edificio", "combo2"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        RIPVIRT w;
        w.show();
        // The focus is checked below, and Qt reports a focus widget just for the active window.
        w.activateWindow();
        QApplication::processEvents();
        // Writes the text without choosing a row of the list. The last case still gets as far as
        // the building check, so an item written in full is accepted from its text alone.
        w.Combo1->setEditText(QString::fromUtf8(c.voce));
        if (c.edificio) w.combo2->setCurrentIndex(0);
        w.text3->impostaValore(c.importo);
        // Drops whatever was said while the fields were being filled, so that the count below
        // concerns "OK" alone.
        messaggi.azzera();
        Clicca(w.command1);
        // Stops the test if there is no message, because the next line reads the last one.
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QStringLiteral("Errore")}));
        // With no focus at all the name is an empty string, so the comparison fails instead of
        // reading a null pointer.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QLatin1String(c.fuoco));
        // Nothing was computed: the old work totals stay.
        EXPECT_DOUBLE_EQ(Tutti<DatiUnita>("edi")[QStringLiteral("01001")].ripartite_prec_proprietario, 13);
    }
}

TEST_F(RipartitoreTest, InUnSupercondominioSoloLEdificioSceltoOppureLaRipartizioneFraEdifici)
{
    Condominio();
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[2] = "Edificio B";
    // The one unit of building 2 has the whole 1000 of table 1, so it takes all that falls to its
    // building.
    Unita(2, 1, "Negozio", "00003", "", {{1, 1000}});
    // The fourth argument makes this an item of all the buildings. Its 100 and 0 percentages
    // charge the owner alone, so the tenant of the first unit does not affect the figures.
    Voce("Tetto", 1, 0, 1, 100, 0);
    // The buildings have shares of their own in table 1, used to divide the amount before it
    // reaches the units.
    Edificio(1, {{1, 750}});
    Edificio(2, {{1, 250}});

    RIPVIRT w;
    MostraPerClic(&w);
    EXPECT_FALSE(w.combo2->isHidden());
    ScegliDallElenco(w.Combo1, QStringLiteral("Pulizia"));
    EXPECT_EQ(w.Label6->text(), QStringLiteral("Singolo edificio"));
    EXPECT_TRUE(w.combo2->isEnabled());
    ScegliDallElenco(w.combo2, QStringLiteral("Edificio B"));
    w.text3->impostaValore(500);
    Clicca(w.command1);
    auto unita = Tutti<DatiUnita>("edi");
    // The units of building A have shares in the same table and still receive nothing, because the
    // building chosen limits the run to its own units.
    EXPECT_DOUBLE_EQ(unita[QStringLiteral("01001")].ripartite_proprietario, 0);
    EXPECT_DOUBLE_EQ(unita[QStringLiteral("01002")].ripartite_proprietario, 0);
    EXPECT_DOUBLE_EQ(unita[QStringLiteral("02001")].ripartite_proprietario, 500);
    // With several buildings each block opens with the building's name, which moves everything
    // down by one row: headings in rows 4 and 5, units from row 6. Building A's two units end at
    // row 11 and row 12 is empty.
    FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(3, 1), QStringLiteral("Edificio A"));
    EXPECT_EQ(f.Testo(5, 1), QStringLiteral("Proprietario/Inquilino"));
    EXPECT_EQ(f.Testo(6, 1), QStringLiteral("Appartamento 1"));
    // Building B's block after an empty row: name, headings, its unit.
    EXPECT_EQ(f.Testo(13, 1), QStringLiteral("Edificio B"));
    EXPECT_EQ(f.Testo(14, 1), QStringLiteral("Unità"));
    EXPECT_EQ(f.Testo(16, 1), QStringLiteral("Negozio"));
    EXPECT_DOUBLE_EQ(f.Numero(17, 5), 500);
    EXPECT_DOUBLE_EQ(f.Numero(7, 5), 0); // building A's units listed with 0

    // An item of all buildings: the building list is cleared and disabled,
    // the amount split among the buildings first.
    ScegliDallElenco(w.Combo1, QStringLiteral("Tetto"));
    // The label's text ends with a space, which is part of the comparison.
    EXPECT_EQ(w.Label6->text(), QStringLiteral("Supercondominio "));
    EXPECT_FALSE(w.combo2->isEnabled());
    EXPECT_TRUE(w.combo2->currentText().isEmpty());
    w.text3->impostaValore(1000);
    Clicca(w.command1);
    // Read again, since the earlier copy still holds the figures of the first run.
    unita = Tutti<DatiUnita>("edi");
    // Building A gets 750 of the 1000, divided 600 to 400 into 450 and 300. Building B gets 250,
    // all for its one unit.
    EXPECT_DOUBLE_EQ(unita[QStringLiteral("01001")].ripartite_proprietario, 450);
    EXPECT_DOUBLE_EQ(unita[QStringLiteral("01002")].ripartite_proprietario, 300);
    EXPECT_DOUBLE_EQ(unita[QStringLiteral("02001")].ripartite_proprietario, 250);
}

TEST_F(RipartitoreTest, UnaTabellaMancanteNominaLaVoce)
{
    Condominio();
    // Table 9 is never stored, so the item points to a table that cannot be found.
    Voce("Ascensore", 9);
    RIPVIRT w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("Ascensore"));
    // The warning comes as soon as the item is chosen, before "OK", and without the item's name.
    // On "OK" the same words are preceded by the name.
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La tabella corrispondente non risulta più registrata"));
    w.text3->impostaValore(100);
    // Without this the warning given at the choice would still be in the list compared below.
    messaggi.azzera();
    Clicca(w.command1);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Ascensore: La tabella corrispondente non risulta più registrata")});
    for (const auto& [k, u] : Tutti<DatiUnita>("edi"))
        EXPECT_DOUBLE_EQ(u.ripartite_proprietario, 0) << k.toStdString();
}

TEST_F(RipartitoreTest, CtrlANellElencoDelleVociLoRilegge)
{
    Condominio();
    RIPVIRT w;
    MostraPerClic(&w);
    // Fixes the starting point: the window has loaded its list before the new item is stored, so
    // the third entry can come just from the rereading.
    ASSERT_EQ(w.Combo1->count(), 2);
    Voce("Giardino", 1); // registered in another window meanwhile
    w.Combo1->setFocus(Qt::TabFocusReason);
    utente::Premi(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.Combo1->count(), 3);
    EXPECT_GE(w.Combo1->findText(QStringLiteral("Giardino")), 0);
    // Rereading also drops the choice and leaves the field empty.
    EXPECT_TRUE(w.Combo1->currentText().isEmpty());
}

// An item typed over the one chosen that names none of the list chooses
// none: its table and scope go as the list is left, the building list is
// open again, and "OK" allocates nothing and makes no sheet.
TEST_F(RipartitoreTest, AnItemTypedOverTheOneChosenThatNamesNoneAllocatesNothing)
{
    // Several buildings are set up, and an item common to them all, because that choice disables
    // the building list. The test can then see it enabled again.
    Condominio();
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[2] = "Edificio B";
    Voce("Tetto", 1, 0, 1, 100, 0);
    // Puts the four totals of every unit into text, one string for each key. Comparing two such
    // lists finds a changed total as well as a unit added or removed.
    const auto totali = [] {
        QStringList t;
        for (const auto& [k, u] : Tutti<DatiUnita>("edi"))
            t << k + QStringLiteral(":%1/%2/%3/%4").arg(u.ripartite_proprietario).arg(u.ripartite_inquilino)
                         .arg(u.ripartite_prec_proprietario).arg(u.ripartite_prec_inquilino);
        return t;
    };
    const QStringList prima = totali();
    // Leaving the list by Tab before "OK", or by the click on "OK".
    for (const bool con_tab : {true, false}) {
        // A new window for each way of leaving the list, so the second turn does not start from
        // what the first left behind.
        SCOPED_TRACE(con_tab ? "Tab" : "click");
        RIPVIRT w;
        utente::Attiva(&w);
        utente::Clic(w.Combo1->lineEdit());
        // Three letters and Return are enough to choose "Tetto", as the labels checked next show.
        utente::Digita(QStringLiteral("Tet"));
        utente::Premi(Qt::Key_Return);
        // These conditions stop the test if the item was not really chosen: labels that were empty
        // from the start would make the later checks pass for nothing.
        ASSERT_EQ(w.Label4->text(), QStringLiteral("Millesimi generali"));
        ASSERT_EQ(w.Label6->text(), QStringLiteral("Supercondominio "));
        ASSERT_FALSE(w.combo2->isEnabled());
        utente::Sostituisci(w.text3, QStringLiteral("1000"));

        utente::Clic(w.Combo1->lineEdit());
        // The whole text is selected with Home and Shift+End because Ctrl+A in this list rereads
        // it, which would clear the choice before anything was typed over it.
        utente::Premi(Qt::Key_Home);
        utente::Premi(Qt::Key_End, Qt::ShiftModifier);
        utente::Digita(QStringLiteral("Zzzq"));
        // With the click there is no moment between leaving the list and "OK", so the state in
        // between can be checked just on the Tab path.
        if (con_tab) {
            utente::Premi(Qt::Key_Tab);
            EXPECT_EQ(w.Combo1->currentIndex(), -1);
            EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Zzzq"));
            EXPECT_EQ(w.Label4->text(), QString());
            EXPECT_EQ(w.Label6->text(), QString());
            EXPECT_TRUE(w.combo2->isEnabled());
        }
        // After this point a message can come from "OK" alone.
        messaggi.azzera();
        utente::Clic(w.command1);
        EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("La voce di spesa inserita non risulta registrata")});
        // The refusal brings the focus back to the list, although the click had moved it away.
        EXPECT_TRUE(w.Combo1->hasFocus());
        EXPECT_EQ(w.Label4->text(), QString());
        EXPECT_EQ(Foglio::Istanza(), nullptr) << "no sheet";
        EXPECT_EQ(totali(), prima);
    }
}

} // namespace
} // namespace zp::test
