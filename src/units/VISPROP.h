// The person card: one owner or tenant of the current condominium and
// period with the registry data, the notes and the person's ledger (every
// instalment, charge, previous balance, credit and payment booked to the
// person, as owner and as tenant alike, each row with the unit it
// concerns) with its total. A double click on the telephone or fax number
// dials it; a double click on the e-mail address hands it to the mail
// program. The card writes nothing.
#pragma once

#include "platform/widgets/TestoRicco.h"
#include "units/EstrattoConto.h"

#include <QString>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace zp {

// The columns of the person's ledger: date, description, dare, avere, the
// unit's description, staircase, floor and interior, and in a
// supercondominium the unit's building.
std::vector<ColonnaEstratto> Colonne_visprop(bool con_edificio);

struct EstrattoNominativo {
    std::vector<RigaEstratto> righe;
    TotaleEstratto totale;
};

// The ledger of the person `codice`: the person's rows of sd in date order,
// up to the first row dated after `fino_a` ("yyyymmdd"; empty = every row).
// Rows annulled by offsetting are left out; every other kind and payer is
// listed and counted, settled or not. Each row carries its unit's cells
// (the building's name too when `con_edificio`); a row whose unit is no
// longer in edi keeps them empty and is still counted. Opens and closes sd
// and edi.
EstrattoNominativo Estratto_nominativo(const QString& codice, const QString& fino_a, bool con_edificio);

class VISPROP : public QWidget {
    Q_OBJECT

public:
    explicit VISPROP(QWidget* genitore = nullptr);

    // Choosing the name shown in Combo1: the person's data and ledger.
    void Combo1_Click();
    // Ctrl+A in the name box: the names are read again from pp.
    void Ricarica_nomi();
    // "Tutte" and "Fino ad oggi": the ledger of the person chosen.
    void Carica_estratto_conto();
    void Carica_estratto_conto_ad_oggi();
    // Double clicks: the telephone, the fax, the e-mail address.
    void Label17_DblClick();
    void Label19_DblClick();
    void Label18_DblClick();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Intestazione_griglia();
    void Carica_estratto(const QString& fino_a);
    void Componi_etichetta(const QLabel* etichetta);

    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    QTabWidget* TabPro1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    TestoRicco* RichTextBox1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label20 = nullptr;
    std::vector<ColonnaEstratto> colonne_;
};

} // namespace zp
