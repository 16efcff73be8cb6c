#include "storage/CondominiNonLetti.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/Messaggio.h"
#include "storage/records/DatiCondominio.h"

#include <QFileInfo>

namespace zp {

namespace {

// A condominium as the message names it: its description (trimmed) and
// its code; the code alone for a blank description.
QString NomeCondominioNonLetto(const QString& codice, const QString& descrizione)
{
    const QString d = descrizione.trimmed();
    return d.isEmpty() ? QStringLiteral("condominio con codice %1").arg(codice)
                       : QStringLiteral("%1 (codice %2)").arg(d, codice);
}

} // namespace

void CondominiNonLetti::Aggiungi(const QString& codice, const QString& descrizione, const QString& motivo)
{
    righe_ << QStringLiteral("- ") + NomeCondominioNonLetto(codice, descrizione) + QStringLiteral(": ") + motivo;
}

void CondominiNonLetti::SenzaGestione(const QString& codice, const QString& descrizione)
{
    Aggiungi(codice, descrizione, QStringLiteral("nella cartella dei dati non c'è nessuna sua gestione completa"));
}

void CondominiNonLetti::ArchivioNonAperto(const QString& codice, const QString& descrizione, const QString& breve,
                                          const QString& gestione, int16_t stato)
{
    const QString archivio =
        QStringLiteral("l'archivio \"%1\" della gestione %2")
            .arg(QFileInfo(NomeArchivio(breve, codice, gestione)).fileName(), gestione);
    QString motivo;
    switch (stato) {
    case vmx::kMissing: motivo = archivio + QStringLiteral(" non si trova"); break;
    case vmx::kBusy: motivo = archivio + QStringLiteral(" è in uso da un'altra postazione"); break;
    case vmx::kDiskError: motivo = archivio + QStringLiteral(" è danneggiato o non si può leggere"); break;
    default: motivo = archivio + QStringLiteral(" non si apre (errore %1)").arg(stato); break;
    }
    Aggiungi(codice, descrizione, motivo);
}

bool CondominiNonLetti::DaNominare(const DatiCondominio& r)
{
    return r.attivo == 1 || !r.descrizione.empty();
}

QString CondominiNonLetti::Testo() const
{
    if (righe_.isEmpty())
        return QString();
    return QStringLiteral("Questi condomini non sono compresi perché i loro archivi non si possono leggere:\n") +
           righe_.join(QLatin1Char('\n')) +
           QStringLiteral("\nGli altri condomini sono compresi. Per rimediare, ricostruire gli indici degli archivi "
                          "(\"Ricostruzione indici\") o ripristinarli da un backup (\"Ripristino archivi\"), poi "
                          "ripetere l'elenco.");
}

void CondominiNonLetti::Avvisa() const
{
    if (!righe_.isEmpty())
        Messaggio(Testo(), 48, QStringLiteral("Attenzione"));
}

} // namespace zp
