#include "output/Allegati.h"

#include "output/FoglioServizio.h"
#include "platform/BloccoFile.h"
#include "platform/ScritturaFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace zp {

namespace {

const QString kPrefissoCartella = QStringLiteral("Allegati-");
// The file of a run's folder whose lock the run holds while it goes on.
const QString kFileInUso = QStringLiteral(".in-uso");

// This run's folder of attachments, for the "Temp" folder it was made in.
struct CartellaPropria {
    QString temp;
    QString cartella; // with a final "/"
    int blocco = -1;
};

CartellaPropria& Propria()
{
    static CartellaPropria p;
    return p;
}

bool CartellaVera(const QString& percorso)
{
    struct stat sb;
    return ::lstat(QFile::encodeName(percorso).constData(), &sb) == 0 && S_ISDIR(sb.st_mode);
}

// Makes this run's folder in the current "Temp" folder when it has none
// there yet; false when it cannot be made.
bool PreparaPropria()
{
    CartellaPropria& p = Propria();
    const QString temp = CartellaTemp();
    if (p.blocco >= 0 && p.temp == temp && CartellaVera(p.cartella))
        return true;
    if (p.blocco >= 0)
        ::close(p.blocco);
    p = {};
    if (!CreaCartella(temp))
        return false;
    // A name no other run has, taken at once (the folder made by its name).
    QByteArray modello = QFile::encodeName(temp + kPrefissoCartella + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(modello.data()))
        return false;
    const QString cartella = QFile::decodeName(modello) + QLatin1Char('/');
    const int fd = ApriFileBlocco(QFile::encodeName(cartella + kFileInUso).toStdString());
    if (fd < 0) {
        QDir(cartella).removeRecursively();
        return false;
    }
    // Without locks on this file system the folder is still this run's
    // alone by its name; it then goes only when a day old.
    BloccaFile(fd);
    p = {temp, cartella, fd};
    return true;
}

// Removes the folder of attachments of another run when that run has
// ended: its lock free (taken here while the folder goes, so that two
// workstations never remove it at once), or without a lock file (made by a
// run that ended before it had one) and untouched for a day.
void TogliSeFinita(const QString& cartella)
{
    const int fd = ApriFileBlocco(QFile::encodeName(cartella + kFileInUso).toStdString(), false);
    if (fd < 0) {
        if (errno == ENOENT
            && QFileInfo(cartella).lastModified().addDays(1) < QDateTime::currentDateTime())
            QDir(cartella).removeRecursively();
        return;
    }
    if (BloccaFile(fd) == EsitoBlocco::Preso)
        QDir(cartella).removeRecursively();
    ::close(fd);
}

} // namespace

QString Cartella_allegati()
{
    return PreparaPropria() ? Propria().cartella : CartellaTemp();
}

QString Percorso_allegato(int k)
{
    return Cartella_allegati() + QStringLiteral("allegato ") + QString::number(k) + QStringLiteral(".pdf");
}

void Cancella_allegati()
{
    const QDir temp(CartellaTemp());
    if (!temp.exists())
        return;
    const QString propria = Cartella_allegati();
    for (int k = 1; k <= kAllegatiMassimi; ++k)
        QFile::remove(propria + QStringLiteral("allegato ") + QString::number(k) + QStringLiteral(".pdf"));
    for (const QString& n : temp.entryList({kPrefissoCartella + QLatin1Char('*')},
                                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QString cartella = temp.filePath(n) + QLatin1Char('/');
        if (cartella != propria && CartellaVera(cartella))
            TogliSeFinita(cartella);
    }
}

} // namespace zp
