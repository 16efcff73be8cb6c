// The administrator's commitments (global archive "imp", one for every
// condominium): the list with its filters, and the registration, change,
// closing and deletion of a commitment. The windows IMP1 to IMP4 only
// collect what these functions need.
#pragma once

#include "agenda/ComuniAgenda.h"
#include "storage/ErroreArchivi.h"
#include "storage/records/DatiImpegno.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace zp {

// The filters of the list: the first deadline shown ("yyyymmdd"), the
// priority and the state wanted (-1: every one).
struct FiltroImpegni {
    QString dalla_data;
    int16_t priorita = -1;
    int16_t stato = StatoImpegno_Aperto;
};

// True when the commitment passes the three filters: a deadline not before
// the from-date (compared as "yyyymmdd" texts), the priority and the state.
bool Impegno_nel_filtro(const DatiImpegno& impegno, const FiltroImpegni& filtro);

// The headers of the list's nine columns (the last one empty).
const QStringList& Intestazioni_impegni();

// The row of a commitment: its nine cells and the colour of its second one
// ("Alta" red, "Media" orange, "Bassa" blue, "Chiuso" green).
RigaElencoAgenda Riga_impegno(const QString& chiave, const DatiImpegno& impegno);

// The rows of the commitments that pass the filters, in deadline order.
// Opens imp (creating it when missing) and closes it again.
std::vector<RigaElencoAgenda> Elenco_impegni(const FiltroImpegni& filtro);

// What the entry and change dialogs collect: dates as typed "dd/mm/yyyy",
// texts as typed.
struct CampiImpegno {
    QString data_termine;
    QString descrizione;
    int16_t priorita = PrioritaImpegno_Media;
    QString data_richiesta;
    int16_t tipo_richiedente = TipoRichiedente_Amministratore;
    QString richiedente;        // the name chosen, with "Condomino"
    QString richiedente_altro;  // the name typed, with "Altro"
    QString note;
    int16_t riferimento = RiferimentoImpegno_CondominioAttuale;
    int16_t stato = StatoImpegno_Aperto; // the change dialog only
    QString data_chiusura;               // with "Chiuso", as the field shows it
};

// The first check a dialog's fields fail, in the order the dialog checks
// them.
enum class ControlloImpegno { Valido, Descrizione, Nominativo, Richiedente, DataChiusura };
ControlloImpegno Controlla_impegno(const CampiImpegno& campi);
// The message of a failed check ("Non è stata inserita la descrizione"...).
QString Messaggio_controllo_impegno(ControlloImpegno controllo);

// The record the fields give: dates as "yyyymmdd", the condominium's name
// with the reference to the current one (empty without reference), an
// empty closing date while open.
DatiImpegno Record_impegno(const CampiImpegno& campi, const QString& condominio_attuale);

// Registers a new commitment, open, under the key after the last one (the
// next free one when another workstation took it meanwhile). Returns the
// key, or empty after the failure was reported (operation 4, position
// 8120).
QString Registra_nuovo_impegno(const CampiImpegno& campi, const QString& condominio_attuale);

// Rewrites the commitment `chiave` from the change dialog's fields. When it
// keeps the reference to the current condominium but was registered for
// another one, the user is told first that the current one replaces it.
// A commitment no longer there is left alone silently (Mancante); a failed
// rewrite is reported (position 8122).
EsitoScritturaAgenda Varia_impegno(const QString& chiave, const CampiImpegno& campi,
                                   const QString& condominio_attuale);

// Closes the commitment `chiave` on the date typed (stored as typed): its
// state becomes closed, every other field stays as stored. A commitment
// already closed gets the new date.
EsitoScritturaAgenda Chiudi_impegno(const QString& chiave, const QString& data_chiusura);

// Deletes the commitment `chiave`.
void Elimina_impegno(const QString& chiave);

// The fields a stored commitment shows in the change dialog (dates back to
// "dd/mm/yyyy"); false, fields left default, when it is not there.
bool Campi_impegno(const QString& chiave, CampiImpegno& campi, QString* condominio = nullptr);

} // namespace zp
