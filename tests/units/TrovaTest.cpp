// The search of a person's units: which units a person is found in, the
// lines and the heading with and without buildings, the choice of a name.
#include "units/TROVA.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "units/FinestreUnita.h"
#include "units/FixtureUnita.h"
#include "units/Unita.h"
#include "support/ClicFinestra.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MostraPerClic;
using zp::test::ScegliDallElenco;
using zp::test::ScegliScrivendo;

namespace {

// Fills the store with seven people and three units, then opens the TROVA window, chooses a name
// and compares the keys of the units listed. Those keys are read from the end of the visible
// lines, so the line format and the search are tested together. The kind of condominium comes from
// the global rec_condo, which must be set before a window is built. The last tests leave the list
// aside: one calls the matching function directly, the other opens windows through the main
// window's commands.
const QString kTrovaRossi = QStringLiteral("00052");
const QString kTrovaBianchi = QStringLiteral("00053");
const QString kTrovaVerdi = QStringLiteral("00054");
const QString kTrovaNeri = QStringLiteral("00055");
const QString kGialli = QStringLiteral("00056");
const QString kBlu = QStringLiteral("00057");
const QString kViola = QStringLiteral("00058");

// Holds the shared data and the helpers that choose a name and read the result. The keys of the
// people follow the order of insertion, not the alphabet, so an ordering by name cannot be
// confused with one by key.
class TrovaTest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        // Four units are declared but only three get a record, so a search running through the
        // units meets a gap at 01002 and has to carry on to 01003 and 01004.
        rec_condo.unita_per_edificio[1] = 4;
        MettiPersona(kTrovaRossi, "Rossi Mario");
        MettiPersona(kTrovaBianchi, "Bianchi Anna");
        MettiPersona(kTrovaVerdi, "Verdi Luca");
        MettiPersona(kTrovaNeri, "Neri Paolo");
        MettiPersona(kGialli, "Gialli Sara");
        MettiPersona(kBlu, "Blu Carla");
        MettiPersona(kViola, "Viola Ugo");
        // Unit 1: Rossi owner and co-owner, Verdi tenant.
        // Unit 2: no record.
        // Unit 3: Bianchi owner, Rossi tenant, Neri the last co-owner,
        //         Gialli new tenant and Blu new owner with no change flagged.
        // Unit 4: Bianchi owner, no tenant.
        DatiUnita tre = Unita("Negozio", "B", "T", "3", kTrovaBianchi, kTrovaRossi);
        // Index 50 makes a loop over the co-owners that stops one place early miss Neri, who is
        // named nowhere else.
        tre.codici_comproprietari[50] = kTrovaNeri.toStdString();
        tre.codice_nuovo_inquilino = kGialli.toStdString();
        tre.codice_nuovo_proprietario = kBlu.toStdString();
        DatiUnita uno = Unita("Appartamento", "A", "1", "11", kTrovaRossi, kTrovaVerdi);
        uno.codici_comproprietari[1] = kTrovaRossi.toStdString();
        Metti("edi", QStringLiteral("01001"), uno);
        Metti("edi", QStringLiteral("01003"), tre);
        Metti("edi", QStringLiteral("01004"), Unita("Box", "", "S1", "4", kTrovaBianchi, QString()));
    }

    // The succession flags and the co-owners keep their defaults, and the building is fixed to
    // "01"; a unit of another building must have codice_edificio replaced afterwards.
    static DatiUnita Unita(const char* descrizione, const char* scala, const char* piano, const char* interno,
                           const QString& proprietario, const QString& inquilino)
    {
        DatiUnita u;
        u.codice_edificio = "01";
        u.descrizione = descrizione;
        u.scala = scala;
        u.piano = piano;
        u.interno = interno;
        u.codice_proprietario = proprietario.toStdString();
        u.codice_inquilino = inquilino.toStdString();
        return u;
    }

    // Relies on each line ending with the five-character key of its unit.
    static QStringList Chiavi(const QListWidget* lista)
    {
        QStringList chiavi;
        for (int i = 0; i < lista->count(); ++i)
            chiavi << lista->item(i)->text().right(5);
        return chiavi;
    }

    // The name chosen in the open list of names.
    static void Scegli(TROVA& w, const QString& nome)
    {
        // A fatal assertion in a helper ends the helper, not the test that called it, so after a
        // failed choice the later checks still run and fail too.
        ScegliDallElenco(w.Nomi(), nome);
        ASSERT_EQ(w.Nomi()->currentText(), nome);
    }
};

} // namespace

