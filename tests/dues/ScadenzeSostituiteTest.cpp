// A list of dues shown before a change acts on what it listed: another
// workstation deletes the due a window listed and registers another under
// the same key, with the same amount, while the window shows it; the user
// then changes, deletes or receives the line. Nothing is done to the other
// due, and the window says why. And a due typed by hand for a person whose
// deletion runs at the same time on another workstation: never a due of a
// person who no longer exists.
#include "dues/ANNSCAD.h"
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/Incassi.h"
#include "dues/REGINC2.h"
#include "dues/REGINC3.h"
#include "shell/RegistroFinestre.h"
#include "support/AltraPostazione.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/ComandiIncrociati.h"
#include "support/ProcessiInsieme.h"
#include "support/Utente.h"
#include "units/ANNPROP.h"

#include <functional>

namespace zp::test {
namespace {

class ScadenzeSostituite : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 100);
        RegistraFinestreScadenze();
    }
    void TearDown() override
    {
        for (const char* nome : {"ANNSCAD", "REGINC2", "REGINC3"}) delete Finestra(QLatin1String(nome));
        FixtureScadenze::TearDown();
    }
    // The due every case lists, and the one the other workstation puts in
    // its place: another date and description, the same amount.
    static DatiScadenza Elencata() { return Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 120); }
    static DatiScadenza Altra() { return Riga("00001", "20240102", "Spese legali", TipoScadenza_Manuale, 120); }
    // The other workstation: the due deleted, another registered under its
    // key.
    static int Sostituisci()
    {
        int32_t sd = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("sd")), sd) != 0) return 2;
        const bool fatto =
            Cancella(sd, QStringLiteral("00000001")) == 0 && Scrivi(sd, QStringLiteral("00000001"), Altra(), 1) == 0;
        ChiudiArchivio(sd);
        return fatto ? 0 : 3;
    }
    static int SostituisciAltrove()
    {
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        const std::vector<int> esiti = ProcessiInsieme({[] { return Sostituisci(); }});
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        return esiti.size() == 1 ? esiti[0] : -1;
    }
    template <class W> W* Apri(const char* nome)
    {
        auto* w = qobject_cast<W*>(MostraFinestra(QLatin1String(nome), Apertura::FinestraPropria));
        EXPECT_NE(w, nullptr);
        if (w != nullptr) utente::Attiva(w);
        return w;
    }
    // Only the other due is there: no payment, no registration, no money.
    void NullaFatto()
    {
        const auto righe = Tutti<DatiScadenza>("sd");
        ASSERT_EQ(righe.size(), 1u);
        EXPECT_EQ(righe[0].second.descrizione, "Spese legali");
        EXPECT_EQ(righe[0].second.saldata, 0);
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoConto>("mcc").empty());
    }
};

