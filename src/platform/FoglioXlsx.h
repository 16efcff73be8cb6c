// The sheet as an Excel workbook (.xlsx): written with its texts, numbers,
// formulas, looks, sizes and print settings, and read back.
#pragma once

#include <QString>

namespace zp {

class FoglioModello;

// The extension of the workbooks the sheet writes and reads.
inline constexpr const char* FoglioEstensione = ".xlsx";

// Writes the sheet to `percorso`; numbers stay numbers and formulas keep
// their text and last value. The file is written beside its place and then
// put there, so a failed write leaves an older file as it was. False when
// the file cannot be written.
bool FoglioScriviXlsx(const FoglioModello& foglio, const QString& percorso);

// Reads the first sheet of a workbook into `foglio`, which is emptied
// first: cells, formulas, looks, sizes, the workbook's title, the sheet's
// name and the print settings. False, and the sheet unchanged, when the
// file is not a workbook that can be read.
bool FoglioLeggiXlsx(FoglioModello& foglio, const QString& percorso);

// A number format of the sheet ("#.##0,00", "general") as the workbook
// writes it ("#,##0.00", "General"), and back.
QString FoglioFormatoExcel(const QString& formato);
QString FoglioFormatoDaExcel(const QString& codice);

} // namespace zp
