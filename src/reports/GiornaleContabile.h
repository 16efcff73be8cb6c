// The accounting journal of the period: every registration dated between
// two dates, in date order, printed (or previewed) or loaded into the
// spreadsheet, and its window STAGIORN.
#pragma once

#include "storage/records/DatiMovimento.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QPushButton;

namespace zp {

class CampoData;

// The title line: 30 blanks and "GIORNALE DI CONTABILITA'".
QString Titolo_giornale();
// The column header over the 80 columns of the journal.
QString Intestazione_giornale();
// The amount of a journal column: the period's format right-aligned in 14
// characters, 14 blanks for zero. A figure longer than its column is
// printed whole (the line grows) rather than cut.
QString Importo_giornale(double importo);
// One printed line of 80 columns: date, blank, description in 41
// characters (cut there when longer), "Dare" and "Avere".
QString Riga_giornale(const DatiMovimento& movimento);

// Hands to `fai` each registration of `mc` dated from `dal` to `al` (both
// "yyyymmdd", both included), in the order of the date index, as it is
// read; `fai` may take the record away, the next read replaces it whole.
// A failing read ends the scan with what was read until then.
void Scorri_giornale(const QString& dal, const QString& al, const std::function<void(DatiMovimento&)>& fai);
// The same registrations gathered.
std::vector<DatiMovimento> Movimenti_giornale(const QString& dal, const QString& al);

// The printed journal (preview with `anteprima`).
void Stampa_giornale(const QString& dal, const QString& al, bool anteprima);
// The journal on a fresh sheet of the spreadsheet.
void Carica_foglio_giornale(const QString& dal, const QString& al);

class STAGIORN : public QWidget {
    Q_OBJECT

public:
    explicit STAGIORN(QWidget* genitore = nullptr);

    // "OK": validates both dates, then the sheet with Check3 ticked,
    // otherwise the print.
    void Command1_Click();
    void Command2_Click();
    // The preview and the spreadsheet exclude each other.
    void Check1_Click();
    void Check3_Click();

private:
    CampoData* Text1 = nullptr;
    CampoData* Text2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace zp
