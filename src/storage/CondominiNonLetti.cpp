#include "storage/CondominiNonLetti.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/GestioniCartella.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QDir>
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

void CondominiNonLetti::Aggiungi(const QString& codice, const QString& descrizione, const QString& motivo,
                                 Rimedio rimedio)
{
    righe_ << QStringLiteral("- ") + NomeCondominioNonLetto(codice, descrizione) + QStringLiteral(": ") + motivo;
    (rimedio == Rimedio::Permesso ? permesso_ : ricostruzione_) = true;
}

void CondominiNonLetti::Aggiungi(const QString& codice, const QString& descrizione, const Motivo& motivo)
{
    Aggiungi(codice, descrizione, motivo.testo, motivo.rimedio);
}

void CondominiNonLetti::SenzaGestione(const QString& codice, const QString& descrizione)
{
    Aggiungi(codice, descrizione, MotivoSenzaGestione(codice));
}

void CondominiNonLetti::ArchivioNonAperto(const QString& codice, const QString& descrizione, const QString& breve,
                                          const QString& gestione, int16_t stato)
{
    Aggiungi(codice, descrizione, MotivoArchivioNonAperto(codice, breve, gestione, stato));
}

CondominiNonLetti::Motivo CondominiNonLetti::MotivoSenzaGestione(const QString& codice)
{
    const QString cartella = cartella_dati;
    const QStringList periodi = GestioniCartella(codice).Di(codice);
    // The last period made whole in the folder tells why it is not read.
    for (auto p = periodi.crbegin(); p != periodi.crend(); ++p) {
        if (!GestioneCompleta(cartella, codice, *p))
            continue;
        const QString dove = QStringLiteral(" della gestione ") + *p;
        if (const QString f = PrimoNonLeggibile(cartella, NomiDellaGestione(cartella, codice, *p)); !f.isEmpty())
            return {TestoLetturaNegata(QDir(cartella).filePath(f), dove), Rimedio::Permesso};
        // Whole, readable, and yet not standing: its "ges" is no archive the
        // store reads as its own. (One standing now was made, or put back,
        // meanwhile: a lower one is looked at.)
        if (!GestioneInPiedi(cartella, codice, *p))
            return {QStringLiteral("l'archivio \"%1\"%2 è danneggiato")
                        .arg(QFileInfo(NomeArchivio(QStringLiteral("ges"), codice, *p)).fileName(), dove)};
    }
    Motivo m{QStringLiteral("nella cartella dei dati non c'è nessuna sua gestione completa")};
    m.nessuna_gestione = periodi.isEmpty();
    return m;
}

CondominiNonLetti::Motivo CondominiNonLetti::MotivoArchivioNonAperto(const QString& codice, const QString& breve,
                                                                     const QString& gestione, int16_t stato)
{
    const QString archivio =
        QStringLiteral("l'archivio \"%1\" della gestione %2")
            .arg(QFileInfo(NomeArchivio(breve, codice, gestione)).fileName(), gestione);
    switch (stato) {
    case vmx::kMissing: return {archivio + QStringLiteral(" non si trova")};
    case vmx::kBusy: return {archivio + QStringLiteral(" è in uso da un'altra postazione")};
    default: break;
    }
    // A file of the archive that another user made for himself alone.
    if (const QString f = NonLeggibileDellArchivio(NomeArchivio(breve, codice, gestione)); !f.isEmpty())
        return {TestoLetturaNegata(f, QStringLiteral(" della gestione ") + gestione), Rimedio::Permesso};
    if (stato == vmx::kDiskError)
        return {archivio + QStringLiteral(" è danneggiato o non si può leggere")};
    return {archivio + QStringLiteral(" non si apre (errore %1)").arg(stato)};
}

bool CondominiNonLetti::DaNominare(const DatiCondominio& r)
{
    return r.attivo == 1 || !r.descrizione.empty();
}

QString CondominiNonLetti::Testo() const
{
    return Testo(QStringLiteral("Questi condomini non sono compresi perché i loro archivi non si possono leggere:"),
                 QStringLiteral("Gli altri condomini sono compresi."), QStringLiteral("ripetere l'elenco"));
}

QString CondominiNonLetti::Testo(const QString& inizio, const QString& altri, const QString& ripeti) const
{
    if (righe_.isEmpty())
        return QString();
    const QString ricostruisci = QStringLiteral("ricostruire gli indici degli archivi (\"Ricostruzione indici\") o "
                                                "ripristinarli da un backup (\"Ripristino archivi\")");
    QString rimedio;
    if (permesso_ && ricostruzione_)
        rimedio = QStringLiteral("per i file di un altro utente, ") + ConsiglioLetturaNegata() +
                  QStringLiteral("; per gli altri, ") + ricostruisci + QStringLiteral(";");
    else
        rimedio = (permesso_ ? ConsiglioLetturaNegata() : ricostruisci) + QLatin1Char(',');
    return inizio + QLatin1Char('\n') + righe_.join(QLatin1Char('\n')) + QLatin1Char('\n') + altri +
           QStringLiteral(" Per rimediare, ") + rimedio + QStringLiteral(" poi ") + ripeti + QLatin1Char('.');
}

void CondominiNonLetti::Avvisa() const
{
    if (!righe_.isEmpty())
        Messaggio(Testo(), 48, QStringLiteral("Attenzione"));
}

} // namespace zp
