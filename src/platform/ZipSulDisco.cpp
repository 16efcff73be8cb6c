#include "platform/ZipSulDisco.h"

#include "platform/PermessiCartella.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace zp {

namespace {

// The bytes gathered before they are written (the library writes a few
// kilobytes at a time), and those written before they are sent on to the
// disk.
constexpr std::size_t kRaccolti = std::size_t(4) << 20;
constexpr off_t kDaInviare = off_t(16) << 20;

// A seek the library asks (its arguments `dati`, `lunghezza`) from the
// position `dove` in a file of `fine` bytes: 0, or -1 with the error.
template <typename Posizione, typename Fine>
zip_int64_t Sposta(Posizione& dove, Fine fine, void* dati, zip_uint64_t lunghezza, zip_error_t& errore)
{
    const zip_int64_t nuova = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(dove),
                                                             static_cast<zip_uint64_t>(fine), dati, lunghezza, &errore);
    if (nuova < 0)
        return -1;
    dove = static_cast<Posizione>(nuova);
    return 0;
}

// The state of the zip's file as the library writes it.
struct StatoZipSulDisco {
    std::string percorso;
    int fd = -1;
    bool fatto = false;  // made by BEGIN_WRITE
    off_t posizione = 0; // where the library writes next
    off_t lunghezza = 0; // the file's length, the bytes gathered counted
    off_t letto = 0;     // where it reads next
    std::vector<char> raccolti;
    off_t inizio_raccolti = 0; // the file's offset of raccolti[0]
    off_t inviati = 0;         // sent on to the disk up to here
    zip_error_t errore{};

    zip_int64_t fallito(int zip, int sistema)
    {
        zip_error_set(&errore, zip, sistema);
        return -1;
    }

    bool scriviTutto(const char* dati, std::size_t quanti, off_t dove)
    {
        while (quanti > 0) {
            const ssize_t n = ::pwrite(fd, dati, quanti, dove);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                fallito(ZIP_ER_WRITE, n < 0 ? errno : ENOSPC);
                return false;
            }
            dati += n;
            quanti -= static_cast<std::size_t>(n);
            dove += n;
        }
        return true;
    }

    // Writes what is gathered, and sends on to the disk what was written
    // since the last time, once it is much.
    bool svuota()
    {
        if (!raccolti.empty()) {
            if (!scriviTutto(raccolti.data(), raccolti.size(), inizio_raccolti))
                return false;
            inizio_raccolti += static_cast<off_t>(raccolti.size());
            raccolti.clear();
        }
#ifdef Q_OS_LINUX
        if (inizio_raccolti - inviati >= kDaInviare) {
            ::sync_file_range(fd, inviati, inizio_raccolti - inviati, SYNC_FILE_RANGE_WRITE);
            inviati = inizio_raccolti;
        }
#endif
        return true;
    }

    zip_int64_t scrivi(const char* dati, std::size_t quanti)
    {
        const off_t fine_raccolti = inizio_raccolti + static_cast<off_t>(raccolti.size());
        if (!raccolti.empty() && posizione >= inizio_raccolti && posizione + static_cast<off_t>(quanti) <= fine_raccolti) {
            // Written again (a header once its entry's data are known).
            std::memcpy(raccolti.data() + (posizione - inizio_raccolti), dati, quanti);
        } else if (posizione == fine_raccolti && raccolti.size() + quanti <= kRaccolti) {
            raccolti.insert(raccolti.end(), dati, dati + quanti);
        } else {
            if (!svuota())
                return -1;
            if (quanti >= kRaccolti) {
                if (!scriviTutto(dati, quanti, posizione))
                    return -1;
            } else {
                inizio_raccolti = posizione;
                raccolti.assign(dati, dati + quanti);
            }
        }
        posizione += static_cast<off_t>(quanti);
        lunghezza = std::max(lunghezza, posizione);
        return static_cast<zip_int64_t>(quanti);
    }

    void chiudi()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        raccolti.clear();
    }
};

