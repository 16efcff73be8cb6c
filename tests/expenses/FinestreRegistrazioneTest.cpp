// The registration windows: their checks in order, what one press of
// "Registra" writes, and the fields left for the next registration.
#include "FixtureSpese.h"
#include "expenses/REGACCR.h"
#include "expenses/REGACCR2.h"
#include "expenses/REGSPE.h"
#include "expenses/SpeseCollettive.h"
#include "storage/ErroreArchivi.h"
#include "expenses/REGSPEFO.h"
#include "expenses/REGSPEIN.h"
#include "shell/RegistroFinestre.h"
#include "expenses/FinestreSpese.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include "platform/Controlli.h"

#include <QAbstractItemView>
#include <QApplication>

namespace zp::test {
namespace {

// Drives the registration windows through their own widgets, as a user would, and then reads back
// what reached the archives. A typical test opens a window, starts recording the message boxes,
// fills the fields, presses the register button and compares rows, counters and balances with
// worked figures. Keys are expected as exact eight-digit numbers, so a test depends on the
// starting state of the fixture and on each press that took numbers before. Refused presses matter
// as much as accepted ones: they must leave the archives as they were and the form ready for
// another try.
class FinestreSpese : public FixtureSpese {
protected:
    // Builds the whole box expected, text, number and title, so a comparison with ultimo() fails
    // on a difference in any of the three. The text goes through fromUtf8 because the messages
    // hold accented letters.
    static MessaggioRegistrato Errore(const char* testo) { return {QString::fromUtf8(testo), 48, QStringLiteral("Errore")}; }

