/*
 * Drives the opening choice window, SCELTA, against real archives in a temporary folder and checks
 * which condominiums and periods it offers and what pressing OK leaves behind. The fixture builds
 * the folder, the main window and the open registry. A test then writes the www file, constructs
 * SCELTA, which reads it at once, and acts on its widgets as a user would. Results are read from
 * program-wide variables such as codice_condominio and arch_pr, from the main window's label and
 * menu, and from the files. Those variables outlive a test, so set-up and tear-down, and the loops
 * over cases, must put them back.
 */
#include <gtest/gtest.h>

#include "ArchiviProva.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/BarraMenu.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/PASS.h"
#include "mainwindow/Password.h"
#include "mainwindow/SCELTA.h"
#include "mainwindow/SUGGER9.h"
#include "maintenance/Manutenzione.h"
#include "storage/Archivi.h"
#include "storage/FileRR.h"
#include "storage/QRB1.h"
#include "support/AltraPostazione.h"
#include "support/ArchiviAltrove.h"
#include "support/ClicFinestra.h"
#include "support/InvioAiMessaggi.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

using zp::test::Condominio;
using zp::test::Gestione;

// Returns the texts in display order, so comparing with an expected list checks content, order and
// count together; an empty combo gives an empty list.
QStringList Voci(const QComboBox* combo)
{
    QStringList voci;
    for (int i = 0; i < combo->count(); ++i)
        voci << combo->itemText(i);
    return voci;
}

// A data directory with three condominiums, the main window, the registry
// open as the start-up leaves it, and the end of the program intercepted.
class Scelta : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body, but TearDown still runs, so the
    // clean-up has to cope with a set-up that stopped half way.
    void SetUp() override
    {
        zp::cartella_dati = cartella;
        ASSERT_TRUE(zp::PreparaArchiviIniziali(cartella));
        // Sorted by description these come out as 002, 003, 001, so a list left in code order
        // would not pass. The trailing 1 on 003 sets the condominium kind, on which the c4 menu
        // entry depends.
        Condominio(cartella, "001", "Via Roma 12");
        Condominio(cartella, "002", "Condominio Aurora");
        Condominio(cartella, "003", "Parco dei Tigli", 1);
        // Code 03 is left out on purpose of the list: a scan that stopped at the first gap would
        // lose 04. Condominium 001 gets no period at all, which gives the tests an empty period
        // list.
        Gestione(cartella, "002", "01", "Gestione 2013");
        Gestione(cartella, "002", "02", "Gestione 2014");
        Gestione(cartella, "002", "04", "Gestione 2016");
        Gestione(cartella, "003", "01", "Gestione 2015", 1.0);
        // The notice has been dismissed for good unless a test says otherwise.
        zp::ScriviPrimoValore(cartella + QStringLiteral("sugg9.dat"), QStringLiteral("n"));

        principale = std::make_unique<zp::MDIForm1>();
        zp::Apri_condo();
        ASSERT_EQ(zp::stato_archivi, 0);
        // These are globals of the program and may still hold what an earlier test in the same
        // process chose; tests that expect "nothing opened" rely on 0 and empty here.
        zp::arch_pr = 0;
        zp::codice_condominio.clear();
        zp::codice_gestione.clear();
        // The hook only counts, so control returns to the caller and the code after a request to
        // end the program goes on running. Tests can therefore also check what must not happen
        // afterwards.
        zp::Imposta_fine_programma([this](int) { ++fine; });
    }

    void TearDown() override
    {
        // The hook captures this fixture, so it has to be removed before the fixture is destroyed.
        zp::Imposta_fine_programma(nullptr);
        // A zero handle means that no period's counters are open. Tests that press OK successfully
        // leave an open one here, and it is closed before the temporary folder goes away.
        if (zp::arch_pr != 0)
            zp::ChiudiArchivio(zp::arch_pr);
        zp::arch_pr = 0;
        zp::ChiudiArchivio(zp::arch_condo);
        // The notice window is a top-level widget that the fixture holds no pointer to, so it is
        // found by type. topLevelWidgets returns a list by value, which makes deleting inside the
        // loop possible without disturbing the iteration.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<zp::SUGGER9*>(w))
                delete w;
        principale.reset();
    }

    // Must be called before SCELTA is constructed, because the window reads the preselected
    // description in its constructor.
    void Www(const QString& descrizione)
    {
        zp::ScriviPrimoValore(cartella + QStringLiteral("www"), descrizione);
    }

    // An entry that cannot be found counts as unavailable, so a false result does not tell
    // "disabled" from "absent"; a true result needs both the entry and its enabled state.
    bool VoceC4Disponibile() const
    {
        QAction* voce = zp::TrovaVoceMenu(principale->Menu1(), QStringLiteral("mc"), QStringLiteral("c4"));
        return voce != nullptr && voce->isEnabled();
    }

    // Declared before cartella because members are initialised in declaration order and cartella
    // is built from its path. File names are appended to cartella directly, so the path has to end
    // with a separator.
    zp::test::TempDir dir;
    const QString cartella = QString::fromStdString(dir.path());
    std::unique_ptr<zp::MDIForm1> principale;
    // Exists before SetUp runs, so a box shown during set-up would be recorded too and would upset
    // the tests that expect no message.
    zp::test::MessaggiRegistrati messaggi;
    int fine = 0;
};

