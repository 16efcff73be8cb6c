// STAMOVCC "Stampa movimenti conto corrente": the movements of an account
// between two dates with the running balance, printed or put into a sheet;
// and what it shares with the fund and cash prints STAMOVFO and STAMOVCA.
#pragma once

#include "treasury/FinestraTesoreria.h"
#include "treasury/RigheTesoreria.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace zp {

// A movement print: the fields of the window, "Anteprima di stampa" and
// "Carica dati nel foglio elettronico" (at most one ticked), "OK" and
// "&Annulla". "OK" reads the movements and makes the document (to the
// printer, or to the preview) or fills the sheet.
class FinestraStampaMovimenti : public FinestraTesoreria {
    Q_OBJECT

public:
    QCheckBox* Check1 = nullptr; // "Anteprima di stampa"
    QCheckBox* check3 = nullptr; // "Carica dati nel foglio elettronico"
    QPushButton* command1 = nullptr; // "OK"
    QPushButton* Command2 = nullptr; // "&Annulla"

    void Check1_Click();
    void check3_Click();
    void command1_Click();

signals:
    // The finished document, handed to the printer: shown in the preview
    // first when `anteprima`.
    void documentoPronto(const zp::Documento& documento, bool anteprima);

protected:
    FinestraStampaMovimenti(const char* nome, const QString& titolo);

    // Checks the window's fields and reads what is to be printed; false
    // when the command stops there.
    virtual bool Prepara(StampaMovimenti& stampa) = 0;
    // The window's own fields, above the check boxes.
    QGridLayout* Campi() const { return campi_; }
    // A date field with its caption on row `riga` of the fields.
    CampoData* NuovaData(const char* etichetta, const char* nome, const QString& didascalia, int riga);
    // Controllo_data on a date field; on failure the field gets the focus.
    static bool DataValida(CampoData* campo);

private:
    void Carica_foglio(const StampaMovimenti& stampa);
    void Stampa_movimenti(const Documento& documento, bool anteprima);
    QGridLayout* campi_ = nullptr;
};

class STAMOVCC : public FinestraStampaMovimenti {
    Q_OBJECT

public:
    STAMOVCC();
    QLabel* Label3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr; // hidden: the code at the same position
    QLabel* Label1 = nullptr;
    CampoData* text1 = nullptr;
    QLabel* Label2 = nullptr;
    CampoData* text2 = nullptr;

protected:
    bool Prepara(StampaMovimenti& stampa) override;
};

} // namespace zp
