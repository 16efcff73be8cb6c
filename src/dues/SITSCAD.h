// SITSCAD "Scadenze non pagate": the dues still unpaid in a range of dates
// with what is still open on each and the total, on screen, printed (the
// range in date order, or one day by name) and copied into the spreadsheet.
#pragma once

#include "dues/Morosita.h"
#include "treasury/FinestraTesoreria.h"
#include "treasury/RigheTesoreria.h"

#include <QCheckBox>
#include <QLabel>
#include <QAbstractTableModel>
#include <QTableView>

namespace zp {

// An unpaid due with its person's name and its unit's fields (empty when the
// person or the unit cannot be read).
struct VoceInsoluta {
    ScadenzaInsoluta scadenza;
    QString nominativo;
    bool unita_trovata = false;
    QString unita, scala, piano, interno, edificio;
};

// The unpaid dues from `dal` to `al` ("yyyymmdd") with names and units: one
// reading of the ledger, each person and unit read once.
std::vector<VoceInsoluta> ElencoInsolute(const QString& dal, const QString& al);

// The total of the open amounts.
Currency TotaleInsolute(const std::vector<VoceInsoluta>& voci);

// An amount of the lists, "###,###,###" in lire and "###,##0.00" in euro.
QString ImportoInsolute(Currency importo);
// The total as shown and printed, with its sign: "###,###,##0" in lire and
// "###,##0.00" in euro.
QString TotaleMostratoInsolute(Currency totale);

// The printed line of the range list (date, name, staircase, floor,
// interior, amount) and of the single-day list (the same without the date).
QString RigaStampaIntervallo(const VoceInsoluta& v);
QString RigaStampaGiorno(const VoceInsoluta& v);

// The print: the range list in the order given, or, with `giorno` not empty
// (the day's text), the single-day list sorted by its lines; pages of
// righe_pagina lines, each starting with the condominium, the title and the
// column header; the total at the end.
Documento DocumentoInsolute(const std::vector<VoceInsoluta>& voci, const QString& giorno);

// The grid's rows: the dues listed, each cell's text made when it is shown
// (a long list costs no more than the rows in sight).
class ModelloInsolute : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ModelloInsolute(bool supercondominio, QObject* parent = nullptr);
    void Imposta(std::vector<VoceInsoluta> voci);
    int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
    int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;
    // The text of a cell.
    QString Testo(int riga, int colonna) const;

private:
    bool super_;
    std::vector<VoceInsoluta> voci_;
};

class SITSCAD : public FinestraTesoreria {
    Q_OBJECT

public:
    SITSCAD();
    CampoData* Text1 = nullptr;      // "Dalla data:"
    CampoData* Text2 = nullptr;      // "Alla data:"
    QTableView* Grid1 = nullptr;
    ModelloInsolute* Righe = nullptr; // the grid's rows
    QLabel* Label20 = nullptr;       // the total
    QCheckBox* Check1 = nullptr;     // "Anteprima di stampa"
    QPushButton* Command1 = nullptr; // "Carica nel foglio"
    QPushButton* Command2 = nullptr; // "&Stampa"
    QPushButton* Command3 = nullptr; // "&Annulla"

    void Carica_griglia();
    void Text1_LostFocus();
    void Text2_LostFocus();
    void Command1_Click();
    void Command2_Click();

private:
    std::vector<VoceInsoluta> Selezione() const;
};

} // namespace zp
