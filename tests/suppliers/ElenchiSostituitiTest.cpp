// A list shown before a change acts on what it listed: another workstation
// deletes the row a window listed and registers another under the same key
// while the window shows it; the user then acts on the line. Nothing is
// done to the other row, and the window says why. And a manual item for a
// supplier whose deletion runs at the same time on another workstation:
// never an item of a supplier that no longer exists.
#include "support/AltraPostazione.h"
#include "support/ProcessiInsieme.h"
#include "FixtureFornitori.h"
#include "PagamentoCompilato.h"
#include "suppliers/CancellazioneAltrove.h"

#include "support/ClicFinestra.h"
#include "support/ComandiIncrociati.h"
#include "suppliers/ANNFORN.h"
#include "suppliers/ANNSCAFO.h"
#include "suppliers/ANNSCAFO2.h"
#include "suppliers/ANNSCAFO3.h"
#include "suppliers/REGSCAFO.h"
#include "suppliers/VARFORN.h"

#include <functional>
#include <memory>

namespace zp::test {
namespace {

// The rows every case begins with: "Idraulica" with an open item of 200
// (50 paid on account) and a closed item paid in full; "Vetreria" unused.
class ElenchiSostituiti : public FornitoriTest {
protected:
    void SetUp() override
    {
        FornitoriTest::SetUp();
        ImpostaContatore(arch_pr, QStringLiteral("sf"), 100);
        Righe();
    }

    // The suppliers and the ledger as every case begins with them.
    void Righe()
    {
        for (const char* breve : {"sf", "ff"}) {
            std::vector<QString> chiavi;
            if (QLatin1String(breve) == QLatin1String("sf"))
                for (const auto& [k, r] : Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"))) chiavi.push_back(k);
            else
                for (const auto& [k, r] : Tutti<DatiFornitore>(QStringLiteral("ff"))) chiavi.push_back(k);
            int32_t h = 0;
            ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0);
            for (const QString& k : chiavi) Cancella(h, k);
            ChiudiArchivio(h);
        }
        Fornitore("00001", "Idraulica");
        Fornitore("00002", "Vetreria");
        Conto("00060", "Banca", 0);
        Riga("00000001", "00001", "20240110", "Fattura", 0, 200);
        Acconto("00000002", "00001", "20240115", "00000001", 50);
        Riga("00000003", "00001", "20240120", "Fattura caldaia", 0, 100, 1, 1);
        PagamentoSaldo("00000004", "20240125", "Pagamento caldaia");
    }

    // A final payment of 100 of the closed item "00000003".
    void PagamentoSaldo(const char* chiave, const char* data, const char* descrizione)
    {
        DatiScadenzaFornitore r;
        r.data = data;
        r.codice_fornitore = "00001";
        r.fornitore_data = std::string("00001") + data;
        r.descrizione = descrizione;
        r.importo_pagato = 100;
        r.pagata = 1;
        r.tipo = TipoScadenzaFornitore_Pagamento;
        r.numero_fattura_pagata = 3;
        Scrivi1(QStringLiteral("sf"), QString::fromLatin1(chiave), r);
    }

    // The other workstation: the row under `chiave` deleted, then `scrivi`
    // registers another under the same key.
    static int Sostituisci(const char* breve, const char* chiave, const std::function<void()>& scrivi)
    {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QLatin1String(breve)), h) != 0) return 2;
        const bool cancellata = Cancella(h, QLatin1String(chiave)) == 0;
        ChiudiArchivio(h);
        if (!cancellata) return 3;
        scrivi();
        return 0;
    }
};

