// The supplier registry: registration, change, deletion, copy to the other
// condominiums and the conversion of the balances kept in the records.
#include "support/AltraPostazione.h"
#include "support/ProcessiInsieme.h"
#include "support/ScritturaDuranteComando.h"
#include "FixtureFornitori.h"

#include "platform/vmx/Vmx.h"
#include "suppliers/ANNFORN.h"
#include "suppliers/COPIAFF.h"
#include "suppliers/CopiaFornitori.h"
#include "suppliers/Fornitori.h"
#include "suppliers/INSALDO.h"
#include "suppliers/PagamentiFornitori.h"
#include "suppliers/REGFORN.h"
#include "suppliers/VARFORN.h"
#include "withholding/Ritenute.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <sys/wait.h>
#include <unistd.h>

namespace zp::test {
namespace {

using RegistroFornitori = FornitoriTest;

// A record with the name filled in and the other fields at their defaults, so that a test sets
// just the fields it is about.
DatiFornitore Nome(const char* nome)
{
    DatiFornitore f;
    f.nominativo = nome;
    return f;
}

// The counter "conto" stands at 50 when a test starts, so the first number given is 51, written as
// five digits: "00051".
TEST_F(RegistroFornitori, RegistraFornitoreTakesTheNextNumberAndStoresTheNameTrimmed)
{
    const RisultatoFornitore r = RegistraFornitore(Nome("  Idraulica Bianchi  "));
    ASSERT_EQ(r.esito, EsitoFornitore::Registrato);
    EXPECT_EQ(r.codice, QStringLiteral("00051"));
    EXPECT_EQ(Contatore(QStringLiteral("conto")), 51);
    DatiFornitore f;
    // Read back by the code just returned: the name must be in the archive without its outer
    // blanks, and the fields left unset must come back empty or 0.
    ASSERT_TRUE(LeggiFornitore(r.codice, f));
    EXPECT_EQ(f.nominativo, "Idraulica Bianchi");
    EXPECT_EQ(f.sesso, "");
    EXPECT_EQ(f.data_nascita, "");
    EXPECT_EQ(f.persona_fisica, 0.0);
    EXPECT_EQ(f.saldo, 0.0);

    // The name is checked as it is stored: trimmed. The counter keeps its value.
    EXPECT_EQ(RegistraFornitore(Nome("Idraulica Bianchi   ")).esito, EsitoFornitore::NomeDoppio);
    // Three blanks are trimmed to nothing, so this counts as a missing name and not as a name made
    // of blanks.
    EXPECT_EQ(RegistraFornitore(Nome("   ")).esito, EsitoFornitore::NomeVuoto);
    EXPECT_EQ(Contatore(QStringLiteral("conto")), 51);
}

TEST_F(RegistroFornitori, ATakenCodeMakesTheRegistrationTryTheFollowingNumbers)
{
    // Written straight into the archive, so "conto" is still 50 while codes 51 and 52 are taken.
    // The registration has to step over both, and the counter must end at 53, the code really
    // used, not at 51.
    Fornitore("00051", "Uno");
    Fornitore("00052", "Due");
    DatiFornitore dati = Nome("Tre");
    // Only the previous balance is given. The stored current balance is worked out from it: -120.5
    // with no increase and no decrease gives -120.5.
    dati.saldo_precedente = -120.5;
    const RisultatoFornitore r = RegistraFornitore(dati);
    EXPECT_EQ(r.codice, QStringLiteral("00053"));
    EXPECT_EQ(Contatore(QStringLiteral("conto")), 53);
    DatiFornitore f;
    ASSERT_TRUE(LeggiFornitore(r.codice, f));
    EXPECT_EQ(f.saldo_precedente, -120.5);
    EXPECT_EQ(f.saldo, -120.5);
}

TEST_F(RegistroFornitori, RegfornWindowRefusesAMissingOrRegisteredNameAndClearsAfterSaving)
{
    Fornitore("00001", "Elettro Srl");
    REGFORN w;
    // The window has to be active for the focus to move as it does for a user: the name check
    // below runs when the field loses the focus.
    utente::Attiva(&w);
    ASSERT_EQ(QApplication::focusWidget(), w.campi.Text1);
    utente::Clic(w.command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Non è stata inserito il nominativo"), 48, {}}));
    // A registered name is refused as the field is left, once: "&Registra"
    // pressed from the field does nothing more.
    utente::Sostituisci(w.campi.Text1, QStringLiteral(" Elettro Srl "));
    messaggi.azzera();
    utente::Clic(w.command1);
    // The whole list is compared, not just the last message, so a second warning from the button
    // after the one from the field would fail here.
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Nominativo già registrato")});
    EXPECT_EQ(QApplication::focusWidget(), w.campi.Text1);
    EXPECT_EQ(w.campi.Text1->text(), QStringLiteral(" Elettro Srl ")); // kept for a correction
    // Neither the missing name nor the registered one has used up a number.
    EXPECT_EQ(Contatore(QStringLiteral("conto")), 50);
    // A name registered elsewhere after the field was left: "&Registra"
    // finds it under the counter's lock.
    utente::Sostituisci(w.campi.Text1, QStringLiteral("Idraulica Neri"));
    // Leaving the field while "Idraulica Neri" is still free lets the field's own check pass. The
    // name is registered behind the window's back after that, so the refusal can come only from
    // the check made while saving.
    utente::Premi(Qt::Key_Tab);
    ASSERT_EQ(RegistraFornitore(Nome("Idraulica Neri")).esito, EsitoFornitore::Registrato);
    messaggi.azzera();
    utente::Clic(w.command1);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Nominativo già registrato")});
    EXPECT_EQ(QApplication::focusWidget(), w.campi.Text1);
    // The 51 belongs to the direct registration above; the window's refused attempt has not moved
    // the counter on to 52.
    EXPECT_EQ(Contatore(QStringLiteral("conto")), 51);

    utente::Sostituisci(w.campi.Text1, QStringLiteral("Verdi Mario"));
    w.campi.text201->setText(QStringLiteral("31/02/1970")); // stored as typed
    w.campi.Option1->setChecked(true);
    w.campi.Check1->setChecked(true);
    // The amount is typed with a decimal comma and must be stored as the number 1250.5, in the
    // previous balance and, with no movements, in the current balance too.
    w.campi.text10->setText(QStringLiteral("1250,5"));
    messaggi.azzera();
    utente::Clic(w.command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    // Emptied fields show that the save went through and that the window is ready for the next
    // supplier.
    EXPECT_TRUE(w.campi.Text1->text().isEmpty());
    EXPECT_FALSE(w.campi.Option1->isChecked());
    // The window does not tell the code it gave, so the record is found through its name.
    const QString codice = CercaFornitore(QStringLiteral("Verdi Mario"));
    DatiFornitore f;
    ASSERT_TRUE(LeggiFornitore(codice, f));
    EXPECT_EQ(f.data_nascita, "31/02/1970");
    EXPECT_EQ(f.sesso, "M");
    EXPECT_EQ(f.persona_fisica, 1.0);
    EXPECT_EQ(f.saldo_precedente, 1250.5);
    EXPECT_EQ(f.saldo, 1250.5);
}

TEST_F(RegistroFornitori, VariaFornitoreKeepsTheAmountsAndAMissingSex)
{
    // The sex is left empty and the current balance at 0, although the amounts set below add up to
    // 120. The change must keep the first as it is and work out the second again.
    DatiFornitore f = Nome("Rossi");
    f.saldo_precedente = 100;
    f.aumento_saldo = 30;
    f.diminuzione_saldo = 10;
    // A field this test does not touch in the window: its text must survive the rewriting of the
    // record.
    f.riserva21 = "tenuto";
    Scrivi1(QStringLiteral("ff"), QStringLiteral("00007"), f);
    Fornitore("00008", "Bianchi");

    VARFORN w;
    utente::Attiva(&w);
    ASSERT_EQ(w.Combo1->count(), 2);
    ScegliScrivendo(w.Combo1, QStringLiteral("Rossi"));
    EXPECT_EQ(w.campi.Text1->text(), QStringLiteral("Rossi"));
    // With no sex in the record neither option may be checked, otherwise saving would write a sex
    // nobody chose.
    EXPECT_FALSE(w.campi.Option1->isChecked() || w.campi.Option2->isChecked());
    // Another supplier's name is refused as the field is left, once:
    // "&Registra" pressed from the field does nothing more.
    utente::Sostituisci(w.campi.Text1, QStringLiteral("Bianchi"));
    utente::Clic(w.command1);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Nominativo già registrato")});
    EXPECT_EQ(QApplication::focusWidget(), w.campi.Text1);
    // The refused change must not have reached the archive.
    DatiFornitore letto;
    ASSERT_TRUE(LeggiFornitore(QStringLiteral("00007"), letto));
    EXPECT_EQ(letto.nominativo, "Rossi");
    // Only the letter case changes: no clash with the supplier's own name.
    messaggi.azzera();
    // The check for a double name finds this same supplier under the new spelling, so it has to
    // leave out the record being changed.
    utente::Sostituisci(w.campi.Text1, QStringLiteral("ROSSI"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_TRUE(messaggi.vuoto());
    utente::Sostituisci(w.campi.text10, QStringLiteral("150"));
    utente::Clic(w.command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    ASSERT_TRUE(LeggiFornitore(QStringLiteral("00007"), letto));
    EXPECT_EQ(letto.nominativo, "ROSSI");
    EXPECT_EQ(letto.saldo_precedente, 150);
    EXPECT_EQ(letto.saldo, 170);   // 150 + 30 - 10
    EXPECT_EQ(letto.sesso, "");    // not turned into "F"
    EXPECT_EQ(letto.riserva21, "tenuto");
    // After saving, the choice is cleared and the list shows the new name: "Bianchi" at row 0,
    // "ROSSI" at row 1.
    EXPECT_TRUE(w.Combo1->currentText().isEmpty());
    EXPECT_EQ(w.Combo1->findText(QStringLiteral("ROSSI")), 1); // after "Bianchi"

    // Another supplier's name is refused.
    EXPECT_EQ(VariaFornitore(QStringLiteral("ROSSI"), Nome("Bianchi")).esito, EsitoFornitore::NomeDoppio);
    // The supplier to change is looked up by his present name; one that is not registered gives
    // its own result, different from a name clash.
    EXPECT_EQ(VariaFornitore(QStringLiteral("Nessuno"), Nome("X")).esito, EsitoFornitore::NonRegistrato);
}

// A supplier is used by a ledger row, a registration, or a withholding of
// either procedure (his certificates are made from them, also in a later
// period): deleted, he would leave them under nobody.
TEST_F(RegistroFornitori, AnnfornDeletesOnlyAnUnusedSupplierAfterTheYes)
{
    // One supplier nobody uses and four others, each used in a different way, so that every kind
    // of use is proved to block the deletion by itself.
    Fornitore("00001", "Libero");
    Fornitore("00002", "Con saldo");
    Fornitore("00003", "Con registrazione");
    Fornitore("00004", "Con ritenuta");
    Fornitore("00005", "Con certificazione");
    Riga("00000001", "00002", "20240101", "Saldo precedente gestione", 50, 0, 4);
    DatiMovimento m;
    m.codice_fornitore = "00003";
    Scrivi1(QStringLiteral("mc"), QStringLiteral("00000001"), m);
    // The withholding archives and the counter "mra" are made here, before the two registrations
    // below need them.
    for (const char* b : {"mra", "Kra"})
        ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
    ImpostaContatore(arch_pr, QStringLiteral("mra"), 0);
    DatiRitenuta r;
    r.data = "20240310";
    r.codice_fornitore = "00004";
    r.imponibile = 1000;
    r.ritenuta = 200;
    ASSERT_EQ(RegistraRitenuta(r).esito, EsitoRitenuta::Registrata);
    DatiRitenutaCU cu;
    cu.data = "20240310";
    cu.codice_fornitore = "00005";
    cu.lordo = cu.imponibile = 1000;
    cu.ritenuta = 200;
    ASSERT_EQ(RegistraRitenutaCU(cu).esito, EsitoRitenuta::Registrata);

    ANNFORN w;
    MostraPerClic(&w);
    Clicca(w.command1); // nothing chosen: nothing happens
    EXPECT_TRUE(messaggi.vuoto());
    // The supplier is chosen again for each case and the messages are cleared after the choice, so
    // what is compared comes from the click alone.
    for (const char* nome : {"Con saldo", "Con registrazione", "Con ritenuta", "Con certificazione"}) {
        SCOPED_TRACE(nome);
        ScegliDallElenco(w.combo1, QString::fromLatin1(nome));
        messaggi.azzera();
        Clicca(w.command1);
        // The refusal is the one message shown: a supplier in use is turned down before the user
        // is asked to confirm anything.
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{{QStringLiteral("Il fornitore selezionato non si può eliminare"),
                                                     48, QStringLiteral("Attenzione")}}));
        EXPECT_FALSE(CercaFornitore(QString::fromLatin1(nome)).isEmpty());
    }
    ScegliDallElenco(w.combo1, QStringLiteral("Libero"));
    // The answer 7 is a no to the confirmation: the supplier must still be there.
    messaggi.rispondi(7);
    Clicca(w.command1);
    EXPECT_FALSE(CercaFornitore(QStringLiteral("Libero")).isEmpty());
    // Chosen again for the second attempt. No answer is queued this time and the deletion goes
    // ahead, so the answer given by default counts as a yes.
    ScegliDallElenco(w.combo1, QStringLiteral("Libero"));
    Clicca(w.command1);
    EXPECT_TRUE(CercaFornitore(QStringLiteral("Libero")).isEmpty());
    // The open window drops the deleted name from its list without being opened again.
    EXPECT_EQ(w.combo1->findText(QStringLiteral("Libero")), -1);
    EXPECT_EQ(Contatore(QStringLiteral("conto")), 50);
}

TEST_F(RegistroFornitori, ADeletionIsRefusedWhenTheRegistrationsCannotBeRead)
{
    Fornitore("00001", "Libero");
    // With the archive of the registrations gone, nobody can say whether the supplier is used. The
    // check must report that it could not be opened and not take "none found" for an answer.
    vmx::VmxKill(NomeArchivio(QStringLiteral("mc")).toStdString());
    EXPECT_EQ(ControllaCancellazioneFornitore(QStringLiteral("00001")), EsitoCancellazioneFornitore::ArchivioChiuso);
    ANNFORN w;
    MostraPerClic(&w);
    ScegliDallElenco(w.combo1, QStringLiteral("Libero"));
    messaggi.azzera();
    Clicca(w.command1);
    EXPECT_FALSE(CercaFornitore(QStringLiteral("Libero")).isEmpty());
    // The supplier stays and the user is told something; the wording is left open here.
    EXPECT_FALSE(messaggi.vuoto());
}

TEST_F(RegistroFornitori, InsaldoTurnsEachBalanceIntoALedgerRowOnce)
{
    // The sign decides the side of the ledger row: 250 becomes an amount paid of 250, -300 an
    // amount owed of 300, and a balance of 0 makes no row, hence two rows in the list.
    Fornitore("00001", "Debitore", 250);
    Fornitore("00002", "Creditore", -300);
    Fornitore("00003", "Senza saldo", 0);
    INSALDO w;
    MostraPerClic(&w);
    ASSERT_EQ(w.List1->count(), 2);
    // "Creditore" comes first although his code is the higher one, so the list goes by name. The
    // name fills 31 columns (9 letters and 22 blanks), the amount 12, and the code follows after
    // 50 blanks.
    EXPECT_EQ(w.List1->item(0)->text().toStdString(),
              "Creditore" + std::string(22, ' ') + "     -300,00" + std::string(50, ' ') + "00002");
    Clicca(w.Command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Operazione effettuata"), 64, {}}));
    // Two rows written, two numbers taken.
    EXPECT_EQ(Contatore(QStringLiteral("sf")), 2);
    const auto righe = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
    ASSERT_EQ(righe.size(), 2u);
    // The rows are told apart by the supplier's code, so the test does not depend on the order in
    // which they were written.
    for (const auto& [k, r] : righe) {
        EXPECT_EQ(r.data, "20240101");
        EXPECT_EQ(r.descrizione, "Saldo precedente gestione");
        EXPECT_EQ(r.tipo, 4);
        // The combined field is the code followed by the date, for example "0000220240101"; it has
        // to agree with the two separate fields.
        EXPECT_EQ(r.fornitore_data, r.codice_fornitore + "20240101");
        if (r.codice_fornitore == "00002") {
            EXPECT_EQ(r.importo_dovuto, 300);
            EXPECT_EQ(r.importo_pagato, 0);
        } else {
            EXPECT_EQ(r.importo_pagato, 250);
            EXPECT_EQ(r.importo_dovuto, 0);
        }
    }
    DatiFornitore f;
    ASSERT_TRUE(LeggiFornitore(QStringLiteral("00002"), f));
    // The previous balance is zeroed because the ledger row now carries it. This is what keeps a
    // second conversion from making the same row again.
    EXPECT_EQ(f.saldo_precedente, 0);
    EXPECT_EQ(f.saldo, -300); // the rest of the record is unchanged

    // A new window reads the archive afresh: with the previous balances at 0 it has nothing to
    // list, and its button says so.
    INSALDO di_nuovo;
    MostraPerClic(&di_nuovo);
    EXPECT_EQ(di_nuovo.List1->count(), 0);
    messaggi.azzera();
    Clicca(di_nuovo.Command1);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Non ci sono fornitori da aggiornare. ")});
}

TEST_F(RegistroFornitori, AConversionThatCannotWriteItsRowLeavesTheBalanceInTheRecord)
{
    Fornitore("00001", "Debitore", 250);
    // The counter "sf" is missing: no number, no row, and the balance stays.
    int32_t pr = arch_pr;
    vmx::VmxDelete(pr, "sf");
    // Two codes skipped for different reasons: "00001" exists but gets no row number, while
    // "00009" is no supplier at all. Both are reported.
    const EsitoConversione e = ConvertiSaldiPrecedenti({QStringLiteral("00001"), QStringLiteral("00009")});
    EXPECT_EQ(e.convertiti, 0);
    EXPECT_EQ(e.saltati, (QStringList{QStringLiteral("00001"), QStringLiteral("00009")}));
    DatiFornitore f;
    ASSERT_TRUE(LeggiFornitore(QStringLiteral("00001"), f));
    // Had the balance been zeroed before the row was written, the 250 would now be in neither
    // place.
    EXPECT_EQ(f.saldo_precedente, 250);
    EXPECT_TRUE(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).empty());
}

// Another workstation cleared the balance (its own conversion) or deleted
// the supplier while this conversion waited for the archives: it writes no
// row, leaves the record as the other left it, and takes no number of "sf".
TEST_F(RegistroFornitori, ABalanceConvertedOrASupplierDeletedMeanwhileCostsNoNumber)
{
    for (const bool cancellato : {false, true}) {
        SCOPED_TRACE(cancellato ? "supplier deleted" : "balance converted");
        // Written again at each pass, because the first one leaves the previous balance at 0: each
        // case must start from 250.
        Fornitore("00001", "Debitore", 250);
        // A starting value other than 0 makes a number taken and wasted visible: the counter would
        // read 8.
        ImpostaContatore(arch_pr, QStringLiteral("sf"), 7);
        EsitoConversione e;
        // The first function is the other workstation's write, made while the command in the
        // second one is under way; 0 means that both did their part.
        ASSERT_EQ(ScritturaDuranteComando(
                      [cancellato] {
                          int32_t h = 0;
                          if (ApriArchivio(NomeArchivio(QStringLiteral("ff")), h) != 0)
                              return false;
                          DatiFornitore f;
                          // The record is read first so that the rewrite changes the previous
                          // balance alone. In the other case the same handle deletes it.
                          bool ok = Leggi(h, 0, 1, QStringLiteral("00001"), f) == 0;
                          f.saldo_precedente = 0;
                          ok = ok && (cancellato ? Cancella(h, QStringLiteral("00001"))
                                                 : Scrivi(h, QStringLiteral("00001"), f, 0)) == 0;
                          ChiudiArchivio(h);
                          return ok;
                      },
                      [&e] { e = ConvertiSaldiPrecedenti({QStringLiteral("00001")}); }),
                  0);
        EXPECT_EQ(e.convertiti, 0);
        // A supplier who is gone is reported as skipped. One whose balance is already 0 is not:
        // there was nothing left to convert, so he is neither converted nor skipped.
        EXPECT_EQ(e.saltati, cancellato ? QStringList{QStringLiteral("00001")} : QStringList{});
        EXPECT_TRUE(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).empty());
        DatiProgressivo p;
        ASSERT_EQ(Leggi(arch_pr, 0, 1, QStringLiteral("sf"), p), 0);
        EXPECT_EQ(p.valore, 7);
        DatiFornitore f;
        EXPECT_EQ(LeggiFornitore(QStringLiteral("00001"), f), !cancellato);
        if (!cancellato)
            EXPECT_EQ(f.saldo_precedente, 0);
    }
}

// The current condominium 001 is the source, with "Idraulica" and "Vetreria". The others give the
// cases: 002 has two periods without suppliers, 003 has no period, and 004 has one period that
// already holds an "Idraulica" of its own.
class CopiaFornitoriTest : public FornitoriTest {
protected:
    void SetUp() override
    {
        FornitoriTest::SetUp();
        DatiCondominio c;
        c.descrizione = "Condominio Betulla";
        Scrivi(arch_condo, QStringLiteral("002"), c, 0);
        c.descrizione = "Condominio Cedro";
        Scrivi(arch_condo, QStringLiteral("003"), c, 0); // no period
        c.descrizione = "Condominio Dalia";
        Scrivi(arch_condo, QStringLiteral("004"), c, 0);
        CreaGestione(QStringLiteral("002"), QStringLiteral("01"), "Anno 2023");
        CreaGestione(QStringLiteral("002"), QStringLiteral("02"), "Anno 2024");
        CreaGestione(QStringLiteral("004"), QStringLiteral("01"), "Anno 2024");
        // A second period of the source condominium, which a copy must leave empty.
        CreaGestione(QStringLiteral("001"), QStringLiteral("02"), "Altra gestione corrente");
        DatiFornitore f;
        f.nominativo = "Idraulica";
        f.indirizzo = "Via Nuova 3";
        // Amounts and sex are set at the source so that a copy shows which fields it carries over:
        // the sex and the address, not the 80.
        f.saldo_precedente = 80;
        f.saldo = 80;
        f.sesso = "M";
        Scrivi1(QStringLiteral("ff"), QStringLiteral("00001"), f);
        // Emptied first, or "Vetreria" would inherit the address, the sex and the balances of
        // "Idraulica".
        f = DatiFornitore{};
        f.nominativo = "Vetreria";
        Scrivi1(QStringLiteral("ff"), QStringLiteral("00002"), f);
        // Dalia has its own "IDRAULICA"? No: it has "Idraulica" with its own amounts.
        DatiFornitore d;
        d.nominativo = "Idraulica";
        d.indirizzo = "Vecchio";
        d.saldo_precedente = 5;
        d.saldo = 7;
        int32_t h = 0;
        ApriArchivio(NomeArchivio(QStringLiteral("ff"), QStringLiteral("004"), QStringLiteral("01")), h);
        // The code differs from the source's "00001", so the two records can be matched by name
        // and not by code.
        Scrivi(h, QStringLiteral("00099"), d, 0);
        ChiudiArchivio(h);
    }
    // Opens the archive with a handle of its own and reads it in name order: in Dalia "Idraulica"
    // comes first even with the high code "00099". An archive that cannot be opened gives an empty
    // list as well, so the tests check the size before they use an element.
    std::vector<DatiFornitore> FornitoriDi(const char* condominio, const char* gestione)
    {
        std::vector<DatiFornitore> v;
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("ff"), QString::fromLatin1(condominio),
                                      QString::fromLatin1(gestione)),
                         h) != 0)
            return v;
        // Sets the reading before the first record; the loop then stops at the first result other
        // than 0.
        Inizio(h, 1);
        DatiFornitore f;
        while (LeggiSuccessivo(h, 1, f) == 0)
            v.push_back(f);
        ChiudiArchivio(h);
        return v;
    }
};

TEST_F(CopiaFornitoriTest, CopyAddsTheMissingSuppliersWithoutAmountsAndLogsEveryPeriod)
{
    COPIAFF w;
    MostraPerClic(&w);
    // Betulla, Cedro and Dalia: the current condominium is not among the targets.
    EXPECT_EQ(w.condomini.size(), 3);
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Operazione terminata"), 64, {}}));
    const QString log = w.Text3->toPlainText();
    // The condominium without periods is noted and the next one still done.
    EXPECT_TRUE(log.contains(QStringLiteral("Condominio: Condominio Cedro nessuna gestione trovata"))) << log.toStdString();
    // Dalia's part of the log names "Vetreria" alone, as "Idraulica" was there already.
    EXPECT_TRUE(log.contains(QStringLiteral("Condominio: Condominio Dalia gestione: Anno 2024\nRegistrato: Vetreria\n  \n")))
        << log.toStdString();
    const auto betulla = FornitoriDi("002", "02");
    ASSERT_EQ(betulla.size(), 2u);
    EXPECT_EQ(betulla[0].nominativo, "Idraulica");
    EXPECT_EQ(betulla[0].indirizzo, "Via Nuova 3");
    EXPECT_EQ(betulla[0].sesso, "M");
    EXPECT_EQ(betulla[0].saldo_precedente, 0); // a copy starts without the source's balance
    EXPECT_EQ(betulla[0].saldo, 0);
    EXPECT_EQ(FornitoriDi("002", "01").size(), 2u);
    // A supplier present there is left as it is; the current condominium's
    // other periods are never touched.
    const auto dalia = FornitoriDi("004", "01");
    ASSERT_EQ(dalia.size(), 2u);
    EXPECT_EQ(dalia[0].indirizzo, "Vecchio");
    EXPECT_TRUE(FornitoriDi("001", "02").empty());
    // The copy goes through other condominiums, and the shared record must still hold the current
    // one afterwards, since the rest of the program reads it.
    EXPECT_EQ(rec_condo.descrizione, "Condominio Aurora");
}

// A target whose name index cannot be read (an archive of another kind put
// at its name after the window looked at it) is not taken for a target
// without the supplier: nothing is inserted there, no number of its counter
// is used, and the log says why. (The window refuses such an archive before
// it writes anywhere: CopiaFornitoriArchiviTest.)
TEST_F(CopiaFornitoriTest, ALookUpThatFailsSkipsTheSupplierAndLogsIt)
{
    const QString betulla = NomeArchivio(QStringLiteral("ff"), QStringLiteral("002"), QStringLiteral("02"));
    ASSERT_EQ(vmx::VmxCreate(betulla.toStdString(), 5, 0, 0, 0, "$"), 0); // no name index
    // Called directly and not through the window, to reach the period with its archive already
    // replaced.
    const QStringList log =
        CopiaFornitoriInGestione(QStringLiteral("002"), QStringLiteral("02"),
                                 {QStringLiteral("Idraulica"), QStringLiteral("Vetreria")}, ModoCopia::Copia);
    EXPECT_EQ(log, (QStringList{QStringLiteral("Non registrato: Idraulica (ricerca del nominativo non riuscita, errore 20)"),
                                QStringLiteral("Non registrato: Vetreria (ricerca del nominativo non riuscita, errore 20)")}));
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(betulla, h), 0);
    std::string ik, pk;
    vmx::Record r;
    EXPECT_EQ(vmx::VmxGet(h, 0, 2, std::string(), ik, pk, r), vmx::kNotFound); // still empty
    ChiudiArchivio(h);
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr"), QStringLiteral("002"), QStringLiteral("02")), h), 0);
    DatiProgressivo conto;
    Leggi(h, 0, 1, QStringLiteral("conto"), conto);
    ChiudiArchivio(h);
    // Read from that period's own counters, as each period numbers its suppliers for itself: still
    // 50, so no number was taken before the look-up failed.
    EXPECT_EQ(conto.valore, 50);
}