// Covers the two linked lists: combo2 shows the period descriptions and the hidden Combo3 holds
// their codes at the same positions, so index 2 stands for "Gestione 2016" in one and "04" in the
// other.
TEST_F(Scelta, ListsTheCondominiumsByDescriptionAndPreselectsTheOneInWww)
{
    Www(QStringLiteral("Condominio Aurora"));
    zp::SCELTA scelta;
    EXPECT_EQ(scelta.windowTitle(), QStringLiteral("Scelte iniziali"));
    // The free codes of the registry are not offered.
    EXPECT_EQ(Voci(scelta.combo1),
              (QStringList{QStringLiteral("Condominio Aurora"), QStringLiteral("Parco dei Tigli"),
                           QStringLiteral("Via Roma 12")}));
    EXPECT_EQ(scelta.combo1->currentText(), QStringLiteral("Condominio Aurora"));
    // Periods 01, 02 and 04: the gap is skipped, the last one selected.
    EXPECT_EQ(Voci(scelta.combo2), (QStringList{QStringLiteral("Gestione 2013"), QStringLiteral("Gestione 2014"),
                                                QStringLiteral("Gestione 2016")}));
    EXPECT_EQ(Voci(scelta.Combo3), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04")}));
    EXPECT_EQ(scelta.combo2->currentText(), QStringLiteral("Gestione 2016"));
    EXPECT_FALSE(scelta.Combo3->isVisibleTo(&scelta));
    EXPECT_TRUE(messaggi.vuoto());

    // Another condominium rebuilds the period list from scratch.
    scelta.combo1->setCurrentIndex(1);
    EXPECT_EQ(Voci(scelta.combo2), QStringList{QStringLiteral("Gestione 2015")});
    EXPECT_EQ(scelta.combo2->currentIndex(), 0);
    // A condominium without any period: the list stays empty.
    scelta.combo1->setCurrentIndex(2);
    EXPECT_EQ(scelta.combo2->count(), 0);
}

// With 05 renamed to capitals and 06 lacking its record, the last usable period is 05. The window
// must therefore select "Gestione 2017", neither falling back to 04 nor offering an entry for 06.
TEST_F(Scelta, APeriodArchiveNamedInOtherLetterCaseIsListedAndADamagedOneIsNot)
{
    // Period 05 copied from elsewhere with its name in capitals.
    Gestione(cartella, "002", "05", "Gestione 2017");
    for (const char* estensione : {".ISM", ".ISD", ".ISF"})
        ASSERT_TRUE(QFile::rename(cartella + QStringLiteral("00205ges") + QString::fromLatin1(estensione),
                                  cartella + QStringLiteral("00205GES") + QString::fromLatin1(estensione)));
    // Period 06 without its period record.
    zp::test::ScriviRecord(cartella + QStringLiteral("00206ges"), "2", zp::DatiGestione{});
    Www(QStringLiteral("Condominio Aurora"));
    zp::SCELTA scelta;
    EXPECT_EQ(Voci(scelta.Combo3),
              (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("05")}));
    EXPECT_EQ(scelta.combo2->currentText(), QStringLiteral("Gestione 2017"));
    EXPECT_TRUE(messaggi.vuoto());
}