// The cancellation windows: the row listed is replaced while the user is
// asked to confirm. The other row stays, with the cash and the account.
TEST_F(ElenchiSostituiti, ACancellationOfARowReplacedMeanwhileTouchesNothingAndSaysSo)
{
    struct Caso {
        const char* finestra;
        std::function<std::unique_ptr<FinestraAnnullaFornitori>()> crea;
        const char* chiave;
        std::function<void()> sostituta; // writes the other row
        const char* data;                // the other row's date and description
        const char* descrizione;
        QString messaggio;
    };
    const QString pagamento = QStringLiteral(
        "Il pagamento non è stato annullato: nel frattempo è stato annullato o cambiato da un'altra postazione. "
        "Nulla è stato annullato. Scegliere di nuovo il fornitore per vedere i pagamenti come sono ora.");
    const Caso casi[] = {
        {"ANNSCAFO", [] { return std::make_unique<ANNSCAFO>(); }, "00000001",
         [this] { Riga("00000001", "00001", "20240111", "Fattura vetri", 0, 200); }, "20240111", "Fattura vetri",
         QStringLiteral("La scadenza non è stata cancellata: nel frattempo è stata pagata, cambiata o cancellata da "
                        "un'altra postazione. Nulla è stato cancellato. Scegliere di nuovo il fornitore per vedere le "
                        "scadenze come sono ora.")},
        {"ANNSCAFO2", [] { return std::make_unique<ANNSCAFO2>(); }, "00000002",
         [this] { Acconto("00000002", "00001", "20240301", "00000001", 50); }, "20240301", "Pagamento acconto",
         pagamento},
        {"ANNSCAFO3", [] { return std::make_unique<ANNSCAFO3>(); }, "00000004",
         [this] { PagamentoSaldo("00000004", "20240302", "Pagamento caldaia bis"); }, "20240302",
         "Pagamento caldaia bis", pagamento},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        std::unique_ptr<FinestraAnnullaFornitori> w = c.crea();
        MostraPerClic(w.get());
        ScegliDallElenco(w->combo1, QStringLiteral("Idraulica"));
        ASSERT_EQ(w->List1->count(), 1);
        ClicRiga(w->List1, 0);
        const QString riga = w->List1->item(0)->text();

        const char* chiave = c.chiave;
        const auto sostituta = c.sostituta;
        AltraPostazioneAllaDomanda altra([chiave, sostituta] { return Sostituisci("sf", chiave, sostituta); });
        Clicca(w->command1);
        EXPECT_EQ(altra.esiti, std::vector<int>{0});
        ASSERT_EQ(altra.detti.size(), 2u);
        EXPECT_EQ(altra.detti[1], (MessaggioRegistrato{c.messaggio, 48, QStringLiteral("Errore")}));

        // The other row is there as the other workstation wrote it, and
        // nothing else moved.
        const DatiScadenzaFornitore dopo = SF(c.chiave);
        EXPECT_EQ(dopo.data, c.data);
        EXPECT_EQ(dopo.descrizione, c.descrizione);
        EXPECT_EQ(SF("00000001").pagata, 0);
        EXPECT_EQ(SF("00000003").pagata, 1);
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), 4u);
        EXPECT_EQ(Cassa(), 0);
        EXPECT_EQ(SaldoConto("00060"), 0);
        // The list as the user chose in it.
        ASSERT_EQ(w->List1->count(), 1);
        EXPECT_EQ(w->List1->item(0)->text(), riga);
        w.reset();
        Righe();
    }
}

// The payment windows: the item listed is replaced by another of the same
// supplier with as much left to pay; "&Registra" pays nothing.
TEST_F(ElenchiSostituiti, APaymentOfAnItemReplacedMeanwhilePaysNothingAndSaysSo)
{
    for (const bool acconto : {false, true}) {
        SCOPED_TRACE(acconto ? "REGPAG2" : "REGPAG");
        std::unique_ptr<FinestraPagamento> w = PagamentoCompilato(acconto, QStringLiteral("Bonifico"));
        ASSERT_EQ(w->List1->count(), 1);

        ChiudiStore();
        EXPECT_EQ(ProcessiInsieme({[this] {
                      return Sostituisci("sf", "00000001", [this] {
                          Riga("00000001", "00001", "20240111", "Fattura vetri", 0, 200);
                      });
                  }}),
                  std::vector<int>{0});
        RiapriStore();

        messaggi.azzera();
        Clicca(w->command1);
        ASSERT_FALSE(messaggi.vuoto()) << "paid without a word";
        EXPECT_EQ(messaggi.ultimo(),
                  (MessaggioRegistrato{QStringLiteral("Il pagamento non è stato registrato: nel frattempo le "
                                                      "seguenti scadenze sono state cambiate da un'altra postazione:"
                                                      "\r10/01/2024 Fattura (non è più la scadenza elencata: è "
                                                      "stata cambiata o sostituita)\rScegliere di nuovo il "
                                                      "fornitore per vedere le scadenze come sono ora."),
                                       48, QStringLiteral("Attenzione")}));
        EXPECT_EQ(SF("00000001").pagata, 0);
        EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), 4u);
        EXPECT_EQ(Cassa(), 0);
        EXPECT_EQ(SaldoConto("00060"), 0);
        w.reset();
        Righe();
    }
}

