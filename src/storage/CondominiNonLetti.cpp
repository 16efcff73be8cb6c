#include "storage/CondominiNonLetti.h"

#include "storage/ArchiviDaLeggere.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioniCartella.h"
#include "storage/GestioniIncomplete.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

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
    switch (rimedio) {
    case Rimedio::Ricostruzione: ricostruzione_ = true; break;
    case Rimedio::Permesso: permesso_ = true; break;
    case Rimedio::Propri: propri_ = true; break;
    case Rimedio::Ripristino: ripristino_ = true; break;
    case Rimedio::Riprova: riprova_ = true; break;
    }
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

namespace {

// Why the period `gestione` of `codice` cannot be used (`difetti`), with the
// steps that get the user through from a report.
CondominiNonLetti::Motivo MotivoNonUsabile(const QString& codice, const QString& gestione,
                                           const std::vector<DifettoGestione>& difetti, bool unica)
{
    SituazioneIncompleta situazione;
    situazione.unica = unica;
    return {QStringLiteral("la gestione ") + gestione + QStringLiteral(" non si può usare: ")
                + Testo_difetti_gestione(difetti, cartella_dati) + QStringLiteral(". Per rimediare, ")
                + Passi_gestione_incompleta(difetti, DoveIncompleta::Elenco, situazione),
            CondominiNonLetti::Rimedio::Propri};
}

} // namespace

CondominiNonLetti::Motivo CondominiNonLetti::MotivoSenzaGestione(const QString& codice)
{
    const QString cartella = cartella_dati;
    const GestioniCartella gestioni(codice);
    const std::vector<GestioneNellaCartella> elencate = gestioni.Elencate(codice);
    // The last period the lists offer tells why it is not read. (One
    // standing now was made, or put back, meanwhile: a lower one is looked
    // at.)
    for (auto p = elencate.crbegin(); p != elencate.crend(); ++p) {
        if (p->in_piedi)
            continue;
        const bool illeggibili =
            std::all_of(p->difetti.begin(), p->difetti.end(),
                        [](const DifettoGestione& d) { return d.tipo == DifettoGestione::Tipo::NonLeggibile; });
        if (illeggibili)
            return {TestoLetturaNegata(QDir(cartella).filePath(p->difetti.front().file),
                                       QStringLiteral(" della gestione ") + p->codice),
                    Rimedio::Permesso};
        return MotivoNonUsabile(codice, p->codice, p->difetti, gestioni.SolaElencata(codice, p->codice));
    }
    Motivo m{QStringLiteral("nella cartella dei dati non c'è nessuna sua gestione completa"), Rimedio::Ripristino};
    m.nessuna_gestione = gestioni.Di(codice).isEmpty();
    return m;
}