// The periods of the condominium chosen are those in the folder when it is
// chosen: another workstation opens period 05 of "Condominio Aurora" and
// then deletes its period 02 while the window is open.
TEST_F(Scelta, ThePeriodsListedAreThoseAnotherWorkstationLeftWhenTheCondominiumIsChosen)
{
    Www(QStringLiteral("Condominio Aurora"));
    zp::SCELTA scelta;
    zp::test::MostraPerClic(&scelta);
    // One change made by the other workstation and the period codes expected after it. The
    // function returns 0 for success, which is what the loop asserts.
    struct Passo {
        const char* nome;
        std::function<int()> altra_postazione;
        QStringList periodi;
    };
    // The steps build on each other: the first turns 01, 02, 04 into 01, 02, 04, 05, and the
    // second removes 02 from that result, leaving 01, 04, 05. Their order cannot be changed.
    const Passo passi[] = {
        {"period 05 opened",
         [this] {
             Gestione(cartella, "002", "05", "Gestione 2017");
             // The helper returns no status, so an assertion that failed inside it is turned into
             // a non-zero result for the caller.
             return ::testing::Test::HasFailure() ? 1 : 0;
         },
         {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("05")}},
        {"period 02 deleted",
         [this] {
             // A period is a set of archives, one for each catalogue entry of the Gestione scope,
             // named by condominium code, period code and short name: 002, 02 and ges give
             // 00202ges. The first one that cannot be removed ends the step with 1.
             for (const zp::VoceCatalogo& v : zp::Catalogo())
                 if (v.ambito == zp::Ambito::Gestione &&
                     zp::test::TogliArchivioAltrove(cartella + QStringLiteral("00202") + QLatin1String(v.breve)) != 0)
                     return 1;
             return 0;
         },
         {QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("05")}},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        ASSERT_EQ(zp::test::AltraPostazione(p.altra_postazione), 0);
        // Aurora is already selected, so the choice goes through another condominium first; coming
        // back is then a real change of selection, which makes the window read the folder again.
        zp::test::ScegliDallElenco(scelta.combo1, QStringLiteral("Parco dei Tigli"));
        zp::test::ScegliDallElenco(scelta.combo1, QStringLiteral("Condominio Aurora"));
        EXPECT_EQ(Voci(scelta.Combo3), p.periodi);
        // The selected position in combo2 is looked up in Combo3 to get the code, which must be
        // the last period still standing.
        EXPECT_EQ(scelta.Combo3->itemText(scelta.combo2->currentIndex()), p.periodi.last());
    }
    EXPECT_TRUE(messaggi.vuoto());
}

// The message comes from the constructor, once. Pressing OK adds no second one, whether no
// condominium is selected or one without periods is: in both cases there is no period to open.
TEST_F(Scelta, WithoutWwwTheMessageOnceNothingSelectedAndOkDoesNothing)
{
    zp::SCELTA scelta;
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(),
              (zp::test::MessaggioRegistrato{QStringLiteral("Non è stato trovato il file www"), 48,
                                             QStringLiteral("Errore")}));
    EXPECT_EQ(scelta.combo1->currentIndex(), -1);
    EXPECT_EQ(scelta.combo2->count(), 0);

    zp::test::MostraPerClic(&scelta);
    zp::test::Clicca(scelta.command1);
    EXPECT_TRUE(scelta.isVisible());
    EXPECT_TRUE(zp::codice_condominio.isEmpty());

    // A condominium without periods: OK still does nothing.
    scelta.combo1->setCurrentIndex(2);
    zp::test::Clicca(scelta.command1);
    EXPECT_TRUE(scelta.isVisible());
    EXPECT_TRUE(zp::codice_condominio.isEmpty());
    EXPECT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(fine, 0);
}

// The description in www must match exactly: "condominio aurora" differs from the registry only in
// letter case and selects nothing. An unknown name is passed over in silence, while an empty
// content brings up a message.
TEST_F(Scelta, WwwNamingNoCondominiumOrEmptyPreselectsNothing)
{
    struct Caso {
        QString contenuto;
        bool messaggio;
    };
    const Caso casi[] = {{QStringLiteral("Condominio cancellato"), false},
                         {QStringLiteral("condominio aurora"), false},
                         {QString(), true}};
    for (const Caso& c : casi) {
        // Cleared before the window is built, since the box to be counted appears during
        // construction.
        messaggi.azzera();
        Www(c.contenuto);
        zp::SCELTA scelta;
        EXPECT_EQ(scelta.combo1->currentIndex(), -1) << c.contenuto.toStdString();
        EXPECT_EQ(messaggi.conta(), c.messaggio ? 1 : 0) << c.contenuto.toStdString();
    }
}

