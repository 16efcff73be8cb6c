#include "platform/ScritturaFile.h"
#include "platform/ErroriZip.h"
#include "platform/FileSpeciali.h"
#include "platform/PermessiCartella.h"
#include "platform/TestoErrore.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zp {

namespace {

QString TestoErrno(int codice)
{
    // In words, as the program says it: not the system's own text.
    return TestoErroreSistema(codice);
}

QString (*gCartellaProtetta)() = nullptr;

// The protected folder, clean and without its final separator; empty when
// there is none.
QString CartellaProtetta()
{
    if (!gCartellaProtetta)
        return QString();
    const QString c = gCartellaProtetta();
    return c.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(c));
}

// The names of `percorso` below the protected folder, as full paths from
// the first to the file itself; empty when it does not lie inside it.
QStringList NomiSottoProtetta(const QString& percorso)
{
    const QString radice = CartellaProtetta();
    if (radice.isEmpty() || percorso.isEmpty())
        return {};
    const QString p = QDir::cleanPath(QDir::fromNativeSeparators(percorso));
    const QString inizio = radice.endsWith(QLatin1Char('/')) ? radice : radice + QLatin1Char('/');
    if (!p.startsWith(inizio))
        return {};
    QStringList nomi;
    QString corrente = radice;
    for (const QString& parte : p.mid(inizio.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        corrente = corrente.endsWith(QLatin1Char('/')) ? corrente + parte : corrente + QLatin1Char('/') + parte;
        nomi << corrente;
    }
    return nomi;
}

bool NellaCartellaProtetta(const QString& percorso)
{
    return !NomiSottoProtetta(percorso).isEmpty();
}

} // namespace

ScritturaFile::ScritturaFile(const QString& percorso) : percorso_(percorso) {}

// Destroying the unfinished QSaveFile removes its temporary file; a new
// file unfinished is removed.
ScritturaFile::~ScritturaFile()
{
    if (nuovo_ >= 0)
        fallito(QString());
}

void ScritturaFile::FileNuovo()
{
    file_nuovo_ = true;
}

void ScritturaFile::ScritturaSulPostoAmmessa()
{
    sul_posto_ = true;
}

void ScritturaFile::CollegamentoRifiutato()
{
    senza_collegamento_ = true;
}

bool ScritturaFile::SenzaCollegamento()
{
    // Inside the shared folder no name of the path may be a link; elsewhere
    // only the file itself, when asked.
    if (const QString collegamento = CollegamentoNelPercorso(percorso_); !collegamento.isEmpty())
        return fallito(TestoCollegamentoRifiutato(collegamento));
    if (!senza_collegamento_ || !CollegamentoSimbolico(percorso_))
        return true;
    return fallito(QStringLiteral("Il file è un collegamento simbolico: non viene sostituito"));
}

bool ScritturaFile::SoloUnFile()
{
#ifdef Q_OS_UNIX
    // Only a plain file (or nothing) at the name is replaced: a folder, a
    // named pipe, a socket or a device put there is named and left as it
    // is, never written into nor replaced. A link allowed here counts as
    // what it points to.
    const QByteArray n = QFile::encodeName(percorso_);
    struct stat sb {};
    if (::lstat(n.constData(), &sb) != 0)
        return true;
    Voce voce = VoceDaModo(sb.st_mode);
    if (voce == Voce::Collegamento) {
        if (::stat(n.constData(), &sb) != 0)
            return true;
        voce = VoceDaModo(sb.st_mode);
    }
    if (voce != Voce::File)
        return fallito(TestoNonFile(percorso_, voce));
#endif
    return true;
}

bool ScritturaFile::fallito(const QString& motivo, int codice)
{
    if (!fallita_) {
        fallita_ = true;
        errore_ = motivo.isEmpty() ? QStringLiteral("Errore di scrittura") : motivo;
        disco_pieno_ = codice == ENOSPC || codice == EDQUOT || codice == EFBIG;
    }
    if (file_) {
        if (file_->isOpen())
            file_->cancelWriting();
        file_.reset(); // removes the temporary file at once
    }
#ifdef Q_OS_UNIX
    if (nuovo_ >= 0) {
        // The file made here, unfinished.
        ::close(nuovo_);
        nuovo_ = -1;
        ::unlink(QFile::encodeName(percorso_).constData());
    }
#endif
    return false;
}

