/*
 * Checks how treasury movements are listed and cancelled, from the text of a list line to the
 * balances left in the archives. Each window test writes its rows and matching balances first,
 * then opens the window, picks lines with real clicks and presses Command1. The window asks before
 * it deletes, and the tests read both the message recorded and the archives afterwards. The key at
 * the end of each line ties the two halves together: it tells which movement a line stands for.
 */
#include "FixtureTesoreria.h"
#include "support/ClicFinestra.h"

#include "treasury/ANNMOVC.h"
#include "treasury/ANNMOVCA.h"
#include "treasury/ANNMOVFO.h"
#include "treasury/RigheTesoreria.h"

namespace zp::test {
namespace {

using AnnullamentiTest = TesoreriaTest;

// The line is built and then read back: whatever happens to the columns before it, the key must
// come out whole. Dare and avere have a column each, and a zero amount leaves its column blank.
TEST_F(AnnullamentiTest, LaRigaDellaListaHaLImportoInteroELaChiaveInFondo)
{
    struct Caso {
        int16_t euro;
        double dare, avere;
        const char* descrizione;
        const char* attesa;
    };
    const Caso casi[] = {
        {1, 1234.5, 0, "Versamento",
         "01/02/2024 Versamento                                   1.234,50                    00000007"},
        {0, 0, 1234, "Prelievo",
         "01/02/2024 Prelievo                                                    1.234        00000007"},
        // A figure wider than its column is kept whole; the line grows.
        {1, 12345678901.5, 0, "Grande",
         "01/02/2024 Grande                                   12.345.678.901,50                    00000007"},
        // A description longer than its column is cut to it.
        {1, 1, 0, "Una descrizione molto lunga che non entra nella colonna",
         "01/02/2024 Una descrizione molto lunga che non entra        1,00                    00000007"},
    };
    for (const Caso& c : casi) {
        // Set before the line is built, because the amounts follow it: with 1, 1234.5 becomes
        // "1.234,50"; with 0, 1234 becomes "1.234", without decimals.
        gestione_euro = c.euro;
        RigaMovimento r{QStringLiteral("00000007"), QStringLiteral("20240201"), QString::fromUtf8(c.descrizione), c.dare,
                        c.avere};
        const QString riga = RigaAnnullamento(r);
        EXPECT_EQ(riga.toStdString(), c.attesa);
        EXPECT_EQ(ChiaveRigaAnnullamento(riga), QStringLiteral("00000007"));
    }
}

// The balance of 00052 starts at 100 + 250 - 30 = 320. Row 00000002 belongs to the other account,
// so the list holds three lines, by date: 00000004, 00000001, 00000003.
TEST_F(AnnullamentiTest, AnnmovcAnnullaLeRigheSceltePerOrdineDopoIlSi)
{
    Conto(QStringLiteral("00052"), "Banca", 0, 350 - 30);
    Conto(QStringLiteral("00053"), "Altra", 0, 5);
    RigaConto(QStringLiteral("00000001"), "00052", "20240110", "Versamento", 100, 0);
    RigaConto(QStringLiteral("00000002"), "00053", "20240111", "Altra", 5, 0);
    RigaConto(QStringLiteral("00000003"), "00052", "20240112", "Prelevamento", 0, 30);
    RigaConto(QStringLiteral("00000004"), "00052", "20240105", "Prima", 250, 0);
    ANNMOVC w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("Banca"));
    ASSERT_EQ(w.List1->count(), 3);
    EXPECT_TRUE(w.List1->item(0)->text().endsWith(QStringLiteral("00000004"))); // date order
    // The second click adds to the selection instead of replacing it, so the rows of 100 in dare
    // and 30 in avere are both chosen.
    ClicRiga(w.List1, 1);
    ClicRiga(w.List1, 2);
    // This answers "No" to the next question only; the second press of Command1 has no answer
    // prepared and goes through with the deletion.
    messaggi.rispondi(7);
    Clicca(w.Command1);
    EXPECT_EQ(LeggiCC(QStringLiteral("00052")).saldo_movimenti, 320);
    EXPECT_EQ(w.List1->count(), 3);
    // "No" leaves the rows chosen as they were.
    EXPECT_FALSE(w.List1->item(0)->isSelected());
    EXPECT_TRUE(w.List1->item(1)->isSelected());
    EXPECT_TRUE(w.List1->item(2)->isSelected());
    Clicca(w.Command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Cancellare il movimento selezionato?"), 292,
                                                      QStringLiteral("Attenzione")}));
    // Taking away a row reverses its effect on the balance: 320 - 100 + 30 = 250, which is the one
    // row left.
    EXPECT_EQ(LeggiCC(QStringLiteral("00052")).saldo_movimenti, 250);
    EXPECT_EQ(LeggiCC(QStringLiteral("00053")).saldo_movimenti, 5);
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_TRUE(w.List1->selectedItems().isEmpty());
}

// The three names begin alike, so choosing the fund by the beginning of its name would list the
// other two as well. Only the row of 10 may appear, and deleting it takes Lavori from 10 to 0
// while Lavori2 keeps its 4.
TEST_F(AnnullamentiTest, AnnmovfoElencaSoloIlFondoSceltoNonQuelliConLoStessoInizio)
{
    Fondo("Lavori", 0, 10);
    Fondo("Lavori-bis", 0, 3);
    Fondo("Lavori2", 0, 4);
    RigaFondo(QStringLiteral("00000001"), "Lavori-bis", "20240101", "a", 3, 0);
    RigaFondo(QStringLiteral("00000002"), "Lavori", "20240201", "b", 10, 0);
    RigaFondo(QStringLiteral("00000003"), "Lavori2", "20240101", "c", 4, 0);
    ANNMOVFO w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("Lavori"));
    ASSERT_EQ(w.List1->count(), 1);
    ClicRiga(w.List1, 0);
    Clicca(w.Command1);
    EXPECT_EQ(messaggi.ultimo().testo,
              QStringLiteral("Viene annullato soltanto il movimento del fondo e non le eventuali registrazioni ad esso "
                             "collegate. Cancellare il movimento selezionato?"));
    EXPECT_EQ(LeggiFon(QStringLiteral("Lavori")).saldo_movimenti, 0);
    EXPECT_EQ(LeggiFon(QStringLiteral("Lavori2")).saldo_movimenti, 4);
    EXPECT_EQ(w.List1->count(), 0);
}

// The rows are written in reverse, so the order of the list cannot come from the order of writing.
TEST_F(AnnullamentiTest, AnnmovcaElencaTuttoIlGiornaleAllApertura)
{
    RigaCassa(QStringLiteral("00000002"), "20240301", "b", 0, 5);
    RigaCassa(QStringLiteral("00000001"), "20240201", "a", 9, 0);
    ANNMOVCA w;
    // Checked before the window is shown: the constructor alone fills the list, with no account or
    // fund to choose first.
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_TRUE(w.List1->item(0)->text().endsWith(QStringLiteral("00000001")));
    MostraPerClic(&w);
    Clicca(w.Command1); // nothing selected: the question, then nothing
    EXPECT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(w.List1->count(), 2);
}

} // namespace
} // namespace zp::test