// Follows one successful OK through all that it sets: context variables, record buffers, label,
// menu and the version in the counters archive.
TEST_F(Scelta, OkSetsTheContextTheMainWindowAndStampsTheVersion)
{
    Www(QStringLiteral("Condominio Aurora"));
    zp::SCELTA scelta;
    zp::test::MostraPerClic(&scelta);
    // Moves away from the preselected last period: position 1 is code 02, "Gestione 2014", so the
    // checks below cannot pass on the default selection.
    scelta.combo2->setCurrentIndex(1);
    zp::test::Clicca(scelta.command1);

    EXPECT_FALSE(scelta.isVisible());
    EXPECT_EQ(scelta.result(), QDialog::Accepted);
    EXPECT_EQ(zp::codice_condominio, QStringLiteral("002"));
    EXPECT_EQ(zp::codice_gestione, QStringLiteral("02"));
    // The dates come from the period record that the Gestione helper writes, not from the
    // description, which is why a period called 2014 runs through 2015 here.
    EXPECT_EQ(zp::inizio_gestione, QStringLiteral("20150101"));
    EXPECT_EQ(zp::fine_gestione, QStringLiteral("20151231"));
    EXPECT_EQ(zp::gestione_euro, 1);
    EXPECT_EQ(zp::rec_condo.descrizione, "Condominio Aurora");
    EXPECT_EQ(zp::rec_ges.descrizione, "Gestione 2014");
    EXPECT_EQ(principale->Label4()->text(), QStringLiteral("Condominio Aurora - Gestione 2014"));
    EXPECT_FALSE(VoceC4Disponibile());
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(fine, 0);

    // The period's counters are open, with the version stamped.
    ASSERT_NE(zp::arch_pr, 0);
    zp::DatiProgressivo versione;
    ASSERT_EQ(zp::Leggi(zp::arch_pr, 0, 1, QStringLiteral("versione"), versione), 0);
    EXPECT_EQ(versione.testo, "8.0.15");
    // The stamp passes through the shared write buffer, which has to be empty again afterwards so
    // that its text does not end up in a later write.
    EXPECT_TRUE(zp::recw_pr.testo.empty());
}

// The first choice has the condominium kind that enables c4 and a consolidated period; the second
// has neither. Going in this order shows that the menu entry is switched off again and that no
// warning is carried over.
TEST_F(Scelta, ASecondChoiceClosesTheFirstPeriodsCountersAndFollowsTheCondominiumKind)
{
    Www(QStringLiteral("Parco dei Tigli"));
    {
        zp::SCELTA scelta;
        zp::test::MostraPerClic(&scelta);
        zp::test::Clicca(scelta.command1);
    }
    // Kept so that the old handle can be tried after the second choice has replaced arch_pr.
    const int32_t primo = zp::arch_pr;
    EXPECT_TRUE(VoceC4Disponibile());
    // A consolidated period: the program's beep, then the warning.
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(),
              (zp::test::MessaggioRegistrato{QStringLiteral("La gestione è stata consolidata"), 64,
                                             QStringLiteral("ATTENZIONE")}));
    EXPECT_EQ(messaggi.beep(), 2);

    messaggi.azzera();
    Www(QStringLiteral("Condominio Aurora"));
    {
        zp::SCELTA scelta;
        zp::test::MostraPerClic(&scelta);
        zp::test::Clicca(scelta.command1);
    }
    EXPECT_FALSE(VoceC4Disponibile());
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(zp::codice_gestione, QStringLiteral("04"));
    // The first handle is gone; the counters come from the new period.
    zp::DatiProgressivo conto;
    EXPECT_NE(zp::Leggi(primo, 0, 1, QStringLiteral("conto"), conto), 0);
    EXPECT_EQ(zp::Leggi(zp::arch_pr, 0, 1, QStringLiteral("versione"), conto), 0);
    zp::DatiProgressivo stampato;
    // Reads the stamp back from the archive 00204pr by name, which shows that it went to the newly
    // chosen period and not just through whichever handle is open.
    ASSERT_TRUE(zp::test::LeggiRecord(cartella + QStringLiteral("00204pr"), "versione", stampato));
    EXPECT_EQ(stampato.testo, "8.0.15");
}

