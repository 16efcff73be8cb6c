// "Gestione impegni": the administrator's commitments of every condominium,
// filtered by deadline, priority and state; new, change, close, delete and
// copy into the spreadsheet.
#pragma once

#include "agenda/ControlliAgenda.h"
#include "agenda/Impegni.h"

#include <QWidget>

class QRadioButton;
class QTreeWidget;

namespace zp {

class IMP1 : public QWidget {
    Q_OBJECT

public:
    explicit IMP1(QWidget* genitore = nullptr);

    // The filters as the controls show them.
    FiltroImpegni Filtro() const;
    // Rebuilds the list from the archive with the filters.
    void FillCommitmentList();

    QTreeWidget* XPLV1 = nullptr;
    CampoData* text1 = nullptr;
    QRadioButton* Option1 = nullptr; // "Alta"
    QRadioButton* Option2 = nullptr; // "Media"
    QRadioButton* Option3 = nullptr; // "Bassa"
    QRadioButton* Option4 = nullptr; // "Tutti"
    QRadioButton* Option6 = nullptr; // "Aperti"
    QRadioButton* Option7 = nullptr; // "Chiusi"
    QRadioButton* Option5 = nullptr; // "Tutti"
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command3 = nullptr;

    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
};

} // namespace zp