zip_int64_t ComandoZipSulDisco(void* ud, void* dati, zip_uint64_t lunghezza, zip_source_cmd_t comando)
{
    auto& z = *static_cast<StatoZipSulDisco*>(ud);
    switch (comando) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
    case ZIP_SOURCE_STAT: {
        if (lunghezza < sizeof(zip_stat_t))
            return z.fallito(ZIP_ER_INVAL, 0);
        // Nothing there before it is written: a new zip.
        if (!z.fatto)
            return z.fallito(ZIP_ER_READ, ENOENT);
        auto* st = static_cast<zip_stat_t*>(dati);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE;
        st->size = static_cast<zip_uint64_t>(z.lunghezza);
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_BEGIN_WRITE: {
        if (z.fatto)
            return z.fallito(ZIP_ER_EXISTS, 0);
        z.fd = ApriComeLaCartella(z.percorso, O_RDWR | O_CREAT | O_EXCL);
        if (z.fd < 0)
            return z.fallito(ZIP_ER_OPEN, errno);
        z.fatto = true;
        z.raccolti.reserve(kRaccolti);
        return 0;
    }
    case ZIP_SOURCE_WRITE:
        if (z.fd < 0)
            return z.fallito(ZIP_ER_INTERNAL, 0);
        return z.scrivi(static_cast<const char*>(dati), static_cast<std::size_t>(lunghezza));
    case ZIP_SOURCE_SEEK_WRITE:
        return Sposta(z.posizione, z.lunghezza, dati, lunghezza, z.errore);
    case ZIP_SOURCE_TELL_WRITE:
        return z.posizione;
    case ZIP_SOURCE_COMMIT_WRITE: {
        if (z.fd < 0 || !z.svuota())
            return -1;
#ifdef Q_OS_LINUX
        // The rest on its way too, while the caller finishes.
        ::sync_file_range(z.fd, z.inviati, 0, SYNC_FILE_RANGE_WRITE);
#endif
        const int fd = z.fd;
        z.fd = -1;
        if (::close(fd) != 0 && errno != EINTR)
            return z.fallito(ZIP_ER_CLOSE, errno);
        return 0;
    }
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
        z.chiudi();
        if (z.fatto)
            ::unlink(z.percorso.c_str());
        z.fatto = false;
        z.lunghezza = z.posizione = z.inizio_raccolti = z.inviati = 0;
        return 0;
    case ZIP_SOURCE_OPEN:
        if (!z.fatto)
            return z.fallito(ZIP_ER_READ, ENOENT);
        z.letto = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Only what is on the disk (the library reads a zip it writes only
        // once it is closed).
        const int fd = ::open(z.percorso.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return z.fallito(ZIP_ER_READ, errno);
        const ssize_t n = ::pread(fd, dati, static_cast<std::size_t>(lunghezza), z.letto);
        const int err = errno;
        ::close(fd);
        if (n < 0)
            return z.fallito(ZIP_ER_READ, err);
        z.letto += n;
        return n;
    }
    case ZIP_SOURCE_SEEK:
        return Sposta(z.letto, z.lunghezza, dati, lunghezza, z.errore);
    case ZIP_SOURCE_TELL:
        return z.letto;
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&z.errore, dati, lunghezza);
    case ZIP_SOURCE_FREE:
        z.chiudi();
        zip_error_fini(&z.errore);
        delete &z;
        return 0;
    default:
        return z.fallito(ZIP_ER_OPNOTSUPP, 0);
    }
}

// The zip read: the file's bytes from `inizio_letti` held in `letti`.
struct StatoZipDaLeggere {
    int fd = -1;
    zip_uint64_t lunghezza = 0;
    time_t modificato = 0;
    zip_uint64_t posizione = 0;
    std::unique_ptr<char[]> letti;
    zip_uint64_t inizio_letti = 0, quanti_letti = 0;
    zip_error_t errore{};

    zip_int64_t fallito(int zip, int sistema)
    {
        zip_error_set(&errore, zip, sistema);
        return -1;
    }

    // Reads `quanti` bytes from `dove` into `dati`; the bytes read (fewer
    // at the end of the file), or -1.
    zip_int64_t leggi(char* dati, std::size_t quanti, zip_uint64_t dove)
    {
        std::size_t fatti = 0;
        while (fatti < quanti) {
            const ssize_t n = ::pread(fd, dati + fatti, quanti - fatti, static_cast<off_t>(dove + fatti));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return fallito(ZIP_ER_READ, errno);
            if (n == 0)
                break;
            fatti += static_cast<std::size_t>(n);
        }
        return static_cast<zip_int64_t>(fatti);
    }

