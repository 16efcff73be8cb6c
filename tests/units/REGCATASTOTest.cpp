// The cadastral data of the units: the list of units, the owner shown, the
// three values read and written, and the save that changes nothing else.
#include "units/REGCATASTO.h"
#include "units/FixtureUnita.h"
#include "units/Unita.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "support/Tastiera.h"

#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MessaggioRegistrato;

namespace {

// Persons are looked up by these codes. The unit records hold the same codes as std::string, hence
// the conversions below.
const QString kRossi = QStringLiteral("00052");
const QString kBianchi = QStringLiteral("00053");

// Each test starts from two persons and three units of building 01. The helpers act on the window
// through its named controls, while Unita reads the archive, so a test can compare what is shown
// with what is stored.
class RegcatastoTest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        MettiPersona(kRossi, "Rossi Mario");
        MettiPersona(kBianchi, "Bianchi Anna");
        // For u = 3 this stores under "01003" a "Box" on stair A, floor 3, interno 13. The list
        // shows the units in key order, so position 0 is "01001" and position 2 is "01003".
        for (int u = 1; u <= 3; ++u) {
            DatiUnita unita;
            unita.codice_edificio = "01";
            unita.descrizione = u == 3 ? "Box" : "Appartamento";
            unita.scala = "A";
            unita.piano = std::to_string(u);
            unita.interno = std::to_string(10 + u);
            unita.codice_proprietario = kRossi.toStdString();
            // Co-owner, table value and tenant payment have nothing to do with the cadastral data.
            // They are filled so that a save which loses them shows up when whole records are
            // compared.
            unita.codici_comproprietari[1] = kBianchi.toStdString();
            unita.valori_tabelle[2] = 100;
            unita.pagato_inquilino = 75.5;
            Metti("edi", Chiave_unita(QStringLiteral("01"), u), unita);
        }
    }

    template <class T> static T* Figlio(const REGCATASTO& w, const char* nome)
    {
        T* figlio = w.findChild<T*>(QLatin1String(nome));
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // The message names the control that was not found.
        EXPECT_NE(figlio, nullptr) << nome;
        return figlio;
    }

    // The three values typed into their fields.
    static void Scrivi_campi(const REGCATASTO& w, const QString& foglio, const QString& particella,
                             const QString& subalterno)
    {
        zp::test::ScriviNelCampo(Figlio<QLineEdit>(w, "Text1"), foglio);
        zp::test::ScriviNelCampo(Figlio<QLineEdit>(w, "Text2"), particella);
        zp::test::ScriviNelCampo(Figlio<QLineEdit>(w, "text3"), subalterno);
    }

    // Unit `posizione` chosen from the unit list.
    static void Scegli(const REGCATASTO& w, int posizione)
    {
        // The unit is picked by its text, so the rows must differ from one another; here floor and
        // interno see to that.
        auto* lista = Figlio<QComboBox>(w, "Combo1");
        zp::test::ScegliDallElenco(lista, lista->itemText(posizione));
    }

    // A click on "&Registra".
    static void Registra(const REGCATASTO& w) { zp::test::Clicca(Figlio<QPushButton>(w, "Command1")); }

    // The order is that of Scrivi_campi: foglio, particella, subalterno. One comparison then
    // covers the three fields.
    static QStringList Campi(const REGCATASTO& w)
    {
        return {Figlio<QLineEdit>(w, "Text1")->text(), Figlio<QLineEdit>(w, "Text2")->text(),
                Figlio<QLineEdit>(w, "text3")->text()};
    }

    // Reads the archive again at each call, so it sees what the window has just written. A missing
    // key makes at() throw instead of giving back an empty record.
    static DatiUnita Unita(const QString& chiave) { return Tutti<DatiUnita>("edi").at(chiave); }
};

} // namespace

