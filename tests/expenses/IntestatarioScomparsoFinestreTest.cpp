// The expense windows, filled as a user fills them, when what was chosen
// (the supplier, the account, the fund, or the owner shown at the choice of
// the unit) is deleted on another workstation before "&Registra", or while
// "&Registra" waits for the archives the deletion holds: one box says, in
// words, what is gone (the owner by the name the window showed; a person of
// the collective charge, which shows none, by his place in his unit); no
// second box; nothing is written and no number is taken.
#include "FixtureSpese.h"
#include "expenses/REGSPE.h"
#include "expenses/REGSPEFO.h"
#include "expenses/REGSPEIN.h"
#include "expenses/SpeseCollettive.h"
#include "support/ClicFinestra.h"
#include "support/AltraPostazione.h"
#include "support/ScritturaDuranteComando.h"
#include "support/Utente.h"
#include "suppliers/Fornitori.h"
#include "treasury/Tesoreria.h"
#include "units/ANNPROP.h"

#include <functional>
#include <memory>

namespace zp::test {
namespace {

using IntestatarioScomparsoFinestre = FixtureSpese;

struct FinestraScomparso {
    const char* nome;
    // Opens the window and fills it; the control "&Registra" is returned.
    std::function<QAbstractButton*(std::unique_ptr<QWidget>&)> compila;
    std::function<bool()> cancella; // on the other workstation
    const char* detto;
    // What the window still shows after the refusal (nothing to check when
    // empty).
    std::function<void(QWidget&)> resta = {};
};

// The person `codice` gone from the registry of the period while a unit
// still names him: the registry replaced on another workstation (an older
// one put back), which no deletion of the program leaves so.
bool TogliDalRegistro(const char* codice)
{
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("pp")), h) != 0) return false;
    const bool tolto = Cancella(h, QLatin1String(codice)) == 0;
    ChiudiArchivio(h);
    return tolto;
}

// REGSPECO filled as a user fills it: 50 on every unit for the intercom
// (60 % the owner, 40 % the tenant) or, with `voce`, another item.
REGSPECO& CollettivaCompilata(std::unique_ptr<QWidget>& f,
                              const QString& voce = QStringLiteral("Riparazione citofono"))
{
    auto* w = new REGSPECO;
    f.reset(w);
    utente::Attiva(w);
    utente::Sostituisci(w->Text1, QStringLiteral("10/03/2024"));
    utente::Sostituisci(w->text3, QStringLiteral("50"));
    utente::Sostituisci(w->Text2, QStringLiteral("Disinfestazione"));
    ScegliDallElenco(w->Combo1, voce);
    utente::Clic(w->Command3); // every unit
    EXPECT_EQ(w->List1->selectedItems().size(), 2);
    return *w;
}

