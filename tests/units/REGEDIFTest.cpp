// Buildings and their units: the checks of the grid before anything is
// written, the save that changes only what the grid shows, the tenant
// removed with its key, and the buildings of a supercondominium.
#include "units/REGEDIF.h"
#include "units/FixtureUnita.h"
#include "units/Unita.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <functional>
#include <iterator>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MessaggioRegistrato;
using zp::test::Clicca;
using zp::test::MostraPerClic;
using zp::test::ScegliDallElenco;

namespace {

class REGEDIFTest : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        rec_param.descrizioni_unita[0] = "Appartamento";
        rec_param.descrizioni_unita[1] = "Box";
        MettiPersona(QStringLiteral("00052"), "Rossi Mario");
        MettiPersona(QStringLiteral("00053"), "Bianchi Anna");
        MettiPersona(QStringLiteral("00054"), "Verdi Luca");
    }

    // Fills a row of the grid: description, staircase, floor, interior,
    // owner, tenant, persons.
    static void Riga(REGEDIF& w, int r, const QStringList& celle)
    {
        for (int c = 0; c < celle.size(); ++c)
            w.Griglia()->ImpostaTesto(r, REGEDIF::Descrizione + c, celle[c]);
    }

    // A click on the cell of row `riga` and column `colonna` of the grid.
    static void ClicCella(REGEDIF& w, int riga, int colonna)
    {
        VistaGriglia* vista = w.Griglia()->Scorrevole();
        const QModelIndex cella = w.Griglia()->Modello()->index(riga, colonna);
        vista->scrollTo(cella);
        zp::test::utente::Clic(vista->viewport(), vista->visualRect(cella).center());
    }

    // The list of the current cell when it is open, else null.
    static QComboBox* ListaAperta(REGEDIF& w)
    {
        VistaGriglia* vista = w.Griglia()->Scorrevole();
        auto* lista = qobject_cast<QComboBox*>(vista->indexWidget(vista->currentIndex()));
        return lista != nullptr && lista->view()->isVisible() ? lista : nullptr;
    }

    // A click on "&Registra".
    static void Registra(const REGEDIF& w) { Clicca(w.findChild<QPushButton*>(QStringLiteral("Command1"))); }

    // The other two units filled in as Rossi Mario's boxes, then
    // "&Registra", which tells nothing: the first unit as stored.
    static DatiUnita RegistraConDueBox(REGEDIF& w)
    {
        Riga(w, 1, {"Box", "", "", "", "Rossi Mario"});
        Riga(w, 2, {"Box", "", "", "", "Rossi Mario"});
        MessaggiRegistrati msg;
        Registra(w);
        EXPECT_TRUE(msg.vuoto()) << msg.testi().join(u'|').toStdString();
        return Tutti<DatiUnita>("edi").at(QStringLiteral("01001"));
    }

    // A stored unit with every field the grid does not show set.
    static DatiUnita UnitaCompleta()
    {
        DatiUnita u;
        u.codice_edificio = "01";
        u.descrizione = "Appartamento";
        u.scala = "A";
        u.piano = "1";
        u.interno = "2";
        u.codice_proprietario = "00052";
        u.codice_inquilino = "00053";
        u.numero_persone = 2;
        u.riserva10 = "r10";
        u.riserva11 = "r11";
        u.subentro_proprietario = 1;
        u.subentro_inquilino = 1;
        u.data_subentro_proprietario = "20240301";
        u.data_subentro_inquilino = "20240401";
        u.codice_nuovo_proprietario = "00054";
        u.codice_nuovo_inquilino = "00054";
        u.valori_tabelle[3] = 12.5;
        u.valori_tabelle[900] = 7;
        u.codici_comproprietari[1] = "00054";
        u.dati_catastali = "foglio 3";
        u.riserva21 = "r21";
        u.riserva23 = "r23";
        u.preventivo_proprietario = 100;
        u.preventivo_inquilino = 50;
        u.preventivo_inquilino_bis = 25;
        u.straordinario_proprietario = 10;
        u.riserva29 = 9;
        u.ripartite_proprietario = 300;
        u.pagato_inquilino = 40;
        u.accrediti_prec_inquilino = 4;
        return u;
    }
};

} // namespace

