// The menu bar: its menus, items and separators in order, and the bar the
// main window builds from them.
#include "mainwindow/BarraMenu.h"

#include <QAction>
#include <QMenu>
#include <functional>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <gtest/gtest.h>

namespace zp {
namespace {

// One expected row per menu, compared by position with the real table, so a menu that is added,
// dropped or moved must change at the same place here.
struct AttesoMenu {
    const char* chiave;
    const char* didascalia; // empty for a sub-menu
    int comandi;
    int separatori;
    // Sub-menu items are counted apart from commands: "mj" has 4 commands and 7 sub-menu items, so
    // 11 entries.
    int sottoMenu;
    const char* prima; // key of the first entry (a sub-menu's key for a sub-menu item)
    // Last by position, not by number: "me" ends with "e8y" although it also holds "e15" and
    // "e16".
    const char* ultima;
};

// The bar, menu by menu, in the order the menus are added.
const AttesoMenu attesi[] = {
    {"ma", "Archivi", 3, 2, 0, "a1", "a3"},
    {"mb", "Condominio", 13, 7, 0, "b1", "b10"},
    {"mc", "Parametri", 10, 5, 0, "c1", "c10"},
    {"md", "Condòmini", 18, 1, 0, "h1", "h16"},
    {"me", "Fornitori", 18, 1, 0, "e1", "e8y"},
    {"mf", "Bilancio", 0, 0, 3, "mfs1", "mfs3"},
    {"mfs1", "", 6, 0, 0, "amf1", "amf6"},
    {"mfs2", "", 5, 0, 0, "bmf1", "bmf5"},
    {"mfs3", "", 2, 0, 0, "cmf1", "cmf2"},
    {"mj", "Contabilità", 4, 0, 7, "mjs1", "j4"},
    {"mjs1", "", 8, 0, 0, "aj2", "aj9"},
    {"mjs2", "", 4, 0, 0, "bj2", "bj5"},
    {"mjs3", "", 6, 0, 0, "cj2", "cj5"},
    {"mjs4", "", 7, 0, 0, "dj2", "dj9"},
    {"mjs5", "", 5, 0, 0, "ej1", "ej5"},
    {"mjs6", "", 9, 2, 0, "kfj1", "fj5"},
    {"mjs7", "", 2, 0, 0, "gj1", "gj2"},
    {"mi", "Conti correnti", 9, 0, 0, "o1", "o9"},
    {"mg", "Bollettini", 8, 0, 0, "g1", "g7"},
    {"mp", "Moduli", 3, 0, 0, "p1", "p2"},
    {"mv", "Varie", 16, 4, 0, "v1", "v13"},
    {"mz", "?", 1, 0, 0, "z1", "z1"},
};

// Returns the first entry that is not a separator, or the last one when `ultimo` is true. The
// pointer leads into the menu's own list, so it lasts only as long as that list.
const VoceMenu* Primo(const MenuBarra& m, bool ultimo)
{
    const VoceMenu* trovata = nullptr;
    for (const VoceMenu& v : m.voci) {
        if (v.tipo == TipoVoceMenu::Separatore)
            continue;
        if (!ultimo)
            return &v;
        // Overwritten at each entry that is not a separator, so when the loop ends it holds the
        // last of them. It stays null if the menu has none.
        trovata = &v;
    }
    return trovata;
}

// Position of a command key in its menu, counting every entry.
int Posizione(const QString& chiave, QString* menu = nullptr)
{
    // Menus are searched in table order and the first match wins, which is unambiguous because
    // KeysAreUniqueAndWellFormed keeps command keys unique. A sub-menu's key gives -1, since only
    // command entries are matched.
    for (const MenuBarra& m : TabellaBarraMenu())
        for (size_t i = 0; i < m.voci.size(); ++i)
            if (chiave == QLatin1String(m.voci[i].chiave) && m.voci[i].tipo == TipoVoceMenu::Comando) {
                // Written only on a match, so after a -1 the caller's string is as it was.
                if (menu)
                    *menu = QString::fromUtf8(m.chiave);
                // Separators and sub-menu items take up positions too, so two results can be
                // compared only when both keys are in the same menu.
                return static_cast<int>(i);
            }
    return -1;
}

TEST(BarraMenu, MenusInOrderWithTheirCountsAndEnds)
{
    const auto& tabella = TabellaBarraMenu();
    // Fatal on purpose: the loop indexes `attesi` with the table's index, and a longer table would
    // read past the end of the array.
    ASSERT_EQ(tabella.size(), std::size(attesi));
    for (size_t i = 0; i < tabella.size(); ++i) {
        const MenuBarra& m = tabella[i];
        const AttesoMenu& a = attesi[i];
        SCOPED_TRACE(a.chiave);
        EXPECT_STREQ(m.chiave, a.chiave);
        EXPECT_STREQ(m.didascalia, a.didascalia);
        int comandi = 0, separatori = 0, sotto = 0;
        for (const VoceMenu& v : m.voci) {
            // Each comparison adds 0 or 1, so one pass over the entries fills the three counters.
            comandi += v.tipo == TipoVoceMenu::Comando;
            separatori += v.tipo == TipoVoceMenu::Separatore;
            sotto += v.tipo == TipoVoceMenu::SottoMenu;
        }
        EXPECT_EQ(comandi, a.comandi);
        EXPECT_EQ(separatori, a.separatori);
        EXPECT_EQ(sotto, a.sottoMenu);
        EXPECT_STREQ(Primo(m, false)->chiave, a.prima);
        EXPECT_STREQ(Primo(m, true)->chiave, a.ultima);
        // No separator at either end of a menu, and never two in a row.
        EXPECT_NE(m.voci.front().tipo, TipoVoceMenu::Separatore);
        EXPECT_NE(m.voci.back().tipo, TipoVoceMenu::Separatore);
        // Starts at 1 because each entry is compared with the one before it.
        for (size_t k = 1; k < m.voci.size(); ++k)
            EXPECT_FALSE(m.voci[k].tipo == TipoVoceMenu::Separatore && m.voci[k - 1].tipo == TipoVoceMenu::Separatore);
    }
}

// Totals written out separately from `attesi`, so an entry added to the table must be counted here
// as well as in its menu's row.
TEST(BarraMenu, TotalsOfTheBar)
{
    int bar = 0, sotto = 0, comandi = 0, separatori = 0;
    for (const MenuBarra& m : TabellaBarraMenu()) {
        (m.sottoMenu() ? sotto : bar) += 1;
        for (const VoceMenu& v : m.voci) {
            comandi += v.tipo == TipoVoceMenu::Comando;
            separatori += v.tipo == TipoVoceMenu::Separatore;
        }
    }
    // 12 bar menus and 10 sub-menus make the 22 rows of `attesi`.
    EXPECT_EQ(bar, 12);
    EXPECT_EQ(sotto, 10);
    EXPECT_EQ(comandi, 157);
    // 2+7+5+1+1 in the first five menus, 2 in "mjs6" and 4 in "mv".
    EXPECT_EQ(separatori, 22);
}

TEST(BarraMenu, KeysAreUniqueAndWellFormed)
{
    // Menu keys and command keys share one set, so a command may not reuse a menu's key either.
    QSet<QString> viste;
    // An "m", at least one more letter, then optional digits: "mfs1" and "ma" match, "m1" does
    // not.
    const QRegularExpression menu(QStringLiteral("^m[a-z]+[0-9]*$"));
    // One to three letters, a number and an optional final letter, as in "kfj5", "cj2a" or "e8y".
    // "mfs1" fits this pattern too, so the patterns alone don't keep the two kinds of key apart;
    // the shared set does.
    const QRegularExpression comando(QStringLiteral("^[a-z]{1,3}[0-9]+[a-z]?$"));
    for (const MenuBarra& m : TabellaBarraMenu()) {
        const QString k = QString::fromUtf8(m.chiave);
        EXPECT_TRUE(menu.match(k).hasMatch()) << k.toStdString();
        // Looked up before it is inserted; the other way round, each key would count as its own
        // duplicate.
        EXPECT_FALSE(viste.contains(k)) << k.toStdString();
        viste.insert(k);
        for (const VoceMenu& v : m.voci) {
            // A sub-menu item is skipped because its key repeats that of the menu it opens, which
            // is already checked as a menu key.
            if (v.tipo != TipoVoceMenu::Comando)
                continue;
            const QString c = QString::fromUtf8(v.chiave);
            EXPECT_TRUE(comando.match(c).hasMatch()) << c.toStdString();
            EXPECT_FALSE(viste.contains(c)) << c.toStdString();
            viste.insert(c);
        }
    }
}

TEST(BarraMenu, SubMenusFollowTheMenuThatOpensThem)
{
    // Each sub-menu item names a sub-menu that comes after its menu, in the
    // order of the items; no sub-menu is left without an item.
    const auto& tabella = TabellaBarraMenu();
    QStringList aperti;
    for (size_t i = 0; i < tabella.size(); ++i) {
        // Keys of the sub-menus this one menu opens, in item order. "mf" is at index 5, so its
        // three must be at 6, 7 and 8; "mj" is at 9, so its seven fill 10 to 16.
        QStringList daQui;
        for (const VoceMenu& v : tabella[i].voci)
            if (v.tipo == TipoVoceMenu::SottoMenu)
                daQui << QString::fromUtf8(v.chiave);
        for (int j = 0; j < daQui.size(); ++j) {
            // Must stop the test before the next lines index the table, in case a menu near the
            // end names more sub-menus than there are rows left.
            ASSERT_LT(i + 1 + j, tabella.size());
            EXPECT_EQ(QString::fromUtf8(tabella[i + 1 + j].chiave), daQui[j]);
            EXPECT_TRUE(tabella[i + 1 + j].sottoMenu());
        }
        aperti << daQui;
    }
    // Ten names here against the ten sub-menus counted in TotalsOfTheBar: with unique menu keys,
    // each sub-menu has exactly one item that opens it.
    EXPECT_EQ(aperti, (QStringList{"mfs1", "mfs2", "mfs3", "mjs1", "mjs2", "mjs3", "mjs4", "mjs5", "mjs6", "mjs7"}));
}

TEST(BarraMenu, KeysOutOfNumericOrderKeepTheMenuOrder)
{
    // Each row: keys that stand top to bottom in this order in one menu.
    const std::vector<std::vector<const char*>> ordini = {
        {"b8", "b6x", "b7x", "b9"},
        {"h10", "h10a", "h11", "h11x", "h12"},
        {"e15", "e16", "e8y"},
        {"v4y", "v7x", "v7", "v5", "v6", "v8"},
        {"cj3", "cj2a", "cj3a", "cj4"},
        {"kfj5", "kfj4", "fj1"},
        {"dj7", "dj9"},
    };
    for (const auto& ordine : ordini) {
        QString menuPrimo;
        // The first key fixes both the menu and the starting position for its row. Were it
        // missing, -1 would let any later position pass, hence the fatal check.
        int precedente = Posizione(QString::fromLatin1(ordine[0]), &menuPrimo);
        ASSERT_GE(precedente, 0) << ordine[0];
        for (size_t i = 1; i < ordine.size(); ++i) {
            QString menu;
            const int p = Posizione(QString::fromLatin1(ordine[i]), &menu);
            // An unknown key leaves this fresh string empty and gives -1, so both checks report
            // it.
            EXPECT_EQ(menu, menuPrimo) << ordine[i];
            // Only the relative order counts: other entries may stand between two keys of a row.
            EXPECT_GT(p, precedente) << ordine[i];
            precedente = p;
        }
    }
    QString menu;
    // Index 4 is "me", with 18 commands and 1 separator: 19 entries, so "e8y" must be at position
    // 18.
    EXPECT_EQ(Posizione(QStringLiteral("e8y"), &menu), static_cast<int>(TabellaBarraMenu()[4].voci.size()) - 1);
    EXPECT_EQ(menu, QStringLiteral("me"));
}

TEST(BarraMenu, CaptionsOfSelectedItems)
{
    struct Caso {
        const char* chiave;
        const char* didascalia;
    };
    const Caso casi[] = {
        {"a1", "Scelta condominio"},
        {"b1", "Visualizzazione scheda unità"},
        {"b7x", "Stampa registro anagrafica condominiale"},
        {"c4", "Ripartizione tabelle supercondominio"},
        {"h13", "Inserimento credito prec. gestione nel bil. preventivo"},
        {"e7", "Elenco fornitori con fatturato maggiore di ..."},
        {"cj2a", "Reg. incasso da riferimento e stampa bollettino"},
        {"fj3", "(precedente) Riepilogo per mod. 770"},
        {"v2", "ZeplanoWrite"},
        {"z1", "Guida - Informazioni su ..."},
    };
    for (const Caso& c : casi) {
        // Without this flag a key missing from the table would compare nothing, and the case would
        // pass.
        bool trovato = false;
        for (const MenuBarra& m : TabellaBarraMenu())
            for (const VoceMenu& v : m.voci)
                if (v.tipo == TipoVoceMenu::Comando && QLatin1String(v.chiave) == QLatin1String(c.chiave)) {
                    EXPECT_STREQ(v.didascalia, c.didascalia);
                    trovato = true;
                }
        EXPECT_TRUE(trovato) << c.chiave;
    }
}

TEST(BarraMenu, AccessKeys)
{
    struct Caso {
        const char* didascalia;
        char tasto;
        const char* atteso;
    };
    // The letter is sought without regard to case, first at the start of a word and then inside
    // one: 's' marks "spese", not the "s" in "Registrazione", while 'D' has only the middle of
    // "Condòmini". A literal "&" is doubled so that it is shown, and a letter of 0 or one not in
    // the caption adds no mark.
    const Caso casi[] = {
        {"Archivi", 'A', "&Archivi"},
        {"Condòmini", 'D', "Con&dòmini"},
        {"Conti correnti", 'N', "Co&nti correnti"},
        {"?", '?', "&?"},
        {"Copia & incolla", 'i', "Copia && &incolla"},
        {"Copia & incolla", 'p', "Co&pia && incolla"},
        {"Registrazione spese individuali", 's', "Registrazione &spese individuali"},
        {"Elenco", 0, "Elenco"},
        {"Elenco", 'z', "Elenco"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(DidascaliaConTasto(QString::fromUtf8(c.didascalia), c.tasto), QString::fromUtf8(c.atteso)) << c.didascalia;

    const std::vector<char> tasti = TastiAccesso({"Registrazione", "Variazione", "Visualizzazione", "Stampa", "Stampa elenco", "Situazione", "xx"});
    // Each caption takes the first free letter, word beginnings first. "Visualizzazione" finds 'v'
    // taken and gets 'i'; "Stampa elenco" finds 's' taken and gets the 'e' of its second word;
    // "Situazione" finds 's' and 'i' taken and gets 't'.
    EXPECT_EQ(tasti, (std::vector<char>{'r', 'v', 'i', 's', 'e', 't', 'x'}));
    // The second "ab" finds both its letters taken and gets 0, which stands for no access key.
    EXPECT_EQ(TastiAccesso({"ab", "ba", "ab"}), (std::vector<char>{'a', 'b', 0}));
}

// The built bar.
class BarraCostruita : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test framework makes a new fixture for each test, so each starts with its own bar
        // and an empty `cliccate`. The callback records keys in the order they are sent.
        Crea_barra_menu(&barra, [this](const QString& k) { cliccate << k; });
    }
    QMenuBar barra;
    QStringList cliccate;
};

TEST_F(BarraCostruita, BarShowsTheTwelveMenusWithAccessKeys)
{
    QStringList titoli, mostrati;
    for (QAction* a : barra.actions()) {
        titoli << a->text();
        mostrati << QString(a->text()).remove(QLatin1Char('&'));
    }
    EXPECT_EQ(mostrati, (QStringList{"Archivi", "Condominio", "Parametri", "Condòmini", "Fornitori", "Bilancio",
                                     "Contabilità", "Conti correnti", "Bollettini", "Moduli", "Varie", "?"}));
    QSet<QChar> tasti;
    for (const QString& t : titoli) {
        const qsizetype i = t.indexOf(QLatin1Char('&'));
        // Each bar menu must have a mark; the fatal check also protects the read of the character
        // after it.
        ASSERT_GE(i, 0) << t.toStdString();
        tasti.insert(t[i + 1].toLower());
    }
    // A set drops repeats, so twelve entries mean that no two menus of the bar share a letter,
    // upper or lower case.
    EXPECT_EQ(tasti.size(), 12);
}

TEST_F(BarraCostruita, EveryMenuMatchesItsTable)
{
    for (const MenuBarra& m : TabellaBarraMenu()) {
        QMenu* menu = TrovaMenu(&barra, QString::fromUtf8(m.chiave));
        ASSERT_NE(menu, nullptr) << m.chiave;
        const QList<QAction*> azioni = menu->actions();
        // Actions and table entries are then paired by index, separators included, so the sizes
        // must agree first.
        ASSERT_EQ(azioni.size(), static_cast<qsizetype>(m.voci.size())) << m.chiave;
        QSet<QChar> tasti;
        for (size_t i = 0; i < m.voci.size(); ++i) {
            const VoceMenu& v = m.voci[i];
            QAction* a = azioni[static_cast<qsizetype>(i)];
            EXPECT_EQ(a->isSeparator(), v.tipo == TipoVoceMenu::Separatore);
            if (v.tipo == TipoVoceMenu::Separatore)
                continue;
            QString testo = a->text();
            const qsizetype amp = testo.indexOf(QLatin1Char('&'));
            // An item may have no mark when its letters are all taken; its text must then equal
            // the caption as it stands.
            if (amp >= 0) {
                const QChar t = testo[amp + 1].toLower();
                EXPECT_FALSE(tasti.contains(t)) << m.chiave << " " << testo.toStdString();
                tasti.insert(t);
                testo.remove(amp, 1);
            }
            EXPECT_EQ(testo, QString::fromUtf8(v.didascalia));
            EXPECT_TRUE(a->isEnabled());
            EXPECT_TRUE(a->icon().isNull());
            if (v.tipo == TipoVoceMenu::Comando) {
                // The command key travels in the action's data, while a sub-menu item leaves that
                // empty and its key is the object name of the menu it opens.
                EXPECT_EQ(a->data().toString(), QString::fromUtf8(v.chiave));
                EXPECT_EQ(a->menu(), nullptr);
            } else {
                ASSERT_NE(a->menu(), nullptr);
                EXPECT_EQ(a->menu()->objectName(), QString::fromUtf8(v.chiave));
                EXPECT_TRUE(a->data().toString().isEmpty());
            }
        }
    }
}

// In every menu, sub-menus included, each item's underlined letter, typed
// in the open menu, picks that item and no other (no two items of a menu
// share a letter): a command item sends its
// key, a sub-menu item opens its sub-menu. The letter is underlined at the
// beginning of a word whenever a word of the caption begins with it.
TEST_F(BarraCostruita, EveryItemsAltLetterPicksItInItsMenu)
{
    for (const MenuBarra& m : TabellaBarraMenu()) {
        SCOPED_TRACE(m.chiave);
        QMenu* menu = TrovaMenu(&barra, QString::fromUtf8(m.chiave));
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            const QString testo = a->text();
            SCOPED_TRACE(testo.toStdString());
            // The result is Alt plus the letter; further down only the key is sent, without Alt,
            // because an open menu answers to the bare letter.
            const QKeySequence lettera = QKeySequence::mnemonic(testo);
            // (An item whose letters are all taken in its menu has none.)
            if (lettera.isEmpty())
                continue;
            const qsizetype segno = testo.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            ASSERT_GE(segno, 0);
            const QChar marcata = testo[segno + 1].toLower();
            // The caption as the user sees it. Doubled ampersands are set aside as a control
            // character first, or removing the marks would delete them too; that character is no
            // letter or digit, so it still separates words.
            const QString mostrato = QString(testo).replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
            const bool a_inizio = segno == 0 || !testo[segno - 1].isLetterOrNumber();
            // Letters are matched by Unicode class, so the "m" after the "ò" of "Condòmini" does
            // not count as the beginning of a word. Escaping keeps a mark such as "?" from acting
            // as pattern syntax.
            const bool parola_con_lettera =
                QRegularExpression(QStringLiteral("(^|[^\\p{L}\\p{N}])") + QRegularExpression::escape(QString(marcata)),
                                   QRegularExpression::CaseInsensitiveOption)
                    .match(mostrato)
                    .hasMatch();
            // A mark inside a word passes only if no word begins with that letter, as with the 'i'
            // of "Visualizzazione".
            EXPECT_TRUE(a_inizio || !parola_con_lettera);

            // Emptied for each item, so the comparison below sees only what this one key press
            // sent.
            cliccate.clear();
            // Unlike exec(), popup() returns at once, so the test can go on to send the key; the
            // events are processed first to let the menu appear.
            menu->popup(QPoint(10, 10));
            QApplication::processEvents();
            QTest::keyClick(menu, lettera[0].key());
            QApplication::processEvents();
            if (a->menu() != nullptr) {
                EXPECT_TRUE(a->menu()->isVisible());
                a->menu()->hide();
            } else {
                // The whole list is compared, so a key sent twice, or another item's key as well,
                // fails too.
                EXPECT_EQ(cliccate, QStringList{a->data().toString()});
            }
            menu->hide();
            QApplication::processEvents();
        }
    }
}

// Opening a menu from the bar gives it its items, sub-menus included, the
// same ones the table lists, without any look-up by key.
TEST_F(BarraCostruita, AMenuOpenedFromTheBarHasItsItems)
{
    // Holds pointers to the table's own elements, so the table must outlive this map.
    QHash<QString, const MenuBarra*> tabella;
    for (const MenuBarra& m : TabellaBarraMenu())
        tabella.insert(QString::fromUtf8(m.chiave), &m);
    // A std::function because the lambda calls itself for sub-menus. A fatal check inside it ends
    // only that call, not the whole test.
    std::function<void(QMenu*)> apri = [&](QMenu* menu) {
        menu->popup(QPoint(10, 10));
        // Gives null for a menu whose object name is no key of the table, which the next check
        // reports.
        const MenuBarra* m = tabella.value(menu->objectName());
        ASSERT_NE(m, nullptr) << menu->objectName().toStdString();
        const QList<QAction*> azioni = menu->actions();
        ASSERT_EQ(azioni.size(), static_cast<qsizetype>(m->voci.size())) << m->chiave;
        for (size_t i = 0; i < m->voci.size(); ++i) {
            QAction* a = azioni[static_cast<qsizetype>(i)];
            if (m->voci[i].tipo == TipoVoceMenu::Comando)
                EXPECT_EQ(a->data().toString(), QString::fromUtf8(m->voci[i].chiave));
        }
        // Closed before its sub-menus are opened in turn, so the walk has one menu open at a time.
        menu->hide();
        for (QAction* a : azioni)
            if (a->menu() != nullptr)
                apri(a->menu());
    };
    ASSERT_EQ(barra.actions().size(), 12);
    for (QAction* a : barra.actions())
        apri(a->menu());
    // Opened again, a menu keeps the same items.
    QMenu* mj = barra.actions().at(6)->menu();
    apri(mj);
    // The sub-menus are direct children of the menu that opens them. Still seven after a second
    // opening means that none was created again.
    EXPECT_EQ(mj->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 7);
}

TEST_F(BarraCostruita, ClickSendsTheItemKeyOnly)
{
    // Triggering the action stands for the click, with no menu opened. The item is reached through
    // "mjs6", the sub-menu that holds it, not through "mj".
    TrovaVoceMenu(&barra, "mjs6", "kfj4")->trigger();
    TrovaVoceMenu(&barra, "mb", "b3a")->trigger();
    // A sub-menu item carries no key and sends nothing.
    TrovaMenu(&barra, "mf")->actions().first()->trigger();
    // Three triggers but two keys, in the order they were sent: the sub-menu item added nothing.
    EXPECT_EQ(cliccate, (QStringList{"kfj4", "b3a"}));
}

TEST_F(BarraCostruita, FindAndSwitchAnItem)
{
    QAction* c4 = TrovaVoceMenu(&barra, "mc", "c4");
    ASSERT_NE(c4, nullptr);
    EXPECT_TRUE(c4->isEnabled());
    EXPECT_TRUE(AbilitaVoceMenu(&barra, "mc", "c4", false));
    // Read through the pointer found earlier, which shows that the switch acts on the bar's own
    // action.
    EXPECT_FALSE(c4->isEnabled());
    EXPECT_TRUE(AbilitaVoceMenu(&barra, "mc", "c4", true));
    EXPECT_TRUE(c4->isEnabled());

    // The item belongs to "mc" only; unknown keys find nothing.
    EXPECT_EQ(TrovaVoceMenu(&barra, "mb", "c4"), nullptr);
    // Keys are matched whole: "c44" does not find "c4".
    EXPECT_EQ(TrovaVoceMenu(&barra, "mc", "c44"), nullptr);
    EXPECT_EQ(TrovaVoceMenu(&barra, "mx", "c4"), nullptr);
    // "mfs1" does stand in "mf", but as a sub-menu item, and the look-up returns commands only.
    EXPECT_EQ(TrovaVoceMenu(&barra, "mf", "mfs1"), nullptr);
    // The result tells whether the item was found, not its new state: switching "c4" off above
    // returned true.
    EXPECT_FALSE(AbilitaVoceMenu(&barra, "mc", "zz", false));
    // Items of a sub-menu are found through the sub-menu's key.
    EXPECT_NE(TrovaVoceMenu(&barra, "mfs2", "bmf5"), nullptr);
}

} // namespace
} // namespace zp
