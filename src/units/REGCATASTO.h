// The cadastral data of the units of the current condominium and period:
// sheet, parcel and sub-unit of each unit, kept together in the unit's
// record. The window lists every unit, shows the chosen unit's owner and its
// three values, and writes back the three values only.
#pragma once

#include "units/Catasto.h"

#include <QString>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zp {

struct DatiUnita;

// ---- The units and their cadastral data ------------------------------------------------

struct VoceCatasto {
    QString chiave; // edi key
    QString riga;   // the unit line
};

// Every unit of the current condominium in order of building and unit
// number, each with its line: with the building's name in a
// supercondominium, without it otherwise. Unit numbers without a record are
// left out. Opens and closes edi.
std::vector<VoceCatasto> Unita_catasto();

// A unit as the window shows it once chosen.
struct SchedaCatasto {
    bool letta = false; // the unit's record was read
    ProprietarioUnita proprietario; // Proprietario_unita
    DatiCatastali dati;
};
// Opens and closes edi and pp.
SchedaCatasto Leggi_scheda_catasto(const QString& chiave_unita);

// Writes the three values into the unit: the unit is read again and
// rewritten with only its cadastral data changed. A unit that cannot be read
// or rewritten is reported as a failed write and nothing is written. Opens
// and closes edi.
bool Registra_catasto(const QString& chiave_unita, const DatiCatastali& dati);

// ---- The window -------------------------------------------------------------------------

class REGCATASTO : public QWidget {
    Q_OBJECT

public:
    explicit REGCATASTO(QWidget* genitore = nullptr);

    // Choosing unit `posizione` (0 = the first) in the unit list.
    void Combo1_Click(int posizione);
    // "&Registra": writes the three values into the chosen unit.
    void Command1_Click();
    // "&Annulla": closes the window.
    void Command2_Click();

private:
    QLabel* Label13 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label50 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* text3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace zp
