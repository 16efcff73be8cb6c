// The recipient selection: the fixed-column lines, which persons each
// option lists, the name order, the untick of repeated names, the list on
// screen, and the circular letter's "Selezione" window.
#include "FixtureCorrispondenza.h"
#include "support/ClicFinestra.h"

#include "units/Destinatari.h"
#include "units/SelezioneDestinatari.h"
#include "documents/WRITE5.h"
#include "documents/FinestreDocumenti.h"
#include "mainwindow/Comandi.h"
#include "shell/MenuPopup.h"
#include "shell/RegistroFinestre.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace zp::test {
namespace {

class DestinatariTest : public FixtureCorrispondenza {
protected:
    void SetUp() override
    {
        FixtureCorrispondenza::SetUp();
        MettiPersona(QStringLiteral("00001"), "Rossi Mario", "");
        MettiPersona(QStringLiteral("00002"), "Bianchi Anna", "");
        MettiPersona(QStringLiteral("00003"), "Verdi Luca", "");
        MettiPersona(QStringLiteral("00004"), "Neri Carla", "");
        MettiPersona(QStringLiteral("00005"), "Gialli Piero", "");
        MettiPersona(QStringLiteral("00006"), "Blu Sara", "");
        MettiUnita({"01001", "00001", "00002"});
        MettiUnita({"01002", "00003", "", 1, "00004"});
        MettiUnita({"01003", "00001", "00005", 0, "", 1, "00006", {"00003", "09999", "00002"}});
        MettiUnita({"01004", "00008", "00002"});
        MettiUnita({"01005", "00005"});
    }