// ANNFORN: the supplier listed is deleted and another registered under his
// code while the user is asked to confirm; VARFORN: the supplier shown is
// deleted and registered again, under his name and code, with other data,
// while the user types his change.
TEST_F(ElenchiSostituiti, ASupplierReplacedMeanwhileIsNeitherDeletedNorChanged)
{
    {
        ANNFORN w;
        MostraPerClic(&w);
        ScegliDallElenco(w.combo1, QStringLiteral("Vetreria"));
        AltraPostazioneAllaDomanda altra(
            [this] { return Sostituisci("ff", "00002", [this] { Fornitore("00002", "Ferramenta"); }); });
        Clicca(w.command1);
        EXPECT_EQ(altra.esiti, std::vector<int>{0});
        ASSERT_EQ(altra.detti.size(), 2u);
        EXPECT_EQ(altra.detti[1],
                  (MessaggioRegistrato{QStringLiteral("Il fornitore \"Vetreria\" non è stato eliminato: nel frattempo "
                                                      "è stato cambiato o eliminato da un'altra postazione. Nulla è "
                                                      "stato eliminato."),
                                       48, QStringLiteral("Attenzione")}));
        DatiFornitore f;
        ASSERT_TRUE(LeggiFornitore(QStringLiteral("00002"), f));
        EXPECT_EQ(f.nominativo, "Ferramenta");
        // The list shows the suppliers as they are now.
        EXPECT_EQ(w.combo1->findText(QStringLiteral("Vetreria")), -1);
        EXPECT_NE(w.combo1->findText(QStringLiteral("Ferramenta")), -1);
    }
    {
        VARFORN w;
        MostraPerClic(&w);
        ScegliScrivendo(w.Combo1, QStringLiteral("Ferramenta"));
        ASSERT_EQ(w.campi.Text1->text(), QStringLiteral("Ferramenta"));
        ScriviNelCampo(w.campi.text7, QStringLiteral("011 555"));
        ChiudiStore();
        EXPECT_EQ(ProcessiInsieme({[this] {
                      return Sostituisci("ff", "00002", [this] {
                          DatiFornitore f;
                          f.nominativo = "Ferramenta";
                          f.indirizzo = "Via Po 2";
                          Scrivi1(QStringLiteral("ff"), QStringLiteral("00002"), f);
                      });
                  }}),
                  std::vector<int>{0});
        RiapriStore();
        MessaggiRegistrati detti;
        Clicca(w.command1);
        ASSERT_EQ(detti.conta(), 1);
        EXPECT_EQ(detti.ultimo().testo,
                  QStringLiteral("I dati del fornitore non sono stati variati: nel frattempo il fornitore è stato "
                                 "cambiato o eliminato da un'altra postazione. Sceglierlo di nuovo per vedere i suoi "
                                 "dati come sono ora."));
        DatiFornitore f;
        ASSERT_TRUE(LeggiFornitore(QStringLiteral("00002"), f));
        EXPECT_EQ(f.indirizzo, "Via Po 2");
        EXPECT_EQ(f.telefono, "");
        // The typing is kept; chosen again, the supplier is changed.
        EXPECT_EQ(w.campi.text7->text(), QStringLiteral("011 555"));
        ScegliScrivendo(w.Combo1, QStringLiteral("Ferramenta"));
        ScriviNelCampo(w.campi.text7, QStringLiteral("011 555"));
        Clicca(w.command1);
        ASSERT_TRUE(LeggiFornitore(QStringLiteral("00002"), f));
        EXPECT_EQ(f.indirizzo, "Via Po 2");
        EXPECT_EQ(f.telefono, "011 555");
    }
}

