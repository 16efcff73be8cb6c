// What the two windows of a ledger row typed by hand have in common (REGSCAD,
// a previous-period balance; REGSCAD2, a manual due or credit): the list of
// the condominium's units under its heading, the names of the unit's persons,
// the date within the period and the checks of "&Registra".
#pragma once

#include "dues/Incassi.h"
#include "treasury/FinestraTesoreria.h"

#include <QLabel>

#include <string>
#include <utility>
#include <vector>

namespace zp {

// The heading of the list of units.
QString IntestazioneElencoUnita(bool supercondominio);
// Gives the list of units its width: 4695 twips, 7215 in a
// supercondominium (the building's name in front).
void LarghezzaElencoUnita(QWidget* elenco, bool supercondominio);
// The condominium's units, building by building, unit by unit: the key and
// the line of the list (building 21, description 16, staircase 6, floor 6,
// interior).
std::vector<std::pair<QString, QString>> ElencoUnitaCondominio();

class FinestraRigaManuale : public FinestraTesoreria {
    Q_OBJECT

public:
    QLabel* Label13 = nullptr;      // heading of the unit list
    QComboBox* Combo1 = nullptr;    // the units
    QComboBox* Combo100 = nullptr;  // hidden: the unit keys

protected:
    // Builds the heading and the list of the units, filled.
    FinestraRigaManuale(const char* nome, const QString& titolo);
    // A caption named as given.
    QLabel* Didascalia(const char* nome, const QString& testo);
    // A framed label for a person's name.
    QLabel* CasellaNome(const char* nome, int larghezza);
    // Leaving the date: a date not valid or outside the period takes the
    // focus back (the checks have given their message); a valid one is shown
    // in full.
    void LasciaData(CampoData* data);
    // The checks of "&Registra", in order: the date (valid and within the
    // period), the amount, the description, the unit. Returns the unit's key,
    // or empty after the failing check's message.
    QString UnitaDaRegistrare(CampoData* data, const CampoImporto* importo, QLineEdit* descrizione);
    // The key of the unit chosen in the list, or empty.
    QString UnitaScelta() const;
    // Shows the name of the person `codice` in `nome` and keeps the code in
    // `chiave`; a person no longer registered gives its message and leaves
    // both empty.
    void MostraNominativo(const std::string& codice, QLabel* nome, QString& chiave);
    // No unit chosen.
    void SvuotaUnita();
    // Whether the registration was refused because the person shown was
    // deleted or replaced meanwhile at another workstation: the user is
    // told, the window keeps what was typed.
    bool PersonaCambiata(EsitoScadenzaManuale esito);
};

} // namespace zp
