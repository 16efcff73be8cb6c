// What stands at the name of the data folder's folder where the operations
// on many archives mark themselves while they run ("zeplano-in-corso"),
// found by the opening of the next period through its window: a file, a
// named pipe, a symbolic link to a folder elsewhere, or another user's
// folder of mode 0700 that the user running the command may not write in.
// Each is named in one box for what it is, with whose it is and what to
// do; it is left as it is, and nothing of the next period is made.
#include "closing/APRIGEST.h"
#include "closing/AperturaGestione.h"
#include "platform/vmx/VmxOperazione.h"
#include "platform/widgets/CampoData.h"

#include "AperturaArchivi.h"
#include "support/ClicFinestra.h"
#include "support/UtentiUfficio.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zp::test {
namespace {

// This process working as A while it lives (the administrator's again
// after): the program then finds the permissions A has, as on A's
// workstation.
class DaUtenteA : public ProcessoComeUtente {
public:
    DaUtenteA() : ProcessoComeUtente(kUtenteA) {}
};

// The description of the folder's use that every box gives.
QString CartellaInCorsoInizio(const QString& dati)
{
    return QStringLiteral("\"zeplano-in-corso\" della cartella dei dati \"") +
           QDir::toNativeSeparators(QDir::cleanPath(dati)) +
           QStringLiteral("\", dove il programma segna le operazioni sugli archivi in corso (apertura di una gestione, "
                          "cancellazione, duplicazione, ripristino, creazione di un condominio), ");
}

// The box for something that is no folder: `trovato` ("un file"), its
// pronoun, the verb the program does not do to it, and its name with the
// article ("il file").
QString CartellaInCorsoNonCartella(const QString& dati, const char* trovato, const char* pronome, const char* verbo,
                                   const char* elemento)
{
    return QStringLiteral("Al posto della cartella ") + CartellaInCorsoInizio(dati) + QStringLiteral("c'è ") +
           QString::fromUtf8(trovato) + QStringLiteral(": il programma non ") + QString::fromUtf8(pronome) +
           QLatin1Char(' ') + QString::fromUtf8(verbo) + QStringLiteral(" e non ") + QString::fromUtf8(pronome) +
           QStringLiteral(" modifica, e senza quella cartella non esegue nessuna di quelle operazioni. L'operazione "
                          "non è stata eseguita: nessun dato è stato modificato. Spostare altrove (o rinominare) ") +
           QString::fromUtf8(elemento) +
           QStringLiteral(" \"zeplano-in-corso\" e ripetere l'operazione: la cartella sarà creata di nuovo.");
}

class CartellaInCorso : public AperturaPeriodo {
public:
    // The opening of the next period as the user runs it, through its
    // window, until its end.
    void ApreDallaFinestra()
    {
        messaggi.azzera();
        auto w = std::make_unique<APRIGEST>();
        MostraPerClic(w.get());
        ScriviNelCampo(w->text500, QStringLiteral("Gestione 2026"));
        ScriviNelCampo(w->DataInizio, QStringLiteral("01012026"));
        ScriviNelCampo(w->DataFine, QStringLiteral("31122026"));
        Clicca(w->command1);
        EXPECT_TRUE(w->isVisible());
    }
    // The entries of the data folder of the next period and of the
    // operations.
    QStringList Lasciati() const
    {
        return QDir(cartella_dati).entryList({QStringLiteral("00102*"), QStringLiteral(".zpop-*")},
                                             QDir::AllEntries | QDir::Hidden | QDir::System);
    }
};

const MessaggioRegistrato kConfermaInCorso{QStringLiteral("Confermare l'operazione."), 292,
                                           QStringLiteral("Attenzione")};

// A file, a named pipe or a link where the program keeps its folder: one
// box naming it for what it is; it is left as it is.
TEST_F(CartellaInCorso, SomethingThatIsNoFolderAtItsNameIsNamedForWhatItIs)
{
    const std::string nome = cartella_dati.toStdString() + vmx::kCartellaInCorso;
    const TempDir fuori;
    const struct {
        const char* tipo;
        std::function<void()> metti;
        const char *trovato, *pronome, *verbo, *elemento;
    } casi[] = {
        {"a file",
         [&] {
             QFile f(QString::fromStdString(nome));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("di un altro");
         },
         "un file", "lo", "apre", "il file"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(nome.c_str(), 0666), 0); }, "una pipe con nome (FIFO)", "la",
         "apre", "la pipe"},
        {"a link to a folder elsewhere",
         [&] { std::filesystem::create_directory_symlink(fuori.path(), nome); }, "un collegamento simbolico", "lo",
         "segue", "il collegamento"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        ASSERT_NO_FATAL_FAILURE(c.metti());
        struct stat prima {};
        ASSERT_EQ(::lstat(nome.c_str(), &prima), 0);
        ApreDallaFinestra();
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{
                      kConfermaInCorso,
                      {CartellaInCorsoNonCartella(cartella_dati, c.trovato, c.pronome, c.verbo, c.elemento), 16,
                       QStringLiteral("Errore")}}));
        struct stat dopo {};
        ASSERT_EQ(::lstat(nome.c_str(), &dopo), 0);
        EXPECT_EQ(dopo.st_ino, prima.st_ino);
        EXPECT_EQ(dopo.st_mode, prima.st_mode);
        EXPECT_EQ(Lasciati(), QStringList());
        EXPECT_TRUE(std::filesystem::is_empty(fuori.path()));
        ASSERT_EQ(::unlink(nome.c_str()), 0);
    }
}