    // REGSPECO filled as a user fills it: 50 on every unit for the intercom,
    // then "&Registra".
    static void RegistraCollettiva(REGSPECO& w)
    {
        utente::Sostituisci(w.Text1, QStringLiteral("10/03/2024"));
        utente::Sostituisci(w.text3, QStringLiteral("50"));
        utente::Sostituisci(w.Text2, QStringLiteral("Disinfestazione"));
        ScegliDallElenco(w.Combo1, QStringLiteral("Riparazione citofono"));
        utente::Clic(w.Command3); // every unit
        // An ASSERT needs a function returning void and leaves only this helper: with a wrong
        // selection the press below is skipped, while the calling test goes on to its own checks.
        ASSERT_EQ(w.List1->selectedItems().size(), 2);
        utente::Clic(w.Command1);
    }
};

// The steps build on one another in a single window. Each supplies what the previous message asked
// for and leaves the next thing missing, so the table has to follow the order in which the window
// makes its checks.
TEST_F(FinestreSpese, REGSPEChecksInOrderAndWritesNothingUntilEveryCheckPasses)
{
    // Declared before the table, whose lambdas hold the window by reference and whose rows keep
    // pointers to its fields.
    REGSPE w;
    utente::Attiva(&w);
    MessaggiRegistrati messaggi;
    struct Passo {
        std::function<void()> prepara;
        const char* messaggio;
        bool beep;
        QWidget* fuoco;
    };
    // The first date is a year past the period and the second lies inside it, with the amount
    // still zero. Choosing Option3 in the fourth step is what makes an account necessary; until
    // then the window has no reason to ask for one.
    const std::vector<Passo> passi = {
        {[&] { w.Text1->ImpostaTesto(QStringLiteral("10/03/2025")); },
         "La data inserita non è compresa nel periodo di gestione del condominio", true, w.Text1},
        {[&] { w.Text1->ImpostaTesto(QStringLiteral("10/03/2024")); }, "Non è stato inserito l'importo", true, w.text3},
        {[&] { w.text3->impostaValore(120); }, "Non è stata inserita la voce di spesa", false, w.Combo1},
        {[&] {
             ScegliDallElenco(w.Combo1, QStringLiteral("Pulizia scale"));
             Clicca(w.Option3);
         },
         "Non è stato inserito il conto corrente/cassa contante", true, w.Combo4},
        {[&] { ScegliDallElenco(w.Combo4, QStringLiteral("Banca Sella")); }, "Non è stata inserita la descrizione", true, w.Text2},
        {[&] {
             // The window writes into Text4 by itself when a payment is chosen, so the field is
             // emptied by hand to make sure that this last check is the one that fails.
             w.Text2->setText(QStringLiteral("Pulizia marzo"));
             w.Text4->clear();
         },
         "Non è stata inserita la descrizione del pagamento", true, w.Text4},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.messaggio);
        p.prepara();
        // Forgets the box of the previous step, so that the count of 1 below belongs to this press
        // alone.
        messaggi.azzera();
        utente::Clic(w.Command1);
        ASSERT_EQ(messaggi.conta(), 1);
        EXPECT_EQ(messaggi.ultimo(), Errore(p.messaggio));
        // The box accounts for one beep, so a second one shows that the window sounded its own.
        // For the missing expense item the count has to stay below 2.
        EXPECT_EQ(messaggi.beep() >= 2, p.beep); // the message box beeps too
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
        // The counter still at 0 shows that no number is taken before the checks have passed; a
        // number used up by a refused press would shift the keys of later registrations.
        EXPECT_EQ(Contatore("mc"), 0);
    }
    // The label was filled when the item was chosen in the third-last step, and the refused
    // presses since then have not cleared it.
    EXPECT_EQ(w.Label4->text(), "Millesimi generali");
}

TEST_F(FinestreSpese, REGSPEPaymentChoiceFillsTheDescriptionAndARegistrationResetsTheWindow)
{
    REGSPE w;
    utente::Attiva(&w);
    MessaggiRegistrati messaggi;
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_FALSE(w.Text4->isEnabled());
    EXPECT_FALSE(w.Combo4->isEnabled());
    // The spaces around the text are deliberate: the payment description proposed in Text4 drops
    // them, while the registration stores the expense description exactly as typed.
    w.Text2->setText(QStringLiteral("  Pulizia marzo "));
    Clicca(w.Option3);
    EXPECT_EQ(w.Text4->text(), "Pagamento Pulizia marzo");
    // Going back to Option1 withdraws the proposed text, so no payment description is left over
    // from a choice the user has undone.
    Clicca(w.Option1);
    EXPECT_EQ(w.Text4->text(), "");
    // With a supplier chosen, its name takes the place of the expense description in the proposed
    // text, although Text2 is still filled.
    ScegliDallElenco(w.Combo3, QStringLiteral("Idraulica Rossi"));
    Clicca(w.Option3);
    EXPECT_EQ(w.Text4->text(), "Pagamento Idraulica Rossi");
    EXPECT_TRUE(w.Combo4->isEnabled());

    w.Text1->ImpostaTesto(QStringLiteral("10/03/2024"));
    ScegliDallElenco(w.Combo1, QStringLiteral("Pulizia scale"));
    w.text3->impostaValore(120);
    // Cash is one of the choices in the account list. Choosing it makes the payment a cash row,
    // read from "mca" below.
    ScegliDallElenco(w.Combo4, QStringLiteral("Cassa contante"));
    utente::Clic(w.Command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    DatiMovimento m;
    ASSERT_TRUE(Prendi("mc", QStringLiteral("00000001"), m));
    EXPECT_EQ(m.voce_spesa, "Pulizia scale");
    // The item's name followed directly by the date as year, month and day: "Pulizia scale" and
    // 10/03/2024 give "Pulizia scale20240310".
    EXPECT_EQ(m.voce_data, "Pulizia scale20240310");
    EXPECT_EQ(m.descrizione, "  Pulizia marzo ");
    EXPECT_EQ(m.codice_fornitore, "00007");
    EXPECT_EQ(m.pagata, 1);
    EXPECT_EQ(m.codice_edificio, "");
    DatiMovimentoCassa c;
    ASSERT_TRUE(Prendi("mca", QStringLiteral("00000001"), c));
    EXPECT_EQ(c.descrizione, "Pagamento Idraulica Rossi");
    // 500 at the start less the 120 paid.
    EXPECT_EQ(SaldoCassa(), 380);
    EXPECT_EQ(SaldoConto("00002"), 180);

    // Ready for the next expense of the same date.
    EXPECT_EQ(w.Text1->Testo(), "10/03/2024");
    EXPECT_EQ(w.Combo1->currentText(), "");
    EXPECT_EQ(w.Combo3->currentText(), "");
    EXPECT_EQ(w.Combo4->currentText(), "");
    EXPECT_EQ(w.Text2->text(), "");
    EXPECT_EQ(w.Text4->text(), "");
    EXPECT_TRUE(w.text3->valore().isZero());
    EXPECT_EQ(w.Label4->text(), "");
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_FALSE(w.Combo4->isEnabled());
}

TEST_F(FinestreSpese, InASupercondominiumTheItemScopeDecidesWhetherABuildingIsNeeded)
{
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    // The position in this array becomes the two-digit code stored in the registration: "Edificio
    // B" at 2 is expected as "02" below.
    rec_condo.nomi_edifici[2] = "Edificio B";
    Voce("Ascensore B", TipoVoce_SpesaDaRipartire, 0, 0); // single building
    // Written straight to the archive because this item needs its supercondominio field set to 1,
    // which is what makes the window treat it as common to the buildings.
    DatiVoceSpesa tutti;
    tutti.descrizione = "Giardino";
    tutti.supercondominio = 1;
    tutti.numero_tabella = 1;
    Metti("spe", QStringLiteral("Giardino"), tutti);
    REGSPE w;
    utente::Attiva(&w);
    MessaggiRegistrati messaggi;
    w.Text1->ImpostaTesto(QStringLiteral("10/03/2024"));
    w.text3->impostaValore(40);
    w.Text2->setText(QStringLiteral("Manutenzione"));
    ScegliDallElenco(w.Combo1, QStringLiteral("Ascensore B"));
    EXPECT_EQ(w.Label6->text(), "Singolo edificio");
    EXPECT_TRUE(w.combo2->isEnabled());
    // The refused press keeps the form, so choosing the building is enough for the next press to
    // succeed.
    utente::Clic(w.Command1);
    EXPECT_EQ(messaggi.ultimo(), Errore("Non è stato inserito l'edificio"));
    ScegliDallElenco(w.combo2, QStringLiteral("Edificio B"));
    messaggi.azzera();
    utente::Clic(w.Command1);
    EXPECT_TRUE(messaggi.vuoto());
    DatiMovimento m;
    ASSERT_TRUE(Prendi("mc", QStringLiteral("00000001"), m));
    EXPECT_EQ(m.codice_edificio, "02");

    // The registration has emptied the lists, so the item and its building are chosen afresh.
    // Passing from here to an item common to the buildings must clear the building as well as
    // disable its list; otherwise "02" would end up in a registration that belongs to no single
    // building.
    ScegliDallElenco(w.Combo1, QStringLiteral("Ascensore B"));
    ScegliDallElenco(w.combo2, QStringLiteral("Edificio B"));
    ScegliDallElenco(w.Combo1, QStringLiteral("Giardino"));
    // The space at the end is part of the label's text, and the comparison is exact.
    EXPECT_EQ(w.Label6->text(), "Supercondominio ");
    EXPECT_FALSE(w.combo2->isEnabled());
    EXPECT_EQ(w.combo2->currentText(), "");
    // The date is not typed again, since the window keeps it after a registration; amount and
    // description were cleared.
    w.text3->impostaValore(40);
    w.Text2->setText(QStringLiteral("Potatura"));
    utente::Clic(w.Command1);
    EXPECT_TRUE(messaggi.vuoto());
    ASSERT_TRUE(Prendi("mc", QStringLiteral("00000002"), m));
    EXPECT_EQ(m.codice_edificio, "");
}

TEST_F(FinestreSpese, REGACCRPutsTheCreditOnTheCashSideChosen)
{
    REGACCR w;
    utente::Attiva(&w);
    MessaggiRegistrati messaggi;
    EXPECT_EQ(w.Combo1->count(), 1); // credits to allocate only
    // The first round leaves the side as the window opens, the second chooses Option2. The cash
    // goes from 500 to 600 and back to 500, which is why the two cash rows are also checked one by
    // one.
    for (bool uscita : {false, true}) {
        w.Text1->ImpostaTesto(QStringLiteral("10/03/2024"));
        ScegliDallElenco(w.Combo1, QStringLiteral("Rimborso assicurazione"));
        w.text3->impostaValore(100);
        w.Text2->setText(QStringLiteral(" Rimborso "));
        if (uscita) Clicca(w.Option2);
        Clicca(w.Command1);
    }
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_TRUE(w.Option2->isChecked()); // the side stays
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 2u);
    for (const auto& [k, m] : mc) {
        EXPECT_EQ(m.tipo, TipoMovimento_AccreditoDaRipartire);
        // The amount is on the same side of the registration in both rounds; only the cash row
        // changes side with the option.
        EXPECT_EQ(m.dare, 100);
        EXPECT_EQ(m.avere, 0);
    }
    const auto mca = Tutti<DatiMovimentoCassa>("mca");
    ASSERT_EQ(mca.size(), 2u);
    EXPECT_EQ(mca[0].second.dare, 100);
    EXPECT_EQ(mca[1].second.avere, 100);
    // Typed with a space before and after it; the cash row receives it without them.
    EXPECT_EQ(mca[0].second.descrizione, "Rimborso");
    EXPECT_EQ(SaldoCassa(), 500);
    EXPECT_EQ(Contatore("mca"), 2);
    EXPECT_EQ(Contatore("mcc"), 0);
}

TEST_F(FinestreSpese, REGSPEINChargesThePersonsFoundAtTheChoiceOfTheUnit)
{
    REGSPEIN w;
    utente::Attiva(&w);
    MessaggiRegistrati messaggi;
    ASSERT_EQ(w.Combo5->count(), 2);
    EXPECT_EQ(w.Combo5->itemText(0), "Appartamento    A     1     3");
    w.Text1->ImpostaTesto(QStringLiteral("10/03/2024"));
    // The choice of the unit finds its persons and shows their names. The shares appear only once
    // the item is chosen as well, because they depend on it.
    ScegliDallElenco(w.Combo5, w.Combo5->itemText(0));
    EXPECT_EQ(w.Label14->text(), "Rossi Mario");
    EXPECT_EQ(w.Label15->text(), "Bianchi Anna");
    ScegliDallElenco(w.Combo1, QStringLiteral("Riparazione citofono"));
    EXPECT_EQ(w.Label4->text(), "60,00");
    EXPECT_EQ(w.Label6->text(), "40,00");
    w.text3->impostaValore(100);
    w.Text2->setText(QStringLiteral("Citofono"));
    ScegliDallElenco(w.Combo3, QStringLiteral("Idraulica Rossi"));
    Clicca(w.Option3);
    ScegliDallElenco(w.Combo4, QStringLiteral("Banca Sella"));
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    DatiMovimento m;
    ASSERT_TRUE(Prendi("mc", QStringLiteral("00000001"), m));
    EXPECT_EQ(m.tipo, TipoMovimento_SpesaIndividuale);
    // The registration itself names the tenant when the unit has one; owner and tenant each get
    // their own charge, numbered 1 and 2 in that order.
    EXPECT_EQ(m.codice_nominativo, "00002");
    EXPECT_EQ(m.soggetto, 2);
    EXPECT_EQ(m.numero_scadenza, "00000001");
    EXPECT_EQ(m.numero_scadenza_bis, "00000002");
    // The supplier's ledger takes two numbers for a paid expense, the invoice first and its
    // payment after it.
    EXPECT_EQ(m.numero_fattura, "00000001");
    EXPECT_EQ(m.numero_pagamento, "00000002");
    EXPECT_EQ(m.pagata, 1);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 2u);
    EXPECT_EQ(SaldoConto("00001"), 900);
    // The unit list stays, nothing is chosen, the focus waits on it.
    EXPECT_EQ(w.Combo5->count(), 2);
    EXPECT_EQ(w.Combo5->currentText(), "");
    EXPECT_EQ(w.Label14->text(), "");
    EXPECT_TRUE(w.Option1->isChecked());

