/*
 * Puts zip and system errors into Italian messages, opens zip files for reading and looks for a
 * name listed twice in an archive. ApriZipDaLeggere reports a failure as a libzip code, which
 * TestoErroreZip turns into text, adding the system's reason where the code allows one. VoceDoppia
 * works without libzip: it reads the central directory straight from the file's bytes. Both open
 * the file through ApriFileDaLeggere and have to see that the descriptor gets closed when a later
 * step fails.
 */
#include "platform/ErroriZip.h"

#include "platform/FileSpeciali.h"
#include "platform/TestoErrore.h"
#include "platform/ZipSulDisco.h"

#include <QFile>
#include <QSet>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace zp {

QString MotivoErroreSistema(int sistema)
{
    return TestoErroreSistema(sistema);
}

QString TestoErroreZip(int codice, int sistema)
{
    QString testo;
    // Cases that break go on to the second switch, which may add the system's reason; those that
    // return are complete as they stand.
    switch (codice) {
    case ZIP_ER_OK: return QStringLiteral("nessun errore");
    case ZIP_ER_MULTIDISK: testo = QStringLiteral("il file zip è diviso in più parti, che il programma non legge"); break;
    case ZIP_ER_RENAME: testo = QStringLiteral("impossibile rinominare il file temporaneo"); break;
    case ZIP_ER_CLOSE: testo = QStringLiteral("impossibile chiudere il file zip"); break;
    case ZIP_ER_SEEK: testo = QStringLiteral("errore di posizionamento nel file"); break;
    case ZIP_ER_READ: testo = QStringLiteral("errore di lettura del file"); break;
    case ZIP_ER_WRITE: testo = QStringLiteral("errore di scrittura del file"); break;
    case ZIP_ER_CRC:
        testo = QStringLiteral("i dati di un file contenuto non corrispondono al loro codice di controllo: il file zip "
                               "è danneggiato");
        break;
    case ZIP_ER_ZIPCLOSED: testo = QStringLiteral("il file zip è già stato chiuso"); break;
    case ZIP_ER_NOENT: testo = QStringLiteral("il file non esiste"); break;
    case ZIP_ER_EXISTS: testo = QStringLiteral("il file esiste già"); break;
    case ZIP_ER_OPEN: testo = QStringLiteral("impossibile aprire il file"); break;
    case ZIP_ER_TMPOPEN: testo = QStringLiteral("impossibile creare il file temporaneo"); break;
    // The library's number beside it is the decompressor's, which says
    // nothing to the user.
    case ZIP_ER_ZLIB: return QStringLiteral("i dati compressi di un file contenuto sono danneggiati");
    case ZIP_ER_MEMORY: testo = QStringLiteral("la memoria non è sufficiente"); break;
    case ZIP_ER_CHANGED: testo = QStringLiteral("un file contenuto è stato cambiato"); break;
    case ZIP_ER_COMPNOTSUPP:
        testo = QStringLiteral("un file contenuto è compresso con un metodo che il programma non legge");
        break;
    case ZIP_ER_EOF: testo = QStringLiteral("il file zip finisce prima del previsto: è incompleto o danneggiato"); break;
    case ZIP_ER_INVAL: testo = QStringLiteral("richiesta non valida alla libreria zip"); break;
    case ZIP_ER_NOZIP: testo = QStringLiteral("il file non è un file zip (o è danneggiato)"); break;
    case ZIP_ER_INTERNAL: testo = QStringLiteral("errore interno della libreria zip"); break;
    case ZIP_ER_INCONS: testo = QStringLiteral("il file zip non è coerente: è danneggiato"); break;
    case ZIP_ER_REMOVE: testo = QStringLiteral("impossibile eliminare il file"); break;
    case ZIP_ER_DELETED: testo = QStringLiteral("un file contenuto è stato eliminato"); break;
    case ZIP_ER_ENCRNOTSUPP:
        testo = QStringLiteral("un file contenuto è cifrato con un metodo che il programma non legge");
        break;
    case ZIP_ER_RDONLY: testo = QStringLiteral("il file zip si può soltanto leggere"); break;
    case ZIP_ER_NOPASSWD: testo = QStringLiteral("il file zip è protetto da una password"); break;
    case ZIP_ER_WRONGPASSWD: testo = QStringLiteral("la password del file zip è errata"); break;
    case ZIP_ER_OPNOTSUPP: testo = QStringLiteral("operazione non ammessa su questo file zip"); break;
    case ZIP_ER_INUSE: testo = QStringLiteral("il file zip è ancora in uso"); break;
    case ZIP_ER_TELL: testo = QStringLiteral("errore nel leggere la posizione nel file"); break;
    case ZIP_ER_COMPRESSED_DATA:
        testo = QStringLiteral("i dati compressi di un file contenuto non sono validi: il file zip è danneggiato");
        break;
    case ZIP_ER_CANCELLED: testo = QStringLiteral("operazione interrotta"); break;
    // Codes of later versions of the library.
    case 33: testo = QStringLiteral("un file contenuto non ha la lunghezza dichiarata: il file zip è danneggiato"); break;
    case 34: testo = QStringLiteral("operazione non ammessa su questo file zip"); break;
    case 35: testo = QStringLiteral("il file zip sembra troncato o danneggiato"); break;
    // A code without a text of its own is shown by its number, so the user still has something to
    // report.
    default: return QStringLiteral("errore %1 della libreria zip").arg(codice);
    }
    // The codes of a failure of the system carry its reason.
    switch (codice) {
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_SEEK:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_OPEN:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_REMOVE:
    case ZIP_ER_TELL:
        // 0 means that no system error is known, and the text stays without a reason.
        if (sistema != 0)
            testo += QStringLiteral(": ") + MotivoErroreSistema(sistema);
        break;
    default: break;
    }
    return testo;
}

