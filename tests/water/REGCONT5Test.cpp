// The water window: readings, computed bills, fixed quota, registration,
// and the tariff stored with the registration and shown at the next opening.
#include "FixtureAcqua.h"
#include "support/SchedaInVista.h"
#include "storage/Date.h"
#include "support/ClicFinestra.h"
#include "support/Tastiera.h"
#include "water/REGCONT5.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <map>

namespace zp::test {
namespace {

class REGCONT5Test : public FixtureAcqua {
protected:
    void SetUp() override
    {
        FixtureAcqua::SetUp();
        LetturaPrecedente(QStringLiteral("01001"), 1000);
    }
    static void Scrivi5(REGCONT5& w, const char* nome, const char* testo)
    {
        w.findChild<QLineEdit*>(QLatin1String(nome))->setText(QString::fromUtf8(testo));
    }
    // On a window on screen, brings to the front (a click on its tab) the
    // tab that holds the control, as the user does before using it.
    static void PortaInVista(QWidget* controllo)
    {
        if (controllo->window()->isVisible())
            SchedaInVista(controllo);
    }
    // A tariff field typed as the user types it, then left with Tab.
    static void Tariffa(REGCONT5& w, const char* nome, const char* testo)
    {
        auto* campo = w.findChild<QLineEdit*>(QLatin1String(nome));
        ASSERT_NE(campo, nullptr) << nome;
        PortaInVista(campo);
        campo->setFocus(Qt::OtherFocusReason);
        Riscrivi(campo, QString::fromLatin1(testo));
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    // A click where the user clicks: on the box of a check box (one without
    // caption is only its box), in the middle of any other button.
    static void Clicca(QAbstractButton* pulsante)
    {
        PortaInVista(pulsante);
        QPoint punto = pulsante->rect().center();
        if (auto* casella = qobject_cast<QCheckBox*>(pulsante)) {
            QStyleOptionButton opzioni;
            opzioni.initFrom(casella);
            punto = casella->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opzioni, casella).center();
        }
        QTest::mouseClick(pulsante, Qt::LeftButton, {}, punto);
    }
    static void Clicca(REGCONT5& w, const char* pulsante)
    {
        Clicca(w.findChild<QPushButton*>(QLatin1String(pulsante)));
    }
    // The first item of the list, chosen from the keyboard.
    static void ScegliVoce(REGCONT5& w)
    {
        auto* voci = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
        PortaInVista(voci);
        ScegliDallElenco(voci, voci->itemText(0));
    }
    // A fresh period for each case of a table, and an empty tariff stored
    // (the tariff serves every period).
    void PeriodoNuovo()
    {
        TearDown();
        SetUp();
        ASSERT_TRUE(SalvaTariffaAcqua(DatiTariffaAcqua{}));
    }
    // The bill's item chosen and its description typed.
    static void Descrivi(REGCONT5& w)
    {
        ScegliVoce(w);
        auto* descrizione = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
        PortaInVista(descrizione);
        descrizione->setFocus(Qt::OtherFocusReason);
        Digita(descrizione, QStringLiteral("Acqua 2024"));
    }
    // Nothing registered: no charge, and the reading of 01001 as it was.
    void NullaRegistrato()
    {
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
        EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
        DatiUnita u;
        Prendi("edi", QStringLiteral("01001"), u);
        EXPECT_EQ(u.valori_tabelle[2], 1000.0);
    }
    // The one box of a refusal of "&Registra", after a beep, and nothing
    // written: no charge, the reading and the empty tariff of the fresh
    // period as they were.
    void RifiutoSenzaScritture(const MessaggiRegistrati& messaggi, const QString& rifiuto)
    {
        const std::vector<MessaggioRegistrato> atteso{{rifiuto, 48, QStringLiteral("Errore")}};
        EXPECT_EQ(messaggi.messaggi(), atteso);
        EXPECT_GE(messaggi.beep(), 1);
        NullaRegistrato();
        const std::optional<DatiTariffaAcqua> t = LeggiTariffaAcqua();
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->limite_fascia1, 0.0);
        EXPECT_EQ(t->prezzo_fascia1, 0.0);
        EXPECT_EQ(t->quota_fissa, 0.0);
    }
    // What each unit was charged: its registrations ("mc"), or its charges
    // ("sd").
    static std::map<std::string, double> Addebiti()
    {
        std::map<std::string, double> addebiti;
        for (const auto& [chiave, m] : Tutti<DatiMovimento>("mc"))
            addebiti[m.codice_unita] += m.avere;
        return addebiti;
    }
    static std::map<std::string, double> Scadenze()
    {
        std::map<std::string, double> scadenze;
        for (const auto& [chiave, s] : Tutti<DatiScadenza>("sd"))
            scadenze[s.codice_unita] += s.addebito;
        return scadenze;
    }
};

TEST_F(REGCONT5Test, RegisteredBillsStayOnScreenForThePrintAndAreNotRegisteredTwice)
{
    MessaggiRegistrati messaggi;
    {
        REGCONT5 w;
        MostraAttiva(&w);
        // Bands: 1 up to 100 at 1, 2 from 101 to 200 at 2; VAT 10 %; fixed
        // quota of 10 divided among the units.
        Tariffa(w, "text101", "100");
        Tariffa(w, "text121", "1");
        Tariffa(w, "text102", "101");
        Tariffa(w, "text112", "200");
        Tariffa(w, "text122", "2");
        Clicca(w.findChild<QCheckBox*>(QStringLiteral("Check8")));
        Tariffa(w, "text400", "10");
        Tariffa(w, "text160", "10");
        Clicca(w.findChild<QRadioButton*>(QStringLiteral("Option5")));
        ScegliVoce(w);
        GrigliaAcqua* g = w.TDBGrid1;
        EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("1000"));
        DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("1150"));
        EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("150"));
        Clicca(w, "Command10");
        EXPECT_EQ(g->item(0, 11)->text(), QStringLiteral("200,00"));
        EXPECT_EQ(g->item(0, 17)->text(), QStringLiteral("220,00"));
        Clicca(w, "Command5");
        EXPECT_EQ(g->item(0, 12)->text(), QStringLiteral("5,00"));
        EXPECT_EQ(g->item(1, 17)->text(), QStringLiteral("5,50"));
        EXPECT_EQ(g->item(0, 17)->text(), QStringLiteral("225,50"));

        Digita(w.findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("Acqua 2024"));
        auto* registra = w.findChild<QPushButton*>(QStringLiteral("Command1"));
        messaggi.azzera();
        Clicca(registra);
        EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Confermare l'operazione?")});
        const auto mc = Tutti<DatiMovimento>("mc");
        ASSERT_EQ(mc.size(), 2u) << messaggi.testi().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(mc[0].second.avere, 225.5);
        EXPECT_EQ(mc[1].second.avere, 5.5);
        DatiUnita u;
        Prendi("edi", QStringLiteral("01001"), u);
        EXPECT_EQ(u.valori_tabelle[2], 1150.0);
        // The grid, the readings and the fields stay as they were, so the
        // bills can still be printed and copied.
        EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("1000"));
        EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("1150"));
        EXPECT_EQ(g->item(0, 17)->text(), QStringLiteral("225,50"));
        EXPECT_EQ(g->Piede(17), QStringLiteral("231,00"));
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("Acqua 2024"));
        const QStringList bollette = DocumentoBollette(w.DatiStampa(), w.OpzioniStampa(), false);
        EXPECT_EQ(bollette.count(kInterruzionePagina), 1); // two bills, two pages
        EXPECT_EQ(w.RigheProspetto()[0].numeri[9], Currency(225.5));
        // The same bill is not registered a second time, computed again or
        // not; the item chosen again shows the readings stored as the
        // previous ones, and a new bill can be registered.
        EXPECT_FALSE(registra->isEnabled());
        Clicca(registra);
        EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 2u);
        Clicca(w, "Command10");
        EXPECT_FALSE(registra->isEnabled());
        ScegliVoce(w);
        EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("1150"));
        EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("0"));
        EXPECT_TRUE(registra->isEnabled());
    }
    // The tariff was stored with the registration.
    REGCONT5 w;
    const ImpostazioniAcqua i = w.Impostazioni();
    EXPECT_EQ(i.tariffa.a[0], 200);
    EXPECT_TRUE(i.tariffa.usaIva);
    EXPECT_EQ(i.modoQuota, 2);
}

