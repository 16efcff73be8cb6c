// The choice of a line of a list, a table or a tree: by the mouse and by the
// keyboard alike, once per choice, and never by the focus coming in or the
// list being emptied.
#include <gtest/gtest.h>

#include "platform/widgets/SceltaRiga.h"
#include "support/Utente.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace zp::test;

namespace {

// A window with a field before the view, and the lines chosen, in order.
struct FinestraConVista {
    explicit FinestraConVista(QAbstractItemView* v) : vista(v)
    {
        auto* colonna = new QVBoxLayout(&finestra);
        campo = new QLineEdit(&finestra);
        colonna->addWidget(campo);
        vista->setParent(&finestra);
        colonna->addWidget(vista);
        zp::SuSceltaRiga(vista, &finestra, [this](const QModelIndex& i) { scelte.push_back(i.row()); });
        finestra.resize(400, 300);
        utente::Attiva(&finestra);
        campo->setFocus(Qt::OtherFocusReason);
    }
    QWidget finestra;
    QLineEdit* campo = nullptr;
    QAbstractItemView* vista = nullptr;
    std::vector<int> scelte;
};

struct CasoVista {
    const char* nome;
    std::function<QAbstractItemView*()> crea; // three lines
};

QAbstractItemView* Lista()
{
    auto* l = new QListWidget;
    l->addItems({QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre")});
    return l;
}

QAbstractItemView* Tabella()
{
    auto* t = new QTableWidget(3, 3);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1.%2").arg(r).arg(c)));
    t->setColumnHidden(0, true);
    return t;
}

QAbstractItemView* Albero()
{
    auto* a = new QTreeWidget;
    a->setHeaderHidden(true);
    for (const char* t : {"uno", "due", "tre"})
        new QTreeWidgetItem(a, QStringList{QString::fromLatin1(t)});
    return a;
}

const CasoVista kViste[] = {{"list", Lista}, {"table", Tabella}, {"tree", Albero}};

} // namespace

TEST(SceltaRiga, TheKeyboardChoosesALineAsTheMouseDoes)
{
    for (const CasoVista& c : kViste) {
        SCOPED_TRACE(c.nome);
        FinestraConVista f(c.crea());
        // Tab into the view: the first line becomes current, not chosen.
        utente::Premi(Qt::Key_Tab);
        ASSERT_EQ(utente::Fuoco(), f.vista);
        EXPECT_TRUE(f.scelte.empty());
        utente::ClicRiga(f.vista, 0);
        EXPECT_EQ(f.scelte, (std::vector<int>{0}));
        utente::Premi(Qt::Key_Down);
        EXPECT_EQ(f.scelte, (std::vector<int>{0, 1}));
        utente::Premi(Qt::Key_Down);
        utente::Premi(Qt::Key_Up);
        EXPECT_EQ(f.scelte, (std::vector<int>{0, 1, 2, 1}));
        // A click on the line already chosen chooses it again, once.
        utente::ClicRiga(f.vista, 1);
        EXPECT_EQ(f.scelte, (std::vector<int>{0, 1, 2, 1, 1}));
        // Another line clicked: chosen once.
        utente::ClicRiga(f.vista, 2);
        EXPECT_EQ(f.scelte, (std::vector<int>{0, 1, 2, 1, 1, 2}));
    }
}

TEST(SceltaRiga, EmptyingOrRefillingTheViewChoosesNothing)
{
    FinestraConVista f(Lista());
    auto* lista = static_cast<QListWidget*>(f.vista);
    utente::ClicRiga(lista, 1);
    ASSERT_EQ(f.scelte, (std::vector<int>{1}));
    lista->clear();
    lista->addItems({QStringLiteral("quattro"), QStringLiteral("cinque")});
    EXPECT_EQ(f.scelte, (std::vector<int>{1}));
    // After a refill the same line number is a new choice.
    utente::ClicRiga(lista, 1);
    EXPECT_EQ(f.scelte, (std::vector<int>{1, 1}));
    // The program choosing a line is a choice, as the user's is.
    lista->setCurrentRow(0);
    EXPECT_EQ(f.scelte, (std::vector<int>{1, 1, 0}));
}
