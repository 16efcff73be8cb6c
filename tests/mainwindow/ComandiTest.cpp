// The command table and the opening of the program's windows.
#include "Supporto.h"

#include "mainwindow/BarraMenu.h"
#include "storage/QRB1.h"

#include <QAction>
#include <QMenuBar>
#include <QSet>
#include <stdexcept>

namespace zp {
namespace {

using test::ConFinestraPrincipale;
using test::FinestraProva;

// The keys whose row is modal and also demands that other windows be closed. The order here does
// not matter, because the test below sorts a copy before comparing. These 30 keys, the 128
// modeless ones and "z1" add up to the 159 rows of the table.
const QStringList modaliConRegola = {"a1", "a2", "a3", "b2", "b10", "c3", "c9", "h4", "h10", "e4",
                                     "e11", "e12", "e15", "e16", "e17", "amf6", "bmf5", "j3", "dj7", "ej5", "fj5", "kfj5",
                                     "o4", "o8", "v8", "v9", "v10", "v11", "v12", "v13"};

// The command keys as the user meets them in the bar: left to right, top to
// bottom, each sub-menu at the item that opens it.
void ChiaviMenu(const MenuBarra& m, QStringList& chiavi)
{
    // Walks the items depth first and appends to chiavi. A sub-menu item carries no command
    // itself: its key is looked up among the bar's menus and the match is expanded on the spot, so
    // its commands land between those of the neighbouring items. Items of other types add nothing.
    for (const VoceMenu& v : m.voci) {
        if (v.tipo == TipoVoceMenu::Comando)
            chiavi << QString::fromUtf8(v.chiave);
        else if (v.tipo == TipoVoceMenu::SottoMenu)
            for (const MenuBarra& s : TabellaBarraMenu())
                if (QLatin1String(s.chiave) == QLatin1String(v.chiave))
                    ChiaviMenu(s, chiavi);
    }
}

QStringList ChiaviBarra()
{
    // Only top-level menus start a walk. Sub-menus sit in the same table, so starting from them as
    // well would list their commands twice.
    QStringList chiavi;
    for (const MenuBarra& m : TabellaBarraMenu())
        if (!m.sottoMenu())
            ChiaviMenu(m, chiavi);
    return chiavi;
}

TEST(TabellaComandi, OneRowPerCommandItemInTheOrderOfTheBar)
{
    // "e17" and "dj8" (the expense paid from a fund) are the only keys that
    // no menu item carries.
    QStringList righe;
    for (const RigaComando& r : TabellaComandi())
        righe << QString::fromUtf8(r.chiave);
    // 159 rows less the two keys without a menu item leave 157, which must equal the bar's list in
    // content and in order.
    EXPECT_EQ(righe.size(), 159);
    // A missing "e17" cannot slip through: indexOf would give -1 on the left, while the right side
    // is never below 0.
    EXPECT_EQ(righe.indexOf(QStringLiteral("e17")), righe.indexOf(QStringLiteral("e8y")) + 1);
    EXPECT_EQ(righe.indexOf(QStringLiteral("dj8")), righe.indexOf(QStringLiteral("dj7")) + 1);
    // removeOne drops just the first match, so a second row with the same key would remain and
    // break the comparison with the bar.
    righe.removeOne(QStringLiteral("e17"));
    righe.removeOne(QStringLiteral("dj8"));
    EXPECT_EQ(righe, ChiaviBarra());
}

TEST(TabellaComandi, OpeningModesAndTheClosedWindowsRule)
{
    // Rows are sorted by two questions, modal or not and under the rule or not. Three groups keep
    // their keys, so that a failure names them; the modeless rows without the rule are only
    // counted.
    int nonModali = 0, nonModaliSenzaRegola = 0;
    QStringList modaliRegola, nonModaliRegola, modaliSenzaRegola;
    // A set merges equal names, so it reaches 159 entries only if no two rows share a window.
    QSet<QString> finestre;
    for (const RigaComando& r : TabellaComandi()) {
        const QString k = QString::fromUtf8(r.chiave);
        finestre.insert(QString::fromUtf8(r.finestra));
        nonModali += r.apertura == Apertura::NonModale;
        if (r.finestreChiuse)
            (r.apertura == Apertura::Modale ? modaliRegola : nonModaliRegola) << k;
        else if (r.apertura == Apertura::Modale)
            modaliSenzaRegola << k;
        else
            ++nonModaliSenzaRegola;
        // The grouping above treats whatever is not Modale as modeless, so a FinestraPropria row
        // would be filed wrongly without notice. This check rules that out.
        EXPECT_NE(r.apertura, Apertura::FinestraPropria) << r.chiave;
    }
    // 128 keys open modeless, none of them under the rule.
    EXPECT_EQ(nonModali, 128);
    // Equal to the count of modeless rows, which leaves none of them under the rule.
    EXPECT_EQ(nonModaliSenzaRegola, 128);
    modaliRegola.sort();
    QStringList attesi = modaliConRegola;
    attesi.sort();
    EXPECT_EQ(modaliRegola, attesi);
    EXPECT_EQ(nonModaliRegola, QStringList());
    // "z1" is the one modal command that may open over other windows;
    // AboutBoxOpensModallyOverOpenWindows exercises it.
    EXPECT_EQ(modaliSenzaRegola, QStringList{"z1"});
    // Every key opens a window of its own.
    EXPECT_EQ(finestre.size(), 159);
}

TEST(TabellaComandi, WindowsOfSelectedKeys)
{
    struct Caso {
        const char* chiave;
        const char* finestra;
    };
    const Caso casi[] = {
        {"a1", "SCELTA"},   {"b3a", "ELCOND"},    {"b6x", "REGCATASTO"}, {"c4", "REGTED"},
        {"c10", "Parges"},  {"h10a", "SITMOR"},   {"h11", "SITSCAD"},    {"e8y", "SITSCAFF3"},
        {"amf5", "STAPREV3"}, {"bmf3", "STASTRA2"}, {"bmf4", "STASTRA"}, {"aj2", "REGSPE"},
        {"cj2", "REGINC"},  {"dj7", "ANNMOVFO"},  {"dj8", "REGSPEFO"},  {"ej4", "SITCASSA"},   {"kfj4", "CU2015"},
        {"fj3", "STARA"},   {"o4", "ANNMOVC"},    {"g2a", "BOLL8"},      {"g5", "BOLL6"},
        {"p1a", "REGVISUAL"}, {"v2", "ZPWRITE"},  {"v4", "Foglio"},      {"v8", "cancella"},
        {"v10", "PASSW"},   {"v11", "BACK1"},     {"z1", "ABOUT"},
    };
    for (const Caso& c : casi) {
        const RigaComando* r = TrovaComando(QString::fromLatin1(c.chiave));
        // Ends the test on a missing key, because the next line dereferences r.
        ASSERT_NE(r, nullptr) << c.chiave;
        EXPECT_STREQ(r->finestra, c.finestra) << c.chiave;
    }
    // Keys are compared exactly.
    EXPECT_EQ(TrovaComando("A1"), nullptr);
    // The lookup does not trim: a trailing blank makes it a different key.
    EXPECT_EQ(TrovaComando("a1 "), nullptr);
    EXPECT_EQ(TrovaComando("mfs1"), nullptr);
    EXPECT_EQ(TrovaComando(""), nullptr);
}

class Comandi : public ConFinestraPrincipale {};

TEST_F(Comandi, ModelessCommandOpensAChildWindowOnce)
{
    // The factory has to be registered before the command runs, since a command whose window has
    // no factory does nothing.
    RegistraProva("VISUNITA");
    Esegui_comando("b1");
    auto* w = static_cast<FinestraProva*>(Finestra("VISUNITA"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("VISUNITA"));
    EXPECT_TRUE(osservazioni["VISUNITA"].figlia);
    EXPECT_FALSE(osservazioni["VISUNITA"].modale);
    ASSERT_NE(Cornice("VISUNITA"), nullptr);
    EXPECT_EQ(Cornice("VISUNITA")->mdiArea(), principale->AreaFinestre());
    // It keeps the size it was given, its frame around it.
    QCoreApplication::processEvents();
    // Checked after the pending events have run, so that a late resize by the frame or the area
    // would show up.
    EXPECT_EQ(w->size(), QSize(300, 120));
    // The text marks this very instance; finding it again later shows that the window was not
    // rebuilt.
    w->campo->setText("scritto");

    // Another window in front, then the same command again: the open
    // window comes back to the front with what it shows.
    RegistraProva("LISTAPC");
    Esegui_comando("b3");
    EXPECT_EQ(principale->AreaFinestre()->activeSubWindow(), Cornice("LISTAPC"));
    Esegui_comando("b1");
    EXPECT_EQ(Finestra("VISUNITA"), w);
    EXPECT_EQ(w->campo->text(), QStringLiteral("scritto"));
    EXPECT_EQ(principale->AreaFinestre()->activeSubWindow(), Cornice("VISUNITA"));
    // Three commands, but one creation of VISUNITA and two frames in the area: the repeated "b1"
    // only activated the existing one.
    EXPECT_EQ(osservazioni["VISUNITA"].creazioni, 1);
    EXPECT_EQ(principale->AreaFinestre()->subWindowList().size(), 2);
}

TEST_F(Comandi, ClosingUnloadsAndTheNextCommandLoadsAfresh)
{
    RegistraProva("REGSPE");
    Esegui_comando("aj2");
    static_cast<FinestraProva*>(Finestra("REGSPE"))->campo->setText("vecchio");
    Cornice("REGSPE")->close();
    // The checks on the unloaded state come after Scarica(), not straight after close().
    Scarica();
    EXPECT_EQ(Finestra("REGSPE"), nullptr);
    EXPECT_TRUE(principale->AreaFinestre()->subWindowList().isEmpty());

    Esegui_comando("aj2");
    auto* nuova = static_cast<FinestraProva*>(Finestra("REGSPE"));
    ASSERT_NE(nuova, nullptr);
    // The empty field and the creation count prove a fresh window. Comparing pointers would not,
    // since a new object may get the address of the old one.
    EXPECT_TRUE(nuova->campo->text().isEmpty());
    EXPECT_EQ(osservazioni["REGSPE"].creazioni, 2);

    // A window that closes itself takes its frame with it.
    nuova->close();
    Scarica();
    EXPECT_EQ(Finestra("REGSPE"), nullptr);
    EXPECT_TRUE(principale->AreaFinestre()->subWindowList().isEmpty());
}

TEST_F(Comandi, HiddenWindowStaysLoadedAndComesBack)
{
    RegistraProva("Foglio");
    Esegui_comando("v4");
    QWidget* foglio = Finestra("Foglio");
    foglio->hide();
    // Only the inner widget was hidden, yet its frame must follow. Otherwise an empty frame would
    // stay in the area.
    EXPECT_TRUE(Cornice("Foglio")->isHidden());
    // Just the main window is left in the count, although Foglio is still loaded.
    EXPECT_EQ(Conta_finestre_visibili(), 1);

    Esegui_comando("v4");
    EXPECT_EQ(Finestra("Foglio"), foglio);
    EXPECT_FALSE(Cornice("Foglio")->isHidden());
    EXPECT_EQ(Conta_finestre_visibili(), 2);
    EXPECT_EQ(osservazioni["Foglio"].creazioni, 1);
}

TEST_F(Comandi, ModalCommandRunsItsWindowToTheEnd)
{
    RegistraDialogo("APRICONDO");
    Esegui_comando("a2");
    // A reference, so it shows what was recorded during the command, at a time when the window
    // itself is already gone.
    const auto& o = osservazioni["APRICONDO"];
    EXPECT_EQ(o.creazioni, 1);
    EXPECT_TRUE(o.modale);
    EXPECT_FALSE(o.figlia);
    EXPECT_EQ(o.visibiliAlMostrare, 2); // the main window and itself
    // Returned only after the window closed, which unloaded it.
    EXPECT_EQ(Finestra("APRICONDO"), nullptr);
    Esegui_comando("a2");
    EXPECT_EQ(osservazioni["APRICONDO"].creazioni, 2);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Comandi, ModalPlainWindowWaitsUntilClosed)
{
    // Declared before the factory, because both the lambda and the window it builds keep the
    // address of this local.
    test::Osservazione o;
    RegistraFinestra("VARCONDO", InUso::Gestione, [&o]() -> QWidget* {
        ++o.creazioni;
        auto* w = new FinestraProva(&o);
        // The zero timer fires once the modal wait processes events. Without it nobody would close
        // the window and Esegui_comando would not return. With w as context, the call is dropped
        // if w is destroyed first.
        QTimer::singleShot(0, w, &QWidget::close);
        return w;
    });
    registrate.push_back("VARCONDO");
    Esegui_comando("b2");
    EXPECT_EQ(o.creazioni, 1);
    EXPECT_TRUE(o.modale);
    EXPECT_FALSE(o.figlia);
    EXPECT_EQ(Finestra("VARCONDO"), nullptr);
}

TEST_F(Comandi, EveryClosedWindowsCommandOpensWithOnlyTheMainWindow)
{
    // Factories are registered for the whole group first, with a dialog for modal rows and a plain
    // test window otherwise.
    for (const RigaComando& r : TabellaComandi())
        if (r.finestreChiuse)
            (r.apertura == Apertura::Modale) ? RegistraDialogo(r.finestra) : RegistraProva(r.finestra);
    for (const RigaComando& r : TabellaComandi()) {
        if (!r.finestreChiuse)
            continue;
        Esegui_comando(r.chiave);
        // contatore1 holds the visible windows found by the command: 1 is the main window alone.
        // It stays 1 from row to row only because the previous dialog has closed before the next
        // command starts.
        EXPECT_EQ(contatore1, 1) << r.chiave;
        EXPECT_EQ(osservazioni[r.finestra].creazioni, 1) << r.chiave;
        EXPECT_TRUE(osservazioni[r.finestra].modale) << r.chiave;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ContaBeep(), 0);
}

TEST_F(Comandi, ClosedWindowsCommandRefusedWhileAnotherWindowIsVisible)
{
    RegistraProva("VISUNITA");
    for (const RigaComando& r : TabellaComandi())
        if (r.finestreChiuse)
            (r.apertura == Apertura::Modale) ? RegistraDialogo(r.finestra) : RegistraProva(r.finestra);
    Esegui_comando("b1");

    // Visible, and also minimised: both count.
    for (bool ridotta : {false, true}) {
        if (ridotta)
            Cornice("VISUNITA")->showMinimized();
        for (const RigaComando& r : TabellaComandi()) {
            if (!r.finestreChiuse)
                continue;
            // Messages and beeps are reset for each command, so that the single box expected below
            // belongs to this key and not to an earlier one.
            boxes.clear();
            AzzeraBeep();
            Esegui_comando(r.chiave);
            // The main window plus VISUNITA, whose minimised frame still counts in the second
            // pass.
            EXPECT_EQ(contatore1, 2) << r.chiave;
            EXPECT_EQ(osservazioni[r.finestra].creazioni, 0) << r.chiave;
            ASSERT_EQ(boxes.size(), 1u) << r.chiave;
            EXPECT_EQ(boxes[0].testo, QStringLiteral("Tutte le finestre devono essere chiuse"));
            EXPECT_EQ(boxes[0].stile, 48);
            EXPECT_TRUE(boxes[0].titolo.isEmpty());
            EXPECT_GE(ContaBeep(), 1);
        }
    }
    // The refusals neither closed the blocking window nor restored it from its minimised state.
    EXPECT_NE(Finestra("VISUNITA"), nullptr);
    EXPECT_TRUE(Cornice("VISUNITA")->isMinimized());
}

TEST_F(Comandi, WhatCountsAsAVisibleWindow)
{
    EXPECT_EQ(Conta_finestre_visibili(), 1);
    // A visible window that is no child of the main window counts.
    QWidget propria;
    propria.show();
    EXPECT_EQ(Conta_finestre_visibili(), 2);
    propria.hide();
    // A loaded window never shown does not.
    QWidget nascosta;
    EXPECT_EQ(Conta_finestre_visibili(), 1);
    // Menus and tooltips are not windows.
    principale->Menu1()->actions().first()->menu()->popup(QPoint(10, 10));
    // An open popup menu is a visible top-level widget in Qt, so a plain count of those would give
    // 2 here.
    EXPECT_EQ(Conta_finestre_visibili(), 1);
    principale->Menu1()->actions().first()->menu()->hide();
    // The main window itself counts only while shown.
    principale->hide();
    EXPECT_EQ(Conta_finestre_visibili(), 0);
}

TEST_F(Comandi, FundMovementsCancellationOpensModallyUnderTheRule)
{
    RegistraDialogo("ANNMOVFO");
    RegistraProva("VISMOVFO");
    Esegui_comando("dj7");
    const auto& o = osservazioni["ANNMOVFO"];
    EXPECT_EQ(o.creazioni, 1);
    EXPECT_TRUE(o.modale);
    EXPECT_FALSE(o.figlia);
    EXPECT_EQ(o.visibiliAlMostrare, 2); // the main window and itself
    EXPECT_EQ(Finestra("ANNMOVFO"), nullptr);
    EXPECT_TRUE(boxes.empty());

    // With a fund's movements shown, the cancellation is refused.
    Esegui_comando("dj5");
    ASSERT_NE(Finestra("VISMOVFO"), nullptr);
    Esegui_comando("dj7");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].testo, QStringLiteral("Tutte le finestre devono essere chiuse"));
    // o refers to the live record, so an unchanged 1 after the second "dj7" means the dialog was
    // not even created.
    EXPECT_EQ(o.creazioni, 1);
}

TEST_F(Comandi, AboutBoxOpensModallyOverOpenWindows)
{
    RegistraProva("STEC");
    RegistraDialogo("ABOUT");
    Esegui_comando("h6");
    Esegui_comando("z1");
    EXPECT_EQ(osservazioni["ABOUT"].creazioni, 1);
    EXPECT_TRUE(osservazioni["ABOUT"].modale);
    // The main window, STEC and the box itself.
    EXPECT_EQ(osservazioni["ABOUT"].visibiliAlMostrare, 3);
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(Finestra("STEC"), nullptr);
}

TEST_F(Comandi, CommandsWithoutTheirWindowDoNothing)
{
    RegistraProva("STEC");
    Esegui_comando("h6");
    // Baseline taken with STEC open, so that the loop can be shown to add no frame.
    const int sotto = principale->AreaFinestre()->subWindowList().size();
    // Unregistered windows (a closed-windows one too, with a window open),
    // unknown keys and sub-menu keys: nothing shown, nothing said.
    for (const char* chiave : {"b10", "a1", "v11", "zz9", "mfs1", ""})
        Esegui_comando(QString::fromLatin1(chiave));
    // "a1" is under the closed-windows rule and STEC is open, yet no refusal appears: a missing
    // factory ends the command before the rule gets to speak.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ContaBeep(), 0);
    EXPECT_EQ(principale->AreaFinestre()->subWindowList().size(), sotto);
    EXPECT_EQ(Conta_finestre_visibili(), 2);
}

TEST_F(Comandi, MenuClickReachesTheTable)
{
    RegistraProva("REGTAB");
    QAction* c1 = TrovaVoceMenu(principale->Menu1(), "mc", "c1");
    ASSERT_NE(c1, nullptr);
    // trigger() fires the action as a click would, so this covers the wiring from menu to command
    // that direct calls to Esegui_comando skip.
    c1->trigger();
    EXPECT_NE(Finestra("REGTAB"), nullptr);
    EXPECT_TRUE(osservazioni["REGTAB"].figlia);
}

TEST_F(Comandi, WindowThatFailsToLoadIsReported)
{
    // The factory throws instead of returning a window. The exception must be caught inside the
    // command, and its text becomes the message shown.
    RegistraFinestra("REGTED", InUso::Condominio, []() -> QWidget* { throw std::runtime_error("Archivio non disponibile"); });
    registrate.push_back("REGTED");
    Esegui_comando("c4");
    EXPECT_EQ(Finestra("REGTED"), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].testo, QStringLiteral("Archivio non disponibile"));
    EXPECT_EQ(boxes[0].titolo, QStringLiteral("Errore"));
    EXPECT_GE(ContaBeep(), 1);
    // Back to the main window alone: the failed load leaves no frame behind.
    EXPECT_EQ(Conta_finestre_visibili(), 1);
}

TEST_F(Comandi, ReplacingAFactoryKeepsTheOpenWindow)
{
    RegistraProva("RUBRICA");
    Esegui_comando("v5");
    QWidget* prima = Finestra("RUBRICA");
    // Registers the same name again while its window is open. The next command must find the
    // loaded window first, so the new factory is not called and the count stays at 1.
    RegistraProva("RUBRICA");
    Esegui_comando("v5");
    EXPECT_EQ(Finestra("RUBRICA"), prima);
    EXPECT_EQ(osservazioni["RUBRICA"].creazioni, 1);
}

} // namespace
} // namespace zp