// The names of a file of the folder and what it holds, for those whose
// name begins with `inizio` (any letter case).
std::map<QString, QByteArray> FileAlNome(const QString& cartella, const QString& inizio)
{
    std::map<QString, QByteArray> file;
    for (const QString& n : QDir(cartella).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (!n.startsWith(inizio, Qt::CaseInsensitive))
            continue;
        QFile f(cartella + n);
        file[n] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(not a file)");
    }
    return file;
}

// What another user left at the names of a period of "Condominio Aurora"
// without making a period: a copy of the archive "ges" of its period 04
// alone, in capitals or in mixed case, its three files copied by hand, or
// a whole period but one archive. The choice offers none of them; choosing
// the condominium and its last period opens nothing of them, and nothing is
// made beside them.
TEST_F(Scelta, WhatStandsAtAPeriodsNamesWithoutMakingAPeriodIsNotOffered)
{
    const QString da = cartella + QStringLiteral("00204ges");
    // Pairs of source path and target name for the whole of period 04 except the archive mfo,
    // whose absence alone must keep 05 from counting as a period.
    std::vector<std::pair<QString, QString>> quasi_tutta;
    for (const zp::VoceCatalogo& v : zp::Catalogo())
        if (v.ambito == zp::Ambito::Gestione && qstrcmp(v.breve, "mfo") != 0)
            for (const char* e : {".ISM", ".ISD", ".ISF"})
                quasi_tutta.emplace_back(cartella + QStringLiteral("00204") + QLatin1String(v.breve) + QLatin1String(e),
                                         QStringLiteral("00205") + QLatin1String(v.breve) + QLatin1String(e));
    const struct {
        const char* nome;
        std::vector<std::pair<QString, QString>> file; // copied from -> to
    } casi[] = {
        {"a ges archive alone, in capitals", {{da + ".ISM", "00205GES.ISM"}}},
        {"a ges archive alone, in mixed case", {{da + ".ISM", "00205Ges.ism"}}},
        {"the three files of a ges archive copied by hand",
         {{da + ".ISM", "00205ges.ISM"}, {da + ".ISD", "00205ges.ISD"}, {da + ".ISF", "00205ges.ISF"}}},
        {"every archive of a period but one, copied by hand", quasi_tutta},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const auto& [dal, al] : c.file)
            ASSERT_TRUE(QFile::copy(dal, cartella + al));
        // Taken after the copies are in place, so the later comparison shows whether choosing and
        // opening touched them.
        const auto prima = FileAlNome(cartella, QStringLiteral("00205"));
        // Starting from another condominium makes the choice of Aurora below a real one, made
        // while the stray files are already there.
        Www(QStringLiteral("Via Roma 12"));
        {
            zp::SCELTA scelta;
            zp::test::MostraPerClic(&scelta);
            zp::test::ScegliDallElenco(scelta.combo1, QStringLiteral("Condominio Aurora"));
            EXPECT_EQ(Voci(scelta.Combo3), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04")}));
            EXPECT_EQ(scelta.combo2->currentText(), QStringLiteral("Gestione 2016"));
            zp::test::Clicca(scelta.command1);
            EXPECT_EQ(scelta.result(), QDialog::Accepted);
            EXPECT_EQ(zp::codice_gestione, QStringLiteral("04"));
        }
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('\n').toStdString();
        EXPECT_EQ(FileAlNome(cartella, QStringLiteral("00205")), prima);
        // QFile::copy does not overwrite, so the names of one case must be free again before the
        // next case copies to them.
        for (const auto& f : prima)
            ASSERT_TRUE(QFile::remove(cartella + f.first));
        // OK has opened the counters of period 04, the same period whose files the next case
        // copies, so they are closed first and the handle is set back to 0.
        if (zp::arch_pr != 0)
            zp::ChiudiArchivio(zp::arch_pr);
        zp::arch_pr = 0;
        messaggi.azzera();
    }
}

