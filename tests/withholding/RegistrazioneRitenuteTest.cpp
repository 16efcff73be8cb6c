// The registration windows of the two procedures.
#include "FixtureRitenute.h"

#include "withholding/FinestreRitenute.h"
#include "shell/RegistroFinestre.h"
#include "withholding/REGRA.h"
#include "withholding/REGRAK.h"
#include "withholding/Ritenute.h"

#include "support/ClicFinestra.h"
#include "support/Tastiera.h"

#include <QComboBox>
#include <QLineEdit>

namespace zp::test {
namespace {

using RegistrazioneRitenute = RitenuteTest;

// The style and the title are the same for the error boxes expected in these tests, so only the
// text varies. It is read as UTF-8 because some messages have accented letters.
MessaggioRegistrato Errore(const char* testo)
{
    return {QString::fromUtf8(testo), 48, QStringLiteral("Errore")};
}

// Typed as the user types it and left with Tab: the text is read the
// Italian way when the field is left.
void Scrivi(CampoImportoRitenuta* campo, const char* testo)
{
    // The window must be shown and active before this is called, or the field gets no keyboard
    // focus and leaving it with Tab does not trigger the reading of its text.
    campo->setFocus(Qt::OtherFocusReason);
    Riscrivi(campo, QString::fromLatin1(testo));
    QTest::keyClick(campo, Qt::Key_Tab);
}

TEST_F(RegistrazioneRitenute, APointTypedInAnAmountOrARateIsTheDecimalComma)
{
    // This recorder hides the fixture's one of the same name for the whole test, and it is the one
    // expected to receive the beeps.
    MessaggiRegistrati messaggi;
    {
        REGRAK w;
        MostraAttiva(&w);
        Scrivi(w.Text804, "200.50");
        Scrivi(w.Text805, "0.5");
        EXPECT_EQ(w.Text804->text(), QStringLiteral("200,50"));
        EXPECT_EQ(w.Text804->valore(), 200.5);
        // The taxable amount was never typed: it follows from the two fields just left, 200,50 -
        // 0,50 = 200,00.
        EXPECT_EQ(w.Text808->text(), QStringLiteral("200,00"));
        // Eleven whole digits and two decimals; a twelfth is refused as it
        // is typed, with a beep.
        Scrivi(w.Text809, "12345678901.34");
        EXPECT_EQ(w.Text809->text(), QStringLiteral("12345678901,34"));
        EXPECT_EQ(messaggi.beep(), 0);
        // The digit 2 in twelfth place is dropped, but typing goes on and the point and 34 are
        // still accepted, so the field ends up with the same amount as before and one beep.
        Scrivi(w.Text809, "123456789012.34");
        EXPECT_EQ(w.Text809->text(), QStringLiteral("12345678901,34"));
        EXPECT_EQ(messaggi.beep(), 1);
        EXPECT_EQ(messaggi.conta(), 0);
        // The beep count is cleared so that the second window starts from zero.
        messaggi.azzera();
    }
    {
        REGRA w;
        MostraAttiva(&w);
        Scrivi(w.text2, "200.50");
        Scrivi(w.text4, "20.5");
        EXPECT_EQ(w.text4->text(), QStringLiteral("20,50"));
        EXPECT_EQ(w.text4->valore(), 20.5);
        // 200,50 at 20,5% is 41,1025, rounded to cents.
        EXPECT_EQ(w.text5->text(), QStringLiteral("41,10"));
        // The rate: two whole digits and two decimals (a third of either
        // refused as it is typed).
        Scrivi(w.text4, "12\x01" "255");
        EXPECT_EQ(w.text4->text(), QStringLiteral("12,25"));
        // Here the 0 is a third whole digit and is dropped, so the result is again 12,25.
        Scrivi(w.text4, "120\x01" "25");
        EXPECT_EQ(w.text4->text(), QStringLiteral("12,25"));
        EXPECT_EQ(messaggi.conta(), 0);
    }
}

TEST_F(RegistrazioneRitenute, TheWindowsAreRegisteredUnderTheirNames)
{
    // Windows are looked up by a string, which the compiler cannot check against the class name; a
    // renamed window would show up here.
    RegistraFinestreRitenute();
    for (const char* nome : {"REGRAK", "REGRA", "ANNRAK", "ANNRA", "VISRAK", "VISRA", "STARA", "STARA2"})
        EXPECT_TRUE(FinestraRegistrata(QString::fromLatin1(nome))) << nome;
}

TEST_F(RegistrazioneRitenute, RegrakChecksInOrderThenStoresUnderTheNextNumber)
{
    Fornitore("00001", "Studio Rossi");
    Fornitore("00002", "Bianchi Luigi");
    // With the archive still empty, a first key of 00000042 can come only from the counter, not
    // from the number of records.
    ImpostaContatore(arch_pr, QStringLiteral("mra"), 41);
    REGRAK w;
    MostraPerClic(&w);
    ASSERT_EQ(w.combo1->count(), 2);
    // The suppliers are listed by name, not by code: Bianchi, 00002, comes before Studio Rossi,
    // 00001. Combo100 holds the codes in the same order, so one index serves for both lists.
    EXPECT_EQ(w.combo1->itemText(0), QStringLiteral("Bianchi Luigi"));
    EXPECT_EQ(w.Combo100->itemText(0), QStringLiteral("00002"));
    EXPECT_EQ(w.text1->Testo(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(w.Combo801->count(), 27);
    EXPECT_EQ(w.Combo801->currentIndex(), 0);
    EXPECT_EQ(w.Combo806->currentText(), QString());
    EXPECT_EQ(w.Text804->text(), QStringLiteral("0,00"));

    // Each click stops at the first check that fails and shows one box. The form is then mended
    // one field at a time, so the five clicks give the five messages below in the order of the
    // checks: gross, withholding, supplier twice, code.
    Clicca(w.command1);
    Scrivi(w.Text804, "1000");
    Scrivi(w.Text805, "100");
    Scrivi(w.Text807, "50,5");
    // The taxable amount is the gross less both sums not subject: 1000 - 100 - 50,5 = 849,5.
    EXPECT_EQ(w.Text808->valore(), 849.5);
    EXPECT_EQ(w.Text808->text(), QStringLiteral("849,50"));
    Clicca(w.command1);
    Scrivi(w.Text809, "169,9");
    Clicca(w.command1);
    // A name typed by hand that is not in the list counts as no supplier, with the same message as
    // an empty field.
    w.combo1->setEditText(QStringLiteral("Nessuno")); // none of the suppliers
    Clicca(w.command1);
    w.combo1->setCurrentIndex(1);
    Clicca(w.command1);
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{
                                       Errore("Non è stato inserito l'importo lordo"),
                                       Errore("Non è stato inserito l'importo r.a."),
                                       Errore("Non è stato inserito il fornitore"),
                                       Errore("Non è stato inserito il fornitore"),
                                       Errore("Non è stato selezionato il codice per altre somme non soggette"),
                                   }));
    // Refused attempts neither write a record nor use up a number.
    EXPECT_TRUE(Tutti<DatiRitenutaCU>(QStringLiteral("Kra")).empty());
    EXPECT_EQ(Contatore(), 41);

    // A date outside the period is registered.
    messaggi.azzera();
    w.Combo806->setCurrentIndex(2);
    // Index 9 is L1 in the causali table, so the record must hold "L1" and not the whole item
    // text. Index 2 of the other list is stored as "2".
    w.Combo801->setCurrentIndex(9);
    w.text1->ImpostaTesto(QStringLiteral("10/02/2023"));
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());
    const auto kra = Tutti<DatiRitenutaCU>(QStringLiteral("Kra"));
    ASSERT_EQ(kra.size(), 1u);
    EXPECT_EQ(kra[0].first, QStringLiteral("00000042"));
    const DatiRitenutaCU& r = kra[0].second;
    EXPECT_EQ(r.data, "20230210");
    EXPECT_EQ(r.codice_fornitore, "00001");
    // Supplier 00001 and date 20230210 joined, the supplier first.
    EXPECT_EQ(r.fornitore_data, "0000120230210");
    EXPECT_EQ(r.causale, "L1");
    EXPECT_EQ(r.lordo, 1000);
    EXPECT_EQ(r.non_soggette_regime, 100);
    EXPECT_EQ(r.altre_non_soggette, 50.5);
    EXPECT_EQ(r.codice_altre_non_soggette, "2");
    EXPECT_EQ(r.imponibile, 849.5);
    EXPECT_EQ(r.ritenuta, 169.9);
    EXPECT_EQ(r.riserva11, 0);
    EXPECT_EQ(r.riserva34, "");
    EXPECT_EQ(Contatore(), 42);
    // Cleared for the next one; the date and the causale stay.
    EXPECT_EQ(w.combo1->currentText(), QString());
    for (CampoImportoRitenuta* c : {w.Text804, w.Text805, w.Text807, w.Text808, w.Text809})
        EXPECT_EQ(c->valore(), 0) << c->objectName().toStdString();
    EXPECT_EQ(w.Combo806->currentIndex(), 0);
    EXPECT_EQ(w.text1->Testo(), QStringLiteral("10/02/2023"));
    EXPECT_EQ(w.Combo801->currentIndex(), 9);
}

TEST_F(RegistrazioneRitenute, RegrakAcceptsANilTaxableAndKeepsATaxableTypedOver)
{
    Fornitore("00001", "Studio Rossi");
    REGRAK w;
    MostraPerClic(&w);
    w.combo1->setCurrentIndex(0);
    // 500 less 500 leaves a taxable amount of 0, and the withholding left at 0 is then accepted.
    // With a taxable amount other than 0, as in the test before, a nil withholding is refused.
    Scrivi(w.Text804, "500");
    Scrivi(w.Text805, "500");
    w.Combo806->setCurrentIndex(3); // a code with no other sums is stored as chosen
    w.Combo801->setCurrentIndex(0);
    Clicca(w.command1);
    // The supplier has to be chosen again because the registration just made cleared it.
    w.combo1->setCurrentIndex(0);
    Scrivi(w.Text804, "300");
    // The gross of 300 had filled in 300 here. Leaving the withholding field afterwards must not
    // compute it again, or the 280 would be lost before it is stored.
    Scrivi(w.Text808, "280"); // typed over
    Scrivi(w.Text809, "56");
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());
    const auto kra = Tutti<DatiRitenutaCU>(QStringLiteral("Kra"));
    ASSERT_EQ(kra.size(), 2u);
    EXPECT_EQ(kra[0].second.imponibile, 0);
    EXPECT_EQ(kra[0].second.ritenuta, 0);
    EXPECT_EQ(kra[0].second.codice_altre_non_soggette, "3");
    EXPECT_EQ(kra[0].second.causale, "A");
    EXPECT_EQ(kra[1].first, QStringLiteral("00000002"));
    EXPECT_EQ(kra[1].second.imponibile, 280);
}