TEST_F(RegcatastoTest, RegistraStoresTheThreeValuesAndChoosingTheUnitShowsThem)
{
    REGCATASTO w;
    zp::test::MostraPerClic(&w);
    Scegli(w, 1);
    EXPECT_EQ(Campi(w), (QStringList{"", "", ""})) << "a unit never registered";
    EXPECT_EQ(Figlio<QLabel>(w, "Label50")->text(), QStringLiteral("Rossi Mario"));

    // Another window changes the unit after it was chosen.
    DatiUnita altrove = Unita(QStringLiteral("01002"));
    // The stored record now differs from the one present when the unit was chosen. A save that
    // wrote back the earlier copy would return interno to "12" and drop the second co-owner, and
    // the record comparison below would fail.
    altrove.interno = "22";
    altrove.codici_comproprietari[2] = kRossi.toStdString();
    Metti("edi", QStringLiteral("01002"), altrove);

    Scrivi_campi(w, QStringLiteral("12"), QStringLiteral("345"), QStringLiteral("6"));
    // Created after the unit is chosen, so what it holds comes from the save.
    MessaggiRegistrati msg;
    Registra(w);
    EXPECT_TRUE(msg.vuoto()) << "no message confirms the save";
    // A successful save empties the window: fields, owner and choice. The unit must be chosen
    // again before its values can be seen.
    EXPECT_EQ(Campi(w), (QStringList{"", "", ""}));
    EXPECT_TRUE(Figlio<QLabel>(w, "Label50")->text().isEmpty());
    EXPECT_EQ(Figlio<QComboBox>(w, "Combo1")->currentIndex(), -1);

    DatiUnita atteso = altrove;
    // Each value takes 20 characters, filled with blanks on the right: 2 + 18, 3 + 17 and 1 + 19,
    // 60 in total.
    atteso.dati_catastali = "12" + std::string(18, ' ') + "345" + std::string(17, ' ') + "6" + std::string(19, ' ');
    EXPECT_EQ(toRecord(Unita(QStringLiteral("01002"))), toRecord(atteso)) << "only the cadastral data change";
    // The neighbouring units keep an empty string, the state of a unit never registered. It
    // differs in the archive from the 60 blanks of a unit saved with empty fields, though both are
    // shown as three empty fields.
    EXPECT_TRUE(Unita(QStringLiteral("01001")).dati_catastali.empty());
    EXPECT_TRUE(Unita(QStringLiteral("01003")).dati_catastali.empty());

    Scegli(w, 1);
    EXPECT_EQ(Campi(w), (QStringList{"12", "345", "6"}));

    // All three emptied: 60 blanks, shown as three empty fields.
    Scrivi_campi(w, QString(), QString(), QString());
    Registra(w);
    EXPECT_EQ(Unita(QStringLiteral("01002")).dati_catastali, std::string(60, ' '));
    Scegli(w, 1);
    EXPECT_EQ(Campi(w), (QStringList{"", "", ""}));
}

TEST_F(RegcatastoTest, TheFieldsTakeNoMoreThanTheStoredTwentyCharacters)
{
    REGCATASTO w;
    zp::test::MostraPerClic(&w);
    Scegli(w, 0);
    // 25 characters, so a paste must lose the last five and leave "12345678901234567890".
    const QString lungo = QStringLiteral("1234567890123456789012345");
    for (const char* nome : {"Text1", "Text2", "text3"}) {
        auto* campo = Figlio<QLineEdit>(w, nome);
        zp::test::ScriviNelCampo(campo, QString());
        zp::test::Incolla(campo, lungo);
        EXPECT_EQ(campo->text(), lungo.left(20)) << nome;
    }
    Registra(w);
    // With three full values no blank separates them: the 60 characters can be split again only by
    // position, at 20 and 40.
    EXPECT_EQ(Unita(QStringLiteral("01001")).dati_catastali, (lungo.left(20).repeated(3)).toStdString());
    Scegli(w, 0);
    EXPECT_EQ(Campi(w), (QStringList{lungo.left(20), lungo.left(20), lungo.left(20)}));
}