// The collective charge refused keeps every unit chosen and what was typed.
void CollettivaIntatta(QWidget& f)
{
    auto& w = static_cast<REGSPECO&>(f);
    EXPECT_EQ(w.List1->selectedItems().size(), 2);
    EXPECT_EQ(w.Text2->text(), QStringLiteral("Disinfestazione"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Riparazione citofono"));
    EXPECT_EQ(w.Label9->text(), QStringLiteral("100,00"));
}

QString DettoScomparso(const char* chi)
{
    return QString::fromUtf8(chi) + QStringLiteral(" non risulta più registrato: nel frattempo è stato cancellato da "
                                                   "un'altra postazione, oppure gli archivi della gestione sono "
                                                   "stati sostituiti (ad esempio con il ripristino di un backup). "
                                                   "Nulla è stato registrato.");
}

TEST_F(IntestatarioScomparsoFinestre, WhatWasChosenAndIsDeletedMeanwhileIsToldInOneBox)
{
    Conto("00003", "Conto Nuovo");
    Fondo("Fondo vuoto");
    const auto spesa = [](std::unique_ptr<QWidget>& f) -> REGSPE& {
        auto* w = new REGSPE;
        f.reset(w);
        utente::Attiva(w);
        utente::Sostituisci(w->Text1, QStringLiteral("10/03/2024"));
        utente::Sostituisci(w->text3, QStringLiteral("120"));
        ScegliDallElenco(w->Combo1, QStringLiteral("Pulizia scale"));
        utente::Sostituisci(w->Text2, QStringLiteral("Pulizia marzo"));
        return *w;
    };
    const FinestraScomparso casi[] = {
        {"REGSPE, supplier",
         [&spesa](std::unique_ptr<QWidget>& f) -> QAbstractButton* {
             REGSPE& w = spesa(f);
             ScegliDallElenco(w.Combo3, QStringLiteral("Idraulica Rossi"));
             return w.Command1;
         },
         [] { return CancellaFornitore(QStringLiteral("00007")) == EsitoCancellazioneFornitore::Cancellato; },
         "Il fornitore \"Idraulica Rossi\""},
        {"REGSPE, account",
         [&spesa](std::unique_ptr<QWidget>& f) -> QAbstractButton* {
             REGSPE& w = spesa(f);
             Clicca(w.Option3);
             ScegliDallElenco(w.Combo4, QStringLiteral("Conto Nuovo"));
             return w.Command1;
         },
         [] { return CancellaConto(QStringLiteral("00003")) == EsitoConto::Fatto; }, "Il conto corrente \"Conto Nuovo\""},
        {"REGSPEFO, fund",
         [](std::unique_ptr<QWidget>& f) -> QAbstractButton* {
             auto* w = new REGSPEFO;
             f.reset(w);
             utente::Attiva(w);
             utente::Sostituisci(w->text1, QStringLiteral("10/03/2024"));
             utente::Sostituisci(w->text2, QStringLiteral("Rifacimento tetto"));
             ScegliDallElenco(w->combo1, QStringLiteral("Fondo vuoto"));
             utente::Sostituisci(w->text3, QStringLiteral("250"));
             return w->command1;
         },
         [] { return CancellaFondo(QStringLiteral("Fondo vuoto")) == EsitoFondo::Fatto; }, "Il fondo \"Fondo vuoto\""},
        // The unit given to another owner and its former owner deleted,
        // after the window showed him.
        {"REGSPEIN, owner",
         [](std::unique_ptr<QWidget>& f) -> QAbstractButton* {
             auto* w = new REGSPEIN;
             f.reset(w);
             utente::Attiva(w);
             utente::Sostituisci(w->Text1, QStringLiteral("10/03/2024"));
             ScegliDallElenco(w->Combo5, w->Combo5->itemText(1));
             EXPECT_EQ(w->Label14->text(), QStringLiteral("Verdi Luca"));
             ScegliDallElenco(w->Combo1, QStringLiteral("Riparazione citofono"));
             utente::Sostituisci(w->text3, QStringLiteral("100"));
             utente::Sostituisci(w->Text2, QStringLiteral("Citofono"));
             return w->command1;
         },
         [] {
             DatiUnita u;
             Prendi("edi", QStringLiteral("01002"), u);
             u.codice_proprietario = "00001";
             Metti("edi", QStringLiteral("01002"), u);
             return Elimina_nominativo(QStringLiteral("00003")) == UsoNominativo::Libero;
         },
         "Il nominativo \"Verdi Luca\""},
        // The collective charge shows no person before "&Registra": one
        // the registry no longer holds is named by his unit, the tenant of
        // the first unit, then (both gone) its owner, Rossi Mario, owner of
        // both units since the case above.
        {"REGSPECO, tenant",
         [](std::unique_ptr<QWidget>& f) -> QAbstractButton* { return CollettivaCompilata(f).Command1; },
         [] { return TogliDalRegistro("00002"); },
         "L'inquilino dell'unità \"Appartamento scala A piano 1 interno 3\"", CollettivaIntatta},
        {"REGSPECO, owner",
         [](std::unique_ptr<QWidget>& f) -> QAbstractButton* { return CollettivaCompilata(f).Command1; },
         [] { return TogliDalRegistro("00001"); },
         "Il proprietario dell'unità \"Appartamento scala A piano 1 interno 3\"", CollettivaIntatta},
    };
    const double cassa = SaldoCassa();
    for (const FinestraScomparso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<QWidget> finestra;
        QAbstractButton* registra = c.compila(finestra);
        ASSERT_NE(registra, nullptr);
        EXPECT_EQ(AltraPostazione([&c] {
                      MessaggiRegistrati m;
                      return c.cancella() ? 0 : 1;
                  }),
                  0);
        MessaggiRegistrati messaggi;
        utente::Clic(registra);
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{{DettoScomparso(c.detto), 48, QStringLiteral("Errore")}}));
        EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
        EXPECT_TRUE(Tutti<DatiScadenzaFornitore>("sf").empty());
        EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoConto>("mcc").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoFondo>("mfo").empty());
        EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
        EXPECT_EQ(SaldoCassa(), cassa);
        for (const char* contatore : {"mc", "sf", "sd", "mca", "mcc", "mfo"})
            EXPECT_EQ(Contatore(contatore), 0) << contatore;
        if (c.resta) c.resta(*finestra);
    }
}

