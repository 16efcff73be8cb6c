#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <map>
#include <zip.h>

// Every entry of a zip file with its bytes, each checked against its CRC as
// it is read (an entry that does not read whole is "?").
inline std::map<QString, QByteArray> ContenutoZip(const QString& percorso)
{
    std::map<QString, QByteArray> voci;
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    if (!z)
        return voci;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        const QString nome = QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
        QByteArray dati;
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        char b[1 << 16];
        zip_int64_t n = 0;
        while (f && (n = zip_fread(f, b, sizeof b)) > 0)
            dati.append(b, static_cast<qsizetype>(n));
        voci[nome] = f && n == 0 && zip_fclose(f) == 0 ? dati : QByteArray("?");
    }
    zip_discard(z);
    return voci;
}
