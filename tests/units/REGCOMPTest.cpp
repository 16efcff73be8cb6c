// The co-owners of a unit: the list loaded from the unit's record, the
// insertions and removals, the save that changes only the co-owners, and the
// buildings of a supercondominium.
#include "units/REGCOMP.h"
#include "units/FixtureUnita.h"
#include "units/Unita.h"

#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "support/ClicFinestra.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MessaggioRegistrato;
using zp::test::Clicca;
using zp::test::ClicRiga;
using zp::test::MostraPerClic;
using zp::test::ScegliDallElenco;

namespace {

// Drives the REGCOMP window through its combo boxes, list and buttons, then reads the stored units
// back to see what a save really wrote. The persons and units go into the store before a test
// builds its window, since the window fills its lists from them. A typical test chooses a unit,
// edits the list of co-owners on screen and presses the save button; until that press the stored
// record keeps its old co-owners. The building settings come from the global rec_condo, so a test
// that needs other ones changes them before the window exists. The line format and the save
// function are also tested by direct calls, without a window.
const QString kCompRossi = QStringLiteral("00052");
const QString kCompBianchi = QStringLiteral("00053");
const QString kCompVerdi = QStringLiteral("00054");
const QString kCompNeri = QStringLiteral("00055");

// Adds four persons and two units to the base fixture, with helpers that find a control by its
// object name and act on it as a user would.
class RegcompTest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        // The codes run in a different order from the names: 00052 is Rossi and 00053 is Bianchi.
        // A list sorted by code therefore cannot pass for one sorted by name.
        MettiPersona(kCompRossi, "Rossi Mario");
        MettiPersona(kCompBianchi, "Bianchi Anna");
        MettiPersona(kCompVerdi, "Verdi Luca");
        MettiPersona(kCompNeri, "Neri Carla");
        // Units 1 and 3 of building 1; unit 2 has no record.
        for (int u : {1, 3}) {
            DatiUnita unita;
            unita.codice_edificio = "01";
            unita.descrizione = u == 1 ? "Appartamento" : "Box";
            unita.scala = "A";
            unita.piano = std::to_string(u);
            unita.interno = std::to_string(10 + u);
            unita.codice_proprietario = kCompRossi.toStdString();
            // The window shows none of these three values. They are set so that a save that
            // rebuilt the unit from the screen, instead of changing the stored one, would lose
            // them and be noticed.
            unita.valori_tabelle[1] = 250.5;
            unita.dati_catastali = "12";
            unita.pagato_proprietario = 40;
            if (u == 1) {
                // Slot 2 is left empty on purpose, and Verdi comes before Bianchi against the
                // alphabet. Loading must skip the gap and keep the record's order, while a save
                // closes the gap: slots 1 and 3 become 1 and 2. The tests use this to tell a
                // rewritten unit from an untouched one.
                unita.codici_comproprietari[1] = kCompVerdi.toStdString();
                unita.codici_comproprietari[3] = kCompBianchi.toStdString();
            }
            Metti("edi", Chiave_unita(QStringLiteral("01"), u), unita);
        }
    }

    // The text of the co-owner list from top to bottom, as the user sees it.
    static QStringList Righe(const REGCOMP& w)
    {
        const auto* lista = w.findChild<QListWidget*>(QStringLiteral("List1"));
        QStringList righe;
        for (int i = 0; i < lista->count(); ++i)
            righe << lista->item(i)->text();
        return righe;
    }

    // Finds the control by object name, so renaming one in the window makes this return null.
    // Combo100, Combo200 and Combo300 hold the codes or keys for the entries at the same positions
    // in Combo1, Combo2 and Combo3.
    static QComboBox* Combo(const REGCOMP& w, const char* nome)
    {
        return w.findChild<QComboBox*>(QLatin1String(nome));
    }

    static QListWidget* Lista(const REGCOMP& w) { return w.findChild<QListWidget*>(QStringLiteral("List1")); }

    static QPushButton* Pulsante(const REGCOMP& w, const char* nome)
    {
        return w.findChild<QPushButton*>(QLatin1String(nome));
    }

    // The person chosen in the list of names.
    static void ScegliPersona(const REGCOMP& w, const QString& nome)
    {
        ScegliDallElenco(Combo(w, "Combo3"), nome);
        // A failed ASSERT returns from this helper only, not from the test that called it; the
        // test is marked as failed but runs on.
        ASSERT_EQ(Combo(w, "Combo3")->currentText(), nome);
    }

    // Unit `posizione` chosen in the list of units.
    static void ScegliUnita(const REGCOMP& w, int posizione)
    {
        // `posizione` counts the listed entries from 0 and is not the unit's number. Unit 2 has no
        // record, so position 1 is unit 3. The choice is made by the entry's text, and the check
        // that follows confirms that it landed on the wanted position.
        ScegliDallElenco(Combo(w, "Combo2"), Combo(w, "Combo2")->itemText(posizione));
        ASSERT_EQ(Combo(w, "Combo2")->currentIndex(), posizione);
    }

    // Inserisci, Elimina, Registra.
    static void Inserisci(const REGCOMP& w) { Clicca(Pulsante(w, "Command4")); }
    static void Elimina(const REGCOMP& w) { Clicca(Pulsante(w, "Command3")); }
    static void Registra(const REGCOMP& w) { Clicca(Pulsante(w, "Command1")); }

    // Copies the whole array, slot 0 included, so a comparison also catches a code left behind in
    // a slot that should be empty.
    static std::vector<std::string> Codici(const DatiUnita& u)
    {
        return {u.codici_comproprietari.begin(), u.codici_comproprietari.end()};
    }

    // Builds the full array expected in a record: 51 slots, slot 0 empty, the codes from slot 1
    // on. An empty code keeps a gap, so {Verdi, {}, Bianchi} fills slots 1 and 3. It takes at most
    // 50 codes, as nothing checks the index.
    static std::vector<std::string> Attesi(std::initializer_list<QString> codici)
    {
        std::vector<std::string> v(51);
        std::size_t i = 1;
        for (const QString& c : codici)
            v[i++] = c.toStdString();
        return v;
    }

    // Reads the store anew at each call, so a value taken before a save does not show what the
    // save wrote.
    static DatiUnita Unita(int u) { return Tutti<DatiUnita>("edi").at(Chiave_unita(QStringLiteral("01"), u)); }

    // Spells out the expected line by hand, name, 40 spaces and code, rather than calling
    // Riga_comproprietario, so a change in that function's format shows up as a failure.
    static QString Riga(const char* nome, const QString& codice)
    {
        return QString::fromUtf8(nome) + QString(40, QLatin1Char(' ')) + codice;
    }
};

} // namespace

