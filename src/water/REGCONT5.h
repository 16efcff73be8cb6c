// REGCONT5 "Gestione spese consumo acqua": the water bill of every unit
// from its meter reading and the stored tariff (bands, minimum, fixed quota,
// extra charges, VAT), registered on each unit's payer with the supplier's
// invoice and the payment; the readings and the tariff are stored.
#pragma once

#include "expenses/FinestraRegistrazione.h"
#include "platform/widgets/CampoNumero.h"
#include "water/CalcoloBolletta.h"
#include "water/GrigliaAcqua.h"
#include "water/ProspettoAcqua.h"
#include "water/TariffaAcqua.h"
#include "water/TestoBolletta.h"
#include "water/UnitaAcqua.h"

#include <QMap>

#include <array>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace zp {

class REGCONT5 : public FinestraRegistrazione {
    Q_OBJECT

public:
    REGCONT5();

    // The readings grid; its footers hold the total consumption (column 8)
    // and the totals of the amount columns 11 to 17.
    GrigliaAcqua* TDBGrid1 = nullptr;

    // The tariff as the "Parametri" tab shows it, and back.
    ImpostazioniAcqua Impostazioni() const;
    void MostraImpostazioni(const ImpostazioniAcqua& i);

    void Combo1_Click();
    void Command10_Click(); // compute the bills
    void Command5_Click();  // fixed quota
    void Command1_Click();  // register
    void Command3_Click();  // previous readings to 0
    void Command4_Click();  // previous readings editable or not
    void Command7_Click();  // print the bills
    void command6_Click();  // copy the bills into the spreadsheet
    std::vector<RigaProspettoAcqua> RigheProspetto() const;

    // The bills as the "Stampa" tab asks for them.
    OpzioniBolletta OpzioniStampa() const;
    QList<DatiBolletta> DatiStampa() const;

    // The rows' amounts as computed (for the prints and the tests).
    const std::vector<RigaBolletta>& Bollette() const { return bollette_; }

private:
    QLineEdit* Campo(const QString& nome) const { return campi_.value(nome); }
    QCheckBox* Spunta(const QString& nome) const { return spunte_.value(nome); }
    double Numero(const QString& nome) const;
    void MostraRiga(int r);
    // Marks the cells of row r that now hold a value; the others show empty.
    void Riempi(size_t r, std::initializer_list<int> colonne);
    void MostraPiedeConsumo();
    void MostraPiediImporti();
    void AbilitaSpese();

    QTabWidget* TabPro1 = nullptr;
    CampoData* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo300 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label12 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo400 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option6 = nullptr;
    QRadioButton* Option7 = nullptr;
    QRadioButton* Option8 = nullptr;
    QRadioButton* Option9 = nullptr;
    QPushButton* Command1 = nullptr;  // "&Registra": off once a bill is registered, until the item is chosen again
    QMap<QString, QLineEdit*> campi_;      // the texts: descriptions, heading, notes
    QMap<QString, CampoNumero*> numeri_;   // the numbers of the tariff
    QMap<QString, QCheckBox*> spunte_;

    std::vector<UnitaAcqua> unita_;
    std::vector<Currency> precedenti_, attuali_;
    std::vector<RigaBolletta> bollette_;
    // Which reading and amount cells (columns 6 to 17) hold a value: none
    // after the load, the readings once an item is chosen or typed, the
    // amounts once computed or the fixed quota inserted.
    std::vector<std::array<bool, 18>> piene_;
    // Whether a fixed quota was inserted: "&Registra" writes the amounts
    // only while they are those of the readings, tariff and quota shown.
    OrigineBollette origine_;
    QuotaFissaBollette QuotaFissa(const ImpostazioniAcqua& i) const;
    bool aggiornando_ = false;
};

} // namespace zp
