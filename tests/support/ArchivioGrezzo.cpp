/*
 * Each function reaches the file through a SQLite connection of its own, closed before it returns.
 */
#include "support/ArchivioGrezzo.h"

#include <QFile>

#include <sqlite3.h>

namespace zp::test {

int SqlSuArchivio(const QString& ism, const char* sql)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file fails here; a failed open can still leave a handle
    // to close.
    if (sqlite3_open_v2(QFile::encodeName(ism).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    // Waits up to 10 seconds for another connection's lock instead of failing at once.
    sqlite3_busy_timeout(db, 10000);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // Counts the last INSERT, UPDATE or DELETE alone, so a script of DROPs answers 0.
    const int cambiate = sqlite3_changes(db);
    sqlite3_close(db);
    return rc == SQLITE_OK ? cambiate : -1;
}

bool DatabaseVuoto(const QString& ism)
{
    sqlite3* db = nullptr;
    const bool aperto = sqlite3_open_v2(QFile::encodeName(ism).constData(), &db,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    // A table made and dropped leaves the database's header and no table.
    const bool fatto = aperto && sqlite3_exec(db, "CREATE TABLE t(x); DROP TABLE t;", nullptr, nullptr, nullptr) ==
                                     SQLITE_OK;
    sqlite3_close(db);
    return fatto;
}

} // namespace zp::test
