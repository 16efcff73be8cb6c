// REGINC "Registrazione incassi": the receipt of one due, typed by its
// number.
#pragma once

#include "dues/Incassi.h"
#include "treasury/FinestraTesoreria.h"

#include <QGridLayout>
#include <QLabel>

namespace zp {

class REGINC : public FinestraTesoreria {
    Q_OBJECT

public:
    REGINC();
    CampoData* Text1 = nullptr;   // date of the receipt
    CampoCifre* Text2 = nullptr;  // number of the due
    QLabel* Label3 = nullptr;     // name
    QLabel* Label5 = nullptr;     // staircase, floor, interior
    QLabel* Label7 = nullptr;     // "Edificio"
    QLabel* Label8 = nullptr;     // building
    QLabel* Label9 = nullptr;     // description
    QLabel* Label12 = nullptr;    // amount still open
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo400 = nullptr; // hidden: the account codes
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Text1_LostFocus();
    void Text2_GotFocus();
    void Text2_LostFocus();
    void Command1_Click();

protected:
    // A window built on this one (the receipt with its slip): its name, its
    // title and the caption of its button.
    // `riferimento_prima`: the due's number above the date (the receipts
    // with the slip ask for the number first).
    REGINC(const char* nome, const QString& titolo, const QString& pulsante, bool riferimento_prima = false);
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // The form: rows of such a window go between the account and the
    // buttons, from PrimaRigaLibera() on.
    QGridLayout* Griglia() const { return griglia_; }
    int PrimaRigaLibera() const { return prima_libera_; }
    // Further checks of the button after the account's (true: go on); the
    // base window has none.
    virtual bool ControllaAltro() { return true; }
    // After the receipt of the due `chiave` has been written.
    virtual void Registrato(const QString& chiave, const RisultatoIncasso& risultato)
    {
        Q_UNUSED(chiave);
        Q_UNUSED(risultato);
    }
    // After a receipt refused or not written (its message already given).
    virtual void NonRegistrato(EsitoIncasso esito) { Q_UNUSED(esito); }
    QString Chiave() const;

private:
    void Svuota();
    QGridLayout* griglia_ = nullptr;
    int prima_libera_ = 0;
};

// The unit line: staircase and floor padded to six characters, then the
// interior.
QString RigaUnita(const std::string& scala, const std::string& piano, const std::string& interno);

} // namespace zp
