// What the two payment windows share: the supplier, the list of his open
// items, the date and description of the payment, and the choice of the
// account or fund the money comes from, with their checks.
#pragma once

#include "suppliers/FinestraFornitori.h"
#include "suppliers/PagamentiFornitori.h"

namespace zp {

class FinestraPagamento : public FinestraTesoreria {
    Q_OBJECT

public:
    FinestraPagamento(const char* nome, const QString& titolo, bool multipla);

    QComboBox* combo1 = nullptr;   // suppliers
    QComboBox* Combo100 = nullptr; // their codes
    QComboBox* Combo4 = nullptr;   // accounts
    QComboBox* Combo400 = nullptr; // their codes
    QComboBox* combo1F = nullptr;  // funds
    QLabel* Label1 = nullptr;      // column heading of the list
    QLabel* Label12 = nullptr;     // caption of the account or fund list
    QListWidget* List1 = nullptr;  // open items
    CampoData* text1 = nullptr;    // date of payment
    QLineEdit* text4 = nullptr;    // description
    QRadioButton* Option2 = nullptr; // "Conto corrente"
    QRadioButton* Option3 = nullptr; // "Fondo"
    QPushButton* command1 = nullptr; // "&Registra"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void Option2_Click();
    void Option3_Click();
    void text1_LostFocus();

    // The line of an open item: date, description in 40 characters, the
    // amount right-aligned in 11, thirty blanks and the key. The amount is
    // what is left to pay on the item, or with `dovuto` its whole amount due.
    static QString RigaPartita(const PartitaAperta& p, bool dovuto = false);

protected:
    // The open items of the chosen supplier in List1, each with what is left
    // to pay, or with `dovuto` with its whole amount due; none when no
    // supplier is chosen.
    std::vector<PartitaAperta> ElencaPartite(bool dovuto = false);
    // The checks of the date, the source of the money and the description,
    // in this order, each failure with its message. True when they pass.
    bool ControllaPagamento();
    // The payment as the window shows it.
    DatiPagamento Pagamento() const;
    // What the list showed of the item of the row `riga`: its key and what
    // was left to pay on it when the supplier was chosen.
    PartitaVista Vista(int riga) const;
    // Tells why a payment was refused, when items had changed since they
    // were listed; the window keeps what the user typed and chose.
    static void AvvisaSaltate(const std::vector<ScadenzaSaltata>& saltate);
    // Adds the window's own controls between the list and the buttons.
    class QGridLayout* griglia = nullptr;

private:
    std::vector<PartitaAperta> elencate_; // the items of List1, row by row
};

} // namespace zp
