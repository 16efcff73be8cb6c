// The window of a succession on one side of a unit, the owner's or the
// tenant's: the first stage registers the successor and the date from which
// he takes over in the unit's record; the second lists the ordinary-budget
// instalments the previous owner or tenant still owes from that date on, all
// selected, and moves the selected ones to the successor. Instalments with
// payments on them are listed greyed and stay with the previous payer. The
// first stage also cancels a registered succession.
#pragma once

#include "platform/widgets/CampoData.h"
#include "units/ComuniUnita.h"
#include "units/Successione.h"

#include <QString>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zp {

class FinestraSubentro : public QWidget {
    Q_OBJECT

public:
    QComboBox* Edifici() const { return scelta_.Combo1; }
    QComboBox* Unita() const { return scelta_.Combo2; }
    QComboBox* Persone() const { return scelta_.Combo3; }
    CampoData* Data() const { return Text1; }
    QListWidget* Rate() const { return List1; }
    QLabel* Nota_rate_pagate() const { return Label6; }
    // The second stage is shown.
    bool Seconda_fase() const { return seconda_fase_; }

    // Choosing building `posizione` (0 = the first) in the building list.
    void Combo1_Click(int posizione);
    // The date field is left: true when its date is valid and inside the
    // period; otherwise the message has been shown.
    bool Text1_LostFocus();
    // "&Registra": the marks, then the second stage.
    void Command1_Click();
    // "&Annulla" of the first stage.
    void Command2_Click();
    // "&Cancella": clears the registered succession after a question.
    void Command3_Click();
    // "OK": moves the selected instalments and closes.
    void Command4_Click();
    // "&Annulla" of the second stage: closes, nothing moved.
    void Command5_Click();

protected:
    // What tells one side's window from the other's.
    struct TestiSubentro {
        QString nome;        // the window's name
        QString titolo;      // its caption
        QString nome_unita;  // the name of the unit list
        QString nota_rate;   // over the instalments
        QString nota_pagate; // under them, when some have payments
    };
    FinestraSubentro(LatoSubentro lato, const TestiSubentro& testi, QWidget* genitore);

    // Choosing unit `posizione` in the unit list: the side's marks are shown.
    void Scegli_unita(int posizione);

private:
    void Entra_seconda_fase(const QString& chiave_unita, const QString& precedente, const QString& data);
    void Riposiziona();
    // On the tenant's side, a unit without a tenant has no one to succeed:
    // true after the message.
    bool Senza_inquilino(const std::optional<MarcheSubentro>& marche) const;

    LatoSubentro lato_;
    SceltaUnitaPersona scelta_;
    QLabel* Label2 = nullptr;
    CampoData* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QWidget* Frame2 = nullptr;
    QLabel* Label5 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QString codice_nuovo_;
    QString nome_nuovo_; // his name, as the list showed it
    bool seconda_fase_ = false;
};

} // namespace zp
