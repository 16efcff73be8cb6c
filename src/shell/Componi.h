// Dialling a telephone number through the modem, for a voice call: the modem
// dials, the user is asked to lift the handset, then the modem leaves the
// line to the handset. The cards and the address book that show a telephone
// number call Componi_numero with the number they show.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class QLabel;

namespace zp {

struct Parametri;

// Dials numero with the telephone settings of rec_param on the modem line
// (Modem::Linea()): the switchboard access code and the prefix, tone or pulse
// dialling, the serial port. While the modem dials, the status label shows
// "Composizione numero: " and the number, and the windows keep working; when
// the modem answers "OK" the user is asked to lift the handset. Then the
// modem hangs up ("ATH") and the line is closed. With no answer within the
// line's time-out (60 seconds) nothing is shown; when the port cannot be
// opened, or is in use by a dial still running, nothing happens at all.
void Componi_numero(const QString& numero);

// The label that shows the dialling status: the main window's Label1, set
// by the main window when it loads. Without one the status is not shown.
void Imposta_etichetta_composizione(QLabel* etichetta);

// The number as it goes to the modem: as shown, without its control
// characters and its ";", so that nothing stored with a number can reach
// the modem as a command of its own. Blanks, dots, slashes and letters stay
// (the modem skips what it does not dial).
QString Pulisci_numero(const QString& numero);

// The number with the prefix and the switchboard access code the settings
// ask for, cleaned: the prefix unless the number's first cifre_esclusione
// characters are cifre_escluse (always with 0, never below 0), then the
// access code and "," before everything.
QString Numero_da_comporre(const QString& numero, const Parametri& p);

// "ATDT" (tone, 1) or "ATDP" (pulse, 2), the number, ";" and a carriage
// return; empty for any other kind of dialling.
QByteArray Comando_composizione(const QString& numero, int16_t tipo_composizione);

} // namespace zp