// The period disappears between filling the list and pressing OK. The window must report it once,
// stay open, reread the periods and leave the context unset, without recreating archives under the
// old names.
TEST_F(Scelta, APeriodThatVanishedBeforeOkLeavesTheWindowOpen)
{
    Www(QStringLiteral("Condominio Aurora"));
    zp::SCELTA scelta;
    zp::test::MostraPerClic(&scelta);
    for (const zp::VoceCatalogo& v : zp::Catalogo())
        if (v.ambito == zp::Ambito::Gestione)
            ASSERT_EQ(vmx::VmxKill((cartella + QStringLiteral("00204") + QLatin1String(v.breve)).toStdString()), 0);
    zp::test::Clicca(scelta.command1);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(),
              (zp::test::MessaggioRegistrato{QStringLiteral("Archivi non aperti"), 48, QStringLiteral("Errore")}));
    EXPECT_TRUE(scelta.isVisible());
    // The list shows what stands now.
    EXPECT_EQ(Voci(scelta.Combo3), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    // Nothing is made beside what is left of it.
    EXPECT_EQ(QDir(cartella).entryList({QStringLiteral("00204ges*")}, QDir::AllEntries | QDir::System),
              QStringList());
    EXPECT_TRUE(zp::codice_condominio.isEmpty());
    EXPECT_EQ(zp::arch_pr, 0);
}

