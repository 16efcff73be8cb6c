// VISSPE "Visualizzazione registrazioni": every registration of the period
// from a date on, whatever its kind, with its amounts and its kind's name.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QLabel>

class QTableWidget;

namespace zp {

class CampoData;

class VISSPE : public FinestraBilancio {
    Q_OBJECT

public:
    VISSPE();

    QLabel* Label1 = nullptr; // "Dalla data:"
    CampoData* text1 = nullptr;
    QTableWidget* Grid1 = nullptr;

    // Leaving the date field: an empty field takes today's date; a valid
    // date fills the grid from it.
    void text1_LostFocus();
    void Visualizza_registrazioni();
};

} // namespace zp
