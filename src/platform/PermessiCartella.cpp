#include "platform/PermessiCartella.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zp {

namespace {

int Modo(const struct stat& cartella, bool cartellaNuova)
{
    if (!S_ISDIR(cartella.st_mode) || (cartella.st_mode & S_ISVTX) != 0)
        return -1;
    return static_cast<int>(cartella.st_mode & (cartellaNuova ? 0777 : 0666));
}

} // namespace

std::string CartellaDi(const std::string& percorso)
{
    const std::size_t barra = percorso.find_last_of('/');
    if (barra == std::string::npos)
        return ".";
    return barra == 0 ? "/" : percorso.substr(0, barra);
}

bool CartellaSticky(const std::string& cartella)
{
    struct stat sb;
    return ::stat(cartella.c_str(), &sb) == 0 && S_ISDIR(sb.st_mode) && (sb.st_mode & S_ISVTX) != 0;
}

int ModoPerLaCartella(const std::string& cartella, bool cartellaNuova)
{
    struct stat sb;
    if (::stat(cartella.c_str(), &sb) != 0)
        return -1;
    return Modo(sb, cartellaNuova);
}

bool ComeLaCartella(int fd, const std::string& cartella)
{
    struct stat f, c;
    if (::fstat(fd, &f) != 0 || ::stat(cartella.c_str(), &c) != 0)
        return false;
    const bool nuovaCartella = S_ISDIR(f.st_mode);
    if (!nuovaCartella && !S_ISREG(f.st_mode))
        return false;
    const int modo = Modo(c, nuovaCartella);
    if (modo < 0)
        return true; // left as the umask made it
    const uid_t io = ::geteuid();
    // Another user's file (the administrator's too: what he makes is his
    // until it is given away here), or one with other names elsewhere (a
    // link planted at the name of one of the program's files): not this
    // process's to change.
    if (f.st_uid != io || (!nuovaCartella && f.st_nlink > 1))
        return true;
    // The folder's group (which a user may give only when it is one of
    // his); the folder's owner too for the administrator. Before the
    // permissions: a change of owner may clear some of them.
    const uid_t proprietario = io == 0 ? c.st_uid : static_cast<uid_t>(-1);
    if (f.st_gid != c.st_gid || (io == 0 && f.st_uid != c.st_uid))
        (void)::fchown(fd, proprietario, c.st_gid);
    // A folder keeps the bit that makes its files take its group.
    const mode_t voluto = static_cast<mode_t>(modo) | (nuovaCartella ? (f.st_mode & S_ISGID) : 0);
    struct stat ora;
    if (::fstat(fd, &ora) == 0 && (ora.st_mode & 07777) == voluto)
        return true;
    return ::fchmod(fd, voluto) == 0;
}

bool ComeLaCartella(const std::string& percorso)
{
    const int fd = ::open(percorso.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool fatto = ComeLaCartella(fd, CartellaDi(percorso));
    ::close(fd);
    return fatto;
}

namespace {

// Opens a file that is there (open(2) without O_CREAT): only a plain file
// (EISDIR for anything else: opened without waiting, a named pipe or a
// device is never waited on); for writing, never one that has other names
// as well (EMLINK).
int ApriEsistente(const std::string& percorso, int flags)
{
    const bool scrittura = (flags & O_ACCMODE) != O_RDONLY;
    // Emptied only once it is known to be no other file's name as well.
    const int fd = ::open(percorso.c_str(), (flags & ~(O_CREAT | O_EXCL | O_TRUNC)) | O_NONBLOCK);
    if (fd < 0) {
        // A socket, or a pipe that nobody reads, opened for writing.
        if (errno == ENXIO)
            errno = EISDIR;
        return -1;
    }
    struct stat sb {};
    const bool visto = ::fstat(fd, &sb) == 0;
    if (!visto || !S_ISREG(sb.st_mode)) {
        const int err = errno;
        ::close(fd);
        errno = visto ? EISDIR : err;
        return -1;
    }
    if ((flags & O_NONBLOCK) == 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!scrittura)
        return fd;
    if (sb.st_nlink > 1) {
        ::close(fd);
        errno = EMLINK;
        return -1;
    }
    if ((flags & O_TRUNC) != 0 && ::ftruncate(fd, 0) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

} // namespace

int ApriComeLaCartella(const std::string& percorso, int flags)
{
    flags |= O_NOFOLLOW | O_CLOEXEC;
    if ((flags & O_CREAT) == 0)
        return ApriEsistente(percorso, flags);
    // Made here (exclusively, so that what was made is known), or opened as
    // it is when another made it first.
    for (int prova = 0; prova < 100; ++prova) {
        int fd = ::open(percorso.c_str(), flags | O_EXCL, 0666);
        if (fd >= 0) {
            ComeLaCartella(fd, CartellaDi(percorso));
            return fd;
        }
        if (errno != EEXIST || (flags & O_EXCL) != 0)
            return -1;
        fd = ApriEsistente(percorso, flags);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        // Removed in between: made again.
    }
    errno = EEXIST;
    return -1;
}

} // namespace zp
