// The planned works (global archive "int", one for every condominium): the
// list with its filters, and the registration, change, copy, closing and
// deletion of a work. The windows INTER1 to INTER5 only collect what these
// functions need.
#pragma once

#include "agenda/ComuniAgenda.h"
#include "storage/ErroreArchivi.h"
#include "storage/records/DatiIntervento.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace zp {

// The filters of the list: the first planned date shown ("yyyymmdd") and
// the state wanted (-1: every one).
struct FiltroInterventi {
    QString dalla_data;
    int16_t stato = StatoIntervento_Aperto;
};

bool Intervento_nel_filtro(const DatiIntervento& intervento, const FiltroInterventi& filtro);

// The headers of the list's seven columns (the last one empty).
const QStringList& Intestazioni_interventi();

// The row of a work: planned date, description, supplier, condominium, the
// date done (closed works only), notes and an empty cell.
RigaElencoAgenda Riga_intervento(const QString& chiave, const DatiIntervento& intervento);

// The rows of the works that pass the filters, in planned-date order.
// Opens int (creating it when missing) and closes it again.
std::vector<RigaElencoAgenda> Elenco_interventi(const FiltroInterventi& filtro);

// What the entry, copy and change windows collect: the planned date as
// typed "dd/mm/yyyy", texts as typed.
struct CampiIntervento {
    QString data_prevista;
    QString descrizione;
    QString fornitore;
    QString note;
    QString condominio;
    int16_t stato = StatoIntervento_Aperto; // the change window only
    QString data_effettuato;                // with "Chiuso", as the field shows it
};

enum class ControlloIntervento { Valido, Descrizione, Fornitore, DataEffettuato };
ControlloIntervento Controlla_intervento(const CampiIntervento& campi);
QString Messaggio_controllo_intervento(ControlloIntervento controllo);

// The record the fields give: planned date as "yyyymmdd", an empty date
// done while open.
DatiIntervento Record_intervento(const CampiIntervento& campi);

// Registers a new work, open, under the key after the last one (the next
// free one when another workstation took it meanwhile). Returns the key,
// or empty after the failure was reported (operation 4, position 8120).
QString Registra_nuovo_intervento(const CampiIntervento& campi);

// Rewrites the work `chiave` from the change window's fields; a work no
// longer there is left alone silently; a failed rewrite is reported
// (position 8125).
EsitoScritturaAgenda Varia_intervento(const QString& chiave, const CampiIntervento& campi);

// Marks the work `chiave` done on the date typed (stored as typed), every
// other field as stored.
EsitoScritturaAgenda Chiudi_intervento(const QString& chiave, const QString& data_effettuato);

void Elimina_intervento(const QString& chiave);

// The fields of a stored work (planned date back to "dd/mm/yyyy"); false,
// fields left empty, when it is not there.
bool Campi_intervento(const QString& chiave, CampiIntervento& campi);

} // namespace zp
