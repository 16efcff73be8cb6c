// The consolidation window: its state at the opening, the checks and
// questions in their order, the messages after a run or a failure, and the
// refusal of a second run.
#include "closing/AperturaGestione.h"
#include "support/ArchivioGrezzo.h"
#include "closing/CONSOL.h"
#include "closing/Consolidamento.h"
#include "closing/FinestreChiusura.h"

#include "AperturaArchivi.h"
#include "condominium/PianoRate.h"
#include "platform/widgets/CampoData.h"
#include "shell/RegistroFinestre.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiScadenzaFornitore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <memory>

using namespace zp;
using Msg = zp::test::MessaggioRegistrato;
using zp::test::LeggiApertura;
using zp::test::ApriGestione2026;
using zp::test::ScriviApertura;

namespace {

// The first question of a run, asked only once the checks on next period, dates and percentages
// have passed. Meeting it in the list of messages therefore proves that the input was accepted.
const Msg kConsolUnaVolta{QStringLiteral("Il consolidamento può essere effettuato una sola volta. Confermare "
                                         "l'operazione."),
                          292, QStringLiteral("Attenzione")};
const Msg kConsolBackup{QStringLiteral("Sono state effettuate le copie di backup?"), 292,
                        QStringLiteral("Attenzione")};
const Msg kConsolFatto{QStringLiteral("Operazione effettuata"), 64, QString()};

// Each test drives one CONSOL window, held in w, and calls Consolidamento() directly. The outcome
// is read from three places: the messages recorded, the rows in the next period and the mark given
// by GestioneConsolidata().
class ConsolTest : public test::AperturaPeriodo {
public:
    // The base fixture comes first, because the records are written into the archives it prepares.
    // Supplier and account are written before a test calls ApriSuccessiva(), so the next period
    // opens with them; an account added later is missing there.
    void SetUp() override
    {
        test::AperturaPeriodo::SetUp();
        rec_condo = DatiCondominio{};
        rec_condo.numero_edifici = 1;
        test::FornitoreAlfaApertura();
        DatiContoCorrente c{};
        c.descrizione = "Banca";
        ScriviApertura("cc", QStringLiteral("00050"), c);
    }
    // The window is destroyed before the base fixture takes down the state it was opened on.
    void TearDown() override
    {
        w.reset();
        test::AperturaPeriodo::TearDown();
    }
    // Call it before Apri() where the window's opening state matters: whether the conversion is
    // ticked and locked is settled when the window is built. A failed ASSERT here leaves this
    // helper only, and the calling test goes on, marked as failed.
    void ApriSuccessiva()
    {
        ASSERT_TRUE(ApriGestione2026());
    }
    // Boxes shown while the window opens are wiped by azzera(), so a test then sees only those of
    // the run. A test about the opening boxes has to build the window itself. On a second call the
    // new window is built before the old one is destroyed.
    void Apri()
    {
        w = std::make_unique<CONSOL>();
        w->show();
        QApplication::processEvents();
        messaggi.azzera();
    }
    // Setting the text alone does not fill the other dates; UscitaPrimaRata(), called here in
    // place of the user leaving the field, works them out from the first.
    void PrimaRata(const char* data)
    {
        w->Piano->Text200()->ImpostaTesto(QString::fromLatin1(data));
        w->Piano->UscitaPrimaRata();
    }
    // The list starts from 1 and its index from 0, so 4 instalments are index 3. SceltaNumero()
    // also empties the dates, hence Numero() must come before PrimaRata().
    void Numero(int n)
    {
        w->Piano->Combo1()->setCurrentIndex(n - 1);
        w->Piano->SceltaNumero();
    }
    std::unique_ptr<CONSOL> w;
};

TEST_F(ConsolTest, OpensWithOneInstalmentAndTheListsToCarry)
{
    Apri();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consolidamento gestione"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Saldo precedente gestione"));
    EXPECT_EQ(w->Piano->Combo1()->currentText(), QStringLiteral("1"));
    EXPECT_TRUE(w->Piano->Rata(1)->isEnabled());
    EXPECT_FALSE(w->Piano->Rata(2)->isEnabled());
    EXPECT_FALSE(w->Piano->Perc(1)->isEnabled());
    EXPECT_TRUE(w->Piano->CasellaUguali()->isChecked());
    EXPECT_EQ(w->Piano->CasellaUguali()->objectName(), QStringLiteral("Check3"));
    EXPECT_FALSE(w->Check10->isChecked());
    EXPECT_EQ(w->Check10->text(), QStringLiteral("Arrotonda importi ad 1 Euro"));
    EXPECT_TRUE(w->Check2->isChecked());
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_FALSE(w->Check4->isVisible()); // a euro period
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    EXPECT_EQ(w->Combo2->count(), 1);
    // Both lists hold the archive keys of the records written by SetUp(), not their descriptions.
    EXPECT_EQ(w->Combo2->itemText(0), QStringLiteral("00055"));
    EXPECT_EQ(w->Combo3->itemText(0), QStringLiteral("00050"));

    // Four instalments from 31 January, a month apart; a new number empties them.
    Numero(4);
    // March goes back to 31 after the shorter February: each date is counted from the first one,
    // not from the one before it.
    PrimaRata("31/01/2016");
    EXPECT_EQ((QStringList{w->Piano->Rata(1)->Testo(), w->Piano->Rata(2)->Testo(), w->Piano->Rata(3)->Testo(),
                           w->Piano->Rata(4)->Testo()}),
              (QStringList{"31/01/2016", "28/02/2016", "31/03/2016", "30/04/2016"}));
    Numero(3);
    EXPECT_EQ(w->Piano->Rata(1)->Data(), QString());
}

