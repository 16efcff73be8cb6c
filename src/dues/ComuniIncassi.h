// Behaviour shared by the receipt windows (REGINC, REGINC2, REGINC3).
#pragma once

class QComboBox;
class QEvent;
class QObject;

namespace zp {

class CampoData;

// The Delete key on the account list empties it (no account chosen); true
// when the event was that key on that list and has been handled.
bool SvuotaListaConCanc(QComboBox* lista, QObject* oggetto, QEvent* evento);

// Leaving the receipt date: a date that is not valid takes the focus back
// (the check has given its message), a valid one is shown in full.
void ControllaDataIncasso(CampoData* campo);

} // namespace zp
