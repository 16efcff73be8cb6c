// The structure tree: which nodes hang where, keys that keep different
// staircases, floors and units apart, the names of each unit and the copy
// of a node's text.
#include "units/LISTAPC.h"
#include "units/FixtureUnita.h"
#include "support/Utente.h"

#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>

using namespace zp;

namespace {

// Writes a small registry into a temporary data directory, then compares what the tree window and
// its helper functions make of it with complete expected results. The tree tests write their units
// first and only then construct LISTAPC, because the nodes are read straight after construction.
// Each tree is flattened into a list of lines, so one comparison covers texts, nesting and order
// together. The remaining tests check the node keys, the names shown for a unit, and which user
// actions change the clipboard.
class ListaPcTest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        // The base goes first: it points the data directory at the temporary folder and creates
        // the "pp" archive that the three persons are written to.
        FixtureUnita::SetUp();
        MettiPersona(QStringLiteral("00052"), "Rossi Mario");
        MettiPersona(QStringLiteral("00053"), "Bianchi Anna");
        MettiPersona(QStringLiteral("00054"), "Verdi Luca");
    }

    // The first two characters of the record key are the building, so "01001" belongs to building
    // "01". Unless told otherwise the owner is Rossi Mario and there is no tenant.
    static void MettiUnita(const char* chiave, const char* scala, const char* piano, const char* interno,
                           const char* proprietario = "00052", const char* inquilino = "")
    {
        DatiUnita u;
        u.codice_edificio = std::string(chiave, 2);
        u.scala = scala;
        u.piano = piano;
        u.interno = interno;
        // Computed from the four fields above, so it has to follow them; set earlier, it would be
        // built from empty texts.
        u.chiave_ordinamento = ChiaveOrdinamentoUnita(u.codice_edificio, u.scala, u.piano, u.interno);
        u.codice_proprietario = proprietario;
        u.codice_inquilino = inquilino;
        Metti("edi", QString::fromLatin1(chiave), u);
    }

    // Each node as "parent's text > text", in the order of the tree.
    static QStringList Albero(const LISTAPC& w)
    {
        QStringList righe;
        // The iterator visits a parent before its children, so a line's position matters too: in a
        // tree with two buildings "1 > 12" can appear twice, and only the lines around it tell
        // which building it is in. A node without a parent shows "-".
        for (QTreeWidgetItemIterator it(w.Albero()); *it; ++it)
            righe << ((*it)->parent() ? (*it)->parent()->text(0) : QStringLiteral("-")) + QStringLiteral(" > ")
                    + (*it)->text(0);
        return righe;
    }
};

} // namespace

TEST_F(ListaPcTest, ASimpleCondominiumHangsItsStaircasesUnderTheRoot)
{
    // Registered out of order on purpose: 01001, on floor 2, comes first here but last under
    // staircase A, after 01004, 01002 and 01003.
    MettiUnita("01001", "A", "2", "4", "00052", "00053");
    MettiUnita("01002", "A", "1", "2");
    MettiUnita("01003", "A", "10", "3");
    MettiUnita("01004", "A", "1", "1", "00053");
    // With an empty interior number the node's text still keeps the separator in front of the
    // name.
    MettiUnita("01005", "B", "1", "");
    LISTAPC w;
    EXPECT_EQ(Albero(w), (QStringList{
                             "- > Condominio Aurora",
                             "Condominio Aurora > A",
                             // Floors in the order of the sort key: 1, 10, 2.
                             "A > 1",
                             "1 > 1  -  Bianchi Anna",
                             "1 > 2  -  Rossi Mario",
                             "A > 10",
                             "10 > 3  -  Rossi Mario",
                             "A > 2",
                             "2 > 4  -  Rossi Mario/Bianchi Anna",
                             "Condominio Aurora > B",
                             "B > 1",
                             "1 >   -  Rossi Mario",
                         }));
    EXPECT_TRUE(w.Albero()->topLevelItem(0)->isExpanded());
}

TEST_F(ListaPcTest, EqualTextsInDifferentPlacesNeverMerge)
{
    // With this flag set, the buildings form a level of their own between the root and the
    // staircases. Their names are indexed from 1, so building "01" takes nomi_edifici[1].
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[1] = "Palazzina A";
    rec_condo.nomi_edifici[2] = "Palazzina B";
    // The same staircase name in two buildings; staircase 1 floor 12 and
    // staircase 11 floor 2; two units with the same interior number on one
    // floor; a unit of a building the condominium does not list.
    MettiUnita("01001", "1", "12", "1");
    MettiUnita("01002", "11", "2", "1");
    MettiUnita("01003", "11", "2", "1", "00054");
    MettiUnita("02001", "1", "12", "1", "00053");
    MettiUnita("03001", "1", "12", "1");
    LISTAPC w;
    EXPECT_EQ(Albero(w), (QStringList{
                             "- > Condominio Aurora",
                             "Condominio Aurora > Palazzina A",
                             "Palazzina A > 1",
                             "1 > 12",
                             "12 > 1  -  Rossi Mario",
                             "Palazzina A > 11",
                             "11 > 2",
                             "2 > 1  -  Rossi Mario",
                             "2 > 1  -  Verdi Luca",
                             "Condominio Aurora > Palazzina B",
                             "Palazzina B > 1",
                             "1 > 12",
                             "12 > 1  -  Bianchi Anna",
                         }));

    // The keys themselves: each field with its length in front.
    struct Caso {
        QString a, b;
    };
    // Simply joined, the first pair would give the same key twice: "01" + "1" + "12" and "01" +
    // "11" + "2" are both "01112". The last two pairs check that an empty staircase or floor is
    // not mistaken for the node one level up.
    const Caso diversi[] = {
        {Chiave_piano("01", "1", "12"), Chiave_piano("01", "11", "2")},
        {Chiave_scala("01", "A"), Chiave_scala("02", "A")},
        {Chiave_scala("01", ""), QStringLiteral("x01")},
        {Chiave_piano("01", "A", ""), Chiave_scala("01", "A")},
    };
    for (const Caso& c : diversi)
        EXPECT_NE(c.a, c.b) << c.a.toStdString();
    // Both keys come from the same record, so only the record key passed beside it can make them
    // differ, as for two units with the same interior number on one floor.
    DatiUnita u;
    u.codice_edificio = "01";
    EXPECT_NE(Chiave_unita_struttura(u, QStringLiteral("01002")), Chiave_unita_struttura(u, QStringLiteral("01003")));
    EXPECT_NE(w.Nodo(Chiave_scala("01", "1")), w.Nodo(Chiave_scala("02", "1")));
    // Without this check, two null pointers would satisfy the comparison of parents below.
    ASSERT_NE(w.Nodo(QStringLiteral("x02")), nullptr);
    EXPECT_EQ(w.Nodo(Chiave_scala("02", "1"))->parent(), w.Nodo(QStringLiteral("x02")));
}

