/*
 * Lists the commitments of the imp archive through a filter, checks and converts the dialogs'
 * fields, and adds, rewrites, closes or deletes a record by its key. Typed fields become a record
 * in Record_impegno, and Campi_impegno goes the other way for the change dialog. The writing
 * functions do not run Controlla_impegno themselves, so the caller has to do it first. They hand
 * the record over in the shared recw_imp, and take each result from the shared stato_archivi
 * before a later archive call can replace it. Once imp has been opened, it is closed again on
 * every way out.
 */
#include "agenda/Impegni.h"

#include "platform/widgets/CampoData.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QApplication>

namespace zp {

namespace {

QString Testo_impegno(const std::string& s)
{
    // Record texts are held as UTF-8: fromStdString decodes them and toStdString encodes them the
    // same way, so accented letters survive the round trip.
    return QString::fromStdString(s);
}

} // namespace

namespace {

// The filter with its first date already in the records' form, for a scan.
bool Nel_filtro(const DatiImpegno& impegno, const std::string& dalla_data, const FiltroImpegni& filtro)
{
    // Comparing "yyyymmdd" texts gives the order of the dates: with a from-date of "20240201", a
    // deadline of "20240131" is dropped and "20240201" itself stays. An empty from-date drops
    // nothing, while an empty deadline is dropped by a from-date that is not empty.
    if (impegno.data_termine < dalla_data)
        return false;
    // Any negative value switches this test off, and the same holds for the state below; zero is a
    // real value to match.
    if (filtro.priorita >= 0 && impegno.priorita != filtro.priorita)
        return false;
    if (filtro.stato >= 0 && impegno.stato != filtro.stato)
        return false;
    return true;
}

} // namespace

bool Impegno_nel_filtro(const DatiImpegno& impegno, const FiltroImpegni& filtro)
{
    // Converts the from-date at each call, which suits a single record; Elenco_impegni converts it
    // once and calls Nel_filtro directly.
    return Nel_filtro(impegno, filtro.dalla_data.toStdString(), filtro);
}

const QStringList& Intestazioni_impegni()
{
    // Built at the first call and then shared. The order has to match the cells filled in
    // Riga_impegno, down to the empty last one.
    static const QStringList intestazioni = {
        QStringLiteral("Data"),          QStringLiteral("Priorità"),    QStringLiteral("Descrizione"),
        QStringLiteral("Data richiesta"), QStringLiteral("Richiedente"), QStringLiteral("Condominio"),
        QStringLiteral("Data chiusura"), QStringLiteral("Note"),        QString()};
    return intestazioni;
}

RigaElencoAgenda Riga_impegno(const QString& chiave, const DatiImpegno& impegno)
{
    RigaElencoAgenda riga;
    riga.chiave = chiave;
    QString priorita;
    // The closed state is tested before the priority, so a closed commitment of high priority
    // shows "Chiuso" in green and not "Alta" in red. A priority outside the three known ones
    // leaves the cell empty and the colour as the row was created.
    if (impegno.stato == StatoImpegno_Chiuso) {
        priorita = QStringLiteral("Chiuso");
        riga.colore = QColor(0, 255, 0);
    } else if (impegno.priorita == PrioritaImpegno_Alta) {
        priorita = QStringLiteral("Alta");
        riga.colore = QColor(255, 0, 0);
    } else if (impegno.priorita == PrioritaImpegno_Media) {
        priorita = QStringLiteral("Media");
        riga.colore = QColor(255, 192, 128);
    } else if (impegno.priorita == PrioritaImpegno_Bassa) {
        priorita = QStringLiteral("Bassa");
        riga.colore = QColor(0, 0, 255);
    }
    QString richiedente;
    // The type decides which of the two stored names is shown; an unknown type leaves the cell
    // empty.
    switch (impegno.tipo_richiedente) {
    case TipoRichiedente_Condomino: richiedente = Testo_impegno(impegno.richiedente); break;
    case TipoRichiedente_Amministratore: richiedente = QStringLiteral("Amministratore"); break;
    case TipoRichiedente_Altro: richiedente = Testo_impegno(impegno.richiedente_altro); break;
    default: break;
    }
    riga.celle.reserve(9);
    // The deadline and the request date are turned back from "yyyymmdd", while the closing date is
    // shown as it is because it was stored as typed.
    riga.celle << Data_elenco_agenda(impegno.data_termine) << priorita << Testo_impegno(impegno.descrizione)
               << Data_elenco_agenda(impegno.data_richiesta) << richiedente << Testo_impegno(impegno.condominio)
               << Testo_impegno(impegno.data_chiusura) << Testo_impegno(impegno.note) << QString();
    return riga;
}

std::vector<RigaElencoAgenda> Elenco_impegni(const FiltroImpegni& filtro)
{
    std::vector<RigaElencoAgenda> righe;
    Apri_imp();
    if (stato_archivi != 0)
        return righe;
    // Inizio and LeggiSuccessivo are given the same 1. The rows keep the order in which the scan
    // meets the records, as nothing is sorted here.
    Inizio(arch_imp, 1);
    DatiImpegno impegno;
    QString chiave;
    const std::string dalla_data = filtro.dalla_data.toStdString();
    while (LeggiSuccessivo(arch_imp, 1, impegno, &chiave) == 0)
        if (Nel_filtro(impegno, dalla_data, filtro))
            righe.push_back(Riga_impegno(chiave, impegno));
    Chiudi_imp();
    return righe;
}

ControlloImpegno Controlla_impegno(const CampiImpegno& campi)
{
    // The first failure ends the checks, so the user is told of one thing at a time. A description
    // of spaces alone counts as missing because it is trimmed first.
    if (campi.descrizione.trimmed().isEmpty())
        return ControlloImpegno::Descrizione;
    // Each name is required only with the requester type that uses it; a name left over from
    // another type does not matter.
    if (campi.tipo_richiedente == TipoRichiedente_Condomino && campi.richiedente.isEmpty())
        return ControlloImpegno::Nominativo;
    if (campi.tipo_richiedente == TipoRichiedente_Altro && campi.richiedente_altro.isEmpty())
        return ControlloImpegno::Richiedente;
    if (campi.stato == StatoImpegno_Chiuso && DataNonInserita(campi.data_chiusura))
        return ControlloImpegno::DataChiusura;
    return ControlloImpegno::Valido;
}

QString Messaggio_controllo_impegno(ControlloImpegno controllo)
{
    switch (controllo) {
    case ControlloImpegno::Descrizione: return QStringLiteral("Non è stata inserita la descrizione");
    case ControlloImpegno::Nominativo: return QStringLiteral("Non è stato inserito il nominativo");
    case ControlloImpegno::Richiedente: return QStringLiteral("Non è stato inserito il richiedente");
    case ControlloImpegno::DataChiusura: return QStringLiteral("Non è stata inserita la data di chiusura");
    case ControlloImpegno::Valido: break;
    }
    // Reached with Valido, for which there is nothing to tell.
    return QString();
}

DatiImpegno Record_impegno(const CampiImpegno& campi, const QString& condominio_attuale)
{
    DatiImpegno r;
    r.data_termine = Data_aaaammgg(campi.data_termine).toStdString();
    r.data_richiesta = Data_aaaammgg(campi.data_richiesta).toStdString();
    r.descrizione = campi.descrizione.toStdString();
    r.note = campi.note.toStdString();
    r.richiedente = campi.richiedente.toStdString();
    r.richiedente_altro = campi.richiedente_altro.toStdString();
    r.priorita = campi.priorita;
    r.tipo_richiedente = campi.tipo_richiedente;
    r.riferimento = campi.riferimento;
    // Without the reference the name stays empty, so a change that takes the reference away also
    // erases the name stored before.
    if (campi.riferimento == RiferimentoImpegno_CondominioAttuale)
        r.condominio = condominio_attuale.toStdString();
    // Any state other than closed is stored as open. As the closing date is copied only for a
    // closed commitment, reopening one in the change dialog drops its old date.
    r.stato = campi.stato == StatoImpegno_Chiuso ? StatoImpegno_Chiuso : StatoImpegno_Aperto;
    if (r.stato == StatoImpegno_Chiuso)
        r.data_chiusura = campi.data_chiusura.toStdString();
    return r;
}

QString Registra_nuovo_impegno(const CampiImpegno& campi, const QString& condominio_attuale)
{
    // The state is forced on a copy, so a new commitment starts open and without closing date
    // whatever the caller's fields say.
    CampiImpegno aperto = campi;
    aperto.stato = StatoImpegno_Aperto;
    recw_imp = Record_impegno(aperto, condominio_attuale);
    Apri_imp();
    if (stato_archivi != 0)
        return QString();
    const QString chiave = Inserisci_con_chiave_nuova(arch_imp, recw_imp);
    Errore_archivi(4, kArchivioImpegni, 8120);
    // The result of the insertion is kept across Chiudi_imp and put back, so that the caller finds
    // in stato_archivi how the insertion went and not how the closing did.
    const int16_t esito = stato_archivi;
    Chiudi_imp();
    stato_archivi = esito;
    return chiave;
}

EsitoScritturaAgenda Varia_impegno(const QString& chiave, const CampiImpegno& campi,
                                   const QString& condominio_attuale)
{
    Apri_imp();
    if (stato_archivi != 0)
        return EsitoScritturaAgenda::Errore;
    EsitoScritturaAgenda esito = EsitoScritturaAgenda::Mancante;
    if (Leggi(arch_imp, 0, 1, chiave, rec_imp) == 0) {
        const QString registrato = QString::fromStdString(rec_imp.condominio);
        // This only informs and the rewrite follows in any case. With "A" stored and "B" current
        // the user is told and "B" is stored; a commitment stored without a name takes the current
        // one silently.
        if (campi.riferimento == RiferimentoImpegno_CondominioAttuale && !registrato.isEmpty()
            && registrato != condominio_attuale)
            Messaggio(QStringLiteral("I'impegno era stato registrato con il riferimento al condominio diverso "
                                     "dall'attuale. Verrà registrato il riferimento dell'attuale condominio."),
                      64, QString());
        // The whole record is rebuilt from the fields and nothing is carried over from rec_imp. A
        // field added to DatiImpegno must also pass through CampiImpegno, Record_impegno and
        // Campi_impegno, or each change would reset it.
        recw_imp = Record_impegno(campi, condominio_attuale);
        Scrivi(arch_imp, chiave, recw_imp, 2);
        Errore_archivi(4, kArchivioImpegni, 8122);
        // Status 1 means that the record went away between the read and the rewrite, which counts
        // as missing and not as an error.
        esito = stato_archivi == 0 ? EsitoScritturaAgenda::Scritto
              : stato_archivi == 1 ? EsitoScritturaAgenda::Mancante
                                   : EsitoScritturaAgenda::Errore;
    }
    Chiudi_imp();
    return esito;
}

EsitoScritturaAgenda Chiudi_impegno(const QString& chiave, const QString& data_chiusura)
{
    Apri_imp();
    if (stato_archivi != 0)
        return EsitoScritturaAgenda::Errore;
    // Read again under the archive's write lock: a change of its other
    // fields made meanwhile at another workstation is not overwritten.
    GruppoScritture gruppo;
    // The group is taken on the archive just opened and before the read. This early return has to
    // close imp itself.
    if (gruppo.Prendi({{arch_imp, kArchivioImpegni}}, 8121) != 0) {
        Chiudi_imp();
        return EsitoScritturaAgenda::Errore;
    }
    EsitoScritturaAgenda esito = EsitoScritturaAgenda::Mancante;
    if (Leggi(arch_imp, 0, 1, chiave, rec_imp) == 0) {
        // The record just read becomes the one to write, so that only the state and the date set
        // below differ from what is stored.
        Copia_record_imp();
        recw_imp.stato = StatoImpegno_Chiuso;
        recw_imp.data_chiusura = data_chiusura.toStdString();
        // The group is confirmed only after a successful rewrite.
        if (Scrivi(arch_imp, chiave, recw_imp, 2) == 0)
            gruppo.Conferma();
        if (stato_archivi == 1) {
            esito = EsitoScritturaAgenda::Mancante;
        } else {
            Errore_archivi(4, kArchivioImpegni, 8121);
            esito = stato_archivi == 0 ? EsitoScritturaAgenda::Scritto : EsitoScritturaAgenda::Errore;
        }
    }
    Chiudi_imp();
    return esito;
}

void Elimina_impegno(const QString& chiave)
{
    Apri_imp();
    if (stato_archivi != 0)
        return;
    Cancella(arch_imp, chiave);
    Chiudi_imp();
}

bool Campi_impegno(const QString& chiave, CampiImpegno& campi, QString* condominio)
{
    Apri_imp();
    if (stato_archivi != 0)
        return false;
    // A local record is used, so filling a dialog leaves the shared rec_imp alone. The archive is
    // closed before the result is looked at, which covers both outcomes.
    DatiImpegno r;
    const bool trovato = Leggi(arch_imp, 0, 1, chiave, r) == 0;
    Chiudi_imp();
    if (!trovato)
        return false;
    campi.data_termine = Data_elenco_agenda(r.data_termine);
    campi.data_richiesta = Data_elenco_agenda(r.data_richiesta);
    campi.descrizione = Testo_impegno(r.descrizione);
    campi.richiedente = Testo_impegno(r.richiedente);
    campi.richiedente_altro = Testo_impegno(r.richiedente_altro);
    campi.note = Testo_impegno(r.note);
    campi.data_chiusura = Testo_impegno(r.data_chiusura);
    campi.priorita = r.priorita;
    campi.tipo_richiedente = r.tipo_richiedente;
    campi.riferimento = r.riferimento;
    campi.stato = r.stato;
    // CampiImpegno holds only the kind of reference, so the stored name goes out through this
    // pointer, which may be null when the caller does not need it.
    if (condominio)
        *condominio = Testo_impegno(r.condominio);
    return true;
}

} // namespace zp
