// REGINC2 "Registrazione incasso": the receipt of several dues of one
// person at once.
#pragma once

#include "dues/Incassi.h"
#include "treasury/FinestraTesoreria.h"

#include <QLabel>
#include <QListWidget>

#include <vector>

namespace zp {

struct DatiUnita;

// The heading over a list of dues, with the building column for a
// supercondominium.
QString IntestazioneElencoScadenze(bool supercondominio);

// A line of a list of dues: date, description (40), amount right-aligned in
// 11 characters (longer when the figure needs it: never cut), staircase (6),
// floor (6), interior (8), the building for a supercondominium, then 30
// blanks and the due's key as the last eight characters. `unita` is null
// when the unit cannot be read.
QString RigaElencoScadenze(const QString& chiave, const DatiScadenza& due, Currency importo, const DatiUnita* unita,
                           bool supercondominio);

// The key of the due on a line of such a list.
QString ChiaveRigaElenco(const QString& riga);

class REGINC2 : public FinestraTesoreria {
    Q_OBJECT

public:
    REGINC2();
    CampoData* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr; // hidden: the person codes
    QLabel* Label1 = nullptr;      // heading of the list
    QListWidget* List1 = nullptr;
    QLabel* Label3 = nullptr; // total of the list
    QLabel* Label7 = nullptr; // total of the selection
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo400 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // The amount on each line of the list, by position.
    std::vector<Currency> importi_elenco;

    void Text1_LostFocus();
    void Combo1_Click();
    void List1_Click();
    void Command1_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Pulisci();
};

} // namespace zp
