#include "maintenance/Manutenzione.h"
#include "maintenance/RegistroRipristino.h"
#include "condominium/CreaCondominio.h"
#include "platform/ErroriZip.h"

#include "platform/BloccoFile.h"
#include "platform/FileSpeciali.h"
#include "platform/PermessiCartella.h"
#include "platform/ScritturaFile.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace zp {

namespace manutenzione_interna {

// How the store's marker file of an archive (".ISF") begins.
constexpr char kMarcatoreArchivio[] = "ZEPLANO VMX ARCHIVE ";

bool FileArchivio(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[^/\\\\:]+\\.IS[MDF]$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(nome).hasMatch();
}

bool FileDataBackupNome(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[^/\\\\:]+BK\\.DAT$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(nome).hasMatch();
}

QStringList ArchiviDanneggiati(const QStringList& files, const vmx::VmxReadHold& tenuta);

// The reads of a backup: every archive is copied while no write of it is
// half-done (no other connection or workstation writing it, and a commit
// that a crash left half-done rolled back first, by the store), and checked
// as it is copied, with few files open whatever the number of archives.
// The periods of the archives (and the condominiums' own archives, and the
// folder's) are first held alone, described as the backup, once the
// registrations under way have ended: then no other workstation can begin
// writing any of them, so every archive stays as it is at that one moment
// until the backup ends. A registration that comes meanwhile waits for the
// backup before it takes anything, and one that waits for longer than the
// store waits is told that the backup is running, and where. Each archive
// is then held for reading (VmxReadHold), checked, copied and let go.
// Without that hold (another command holds a period alone, or this user
// may not write the folder's file of the holds) the archives are held for
// reading by sets, each set from before it is checked until it is copied,
// so each as of one moment: a period's archives together, a condominium's
// own together, the folder's together; writes may then come between one set
// and the next. An archive of none of those names (which no hold covers) is
// a set of its own either way.
// The sets are held and checked on two threads of their own, in order, a
// few ahead of the copies: never more than kAperti databases open at once
// (but for a set that has more), whatever the number of archives. The files
// are read in the order of files(), each set's together.
class LettureCoerenti {
public:
    // `controlla`: the archives are checked (Danneggiati()); `senza_cancellati`:
    // the files deleted before the holds are left out (Cancellati()).
    LettureCoerenti(const QStringList& elencati, bool controlla, bool senza_cancellati = false)
        : controlla_(controlla)
    {
        std::vector<std::string> database;
        for (const QString& f : elencati)
            if (f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
                database.push_back(QFile::encodeName(f).toStdString());
        const int16_t gestioni = gestioni_.Prendi(database, "il backup degli archivi");
        const bool soli = gestioni == vmx::kOk;
        // Held alone, the periods change no more until the reads end: a
        // period (or a condominium's own archives) whose files listed are
        // all gone now was deleted whole on another workstation before the
        // holds were taken. Its files are left out, and named (Cancellati()).
        std::map<long, bool> rimasti; // by place: whether a file listed is still there
        if (senza_cancellati && soli)
            for (const QString& f : elencati) {
                const long posto = vmx::VmxPostoArchivio(QFile::encodeName(f).toStdString());
                if (posto >= 0)
                    rimasti[posto] = rimasti[posto] || VoceAlNome(QFile::encodeName(f).toStdString()) != Voce::Nessuna;
            }
        QStringList files;
        for (const QString& f : elencati) {
            const auto r = rimasti.find(vmx::VmxPostoArchivio(QFile::encodeName(f).toStdString()));
            if (r != rimasti.end() && !r->second)
                cancellati_ << f;
            else
                files << f;
        }
        // Kept by writers past the wait: those that write now are not
        // waited for twice.
        attesa_ = soli || gestioni != vmx::kBusy ? vmx::kLockWaitMs : 0;

        // In the order given, but for each place of the holds' files, and
        // each archive's, brought together where its first one is: each
        // set's files follow one another (the files of a backup, sorted by
        // name, stay as they are).
        struct Voce {
            size_t posto;    // the place's first appearance
            size_t archivio; // the archive's first appearance
            QString file;
            bool coperto; // a place of the holds covers it
        };
        std::vector<Voce> voci;
        std::map<QString, size_t> posti, archivi;
        for (const QString& f : files) {
            const long posto = vmx::VmxPostoArchivio(QFile::encodeName(f).toStdString());
            const QString archivio = f.left(f.size() - 4).toUpper();
            // An archive of no place is a place of its own.
            const QString chiave = posto < 0 ? QLatin1Char('A') + archivio : QLatin1Char('P') + QString::number(posto);
            const size_t p = posti.emplace(chiave, posti.size()).first->second;
            voci.push_back({p, archivi.emplace(archivio, archivi.size()).first->second, f, posto >= 0});
        }
        std::stable_sort(voci.begin(), voci.end(), [](const Voce& x, const Voce& y) {
            return std::tie(x.posto, x.archivio) < std::tie(y.posto, y.archivio);
        });
        insiemi_.reserve(voci.size());
        for (size_t i = 0; i < voci.size(); ++i) {
            const bool stesso = i > 0 && (soli || !voci[i].coperto ? voci[i].archivio == voci[i - 1].archivio
                                                                   : voci[i].posto == voci[i - 1].posto);
            if (!stesso)
                insiemi_.emplace_back().primo = static_cast<int>(i);
            Insieme& insieme = insiemi_.back();
            ++insieme.quanti;
            if (voci[i].file.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
                insieme.database.push_back(QFile::encodeName(voci[i].file).toStdString());
            insieme_.push_back(static_cast<int>(insiemi_.size()) - 1);
            files_ << voci[i].file;
        }
        for (size_t t = 0; t < std::min<size_t>(kThread, insiemi_.size()); ++t)
            lavoro_.emplace_back([this] { Prepara(); });
    }
    ~LettureCoerenti() { Lascia(); }
    LettureCoerenti(const LettureCoerenti&) = delete;
    LettureCoerenti& operator=(const LettureCoerenti&) = delete;

    const QStringList& files() const { return files_; }

    // Makes files()[i] ready to be read: its set held for reading and
    // checked (the set read before let go). 0, or the status with errore().
    int16_t Pronto(int i)
    {
        const int s = insieme_[static_cast<size_t>(i)];
        if (s == corrente_)
            return stato_;
        std::unique_lock<std::mutex> lock(mutex_);
        if (corrente_ >= 0)
            Chiudi(insiemi_[static_cast<size_t>(corrente_)]);
        corrente_ = s;
        Insieme& insieme = insiemi_[static_cast<size_t>(s)];
        pronto_.wait(lock, [&] { return insieme.fatto; });
        stato_ = insieme.stato;
        fallito_ = insieme.fallito;
        danneggiati_ << insieme.danneggiati;
        return stato_;
    }

    // Lets every hold go.
    void Lascia()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            fine_ = true;
        }
        spazio_.notify_all();
        for (std::thread& t : lavoro_)
            t.join();
        lavoro_.clear();
        for (Insieme& insieme : insiemi_)
            insieme.tenuta.reset();
        da_chiudere_.clear();
        gestioni_.Rilascia();
        corrente_ = -1;
    }

    // The archives found damaged in the sets read so far (ArchiviDanneggiati).
    const QStringList& Danneggiati() const { return danneggiati_; }
    // The files listed that were deleted before the holds were taken: left
    // out of files().
    const QStringList& Cancellati() const { return cancellati_; }

    int16_t stato() const { return stato_; }
    QString errore() const
    {
        const QString file = QFileInfo(QFile::decodeName(QByteArray::fromStdString(fallito_))).fileName();
        if (stato_ == vmx::kBusy)
            return QStringLiteral("L'archivio ") + file +
                   QStringLiteral(" è rimasto in scrittura da un'altra postazione per più di 10 secondi: nessun "
                                  "archivio è stato copiato. Ripetere il backup quando l'altra postazione ha finito.");
        if (stato_ == vmx::kTooManyFiles)
            return QStringLiteral("Impossibile leggere l'archivio ") + file + QStringLiteral(": ") +
                   MotivoErroreSistema(EMFILE) + QStringLiteral(". Nessun archivio è stato copiato.");
        // Where the periods could not be held alone, another workstation
        // may delete one while it is read.
        if (stato_ == vmx::kMissing)
            return QStringLiteral("Impossibile leggere l'archivio ") + file +
                   QStringLiteral(": è stato cancellato da un'altra postazione mentre il backup era in corso. Nessun "
                                  "archivio è stato copiato: ripetere il backup.");
        return QStringLiteral("Impossibile leggere l'archivio ") + file + QStringLiteral(" (errore ") +
               QString::number(stato_) + QStringLiteral("): nessun archivio è stato copiato.");
    }

private:
    struct Insieme {
        int primo = 0;  // its first file
        int quanti = 0; // its files
        std::vector<std::string> database;
        // Held and checked by a thread (or failed), and what it found.
        bool fatto = false;
        int16_t stato = vmx::kOk;
        std::string fallito;
        QStringList danneggiati;
        std::unique_ptr<vmx::VmxReadHold> tenuta;
    };

