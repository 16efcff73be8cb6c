#include "platform/ScritturaFile.h"

#include <QDir>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace zp {

namespace {

QString TestoErrno(int codice)
{
    return QString::fromLocal8Bit(std::strerror(codice));
}

} // namespace

ScritturaFile::ScritturaFile(const QString& percorso) : percorso_(percorso) {}

// Destroying the unfinished QSaveFile removes its temporary file.
ScritturaFile::~ScritturaFile() = default;

void ScritturaFile::ScritturaSulPostoAmmessa()
{
    sul_posto_ = true;
}

bool ScritturaFile::fallito(const QString& motivo)
{
    if (!fallita_) {
        fallita_ = true;
        errore_ = motivo.isEmpty() ? QStringLiteral("Errore di scrittura") : motivo;
    }
    if (file_) {
        if (file_->isOpen())
            file_->cancelWriting();
        file_.reset(); // removes the temporary file at once
    }
    return false;
}

bool ScritturaFile::apri()
{
    if (fallita_)
        return false;
    file_ = std::make_unique<QSaveFile>(percorso_);
    file_->setDirectWriteFallback(sul_posto_);
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fallito(file_->errorString());
    return true;
}

bool ScritturaFile::scrivi(const char* dati, qint64 quanti)
{
    if (fallita_)
        return false;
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
        return fallito(codice != 0 ? TestoErrno(codice) : file_->errorString());
    return true;
}

bool ScritturaFile::concludi()
{
    if (fallita_)
        return false;
    if (!file_ || !file_->isOpen())
        return fallito(QStringLiteral("File non aperto"));
    if (!file_->flush())
        return fallito(file_->errorString());
#ifdef Q_OS_UNIX
    // The commit syncs too but ignores a failure; data the disk did not take
    // (an I/O error, a full network volume) must not replace the old file.
    // A file that cannot be synced at all (EINVAL) has nothing to lose.
    if (::fsync(file_->handle()) != 0 && errno != EINVAL && errno != EROFS)
        return fallito(TestoErrno(errno));
#endif
    if (!file_->commit()) {
        const QString motivo = file_->errorString();
        file_.reset();
        return fallito(motivo);
    }
    file_.reset();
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

QString TestoFileNonScritto(const QString& percorso, const QString& motivo)
{
    return QStringLiteral("Impossibile scrivere il file %1").arg(QDir::toNativeSeparators(percorso)) + QChar(13) +
           motivo;
}

} // namespace zp