TEST_F(CopiaFornitoriTest, UpdateRewritesTheSameNamesKeepingTheirAmountsAndAsksPerPeriod)
{
    COPIAFF w;
    MostraPerClic(&w);
    Clicca(w.Check1);
    ASSERT_TRUE(w.Check1->isChecked());
    // Confirm, then: Betulla 01 no, Betulla 02 yes, Dalia 01 yes.
    messaggi.rispondi({6, 7, 6, 6});
    Clicca(w.Command2);
    // Message 0 is the general confirmation, so message 1 is the first question about a single
    // period.
    EXPECT_EQ(messaggi.messaggi()[1].testo,
              QStringLiteral("Aggiorna fornitori nel condominio: Condominio Betulla gestione: Anno 2023"));
    EXPECT_EQ(messaggi.messaggi()[1].stile, 36);
    const auto dalia = FornitoriDi("004", "01");
    ASSERT_EQ(dalia.size(), 1u); // "Vetreria" is not added by an update
    EXPECT_EQ(dalia[0].indirizzo, "Via Nuova 3");
    // The address now comes from the source, but 5 and 7 are Dalia's own amounts, not the source's
    // 80.
    EXPECT_EQ(dalia[0].saldo_precedente, 5);
    EXPECT_EQ(dalia[0].saldo, 7);
    EXPECT_TRUE(w.Text3->toPlainText().contains(QStringLiteral("Aggiornato: Idraulica")));
    // The period answered with a no is left out of the log altogether.
    EXPECT_FALSE(w.Text3->toPlainText().contains(QStringLiteral("Anno 2023")));
    w.close();
    EXPECT_EQ(rec_condo.descrizione, "Condominio Aurora");
}

