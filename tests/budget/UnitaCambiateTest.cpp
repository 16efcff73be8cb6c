// The engines that load every unit, compute their totals and write them
// back: a change another workstation makes to a unit while they run (here a
// new owner, given while a message of the engine waits for its answer or
// while the sheet is being filled) stays; the engine's totals are written
// into the unit as it is stored then.
#include "FixtureBilancio.h"
#include "budget/GENPREV.h"
#include "budget/STAPREV2.h"
#include "budget/STAPREV3.h"
#include "platform/FoglioModello.h"
#include "storage/Messaggio.h"

#include <functional>

namespace zp::test {
namespace {

class UnitaCambiate : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Voce("Pulizie", "Generali", 1, 50, 50);
        Persona("00100", "Rossi Mario");
        Persona("00200", "Verdi Luca");
        Unita(1, 1, "Appartamento 1", "00100", "", {{1, 600}});
        Unita(1, 2, "Appartamento 2", "00100", "", {{1, 400}});
        Riga(0, "Pulizia", "Pulizie", 1000);
        // An item no longer registered: the engine says so and waits.
        Riga(1, "Giardino", "Giardinaggio", 80);
    }

    // Another workstation gives unit 01002 a new owner, once.
    void CambiaProprietario()
    {
        if (cambiato_) return;
        cambiato_ = true;
        DatiUnita u = Tutti<DatiUnita>("edi").at(QStringLiteral("01002"));
        u.codice_proprietario = "00200";
        Metti("edi", QStringLiteral("01002"), u);
    }
    // The change is made while a message of the engine is on screen.
    void CambiaAlPrimoMessaggio()
    {
        ImpostaRispostaMessaggio([this](const QString&, int16_t, const QString&) {
            CambiaProprietario();
            return int16_t(1);
        });
    }

    bool cambiato_ = false;
};

TEST_F(UnitaCambiate, ANewOwnerGivenWhileTheBudgetIsGeneratedOrRecomputedStays)
{
    struct Caso {
        const char* nome;
        std::function<bool()> esegui;
    };
    const Caso casi[] = {
        {"generation", [] { return GeneraPreventivo(false, false, {}) == EsitoGenerazione::Fatta; }},
        {"recomputation of the print per unit", [] { return Ricalcola_ripartizione(); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        cambiato_ = false;
        Metti("edi", QStringLiteral("01002"), NuovaUnita(1, 2, "Appartamento 2", "00100", "", {{1, 400}}));
        CambiaAlPrimoMessaggio();
        EXPECT_TRUE(c.esegui());
        EXPECT_TRUE(cambiato_);
        const DatiUnita u = Tutti<DatiUnita>("edi").at(QStringLiteral("01002"));
        EXPECT_EQ(u.codice_proprietario, "00200");
        EXPECT_DOUBLE_EQ(u.preventivo_proprietario, 400); // no tenant: all to the owner
        EXPECT_DOUBLE_EQ(u.preventivo_inquilino, 0);
        EXPECT_EQ(u.descrizione, "Appartamento 2");
    }
}

TEST_F(UnitaCambiate, ANewOwnerGivenWhileTheSheetByTableIsFilledStays)
{
    FoglioModello f;
    CompilaRipartizioneTabelle(f, false, [this] { CambiaProprietario(); });
    EXPECT_TRUE(cambiato_);
    const DatiUnita u = Tutti<DatiUnita>("edi").at(QStringLiteral("01002"));
    EXPECT_EQ(u.codice_proprietario, "00200");
    // The work fields are the fill's: the last table's shares.
    EXPECT_DOUBLE_EQ(u.ripartite_proprietario, 400);
    EXPECT_DOUBLE_EQ(u.ripartite_inquilino, 0);
}

} // namespace
} // namespace zp::test
