// VARSPESE "Variazione voce di spesa": changes or deletes an expense item of
// the current condominium.
#pragma once

#include "budget/FinestraVoce.h"
#include "storage/records/DatiVoceSpesa.h"

#include <optional>

namespace zp {

class VARSPESE : public FinestraVoce {
    Q_OBJECT

public:
    VARSPESE();
    QComboBox* Combo3 = nullptr;   // the item to change
    QPushButton* Command3 = nullptr; // "&Elimina"

    void Combo3_Click();
    void command1_Click();
    void Command3_Click();

private:
    void RiempiVoci();
    // The item as read when chosen, when it is the one named.
    const DatiVoceSpesa* Mostrata(const QString& descrizione) const;
    std::optional<DatiVoceSpesa> mostrata_;
};

} // namespace zp