TEST_F(RegcompTest, CoOwnerLinesCarryTheNameAndTheCodeAtTheEnd)
{
    const QString riga = Riga_comproprietario(QStringLiteral("Verdi Luca"), kCompVerdi);
    EXPECT_EQ(riga, QStringLiteral("Verdi Luca") + QString(40, QLatin1Char(' ')) + kCompVerdi);
    EXPECT_EQ(Codice_riga_comproprietario(riga), kCompVerdi);
    EXPECT_EQ(Nome_riga_comproprietario(riga), QStringLiteral("Verdi Luca"));
    // A name of 30 characters, the longest the registry keeps.
    const QString lungo = QString(30, QLatin1Char('X'));
    EXPECT_EQ(Nome_riga_comproprietario(Riga_comproprietario(lungo, kCompNeri)), lungo);
    EXPECT_EQ(Codice_riga_comproprietario(Riga_comproprietario(lungo, kCompNeri)), kCompNeri);
}

TEST_F(RegcompTest, ASimpleCondominiumListsItsUnitsAndThePersonsByName)
{
    REGCOMP w;
    // The window is never shown in this test, so isVisible() would be false for its controls in
    // any case. isHidden() tells whether the control itself was hidden.
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("Label1"))->isHidden());
    EXPECT_TRUE(Combo(w, "Combo1")->isHidden());
    QComboBox* unita = Combo(w, "Combo2");
    ASSERT_EQ(unita->count(), 2) << "a unit number without a record is not listed";
    // Fixed columns: the description takes 16 characters, the staircase 6 and the floor 6, so the
    // interior starts at position 28.
    EXPECT_EQ(unita->itemText(0), QStringLiteral("Appartamento    A     1     11"));
    EXPECT_EQ(unita->itemText(1), QStringLiteral("Box             A     3     13"));
    EXPECT_EQ(Combo(w, "Combo200")->itemText(1), QStringLiteral("01003"));
    EXPECT_EQ(unita->currentIndex(), -1);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label3"))->text(), Intestazione_riga_unita(false));

    QStringList nomi, codici;
    for (int i = 0; i < Combo(w, "Combo3")->count(); ++i) {
        nomi << Combo(w, "Combo3")->itemText(i);
        codici << Combo(w, "Combo300")->itemText(i);
    }
    // Names and codes are compared as two lists in step: a sort that moved the names but not their
    // codes would store the wrong person.
    EXPECT_EQ(nomi, (QStringList{"Bianchi Anna", "Neri Carla", "Rossi Mario", "Verdi Luca"}));
    EXPECT_EQ(codici, (QStringList{kCompBianchi, kCompNeri, kCompRossi, kCompVerdi}));
    EXPECT_EQ(Combo(w, "Combo3")->currentIndex(), -1);
}