    // The item text that names no item is refused: the shares would come
    // from nowhere.
    ScegliDallElenco(w.Combo5, w.Combo5->itemText(1));
    w.text3->impostaValore(10);
    w.Text2->setText(QStringLiteral("Altro"));
    // Sets the text without choosing an entry, so the field is not empty and the check for a
    // missing item passes; it is the search for the item by name that refuses it.
    w.Combo1->setEditText(QStringLiteral("Voce inesistente"));
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(), Errore("La voce di spesa non risulta registrata"));
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 1u);
}

// Date and amount are valid from the start, so the boxes follow in the order account, description,
// unit, item. The messages are not cleared between presses: each expected text differs from the
// one before it, so a press that showed nothing would be noticed.
TEST_F(FinestreSpese, REGSPEINChecksTheUnitAndTheItemAfterThePayment)
{
    REGSPEIN w;
    utente::Attiva(&w);
    MessaggiRegistrati messaggi;
    w.Text1->ImpostaTesto(QStringLiteral("10/03/2024"));
    w.text3->impostaValore(10);
    Clicca(w.Option3);
    Clicca(w.command1);
    // "Cassa" has a capital here and a small letter in the message of REGSPE; the exact comparison
    // keeps the two texts apart.
    EXPECT_EQ(messaggi.ultimo(), Errore("Non è stato inserito il conto corrente/Cassa contante"));
    // Option1 needs no account, so the same form now gets as far as the description.
    Clicca(w.Option1);
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(), Errore("Non è stata inserita la descrizione"));
    w.Text2->setText(QStringLiteral("x"));
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(), Errore("Non è stata inserita l'unità immobiliare"));
    ScegliDallElenco(w.Combo5, w.Combo5->itemText(1));
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(), Errore("Non è stata inserita la voce di spesa"));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
}