// Two workstations copying the suppliers into the same period at once, each
// having found them missing there: each supplier is registered there once.
TEST_F(CopiaFornitoriTest, TwoCopiesAtOnceRegisterEachSupplierOnce)
{
    // Nothing of the store open: the processes forked now share no connection.
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    // Zeroed so that neither this process nor the forked ones go on using a handle already closed.
    arch_pr = arch_condo = 0;
    // Run in a process of its own, which opens what it needs and returns how many suppliers it
    // registered. The 100 for a failed opening lies outside the 0 to 2 accepted below.
    const auto copia = []() -> int {
        Apri_condo();
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
            return 100;
        const QStringList registro =
            CopiaFornitoriInGestione(QStringLiteral("002"), QStringLiteral("02"),
                                     {QStringLiteral("Idraulica"), QStringLiteral("Vetreria")}, ModoCopia::Copia);
        // The filter minds the letter case, so a line beginning "Non registrato: " is not counted.
        return static_cast<int>(registro.filter(QStringLiteral("Registrato: ")).size());
    };
    int registrati = 0;
    // How the two share the work depends on timing: 2 and 0, 1 and 1 or 0 and 2 are all right, as
    // long as the sum is 2. A sum of 4 would mean that both registered everything.
    for (const int esito : ProcessiInsieme({copia, copia})) {
        EXPECT_TRUE(esito >= 0 && esito <= 2) << esito;
        registrati += esito;
    }
    // This process takes its shared handles back once the others have ended.
    Apri_condo();
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);

    EXPECT_EQ(registrati, 2);
    const auto betulla = FornitoriDi("002", "02");
    ASSERT_EQ(betulla.size(), 2u);
    EXPECT_EQ(betulla[0].nominativo, "Idraulica");
    EXPECT_EQ(betulla[1].nominativo, "Vetreria");
}

