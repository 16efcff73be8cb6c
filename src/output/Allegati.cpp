#include "output/Allegati.h"

#include "output/FoglioServizio.h"
#include "platform/BloccoFile.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zp {

namespace {

const QString kPrefissoCartella = QStringLiteral("Allegati-");
// The file of a run's folder whose lock the run holds while it goes on.
const QString kFileInUso = QStringLiteral(".in-uso");
// The letters and digits of a run's folder's name after the prefix.
constexpr char kCaratteriNomeCartella[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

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

std::string Codificato(const QString& percorso)
{
    return QFile::encodeName(percorso).toStdString();
}

// Makes this run's folder in the current "Temp" folder when it has none
// there yet; false when it cannot be made. "Temp" is reached without
// following a link on its way, and the folder made and its lock file
// opened inside it as it was opened.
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
    const CartellaAperta cartella_temp(Codificato(temp));
    if (!cartella_temp.Aperta())
        return false;
    // A name no other run has, taken at once (the folder made by its name),
    // for this user alone.
    QString nome;
    for (int prova = 0; prova < 100 && nome.isEmpty(); ++prova) {
        QString candidato = kPrefissoCartella;
        for (int i = 0; i < 6; ++i)
            candidato += QLatin1Char(kCaratteriNomeCartella[QRandomGenerator::system()->bounded(int(sizeof kCaratteriNomeCartella) - 1)]);
        if (::mkdirat(cartella_temp.Fd(), QFile::encodeName(candidato).constData(), 0700) == 0)
            nome = candidato;
        else if (errno != EEXIST)
            return false;
    }
    if (nome.isEmpty())
        return false;
    const int fd = cartella_temp.Sotto(Codificato(nome)).Apri(Codificato(kFileInUso), O_RDWR | O_CREAT);
    if (fd < 0) {
        cartella_temp.RimuoviAlbero(Codificato(nome));
        return false;
    }
    // Without locks on this file system the folder is still this run's
    // alone by its name; it then goes only when a day old.
    BloccaFile(fd);
    p = {temp, temp + nome + QLatin1Char('/'), fd};
    return true;
}

// Removes the folder `nome` of attachments of another run in `temp` when
// that run has ended: its lock free (taken here while the folder goes, so
// that two workstations never remove it at once), or without a lock file
// (made by a run that ended before it had one) and untouched for a day.
// Anything but a folder at the name (a link to a folder elsewhere) is no
// run's folder and is left as it is.
void TogliSeFinita(const CartellaAperta& temp, const std::string& nome)
{
    const CartellaAperta cartella = temp.Sotto(nome);
    if (!cartella.Aperta())
        return;
    const int fd = cartella.Apri(Codificato(kFileInUso), O_RDWR);
    if (fd < 0) {
        struct stat sb {};
        if (errno == ENOENT && ::fstat(cartella.Fd(), &sb) == 0
            && QDateTime::fromSecsSinceEpoch(sb.st_mtime).addDays(1) < QDateTime::currentDateTime())
            temp.RimuoviAlbero(nome);
        return;
    }
    if (BloccaFile(fd) == EsitoBlocco::Preso)
        temp.RimuoviAlbero(nome);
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
    // Every folder reached without following a link on its way, and each
    // file removed inside the folder as it was opened: a link put in the
    // place of "Temp" (or of this run's folder) leads nowhere, and nothing
    // is removed through it.
    const CartellaAperta temp(Codificato(CartellaTemp()));
    if (!temp.Aperta())
        return;
    const CartellaAperta propria(Codificato(Cartella_allegati()));
    if (propria.Aperta())
        for (int k = 1; k <= kAllegatiMassimi; ++k)
            propria.RimuoviFile(Codificato(QStringLiteral("allegato ") + QString::number(k) + QStringLiteral(".pdf")));
    const QString nome_propria = QFileInfo(QDir::cleanPath(Propria().cartella)).fileName();
    for (const std::string& n : temp.Nomi()) {
        const QString nome = QFile::decodeName(QByteArray::fromStdString(n));
        if (nome.startsWith(kPrefissoCartella) && (Propria().cartella.isEmpty() || nome != nome_propria)
            && temp.VoceDi(n) == Voce::Cartella)
            TogliSeFinita(temp, n);
    }
}

} // namespace zp