    // The databases held at most at once (more only for a set that has
    // more), and the threads that hold and check them.
    static constexpr size_t kAperti = 8;
    static constexpr size_t kThread = 2;

    // Lets the set go (with mutex_ held): a thread closes its databases.
    void Chiudi(Insieme& insieme)
    {
        if (insieme.tenuta) {
            da_chiudere_.emplace_back(std::move(insieme.tenuta), insieme.database.size());
            spazio_.notify_all();
        }
    }

    // A thread: the next set, in order, once the databases held leave room
    // for it, held for reading and checked; none after one that failed.
    void Prepara()
    {
        std::vector<std::pair<std::unique_ptr<vmx::VmxReadHold>, size_t>> chiuse;
        for (;;) {
            size_t s = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                for (const auto& chiusa : chiuse)
                    aperti_ -= chiusa.second;
                chiuse.clear();
                spazio_.wait(lock, [&] {
                    return fine_ || fermo_ || !da_chiudere_.empty() || prossimo_ >= insiemi_.size() ||
                           aperti_ == 0 || aperti_ + insiemi_[prossimo_].database.size() <= kAperti;
                });
                if (!da_chiudere_.empty()) {
                    chiuse.swap(da_chiudere_);
                    lock.unlock();
                    for (auto& chiusa : chiuse)
                        chiusa.first->release();
                    continue;
                }
                if (fine_ || fermo_ || prossimo_ >= insiemi_.size())
                    return;
                s = prossimo_++;
                aperti_ += insiemi_[s].database.size();
            }
            Insieme& insieme = insiemi_[s];
            auto tenuta = std::make_unique<vmx::VmxReadHold>();
            const int16_t stato = insieme.database.empty() ? vmx::kOk : tenuta->take(insieme.database, attesa_);
            QStringList danneggiati;
            if (stato == vmx::kOk && controlla_)
                danneggiati = ArchiviDanneggiati(files_.mid(insieme.primo, insieme.quanti), *tenuta);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                insieme.stato = stato;
                insieme.fallito = tenuta->failed();
                insieme.danneggiati = danneggiati;
                insieme.tenuta = std::move(tenuta);
                insieme.fatto = true;
                if (stato != vmx::kOk) {
                    Chiudi(insieme);
                    fermo_ = true;
                }
            }
            pronto_.notify_all();
        }
    }

    const bool controlla_;
    vmx::TenutaGestioni gestioni_; // let go after the read locks
    QStringList files_;
    QStringList cancellati_;
    std::vector<int> insieme_; // of each file
    std::vector<Insieme> insiemi_;
    int attesa_ = vmx::kLockWaitMs;
    int corrente_ = -1;
    int16_t stato_ = vmx::kOk;
    std::string fallito_;
    QStringList danneggiati_;
    // The threads; with mutex_: the next set for them, the databases held,
    // whether one failed or the reads end.
    std::vector<std::thread> lavoro_;
    std::mutex mutex_;
    std::condition_variable pronto_, spazio_;
    size_t prossimo_ = 0;
    size_t aperti_ = 0; // held, or let go and not closed yet
    std::vector<std::pair<std::unique_ptr<vmx::VmxReadHold>, size_t>> da_chiudere_;
    bool fermo_ = false;
    bool fine_ = false;
};

void ProgressoZip(zip_t*, double quota, void* ud)
{
    const auto* a = static_cast<const Avanzamento*>(ud);
    if (a && *a)
        (*a)(static_cast<int>(quota * 100.0 + 0.5));
}

