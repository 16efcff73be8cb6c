// The owner succession of a unit: the first stage registers the new owner
// and the date from which he takes over in the unit's record; the second
// lists the ordinary-budget instalments the previous owner still owes from
// that date on, all selected, and moves the selected ones to the new owner.
// Instalments with payments on them are listed greyed and stay with the
// previous owner. The first stage also cancels a registered succession.
#pragma once

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zp {

class SUBPROP : public QWidget {
    Q_OBJECT

public:
    explicit SUBPROP(QWidget* genitore = nullptr);

    QComboBox* Edifici() const { return Combo1; }
    QComboBox* Unita() const { return combo2; }
    QComboBox* Persone() const { return Combo3; }
    QLineEdit* Data() const { return Text1; }
    QListWidget* Rate() const { return List1; }
    QLabel* Nota_rate_pagate() const { return Label6; }
    // The second stage is shown.
    bool Seconda_fase() const { return seconda_fase_; }

    // Choosing building `posizione` (0 = the first) in the building list.
    void Combo1_Click(int posizione);
    // Choosing unit `posizione` in the unit list.
    void combo2_Click(int posizione);
    // The date field is entered: it shows the mask with the current year.
    void Text1_GotFocus();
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
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Elenca_unita(const QString& codice_edificio, int unita);
    void Entra_seconda_fase(const QString& chiave_unita, const QString& proprietario, const QString& data);
    void Riposiziona();

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* combo2 = nullptr;
    QComboBox* Combo200 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo300 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QWidget* Frame2 = nullptr;
    QLabel* Label5 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    std::vector<int> unita_edifici_;
    QString codice_nuovo_;
    bool seconda_fase_ = false;
    bool controllo_data_ = false; // the date's check is showing its message
};

} // namespace zp
