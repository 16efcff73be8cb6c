// The archive error reporter: which boxes it shows for a status, in which
// order, with which exact texts, and how many beeps the user hears.
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "platform/VmxTestUtil.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

namespace zp {
namespace {

using test::MessaggioRegistrato;

const QString kTitoloRapporto = QStringLiteral("Errore durante operazione sugli archivi");
const QChar kCr(13);

// Drives Errore_archivi and captures what the user would see and hear. The reporter takes the
// status from the global stato_archivi and the operation, archive and position as arguments, so
// Riporta sets the one and passes the others.
class ErroreArchivi : public testing::Test {
protected:
    // The status is shared by the whole program. Zero is the value for which the reporter stays
    // silent, so nothing of this test reaches the next one.
    void TearDown() override { stato_archivi = 0; }

    // Reports the status and returns the messages shown.
    std::vector<MessaggioRegistrato> Riporta(int16_t stato, int16_t op, int16_t arch, int16_t pos)
    {
        // Emptying the recorder first means that the messages returned, and the beeps read after
        // the call, belong to this report alone.
        registro.azzera();
        stato_archivi = stato;
        Errore_archivi(op, arch, pos);
        // Reporting must not consume the status: the code that called the reporter may still test
        // it afterwards.
        EXPECT_EQ(stato_archivi, stato);
        return registro.messaggi();
    }

    test::MessaggiRegistrati registro;
};

TEST_F(ErroreArchivi, BoxesAndBeepsByStatus)
{
    // The store keeps this cause outside the fixture, and for some statuses the reporter turns it
    // into a sentence that takes the place of the usual boxes. A leftover cause could therefore
    // change the rows for 13, 14 or 85.
    vmx::detail::clearFailure(); // no cause of an earlier failure of the store
    const MessaggioRegistrato rapporto_13 = {
        QStringLiteral("Errore:  13") + kCr + QStringLiteral("Operazione: apertura file") + kCr
            + QStringLiteral("Archivio: scadenze") + kCr + QStringLiteral("Posizione:  1318"),
        48, kTitoloRapporto};
    // The number comes with its sign position, a blank for positive values. That is why " 12"
    // leaves two blanks after the colon while "-1" leaves one.
    auto rapporto = [](const char* errore) {
        return MessaggioRegistrato{QStringLiteral("Errore: ") + QLatin1String(errore) + kCr
                                       + QStringLiteral("Operazione: registrazione dati") + kCr
                                       + QStringLiteral("Archivio: progressivi") + kCr
                                       + QStringLiteral("Posizione:  21322"),
                                   48, kTitoloRapporto};
    };
    struct Caso {
        int16_t stato, op, arch, pos;
        std::vector<MessaggioRegistrato> attesi;
        int beep;
    };
    const QString errore = QStringLiteral("Errore");
    // Apart from status 0, the reporter beeps once itself and each box adds another, so two boxes
    // make three beeps. Status 4 beeps without showing anything. The expected boxes are listed in
    // order of appearance: first the short description, then the four-line report.
    const Caso casi[] = {
        {0, 2, 14, 1318, {}, 0},
        {4, 2, 14, 1318, {}, 1},
        {13, 2, 14, 1318, {{QStringLiteral("ERRORE DOS"), 16, errore}, rapporto_13}, 3},
        {12, 4, 4, 21322, {{QStringLiteral("OUT OF MEMORY"), 16, QString()}, rapporto(" 12")}, 3},
        {11, 4, 4, 21322, {{QStringLiteral("DISCO PIENO"), 16, errore}, rapporto(" 11")}, 3},
        {14, 4, 4, 21322, {{QStringLiteral("ERRORE DISCO"), 16, errore}, rapporto(" 14")}, 3},
        {18, 4, 4, 21322, {{QStringLiteral("TROPPI FILE APERTI"), 16, errore}, rapporto(" 18")}, 3},
        // A box that says in words what happened is the whole answer.
        {22, 4, 4, 21322,
         {{QStringLiteral("Il percorso della cartella dei dati è troppo lungo per il sistema: spostare i dati in una "
                          "cartella con un percorso più breve e indicarla nei parametri."),
           16, errore}},
         2},
        {85, 4, 4, 21322,
         {{QStringLiteral("L'archivio \"progressivi\" è in uso da un'altra postazione di lavoro. L'operazione non è "
                          "stata eseguita: riprovare tra qualche istante."),
           48, QStringLiteral("Archivio in uso")}},
         2},
        {1, 4, 4, 21322, {rapporto(" 1")}, 2},
        {2, 4, 4, 21322, {rapporto(" 2")}, 2},
        {-1, 4, 4, 21322, {rapporto("-1")}, 2},
        {-4, 4, 4, 21322, {rapporto("-4")}, 2},
        {40, 4, 4, 21322, {rapporto(" 40")}, 2},
    };
    for (const Caso& c : casi) {
        // The trace adds the status to each failure message, including the ones raised inside
        // Riporta.
        SCOPED_TRACE(c.stato);
        EXPECT_EQ(Riporta(c.stato, c.op, c.arch, c.pos), c.attesi);
        EXPECT_EQ(registro.beep(), c.beep);
    }
}

TEST_F(ErroreArchivi, ReportLinesAreSeparatedByACarriageReturnAlone)
{
    const auto m = Riporta(1, 5, 7, 1318);
    ASSERT_EQ(m.size(), 1u);
    // Splitting on the carriage return has to give exactly four lines: status, operation, archive,
    // position.
    EXPECT_EQ(m[0].testo.split(kCr),
              QStringList({QStringLiteral("Errore:  1"), QStringLiteral("Operazione: lettura dati"),
                           QStringLiteral("Archivio: nominativi"), QStringLiteral("Posizione:  1318")}));
    EXPECT_FALSE(m[0].testo.contains(QLatin1Char('\n')));
}

TEST_F(ErroreArchivi, OperationNames)
{
    // Codes outside 1 to 7 have no name. The line is still shown with nothing after its label, so
    // the report keeps its four lines.
    const std::vector<std::pair<int16_t, QString>> nomi = {
        {-1, QString()},
        {0, QString()},
        {1, QStringLiteral("creazione archivi")},
        {2, QStringLiteral("apertura file")},
        {3, QStringLiteral("chiusura file")},
        {4, QStringLiteral("registrazione dati")},
        {5, QStringLiteral("lettura dati")},
        {6, QStringLiteral("cancellazione dati")},
        {7, QStringLiteral("cancellazione archivi")},
        {8, QString()},
        {100, QString()},
    };
    for (const auto& [op, nome] : nomi) {
        SCOPED_TRACE(op);
        // Status 1 shows the report with no box before it, so m[0] is the report. The same holds
        // for status 2 in the archive names.
        const auto m = Riporta(1, op, 3, 29);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].testo.split(kCr).value(1), QStringLiteral("Operazione: ") + nome);
    }
}