// REGSCAFO: the supplier chosen is deleted on another workstation before
// "&Registra": no item is written for him, and the window says so.
TEST_F(ElenchiSostituiti, AManualItemForASupplierDeletedMeanwhileIsNotWritten)
{
    REGSCAFO w;
    MostraPerClic(&w);
    ScegliDallElenco(w.Combo1, QStringLiteral("Vetreria"));
    ScriviNelCampo(w.Text2, QStringLiteral("Riparazione vetri"));
    ScriviNelCampo(w.text3, QStringLiteral("80"));
    ChiudiStore();
    EXPECT_EQ(ProcessiInsieme({[] {
                  if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return 2;
                  return CancellaFornitore(QStringLiteral("00002")) == EsitoCancellazioneFornitore::Cancellato ? 0
                                                                                                              : 1;
              }}),
              std::vector<int>{0});
    RiapriStore();
    messaggi.azzera();
    Clicca(w.Command1);
    ASSERT_FALSE(messaggi.vuoto()) << "written without a word";
    EXPECT_EQ(messaggi.ultimo(),
              (MessaggioRegistrato{QStringLiteral("La registrazione non è stata effettuata: nel frattempo il fornitore "
                                                  "\"Vetreria\" è stato cambiato o eliminato da un'altra postazione. "
                                                  "Nulla è stato registrato: scegliere di nuovo il fornitore."),
                                   48, QStringLiteral("Attenzione")}));
    EXPECT_EQ(Tutti<DatiScadenzaFornitore>(QStringLiteral("sf")).size(), 4u);
    // What was typed stays; the list no longer offers him.
    EXPECT_EQ(w.Text2->text(), QStringLiteral("Riparazione vetri"));
    EXPECT_EQ(w.Combo1->findText(QStringLiteral("Vetreria")), -1);
}

// A manual item for "Vetreria" and his deletion on two workstations: either
// halted inside its commit while the other starts, or both released
// together. Exactly one of them is done, and no row of the ledger
// names a supplier that is not registered.
TEST_F(ElenchiSostituiti, AManualItemAndTheDeletionOfItsSupplierAtOnceNeverLeaveAnItemWithoutItsSupplier)
{
    const auto voce = [] {
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return int(kComandoFallito);
        const QString nome = QStringLiteral("Vetreria");
        switch (RegistraScadenzaManuale(QStringLiteral("00002"), QStringLiteral("20240301"),
                                        QStringLiteral("Riparazione vetri"), Currency(80), nullptr, &nome)) {
        case EsitoNuovaScadenza::Registrata: return int(kComandoFatto);
        case EsitoNuovaScadenza::FornitoreCambiato: return int(kComandoRifiutato);
        case EsitoNuovaScadenza::ErroreArchivio: break;
        }
        return int(kComandoFallito);
    };
    const QString vetreria = QStringLiteral("Vetreria");
    const auto cancellazione = [&vetreria] { return CancellazioneFornitoreAltrove(QStringLiteral("00002"), &vetreria); };
    for (const Incrocio incrocio : kIncroci) {
        SCOPED_TRACE(static_cast<int>(incrocio));
        ChiudiStore();
        const auto [esito_voce, esito_cancellazione] = ComandiIncrociati(voce, cancellazione, incrocio, kComandoFallito);
        RiapriStore();
        EXPECT_TRUE((esito_voce == kComandoFatto && esito_cancellazione == kComandoRifiutato) ||
                    (esito_voce == kComandoRifiutato && esito_cancellazione == kComandoFatto))
            << "item " << esito_voce << ", deletion " << esito_cancellazione;
        for (const auto& [chiave, r] : Tutti<DatiScadenzaFornitore>(QStringLiteral("sf"))) {
            DatiFornitore f;
            EXPECT_TRUE(LeggiFornitore(QString::fromStdString(r.codice_fornitore), f))
                << "row " << chiave.toStdString() << " names supplier " << r.codice_fornitore;
        }
        // The next case begins with "Vetreria" registered and unused.
        Righe();
    }
}

} // namespace
} // namespace zp::test
