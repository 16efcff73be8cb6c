// REGPREV "Registrazione bilancio preventivo": the lines of the ordinary
// budget of the current period, edited in memory and saved whole; the
// previous period's budget can be recalled (lire turned into euro).
#pragma once

#include "budget/FinestraBilancio.h"

#include <QComboBox>
#include <QLabel>
#include <vector>

class QTableWidget;

namespace zp {

// A line of the budget as the window holds it.
struct RigaBilancio {
    QString categoria;
    QString voce;         // the item's key
    QString descrizione;
    Currency importo;
    QString tabella;      // the item's table's description
    QString ambito;       // "Singolo edificio" or "Supercondominio "
    QString nome_edificio;
    QString edificio;     // "01".. or empty
};

// The most lines a budget holds.
constexpr int kMassimoRighePreventivo = 1000;

// Reads the lines of a budget archive (the current period's, or another
// one's by name) by consecutive keys from "00000" up to the first missing
// one; each amount lire to euro when `converti`. Category, table, scope and
// building come from the current condominium (messages for a missing item
// or table). Nothing when the archive cannot be opened (`aperto` false).
std::vector<RigaBilancio> LeggiRighePreventivo(const QString& nome_archivio, bool converti, bool* aperto = nullptr);

// The attributes of a line from its item (read from spe) and its table.
void AttributiRiga(RigaBilancio& riga);

// Saves the lines under keys "00000".. in one group of writes: every line
// written first, then the keys beyond the last removed, so a failed write
// leaves the stored budget as it was. Refused (false, with the message)
// when the budget has been generated definitively; false after a failed
// write (reported).
bool SalvaPreventivo(const std::vector<RigaBilancio>& righe);

// The sum of the amounts.
Currency TotalePreventivo(const std::vector<RigaBilancio>& righe);
// An amount in the grid and the total: "###,##0.00" in euro, "###,###,##0" in lire.
QString TestoImportoPreventivo(Currency importo);

class REGPREV : public FinestraBilancio {
    Q_OBJECT

public:
    REGPREV();
    QLineEdit* text1 = nullptr;     // description
    QComboBox* combo1 = nullptr;    // expense item
    QLabel* Label3 = nullptr;       // the item's table
    CampoNumero* text2 = nullptr;   // amount
    QLabel* Label7 = nullptr;       // the item's scope
    QComboBox* combo2 = nullptr;    // building
    QComboBox* Combo200 = nullptr;  // hidden: building codes
    QTableWidget* TDBGrid1 = nullptr;
    QLabel* Label9 = nullptr;       // total
    QPushButton* command1 = nullptr; // "&Inserisci"
    QPushButton* Command2 = nullptr; // "&Elimina riga"
    QPushButton* Command3 = nullptr; // "&Registra"
    QPushButton* Command6 = nullptr; // "R&ichiama"
    QPushButton* Command4 = nullptr; // "&Annulla"

    void combo1_Click();
    void command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command6_Click();
    void Calcola_totale();
    const std::vector<RigaBilancio>& Righe() const { return righe_; }

private:
    void Mostra(int riga_corrente = -1);
    std::vector<RigaBilancio> righe_;
    QLabel* label6_ = nullptr;
    QLabel* label8_ = nullptr;
};

} // namespace zp