// No next period is open here, so the conversion stays a free choice and the caption follows the
// box both ways. The period is set to lire before Apri(), which reads it.
TEST_F(ConsolTest, ALiraPeriodShowsTheConversionWhichSetsTheRoundingCaption)
{
    gestione_euro = 0;
    Apri();
    EXPECT_TRUE(w->Check4->isVisible());
    EXPECT_EQ(w->Check10->text(), QStringLiteral("Arrotonda importi alle 1000 Lire"));
    w->Check4->setChecked(true);
    EXPECT_EQ(w->Check10->text(), QStringLiteral("Arrotonda importi ad 1 Euro"));
    w->Check4->setChecked(false);
    EXPECT_EQ(w->Check10->text(), QStringLiteral("Arrotonda importi alle 1000 Lire"));
}

// The refusals are met in the order in which the run checks them, each with exactly one box. A
// single window serves throughout.
TEST_F(ConsolTest, RefusalsBeforeAnythingIsWritten)
{
    // No next period.
    Apri();
    EXPECT_FALSE(w->Consolidamento());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{{QStringLiteral("Gli archivi della gestione successiva non "
                                                                     "sono stati aperti."),
                                                      48, QStringLiteral("Errore")}}));
    // The window stays the one opened without a next period: the run looks for it at each attempt,
    // so opening it now is enough to get past the first refusal.
    ApriSuccessiva();

    // Three instalments, the third date missing: also without the dues.
    Numero(3);
    PrimaRata("31/01/2026");
    // PrimaRata() has just filled all three dates, so the third is emptied by hand.
    w->Piano->Rata(3)->ImpostaTesto(QString());
    w->Check2->setChecked(false);
    messaggi.azzera();
    EXPECT_FALSE(w->Consolidamento());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<Msg>{{QStringLiteral("La data inserita non è valida"), 48, QStringLiteral("Errore")}}));
    EXPECT_EQ(w->focusWidget(), w->Piano->Rata(3));
    w->Check2->setChecked(true);

    // Percentages: summed exactly.
    PrimaRata("31/01/2026");
    // The typed percentages count only with equal instalments switched off; it is switched on
    // again before the questions are tried.
    w->Piano->ImpostaRateUguali(false);
    // The refused sums include some that rounding would let through: 50,4 + 50,4 is 100,8 but 50 +
    // 50 once rounded, and 40,4 + 59,8 is 100,2 but 40 + 60. Three times 33.33 is 99.99 and is
    // refused too, so there is no tolerance.
    const struct {
        const char* p1;
        const char* p2;
        const char* p3;
        bool accettata;
    } casi[] = {
        {"50", "30", "20", true},
        {"33,33", "33,33", "33,34", true},
        {"33.33", "33.33", "33.33", false},
        {"50,4", "50,4", "0", false},
        // The sum is exact: 100,2 is refused, 33,5 + 33,5 + 33 is 100.
        {"40,4", "59,8", "0", false},
        {"33,5", "33,5", "33", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.p1) + " " + c.p2 + " " + c.p3);
        w->Piano->Perc(1)->setText(QString::fromLatin1(c.p1));
        w->Piano->Perc(2)->setText(QString::fromLatin1(c.p2));
        w->Piano->Perc(3)->setText(QString::fromLatin1(c.p3));
        messaggi.azzera();
        messaggi.rispondi(7); // No to the first question
        // False in every case, since an accepted sum is stopped by the No just prepared. Only the
        // box shown tells the two apart.
        EXPECT_FALSE(w->Consolidamento());
        const Msg atteso = c.accettata ? kConsolUnaVolta
                                       : Msg{QStringLiteral("La somma delle percentuali delle rate inserite "
                                                            "manualmente non è uguale a 100%"),
                                             48, QString()};
        EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{atteso}));
    }

    // Every question answered Yes but the backup one.
    w->Piano->ImpostaRateUguali(true);
    messaggi.azzera();
    // The answers are used in order: 6 is Yes to the first question, 7 is No to the backup one.
    messaggi.rispondi({6, 7});
    EXPECT_FALSE(w->Consolidamento());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{kConsolUnaVolta, kConsolBackup}));
    EXPECT_EQ(test::ContaApertura("sf"), 0);
    EXPECT_FALSE(GestioneConsolidata());
}

