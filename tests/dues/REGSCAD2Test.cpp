// The window of the dues entered by hand.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/REGSCAD2.h"
#include "shell/RegistroFinestre.h"

namespace zp::test {
namespace {

class REGSCAD2Test : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        rec_condo.numero_edifici = 1;
        rec_condo.unita_per_edificio[1] = 2;
        DatiUnita u;
        u.codice_edificio = "01";
        u.descrizione = "Negozio";
        u.scala = "B";
        u.piano = "T";
        u.interno = "2";
        u.codice_proprietario = "00001";
        u.subentro_proprietario = 1;
        u.codice_nuovo_proprietario = "00002";
        Metti("edi", QStringLiteral("01001"), u);
        u.descrizione = "Box";
        u.subentro_proprietario = 0;
        u.codice_proprietario = "00077"; // no longer registered
        Metti("edi", QStringLiteral("01002"), u);
        RegistraFinestreScadenze();
        w = qobject_cast<REGSCAD2*>(MostraFinestra(QStringLiteral("REGSCAD2"), Apertura::FinestraPropria));
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("REGSCAD2"));
        FixtureScadenze::TearDown();
    }
    REGSCAD2* w = nullptr;
};

TEST_F(REGSCAD2Test, ChargesThePreviousOwner)
{
    ASSERT_EQ(w->Combo1->count(), 2);
    EXPECT_EQ(w->Combo1->itemText(0), QStringLiteral("Negozio         B     T     2"));
    EXPECT_EQ(w->Label13->text(), QStringLiteral("Unità           Scala Piano Interno"));
    w->Combo1->setCurrentIndex(0);
    w->Combo1_Click();
    EXPECT_EQ(w->Nomi[0]->text(), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(w->Nomi[2]->text(), QStringLiteral("Rossi Mario"));
    EXPECT_FALSE(w->Option2->isEnabled());
    EXPECT_TRUE(w->Option3->isEnabled());
    MessaggiRegistrati m;
    w->text1->ImpostaTesto(QStringLiteral("10/02/2024"));
    w->text2->setText(QStringLiteral("Rimborso"));
    w->text3->impostaValore(-1500.5);
    w->Option3->setChecked(true);
    w->command1_Click();
    EXPECT_TRUE(m.messaggi().empty());
    const auto righe = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].second.codice_nominativo, "00001");
    EXPECT_EQ(righe[0].second.codice_unita, "01001");
    EXPECT_EQ(righe[0].second.soggetto, TipoPagante_Proprietario);
    EXPECT_EQ(righe[0].second.accredito, 1500.5);
    EXPECT_EQ(righe[0].second.tipo, TipoScadenza_Manuale);
    EXPECT_TRUE(w->text2->text().isEmpty());
    EXPECT_TRUE(w->Option1->isChecked());
}

TEST_F(REGSCAD2Test, ChecksAndAMissingPerson)
{
    MessaggiRegistrati m;
    w->text1->ImpostaTesto(QStringLiteral("10/02/2025"));
    w->command1_Click();
    EXPECT_EQ(m.messaggi().back().testo,
              QStringLiteral("La data inserita non è compresa nel periodo di gestione del condominio"));
    w->text1->ImpostaTesto(QStringLiteral("10/02/2024"));
    w->command1_Click();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Non è stato inserito l'importo"));
    w->text3->impostaValore(10);
    w->command1_Click();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Non è stata inserita la descrizione"));
    w->text2->setText(QStringLiteral("Spese"));
    w->command1_Click();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Non è stato inserito l'immobile"));
    // The owner of the box is no longer registered: refused.
    w->Combo1->setCurrentIndex(1);
    w->Combo1_Click();
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Il nominativo non risulta più registrato"));
    const size_t prima = m.messaggi().size();
    w->command1_Click();
    EXPECT_EQ(m.messaggi().size(), prima + 1);
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
}

} // namespace
} // namespace zp::test
