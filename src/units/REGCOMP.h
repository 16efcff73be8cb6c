// The co-owners of a unit: persons of pp who own the unit together with its
// owner, kept in the unit's record as up to 50 person codes. The window
// lists a unit's co-owners, lets the user add and remove names and writes the
// whole list back at once; nothing else of the unit changes.
#pragma once

#include "units/ComuniUnita.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zp {

// ---- The co-owners of a unit ----------------------------------------------------------

// Co-owners a unit can hold (indexes 1 to 50 of codici_comproprietari).
inline constexpr int kRegcompMassimo = 50;

// A co-owner's line in the list: the name, 40 blanks, the 5-digit pp code.
QString Riga_comproprietario(const QString& nome, const QString& codice);
// The code of a co-owner's line: its last 5 characters.
QString Codice_riga_comproprietario(const QString& riga);
// The name of a co-owner's line: its first 40 characters without the blanks
// around them.
QString Nome_riga_comproprietario(const QString& riga);

// The co-owners of the unit as lines of the list, in the order of the
// record; a code whose person is no longer in pp is left out. An empty list
// when the unit cannot be read. Opens and closes edi and pp.
QStringList Comproprietari_unita(const QString& chiave_unita);

// Writes the co-owners' codes into the unit at indexes 1, 2, ... (at most
// 50), every other entry empty: the unit is read again and rewritten with
// only its co-owners changed. A unit that cannot be read or rewritten is
// reported as a failed write and nothing is written. Opens and closes edi.
bool Registra_comproprietari(const QString& chiave_unita, const QStringList& codici);

// ---- The window -------------------------------------------------------------------------

class REGCOMP : public QWidget {
    Q_OBJECT

public:
    explicit REGCOMP(QWidget* genitore = nullptr);

    // Choosing building `posizione` (0 = the first) in the building list.
    void Combo1_Click(int posizione);
    // Choosing unit `posizione` in the unit list: its co-owners are listed.
    void Combo2_Click(int posizione);
    // "&Registra": writes the list into the chosen unit.
    void Command1_Click();
    // "&Annulla": closes the window; changes not written are lost.
    void Command2_Click();
    // "&Elimina": removes the current line of the list.
    void Command3_Click();
    // "&Inserisci": adds the chosen person at the end of the list.
    void Command4_Click();

private:
    SceltaUnitaPersona scelta_;
    QListWidget* List1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace zp
