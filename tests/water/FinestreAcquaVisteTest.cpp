// What the two water windows show as the user goes: the focus after the
// choice of the item, each window's message for a missing account, and the
// readings and amounts of the consumption grid, empty until they are read or
// computed.
#include "FixtureAcqua.h"
#include "output/ANTEP.h"
#include "output/StampeRegistrate.h"
#include "support/Tastiera.h"
#include "water/REGCONT.h"
#include "water/REGCONT5.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>
#include <tuple>

namespace zp::test {
namespace {

class FinestreAcquaViste : public FixtureAcqua {
protected:
    void SetUp() override
    {
        FixtureAcqua::SetUp();
        LetturaPrecedente(QStringLiteral("01001"), 100);
    }
    static void ScegliVoceAcqua(QWidget& w, const char* lista)
    {
        auto* voci = w.findChild<QComboBox*>(QLatin1String(lista));
        voci->setFocus();
        voci->setCurrentIndex(0);
        Q_EMIT voci->activated(0);
    }
    static void CliccaAcqua(QWidget& w, const char* nome)
    {
        auto* b = w.findChild<QAbstractButton*>(QLatin1String(nome));
        QPoint punto = b->rect().center();
        if (qobject_cast<QRadioButton*>(b)) punto = QPoint(6, b->height() / 2);
        QTest::mouseClick(b, Qt::LeftButton, {}, punto);
    }
    static void TariffaAcqua(QWidget& w, const char* nome, const char* testo)
    {
        auto* campo = w.findChild<QLineEdit*>(QLatin1String(nome));
        campo->setFocus(Qt::OtherFocusReason);
        Riscrivi(campo, QString::fromLatin1(testo));
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    // The texts of row r, columns 6 to 8 and 11 to 17.
    static QStringList Celle(GrigliaAcqua* g, int r)
    {
        QStringList t;
        for (int c : {6, 7, 8, 11, 12, 13, 14, 15, 16, 17}) t << g->item(r, c)->text();
        return t;
    }
};

TEST_F(FinestreAcquaViste, ChoosingTheItemInREGCONTMovesTheFocusOnToThePrice)
{
    MessaggiRegistrati messaggi;
    REGCONT w;
    MostraAttiva(&w);
    ScegliVoceAcqua(w, "combo1");
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>(QStringLiteral("text3")));
    EXPECT_EQ(w.TDBGrid1->item(0, 6)->text(), QStringLiteral("100"));
}

TEST_F(FinestreAcquaViste, EachWindowHasItsOwnMessageForAMissingAccount)
{
    const struct {
        const char* finestra;
        std::function<QWidget*()> crea;
        const char* voci;
        std::function<void(QWidget&)> importi;
        const char* registra;
        QString messaggio;
    } casi[] = {
        {"REGCONT", [] { return new REGCONT; }, "combo1",
         [](QWidget& w) {
             TariffaAcqua(w, "text3", "2");
             DigitaInCella(static_cast<REGCONT&>(w).TDBGrid1, 0, 7, QStringLiteral("150"));
         },
         "command1", QStringLiteral("Non è stato inserito il conto corrente")},
        {"REGCONT5", [] { return new REGCONT5; }, "Combo1",
         [](QWidget& w) {
             TariffaAcqua(w, "text101", "1000");
             TariffaAcqua(w, "text121", "1");
             DigitaInCella(static_cast<REGCONT5&>(w).TDBGrid1, 0, 7, QStringLiteral("150"));
             CliccaAcqua(w, "Command10");
         },
         "Command1", QStringLiteral("Non è stato inserito il conto corrente/Cassa contanti")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        MessaggiRegistrati messaggi;
        std::unique_ptr<QWidget> w(c.crea());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        MostraAttiva(w.get());
        ScegliVoceAcqua(*w, c.voci);
        c.importi(*w);
        CliccaAcqua(*w, "Option3");
        Digita(w->findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("Acqua"));
        Digita(w->findChild<QLineEdit*>(QStringLiteral("Text4")), QStringLiteral("Bonifico"));
        messaggi.azzera();
        CliccaAcqua(*w, c.registra);
        EXPECT_EQ(messaggi.testi(), QStringList{c.messaggio});
        EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Errore"));
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    }
}

TEST_F(FinestreAcquaViste, TheConsumptionGridIsEmptyUntilReadAndComputed)
{
    MessaggiRegistrati messaggi;
    REGCONT5 w;
    MostraAttiva(&w);
    GrigliaAcqua* g = w.TDBGrid1;
    const QStringList vuote(10, QString());
    // After the load: readings and amounts empty.
    EXPECT_EQ(Celle(g, 0), vuote);
    EXPECT_EQ(Celle(g, 1), vuote);
    // The item chosen: the readings and the consumption, no amount.
    ScegliVoceAcqua(w, "Combo1");
    EXPECT_EQ(Celle(g, 0), (QStringList{"100", "0", "0", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Celle(g, 1), (QStringList{"0", "0", "0", "", "", "", "", "", "", ""}));
    DigitaInCella(g, 0, 7, QStringLiteral("150"));
    EXPECT_EQ(Celle(g, 0), (QStringList{"100", "150", "50", "", "", "", "", "", "", ""}));
    // "&Calcola": columns 11 and 15 to 17; the extra charges are off, so 13
    // and 14 stay empty, and so does the fixed quota until "&Inserisci ".
    // The unit without consumption is passed over: its cells stay empty.
    TariffaAcqua(w, "text101", "1000");
    TariffaAcqua(w, "text121", "2");
    CliccaAcqua(w, "Command10");
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    EXPECT_EQ(Celle(g, 0), (QStringList{"100", "150", "50", "100,00", "", "", "", "100,00", "0,00", "100,00"}));
    EXPECT_EQ(Celle(g, 1), (QStringList{"0", "0", "0", "", "", "", "", "", "", ""}));
}

TEST_F(FinestreAcquaViste, TwoBillsASheetPairTheRowsOfTheGrid)
{
    // The first unit consumes nothing and gets no bill: the second, the
    // second row of the first pair, is still the lower bill, without the
    // administrator's heading, and ends the sheet.
    rec_param.intestazione_stampe = 1;
    rec_param.intestazione1 = "Studio Bianchi";
    MessaggiRegistrati messaggi;
    StampeRegistrate stampe;
    {
        REGCONT5 w;
        MostraAttiva(&w);
        ScegliVoceAcqua(w, "Combo1");
        DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("100"));
        DigitaInCella(w.TDBGrid1, 1, 7, QStringLiteral("40"));
        TariffaAcqua(w, "text101", "1000");
        TariffaAcqua(w, "text121", "2");
        CliccaAcqua(w, "Command10");
        ASSERT_EQ(w.TDBGrid1->item(0, 17)->text(), QString()) << "no consumption: no amount";
        ASSERT_EQ(w.TDBGrid1->item(1, 17)->text(), QStringLiteral("80,00"));
        auto* due = w.findChild<QCheckBox*>(QStringLiteral("Check22"));
        due->setFocus();
        QTest::keyClick(due, Qt::Key_Space);
        ASSERT_TRUE(due->isChecked());
        CliccaAcqua(w, "Command7");
    }
    ASSERT_EQ(stampe.conta(), 1);
    QStringList righe;
    for (const PaginaStampa& p : stampe.ultima().pagine) righe << p.righe();
    EXPECT_FALSE(righe.contains(QStringLiteral("Studio Bianchi")));
    EXPECT_EQ(righe.count(QStringLiteral("  Condominio Aurora")), 1);
    ASSERT_GE(righe.size(), 2);
    EXPECT_EQ(righe.at(1), QStringLiteral("  Condominio Aurora"));
    EXPECT_TRUE(righe.contains(QStringLiteral("  Totale:                    80,00")))
        << righe.join(u'|').toStdString();
    if (ANTEP::Caricata()) ANTEP::Finestra().Scarica();
}

TEST_F(FinestreAcquaViste, TwoBillsASheetGiveEachPairASheetOfItsOwn)
{
    // Three units: the first pair is the first unit's bill and the second
    // unit's none, the second pair the third unit's bill. The lone bill of
    // the first pair ends its sheet: the third unit's bill starts the next
    // one instead of joining it.
    rec_condo.unita_per_edificio[1] = 3;
    DatiUnita terza;
    Prendi("edi", QStringLiteral("01002"), terza);
    terza.descrizione = "Box";
    terza.interno = "9";
    terza.valori_tabelle[2] = 50;
    Metti("edi", QStringLiteral("01003"), terza);
    MessaggiRegistrati messaggi;
    StampeRegistrate stampe;
    {
        REGCONT5 w;
        MostraAttiva(&w);
        ScegliVoceAcqua(w, "Combo1");
        DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("150"));
        DigitaInCella(w.TDBGrid1, 2, 7, QStringLiteral("80"));
        TariffaAcqua(w, "text101", "1000");
        TariffaAcqua(w, "text121", "2");
        CliccaAcqua(w, "Command10");
        ASSERT_EQ(w.TDBGrid1->item(0, 17)->text(), QStringLiteral("100,00"));
        ASSERT_EQ(w.TDBGrid1->item(1, 17)->text(), QString()) << "no consumption: no amount";
        ASSERT_EQ(w.TDBGrid1->item(2, 17)->text(), QStringLiteral("60,00"));
        auto* due = w.findChild<QCheckBox*>(QStringLiteral("Check22"));
        due->setFocus();
        QTest::keyClick(due, Qt::Key_Space);
        ASSERT_TRUE(due->isChecked());
        CliccaAcqua(w, "Command7");
    }
    ASSERT_EQ(stampe.conta(), 1);
    std::vector<QStringList> fogli;
    for (const PaginaStampa& p : stampe.ultima().pagine) fogli.push_back(p.righe());
    ASSERT_EQ(fogli.size(), 2u); // and no blank sheet after them
    for (const QStringList& foglio : fogli) {
        EXPECT_EQ(foglio.count(QStringLiteral("  Condominio Aurora")), 1) << foglio.join(u'|').toStdString();
        EXPECT_EQ(foglio.filter(QStringLiteral("  Totale:   ")).size(), 1) << foglio.join(u'|').toStdString();
    }
    EXPECT_TRUE(fogli[1].contains(QStringLiteral("  Interno:   9")));
    EXPECT_TRUE(fogli[1].contains(QStringLiteral("  Totale:                    60,00")));
    if (ANTEP::Caricata()) ANTEP::Finestra().Scarica();
}

TEST_F(FinestreAcquaViste, EveryPrintedSheetHoldsABill)
{
    // Three units, each with a bill: three pages one a page, two sheets two
    // a sheet, and never a blank sheet after the last bill.
    rec_condo.unita_per_edificio[1] = 3;
    DatiUnita terza;
    Prendi("edi", QStringLiteral("01002"), terza);
    terza.interno = "9";
    Metti("edi", QStringLiteral("01003"), terza);
    MessaggiRegistrati messaggi;
    StampeRegistrate stampe;
    {
        REGCONT5 w;
        MostraAttiva(&w);
        ScegliVoceAcqua(w, "Combo1");
        DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("150"));
        DigitaInCella(w.TDBGrid1, 1, 7, QStringLiteral("40"));
        DigitaInCella(w.TDBGrid1, 2, 7, QStringLiteral("80"));
        TariffaAcqua(w, "text101", "1000");
        TariffaAcqua(w, "text121", "2");
        CliccaAcqua(w, "Command10");
        CliccaAcqua(w, "Command7");
        auto* due = w.findChild<QCheckBox*>(QStringLiteral("Check22"));
        due->setFocus();
        QTest::keyClick(due, Qt::Key_Space);
        ASSERT_TRUE(due->isChecked());
        CliccaAcqua(w, "Command7");
    }
    ASSERT_EQ(stampe.conta(), 2);
    for (const auto& [stampa, pagine, bollette_per_pagina] :
         {std::tuple{0, 3, 1}, std::tuple{1, 2, 0}}) {
        const auto& documento = stampe.stampe().at(size_t(stampa)).pagine;
        ASSERT_EQ(int(documento.size()), pagine) << stampa;
        int bollette = 0;
        for (const PaginaStampa& p : documento) {
            const int su_pagina = int(p.righe().filter(QStringLiteral("  Totale:   ")).size());
            EXPECT_GE(su_pagina, 1) << stampa;
            if (bollette_per_pagina != 0) EXPECT_EQ(su_pagina, bollette_per_pagina) << stampa;
            bollette += su_pagina;
        }
        EXPECT_EQ(bollette, 3) << stampa;
    }
    if (ANTEP::Caricata()) ANTEP::Finestra().Scarica();
}

} // namespace
} // namespace zp::test