TEST_F(FinestreSpese, REGACCR2WritesCreditEntriesAndTheCashRow)
{
    REGACCR2 w;
    utente::Attiva(&w);
    MessaggiRegistrati messaggi;
    w.Text1->ImpostaTesto(QStringLiteral("10/03/2024"));
    ScegliDallElenco(w.Combo5, w.Combo5->itemText(1)); // no tenant
    ScegliDallElenco(w.Combo1, QStringLiteral("Rimborso individuale"));
    w.text3->impostaValore(100);
    w.Text2->setText(QStringLiteral("Rimborso"));
    Clicca(w.Option2);
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    DatiMovimento m;
    ASSERT_TRUE(Prendi("mc", QStringLiteral("00000001"), m));
    EXPECT_EQ(m.tipo, TipoMovimento_AccreditoIndividuale);
    EXPECT_EQ(m.dare, 100);
    // This unit has no tenant, so the registration names the owner, who is credited with the whole
    // 100 in a single entry, and the second entry number stays empty.
    EXPECT_EQ(m.soggetto, 1);
    EXPECT_EQ(m.codice_nominativo, "00003");
    EXPECT_EQ(m.numero_scadenza_bis, "");
    DatiScadenza s;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), s));
    EXPECT_EQ(s.accredito, 100);
    EXPECT_EQ(s.tipo, TipoScadenza_Accredito);
    EXPECT_EQ(SaldoCassa(), 400);
    // Two numbers are taken although only one entry was written: the one meant for a tenant is
    // used up even when the unit has none. Keys in this archive can therefore have gaps.
    EXPECT_EQ(Contatore("sd"), 2);
    EXPECT_TRUE(w.Option2->isChecked());
}

