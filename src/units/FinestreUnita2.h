// Registration of the windows of the owner succession, the building view,
// the structure tree and the address book with the command table, and the
// bits these windows share.
#pragma once

#include <QFont>

class QWidget;

namespace zp {

// Registers the factories of SUBPROP and LISTAPC.
void RegistraFinestreUnita2();

// The fixed-pitch type of lists laid out in columns: "Courier New", or the
// system's fixed-pitch font where it is missing.
QFont Carattere_fisso_unita2();

// The view windows see the Esc key before their controls and close on it.
void Chiudi_con_esc_unita2(QWidget* finestra);

} // namespace zp
