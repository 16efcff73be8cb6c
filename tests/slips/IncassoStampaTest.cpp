// The slips printed by the receipt windows: text-grid slips straight on the
// printer, visual slips through the preview window's form printing.
#include "slips/IncassoFixture.h"
#include "slips/REGINC2T.h"
#include "slips/REGINCT.h"
#include "slips/StampaIncassi.h"
#include "platform/vmx/Vmx.h"
#include "storage/Bollettini.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

namespace zp::test {
namespace {

// Drives the two receipt windows as a user would and checks what the click on Command1 leaves
// behind: the recorded prints, the boll_ globals filled for a visual slip and the records in the
// archives. SetUp adds a payment of 30 to the fixture's dues, so due 1 is received for 70.
// Riferimento and Persona return a window filled in but not yet confirmed, which lets a test
// change the archives or the controls before the click. One test skips the windows and hands its
// receipts straight to StampaIncassiVisuale.
class IncassoStampaTest : public IncassoFixture {
protected:
    void SetUp() override
    {
        IncassoFixture::SetUp();
        TreRate();
        Pagamento("00000009", "00001", "00000001", 30);
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 9);
    }
    void TearDown() override
    {
        // The windows go first, so that they don't outlive what the fixture set up.
        delete Finestra(QStringLiteral("REGINCT"));
        delete Finestra(QStringLiteral("REGINC2T"));
        IncassoFixture::TearDown();
    }
    // Receives one due, named by its number. In `modulo` a leading underscore picks a visual form,
    // "_Bollettino" giving the form Bollettino; without it the slip is a text grid.
    REGINCT* Riferimento(const char* numero, const char* modulo, const char* copie)
    {
        auto* w = qobject_cast<REGINCT*>(MostraFinestra(QStringLiteral("REGINCT"), Apertura::FinestraPropria));
        MostraPerClic(w);
        utente::Sostituisci(w->Text2, QLatin1String(numero));
        utente::Premi(Qt::Key_Tab);
        w->Text1->ImpostaTesto(QStringLiteral("20/03/2024"));
        Scegli(w->Combo4, "Banca Sella");
        Scegli(w->Combo2, modulo);
        Scegli(w->Combo3, copie);
        return w;
    }
    // Receives the ticked dues of one person, who is chosen before the ticks are set. Rows count
    // from 0, so {0, 2} ticks dues 1 and 3.
    REGINC2T* Persona(std::initializer_list<int> spunte, const char* modulo, const char* copie)
    {
        auto* w = qobject_cast<REGINC2T*>(MostraFinestra(QStringLiteral("REGINC2T"), Apertura::FinestraPropria));
        MostraPerClic(w);
        ScegliScrivendo(w->Combo1, QStringLiteral("Rossi Mario"));
        for (int r : spunte) SpuntaRiga(w->List1, r);
        w->Text1->ImpostaTesto(QStringLiteral("20/03/2024"));
        Scegli(w->Combo4, "Banca Sella");
        Scegli(w->Combo2, modulo);
        Scegli(w->Combo3, copie);
        return w;
    }
};

TEST_F(IncassoStampaTest, ReferenceOnATextFormPrintsTheAmountReceivedInEveryCopy)
{
    MessaggiRegistrati m;
    Clicca(Riferimento("1", "Ricevuta", "2")->Command1);
    EXPECT_TRUE(m.vuoto());
    ASSERT_EQ(stampe.conta(), 1);
    const auto& pagine = stampe.ultima().pagine;
    ASSERT_GE(pagine.size(), 2u);
    for (size_t p = 0; p < 2; ++p) {
        EXPECT_EQ(RigheStampate(pagine[p]),
                  (QStringList{QStringLiteral("Ricevuta n. 1        del 20/03/2024"),
                               QStringLiteral("Rossi Mario                   euro      70,00")}))
            << p;
    }
    // The copies are pages of a single print. Further pages are accepted as long as they are
    // blank.
    for (size_t p = 2; p < pagine.size(); ++p) EXPECT_TRUE(pagine[p].righe().isEmpty());
}

TEST_F(IncassoStampaTest, PersonOnATextFormPrintsOneDocumentPerReceiptWithoutTheDuesNumber)
{
    Clicca(Persona({0, 1, 2}, "Ricevuta", "2")->Command1);
    ASSERT_EQ(stampe.conta(), 3);
    const char* importi[] = {"     70,00", "    200,00", "    300,00"};
    for (int i = 0; i < 3; ++i) {
        const auto& pagine = stampe.stampe()[size_t(i)].pagine;
        ASSERT_GE(pagine.size(), 2u);
        // The second copy is compared. The number's place is filled with blanks, so "del" stays in
        // the column it has when a number is printed.
        EXPECT_EQ(RigheStampate(pagine[1]),
                  (QStringList{QStringLiteral("Ricevuta n.          del 20/03/2024"),
                               QStringLiteral("Rossi Mario                   euro ") + QLatin1String(importi[i])}))
            << i;
    }
}

TEST_F(IncassoStampaTest, VisualFormGetsOneLineInEachCallPerCopy)
{
    Clicca(Riferimento("1", "_Bollettino", "2")->Command1);
    // On a visual form two copies are two prints, not two pages of one.
    EXPECT_EQ(stampe.conta(), 2);
    EXPECT_EQ(boll_nome_modulo, QStringLiteral("Bollettino"));
    EXPECT_EQ(boll_numero[1], 1);
    EXPECT_EQ(boll_importo[1], 70);
    EXPECT_EQ(boll_causale[1], QStringLiteral("Rata 1"));
    EXPECT_EQ(boll_scadenza[1], QStringLiteral("20240101"));
    EXPECT_EQ(boll_scala[1], QStringLiteral("A"));
    EXPECT_EQ(boll_interno[1], QStringLiteral("3"));
    EXPECT_EQ(boll_descrizione_unita[1], QStringLiteral("Appartamento"));
    EXPECT_EQ(boll_importo[2], 0);
    EXPECT_EQ(boll_totale, 70);
    EXPECT_EQ(boll_data_emissione, QStringLiteral("20/03/2024"));
}

TEST_F(IncassoStampaTest, PersonOnAVisualFormPrintsOneSlipOfTheReceiptsAfterTheLast)
{
    Clicca(Persona({0, 2}, "_Bollettino", "1")->Command1);
    EXPECT_EQ(stampe.conta(), 1);
    EXPECT_EQ(boll_numero[1], 1);
    EXPECT_EQ(boll_importo[1], 70);
    EXPECT_EQ(boll_numero[2], 3);
    EXPECT_EQ(boll_importo[2], 300);
    EXPECT_EQ(boll_numero[3], 0);
    EXPECT_EQ(boll_totale, 370);
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 2u);
}