TEST_F(TrovaTest, APersonFindsEveryUnitOfHisOnceInKeyOrder)
{
    struct Caso {
        const char* nome;
        QStringList chiavi;
        const char* perche;
    };
    // The rows cover the roles by which a unit can name a person. Rossi matches unit 1 twice, as
    // owner and as co-owner, and must still appear there once.
    const Caso casi[] = {
        {"Rossi Mario", {"01001", "01003"}, "owner and co-owner of one unit (listed once), tenant of another"},
        {"Bianchi Anna", {"01003", "01004"}, "owner of two units"},
        {"Verdi Luca", {"01001"}, "tenant"},
        {"Neri Paolo", {"01003"}, "named only among the co-owners, at the last place"},
        {"Gialli Sara", {"01003"}, "new tenant, no change flagged"},
        {"Blu Carla", {"01003"}, "new owner, no change flagged"},
        {"Viola Ugo", {}, "attached to no unit"},
    };
    MessaggiRegistrati msg;
    TROVA w;
    MostraPerClic(&w);
    EXPECT_EQ(w.Elenco()->count(), 0) << "no name is chosen at the opening";
    // One window serves all the names in turn. Viola comes last, after a search that found 01003,
    // so an empty result also shows that the former lines are gone.
    for (const Caso& c : casi) {
        // The list of the previous name is emptied before the new search.
        Scegli(w, QString::fromUtf8(c.nome));
        EXPECT_EQ(Chiavi(w.Elenco()), c.chiavi) << c.nome << ": " << c.perche;
    }
    EXPECT_TRUE(msg.vuoto());
    EXPECT_EQ(msg.beep(), 0);
}

