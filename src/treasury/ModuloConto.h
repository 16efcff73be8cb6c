// The tabs "Dati" and "Note" of an account, as REGCC and VARCC enter it.
#pragma once

#include "platform/widgets/TestoRicco.h"
#include "storage/records/DatiContoCorrente.h"
#include "treasury/FinestraTesoreria.h"

#include <QLineEdit>
#include <QTabWidget>

namespace zp {

struct ModuloConto {
    QTabWidget* TabPro1 = nullptr;
    QLineEdit* Text1 = nullptr; // description
    QLineEdit* Text2 = nullptr; // address
    QLineEdit* text3 = nullptr; // town
    QLineEdit* Text4 = nullptr; // account number
    CampoCifre* Text5 = nullptr; // Abi
    CampoCifre* Text6 = nullptr; // Cab
    QLineEdit* text7 = nullptr; // telephone
    QLineEdit* Text8 = nullptr; // fax
    QLineEdit* text9 = nullptr; // uncaptioned line under the telephone
    CampoImporto* text10 = nullptr; // previous-period balance
    TestoRicco* RichTextBox1 = nullptr;

    // Builds the tab control inside `finestra`, fields in their tab order.
    static ModuloConto Crea(QWidget* finestra);
    // The record as typed (the movement balance is left at 0).
    DatiContoCorrente Dati() const;
    void Mostra(const DatiContoCorrente& conto);
    // Empties every field, text10 at 0, "Dati" in front.
    void Svuota();
};

} // namespace zp