TEST_F(ErroreArchivi, ArchiveNames)
{
    // The place in the array is the archive number, so the empty entries have to stay: without
    // those for 30 to 36, "impegni" would no longer be 40. Numbers 23 and 37 share the name
    // "modulo".
    const char* const nomi[] = {
        "",                       // 0
        "piano conti", "ct", "condominio", "progressivi", "gestione", "tabella", "nominativi",
        "edificio", "ripartizione edifici", "fornitori", "spese", "preventivo", "straordinario",
        "scadenze", "conti correnti", "mov. conti correnti", "cassa contante", "mov. cassa",
        "fondi", "mov. fondi", "agenda", "parametri", "modulo", "scelta modulo", "tt",
        "scadenze fornitori", "movimenti spese", "ritenute acconto", "parametri 2",
        "", "", "", "", "", "", "",  // 30 to 36
        "modulo", "modulo campi", "modulo righe", "impegni", "interventi",
        "", "",                   // 42, 43
    };
    for (int16_t n = 0; n < static_cast<int16_t>(std::size(nomi)); ++n) {
        SCOPED_TRACE(n);
        const auto m = Riporta(2, 4, n, 1318);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].testo.split(kCr).value(2), QStringLiteral("Archivio: ") + QString::fromUtf8(nomi[n]));
    }
    // A negative number must not be used as an index into a table of names; it gives an empty name
    // like the unassigned ones.
    const auto negativo = Riporta(2, 4, -3, 1318);
    ASSERT_EQ(negativo.size(), 1u);
    EXPECT_EQ(negativo[0].testo.split(kCr).value(2), QStringLiteral("Archivio: "));
}