TEST_F(RegcatastoTest, RegistraWithNoUnitChosenDoesNothing)
{
    REGCATASTO w;
    zp::test::MostraPerClic(&w);
    Scrivi_campi(w, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"));
    // Taken before the click, to be compared with the archive after it.
    const auto prima = Tutti<DatiUnita>("edi");
    MessaggiRegistrati msg;
    Registra(w);
    EXPECT_TRUE(msg.vuoto());
    // The typed values stay, unlike after a successful save, which empties the fields.
    EXPECT_EQ(Campi(w), (QStringList{"1", "2", "3"}));
    // A unit added by the click would make prima.at() throw, so the loop also notices a new key.
    for (const auto& [chiave, unita] : Tutti<DatiUnita>("edi"))
        EXPECT_EQ(toRecord(unita), toRecord(prima.at(chiave))) << chiave.toStdString();
}

TEST_F(RegcatastoTest, TheOwnerShownFollowsARegisteredChangeOfOwner)
{
    struct Caso {
        const char* perche;
        int16_t subentro;
        const char* proprietario;
        const char* nuovo;
        const char* nome;
        int messaggi; // "Il nominativo non risulta più registrato", once for each person gone
    };
    const Caso casi[] = {
        {"the owner", 0, "00052", "", "Rossi Mario", 0},
        {"a change registered: the new owner", 1, "00052", "00053", "Bianchi Anna", 0},
        {"a change registered: the new owner, the old one gone reported", 1, "00099", "00053", "Bianchi Anna", 1},
        {"a change registered without a new owner: nobody", 1, "00052", "", "", 0},
        {"a change registered without a new owner, the old one gone", 1, "00099", "", "", 1},
        {"an owner no longer in pp", 0, "00099", "", "", 1},
        {"a new owner no longer in pp", 1, "00052", "00098", "", 1},
        {"both the old and the new owner gone", 1, "00099", "00098", "", 2},
        {"a change not registered: the new owner is not shown", 0, "00052", "00053", "Rossi Mario", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.perche);
        // Each case starts from the record the previous one left, so the three owner fields and
        // the cadastral data are all set again. The window is also new for each case.
        DatiUnita u = Unita(QStringLiteral("01003"));
        u.subentro_proprietario = c.subentro;
        u.codice_proprietario = c.proprietario;
        u.codice_nuovo_proprietario = c.nuovo;
        u.dati_catastali = "7" + std::string(19, ' ') + "8" + std::string(19, ' ') + "9" + std::string(19, ' ');
        Metti("edi", QStringLiteral("01003"), u);
        REGCATASTO w;
        zp::test::MostraPerClic(&w);
        MessaggiRegistrati msg;
        Scegli(w, 2);
        EXPECT_EQ(Figlio<QLabel>(w, "Label50")->text(), QString::fromUtf8(c.nome));
        // As many equal messages as persons gone: two when both owners are missing. With zero the
        // vector is empty, and any message at all fails the comparison.
        const std::vector<MessaggioRegistrato> attesi(
            static_cast<size_t>(c.messaggi), {"Il nominativo non risulta più registrato", 48, "Errore"});
        EXPECT_EQ(msg.messaggi(), attesi);
        // A lower bound: two persons gone need at least four beeps, and further ones are accepted.
        EXPECT_GE(msg.beep(), 2 * c.messaggi) << "a beep before each message and the message's own";
        EXPECT_EQ(Campi(w), (QStringList{"7", "8", "9"})) << "the values are shown all the same";
    }
}

// The former owner of a unit whose change of owner is registered is read
// first: gone from the persons, the message window says so, and once it is
// answered the new owner and the three values are shown.
TEST_F(RegcatastoTest, AFormerOwnerGoneIsReportedInTheMessageWindowBeforeTheNewOwnerIsShown)
{
    DatiUnita u = Unita(QStringLiteral("01002"));
    u.subentro_proprietario = 1;
    u.codice_proprietario = "00099";
    u.codice_nuovo_proprietario = kBianchi.toStdString();
    u.dati_catastali = "3" + std::string(19, ' ') + "41" + std::string(18, ' ') + "5" + std::string(19, ' ');
    Metti("edi", QStringLiteral("01002"), u);
    REGCATASTO w;
    zp::test::MostraPerClic(&w);
    // Must exist before the unit is chosen, because the message window opens during the choice and
    // has to be answered for it to go on.
    zp::test::InvioAiMessaggi invio;
    Scegli(w, 1);
    // Waits up to 60 seconds for the message window to close; the events still pending are then
    // handled before the label and the fields are read.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 60000));
    QApplication::processEvents();
    EXPECT_EQ(invio.viste(), 1);
    EXPECT_EQ(invio.testi(), QStringList{QStringLiteral("Il nominativo non risulta più registrato")});
    EXPECT_EQ(Figlio<QLabel>(w, "Label50")->text(), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(Campi(w), (QStringList{"3", "41", "5"}));
}

TEST_F(RegcatastoTest, ASimpleCondominiumListsItsUnitsWithoutTheBuilding)
{
    // The count is an upper limit for the unit numbers to try: number 4 finds no record and is
    // skipped, leaving three rows.
    rec_condo.unita_per_edificio[1] = 4; // unit 4 has no record
    REGCATASTO w;
    // The window is not shown here, so the lists must already be filled by its constructor.
    auto* unita = Figlio<QComboBox>(w, "Combo1");
    auto* chiavi = Figlio<QComboBox>(w, "Combo100");
    ASSERT_EQ(unita->count(), 3);
    // Description in 16 columns, stair and floor in 6 each, then interno.
    EXPECT_EQ(unita->itemText(2), QStringLiteral("Box             A     3     13"));
    // Combo100 runs parallel to Combo1: the same index gives the key of the unit shown in that
    // row.
    EXPECT_EQ(chiavi->itemText(2), QStringLiteral("01003"));
    EXPECT_EQ(unita->currentIndex(), -1);
    EXPECT_EQ(Figlio<QLabel>(w, "Label13")->text(), Intestazione_riga_unita(false));
}

TEST_F(RegcatastoTest, ASupercondominiumListsEveryBuildingsUnitsInOrder)
{
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[1] = "Palazzina A";
    rec_condo.nomi_edifici[2] = "Palazzina B";
    rec_condo.unita_per_edificio[2] = 2;
    for (int u = 1; u <= 2; ++u) {
        DatiUnita unita;
        // Stair and floor stay empty, so in the row their columns are blank: the interno comes
        // after 16 + 6 + 6 = 28 characters.
        unita.codice_edificio = "02";
        unita.descrizione = "Negozio";
        unita.interno = std::to_string(u);
        unita.codice_proprietario = kBianchi.toStdString();
        Metti("edi", Chiave_unita(QStringLiteral("02"), u), unita);
    }
    REGCATASTO w;
    auto* unita = Figlio<QComboBox>(w, "Combo1");
    auto* chiavi = Figlio<QComboBox>(w, "Combo100");
    QStringList elenco;
    for (int i = 0; i < chiavi->count(); ++i)
        elenco << chiavi->itemText(i);
    // Building first, then unit: the keys of building 02 follow the last one of building 01.
    EXPECT_EQ(elenco, (QStringList{"01001", "01002", "01003", "02001", "02002"}));
    EXPECT_EQ(unita->count(), 5);
    // In a supercondominium the building's name comes first, padded to 21 columns; the rest of the
    // row is as in a simple condominium.
    EXPECT_EQ(unita->itemText(0), QStringLiteral("Palazzina A").leftJustified(21) + QStringLiteral("Appartamento    A     1     11"));
    EXPECT_EQ(unita->itemText(4), QStringLiteral("Palazzina B").leftJustified(21) + QStringLiteral("Negozio").leftJustified(28) + QStringLiteral("2"));
    EXPECT_EQ(Figlio<QLabel>(w, "Label13")->text(), Intestazione_riga_unita(true));

    zp::test::MostraPerClic(&w);
    // Position 4 is "02002", the second unit of the second building, so the key must come from the
    // row and not from the position alone.
    Scegli(w, 4);
    EXPECT_EQ(Figlio<QLabel>(w, "Label50")->text(), QStringLiteral("Bianchi Anna"));
    Scrivi_campi(w, QStringLiteral("4"), QStringLiteral("1520"), QStringLiteral("2"));
    Registra(w);
    EXPECT_EQ(Leggi_dati_catastali(Unita(QStringLiteral("02002")).dati_catastali),
              (DatiCatastali{"4", "1520", "2"}));
    EXPECT_TRUE(Unita(QStringLiteral("02001")).dati_catastali.empty());
}

TEST_F(RegcatastoTest, AUnitMissingAtTheSaveIsReportedAndNotCreated)
{
    MessaggiRegistrati msg;
    // Called directly, since the window lists only units that have a record and "01009" could not
    // be chosen there.
    EXPECT_FALSE(Registra_catasto(QStringLiteral("01009"), {"1", "2", "3"}));
    ASSERT_EQ(msg.conta(), 1);
    EXPECT_EQ(msg.ultimo(), (MessaggioRegistrato{QStringLiteral("L'unità non risulta registrata: può essere stata eliminata da un'altra postazione. ") + QString(QStringLiteral(
                                                     "I dati catastali non sono stati registrati.")),
                                                 48, QStringLiteral("Errore")}));
    // Uses count(), because at() would throw on the very key that is expected to be absent.
    EXPECT_EQ(Tutti<DatiUnita>("edi").count(QStringLiteral("01009")), 0u);
}

TEST_F(RegcatastoTest, TheCommandTableOpensItAndEscapeClosesIt)
{
    RegistraTutteLeFinestre();
    ASSERT_TRUE(FinestraRegistrata(QStringLiteral("REGCATASTO")));
    // The command table refers to the window by name, so the name must match the one it is
    // registered under.
    const RigaComando* comando = TrovaComando(QStringLiteral("b6x"));
    ASSERT_NE(comando, nullptr);
    EXPECT_EQ(QString::fromUtf8(comando->finestra), QStringLiteral("REGCATASTO"));

    auto w = std::make_unique<REGCATASTO>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Registrazione dati catastali"));
    w->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the field, where the user would be typing: QLineEdit leaves Escape unhandled and Qt
    // passes it on to the parent. sendEvent returns once the event is handled, so the event can
    // live on the stack.
    QApplication::sendEvent(Figlio<QLineEdit>(*w, "Text1"), &esc);
    EXPECT_FALSE(w->isVisible()) << "Escape in a field presses \"&Annulla\"";
}
