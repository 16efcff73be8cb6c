// What the windows of the creation of a condominium and of the change of
// the condominium's and the period's data share: the placement on the
// screen, the tabs and buttons, the period's fields and the main window's
// title label.
#pragma once

#include "storage/Sfondo.h"

#include <QString>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zp {

class CampoData;

// Places a window horizontally centred, its top at 1/`parte_alto` of the
// height the screen leaves free (2 centres it both ways, 8 the usual place).
void PosizionaFinestra(QWidget* finestra, int parte_alto);

// The window's layout: the tab control over the buttons "&Registra"
// (Command1) and "&Annulla" (Command2) at the bottom right, which Enter
// does not press.
void SchedeEPulsanti(QWidget* finestra, QTabWidget* schede, QPushButton*& registra, QPushButton*& annulla);

// The fields of a period on its page: "Descrizione gestione" (20
// characters) and the dates "Data inizio gestione:" and "Data fine
// gestione:", named as given, in a form the caller may add rows to.
struct CampiGestione {
    QLineEdit* descrizione;
    CampoData* inizio;
    CampoData* fine;
    QFormLayout* modulo;
};
CampiGestione PaginaGestione(QWidget* pagina, const QString& nome_descrizione, const QString& nome_inizio,
                             const QString& nome_fine);

// The main window's title label: the condominium's description, " - " and
// the period's description.
void ImpostaTitoloPrincipale(const QString& condominio, const QString& gestione);

// The description of the current period, read from its period record
// without reporting a failure (empty then).
QString DescrizioneGestioneCorrente();

} // namespace zp
