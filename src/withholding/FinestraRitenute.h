// What the withholding windows share: the amount field of the registration
// forms, the supplier lists, the date fields and the grid of the views.
#pragma once

#include "platform/widgets/CampoData.h"
#include "platform/widgets/CampoNumero.h"
#include "treasury/FinestraTesoreria.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <vector>

class QComboBox;

namespace zp {

// An amount field of the registration forms: at most `interi` integer
// digits and `decimali` decimals after a comma (a point typed or pasted is
// the decimal comma, as is the keypad's decimal key); it shows its value
// with that many decimals ("0,00"). Leaving it makes the text typed its
// value and signals `uscito` (leaving for another control of its form but
// its cancel button).
class CampoImportoRitenuta : public CampoNumero {
    Q_OBJECT

public:
    CampoImportoRitenuta(const char* nome, int interi, int decimali, QWidget* parent = nullptr);

    double valore() const { return valore_; }
    void impostaValore(double valore);
    void impostaCifre(int interi, int decimali);
    // The text typed becomes the value, as on leaving the field.
    void Acquisisci();

signals:
    void uscito();

protected:
    void focusOutEvent(QFocusEvent* evento) override;

private:
    double valore_ = 0;
};

// Fills the names of the suppliers of "ff" in name order and, at the same
// positions, their codes; none chosen.
void RiempiFornitoriRitenute(QComboBox* nomi, QComboBox* codici);
// The code of the supplier chosen in `nomi` (the item of `codici` at its
// position); empty when the text is empty or none of the items.
QString CodiceFornitoreScelto(const QComboBox* nomi, const QComboBox* codici);

// The date check when a date field is left: a field showing nothing typed
// takes today's date, then the date is checked; on refusal (the check shows
// its message) the focus goes back to the field. True for a valid date.
bool DataUscendo(CampoData* campo);

// The current year, "yyyy", from today's date.
QString AnnoCorrenteRitenute();

// A column of a view's grid: heading, width in twips, right-aligned or not.
struct ColonnaRitenute {
    const char* titolo;
    int twips;
    bool destra;
};

// The grid of the views: one heading row, read-only, in the fixed-pitch
// font; a column is never narrower than what it shows.
class GrigliaRitenute : public QTableWidget {
    Q_OBJECT

public:
    GrigliaRitenute(std::vector<ColonnaRitenute> colonne, QWidget* parent = nullptr);
    // Empties the grid to its headings, then writes the rows; the current
    // column becomes 0 and the grid takes the focus.
    void Mostra(const std::vector<QStringList>& righe);
    // The headings followed by every row, as texts.
    std::vector<QStringList> Righe() const;
    QString Testo(int riga, int colonna) const;

private:
    std::vector<ColonnaRitenute> colonne_;
};

} // namespace zp