TEST_F(REGEDIFTest, FaultsOfTheGridStopTheSaveAndOnlyAnUnknownNameMovesTheCell)
{
    struct Caso {
        const char* titolo;
        std::vector<QStringList> righe;
        const char* messaggio;
        int riga;
        int colonna;
    } casi[] = {
        {"description missing",
         {{"Box", "", "", "", "Rossi Mario"}, {"", "", "", "", "Rossi Mario"}, {"Box", "", "", "", "Rossi Mario"}},
         "Non è stata inserita la descrizione dell'unità 2", 0, REGEDIF::Descrizione},
        {"owner missing",
         {{"Box", "", "", "", "Rossi Mario"}, {"Box", "", "", "", "Rossi Mario"}, {"Box", "", "", "", ""}},
         "Non è stato inserito il proprietario dell'unità 3", 0, REGEDIF::Descrizione},
        {"completeness before registration",
         {{"Box", "", "", "", "Nessuno"}, {"Box", "", "", "", "Rossi Mario"}, {"", "", "", "", "Rossi Mario"}},
         "Non è stata inserita la descrizione dell'unità 3", 0, REGEDIF::Descrizione},
        {"owner not registered",
         {{"Box", "", "", "", "Rossi Mario"}, {"Box", "", "", "", "Nessuno"}, {"Box", "", "", "", "Rossi Mario"}},
         "Il nominativo inserito non risulta registrato", 1, REGEDIF::Proprietario},
        {"tenant not registered",
         {{"Box", "", "", "", "Rossi Mario", "Nessuno"}, {"Box", "", "", "", "Rossi Mario"}, {"Box", "", "", "", "Verdi Luca"}},
         "Il nominativo inserito non risulta registrato", 0, REGEDIF::Inquilino},
    };
    for (const Caso& c : casi) {
        REGEDIF w;
        MostraPerClic(&w);
        for (int r = 0; r < 3; ++r)
            Riga(w, r, c.righe[static_cast<std::size_t>(r)]);
        // The user stands on another cell: the save's own move takes the
        // first row's description, and only an unknown name moves on.
        w.Griglia()->Scorrevole()->setCurrentIndex(w.Griglia()->Modello()->index(2, REGEDIF::Persone));
        MessaggiRegistrati msg;
        Registra(w);
        ASSERT_EQ(msg.conta(), 1) << c.titolo;
        EXPECT_EQ(msg.ultimo(), (MessaggioRegistrato{QString::fromUtf8(c.messaggio), 48, QStringLiteral("Errore")}))
            << c.titolo;
        const QModelIndex cella = w.Griglia()->Scorrevole()->currentIndex();
        EXPECT_EQ(cella.row(), c.riga) << c.titolo;
        EXPECT_EQ(cella.column(), c.colonna) << c.titolo;
        EXPECT_EQ(w.focusWidget(), w.Griglia()->Scorrevole()) << c.titolo;
        EXPECT_TRUE(Tutti<DatiUnita>("edi").empty()) << c.titolo;
    }
}

