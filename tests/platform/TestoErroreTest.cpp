// The system's errors in words: each error a file or a folder meets is told
// in Italian, never in the system's own words; any other by its number.
#include "platform/TestoErrore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace zp::test {

TEST(TestoErrore, TheErrorsOfFilesAreToldInItalian)
{
    const struct {
        int codice;
        const char* testo;
    } casi[] = {
        {EEXIST, "con quel nome c'è già un file o una cartella"},
        {EACCES, "questo utente non ha il permesso di farlo"},
        {EPERM, "questo utente non ha il permesso di farlo"},
        {ENOSPC, "il disco è pieno"},
        {EROFS, "il disco è in sola lettura"},
        {ENOENT, "il file o la cartella non esiste"},
        {ENOTDIR, "una parte del percorso non è una cartella"},
        {EISDIR, "al posto del file c'è una cartella"},
        {ELOOP, "il percorso passa per un collegamento simbolico che non si può seguire"},
        {EIO, "il disco non si è potuto leggere o scrivere (disco danneggiato o scollegato)"},
        {EMFILE, "sono aperti troppi file"},
        {ENOTEMPTY, "la cartella non è vuota"},
        {99999, "errore di sistema 99999"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(TestoErroreSistema(c.codice), QString::fromUtf8(c.testo));
    }
    // None of the errors a file or a folder meets is the system's text.
    for (const int codice : {EEXIST, EACCES, EPERM, ENOSPC, EDQUOT, EROFS, ENOENT, ENOTDIR, EISDIR, ELOOP, EIO,
                             EMFILE, ENFILE, ENOTEMPTY, EFBIG, ENAMETOOLONG, EBUSY, ETXTBSY, EXDEV, EMLINK, EAGAIN,
                             EINTR, ETIMEDOUT, ESTALE, ENXIO, ENODEV, ENOLCK, EOPNOTSUPP, EINVAL, ENOMEM}) {
        SCOPED_TRACE(codice);
        EXPECT_NE(TestoErroreSistema(codice), QString::fromLocal8Bit(std::strerror(codice)));
        EXPECT_FALSE(TestoErroreSistema(codice).startsWith(QStringLiteral("errore di sistema")));
    }
}

} // namespace zp::test
