// What the work on the archive files shares: the names of the program's
// files, a file copied over another, the registry and the counters closed
// around the work, and what a failed operation is told. The backup is in
// Backup.cpp, the restore in Ripristino.cpp, the lists of archives in
// ArchiviManutenzione.cpp.
#include "maintenance/Manutenzione.h"
#include "maintenance/ManutenzioneInterna.h"

#include "platform/ErroriZip.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "platform/TestoErrore.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "storage/GestioniCartella.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zp {

namespace manutenzione_interna {

// How the store's marker file of an archive (".ISF") begins.
constexpr char kMarcatoreArchivio[] = "ZEPLANO VMX ARCHIVE ";

bool FileArchivio(const QString& nome)
{
    // Read for every name of the data folder: no pattern is compiled.
    if (nome.size() < 5 || nome.at(nome.size() - 4) != QLatin1Char('.') ||
        nome.mid(nome.size() - 3, 2).compare(QLatin1String("IS"), Qt::CaseInsensitive) != 0)
        return false;
    const QChar u = nome.back().toUpper();
    if (u != QLatin1Char('M') && u != QLatin1Char('D') && u != QLatin1Char('F'))
        return false;
    for (qsizetype i = 0; i < nome.size() - 4; ++i)
        if (nome.at(i) == QLatin1Char('/') || nome.at(i) == QLatin1Char('\\') || nome.at(i) == QLatin1Char(':'))
            return false;
    return true;
}

bool FileDataBackupNome(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[^/\\\\:]+BK\\.DAT$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(nome).hasMatch();
}

QString TestoDiscoPieno(const QString& comando, const QString& file)
{
    return QStringLiteral("DISCO PIENO: lo spazio sul disco della cartella dati è finito durante ") + comando
        + (file.isEmpty() ? QString() : QStringLiteral(" (scrivendo \"") + file + QStringLiteral("\")"))
        + QStringLiteral(". Nessun file della cartella dati è stato cambiato: liberare spazio e ripetere "
                         "l'operazione.");
}

bool CopiaSostituendo(const QString& da, const QString& a, QString* errore, bool* pieno)
{
    // Only a plain file is read (a named pipe at its name is never waited
    // on), never through a link at its name.
    Voce voce = Voce::Nessuna;
    const int fd = ApriFileDaLeggere(QFile::encodeName(da).toStdString(), &voce);
    QFile sorgente;
    if (fd < 0 || !sorgente.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (errore)
            *errore = voce != Voce::File && voce != Voce::Nessuna
                ? TestoNonFile(da, voce)
                : QStringLiteral("Impossibile leggere il file ") + da + QChar(13)
                    + TestoErroreSistema(fd < 0 ? errno : EIO);
        if (fd >= 0 && !sorgente.isOpen())
            ::close(fd);
        return false;
    }
    // A symbolic link in the copy's place (put in the data folder by anyone)
    // would make the copy write wherever it points: it is refused.
    ScritturaFile dest(a);
    dest.CollegamentoRifiutato();
    char buf[1 << 16];
    bool scritto = dest.apri();
    while (scritto) {
        errno = 0;
        const qint64 n = sorgente.read(buf, sizeof buf);
        if (n < 0) {
            const int motivo = errno ? errno : EIO;
            if (errore)
                *errore = QStringLiteral("Impossibile leggere il file ") + da + QChar(13) + TestoErroreSistema(motivo);
            return false; // the copy unfinished leaves `a` as it was
        }
        if (n == 0) {
            scritto = dest.concludi();
            break;
        }
        scritto = dest.scrivi(buf, n);
    }
    if (!scritto && errore)
        *errore = QStringLiteral("Impossibile scrivere il file ") + a + QChar(13) + dest.errore();
    if (pieno)
        *pieno = !scritto && dest.DiscoPieno();
    return scritto;
}

bool ArchivioDelProgramma(const QString& file, int* non_aperto)
{
    if (non_aperto)
        *non_aperto = 0;
    if (file.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
        return vmx::VmxIsArchive(QFile::encodeName(file).toStdString()) == vmx::kOk;
    if (file.endsWith(QLatin1String(".ISF"), Qt::CaseInsensitive)) {
        // Only a plain file, never waited on.
        const int fd = ApriFileDaLeggere(QFile::encodeName(file).toStdString());
        if (fd < 0) {
            if (non_aperto)
                *non_aperto = errno;
            return false;
        }
        char inizio[64] = {};
        const ssize_t letti = ::read(fd, inizio, sizeof inizio);
        ::close(fd);
        return letti > 0 && QByteArray(inizio, static_cast<qsizetype>(letti)).startsWith(kMarcatoreArchivio);
    }
    return true;
}

bool InizioDiArchivio(const QString& nome, QByteArrayView inizio, qint64 dimensione)
{
    const bool intero = inizio.size() >= dimensione;
    // How the database of every archive begins on the disk.
    static constexpr char kIntestazione[] = "SQLite format 3";
    auto comincia = [&](QByteArrayView atteso) {
        return inizio.size() >= atteso.size() ? inizio.startsWith(atteso) : !intero && atteso.startsWith(inizio);
    };
    if (nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
        return comincia(QByteArrayView(kIntestazione, sizeof kIntestazione));
    if (nome.endsWith(QLatin1String(".ISF"), Qt::CaseInsensitive))
        return comincia(QByteArrayView(kMarcatoreArchivio, sizeof kMarcatoreArchivio - 1));
    // The store's lock file holds nothing (its locks are on ranges beyond
    // its end); one of a megabyte or more is none of its.
    if (nome.endsWith(QLatin1String(".ISD"), Qt::CaseInsensitive))
        return dimensione < (qint64(1) << 20);
    return true;
}

bool NomeArchivioDelProgramma(const QString& nome, QString* condominio)
{
    NomeDiArchivio letto;
    if (!LeggiNomeArchivio(nome, &letto))
        return false;
    if (condominio)
        *condominio = letto.condominio;
    return true;
}

QString DescrizioneAltrui(const QString& nome, int chiave, int flags, const std::string& layout)
{
    NomeDiArchivio letto;
    if (!LeggiNomeArchivio(nome, &letto) || !letto.voce)
        return QString();
    const VoceCatalogo* atteso = letto.voce;
    if (chiave == atteso->lunghezza_chiave && flags == atteso->flags && layout == atteso->layout)
        return QString();
    for (const VoceCatalogo& v : Catalogo())
        if (v.lunghezza_chiave == chiave && v.flags == flags && layout == v.layout)
            return QStringLiteral("contiene l'archivio \"%1\"").arg(QLatin1String(v.breve));
    return QStringLiteral("non contiene l'archivio \"%1\": la sua descrizione non è quella del programma")
        .arg(QLatin1String(atteso->breve));
}

} // namespace manutenzione_interna

using namespace manutenzione_interna;

QString TrovaSenzaMaiuscole(const QString& cartella, const QString& nome)
{
    // The name as spelt, looked at on the disk; else the store's listing of
    // the folder, read again only when the folder changed: a data folder of
    // thousands of archives is not read whole at every look. Of the names
    // alike without case, the first in byte order.
    if (const QFileInfo esatto(QDir(cartella).filePath(nome)); (esatto.exists() || esatto.isSymLink()) && !esatto.isDir())
        return nome;
    std::vector<std::string> nomi;
    vmx::VmxFolderNames(QFile::encodeName(cartella).toStdString(), QFile::encodeName(nome).toStdString(), nomi);
    QString trovato;
    for (const std::string& n : nomi) {
        const QString f = QFile::decodeName(QByteArray::fromStdString(n));
        if (f.compare(nome, Qt::CaseInsensitive) != 0 || QFileInfo(QDir(cartella).filePath(f)).isDir())
            continue;
        if (f == nome)
            return f;
        if (trovato.isEmpty())
            trovato = f;
    }
    return trovato;
}

QString MotivoOperazioneFallita(int16_t stato, const QString& comando)
{
    switch (stato) {
    case vmx::kDiskFull: return TestoDiscoPieno(comando);
    case vmx::kDiskError: return Spiegazione_errore_disco();
    case vmx::kBusy: return Testo_gestione_occupata(comando);
    case vmx::kTooManyFiles:
        return QStringLiteral("Non è stato possibile eseguire ") + comando + QStringLiteral(": ") +
               MotivoErroreSistema(EMFILE) + QStringLiteral(". Nessun file della cartella dati è stato cambiato.");
    default: return QString();
    }
}

ArchiviChiusi::ArchiviChiusi(bool chiudi_condo)
    : condo_(chiudi_condo), in_uso_(!codice_condominio.isEmpty() && !codice_gestione.isEmpty())
{
    if (condo_) {
        stato_archivi = ChiudiArchivio(arch_condo);
        Riporta(3, kArchivioCondominio, 85);
    }
    // Before the first choice of the program's start (a restore on a data
    // folder without condominiums) no period is in use: there are no
    // counters to close, and none to open again.
    if (!in_uso_)
        return;
    // Not open: another workstation deleted the period in use, and a command
    // before this one found it gone.
    if (arch_pr == 0)
        return;
    stato_archivi = ChiudiArchivio(arch_pr);
    arch_pr = 0;
    Riporta(3, kArchivioProgressivi, 89);
}

void ArchiviChiusi::Riporta(int16_t operazione, int16_t archivio, int16_t posizione)
{
    segnalato_ = segnalato_ || (stato_archivi != 0 && stato_archivi != kGestioneCambiata);
    Errore_archivi(operazione, archivio, posizione);
}

ArchiviChiusi::~ArchiviChiusi()
{
    Riapri(false);
}

bool ArchiviChiusi::RiapriTranneGestioneSparita()
{
    return Riapri(true);
}

bool ArchiviChiusi::Riapri(bool salta_sparita)
{
    if (riaperti_)
        return false;
    riaperti_ = true;
    bool sparita = false;
    if (in_uso_) {
        sparita = salta_sparita && InUsoEliminatoOra() != InUsoEliminato::Niente;
        if (!sparita) {
            ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr);
            Riporta(2, kArchivioProgressivi, condo_ ? 1302 : 11);
        }
    }
    if (condo_)
        Apri_condo();
    if (!in_uso_)
        return false;
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    if (condo_ && !sparita)
        Riporta(5, kArchivioCondominio, 1309);
    return sparita;
}

} // namespace zp