TEST_F(REGEDIFTest, SaveChangesOnlyTheShownFieldsAndCreatesMissingUnits)
{
    const DatiUnita prima = UnitaCompleta();
    Metti("edi", QStringLiteral("01001"), prima);
    DatiUnita oltre = UnitaCompleta();
    oltre.descrizione = "Soffitta";
    Metti("edi", QStringLiteral("01004"), oltre); // beyond the building's 3 units

    REGEDIF w;
    MostraPerClic(&w);
    ASSERT_EQ(w.Griglia()->Modello()->rowCount(), 3);
    EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Proprietario), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Inquilino), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Persone), QStringLiteral("2"));
    EXPECT_EQ(w.Griglia()->Testo(1, REGEDIF::Numero), QStringLiteral("2"));
    EXPECT_TRUE(w.Griglia()->Testo(1, REGEDIF::Descrizione).isEmpty());

    Riga(w, 0, {"Box", "B", "T", "7", "Verdi Luca", "", "4"});
    Riga(w, 1, {"Appartamento", "A", "3", "9", "Bianchi Anna", "Rossi Mario", ""});
    Riga(w, 2, {"Box", "", "", "", "Rossi Mario"});
    // Whatever the write buffer holds from earlier work must not reach a unit.
    recw_edi = UnitaCompleta();
    MessaggiRegistrati msg;
    Registra(w);
    EXPECT_TRUE(msg.vuoto());
    EXPECT_FALSE(w.isVisible()) << "a simple condominium's window closes after the save";

    const auto unita = Tutti<DatiUnita>("edi");
    ASSERT_EQ(unita.size(), 4u);
    DatiUnita attesa = prima;
    attesa.descrizione = "Box";
    attesa.scala = "B";
    attesa.piano = "T";
    attesa.interno = "7";
    attesa.codice_proprietario = "00054";
    attesa.codice_inquilino = "";
    attesa.numero_persone = 4;
    attesa.chiave_ordinamento = ChiaveOrdinamentoUnita("01", "B", "T", "7");
    EXPECT_TRUE(vmx::Record(toRecord(unita.at(QStringLiteral("01001")))) == toRecord(attesa))
        << "every field the grid does not show is kept";

    DatiUnita nuova;
    nuova.codice_edificio = "01";
    nuova.descrizione = "Appartamento";
    nuova.scala = "A";
    nuova.piano = "3";
    nuova.interno = "9";
    nuova.codice_proprietario = "00053";
    nuova.codice_inquilino = "00052";
    nuova.chiave_ordinamento = ChiaveOrdinamentoUnita("01", "A", "3", "9");
    EXPECT_TRUE(vmx::Record(toRecord(unita.at(QStringLiteral("01002")))) == toRecord(nuova))
        << "a new unit has nothing but what the grid shows";
    EXPECT_EQ(unita.at(QStringLiteral("01003")).codice_proprietario, "00052");
    EXPECT_EQ(unita.at(QStringLiteral("01003")).valori_tabelle[900], 0.0);
    EXPECT_EQ(unita.at(QStringLiteral("01004")).descrizione, "Soffitta");
}

// The tenant's key ("." or Delete) on his cell empties it, and the save
// then removes the tenant; the succession stays as stored.
TEST_F(REGEDIFTest, TheTenantKeyEmptiesTheTenant)
{
    for (const Qt::Key tasto : {Qt::Key_Period, Qt::Key_Delete}) {
        SCOPED_TRACE(tasto);
        Metti("edi", QStringLiteral("01001"), UnitaCompleta());
        REGEDIF w;
        zp::test::utente::Attiva(&w);
        VistaGriglia* vista = w.Griglia()->Scorrevole();
        const QModelIndex cella = w.Griglia()->Modello()->index(0, REGEDIF::Inquilino);
        vista->scrollTo(cella);
        zp::test::utente::Clic(vista->viewport(), vista->visualRect(cella).center());
        zp::test::utente::Premi(tasto);
        EXPECT_FALSE(vista->InModifica());
        EXPECT_TRUE(w.Griglia()->Testo(0, REGEDIF::Inquilino).isEmpty());
        EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Proprietario), QStringLiteral("Rossi Mario"));

        const DatiUnita u = RegistraConDueBox(w);
        EXPECT_EQ(u.codice_inquilino, "");
        EXPECT_EQ(u.codice_nuovo_inquilino, "00054") << "the succession stays as stored";
        EXPECT_EQ(u.subentro_inquilino, 1);
    }
}

// The arrows move between the cells of the grid each way alike, Up and Down
// from a cell being typed into too (the typing kept); Left and Right move
// within the text typed.
TEST_F(REGEDIFTest, TheArrowsMoveBetweenCellsEachWayAlike)
{
    REGEDIF w;
    MostraPerClic(&w);
    QApplication::setActiveWindow(&w);
    VistaGriglia* vista = w.Griglia()->Scorrevole();
    QStandardItemModel* modello = w.Griglia()->Modello();
    vista->setFocus(Qt::OtherFocusReason);
    vista->setCurrentIndex(modello->index(1, REGEDIF::Scala));
    const auto premi = [](Qt::Key tasto) { zp::test::utente::Premi(tasto); };
    const auto cella = [&] { return std::pair{vista->currentIndex().row(), vista->currentIndex().column()}; };
    const struct {
        Qt::Key tasto;
        int riga, colonna;
    } mosse[] = {{Qt::Key_Right, 1, REGEDIF::Piano},  {Qt::Key_Left, 1, REGEDIF::Scala},
                 {Qt::Key_Down, 2, REGEDIF::Scala},   {Qt::Key_Up, 1, REGEDIF::Scala},
                 {Qt::Key_Left, 1, REGEDIF::Descrizione}, {Qt::Key_Right, 1, REGEDIF::Scala}};
    for (const auto& m : mosse) {
        premi(m.tasto);
        EXPECT_EQ(cella(), std::pair(m.riga, m.colonna)) << m.tasto;
    }
    // Typing into the staircase, Down and Up keep what was typed and move.
    zp::test::utente::Digita(QStringLiteral("B"));
    premi(Qt::Key_Left);
    EXPECT_EQ(cella(), std::pair(1, int(REGEDIF::Scala)));
    premi(Qt::Key_Down);
    EXPECT_EQ(cella(), std::pair(2, int(REGEDIF::Scala)));
    zp::test::utente::Digita(QStringLiteral("C"));
    premi(Qt::Key_Up);
    EXPECT_EQ(cella(), std::pair(1, int(REGEDIF::Scala)));
    EXPECT_EQ(w.Griglia()->Testo(1, REGEDIF::Scala), QStringLiteral("B"));
    EXPECT_EQ(w.Griglia()->Testo(2, REGEDIF::Scala), QStringLiteral("C"));
}

