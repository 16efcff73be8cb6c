// The printed supplier list with every column: a line of 165 characters is
// wider than the sheet and takes two of its lines, and the pages break by
// the lines they hold.
#include "FixtureFornitori.h"

#include "output/ANTEP.h"
#include "output/ImpostazioniStampaProva.h"
#include "output/PagineAnteprima.h"
#include "output/StampeRegistrate.h"
#include "platform/StampaDocumento.h"
#include "suppliers/STAFORN.h"
#include "support/ClicFinestra.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>

namespace zp::test {
namespace {

class ElencoFornitoriPagine : public FornitoriTest {
protected:
    void TearDown() override
    {
        ScaricaAnteprima();
        FornitoriTest::TearDown();
    }

    // Supplier n with every field as long as its entry field takes but the
    // town, "Torino".
    void FornitoreCompleto(int n)
    {
        const QString numero = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        DatiFornitore f;
        f.nominativo = QStringLiteral("Fornitore %1").arg(numero).leftJustified(30, QLatin1Char('x')).toStdString();
        f.indirizzo = std::string(30, 'V');
        f.cap = "10100";
        f.citta = "Torino";
        f.provincia = "TO";
        f.codice_fiscale = std::string(16, 'C');
        f.telefono = std::string(15, '1');
        f.email = std::string(30, 'e');
        f.fax = QStringLiteral("011555%1").arg(numero).toStdString();
        Scrivi1(QStringLiteral("ff"), QStringLiteral("00%1").arg(numero), f);
    }

    // The print settings come back when the test ends.
    ImpostazioniStampaProva impostazioni_;
};

// At the print settings (Courier New of 10 points, A4 portrait, margins of
// 10 mm, as many lines a page as fit) every supplier line takes two lines of
// the sheet. Each page starts with its heading, holds no more lines than fit
// above its bottom margin and keeps both lines of a supplier; every supplier
// is printed once, in name order.
TEST_F(ElencoFornitoriPagine, EveryColumnTicked_EachPageHoldsTheLinesThatFitWithItsHeading)
{
    const int entrano = FoglioPieno(10);
    const int fornitori = 70;
    for (int n = 1; n <= fornitori; ++n)
        FornitoreCompleto(n);

    StampeRegistrate stampe;
    STAFORN w;
    MostraPerClic(&w);
    for (int i = 2; i <= 9; ++i) {
        auto* colonna = w.findChild<QCheckBox*>(QStringLiteral("Check%1").arg(i));
        ASSERT_NE(colonna, nullptr) << i;
        Clicca(colonna);
        ASSERT_TRUE(colonna->isChecked()) << i;
    }
    Clicca(w.command1);
    ASSERT_EQ(stampe.conta(), 1);

    const std::vector<PaginaStampa>& pagine = stampe.ultima().pagine;
    // Page heading: condominium, address, town, blank, title, blank and the
    // column headings on two lines.
    const int intestazione = 8;
    const int per_pagina = (righe_pagina + 1 - intestazione) / 2;
    ASSERT_GT(pagine.size(), 2u);
    int atteso = 1;
    for (std::size_t p = 0; p < pagine.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const QStringList righe = pagine[p].righe();
        EXPECT_LE(righe.size(), entrano);
        ASSERT_GE(righe.size(), intestazione);
        EXPECT_EQ(righe[0], QStringLiteral("Condominio Aurora"));
        EXPECT_EQ(righe[4].trimmed(), QStringLiteral("ELENCO FORNITORI"));
        EXPECT_TRUE(righe[6].startsWith(QStringLiteral("Ragione sociale")));
        EXPECT_TRUE(righe[7].trimmed().endsWith(QStringLiteral("Fax")));
        ASSERT_EQ((righe.size() - intestazione) % 2, 0) << "a supplier's two lines on one page";
        for (qsizetype r = intestazione; r < righe.size(); r += 2) {
            const QString numero = QStringLiteral("%1").arg(atteso, 3, 10, QLatin1Char('0'));
            EXPECT_TRUE(righe[r].startsWith(QStringLiteral("Fornitore ") + numero)) << righe[r].toStdString();
            EXPECT_TRUE(righe[r + 1].trimmed().endsWith(QStringLiteral("011555") + numero))
                << righe[r + 1].toStdString();
            ++atteso;
        }
        if (p + 1 < pagine.size())
            EXPECT_EQ((righe.size() - intestazione) / 2, per_pagina);
    }
    EXPECT_EQ(atteso, fornitori + 1) << "every supplier printed";
}

} // namespace
} // namespace zp::test
