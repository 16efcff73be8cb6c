// What the user sees in the windows of the dues when something is missing
// or fails: the archive error positions of a receipt, the persons of a unit
// read for a manual due, the window after a failed write, and the order of
// the message and the log when no credit is there to net.
#include "dues/FinestreScadenze.h"
#include "dues/FixtureScadenze.h"
#include "dues/RAGSCAD1.h"
#include "dues/REGINC.h"
#include "dues/REGSCAD2.h"
#include "shell/RegistroFinestre.h"
#include "storage/MESSAGG.h"
#include "support/ClicFinestra.h"

#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>
#include <functional>

namespace zp::test {
namespace {

// A record of an archive of the period deleted behind the window's back.
void TogliRecordScadenze(const char* breve, const char* chiave)
{
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0);
    Cancella(h, QLatin1String(chiave));
    ChiudiArchivio(h);
}

// An account movement already under `chiave`.
void MovimentoContoPreso(const char* chiave)
{
    DatiMovimentoConto preso;
    preso.codice_conto = "00001";
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("mcc")), h), 0);
    Scrivi(h, QLatin1String(chiave), preso, 0);
    ChiudiArchivio(h);
}

class FinestreScadenzeUtente : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        RegistraFinestreScadenze();
    }
    void TearDown() override
    {
        for (const char* nome : {"REGINC", "REGSCAD2", "RAGSCAD1"})
            delete Finestra(QLatin1String(nome));
        FixtureScadenze::TearDown();
    }
    template <class W> W* Apri(const char* nome)
    {
        auto* w = qobject_cast<W*>(MostraFinestra(QLatin1String(nome), Apertura::FinestraPropria));
        EXPECT_NE(w, nullptr);
        if (w) MostraPerClic(w);
        return w;
    }
    static void Togli(const char* breve)
    {
        const QString nome = NomeArchivio(QLatin1String(breve));
        for (const char* estensione : {".ISM", ".ISD", ".ISF"})
            QFile::remove(nome + QLatin1String(estensione));
    }
};

// The positions a receipt's archive errors show, as the user reads them in
// the error box after "&Registra".
struct GuastoRicevuta {
    const char* nome;
    std::function<void()> guasto; // done after the account is chosen
    const char* posizione;        // nullptr: `detto` is said instead, alone
    const char* detto = nullptr;
};

class PosizioniIncasso : public FinestreScadenzeUtente, public ::testing::WithParamInterface<GuastoRicevuta> {};

