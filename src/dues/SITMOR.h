// SITMOR "Situazione condòmini morosi": the persons of this condominium's
// period who owe money at a date, with their arrears and the total.
#pragma once

#include "dues/FinestraMorosi.h"

namespace zp {

// The heading of the list: "Nominativo", 24 blanks, "Importo".
QString IntestazioneSITMOR();
// A line of the list: the first 30 characters of the person's item, then the
// arrears in 11 characters.
QString RigaSITMOR(const QString& voce, Currency arretrato);

class SITMOR : public FinestraMorosi {
    Q_OBJECT

public:
    SITMOR();
    void Command1_Click() override;
};

} // namespace zp
