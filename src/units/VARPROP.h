// Change of an owner or tenant: the person chosen by name is loaded into the
// same fields as in the registration, changed and rewritten under his own
// code, so that the units naming him keep pointing to him.
#pragma once

#include "units/Nominativi.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace zp {

class VARPROP : public QWidget {
    Q_OBJECT

public:
    explicit VARPROP(QWidget* genitore = nullptr);

    const CampiNominativo& Campi() const { return campi_; }
    QComboBox* Scelta() const { return Combo1; }

    // Choosing a name, or leaving the list: loads the person it names.
    void Combo1_Click();
    // Ctrl+A in the list: the names are read again.
    void Riempi_elenco();
    // Leaving the name field: warns when another person has the name.
    void Text1_LostFocus();
    // "&Registra": rewrites the chosen person.
    void Command1_Click();
    // "&Annulla": closes the window without writing.
    void Command2_Click();

private:
    void Azzera();

    // The person whose data the fields show, as read then.
    std::optional<NominativoMostrato> mostrato_;

    QLabel* Label4 = nullptr;
    QComboBox* Combo1 = nullptr;
    CampiNominativo campi_;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace zp
