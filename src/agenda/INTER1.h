// "Gestione interventi": the planned works of every condominium, filtered
// by planned date and state; new, change, copy, mark done, delete and copy
// into the spreadsheet.
#pragma once

#include "agenda/ControlliAgenda.h"
#include "agenda/Interventi.h"

#include <QWidget>

class QRadioButton;
class QTreeWidget;

namespace zp {

class INTER1 : public QWidget {
    Q_OBJECT

public:
    explicit INTER1(QWidget* genitore = nullptr);

    FiltroInterventi Filtro() const;
    void FillInterventionList();

    QTreeWidget* XPLV1 = nullptr;
    CampoData* text1 = nullptr;
    QRadioButton* Option5 = nullptr; // "Tutti"
    QRadioButton* Option6 = nullptr; // "Da effettuare"
    QRadioButton* Option7 = nullptr; // "Effettuati"
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* XPButton201 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command3 = nullptr;

    void Command2_Click();
    void Command4_Click();
    void XPButton201_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
};

} // namespace zp