TEST_F(ErroreArchivi, TheCallerGoesOnWhateverTheAnswer)
{
    // Closing the boxes without a button changes nothing of the report.
    registro.rispondi({0, 0});
    // Status 13 brings up two boxes, one for each of the two answers set above, and the full
    // report must follow the first box whatever it returned.
    const auto m = Riporta(13, 1, 40, 229);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].testo, QStringLiteral("Errore:  13") + kCr + QStringLiteral("Operazione: creazione archivi")
                              + kCr + QStringLiteral("Archivio: impegni") + kCr + QStringLiteral("Posizione:  229"));
}

// A write into an archive deleted by another workstation, and one into a
// period whose operation was interrupted: each says what happened and what
// to do, never a bare disk error.
TEST_F(ErroreArchivi, APeriodDeletedOrHalfMovedElsewhereIsToldInWords)
{
    test::TempDir dir;
    const std::string nome = dir.path() + "00101mca";
    ASSERT_EQ(vmx::VmxCreate(nome, vmxtest::kKeyLength, 0, 0, 0, vmxtest::kLayout), 0);
    int32_t h = 0;
    ASSERT_EQ(vmx::VmxOpen(nome, 0, 0, h), 0);
    // The three files are removed while the handle is still open, which is how a deletion by
    // another workstation looks to this one.
    for (const char* e : {".ISM", ".ISD", ".ISF"}) std::remove((nome + e).c_str());
    // The status is kept and the handle closed before the assertion, so a failed check does not
    // leave the archive open.
    const int16_t st = vmx::VmxPut(h, "A", vmxtest::row("C", "20250101"), 0);
    vmx::VmxClose(h);
    ASSERT_EQ(st, 13);
    // VmxPut has recorded why it failed, and the reporter uses that cause. Without it, status 13
    // gives "ERRORE DOS" followed by the report. The archive name comes from the recorded path,
    // not from the archive number 14 passed here.
    auto m = Riporta(st, 2, 14, 1);
    ASSERT_EQ(m.size(), 1u) << "no bare report after the words";
    EXPECT_EQ(m.front().testo,
              QStringLiteral("Impossibile registrare: l'archivio \"00101mca.ISM\" non esiste più, perché la gestione "
                             "(o il condominio) è stata eliminata da un'altra postazione. L'operazione non è stata "
                             "eseguita: scegliere di nuovo il condominio e la gestione."));

    // The cause is noted by hand in place of a real interruption and must be set before the
    // report. With no cause, status 85 says that another workstation is using the archive.
    vmx::detail::noteFailure(vmx::VmxCause::Interrupted, dir.path() + "zeplano-gestioni.lck");
    m = Riporta(85, 2, 14, 1);
    ASSERT_EQ(m.size(), 1u) << "no bare report after the words";
    EXPECT_EQ(m.front().testo,
              QStringLiteral("Impossibile registrare ora: un'operazione su questa gestione (un ripristino o "
                             "un'eliminazione) è stata interrotta mentre spostava i suoi archivi e deve essere "
                             "completata prima di ogni registrazione: riavviare il programma. L'operazione non è "
                             "stata eseguita."));
}

// An archive replaced under a group that wrote it (the group committed
// nothing): one box says which archive, what happened and that nothing was
// written, never a bare disk error.
TEST_F(ErroreArchivi, AnArchiveReplacedUnderAGroupIsToldInWords)
{
    test::TempDir dir;
    // Status 14 alone would give "ERRORE DISCO" and the report. The noted cause replaces both with
    // one sentence built from this path.
    vmx::detail::noteFailure(vmx::VmxCause::Replaced, dir.path() + "00101ges.ISM");
    const auto m = Riporta(14, 4, 14, 7895);
    ASSERT_EQ(m.size(), 1u) << "no bare report after the words";
    // The path is shown in two parts, file name and folder. The folder loses its final separator
    // through chopped(1) and is written with the separators of the system.
    EXPECT_EQ(m.front().testo,
              QStringLiteral("L'archivio \"00101ges.ISM\" della cartella dei dati \"%1\" è stato sostituito da un "
                             "altro file (ad esempio con il ripristino di un backup) mentre questa operazione lo "
                             "scriveva. L'operazione non è stata eseguita: nessun dato è stato modificato. Scegliere "
                             "di nuovo il condominio e la gestione e ripetere l'operazione.")
                  .arg(QDir::toNativeSeparators(QString::fromStdString(dir.path()).chopped(1))));
}

} // namespace
} // namespace zp