CondominiNonLetti::Motivo CondominiNonLetti::MotivoArchivioNonAperto(const QString& codice, const QString& breve,
                                                                     const QString& gestione, int16_t stato)
{
    // What the store found at the archive's names, read before anything
    // else is looked at.
    const vmx::VmxFailure guasto = vmx::VmxLastFailure();
    const QString archivio =
        QStringLiteral("l'archivio \"%1\" della gestione %2")
            .arg(QFileInfo(NomeArchivio(breve, codice, gestione)).fileName(), gestione);
    switch (stato) {
    case vmx::kMissing: return {archivio + QStringLiteral(" non si trova")};
    case vmx::kBusy: return {archivio + QStringLiteral(" è in uso da un'altra postazione"), Rimedio::Riprova};
    default: break;
    }
    // Something that is no file at the name of its journal (or of another
    // file the store makes beside it): once it is taken away, the period is
    // read as it is.
    auto non_file_accanto = [&](const QString& file, uint32_t modo) -> Motivo {
        DifettoGestione d;
        d.tipo = DifettoGestione::Tipo::NonFile;
        d.file = QFileInfo(file).fileName();
        d.modo = modo;
        return {QStringLiteral("nella gestione ") + gestione + QStringLiteral(" ")
                    + Testo_difetti_gestione({d}, cartella_dati) + QStringLiteral(". Per rimediare, ")
                    + Testo_togliere_non_file({d}) + QLatin1Char('.'),
                Rimedio::Propri};
    };
    // What stands at the archive's names, judged as every command judges
    // an archive it reads.
    const ArchivioNonLeggibile guardato =
        PrimoArchivioNonLeggibile({NomeArchivio(breve, codice, gestione)}, LetturaArchivi::Apertura);
    vmx::VmxRestoreLastFailure(guasto);
    using G = ArchivioNonLeggibile::Guasto;
    switch (guardato.guasto) {
    case G::LetturaNegata:
        // A file of the archive that another user made for himself alone.
        return {TestoLetturaNegata(guardato.file, QStringLiteral(" della gestione ") + gestione), Rimedio::Permesso};
    case G::NonFile:
        if (!LeggiNomeArchivio(QFileInfo(guardato.file).fileName()))
            return non_file_accanto(guardato.file, guardato.modo);
        [[fallthrough]];
    case G::Danneggiato: {
        // Something that is no file at one of its names, or its database
        // no archive of the store (of its kind) any more: the period cannot
        // be used until it is taken away, or the archive brought back.
        DifettoGestione d;
        d.tipo = guardato.guasto == G::NonFile ? DifettoGestione::Tipo::NonFile : DifettoGestione::Tipo::NonArchivio;
        d.file = QFileInfo(guardato.file).fileName();
        d.modo = guardato.modo;
        return MotivoNonUsabile(codice, gestione, {d}, GestioniCartella(codice).SolaElencata(codice, gestione));
    }
    case G::Manca: return {archivio + QStringLiteral(" non si trova")};
    case G::InUso: return {archivio + QStringLiteral(" è in uso da un'altra postazione"), Rimedio::Riprova};
    default: break;
    }
    // The open failed on such a name the look did not meet.
    if (stato == vmx::kDiskError && (guasto.cause == vmx::VmxCause::NotAFile || guasto.cause == vmx::VmxCause::Link)) {
        struct stat sb {};
        if (::lstat(guasto.file.c_str(), &sb) == 0 && !S_ISREG(sb.st_mode))
            return non_file_accanto(QFile::decodeName(QByteArray::fromStdString(guasto.file)), sb.st_mode);
    }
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
    const int tipi = int(permesso_) + int(ricostruzione_) + int(ripristino_) + int(riprova_) + int(propri_);
    // Each remedy, named for what it puts right when there are several.
    QStringList rimedi;
    auto rimedio = [&](const char* per, const QString& testo) {
        rimedi << (tipi > 1 ? QString::fromUtf8(per) + testo : testo);
    };
    if (permesso_)
        rimedio("per i file di un altro utente, ", ConsiglioLetturaNegata());
    if (ricostruzione_)
        rimedio("per gli archivi danneggiati, ",
                QStringLiteral("scegliere la gestione del condominio con \"Scelta condominio\" (menu Archivi) e "
                               "ricostruirne gli indici con \"Ricostruzione indici\" (menu Varie), oppure "
                               "ripristinarne il backup con \"Ripristino archivi\" (menu Varie)"));
    if (ripristino_)
        rimedio("per i condomini senza gestioni, ",
                QStringLiteral("ripristinare il backup della loro gestione con \"Ripristino archivi\" (menu "
                               "Varie)"));
    if (riprova_)
        rimedio("per gli archivi in uso, ", QStringLiteral("attendere che l'altra postazione abbia terminato"));
    if (propri_)
        rimedio("per le gestioni che non si possono usare, ", QStringLiteral("quanto indicato per ciascuna"));
    const QString elenco = inizio + QLatin1Char('\n') + righe_.join(QLatin1Char('\n')) + QLatin1Char('\n') + altri;
    // Each row says what to do.
    if (tipi == 1 && propri_)
        return elenco + QStringLiteral(" Fatto quanto indicato, ") + ripeti + QLatin1Char('.');
    const QString rimedio_testo = rimedi.size() == 1 ? rimedi.front() + QLatin1Char(',')
                                                     : rimedi.join(QStringLiteral("; ")) + QLatin1Char(';');
    return elenco + QStringLiteral(" Per rimediare, ") + rimedio_testo + QStringLiteral(" poi ") + ripeti +
           QLatin1Char('.');
}

void CondominiNonLetti::Avvisa() const
{
    if (!righe_.isEmpty())
        Messaggio(Testo(), 48, QStringLiteral("Attenzione"));
}

} // namespace zp
