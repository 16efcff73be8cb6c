// The payment situation, and its agreement with the list of defaulters.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/SITMOR.h"
#include "dues/SITSCAD2.h"
#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

// Opens the situation window on a small set of rows and checks its grid, its totals, its print and
// its sheet, then compares its balances with the list in SITMOR. Rossi owes two instalments of 300
// and has paid 120.50, Bianchi has a credit of 80, and Verdi has a single row that must not count.
// The window is open before each test body starts, so a test sees the situation at the opening
// date first.
class SITSCAD2Test : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        Persona("00003", "Verdi Luigi");
        MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 300));
        MettiRiga("00000002", Riga("00001", "20240401", "Rata 2", TipoScadenza_RataPreventivo, 300));
        DatiScadenza pag = Riga("00001", "20240501", "Incasso", TipoScadenza_Pagamento, 0, 120.5);
        // With no due date the payment counts whatever date is chosen.
        pag.data_scadenza.clear();
        MettiRiga("00000003", pag);
        MettiRiga("00000004", Riga("00002", "20240101", "Saldo a credito", TipoScadenza_SaldoPrecedenteInquilino, 0,
                                   80, TipoPagante_Inquilino));
        // Verdi's only row. If it counted he would appear with -40,00 and the balance would fall
        // from 99,50 to 59,50.
        MettiRiga("00000005", Riga("00003", "20240101", "Compensato", 17, 0, 40));
        RegistraFinestreScadenze();
        w = qobject_cast<SITSCAD2*>(MostraFinestra(QStringLiteral("SITSCAD2"), Apertura::FinestraPropria));
        // A fatal failure in SetUp keeps the test body from running, so the tests use w without
        // checking it.
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override
    {
        delete Finestra(QStringLiteral("SITSCAD2"));
        delete Finestra(QStringLiteral("SITMOR"));
        delete Foglio::Istanza();
        FixtureScadenze::TearDown();
    }
    // Each line of the grid as "name|to pay|paid|balance", so that a whole grid is compared in one
    // step.
    QStringList Righe() const
    {
        QStringList r;
        for (int i = 0; i < w->XPLV1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* v = w->XPLV1->topLevelItem(i);
            r.push_back(QStringList{v->text(0), v->text(1), v->text(2), v->text(3)}.join(QLatin1Char('|')));
        }
        return r;
    }
    // Not owned here: TearDown deletes the window through its registered name.
    SITSCAD2* w = nullptr;
};

