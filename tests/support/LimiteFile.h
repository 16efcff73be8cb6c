// Test helpers: while an object lives, no file of the process can grow past
// `byte` bytes (the file size limit, which binds every user, like a full
// disk binds a normal one), and a write that would pass it is cut short
// with EFBIG instead of ending the process; or the process may hold only so
// many files open.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <dirent.h>
#include <sys/resource.h>

namespace zp::test {

class LimiteFile {
public:
    explicit LimiteFile(rlim_t byte)
    {
        ok_ = getrlimit(RLIMIT_FSIZE, &prima_) == 0;
        segnale_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit ridotto = prima_;
        ridotto.rlim_cur = byte;
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &ridotto) == 0;
    }
    ~LimiteFile()
    {
        setrlimit(RLIMIT_FSIZE, &prima_);
        std::signal(SIGXFSZ, segnale_);
    }
    LimiteFile(const LimiteFile&) = delete;
    LimiteFile& operator=(const LimiteFile&) = delete;
    // False when the limit could not be set.
    bool ok() const { return ok_; }

private:
    rlimit prima_{};
    void (*segnale_)(int) = SIG_DFL;
    bool ok_ = false;
};

// While an object lives, the process may hold no more than `file` files
// open at once (the soft limit of open files, as a smaller system's default
// or a busy process leaves it): an open past it fails with EMFILE.
class LimiteDescrittori {
public:
    explicit LimiteDescrittori(rlim_t file)
    {
        ok_ = getrlimit(RLIMIT_NOFILE, &prima_) == 0;
        rlimit ridotto = prima_;
        ridotto.rlim_cur = file;
        ok_ = ok_ && setrlimit(RLIMIT_NOFILE, &ridotto) == 0;
    }
    ~LimiteDescrittori() { setrlimit(RLIMIT_NOFILE, &prima_); }
    LimiteDescrittori(const LimiteDescrittori&) = delete;
    LimiteDescrittori& operator=(const LimiteDescrittori&) = delete;
    // False when the limit could not be set.
    bool ok() const { return ok_; }

private:
    rlimit prima_{};
    bool ok_ = false;
};

// The files the process holds open now (what earlier tests of the program
// keep open included).
inline rlim_t FileApertiOra()
{
    rlim_t n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (const dirent* e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
        --n; // the listing's own
    }
    return n;
}

// The bytes of a file (empty when it cannot be read).
inline QByteArray LeggiFileProva(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes as the whole file; false on failure.
inline bool CreaFileProva(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size() && f.flush();
}

} // namespace zp::test