    static QStringList Codici(const QStringList& righe)
    {
        QStringList c;
        for (const QString& r : righe)
            c << Codice_destinatario(r);
        return c;
    }
};

TEST_F(DestinatariTest, ALineHoldsTheColumnsAndEndsWithTheCode)
{
    DatiUnita u;
    u.codice_edificio = "02";
    u.descrizione = "Appartamento";
    u.scala = "A";
    u.piano = "1";
    u.interno = "001";
    DatiCondominio semplice;
    DatiCondominio super;
    super.supercondominio = 1;
    super.nomi_edifici[2] = "Torre B";
    const QString colonne = QStringLiteral("Rossi Mario").leftJustified(31) + QStringLiteral("Appartamento    ")
                            + QStringLiteral("A     1     001      ");
    struct Caso {
        QString nome;
        const DatiCondominio* condominio;
        QString attesa;
    } casi[] = {
        {QStringLiteral("Rossi Mario"), &semplice, colonne + QString(30, ' ') + QStringLiteral("00001")},
        {QStringLiteral("Rossi Mario"), &super, colonne + QStringLiteral("Torre B") + QString(30, ' ') + "00001"},
        // A name wider than its column is cut to it: the columns and the
        // code keep their places.
        {QString(40, 'X'), &semplice,
         QString(31, 'X') + colonne.mid(31) + QString(30, ' ') + QStringLiteral("00001")},
    };
    for (const Caso& c : casi) {
        const QString riga = Riga_destinatario(c.nome, QStringLiteral("00001"), u, *c.condominio);
        EXPECT_EQ(riga, c.attesa);
        EXPECT_EQ(Codice_destinatario(riga), QStringLiteral("00001"));
    }
    EXPECT_EQ(Intestazione_destinatari(semplice),
              QStringLiteral("  Nominativo                     Unità           Scala Piano Interno"));
    EXPECT_EQ(Intestazione_destinatari(super),
              QStringLiteral("  Nominativo                     Unità           Scala Piano Interno  Edificio"));
}

TEST_F(DestinatariTest, EachOptionListsItsPersonsUnitByUnit)
{
    struct Caso {
        SceltaDestinatari scelta;
        bool comproprietari;
        QStringList codici; // in unit order
        int messaggi;       // owners or tenants no longer in pp
    } casi[] = {
        // The new owner after a registered change, never the previous one;
        // the unit whose owner is missing gives one message and no line.
        {SceltaDestinatari::Proprietari, false, {"00001", "00004", "00001", "00005"}, 1},
        // Co-owners after the unit's owner; a missing co-owner is silent.
        {SceltaDestinatari::Proprietari, true, {"00001", "00004", "00001", "00003", "00002", "00005"}, 1},
        // Tenants: the new tenant alone after a change, the owner of a unit
        // without tenant; never co-owners, even with the box ticked.
        {SceltaDestinatari::Inquilini, false, {"00002", "00004", "00006", "00002", "00005"}, 0},
        {SceltaDestinatari::Inquilini, true, {"00002", "00004", "00006", "00002", "00005"}, 0},
        // Both: owner then tenant; a unit without tenant once.
        {SceltaDestinatari::Entrambi, false, {"00001", "00002", "00004", "00001", "00006", "00002", "00005"}, 1},
        {SceltaDestinatari::Entrambi, true,
         {"00001", "00002", "00004", "00001", "00006", "00003", "00002", "00002", "00005"}, 1},
    };
    for (const Caso& c : casi) {
        MessaggiRegistrati m;
        const ElencoDestinatari e = Elenco_destinatari(c.scelta, c.comproprietari, rec_condo);
        EXPECT_EQ(Codici(e.per_unita), c.codici) << static_cast<int>(c.scelta) << c.comproprietari;
        ASSERT_EQ(m.conta(), c.messaggi);
        for (const auto& msg : m.messaggi())
            EXPECT_EQ(msg, (MessaggioRegistrato{QStringLiteral("Il nominativo non risulta più registrato"), 48,
                                                QStringLiteral("Errore")}));
        // The same lines sorted by name.
        QStringList ordinate = e.per_unita;
        Ordina_destinatari(ordinate);
        EXPECT_EQ(e.per_nome, ordinate);
    }
}

TEST_F(DestinatariTest, TheUntickOfRepeatedNamesKeepsTheFirstOfEachGroupAsItWas)
{
    auto riga = [](const QString& nome, const char* codice) {
        return nome.leftJustified(31) + QStringLiteral("Box             ") + QString(51, ' ') + codice;
    };
    const QString lungo = QString(30, 'M');
    struct Caso {
        QStringList righe;
        std::vector<bool> prima;
        std::vector<bool> dopo;
    } casi[] = {
        // The same person on two units: the second line unticked.
        {{riga("Rossi Mario", "00001"), riga("Bianchi Anna", "00002"), riga("Rossi Mario", "00001")},
         {true, true, true},
         {true, true, false}},
        // Names equal in their first 30 characters count as repeated.
        {{riga(lungo + "A", "00001"), riga(lungo + "B", "00002")}, {true, true}, {true, false}},
        // An unticked first line stays unticked and takes the later lines'
        // ticks with it: that person receives nothing; nothing is ever ticked.
        {{riga("Rossi Mario", "00001"), riga("Rossi Mario", "00003"), riga("Verdi", "00004")},
         {false, true, false},
         {false, false, false}},
        {{riga("Rossi Mario", "00001"), riga("Rossi Mario", "00001"), riga("Rossi Mario", "00001"),
          riga("Verdi", "00004")},
         {false, true, true, true},
         {false, false, false, true}},
        // Letter case and blanks make names different.
        {{riga("ROSSI MARIO", "00001"), riga("Rossi Mario", "00001"), riga(" Rossi Mario", "00001")},
         {true, true, true},
         {true, true, true}},
        {{}, {}, {}},
    };
    for (Caso& c : casi) {
        std::vector<bool> spunte = c.prima;
        Elimina_doppi(c.righe, spunte);
        EXPECT_EQ(spunte, c.dopo);
    }
    EXPECT_EQ(Codici_spuntati(casi[0].righe, casi[0].dopo), (QStringList{"00001", "00002"}));
}

TEST_F(DestinatariTest, OnlyTheTicksOfTheListOnScreenCount)
{
    MessaggiRegistrati m;
    SelezioneDestinatari s(NomiSelezione{});
    MostraPerClic(&s);
    s.Scegli(SceltaDestinatari::Entrambi);
    ASSERT_EQ(s.List2()->count(), 7);
    ASSERT_EQ(s.List1()->count(), 7);
    for (QListWidget* l : {s.List1(), s.List2()}) {
        for (int i = 0; i < l->count(); ++i)
            EXPECT_EQ(l->item(i)->checkState(), Qt::Checked);
        EXPECT_EQ(l->currentRow(), 0);
    }
    EXPECT_FALSE(s.List2()->isHidden());
    EXPECT_EQ(s.Codici(), (QStringList{"00001", "00002", "00004", "00001", "00006", "00002", "00005"}));

    // Ticks given in the unit order are not carried to the name order.
    s.List2()->item(0)->setCheckState(Qt::Unchecked);
    s.Ordina_per_nome();
    EXPECT_EQ(s.Lista_attiva(), s.List1());
    EXPECT_EQ(s.Codici().size(), 7);
    EXPECT_EQ(s.Codici().first(), QStringLiteral("00002")); // Bianchi Anna
    // Lines ticked in the hidden list are not used.
    for (int i = 0; i < s.List1()->count(); ++i)
        s.List1()->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(s.Codici().isEmpty());

    // "Elimina nominativi doppi" on the unit order, on screen again after a fill.
    s.Scegli(SceltaDestinatari::Entrambi);
    EXPECT_EQ(s.Lista_attiva(), s.List2());
    s.Elimina_nominativi_doppi();
    EXPECT_EQ(s.Codici(), (QStringList{"00001", "00002", "00004", "00006", "00005"}));

    // "Inquilini" disables the co-owners' box; ticking it changes nothing.
    s.Scegli(SceltaDestinatari::Inquilini);
    EXPECT_FALSE(s.Comproprietari()->isEnabled());
    s.Comproprietari()->setChecked(true);
    s.Scegli(SceltaDestinatari::Inquilini);
    EXPECT_EQ(s.List2()->count(), 5);
    // Under "Entrambi" the ticked box lists the co-owners after each
    // unit's owner and tenant; unticking it builds the list again.
    s.Scegli(SceltaDestinatari::Entrambi);
    EXPECT_TRUE(s.Comproprietari()->isEnabled());
    EXPECT_EQ(s.List2()->count(), 9);
    Clicca(s.Comproprietari());
    EXPECT_EQ(s.List2()->count(), 7);
}

TEST_F(DestinatariTest, OkGivesOneCircularCopyPerTickedLineAndCancelGivesNone)
{
    MessaggiRegistrati m;
    RegistraFinestreDocumenti();
    const QString temp = cartella_dati + QStringLiteral("Temp/");
    auto copie = [&] {
        return QDir(temp).entryList({QStringLiteral("Circolare *.pdf")}, QDir::Files, QDir::Name);
    };
    {
        WRITE5 w;
        MostraPerClic(&w);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Selezione"));
        Clicca(w.Command2());
        EXPECT_TRUE(copie().isEmpty());
    }
    WRITE5 w;
    MostraPerClic(&w);
    QListWidget* l = w.Selezione()->List2();
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setCheckState(i == 0 || i == 4 ? Qt::Checked : Qt::Unchecked);
    Clicca(w.command1());
    EXPECT_EQ(copie(), (QStringList{"Circolare 00001.pdf", "Circolare 00006.pdf"}));
    ASSERT_NE(Finestra(QStringLiteral("ZPWRITE")), nullptr);
    Finestra(QStringLiteral("ZPWRITE"))->close();
    QApplication::processEvents();
}

TEST_F(DestinatariTest, NamesWithAnAccentedInitialSortWithTheirBaseLetter)
{
    MessaggiRegistrati m;
    MettiPersona(QStringLiteral("00007"), "Àlvaro Pini", "");
    MettiPersona(QStringLiteral("00009"), "Èrcole Sala", "");
    MettiPersona(QStringLiteral("00010"), "Zanetti Ugo", "");
    MettiPersona(QStringLiteral("00011"), "Alberti Rita", "");
    MettiUnita({"01006", "00007"});
    MettiUnita({"01007", "00009"});
    MettiUnita({"01008", "00010"});
    MettiUnita({"01009", "00011"});
    WRITE5 w;
    SelezioneDestinatari* s = w.Selezione();
    QTest::mouseClick(s->Proprietari(), Qt::LeftButton);
    QTest::mouseClick(s->Ordina(), Qt::LeftButton);
    ASSERT_EQ(s->Lista_attiva(), s->List1());
    QStringList nomi;
    for (const QString& r : SelezioneDestinatari::Righe(s->List1()))
        nomi << r.left(30).trimmed();
    EXPECT_EQ(nomi, (QStringList{"Alberti Rita", "Àlvaro Pini", "Èrcole Sala", "Gialli Piero", "Neri Carla",
                                 "Rossi Mario", "Rossi Mario", "Zanetti Ugo"}));
}

TEST_F(DestinatariTest, AFillThatFindsNobodyLeavesTheListsEmptyAndUsable)
{
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("edi"), QStringLiteral("002"), QStringLiteral("01")),
                           QStringLiteral("edi")),
              0);
    codice_condominio = QStringLiteral("002");
    MessaggiRegistrati m;
    SelezioneDestinatari s(NomiSelezione{});
    s.Scegli(SceltaDestinatari::Proprietari);
    EXPECT_EQ(s.List1()->count(), 0);
    EXPECT_EQ(s.List2()->count(), 0);
    EXPECT_TRUE(s.Codici().isEmpty());
    s.Elimina_nominativi_doppi();
}