TEST_F(RegcompTest, ChoosingAUnitListsItsCoOwnersInTheRecordsOrder)
{
    DatiUnita u = Unita(1);
    u.codici_comproprietari[5] = "00099"; // no longer in pp
    Metti("edi", QStringLiteral("01001"), u);
    REGCOMP w;
    MostraPerClic(&w);
    ScegliUnita(w, 0);
    // Slots 1, 3 and 5 are filled, but only two lines appear: the gaps give no blank line, and a
    // code with no matching person is left out.
    EXPECT_EQ(Righe(w), (QStringList{Riga("Verdi Luca", kCompVerdi), Riga("Bianchi Anna", kCompBianchi)}));
    ScegliUnita(w, 1);
    EXPECT_TRUE(Righe(w).isEmpty()) << "the box has no co-owners";
}

TEST_F(RegcompTest, RegistraWritesTheListAndNothingElseOfTheUnit)
{
    DatiUnita u = Unita(1);
    u.codici_comproprietari[5] = "00099"; // no longer in pp
    u.codici_comproprietari[0] = "00001"; // index 0 holds nothing
    Metti("edi", QStringLiteral("01001"), u);
    REGCOMP w;
    MostraPerClic(&w);
    ScegliUnita(w, 0);
    ScegliPersona(w, QStringLiteral("Rossi Mario")); // the owner may be a co-owner too
    Inserisci(w);
    // The list is now Verdi, Bianchi, Rossi. Removing row 0 leaves Bianchi and Rossi, which the
    // save must put in slots 1 and 2.
    ClicRiga(Lista(w), 0);
    Elimina(w);
    EXPECT_EQ(Righe(w), (QStringList{Riga("Bianchi Anna", kCompBianchi), Riga("Rossi Mario", kCompRossi)}));

    // Another window changes the unit while the list is being edited.
    DatiUnita altrove = Unita(1);
    altrove.descrizione = "Attico";
    altrove.preventivo_proprietario = 1200.25;
    Metti("edi", QStringLiteral("01001"), altrove);

    MessaggiRegistrati msg;
    Registra(w);
    EXPECT_TRUE(msg.vuoto()) << "no message confirms the save";

    DatiUnita atteso = altrove;
    // Clears all the slots first, so the stale codes in slots 0, 3 and 5 are expected to go as
    // well.
    atteso.codici_comproprietari = {};
    atteso.codici_comproprietari[1] = kCompBianchi.toStdString();
    atteso.codici_comproprietari[2] = kCompRossi.toStdString();
    const DatiUnita dopo = Unita(1);
    // The co-owners are compared on their own first, so that a failure there is told apart from
    // one in the other fields.
    EXPECT_EQ(Codici(dopo), Codici(atteso));
    EXPECT_EQ(toRecord(dopo), toRecord(atteso)) << "every other field as stored at the save";

    EXPECT_EQ(Combo(w, "Combo2")->currentIndex(), -1);
    EXPECT_EQ(Combo(w, "Combo3")->currentIndex(), -1);
    EXPECT_TRUE(Righe(w).isEmpty());
}