// The next number's key taken by a registration written past the counter:
// one box says so in words, nothing is written and the form is kept.
TEST_F(RegistrazioneRitenute, AFailedRegistrationKeepsTheFormAndSaysSo)
{
    Fornitore("00001", "Studio Rossi");
    // RAK leaves the counter at 0, so the window is given 00000001, the key this record already
    // has.
    RAK("00000001", "00009", "20240101", "Z", 10, 10, 2); // the next number is taken
    REGRAK w;
    MostraPerClic(&w);
    w.combo1->setCurrentIndex(0);
    Scrivi(w.Text804, "1000");
    Scrivi(w.Text809, "200");
    Clicca(w.command1);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  Errore("Impossibile registrare: nell'archivio \"ritenute acconto\" il numero \"00000001\" dato dal "
                         "contatore è già usato da un altro dato, scritto oltre il contatore (a mano, o lasciato da "
                         "una vecchia copia dell'archivio). L'operazione non è stata eseguita: nessun dato è stato "
                         "scritto. Ripetendola, il contatore darà un numero successivo.")}));
    EXPECT_EQ(w.combo1->currentText(), QStringLiteral("Studio Rossi"));
    EXPECT_EQ(w.Text804->valore(), 1000);
    EXPECT_EQ(w.Text809->valore(), 200);
    const auto kra = Tutti<DatiRitenutaCU>(QStringLiteral("Kra"));
    ASSERT_EQ(kra.size(), 1u);
    EXPECT_EQ(kra[0].second.codice_fornitore, "00009"); // untouched
    // The number is used up although nothing was written. If the counter went back, a second try
    // would meet the same taken key again and again.
    EXPECT_EQ(Contatore(), 1);

    // Registering again takes the following number.
    messaggi.azzera();
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(Tutti<DatiRitenutaCU>(QStringLiteral("Kra")).back().first, QStringLiteral("00000002"));
}