TEST_F(FinestreSpese, REGSPECOChargesEverySelectedUnitAndLowersTheCashByTheTotal)
{
    REGSPECO w;
    MessaggiRegistrati messaggi;
    utente::Attiva(&w);
    ASSERT_EQ(w.List1->count(), 2);
    // The line ends with the unit's code, set 40 spaces after the description; the registrations
    // below are expected to carry that same code.
    EXPECT_EQ(w.List1->item(0)->text(), QStringLiteral("Appartamento    A     1     3") + QString(40, QLatin1Char(' ')) +
                                            QStringLiteral("01001"));
    utente::Sostituisci(w.Text1, QStringLiteral("10/03/2024"));
    utente::Sostituisci(w.text3, QStringLiteral("50"));
    utente::Clic(w.Command1); // nothing selected: nothing happens
    EXPECT_TRUE(messaggi.vuoto());
    utente::Clic(w.Command3);
    // The amount is per unit, so the label shows 50 times the 2 units selected.
    EXPECT_EQ(w.Label9->text(), "100,00");
    utente::Sostituisci(w.Text2, QStringLiteral("Disinfestazione"));
    utente::Sostituisci(w.Combo1, QStringLiteral("Nessuna voce"));
    utente::Clic(w.Command1);
    EXPECT_EQ(messaggi.ultimo(), Errore("La voce di spesa non risulta registrata"));
    ScegliScrivendo(w.Combo1, QStringLiteral("Riparazione citofono"));
    messaggi.azzera();
    utente::Clic(w.Command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 2u);
    EXPECT_EQ(mc[0].second.tipo, TipoMovimento_SpesaIndividualeCollettiva);
    EXPECT_EQ(mc[0].second.pagata, 1);
    // Each registration carries the amount of its own unit, not the total of 100, and has a cash
    // row of its own.
    EXPECT_EQ(mc[0].second.avere, 50);
    EXPECT_EQ(mc[0].second.codice_unita, "01001");
    EXPECT_EQ(mc[1].second.codice_unita, "01002");
    EXPECT_EQ(mc[1].second.soggetto, 1);
    EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").size(), 2u);
    EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 3u); // 30/20 and 50 to the owner without tenant
    // Two numbers for each of the two units, against three rows written: number 4 was set aside
    // for the tenant the second unit does not have.
    EXPECT_EQ(Contatore("sd"), 4);
    EXPECT_EQ(SaldoCassa(), 400);
    EXPECT_TRUE(w.List1->selectedItems().isEmpty());
    // The total follows the empty selection, not the one registered.
    EXPECT_EQ(w.Label9->text(), "0,00");
}