bool ScritturaFile::apri()
{
    if (fallita_)
        return false;
#ifdef Q_OS_UNIX
    const QByteArray nome = QFile::encodeName(percorso_);
    const QString cartella = QFileInfo(percorso_).absolutePath();
    rinviata_ = SincronizzazioniRinviate(QFile::encodeName(cartella).toStdString());
    // In a folder whose files are made durable together a file that is not
    // there yet is written as a new one: no temporary file, no sync.
    if (struct stat sb {}; !file_nuovo_ && rinviata_ && ::lstat(nome.constData(), &sb) != 0 && errno == ENOENT)
        file_nuovo_ = true;
    if (file_nuovo_) {
        // Made here exclusively, never through a link at its name, with its
        // folder's permissions: only the folders on its way are looked at
        // first, and what stands at the name is told once it is found there.
        if (const QString collegamento = CollegamentoNelPercorso(cartella); !collegamento.isEmpty())
            return fallito(TestoCollegamentoRifiutato(collegamento));
        const int fd = ApriComeLaCartella(nome.toStdString(), O_WRONLY | O_CREAT | O_EXCL);
        if (fd < 0) {
            const int codice = errno;
            if (codice == EEXIST && (!SenzaCollegamento() || !SoloUnFile()))
                return false;
            return fallito(TestoErrno(codice), codice);
        }
        nuovo_ = fd;
        return true;
    }
#endif
    if (!SenzaCollegamento() || !SoloUnFile())
        return false;
    file_ = std::make_unique<QSaveFile>(percorso_);
    // A file written in place would be written through a link put there
    // after the check: never inside the shared folder.
    file_->setDirectWriteFallback(sul_posto_ && !senza_collegamento_ && !NellaCartellaProtetta(percorso_));
    errno = 0;
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int codice = errno;
        return fallito(codice != 0 ? TestoErrno(codice) : file_->errorString(), codice);
    }
#ifdef Q_OS_UNIX
    // The new file is for every user its folder lets in, whatever the
    // umask (a file of the data folder, a backup).
    if (file_->handle() >= 0)
        ComeLaCartella(file_->handle(), QFile::encodeName(QFileInfo(percorso_).absolutePath()).toStdString());
#endif
    // Checked again once the temporary file is made: the name the new file
    // will take is the one that was checked.
    return SenzaCollegamento();
}

bool ScritturaFile::scrivi(const char* dati, qint64 quanti)
{
    if (fallita_)
        return false;
#ifdef Q_OS_UNIX
    if (nuovo_ >= 0) {
        while (quanti > 0) {
            const ssize_t n = ::write(nuovo_, dati, static_cast<size_t>(quanti));
            if (n < 0 && errno == EINTR)
                continue;
            // A write cut short says why at the next one.
            if (n <= 0) {
                const int codice = n < 0 ? errno : ENOSPC;
                return fallito(TestoErrno(codice), codice);
            }
            dati += n;
            quanti -= n;
        }
        return true;
    }
#endif
    if (!file_ || !file_->isOpen())
        return fallito(QStringLiteral("File non aperto"));
    if (quanti <= 0)
        return true;
    errno = 0;
    const qint64 scritti = file_->write(dati, quanti);
    const int codice = errno;
    if (scritti != quanti)
        // A write cut short may leave no error of the file's own: the
        // system's reason is the one to give.
        return fallito(codice != 0 ? TestoErrno(codice) : file_->errorString(), codice);
    return true;
}

bool ScritturaFile::concludi()
{
    if (fallita_)
        return false;
#ifdef Q_OS_UNIX
    if (nuovo_ >= 0) {
        // What the disk did not take (an I/O error, a full network volume)
        // fails it; a file that cannot be synced at all has nothing to lose.
        // In a folder whose files are made durable together, it is synced
        // with them.
        if (!rinviata_ && ::fsync(nuovo_) != 0 && errno != EINVAL && errno != EROFS) {
            const int codice = errno;
            return fallito(TestoErrno(codice), codice);
        }
        const int fd = nuovo_;
        nuovo_ = -1;
        if (::close(fd) != 0 && errno != EINTR) {
            const int codice = errno;
            ::unlink(QFile::encodeName(percorso_).constData());
            return fallito(TestoErrno(codice), codice);
        }
        return true;
    }
#endif
    if (!file_ || !file_->isOpen())
        return fallito(QStringLiteral("File non aperto"));
    errno = 0;
    if (!file_->flush()) {
        const int codice = errno;
        return fallito(codice != 0 ? TestoErrno(codice) : file_->errorString(), codice);
    }
#ifdef Q_OS_UNIX
    // The commit syncs too but ignores a failure; data the disk did not take
    // (an I/O error, a full network volume) must not replace the old file.
    // A file that cannot be synced at all (EINVAL) has nothing to lose.
    if (::fsync(file_->handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const int codice = errno;
        return fallito(TestoErrno(codice), codice);
    }
#endif
    if (!SenzaCollegamento() || !SoloUnFile())
        return false;
    errno = 0;
    if (!file_->commit()) {
        const int codice = errno;
        const QString motivo = codice != 0 ? TestoErrno(codice) : file_->errorString();
        file_.reset();
        return fallito(motivo, codice);
    }
    file_.reset();
    // The new name on the disk too; the file is in place already, so a
    // folder that cannot be synced does not undo the write.
    SincronizzaCartella(QFileInfo(percorso_).absolutePath());
    return true;
}

bool ScriviFileIntero(const QString& percorso, const QByteArray& dati, QString* errore)
{
    ScritturaFile file(percorso);
    if (file.apri() && file.scrivi(dati) && file.concludi())
        return true;
    if (errore)
        *errore = file.errore();
    return false;
}

bool SincronizzaCartella(const QString& cartella, QString* errore)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int codice = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fsync(fd) != 0)
            codice = errno;
        ::close(fd);
    }
    if (codice == 0 || codice == EINVAL || codice == EROFS)
        return true;
    if (errore)
        *errore = TestoErrno(codice);
    return false;
