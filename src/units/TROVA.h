// The search of a person's units: the user picks a person by name and the
// window lists, one line each, the units of the current condominium to which
// the person is attached as owner, tenant, new owner, new tenant or co-owner.
// The window only reads.
#pragma once

#include "units/Successione.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;

namespace zp {

// Whether the person with key `codice_persona` is attached to the unit: its
// owner, its tenant, its new tenant, its new owner (whatever the change flags
// hold) or one of its co-owners 1 to 50. An empty key is attached to nothing.
bool Persona_in_unita(const DatiUnita& unita, const QString& codice_persona);

// A found unit's line: the unit line (with the building's name first when it
// is given), 30 blanks, then the unit key, read back as the last 5
// characters.
QString Riga_trova(const DatiUnita& unita, const std::optional<QString>& nome_edificio,
                   const QString& chiave_unita);

// The units of the current condominium to which the person is attached, each
// once, in building order and within a building in unit-number order; a unit
// number without a record is passed over. The lines carry the building's
// name in a supercondominium. Opens and closes edi.
std::vector<VoceSubentro> Unita_persona(const QString& codice_persona);

class TROVA : public QWidget {
    Q_OBJECT

public:
    explicit TROVA(QWidget* genitore = nullptr);

    QComboBox* Nomi() const { return Combo1; }
    QListWidget* Elenco() const { return List1; }

    // A name of the list is chosen: its units are listed afresh. Nothing
    // happens while the name field is empty or the position is no listed
    // name.
    void Combo1_Click(int posizione);

private:
    QLabel* Label4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    QLabel* Label13 = nullptr;
    QListWidget* List1 = nullptr;
};

} // namespace zp
