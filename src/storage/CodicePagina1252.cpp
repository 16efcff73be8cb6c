#include "storage/CodicePagina1252.h"

#include <algorithm>

namespace zp {

namespace {

// Characters 0x80 to 0x9F of the code page (0 where unused).
const char16_t kCodicePagina1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character, or -1 when the code page has none.
int Byte1252(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
    for (int i = 0; i < 32; ++i)
        if (kCodicePagina1252[i] != 0 && kCodicePagina1252[i] == u) return 0x80 + i;
    return -1;
}

} // namespace

void ScriviCodicePagina1252(QStringView testo, char* destinazione)
{
    for (QChar c : testo) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *destinazione++ = static_cast<char>(u);
        } else {
            const int byte = Byte1252(u);
            *destinazione++ = byte < 0 ? '?' : static_cast<char>(byte);
        }
    }
}

QByteArray TestoCodicePagina1252(const QString& testo)
{
    QByteArray b(testo.size(), Qt::Uninitialized);
    ScriviCodicePagina1252(testo, b.data());
    return b;
}

QString TestoDaCodicePagina1252(const QByteArray& byte)
{
    QString t;
    t.reserve(byte.size());
    for (char c : byte) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && u <= 0x9F && kCodicePagina1252[u - 0x80] != 0) t += QChar(kCodicePagina1252[u - 0x80]);
        else t += QChar(u);
    }
    return t;
}

bool InCodicePagina1252(char32_t carattere)
{
    return Byte1252(carattere) >= 0;
}

QString TestoPerCodicePagina1252(const QString& testo)
{
    // Most texts hold only printable characters of the code page's first
    // half and its second half's letters: they stay as they are.
    const bool semplice = std::all_of(testo.cbegin(), testo.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF);
    });
    if (semplice) return testo;
    QString t;
    t.reserve(testo.size());
    for (char32_t u : testo.toUcs4()) {
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) t += u' ';
        else if (Byte1252(u) < 0) t += u'?';
        else t += QChar(static_cast<char16_t>(u));
    }
    return t;
}

} // namespace zp
