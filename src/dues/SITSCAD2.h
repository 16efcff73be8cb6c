// SITSCAD2 "Situazione pagamenti": what the ledger charges each person, what
// it credits him and the balance, up to a date or over every row, with the
// totals; printed and copied into the spreadsheet.
#pragma once

#include "dues/Morosita.h"
#include "treasury/FinestraTesoreria.h"
#include "treasury/RigheTesoreria.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

namespace zp {

// A line of the situation as shown: the name and the three amounts
// ("###,##0.00" whatever the period's currency).
struct RigaSituazioneCondomini {
    QString nominativo;
    QString codice;
    QString da_pagare, pagato, saldo;
    bool in_debito = false; // the balance is above 0 (shown in red)
};

// The lines of the persons (name, code, in name order) whose due or paid is
// not 0, and the totals, from the amounts of every person.
struct SituazionePagamentiCondomini {
    std::vector<RigaSituazioneCondomini> righe;
    QString totale_da_pagare, totale_pagato, totale_saldo;
    bool totale_in_debito = false;
};
SituazionePagamentiCondomini CalcolaSituazioneCondomini(const std::vector<std::pair<QString, QString>>& persone,
                                               const std::map<std::string, DovutoPersona>& dovuto);

// The printed line: the name in 31 characters, then the three amounts
// right-aligned in 12 each (never cut).
QString RigaStampaSituazione(const QString& nome, const QString& da_pagare, const QString& pagato,
                             const QString& saldo);
// The printed column heading.
QString IntestazioneStampaSituazione();
// The print: heading, condominium, title, column heading, lines, totals.
Documento DocumentoSituazioneCondomini(const SituazionePagamentiCondomini& s);

class SITSCAD2 : public FinestraTesoreria {
    Q_OBJECT

public:
    SITSCAD2();
    QRadioButton* Option2 = nullptr; // "Fino alla data"
    QRadioButton* Option1 = nullptr; // "Tutti"
    CampoData* Text2 = nullptr;
    QTreeWidget* XPLV1 = nullptr;
    QLabel* Label20 = nullptr; // total due
    QLabel* Label21 = nullptr; // total paid
    QLabel* Label22 = nullptr; // total balance
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr; // "Carica nel foglio"
    QPushButton* Command2 = nullptr; // "&Stampa"
    QPushButton* Command3 = nullptr; // "&Annulla"
    QComboBox* Combo1 = nullptr;     // the persons' names
    QComboBox* Combo100 = nullptr;   // their codes

    void Calcola_situazione_pagamenti();
    void Text2_LostFocus();
    void Command1_Click();
    void Command2_Click();

    // What the window shows now.
    const SituazionePagamentiCondomini& Situazione() const { return situazione_; }

private:
    SituazionePagamentiCondomini situazione_;
};

} // namespace zp