#else
    Q_UNUSED(cartella);
    Q_UNUSED(errore);
    return true;
#endif
}

bool CollegamentoSimbolico(const QString& percorso)
{
#ifdef Q_OS_UNIX
    struct stat sb;
    return ::lstat(QFile::encodeName(percorso).constData(), &sb) == 0 && S_ISLNK(sb.st_mode);
#else
    return QFileInfo(percorso).isSymLink();
#endif
}

void ImpostaCartellaProtetta(QString (*cartella)())
{
    gCartellaProtetta = cartella;
}

QString CartellaProtettaAttuale()
{
    return CartellaProtetta();
}

QString CollegamentoNelPercorso(const QString& percorso)
{
    for (const QString& nome : NomiSottoProtetta(percorso))
        if (CollegamentoSimbolico(nome))
            return nome;
    return QString();
}

bool NomeRifiutato(const QString& percorso)
{
    if (!CollegamentoNelPercorso(percorso).isEmpty())
        return true;
#ifdef Q_OS_UNIX
    // A link allowed here counts as what it points to.
    struct stat sb {};
    return ::stat(QFile::encodeName(percorso).constData(), &sb) == 0 && !S_ISREG(sb.st_mode);
#else
    return false;
#endif
}

QString TestoCollegamentoRifiutato(const QString& percorso)
{
    return QDir::toNativeSeparators(percorso) +
           QStringLiteral(" è un collegamento simbolico: il programma non lo segue");
}

bool CreaCartella(const QString& cartella, QString* errore)
{
    const QStringList nomi = NomiSottoProtetta(cartella);
    if (nomi.isEmpty()) {
        if (QDir().mkpath(cartella))
            return true;
        if (errore)
            *errore = QStringLiteral("Impossibile creare la cartella ") + QDir::toNativeSeparators(cartella);
        return false;
    }
#ifdef Q_OS_UNIX
    // Each name in turn, none followed: a link (put there before or while
    // the folders are made) or a file where a folder should be stops it.
    for (const QString& nome : nomi) {
        const QByteArray n = QFile::encodeName(nome);
        const bool fatta = ::mkdir(n.constData(), 0777) == 0;
        if (!fatta && errno != EEXIST) {
            if (errore)
                *errore = QStringLiteral("Impossibile creare la cartella ") + QDir::toNativeSeparators(nome) +
                          QChar(13) + TestoErrno(errno);
            return false;
        }
        // A folder of the data folder lets in whom the data folder lets in.
        if (fatta)
            ComeLaCartella(n.toStdString());
        struct stat sb {};
        const bool letto = ::lstat(n.constData(), &sb) == 0;
        if (!letto || !S_ISDIR(sb.st_mode)) {
            // What stands there in the folder's place is named.
            if (errore)
                *errore = !letto                ? QStringLiteral("Impossibile creare la cartella ") +
                                                     QDir::toNativeSeparators(nome)
                          : S_ISLNK(sb.st_mode) ? TestoCollegamentoRifiutato(nome)
                                                : TestoNonCartella(nome, VoceDaModo(sb.st_mode));
            return false;
        }
    }
    return true;
#else
    if (const QString c = CollegamentoNelPercorso(cartella); !c.isEmpty()) {
        if (errore)
            *errore = TestoCollegamentoRifiutato(c);
        return false;
    }
    return QDir().mkpath(cartella);
#endif
}

QString TestoFileNonScritto(const QString& percorso, const QString& motivo)
{
    return QStringLiteral("Impossibile scrivere il file %1").arg(QDir::toNativeSeparators(percorso)) + QChar(13) +
           motivo;
}

} // namespace zp
