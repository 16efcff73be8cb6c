// Budget against actual expenses: for every expense item the ordinary budget
// of the period, the expenses registered, their difference and the share of
// the budget used, absolutely and against the part of the period elapsed;
// in the spreadsheet or printed, for all items or grouped by category; and
// its window STAT2.
#pragma once

#include "reports/StatisticheSpese.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QCheckBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace zp {

// The days of the period and those elapsed up to today.
struct GiorniUtilizzo {
    int giorni_gestione = 0;   // end minus start
    int giorni_trascorsi = 0;  // today minus start, negative before the start
};

// From the period's bounds ("yyyymmdd") and today ("dd/mm/yyyy").
GiorniUtilizzo Giorni_utilizzo(const QString& inizio, const QString& fine, const QString& oggi);

// The share of a budget that corresponds to the days elapsed; none when the
// period has no days (start equal to end).
std::optional<double> Preventivo_ad_oggi(double preventivo, const GiorniUtilizzo& giorni);

// A ratio written as a fraction; none when the divisor is zero.
std::optional<double> Rapporto_utilizzo(double dividendo, std::optional<double> divisore);

// Adds every ordinary budget line of "bp" to the item of the same
// description.
void Somma_preventivo_voci(std::vector<VoceStatistica>& voci);

// A row is listed when it has a budget or an expense.
bool Voce_utilizzo_listata(const VoceStatistica& voce);

// The printed amount line: the description in 32 characters (cut to 32),
// then budget, spent and difference "###,##0.00" right-aligned in 12
// characters each. A wider figure is printed whole and the line grows.
QString Riga_utilizzo(const QString& descrizione, Currency preventivo, Currency speso);
QString Titolo_utilizzo();
QString Intestazione_utilizzo();
QString Trattini_utilizzo();

// The table of a run: the items with their budget and expenses.
struct TabellaUtilizzo {
    std::vector<VoceStatistica> voci;
    double totale_speso_ad_oggi = 0;
    GiorniUtilizzo giorni;
};

// The configured categories in order, empty positions left out.
QStringList Categorie_utilizzo();

void Carica_foglio_utilizzo(const TabellaUtilizzo& tabella, bool per_categoria);
void Stampa_utilizzo(const TabellaUtilizzo& tabella, bool per_categoria, bool anteprima);

class STAT2 : public QWidget {
    Q_OBJECT

public:
    explicit STAT2(QWidget* genitore = nullptr);

    // Reads the items, the budget and the expenses and writes the output
    // the window's choices ask for.
    void Elabora_utilizzo_preventivo();
    void command1_Click();
    void Command2_Click();

private:
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

} // namespace zp