// Readings typed, a fixed quota of 12 for each unit inserted, the bill
// registered; then bands typed in the tariff and the bill computed again:
// "&Registra" stays off, by click or by its letter, and nothing is charged
// a second time. Choosing the item again takes the readings just stored as
// the previous ones, and "&Registra" comes back.
TEST_F(REGCONT5Test, TheReadingsRegisteredAreNeverChargedAgainUntilTheItemIsChosenAgain)
{
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    MostraAttiva(&w);
    Descrivi(w);
    DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("1020"));
    DigitaInCella(w.TDBGrid1, 1, 7, QStringLiteral("30"));
    Tariffa(w, "text160", "12");
    ASSERT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("Option4"))->isChecked()); // "Importo singolo"
    auto* inserisci = w.findChild<QPushButton*>(QStringLiteral("Command5"));
    PortaInVista(inserisci);
    PremiScorciatoia(inserisci);
    auto* registra = w.findChild<QPushButton*>(QStringLiteral("Command1"));
    PremiScorciatoia(registra);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Confermare l'operazione?")});
    const std::map<std::string, double> una_volta{{"01001", 12.0}, {"01002", 12.0}};
    ASSERT_EQ(Addebiti(), una_volta);
    ASSERT_EQ(Scadenze(), una_volta);
    EXPECT_FALSE(registra->isEnabled());

    // Bands typed, the bills computed again: 20 and 30 consumed at 1.
    Tariffa(w, "text101", "1000");
    Tariffa(w, "text121", "1");
    PremiScorciatoia(w.findChild<QPushButton*>(QStringLiteral("Command10")));
    EXPECT_EQ(w.TDBGrid1->item(0, 17)->text(), QStringLiteral("32,00"));
    EXPECT_EQ(w.TDBGrid1->item(1, 17)->text(), QStringLiteral("42,00"));
    EXPECT_FALSE(registra->isEnabled());
    messaggi.azzera();
    w.TDBGrid1->setFocus();
    QTest::keyClick(w.TDBGrid1, Qt::Key_R, Qt::AltModifier);
    Clicca(registra);
    QApplication::processEvents();
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    EXPECT_EQ(Addebiti(), una_volta);
    EXPECT_EQ(Scadenze(), una_volta);
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 2u);

    // The item chosen again: the readings stored are the previous ones.
    ScegliVoce(w);
    EXPECT_EQ(w.TDBGrid1->item(0, 6)->text(), QStringLiteral("1020"));
    EXPECT_EQ(w.TDBGrid1->item(1, 6)->text(), QStringLiteral("30"));
    EXPECT_EQ(w.TDBGrid1->item(0, 8)->text(), QStringLiteral("0"));
    EXPECT_TRUE(registra->isEnabled());
}

// Rows already stored past the counters: the first unit's registration and
// charge and the supplier's invoice find their keys taken and move their
// counters 1000 on; the second unit and the payment go on from there (none
// falls back under the taken keys), and each counter covers what it gave.
TEST_F(REGCONT5Test, RowsAfterATakenKeyGoOnFromTheRaisedNumber)
{
    Metti("mc", QStringLiteral("00000001"), DatiMovimento{});
    Metti("sd", QStringLiteral("00000001"), DatiScadenza{});
    Metti("sf", QStringLiteral("00000001"), DatiScadenzaFornitore{});
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    MostraAttiva(&w);
    Tariffa(w, "text101", "1000");
    Tariffa(w, "text121", "1");
    ScegliVoce(w);
    DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("1100"));
    DigitaInCella(w.TDBGrid1, 1, 7, QStringLiteral("30"));
    Clicca(w, "Command10");
    ASSERT_EQ(w.TDBGrid1->item(1, 17)->text(), QStringLiteral("30,00"));
    ScegliDallElenco(w.findChild<QComboBox*>(QStringLiteral("Combo3")), QStringLiteral("Idraulica Rossi"));
    Clicca(w.findChild<QRadioButton*>(QStringLiteral("Option2")));
    auto* descrizione = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
    descrizione->setFocus(Qt::OtherFocusReason);
    Digita(descrizione, QStringLiteral("Acqua 2024"));
    messaggi.azzera();
    Clicca(w, "Command1");
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Confermare l'operazione?")});

    const QStringList nuove{QStringLiteral("00001001"), QStringLiteral("00001002")};
    QStringList mc, sd, sf;
    for (const auto& [chiave, m] : Tutti<DatiMovimento>("mc"))
        if (m.descrizione == "Acqua 2024") {
            mc << chiave;
            EXPECT_EQ(QString::fromStdString(m.numero_scadenza), chiave);
        }
    for (const auto& [chiave, s] : Tutti<DatiScadenza>("sd"))
        if (s.descrizione == "Acqua 2024") {
            sd << chiave;
            EXPECT_EQ(QString::fromStdString(s.numero_movimento), chiave);
        }
    for (const auto& [chiave, f] : Tutti<DatiScadenzaFornitore>("sf"))
        if (f.codice_fornitore == "00007")
            sf << chiave;
    EXPECT_EQ(mc, nuove);
    EXPECT_EQ(sd, nuove);
    EXPECT_EQ(sf, nuove); // the invoice, then its payment
    for (const char* contatore : {"mc", "sd", "sf"})
        EXPECT_EQ(Contatore(contatore), 1002) << contatore;
}

// The bills' heading "Intestazione:" is a date typed over its mask, empty
// at opening; the registration's date left empty stays so when left and
// becomes today's date only at "&Registra".
TEST_F(REGCONT5Test, TheHeadingIsADateFieldAndTheDateBecomesTodaysOnlyAtRegistration)
{
    REGCONT5 w;
    MostraAttiva(&w);
    auto* testa = w.findChild<CampoData*>(QStringLiteral("text500"));
    ASSERT_NE(testa, nullptr);
    PortaInVista(testa);
    EXPECT_EQ(testa->Testo(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(w.OpzioniStampa().testo.isEmpty());
    QTest::mouseClick(testa, Qt::LeftButton);
    Digita(testa, QStringLiteral("1a5032025"));
    EXPECT_EQ(testa->Testo(), QStringLiteral("15/03/2025"));
    QTest::keyClick(testa, Qt::Key_Tab);
    EXPECT_EQ(testa->Testo(), QStringLiteral("15/03/2025"));
    EXPECT_EQ(w.OpzioniStampa().testo, QStringLiteral("15/03/2025"));

    Tariffa(w, "text101", "1000");
    Tariffa(w, "text121", "1");
    ScegliVoce(w);
    DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("1100"));
    Clicca(w, "Command10");
    // The bills carry the heading typed on a line of its own.
    EXPECT_TRUE(DocumentoBollette(w.DatiStampa(), w.OpzioniStampa(), false).contains(QStringLiteral("  15/03/2025")));
    auto* descrizione = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
    descrizione->setFocus(Qt::OtherFocusReason);
    Digita(descrizione, QStringLiteral("Acqua 2024"));
    auto* data = w.findChild<CampoData*>(QStringLiteral("Text1"));
    QTest::mouseClick(data, Qt::LeftButton);
    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(data, Qt::Key_Delete);
    QTest::keyClick(data, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), data);
    EXPECT_EQ(data->Testo(), QStringLiteral("__/__/____"));
    MessaggiRegistrati messaggi;
    Clicca(w, "Command1");
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Confermare l'operazione?")});
    EXPECT_EQ(data->Testo(), data_oggi);
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_FALSE(mc.empty());
    EXPECT_EQ(QString::fromStdString(mc[0].second.data), Data_aaaammgg(data_oggi));
}

