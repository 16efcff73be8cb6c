// Damage done to an archive's database behind the store's back, as a faulty
// disk or a foreign program would do it: the tests that check how the
// program meets a damaged record or a failing write use it.
#pragma once

#include <QString>

namespace zp::test {

// Runs `sql` on the database file `ism` (".ISM") outside the store and
// answers the number of rows it changed, or -1 when it failed.
int SqlSuArchivio(const QString& ism, const char* sql);

// Makes `ism` an empty database of the database layer (no table: no
// archive of the store), outside the store; false when it could not.
bool DatabaseVuoto(const QString& ism);

} // namespace zp::test
