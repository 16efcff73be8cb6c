// An account or a fund chosen from a list and changed meanwhile at another
// workstation (or deleted and registered again under its code, as a restore
// of an older backup does): the deletion or the change acts on nothing, the
// window says so, and what the other workstation wrote stays.
#include "FixtureTesoreria.h"
#include "support/ClicFinestra.h"
#include "support/AltraPostazione.h"
#include "treasury/ANNCC.h"
#include "treasury/ModuloConto.h"
#include "treasury/Tesoreria.h"
#include "treasury/VARCC.h"
#include "treasury/VARFON.h"
#include "platform/widgets/CampoImporto.h"

#include <QLineEdit>
#include <functional>

namespace zp::test {
namespace {

class SceltaCambiataTest : public TesoreriaTest {
protected:
    // Another workstation does `lavoro` now, in a process of its own.
    void AltraPostazione(const std::function<void()>& lavoro)
    {
        EXPECT_EQ(zp::test::AltraPostazione([&lavoro] {
                      lavoro();
                      return ::testing::Test::HasFailure() ? 1 : 0;
                  }),
                  0);
        ASSERT_NE(arch_pr, 0);
    }
    void Riscrivi(const QString& breve, const QString& chiave, const auto& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(breve), h), 0);
        EXPECT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
};

TEST_F(SceltaCambiataTest, AnAccountReplacedUnderItsCodeIsNotDeleted)
{
    Conto(QStringLiteral("00051"), "Banca");
    ANNCC w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("Banca"));
    AltraPostazione([this] {
        DatiContoCorrente posta;
        posta.descrizione = "Posta";
        Riscrivi(QStringLiteral("cc"), QStringLiteral("00051"), posta);
    });
    Clicca(w.command1);
    EXPECT_EQ(messaggi.testi(), QStringList{msg_tesoreria::ContoCambiato});
    EXPECT_EQ(LeggiCC(QStringLiteral("00051")).descrizione, "Posta");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Combo1->itemText(0), QStringLiteral("Posta"));
}

TEST_F(SceltaCambiataTest, AnAccountChangedSinceItWasChosenIsNotOverwritten)
{
    Conto(QStringLiteral("00051"), "Banca");
    VARCC w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("Banca"));
    ScriviNelCampo(w.modulo.Text1, QStringLiteral("Banca Uno"));
    AltraPostazione([this] {
        DatiContoCorrente c = LeggiCC(QStringLiteral("00051"));
        c.numero_conto = "IT60X0542811101000000123456";
        Riscrivi(QStringLiteral("cc"), QStringLiteral("00051"), c);
    });
    Clicca(w.command1);
    EXPECT_EQ(messaggi.testi(), QStringList{msg_tesoreria::ContoCambiato});
    const DatiContoCorrente ora = LeggiCC(QStringLiteral("00051"));
    EXPECT_EQ(ora.descrizione, "Banca");
    EXPECT_EQ(ora.numero_conto, "IT60X0542811101000000123456");
    // The typing stays: chosen again, the account is changed as shown.
    EXPECT_EQ(w.modulo.Text1->text(), QStringLiteral("Banca Uno"));
    messaggi.azzera();
    ScegliDallElenco(w.Combo1, QStringLiteral("Banca"));
    ScriviNelCampo(w.modulo.Text1, QStringLiteral("Banca Uno"));
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    EXPECT_EQ(LeggiCC(QStringLiteral("00051")).descrizione, "Banca Uno");
    EXPECT_EQ(LeggiCC(QStringLiteral("00051")).numero_conto, "IT60X0542811101000000123456");
}

TEST_F(SceltaCambiataTest, AFundsBalanceChangedSinceItWasChosenIsNotOverwritten)
{
    Fondo("Fondo lavori", 10);
    VARFON w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("Fondo lavori"));
    ScriviNelCampo(w.Text2, QStringLiteral("50"));
    AltraPostazione([this] {
        DatiFondo f = LeggiFon(QStringLiteral("Fondo lavori"));
        f.saldo_precedente = 20;
        Riscrivi(QStringLiteral("fon"), QStringLiteral("Fondo lavori"), f);
    });
    Clicca(w.command1);
    EXPECT_EQ(messaggi.testi(), QStringList{msg_tesoreria::FondoCambiato});
    EXPECT_EQ(LeggiFon(QStringLiteral("Fondo lavori")).saldo_precedente, 20);
}

} // namespace
} // namespace zp::test