// Up and Down move between the readings of the units each way alike, from
// a reading being typed too (the reading kept); Left and Right stay on the
// one column that takes typing until "&Precedente" opens the previous
// readings, then move between the two.
TEST_F(REGCONT5Test, TheArrowsMoveBetweenTheReadingsEachWayAlike)
{
    REGCONT5 w;
    MostraAttiva(&w);
    ScegliVoce(w);
    GrigliaAcqua* g = w.TDBGrid1;
    g->setFocus(Qt::OtherFocusReason);
    g->setCurrentCell(0, 7);
    const auto premi = [](Qt::Key tasto) {
        QTest::keyClick(QApplication::focusWidget(), tasto);
        QApplication::processEvents();
    };
    const auto cella = [g] { return std::pair{g->currentRow(), g->currentColumn()}; };
    // Each key where the focus is: the first opens the cell's editor.
    const auto scrivi = [](const QString& testo) {
        for (const QChar c : testo)
            Digita(QApplication::focusWidget(), QString(c));
    };
    premi(Qt::Key_Down);
    EXPECT_EQ(cella(), std::pair(1, 7));
    premi(Qt::Key_Up);
    EXPECT_EQ(cella(), std::pair(0, 7));
    premi(Qt::Key_Left);
    EXPECT_EQ(cella(), std::pair(0, 7));
    premi(Qt::Key_Right);
    EXPECT_EQ(cella(), std::pair(0, 7));
    scrivi(QStringLiteral("1100"));
    premi(Qt::Key_Down);
    EXPECT_EQ(cella(), std::pair(1, 7));
    scrivi(QStringLiteral("900"));
    premi(Qt::Key_Up);
    EXPECT_EQ(cella(), std::pair(0, 7));
    EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("1100"));
    EXPECT_EQ(g->item(1, 7)->text(), QStringLiteral("900"));
    Clicca(w, "Command4");
    g->setFocus(Qt::OtherFocusReason);
    g->setCurrentCell(0, 7);
    premi(Qt::Key_Left);
    EXPECT_EQ(cella(), std::pair(0, 6));
    premi(Qt::Key_Right);
    EXPECT_EQ(cella(), std::pair(0, 7));
}

// A bad date does not stop "&Registra" from saving the tariff shown: the
// field takes any date when it is left, "&Registra" (clicked or pressed by
// Alt+R) saves the tariff, then refuses the date with one message, the
// focus back on the date, and registers nothing.
TEST_F(REGCONT5Test, ABadDateStopsTheRegistrationAfterTheTariffIsSaved)
{
    const struct {
        const char* caso;
        const char* data;
        bool scorciatoia;
        const char* prezzo;
        const char* messaggio;
    } casi[] = {
        {"an invalid date, clicked", "31022024", false, "1", "La data inserita non è valida"},
        {"an invalid date, Alt+R", "31022024", true, "2", "La data inserita non è valida"},
        {"a date outside the period, clicked", "15032023", false, "3",
         "La data inserita non è compresa nel periodo di gestione del condominio"},
        {"a date outside the period, Alt+R", "15032023", true, "4",
         "La data inserita non è compresa nel periodo di gestione del condominio"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        REGCONT5 w;
        MostraAttiva(&w);
        Tariffa(w, "text101", "1000");
        Tariffa(w, "text121", c.prezzo);
        ScegliVoce(w);
        DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("1100"));
        Clicca(w, "Command10");
        auto* descrizione = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
        descrizione->setFocus(Qt::OtherFocusReason);
        Digita(descrizione, QStringLiteral("Acqua 2024"));
        auto* data = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
        QTest::mouseClick(data, Qt::LeftButton);
        Riscrivi(data, QString::fromLatin1(c.data));
        const size_t mc_prima = Tutti<DatiMovimento>("mc").size();
        const size_t sd_prima = Tutti<DatiScadenza>("sd").size();
        MessaggiRegistrati messaggi;
        auto* registra = w.findChild<QPushButton*>(QStringLiteral("Command1"));
        if (c.scorciatoia)
            PremiScorciatoia(registra);
        else
            Clicca(registra);
        EXPECT_EQ(messaggi.testi(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(QApplication::focusWidget(), data);
        const std::optional<DatiTariffaAcqua> salvata = LeggiTariffaAcqua();
        ASSERT_TRUE(salvata.has_value());
        EXPECT_EQ(salvata->limite_fascia1, 1000.0);
        EXPECT_EQ(salvata->prezzo_fascia1, QString::fromLatin1(c.prezzo).toDouble());
        EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), mc_prima);
        EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), sd_prima);
        DatiUnita u;
        Prendi("edi", QStringLiteral("01001"), u);
        EXPECT_EQ(u.valori_tabelle[2], 1000.0);
    }
}

TEST_F(REGCONT5Test, TheWindowOpensWithBothExtraChargesOffAndSavesTheTariffFromEmpty)
{
    DatiTariffaAcqua t;
    t.usa_spesa1 = 1;
    t.usa_spesa2 = 1;
    t.percentuale_spesa1 = 12.5;
    t.descrizione_spesa1 = "Depurazione";
    t.riserva7 = 7;
    t.riserva12 = 12;
    t.riserva44 = 44;
    t.riserva53 = 53;
    t.riserva61 = "vecchio";
    t.riserva65 = "vecchio";
    ASSERT_TRUE(SalvaTariffaAcqua(t));
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    MostraAttiva(&w);
    for (const char* spunta : {"Check2", "Check7"})
        EXPECT_FALSE(w.findChild<QCheckBox*>(QLatin1String(spunta))->isChecked()) << spunta;
    for (const char* campo : {"text10", "text201", "text203", "text20", "text305"})
        EXPECT_FALSE(w.findChild<QLineEdit*>(QLatin1String(campo))->isEnabled()) << campo;
    // The disabled fields keep what was stored.
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("text201"))->text(), QStringLiteral("12,50"));
    Clicca(w.findChild<QCheckBox*>(QStringLiteral("Check2")));
    EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("text201"))->isEnabled());

    // "&Registra" with nothing computed only saves the tariff, built from
    // the window alone.
    Clicca(w, "Command1");
    EXPECT_TRUE(messaggi.vuoto());
    const std::optional<DatiTariffaAcqua> salvata = LeggiTariffaAcqua();
    ASSERT_TRUE(salvata.has_value());
    EXPECT_EQ(salvata->usa_spesa1, 1.0);
    EXPECT_EQ(salvata->usa_spesa2, 0.0);
    EXPECT_EQ(salvata->percentuale_spesa1, 12.5);
    EXPECT_EQ(salvata->descrizione_spesa1, "Depurazione");
    for (double riserva : {salvata->riserva7, salvata->riserva12, salvata->riserva44, salvata->riserva53})
        EXPECT_EQ(riserva, 0.0);
    EXPECT_EQ(salvata->riserva61, "");
    EXPECT_EQ(salvata->riserva65, "");
}

