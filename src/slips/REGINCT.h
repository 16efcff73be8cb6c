// REGINCT "Registrazione incassi con stampa bollettino": the receipt of one
// due, typed by its number, and its slip printed in the same command.
#pragma once

#include "dues/REGINC.h"

namespace zp {

class REGINCT : public REGINC {
    Q_OBJECT

public:
    REGINCT();
    QComboBox* Combo2 = nullptr; // print form
    QComboBox* Combo3 = nullptr; // copies, "1" to "9"

protected:
    bool ControllaAltro() override;
    void Registrato(const QString& chiave, const RisultatoIncasso& risultato) override;
    void NonRegistrato(EsitoIncasso esito) override;
};

} // namespace zp