TEST_F(FinestreSpese, REGSPECOChargesEveryUnitOrNoneAndNamesTheUnitThatFailed)
{
    // The second unit's registration will find its key taken, and the key
    // 1000 on too (rows written past the counter): the whole run is
    // refused, nothing of the first unit stays, and one box says so naming
    // the keys.
    DatiMovimento altrui{};
    altrui.descrizione = "riga scritta fuori dal contatore";
    // The first unit would take 1 and the second 2. With 2 occupied the key 1000 further on, 1002,
    // is tried, and this second row blocks that too.
    Metti("mc", QStringLiteral("00000002"), altrui);
    Metti("mc", QStringLiteral("00001002"), altrui);
    const double cassa = SaldoCassa();
    REGSPECO w;
    MessaggiRegistrati messaggi;
    utente::Attiva(&w);
    RegistraCollettiva(w);
    EXPECT_EQ(messaggi.testi(), QStringList{Testo_chiavi_occupate(kArchivioMovimentiSpese,
                                                                  {QStringLiteral("00000002"),
                                                                   QStringLiteral("00001002")})});
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 2u); // the two rows found there
    EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    // The first unit alone could have been paid for; an unchanged balance shows that its part was
    // not kept either.
    EXPECT_EQ(SaldoCassa(), cassa);
    EXPECT_EQ(w.List1->selectedItems().size(), 2); // both still to charge

    // With the keys free again both units are charged in one run, their
    // numbers taken as one block per counter.
    int32_t h = 0;
    // The rows are removed through a handle of its own, closed again before the window registers.
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mc")), h), 0);
    ASSERT_EQ(Cancella(h, QStringLiteral("00000002")), 0);
    ASSERT_EQ(Cancella(h, QStringLiteral("00001002")), 0);
    ChiudiArchivio(h);
    messaggi.azzera();
    // Only the button is pressed: date, amount, item and selection are still those of the refused
    // run.
    utente::Clic(w.Command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 2u);
    // 1 and 2, and the counter raised to 1002, went with the refused run.
    EXPECT_EQ(mc[0].first, QStringLiteral("00001003"));
    EXPECT_EQ(mc[1].first, QStringLiteral("00001004"));
    EXPECT_EQ(mc[0].second.codice_unita, "01001");
    EXPECT_EQ(mc[1].second.codice_unita, "01002");
    // The refused run had taken 1 and 2 for its cash rows, and numbers once taken are not given
    // back.
    EXPECT_EQ(mc[0].second.numero_movimento_cassa, "00000003");
    EXPECT_EQ(mc[1].second.numero_movimento_cassa, "00000004");
    // The refused run used 1 to 4, two for each unit. The first unit now gets 5 and 6, the second
    // gets 7 for its owner, and 8 is set aside for the missing tenant, which brings the counter to
    // 8.
    EXPECT_EQ(mc[0].second.numero_scadenza, "00000005");
    EXPECT_EQ(mc[0].second.numero_scadenza_bis, "00000006");
    EXPECT_EQ(mc[1].second.numero_scadenza, "00000007");
    EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").size(), 2u);
    EXPECT_EQ(Contatore("mc"), 1004);
    EXPECT_EQ(Contatore("mca"), 4);
    EXPECT_EQ(Contatore("sd"), 8);
    EXPECT_EQ(SaldoCassa(), cassa - 100);
    EXPECT_TRUE(w.List1->selectedItems().isEmpty());
}

// A row already stored past the counter: the first unit's registration or
// owner's charge finds its key taken and moves the counter 1000 on; the
// rows after it, of the same unit and of the second, go on from there
// instead of falling back under it, and the counter covers them all.
TEST_F(FinestreSpese, REGSPECOUnitsAfterATakenKeyGoOnFromTheRaisedNumber)
{
    struct Caso {
        const char* nome;
        const char* archivio; // the row found at the counter's next key
        QStringList registrazioni;
        QStringList addebiti; // the first unit's two, the second unit's owner's
        int32_t mc, sd;       // the counters afterwards
    };
    // In the first case key 1 of "mc" is occupied, so the first registration moves to 1001 and the
    // second follows at 1002, while the charges run from 1 and their counter ends at 4. In the
    // second case the charges move to 1001, 1002 and 1003, and the counter ends at 1004 because
    // the absent tenant's number is counted too.
    const Caso casi[] = {
        {"registration's key taken", "mc", {QStringLiteral("00001001"), QStringLiteral("00001002")},
         {QStringLiteral("00000001"), QStringLiteral("00000002"), QStringLiteral("00000003")}, 1002, 4},
        {"owner's charge key taken", "sd", {QStringLiteral("00000001"), QStringLiteral("00000002")},
         {QStringLiteral("00001001"), QStringLiteral("00001002"), QStringLiteral("00001003")}, 2, 1004},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ChiudiArchivio(arch_pr);
        // Each case works under its own code, 501 and then 502, so its counters start from 0 and
        // rows of the earlier case occupy no keys. The open archive is closed before the code
        // changes.
        codice_condominio = QString::number(501 + n++);
        Prepara();
        // The conversion to std::string makes this a comparison of texts; two char pointers would
        // be compared by address.
        if (std::string(c.archivio) == "mc") Metti("mc", QStringLiteral("00000001"), DatiMovimento{});
        if (std::string(c.archivio) == "sd") Metti("sd", QStringLiteral("00000001"), DatiScadenza{});
        REGSPECO w;
        MessaggiRegistrati messaggi;
        utente::Attiva(&w);
        RegistraCollettiva(w);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();

        QStringList chiavi;
        std::vector<DatiMovimento> registrate;
        // The row planted beforehand has an empty description, so selecting by description leaves
        // just those written by this run, in key order.
        for (const auto& [chiave, m] : Tutti<DatiMovimento>("mc"))
            if (m.descrizione == "Disinfestazione") {
                chiavi << chiave;
                registrate.push_back(m);
            }
        EXPECT_EQ(chiavi, c.registrazioni);
        ASSERT_EQ(registrate.size(), 2u);
        // Each registration names its charges as they were stored, and
        // each charge the registration as it was stored.
        EXPECT_EQ(QString::fromStdString(registrate[0].numero_scadenza), c.addebiti[0]);
        EXPECT_EQ(QString::fromStdString(registrate[0].numero_scadenza_bis), c.addebiti[1]);
        EXPECT_EQ(QString::fromStdString(registrate[1].numero_scadenza), c.addebiti[2]);
        EXPECT_EQ(registrate[1].numero_scadenza_bis, ""); // no tenant
        QStringList addebiti;
        for (const auto& [chiave, s] : Tutti<DatiScadenza>("sd"))
            if (s.descrizione == "Disinfestazione") {
                addebiti << chiave;
                // Charges of unit 01001 must name the first registration and the others the
                // second, under the keys finally stored and not those first tried.
                EXPECT_EQ(QString::fromStdString(s.numero_movimento),
                          c.registrazioni[s.codice_unita == "01001" ? 0 : 1])
                    << chiave.toStdString();
            }
        EXPECT_EQ(addebiti, c.addebiti);
        EXPECT_EQ(Contatore("mc"), c.mc);
        EXPECT_EQ(Contatore("sd"), c.sd);
    }
}

