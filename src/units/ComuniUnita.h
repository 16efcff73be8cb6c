// The bits the windows of owners, tenants, buildings and units share: the
// fixed-pitch type of their lists, their buttons and hidden key lists, and
// the choice of a unit and of a person.
#pragma once

#include <QFont>
#include <QString>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace zp {

// The fixed-pitch type of lists laid out in columns: "Courier New", or the
// system's fixed-pitch font where it is missing.
QFont Carattere_fisso_unita2();

struct VoceSubentro;

// A push button of the registry windows, at least as wide as their usual
// buttons.
QPushButton* Pulsante_unita2(const QString& testo, const char* nome, QWidget* genitore);
// The hidden list that holds, position by position, the keys of what a
// visible list shows.
QComboBox* Lista_nascosta_unita2(const char* nome, QWidget* genitore);
// The entries in a visible list, their keys in the hidden one at the same
// positions; whatever the lists held goes, and nothing is chosen.
void Riempi_voci_unita2(QComboBox* testi, QComboBox* chiavi, const std::vector<VoceSubentro>& voci);

// The choice of a unit and of a person that opens the windows of the
// co-owners and of the successions: the building ("Edificio", hidden when
// the condominium has no buildings), the unit list in fixed-pitch type under
// its column titles, and the person ("Nominativo"), each visible list with
// its hidden list of keys. The controls stand in rows 0 to 3 of `campi`,
// which the window lays out and may extend.
struct SceltaUnitaPersona {
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;   // buildings by name
    QComboBox* Combo100 = nullptr; // their codes
    QLabel* Label3 = nullptr;
    QComboBox* Combo2 = nullptr;   // units of the building chosen
    QComboBox* Combo200 = nullptr; // their keys
    QLabel* Label4 = nullptr;
    QComboBox* Combo3 = nullptr;   // persons by name
    QComboBox* Combo300 = nullptr; // their codes
    QGridLayout* campi = nullptr;
    std::vector<int> unita_edifici; // the unit count of each building listed
};
// The controls inside `finestra`; the unit list takes the name `nome_unita`.
// With `completamento`, the three lists are auto-completing ones: what is
// typed is completed with the entry it begins.
SceltaUnitaPersona Crea_scelta_unita_persona(QWidget* finestra, const QString& nome_unita,
                                             bool completamento = false);
// The lists filled: the buildings (or, without buildings, the controls of
// the building hidden), every person, and the units of the first building.
void Carica_scelta_unita_persona(SceltaUnitaPersona& scelta);
// The units of a building in the unit list, none chosen.
void Elenca_unita_scelta(SceltaUnitaPersona& scelta, const QString& codice_edificio, int unita);
// Choosing building `posizione` (0 = the first): its units are listed. False,
// and nothing changes, when no building stands at that position.
bool Scegli_edificio_scelta(SceltaUnitaPersona& scelta, int posizione);

} // namespace zp
