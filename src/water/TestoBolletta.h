// The text of a printed water bill, one paragraph a line: heading, tenant,
// readings and amounts chosen by the print options, notes. The window hands
// the lines to the print document; building them here keeps the layout
// testable without a printer.
#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QStringList>

#include <array>

namespace zp {

// What one bill shows of its unit's row.
struct DatiBolletta {
    QString scala, piano, interno, locatario;
    Currency precedente, attuale, consumo;
    Currency importo, quota, spesa1, spesa2, totale, iva, totaleIva;
};

// The print options of the window's "Stampa" tab.
struct OpzioniBolletta {
    bool intestazioneCondominio = true; // heading with the condominium's data
    QStringList intestazioneStudio;     // the administrator's heading lines (empty when not printed)
    QStringList condominio;             // description, address, city, tax code
    QString testo;                      // the bill's title line
    bool letturaPrecedente = true, letturaAttuale = true, consumo = true;
    bool importoConsumo = true, quotaFissa = true;
    bool spesa1 = false, spesa2 = false;
    QString didascaliaSpesa1, didascaliaSpesa2; // at most 20 characters
    bool totaleImporti = true, iva = true, totale = true;
    std::array<QString, 5> note;
    bool euro = true;
};

// A number right-aligned in the bill's 11-character field; a longer figure
// is printed whole and the line grows.
QString CampoBolletta(Currency valore, const QString& formato);

// The lines of one bill; the studio heading only when conIntestazioneStudio
// (the lower bill of a two-a-page sheet leaves it out).
QStringList RigheBolletta(const DatiBolletta& d, const OpzioniBolletta& o, bool conIntestazioneStudio);

// The paragraphs of the whole print: one bill per row with a total, each
// on a page of its own, or two to a page, the rows taken in pairs: the
// first of a pair, when it has a bill, as the upper bill followed by four
// empty lines, the second, when it has one, as the lower bill (without the
// studio heading); each pair with a bill has a sheet of its own. A page
// break, the marker line kInterruzionePagina, stands between two sheets
// only: none follows the last one.
inline const QString kInterruzionePagina = QStringLiteral("\f");
QStringList DocumentoBollette(const QList<DatiBolletta>& righe, const OpzioniBolletta& o, bool dueAPagina);

} // namespace zp