TEST_F(ScadenzeSostituite, ADueReplacedMeanwhileIsNeitherChangedNorDeletedNorReceived)
{
    const QString cambiata = QStringLiteral(
        ": nel frattempo è stata cambiata o sostituita da un'altra postazione e non è più quella elencata. Nulla è "
        "stato modificato. Scegliere di nuovo il nominativo per vedere le scadenze come sono ora.");
    const QString incasso = QStringLiteral(
        "L'incasso non è stato registrato: nel frattempo la scadenza è stata cambiata o sostituita da un'altra "
        "postazione e non è più quella elencata. Nulla è stato registrato");

    for (const bool cancella : {true, false}) {
        SCOPED_TRACE(cancella ? "ANNSCAD, deletion" : "ANNSCAD, change");
        MettiRiga("00000001", Elencata());
        ANNSCAD* w = Apri<ANNSCAD>("ANNSCAD");
        ASSERT_NE(w, nullptr);
        ScegliDallElenco(w->combo1, QStringLiteral("Rossi Mario"));
        ASSERT_EQ(w->List1->count(), 1);
        utente::ClicRiga(w->List1, 0);
        if (!cancella) utente::Sostituisci(w->text2, QStringLiteral("150"));
        AltraPostazioneAllaDomanda altra([] { return Sostituisci(); });
        utente::Clic(cancella ? w->command1 : w->Command3);
        EXPECT_EQ(altra.esiti, std::vector<int>{0});
        ASSERT_EQ(altra.detti.size(), 2u);
        EXPECT_EQ(altra.detti[1],
                  (MessaggioRegistrato{QStringLiteral("La scadenza non è stata ") +
                                           (cancella ? QStringLiteral("cancellata") : QStringLiteral("variata")) +
                                           cambiata,
                                       48, QStringLiteral("Errore")}));
        NullaFatto();
        delete w;
    }

    {
        SCOPED_TRACE("REGINC2");
        MettiRiga("00000001", Elencata());
        REGINC2* w = Apri<REGINC2>("REGINC2");
        ASSERT_NE(w, nullptr);
        ScegliDallElenco(w->Combo1, QStringLiteral("Rossi Mario"));
        ASSERT_EQ(w->List1->count(), 1);
        utente::ClicRiga(w->List1, 0);
        ScegliDallElenco(w->Combo4, QStringLiteral("Banca Sella"));
        const QString riga = w->List1->item(0)->text().left(51).trimmed();
        ASSERT_EQ(SostituisciAltrove(), 0);
        MessaggiRegistrati m;
        utente::Clic(w->Command1);
        ASSERT_FALSE(m.vuoto()) << "received without a word";
        EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{incasso + QStringLiteral(": ") + riga, 48, QString()}));
        NullaFatto();
        delete w;
    }

    {
        SCOPED_TRACE("REGINC3");
        MettiRiga("00000001", Elencata());
        REGINC3* w = Apri<REGINC3>("REGINC3");
        ASSERT_NE(w, nullptr);
        ScegliDallElenco(w->Combo1, QStringLiteral("Rossi Mario"));
        ASSERT_EQ(w->List1->count(), 1);
        utente::ClicRiga(w->List1, 0);
        utente::Sostituisci(w->Text2, QStringLiteral("30"));
        utente::Sostituisci(w->text3, QStringLiteral("Acconto rata 1"));
        ScegliDallElenco(w->Combo4, QStringLiteral("Banca Sella"));
        ASSERT_EQ(SostituisciAltrove(), 0);
        MessaggiRegistrati m;
        utente::Clic(w->Command1);
        ASSERT_FALSE(m.vuoto()) << "received without a word";
        EXPECT_EQ(m.ultimo(), (MessaggioRegistrato{incasso, 48, QString()}));
        NullaFatto();
        // What the user typed stays for another try.
        EXPECT_EQ(w->text3->text(), QStringLiteral("Acconto rata 1"));
        delete w;
    }
}

// A due typed by hand for "Bianchi Anna" and her deletion on two
// workstations: either halted inside its commit while the other starts, or
// both released together. Exactly one of them is done, and
// no due names a person who is not registered.
TEST_F(ScadenzeSostituite, ADueTypedByHandAndTheDeletionOfItsPersonAtOnceNeverLeaveADueWithoutItsPerson)
{
    enum { kFatto = 0, kRifiutato = 1, kFallito = 2 };
    const auto scadenza = [] {
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return int(kFallito);
        const QString nome = QStringLiteral("Bianchi Anna");
        switch (RegistraScadenzaManuale(QStringLiteral("20240301"), QStringLiteral("00002"), QStringLiteral("00001"),
                                        QStringLiteral("Spese legali"), TipoScadenza_Manuale, TipoPagante_Inquilino,
                                        Currency(80), nullptr, &nome)) {
        case EsitoScadenzaManuale::Fatto: return int(kFatto);
        case EsitoScadenzaManuale::PersonaCambiata: return int(kRifiutato);
        default: break;
        }
        return int(kFallito);
    };
    const auto cancellazione = [] {
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return int(kFallito);
        const QString nome = QStringLiteral("Bianchi Anna");
        switch (Elimina_nominativo(QStringLiteral("00002"), &nome)) {
        case UsoNominativo::Libero: return int(kFatto);
        case UsoNominativo::InUso: return int(kRifiutato);
        default: break;
        }
        return int(kFallito);
    };
    for (const Incrocio incrocio : kIncroci) {
        SCOPED_TRACE(static_cast<int>(incrocio));
        // Every case begins with "Bianchi Anna" registered and unused.
        Persona("00002", "Bianchi Anna");
        {
            int32_t sd = 0;
            ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), sd), 0);
            for (const auto& [chiave, r] : Tutti<DatiScadenza>("sd")) Cancella(sd, chiave);
            ChiudiArchivio(sd);
        }
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        const auto [esito_scadenza, esito_cancellazione] = ComandiIncrociati(scadenza, cancellazione, incrocio, kFallito);
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        EXPECT_TRUE((esito_scadenza == kFatto && esito_cancellazione == kRifiutato) ||
                    (esito_scadenza == kRifiutato && esito_cancellazione == kFatto))
            << "due " << esito_scadenza << ", deletion " << esito_cancellazione;
        for (const auto& [chiave, r] : Tutti<DatiScadenza>("sd")) {
            DatiNominativo p;
            EXPECT_TRUE(Prendi("pp", QString::fromStdString(r.codice_nominativo), p))
                << "due " << chiave.toStdString() << " names person " << r.codice_nominativo;
        }
    }
}

} // namespace
} // namespace zp::test
