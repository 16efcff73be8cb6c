// The sheet on paper: the used part of the sheet split into pages, down
// the rows first and then across the columns, with the print settings'
// header and footer centred on each page, their orientation and grid.
#pragma once

#include "platform/FoglioFormula.h"

#include <vector>

class QPagedPaintDevice;

namespace zp {

class FoglioModello;

// The blocks of the sheet that go on each page, in printing order, for a
// page whose printable part is `larghezza` by `altezza` twips. A column or
// row larger than the page has a page of its own.
std::vector<FoglioArea> FoglioPagine(const FoglioModello& foglio, double larghezza, double altezza);

// Prints the sheet on the device (a printer, or a PDF writer); the page
// orientation of the print settings is set on the device first; `copie`
// times, the copies one after the other. False when nothing could be drawn
// on the device.
bool FoglioStampa(const FoglioModello& foglio, QPagedPaintDevice& dispositivo, int copie = 1);

} // namespace zp
