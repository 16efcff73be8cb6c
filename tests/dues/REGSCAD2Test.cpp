// The window of the dues entered by hand.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/REGSCAD2.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

// The window is tried on two units of one building: a shop that passed from one owner to another,
// and a box whose owner's code matches no registered person. Choosing a unit in Combo1 fills the
// names and enables the options, the chosen option decides who is charged, and command1 checks the
// fields before it writes a due. The tests compare the stored due, or its absence, with what was
// typed.
class REGSCAD2Test : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        rec_condo.numero_edifici = 1;
        rec_condo.unita_per_edificio[1] = 2;
        DatiUnita u = Unita("01", "Negozio", "B", "T", "2", "00001");
        // Owner 00001 has handed over to 00002, so the window has both a current and a previous
        // owner to offer.
        u.subentro_proprietario = 1;
        u.codice_nuovo_proprietario = "00002";
        Metti("edi", QStringLiteral("01001"), u);
        u.descrizione = "Box";
        // The same record is reused for the box, so the handover is switched off; otherwise the
        // new owner 00002 set above would still count.
        u.subentro_proprietario = 0;
        u.codice_proprietario = "00077"; // no longer registered
        Metti("edi", QStringLiteral("01002"), u);
        RegistraFinestreScadenze();
        w = qobject_cast<REGSCAD2*>(MostraFinestra(QStringLiteral("REGSCAD2"), Apertura::FinestraPropria));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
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
    // The padding puts the values under the headings of Label13: staircase at column 16, floor at
    // 22, internal number at 28.
    EXPECT_EQ(w->Combo1->itemText(0), QStringLiteral("Negozio         B     T     2"));
    EXPECT_EQ(w->Label13->text(), QStringLiteral("Unità           Scala Piano Interno"));
    ScegliDallElenco(w->Combo1, w->Combo1->itemText(0));
    // The new owner stands in the first place and the previous one in the third, the one that
    // Option3 charges.
    EXPECT_EQ(w->Nomi[0]->text(), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(w->Nomi[2]->text(), QStringLiteral("Rossi Mario"));
    EXPECT_FALSE(w->Option2->isEnabled());
    EXPECT_TRUE(w->Option3->isEnabled());
    MessaggiRegistrati m;
    ScriviNelCampo(w->text1, QStringLiteral("10022024"));
    ScriviNelCampo(w->text2, QStringLiteral("Rimborso"));
    // The sign chooses the side: -1500,5 is stored as a credit of 1500.5, without the minus.
    ScriviNelCampo(w->text3, QStringLiteral("-1500,5"));
    Clicca(w->Option3);
    // Stops here if the click missed, since the due would then go to another person.
    ASSERT_TRUE(w->Option3->isChecked());
    Clicca(w->command1);
    EXPECT_TRUE(m.messaggi().empty());
    const auto righe = Tutti<DatiScadenza>("sd");
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].second.codice_nominativo, "00001");
    EXPECT_EQ(righe[0].second.codice_unita, "01001");
    // The previous owner is still charged as an owner; only the person's code tells the two apart.
    EXPECT_EQ(righe[0].second.soggetto, TipoPagante_Proprietario);
    EXPECT_EQ(righe[0].second.accredito, 1500.5);
    EXPECT_EQ(righe[0].second.tipo, TipoScadenza_Manuale);
    // The window is ready for another due, with the description empty and the first option chosen
    // again.
    EXPECT_TRUE(w->text2->text().isEmpty());
    EXPECT_TRUE(w->Option1->isChecked());
}

TEST_F(REGSCAD2Test, ChecksAndAMissingPerson)
{
    MessaggiRegistrati m;
    ScriviNelCampo(w->text1, QStringLiteral("10022025"));
    Clicca(w->command1);
    // Refused when the field is left, and told once.
    EXPECT_EQ(m.testi(), QStringList{QStringLiteral("La data inserita non è compresa nel periodo di gestione del condominio")});
    EXPECT_EQ(QApplication::focusWidget(), w->text1);
    // From here one field is filled at a time, and each click brings up the next refusal: amount,
    // then description, then unit.
    ScriviNelCampo(w->text1, QStringLiteral("10022024"));
    Clicca(w->command1);
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Non è stato inserito l'importo"));
    ScriviNelCampo(w->text3, QStringLiteral("10"));
    Clicca(w->command1);
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Non è stata inserita la descrizione"));
    ScriviNelCampo(w->text2, QStringLiteral("Spese"));
    Clicca(w->command1);
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Non è stato inserito l'immobile"));
    // The owner of the box is no longer registered: refused.
    ScegliDallElenco(w->Combo1, w->Combo1->itemText(1));
    // This message comes from choosing the unit, before any click on the button.
    EXPECT_EQ(m.messaggi().back().testo, QStringLiteral("Il nominativo non risulta più registrato"));
    const size_t prima = m.messaggi().size();
    Clicca(w->command1);
    // The click is refused as well, with one message of its own, although every field is now
    // filled.
    EXPECT_EQ(m.messaggi().size(), prima + 1);
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
}

} // namespace
} // namespace zp::test
