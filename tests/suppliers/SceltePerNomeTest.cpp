// What the supplier windows do with a name typed that their lists do not
// hold (an account or fund to pay from, the supplier to change), and the
// conversion of the balances telling which suppliers it could not convert.
#include "FixtureFornitori.h"

#include "platform/vmx/Vmx.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"
#include "suppliers/INSALDO.h"
#include "suppliers/REGPAG2.h"
#include "suppliers/VARFORN.h"

#include <QTest>

namespace zp::test {
namespace {

using SceltePerNome = FornitoriTest;

TEST_F(SceltePerNome, APaymentFromAnAccountOrFundTypedButNotListedIsRefused)
{
    Fornitore("00001", "Idraulica");
    Conto("00060", "Banca", 0);
    Fondo("Riserva", 0);
    Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
    struct Caso {
        bool fondo;
        const char* scritto;
        const char* messaggio;
    } casi[] = {
        {false, "Posta", "Il conto corrente inserito non risulta registrato"},
        {true, "Manutenzioni", "Il fondo inserito non risulta registrato"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scritto);
        REGPAG2 w;
        MostraPerClic(&w);
        ScegliScrivendo(w.combo1, QStringLiteral("Idraulica"));
        ASSERT_EQ(w.List1->count(), 1);
        ClicRiga(w.List1, 0);
        ScriviNelCampo(w.text2, QStringLiteral("400"));
        w.text1->ImpostaTesto(QStringLiteral("20/04/2024"));
        QAbstractButton* fonte = c.fondo ? static_cast<QAbstractButton*>(w.Option3) : w.Option2;
        QTest::mouseClick(fonte, Qt::LeftButton, {}, QPoint(6, fonte->height() / 2));
        ASSERT_TRUE(fonte->isChecked());
        ScegliScrivendo(c.fondo ? w.combo1F : w.Combo4, QLatin1String(c.scritto));
        messaggi.azzera();
        Clicca(w.command1);
        EXPECT_EQ(messaggi.testi(), QStringList{QLatin1String(c.messaggio)});
        EXPECT_EQ(QApplication::focusWidget(), c.fondo ? w.combo1F : w.Combo4);
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), 1u);
        EXPECT_TRUE(Tutti<DatiMovimentoCassa>(QStringLiteral("mca")).empty());
        EXPECT_TRUE(Tutti<DatiMovimentoConto>(QStringLiteral("mcc")).empty());
        EXPECT_TRUE(Tutti<DatiMovimentoFondo>(QStringLiteral("mfo")).empty());
        EXPECT_EQ(w.List1->count(), 1) << "the form stays for a correction";
    }
}

TEST_F(SceltePerNome, AChangeForASupplierTypedButNotRegisteredIsRefused)
{
    Fornitore("00007", "Rossi");
    VARFORN w;
    utente::Attiva(&w);
    ScegliScrivendo(w.Combo1, QStringLiteral("Rossi"));
    ASSERT_EQ(w.campi.Text1->text(), QStringLiteral("Rossi"));
    // The chooser typed over with a name nobody has: the fields still show
    // Rossi's data, but they are not written to anybody.
    ScegliScrivendo(w.Combo1, QStringLiteral("Verdi"));
    utente::Sostituisci(w.campi.Text1, QStringLiteral("Verdi Luigi"));
    messaggi.azzera();
    utente::Clic(w.command1);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Il fornitore scelto non risulta registrato")});
    EXPECT_EQ(QApplication::focusWidget(), w.Combo1);
    const auto fornitori = Tutti<DatiFornitore>(QStringLiteral("ff"));
    ASSERT_EQ(fornitori.size(), 1u);
    EXPECT_EQ(fornitori[0].first, QStringLiteral("00007"));
    EXPECT_EQ(fornitori[0].second.nominativo, "Rossi");
}

// Passing through the name box (a click on it, Shift+Tab from the name to
// it and Tab back) keeps what was typed in the fields; "&Registra" writes it.
TEST_F(SceltePerNome, PassingThroughTheSupplierBoxKeepsTheChangesTyped)
{
    Fornitore("00007", "Rossi");
    VARFORN w;
    utente::Attiva(&w);
    ScegliScrivendo(w.Combo1, QStringLiteral("Rossi"));
    utente::Sostituisci(w.campi.Text2, QStringLiteral("Via Dora 9"));
    utente::Clic(w.Combo1);
    utente::Clic(w.campi.text3);
    EXPECT_EQ(w.campi.Text2->text(), QStringLiteral("Via Dora 9"));
    utente::Clic(w.campi.Text1);
    // Back (over the strip of the pages) to the box.
    for (int volte = 0; volte < 4 && QApplication::focusWidget() != w.Combo1; ++volte)
        utente::Premi(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), w.Combo1);
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w.campi.Text2->text(), QStringLiteral("Via Dora 9"));
    messaggi.azzera();
    utente::Clic(w.command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    const auto fornitori = Tutti<DatiFornitore>(QStringLiteral("ff"));
    ASSERT_EQ(fornitori.size(), 1u);
    EXPECT_EQ(fornitori[0].second.indirizzo, "Via Dora 9");
}

TEST_F(SceltePerNome, TheBalanceConversionNamesTheSuppliersItCouldNotConvert)
{
    Fornitore("00001", "Debitore", 250);
    Fornitore("00002", "Creditore", -300);
    // Without the counter of the ledger no row can be numbered.
    int32_t pr = arch_pr;
    vmx::VmxDelete(pr, "sf");
    INSALDO w;
    MostraPerClic(&w);
    ASSERT_EQ(w.List1->count(), 2);
    Clicca(w.Command1);
    // Each failed read is reported as it happens; then the list of the
    // suppliers left as they were.
    const QStringList testi = messaggi.testi();
    ASSERT_GE(testi.size(), 2);
    EXPECT_EQ(testi[testi.size() - 2],
              QStringLiteral("Il saldo dei seguenti fornitori non è stato trasformato: 00002, 00001"));
    EXPECT_TRUE(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).empty());
    DatiFornitore f;
    ASSERT_TRUE(Leggi1(QStringLiteral("ff"), QStringLiteral("00001"), f));
    EXPECT_EQ(f.saldo_precedente, 250);
}

} // namespace
} // namespace zp::test
