// An expense with its supplier's invoice, paid from the bank, and the
// deletion of that supplier on two workstations at once: either halted
// inside its commit while the other starts, or both released together.
// Exactly one of them is done: never an invoice, a payment or a
// registration naming a supplier that no longer exists, never the money
// moved for a registration refused.
#include "FixtureSpese.h"
#include "expenses/Registrazione.h"
#include "support/ComandiIncrociati.h"
#include "support/MessaggiRegistrati.h"
#include "support/SpeseDiProva.h"
#include "suppliers/CancellazioneAltrove.h"

namespace zp::test {
namespace {

using FatturaFornitoreEliminato = FixtureSpese;

TEST_F(FatturaFornitoreEliminato, AnInvoiceAndTheDeletionOfItsSupplierAtOnceNeverLeaveAnInvoiceWithoutItsSupplier)
{
    // The two workstations answer their messages themselves.
    MessaggiRegistrati messaggi;
    Registrazione r = SpesaTabellareDiProva(QStringLiteral("Pulizia marzo"));
    PagataDaCassaDiProva(r, QStringLiteral("Pulizia marzo"));

    const auto spesa = [&r] {
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return int(kComandoFallito);
        const EsitoRegistrazioni e = RegistraInsieme({r});
        if (e.fatto) return int(kComandoFatto);
        return e.fornitore_mancante == QStringLiteral("00007") ? int(kComandoRifiutato) : int(kComandoFallito);
    };
    const auto cancellazione = [] { return CancellazioneFornitoreAltrove(QStringLiteral("00007"), nullptr); };
    for (const Incrocio incrocio : kIncroci) {
        SCOPED_TRACE(static_cast<int>(incrocio));
        // Every case begins with the supplier registered and unused.
        for (const char* breve : {"mc", "sf", "mca", "mcc"}) {
            std::vector<QString> chiavi;
            if (QLatin1String(breve) == QLatin1String("mc"))
                for (const auto& [k, m] : Tutti<DatiMovimento>(breve)) chiavi.push_back(k);
            else if (QLatin1String(breve) == QLatin1String("sf"))
                for (const auto& [k, m] : Tutti<DatiScadenzaFornitore>(breve)) chiavi.push_back(k);
            else if (QLatin1String(breve) == QLatin1String("mca"))
                for (const auto& [k, m] : Tutti<DatiMovimentoCassa>(breve)) chiavi.push_back(k);
            else
                for (const auto& [k, m] : Tutti<DatiMovimentoConto>(breve)) chiavi.push_back(k);
            int32_t h = 0;
            ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0);
            for (const QString& k : chiavi) Cancella(h, k);
            ChiudiArchivio(h);
        }
        DatiFornitore f;
        f.nominativo = "Idraulica Rossi";
        Metti("ff", QStringLiteral("00007"), f);
        const double banca = SaldoConto("00001");

        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        const auto [esito_spesa, esito_cancellazione] = ComandiIncrociati(spesa, cancellazione, incrocio, kComandoFallito);
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);

        EXPECT_TRUE((esito_spesa == kComandoFatto && esito_cancellazione == kComandoRifiutato) ||
                    (esito_spesa == kComandoRifiutato && esito_cancellazione == kComandoFatto))
            << "expense " << esito_spesa << ", deletion " << esito_cancellazione;
        const bool registrato = Prendi("ff", QStringLiteral("00007"), f);
        const auto fatture = Tutti<DatiScadenzaFornitore>("sf");
        const auto registrazioni = Tutti<DatiMovimento>("mc");
        EXPECT_EQ(fatture.empty(), !registrato) << "ledger rows of a supplier " << (registrato ? "kept" : "deleted");
        EXPECT_EQ(registrazioni.empty(), !registrato);
        EXPECT_EQ(SaldoConto("00001"), registrato ? banca - 1.25 : banca);
    }
}

} // namespace
} // namespace zp::test