TEST_F(DestinatariTest, TheKeysOpenLabelsLettersEmailAndTheSelection)
{
    MessaggiRegistrati m;
    RegistraFinestreDocumenti();
    const std::pair<const char*, const char*> chiavi[] = {{"v3", "ETIC"}, {"v7", "LETTERE"}, {"v7x", "POSTA1"}};
    for (const auto& [chiave, nome] : chiavi) {
        const RigaComando* r = TrovaComando(QLatin1String(chiave));
        ASSERT_NE(r, nullptr) << chiave;
        EXPECT_EQ(QString::fromLatin1(r->finestra), QLatin1String(nome));
        EXPECT_EQ(r->apertura, Apertura::NonModale);
        Esegui_comando(QLatin1String(chiave));
        QWidget* w = Finestra(QLatin1String(nome));
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_TRUE(w->isVisible());
        w->close();
        QApplication::processEvents();
    }
    // "Invia a" of the word processor's menu shows the selection modally.
    ASSERT_NE(MostraFinestra(QStringLiteral("ZPWRITE"), Apertura::NonModale), nullptr);
    bool vista = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<WRITE5*>(w); d && d->isVisible()) {
                vista = true;
                Clicca(d->Command2());
            }
    });
    Esegui_comando_popup(QStringLiteral("pop6xx"));
    EXPECT_TRUE(vista);
    Finestra(QStringLiteral("ZPWRITE"))->close();
    QApplication::processEvents();
}

} // namespace
} // namespace zp::test