TEST_F(FinestreSpese, REGSPECOTotalFollowsTheUnitsChosenWithTheKeyboard)
{
    REGSPECO w;
    utente::Attiva(&w);
    utente::Sostituisci(w.text3, QStringLiteral("50"));
    utente::Premi(Qt::Key_Tab);
    utente::ClicRiga(w.List1, 0);
    EXPECT_EQ(w.Label9->text(), "50,00");
    // Down to the second unit, Space chooses it, Space again leaves it.
    utente::Premi(Qt::Key_Down);
    // Moving down changes only the current row. The first unit stays selected, so this Space makes
    // two units and a total of 100.
    utente::Premi(Qt::Key_Space);
    EXPECT_EQ(w.Label9->text(), "100,00");
    utente::Premi(Qt::Key_Space);
    EXPECT_EQ(w.Label9->text(), "50,00");
    // Back on the first unit, now the only one selected: Space removes it and the total returns to
    // zero.
    utente::Premi(Qt::Key_Up);
    utente::Premi(Qt::Key_Space);
    EXPECT_EQ(w.Label9->text(), "0,00");
}

TEST_F(FinestreSpese, REGSPEFORegistersOneAfterAnotherAndRefusesAFundNotInTheList)
{
    REGSPEFO w;
    utente::Attiva(&w);
    MessaggiRegistrati messaggi;
    EXPECT_EQ(w.Label4->text(), "NON UTILIZZATO");
    // isVisibleTo asks whether the field would show along with its window, so it tells a field
    // hidden on purpose from one whose window is not on screen.
    EXPECT_FALSE(w.text4->isVisibleTo(&w));
    w.text1->ImpostaTesto(QStringLiteral("10/03/2024"));
    w.text3->impostaValore(250);
    // Fund and description are both missing at this press, and the fund is the one reported.
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(), Errore("Non è stata inserito il fondo"));
    w.text2->setText(QStringLiteral("Rifacimento tetto"));
    // A name put in as text without choosing an entry: it gets past the check for an empty fund
    // and is refused because no such fund is found.
    w.combo1->setEditText(QStringLiteral("Fondo lavori"));
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(), Errore("Il fondo non risulta più registrato"));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoFondo>("mfo").empty());

    // Two registrations in a row: the hidden payment description is filled
    // for each.
    for (int i = 0; i < 2; ++i) {
        w.text1->ImpostaTesto(QStringLiteral("10/03/2024"));
        w.text2->setText(QStringLiteral("Rifacimento tetto"));
        ScegliDallElenco(w.combo1, QStringLiteral("Fondo riserva"));
        w.text3->impostaValore(100);
        // Only the second round has a supplier, so one run compares a registration without invoice
        // and one with an invoice and its payment.
        if (i == 1) ScegliDallElenco(w.combo3, QStringLiteral("Idraulica Rossi"));
        messaggi.azzera();
        Clicca(w.command1);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w.Label4->text(), "");
    }
    const auto mc = Tutti<DatiMovimento>("mc");
    ASSERT_EQ(mc.size(), 2u);
    EXPECT_EQ(mc[0].second.tipo, TipoMovimento_UtilizzoFondo);
    // This window stores no item name in front, so the field holds the date alone, unlike the item
    // and date joined by REGSPE.
    EXPECT_EQ(mc[0].second.voce_data, "20240310");
    EXPECT_EQ(mc[0].second.numero_movimento_fondo, "00000001");
    EXPECT_EQ(mc[0].second.numero_fattura, "");
    EXPECT_EQ(mc[1].second.numero_fattura, "00000001");
    EXPECT_EQ(mc[1].second.numero_pagamento, "00000002");
    EXPECT_EQ(mc[1].second.numero_movimento_conto, "");
    const auto mca = Tutti<DatiMovimentoCassa>("mca");
    ASSERT_EQ(mca.size(), 2u);
    EXPECT_EQ(mca[0].second.descrizione, "Pagamento Rifacimento tetto");
    // The cash row names the supplier, while the payment row in the supplier's ledger, checked
    // below, keeps the description of the expense.
    EXPECT_EQ(mca[1].second.descrizione, "Pagamento Idraulica Rossi");
    const auto sf = Tutti<DatiScadenzaFornitore>("sf");
    ASSERT_EQ(sf.size(), 2u);
    EXPECT_EQ(sf[0].second.pagata, 1);
    EXPECT_EQ(sf[1].second.descrizione, "Pagamento Rifacimento tetto");
    // The fund is allowed to go below zero: the second registration was accepted without a
    // message. The cash falls by 100 twice, from 500 to 300.
    EXPECT_EQ(SaldoFondo(), -100);
    EXPECT_EQ(SaldoCassa(), 300);
    EXPECT_EQ(Contatore("mcc"), 0);
}