// Alt+Down (as F4) on an owner's or tenant's cell opens its list of names
// where the cell is, as it does on a drop-down list: the current row stays.
// On a cell typed into, Alt+Down moves down a row as ever.
TEST_F(REGEDIFTest, AltDownOpensTheListOfANameCell)
{
    Metti("edi", QStringLiteral("01001"), UnitaCompleta());
    REGEDIF w;
    zp::test::utente::Attiva(&w);
    VistaGriglia* vista = w.Griglia()->Scorrevole();
    QStandardItemModel* modello = w.Griglia()->Modello();
    for (const auto& [tasto, modificatori] : {std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)},
                                              std::pair{Qt::Key_F4, Qt::KeyboardModifiers(Qt::NoModifier)}}) {
        for (const int colonna : {int(REGEDIF::Proprietario), int(REGEDIF::Inquilino)}) {
            SCOPED_TRACE(colonna);
            vista->setFocus(Qt::TabFocusReason);
            vista->setCurrentIndex(modello->index(0, colonna));
            zp::test::utente::Premi(tasto, modificatori);
            auto* lista = qobject_cast<QComboBox*>(vista->indexWidget(vista->currentIndex()));
            ASSERT_NE(lista, nullptr);
            EXPECT_TRUE(lista->view()->isVisible());
            EXPECT_EQ(vista->currentIndex().row(), 0);
            lista->hidePopup();
            QTest::keyClick(lista, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }
    vista->setFocus(Qt::TabFocusReason);
    vista->setCurrentIndex(modello->index(0, REGEDIF::Scala));
    zp::test::utente::Premi(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(vista->currentIndex().row(), 1);
    EXPECT_FALSE(vista->InModifica());
}

// The owner's list opened with F4 or Alt+Down: the name typed chooses by
// its beginning, letter after letter, as in every list, and Return takes
// it. The list closed again (F4) ends the edit: the letters typed then
// leave the cell as it was.
TEST_F(REGEDIFTest, ANameTypedInTheOpenListChoosesByItsBeginning)
{
    MettiPersona(QStringLiteral("00061"), "Colombo Anna");
    MettiPersona(QStringLiteral("00062"), "Conti Luigi");
    MettiPersona(QStringLiteral("00063"), "Ricci Paolo");
    MettiPersona(QStringLiteral("00064"), "Romano Sara");
    Metti("edi", QStringLiteral("01001"), UnitaCompleta());
    REGEDIF w;
    zp::test::utente::Attiva(&w);
    VistaGriglia* vista = w.Griglia()->Scorrevole();
    QStandardItemModel* modello = w.Griglia()->Modello();
    struct Caso {
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        const char* digitato;
        const char* scelto;
    } casi[] = {
        {Qt::Key_F4, Qt::NoModifier, "Romano", "Romano Sara"},
        {Qt::Key_F4, Qt::NoModifier, "Rossi", "Rossi Mario"},
        {Qt::Key_Down, Qt::AltModifier, "Conti", "Conti Luigi"},
        {Qt::Key_Down, Qt::AltModifier, "ro", "Romano Sara"},
        {Qt::Key_F4, Qt::NoModifier, "colombo a", "Colombo Anna"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        w.Griglia()->ImpostaTesto(0, REGEDIF::Proprietario, QStringLiteral("Verdi Luca"));
        vista->setFocus(Qt::TabFocusReason);
        vista->setCurrentIndex(modello->index(0, REGEDIF::Proprietario));
        zp::test::utente::Premi(c.tasto, c.modificatori);
        auto* lista = qobject_cast<QComboBox*>(vista->indexWidget(vista->currentIndex()));
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(lista->view()->isVisible());
        zp::test::utente::Digita(QString::fromUtf8(c.digitato));
        EXPECT_TRUE(lista->view()->isVisible()) << "the letters choose in the open list";
        zp::test::utente::Premi(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(vista->InModifica());
        EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Proprietario), QString::fromUtf8(c.scelto));
    }

    vista->setFocus(Qt::TabFocusReason);
    vista->setCurrentIndex(modello->index(0, REGEDIF::Inquilino));
    zp::test::utente::Premi(Qt::Key_F4);
    zp::test::utente::Premi(Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_FALSE(vista->InModifica()) << "the list closed, the edit is over";
    zp::test::utente::Digita(QStringLiteral("Conti"));
    EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Inquilino), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(vista->currentIndex().row(), 0);
}

TEST_F(REGEDIFTest, PersonsTakeDigitsOnly)
{
    REGEDIF w;
    w.show();
    VistaGriglia* vista = w.Griglia()->Scorrevole();
    vista->setCurrentIndex(w.Griglia()->Modello()->index(0, REGEDIF::Persone));
    MessaggiRegistrati msg;
    for (const auto& [tasto, testo] : std::vector<std::pair<Qt::Key, QString>>{
             {Qt::Key_1, "1"}, {Qt::Key_A, "a"}, {Qt::Key_2, "2"}, {Qt::Key_Comma, ","}, {Qt::Key_3, "3"}, {Qt::Key_4, "4"}}) {
        QKeyEvent evento(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
        QWidget* destinatario = vista->InModifica() ? QApplication::focusWidget() : vista;
        if (destinatario == nullptr)
            destinatario = vista->findChild<QLineEdit*>();
        QCoreApplication::sendEvent(destinatario, &evento);
    }
    vista->ConfermaModifica();
    EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Persone), QStringLiteral("123"));
    EXPECT_EQ(msg.beep(), 3) << "the letter, the comma and a fourth digit";
}

TEST_F(REGEDIFTest, SupercondominiumSavesOneBuildingAtATime)
{
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[1] = "Palazzina A";
    rec_condo.nomi_edifici[2] = "Palazzina B";
    rec_condo.unita_per_edificio[1] = 3;
    rec_condo.unita_per_edificio[2] = 2;
    REGEDIF w;
    MostraPerClic(&w);
    ASSERT_FALSE(w.Edifici()->isHidden());
    EXPECT_EQ(w.Edifici()->count(), 2);
    EXPECT_EQ(w.Edifici()->currentIndex(), -1);
    EXPECT_EQ(w.Griglia()->Modello()->rowCount(), 0);

    MessaggiRegistrati msg;
    Registra(w);
    EXPECT_TRUE(msg.vuoto());
    EXPECT_EQ(msg.beep(), 1);

    ScegliDallElenco(w.Edifici(), QStringLiteral("Palazzina B"));
    ASSERT_EQ(w.Griglia()->Modello()->rowCount(), 2);
    Riga(w, 0, {"Box", "", "", "", "Rossi Mario"});
    Riga(w, 1, {"Box", "C", "", "", "Verdi Luca"});
    Registra(w);
    EXPECT_TRUE(msg.vuoto());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Edifici()->currentIndex(), -1);
    EXPECT_EQ(w.Griglia()->Modello()->rowCount(), 0);
    const auto unita = Tutti<DatiUnita>("edi");
    ASSERT_EQ(unita.size(), 2u);
    EXPECT_EQ(unita.at(QStringLiteral("02002")).codice_edificio, "02");
    EXPECT_EQ(unita.at(QStringLiteral("02002")).chiave_ordinamento, ChiaveOrdinamentoUnita("02", "C", "", ""));
}