TEST_F(REGCONT5Test, TheTariffFieldsTakeTheirOwnDigitsAndDecimalsByTheCurrency)
{
    const struct {
        int euro;
        const char* campo;
        const char* digitato;
        const char* mostrato;
    } casi[] = {
        {1, "text121", "0.45", "0,45"},           // a price: six digits and two decimals
        {1, "text121", "1234567,89", "123456,89"},  // the seventh whole digit refused as typed
        {1, "text121", "1.20.5", nullptr},
        {1, "text121", "12,345", "12,34"},         // the third decimal refused as typed
        {1, "text121", "1.234,5", "1234,50"},
        {1, "text205", "12\x01" "5", "12,50"},     // left: shown in its format
        {1, "text101", "1,5", "15"},             // a band limit stays whole: no comma
        {1, "text150", "1234567890", "123456789"},
        {1, "text201", "1234.56", "123,56"},      // a percentage: three digits and two decimals
        {1, "text201", "12.5", "12,50"},
        {1, "text201", "12.345", "12,34"},        // the third decimal refused as typed, after a point too
        {1, "text400", "123,45", "12,45"},        // the VAT rate: two and two
        {1, "text400", "10,555", "10,55"},
        {0, "text121", "1,5", "15"},              // a lira price takes no decimals: no comma
        {0, "text160", "1234567890", "123456789"},
        {0, "text302", "20.5", "20,50"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitato);
        gestione_euro = c.euro;
        MessaggiRegistrati messaggi;
        REGCONT5 w;
        MostraAttiva(&w);
        Clicca(w.findChild<QCheckBox*>(QStringLiteral("Check2")));
        Clicca(w.findChild<QCheckBox*>(QStringLiteral("Check7")));
        Tariffa(w, c.campo, c.digitato);
        // A text the field does not take is refused with a message and kept
        // as typed.
        EXPECT_EQ(w.findChild<QLineEdit*>(QLatin1String(c.campo))->text(),
                  c.mostrato ? QString::fromLatin1(c.mostrato) : QString::fromLatin1(c.digitato).replace(u'\x01', u','));
        EXPECT_EQ(messaggi.conta(), c.mostrato ? 0 : 1);
    }
}

// A lira price never shows a comma: typed, from the keypad's decimal key
// or pasted, it is refused as it comes, with a beep, and leaving the field
// tells nothing; a euro price takes it.
TEST_F(REGCONT5Test, ALiraPriceRefusesTheCommaAsItComes)
{
    const struct {
        int euro;
        const char* modo;
        const char* mostrato;  // as it is typed
        const char* lasciato;  // once the field is left
        int beep;
    } casi[] = {
        {0, "typed", "125", "125", 1},   {0, "keypad", "125", "125", 1},   {0, "pasted", "", "0", 1},
        {1, "typed", "12,5", "12,50", 0}, {1, "keypad", "12,5", "12,50", 0}, {1, "pasted", "12,5", "12,50", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.modo) + (c.euro ? ", euro" : ", lire"));
        gestione_euro = c.euro;
        MessaggiRegistrati messaggi;
        REGCONT5 w;
        MostraAttiva(&w);
        auto* campo = w.findChild<QLineEdit*>(QStringLiteral("text121"));
        ASSERT_NE(campo, nullptr);
        PortaInVista(campo);
        QTest::mouseClick(campo, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), campo);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        const QString modo = QString::fromLatin1(c.modo);
        if (modo == QLatin1String("typed"))
            Digita(campo, QStringLiteral("12,5"));
        else if (modo == QLatin1String("keypad"))
            Digita(campo, QStringLiteral("12") + QLatin1Char(kTastoDecimale) + QStringLiteral("5"));
        else
            Incolla(campo, QStringLiteral("12,5"));
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.mostrato));
        EXPECT_EQ(messaggi.beep(), c.beep);
        QTest::keyClick(campo, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), campo);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.lasciato));
    }
}

TEST_F(REGCONT5Test, ATariffOf0Point45IsForty5CentsAUnitInEveryBill)
{
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    MostraAttiva(&w);
    Tariffa(w, "text101", "1000");
    Tariffa(w, "text121", "0.45");
    ScegliVoce(w);
    DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("1100"));
    Clicca(w, "Command10");
    EXPECT_EQ(w.TDBGrid1->item(0, 11)->text(), QStringLiteral("45,00"));
}

TEST_F(REGCONT5Test, CaptionsAsTheWindowShowsThem)
{
    REGCONT5 w;
    const auto testo = [&w](const char* nome) {
        auto* b = w.findChild<QAbstractButton*>(QLatin1String(nome));
        if (b)
            return b->text();
        auto* l = w.findChild<QLabel*>(QLatin1String(nome));
        return l ? l->text() : QStringLiteral("(missing)");
    };
    const std::pair<const char*, const char*> didascalie[] = {
        {"Check2", ""},
        {"Check7", ""},
        {"Label10", "Descrizione:"},
        {"Label15", "Descrizione:"},
        {"Option6", "Percentuale sul consumo:"},
        {"Option9", "Percentuale sul consumo:"},
        {"Option7", "Percent. sull'importo totale:"},
        {"Option8", "Percent. sull'importo totale:"},
        {"Label13", "Importo unitario:"},
        {"Label14", "Importo unitario:"},
        {"Check3", "Importo minimo da addebitare:"},
        {"Check4", "Quota fissa da aggiungere all'importo:"},
        {"Check8", "   Aliquota iva da applicare:"},
        {"Check1", "Consumo minimo"},
        {"Check9", "Solo per consumo > 0"},
        {"Option4", "Importo singolo"},
        {"Option5", "Importo da dividere"},
        {"Label20", "Fino a:"},
        {"Label22", "Oltre:"},
        {"Label51", "Note"},
    };
    for (const auto& [nome, atteso] : didascalie)
        EXPECT_EQ(testo(nome), QString::fromUtf8(atteso)) << nome;
}

TEST_F(REGCONT5Test, PiediDelleColonne)
{
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    MostraAttiva(&w);
    GrigliaAcqua* g = w.TDBGrid1;
    const auto piedi = [g] {
        QStringList p;
        for (int c = 11; c <= 17; ++c)
            p << g->Piede(c);
        return p.join(QLatin1Char('|'));
    };
    EXPECT_EQ(g->Piede(8), QString());
    EXPECT_EQ(piedi(), QStringLiteral("||||||"));
    Scrivi5(w, "text101", "100");
    Scrivi5(w, "text121", "1");
    Scrivi5(w, "text102", "101");
    Scrivi5(w, "text112", "2000");
    Scrivi5(w, "text122", "2");
    w.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
    w.findChild<QRadioButton*>(QStringLiteral("Option7"))->setChecked(true);
    Scrivi5(w, "text202", "10");
    w.findChild<QCheckBox*>(QStringLiteral("Check8"))->setChecked(true);
    Scrivi5(w, "text400", "10");
    Scrivi5(w, "text160", "3");
    ScegliVoce(w);
    EXPECT_EQ(g->Piede(8), QString());
    // Readings: the consumption total follows each edit, whole in euro too.
    g->item(0, 7)->setText(QStringLiteral("2500"));
    EXPECT_EQ(g->Piede(8), QStringLiteral("1.500"));
    g->item(1, 7)->setText(QStringLiteral("30"));
    EXPECT_EQ(g->Piede(8), QStringLiteral("1.530"));
    EXPECT_EQ(piedi(), QStringLiteral("||||||"));
    // The computation totals every amount column, the extra charges included.
    Clicca(w, "Command10");
    EXPECT_EQ(piedi(), QStringLiteral("2.930,00|0,00|293,00|0,00|3.223,00|322,30|3.545,30"));
    Clicca(w, "Command5");
    EXPECT_EQ(piedi(), QStringLiteral("2.930,00|6,00|293,00|0,00|3.229,00|322,90|3.551,90"));
    // Choosing the item again empties the consumption total only.
    ScegliVoce(w);
    EXPECT_EQ(g->Piede(8), QString());
    EXPECT_EQ(piedi(), QStringLiteral("2.930,00|6,00|293,00|0,00|3.229,00|322,90|3.551,90"));
    g->item(0, 7)->setText(QStringLiteral("1200"));
    EXPECT_EQ(g->Piede(8), QStringLiteral("200"));
    // Previous readings to 0: the consumption is the reading.
    Clicca(w, "Command3");
    EXPECT_EQ(g->Piede(8), QStringLiteral("1.200"));
}

