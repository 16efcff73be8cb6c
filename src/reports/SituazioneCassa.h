// The cash situation of the period (previous balance, money in and out,
// cash balance, the reserve funds and the total) in a list that can be
// printed, and its window SITCASSA.
#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <utility>
#include <vector>

class QListWidget;
class QPushButton;

namespace zp {

struct DatiSituazioneCassa {
    double saldo_precedente = 0;  // the cash record "1"; 0 when it cannot be read
    Currency entrate;             // sum of the cash journal's money in
    Currency uscite;              // sum of the cash journal's money out
    // Every fund in name order: its name and its balance (previous balance
    // plus the balance of its movements).
    std::vector<std::pair<QString, double>> fondi;
};

// One line of the list: the label in 30 characters, the amount right-aligned
// in 13. A wider amount is shown whole and the line grows.
QString Riga_cassa(const QString& etichetta, const QString& importo);

// The lines of the list from the figures, in the formats of the period's
// currency. Every fund whose own balance is not zero gets its line; the rule
// and the total of cash and funds follow when the funds add up to non-zero.
QStringList Righe_situazione_cassa(const DatiSituazioneCassa& dati);

// The figures read from the cash journal, the cash record and the funds.
DatiSituazioneCassa Leggi_situazione_cassa();

// Prints the administrator's lines, the condominium, the period, the date
// and then the lines given, straight to the printer.
void Stampa_situazione_cassa(const QStringList& righe);

class SITCASSA : public QWidget {
    Q_OBJECT

public:
    explicit SITCASSA(QWidget* genitore = nullptr);

    // Rebuilds the list from the archives.
    void Calcola_situazione_cassa();
    // "&Stampa": prints what the list shows.
    void Command1_Click();
    // "Aggi&orna": rebuilds the list.
    void Command2_Click();
    // "&Annulla": closes the window.
    void Command3_Click();

private:
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
};

} // namespace zp