TEST_F(RegcompTest, RegistraWithAnEmptyListRemovesEveryCoOwner)
{
    REGCOMP w;
    MostraPerClic(&w);
    ScegliUnita(w, 0);
    // The loop ends only because each click on the remove button takes away the selected row; if
    // removal stopped working, the test would hang here instead of failing.
    while (Lista(w)->count() > 0) {
        ClicRiga(Lista(w), 0);
        Elimina(w);
    }
    Elimina(w); // nothing left: nothing happens
    Registra(w);
    EXPECT_EQ(Codici(Unita(1)), Attesi({}));
    EXPECT_EQ(Unita(1).valori_tabelle[1], 250.5);
}

TEST_F(RegcompTest, ChoosingAnotherUnitDiscardsTheChanges)
{
    REGCOMP w;
    MostraPerClic(&w);
    ScegliUnita(w, 0);
    ScegliPersona(w, QStringLiteral("Neri Carla"));
    Inserisci(w);
    ScegliUnita(w, 1);
    ScegliUnita(w, 0);
    // Neri, inserted but not saved, is gone: coming back to the unit loads its list from the
    // record again.
    EXPECT_EQ(Righe(w), (QStringList{Riga("Verdi Luca", kCompVerdi), Riga("Bianchi Anna", kCompBianchi)}));
    Registra(w);
    // Even with no edit the save rewrites the slots, so Bianchi moves from slot 3 to slot 2.
    EXPECT_EQ(Codici(Unita(1)), Attesi({kCompVerdi, kCompBianchi}));
    EXPECT_EQ(Codici(Unita(3)), Attesi({}));
}

TEST_F(RegcompTest, APersonCannotBeListedTwice)
{
    REGCOMP w;
    MostraPerClic(&w);
    ScegliUnita(w, 0);
    {
        // No person chosen yet: nothing happens.
        MessaggiRegistrati msg;
        Inserisci(w);
        EXPECT_EQ(Righe(w).size(), 2);
        EXPECT_TRUE(msg.vuoto());
    }
    for (const char* nome : {"Verdi Luca", "Neri Carla", "Neri Carla"}) {
        SCOPED_TRACE(nome);
        MessaggiRegistrati msg;
        ScegliPersona(w, QString::fromUtf8(nome));
        const int prima = Righe(w).size();
        Inserisci(w);
        // Whether the person was refused is read from the list's length. Verdi leaves it at 2 and
        // warns, the first Neri takes it to 3 silently, the second leaves it at 3 and warns.
        const bool doppio = prima == Righe(w).size();
        std::vector<MessaggioRegistrato> attesi;
        if (doppio)
            attesi.push_back({"Nominativo già inserito", 48, ""});
        EXPECT_EQ(msg.messaggi(), attesi);
    }
    // Needed because the loop only ties the warning to an unchanged length; this fixes which
    // persons were in fact accepted.
    EXPECT_EQ(Righe(w), (QStringList{Riga("Verdi Luca", kCompVerdi), Riga("Bianchi Anna", kCompBianchi),
                                     Riga("Neri Carla", kCompNeri)}));
}