// "&Calcola" (Alt+C) charges nothing to a unit without consumption: its
// cells stay empty before any computation, and once its reading is taken
// back to no consumption it keeps no amount of the earlier reading (they
// show 0), so the totals and the registration never carry them.
TEST_F(REGCONT5Test, CalcolaLeavesNoAmountOfAnEarlierReadingToAUnitWithoutConsumption)
{
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    MostraAttiva(&w);
    Tariffa(w, "text101", "1000");
    Tariffa(w, "text121", "2");
    ScegliVoce(w);
    GrigliaAcqua* g = w.TDBGrid1;
    auto* calcola = w.findChild<QPushButton*>(QStringLiteral("Command10"));
    const auto importi = [g](int riga) {
        QStringList celle;
        for (int c = 11; c <= 17; ++c)
            celle << g->item(riga, c)->text();
        return celle.join(QLatin1Char('|'));
    };

    DigitaInCella(g, 0, 7, QStringLiteral("1100")); // 100 from the previous 1000
    PremiScorciatoia(calcola);
    EXPECT_EQ(importi(0), QStringLiteral("200,00||||200,00|0,00|200,00"));
    EXPECT_EQ(importi(1), QStringLiteral("||||||")) << "no consumption: nothing written";
    EXPECT_EQ(g->Piede(11), QStringLiteral("200,00"));

    DigitaInCella(g, 1, 7, QStringLiteral("30")); // from 0
    PremiScorciatoia(calcola);
    EXPECT_EQ(importi(1), QStringLiteral("60,00||||60,00|0,00|60,00"));

    // The reading taken back to the previous one, the price raised: the
    // amounts of the earlier reading go.
    DigitaInCella(g, 1, 7, QStringLiteral("0"));
    EXPECT_EQ(g->item(1, 8)->text(), QStringLiteral("0"));
    Tariffa(w, "text121", "3");
    g->setFocus(Qt::OtherFocusReason);
    PremiScorciatoia(calcola);
    EXPECT_EQ(importi(0), QStringLiteral("300,00||||300,00|0,00|300,00"));
    EXPECT_EQ(importi(1), QStringLiteral("0,00||||0,00|0,00|0,00"));
    EXPECT_EQ(g->Piede(11), QStringLiteral("300,00"));
    EXPECT_EQ(g->Piede(17), QStringLiteral("300,00"));
    EXPECT_TRUE(messaggi.vuoto());

    // Registered: the unit without consumption gets no charge, its reading
    // is stored.
    auto* descrizione = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
    descrizione->setFocus(Qt::OtherFocusReason);
    Digita(descrizione, QStringLiteral("Acqua 2024"));
    Clicca(w, "Command1");
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Confermare l'operazione?")});
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 1u);
    EXPECT_EQ(mc[0].second.codice_unita, "01001");
    EXPECT_EQ(mc[0].second.avere, 300.0);
}

// "&Registra" writes only the amounts the last "&Calcola" computed from the
// readings and the tariff it stores: after a refused computation, or a
// reading or the tariff changed since the amounts were computed, it is
// refused in one box naming the button to press (and, for a consumption no
// band covers, what to change before it), and nothing is written (no charge, no
// reading, no tariff); once computed again, it registers the charges of the
// readings and tariff shown.
TEST_F(REGCONT5Test, RegistraRefusesAmountsNotComputedFromTheReadingsAndTariffShown)
{
    const QString calcola = QStringLiteral(
        "Gli importi non corrispondono alle letture e alla tariffa indicate: premere \"Calcola\" prima di registrare");
    const QString inserisci = QStringLiteral("La quota fissa non corrisponde alle letture e alla tariffa indicate: "
                                             "premere \"Inserisci\" prima di registrare");
    // A consumption no band covers: "&Calcola" would refuse it again, so the
    // refusal names what to change first.
    const QString fuoriScaglioni = QStringLiteral(
        "Gli importi non corrispondono alle letture e alla tariffa indicate; \"Calcola\" non può calcolarli perché "
        "il consumo di Appartamento (%1) non rientra in nessuno scaglione della tabella: correggere la lettura o la "
        "tabella scaglioni in \"Parametri\", poi premere \"Calcola\" prima di registrare");
    using Passo = std::function<void(REGCONT5&)>;
    const auto lettura = [](const char* testo) {
        return [testo](REGCONT5& w) { DigitaInCella(w.TDBGrid1, 0, 7, QString::fromLatin1(testo)); };
    };
    const auto clic = [](const char* pulsante) { return [pulsante](REGCONT5& w) { Clicca(w, pulsante); }; };
    const auto tariffa = [](const char* campo, const char* testo) {
        return [campo, testo](REGCONT5& w) { Tariffa(w, campo, testo); };
    };
    const auto insieme = [](std::vector<Passo> passi) {
        return [passi](REGCONT5& w) {
            for (const Passo& p : passi)
                p(w);
        };
    };
    const Passo nulla = [](REGCONT5&) {};
    const struct {
        const char* caso;
        Passo prima;     // what was computed first
        Passo cambia;    // what changes after it, without a new "&Calcola"
        QString rifiuto; // the one box of "&Registra"
        Passo rimedia;   // before the new computation
        bool quota;      // the new computation inserts the fixed quota too
        double a1;       // the charge of 01001 at last
        double a2;       // the charge of 01002 (0: none)
        double lettura;  // the reading stored for 01001
    } casi[] = {
        // Band 1 up to 100 at 0,45: 60 consumed, 27,00; 300 is in no band.
        {"a refused computation", nulla, insieme({lettura("1300"), clic("Command10")}),
         fuoriScaglioni.arg(QStringLiteral("300")), lettura("1090"), false, 40.5, 0, 1090},
        {"a reading changed", nulla, lettura("1080"), calcola, nulla, false, 36, 0, 1080},
        {"a reading typed and Alt+R while it is typed", nulla,
         [](REGCONT5& w) {
             GrigliaAcqua* g = w.TDBGrid1;
             g->setFocus(Qt::OtherFocusReason);
             g->setCurrentCell(0, 7);
             for (const QChar c : QStringLiteral("1070"))
                 Digita(QApplication::focusWidget(), QString(c));
             ASSERT_NE(QApplication::focusWidget(), g) << "the cell's edit is open";
         },
         calcola, nulla, false, 31.5, 0, 1070},
        {"the previous readings set to 0", nulla, clic("Command3"), fuoriScaglioni.arg(QStringLiteral("1.060")),
         tariffa("text101", "2000"), false, 477, 0, 1060},
        {"the price changed", nulla, tariffa("text121", "0.5"), calcola, nulla, false, 30, 0, 1060},
        {"VAT switched on", nulla,
         [tariffa](REGCONT5& w) {
             Clicca(w.findChild<QCheckBox*>(QStringLiteral("Check8")));
             tariffa("text400", "10")(w);
         },
         calcola, nulla, false, 29.7, 0, 1060},
        {"a reading changed, then the fixed quota inserted", nulla,
         insieme({tariffa("text160", "5"), lettura("1100"), clic("Command5")}), calcola, nulla, true, 50, 5, 1100},
        {"the fixed quota changed after it was inserted", insieme({tariffa("text160", "5"), clic("Command5")}),
         tariffa("text160", "8"), inserisci, nulla, true, 35, 8, 1060},
        {"the quota and a reading changed", insieme({tariffa("text160", "5"), clic("Command5")}),
         insieme({tariffa("text160", "8"), lettura("1080")}),
         QStringLiteral("Gli importi e la quota fissa non corrispondono alle letture e alla tariffa indicate: "
                        "premere \"Calcola\" e \"Inserisci\" prima di registrare"),
         nulla, true, 44, 8, 1080},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_NO_FATAL_FAILURE(PeriodoNuovo());
        MessaggiRegistrati messaggi;
        REGCONT5 w;
        MostraAttiva(&w);
        Tariffa(w, "text101", "100");
        Tariffa(w, "text121", "0.45");
        Descrivi(w);
        DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("1060"));
        c.prima(w);
        Clicca(w, "Command10");
        ASSERT_EQ(w.TDBGrid1->item(0, 11)->text(), QStringLiteral("27,00"));
        c.cambia(w);
        const std::optional<DatiTariffaAcqua> tariffa_prima = LeggiTariffaAcqua();
        messaggi.azzera();
        PremiScorciatoia(w.findChild<QPushButton*>(QStringLiteral("Command1")));
        EXPECT_EQ(messaggi.testi(), QStringList{c.rifiuto});
        EXPECT_GE(messaggi.beep(), 1);
        // Nothing written: no charge, the reading as it was, the tariff as
        // it was stored.
        NullaRegistrato();
        const std::optional<DatiTariffaAcqua> tariffa_dopo = LeggiTariffaAcqua();
        ASSERT_EQ(tariffa_dopo.has_value(), tariffa_prima.has_value());
        if (tariffa_dopo) {
            EXPECT_EQ(tariffa_dopo->prezzo_fascia1, tariffa_prima->prezzo_fascia1);
            EXPECT_EQ(tariffa_dopo->quota_fissa, tariffa_prima->quota_fissa);
        }

        // Computed again: the charges of the readings and tariff shown.
        messaggi.azzera();
        c.rimedia(w);
        Clicca(w, "Command10");
        if (c.quota)
            Clicca(w, "Command5");
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        Clicca(w, "Command1");
        EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Confermare l'operazione?")});
        std::map<std::string, double> attesi{{"01001", c.a1}};
        if (c.a2 != 0)
            attesi["01002"] = c.a2;
        EXPECT_EQ(Addebiti(), attesi);
        DatiUnita u;
        Prendi("edi", QStringLiteral("01001"), u);
        EXPECT_EQ(u.valori_tabelle[2], c.lettura);
    }
}

