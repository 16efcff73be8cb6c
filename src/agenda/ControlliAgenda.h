// What the windows of the agenda, the commitments and the works share: the
// placement on the screen, the date fields checked when they are left, the
// lists of commitments and works, and the dialog asking a date.
#pragma once

#include "agenda/ComuniAgenda.h"
#include "platform/widgets/CampoData.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace zp {

// Places the window when it is first shown: centred across the free space
// (of the main window's area for a child window, of the screen otherwise),
// at the middle (`centrata`) or one eighth of the free height from the top.
void Posiziona_finestra_agenda(QWidget* finestra, bool centrata);

// A date field named `nome`. When left for another control: a mask left
// untyped becomes today's date (with `oggi_uscendo`), then the date is
// checked (Controllo_data on a copy) and, when it is not a valid date, the
// focus goes back to the field.
CampoData* Campo_data_agenda(const char* nome, bool oggi_uscendo, QWidget* finestra);

// The date of a field as a button that confirms takes it: a mask left
// untyped becomes today's date, then it is checked like on leaving the
// field; false (message shown, focus on the field) when it is not a date.
bool Data_confermata_agenda(CampoData* campo);

QPushButton* Pulsante_agenda(const char* nome, const QString& testo, QWidget* finestra);

// A list of commitments or works: the columns (headers and widths in
// pixels), "Courier New", no sorting, no editing; rows selectable, several
// at a time.
QTreeWidget* Elenco_agenda(const QStringList& intestazioni, const std::vector<int>& larghezze, QWidget* finestra);
// Fills the list with the rows (each row's key hidden in it), the second
// cell in the row's colour, with the redrawing suspended.
void Riempi_elenco_agenda(QTreeWidget* elenco, const std::vector<RigaElencoAgenda>& righe);
// The key of the first selected row in list order; empty when none is.
QString Chiave_selezionata_agenda(const QTreeWidget* elenco);
// The cells of every row as shown.
std::vector<QStringList> Righe_elenco_agenda(const QTreeWidget* elenco);

// The dialog that asks a date ("Chiusura impegno", "Chiusura intervento"):
// today's date at opening; "OK" hands the date back, "&Annulla" or the
// close box hand back an empty text.
class DialogoDataAgenda : public QDialog {
    Q_OBJECT

public:
    DialogoDataAgenda(const char* nome, const QString& titolo, const QString& etichetta, QWidget* genitore);

    // The date confirmed, as typed ("dd/mm/yyyy"); empty when cancelled.
    QString Data() const { return data_; }

    CampoData* text1 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void command1_Click();
    void Command2_Click();

private:
    QString data_;
};

} // namespace zp
