// A name typed over the chosen supplier that names no supplier chooses
// none: the payment and cancellation windows then list nothing, and their
// command writes and deletes nothing. The operations that write a supplier's
// payment or row refuse one under no supplier, whatever calls them.
#include "FixtureFornitori.h"

#include "storage/CodiceIntestatario.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"
#include "suppliers/ANNSCAFO2.h"
#include "suppliers/ANNSCAFO3.h"
#include "suppliers/REGPAG.h"
#include "suppliers/REGPAG2.h"
#include "support/SceltaSovrascritta.h"

#include <QTest>

#include <functional>
#include <iterator>
#include <tuple>
#include <memory>

namespace zp::test {
namespace {

using FornitoreNonScelto = FornitoriTest;

const QString kNonRegistrato = QStringLiteral("Il fornitore inserito non risulta registrato");

// What a window of the table is: how it is made, its supplier list, its
// list of rows and its command, and what it needs besides the supplier.
struct FinestraSenzaFornitore {
    const char* nome;
    std::function<std::unique_ptr<QWidget>()> crea;
    std::function<QComboBox*(QWidget*)> fornitori;
    std::function<QListWidget*(QWidget*)> righe;
    std::function<QAbstractButton*(QWidget*)> comando;
    // The account chosen and, for a payment on account, its amount.
    std::function<void(QWidget*)> compila;
};

template <class W> std::function<std::unique_ptr<QWidget>()> Crea()
{
    return [] { return std::make_unique<W>(); };
}

void CompilaPagamento(QWidget* w)
{
    ScegliScrivendo(static_cast<FinestraPagamento*>(w)->Combo4, QStringLiteral("Cassa contante"));
}

const FinestraSenzaFornitore kFinestreSenzaFornitore[] = {
    {"REGPAG", Crea<REGPAG>(), [](QWidget* w) { return static_cast<FinestraPagamento*>(w)->combo1; },
     [](QWidget* w) { return static_cast<FinestraPagamento*>(w)->List1; },
     [](QWidget* w) -> QAbstractButton* { return static_cast<FinestraPagamento*>(w)->command1; }, CompilaPagamento},
    {"REGPAG2", Crea<REGPAG2>(), [](QWidget* w) { return static_cast<FinestraPagamento*>(w)->combo1; },
     [](QWidget* w) { return static_cast<FinestraPagamento*>(w)->List1; },
     [](QWidget* w) -> QAbstractButton* { return static_cast<FinestraPagamento*>(w)->command1; },
     [](QWidget* w) {
         CompilaPagamento(w);
         utente::Sostituisci(static_cast<REGPAG2*>(w)->text2, QStringLiteral("10"));
     }},
    {"ANNSCAFO2", Crea<ANNSCAFO2>(), [](QWidget* w) { return static_cast<FinestraAnnullaFornitori*>(w)->combo1; },
     [](QWidget* w) { return static_cast<FinestraAnnullaFornitori*>(w)->List1; },
     [](QWidget* w) -> QAbstractButton* { return static_cast<FinestraAnnullaFornitori*>(w)->command1; },
     [](QWidget*) {}},
    {"ANNSCAFO3", Crea<ANNSCAFO3>(), [](QWidget* w) { return static_cast<FinestraAnnullaFornitori*>(w)->combo1; },
     [](QWidget* w) { return static_cast<FinestraAnnullaFornitori*>(w)->List1; },
     [](QWidget* w) -> QAbstractButton* { return static_cast<FinestraAnnullaFornitori*>(w)->command1; },
     [](QWidget*) {}},
};

// The books as they stand: the ledger's keys and what each row paid, owed
// and whether it is settled, the cash journal and the account movements,
// the cash and the account's balance.
struct LibriFornitore {
    std::vector<std::tuple<QString, double, double, int16_t>> sf;
    size_t mca = 0, mcc = 0;
    double cassa = 0, conto = 0;
    bool operator==(const LibriFornitore&) const = default;
};

// A window of the table, the command given by a click after Tab (false) or
// by its Alt letter straight from the supplier's field (true).
class FornitoreNonSceltoFinestre : public FornitoriTest,
                                   public ::testing::WithParamInterface<std::tuple<size_t, bool>> {};

TEST_P(FornitoreNonSceltoFinestre, ANameTypedOverTheSupplierListsNothingAndTheCommandWritesNothing)
{
    const FinestraSenzaFornitore& f = kFinestreSenzaFornitore[std::get<0>(GetParam())];
    const bool alt = std::get<1>(GetParam());
    Fornitore("00001", "Bianchi Idraulica");
    Fornitore("00002", "Rossi Elettricità");
    Conto("00060", "Cassa contante");
    // Bianchi's open invoice with a payment on account, and a settled
    // invoice with its payment: each window lists one row of his.
    Riga("00000001", "00001", "20240215", "Fattura 7", 0, 100);
    Riga("00000002", "00001", "20240220", "Fattura 8", 0, 50, TipoScadenzaFornitore_Fattura, 1);
    DatiScadenzaFornitore pagamento =
        Riga("00000003", "00001", "20240301", "Pagamento Fattura 8", 50, 0, TipoScadenzaFornitore_Pagamento, 1);
    pagamento.numero_fattura_pagata = 2;
    Scrivi1(QStringLiteral("sf"), QStringLiteral("00000003"), pagamento);
    Acconto("00000004", "00001", "20240305", "00000001", 10);
    ImpostaContatore(arch_pr, QStringLiteral("sf"), 4);

    auto libri = [this] {
        LibriFornitore l;
        for (const auto& [chiave, r] : Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")))
            l.sf.emplace_back(chiave, r.importo_pagato, r.importo_dovuto, r.pagata);
        l.mca = Tutti<DatiMovimentoCassa>(QStringLiteral("mca")).size();
        l.mcc = Tutti<DatiMovimentoConto>(QStringLiteral("mcc")).size();
        l.cassa = Cassa();
        l.conto = SaldoConto("00060");
        return l;
    };
    const LibriFornitore prima = libri();

    std::unique_ptr<QWidget> w = f.crea();
    utente::Attiva(w.get());
    QComboBox* fornitori = f.fornitori(w.get());
    QListWidget* righe = f.righe(w.get());
    ScegliScrivendo(fornitori, QStringLiteral("Bianchi Idraulica"));
    ASSERT_EQ(fornitori->currentText(), QStringLiteral("Bianchi Idraulica"));
    ASSERT_EQ(righe->count(), 1);
    f.compila(w.get());
    ClicRiga(righe, 0);

    ScriviSopraLaScelta(fornitori, QStringLiteral("Zzz"));
    messaggi.azzera();
    if (alt) {
        PremiScorciatoia(f.comando(w.get()));
    } else {
        utente::Premi(Qt::Key_Tab);
        EXPECT_EQ(righe->count(), 0) << "Bianchi's rows stay listed";
        // A row clicked, if one is still listed: the command is then all
        // there is between it and the books.
        if (righe->count() > 0) ClicRiga(righe, 0);
        utente::Clic(f.comando(w.get()));
    }
    QApplication::processEvents();
    EXPECT_EQ(righe->count(), 0);
    EXPECT_EQ(messaggi.testi(), QStringList{kNonRegistrato});
    EXPECT_EQ(QApplication::focusWidget(), fornitori);
    EXPECT_EQ(fornitori->currentText(), QStringLiteral("Zzz"));
    EXPECT_TRUE(libri() == prima) << "something was written or deleted";
}

INSTANTIATE_TEST_SUITE_P(
    Finestre, FornitoreNonSceltoFinestre,
    ::testing::Combine(::testing::Range(size_t{0}, std::size(kFinestreSenzaFornitore)), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<size_t, bool>>& info) {
        return std::string(kFinestreSenzaFornitore[std::get<0>(info.param)].nome) +
               (std::get<1>(info.param) ? "_Alt" : "_Click");
    });

TEST_F(FornitoreNonScelto, APaymentUnderNoSupplierIsRefusedAndWritesNothing)
{
    Fornitore("00001", "Bianchi Idraulica");
    Conto("00060", "Cassa contante");
    Fondo("Riserva");
    Riga("00000001", "00001", "20240215", "Fattura 7", 0, 100);
    // A row of the ledger kept under no supplier: paying it in full would
    // give its payment row the same empty code.
    Riga("00000002", "", "20240216", "Fattura 9", 0, 40);
    ImpostaContatore(arch_pr, QStringLiteral("sf"), 2);
    const auto sf_prima = Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size();

    DatiPagamento p;
    p.data = QStringLiteral("20240320");
    p.descrizione = QStringLiteral("Pagamento acconto");
    p.conto = QStringLiteral("00060");
    p.fondo = QStringLiteral("Riserva");
    DatiPagamento bianchi = p;
    bianchi.fornitore = QStringLiteral("00001");

    struct Caso {
        const char* nome;
        std::function<bool()> scrive;
    } casi[] = {
        {"payment on account, from the account", [&] { return PagaAcconto(p, Vista(QStringLiteral("00000001")), Currency(10)).fatto; }},
        {"payment on account, from a fund",
         [&] {
             DatiPagamento da_fondo = p;
             da_fondo.fonte = FontePagamento::Fondo;
             return PagaAcconto(da_fondo, Vista(QStringLiteral("00000001")), Currency(10)).fatto;
         }},
        {"full payment", [&] { return PagaScadenze(p, Viste({QStringLiteral("00000001")})).fatto; }},
        {"full payment of a row kept under no supplier",
         [&] { return PagaScadenze(bianchi, {PartitaVista{QStringLiteral("00000002"), Currency(40), {}}}).fatto; }},
        {"manual due date", [&] {
             return RegistraScadenzaManuale(QString(), p.data, QStringLiteral("Scadenza"), Currency(30)) ==
                    EsitoNuovaScadenza::Registrata;
         }},
        {"previous-period balance", [&] {
             return RegistraSaldoPrecedenteFornitore(QStringLiteral(" "), p.data, QStringLiteral("Saldo"),
                                                     Currency(30)) == EsitoNuovaScadenza::Registrata;
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.azzera();
        EXPECT_FALSE(c.scrive());
        EXPECT_EQ(messaggi.testi(), QStringList{kSenzaFornitore});
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), sf_prima);
        EXPECT_TRUE(Tutti<DatiMovimentoCassa>(QStringLiteral("mca")).empty());
        EXPECT_TRUE(Tutti<DatiMovimentoConto>(QStringLiteral("mcc")).empty());
        EXPECT_TRUE(Tutti<DatiMovimentoFondo>(QStringLiteral("mfo")).empty());
        EXPECT_EQ(Cassa(), 0);
        EXPECT_EQ(SaldoConto("00060"), 0);
        EXPECT_EQ(SaldoFondo("Riserva"), 0);
        EXPECT_EQ(SF("00000001").pagata, 0);
        EXPECT_EQ(SF("00000002").pagata, 0);
    }
}

} // namespace
} // namespace zp::test