TEST_F(ListaPcTest, NamesFollowARegisteredChange)
{
    struct Caso {
        int16_t subentro_proprietario;
        int16_t subentro_inquilino;
        const char* inquilino;
        const char* atteso;
    };
    // Both new codes are 00054 in every row, so the flags alone decide when Verdi Luca replaces
    // the owner or the tenant. A tenant who is not found takes the slash away as well.
    const Caso casi[] = {
        {0, 0, "", "Rossi Mario"},
        {0, 0, "00053", "Rossi Mario/Bianchi Anna"},
        {1, 0, "00053", "Verdi Luca/Bianchi Anna"},
        {0, 1, "00053", "Rossi Mario/Verdi Luca"},
        {0, 0, "00099", "Rossi Mario"}, // a key that finds nobody
    };
    // No window is built in this test, so it opens the persons' archive itself before asking for
    // names.
    Apri_pp();
    for (const Caso& c : casi) {
        DatiUnita u;
        u.codice_proprietario = "00052";
        u.codice_inquilino = c.inquilino;
        u.subentro_proprietario = c.subentro_proprietario;
        u.subentro_inquilino = c.subentro_inquilino;
        u.codice_nuovo_proprietario = "00054";
        u.codice_nuovo_inquilino = "00054";
        EXPECT_EQ(Testo_nominativi(u), QString::fromLatin1(c.atteso)) << c.atteso;
    }
    Chiudi_pp();
}

// A click copies the node's text; the arrow keys move through the tree and
// leave the user's clipboard as it was.
TEST_F(ListaPcTest, AClickOnANodeCopiesItsTextTheArrowsDoNot)
{
    // The blanks around the interior number do not reach the node's text, which the steps below
    // look up as "4  -  ...".
    MettiUnita("01001", "A", "1", " 4 ", "00052", "00053");
    LISTAPC w;
    zp::test::utente::Attiva(&w);
    QTreeWidget* albero = w.Albero();
    auto clic = [albero](const QString& testo) {
        // The search has to be recursive, since otherwise only the root level is looked at. The
        // text must match exactly one node, so that the click has a single target.
        const QList<QTreeWidgetItem*> trovati = albero->findItems(testo, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(trovati.size(), 1) << testo.toStdString();
        // Must come before the rectangle is asked for: scrolling opens closed parents and brings
        // the node into view, while a hidden node has an empty rectangle.
        albero->scrollToItem(trovati[0]);
        zp::test::utente::Clic(albero->viewport(), albero->visualItemRect(trovati[0]).center());
    };
    struct Passo {
        const char* azione;  // "clic:<node>", "giu", "su", "appunti:<text>" (the user copies elsewhere)
        const char* appunti; // the clipboard afterwards
    };
    // The steps share one window and build on each other. Putting a foreign text on the clipboard
    // makes the next step telling: it must survive the arrows, and a click must replace it.
    const Passo passi[] = {
        {"appunti:Via Garibaldi 7", "Via Garibaldi 7"},
        {"clic:Condominio Aurora", "Condominio Aurora"},
        {"appunti:Via Garibaldi 7", "Via Garibaldi 7"},
        {"giu", "Via Garibaldi 7"},
        {"giu", "Via Garibaldi 7"},
        {"giu", "Via Garibaldi 7"},
        {"su", "Via Garibaldi 7"},
        {"clic:4  -  Rossi Mario/Bianchi Anna", "4  -  Rossi Mario/Bianchi Anna"},
        {"appunti:Via Garibaldi 7", "Via Garibaldi 7"},
        // The node already current, clicked again, is copied again.
        {"clic:4  -  Rossi Mario/Bianchi Anna", "4  -  Rossi Mario/Bianchi Anna"},
        {"clic:A", "A"},
    };
    for (const Passo& p : passi) {
        const QString azione = QString::fromUtf8(p.azione);
        // The numbers passed to mid() are the prefix lengths, 5 for "clic:" and 8 for "appunti:".
        // Anything else is a key press, and whatever is not "giu" counts as Up.
        if (azione.startsWith(QLatin1String("clic:")))
            clic(azione.mid(5));
        else if (azione.startsWith(QLatin1String("appunti:")))
            QApplication::clipboard()->setText(azione.mid(8));
        else
            zp::test::utente::Premi(azione == QLatin1String("giu") ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(p.appunti)) << p.azione;
    }
    EXPECT_EQ(albero->currentItem()->text(0), QStringLiteral("A"));
}
