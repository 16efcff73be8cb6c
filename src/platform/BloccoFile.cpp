#include "platform/BloccoFile.h"

#include <cerrno>
#include <fcntl.h>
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
    return ::open(percorso.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (crea ? O_CREAT : 0), 0666);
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