TEST_F(RegistrazioneRitenute, AnUnreadableCounterRegistersNothing)
{
    Fornitore("00001", "Studio Rossi");
    // The record is deleted through the handle that SetUp opened, so the counter is gone before
    // the window asks for a number.
    ASSERT_EQ(Cancella(arch_pr, QStringLiteral("mra")), 0);
    REGRA w;
    MostraPerClic(&w);
    w.combo1->setCurrentIndex(0);
    Scrivi(w.text2, "1000");
    Clicca(w.command1);
    ASSERT_FALSE(messaggi.vuoto());
    // Just the last message is checked, since others may come before it. The amount typed must
    // still be in the form.
    EXPECT_EQ(messaggi.ultimo(), Errore("La registrazione non è stata effettuata"));
    EXPECT_TRUE(Tutti<DatiRitenuta>(QStringLiteral("mra")).empty());
    EXPECT_EQ(w.text2->valore(), 1000);
}

TEST_F(RegistrazioneRitenute, RegraComputesInLireAndStoresTheWithholdingAsShown)
{
    // This is set before the window is built, and the withholding then shows without decimals.
    gestione_euro = 0;
    Fornitore("00003", "Verdi Anna");
    REGRA w;
    MostraPerClic(&w);
    EXPECT_EQ(w.text4->valore(), 20);
    EXPECT_EQ(w.text4->text(), QStringLiteral("20,00"));
    Scrivi(w.text2, "12347");
    // 20% of 12347 is 2469,4, rounded to 2469 lire; 12347 - 2469 leaves 9878 paid, and the 500 not
    // subject added below brings it to 10378.
    EXPECT_EQ(w.text5->valore(), 2469);
    EXPECT_EQ(w.text5->text(), QStringLiteral("2469"));
    EXPECT_EQ(w.text7->valore(), 9878);
    Scrivi(w.text3, "500");
    EXPECT_EQ(w.text7->valore(), 10378);

    // Nothing happens without a supplier, and nothing is said.
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_TRUE(Tutti<DatiRitenuta>(QStringLiteral("mra")).empty());

    // A withholding typed over, the button clicked straight from it, is
    // stored as typed; the amount paid keeps the value computed before.
    w.combo1->setCurrentIndex(0);
    w.text6->setText(QStringLiteral("Progetto impianto"));
    w.text1->ImpostaTesto(QStringLiteral("20/04/2024"));
    // No Tab follows the typing, so the new withholding must be taken in when the click on the
    // button moves on from the field.
    w.text5->setFocus(Qt::OtherFocusReason);
    Riscrivi(w.text5, QStringLiteral("2000"));
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());
    const auto mra = Tutti<DatiRitenuta>(QStringLiteral("mra"));
    ASSERT_EQ(mra.size(), 1u);
    EXPECT_EQ(mra[0].first, QStringLiteral("00000001"));
    const DatiRitenuta& r = mra[0].second;
    EXPECT_EQ(r.data, "20240420");
    EXPECT_EQ(r.codice_fornitore, "00003");
    EXPECT_EQ(r.fornitore_data, "0000320240420");
    EXPECT_EQ(r.imponibile, 12347);
    EXPECT_EQ(r.non_soggetto, 500);
    EXPECT_EQ(r.aliquota, 20);
    EXPECT_EQ(r.ritenuta, 2000);
    // Computed again from the 2000 typed, this would be 12347 + 500 - 2000 = 10847; the stored
    // figure is still the one based on 2469.
    EXPECT_EQ(r.importo_corrisposto, 10378);
    EXPECT_EQ(r.causale, "Progetto impianto");
    // Cleared; the date and the rate stay.
    EXPECT_EQ(w.text2->valore(), 0);
    EXPECT_EQ(w.text7->valore(), 0);
    EXPECT_EQ(w.text6->text(), QString());
    EXPECT_EQ(w.text4->valore(), 20);
    EXPECT_EQ(w.text1->Testo(), QStringLiteral("20/04/2024"));
}