// A tenant the registry no longer holds, of an item the owner bears whole:
// the tenant would be charged nothing, so the collective charge is made,
// the owner charged the whole amount, and nothing is said.
TEST_F(IntestatarioScomparsoFinestre, ATenantGoneWhoBearsNoShareStopsNoCollectiveCharge)
{
    Voce("Sostituzione serratura", TipoVoce_SpesaIndividuale, 100, 0);
    std::unique_ptr<QWidget> finestra;
    REGSPECO& w = CollettivaCompilata(finestra, QStringLiteral("Sostituzione serratura"));
    EXPECT_EQ(AltraPostazione([] {
                  MessaggiRegistrati m;
                  return TogliDalRegistro("00002") ? 0 : 1;
              }),
              0);
    MessaggiRegistrati messaggi;
    utente::Clic(w.Command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    std::vector<std::string> addebiti;
    for (const auto& [k, s] : Tutti<DatiScadenza>("sd"))
        addebiti.push_back(s.codice_unita + " " + s.codice_nominativo + " " + std::to_string(int(s.addebito)));
    EXPECT_EQ(addebiti, (std::vector<std::string>{"01001 00001 50", "01002 00003 50"}));
    for (const auto& [k, m] : Tutti<DatiMovimento>("mc")) {
        EXPECT_EQ(m.soggetto, TipoPagante_Proprietario);
        EXPECT_EQ(m.numero_scadenza_bis, "");
    }
    EXPECT_TRUE(w.List1->selectedItems().isEmpty());
}

// The collective charge reads every unit's owner at "&Registra"; he is
// deleted (his unit given to another owner) after that read, while the
// charge waits for the ledger the deletion holds. Read under the hold, he is
// found gone before any number is taken: nothing is written, no counter
// moves, and the box names him as the window read him.
TEST_F(IntestatarioScomparsoFinestre, AnOwnerDeletedWhileTheCollectiveChargeWaitsIsNamedAndTakesNoNumber)
{
    const double cassa = SaldoCassa();
    REGSPECO w;
    utente::Attiva(&w);
    utente::Sostituisci(w.Text1, QStringLiteral("10/03/2024"));
    utente::Sostituisci(w.text3, QStringLiteral("50"));
    utente::Sostituisci(w.Text2, QStringLiteral("Disinfestazione"));
    ScegliDallElenco(w.Combo1, QStringLiteral("Riparazione citofono"));
    utente::Clic(w.Command3); // every unit
    ASSERT_EQ(w.List1->selectedItems().size(), 2);
    MessaggiRegistrati messaggi;
    EXPECT_EQ(ScritturaDuranteComando(
                  [] {
                      DatiUnita u;
                      Prendi("edi", QStringLiteral("01002"), u);
                      u.codice_proprietario = "00001";
                      Metti("edi", QStringLiteral("01002"), u);
                      return Elimina_nominativo(QStringLiteral("00003")) == UsoNominativo::Libero;
                  },
                  [&w] { utente::Clic(w.Command1); }),
              0);
    EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{
                                       {DettoScomparso("Il nominativo \"Verdi Luca\""), 48, QStringLiteral("Errore")}}));
    EXPECT_TRUE(Tutti<DatiMovimento>("mc").empty());
    EXPECT_TRUE(Tutti<DatiScadenza>("sd").empty());
    EXPECT_TRUE(Tutti<DatiMovimentoCassa>("mca").empty());
    EXPECT_EQ(SaldoCassa(), cassa);
    for (const char* contatore : {"mc", "sd", "mca"}) EXPECT_EQ(Contatore(contatore), 0) << contatore;
    EXPECT_EQ(w.List1->selectedItems().size(), 2); // both still to charge
}

} // namespace
} // namespace zp::test