// "&Registra" is refused only where the amounts on the grid are not those
// the readings, the tariff and the fixed quota shown give, and each refusal
// names a step that, taken, lets the registration through. A bill of the
// fixed quota alone (no reading, no bands, so "&Calcola" refuses) has the
// amounts of the quota shown and registers; so does a quota set back to the
// one inserted, or changed to one giving the same shares. A quota inserted
// and since set to 0 (which "&Inserisci" does not insert) is to be indicated
// again; VAT changed on a bill of the quota alone is brought in by
// "&Inserisci", on a computed bill by "&Calcola", which keeps the quota.
// Each case counts the boxes, checks that a refusal writes nothing, takes
// the step named and no other, and checks the charges, the reading and the
// tariff written.
TEST_F(REGCONT5Test, RegistraRefusesOnlyAmountsThatNoLongerMatchWhatIsShown)
{
    using Passo = std::function<void(REGCONT5&)>;
    const auto clic = [](const char* pulsante) { return [pulsante](REGCONT5& w) { Clicca(w, pulsante); }; };
    const auto alt = [](const char* pulsante) {
        return [pulsante](REGCONT5& w) {
            auto* p = w.findChild<QPushButton*>(QLatin1String(pulsante));
            PortaInVista(p);
            PremiScorciatoia(p);
        };
    };
    const auto tariffa = [](const char* campo, const char* testo) {
        return [campo, testo](REGCONT5& w) { Tariffa(w, campo, testo); };
    };
    const auto lettura = [](int riga, const char* testo) {
        return [riga, testo](REGCONT5& w) { DigitaInCella(w.TDBGrid1, riga, 7, QString::fromLatin1(testo)); };
    };
    const auto opzione = [](const char* nome) {
        return [nome](REGCONT5& w) { Clicca(w.findChild<QAbstractButton*>(QLatin1String(nome))); };
    };
    // The quota's field emptied: a click in it, Ctrl+A, Delete, Tab; left,
    // it shows 0.
    const Passo svuota = [](REGCONT5& w) {
        auto* campo = w.findChild<QLineEdit*>(QStringLiteral("text160"));
        PortaInVista(campo);
        QTest::mouseClick(campo, Qt::LeftButton);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClick(campo, Qt::Key_Tab);
        EXPECT_EQ(campo->text(), QStringLiteral("0,00"));
    };
    const auto iva = [tariffa, opzione] {
        return [tariffa, opzione](REGCONT5& w) {
            opzione("Check8")(w);
            tariffa("text400", "10")(w);
        };
    };
    const auto insieme = [](std::vector<Passo> passi) {
        return [passi](REGCONT5& w) {
            for (const Passo& p : passi)
                p(w);
        };
    };
    const Passo nulla = [](REGCONT5&) {};
    enum class Tasto { Clic, AltR, Spazio, Invio };
    const auto premi = [](REGCONT5& w, Tasto tasto) {
        auto* registra = w.findChild<QPushButton*>(QStringLiteral("Command1"));
        switch (tasto) {
        case Tasto::Clic: Clicca(registra); break;
        case Tasto::AltR: PremiScorciatoia(registra); break;
        case Tasto::Spazio:
        case Tasto::Invio:
            registra->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), registra);
            QTest::keyClick(registra, tasto == Tasto::Spazio ? Qt::Key_Space : Qt::Key_Return);
            break;
        }
    };
    const QString calcola = QStringLiteral(
        "Gli importi non corrispondono alle letture e alla tariffa indicate: premere \"Calcola\" prima di registrare");
    const QString scaglioni = QStringLiteral("Ci sono incongruenze nella tabella scaglioni");
    const struct {
        const char* caso;
        bool calcolata;     // band 1 up to 100 at 0,45, 01001 read at 1060 (60 consumed, 27,00) and computed
        Passo prima;        // then, before "&Registra"
        QStringList scatole; // the boxes of those steps
        Tasto tasto;        // how "&Registra" is pressed, both times
        QString rifiuto;    // its one box (empty: it registers at once)
        Passo passo;        // the step the refusal names
        std::map<std::string, double> addebiti;
        double lettura;     // stored for 01001
        double quota;       // the tariff stored: fixed quota, its way, VAT rate
        int modo;
        double aliquota;
    } casi[] = {
        {"a bill of the fixed quota alone", false,
         insieme({tariffa("text160", "25"), alt("Command5"), clic("Command10")}), {scaglioni}, Tasto::Clic, {}, nulla,
         {{"01001", 25}, {"01002", 25}}, 1000, 25, 1, 0},
        {"the fixed quota alone, divided, VAT switched on after it was inserted", false,
         insieme({tariffa("text160", "25"), opzione("Option5"), clic("Command5"), iva(), clic("Command10")}),
         {scaglioni}, Tasto::AltR,
         QStringLiteral("Gli importi non corrispondono alle letture e alla tariffa indicate: premere \"Inserisci\" "
                        "prima di registrare"),
         alt("Command5"), {{"01001", 13.75}, {"01002", 13.75}}, 1000, 25, 2, 10},
        {"the fixed quota inserted, then set to 0", true,
         insieme({tariffa("text160", "10"), clic("Command5"), tariffa("text160", "0"), alt("Command5")}), {},
         Tasto::Spazio,
         QStringLiteral("La quota fissa inserita (10,00) non è più indicata: indicarla di nuovo e premere "
                        "\"Inserisci\" prima di registrare"),
         insieme({tariffa("text160", "10"), clic("Command5")}), {{"01001", 37}, {"01002", 10}}, 1060, 10, 1, 0},
        {"the fixed quota changed, then set back to the one inserted", true,
         insieme({tariffa("text160", "10"), alt("Command5"), tariffa("text160", "15"), tariffa("text160", "10")}), {},
         Tasto::Invio, {}, nulla, {{"01001", 37}, {"01002", 10}}, 1060, 10, 1, 0},
        {"the fixed quota changed to one giving the same shares", true,
         insieme({tariffa("text160", "10"), alt("Command5"), tariffa("text160", "20"), opzione("Option5")}), {},
         Tasto::Clic, {}, nulla, {{"01001", 37}, {"01002", 10}}, 1060, 20, 2, 0},
        {"the fixed quota changed after it was inserted", true,
         insieme({tariffa("text160", "10"), clic("Command5"), tariffa("text160", "12")}), {}, Tasto::AltR,
         QStringLiteral("La quota fissa non corrisponde alle letture e alla tariffa indicate: premere \"Inserisci\" "
                        "prima di registrare"),
         alt("Command5"), {{"01001", 39}, {"01002", 12}}, 1060, 12, 1, 0},
        {"the fixed quota emptied and a reading changed", true,
         insieme({tariffa("text160", "10"), clic("Command5"), lettura(0, "1080"), svuota}), {}, Tasto::Clic,
         QStringLiteral("Gli importi non corrispondono alle letture e alla tariffa indicate e la quota fissa inserita "
                        "(10,00) non è più indicata: premere \"Calcola\", indicare di nuovo la quota fissa e premere "
                        "\"Inserisci\" prima di registrare"),
         insieme({alt("Command10"), tariffa("text160", "10"), alt("Command5")}), {{"01001", 46}, {"01002", 10}}, 1080,
         10, 1, 0},
        {"VAT switched on after the computation and the quota", true,
         insieme({tariffa("text160", "10"), clic("Command5"), iva()}), {}, Tasto::Invio, calcola, clic("Command10"),
         {{"01001", 40.7}, {"01002", 11}}, 1060, 10, 1, 10},
        {"the quota only with a consumption, then the other unit read", true,
         insieme({opzione("Check9"), tariffa("text160", "10"), clic("Command5"), lettura(1, "30")}), {},
         Tasto::Spazio,
         QStringLiteral("Gli importi e la quota fissa non corrispondono alle letture e alla tariffa indicate: "
                        "premere \"Calcola\" e \"Inserisci\" prima di registrare"),
         insieme({alt("Command10"), alt("Command5")}), {{"01001", 37}, {"01002", 23.5}}, 1060, 10, 1, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_NO_FATAL_FAILURE(PeriodoNuovo());
        MessaggiRegistrati messaggi;
        REGCONT5 w;
        MostraAttiva(&w);
        Descrivi(w);
        if (c.calcolata) {
            Tariffa(w, "text101", "100");
            Tariffa(w, "text121", "0.45");
            DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("1060"));
            Clicca(w, "Command10");
            ASSERT_EQ(w.TDBGrid1->item(0, 11)->text(), QStringLiteral("27,00"));
        }
        c.prima(w);
        EXPECT_EQ(messaggi.testi(), c.scatole);

        if (!c.rifiuto.isEmpty()) {
            messaggi.azzera();
            premi(w, c.tasto);
            ASSERT_NO_FATAL_FAILURE(RifiutoSenzaScritture(messaggi, c.rifiuto));
            messaggi.azzera();
            c.passo(w);
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        }

        messaggi.azzera();
        premi(w, c.tasto);
        EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Confermare l'operazione?")});
        EXPECT_EQ(Addebiti(), c.addebiti);
        EXPECT_EQ(Scadenze(), c.addebiti);
        DatiUnita u;
        Prendi("edi", QStringLiteral("01001"), u);
        EXPECT_EQ(u.valori_tabelle[2], c.lettura);
        const std::optional<DatiTariffaAcqua> t = LeggiTariffaAcqua();
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->quota_fissa, c.quota);
        EXPECT_EQ(t->modo_quota_fissa, double(c.modo));
        EXPECT_EQ(t->usa_iva, c.aliquota != 0 ? 1.0 : 0.0);
        EXPECT_EQ(t->aliquota_iva, c.aliquota);
        EXPECT_EQ(t->prezzo_fascia1, c.calcolata ? 0.45 : 0.0);
    }
}