TEST_F(RegcompTest, AUnitHoldsAtMostFiftyCoOwners)
{
    DatiUnita u = Unita(1);
    for (int i = 1; i <= 50; ++i) {
        // Gives 00101 to 00150 for slots 1 to 50. Each code is registered as a person too, because
        // a code without one would not be listed and the list would fall short of 50.
        const QString codice = QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0'));
        MettiPersona(codice, "Persona " + std::to_string(100 + i));
        u.codici_comproprietari[static_cast<std::size_t>(i)] = codice.toStdString();
    }
    Metti("edi", QStringLiteral("01001"), u);
    REGCOMP w;
    MostraPerClic(&w);
    ScegliUnita(w, 0);
    ASSERT_EQ(Righe(w).size(), 50);
    ScegliPersona(w, QStringLiteral("Neri Carla"));
    MessaggiRegistrati msg;
    // The 51st person is refused without a message or a beep, unlike a person already listed.
    Inserisci(w);
    EXPECT_EQ(Righe(w).size(), 50);
    EXPECT_TRUE(msg.vuoto());
    EXPECT_EQ(msg.beep(), 0);

    // Row 49 is the last of the 50, code 00150. Neri is still chosen from the refused attempt, so
    // the next insertion needs no new choice and puts her in the freed last place, slot 50.
    ClicRiga(Lista(w), 49);
    Elimina(w);
    Inserisci(w);
    ASSERT_EQ(Righe(w).size(), 50);
    EXPECT_EQ(Righe(w).back(), Riga("Neri Carla", kCompNeri));
    Registra(w);
    const DatiUnita dopo = Unita(1);
    EXPECT_EQ(dopo.codici_comproprietari[49], "00149");
    EXPECT_EQ(dopo.codici_comproprietari[50], kCompNeri.toStdString());
}

TEST_F(RegcompTest, RegistraWithoutAUnitOnlyWarns)
{
    REGCOMP w;
    MostraPerClic(&w);
    ScegliPersona(w, QStringLiteral("Neri Carla"));
    Inserisci(w);
    // Taken before the save, to compare the whole store afterwards: equal sizes and a match for
    // each old key mean that no unit was added, removed or changed.
    const auto prima = Tutti<DatiUnita>("edi");
    MessaggiRegistrati msg;
    Registra(w);
    EXPECT_EQ(msg.messaggi(), (std::vector<MessaggioRegistrato>{{"Non è stata inserita l'unità", 48, "Errore"}}));
    EXPECT_GE(msg.beep(), 1);
    const auto dopo = Tutti<DatiUnita>("edi");
    ASSERT_EQ(dopo.size(), prima.size());
    for (const auto& [chiave, unita] : prima)
        EXPECT_EQ(toRecord(dopo.at(chiave)), toRecord(unita)) << chiave.toStdString();
}

TEST_F(RegcompTest, AUnitMissingAtTheSaveIsReportedAndNotCreated)
{
    MessaggiRegistrati msg;
    // Calls the save function directly with the key of unit 2, which has no record. This stands
    // for a unit deleted elsewhere after the window had listed it.
    EXPECT_FALSE(Registra_comproprietari(QStringLiteral("01002"), {kCompNeri}));
    ASSERT_EQ(msg.conta(), 1);
    EXPECT_EQ(msg.ultimo(), (MessaggioRegistrato{QStringLiteral("L'unità non risulta registrata: può essere stata eliminata da un'altra postazione. ") + QString(QStringLiteral(
                                                     "I comproprietari non sono stati registrati.")),
                                                 48, QStringLiteral("Errore")}));
    EXPECT_EQ(Tutti<DatiUnita>("edi").count(QStringLiteral("01002")), 0u);
    // The unit read before the failed save is not written under its key.
    EXPECT_EQ(Codici(Unita(1)), Attesi({kCompVerdi, {}, kCompBianchi}));
}

