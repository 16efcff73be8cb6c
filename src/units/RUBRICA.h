// The address book of the current condominium and period: its owners and
// tenants, or its suppliers, in the order of their names, with telephone,
// e-mail address, town, address and fax. Only who has a telephone number or
// an e-mail address is listed. A double click on a telephone or fax number
// dials it; the list can be copied into the spreadsheet.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zp {

class FoglioModello;

// One entry of the address book, each field as stored.
struct VoceRubrica {
    QString nominativo;
    QString telefono;
    QString email;
    QString citta;
    QString indirizzo;
    QString fax;
};

// The persons of pp (fornitori false) or the suppliers of ff (true) in the
// order of the name index, leaving out who has neither a telephone number
// nor an e-mail address. Opens and closes the archive; a missing archive
// gives no entries.
std::vector<VoceRubrica> Voci_rubrica(bool fornitori);

// The header row of the list: the captions of its six columns.
QStringList Intestazione_rubrica();
// An entry as a row of the list, in the order of the captions.
QStringList Riga_rubrica(const VoceRubrica& voce);

// The number a double click on a cell dials: the cell's text when the cell
// is in column 1 ("Tel.") or 5 ("Fax") and not empty; nothing otherwise.
std::optional<QString> Numero_rubrica(int colonna, const QString& testo);

// Writes the list's rows (the header row first) into the sheet from cell
// (1, 1), each cell as a text, and fits the widths of columns 1 to 13 to
// the rows written.
void Copia_rubrica_foglio(FoglioModello& foglio, const std::vector<QStringList>& righe);

class RUBRICA : public QWidget {
    Q_OBJECT

public:
    explicit RUBRICA(QWidget* genitore = nullptr);

    QTableWidget* Griglia() const { return Grid1; }
    // The rows of the list, the header row first, as the grid shows them.
    std::vector<QStringList> Righe() const;

    // How a number is dialled: Componi_numero unless replaced.
    using Composizione = std::function<void(const QString& numero)>;
    void ImpostaComposizione(Composizione composizione) { componi_ = std::move(composizione); }

    // "Condomini" and "Fornitori": the list of persons or of suppliers.
    void Option1_Click();
    void Option2_Click();
    // A double click on a cell of the list.
    void Grid1_DblClick(int riga, int colonna);
    // "&Copia nel foglio el.".
    void Command1_Click();

private:
    void Riempi(bool fornitori);

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QPushButton* Command1 = nullptr;
    Composizione componi_;
};

} // namespace zp