// What a backup that the zip library could not write is told: the
// library's reason, in words.
QString TestoBackupNonScritto(const QString& motivo)
{
    return QStringLiteral("Impossibile scrivere il file di backup: ") + motivo +
           (motivo.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

// What a backup the zip library cannot open is told: the library's reason
// (`codice`, with the system's `sistema` when it failed to open it), in
// words, and that the data folder is as it was.
QString TestoBackupIlleggibile(int codice, int sistema = 0)
{
    return QStringLiteral("Il file di backup non si può leggere: ") + TestoErroreZip(codice, sistema)
        + QStringLiteral(". Nessun file della cartella dati è stato cambiato");
}

// What a full disk is told, during `comando` (writing `file`, when known):
// nothing was changed.
QString TestoDiscoPieno(const QString& comando, const QString& file = QString())
{
    return QStringLiteral("DISCO PIENO: lo spazio sul disco della cartella dati è finito durante ") + comando
        + (file.isEmpty() ? QString() : QStringLiteral(" (scrivendo \"") + file + QStringLiteral("\")"))
        + QStringLiteral(". Nessun file della cartella dati è stato cambiato: liberare spazio e ripetere "
                         "l'operazione.");
}

bool CopiaSostituendo(const QString& da, const QString& a, QString* errore = nullptr, bool* pieno = nullptr)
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
                    + QString::fromLocal8Bit(std::strerror(fd < 0 ? errno : EIO));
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
        const qint64 n = sorgente.read(buf, sizeof buf);
        if (n < 0) {
            if (errore)
                *errore = QStringLiteral("Impossibile leggere il file ") + da + QChar(13) + sorgente.errorString();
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

// Whether a file extracted from a backup is an archive file of the program:
// a database opens as an archive of the store, a marker file holds the
// store's marker; a lock file and a backup date are taken as they are.
bool ArchivioDelProgramma(const QString& file)
{
    if (file.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
        return vmx::VmxIsArchive(QFile::encodeName(file).toStdString()) == vmx::kOk;
    if (file.endsWith(QLatin1String(".ISF"), Qt::CaseInsensitive)) {
        // Only a plain file, never waited on.
        const int fd = ApriFileDaLeggere(QFile::encodeName(file).toStdString());
        if (fd < 0)
            return false;
        char inizio[64] = {};
        const ssize_t letti = ::read(fd, inizio, sizeof inizio);
        ::close(fd);
        return letti > 0 && QByteArray(inizio, static_cast<qsizetype>(letti)).startsWith(kMarcatoreArchivio);
    }
    return true;
}

// The archives among `files` (".ISM", ".ISD", ".ISF") that are damaged, by
// the names of their files: a database that is not an archive of the store
// or does not read whole (emptied, overwritten, cut short, a page or a
// record changed on the disk), a marker file that is not the store's, an
// archive lacking its database or its marker. The databases are checked
// through `tenuta`, which holds them.
QStringList ArchiviDanneggiati(const QStringList& files, const vmx::VmxReadHold& tenuta)
{
    std::map<QString, QStringList> archivi; // name without extension, case ignored -> its files
    for (const QString& f : files)
        if (FileArchivio(QFileInfo(f).fileName()))
            archivi[f.left(f.size() - 4).toUpper()] << f;
    QStringList danneggiati;
    for (const auto& [nome, suoi] : archivi) {
        QString ism, isf;
        for (const QString& f : suoi) {
            if (f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
                ism = f;
            else if (f.endsWith(QLatin1String(".ISF"), Qt::CaseInsensitive))
                isf = f;
        }
        bool sano = !ism.isEmpty() && !isf.isEmpty() && ArchivioDelProgramma(isf);
        if (sano) {
            std::string risposta;
            const std::string database = QFile::encodeName(ism).toStdString();
            sano = tenuta.check(database, risposta) == vmx::kOk && risposta == "ok";
        }
        if (!sano)
            danneggiati << QFileInfo(ism.isEmpty() ? suoi.front() : ism).fileName();
    }
    return danneggiati;
}


// One file of a backup as the zip library reads it while it writes the zip
// (at its close, one file after another): made ready from the library's
// first look at it (LettureCoerenti::Pronto), and open only from then until
// it has been read.
struct FileDelBackup {
    LettureCoerenti* letture = nullptr;
    QString* motivo = nullptr; // why a file could not be read
    const bool* scrivendo = nullptr; // the zip is being written
    int indice = 0;
    int fd = -1;
    bool visto = false;
    zip_stat_t st{};
    zip_uint32_t attributi = 0;
    zip_error_t errore{};
};

// Holds and opens the file; false with its error set.
bool ApriFileDelBackup(FileDelBackup& f)
{
    if (f.fd >= 0)
        return true;
    if (f.letture->Pronto(f.indice) != vmx::kOk) {
        zip_error_set(&f.errore, ZIP_ER_READ, 0);
        return false;
    }
    const QString& file = f.letture->files()[f.indice];
    // Never through a link (its target's bytes would go in the backup under
    // its name), never waiting on a named pipe.
    Voce voce = Voce::Nessuna;
    f.fd = ApriFileDaLeggere(QFile::encodeName(file).toStdString(), &voce);
    int err = errno;
    struct stat sb {};
    if (f.fd >= 0 && ::fstat(f.fd, &sb) != 0) {
        err = errno;
        voce = Voce::File;
        ::close(f.fd);
        f.fd = -1;
    }
    if (f.fd < 0) {
        zip_error_set(&f.errore, ZIP_ER_OPEN, err);
        if (f.motivo)
            *f.motivo = voce == Voce::Collegamento                      ? TestoCollegamentoRifiutato(file)
                        : voce != Voce::File && voce != Voce::Nessuna ? TestoNonFile(file, voce)
                                                                       : QStringLiteral("Impossibile leggere il file ") +
                                                                             file + QStringLiteral(": ") +
                                                                             MotivoErroreSistema(err);
        return false;
    }
    zip_stat_init(&f.st);
    f.st.valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    f.st.size = static_cast<zip_uint64_t>(sb.st_size);
    f.st.mtime = sb.st_mtime;
    // As the library keeps a file's kind and permissions.
    f.attributi = (static_cast<zip_uint32_t>(sb.st_mode) << 16) | ((sb.st_mode & S_IWUSR) ? 0 : 1);
    f.visto = true;
    return true;
}

zip_int64_t SorgenteFileDelBackup(void* ud, void* dati, zip_uint64_t lunghezza, zip_source_cmd_t comando)
{
    auto& f = *static_cast<FileDelBackup*>(ud);
    switch (comando) {
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES,
                                              ZIP_SOURCE_SUPPORTS, -1);
    case ZIP_SOURCE_STAT: {
        if (lunghezza < sizeof(zip_stat_t))
            return -1;
        auto* st = static_cast<zip_stat_t*>(dati);
        if (!f.visto) {
            // Nothing is held or opened before the zip is written.
            if (!*f.scrivendo) {
                zip_stat_init(st);
                return sizeof(zip_stat_t);
            }
            if (!ApriFileDelBackup(f))
                return -1;
        }
        *st = f.st;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
        if (!ApriFileDelBackup(f))
            return -1;
        return 0;
    case ZIP_SOURCE_READ: {
        ssize_t n;
        do
            n = ::read(f.fd, dati, lunghezza);
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            zip_error_set(&f.errore, ZIP_ER_READ, errno);
            return -1;
        }
        return n;
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        if (f.fd >= 0)
            ::close(f.fd);
        f.fd = -1;
        return 0;
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        if (lunghezza < sizeof(zip_file_attributes_t))
            return -1;
        if (!f.visto)
            return 0;
        auto* a = static_cast<zip_file_attributes_t*>(dati);
        a->valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES;
        a->host_system = ZIP_OPSYS_UNIX;
        a->external_file_attributes = f.attributi;
        return sizeof(zip_file_attributes_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&f.errore, dati, lunghezza);
    default:
        zip_error_set(&f.errore, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Whether `nome` (a file name with its extension) names an archive of the
// program: a short name of the store's catalogue, preceded by nothing (an
// archive of the whole folder), by a condominium's three-digit code (one of
// its own archives) or by its code and a period's two digits (an archive of
// the period). The condominium's code goes into `condominio`.
bool NomeArchivioDelProgramma(const QString& nome, QString* condominio = nullptr)
{
    if (!FileArchivio(nome))
        return false;
    const QString base = nome.left(nome.size() - 4);
    int cifre = 0;
    while (cifre < base.size() && base.at(cifre).isDigit())
        ++cifre;
    const VoceCatalogo* v = CercaCatalogo(base.mid(cifre));
    if (!v)
        return false;
    const bool preso = (v->ambito == Ambito::Globale && cifre == 0) ||
                       (v->ambito == Ambito::Condominio && cifre == 3) ||
                       (v->ambito == Ambito::Gestione && cifre == 5);
    if (preso && condominio)
        *condominio = base.left(cifre >= 3 ? 3 : 0);
    return preso;
}

// The periods of which `voci` (file names) hold archives: condominium and
// period codes (five digits) -> the condominium.
std::map<QString, QString> GestioniDelleVoci(const QStringList& voci)
{
    std::map<QString, QString> gestioni;
    for (const QString& v : voci) {
        // An archive of a period: its condominium's three digits and its
        // period's two before the short name.
        QString condominio;
        if (NomeArchivioDelProgramma(v, &condominio) && v.size() > 5 && v.at(3).isDigit() && v.at(4).isDigit())
            gestioni[v.left(5)] = condominio;
    }
    return gestioni;
}

// The periods of which the entries `voci` of a backup hold some archives
// and not all those a backup of the period always holds
// (ArchiviGestioneIntera), each as a line naming the period and the
// archives missing. Restored beside the data folder's own files, part of a
// period would not add up with the rest (a cash total against rows it does
// not hold, a counter behind the keys of its archive). An archive counts
// as held with its database (".ISM"), letters without case.
QStringList GestioniIncomplete(const QStringList& voci)
{
    QSet<QString> presenti; // the entries, in lower case
    for (const QString& v : voci)
        presenti.insert(v.toLower());
    QStringList righe;
    for (const auto& [gestione, condominio] : GestioniDelleVoci(voci)) {
        QStringList mancanti;
        for (const QString& nome : ArchiviGestioneIntera(condominio, gestione.mid(3)))
            if (!presenti.contains((nome + QStringLiteral(".ISM")).toLower()))
                mancanti << nome;
        if (!mancanti.isEmpty())
            righe << QStringLiteral("condominio %1, gestione %2: mancano gli archivi %3")
                         .arg(condominio, gestione.mid(3), mancanti.join(QStringLiteral(", ")));
    }
    return righe;
}

// Whether an entry of a zip is stored as a symbolic link (made on a system
// that keeps the file's kind in the entry).
bool VoceCollegamento(zip_t* z, zip_uint64_t i)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (zip_file_get_external_attributes(z, i, 0, &sistema, &attributi) != 0)
        return false;
    return sistema == ZIP_OPSYS_UNIX && S_ISLNK(static_cast<mode_t>(attributi >> 16));
}

// The largest an entry of a backup may expand to before it is written. The
// program's archives grow slowly (one condominium's period holds a few
// thousand records: a few megabytes), so a backup's entry is never far beyond
// the archives the data folder already holds: the limit is eight times the
// largest archive file of the folder, and never less than 256 MB, so that a
// folder with small archives, or an empty one on a new computer, still
// receives any real backup. An entry beyond it (a small zip that expands to
// gigabytes) is no backup of the program and would fill the disk.
constexpr qint64 kMinimoLimiteVoce = qint64(256) << 20;
qint64 LimiteVoceRipristino(const QString& cartella)
{
    qint64 massimo = 0;
    const QFileInfoList files = QDir(cartella).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : files)
        if (!f.isSymLink() && FileArchivio(f.fileName()))
            massimo = std::max(massimo, f.size());
    return std::max<qint64>(kMinimoLimiteVoce, massimo * 8);
}

QString Megabyte(qint64 byte)
{
    return QString::number((byte + (1 << 20) - 1) >> 20);
}

} // namespace manutenzione_interna

QString Dimensione(qint64 byte, bool eccesso)
{
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    if (byte < (qint64(1) << 20)) {
        const qint64 kb = eccesso ? (byte + 1023) / 1024 : byte / 1024;
        return italiano.toString(kb) + QStringLiteral(" KB");
    }
    const qint64 decimi = eccesso ? (byte * 10 + (1 << 20) - 1) >> 20 : (byte * 10) >> 20;
    return italiano.toString(static_cast<double>(decimi) / 10.0, 'f', 1) + QStringLiteral(" MB");
}

namespace manutenzione_interna {

// The temporary files of a backup, beside its zip "<name>.zip": first
// "<name>.zip.XXXXXX.tmp" (six letters or digits drawn at random), made
// exclusively and locked at once, held until the backup ends and removed
// last; then "<that>.YYYYYY", the zip the zip library writes (through its
// own "<that>.YYYYYY.ZZZZZZ") and renames to "<name>.zip" once it is
// whole. A backup killed on the way leaves them behind.
const QRegularExpression& TemporaneoZip()
{
    static const QRegularExpression re(QStringLiteral("^.+\\.zip\\.[A-Za-z0-9]{6}\\.tmp$"));
    return re;
}

// The files that go with a held one ("<held>.YYYYYY", "<held>.YYYYYY.ZZZZZZ"):
// the first capture is the held file's name.
const QRegularExpression& CompagnoZip()
{
    static const QRegularExpression re(
        QStringLiteral("^(.+\\.zip\\.[A-Za-z0-9]{6}\\.tmp)(\\.[A-Za-z0-9]{6}){1,2}$"));
    return re;
}

// Six letters or digits drawn at random.
QString SeiCaratteri()
{
    static const char kCaratteri[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString t;
    for (int i = 0; i < 6; ++i)
        t += QLatin1Char(kCaratteri[QRandomGenerator::system()->bounded(62)]);
    return t;
}

// Removes the temporary files that interrupted backups of this program left
// in the backup folder `cartella`, whatever their zip's name. A backup
// still running, here or on another workstation, holds its file: its files
// are kept. One is taken here (a read lock, which a backup's own lock
// excludes) before it is removed, so that a backup that has just made its
// file and not yet locked it finds it taken, and makes another. Only plain
// files of these names are touched; another user's that this user may not
// remove stay.
void RimuoviTemporaneiZip(const QString& cartella)
{
    // The folder opened without following a link at its name (nor at any
    // name below the data folder, when it lies there), every file reached
    // and removed inside it as it was opened.
    const CartellaAperta dir(QFile::encodeName(cartella).toStdString());
    if (!dir.Aperta())
        return;
    QStringList nomi;
    for (const std::string& n : dir.Nomi())
        if (dir.VoceDi(n) == Voce::File)
            nomi << QFile::decodeName(QByteArray::fromStdString(n));
    nomi.sort();
    auto rimuovi = [&dir](const QString& n) { dir.RimuoviFile(QFile::encodeName(n).toStdString()); };
    for (const QString& n : nomi) {
        if (!TemporaneoZip().match(n).hasMatch())
            continue;
        const std::string p = QFile::encodeName(n).toStdString();
        const int fd = dir.Apri(p, O_RDONLY);
        if (fd < 0)
            continue;
        struct stat aperto {}, nome {};
        struct flock fl {};
        fl.l_type = F_RDLCK;
        fl.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0 && ::fstat(fd, &aperto) == 0 &&
            ::fstatat(dir.Fd(), p.c_str(), &nome, AT_SYMLINK_NOFOLLOW) == 0 && aperto.st_dev == nome.st_dev &&
            aperto.st_ino == nome.st_ino) {
            for (const QString& c : nomi)
                if (const QRegularExpressionMatch m = CompagnoZip().match(c); m.hasMatch() && m.captured(1) == n)
                    rimuovi(c);
            rimuovi(n);
        }
        ::close(fd);
    }
    // Those whose held file is gone: their backup ended (it removes them
    // before that file) or was killed.
    for (const QString& c : nomi)
        if (const QRegularExpressionMatch m = CompagnoZip().match(c);
            m.hasMatch() && dir.VoceDi(QFile::encodeName(m.captured(1)).toStdString()) == Voce::Nessuna)
            rimuovi(c);
}

// The description of an archive (key length, flags, layout), as the store
// keeps it.
struct DescrizioneArchivio {
    int chiave = 0;
    int flags = 0;
    std::string layout;
};

// The archives of the program among the files extracted into `cartella`
// (names in `nomi`) that are not sound, by the names of their files: a
// database that the store's check does not find whole (random bytes, a file
// cut short, a page changed), a marker file that is not the store's. The
// description of each database the check opened as an archive of the store
// goes into `descrizioni`, by its name. A check that could not be made (too
// many files open, no memory) tells nothing of the archive: its status goes
// into `non_controllato`.
QStringList ArchiviNonValidi(const QDir& cartella, const QStringList& nomi,
                             std::map<QString, DescrizioneArchivio>& descrizioni, int16_t& non_controllato)
{
    // The databases checked on a few threads side by side (each check reads
    // a whole archive: thousands of them take seconds one after another).
    struct Controllo {
        QString nome;
        int16_t stato = vmx::kOk;
        std::string risposta;
        DescrizioneArchivio descrizione;
    };
    std::vector<Controllo> controlli;
    for (const QString& nome : nomi)
        if (nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive) && NomeArchivioDelProgramma(nome))
            controlli.emplace_back().nome = nome;
    std::atomic<size_t> prossimo{0};
    auto controlla = [&] {
        for (size_t i = prossimo++; i < controlli.size(); i = prossimo++) {
            Controllo& c = controlli[i];
            c.stato = vmx::VmxCheck(QFile::encodeName(cartella.filePath(c.nome)).toStdString(), c.risposta,
                                    c.descrizione.chiave, c.descrizione.flags, c.descrizione.layout);
        }
    };
    {
        std::vector<std::thread> altri;
        for (size_t t = 1; t < std::min<size_t>(3, controlli.size()); ++t)
            altri.emplace_back(controlla);
        controlla();
        for (std::thread& t : altri)
            t.join();
    }
    std::map<QString, const Controllo*> esiti;
    non_controllato = vmx::kOk;
    for (const Controllo& c : controlli) {
        esiti[c.nome] = &c;
        if (c.stato == vmx::kOk)
            descrizioni[c.nome] = c.descrizione;
        if (c.stato == vmx::kTooManyFiles || c.stato == vmx::kOutOfMemory)
            non_controllato = c.stato;
    }

    QStringList non_validi;
    for (const QString& nome : nomi) {
        if (!NomeArchivioDelProgramma(nome))
            continue;
        const QString file = cartella.filePath(nome);
        bool sano = true;
        if (nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive)) {
            const Controllo& c = *esiti.at(nome);
            sano = c.stato == vmx::kOk && c.risposta == "ok";
        } else if (nome.endsWith(QLatin1String(".ISF"), Qt::CaseInsensitive)) {
            sano = ArchivioDelProgramma(file);
        }
        if (!sano)
            non_validi << nome;
    }
    return non_validi;
}

// The archives of the program among the databases extracted into
// `cartella` (names in `nomi`) that do not hold the description (key
// length, flags, layout) of the archive of the catalogue their name says:
// another archive's bytes under its name, or a description the program
// never gives that archive. The store opens an archive with the description
// it was created with and converts none on opening (its records written by
// earlier versions, without their checksum, are read as they are, and an
// archive made before the archives kept their folder's identity takes it
// when opened: neither changes the description), so the description of the
// catalogue is the only one a backup of the program's own holds. Each is
// named with what it holds: the short name of another archive, or that it
// is not the archive its name says. `descrizioni`: those ArchiviNonValidi
// read.
QStringList ArchiviDiAltroTipo(const QStringList& nomi, const std::map<QString, DescrizioneArchivio>& descrizioni)
{
    QStringList altri;
    for (const QString& nome : nomi) {
        if (!nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive) || !NomeArchivioDelProgramma(nome))
            continue;
        const QString base = nome.left(nome.size() - 4);
        int cifre = 0;
        while (cifre < base.size() && base.at(cifre).isDigit())
            ++cifre;
        const VoceCatalogo* atteso = CercaCatalogo(base.mid(cifre));
        const auto letta = descrizioni.find(nome);
        if (!atteso || letta == descrizioni.end())
            continue; // not sound: told as such
        const auto& [chiave, flags, layout] = letta->second;
        if (chiave == atteso->lunghezza_chiave && flags == atteso->flags && layout == atteso->layout)
            continue;
        QString riga = nome + QStringLiteral(" (non contiene l'archivio \"%1\": la sua descrizione non è quella "
                                             "del programma)")
                                  .arg(QLatin1String(atteso->breve));
        for (const VoceCatalogo& v : Catalogo())
            if (v.lunghezza_chiave == chiave && v.flags == flags && layout == v.layout) {
                riga = nome + QStringLiteral(" (contiene l'archivio \"%1\")").arg(QLatin1String(v.breve));
                break;
            }
        altri << riga;
    }
    return altri;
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

bool CopiaFileCoerente(const QString& da, const QString& a, QString* errore)
{
    LettureCoerenti coerente({da}, false);
    if (coerente.Pronto(0) != vmx::kOk) {
        if (errore)
            *errore = coerente.errore();
        return false;
    }
    return CopiaSostituendo(da, a, errore);
}

QStringList SelezioneBackup(const QString& cartella, const QString& condominio, const QString& gestione,
                            bool tutti, QStringList* collegamenti, QStringList* non_file)
{
    if (collegamenti)
        collegamenti->clear();
    if (non_file)
        non_file->clear();
    QStringList scelti;
    QStringList nomi;
    if (tutti) {
        nomi = QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    } else {
        // The names beginning with the condominium's code alone, from the
        // store's listing of the folder (read again only when it changed):
        // not every file of the office.
        std::vector<std::string> suoi;
        vmx::VmxFolderNames(QFile::encodeName(cartella).toStdString(), QFile::encodeName(condominio).toStdString() + "*",
                            suoi);
        for (const std::string& n : suoi) {
            const QString nome = QFile::decodeName(QByteArray::fromStdString(n));
            // Files only, as a listing of them gives them.
            if (!QFileInfo(QDir(cartella).filePath(nome)).isDir())
                nomi << nome;
        }
    }
    for (const QString& n : nomi) {
        bool preso;
        if (tutti) {
            preso = FileArchivio(n);
        } else {
            const QString cp = condominio + gestione;
            const bool del_periodo = n.startsWith(cp, Qt::CaseInsensitive) &&
                                     (FileArchivio(n) || FileDataBackupNome(n));
            // C, a three-letter short name, ".IS?".
            const bool del_condominio = n.size() == condominio.size() + 7 &&
                                        n.startsWith(condominio, Qt::CaseInsensitive) && FileArchivio(n);
            preso = del_periodo || del_condominio;
        }
        const Voce voce = preso ? VoceAlNome(QFile::encodeName(QDir(cartella).filePath(n)).toStdString()) : Voce::File;
        if (voce == Voce::Collegamento) {
            // Its target's bytes would go in the backup under its name; a
            // dangling one would stop every backup.
            if (collegamenti)
                *collegamenti << n;
        } else if (voce != Voce::File && voce != Voce::Nessuna) {
            if (non_file)
                *non_file << QDir(cartella).filePath(n);
        } else if (preso) {
            scelti << QDir(cartella).filePath(n);
        }
    }
    return scelti;
}

QString PercorsoZip(const QString& cartella, const QString& nome)
{
    QString p = cartella;
    if (!p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('/');
    return p + nome + QStringLiteral(".zip");
}

bool NomeBackupValido(const QString& nome)
{
    for (QChar c : QStringLiteral(".\"*?<>/|"))
        if (nome.contains(c))
            return false;
    return true;
}

int ScriviZip(const QString& percorso, const QStringList& files, const Avanzamento& avanzamento, QString* errore,
              QStringList* danneggiati, QStringList* cancellati)
{
    if (danneggiati)
        danneggiati->clear();
    if (cancellati)
        cancellati->clear();
    auto fallito = [&](int codice, const QString& testo) {
        if (errore)
            *errore = testo;
        return codice;
    };

    // Only a plain file at the zip's name is replaced: anything else there
    // (a folder, a named pipe, a socket, a device, a link) is named and left
    // as it is, and nothing is written.
    if (const Voce voce = VoceAlNome(QFile::encodeName(percorso).toStdString());
        voce != Voce::Nessuna && voce != Voce::File)
        return fallito(-1, TestoBackupNonScritto(TestoNonFile(percorso, voce)));
    // What interrupted backups left in the folder goes first.
    RimuoviTemporaneiZip(QFileInfo(percorso).absolutePath());
    // The file held while the zip is written: made here, exclusively, and
    // locked before anything else; one another backup sweeping the folder
    // took meanwhile (to remove it) is left to it, and another one made.
    QString temporaneo;
    int blocco = -1;
    errno = 0;
    for (int prova = 0; prova < 100 && blocco < 0; ++prova) {
        const QString nome = percorso + QLatin1Char('.') + SeiCaratteri() + QStringLiteral(".tmp");
        const int fd = ApriComeLaCartella(QFile::encodeName(nome).toStdString(), O_RDWR | O_CREAT | O_EXCL);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        if (BloccaFile(fd) == EsitoBlocco::Preso) {
            blocco = fd;
            temporaneo = nome;
        } else {
            ::close(fd);
        }
    }
    if (blocco < 0)
        return fallito(-1, QStringLiteral("Impossibile creare il file ") + percorso +
                               (errno != 0 ? QStringLiteral(": ") + MotivoErroreSistema(errno) : QString()));
    // What the zip library writes, beside the held file.
    const QString scritto = temporaneo + QLatin1Char('.') + SeiCaratteri();
    struct Rimuovi {
        QString tenuto, scritto;
        int blocco;
        bool riuscito = false;
        ~Rimuovi()
        {
            // Removed inside the backup's folder opened without following
            // a link at its name.
            const QFileInfo t(scritto);
            const CartellaAperta dir(QFile::encodeName(t.absolutePath()).toStdString());
            if (!riuscito) {
                // The zip library's own file too, when a failure left it.
                static const QRegularExpression sei(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
                for (const std::string& n : dir.Nomi()) {
                    const QString nome = QFile::decodeName(QByteArray::fromStdString(n));
                    if (nome.startsWith(t.fileName()) && sei.match(nome.mid(t.fileName().size())).hasMatch())
                        dir.RimuoviFile(n);
                }
                dir.RimuoviFile(QFile::encodeName(t.fileName()).toStdString());
            }
            // The held file last: until then a backup sweeping the folder
            // keeps the others.
            dir.RimuoviFile(QFile::encodeName(QFileInfo(tenuto).fileName()).toStdString());
            ::close(blocco);
        }
    } rimuovi{temporaneo, scritto, blocco};

    // The archives are made ready as the zip library reads them
    // (LettureCoerenti), none copied while another workstation writes it.
    // Every archive is checked, and a damaged one is named; its files are
    // copied as they are all the same, so that nothing that might still be
    // saved from them is lost.
    LettureCoerenti coerenti(files, true, true);
    bool scrivendo = false;
    if (!coerenti.Cancellati().isEmpty() &&
        std::none_of(coerenti.files().begin(), coerenti.files().end(),
                     [](const QString& f) { return FileArchivio(QFileInfo(f).fileName()); }))
        return fallito(-1, QStringLiteral("Gli archivi da copiare sono stati cancellati da un'altra postazione prima "
                                          "che il backup iniziasse: il backup non è stato scritto."));

    int codice = 0;
    zip_t* z = zip_open(QFile::encodeName(scritto).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
    if (!z)
        return fallito(codice ? codice : -1, TestoBackupNonScritto(TestoErroreZip(codice)));

    // A link or anything but a plain file at an archive's name is told as
    // it stands before anything is read; one met later (put there
    // meanwhile), or a file that cannot be read, stops the backup as it is
    // met, with its reason.
    for (const QString& f : coerenti.files()) {
        const Voce voce = VoceAlNome(QFile::encodeName(f).toStdString());
        if (voce == Voce::Collegamento) {
            zip_discard(z);
            return fallito(-1, TestoCollegamentoRifiutato(f));
        }
        // A named pipe would hold the backup for good once read.
        if (voce != Voce::File && voce != Voce::Nessuna) {
            zip_discard(z);
            return fallito(-1, TestoNonFile(f, voce));
        }
    }
    QString motivo;
    std::vector<FileDelBackup> sorgenti(static_cast<size_t>(coerenti.files().size()));
    for (int n = 0; n < coerenti.files().size(); ++n) {
        const QString& f = coerenti.files()[n];
        FileDelBackup& sorgente = sorgenti[static_cast<size_t>(n)];
        sorgente.letture = &coerenti;
        sorgente.motivo = &motivo;
        sorgente.scrivendo = &scrivendo;
        sorgente.indice = n;
        zip_error_init(&sorgente.errore);
        zip_source_t* s = zip_source_function(z, SorgenteFileDelBackup, &sorgente);
        if (!s) {
            const int c = zip_error_code_zip(zip_get_error(z));
            zip_discard(z);
            return fallito(c ? c : -1, QStringLiteral("Impossibile leggere il file ") + f);
        }
        const QByteArray nome = QFileInfo(f).fileName().toUtf8();
        const zip_int64_t i = zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (i < 0) {
            zip_source_free(s);
            const int c = zip_error_code_zip(zip_get_error(z));
            const QString t = TestoErroreZip(zip_get_error(z));
            zip_discard(z);
            return fallito(c ? c : -1, TestoBackupNonScritto(t));
        }
        // Stored, not compressed: the archives are written as they are, so a
        // backup takes about as long as copying them and any zip tool opens it.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    if (avanzamento)
        zip_register_progress_callback_with_state(z, 0.01, ProgressoZip, nullptr,
                                                  const_cast<Avanzamento*>(&avanzamento));

    // The files are read while the zip is written, at its close.
    scrivendo = true;
    if (zip_close(z) != 0) {
        const int c = zip_error_code_zip(zip_get_error(z));
        const QString t = TestoErroreZip(zip_get_error(z));
        zip_discard(z);
        if (coerenti.stato() != vmx::kOk)
            return fallito(-1, coerenti.errore());
        if (!motivo.isEmpty())
            return fallito(-1, motivo);
        return fallito(c ? c : -1, TestoBackupNonScritto(t));
    }
    // Every file read: the other workstations write again meanwhile.
    coerenti.Lascia();
    // A backup any user of its folder may restore (the zip library makes
    // its file for this user only), whole on the disk before it replaces
    // an earlier one.
    const std::string zip_scritto = QFile::encodeName(scritto).toStdString();
    ComeLaCartella(zip_scritto);
    if (const int fd = ::open(zip_scritto.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
        const bool sincronizzato = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
        const int err = errno;
        ::close(fd);
        if (!sincronizzato)
            return fallito(-1, TestoBackupNonScritto(TestoErroreZip(ZIP_ER_WRITE, err)));
    }
    if (std::rename(QFile::encodeName(scritto).constData(), QFile::encodeName(percorso).constData()) != 0) {
        // Something put at its name meanwhile (a folder), named as it stands.
        const int err = errno;
        const Voce voce = VoceAlNome(QFile::encodeName(percorso).toStdString());
        return fallito(-1, TestoBackupNonScritto(voce != Voce::Nessuna && voce != Voce::File
                                                     ? TestoNonFile(percorso, voce)
                                                     : QDir::toNativeSeparators(percorso) + QStringLiteral(": ") +
                                                           MotivoErroreSistema(err)));
    }
    SincronizzaCartella(QFileInfo(percorso).absolutePath());
    rimuovi.riuscito = true;
    if (cancellati) {
        // By period and condominium, as they were deleted.
        for (const QString& f : coerenti.Cancellati()) {
            const QString nome = QFileInfo(f).fileName();
            QString condominio, parte = nome;
            if (NomeArchivioDelProgramma(nome, &condominio) && !condominio.isEmpty())
                parte = nome.size() > 4 && nome.at(3).isDigit() && nome.at(4).isDigit()
                            ? QStringLiteral("gestione %1 del condominio %2").arg(nome.mid(3, 2), condominio)
                            : QStringLiteral("archivi del condominio %1").arg(condominio);
            if (!cancellati->contains(parte))
                *cancellati << parte;
        }
        std::sort(cancellati->begin(), cancellati->end());
    }
    if (danneggiati) {
        QStringList rovinati = coerenti.Danneggiati();
        std::sort(rovinati.begin(), rovinati.end(),
                  [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
        *danneggiati = rovinati;
    }
    if (avanzamento)
        avanzamento(100);
    return 0;
}

bool VoceRipristinabile(const QString& nome)
{
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.contains(QLatin1Char(':')) || nome.contains(QStringLiteral("..")) || nome.startsWith(QLatin1Char('.')))
        return false;
    for (QChar c : nome)
        if (c.unicode() < 32)
            return false;
    return FileArchivio(nome) || FileDataBackupNome(nome);
}

int LeggiPianoRipristino(const QString& percorso, QStringList& voci, QString* errore)
{
    voci.clear();
    int codice = 0;
    QString non_file;
    zip_t* z = ApriZipDaLeggere(percorso, true, &codice, &non_file);
    if (!z) {
        const int sistema = codice == ZIP_ER_OPEN ? errno : 0;
        if (errore)
            *errore = non_file.isEmpty() ? TestoBackupIlleggibile(codice, sistema)
                    + QStringLiteral(": scegliere il file di un backup fatto con \"Backup archivi\".")
                                         : non_file + QStringLiteral(" Nessun file della cartella dati è stato cambiato.");
        return codice ? codice : -1;
    }
    const zip_int64_t n = zip_get_num_entries(z, 0);
    int esito = 0;
    QSet<QString> visti;
    for (zip_int64_t i = 0; i < n && esito == 0; ++i) {
        const char* c = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        const QString nome = c ? QString::fromUtf8(c) : QString();
        if (!VoceRipristinabile(nome)) {
            esito = -2;
            if (errore)
                *errore = QStringLiteral("Il file di backup contiene un elemento non ammesso: ") + nome;
        } else if (VoceCollegamento(z, static_cast<zip_uint64_t>(i))) {
            // Extracted, it would be a file holding a path, or a link out of
            // the data folder: either way not the archive its name says.
            esito = -5;
            if (errore)
                *errore = QStringLiteral("Nel file di backup l'elemento ") + nome +
                          QStringLiteral(" è un collegamento simbolico e non un archivio: nessun file della cartella "
                                         "dati è stato cambiato. Ripristinare un backup fatto dal programma con "
                                         "\"Backup archivi\".");
        } else {
            // Letters compared without case, each name once.
            if (visti.contains(nome.toCaseFolded())) {
                esito = -3;
                if (errore)
                    *errore = QStringLiteral("Il file di backup contiene due volte il file ") + nome;
            }
            visti.insert(nome.toCaseFolded());
            voci << nome;
        }
    }
    zip_discard(z);
    if (esito == 0 && n <= 0) {
        esito = -4;
        if (errore)
            *errore = QStringLiteral("Il file di backup è vuoto (non contiene alcun file): nessun file della cartella "
                                     "dati è stato cambiato. Scegliere il file di un backup fatto con \"Backup "
                                     "archivi\".");
    }
    if (esito != 0)
        voci.clear();
    return esito;
}

int Ripristina(const QString& percorso, const QString& cartella, bool con_registro, const Avanzamento& avanzamento,
               QString* errore, QStringList* esclusi, std::vector<CondominioRiportato>* riportati)
{
    if (esclusi)
        esclusi->clear();
    if (riportati)
        riportati->clear();
    auto fallito = [&](int codice, const QString& testo) {
        if (errore)
            *errore = testo;
        return codice;
    };
    const QDir dir(cartella);

    // The restore is one operation (see VmxOperazione.h): the entries are
    // extracted into its own folder and put in place all together, also
    // across a crash; an earlier restore that a crash interrupted is
    // completed or removed first.
    // It holds the whole folder: no operation on a condominium runs on any
    // workstation meanwhile.
    vmx::Operazione operazione;
    if (const int16_t st = operazione.Inizia(QFile::encodeName(cartella).toStdString(), "ripristino",
                                             {vmx::kTuttaLaCartella}, "il ripristino di un backup");
        st != 0) {
        if (st != vmx::kBusy) {
            // A file of the folder found as a link, a folder this user cannot
            // write, a full disk: the reason, when the store knows it.
            const QString spiegazione = MotivoOperazioneFallita(st, QStringLiteral("il ripristino"));
            return fallito(-1, spiegazione.isEmpty()
                                   ? QStringLiteral("Impossibile creare la cartella di appoggio in ") + cartella
                                   : spiegazione);
        }
        const vmx::OperazioneInCorso& chi = operazione.InCorso();
        return fallito(-1, chi.descrizione.empty()
                               ? QStringLiteral("Su un'altra postazione è in corso un'altra operazione sugli archivi: "
                                                "riprovare quando avrà terminato")
                               : QStringLiteral("Sulla postazione \"%1\" è in corso %2: riprovare quando avrà terminato")
                                     .arg(QString::fromStdString(chi.postazione),
                                          QString::fromStdString(chi.descrizione)));
    }
    const QString appoggio = QFile::decodeName(QByteArray::fromStdString(operazione.Appoggio()));
    const QDir dapp(appoggio);

    QStringList voci;
    if (int c = LeggiPianoRipristino(percorso, voci, errore); c != 0)
        return c;
    // A period is restored whole or not at all.
    if (const QStringList incomplete = GestioniIncomplete(voci); !incomplete.isEmpty())
        return fallito(-10, QStringLiteral("Il file di backup contiene solo una parte degli archivi di queste "
                                           "gestioni:") +
                                QChar(13) + incomplete.join(QChar(13)) + QChar(13) +
                                QStringLiteral("Gli archivi di una gestione si ripristinano tutti insieme, con quelli "
                                               "del suo condominio: nessun file della cartella dati è stato "
                                               "cambiato. Ripristinare un backup completo, fatto dal programma con "
                                               "\"Backup archivi\"."));

    int codice = 0;
    zip_t* z = ApriZipDaLeggere(percorso, false, &codice);
    if (!z)
        return fallito(codice ? codice : -1,
                       TestoBackupIlleggibile(codice, codice == ZIP_ER_OPEN ? errno : 0) + QLatin1Char('.'));
    std::unique_ptr<zip_t, void (*)(zip_t*)> chiudi(z, [](zip_t* p) { zip_discard(p); });

    // The entries to be restored, with the size each expands to: every one
    // within the limit of an archive of the folder, all of them together
    // within the free space of its disk, before anything is written.
    struct Voce {
        zip_uint64_t indice;
        QString nome;
        zip_uint64_t dimensione;
    };
    std::vector<Voce> da_estrarre;
    // Looked for only past its floor, which most backups never reach.
    qint64 limite = -1;
    zip_uint64_t totale = 0;
    for (zip_int64_t i = 0; i < static_cast<zip_int64_t>(voci.size()); ++i) {
        const QString& nome = voci[static_cast<int>(i)];
        const bool registro = nome.startsWith(QLatin1String("condo."), Qt::CaseInsensitive);
        const bool copia_registro = nome.startsWith(QLatin1String("tmpcondo."), Qt::CaseInsensitive);
        if ((registro && !con_registro) || copia_registro)
            continue;
        zip_stat_t st;
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return fallito(-1, QStringLiteral("Il file ") + nome + QStringLiteral(" nel backup è danneggiato"));
        if (st.size > static_cast<zip_uint64_t>(kMinimoLimiteVoce) && limite < 0)
            limite = LimiteVoceRipristino(cartella);
        if (limite >= 0 && st.size > static_cast<zip_uint64_t>(limite))
            return fallito(-6, QStringLiteral("Nel file di backup l'elemento ") + nome +
                                   QStringLiteral(" si espande a %1 MB, molto più di qualsiasi archivio della "
                                                  "cartella dati (al massimo %2 MB): non è un archivio del "
                                                  "programma. Nessun file della cartella dati è stato cambiato. "
                                                  "Ripristinare un backup fatto dal programma con \"Backup "
                                                  "archivi\".")
                                       .arg(Megabyte(static_cast<qint64>(st.size)), Megabyte(limite)));
        totale += st.size;
        da_estrarre.push_back({static_cast<zip_uint64_t>(i), nome, st.size});
    }
    if (da_estrarre.empty())
        return fallito(-8, QStringLiteral("Il file di backup non contiene archivi da ripristinare") +
                               (con_registro ? QString() : QStringLiteral(" oltre all'elenco dei condomìni")) +
                               QStringLiteral(": nessun file della cartella dati è stato cambiato."));
    if (const qint64 libero = QStorageInfo(cartella).bytesAvailable();
        libero >= 0 && totale > static_cast<zip_uint64_t>(libero))
        return fallito(-6, QStringLiteral("Per ripristinare il backup servono %1 liberi sul disco della cartella "
                                          "dati e ce ne sono %2: liberare spazio e ripetere il ripristino. Nessun "
                                          "file della cartella dati è stato cambiato.")
                               .arg(Dimensione(static_cast<qint64>(totale), true), Dimensione(libero, false)));

    // Every entry to be restored, extracted whole and checked first.
    QStringList da_sostituire;
    zip_uint64_t fatto = 0;
    for (const Voce& v : da_estrarre) {
        const QString& nome = v.nome;
        zip_file_t* f = zip_fopen_index(z, v.indice, 0);
        if (!f)
            return fallito(zip_error_code_zip(zip_get_error(z)) ? zip_error_code_zip(zip_get_error(z)) : -1,
                           QStringLiteral("Impossibile leggere ") + nome);
        // Written unbuffered and synced to the disk before it may replace
        // anything: a write cut short shows at once, with its reason. A new
        // file of the operation's folder, which is synced once they are all
        // there.
        const QString estratto = dapp.filePath(nome);
        ScritturaFile out(estratto);
        out.CollegamentoRifiutato();
        out.FileNuovo();
        auto non_scritto = [&] {
            // The space check passed, and the disk filled up meanwhile.
            if (out.DiscoPieno())
                return fallito(-6, TestoDiscoPieno(QStringLiteral("il ripristino"), nome));
            return fallito(-1, QStringLiteral("Impossibile scrivere ") + estratto + QChar(13) + out.errore());
        };
        if (!out.apri()) {
            zip_fclose(f);
            return non_scritto();
        }
        char buf[1 << 16];
        zip_uint64_t scritti = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(f, buf, sizeof buf);
            if (n < 0) {
                const int c = zip_error_code_zip(zip_file_get_error(f));
                zip_fclose(f);
                return fallito(c ? c : -1, QStringLiteral("Il file ") + nome + QStringLiteral(" nel backup è danneggiato"));
            }
            if (n == 0)
                break;
            // Never more than the entry said it holds, whatever its data do.
            scritti += static_cast<zip_uint64_t>(n);
            if (scritti > v.dimensione) {
                zip_fclose(f);
                return fallito(-1, QStringLiteral("Il file ") + nome + QStringLiteral(" nel backup è danneggiato"));
            }
            if (!out.scrivi(buf, n)) {
                zip_fclose(f);
                return non_scritto();
            }
            fatto += static_cast<zip_uint64_t>(n);
            if (avanzamento && totale > 0)
                avanzamento(static_cast<int>(fatto * 90 / totale));
        }
        if (zip_fclose(f) != 0)
            return fallito(-1, QStringLiteral("Il file ") + nome + QStringLiteral(" nel backup è danneggiato"));
        if (!out.concludi())
            return non_scritto();
        da_sostituire << nome;
    }
    if (QString motivo; !SincronizzaCartella(dapp.path(), &motivo))
        return fallito(-1, QStringLiteral("Impossibile scrivere nella cartella ") + dapp.path() + QChar(13) + motivo);

    // The archives of a condominium are restored together or not at all:
    // an archive of the program in the backup that is not sound (random
    // bytes, a file cut short, a page changed) stops the whole restore,
    // since the archives restored beside it would then not match the one
    // left in the data folder.
    std::map<QString, DescrizioneArchivio> descrizioni;
    int16_t non_controllato = vmx::kOk;
    const QStringList non_validi = ArchiviNonValidi(dapp, da_sostituire, descrizioni, non_controllato);
    if (non_controllato != vmx::kOk)
        return fallito(-1, QStringLiteral("Non è stato possibile controllare gli archivi del backup (") +
                               Testo_stato(non_controllato) +
                               QStringLiteral("): nessun file della cartella dati è stato cambiato."));
    if (!non_validi.isEmpty()) {
        QStringList righe;
        for (const QString& nome : non_validi) {
            QString condominio;
            NomeArchivioDelProgramma(nome, &condominio);
            righe << (condominio.isEmpty() ? nome : nome + QStringLiteral(" (condominio ") + condominio +
                                                        QLatin1Char(')'));
        }
        return fallito(-7, QStringLiteral("Nel file di backup questi archivi sono danneggiati o incompleti:") +
                               QChar(13) + righe.join(QChar(13)) + QChar(13) +
                               QStringLiteral("Gli archivi di un condominio si ripristinano tutti insieme: nessun file "
                                              "della cartella dati è stato cambiato. Ripristinare un altro backup "
                                              "(ad esempio uno precedente) in cui questi archivi siano integri."));
    }

    // Each archive holds what its name says: the bytes of another archive
    // under its name would open and read no row of its own.
    if (const QStringList altri = ArchiviDiAltroTipo(da_sostituire, descrizioni); !altri.isEmpty())
        return fallito(-9, QStringLiteral("Nel file di backup questi archivi non contengono i dati indicati dal loro "
                                          "nome:") +
                               QChar(13) + altri.join(QChar(13)) + QChar(13) +
                               QStringLiteral("Nessun file della cartella dati è stato cambiato. Ripristinare un backup "
                                              "fatto dal programma con \"Backup archivi\"."));

    // Only archives of the program take the place of the data folder's
    // files: each database opens as an archive of the store (its marker and
    // layout its own) and each marker file is the store's. Another file of
    // the backup that is not one is left out and named: the file of the
    // data folder stays as it is.
    // (Those named as archives of the program were found sound above.)
    QStringList messi;
    for (const QString& nome : da_sostituire) {
        if (NomeArchivioDelProgramma(nome) || ArchivioDelProgramma(dapp.filePath(nome)))
            messi << nome;
        else if (esclusi)
            *esclusi << nome;
    }
    if (messi.isEmpty()) {
        if (esclusi)
            esclusi->clear();
        return fallito(-8, QStringLiteral("Il file di backup non contiene archivi del programma da ripristinare: "
                                          "nessun file della cartella dati è stato cambiato."));
    }

    // The registry of the folder, when the zip's does not replace it: each
    // condominium restored is one it offers, the same that holds its code
    // (read here, under the restore's hold of the whole folder: no command
    // registers, changes or deletes a condominium on any workstation
    // meanwhile); the records of those it registers again are written by
    // the operation after their archives.
    std::vector<std::pair<QString, DatiCondominio>> registri;
    std::vector<CondominioRiportato> tornati;
    if (!(con_registro && messi.contains(QStringLiteral("condo.ISM"), Qt::CaseInsensitive))) {
        std::map<QString, QStringList> gestioni;
        for (const auto& [gestione, condominio] : GestioniDelleVoci(messi))
            gestioni[condominio] << gestione.mid(3);
        QString motivo;
        if (const int c = RegistriDelRipristino(cartella, appoggio, gestioni, registri, tornati, &motivo); c != 0) {
            if (esclusi)
                esclusi->clear();
            return fallito(c, motivo);
        }
        if (QString motivo; !registri.empty() && !ScriviRegistroInAppoggio(appoggio, registri, &motivo)) {
            if (esclusi)
                esclusi->clear();
            return fallito(-1, motivo + QStringLiteral(": nessun file della cartella dati è stato cambiato."));
        }
    }

    // The registry as it was, set aside, now that the restore will go on.
    for (const char* est : {"ISM", "ISD", "ISF"}) {
        const QString da = TrovaSenzaMaiuscole(cartella, QStringLiteral("condo.") + QLatin1String(est));
        if (da.isEmpty())
            continue;
        QString a = TrovaSenzaMaiuscole(cartella, QStringLiteral("tmpcondo.") + QLatin1String(est));
        if (a.isEmpty())
            a = QStringLiteral("tmpcondo.") + QLatin1String(est);
        // Without its safety copy the registry is not put at risk: a copy
        // that fails (a full disk) stops the restore before anything is
        // replaced, the earlier copy left as it was.
        QString motivo;
        bool pieno = false;
        if (!CopiaSostituendo(dir.filePath(da), dir.filePath(a), &motivo, &pieno)) {
            if (esclusi)
                esclusi->clear();
            return pieno ? fallito(-6, TestoDiscoPieno(QStringLiteral("il ripristino"), a)) : fallito(-1, motivo);
        }
    }

    for (const QString& nome : messi)
        operazione.Metti(QFile::encodeName(nome).toStdString());
    // The condominiums registered again, once their archives are in place.
    if (!registri.empty())
        operazione.Scrivi("condo", "condo");
    bool completare = false;
    const int16_t st = operazione.Conferma(&completare);
    if (st != 0 && completare) {
        // Done, not yet all in place: the recovery goes on with it.
        vmx::VmxRecuperaOperazioni(QFile::encodeName(cartella).toStdString(), "ripristino");
        if (QDir(cartella).entryList({QStringLiteral(".zpop-ripristino")}, QDir::Dirs | QDir::Hidden).isEmpty()) {
            if (riportati)
                *riportati = tornati;
            ArchiviGestioneRinnovati();
            if (avanzamento)
                avanzamento(100);
            return 0;
        }
        return fallito(-1, QStringLiteral("I file del backup non sono stati ancora tutti ripristinati (") +
                               Testo_stato(st) +
                               QStringLiteral("): il ripristino sarà completato al prossimo avvio del programma"));
    }
    if (st != 0) {
        const QString spiegazione = MotivoOperazioneFallita(st, QStringLiteral("il ripristino"));
        if (!spiegazione.isEmpty())
            return fallito(st == vmx::kDiskFull ? -6 : -1, spiegazione);
        return fallito(-1, QStringLiteral("Impossibile sostituire i file della cartella ") + cartella +
                               QStringLiteral(" (") + Testo_stato(st) +
                               QStringLiteral("): nessun file è stato sostituito"));
    }
    // Restored here: this workstation registers into them.
    if (riportati)
        *riportati = tornati;
    ArchiviGestioneRinnovati();
    if (avanzamento)
        avanzamento(100);
    return 0;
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

QString FileDataBackup(const QString& cartella, const QString& condominio, const QString& gestione)
{
    return cartella + condominio + gestione + QStringLiteral("BK.DAT");
}

bool ScriviDataBackup(const QString& percorso, const QString& data, QString* errore)
{
    return ScriviFileIntero(percorso, data.toLatin1() + "\r\n", errore);
}

const std::vector<ArchivioManutenzione>& ArchiviRicostruzione()
{
    using A = AmbitoArchivio;
    static const std::vector<ArchivioManutenzione> elenco = {
        {"ges", A::Gestione},   {"ted", A::Condominio}, {"edi", A::Gestione},   {"tab", A::Condominio},
        {"spe", A::Condominio}, {"pp", A::Gestione},    {"ff", A::Gestione},    {"bp", A::Gestione},
        {"bs", A::Gestione},    {"mc", A::Gestione},    {"sd", A::Gestione},    {"sf", A::Gestione},
        {"mra", A::Condominio}, {"cc", A::Gestione},    {"mcc", A::Gestione},   {"cas", A::Gestione},
        {"mca", A::Gestione},   {"fon", A::Gestione},   {"mfo", A::Gestione},   {"pr", A::Gestione},
        {"param", A::Globale},  {"gg", A::Globale},     {"condo", A::Globale},
    };
    return elenco;
}

QString FileRicostruzione(const ArchivioManutenzione& a, const QString& cartella, const QString& condominio,
                          const QString& gestione)
{
    QString n = cartella;
    if (a.ambito != AmbitoArchivio::Globale)
        n += condominio;
    if (a.ambito == AmbitoArchivio::Gestione)
        n += gestione;
    return n + QLatin1String(a.breve) + QStringLiteral(".isd");
}

const std::vector<const char*>& ArchiviGestioneDaCancellare()
{
    static const std::vector<const char*> e = {"ges", "edi", "pp",  "ff",  "bp",  "bs",  "mc", "sd",
                                               "sf",  "cc",  "mcc", "mca", "fon", "mfo", "pr", "cas"};
    return e;
}

const std::vector<const char*>& ArchiviCondominioDaCancellare()
{
    static const std::vector<const char*> e = {"ted", "tab", "spe", "mra", "Kra"};
    return e;
}

const std::vector<const char*>& ArchiviCondominioDaDuplicare()
{
    static const std::vector<const char*> e = {"ted", "tab", "spe", "mra"};
    return e;
}

const std::vector<const char*>& ArchiviGestioneDaDuplicare()
{
    static const std::vector<const char*> e = {"ges", "edi", "pp",  "ff",  "bp",  "bs",  "mc", "sd",
                                               "sf",  "cc",  "mcc", "cas", "mca", "fon", "mfo", "pr"};
    return e;
}

QStringList ArchiviGestioneIntera(const QString& condominio, const QString& gestione)
{
    QStringList nomi;
    for (const VoceCatalogo& a : Catalogo()) {
        if (a.ambito == Ambito::Gestione)
            nomi << condominio + gestione + QLatin1String(a.breve);
        else if (a.ambito == Ambito::Condominio && a.numero != kArchivioRitenute) // not the withholdings'
            nomi << condominio + QLatin1String(a.breve);
    }
    return nomi;
}

ArchiviChiusi::ArchiviChiusi(bool chiudi_condo)
    : condo_(chiudi_condo), in_uso_(!codice_condominio.isEmpty() && !codice_gestione.isEmpty())
{
    if (condo_) {
        stato_archivi = ChiudiArchivio(arch_condo);
        Errore_archivi(3, kArchivioCondominio, 85);
    }
    // Before the first choice of the program's start (a restore on a data
    // folder without condominiums) no period is in use: there are no
    // counters to close, and none to open again.
    if (!in_uso_)
        return;
    stato_archivi = ChiudiArchivio(arch_pr);
    Errore_archivi(3, kArchivioProgressivi, 89);
}

ArchiviChiusi::~ArchiviChiusi()
{
    if (in_uso_) {
        ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr);
        Errore_archivi(2, kArchivioProgressivi, condo_ ? 1302 : 11);
    }
    if (condo_)
        Apri_condo();
    if (!in_uso_)
        return;
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    if (condo_)
        Errore_archivi(5, kArchivioCondominio, 1309);
}

} // namespace zp
