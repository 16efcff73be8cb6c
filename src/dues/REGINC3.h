// REGINC3 "Registrazione acconto": a down payment on one open due.
#pragma once

#include "dues/Incassi.h"
#include "treasury/FinestraTesoreria.h"

#include <QLabel>
#include <QListWidget>

namespace zp {

class REGINC3 : public FinestraTesoreria {
    Q_OBJECT

public:
    REGINC3();
    CampoData* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    CampoImporto* Text2 = nullptr; // "Importo incassato:"
    QLineEdit* text3 = nullptr;    // "Descrizione:"
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo400 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Text1_LostFocus();
    void Combo1_Click();
    void Command1_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

} // namespace zp
