// The succession on one side of a unit, the owner's or the tenant's: the
// marks in the unit's record of the current period (a change registered, its
// date and the new owner or tenant) and the move of the ordinary-budget
// instalments that the previous owner or tenant still owes from that date on
// to the successor in the owners' and tenants' ledger "sd".
//
// An instalment is moved only when nothing has been paid on it: a payment
// row names the instalment it pays, and that row stays with the person who
// paid; moving the instalment alone would leave the payment and the amount
// due with two different persons. Such an instalment stays with its payer.
#pragma once

#include "platform/Currency.h"
#include "storage/records/DatiUnita.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zp {

// The side of the unit that changes hands.
enum class LatoSubentro {
    Proprietario, // the owner: codice_proprietario, subentro_proprietario, ...
    Inquilino,    // the tenant: codice_inquilino, subentro_inquilino, ...
};

// ---- The lists of the window ------------------------------------------------------

// A unit's line in the unit list, in fixed-pitch type: the description in 16
// characters, the staircase and the floor in 6 each (every one of them cut
// so that at least one blank follows it), then the interior number.
QString Riga_unita_subentro(const DatiUnita& unita);

struct VoceSubentro {
    QString chiave; // edi key of a unit, pp key of a person
    QString testo;  // the line shown
};

// Units 1 to `unita` of the building, each with its line. A unit without a
// record is left out of the list. Opens and closes edi.
std::vector<VoceSubentro> Unita_subentro(const QString& codice_edificio, int unita);

// Every person of pp (owners and tenants) in the order of the name index,
// with the name as the index gives it. Opens and closes pp.
std::vector<VoceSubentro> Persone_subentro();

// ---- The marks ----------------------------------------------------------------------

struct MarcheSubentro {
    bool registrato = false;
    QString data;           // yyyymmdd
    QString codice_nuovo;   // pp key of the new owner or tenant
    QString codice_attuale; // pp key of the present owner or tenant; empty: none
};

// The marks of one side of a unit; nothing when the unit cannot be read.
// Opens and closes edi.
std::optional<MarcheSubentro> Leggi_subentro(const QString& chiave_unita,
                                             LatoSubentro lato);

// Writes the marks of the side (registered, the date as yyyymmdd, the
// successor's key) into the unit, every other field as stored; the present
// owner's or tenant's key is not changed. Returns that key, the previous
// holder's, or nothing when the unit could not be read or written (the
// failure is reported) or, on the tenant's side, when the unit has no tenant
// to succeed, or when the successor is no longer registered (read once,
// under the hold of the units; deleted meanwhile at another workstation:
// said in words, naming him by `nome_nuovo`, the name the window shows);
// nothing is written then. Opens and closes edi.
std::optional<QString> Registra_subentro(const QString& chiave_unita, const QString& codice_nuovo,
                                         const QString& data, LatoSubentro lato,
                                         const QString& nome_nuovo = QString());

// Returns the side's marks to "not registered"; the ledger is not touched.
// False when the unit could not be read or written (reported). Opens and
// closes edi.
bool Cancella_subentro(const QString& chiave_unita, LatoSubentro lato);

// ---- The instalments ----------------------------------------------------------------

// An ordinary-budget instalment of the unit that the previous owner (as
// owner) or tenant (as tenant) still owes on or after the succession date.
struct RataSubentro {
    QString chiave; // 8-digit sd key
    QString data;   // due date, yyyymmdd
    Currency addebito;
    // A payment row names the instalment: it stays with the previous owner.
    bool con_pagamenti = false;
};

// The instalments of the unit due on or after `data` (yyyymmdd) that are
// ordinary-budget instalments, not settled, of the person `codice_precedente`
// charged on the side (as owner or as tenant), in the order of the due-date
// index. Opens and closes sd.
std::vector<RataSubentro> Rate_subentro(const QString& chiave_unita, const QString& codice_precedente,
                                        const QString& data, LatoSubentro lato);

// An instalment's line: the due date "dd/mm/yyyy", the amount due right-
// aligned in 12 characters ("####,##0.00" in a euro period, "###,###,###" in
// lire; a longer figure is shown whole), 5 blanks and the 8-digit key.
QString Riga_rata_subentro(const RataSubentro& rata);
// The sd key at the end of an instalment's line.
QString Chiave_riga_rata(const QString& riga);

// Moves the instalments with the given keys to the successor: the person's
// key, the person-and-date key and the payer (new owner or new tenant, by
// the side) change, every other field stays as stored. An instalment that is
// settled or that a payment row names by the time of the move is left as it
// is. Each failed read or write is
// reported and the next key follows. Returns the keys moved. Opens and
// closes sd. An empty `codice_nuovo`, or a successor no longer registered
// (read once, under the hold of the ledger), moves nothing (the user told,
// the successor named by `nome_nuovo`).
QStringList Trasferisci_rate(const QStringList& chiavi, const QString& codice_nuovo,
                             LatoSubentro lato, const QString& nome_nuovo = QString());

} // namespace zp