TEST_F(RegcompTest, ASupercondominiumListsTheUnitsOfTheChosenBuilding)
{
    // Set before the window is built, since the building list is already filled when the test
    // first looks at it. Buildings are numbered from 1 but listed from position 0, so position 1
    // is building 2, code 02.
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[1] = "Palazzina A";
    rec_condo.nomi_edifici[2] = "Palazzina B";
    rec_condo.unita_per_edificio[2] = 1;
    DatiUnita cantina;
    cantina.codice_edificio = "02";
    cantina.descrizione = "Cantina";
    cantina.interno = "C1";
    cantina.codici_comproprietari[1] = kCompNeri.toStdString();
    Metti("edi", QStringLiteral("02001"), cantina);

    REGCOMP w;
    MostraPerClic(&w);
    QComboBox* edifici = Combo(w, "Combo1");
    EXPECT_FALSE(edifici->isHidden());
    ASSERT_EQ(edifici->count(), 2);
    EXPECT_EQ(edifici->itemText(1), QStringLiteral("Palazzina B"));
    EXPECT_EQ(Combo(w, "Combo100")->itemText(1), QStringLiteral("02"));
    EXPECT_EQ(edifici->currentIndex(), 0) << "the first building is chosen at load";
    EXPECT_EQ(Combo(w, "Combo2")->count(), 2);

    ScegliUnita(w, 0);
    ASSERT_EQ(Righe(w).size(), 2);
    // Changing building replaces the units and must empty the co-owners as well, or those of a
    // unit in the first building would stay on screen with no unit chosen.
    ScegliDallElenco(Combo(w, "Combo1"), QStringLiteral("Palazzina B"));
    EXPECT_TRUE(Righe(w).isEmpty()) << "a new building empties the list";
    ASSERT_EQ(Combo(w, "Combo2")->count(), 1);
    EXPECT_EQ(Combo(w, "Combo2")->itemText(0), QStringLiteral("Cantina").leftJustified(28) + QStringLiteral("C1"))
        << "the unit line has no building column";
    EXPECT_EQ(Combo(w, "Combo200")->itemText(0), QStringLiteral("02001"));
    ScegliUnita(w, 0);
    EXPECT_EQ(Righe(w), QStringList{Riga("Neri Carla", kCompNeri)});
    ScegliPersona(w, QStringLiteral("Rossi Mario"));
    Inserisci(w);
    Registra(w);
    EXPECT_EQ(Codici(Tutti<DatiUnita>("edi").at(QStringLiteral("02001"))), Attesi({kCompNeri, kCompRossi}));
    // Unit 1 was chosen earlier in this same window, yet it keeps its gap: the save wrote only to
    // the unit chosen last.
    EXPECT_EQ(Codici(Unita(1)), Attesi({kCompVerdi, {}, kCompBianchi}));
}

TEST_F(RegcompTest, TheCommandTableOpensItAndEscapeClosesIt)
{
    // The windows are registered first, so that the lookup by name on the next line can find this
    // one. The command table refers to the window by the same name, so the two must stay equal.
    RegistraTutteLeFinestre();
    ASSERT_TRUE(FinestraRegistrata(QStringLiteral("REGCOMP")));
    const RigaComando* comando = TrovaComando(QStringLiteral("b8"));
    ASSERT_NE(comando, nullptr);
    EXPECT_EQ(QString::fromUtf8(comando->finestra), QStringLiteral("REGCOMP"));

    auto w = std::make_unique<REGCOMP>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Registrazione comproprietario"));
    for (const char* nome : {"Command1", "Command2", "Command3", "Command4"})
        EXPECT_NE(w->findChild<QPushButton*>(QLatin1String(nome)), nullptr) << nome;
    w->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key at once and straight to the window, so the result can be checked
    // on the next line and does not depend on which control has the focus.
    QApplication::sendEvent(w.get(), &esc);
    EXPECT_FALSE(w->isVisible());
}