// Another workstation registers an invoice or an expense of the supplier
// while the user is asked to confirm his deletion: the supplier is kept,
// and the window says why.
TEST_F(RegistroFornitori, ASupplierRegisteredMeanwhileAtAnotherWorkstationIsNotDeleted)
{
    enum class Altrove { RigaLedger, Registrazione };
    for (const Altrove altrove : {Altrove::RigaLedger, Altrove::Registrazione}) {
        // Written at each pass, because the end of the loop body deletes him.
        Fornitore("00001", "Libero");
        ANNFORN w;
        MostraPerClic(&w);
        ScegliDallElenco(w.combo1, QStringLiteral("Libero"));
        // The function runs when the window puts its question, after the first check has found the
        // supplier unused. Only a second check after the yes can notice the new row.
        AltraPostazioneAllaDomanda altra([this, altrove] {
            if (altrove == Altrove::RigaLedger) {
                // Both cases use the key "00000009", so the same clean-up below serves either.
                Riga("00000009", "00001", "20240301", "Fattura", 0, 80);
            } else {
                DatiMovimento m;
                m.codice_fornitore = "00001";
                Scrivi1(QStringLiteral("mc"), QStringLiteral("00000009"), m);
            }
            return 0;
        });
        Clicca(w.command1);
        // The other workstation wrote once, and without error; otherwise the refusal below would
        // prove nothing.
        EXPECT_EQ(altra.esiti, std::vector<int>{0});
        ASSERT_EQ(altra.detti.size(), 2u);
        EXPECT_EQ(altra.detti[0].testo, QStringLiteral("Cancellare il fornitore registrato?"));
        EXPECT_EQ(altra.detti[1], (MessaggioRegistrato{QStringLiteral("Il fornitore selezionato non è stato eliminato: nel "
                                                                "frattempo un'altra postazione ha registrato un suo "
                                                                "movimento"),
                                                 48, QStringLiteral("Attenzione")}));
        DatiFornitore f;
        EXPECT_TRUE(LeggiFornitore(QStringLiteral("00001"), f));
        // A supplier who was kept must also stay in the window's list.
        EXPECT_NE(w.combo1->findText(QStringLiteral("Libero")), -1);
        // The next case begins with the supplier unused again.
        for (const char* breve : {"sf", "mc"}) {
            // Each pass has written to just one of the two archives, so the result of the deletion
            // is not checked: in the other there is nothing to delete.
            int32_t h = 0;
            ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0);
            Cancella(h, QStringLiteral("00000009"));
            ChiudiArchivio(h);
        }
        int32_t ff = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ff")), ff), 0);
        Cancella(ff, QStringLiteral("00001"));
        ChiudiArchivio(ff);
    }
}

} // namespace
} // namespace zp::test