// The owner chosen from his list by the keyboard, Tab opens the tenant's
// list as it opened the owner's: the tenant typed there is chosen, Tab goes
// on, and the save writes both. F4 on a tenant's cell opens his list too,
// and Return takes the name typed.
TEST_F(REGEDIFTest, TheTenantIsChosenByTabAndByF4AsTheOwnerIs)
{
    REGEDIF w;
    zp::test::utente::Attiva(&w);
    VistaGriglia* vista = w.Griglia()->Scorrevole();
    QStandardItemModel* modello = w.Griglia()->Modello();
    for (int riga = 0; riga < 3; ++riga)
        Riga(w, riga, {"Box"});

    // Row 1: from the interior, Tab; the owner's list opens.
    ClicCella(w, 0, REGEDIF::Interno);
    zp::test::utente::Premi(Qt::Key_Tab);
    ASSERT_EQ(vista->currentIndex().column(), int(REGEDIF::Proprietario));
    ASSERT_NE(ListaAperta(w), nullptr) << "the owner's list opens on Tab";
    zp::test::utente::Digita(QStringLiteral("Ro"));
    zp::test::utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Proprietario), QStringLiteral("Rossi Mario"));
    ASSERT_EQ(vista->currentIndex().column(), int(REGEDIF::Inquilino));
    ASSERT_NE(ListaAperta(w), nullptr) << "the tenant's list opens on Tab as the owner's";
    zp::test::utente::Digita(QStringLiteral("Ve"));
    zp::test::utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Inquilino), QStringLiteral("Verdi Luca"));
    EXPECT_EQ(vista->currentIndex().column(), int(REGEDIF::Persone));
    EXPECT_EQ(ListaAperta(w), nullptr);

    // Row 2: F4 on the tenant's cell, a name typed, Return.
    ClicCella(w, 1, REGEDIF::Inquilino);
    zp::test::utente::Premi(Qt::Key_F4);
    ASSERT_NE(ListaAperta(w), nullptr);
    zp::test::utente::Digita(QStringLiteral("Bi"));
    zp::test::utente::Premi(Qt::Key_Return);
    EXPECT_EQ(w.Griglia()->Testo(1, REGEDIF::Inquilino), QStringLiteral("Bianchi Anna"));
    // Shift+Tab from the tenant's cell opens the owner's list.
    zp::test::utente::Premi(Qt::Key_Backtab);
    ASSERT_EQ(vista->currentIndex().column(), int(REGEDIF::Proprietario));
    ASSERT_NE(ListaAperta(w), nullptr);
    zp::test::utente::Digita(QStringLiteral("Ve"));
    zp::test::utente::Premi(Qt::Key_Return);
    Riga(w, 2, {"Box", "", "", "", "Rossi Mario"});

    MessaggiRegistrati msg;
    Registra(w);
    EXPECT_TRUE(msg.vuoto()) << msg.testi().join(u'|').toStdString();
    const auto unita = Tutti<DatiUnita>("edi");
    ASSERT_EQ(unita.count(QStringLiteral("01001")), 1u);
    ASSERT_EQ(unita.count(QStringLiteral("01002")), 1u);
    EXPECT_EQ(unita.at(QStringLiteral("01001")).codice_proprietario, "00052");
    EXPECT_EQ(unita.at(QStringLiteral("01001")).codice_inquilino, "00054");
    EXPECT_EQ(unita.at(QStringLiteral("01002")).codice_proprietario, "00054");
    EXPECT_EQ(unita.at(QStringLiteral("01002")).codice_inquilino, "00053");
}

