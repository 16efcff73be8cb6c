// The program's message box. Every message, warning, question and
// confirmation goes through Messaggio, which shows the window MESSAGG.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace zp {

// Shows the prompt modally with the buttons and icon of the style (16, 48,
// 64: "OK" -> 1; 4, 36, 292, 308: "SI" -> 6 / "NO" -> 7; 65: "OK" -> 6 /
// "Annulla" -> 7); 0 when closed without a button. An empty title shows
// the program's title.
int16_t Messaggio(const QString& testo, int16_t stile, const QString& titolo);

// The system beep. Every beep of the program goes through here.
void Beep();

// For tests: when set, Messaggio does not show a window but calls the
// responder with the prompt, style and title and returns its answer; every
// beep is counted, the message's own beep on opening included, and only
// sounds while no responder is set.
using RispostaMessaggio = std::function<int16_t(const QString& testo, int16_t stile, const QString& titolo)>;
void ImpostaRispostaMessaggio(RispostaMessaggio risponditore);
int ContaBeep();
void AzzeraBeep();

} // namespace zp