TEST_F(RegistrazioneRitenute, RegraInEuroRoundsToCentsAndRefusesANilWithholdingSilently)
{
    Fornitore("00003", "Verdi Anna");
    REGRA w;
    MostraPerClic(&w);
    w.combo1->setCurrentIndex(0);
    Scrivi(w.text2, "123,45");
    Scrivi(w.text4, "4");
    // 4% of 123,45 is 4,938, which rounds up to 4,94 and leaves 118,51 paid.
    EXPECT_EQ(w.text5->text(), QStringLiteral("4,94"));
    EXPECT_DOUBLE_EQ(w.text7->valore(), 123.45 - 4.94);
    // A rate of 0 brings the withholding back to 0, and the click then writes nothing, says
    // nothing and takes no number.
    Scrivi(w.text4, "0");
    EXPECT_EQ(w.text5->valore(), 0);
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_TRUE(Tutti<DatiRitenuta>(QStringLiteral("mra")).empty());
    EXPECT_EQ(Contatore(), 0);
}

// A withholding under no supplier, or under a code that names no supplier
// (deleted meanwhile at another workstation), would belong to nobody: his
// certificate could never be made. Either procedure writes nothing, takes
// no number and says why once.
TEST_F(RegistrazioneRitenute, NoWithholdingIsWrittenUnderAnEmptyOrUnknownSupplier)
{
    // The archive is created so that the empty result at the end means that no record was written,
    // not that the archive could not be opened.
    ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("Kra")), QStringLiteral("Kra")), 0);
    const struct {
        const char* codice;
        const char* detto;
    } casi[] = {
        {"", "Non è stato scelto il fornitore: non è stato registrato nulla."},
        {"00099", "Il fornitore scelto non risulta più registrato: nel frattempo è stato cancellato da un'altra "
                  "postazione, oppure gli archivi della gestione sono stati sostituiti (ad esempio con il ripristino "
                  "di un backup). Nulla è stato registrato."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        // A new recorder for each case keeps the texts of the case before out of the comparison.
        MessaggiRegistrati messaggi;
        DatiRitenuta r;
        r.data = "20240310";
        r.codice_fornitore = c.codice;
        r.imponibile = 1000;
        r.ritenuta = 200;
        // The two functions are called directly, without the windows, so the refusal has to come
        // from them and not from a check made in the form.
        EXPECT_EQ(RegistraRitenuta(r).esito, EsitoRitenuta::FornitoreMancante);
        DatiRitenutaCU cu;
        cu.data = "20240310";
        cu.codice_fornitore = c.codice;
        cu.lordo = cu.imponibile = 1000;
        cu.ritenuta = 200;
        EXPECT_EQ(RegistraRitenutaCU(cu).esito, EsitoRitenuta::FornitoreMancante);
        // The same text is expected twice, once from each procedure, and nothing besides.
        EXPECT_EQ(messaggi.testi(), (QStringList{QString::fromUtf8(c.detto), QString::fromUtf8(c.detto)}));
        EXPECT_TRUE(Tutti<DatiRitenuta>(QStringLiteral("mra")).empty());
        EXPECT_TRUE(Tutti<DatiRitenutaCU>(QStringLiteral("Kra")).empty());
        EXPECT_EQ(Contatore(), 0);
    }
}

} // namespace
} // namespace zp::test