// Another workstation deletes a period or a whole condominium (its last
// period) while the choice is open: "OK" on what is gone opens nothing,
// says so in one box, and the lists show what stands now, the focus in
// the list to choose from again; the next "OK" (Enter) takes what the user
// then chooses. "Residenza Olmi" has the one period 01.
TEST_F(Scelta, WhatAnotherWorkstationDeletedIsNotOpenedAndLeavesTheLists)
{
    // The archive error report of a description that names no condominium.
    const QString report =
        QStringLiteral("Errore:  1\rOperazione: lettura dati\rArchivio: condominio\rPosizione:  1294");
    // Builds the deletion as a function to be run later by the other workstation, which opens the
    // registry for itself first. An empty answer from CancellaArchivi means success and becomes 0.
    // The captured pointers refer to string literals, so they stay valid.
    const auto cancella = [](const char* condominio, const char* gestione) -> std::function<int()> {
        return [condominio, gestione] {
            zp::Apri_condo();
            return zp::CancellaArchivi(QLatin1String(condominio), QLatin1String(gestione)).isEmpty() ? 0 : 1;
        };
    };
    // The ways to press OK: not at all, by mouse, by Enter, or by Space once the button has the
    // focus.
    enum class Ok { Nessuno, Clic, Invio, Spazio };
    struct Caso {
        const char* nome;
        const char* www;          // the condominium preselected, its periods listed
        std::function<int()> altra_postazione;
        const char* scelto;       // chosen from the list afterwards (nullptr: none)
        Ok ok;                    // how "OK" is pressed then
        bool finestra;            // the real message window, answered with Enter
        QStringList detti;        // the boxes at "OK" (or at the choice)
        QStringList condomini;    // the list of condominiums then
        QStringList periodi;      // the codes of the periods then, the last one chosen
        bool fuoco_gestioni;      // the focus in the periods' list (else the condominiums')
        const char* poi;          // then chosen from the list (nullptr: none) before Enter
        const char* condominio;   // what Enter then opens (nullptr: nothing)
        const char* gestione;
    };
    const QStringList tutti{QStringLiteral("Condominio Aurora"), QStringLiteral("Parco dei Tigli"),
                            QStringLiteral("Via Roma 12")};
    // The last row leaves condominium 005 behind with the description "Residenza Olmi". A row
    // added after it would start with two condominiums of that name, since 004 is made again at
    // the start of each round.
    const Caso casi[] = {
        {"a period deleted after the list was read", "Condominio Aurora", cancella("002", "04"), nullptr, Ok::Clic,
         true, {QStringLiteral("Archivi non aperti")},
         {QStringLiteral("Condominio Aurora"), QStringLiteral("Parco dei Tigli"), QStringLiteral("Residenza Olmi"),
          QStringLiteral("Via Roma 12")},
         {QStringLiteral("01"), QStringLiteral("02")}, true, nullptr, "002", "02"},
        {"a condominium deleted after it was chosen", "Residenza Olmi", cancella("004", "01"), nullptr, Ok::Invio,
         true, {QStringLiteral("Archivi azienda non aperti")}, tutti, {}, false, "Condominio Aurora", "002", "04"},
        {"a condominium deleted after the list was read, then chosen", "Via Roma 12", cancella("004", "01"),
         "Residenza Olmi", Ok::Nessuno, false, {report}, tutti, {}, false, nullptr, nullptr, nullptr},
        {"a condominium deleted and another made under its description", "Residenza Olmi",
         [this, cancella] {
             if (cancella("004", "01")() != 0)
                 return 1;
             Condominio(cartella, "005", "Residenza Olmi");
             Gestione(cartella, "005", "01", "Gestione 2026");
             return ::testing::Test::HasFailure() ? 1 : 0;
         },
         nullptr, Ok::Spazio, false, {QStringLiteral("Archivi azienda non aperti")},
         QStringList{QStringLiteral("Condominio Aurora"), QStringLiteral("Parco dei Tigli"),
                     QStringLiteral("Residenza Olmi"), QStringLiteral("Via Roma 12")},
         {}, false, "Residenza Olmi", "005", "01"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // What the row deletes stands again at its start.
        Condominio(cartella, "004", "Residenza Olmi");
        Gestione(cartella, "004", "01", "Gestione 2015");
        Gestione(cartella, "002", "04", "Gestione 2016");
        // The previous row may have ended with a period open and the context set. The checks after
        // OK expect 0 and empty, so both are put back before the window is built.
        if (zp::arch_pr != 0)
            zp::ChiudiArchivio(zp::arch_pr);
        zp::arch_pr = 0;
        zp::codice_condominio.clear();
        zp::codice_gestione.clear();
        Www(QLatin1String(c.www));

        // Just one of the two handles the boxes at a time: registrati records them without a
        // window, invio answers the real window with Enter. They are optional so that they can be
        // swapped while SCELTA stays open.
        std::optional<zp::test::MessaggiRegistrati> registrati;
        std::optional<zp::test::InvioAiMessaggi> invio;
        registrati.emplace();
        zp::SCELTA scelta;
        zp::test::MostraPerClic(&scelta);
        ASSERT_EQ(scelta.combo1->currentText(), QLatin1String(c.www));
        ASSERT_EQ(zp::test::AltraPostazione(c.altra_postazione), 0);
        // The swap comes after the window is built and the deletion is done, so only the boxes
        // caused by OK reach the real message window.
        if (c.finestra) {
            registrati.reset();
            invio.emplace();
        }
        if (c.scelto != nullptr)
            zp::test::ScegliDallElenco(scelta.combo1, QLatin1String(c.scelto));
        switch (c.ok) {
        case Ok::Nessuno: break;
        case Ok::Clic: zp::test::Clicca(scelta.command1); break;
        case Ok::Invio: zp::test::utente::Premi(Qt::Key_Return); break;
        case Ok::Spazio:
            // Tab is pressed at most four times, so a button that cannot be reached fails the
            // assertion below instead of looping for ever.
            for (int passi = 0; passi < 4 && QApplication::focusWidget() != scelta.command1; ++passi)
                zp::test::utente::Premi(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), scelta.command1);
            zp::test::utente::Premi(Qt::Key_Space);
            break;
        }
        if (c.finestra) {
            // The box must have closed before the lists and the focus are examined.
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 60000));
            QApplication::processEvents();
            EXPECT_EQ(invio->testi(), c.detti);
        } else {
            EXPECT_EQ(registrati->testi(), c.detti);
            for (const auto& m : registrati->messaggi())
                EXPECT_EQ(m.stile, 48);
        }
        EXPECT_TRUE(scelta.isVisible());
        EXPECT_TRUE(zp::codice_condominio.isEmpty());
        EXPECT_EQ(zp::arch_pr, 0);
        EXPECT_EQ(Voci(scelta.combo1), c.condomini);
        EXPECT_EQ(Voci(scelta.Combo3), c.periodi);
        // With no period left to offer, the condominium must be deselected as well; otherwise the
        // last period listed is the selected one.
        if (c.periodi.isEmpty()) {
            EXPECT_EQ(scelta.combo1->currentIndex(), -1);
            EXPECT_EQ(scelta.combo2->count(), 0);
        } else {
            EXPECT_EQ(scelta.Combo3->itemText(scelta.combo2->currentIndex()), c.periodi.last());
        }
        // The focus may settle only after pending events have run, so it is waited for instead of
        // being read once.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return QApplication::focusWidget() == (c.fuoco_gestioni ? scelta.combo2 : scelta.combo1);
        }, 60000));

        // The user goes on from there: Enter opens what is chosen then, or
        // nothing while no period is (no box either).
        invio.reset();
        registrati.emplace();
        if (c.poi != nullptr)
            zp::test::ScegliDallElenco(scelta.combo1, QLatin1String(c.poi));
        zp::test::utente::Premi(Qt::Key_Return);
        EXPECT_TRUE(registrati->vuoto()) << registrati->testi().join('\n').toStdString();
        if (c.condominio == nullptr) {
            EXPECT_TRUE(scelta.isVisible());
            EXPECT_TRUE(zp::codice_condominio.isEmpty());
        } else {
            EXPECT_EQ(scelta.result(), QDialog::Accepted);
            EXPECT_EQ(zp::codice_condominio, QLatin1String(c.condominio));
            EXPECT_EQ(zp::codice_gestione, QLatin1String(c.gestione));
        }
        EXPECT_EQ(fine, 0);
    }
}