QString TestoErroreZip(const zip_error* errore)
{
    // A missing error object is worded as an internal error of the library.
    if (errore == nullptr)
        return TestoErroreZip(ZIP_ER_INTERNAL);
    // The second number is an errno only for errors of the system type. For zlib errors it is
    // zlib's own code, which would be worded as an unrelated system failure, so 0 is passed
    // instead.
    return TestoErroreZip(zip_error_code_zip(errore),
                          zip_error_system_type(errore) == ZIP_ET_SYS ? zip_error_code_system(errore) : 0);
}

// Returns the open archive, or null with the reason in `codice`, which is left untouched on
// success. Both `codice` and `non_file` may be null.
zip* ApriZipDaLeggere(const QString& percorso, bool controlli, int* codice, QString* non_file)
{
    // Emptied at the start, so that text in it afterwards always comes from this call.
    if (non_file)
        non_file->clear();
    Voce voce = Voce::Nessuna;
    const int fd = ApriFileDaLeggere(QFile::encodeName(percorso).toStdString(), &voce, true);
    if (fd < 0) {
        // Saved because building the text below may change errno; it is put back before returning,
        // so the caller still finds the reason of the failed opening.
        const int err = errno;
        // Nothing at that path is told apart from something that is there but could not be opened.
        if (codice)
            *codice = voce == Voce::Nessuna ? ZIP_ER_NOENT : ZIP_ER_OPEN;
        // Filled only when what stands at the path is something other than a plain file.
        if (non_file && voce != Voce::Nessuna && voce != Voce::File)
            *non_file = TestoNonFile(percorso, voce);
        errno = err;
        return nullptr;
    }
    int errore = 0;
    // ZIP_CHECKCONS makes libzip run stricter consistency checks and refuse an archive that fails
    // them.
    zip_t* z = ApriZipSulDisco(fd, controlli ? ZIP_CHECKCONS : 0, &errore);
    if (!z) {
        // Left open by the library on failure.
        ::close(fd);
        if (codice)
            *codice = errore;
    }
    return z;
}

// Returns the first name met a second time in the central directory. An empty result does not
// prove that the names are unique: it is also the answer when the file cannot be opened or its
// directory cannot be found.
QString VoceDoppia(const QString& percorso)
{
    const int fd = ApriFileDaLeggere(QFile::encodeName(percorso).toStdString(), nullptr, true);
    QFile f;
    // Once opened, the QFile owns the descriptor and closes it on every return below; if this
    // opening fails, it is closed by hand.
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return QString();
    }
    // The end of the central directory: within its last 64 KB and 22 bytes.
    const qint64 coda = std::min<qint64>(f.size(), 65536 + 22);
    if (!f.seek(f.size() - coda))
        return QString();
    const QByteArray fine = f.read(coda);
    // Searched from the back, as the record stands at the end of the file, followed only by the
    // archive's comment. Its fixed part takes 22 bytes, so a match with fewer left cannot be read.
    const qsizetype eocd = fine.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0 || fine.size() - eocd < 22)
        return QString();
    // Reads n bytes as a little-endian number, starting from the highest: 34 12 (hex) gives 0x12,
    // then 0x1234. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended.
    auto le = [](const QByteArray& b, qsizetype i, int n) {
        quint64 v = 0;
        for (int k = n - 1; k >= 0; --k)
            v = (v << 8) | static_cast<unsigned char>(b[i + k]);
        return v;
    };
    // In the end record, bytes 12 to 15 hold the size of the central directory and bytes 16 to 19
    // its offset in the file.
    const quint64 dimensione = le(fine, eocd + 12, 4), inizio = le(fine, eocd + 16, 4);
    // The size comes from the file itself, so a directory declared larger than 64 MB is not read
    // into memory.
    if (dimensione > (quint64(64) << 20) || !f.seek(static_cast<qint64>(inizio)))
        return QString();
    const QByteArray cd = f.read(static_cast<qint64>(dimensione));
    QSet<QByteArray> visti;
    // Stops at the first position without an entry signature or with fewer than the 46 bytes of an
    // entry's fixed part.
    for (qsizetype i = 0; i + 46 <= cd.size() && cd.mid(i, 4) == QByteArray("PK\x01\x02", 4);) {
        const auto lungo = static_cast<qsizetype>(le(cd, i + 28, 2));
        const auto extra = static_cast<qsizetype>(le(cd, i + 30, 2));
        const auto nota = static_cast<qsizetype>(le(cd, i + 32, 2));
        const QByteArray nome = cd.mid(i + 46, lungo);
        // Names are compared as raw bytes, so two that differ only in case are not duplicates.
        if (visti.contains(nome))
            return QString::fromUtf8(nome);
        visti.insert(nome);
        // The name, extra field and comment follow the fixed part: an entry with a name of 8 bytes
        // and nothing else takes 54.
        i += 46 + lungo + extra + nota;
    }
    return QString();
}

} // namespace zp
