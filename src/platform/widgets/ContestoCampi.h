// What the fields need of the program that runs them: how a refusal is told
// (a beep for a refused key, a message for a text refused as a whole),
// today's date and the current year's preset of the date fields, and the
// decimals of an amount in the period being worked. The program installs
// its own when it starts (its message box, its working context); until then
// a field beeps through the system, shows no message, has no dates to put
// and gives amounts two decimals.
#pragma once

#include <QString>

namespace zp {

struct AvvisiCampi {
    void (*beep)() = nullptr;
    void (*errore)(const QString& testo) = nullptr;
};
// Installs how the fields tell a refusal; gives back what was installed.
AvvisiCampi ImpostaAvvisiCampi(void (*beep)(), void (*errore)(const QString& testo));
void ImpostaDateCampi(QString (*oggi)(), QString (*maschera)());
void ImpostaDecimaliImporti(int (*decimali)());

// A key or a paste refused: a beep.
void BeepCampo();
// A text refused when the field is left: the error message (which beeps).
void ErroreCampo(const QString& testo);
// The program's message box tells the fields each message it shows, so
// that a button pressed to leave a field knows whether the leaving spoke
// (RegoleTastiera).
void SegnalaMessaggioCampi();
int MessaggiSegnalatiCampi();
// Today's date, "dd/mm/yyyy".
QString OggiCampi();
// The date field's preset for the current year, "__/__/yyyy".
QString MascheraCampi();
// The decimals of an amount field: 2 in a euro period, 0 in lire.
int DecimaliImporti();

} // namespace zp