// The label must already show the new choice while the prompt is open, so its text is captured
// from inside the prompt and compared after the click has returned.
TEST_F(Scelta, AProtectedCondominiumAsksItsPasswordAfterTheLabelShowsTheChoice)
{
    Condominio(cartella, "004", "Residenza Olmi", 0, zp::Cifra_password(QStringLiteral("olmi")).toStdString());
    Gestione(cartella, "004", "01", "Gestione 2015");
    Www(QStringLiteral("Residenza Olmi"));
    zp::SCELTA scelta;
    zp::test::MostraPerClic(&scelta);

    QString etichetta_al_prompt;
    bool prompt_visto = false;
    // Armed before the click because the modal prompt keeps Clicca from returning; the timer fires
    // in the prompt's own event loop. If another window or none is active, nothing is typed and
    // prompt_visto stays false.
    QTimer::singleShot(0, [&] {
        auto* prompt = qobject_cast<zp::PASS*>(QApplication::activeModalWidget());
        if (prompt == nullptr)
            return;
        prompt_visto = true;
        etichetta_al_prompt = principale->Label4()->text();
        prompt->text1->setText(QStringLiteral("olmi"));
        zp::test::Clicca(prompt->command1);
    });
    zp::test::Clicca(scelta.command1);

    EXPECT_TRUE(prompt_visto);
    EXPECT_EQ(etichetta_al_prompt, QStringLiteral("Residenza Olmi - Gestione 2015"));
    EXPECT_EQ(scelta.result(), QDialog::Accepted);
    EXPECT_EQ(zp::codice_condominio, QStringLiteral("004"));
    EXPECT_EQ(fine, 0);
}

// Giving up at the prompt has to ask for the end of the program once. As the fixture's hook
// returns, the absence of the record in 00401pr shows that OK stops there and does not go on to
// the stamp.
TEST_F(Scelta, ClosingThePasswordPromptEndsTheProgramBeforeTheVersionStamp)
{
    Condominio(cartella, "004", "Residenza Olmi", 0, zp::Cifra_password(QStringLiteral("olmi")).toStdString());
    Gestione(cartella, "004", "01", "Gestione 2015");
    Www(QStringLiteral("Residenza Olmi"));
    zp::SCELTA scelta;
    zp::test::MostraPerClic(&scelta);
    QTimer::singleShot(0, [] {
        if (QWidget* prompt = QApplication::activeModalWidget())
            prompt->close();
    });
    zp::test::Clicca(scelta.command1);
    EXPECT_EQ(fine, 1);
    zp::DatiProgressivo versione;
    EXPECT_FALSE(zp::test::LeggiRecord(cartella + QStringLiteral("00401pr"), "versione", versione));
}

// A QDialog normally closes on Esc; here the key must leave the window open and end nothing,
// whereas closing the window ends the program with no condominium chosen.
TEST_F(Scelta, TheCloseBoxEndsTheProgramAndEscDoesNothing)
{
    Www(QStringLiteral("Condominio Aurora"));
    zp::SCELTA scelta;
    zp::test::utente::Attiva(&scelta);
    zp::test::utente::Premi(Qt::Key_Escape);
    EXPECT_TRUE(scelta.isVisible());
    EXPECT_EQ(fine, 0);
    scelta.close();
    EXPECT_EQ(fine, 1);
    EXPECT_TRUE(zp::codice_condominio.isEmpty());
}

} // namespace