// A bill of the fixed quota alone, the current readings taken for the next
// bill and no band table on "Parametri": "&Inserisci" (Alt+I) puts the quota
// in the rows and "&Registra" (Alt+R) registers it at once, storing every
// reading typed and the quota's charges, whether or not "&Calcola" was
// pressed in between (it refuses the empty band table and leaves the grid
// as it was). Only among the units with a consumption, a unit whose meter
// went backwards pays nothing and its reading is stored all the same.
TEST_F(REGCONT5Test, ABillOfTheFixedQuotaAloneRegistersTheReadingsTyped)
{
    const MessaggioRegistrato conferma{QStringLiteral("Confermare l'operazione?"), 292, QStringLiteral("Attenzione")};
    const MessaggioRegistrato scaglioni{QStringLiteral("Ci sono incongruenze nella tabella scaglioni"), 48, QString()};
    const struct {
        const char* caso;
        bool calcola;         // "&Calcola" clicked after "&Inserisci"
        bool soloConsumo;     // "Solo per consumo > 0"
        const char* lettura2; // typed for 01002, read last at 500
        const char* quote;    // column 12 of each row after "&Inserisci"
        std::map<std::string, double> addebiti;
    } casi[] = {
        {"the quota divided", false, false, "540", "50,00|50,00", {{"01001", 50}, {"01002", 50}}},
        {"\"Calcola\" clicked before \"Registra\"", true, false, "540", "50,00|50,00",
         {{"01001", 50}, {"01002", 50}}},
        {"only among the units with a consumption, one meter gone backwards", false, true, "480", "100,00|0,00",
         {{"01001", 100}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_NO_FATAL_FAILURE(PeriodoNuovo());
        LetturaPrecedente(QStringLiteral("01002"), 500);
        MessaggiRegistrati messaggi;
        REGCONT5 w;
        MostraAttiva(&w);
        Descrivi(w);
        GrigliaAcqua* g = w.TDBGrid1;
        DigitaInCella(g, 0, 7, QStringLiteral("1060"));
        DigitaInCella(g, 1, 7, QString::fromLatin1(c.lettura2));
        Tariffa(w, "text160", "100");
        Clicca(w.findChild<QRadioButton*>(QStringLiteral("Option5")));
        if (c.soloConsumo)
            Clicca(w.findChild<QCheckBox*>(QStringLiteral("Check9")));
        auto* inserisci = w.findChild<QPushButton*>(QStringLiteral("Command5"));
        PortaInVista(inserisci);
        PremiScorciatoia(inserisci);
        const auto colonna = [g](int c) { return g->item(0, c)->text() + QLatin1Char('|') + g->item(1, c)->text(); };
        EXPECT_EQ(colonna(12), QLatin1String(c.quote));
        EXPECT_EQ(colonna(17), QLatin1String(c.quote));
        if (c.calcola) {
            Clicca(w, "Command10");
            EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{scaglioni});
            EXPECT_EQ(colonna(11), QStringLiteral("|"));
            EXPECT_EQ(colonna(17), QLatin1String(c.quote));
        }
        EXPECT_TRUE(c.calcola || messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();

        messaggi.azzera();
        PremiScorciatoia(w.findChild<QPushButton*>(QStringLiteral("Command1")));
        EXPECT_EQ(messaggi.messaggi(), std::vector<MessaggioRegistrato>{conferma});
        EXPECT_EQ(Addebiti(), c.addebiti);
        EXPECT_EQ(Scadenze(), c.addebiti);
        // Every reading typed is stored for the next bill.
        DatiUnita u;
        Prendi("edi", QStringLiteral("01001"), u);
        EXPECT_EQ(u.valori_tabelle[2], 1060.0);
        Prendi("edi", QStringLiteral("01002"), u);
        EXPECT_EQ(u.valori_tabelle[2], QString::fromLatin1(c.lettura2).toDouble());
        const std::optional<DatiTariffaAcqua> t = LeggiTariffaAcqua();
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->quota_fissa, 100.0);
        EXPECT_EQ(t->modo_quota_fissa, 2.0);
        EXPECT_EQ(t->limite_fascia1, 0.0);
        EXPECT_EQ(t->prezzo_fascia1, 0.0);
    }
}

// Where "&Calcola" cannot compute the amounts as the tariff stands, the
// refusal of "&Registra" does not send the user to it alone: it says why and
// what to change in the tariff (or, without bands, that an extra charge
// switched on is to be taken off or priced by a band table). Each case
// counts the one box, checks that nothing is written, takes the step named
// and registers.
TEST_F(REGCONT5Test, RegistraNamesWhatToChangeInTheTariffWhereCalcolaCannotCompute)
{
    using Passo = std::function<void(REGCONT5&)>;
    const auto clic = [](const char* pulsante) { return [pulsante](REGCONT5& w) { Clicca(w, pulsante); }; };
    const auto spunta = [](const char* nome) {
        return [nome](REGCONT5& w) { Clicca(w.findChild<QAbstractButton*>(QLatin1String(nome))); };
    };
    const auto tariffa = [](const char* campo, const char* testo) {
        return [campo, testo](REGCONT5& w) { Tariffa(w, campo, testo); };
    };
    // A field of the tariff emptied: a click in it, Ctrl+A, Delete, Tab.
    const auto svuota = [](const char* nome) {
        return [nome](REGCONT5& w) {
            auto* campo = w.findChild<QLineEdit*>(QLatin1String(nome));
            PortaInVista(campo);
            QTest::mouseClick(campo, Qt::LeftButton);
            QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(campo, Qt::Key_Delete);
            QTest::keyClick(campo, Qt::Key_Tab);
        };
    };
    const auto insieme = [](std::vector<Passo> passi) {
        return [passi](REGCONT5& w) {
            for (const Passo& p : passi)
                p(w);
        };
    };
    const auto quota = insieme({tariffa("text160", "10"), clic("Command5")});
    const auto bande = insieme({tariffa("text101", "100"), tariffa("text121", "0.45")});
    const QString importi = QStringLiteral("Gli importi non corrispondono alle letture e alla tariffa indicate");
    const QString impedito = importi + QStringLiteral("; \"Calcola\" non può calcolarli perché ");
    const struct {
        const char* caso;
        Passo prima; // after the item, the description and 01001 read at 1060 (60 consumed)
        QString rifiuto;
        Passo passo; // the step named, taken
        std::map<std::string, double> addebiti;
    } casi[] = {
        {"a band limit without its price, the quota inserted", insieme({tariffa("text101", "100"), quota}),
         impedito + QStringLiteral("ci sono incongruenze nella tabella scaglioni: correggere la tabella scaglioni in "
                                   "\"Parametri\", poi premere \"Calcola\" prima di registrare"),
         insieme({tariffa("text121", "0.45"), clic("Command10")}), {{"01001", 37}, {"01002", 10}}},
        {"an extra charge switched on without bands, the quota inserted",
         insieme({spunta("Check2"), tariffa("text201", "10"), tariffa("text203", "1"), quota}),
         importi + QStringLiteral(": senza la tabella scaglioni le spese accessorie non sono calcolate; toglierle, "
                                  "oppure compilare la tabella scaglioni in \"Parametri\" e premere \"Calcola\", "
                                  "prima di registrare"),
         spunta("Check2"), {{"01001", 10}, {"01002", 10}}},
        {"VAT switched on without its rate after the computation",
         insieme({bande, clic("Command10"), spunta("Check8")}),
         impedito + QStringLiteral("non è stata inserita l'aliquota iva: correggere la tariffa in \"Parametri\", poi "
                                   "premere \"Calcola\" prima di registrare"),
         insieme({tariffa("text400", "10"), clic("Command10")}), {{"01001", 29.7}}},
        {"the band table emptied after the computation",
         insieme({bande, clic("Command10"), svuota("text101"), svuota("text121")}),
         impedito + QStringLiteral("la tariffa non ha scaglioni: compilare la tabella scaglioni in \"Parametri\", poi "
                                   "premere \"Calcola\" prima di registrare"),
         insieme({tariffa("text101", "100"), tariffa("text121", "0.5"), clic("Command10")}), {{"01001", 30}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ASSERT_NO_FATAL_FAILURE(PeriodoNuovo());
        MessaggiRegistrati messaggi;
        REGCONT5 w;
        MostraAttiva(&w);
        Descrivi(w);
        DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("1060"));
        c.prima(w);
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();

        auto* registra = w.findChild<QPushButton*>(QStringLiteral("Command1"));
        PremiScorciatoia(registra);
        ASSERT_NO_FATAL_FAILURE(RifiutoSenzaScritture(messaggi, c.rifiuto));

        messaggi.azzera();
        c.passo(w);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        Clicca(registra);
        EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Confermare l'operazione?")});
        EXPECT_EQ(Addebiti(), c.addebiti);
        DatiUnita u;
        Prendi("edi", QStringLiteral("01001"), u);
        EXPECT_EQ(u.valori_tabelle[2], 1060.0);
    }
}

TEST_F(REGCONT5Test, TariffaIncongruenteNonCalcola)
{
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    MostraAttiva(&w);
    Scrivi5(w, "text121", "1");
    ScegliVoce(w);
    w.TDBGrid1->item(0, 7)->setText(QStringLiteral("1010"));
    Clicca(w, "Command10");
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("Ci sono incongruenze nella tabella scaglioni"));
    EXPECT_EQ(messaggi.beep(), 2); // the beep before the message and the message's own
    // Nothing computed: the amount stays empty.
    EXPECT_EQ(w.TDBGrid1->item(0, 11)->text(), QString());
}

} // namespace
} // namespace zp::test