TEST_F(ConsolTest, LireIntoAEuroPeriodAreConvertedWithoutChoice)
{
    gestione_euro = 0;
    ApriSuccessiva(); // a new period is in euro
    Apri();
    EXPECT_TRUE(w->Check4->isChecked());
    EXPECT_FALSE(w->Check4->isEnabled());
    EXPECT_EQ(w->Check10->text(), QStringLiteral("Arrotonda importi ad 1 Euro"));
}

// The next period's record is rewritten in lire before the window opens. No instalment date is
// entered, yet the conversion box is the only one shown: this check comes before the one on the
// dates and before the questions.
TEST_F(ConsolTest, ConvertingIntoALiraPeriodIsRefused)
{
    gestione_euro = 0;
    ApriSuccessiva();
    DatiGestione g = GestioneApertura("02");
    g.importi_euro = 0;
    ScriviApertura("ges", QStringLiteral("1"), g, "02");
    Apri();
    w->Check4->setChecked(true);
    EXPECT_FALSE(w->Consolidamento());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<Msg>{{QStringLiteral("La gestione successiva non è in Euro. Gli importi non possono "
                                                "essere convertiti in Euro"),
                                 48, QStringLiteral("Errore")}}));
}

TEST_F(ConsolTest, ARunEndsWithItsMessageAndASecondRunIsRefused)
{
    ApriSuccessiva();
    // An account added after the opening: the next period cannot take it.
    DatiContoCorrente c{};
    c.descrizione = "Posta";
    ScriviApertura("cc", QStringLiteral("00059"), c);
    Apri();
    PrimaRata("31/01/2026");
    // No answers are prepared, and the run still gets through both questions. The account missing
    // from the next period does not stop it: it is listed in a box of its own before the final
    // one.
    EXPECT_TRUE(w->Consolidamento());
    const Msg mancanti{QStringLiteral("Nella gestione successiva non sono registrati, e il loro saldo non è stato "
                                      "riportato:\r\nConto corrente: Posta"),
                       48, QStringLiteral("Attenzione")};
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{kConsolUnaVolta, kConsolBackup, mancanti, kConsolFatto}));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->ProgressBar1->value(), w->ProgressBar1->maximum());
    EXPECT_EQ(LeggiApertura<DatiScadenzaFornitore>("sf").begin()->second.importo_dovuto, 80);
    EXPECT_TRUE(GestioneConsolidata());

    // Again: the warning first; Yes, and the carried rows stop it.
    Apri();
    PrimaRata("31/01/2026");
    EXPECT_FALSE(w->Consolidamento());
    ASSERT_EQ(messaggi.conta(), 2);
    EXPECT_EQ(messaggi.messaggi()[0].titolo, QStringLiteral("ATTENZIONE"));
    EXPECT_EQ(messaggi.messaggi()[0].stile, 292);
    EXPECT_EQ(messaggi.messaggi()[1].stile, 48);
    // Still the single row of the first run: the refusal came before anything was added.
    EXPECT_EQ(test::ContaApertura("sf"), 1);

    // No to the warning ends it at once.
    messaggi.azzera();
    // The refused run left the window open, so the same one can be tried again.
    messaggi.rispondi(7);
    EXPECT_FALSE(w->Consolidamento());
    EXPECT_EQ(messaggi.conta(), 1);
}

