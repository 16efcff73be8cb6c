// The index rebuild of the archives in use.
#include "maintenance/Manutenzione.h"

#include "platform/vmx/Vmx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace zp {

namespace ricostruzione_interna {

// Rebuilds the indexes of each archive in the maintenance list and collects the lines of a report
// with a count of errors. The loop takes the rebuild as a function, which hands back a status and
// a text. Both are judged: the status gives the first verdict, and a text other than this end mark
// is an error whatever the status.
const QString kFineFile = QStringLiteral("-EOF-,");

} // namespace ricostruzione_interna

using namespace ricostruzione_interna;

int16_t RicostruisciIndiciArchivio(const QString& file, QString& testo)
{
    QString nome = file;
    // The store gets the name without its data extension: "00201mc.ISD" becomes "00201mc".
    if (nome.endsWith(QLatin1String(".isd"), Qt::CaseInsensitive))
        nome.chop(4);
    // The store rebuilds the indexes and checks the database, opening it
    // as every other reader does (a commit a crash left half-done is rolled
    // back first).
    std::string risposta;
    const int16_t stato = vmx::VmxRebuild(QFile::encodeName(nome).toStdString(), risposta);
    // On failure `testo` is left as the caller passed it, so only the status tells the reason.
    if (stato != vmx::kOk)
        return stato;
    testo = risposta == "ok" ? kFineFile : QString::fromStdString(risposta);
    return 0;
}

QString RigaErroreStato(int16_t stato, const QString& file)
{
    // The sign takes a column of its own: -3 gives "ERRORE -3", 12 gives "ERRORE  12" with two
    // spaces.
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
        // Statuses 1 and 4 get one second try, whose status replaces the first.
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
        // Even after status 0 or 11, the OK line is replaced here unless the text is exactly the
        // end mark.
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
