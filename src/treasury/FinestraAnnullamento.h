// What the three cancellation windows of movements share: the list of rows
// with their keys at the end of each line, the confirmation and the
// cancellation of every selected line.
#pragma once

#include "treasury/FinestraTesoreria.h"
#include "treasury/Tesoreria.h"

#include <QLabel>
#include <QListWidget>

namespace zp {

class FinestraAnnullamento : public FinestraTesoreria {
    Q_OBJECT

public:
    FinestraAnnullamento(const char* nome, const QString& titolo, bool centrata, const QString& etichetta_scelta);

    QComboBox* Combo1 = nullptr;   // the account or fund (none for the cash journal)
    QLabel* Label11 = nullptr;     // column heading
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr; // "&Elimina"
    QPushButton* Command2 = nullptr; // "&Annulla"

    // Fills List1 again from the archive.
    void Riempi_lista();
    void Command1_Click();

protected:
    virtual std::vector<RigaMovimento> Righe() const = 0;
    // The account or fund the list shows (empty for the cash journal).
    virtual QString Proprietario() const { return QString(); }
    // Cancels the rows chosen, each only as it was listed under `proprietario`.
    virtual EsitoAnnullamentiElencati Annulla(const QString& proprietario, const std::vector<RigaMovimento>& righe) = 0;
    virtual QString Conferma() const = 0;

private:
    // The rows as listed, in the order of List1, and whose they are.
    std::vector<RigaMovimento> elencate_;
    QString proprietario_;
};

} // namespace zp