TEST_F(ConsolTest, AFailedRunSaysSoAndLeavesThePeriodUnmarked)
{
    ApriSuccessiva();
    // The archive is taken from period "02", the one the run writes into; the current period keeps
    // its own.
    const QString cas = NomeArchivio(QStringLiteral("cas"), codice_condominio, QStringLiteral("02"));
    for (const char* estensione : {".ISM", ".ISD", ".ISF"})
        QFile::remove(cas + QLatin1String(estensione));
    Apri();
    PrimaRata("31/01/2026");
    EXPECT_FALSE(w->Consolidamento());
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_TRUE(messaggi.ultimo().testo.startsWith(QStringLiteral("Il consolidamento non è stato effettuato")));
    EXPECT_FALSE(messaggi.testi().contains(QStringLiteral("Operazione effettuata")));
    EXPECT_FALSE(GestioneConsolidata());
    // No supplier's row remains in the next period, so a failed run can be repeated without
    // carrying a balance twice.
    EXPECT_EQ(test::ContaApertura("sf"), 0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ConsolTest, ListsNotReadToTheirEndStopTheRun)
{
    // An account that cannot be read: it would not be carried.
    ApriSuccessiva();
    DatiContoCorrente c{};
    c.descrizione = "Posta";
    ScriviApertura("cc", QStringLiteral("00059"), c);
    // The record keeps its key but its content can no longer be read. The expected 1 is the number
    // of rows changed, which proves that the record was there to spoil.
    ASSERT_EQ(test::SqlSuArchivio(NomeArchivio(QStringLiteral("cc")) + QStringLiteral(".ISM"),
                                  "UPDATE records SET data = x'01FFFF' WHERE pk = '00059'"),
              1);

    // Built without Apri(), which would wipe the reading error shown by the constructor.
    w = std::make_unique<CONSOL>();
    ASSERT_FALSE(messaggi.vuoto());
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("lettura dati")));
    // The account read before the spoiled one, 00050, stays in the list. A list that looks filled
    // may thus be incomplete, which is why the run must refuse.
    EXPECT_EQ(w->Combo3->count(), 1);
    w->show();
    messaggi.azzera();
    PrimaRata("31/01/2026");
    EXPECT_FALSE(w->Consolidamento());
    // One box only: the refusal comes before the first question.
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.ultimo().testo.startsWith(QStringLiteral("Gli archivi dei fornitori")));
    EXPECT_FALSE(GestioneConsolidata());
    EXPECT_EQ(test::ContaApertura("sf"), 0);
}

TEST_F(ConsolTest, TheMenuCommandOpensItModally)
{
    EXPECT_TRUE(test::MostrataModale<CONSOL>(QStringLiteral("CONSOL")));
    // Once the modal window has closed, no window is left registered under its name.
    EXPECT_EQ(Finestra(QStringLiteral("CONSOL")), nullptr);
}

} // namespace
