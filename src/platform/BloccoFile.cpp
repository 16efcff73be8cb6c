#include "platform/BloccoFile.h"
#include "platform/PermessiCartella.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zp {

namespace {

struct flock Tratto(short tipo, off_t inizio, off_t lunghezza)
{
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = inizio;
    fl.l_len = lunghezza;
    return fl;
}

} // namespace

int ApriFileBlocco(const std::string& percorso, bool crea)
{
    constexpr int kModo = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
    // Made with what its folder gives its users: the umask would keep the
    // other users out.
    return ApriComeLaCartella(percorso, crea ? kModo | O_CREAT : kModo);
}

int ApriFileBloccoCondiviso(const std::string& percorso, bool& solaLettura)
{
    solaLettura = false;
    int fd = ApriFileBlocco(percorso);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        const int err = errno;
        fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            // Not there to be read either: the folder refused to make it. A
            // socket (another user's, which this one could not open for
            // writing) opens for no one: it is no plain file.
            errno = errno == ENOENT ? err : errno == ENXIO ? EISDIR : errno;
            return -1;
        }
        solaLettura = true;
    }
    if (fd < 0)
        return -1;
    struct stat sb;
    if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

bool StessoFile(int fd, const std::string& percorso)
{
    struct stat aperto, nome;
    return ::fstat(fd, &aperto) == 0 && ::lstat(percorso.c_str(), &nome) == 0 && aperto.st_dev == nome.st_dev &&
           aperto.st_ino == nome.st_ino;
}

EsitoBlocco BloccaFile(int fd, off_t inizio, off_t lunghezza)
{
    struct flock fl = Tratto(F_WRLCK, inizio, lunghezza);
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
        return EsitoBlocco::Preso;
    return errno == EAGAIN || errno == EACCES ? EsitoBlocco::Occupato : EsitoBlocco::Errore;
}

StatoBlocco BloccoAltrui(int fd, off_t inizio, off_t lunghezza)
{
    struct flock fl = Tratto(F_WRLCK, inizio, lunghezza);
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return StatoBlocco::Ignoto;
    return fl.l_type == F_UNLCK ? StatoBlocco::Libero : StatoBlocco::Tenuto;
}

StatoBlocco BloccoAltrui(const std::string& percorso, off_t inizio, off_t lunghezza)
{
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return StatoBlocco::Ignoto;
    const StatoBlocco stato = BloccoAltrui(fd, inizio, lunghezza);
    ::close(fd);
    return stato;
}

} // namespace zp