    zip_int64_t leggi(char* dati, std::size_t quanti)
    {
        if (posizione >= lunghezza)
            return 0;
        quanti = static_cast<std::size_t>(std::min<zip_uint64_t>(quanti, lunghezza - posizione));
        zip_int64_t dati_letti = 0;
        if (posizione >= inizio_letti && posizione + quanti <= inizio_letti + quanti_letti) {
            std::memcpy(dati, letti.get() + (posizione - inizio_letti), quanti);
            dati_letti = static_cast<zip_int64_t>(quanti);
        } else if (quanti >= kLetti) {
            dati_letti = leggi(dati, quanti, posizione);
        } else {
            if (!letti)
                letti.reset(new char[kLetti]);
            const zip_int64_t n = leggi(letti.get(), kLetti, posizione);
            if (n < 0)
                return -1;
            inizio_letti = posizione;
            quanti_letti = static_cast<zip_uint64_t>(n);
            dati_letti = static_cast<zip_int64_t>(std::min<zip_uint64_t>(quanti, quanti_letti));
            std::memcpy(dati, letti.get(), static_cast<std::size_t>(dati_letti));
        }
        if (dati_letti > 0)
            posizione += static_cast<zip_uint64_t>(dati_letti);
        return dati_letti;
    }

    static constexpr std::size_t kLetti = std::size_t(1) << 20;
};

zip_int64_t ComandoZipDaLeggere(void* ud, void* dati, zip_uint64_t lunghezza, zip_source_cmd_t comando)
{
    auto& z = *static_cast<StatoZipDaLeggere*>(ud);
    switch (comando) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    case ZIP_SOURCE_OPEN:
        z.posizione = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return z.leggi(static_cast<char*>(dati), static_cast<std::size_t>(lunghezza));
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        if (lunghezza < sizeof(zip_stat_t))
            return z.fallito(ZIP_ER_INVAL, 0);
        auto* st = static_cast<zip_stat_t*>(dati);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        st->size = z.lunghezza;
        st->mtime = z.modificato;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_SEEK:
        return Sposta(z.posizione, z.lunghezza, dati, lunghezza, z.errore);
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(z.posizione);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&z.errore, dati, lunghezza);
    case ZIP_SOURCE_FREE:
        if (z.fd >= 0)
            ::close(z.fd);
        zip_error_fini(&z.errore);
        delete &z;
        return 0;
    default:
        return z.fallito(ZIP_ER_OPNOTSUPP, 0);
    }
}

// The zip opened with `flags` on the library's source of `comando` over
// `stato` (made with new, its error initialized), which the zip then owns;
// nullptr on failure, with the library's code in `codice`: `stato` freed,
// `rinuncia` applied to it first when the source was made.
template <typename Stato, typename Rinuncia>
zip* ZipDallaSorgente(Stato* stato, zip_source_callback comando, int flags, int* codice, Rinuncia rinuncia)
{
    zip_error_t errore;
    zip_error_init(&errore);
    zip_source_t* sorgente = zip_source_function_create(comando, stato, &errore);
    zip_t* z = sorgente ? zip_open_from_source(sorgente, flags, &errore) : nullptr;
    if (!z) {
        if (sorgente) {
            rinuncia(*stato);
            zip_source_free(sorgente); // frees the state too
        } else {
            zip_error_fini(&stato->errore);
            delete stato;
        }
        if (codice)
            *codice = zip_error_code_zip(&errore);
        zip_error_fini(&errore);
        return nullptr;
    }
    zip_error_fini(&errore);
    if (codice)
        *codice = 0;
    return z;
}

} // namespace

zip* ApriZipSulDisco(int fd, int flags, int* codice)
{
    struct stat sb {};
    if (::fstat(fd, &sb) != 0) {
        if (codice)
            *codice = ZIP_ER_READ;
        return nullptr;
    }
    auto* stato = new StatoZipDaLeggere;
    stato->fd = fd;
    stato->lunghezza = static_cast<zip_uint64_t>(sb.st_size);
    stato->modificato = sb.st_mtime;
    zip_error_init(&stato->errore);
    // The descriptor stays the caller's when the zip cannot be opened.
    return ZipDallaSorgente(stato, ComandoZipDaLeggere, flags | ZIP_RDONLY, codice,
                            [](StatoZipDaLeggere& st) { st.fd = -1; });
}

zip* CreaZipSulDisco(const QString& percorso, int* codice)
{
    auto* stato = new StatoZipSulDisco;
    stato->percorso = QFile::encodeName(percorso).toStdString();
    zip_error_init(&stato->errore);
    return ZipDallaSorgente(stato, ComandoZipSulDisco, ZIP_CREATE | ZIP_TRUNCATE, codice,
                            [](StatoZipSulDisco&) {});
}

} // namespace zp