TEST_P(PosizioniIncasso, AReceiptReportsItsArchiveErrorsAtItsOwnPositions)
{
    const GuastoRicevuta& c = GetParam();
    MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
    ImpostaContatore(arch_pr, QStringLiteral("sd"), 1);
    auto* w = Apri<REGINC>("REGINC");
    ASSERT_NE(w, nullptr);
    ScriviNelCampo(w->Text2, QStringLiteral("1"));
    QTest::keyClick(w->Text2, Qt::Key_Tab);
    ASSERT_EQ(w->Label3->text(), QStringLiteral("Rossi Mario"));
    ScegliScrivendo(w->Combo4, QStringLiteral("Banca Sella"));
    c.guasto();
    MessaggiRegistrati m;
    Clicca(w->Command1);
    const QString testi = m.testi().join(QLatin1Char('|'));
    if (c.posizione)
        EXPECT_TRUE(testi.contains(QRegularExpression(QStringLiteral("Posizione:\\s*") + QLatin1String(c.posizione) +
                                                      QStringLiteral("\\b"))))
            << testi.toStdString();
    else
        EXPECT_EQ(m.testi(), QStringList{QString::fromUtf8(c.detto)});
    // Nothing of the receipt stays: the due is still open.
    DatiScadenza due;
    ASSERT_TRUE(Prendi("sd", QStringLiteral("00000001"), due));
    EXPECT_EQ(due.saldata, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Guasti, PosizioniIncasso,
    ::testing::Values(GuastoRicevuta{"counter_mca_missing", [] { TogliRecordScadenze("pr", "mca"); },
                                    "8105"},
                      GuastoRicevuta{"counter_mcc_missing", [] { TogliRecordScadenze("pr", "mcc"); },
                                    "8008"},
                      // Every key tried taken: said in words, in one box.
                      GuastoRicevuta{"movement_keys_taken",
                                    [] {
                                        MovimentoContoPreso("00000001");
                                        MovimentoContoPreso("00001001");
                                    },
                                    nullptr,
                                    "Impossibile registrare: nell'archivio \"mov. conti correnti\" i numeri "
                                    "\"00000001\" e \"00001001\" dati dal contatore (ognuno 1000 oltre il "
                                    "precedente) sono già usati da altri dati, scritti oltre il contatore (a mano, o "
                                    "lasciati da una vecchia copia dell'archivio). L'operazione non è stata eseguita: "
                                    "nessun dato è stato scritto. Ripetendola, il contatore darà un numero "
                                    "successivo."},
                      // Gone since it was chosen (another workstation, a restore): said in words.
                      GuastoRicevuta{"account_gone", [] { TogliRecordScadenze("cc", "00001"); }, nullptr,
                                     "Il conto corrente \"Banca Sella\" non risulta più registrato: nel frattempo "
                                     "è stato cancellato da un'altra postazione, oppure gli archivi della gestione "
                                     "sono stati sostituiti (ad esempio con il ripristino di un backup). Nulla è "
                                     "stato registrato."}),
    [](const ::testing::TestParamInfo<GuastoRicevuta>& i) { return std::string(i.param.nome); });

// The persons of the chosen unit are read as the unit names them, an empty
// code too: the user is told that such a person is missing, and its option
// stays unavailable.
struct PersoneDellUnita {
    const char* nome;
    std::function<void(DatiUnita&)> unita;
    int mancanti;    // "Il nominativo non risulta più registrato" shown
    bool opzioni[4]; // Option1..Option4 available
};

class PersoneScadenzaManuale : public FinestreScadenzeUtente,
                               public ::testing::WithParamInterface<PersoneDellUnita> {};

TEST_P(PersoneScadenzaManuale, AManualDueReadsEveryPersonTheUnitNames)
{
    const PersoneDellUnita& c = GetParam();
    rec_condo.numero_edifici = 1;
    rec_condo.unita_per_edificio[1] = 1;
    DatiUnita u;
    u.codice_edificio = "01";
    u.descrizione = "Negozio";
    u.codice_proprietario = "00001";
    c.unita(u);
    Metti("edi", QStringLiteral("01001"), u);
    auto* w = Apri<REGSCAD2>("REGSCAD2");
    ASSERT_NE(w, nullptr);
    MessaggiRegistrati m;
    ScegliScrivendo(w->Combo1, w->Combo1->itemText(0));
    int mancanti = 0;
    for (const QString& t : m.testi())
        mancanti += t == QStringLiteral("Il nominativo non risulta più registrato");
    EXPECT_EQ(mancanti, c.mancanti) << m.testi().join(QLatin1Char('|')).toStdString();
    const QRadioButton* opzioni[4] = {w->Option1, w->Option2, w->Option3, w->Option4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(opzioni[i]->isEnabled(), c.opzioni[i]) << "Option" << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Unita, PersoneScadenzaManuale,
    ::testing::Values(PersoneDellUnita{"owner_alone", [](DatiUnita&) {}, 0, {true, false, false, false}},
                      PersoneDellUnita{"owner_and_tenant", [](DatiUnita& u) { u.codice_inquilino = "00002"; }, 0,
                                   {true, true, false, false}},
                      PersoneDellUnita{"change_of_tenant_without_previous",
                                   [](DatiUnita& u) {
                                       u.subentro_inquilino = 1;
                                       u.codice_nuovo_inquilino = "00002";
                                   },
                                   1, {true, true, false, false}},
                      PersoneDellUnita{"change_of_tenant_without_new",
                                   [](DatiUnita& u) {
                                       u.subentro_inquilino = 1;
                                       u.codice_inquilino = "00002";
                                   },
                                   1, {true, false, false, true}},
                      PersoneDellUnita{"change_of_owner_without_previous",
                                   [](DatiUnita& u) {
                                       u.codice_proprietario.clear();
                                       u.subentro_proprietario = 1;
                                       u.codice_nuovo_proprietario = "00001";
                                   },
                                   1, {true, false, false, false}}),
    [](const ::testing::TestParamInfo<PersoneDellUnita>& i) { return std::string(i.param.nome); });

// A manual due whose write fails is reported, and the window is made ready
// for the next due as after a registration.
TEST_F(FinestreScadenzeUtente, AManualDueWhoseWriteFailsLeavesTheWindowReady)
{
    rec_condo.numero_edifici = 1;
    rec_condo.unita_per_edificio[1] = 1;
    DatiUnita u;
    u.codice_edificio = "01";
    u.descrizione = "Negozio";
    u.codice_proprietario = "00001";
    u.codice_inquilino = "00002";
    Metti("edi", QStringLiteral("01001"), u);
    auto* w = Apri<REGSCAD2>("REGSCAD2");
    ASSERT_NE(w, nullptr);
    ScriviNelCampo(w->text1, QStringLiteral("10022024"));
    ScriviNelCampo(w->text2, QStringLiteral("Spese legali"));
    ScriviNelCampo(w->text3, QStringLiteral("120"));
    ScegliScrivendo(w->Combo1, w->Combo1->itemText(0));
    Clicca(w->Option2);
    ASSERT_TRUE(w->Option2->isChecked());
    Togli("sd");
    MessaggiRegistrati m;
    Clicca(w->command1);
    EXPECT_TRUE(m.testi().join(QLatin1Char('|')).contains(QStringLiteral("Posizione:")))
        << m.testi().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->Combo1->currentText().isEmpty());
    EXPECT_TRUE(w->text2->text().isEmpty());
    EXPECT_EQ(w->text3->valore(), Currency());
    for (QLabel* nome : w->Nomi)
        EXPECT_TRUE(nome->text().isEmpty());
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w->text2);
    EXPECT_EQ(w->text1->Testo(), QStringLiteral("10/02/2024"));
}

