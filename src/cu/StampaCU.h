// The printed certificates read back from a telematic file: a front page
// from the B record, a personal-data page from each D record and a
// self-employment page from each H record, each the page image of the
// published model with the record's values written at their places
// (millimetres from the page's top-left corner, "COURIER NEW" 9 points).
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace zp {

struct ValoreStampaCU {
    double x = 0; // mm from the left edge
    double y = 0; // mm from the top edge
    QString testo;
    bool operator==(const ValoreStampaCU&) const = default;
};

enum class ModelloPaginaCU { Frontespizio, DatiAnagrafici, LavoroAutonomo };

struct PaginaCU {
    ModelloPaginaCU modello = ModelloPaginaCU::Frontespizio;
    std::vector<ValoreStampaCU> valori; // in writing order
};

// A code/value field of a D or H record: the row and column of its code and
// its value (blanks trimmed, or as it stands when `grezzo`).
struct CampoRecordCU {
    int riga = 0;
    int colonna = 0;
    QString valore;
};
// The fields from position 90 on, 24 characters each; blank ones skipped.
std::vector<CampoRecordCU> CampiRecordCU(const QString& record, bool grezzo = false);

// The 16 characters of a code spaced for the header boxes of the front page.
QString CaselleTestataCU(const QString& codice);

PaginaCU PaginaFrontespizioCU(const QString& record);
// The split values (surnames, towns, addresses) are joined with their
// continuation field, then trimmed, so a blank at the joint is kept.
PaginaCU PaginaDatiAnagraficiCU(const QString& record);
PaginaCU PaginaLavoroAutonomoCU(const QString& record);

// Reads a telematic file into its pages: the front page, then a page per D
// and per H record in file order (other lines are skipped). Empty on
// success, else the message: "Il file non è valido" (no "CUR15" at
// characters 16 to 20 of the first line), "Il file non è valido, manca
// record B" (a second line not starting with "B"), or the reason a file
// cannot be read (`errore_lettura` true).
QString LeggiPagineCU(const QString& percorso, std::vector<PaginaCU>& pagine, bool* errore_lettura = nullptr);

// The page image of a model: the file "pagina1.jpg", "pagina2.jpg" or
// "pagina3.jpg" of the data directory's "CU2015/Modello"; a null image
// when it is missing, and the page then carries its values alone. Only a
// plain file is read: something else at its name (a named pipe, a socket,
// a folder, a link) is never waited on nor followed, and is named in
// `errore` (the page then carries its values alone).
QImage ImmaginePaginaCU(ModelloPaginaCU modello, QString* errore = nullptr);

// Prints the pages as one document in the preview window (shown modally).
void StampaPagineCU(const std::vector<PaginaCU>& pagine);

} // namespace zp