TEST_F(IncassoStampaTest, VisualSlipWithNothingTickedIsEmptyAndWithEveryDueRefusedIsNotPrinted)
{
    MessaggiRegistrati m;
    Clicca(Persona({}, "_Bollettino", "2")->Command1);
    // With no tick the slip is still printed, once for each of the two copies, with no lines and a
    // total of 0.
    EXPECT_EQ(stampe.conta(), 2);
    EXPECT_EQ(boll_totale, 0);
    EXPECT_EQ(boll_numero[1], 0);
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());

    // Ticked, then settled elsewhere before the button: no receipt, no slip.
    auto* w = Persona({1}, "_Bollettino", "1");
    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), due));
    due.saldata = 1;
    Metti("sd", QStringLiteral("00000002"), due);
    Clicca(w->Command1);
    // Still the two empty slips from the first click; the refused due added none.
    EXPECT_EQ(stampe.conta(), 2);
    EXPECT_EQ(m.conta(), 1);
}

TEST_F(IncassoStampaTest, TextFormAndNoValidCopiesPrintsNothing)
{
    auto* w = Riferimento("2", "Ricevuta", "1");
    // A list that can't be edited holds only its own entries, so it is made editable to get an
    // empty number of copies.
    w->Combo3->setEditable(true);
    w->Combo3->setEditText(QString());
    Clicca(w->Command1);
    // Received all the same; the document has no copy in it.
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 1u);
    for (const StampaRegistrata& s : stampe.stampe())
        for (const PaginaStampa& p : s.pagine) EXPECT_TRUE(p.righe().isEmpty());
}

TEST_F(IncassoStampaTest, MoreThanAHundredReceiptsOnAVisualSlipKeepTheFirstHundred)
{
    MessaggiRegistrati m;
    // Emptied so that the 10 lines found at the end can only come from the print itself.
    rec_modulo2 = DatiModuloVisuale{};
    std::vector<IncassoRegistrato> incassi;
    double primi_cento = 0;
    for (int i = 1; i <= 101; ++i) {
        IncassoRegistrato r;
        r.chiave = QStringLiteral("%1").arg(i + 100, 8, 10, QLatin1Char('0'));
        // The due is stored at 1000 while the receipt carries i, which shows that the slip takes
        // its amounts from the receipts.
        MettiRiga(r.chiave.toLatin1().constData(),
                  Riga("00001", "20240101", "Rata", TipoScadenza_RataPreventivo, 1000));
        r.risultato.importo = Currency(double(i));
        if (i <= 100) primi_cento += i;
        incassi.push_back(r);
    }
    StampaIncassiVisuale(incassi, QStringLiteral("Bollettino"), QStringLiteral("1"), QStringLiteral("20/03/2024"));
    EXPECT_EQ(m.messaggi(), (std::vector<MessaggioRegistrato>{
                                {QStringLiteral("Superato il numero di righe stampabili per il modulo tipo 2"), 48, {}}}));
    EXPECT_EQ(stampe.conta(), 1);
    EXPECT_EQ(boll_importo[100], 100);
    EXPECT_EQ(boll_numero[100], 200);
    EXPECT_EQ(boll_totale, primi_cento);
    // The header of the form was read for the print.
    EXPECT_EQ(rec_modulo2.righe, 10);
}

TEST_F(IncassoStampaTest, AReceiptThatCannotBeWrittenLeavesTheDueOpenAndPrintsNoSlip)
{
    MessaggiRegistrati m;
    auto* w = Riferimento("2", "Ricevuta", "1");
    // Deleted after the window is filled in, so the receipt is what meets the missing archive.
    ASSERT_EQ(vmx::VmxKill(NomeArchivio(QStringLiteral("mcc")).toStdString()), 0);
    Clicca(w->Command1);
    ASSERT_FALSE(m.vuoto());
    EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{TestoIncassoNonRegistrato(), 48, QStringLiteral("Errore")}));
    EXPECT_EQ(stampe.conta(), 0);
    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000002"), due));
    EXPECT_EQ(due.saldata, 0);
    // A receipt touches several archives: when one of them fails, the due, the movements and the
    // cash balance must all stay as they were.
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
    DatiCassa cassa;
    ASSERT_TRUE(Prendi("cas", QStringLiteral("1"), cassa));
    EXPECT_EQ(cassa.saldo_movimenti, 0);
    // The reference stays, for another try once the archives are mended.
    EXPECT_EQ(w->Text2->text(), QStringLiteral("2"));
}

} // namespace
} // namespace zp::test