// With no credit to net, the message comes before the log is written and
// the focus stays where it was; after a run that netted credits, the log is
// there before "Operazione terminata" and the focus goes to "&Annulla". The
// window shows no progress bar.
struct CasoCreditoNettato {
    const char* nome;
    bool credito;
    const char* messaggio;
    bool log_prima; // the log is written when the message shows
    bool fuoco_annulla;
};

class OrdineCompensazione : public FinestreScadenzeUtente,
                            public ::testing::WithParamInterface<CasoCreditoNettato> {};

TEST_P(OrdineCompensazione, NettingCreditsShowsTheMessageAndTheLogInTheirOrder)
{
    const CasoCreditoNettato& c = GetParam();
    if (c.credito) {
        MettiRiga("00000001", Riga("00001", "20240101", "Saldo", TipoScadenza_SaldoPrecedenteProprietario, 0, 100));
        MettiRiga("00000002", Riga("00001", "20240301", "Rata", TipoScadenza_RataPreventivo, 150));
    }
    auto* w = Apri<RAGSCAD1>("RAGSCAD1");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->findChildren<QProgressBar*>().isEmpty());
    ScriviNelCampo(w->text1, QStringLiteral("01032024"));
    ScriviNelCampo(w->text2, QStringLiteral("Rata ridotta"));
    std::vector<std::pair<QString, QString>> visti; // message, log when it shows
    ImpostaRispostaMessaggio([&](const QString& testo, int16_t stile, const QString&) {
        visti.emplace_back(testo, w->Text3->toPlainText());
        return static_cast<int16_t>(stile == 292 ? 6 : 1);
    });
    Clicca(w->command1);
    ImpostaRispostaMessaggio(nullptr);
    ASSERT_EQ(visti.size(), 2u); // the question, then the closing message
    EXPECT_EQ(visti[1].first, QString::fromUtf8(c.messaggio));
    EXPECT_EQ(!visti[1].second.isEmpty(), c.log_prima) << visti[1].second.toStdString();
    EXPECT_TRUE(w->Text3->toPlainText().endsWith(QStringLiteral("Operazione terminata\n")));
    EXPECT_EQ(QApplication::focusWidget() == w->Command2, c.fuoco_annulla);
    EXPECT_EQ(QApplication::focusWidget() == w->command1, !c.fuoco_annulla);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, OrdineCompensazione,
    ::testing::Values(CasoCreditoNettato{"no_credit", false,
                                        "Non risulta nessun saldo a credito della precedente gestione", false, false},
                      CasoCreditoNettato{"a_credit_netted", true, "Operazione terminata", true, true}),
    [](const ::testing::TestParamInfo<CasoCreditoNettato>& i) { return std::string(i.param.nome); });

} // namespace
} // namespace zp::test
