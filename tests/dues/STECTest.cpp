// The statements of a person and of a unit's owner or tenant side.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/STEC.h"
#include "shell/RegistroFinestre.h"
#include "support/ClicFinestra.h"

namespace zp::test {
namespace {

// Checks which rows enter a statement, how a row and the total are laid out, where the page
// breaks, and what the window prints. SetUp stores one small set of dues, and the expected counts
// and totals are worked out from it, so a changed row or date shifts several tests. Rows and total
// come from EstrattoPersonaScadenze or EstrattoUnitaScadenze; DocumentoEstrattoScadenze turns them
// into lines that end with the total. The page test builds its rows by hand, and the last test
// reaches a Documento through the window's controls.
class STECTest : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        righe_pagina = 60;
        rec_condo.numero_edifici = 1;
        // Index 1 matches the building part of code 01001, the unit stored next.
        rec_condo.unita_per_edificio[1] = 1;
        Metti("edi", QStringLiteral("01001"), Unita("01", "Negozio", "B", "T", "2"));
        // Rossi owns 00001 and rents 01001.
        MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 1234.5));
        DatiScadenza affitto = Riga("00001", "20240102", "Rata inquilino", TipoScadenza_RataPreventivo, 40, 0,
                                    TipoPagante_Inquilino);
        // unita_data is the unit code followed by the date, so both fields have to move to 01001
        // together.
        affitto.codice_unita = "01001";
        affitto.unita_data = "0100120240102";
        MettiRiga("00000002", affitto);
        MettiRiga("00000003", Riga("00001", "20240201", "Incasso", TipoScadenza_Pagamento, 0, 1000));
        // A row of type 17 stays out of the statements: with its 300 the person's total would be
        // -25,50 instead of 274,50.
        MettiRiga("00000004", Riga("00001", "20240115", "Compensato", 17, 0, 300));
        // One day past the 15 March limit that the tests pass.
        MettiRiga("00000005", Riga("00001", "20240316", "Dopo la data", TipoScadenza_RataPreventivo, 99));
        // Bianchi, the new owner of 00001.
        MettiRiga("00000006", Riga("00002", "20240301", "Rata nuovo proprietario", TipoScadenza_RataPreventivo, 10, 0,
                                   TipoPagante_NuovoProprietario));
    }
};

TEST_F(STECTest, ThePersonsStatementMixesUnitsAndStopsAtTheDate)
{
    const EstrattoScadenze e = EstrattoPersonaScadenze(QStringLiteral("00001"), QStringLiteral("20240315"));
    ASSERT_EQ(e.righe.size(), 3);
    // The date and its space take 11 characters and the description 40, so the amounts start at
    // 51: 12 characters for the debit, then 12 for the credit, blank when there is none.
    EXPECT_EQ(e.righe[0], QStringLiteral("01/01/2024 ") + QStringLiteral("Rata 1").leftJustified(40) +
                              QStringLiteral("    1.234,50") + QString(12, QLatin1Char(' ')) +
                              QStringLiteral("  A     1     3"));
    EXPECT_TRUE(e.righe[1].endsWith(QStringLiteral("  B     T     2")));
    EXPECT_EQ(e.righe[2].mid(51, 24), QString(12, QLatin1Char(' ')) + QStringLiteral("    1.000,00"));
    // 1234,50 + 40 - 1000 = 274,50, across both units.
    EXPECT_EQ(e.totale.Valore(), Currency(274.5));

    const QStringList vuoto = {};
    // A person without rows still gets a document, and a zero total is worded as a debit.
    const Documento d = DocumentoEstrattoScadenze({QStringLiteral("ESTRATTO CONTO: Rossi Mario")}, QStringLiteral("x"),
                                                  EstrattoPersonaScadenze(QStringLiteral("00009"), QStringLiteral("20240315")));
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.back().testo, QStringLiteral("Totale a debito: 0,00"));
}

