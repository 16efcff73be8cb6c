#include "support/ArchivioGrezzo.h"

#include <QFile>

#include <sqlite3.h>

namespace zp::test {

int SqlSuArchivio(const QString& ism, const char* sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ism).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_busy_timeout(db, 10000);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    const int cambiate = sqlite3_changes(db);
    sqlite3_close(db);
    return rc == SQLITE_OK ? cambiate : -1;
}

} // namespace zp::test
