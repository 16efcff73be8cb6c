#include "storage/FileNonLeggibili.h"

#include "platform/vmx/Vmx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <string>
#include <vector>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zp {

bool LetturaNegata(const QString& percorso)
{
    const QByteArray p = QFile::encodeName(percorso);
    struct stat sb {};
    if (::lstat(p.constData(), &sb) != 0 || !S_ISREG(sb.st_mode))
        return false;
    // As the system checks an open by this process (its effective user).
    return ::faccessat(AT_FDCWD, p.constData(), R_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM);
}

QString ProprietarioDelFile(const QString& percorso)
{
    struct stat sb {};
    if (::lstat(QFile::encodeName(percorso).constData(), &sb) != 0)
        return QStringLiteral("di un altro utente");
    if (const passwd* pw = ::getpwuid(sb.st_uid); pw && pw->pw_name && *pw->pw_name)
        return QStringLiteral("dell'utente \"") + QString::fromLocal8Bit(pw->pw_name) + QLatin1Char('"');
    return QStringLiteral("dell'utente con il numero ") + QString::number(sb.st_uid);
}

QString PrimoNonLeggibile(const QString& cartella, const QStringList& nomi)
{
    const QDir dir(cartella);
    for (const QString& n : nomi)
        if (LetturaNegata(dir.filePath(n)))
            return n;
    return QString();
}

QString NonLeggibileDellArchivio(const QString& base)
{
    const QFileInfo fi(base);
    std::vector<std::string> nomi;
    vmx::VmxFolderNames(QFile::encodeName(fi.absolutePath()).toStdString(),
                        QFile::encodeName(fi.fileName()).toStdString() + ".is?", nomi);
    QStringList elenco;
    for (const std::string& n : nomi)
        elenco << QFile::decodeName(QByteArray::fromStdString(n));
    const QString nome = PrimoNonLeggibile(fi.absolutePath(), elenco);
    return nome.isEmpty() ? QString() : QDir(fi.absolutePath()).filePath(nome);
}

QString TestoLetturaNegata(const QString& percorso, const QString& dove)
{
    return QStringLiteral("il file \"") + QFileInfo(percorso).fileName() + QLatin1Char('"') + dove +
           QStringLiteral(" è ") + ProprietarioDelFile(percorso) +
           QStringLiteral(" e questo utente non ha il permesso di leggerlo");
}

QString ConsiglioLetturaNegata()
{
    return QStringLiteral("far concedere dal proprietario del file (o dall'amministratore del sistema) il permesso "
                          "di lettura e scrittura a tutti gli utenti della cartella dei dati");
}

} // namespace zp