TEST_F(STECTest, UnitSidesAndTheirTotals)
{
    struct Caso {
        const char* unita;
        bool inquilino;
        int righe;
        const char* totale;
    };
    // The owner side takes the old and the new owner together.
    for (const Caso& c : {Caso{"00001", false, 3, "Totale a debito: 244,50"}, Caso{"01001", true, 1, "Totale a debito: 40,00"},
                          Caso{"01001", false, 0, "Totale a debito: 0,00"}}) {
        // For the owner of 00001: 1234,50 - 1000 + 10 = 244,50. The 40 counts only on the tenant
        // side of 01001, whose owner side is therefore empty.
        const EstrattoScadenze e = EstrattoUnitaScadenze(QLatin1String(c.unita), c.inquilino, QStringLiteral("20240315"));
        EXPECT_EQ(e.righe.size(), c.righe) << c.unita;
        EXPECT_EQ(DocumentoEstrattoScadenze({}, QString(), e).back().testo, QLatin1String(c.totale)) << c.unita;
    }
    MettiRiga("00000007", Riga("00002", "20240302", "Rimborso", TipoScadenza_Accredito, 0, 150, TipoPagante_NuovoProprietario));
    const EstrattoScadenze credito = EstrattoUnitaScadenze(QStringLiteral("00001"), false, QStringLiteral("20240315"));
    EXPECT_EQ(DocumentoEstrattoScadenze({}, QString(), credito).back().testo, QStringLiteral("Totale a debito: 94,50"));
    // Added to the earlier refund, this takes the balance from 94,50 to -150: the wording turns to
    // credit and the amount prints without a sign.
    MettiRiga("00000008", Riga("00002", "20240303", "Rimborso 2", TipoScadenza_Accredito, 0, 244.5, TipoPagante_NuovoProprietario));
    EXPECT_EQ(DocumentoEstrattoScadenze({}, QString(), EstrattoUnitaScadenze(QStringLiteral("00001"), false, QStringLiteral("20240315")))
                  .back()
                  .testo,
              QStringLiteral("Totale a credito: 150,00"));
}

TEST_F(STECTest, FiftyTwoRowsFillTheFirstPage)
{
    struct Caso {
        int righe;
        int righe_ultima_pagina; // after the page break: rows, the empty line and the total
    };
    // With 51 rows the empty line and the total still fit under the rows; the 52nd row brings the
    // break, even when no row follows it.
    for (const Caso& c : {Caso{51, -1}, Caso{52, 2}, Caso{53, 3}}) {
        EstrattoScadenze e;
        for (int i = 0; i < c.righe; ++i) e.righe.push_back(QStringLiteral("riga"));
        const Documento d = DocumentoEstrattoScadenze({QStringLiteral("ESTRATTO CONTO: x")}, QStringLiteral("colonne"), e);
        // Stays -1 when no entry starts a new page.
        int salto = -1;
        for (int i = 0; i < int(d.size()); ++i)
            if (d[size_t(i)].nuova_pagina) salto = i;
        if (c.righe_ultima_pagina < 0) {
            EXPECT_EQ(salto, -1) << c.righe;
            continue;
        }
        // Heading of 9 lines (the condominium's three, two empty, the title,
        // two empty, the columns), then 52 rows.
        EXPECT_EQ(salto, 9 + 52) << c.righe;
        // The break is an entry of its own, hence the extra 1. With 53 rows: 64 + 1 - 61 - 1 = 3.
        EXPECT_EQ(int(d.size()) - salto - 1, c.righe_ultima_pagina) << c.righe;
    }
}

TEST_F(STECTest, WindowPrintsTheChosenStatement)
{
    RegistraFinestreScadenze();
    auto* w = qobject_cast<STEC*>(MostraFinestra(QStringLiteral("STEC"), Apertura::FinestraPropria));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->combo1->isEnabled());
    EXPECT_FALSE(w->Combo2->isEnabled());
    EXPECT_TRUE(w->Estratto().empty()); // nothing chosen: nothing printed
    MostraPerClic(w);
    ScegliDallElenco(w->combo1, QStringLiteral("Rossi Mario"));
    Documento d = w->Estratto();
    // 9 heading lines, 3 rows, the empty line and the total.
    ASSERT_EQ(d.size(), 14u);
    EXPECT_EQ(d[5].testo, QStringLiteral("ESTRATTO CONTO: Rossi Mario"));
    Clicca(w->option2);
    // Leaving the person's statement clears the chosen person.
    EXPECT_EQ(w->combo1->currentIndex(), -1);
    Clicca(w->option4);
    ASSERT_TRUE(w->option4->isChecked());
    ScegliDallElenco(w->Combo2, w->Combo2->itemText(0));
    d = w->Estratto();
    ASSERT_GE(d.size(), 8u);
    EXPECT_EQ(d[5].testo, QStringLiteral("ESTRATTO CONTO: Unità           Scala Piano Interno"));
    EXPECT_EQ(d[6].testo, QStringLiteral("(Inquilino)     Negozio         B     T     2"));
    EXPECT_EQ(d.back().testo, QStringLiteral("Totale a debito: 40,00"));
    // Deleted only after the last use of w.
    delete Finestra(QStringLiteral("STEC"));
}

} // namespace
} // namespace zp::test
