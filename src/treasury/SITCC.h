// SITCC "Situazione conti correnti/Cassa contante": the balance of every
// account with the grand total, and its print; and the window that it shares
// with the fund situation SITFON.
#pragma once

#include "treasury/FinestraTesoreria.h"
#include "treasury/RigheTesoreria.h"

#include <QLabel>
#include <QListWidget>

namespace zp {

// A situation: one line per record (name and balance), the separator and
// the total, filled at load; "&Stampa" prints the lines under the heading
// of the condominium and the period, straight to the printer.
class FinestraSituazione : public FinestraTesoreria {
    Q_OBJECT

public:
    QLabel* Label1 = nullptr; // column heading
    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr; // "&Stampa"
    QPushButton* Command3 = nullptr; // "&Annulla"

    // The document of the print: the heading and every line of List1.
    Documento Documento_situazione() const;
    void Command1_Click();

signals:
    // The finished document, handed to the printer (never previewed).
    void documentoPronto(const zp::Documento& documento, bool anteprima);

protected:
    FinestraSituazione(const char* nome, const QString& titolo, const QString& intestazione,
                       const std::vector<VoceSituazione>& voci);

private:
    void Stampa_situazione(const Documento& documento);
};

class SITCC : public FinestraSituazione {
    Q_OBJECT

public:
    SITCC();
};

} // namespace zp
