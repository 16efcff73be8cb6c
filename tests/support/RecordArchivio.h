// Test helper: every record of an archive, read back in key order.
#pragma once

#include "storage/Archivi.h"

#include <QString>
#include <map>

namespace zp::test {

// The records of archive `nome` (its file name) by key; none when it cannot
// be opened.
template <class R> std::map<QString, R> RecordArchivio(const QString& nome)
{
    std::map<QString, R> tutti;
    int32_t h = 0;
    if (ApriArchivio(nome, h) != 0) return tutti;
    Inizio(h, 0);
    for (;;) {
        R rec{};
        QString chiave;
        if (LeggiSuccessivo(h, 0, rec, &chiave) != 0) break;
        tutti[chiave] = rec;
    }
    ChiudiArchivio(h);
    return tutti;
}

} // namespace zp::test
