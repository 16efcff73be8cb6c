// SITMOR2 "Situazione generale condòmini morosi": the persons in arrears at a
// date in every condominium of the registry, each condominium in its last
// period.
#pragma once

#include "dues/FinestraMorosi.h"

namespace zp {

// The heading: "Nominativo", 21 blanks, "Condominio", 33 blanks, "Importo".
QString IntestazioneSITMOR2();
// A line: the name in 31 characters, the first 40 characters of the
// condominium's item, the arrears in 11 characters.
QString RigaSITMOR2(const QString& nominativo, const QString& condominio, Currency arretrato);

class SITMOR2 : public FinestraMorosi {
    Q_OBJECT

public:
    SITMOR2();
    void Command1_Click() override;
};

} // namespace zp