TEST_F(SITSCAD2Test, UpToTheDateOrEveryRow)
{
    // 15/03/2024 at opening: the second instalment does not count yet, the
    // later payment does; the netted credit never counts.
    EXPECT_EQ(Righe(), (QStringList{QStringLiteral("Bianchi Anna|0,00|80,00|-80,00"),
                                    QStringLiteral("Rossi Mario|300,00|120,50|179,50")}));
    EXPECT_EQ(w->Label20->text(), QStringLiteral("300,00"));
    // 300 to pay less 200.50 paid (120.50 + 80), or 179.50 - 80 from the two balances. A balance
    // still owed is red; a negative one, as at the end of this test, is black.
    EXPECT_EQ(w->Label22->text(), QStringLiteral("99,50"));
    EXPECT_EQ(w->Label22->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(w->XPLV1->topLevelItem(1)->foreground(3).color(), QColor(255, 0, 0));
    // The person's code travels as hidden data of the first column, since the visible text holds
    // the name alone.
    EXPECT_EQ(w->XPLV1->topLevelItem(1)->data(0, Qt::UserRole).toString(), QStringLiteral("00001"));
    MostraPerClic(w);
    Clicca(w->Option1);
    // Every row counts now, the April instalment included: 600 - 120.50 = 479.50.
    EXPECT_EQ(Righe()[1], QStringLiteral("Rossi Mario|600,00|120,50|479,50"));
    Clicca(w->Option2);
    ScriviNelCampo(w->Text2, QStringLiteral("31122023"));
    // Leaving the field with Tab is what applies the date. Before 2024 no instalment is due and
    // Bianchi's credit is not there yet, but Rossi's undated payment is: 0 - 120.50.
    QTest::keyClick(w->Text2, Qt::Key_Tab);
    EXPECT_EQ(Righe(), (QStringList{QStringLiteral("Rossi Mario|0,00|120,50|-120,50")}));
    EXPECT_EQ(w->Label22->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(SITSCAD2Test, PrintAndSheet)
{
    const Documento d = DocumentoSituazioneCondomini(w->Situazione());
    QStringList testi;
    for (const ElementoDocumento& e : d) testi.push_back(e.testo);
    ASSERT_EQ(testi.size(), 11);
    EXPECT_EQ(testi[4], QStringLiteral("                        SITUAZIONE PAGAMENTI"));
    EXPECT_EQ(testi[6], QStringLiteral("Nominativo                        Da pagare      Pagato       Saldo"));
    // Each figure is set to the right in 12 characters: six blanks and "120,50".
    EXPECT_EQ(testi[8], QStringLiteral("Rossi Mario                          300,00      120,50      179,50"));
    EXPECT_EQ(testi[10], QStringLiteral("Totali:                              300,00      200,50       99,50"));
    // A figure wider than its column is kept whole.
    EXPECT_EQ(RigaStampaSituazione(QStringLiteral("X"), QStringLiteral("123.456.789,00"), QStringLiteral("0,00"),
                                   QStringLiteral("0,00"))
                  .mid(31, 14),
              QStringLiteral("123.456.789,00"));

    rec_param.foglio_esterno = 0;
    MostraPerClic(w);
    Clicca(w->Command1);
    const FoglioModello& f = F1Book1();
    // Rows and columns count from 1: headings in row 1, the persons in rows 2 and 3, an empty row,
    // then the totals in row 5.
    EXPECT_EQ(f.Testo(1, 4), QStringLiteral("Saldo"));
    EXPECT_EQ(f.Testo(2, 1), QStringLiteral("Bianchi Anna"));
    EXPECT_EQ(f.Testo(3, 4), QStringLiteral("179,50"));
    EXPECT_TRUE(f.Testo(4, 1).isEmpty());
    EXPECT_EQ(f.Testo(5, 1), QStringLiteral("Totali"));
    EXPECT_EQ(f.Testo(5, 3), QStringLiteral("200,50"));
}

TEST_F(SITSCAD2Test, ArrearsOfTheDefaultersEqualTheBalance)
{
    auto* m = qobject_cast<SITMOR*>(MostraFinestra(QStringLiteral("SITMOR"), Apertura::FinestraPropria));
    ASSERT_NE(m, nullptr);
    // The dates fall before the first due, on each due date, between the two and after both, so a
    // difference at the boundary between the windows would show.
    for (const char* data : {"31/12/2023", "01/01/2024", "15/03/2024", "01/04/2024", "31/12/2024"}) {
        const QString cifre = QString::fromLatin1(data).remove(QLatin1Char('/'));
        // The date typed in each window: left with Tab in the situation,
        // "OK" in the list of defaulters.
        MostraPerClic(w);
        ScriviNelCampo(w->Text2, cifre);
        QTest::keyClick(w->Text2, Qt::Key_Tab);
        MostraPerClic(m);
        ScriviNelCampo(m->Text1, cifre);
        Clicca(m->Command1);
        QStringList attese;
        // A defaulter is a person whose balance is above zero, judged on the text shown. At
        // 15/03/2024 Rossi's 179,50 stays and Bianchi's -80,00 goes; at 31/12/2023 Rossi has
        // -120,50 and both lists are empty.
        for (const RigaSituazioneCondomini& r : w->Situazione().righe) {
            const QString saldo = r.saldo;
            if (!saldo.startsWith(QLatin1Char('-')) && saldo != QStringLiteral("0,00"))
                attese.push_back(r.nominativo.leftJustified(30) + saldo.rightJustified(11));
        }
        QStringList righe;
        for (int i = 0; i < m->List1->count(); ++i) righe.push_back(m->List1->item(i)->text());
        // Whole lists are compared, so the order of the names must agree too.
        EXPECT_EQ(righe, attese) << data;
    }
}

} // namespace
} // namespace zp::test
