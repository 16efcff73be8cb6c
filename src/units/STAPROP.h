// The list of owners and tenants of the current period, one line per person
// in name order, with the columns the user ticks: printed (directly or
// through the preview) or loaded into the spreadsheet.
#pragma once

#include "storage/records/DatiNominativo.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QFrame;
class QPushButton;

namespace zp {

// The columns of the list, in the order they are printed.
constexpr int kColonneElencoCondomini = 9;
// Which columns are chosen: name, address, postal code, town, province,
// fiscal code, telephone, fax, e-mail.
using ScelteElencoCondomini = std::array<bool, kColonneElencoCondomini>;

// The printed line of the column headings: each chosen heading padded to its
// column's width, the e-mail's unpadded.
QString Intestazione_elenco_condomini(const ScelteElencoCondomini& scelte);
// The printed line of a person: each chosen value padded to its column's
// width, the e-mail unpadded. A value as long as its column or longer is
// printed whole, followed by one blank, and the line grows.
QString Riga_elenco_condomini(const DatiNominativo& persona, const ScelteElencoCondomini& scelte);

// The spreadsheet headings of the chosen columns, in order.
QStringList Intestazioni_foglio_elenco_condomini(const ScelteElencoCondomini& scelte);
// The values of the chosen columns of a person, in order.
QStringList Valori_elenco_condomini(const DatiNominativo& persona, const ScelteElencoCondomini& scelte);

// Every person of pp in the order of the name index; empty when pp cannot
// be opened (reported). Opens and closes pp.
std::vector<DatiNominativo> Persone_elenco_condomini();

// The printed list through the print document protocol: the page heading
// (condominium, title "ELENCO CONDOMINI", column headings) on every page, a
// new page after righe_pagina - 6 person lines, never a last page with the
// heading only. With `anteprima` the preview shows it.
void Stampa_elenco_condomini(const ScelteElencoCondomini& scelte, bool anteprima);

// The list in the spreadsheet: the title in row 1, the headings in row 3,
// one row per person from row 4, every value as text.
void Carica_foglio_elenco(const ScelteElencoCondomini& scelte);

class STAPROP : public QWidget {
    Q_OBJECT

public:
    explicit STAPROP(QWidget* genitore = nullptr);

    // The ticks of Check1 to Check9.
    ScelteElencoCondomini Scelte() const;

    // "OK": the spreadsheet with check11 ticked, otherwise the print.
    void command1_Click();
    // "&Annulla": closes the window.
    void Command2_Click();
    // The preview and the spreadsheet exclude each other.
    void Check10_Click();
    void check11_Click();

private:
    QFrame* Picture1 = nullptr;
    std::array<QCheckBox*, kColonneElencoCondomini> colonne_{};
    QCheckBox* Check10 = nullptr;
    QCheckBox* check11 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace zp