TEST_F(FinestreSpese, DeleteClearsAListAndCtrlAReadsTheItemsAgain)
{
    REGSPE w;
    utente::Attiva(&w);
    ScegliDallElenco(w.Combo3, QStringLiteral("Idraulica Rossi"));
    // The list folded: the focus is back in it once its window is the
    // active one again.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::focusWidget() == w.Combo3; }));
    utente::Premi(Qt::Key_Delete);
    EXPECT_EQ(w.Combo3->currentText(), "");
    EXPECT_EQ(w.Combo3->currentIndex(), -1);

    // Added to the archive after the window has read its items, so the list cannot know it until
    // it is read again.
    Voce("Spese postali", TipoVoce_SpesaDaRipartire, 0, 0);
    EXPECT_EQ(w.Combo1->findText(QStringLiteral("Spese postali")), -1);
    // The key press goes to the control that has the focus, so the list to be read again must have
    // it first.
    w.Combo1->setFocus(Qt::TabFocusReason);
    utente::Premi(Qt::Key_A, Qt::ControlModifier);
    EXPECT_GE(w.Combo1->findText(QStringLiteral("Spese postali")), 0);
    // Reading again applies the same choice of kinds as at opening, so an item for individual
    // expenses still stays out.
    EXPECT_EQ(w.Combo1->findText(QStringLiteral("Riparazione citofono")), -1); // another kind
}

// The individual expense and credit windows and the fund's expense show
// every text field and list in the fixed-width font, as the columns of the
// unit lines need.
TEST_F(FinestreSpese, TheIndividualAndFundWindowsShowTheirFieldsInTheFixedFont)
{
    const QString fisso = CarattereFisso().family();
    auto controlla = [&](QWidget& w) {
        utente::Attiva(&w);
        // Counts the fields examined: without it a window in which the loop matched nothing would
        // pass.
        int visti = 0;
        for (QWidget* controllo : w.findChildren<QWidget*>()) {
            // Hidden and unnamed children are left out, so only fields on show that carry a name
            // are compared.
            if (!controllo->isVisible() || controllo->objectName().isEmpty()
                || !(qobject_cast<QLineEdit*>(controllo) || qobject_cast<QComboBox*>(controllo)))
                continue;
            ++visti;
            EXPECT_EQ(controllo->font().family(), fisso) << w.objectName().toStdString() << " "
                                                         << controllo->objectName().toStdString();
            // The drop-down part of a list is a widget with its own font, so it is checked apart
            // from the closed field.
            if (auto* lista = qobject_cast<QComboBox*>(controllo))
                EXPECT_EQ(lista->view()->font().family(), fisso) << controllo->objectName().toStdString();
        }
        EXPECT_GT(visti, 0) << w.objectName().toStdString();
    };
    {
        // Each window lives in its own block and is destroyed before the next one opens.
        REGSPEIN w;
        controlla(w);
        // Checked by name as well, so these two fields are covered even if the loop passes over
        // them.
        EXPECT_EQ(w.text3->font().family(), fisso);
        EXPECT_EQ(w.Text4->font().family(), fisso);
    }
    {
        REGACCR2 w;
        controlla(w);
    }
    {
        REGSPEFO w;
        controlla(w);
    }
}

TEST_F(FinestreSpese, EveryWindowIsRegisteredUnderItsName)
{
    // Must run before the lookups, which find a window by the name it was registered under.
    RegistraFinestreSpese();
    for (const char* nome : {"REGSPE", "REGACCR", "REGSPEIN", "REGACCR2", "REGSPECO", "REGSPEFO"})
        EXPECT_TRUE(FinestraRegistrata(QLatin1String(nome))) << nome;
}

} // namespace
} // namespace zp::test