// A list a cell opened by Tab chooses only what the user moved to or typed:
// the owner chosen in a unit without a tenant, Tab opens the tenant's list
// and a second Tab leaves the unit without one; Tab (Shift+Tab) all along
// the grid leaves every cell as it was, and the save writes the units as
// they were stored.
TEST_F(REGEDIFTest, TabbingAlongTheGridChoosesNoName)
{
    const auto unita = [](const char* descrizione, const char* proprietario, const char* inquilino) {
        DatiUnita u;
        u.codice_edificio = "01";
        u.descrizione = descrizione;
        u.codice_proprietario = proprietario;
        u.codice_inquilino = inquilino;
        return u;
    };
    const std::map<QString, DatiUnita> memorizzate = {
        {QStringLiteral("01001"), UnitaCompleta()}, // owner Rossi, tenant Bianchi
        {QStringLiteral("01002"), unita("Box", "00054", "")},
        {QStringLiteral("01003"), unita("Box", "00052", "")},
    };
    for (const Qt::Key tasto : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(tasto);
        for (const auto& [chiave, u] : memorizzate)
            Metti("edi", chiave, u);
        REGEDIF w;
        zp::test::utente::Attiva(&w);
        VistaGriglia* vista = w.Griglia()->Scorrevole();
        QStandardItemModel* modello = w.Griglia()->Modello();

        // Row 2: its owner chosen again from his list, then Tab twice.
        ClicCella(w, 1, REGEDIF::Interno);
        zp::test::utente::Premi(Qt::Key_Tab);
        ASSERT_NE(ListaAperta(w), nullptr);
        zp::test::utente::Digita(QStringLiteral("Ve"));
        zp::test::utente::Premi(Qt::Key_Tab);
        ASSERT_EQ(vista->currentIndex().column(), int(REGEDIF::Inquilino));
        QComboBox* inquilini = ListaAperta(w);
        ASSERT_NE(inquilini, nullptr) << "the tenant's list opens on Tab";
        EXPECT_TRUE(inquilini->view()->currentIndex().isValid()) << "a name is highlighted";
        zp::test::utente::Premi(Qt::Key_Tab);
        EXPECT_EQ(vista->currentIndex().column(), int(REGEDIF::Persone));
        EXPECT_EQ(w.Griglia()->Testo(1, REGEDIF::Proprietario), QStringLiteral("Verdi Luca"));
        EXPECT_EQ(w.Griglia()->Testo(1, REGEDIF::Inquilino), QString()) << "Tab chose no tenant";

        // The whole grid, cell after cell, from its first cell (its last
        // one for Shift+Tab) until the keyboard leaves it.
        std::vector<QStringList> prima;
        for (int r = 0; r < modello->rowCount(); ++r) {
            QStringList riga;
            for (int c = REGEDIF::Descrizione; c < REGEDIF::NumeroColonne; ++c)
                riga << w.Griglia()->Testo(r, c);
            prima.push_back(riga);
        }
        const bool avanti = tasto == Qt::Key_Tab;
        ClicCella(w, avanti ? 0 : modello->rowCount() - 1, avanti ? REGEDIF::Descrizione : REGEDIF::Persone);
        // (An open list counts as the grid's: it is its cell's edit.)
        const auto nella_griglia = [vista] {
            for (QWidget* f = QApplication::focusWidget(); f != nullptr; f = f->parentWidget())
                if (f == vista)
                    return true;
            return false;
        };
        int passi = 0;
        for (; passi < 40 && nella_griglia(); ++passi)
            zp::test::utente::Premi(tasto);
        EXPECT_GE(passi, 3 * 6) << "every cell was passed";
        EXPECT_LT(passi, 40) << "the keyboard left the grid";
        for (int r = 0; r < modello->rowCount(); ++r)
            for (int c = REGEDIF::Descrizione; c < REGEDIF::NumeroColonne; ++c)
                EXPECT_EQ(w.Griglia()->Testo(r, c), prima[std::size_t(r)][c - REGEDIF::Descrizione]) << r << " " << c;

        MessaggiRegistrati msg;
        Registra(w);
        EXPECT_TRUE(msg.vuoto()) << msg.testi().join(u'|').toStdString();
        const auto scritte = Tutti<DatiUnita>("edi");
        ASSERT_EQ(scritte.size(), memorizzate.size());
        for (const auto& [chiave, u] : memorizzate) {
            SCOPED_TRACE(chiave.toStdString());
            const DatiUnita& s = scritte.at(chiave);
            EXPECT_EQ(s.descrizione, u.descrizione);
            EXPECT_EQ(s.codice_proprietario, u.codice_proprietario);
            EXPECT_EQ(s.codice_inquilino, u.codice_inquilino);
            EXPECT_EQ(s.scala, u.scala);
            EXPECT_EQ(s.numero_persone, u.numero_persone);
        }
    }
}

