// What a failure of the zip library is told: in Italian, for every code the
// library has, never its own English text.
#include "platform/ErroriZip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QString>
#include <cerrno>

namespace {

TEST(ErroriZip, EveryCodeOfTheLibraryIsSaidInItalian)
{
    // The codes of the library up to those of its later versions.
    for (int codice = ZIP_ER_MULTIDISK; codice <= 35; ++codice) {
        SCOPED_TRACE(codice);
        zip_error_t e;
        zip_error_init_with_code(&e, codice);
        const QString inglese = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        const QString testo = zp::TestoErroreZip(codice);
        EXPECT_FALSE(testo.isEmpty());
        EXPECT_FALSE(testo.contains(inglese, Qt::CaseInsensitive)) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QLatin1String("Unknown"))) << testo.toStdString();
    }
    EXPECT_EQ(zp::TestoErroreZip(ZIP_ER_NOZIP), QStringLiteral("il file non è un file zip (o è danneggiato)"));
}

TEST(ErroriZip, AFailureOfTheSystemSaysItsReason)
{
    EXPECT_EQ(zp::TestoErroreZip(ZIP_ER_WRITE, ENOSPC), QStringLiteral("errore di scrittura del file: il disco è pieno"));
    zip_error_t e;
    zip_error_init(&e);
    zip_error_set(&e, ZIP_ER_OPEN, EACCES);
    EXPECT_EQ(zp::TestoErroreZip(&e),
              QStringLiteral("impossibile aprire il file: questo utente non ha il permesso di farlo"));
    zip_error_fini(&e);
}

} // namespace
