// COPIAFF "Copia/aggiorna dati fornitori dal condominio corrente a tutti gli
// altri": carries the current period's suppliers into every period of every
// other condominium, with a log of what was done.
#pragma once

#include "platform/widgets/TestoRicco.h"
#include "suppliers/CopiaFornitori.h"
#include "suppliers/FinestraFornitori.h"

namespace zp {

class COPIAFF : public FinestraTesoreria {
    Q_OBJECT

public:
    COPIAFF();

    TestoRicco* Text3 = nullptr;  // the log
    QCheckBox* Check1 = nullptr; // "Richiesta conferma per ogni gestione"
    QPushButton* command1 = nullptr; // "&Copia dati"
    QPushButton* Command2 = nullptr; // "Aggi&orna"
    QPushButton* Command3 = nullptr; // "&Annulla"
    QStringList condomini; // Combo1
    QStringList fornitori; // Combo3

    void command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void Esegui(ModoCopia modo);
};

} // namespace zp