// A character typed on a description, owner or tenant cell is refused: the
// edit does not start and the cell keeps its value, Return after it
// included. Only the list sets these cells, and F2, Alt+Down and a click
// on the current cell still open it.
TEST_F(REGEDIFTest, ACharacterTypedOnAListCellIsRefused)
{
    struct Caso {
        int colonna;
        const char* digitato;
        const char* valore;
    } casi[] = {
        {REGEDIF::Descrizione, "b", "Appartamento"},
        {REGEDIF::Descrizione, "Box", "Appartamento"},
        {REGEDIF::Proprietario, "V", "Rossi Mario"},
        {REGEDIF::Proprietario, "verdi", "Rossi Mario"},
        {REGEDIF::Inquilino, "V", "Bianchi Anna"},
        {REGEDIF::Inquilino, " ", "Bianchi Anna"},
    };
    Metti("edi", QStringLiteral("01001"), UnitaCompleta());
    REGEDIF w;
    zp::test::utente::Attiva(&w);
    VistaGriglia* vista = w.Griglia()->Scorrevole();
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.digitato) + " in column " + std::to_string(c.colonna));
        vista->setFocus(Qt::TabFocusReason);
        vista->setCurrentIndex(w.Griglia()->Modello()->index(0, c.colonna));
        ASSERT_FALSE(vista->InModifica());
        zp::test::utente::Digita(QString::fromUtf8(c.digitato));
        EXPECT_FALSE(vista->InModifica()) << "the character starts no edit";
        EXPECT_EQ(ListaAperta(w), nullptr);
        zp::test::utente::Premi(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(vista->InModifica());
        EXPECT_EQ(w.Griglia()->Testo(0, c.colonna), QString::fromUtf8(c.valore));
    }

    // After the letter refused, F2, Alt+Down and a click on the cell open
    // the list.
    const std::function<void()> aperture[] = {
        [] { zp::test::utente::Premi(Qt::Key_F2); },
        [] { zp::test::utente::Premi(Qt::Key_Down, Qt::AltModifier); },
        [&w] { ClicCella(w, 0, REGEDIF::Proprietario); },
    };
    for (size_t a = 0; a < std::size(aperture); ++a) {
        SCOPED_TRACE(a);
        vista->setFocus(Qt::TabFocusReason);
        vista->setCurrentIndex(w.Griglia()->Modello()->index(0, REGEDIF::Proprietario));
        zp::test::utente::Digita(QStringLiteral("V"));
        ASSERT_FALSE(vista->InModifica());
        aperture[a]();
        QComboBox* lista = ListaAperta(w);
        ASSERT_NE(lista, nullptr) << "the list opens";
        lista->hidePopup();
        QApplication::processEvents();
        EXPECT_FALSE(vista->InModifica());
        EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Proprietario), QStringLiteral("Rossi Mario"));
    }
    const DatiUnita u = RegistraConDueBox(w);
    EXPECT_EQ(u.descrizione, "Appartamento");
    EXPECT_EQ(u.codice_proprietario, "00052");
    EXPECT_EQ(u.codice_inquilino, "00053");
}