// Another user's folder of mode 0700 there, found by a user of the office
// who may write the data folder but not that folder: one box naming the
// folder and its owner, never the data folder; the folder is left as it is.
TEST_F(CartellaInCorso, AnotherUsersFolderIsNamedWithItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the command runs as a user of the office: the test must be run by the administrator";
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    ASSERT_NO_FATAL_FAILURE(DaiAllUfficio(dir.path()));
    const std::string nome = cartella_dati.toStdString() + vmx::kCartellaInCorso;
    ASSERT_EQ(::mkdir(nome.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(nome.c_str(), 0700), 0);
    ASSERT_EQ(::chown(nome.c_str(), kUtenteB, kGruppoUfficio), 0);
    // B by his name, or by his number where the system knows no name.
    const passwd* pw = ::getpwuid(kUtenteB);
    const QString proprietario = pw ? QStringLiteral("dell'utente \"%1\"").arg(QString::fromLocal8Bit(pw->pw_name))
                                    : QStringLiteral("dell'utente con il numero %1").arg(kUtenteB);
    {
        DaUtenteA a;
        ASSERT_TRUE(a.ok());
        // As A sees them: the data folder may be written, the folder not.
        ASSERT_EQ(::faccessat(AT_FDCWD, cartella_dati.toLocal8Bit().constData(), W_OK, AT_EACCESS), 0);
        ASSERT_NE(::faccessat(AT_FDCWD, nome.c_str(), W_OK, AT_EACCESS), 0);
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        ApreDallaFinestra();
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
    }
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  kConfermaInCorso,
                  {QStringLiteral("La cartella ") + CartellaInCorsoInizio(cartella_dati) +
                       QStringLiteral("è %1 e questo utente non ha il permesso di scriverci: senza poterla scrivere il programma non esegue nessuna di quelle "
                                      "operazioni. L'operazione non è stata eseguita: nessun dato è stato "
                                      "modificato. Far concedere a tutti gli utenti della cartella dei dati il "
                                      "permesso di scrittura sulla cartella \"zeplano-in-corso\" (oppure, quando "
                                      "nessuna postazione usa il programma, farla eliminare dal suo proprietario: "
                                      "sarà creata di nuovo, scrivibile da tutti) e ripetere l'operazione.")
                           .arg(proprietario),
                   16, QStringLiteral("Errore")}}));
    struct stat sb {};
    ASSERT_EQ(::lstat(nome.c_str(), &sb), 0);
    EXPECT_TRUE(S_ISDIR(sb.st_mode));
    EXPECT_EQ(sb.st_uid, kUtenteB);
    EXPECT_EQ(sb.st_mode & 07777, 0700u);
    EXPECT_EQ(Lasciati(), QStringList());
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
}

} // namespace
} // namespace zp::test
