// What the user sees in the payment and due-date windows of the suppliers:
// the amount each open item is listed with, the digits an amount takes in
// each currency, the keypad's decimal key in every field, and the window
// after a registration whose write failed.
#include "FixtureFornitori.h"

#include "support/ClicFinestra.h"
#include "support/Tastiera.h"
#include "suppliers/REGPAG.h"
#include "suppliers/REGPAG2.h"
#include "suppliers/REGSCAF2.h"
#include "suppliers/REGSCAFO.h"

#include <QFile>
#include <functional>
#include <memory>

namespace zp::test {
namespace {

class FinestreScadenzeFornitori : public FornitoriTest {
protected:
    void SetUp() override
    {
        FornitoriTest::SetUp();
        ImpostaContatore(arch_pr, QStringLiteral("sf"), 100);
        Fornitore("00001", "Idraulica");
    }
    // The suppliers' ledger of the period no longer there: every write to
    // it fails.
    void TogliLedger()
    {
        const QString sf = NomeArchivio(QStringLiteral("sf"));
        for (const char* estensione : {".ISM", ".ISD", ".ISF"})
            QFile::remove(sf + QLatin1String(estensione));
    }
};

// The amount column of an item's line (date, blank, 40 characters of
// description, then 11 characters of amount).
QString ImportoElencato(const QListWidget* lista, int riga)
{
    return lista->item(riga)->text().mid(51, 11);
}

// An invoice of 1.000 with 400 paid on account: the payment on account
// lists it with its whole amount due (the item is not touched by a payment
// on account); the full payment lists what is left to pay on it.
TEST_F(FinestreScadenzeFornitori, EachPaymentWindowListsTheItemWithItsOwnAmount)
{
    Riga("00000001", "00001", "20240110", "Fattura", 0, 1000);
    Acconto("00000002", "00001", "20240201", "00000001", 400);

    REGPAG2 acconto;
    MostraPerClic(&acconto);
    ScegliScrivendo(acconto.combo1, QStringLiteral("Idraulica"));
    ASSERT_EQ(acconto.List1->count(), 1);
    EXPECT_EQ(ImportoElencato(acconto.List1, 0), QStringLiteral("   1.000,00"));
    acconto.close();

    REGPAG intero;
    MostraPerClic(&intero);
    ScegliScrivendo(intero.combo1, QStringLiteral("Idraulica"));
    ASSERT_EQ(intero.List1->count(), 1);
    EXPECT_EQ(ImportoElencato(intero.List1, 0), QStringLiteral("     600,00"));
}

// The window of a manual due date or of a previous balance, as a user opens
// and types into it.
struct FinestraScadenza {
    const char* nome;
    std::function<std::unique_ptr<FinestraScadenzaManuale>()> crea;
};

const FinestraScadenza kFinestreScadenza[] = {
    {"REGSCAFO", [] { return std::make_unique<REGSCAFO>(); }},
    {"REGSCAF2", [] { return std::make_unique<REGSCAF2>(); }},
};

// The amount field takes the digits of the period's currency: six whole
// digits and two decimals in euro, nine whole digits in lire. A digit typed
// beyond them is refused as it comes: the amount registered is the one
// taken, never one beyond the field.
TEST_F(FinestreScadenzeFornitori, TheAmountTakesTheDigitsOfThePeriodsCurrency)
{
    struct Caso {
        int16_t euro;
        const char* digitato;
        double registrato; // the amount of the row written (0: refused)
    };
    const Caso casi[] = {
        {1, "999999,99", 999999.99},
        {1, "12345678", 123456},
        {0, "123456789", 123456789},
        {0, "1234567890", 123456789},
    };
    for (const FinestraScadenza& f : kFinestreScadenza) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(f.nome) + " euro " + std::to_string(c.euro) + " " + c.digitato);
            gestione_euro = c.euro;
            const size_t prima = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size();
            auto w = f.crea();
            MostraPerClic(w.get());
            ScegliScrivendo(w->Combo1, QStringLiteral("Idraulica"));
            ScriviNelCampo(w->Text2, QStringLiteral("Lavori"));
            ScriviNelCampo(w->text3, QString::fromLatin1(c.digitato));
            QTest::keyClick(w->text3, Qt::Key_Tab);
            const double massimo = c.euro == 1 ? 999999.99 : 999999999.0;
            const bool preso = w->text3->Lettura().valore.has_value();
            EXPECT_EQ(preso, c.registrato != 0);
            if (preso)
                EXPECT_LE(w->text3->valore(), Currency(massimo));
            Clicca(w->Command1); // a second balance of the supplier is confirmed
            const auto righe = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
            for (size_t i = prima; i < righe.size(); ++i) {
                EXPECT_LE(righe[i].second.importo_dovuto, massimo);
                EXPECT_LE(righe[i].second.importo_pagato, massimo);
            }
            if (c.registrato != 0) {
                ASSERT_EQ(righe.size(), prima + 1);
                const DatiScadenzaFornitore& r = righe.back().second;
                EXPECT_EQ(r.importo_dovuto + r.importo_pagato, c.registrato);
            }
        }
    }
}

