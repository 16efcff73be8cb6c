// Filling the slip print buffer (storage/Bollettini.h) for the visual print
// forms and the postal slip: one buffer line for each due date of the slip,
// its total and the issue date.
#pragma once

#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"

#include <QString>
#include <vector>

namespace zp {

// One buffer line: a due date with its unit.
struct RigaBollettino {
    QString edificio;          // building name, only in a supercondominium
    QString descrizione_unita;
    QString scala;
    QString piano;
    QString interno;
    QString scadenza;          // DatiScadenza.data_scadenza, "yyyymmdd"
    double numero = 0;         // the "sd" key as a number
    double importo = 0;        // amount due
    QString causale;           // reason
};

// The line of a due date (key `chiave`) and its unit (null when it has
// none); the building's name only when the condominium is a
// supercondominium.
RigaBollettino RigaDaScadenza(const QString& chiave, const DatiScadenza& scadenza, const DatiUnita* unita,
                              const DatiCondominio& condominio);

// Writes the line into line n (1 to 100) of the buffer.
void Riempi_riga_bollettino(int n, const RigaBollettino& riga);

// Messaggio text when a slip has more due dates than the buffer has lines.
inline const QString kTroppeRigheBollettino =
    QStringLiteral("Superato il numero di righe stampabili per il modulo tipo 2");

// Fills the buffer for one slip: clears it (Azzera_stampa_bollettini),
// writes lines 1 to n, boll_totale = the sum of their amounts, and
// boll_data_emissione. With more than 100 lines the message above is shown
// (style 48) and only the first 100 reach the slip and its total. Returns
// the number of lines written.
int Riempi_bollettino(const std::vector<RigaBollettino>& righe, const QString& data_emissione);

} // namespace zp
