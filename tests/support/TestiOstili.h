// Test helper: the texts the tests of the word processor and of the rich-text
// boxes build by repeating a fragment, such as tables one inside the other.
#pragma once

#include <QString>

namespace zp::test {

inline QString Ripeti_pezzo(const QString& pezzo, int volte)
{
    QString r;
    r.reserve(pezzo.size() * volte);
    for (int i = 0; i < volte; ++i)
        r += pezzo;
    return r;
}

// `livelli` tables of HTML one inside the other, `dentro` in the innermost
// cell.
inline QString Tabelle_una_nell_altra(int livelli, const QString& dentro = QStringLiteral("x"))
{
    return Ripeti_pezzo(QStringLiteral("<table><tr><td>"), livelli) + dentro
        + Ripeti_pezzo(QStringLiteral("</td></tr></table>"), livelli);
}

} // namespace zp::test
