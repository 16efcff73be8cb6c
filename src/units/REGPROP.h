// Registration of owners and tenants: a new person of the current period,
// with its code from the counter "conto". The window stays open after each
// registration, ready for the next person.
#pragma once

#include "units/Nominativi.h"

#include <QWidget>

class QPushButton;

namespace zp {

class REGPROP : public QWidget {
    Q_OBJECT

public:
    explicit REGPROP(QWidget* genitore = nullptr);

    const CampiNominativo& Campi() const { return campi_; }

    // "&Registra": checks the name and registers the person.
    void Command1_Click();
    // "&Annulla": closes the window without writing.
    void Command2_Click();
    // Leaving the name field: warns when the name is registered already.
    void Text1_LostFocus();

private:
    void Azzera();

    CampiNominativo campi_;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace zp