TEST_F(TrovaTest, LinesAndHeadingWithAndWithoutBuildings)
{
    // Built while rec_condo still describes a simple condominium, and kept alive to the end,
    // because its list width is compared with that of the second window.
    TROVA semplice;
    MostraPerClic(&semplice);
    EXPECT_EQ(semplice.findChild<QLabel*>(QStringLiteral("Label13"))->text(),
              QStringLiteral("Unità           Scala Piano Interno"));
    Scegli(semplice, QStringLiteral("Bianchi Anna"));
    ASSERT_EQ(semplice.Elenco()->count(), 2);
    // The blank staircase keeps its width, so the floor S1 starts at position 22 and the unit
    // number at 28. Thirty blanks then push the key away from the readable part, while it stays at
    // the end for reading back.
    EXPECT_EQ(semplice.Elenco()->item(1)->text(),
              QStringLiteral("Box                   S1    4") + QString(30, u' ') + QStringLiteral("01004"));

    // A supercondominium: building 2 has units 1 and 2, only 2 registered;
    // the lines go building by building, each with its building's name.
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[1] = "Palazzina A";
    rec_condo.nomi_edifici[2] = "Palazzina B";
    rec_condo.unita_per_edificio[2] = 2;
    // The helper writes "01" as the building, so the field is corrected to agree with the key
    // 02002. Unit 02001 is declared through the count of 2 but has no record.
    DatiUnita box = Unita("Box", "", "", "B1", kTrovaBianchi, QString());
    box.codice_edificio = "02";
    Metti("edi", QStringLiteral("02002"), box);
    TROVA super;
    MostraPerClic(&super);
    EXPECT_EQ(super.findChild<QLabel*>(QStringLiteral("Label13"))->text(),
              QStringLiteral("Edificio             Unità           Scala Piano Interno"));
    Scegli(super, QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(Chiavi(super.Elenco()), (QStringList{"01003", "01004", "02002"}));
    ASSERT_EQ(super.Elenco()->count(), 3);
    // The name of the building takes 21 characters and moves the other columns by as much: the
    // description starts at 21 and "B1" at 49.
    EXPECT_EQ(super.Elenco()->item(2)->text(), QStringLiteral("Palazzina B          Box                         B1")
                                                   + QString(30, u' ') + QStringLiteral("02002"));
    EXPECT_GT(super.Elenco()->width(), semplice.Elenco()->width());
}

TEST_F(TrovaTest, TheNameChooser)
{
    TROVA w;
    MostraPerClic(&w);
    // Combo100 is the hidden partner of the names: the same index gives the person's key. The
    // pairs are compared as joined texts, so a name sorted without its key would show.
    const auto* chiavi = w.findChild<QComboBox*>(QStringLiteral("Combo100"));
    ASSERT_NE(chiavi, nullptr);
    EXPECT_TRUE(chiavi->isHidden());
    QStringList nomi;
    for (int i = 0; i < w.Nomi()->count(); ++i)
        nomi << w.Nomi()->itemText(i) + QLatin1Char(' ') + chiavi->itemText(i);
    EXPECT_EQ(nomi, (QStringList{"Bianchi Anna 00053", "Blu Carla 00057", "Gialli Sara 00056", "Neri Paolo 00055",
                                 "Rossi Mario 00052", "Verdi Luca 00054", "Viola Ugo 00058"}))
        << "in name order, each with its key";
    EXPECT_EQ(w.Nomi()->currentText(), QString());

    Scegli(w, QStringLiteral("Verdi Luca"));
    ASSERT_EQ(Chiavi(w.Elenco()), QStringList{"01001"});
    // With the name field emptied, Enter does nothing.
    QLineEdit* campo = w.Nomi()->lineEdit();
    // Emptying the text is not yet a choice, and confirming an empty field is ignored, so Verdi's
    // unit stays listed. A text that matches no name is treated differently below and does clear
    // the list.
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Delete);
    ASSERT_TRUE(w.Nomi()->currentText().isEmpty());
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(Chiavi(w.Elenco()), QStringList{"01001"});

    // A typed name that is in the list, confirmed with Enter, is chosen; a
    // text that names nobody chooses nobody: the units listed go.
    ScegliScrivendo(w.Nomi(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(Chiavi(w.Elenco()), (QStringList{"01001", "01003"}));
    ScegliScrivendo(w.Nomi(), QStringLiteral("Nessuno"));
    EXPECT_EQ(w.Nomi()->currentText(), QStringLiteral("Nessuno"));
    EXPECT_EQ(w.Nomi()->currentIndex(), -1);
    EXPECT_EQ(Chiavi(w.Elenco()), QStringList());
    // An editable QComboBox adds a text confirmed with Enter unless told otherwise; an added name
    // would have no key beside it in Combo100.
    EXPECT_EQ(w.Nomi()->count(), 7) << "a typed text is never added to the names";
    // Chosen by its beginning and Enter, then typed over and left by Tab.
    ScegliScrivendo(w.Nomi(), QStringLiteral("Ross"));
    ASSERT_EQ(Chiavi(w.Elenco()), (QStringList{"01001", "01003"}));
    // Home and then Shift+End select the whole name, so the typed letters replace it instead of
    // being added to it. Leaving with Tab must settle the text just as Enter does, or the units of
    // Rossi would stay beside a name that is not his.
    QTest::mouseClick(campo, Qt::LeftButton);
    QTest::keyClick(campo, Qt::Key_Home);
    QTest::keyClick(campo, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(campo, QStringLiteral("Zzzq"));
    QTest::keyClick(campo, Qt::Key_Tab);
    EXPECT_FALSE(campo->hasFocus());
    EXPECT_EQ(w.Nomi()->currentIndex(), -1);
    EXPECT_EQ(Chiavi(w.Elenco()), QStringList());

    // Escape closes the view, whichever of its controls has the focus.
    campo->setFocus();
    // The focus is put back first, since the Tab above moved it out of the field.
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// Unused codes are stored as empty texts, so a plain comparison would make an empty key match the
// missing tenant of this unit. Persona_in_unita has to answer false for an empty key, while the
// same unit still matches its real owner.
TEST_F(TrovaTest, AnEmptyKeyIsAttachedToNoUnit)
{
    // Unit 4 has no tenant, no new owner or tenant and no co-owners.
    EXPECT_FALSE(Persona_in_unita(Unita("Box", "", "", "", kTrovaBianchi, QString()), QString()));
    EXPECT_TRUE(Persona_in_unita(Unita("Box", "", "", "", kTrovaBianchi, QString()), kTrovaBianchi));
}

TEST_F(TrovaTest, TheCommandsOpenTheSearchAndTheChangeOfTenantBesideOtherWindows)
{
    // The main window must exist and the unit windows must be registered before a command is run,
    // as the command opens its window by way of both.
    MDIForm1 principale;
    principale.show();
    RegistraFinestreUnita();
    const std::pair<const char*, const char*> comandi[] = {{"h14", "TROVA"}, {"b7", "SUBINQ"}};
    for (const auto& [comando, nome] : comandi) {
        Esegui_comando(QString::fromLatin1(comando));
        QWidget* finestra = Finestra(QString::fromLatin1(nome));
        ASSERT_NE(finestra, nullptr) << nome;
        // A QMdiSubWindow as parent shows that the window was placed inside the main window; not
        // being modal is what lets the two be used side by side.
        EXPECT_NE(qobject_cast<QMdiSubWindow*>(finestra->parentWidget()), nullptr) << nome;
        EXPECT_FALSE(finestra->isModal()) << nome;
    }
    EXPECT_TRUE(Finestra(QStringLiteral("TROVA"))->isVisible()) << "the search stays open beside the other";
    // Both windows are closed while principale still exists, before it is destroyed at the end of
    // the test.
    for (const auto& [comando, nome] : comandi)
        Finestra(QString::fromLatin1(nome))->close();
}
