// How the readings grid of the two meter windows shows which columns take
// typing: the locked ones shaded, "Attuale" on the window's colour, each
// column at its width; "&Precedente" opens "Preced." and shades it again.
// Also REGCONT's date, checked only by "&Registra", and its price, left for
// the supplier.
#include "FixtureAcqua.h"
#include "condominium/Tabelle.h"
#include "support/ClicFinestra.h"
#include "support/Tastiera.h"
#include "water/REGCONT.h"
#include "water/REGCONT5.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <numeric>
#include <memory>

namespace zp::test {
namespace {

class ColonneGriglia : public FixtureAcqua {
protected:
    void SetUp() override
    {
        FixtureAcqua::SetUp();
        LetturaPrecedente(QStringLiteral("01001"), 120);
    }
    static void ScegliVoceContatore(QWidget& w, const char* lista)
    {
        auto* voci = w.findChild<QComboBox*>(QLatin1String(lista));
        voci->setFocus();
        voci->setCurrentIndex(0);
        Q_EMIT voci->activated(0);
    }
    static QColor Sfondo(const GrigliaAcqua* g, int riga, int colonna)
    {
        return g->item(riga, colonna)->background().color();
    }
};

TEST_F(ColonneGriglia, LockedColumnsAreShadedAndEachColumnHasItsWidth)
{
    const struct {
        const char* finestra;
        std::function<QWidget*()> crea;
        const char* voci;
        QColor bloccata;  // invalid: the button face
        std::vector<int> larghezze;  // twips, columns 1 to 8 and, for REGCONT5, 11 to 17
    } casi[] = {
        {"REGCONT", [] { return new REGCONT; }, "combo1", QColor(), {2200, 750, 750, 1100, 1300, 1100, 1100, 1100}},
        {"REGCONT5", [] { return new REGCONT5; }, "Combo1", QColor(0xE0, 0xE0, 0xE0),
         {2200, 750, 750, 1100, 1300, 1100, 1100, 1100, 1450, 1450, 1450, 1450, 1450, 1450, 1450}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        MessaggiRegistrati messaggi;
        std::unique_ptr<QWidget> w(c.crea());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1700, 700);  // (as wide as the test's screen allows)
        MostraPerClic(w.get());
        ScegliVoceContatore(*w, c.voci);
        auto* g = w->findChild<GrigliaAcqua*>(QStringLiteral("TDBGrid1"));
        const QColor faccia = g->palette().color(QPalette::Button);
        const QColor bloccata = c.bloccata.isValid() ? c.bloccata : faccia;
        const QColor aperta = g->palette().color(QPalette::Base);
        ASSERT_NE(bloccata, aperta);
        for (int col = 1; col < g->columnCount(); ++col) {
            if (g->isColumnHidden(col))
                continue;
            EXPECT_EQ(Sfondo(g, 0, col), col == 7 ? aperta : bloccata) << col;
            EXPECT_EQ(g->CellaAperta(0, col), col == 7) << col;
        }
        std::vector<int> larghezze;
        for (int col = 1; col < g->columnCount(); ++col)
            if (!g->isColumnHidden(col))
                larghezze.push_back(g->columnWidth(col));
        std::vector<int> attese;
        for (const int t : c.larghezze)
            attese.push_back(Pixel(g, t));
        const int tutte = std::accumulate(attese.begin(), attese.end(), 0);
        if (tutte <= g->viewport()->width()) {
            EXPECT_EQ(larghezze, attese);
        } else {
            // A grid narrower than its columns (REGCONT5 on this small
            // screen; the screens the program is made for are checked with
            // the placement of every window): the columns give up room.
            EXPECT_EQ(c.finestra, std::string("REGCONT5"));
            for (std::size_t i = 0; i < larghezze.size(); ++i)
                EXPECT_LE(larghezze[i], attese[i]) << i;
            EXPECT_LT(std::accumulate(larghezze.begin(), larghezze.end(), 0), tutte);
        }

        // "&Precedente": the previous readings take typing on the window's
        // colour; a second click locks them again on the button face.
        auto* precedente = w->findChild<QPushButton*>(QStringLiteral("Command4"));
        Clicca(precedente);
        EXPECT_EQ(Sfondo(g, 0, 6), aperta);
        EXPECT_EQ(Sfondo(g, 1, 6), aperta);
        DigitaInCella(g, 0, 6, QStringLiteral("100"));
        EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("100"));
        Clicca(precedente);
        EXPECT_EQ(Sfondo(g, 0, 6), faccia);
        EXPECT_FALSE(g->CellaAperta(0, 6));
        EXPECT_EQ(Sfondo(g, 0, 8), bloccata);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    }
}

TEST_F(ColonneGriglia, REGCONTChecksItsDateOnlyWhenRegistering)
{
    MessaggiRegistrati messaggi;
    REGCONT w;
    MostraPerClic(&w);
    auto* data = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_EQ(QApplication::focusWidget(), data);
    Riscrivi(data, QStringLiteral("31022024"));
    QTest::keyClick(data, Qt::Key_Tab);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    EXPECT_NE(QApplication::focusWidget(), data);

    ScegliVoceContatore(w, "combo1");
    auto* prezzo = w.findChild<QLineEdit*>(QStringLiteral("text3"));
    Riscrivi(prezzo, QStringLiteral("2"));
    QTest::keyClick(prezzo, Qt::Key_Tab);
    DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("130"));
    Digita(w.findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("Acqua"));
    Clicca(w.findChild<QPushButton*>(QStringLiteral("command1")));
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("La data inserita non è valida")});
    EXPECT_EQ(QApplication::focusWidget(), data);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ColonneGriglia, REGCONTLeavesThePriceForTheSupplierAfterAClickOnTheGrid)
{
    MessaggiRegistrati messaggi;
    REGCONT w;
    MostraPerClic(&w);
    ScegliVoceContatore(w, "combo1");
    auto* prezzo = w.findChild<QLineEdit*>(QStringLiteral("text3"));
    ASSERT_EQ(QApplication::focusWidget(), prezzo);
    QTest::keyClick(prezzo, Qt::Key_Tab);
    DigitaInCella(w.TDBGrid1, 0, 7, QStringLiteral("130"));
    QTest::mouseClick(prezzo, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), prezzo);
    Riscrivi(prezzo, QStringLiteral("3"));
    GrigliaAcqua* g = w.TDBGrid1;
    g->scrollTo(g->model()->index(1, 7)); // the grid scrolled to the reading, as the user does
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 7)).center());
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QComboBox*>(QStringLiteral("combo3")));
    EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("30,00"));
    EXPECT_EQ(g->Piede(8), QStringLiteral("30,00"));
}

} // namespace
} // namespace zp::test
