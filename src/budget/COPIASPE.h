// COPIASPE "Copia voci di spese e tabelle": fills a condominium that has no
// allocation table yet with the expense items and the tables of another
// condominium of the same data directory.
#pragma once

#include "budget/FinestraBilancio.h"

#include <QComboBox>

namespace zp {

// The copy from the condominium `sorgente` ("001".."999"): refused (false,
// after its message) when the current condominium has a table already;
// otherwise the source's items and tables are read as they stand at one
// moment (its own archives held alone meanwhile; nothing is written when
// they cannot be held or read, the user told why), then every item and
// table of the source not yet present is inserted whole, in one group of
// writes, and the current condominium's table counter becomes the highest
// table number copied plus one. A source deleted meanwhile by another
// workstation is told as such (named by `descrizione`, its description in
// the list), nothing written, and `sparita` set: another source is to be
// chosen.
bool CopiaVociETabelle(const QString& sorgente, const QString& descrizione = QString(), bool* sparita = nullptr);

class COPIASPE : public FinestraBilancio {
    Q_OBJECT

public:
    COPIASPE();
    QComboBox* combo1 = nullptr;   // the other condominiums
    QComboBox* combo100 = nullptr; // hidden: their codes
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void command1_Click();
};

} // namespace zp
