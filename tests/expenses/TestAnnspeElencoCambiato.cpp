// ANNSPE cancels the registration it listed, not another one that took its
// key meanwhile: another workstation cancels "post1" and registers
// "Pagamento idraulico" under the same key (as after a restore) while the
// user is asked to confirm; Yes cancels nothing and the window says so.
#include "FixtureVisteSpese.h"

#include "expenses/ANNSPE.h"
#include "expenses/AnnullaRegistrazioni.h"
#include "platform/widgets/CampoData.h"
#include "support/AltraPostazione.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

namespace zp::test {
namespace {

class AnnspeElencoCambiatoTest : public VisteSpeseTest {
protected:
    // A cash expense: the registration and its cash row, the cash total moved.
    static void SpesaDiCassa(int numero, const char* descrizione, double importo)
    {
        DatiMovimento m = Registrazione(numero, TipoMovimento_SpesaDaRipartire, "20240301", descrizione, 0, importo);
        DatiMovimentoCassa c;
        c.data = m.data;
        c.descrizione = descrizione;
        c.avere = importo;
        // The cash row's key follows from the registration's: number 7 gives "00000107".
        // Registering 7 a second time therefore reuses both keys, and the contents alone tell the
        // two expenses apart.
        Metti("mca", Chiave8(numero + 100), c);
        m.numero_movimento_cassa = Chiave8(numero + 100).toStdString();
        Metti("mc", Chiave8(numero), m);
        DatiCassa cassa = Tutti<DatiCassa>("cas")[QStringLiteral("1")];
        // An expense lowers the total: starting from 0, 0.10 leaves -0.10. The whole row is read
        // first and written back, so its other fields stay as they were.
        cassa.saldo_movimenti -= importo;
        Scrivi2("cas", QStringLiteral("1"), cassa);
    }
    template <class R> static void Scrivi2(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        // A failed ASSERT leaves just this function, which has to return void for that; the caller
        // goes on.
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0);
        EXPECT_EQ(Scrivi(h, chiave, rec, 2), 0);
        ChiudiArchivio(h);
    }
};

TEST_F(AnnspeElencoCambiatoTest, ARegistrationReplacedUnderItsKeyIsNotCancelled)
{
    // The untouched case is the control: with the same clicks and nobody interfering the
    // registration does go, so the refusal in the other case comes from the replacement.
    for (const bool cambiata : {true, false}) {
        SCOPED_TRACE(cambiata ? "replaced" : "untouched");
        // Puts the total back to 0, because the replaced case ends with it at -120.
        Cassa(0);
        SpesaDiCassa(7, "post1", 0.10);
        ANNSPE w;
        MostraPerClic(&w);
        utente::Sostituisci(w.Text1, QStringLiteral("01/01/2024"));
        utente::Premi(Qt::Key_Tab);
        ASSERT_EQ(w.List1->count(), 1);
        ClicRiga(w.List1, 0);
        // Runs while the question is open, after the window has read its list. The value returned
        // is checked through altra.esiti: a 2 there means that the other workstation could not
        // cancel "post1" and the case proves nothing.
        AltraPostazioneAllaDomanda altra([cambiata] {
            if (!cambiata)
                return 0;
            if (AnnullaRegistrazione(RegistrazioniDalla(QString()).front()) !=
                EsitoAnnullaRegistrazione::Annullata)
                return 2;
            SpesaDiCassa(7, "Pagamento idraulico", 120);
            return 0;
        });
        Clicca(w.command1);
        EXPECT_EQ(altra.esiti, std::vector<int>{0});
        std::map<QString, DatiMovimento> mc = Tutti<DatiMovimento>("mc");
        std::map<QString, DatiMovimentoCassa> mca = Tutti<DatiMovimentoCassa>("mca");
        Currency righe;
        for (const auto& [k, r] : mca)
            righe += Currency(r.dare) - Currency(r.avere);
        // The total has to agree with the cash rows left. Replaced: 0, -0.10, 0 again, then -120
        // against one row of 120; had the window cancelled too, row and total would have moved
        // again. Untouched: 0 and no rows. Currency keeps the 0.10 from leaving a binary
        // remainder.
        EXPECT_EQ(Currency(Tutti<DatiCassa>("cas")[QStringLiteral("1")].saldo_movimenti), righe);
        if (cambiata) {
            ASSERT_EQ(mc.count(Chiave8(7)), 1u);
            EXPECT_EQ(mc[Chiave8(7)].descrizione, "Pagamento idraulico");
            EXPECT_EQ(mca.size(), 1u);
            // The question first, then the notice; the untouched case has the question alone.
            ASSERT_EQ(altra.detti.size(), 2u);
            EXPECT_EQ(altra.detti[1],
                      (MessaggioRegistrato{QStringLiteral("La registrazione selezionata (01/03/2024 post1 0,10) è stata "
                                                          "cambiata o eliminata da un'altra postazione: nulla è stato "
                                                          "eliminato. L'elenco ora mostra le registrazioni come sono "
                                                          "registrate."),
                                           48, QStringLiteral("Attenzione")}));
            ASSERT_EQ(w.List1->count(), 1);
            EXPECT_TRUE(w.List1->item(0)->text().contains(QStringLiteral("Pagamento idraulico")));
        } else {
            EXPECT_TRUE(mc.empty());
            EXPECT_TRUE(mca.empty());
            EXPECT_EQ(altra.detti.size(), 1u);
            EXPECT_EQ(w.List1->count(), 0);
        }
        // The next case starts from nothing registered.
        for (const char* breve : {"mc", "mca"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(breve)), QLatin1String(breve)), 0);
    }
}

} // namespace
} // namespace zp::test
