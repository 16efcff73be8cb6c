/*
 * Lists the planned works of the int archive through a filter, checks and converts the windows'
 * fields, and adds, rewrites, marks done or deletes a work by its key. Record_intervento turns the
 * typed fields into a record and Campi_intervento turns a stored record back into fields. Checking
 * with Controlla_intervento is left to the caller and has to come before a write. Writes go
 * through the shared recw_int and leave their result in stato_archivi, while the list and
 * Campi_intervento read into records of their own.
 */
#include "agenda/Interventi.h"

#include "agenda/Impegni.h"
#include "platform/widgets/CampoData.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"

namespace zp {

namespace {

QString Testo_intervento(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

bool Intervento_nel_filtro(const DatiIntervento& intervento, const FiltroInterventi& filtro)
{
    // Texts in "yyyymmdd" form sort as dates: a from-date of "20240301" drops "20240229" and keeps
    // "20240301".
    if (intervento.data_prevista < filtro.dalla_data.toStdString())
        return false;
    // A negative state in the filter lets open and closed works through alike.
    return filtro.stato < 0 || intervento.stato == filtro.stato;
}

const QStringList& Intestazioni_interventi()
{
    // The titles follow the order of the cells in Riga_intervento; a column added to one must be
    // added to the other at the same place.
    static const QStringList intestazioni = {QStringLiteral("Data"),       QStringLiteral("Descrizione"),
                                             QStringLiteral("Fornitore"),  QStringLiteral("Condominio"),
                                             QStringLiteral("Data effett."), QStringLiteral("Note"),
                                             QString()};
    return intestazioni;
}

RigaElencoAgenda Riga_intervento(const QString& chiave, const DatiIntervento& intervento)
{
    RigaElencoAgenda riga;
    riga.chiave = chiave;
    riga.celle.reserve(7);
    // The planned date is converted from "yyyymmdd", while the date done is shown as it was typed.
    riga.celle << Data_elenco_agenda(intervento.data_prevista) << Testo_intervento(intervento.descrizione)
               << Testo_intervento(intervento.fornitore) << Testo_intervento(intervento.condominio)
               << (intervento.stato == StatoIntervento_Chiuso ? Testo_intervento(intervento.data_effettuato)
                                                              : QString())
               << Testo_intervento(intervento.note) << QString();
    return riga;
}

std::vector<RigaElencoAgenda> Elenco_interventi(const FiltroInterventi& filtro)
{
    std::vector<RigaElencoAgenda> righe;
    Apri_int();
    if (stato_archivi != 0)
        return righe;
    // The rows come out in the order of this scan, with no sorting afterwards. An archive that
    // could not be opened has already returned an empty list, the same result as a scan without
    // matches.
    Inizio(arch_int, 1);
    DatiIntervento intervento;
    QString chiave;
    while (LeggiSuccessivo(arch_int, 1, intervento, &chiave) == 0)
        if (Intervento_nel_filtro(intervento, filtro))
            righe.push_back(Riga_intervento(chiave, intervento));
    Chiudi_int();
    return righe;
}

ControlloIntervento Controlla_intervento(const CampiIntervento& campi)
{
    // The first failure decides the message. Spaces alone do not make a description, and the
    // supplier is required in either state, but the date done only for a closed work.
    if (campi.descrizione.trimmed().isEmpty())
        return ControlloIntervento::Descrizione;
    if (campi.fornitore.isEmpty())
        return ControlloIntervento::Fornitore;
    if (campi.stato == StatoIntervento_Chiuso && DataNonInserita(campi.data_effettuato))
        return ControlloIntervento::DataEffettuato;
    return ControlloIntervento::Valido;
}

QString Messaggio_controllo_intervento(ControlloIntervento controllo)
{
    switch (controllo) {
    case ControlloIntervento::Descrizione: return QStringLiteral("Non è stata inserita la descrizione");
    case ControlloIntervento::Fornitore: return QStringLiteral("Non è stato inserito il fornitore");
    case ControlloIntervento::DataEffettuato: return QStringLiteral("Non è stata inserita la data di effettuazione");
    case ControlloIntervento::Valido: break;
    }
    // Reached with Valido, which has no message.
    return QString();
}

DatiIntervento Record_intervento(const CampiIntervento& campi)
{
    DatiIntervento r;
    r.data_prevista = Data_aaaammgg(campi.data_prevista).toStdString();
    r.descrizione = campi.descrizione.toStdString();
    r.fornitore = campi.fornitore.toStdString();
    r.note = campi.note.toStdString();
    r.condominio = campi.condominio.toStdString();
    // Any state but closed becomes open, and the date done is then left empty: a work set back to
    // open in the change window loses the date it had.
    r.stato = campi.stato == StatoIntervento_Chiuso ? StatoIntervento_Chiuso : StatoIntervento_Aperto;
    if (r.stato == StatoIntervento_Chiuso)
        r.data_effettuato = campi.data_effettuato.toStdString();
    return r;
}

QString Registra_nuovo_intervento(const CampiIntervento& campi)
{
    // The caller's fields are constant, so the open state is forced on a copy; this also keeps a
    // date done out of the new record.
    CampiIntervento aperto = campi;
    aperto.stato = StatoIntervento_Aperto;
    recw_int = Record_intervento(aperto);
    Apri_int();
    if (stato_archivi != 0)
        return QString();
    const QString chiave = Inserisci_con_chiave_nuova(arch_int, recw_int);
    Errore_archivi(4, kArchivioInterventi, 8120);
    // Closing the archive must not hide how the insertion went, so its status is saved first and
    // put back for the caller.
    const int16_t esito = stato_archivi;
    Chiudi_int();
    stato_archivi = esito;
    return chiave;
}

EsitoScritturaAgenda Varia_intervento(const QString& chiave, const CampiIntervento& campi)
{
    Apri_int();
    if (stato_archivi != 0)
        return EsitoScritturaAgenda::Errore;
    EsitoScritturaAgenda esito = EsitoScritturaAgenda::Mancante;
    if (Leggi(arch_int, 0, 1, chiave, rec_int) == 0) {
        // Everything written comes from the fields, not from rec_int: the read above only
        // establishes that the work is still there. A field missing from CampiIntervento would
        // therefore be reset by each change.
        recw_int = Record_intervento(campi);
        Scrivi(arch_int, chiave, recw_int, 2);
        Errore_archivi(4, kArchivioInterventi, 8125);
        // With status 1 the work was deleted after the read, so the outcome is the same as when
        // the read does not find it.
        esito = stato_archivi == 0 ? EsitoScritturaAgenda::Scritto
              : stato_archivi == 1 ? EsitoScritturaAgenda::Mancante
                                   : EsitoScritturaAgenda::Errore;
    }
    Chiudi_int();
    return esito;
}

EsitoScritturaAgenda Chiudi_intervento(const QString& chiave, const QString& data_effettuato)
{
    Apri_int();
    if (stato_archivi != 0)
        return EsitoScritturaAgenda::Errore;
    // Read again under the archive's write lock: a change of its other
    // fields made meanwhile at another workstation is not overwritten.
    GruppoScritture gruppo;
    // A refused lock leaves before anything is read or written; int is already open and must be
    // closed here.
    if (gruppo.Prendi({{arch_int, kArchivioInterventi}}, 8126) != 0) {
        Chiudi_int();
        return EsitoScritturaAgenda::Errore;
    }
    EsitoScritturaAgenda esito = EsitoScritturaAgenda::Mancante;
    if (Leggi(arch_int, 0, 1, chiave, rec_int) == 0) {
        // Starts from the stored record, so that description, supplier, notes and the other fields
        // are written back unchanged.
        Copia_record_int();
        recw_int.stato = StatoIntervento_Chiuso;
        recw_int.data_effettuato = data_effettuato.toStdString();
        if (Scrivi(arch_int, chiave, recw_int, 2) == 0)
            gruppo.Conferma();
        // Status 1 means that the work is gone: nothing is reported and the outcome stays
        // Mancante. For the other values the outcome is Scritto with 0 and Errore with the rest.
        if (stato_archivi != 1) {
            Errore_archivi(4, kArchivioInterventi, 8126);
            esito = stato_archivi == 0 ? EsitoScritturaAgenda::Scritto : EsitoScritturaAgenda::Errore;
        }
    }
    Chiudi_int();
    return esito;
}

void Elimina_intervento(const QString& chiave)
{
    Apri_int();
    if (stato_archivi != 0)
        return;
    Cancella(arch_int, chiave);
    Chiudi_int();
}

bool Campi_intervento(const QString& chiave, CampiIntervento& campi)
{
    Apri_int();
    if (stato_archivi != 0)
        return false;
    // Read into a local record, so a window being filled does not disturb the shared rec_int. When
    // the work is not found, the caller's fields are not touched.
    DatiIntervento r;
    const bool trovato = Leggi(arch_int, 0, 1, chiave, r) == 0;
    Chiudi_int();
    if (!trovato)
        return false;
    // The reverse of Record_intervento: only the planned date changes form, as the date done was
    // stored as typed.
    campi.data_prevista = Data_elenco_agenda(r.data_prevista);
    campi.descrizione = Testo_intervento(r.descrizione);
    campi.fornitore = Testo_intervento(r.fornitore);
    campi.note = Testo_intervento(r.note);
    campi.condominio = Testo_intervento(r.condominio);
    campi.stato = r.stato;
    campi.data_effettuato = Testo_intervento(r.data_effettuato);
    return true;
}

} // namespace zp