// The keypad's decimal key types a comma in every field of the window: in
// the description as in the amount.
TEST_F(FinestreScadenzeFornitori, TheKeypadDecimalKeyTypesACommaInEveryField)
{
    for (const FinestraScadenza& f : kFinestreScadenza) {
        SCOPED_TRACE(f.nome);
        auto w = f.crea();
        MostraPerClic(w.get());
        ScegliScrivendo(w->Combo1, QStringLiteral("Idraulica"));
        ScriviNelCampo(w->Text2, QString());
        Digita(w->Text2, QStringLiteral("Rata 1") + QLatin1Char(kTastoDecimale) + QStringLiteral("5"));
        EXPECT_EQ(w->Text2->text(), QStringLiteral("Rata 1,5"));
        ScriviNelCampo(w->text3, QString());
        Digita(w->text3, QStringLiteral("12") + QLatin1Char(kTastoDecimale) + QStringLiteral("5"));
        QTest::keyClick(w->text3, Qt::Key_Tab);
        EXPECT_EQ(w->text3->valore(), Currency(12.5));
        Clicca(w->Command1);
        const auto righe = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"));
        ASSERT_FALSE(righe.empty());
        EXPECT_EQ(righe.back().second.descrizione, "Rata 1,5");
        EXPECT_EQ(righe.back().second.importo_dovuto + righe.back().second.importo_pagato, 12.5);
    }
}

// A registration whose write fails is reported, and the window is made
// ready for the next one all the same: description and amount emptied, the
// focus on the supplier; the date and the supplier stay.
TEST_F(FinestreScadenzeFornitori, AFailedWriteLeavesTheWindowReadyForTheNext)
{
    TogliLedger();
    for (const FinestraScadenza& f : kFinestreScadenza) {
        SCOPED_TRACE(f.nome);
        auto w = f.crea();
        MostraPerClic(w.get());
        ScegliScrivendo(w->Combo1, QStringLiteral("Idraulica"));
        const QString data = w->Text1->Testo();
        ScriviNelCampo(w->Text2, QStringLiteral("Lavori"));
        ScriviNelCampo(w->text3, QStringLiteral("120"));
        messaggi.azzera();
        Clicca(w->Command1);
        EXPECT_TRUE(messaggi.testi().join(QLatin1Char('|')).contains(QStringLiteral("Posizione:")))
            << messaggi.testi().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(w->Text2->text().isEmpty());
        EXPECT_EQ(w->text3->valore(), Currency());
        EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Idraulica"));
        EXPECT_EQ(w->Text1->Testo(), data);
        QWidget* fuoco = QApplication::focusWidget();
        EXPECT_TRUE(fuoco == w->Combo1 || fuoco == w->Combo1->lineEdit());
    }
    EXPECT_TRUE(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).empty());
}

} // namespace
} // namespace zp::test
