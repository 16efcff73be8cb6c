// The instalment plan of a period's ordinary budget: how many instalments,
// equal amounts or the user's percentages, and the due date of each. One set
// of controls edits it in every window that carries a plan (the new
// condominium, the change of the period, the consolidation); the due dates
// are filled from the first one by the same rule everywhere.
#pragma once

class QTabWidget;

#include "platform/widgets/CampoData.h"
#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/Tastierino.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace zp {

struct DatiGestione;

// --- The plan as data -------------------------------------------------------

// A plan as the windows hand it over: entries 1 to 12 of the two arrays are
// used (index 0 never).
struct DatiPianoRate {
    int16_t numero_rate = 12;
    bool rate_uguali = true;                 // equal amounts; else the percentages
    std::array<QString, 13> date_rate{};     // "dd/mm/yyyy", or empty
    std::array<double, 13> percentuali_rate{};
};

// Stores a plan in a period record: the number, 0 for equal amounts and 1
// for percentages, and all twelve dates and percentages (every percentage 0
// with equal amounts).
void ScriviPianoRate(const DatiPianoRate& piano, DatiGestione& gestione);

// Months between two due dates filled from the first: 1 for 12 instalments,
// 2 for 6, 3 for 4, 4 for 3; 0 for any other number, whose dates are not
// filled.
int PassoRate(int numero_rate);

// The due dates from the first, a valid "dd/mm/yyyy": entry 1 is the first
// date as typed, entry k (2 to numero_rate) lies `passo` months after entry
// k-1 and keeps the first date's day, except that a 31 becomes 30 in April,
// June, September and November and a 29, 30 or 31 becomes 28 in February
// (in leap years too). Entries beyond numero_rate are empty.
std::array<QString, 13> DateRate(const QString& prima, int numero_rate, int passo);

// The percentages of instalments 1 to n add up to 100: the running sum is
// brought to a whole number (a half to the even one) after each addition.
bool SommaPercentualiValida(const std::array<double, 13>& percentuali, int numero_rate);

// Pixels for a measure in twips at the screen's resolution.
int Twips(int twips);

// --- The controls of the plan ------------------------------------------------

// The page of the plan: "Numero rate:" (Combo1), "Importi rate uguali"
// (the check box), "Data 1° rata:" (Text200), and twelve rows of a label
// (Label(i)), a due date (Rata(i)) and a percentage (Perc(i)) in three
// groups of four headed "Data" and "%".
class PianoRate : public QWidget {
    Q_OBJECT

public:
    // How the host window uses the plan.
    struct Opzioni {
        // Entering Text200 replaces its text by maschera_data (new condominium).
        bool maschera_entrando = false;
        // Leaving Text200 with a date first empties every date and
        // percentage (period change, consolidation).
        bool svuota_prima = false;
        // Leaving Combo1 with another number than it had runs the choice of
        // the number (period change).
        bool scelta_uscendo = false;
        // One month between the filled dates whatever the number
        // (consolidation); else PassoRate.
        bool passo_mensile = false;
        // Name of the check box of equal amounts.
        QString nome_casella = QStringLiteral("Check1");
        // Combo1 is a closed list of "1" to "12" (the extraordinary budget,
        // the consolidation); else its text can be typed.
        bool numero_da_lista = false;
    };

    explicit PianoRate(const Opzioni& opzioni, QWidget* parent = nullptr);

    QComboBox* Combo1() const { return combo1_; }
    QCheckBox* CasellaUguali() const { return check1_; }
    CampoData* Text200() const { return text200_; }
    // Row i, 1 to 12 (nothing for any other number).
    CampoData* Rata(int i) const { return i >= 1 && i <= 12 ? rata_[size_t(i)] : nullptr; }
    CampoNumero* Perc(int i) const { return i >= 1 && i <= 12 ? perc_[size_t(i)] : nullptr; }
    QLabel* Etichetta(int i) const { return i >= 1 && i <= 12 ? label_[size_t(i)] : nullptr; }

    // The number of instalments: the numeric value of Combo1's text.
    int NumeroRate() const;
    bool RateUguali() const;

    // A new plan: twelve instalments, equal amounts, no dates.
    void NuovoPiano();
    // Shows a stored plan: the number chosen (which clears the rows), the
    // dates and percentages of instalments 1 to n, then the equal-amounts
    // box set as stored.
    void CaricaPiano(const DatiGestione& gestione);

    // The choice of a number: rows 1 to 12 emptied and disabled, rows 1 to n
    // labelled with their number and their dates enabled, the percentages
    // enabled for rows 1 to n only without equal amounts.
    void SceltaNumero();
    // The equal-amounts box set by the program, with the effect of a click.
    void ImpostaRateUguali(bool uguali);
    // Leaving Text200: the due dates filled from the first.
    void UscitaPrimaRata();

    // The number of instalments is 1 to 12; otherwise its message, the
    // plan's page and the focus on Combo1, and false.
    bool ControllaNumero();
    // The save's checks of the plan, in order: the number of instalments,
    // the due dates of rows 1 to n, with percentages their sum. The first
    // failure shows its message (and, but for the sum, the plan's page and
    // the focus on the field) and gives false.
    bool Controlla();
    // The plan as the controls hold it.
    DatiPianoRate Piano() const;
    // Stores the plan in the period record's write buffer.
    void Memorizza(DatiGestione& gestione) const;

    // Brings the plan's page forward; by default the page of the tab
    // control that holds the plan.
    std::function<void()> mostra_pagina;

private:
    void ClickUguali();
    void MostraPagina();
    void SvuotaRighe();

    Opzioni opzioni_;
    QComboBox* combo1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    CampoData* text200_ = nullptr;
    std::array<CampoData*, 13> rata_{};
    std::array<CampoNumero*, 13> perc_{};
    std::array<QLabel*, 13> label_{};
};


// The checks of a period's data, in their order: description, start and end
// dates, end after start, then the instalment plan. A failure shows its
// message, brings `pagina` to the front (for the description only when
// `pagina_descrizione` is true) and puts the focus on the field.
bool ControllaDatiGestione(QTabWidget* schede, QWidget* pagina, bool pagina_descrizione, QLineEdit* descrizione,
                           CampoData* inizio, CampoData* fine, PianoRate* piano);

} // namespace zp