namespace zp::test {
namespace {

TEST_F(REGCONT5Test, BolletteDaStampare)
{
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    Scrivi5(w, "text101", "100");
    Scrivi5(w, "text121", "1,5");
    Scrivi5(w, "text10", "Depurazione");
    Scrivi5(w, "text500", "15/03/2024");
    MostraAttiva(&w);
    ScegliVoce(w);
    w.TDBGrid1->item(0, 7)->setText(QStringLiteral("1010"));
    Clicca(w, "Command10");
    w.findChild<QCheckBox*>(QStringLiteral("Check14"))->setText(QStringLiteral("Depurazione"));
    const QStringList doc = DocumentoBollette(w.DatiStampa(), w.OpzioniStampa(), false);
    // One bill on one page: the unit without consumption has no total.
    EXPECT_EQ(doc.count(kInterruzionePagina), 0);
    EXPECT_TRUE(doc.contains(QStringLiteral("  15/03/2024")));
    EXPECT_TRUE(doc.contains(QStringLiteral("  Locatario: Bianchi Anna")));
    EXPECT_TRUE(doc.contains(QStringLiteral("  Lettura precedente:        1.000")));
    EXPECT_TRUE(doc.contains(QStringLiteral("  Importo consumo:           15,00")));
    EXPECT_TRUE(doc.contains(QStringLiteral("  Depurazione:                0,00")));
    EXPECT_TRUE(doc.contains(QStringLiteral("  Condominio Aurora")));
}

} // namespace
} // namespace zp::test
