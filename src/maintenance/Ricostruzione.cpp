// The index rebuild of the archives in use.
#include "maintenance/Manutenzione.h"

#include "platform/vmx/Vmx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <sqlite3.h>

namespace zp {

namespace ricostruzione_interna {

const QString kFineFile = QStringLiteral("-EOF-,");

// The first answer of an integrity check, "ok" when sound.
QString Verifica(sqlite3* db, int& rc)
{
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    QString risposta;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            risposta = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return risposta;
}

int16_t StatoSqlite(int rc)
{
    const int base = rc & 0xff;
    if (base == SQLITE_BUSY || base == SQLITE_LOCKED)
        return vmx::kBusy;
    if (base == SQLITE_FULL)
        return vmx::kDiskFull;
    if (base == SQLITE_NOMEM)
        return vmx::kOutOfMemory;
    return vmx::kDiskError;
}

} // namespace ricostruzione_interna

using namespace ricostruzione_interna;

int16_t RicostruisciIndiciArchivio(const QString& file, QString& testo)
{
    QString nome = file;
    if (nome.endsWith(QLatin1String(".isd"), Qt::CaseInsensitive))
        nome.chop(4);
    const QFileInfo fi(nome);
    QString ism;
    for (const QString& f : QDir(fi.absolutePath()).entryList(QDir::Files))
        if (f.compare(fi.fileName() + QStringLiteral(".ISM"), Qt::CaseInsensitive) == 0)
            ism = QDir(fi.absolutePath()).filePath(f);
    if (ism.isEmpty())
        return vmx::kMissing;

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(ism).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return StatoSqlite(rc);
    }
    sqlite3_busy_timeout(db, 10000);
    // Not a database of the store: nothing to rebuild.
    rc = sqlite3_exec(db, "SELECT 1 FROM vmx_meta LIMIT 1", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "REINDEX", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int16_t st = StatoSqlite(rc);
        sqlite3_close(db);
        return st;
    }
    const QString esito = Verifica(db, rc);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        return StatoSqlite(rc);
    testo = esito == QLatin1String("ok") ? kFineFile : esito;
    return 0;
}

QString RigaErroreStato(int16_t stato, const QString& file)
{
    return QStringLiteral("ERRORE ") + (stato < 0 ? QStringLiteral("-") : QStringLiteral(" ")) +
           QString::number(std::abs(static_cast<int>(stato))) + QStringLiteral("  su archivio ") + file;
}

EsitoRicostruzione Ricostruisci(const QString& cartella, const QString& condominio, const QString& gestione,
                                const FunzioneRicostruzione& ricostruisci)
{
    EsitoRicostruzione esito;
    for (const ArchivioManutenzione& a : ArchiviRicostruzione()) {
        const QString f = FileRicostruzione(a, cartella, condominio, gestione);
        QString testo;
        int16_t stato = ricostruisci(f, testo);
        if (stato == 4 || stato == 1)
            stato = ricostruisci(f, testo);
        QString riga;
        if (stato == 0 || stato == 11) {
            riga = QStringLiteral("OK archivio ") + f;
        } else {
            riga = RigaErroreStato(stato, f);
            ++esito.errori;
            esito.righe << riga;
        }
        if (testo != kFineFile) {
            riga = QStringLiteral("ERRORE su archivio ") + f + QLatin1Char(' ') + testo;
            ++esito.errori;
            if (QLatin1String(a.breve) == QLatin1String("edi"))
                esito.edificio = true;
        }
        esito.righe << riga;
    }
    return esito;
}

} // namespace zp
