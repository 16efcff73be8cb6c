// GENPREV "Generazione bilancio preventivo": allocates the budget lines to
// the units' owner and tenant budget totals and, when definitive, writes
// the owners' and tenants' instalments and locks the budget.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QCheckBox>
#include <QStringList>
#include <functional>

namespace zp {

enum class EsitoGenerazione {
    Fatta,
    GiaDefinitiva,    // refused: the budget was generated definitively
    SenzaPreventivo,  // refused: no line "00000"
    NumeroRate,       // refused: a plan outside 1 to 12 instalments
    NonConfermata,    // a confirmation answered No
    NonRipartita,     // refused, definitive: a line's item or table is not registered (said)
    Occupata,         // another workstation is generating or cancelling it
    Errore,           // an archive could not be read, or a write failed: nothing was written (said)
};

// Recomputes every unit's budget totals from the current lines (the
// allocation engine, each unit written once) and stores the rounding flag;
// with `definitivo` also writes the instalments and sets the definitive
// flag, all in one group of writes, holding the period record's lock from
// the check of the flag to its setting. Everything it generates from is
// read whole before anything is written: an archive that cannot be read,
// or lacks the period record or a unit the condominium counts, stops it,
// told in one message that names the file and what to do; a definitive
// generation is not made when a line's item or table is not registered.
// `conferma` asks the two questions of a definitive run. The refusals show
// their messages; the completion message is the window's.
EsitoGenerazione GeneraPreventivo(bool arrotonda, bool definitivo, const std::function<bool()>& conferma);

// Asks for the period record's lock (arch_ges open) a few times over two
// seconds; false, with its message shown, when another workstation keeps it
// (or holds the period alone: that command is named), or when it cannot be
// taken for a fault of a file, which is named with what to do (its open
// failed: told by the open). While it is held, the messages of
// the command wait: SbloccaGestione lets the lock go, then shows them.
bool BloccaGestione();
void SbloccaGestione();

// Recomputes the budget totals of every unit from the current lines into
// the units held in memory (no write): what the generation and the print
// per unit store. Messages of the engine are shown.
class ArchiviRipartizione;
void CalcolaTotaliPreventivo(ArchiviRipartizione& archivi);
// The same, the messages of the engine added to `avvisi` instead of shown
// (the generation shows them before it takes the period record's lock).
void CalcolaTotaliPreventivo(ArchiviRipartizione& archivi, QStringList& avvisi);

class GENPREV : public FinestraBilancio {
    Q_OBJECT

public:
    GENPREV();
    QCheckBox* Check1 = nullptr; // rounding
    QCheckBox* Check2 = nullptr; // "Definitivo"
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void command1_Click();
};

} // namespace zp
