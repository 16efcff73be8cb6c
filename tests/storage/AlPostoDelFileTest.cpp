// A folder where the program expects a file of the data folder (an
// archive's database, its journal): the command that needs it is refused
// in one message that names what is there, instead of a bare disk error.
#include "expenses/FixtureSpese.h"
#include "platform/VmxTestUtil.h"
#include "storage/ErroreArchivi.h"

#include <QFileInfo>
#include <QString>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zp::test {
namespace {

class AlPostoDelFile : public FixtureSpese {
protected:
    void SetUp() override
    {
        FixtureSpese::SetUp();
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
    }
    void TearDown() override
    {
        if (arch_pr != 0) ChiudiArchivio(arch_pr);
        arch_pr = 0;
    }
};

TEST_F(AlPostoDelFile, AFolderAtAnArchivesOrItsJournalsNameIsNamedInOneMessage)
{
    // A cash total written (the archive opened for it), and a number taken
    // from the period's counters, open since the period was chosen.
    const std::function<void()> cassa = [] {
        Apri_cas();
        if (stato_archivi != 0) return;
        DatiCassa c;
        Scrivi(arch_cas, QStringLiteral("1"), c, 0);
        Errore_archivi(4, kArchivioCassa, 8116);
        Chiudi_cas();
    };
    const std::function<void()> numero = [] { PrendiNumero(arch_pr, QStringLiteral("mc"), 8001, 8002); };
    struct Caso {
        const char* nome;
        std::string archivio;
        bool giornale;
        const std::function<void()>& comando;
    };
    const Caso casi[] = {
        {"the archive", dir.path() + "00101cas.ISM", false, cassa},
        {"its journal", dir.path() + "00101cas.ISM", true, cassa},
        {"the journal of the counters open", dir.path() + "00101pr.ISM", true, numero},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        const std::string dove = c.giornale ? vmx::VmxJournalFile(c.archivio) : c.archivio;
        const std::string via = dove + ".via";
        if (vmxtest::fileExists(dove)) ASSERT_EQ(::rename(dove.c_str(), via.c_str()), 0);
        ASSERT_EQ(::mkdir(dove.c_str(), 0777), 0);
        MessaggiRegistrati registro;
        c.comando();
        const QString nome = QFileInfo(QString::fromStdString(dove)).fileName();
        const QString cartella = QString::fromStdString(dir.path().substr(0, dir.path().size() - 1));
        ASSERT_EQ(registro.messaggi().size(), 1u) << registro.messaggi().back().testo.toStdString();
        EXPECT_EQ(registro.messaggi().front().testo,
                  QStringLiteral("Al posto del file \"") + nome + QStringLiteral("\" della cartella dei dati \"")
                      + cartella
                      + QStringLiteral("\" c'è una cartella: il programma non può usarla come file, e l'operazione "
                                       "non è stata eseguita. Spostare altrove (o rinominare) la cartella \"")
                      + nome + QStringLiteral("\" e ripetere l'operazione."));
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
        // Once the folder is gone, the same command is done.
        ASSERT_EQ(::rmdir(dove.c_str()), 0);
        if (vmxtest::fileExists(via)) ASSERT_EQ(::rename(via.c_str(), dove.c_str()), 0);
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        registro.azzera();
        c.comando();
        EXPECT_TRUE(registro.messaggi().empty()) << registro.messaggi().front().testo.toStdString();
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
    }
}

} // namespace
} // namespace zp::test
