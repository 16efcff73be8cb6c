#include "storage/FileRR.h"

#include "storage/CodicePagina1252.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"

#include <QStringDecoder>

namespace zp {

namespace {

QString decodifica(const QByteArray& dati)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString testo = utf8.decode(dati);
    if (utf8.hasError()) testo = TestoDaCodicePagina1252(dati);
    if (testo.startsWith(QChar(0xFEFF))) testo.remove(0, 1);
    return testo;
}

} // namespace

bool LeggiPrimoValore(const QString& path, QString& valore, QString* errore)
{
    valore.clear();
    QByteArray dati;
    // Only a plain file, never waited on: a named pipe planted at the name
    // would hold the program for good.
    if (LeggiFileIntero(path, dati, errore) != EsitoLettura::Letto) return false;
    if (dati.isEmpty()) return false;

    const QString testo = decodifica(dati);
    qsizetype i = 0;
    const qsizetype n = testo.size();
    while (i < n && (testo[i] == u' ' || testo[i] == u'\t')) ++i;

    auto fineRiga = [](QChar c) { return c == u'\r' || c == u'\n'; };
    if (i < n && testo[i] == u'"') {
        const qsizetype inizio = ++i;
        while (i < n && testo[i] != u'"' && !fineRiga(testo[i])) ++i;
        valore = testo.mid(inizio, i - inizio);
    } else {
        const qsizetype inizio = i;
        while (i < n && testo[i] != u',' && !fineRiga(testo[i])) ++i;
        valore = testo.mid(inizio, i - inizio);
    }
    return true;
}

QString CartellaDatiRR(const QString& path, QString* errore)
{
    QString valore;
    if (!LeggiPrimoValore(path, valore, errore) || valore.isEmpty() || valore == QLatin1String("mono"))
        return QString();
    return valore.endsWith(u'/') ? valore : valore + u'/';
}

bool ScriviPrimoValore(const QString& path, const QString& valore, QString* errore)
{
    return ScriviFileIntero(path, valore.toUtf8() + "\r\n", errore);
}

} // namespace zp
