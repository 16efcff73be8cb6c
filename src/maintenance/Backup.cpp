// The backup: which files it takes, the zip written beside the temporary
// files that interrupted backups left, every archive read as of one moment
// and checked as it is copied, and the backup-date file.
#include "maintenance/Backup.h"
#include "maintenance/Manutenzione.h"
#include "maintenance/ManutenzioneInterna.h"

#include "platform/BloccoFile.h"
#include "platform/ErroriZip.h"
#include "platform/FileSpeciali.h"
#include "platform/PermessiCartella.h"
#include "platform/ScritturaFile.h"
#include "platform/ZipSulDisco.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/FileNonLeggibili.h"
#include "storage/GestioniCartella.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace zp {

namespace manutenzione_interna {

// What a backup that may not read the file `file` of an archive of the
// program is told: whose it is, that nothing was copied, and what to do.
QString TestoBackupNonLeggibile(const QString& file)
{
    return QStringLiteral("Impossibile leggere l'archivio ") + QFileInfo(file).fileName() + QStringLiteral(": ") +
           TestoLetturaNegata(file) +
           QStringLiteral(". Nessun archivio è stato copiato. Per fare il backup, ") + ConsiglioLetturaNegata() +
           QStringLiteral(", poi ripetere il backup.");
}

// The first file of the archive whose database is `database` that this
// user may not read, the database first; empty when none.
QString NonLeggibileDelDatabase(const QString& database)
{
    if (LetturaNegata(database))
        return database;
    const QFileInfo fi(database);
    return NonLeggibileDellArchivio(QDir(fi.absolutePath()).filePath(fi.completeBaseName()));
}

// `nome` without regard to case, as the restore compares the names of a
// backup's entries (QString::toCaseFolded); the letters of plain ASCII
// names folded here, as every name the program makes is.
QString SenzaMaiuscole(const QString& nome)
{
    QString piegato = nome;
    for (QChar& c : piegato) {
        if (c.unicode() >= 0x80)
            return nome.toCaseFolded();
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return piegato;
}

QString PrimoDanneggiato(const QStringList& files, const vmx::VmxReadHold& tenuta, QString* motivo,
                         int16_t* non_controllato);
QString TestoBackupDanneggiato(const QString& file, const QString& motivo);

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
// The sets are held and checked on three threads of their own, in order, a
// few ahead of the copies: never more than kAperti databases open at once
// (but for a set that has more), whatever the number of archives. The files
// are read in the order of files(), each set's together.
class LettureCoerenti {
public:
    // `controlla`: the archives are checked, and the first found damaged
    // stops the reads (errore()); `senza_cancellati`: the files deleted
    // before the holds are left out (Cancellati()). The files of `come_sono`,
    // and those named as no archive of the program, are read as they stand:
    // neither held nor checked.
    LettureCoerenti(const QStringList& elencati, bool controlla, bool senza_cancellati = false,
                    const QSet<QString>& come_sono = {})
        : controlla_(controlla)
    {
        // What each file is, looked at once.
        struct Elencato {
            QString file;
            std::string percorso;
            long posto;     // its place of the holds; < 0 for none
            bool programma; // a file of an archive of the program by its name
            bool tenuto;    // a database held and checked
        };
        std::vector<Elencato> elenco;
        elenco.reserve(static_cast<size_t>(elencati.size()));
        // The places of every archive of the program by its name (those read
        // as they stand too: no other workstation deletes them meanwhile),
        // one name an archive.
        std::vector<std::string> da_tenere;
        QSet<QString> archivi_tenuti;
        for (const QString& f : elencati) {
            Elencato e{f, QFile::encodeName(f).toStdString(), -1,
                       NomeArchivioDelProgramma(f.mid(f.lastIndexOf(QLatin1Char('/')) + 1)), false};
            if (e.programma) {
                e.posto = vmx::VmxPostoArchivio(e.percorso);
                e.tenuto = f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive) && !come_sono.contains(f);
                if (const QString archivio = SenzaMaiuscole(f.left(f.size() - 4)); !archivi_tenuti.contains(archivio)) {
                    archivi_tenuti.insert(archivio);
                    da_tenere.push_back(e.percorso);
                }
            }
            elenco.push_back(std::move(e));
        }
        const int16_t gestioni = gestioni_.Prendi(da_tenere, "il backup degli archivi");
        const bool soli = gestioni == vmx::kOk;
        // Held alone, the periods change no more until the reads end: a
        // period (or a condominium's own archives) whose files listed are
        // all gone now was deleted whole on another workstation before the
        // holds were taken. Its files are left out, and named (Cancellati()).
        // Looked for in the store's listing of each folder, read again when
        // it changed.
        std::map<long, bool> rimasti; // by place: whether a file listed is still there
        if (senza_cancellati && soli) {
            std::map<QString, std::set<std::string>> nomi; // by folder
            for (const Elencato& e : elenco) {
                if (e.posto < 0)
                    continue;
                const QFileInfo fi(e.file);
                auto c = nomi.find(fi.path());
                if (c == nomi.end()) {
                    std::vector<std::string> letti;
                    vmx::VmxFolderNames(QFile::encodeName(fi.path()).toStdString(), "*", letti);
                    c = nomi.emplace(fi.path(), std::set<std::string>(letti.begin(), letti.end())).first;
                }
                rimasti[e.posto] = rimasti[e.posto] || c->second.count(QFile::encodeName(fi.fileName()).toStdString());
            }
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
            const Elencato* elencato;
        };
        std::vector<Voce> voci;
        voci.reserve(elenco.size());
        std::map<QString, size_t> posti, archivi;
        for (const Elencato& e : elenco) {
            const auto r = rimasti.find(e.posto);
            if (r != rimasti.end() && !r->second) {
                cancellati_ << e.file;
                continue;
            }
            const QString archivio = SenzaMaiuscole(e.file.left(e.file.size() - 4));
            // An archive of no place is a place of its own.
            const QString chiave =
                e.posto < 0 ? QLatin1Char('A') + archivio : QLatin1Char('P') + QString::number(e.posto);
            const size_t p = posti.emplace(chiave, posti.size()).first->second;
            voci.push_back({p, archivi.emplace(archivio, archivi.size()).first->second, &e});
        }
        std::stable_sort(voci.begin(), voci.end(), [](const Voce& x, const Voce& y) {
            return std::tie(x.posto, x.archivio) < std::tie(y.posto, y.archivio);
        });
        insiemi_.reserve(voci.size());
        for (size_t i = 0; i < voci.size(); ++i) {
            const Elencato& e = *voci[i].elencato;
            const bool stesso = i > 0 && (soli || e.posto < 0 ? voci[i].archivio == voci[i - 1].archivio
                                                              : voci[i].posto == voci[i - 1].posto);
            if (!stesso)
                insiemi_.emplace_back().primo = static_cast<int>(i);
            Insieme& insieme = insiemi_.back();
            ++insieme.quanti;
            // A file of an archive of the program is checked (its database
            // held), unless it is to be read as it stands.
            const bool controllato = e.programma && !come_sono.contains(e.file);
            if (e.tenuto)
                insieme.database.push_back(e.percorso);
            if (controllato)
                insieme.controllati << e.file;
            insieme_.push_back(static_cast<int>(insiemi_.size()) - 1);
            controllato_.push_back(controlla_ && controllato);
            files_ << e.file;
        }
        for (size_t t = 0; t < std::min<size_t>(kThread, insiemi_.size()); ++t)
            lavoro_.emplace_back([this] { Prepara(); });
    }
    ~LettureCoerenti() { Lascia(); }
    LettureCoerenti(const LettureCoerenti&) = delete;
    LettureCoerenti& operator=(const LettureCoerenti&) = delete;

    const QStringList& files() const { return files_; }
    // Whether files()[i] is a file of an archive of the program, checked.
    bool Controllato(int i) const { return controllato_[static_cast<size_t>(i)]; }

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
        danno_ = insieme.danno;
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

    // The files listed that were deleted before the holds were taken: left
    // out of files().
    const QStringList& Cancellati() const { return cancellati_; }

    int16_t stato() const { return stato_; }
    QString errore() const
    {
        const QString file = QFileInfo(QFile::decodeName(QByteArray::fromStdString(fallito_))).fileName();
        // An archive found damaged: the backup would not restore.
        if (!danno_.isEmpty())
            return TestoBackupDanneggiato(QFile::decodeName(QByteArray::fromStdString(fallito_)), danno_);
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
        // A file of the archive that another user made for himself alone.
        if (const QString altrui = NonLeggibileDelDatabase(QFile::decodeName(QByteArray::fromStdString(fallito_)));
            !altrui.isEmpty())
            return TestoBackupNonLeggibile(altrui);
        return QStringLiteral("Impossibile leggere l'archivio ") + file + QStringLiteral(" (errore ") +
               QString::number(stato_) + QStringLiteral("): nessun archivio è stato copiato.");
    }

private:
    struct Insieme {
        int primo = 0;  // its first file
        int quanti = 0; // its files
        std::vector<std::string> database;
        QStringList controllati; // the files of its archives of the program
        // Held and checked by a thread (or failed), and what it found.
        bool fatto = false;
        int16_t stato = vmx::kOk;
        std::string fallito;
        QString danno; // why the archive `fallito` is damaged
        std::unique_ptr<vmx::VmxReadHold> tenuta;
    };

    // The databases held at most at once (more only for a set that has
    // more), and the threads that hold and check them.
    static constexpr size_t kAperti = 8;
    static constexpr size_t kThread = 3;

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
            int16_t stato = insieme.database.empty() ? vmx::kOk : tenuta->take(insieme.database, attesa_);
            std::string fallito = tenuta->failed();
            QString danno;
            if (stato == vmx::kOk && controlla_) {
                int16_t non_controllato = vmx::kOk;
                if (const QString f = PrimoDanneggiato(insieme.controllati, *tenuta, &danno, &non_controllato);
                    !f.isEmpty()) {
                    stato = non_controllato != vmx::kOk ? non_controllato : vmx::kDiskError;
                    fallito = QFile::encodeName(f).toStdString();
                }
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                insieme.stato = stato;
                insieme.fallito = fallito;
                insieme.danno = danno;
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
    std::vector<bool> controllato_; // of each file
    QStringList cancellati_;
    std::vector<int> insieme_; // of each file
    std::vector<Insieme> insiemi_;
    int attesa_ = vmx::kLockWaitMs;
    int corrente_ = -1;
    int16_t stato_ = vmx::kOk;
    std::string fallito_;
    QString danno_;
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

// Where the file `nome` of an archive of the program lies, as a message
// says it: " del condominio 001, gestione 01", " del condominio 001", or
// " della cartella dei dati" for an archive of the whole folder.
QString DoveDellArchivio(const QString& nome)
{
    NomeDiArchivio letto;
    if (!LeggiNomeArchivio(nome, &letto) || letto.condominio.isEmpty())
        return QStringLiteral(" della cartella dei dati");
    if (letto.gestione.isEmpty())
        return QStringLiteral(" del condominio ") + letto.condominio;
    return QStringLiteral(" del condominio %1, gestione %2").arg(letto.condominio, letto.gestione);
}

QString TestoBackupDanneggiato(const QString& file, const QString& motivo)
{
    const QString nome = QFileInfo(file).fileName();
    return QStringLiteral("Impossibile copiare il file ") + nome + ArchivioDelFile(nome) + DoveDellArchivio(nome) +
           QStringLiteral(": ") + motivo +
           QStringLiteral(". Nessun archivio è stato copiato e il file di backup non è stato scritto. Per fare il "
                          "backup, ripristinare con \"Ripristino archivi\" (menu Varie) un backup precedente in "
                          "cui l'archivio è integro e ripetere il backup; se non se ne ha uno, spostare il file \"") +
           nome +
           QStringLiteral("\" fuori dalla cartella dei dati e ripetere il backup con \"Backup di tutti gli "
                          "archivi\" spuntato: gli altri file restano come sono, e il backup li copia.");
}

// The first damaged archive of the program among `files` (".ISM", ".ISD",
// ".ISF", of archives of the program), checked through `tenuta`, which
// holds their databases: one the restore would refuse. Its database is not
// an archive of the store or does not read whole (emptied, overwritten,
// cut short, a page or a record changed on the disk), or holds the
// description of another archive than the one its name says. Empty when
// none. (Their marker and lock files are looked at as they are copied:
// FileDelBackup.) A database whose check could not be made (too many files
// open, no memory, kept busy) is returned too, with its status in
// `non_controllato` and no `motivo`.
QString PrimoDanneggiato(const QStringList& files, const vmx::VmxReadHold& tenuta, QString* motivo,
                         int16_t* non_controllato)
{
    *non_controllato = vmx::kOk;
    for (const QString& f : files) {
        if (!f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
            continue;
        std::string risposta;
        vmx::VmxReadHold::Description descrizione;
        const int16_t stato = tenuta.check(QFile::encodeName(f).toStdString(), risposta, &descrizione);
        QString perche;
        if (stato == vmx::kDiskError)
            perche = QStringLiteral("non è più un archivio del programma (è stato svuotato, sovrascritto o sostituito "
                                    "da un altro utente o da un altro programma)");
        else if (stato == vmx::kOk && risposta != "ok")
            perche = QStringLiteral("l'archivio è danneggiato (troncato, o con dati cambiati sul disco da un altro "
                                    "programma)");
        else if (stato == vmx::kOk)
            perche = DescrizioneAltrui(QFileInfo(f).fileName(), descrizione.keyLength, descrizione.flags,
                                       descrizione.layout);
        if (stato != vmx::kOk && stato != vmx::kDiskError) {
            *non_controllato = stato;
            return f;
        }
        if (!perche.isEmpty()) {
            if (motivo)
                *motivo = perche;
            return f;
        }
    }
    return QString();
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
    // The bytes still to be read: no more than the file held when it was
    // opened, however another program makes it grow meanwhile.
    zip_uint64_t restanti = 0;
    bool primi = true; // its first bytes not read yet
    zip_stat_t st{};
    zip_uint32_t attributi = 0;
    zip_error_t errore{};
};

// A marker or lock file of an archive of the program, `file`, that is not
// the store's (FileDelBackup): closed, false with its error and reason set.
bool FileDanneggiato(FileDelBackup& f, const QString& file)
{
    if (f.fd >= 0)
        ::close(f.fd);
    f.fd = -1;
    zip_error_set(&f.errore, ZIP_ER_READ, 0);
    if (f.motivo)
        *f.motivo = TestoBackupDanneggiato(
            file, file.endsWith(QLatin1String(".ISD"), Qt::CaseInsensitive)
                      ? QStringLiteral("è troppo grande per essere il file di blocco di un archivio del programma (è "
                                       "stato sostituito da un altro utente o da un altro programma)")
                      : QStringLiteral("non è il file di contrassegno di un archivio del programma (è stato "
                                       "sostituito o danneggiato da un altro utente o da un altro programma)"));
    return false;
}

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
            *f.motivo =
                voce == Voce::Collegamento                      ? TestoCollegamentoRifiutato(file)
                : voce != Voce::File && voce != Voce::Nessuna ? TestoNonFile(file, voce)
                : LetturaNegata(file)                          ? TestoBackupNonLeggibile(file)
                // Taken away since the folder was listed.
                : voce == Voce::Nessuna && err == ENOENT
                    ? QStringLiteral("Il file ") + QFileInfo(file).fileName() +
                          QStringLiteral(" è stato eliminato o spostato da un altro utente o da un altro programma "
                                         "mentre il backup era in corso: nessun archivio è stato copiato e il file di "
                                         "backup non è stato scritto. Ripetere il backup.")
                    : QStringLiteral("Impossibile leggere il file ") + file + QStringLiteral(": ") +
                          MotivoErroreSistema(err);
        return false;
    }
    // A marker or lock file of an archive of the program is its own: one the
    // restore would refuse stops the backup.
    if (f.letture->Controllato(f.indice) && !file.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive) &&
        (sb.st_size == 0 || file.endsWith(QLatin1String(".ISD"), Qt::CaseInsensitive)) &&
        !InizioDiArchivio(file, {}, sb.st_size))
        return FileDanneggiato(f, file);
    zip_stat_init(&f.st);
    f.st.valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    f.st.size = static_cast<zip_uint64_t>(sb.st_size);
    f.restanti = f.st.size;
    f.primi = true;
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
            n = ::read(f.fd, dati, static_cast<size_t>(std::min(lunghezza, f.restanti)));
        while (n < 0 && errno == EINTR);
        if (n < 0) {
            zip_error_set(&f.errore, ZIP_ER_READ, errno);
            return -1;
        }
        f.restanti -= static_cast<zip_uint64_t>(n);
        if (f.primi && n > 0) {
            f.primi = false;
            const QString& file = f.letture->files()[f.indice];
            if (f.letture->Controllato(f.indice) && file.endsWith(QLatin1String(".ISF"), Qt::CaseInsensitive) &&
                !InizioDiArchivio(file, QByteArrayView(static_cast<const char*>(dati), n),
                                  static_cast<qint64>(f.st.size)))
                return FileDanneggiato(f, file) ? 0 : -1;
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

} // namespace manutenzione_interna

using namespace manutenzione_interna;

namespace {

// The periods of the folder `cartella`, whose files are `nomi`, that a
// backup of the whole folder takes, by condominium: those that stand
// (GestioneInPiedi), and those whole by their files (GestioneCompleta) with
// a file this user may not read (another user's), which he cannot tell
// from a period the program made: the backup stops on them, saying whose
// the file is, rather than leave out a period without a word.
// `letti`: what each name says (LeggiNomeArchivio), when read already.
std::map<QString, QStringList> GestioniDelBackup(const QString& cartella, const QStringList& nomi,
                                                 const std::vector<std::optional<NomeDiArchivio>>* letti = nullptr)
{
    std::map<QString, QStringList> presi = GestioniInPiediTraINomi(cartella, nomi);
    std::map<QString, QStringList> altri; // by name, not standing
    for (int i = 0; i < nomi.size(); ++i) {
        NomeDiArchivio letto;
        if (letti) {
            if (!(*letti)[static_cast<size_t>(i)])
                continue;
            letto = *(*letti)[static_cast<size_t>(i)];
        } else if (!LeggiNomeArchivio(nomi[i], &letto)) {
            continue;
        }
        if (!letto.gestione.isEmpty() && !presi[letto.condominio].contains(letto.gestione) &&
            !altri[letto.condominio].contains(letto.gestione))
            altri[letto.condominio] << letto.gestione;
    }
    for (const auto& [condominio, gestioni] : altri)
        for (const QString& g : gestioni)
            if (GestioneCompleta(cartella, condominio, g) &&
                !PrimoNonLeggibile(cartella, NomiDellaGestione(cartella, condominio, g)).isEmpty())
                presi[condominio] << g;
    return presi;
}

// Whether the file `nome` belongs to an archive of the program in a folder
// whose periods taken are `in_piedi` (by condominium): an archive of the
// folder, a condominium's own of a condominium with a period taken, or one
// of a period taken.
bool ArchivioDellaCartella(const NomeDiArchivio& letto, const std::map<QString, QStringList>& in_piedi)
{
    if (letto.condominio.isEmpty())
        return true;
    const auto c = in_piedi.find(letto.condominio);
    return c != in_piedi.end() && (letto.gestione.isEmpty() ? !c->second.isEmpty() : c->second.contains(letto.gestione));
}

// The name the program spells for the file `nome` of one of its archives
// (its codes, the catalogue's short name, the extension in capitals), the
// one the store opens first; `nome` itself for any other file.
QString NomeDelProgramma(const QString& nome)
{
    NomeDiArchivio letto;
    if (!LeggiNomeArchivio(nome, &letto) || !letto.voce)
        return nome;
    return letto.condominio + letto.gestione + QLatin1String(letto.voce->breve) + nome.right(4).toUpper();
}

// Of the names `nomi` (a folder's, in byte order) those the restore takes
// for one name (alike without regard to case) but one are left out into
// `doppi` (with the one kept): the one the program spells, or else the
// first in byte order, stays, as the store opens it.
QStringList SenzaDoppi(const QStringList& nomi, std::vector<std::pair<QString, QString>>* doppi)
{
    QHash<QString, std::vector<int>> alike;
    alike.reserve(nomi.size());
    bool ripetuti = false;
    for (int i = 0; i < nomi.size(); ++i) {
        std::vector<int>& uguali = alike[SenzaMaiuscole(nomi[i])];
        uguali.push_back(i);
        ripetuti = ripetuti || uguali.size() > 1;
    }
    if (!ripetuti)
        return nomi;
    std::vector<bool> tenuto(static_cast<size_t>(nomi.size()), true);
    // In the order of the names.
    for (int n = 0; n < nomi.size(); ++n) {
        const std::vector<int>& quali = alike[SenzaMaiuscole(nomi[n])];
        if (quali.size() < 2 || quali.front() != n)
            continue;
        int scelto = quali.front();
        const QString programma = NomeDelProgramma(nomi[scelto]);
        for (const int i : quali)
            if (nomi[i] == programma)
                scelto = i;
        for (const int i : quali)
            if (i != scelto) {
                tenuto[static_cast<size_t>(i)] = false;
                if (doppi)
                    doppi->emplace_back(nomi[i], nomi[scelto]);
            }
    }
    QStringList restano;
    for (int i = 0; i < nomi.size(); ++i)
        if (tenuto[static_cast<size_t>(i)])
            restano << nomi[i];
    return restano;
}

} // namespace

// Read as the backup reads an archive (see Manutenzione.h).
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
                            bool tutti, EsitoSelezione* esito)
{
    EsitoSelezione scarto;
    EsitoSelezione& f = esito ? *esito : scarto;
    f = EsitoSelezione{};
    // The folder's names as the system spells them: with `tutti` every one,
    // else those beginning with the condominium's code alone (not every
    // file of the office), from the store's listing of the folder, read
    // again only when it changed.
    std::vector<std::string> elencati;
    const std::string dove = QFile::encodeName(cartella).toStdString();
    vmx::VmxFolderNames(dove, tutti ? std::string("*") : QFile::encodeName(condominio).toStdString() + "*", elencati);
    const std::string dove_barra = dove.empty() || dove.back() == '/' ? dove : dove + '/';
    const QString cartella_barra =
        cartella.isEmpty() || cartella.endsWith(QLatin1Char('/')) ? cartella : cartella + QLatin1Char('/');
    const QString cp = condominio + gestione;
    QStringList nomi;
    std::vector<const std::string*> spelti; // each name of `nomi` as the system spells it
    for (const std::string& n : elencati) {
        const QString nome = QFile::decodeName(QByteArray::fromStdString(n));
        bool preso;
        if (tutti) {
            preso = FileArchivio(nome);
        } else {
            const bool del_periodo = nome.startsWith(cp, Qt::CaseInsensitive) &&
                                     (FileArchivio(nome) || FileDataBackupNome(nome));
            // C, a three-letter short name, ".IS?".
            const bool del_condominio = nome.size() == condominio.size() + 7 &&
                                        nome.startsWith(condominio, Qt::CaseInsensitive) && FileArchivio(nome);
            preso = del_periodo || del_condominio;
        }
        if (!preso)
            continue;
        // A name the system does not spell in its encoding could not be
        // opened again by the name read, nor restored under it.
        if (QFile::encodeName(nome).toStdString() != n || !VoceRipristinabile(nome)) {
            if (VoceAlNome(dove_barra + n) != Voce::Cartella)
                f.non_ammessi << nome;
            continue;
        }
        nomi << nome;
        spelti.push_back(&n);
    }
    // What each name says, read once.
    std::vector<std::optional<NomeDiArchivio>> letti(static_cast<size_t>(nomi.size()));
    for (int i = 0; i < nomi.size(); ++i)
        if (NomeDiArchivio letto; LeggiNomeArchivio(nomi[i], &letto))
            letti[static_cast<size_t>(i)] = letto;
    // With `tutti`, the periods taken, by condominium: their archives, and
    // the own ones of their condominiums, are the program's.
    const std::map<QString, QStringList> in_piedi = tutti ? GestioniDelBackup(cartella, nomi, &letti)
                                                          : std::map<QString, QStringList>{};
    // Of one period: whether it stands, judged as the lists judge it. One
    // that does not (but for files this user may not read, as a backup of
    // every archive judges it) is taken as it stands, its archives' files
    // as no archive of the program; what is wrong with it named once, in
    // `difetti`.
    bool rotta = false;
    QSet<QString> nei_difetti;
    if (!tutti) {
        // Nothing at the name of an archive file of it, whatever stands there.
        const std::string codici = QFile::encodeName(cp).toStdString();
        f.gestione_assente = std::none_of(elencati.begin(), elencati.end(), [&codici](const std::string& n) {
            return n.size() > codici.size() && n.compare(0, codici.size(), codici) == 0 &&
                   FileArchivio(QFile::decodeName(QByteArray::fromStdString(n)));
        });
        std::vector<DifettoGestione> difetti =
            f.gestione_assente ? std::vector<DifettoGestione>{}
                               : DifettiGestioneTraINomi(cartella, condominio, gestione, elencati);
        rotta = std::any_of(difetti.begin(), difetti.end(), [](const DifettoGestione& d) {
            return d.tipo != DifettoGestione::Tipo::NonLeggibile;
        });
        if (rotta) {
            for (const DifettoGestione& d : difetti)
                nei_difetti.insert(d.file);
            f.difetti = std::move(difetti);
        }
    }
    QStringList presi;
    QSet<QString> come_sono;
    for (int i = 0; i < nomi.size(); ++i) {
        const QString& n = nomi[i];
        const std::optional<NomeDiArchivio>& letto = letti[static_cast<size_t>(i)];
        const Voce voce = VoceAlNome(dove_barra + *spelti[static_cast<size_t>(i)]);
        // A file of the broken period: as it stands.
        const bool della_rotta = rotta && n.startsWith(cp, Qt::CaseInsensitive);
        if (voce == Voce::Collegamento) {
            // Its target's bytes would go in the backup under its name; a
            // dangling one would stop every backup.
            if (!nei_difetti.contains(n))
                f.collegamenti << n;
        } else if (voce == Voce::Cartella || voce == Voce::Nessuna) {
            // Files only, as a listing of them gives them.
        } else if (voce != Voce::File) {
            if (!nei_difetti.contains(n))
                f.non_file << cartella_barra + n;
        } else if (letto && !della_rotta && (!tutti || ArchivioDellaCartella(*letto, in_piedi))) {
            presi << n;
        } else if (LetturaNegata(cartella_barra + n)) {
            // No archive of the program (a period that does not stand, a
            // copy by hand, another program's file), and another user's
            // that this user may not read: it never stops the backup.
            if (!nei_difetti.contains(n))
                f.non_leggibili << n;
        } else {
            presi << n;
            come_sono.insert(n);
        }
    }
    QStringList scelti;
    for (const QString& n : SenzaDoppi(presi, &f.doppi)) {
        scelti << cartella_barra + n;
        if (come_sono.contains(n))
            f.come_sono << scelti.back();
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
              QStringList* cancellati, const QStringList& come_sono)
{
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
    // Every archive of the program is checked: a damaged one (which the
    // restore would refuse) stops the backup, naming it.
    LettureCoerenti coerenti(files, true, true, QSet<QString>(come_sono.begin(), come_sono.end()));
    bool scrivendo = false;
    if (!coerenti.Cancellati().isEmpty() &&
        std::none_of(coerenti.files().begin(), coerenti.files().end(),
                     [](const QString& f) { return FileArchivio(QFileInfo(f).fileName()); }))
        return fallito(-1, QStringLiteral("Gli archivi da copiare sono stati cancellati da un'altra postazione prima "
                                          "che il backup iniziasse: il backup non è stato scritto."));

    int codice = 0;
    zip_t* z = CreaZipSulDisco(scritto, &codice);
    if (!z)
        return fallito(codice ? codice : -1, TestoBackupNonScritto(TestoErroreZip(codice)));

    // A link or anything but a plain file at the name of a database to be
    // held is told as it stands before anything is read (the store would
    // only refuse it); one met later (put there meanwhile), at any other
    // name, or a file that cannot be read, stops the backup as it is met,
    // with its reason.
    for (int i = 0; i < coerenti.files().size(); ++i) {
        const QString& f = coerenti.files()[i];
        if (!coerenti.Controllato(i) || !f.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
            continue;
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
    if (avanzamento)
        avanzamento(100);
    return 0;
}

QString FileDataBackup(const QString& cartella, const QString& condominio, const QString& gestione)
{
    return cartella + condominio + gestione + QStringLiteral("BK.DAT");
}

bool ScriviDataBackup(const QString& percorso, const QString& data, QString* errore)
{
    return ScriviFileIntero(percorso, data.toLatin1() + "\r\n", errore);
}

} // namespace zp