// The arrows move the highlight of a list opened by Tab, and Tab then takes
// the name they moved to.
TEST_F(REGEDIFTest, TabTakesTheNameTheArrowsMovedTo)
{
    Metti("edi", QStringLiteral("01001"), UnitaCompleta()); // owner Rossi, tenant Bianchi
    REGEDIF w;
    zp::test::utente::Attiva(&w);
    VistaGriglia* vista = w.Griglia()->Scorrevole();
    const QModelIndex interno = w.Griglia()->Modello()->index(0, REGEDIF::Interno);
    zp::test::utente::Clic(vista->viewport(), vista->visualRect(interno).center());
    for (const int colonna : {int(REGEDIF::Proprietario), int(REGEDIF::Inquilino)}) {
        SCOPED_TRACE(colonna);
        zp::test::utente::Premi(Qt::Key_Tab);
        auto* lista = qobject_cast<QComboBox*>(vista->indexWidget(vista->currentIndex()));
        ASSERT_NE(lista, nullptr);
        ASSERT_EQ(vista->currentIndex().column(), colonna);
        ASSERT_TRUE(lista->view()->isVisible());
        zp::test::utente::Premi(Qt::Key_Down);
    }
    zp::test::utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(vista->currentIndex().column(), int(REGEDIF::Persone));
    // The list in name order: Bianchi Anna, Rossi Mario, Verdi Luca.
    EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Proprietario), QStringLiteral("Verdi Luca"));
    EXPECT_EQ(w.Griglia()->Testo(0, REGEDIF::Inquilino), QStringLiteral("Rossi Mario"));
}
