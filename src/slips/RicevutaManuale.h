// The manual receipt: a receipt or slip for one owner or tenant printed
// from data typed in the window (amount, description, issue date), tied to
// no due date and registering nothing.
#pragma once

#include <QString>

namespace zp {

struct DatiRicevutaManuale {
    QString codice;          // the person's "pp" code
    double importo = 0;      // "Importo"
    QString descrizione;     // "Descrizione"
    QString data_emissione;  // "Data emissione" as shown
    QString modulo;          // "Modulo di stampa": "_" + name for a visual form
    QString copie = QStringLiteral("1");
};

// What "&Stampa" did.
enum class EsitoRicevutaManuale {
    Nulla,       // nothing chosen to print, or a check refused it
    Testo,       // printed on a text-grid form
    Visuale,     // printed on a visual form
    NonStampata, // the print failed (reported): nothing left for the printer
};

// "&Stampa": nothing (and no message) without an amount or a person; "Non è
// stato inserito il modulo di stampa" without a form. A visual form gets
// line 1 of the slip print buffer (the amount and the description), the
// total and the issue date, and no unit: the unit record left by an earlier
// print is emptied so the form cannot show it. A text-grid form is printed
// with the receipt's row of field codes ("BOLL4"). A person who cannot be
// read is reported and nothing is printed. A print that fails has been
// reported by the print layer when NonStampata comes back.
EsitoRicevutaManuale Stampa_ricevuta_manuale(const DatiRicevutaManuale& ricevuta);

} // namespace zp
