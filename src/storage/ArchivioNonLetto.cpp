#include "storage/ArchivioNonLetto.h"

#include "storage/ErroreArchivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/GestioneNota.h"
#include "storage/QRB1.h"
#include "storage/records/DatiProgressivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zp {

namespace archivio_non_letto_detail {

// What an archive holds, as a message names it after "l'archivio".
QString ContenutoArchivio(const QString& breve)
{
    static const struct {
        const char* breve;
        const char* contenuto;
    } kContenuti[] = {
        {"spe", "delle voci di spesa"},
        {"tab", "delle tabelle di ripartizione"},
        {"ted", "della ripartizione fra gli edifici"},
        {"edi", "delle unità"},
        {"ges", "dei dati generali"},
        {"bp", "del bilancio preventivo"},
        {"bs", "dei bilanci straordinari"},
        {"sd", "delle scadenze"},
        {"pp", "dei nominativi"},
        {"ff", "dei fornitori"},
        {"pr", "dei progressivi"},
    };
    for (const auto& c : kContenuti)
        if (breve.compare(QLatin1String(c.breve), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(c.contenuto);
    return QStringLiteral("\"") + breve + QLatin1Char('"');
}

// Where the archive belongs: "della gestione 02 del condominio 001" or
// "del condominio 001", with the current condominium's description.
QString DoveArchivio(const ArchivioNonLetto& a)
{
    QString condominio = QStringLiteral("del condominio ") + a.condominio;
    if (a.condominio == codice_condominio) {
        const QString descrizione = QString::fromStdString(rec_condo.descrizione).trimmed();
        if (!descrizione.isEmpty())
            condominio += QStringLiteral(" (\"") + descrizione + QStringLiteral("\")");
    }
    return a.gestione.isEmpty() ? condominio : QStringLiteral("della gestione ") + a.gestione + QLatin1Char(' ') + condominio;
}

QString InizialeMaiuscola(QString testo)
{
    if (!testo.isEmpty()) testo[0] = testo[0].toUpper();
    return testo;
}

QString BaseArchivio(const ArchivioNonLetto& a)
{
    return NomeArchivio(a.breve, a.condominio, a.gestione);
}

void NotaGuasto(const QString& breve, int16_t stato, bool in_apertura, ArchivioNonLetto& non_letto)
{
    non_letto.breve = breve;
    non_letto.condominio = codice_condominio;
    const VoceCatalogo* v = CercaCatalogo(breve);
    non_letto.gestione = v && v->ambito == Ambito::Gestione ? codice_gestione : QString();
    non_letto.stato = stato;
    non_letto.in_apertura = in_apertura;
    non_letto.mancante.clear();
    non_letto.guasto = vmx::VmxLastFailure();
}

} // namespace archivio_non_letto_detail

using namespace archivio_non_letto_detail;

bool ApriPerLeggere(const QString& breve, int32_t& handle, ArchivioNonLetto& non_letto)
{
    handle = 0;
    int32_t h = 0;
    const int16_t stato = ApriArchivio(NomeArchivio(breve), h);
    if (stato == 0) {
        handle = h;
        return true;
    }
    NotaGuasto(breve, stato, true, non_letto);
    stato_archivi = stato;
    return false;
}

void NotaLetturaFallita(const QString& breve, ArchivioNonLetto& non_letto)
{
    NotaGuasto(breve, stato_archivi != 0 ? stato_archivi : vmx::kDiskError, false, non_letto);
}

void NotaRecordMancante(const QString& breve, const QString& mancante, ArchivioNonLetto& non_letto)
{
    NotaGuasto(breve, vmx::kNotFound, false, non_letto);
    non_letto.guasto = vmx::VmxFailure{};
    non_letto.mancante = mancante;
}

bool ContatoreLeggibile(const QString& contatore, ArchivioNonLetto& non_letto)
{
    DatiProgressivo p;
    const int16_t stato = Leggi(arch_pr, 0, 1, contatore, p);
    if (stato == 0 || stato == vmx::kNotFound) {
        stato_archivi = 0;
        return true;
    }
    NotaLetturaFallita(QStringLiteral("pr"), non_letto);
    return false;
}

QString Testo_archivio_non_letto(const ArchivioNonLetto& a, const QString& esito)
{
    const QString base = BaseArchivio(a);
    const QString nome = QFileInfo(base).fileName() + QStringLiteral(".ISM");
    const QString cartella = QDir::toNativeSeparators(QFileInfo(base).absolutePath());
    const QString archivio = QStringLiteral("l'archivio ") + ContenutoArchivio(a.breve) + QLatin1Char(' ') + DoveArchivio(a);
    const QString file = QStringLiteral("il file \"") + nome + QStringLiteral("\" (") + archivio
        + QStringLiteral(") della cartella dei dati \"") + cartella + QLatin1Char('"');
    const QString backup = QStringLiteral("ripristinare ")
        + (a.gestione.isEmpty() ? QStringLiteral("l'ultimo backup del condominio ") + a.condominio
                                : QStringLiteral("il backup della gestione ") + a.gestione
                       + QStringLiteral(" del condominio ") + a.condominio)
        + QStringLiteral(" con \"Ripristino archivi\" (menu Varie)");
    const QString ripeti = QStringLiteral(", poi ripetere l'operazione.");
    const QString fine = esito.isEmpty() ? QString() : QLatin1Char(' ') + esito;

    // A file of it that another user made for himself alone.
    if (a.stato != vmx::kNotFound)
        if (const QString f = NonLeggibileDellArchivio(base); !f.isEmpty())
            return InizialeMaiuscola(TestoLetturaNegata(f, QStringLiteral(" (") + archivio + QLatin1Char(')')))
                + QLatin1Char('.') + fine + QLatin1Char(' ') + InizialeMaiuscola(ConsiglioLetturaNegata()) + ripeti;

    // What the store can tell in words (a link, a folder or a named pipe
    // in a file's place, a file with other names, another user's file it
    // may not write): said as it says it, with what to do.
    if (a.stato == vmx::kDiskError) {
        vmx::VmxRestoreLastFailure(a.guasto);
        const QString spiegazione = Spiegazione_errore_disco();
        // A file of the archive is named with it; one of the whole folder
        // (the file of the periods' holds) by itself.
        const QString foglia = QFileInfo(QFile::decodeName(QByteArray::fromStdString(a.guasto.file))).fileName();
        const bool suo = foglia.startsWith(QFileInfo(base).fileName(), Qt::CaseInsensitive);
        if (!spiegazione.isEmpty() && !suo)
            return (esito.isEmpty() ? QString() : esito + QLatin1Char(' ')) + spiegazione;
        if (!spiegazione.isEmpty())
            return InizialeMaiuscola(archivio) + QStringLiteral(" non si può usare.") + fine + QLatin1Char(' ') + spiegazione;
    }
    switch (a.stato) {
    case vmx::kMissing:
        return QStringLiteral("Manca ") + file
            + QStringLiteral(": è stato eliminato, spostato o rinominato da un altro utente o da un altro programma.")
            + fine + QStringLiteral(" Rimettere il file al suo posto (ad esempio da una copia della cartella dei dati) "
                                    "oppure ")
            + backup + ripeti;
    case vmx::kNotFound:
        return InizialeMaiuscola(file) + QStringLiteral(" non contiene ") + a.mancante
            + QStringLiteral(", che il programma vi ha registrato: l'archivio è stato svuotato o sostituito da un altro "
                             "utente o da un altro programma.")
            + fine + QLatin1Char(' ') + InizialeMaiuscola(backup) + ripeti;
    default: break;
    }
    // The system's state rather than the file's (too many files open, no
    // memory, the disk full): it passes.
    if (a.stato != vmx::kDiskError && a.stato != vmx::kBadArgument)
        return InizialeMaiuscola(file) + QStringLiteral(" non si può leggere ora (") + Testo_stato(a.stato)
            + QStringLiteral(").") + fine
            + QStringLiteral(" Chiudere le finestre e i programmi che non servono, poi ripetere l'operazione.");
    // A read that failed on an archive that is no longer one at all (cut
    // short or overwritten while it was open) is said as such.
    const bool intero = a.in_apertura ||
        vmx::VmxIsArchive(QFile::encodeName(base + QStringLiteral(".ISM")).toStdString()) == vmx::kDiskError;
    const QString guasto = intero
        ? QStringLiteral(" è danneggiato: non è più un archivio del programma che si possa leggere (è stato troncato, "
                         "sovrascritto o sostituito da un altro utente o da un altro programma).")
        : QStringLiteral(" contiene dati danneggiati, che non si possono leggere.");
    return InizialeMaiuscola(file) + guasto + fine + QLatin1Char(' ') + InizialeMaiuscola(backup) + ripeti;
}

void Rifiuto_archivio_non_letto(const ArchivioNonLetto& a, const QString& esito)
{
    const int16_t stato = stato_archivi;
    const VoceCatalogo* v = CercaCatalogo(a.breve);
    const int16_t numero = static_cast<int16_t>(v ? v->numero : 0);
    // The store's own words, in one message: another workstation's command
    // holding the period or an archive kept in use, a path too long, an
    // archive deleted on another workstation.
    if (a.stato == vmx::kBusy || a.stato == vmx::kPathTooLong ||
        (a.stato == vmx::kMissing && a.guasto.cause == vmx::VmxCause::Deleted)) {
        vmx::VmxRestoreLastFailure(a.guasto);
        stato_archivi = a.stato;
        Errore_archivi(a.in_apertura ? 2 : 5, numero, 0);
        stato_archivi = stato;
        return;
    }
    // The period or condominium in use deleted on another workstation, or
    // no longer whole: what is wrong with it, as every command says it.
    if (a.stato != vmx::kNotFound && a.condominio == codice_condominio && Rifiuto_in_uso_eliminato(numero)) {
        stato_archivi = stato;
        return;
    }
    Rifiuto_spiegato(Testo_archivio_non_letto(a, esito));
    stato_archivi = stato;
}

} // namespace zp
