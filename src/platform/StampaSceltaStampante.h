// Print layer: the printer dialog. It lists the printers of the print layer
// (the system's and the virtual PDF printer) with the number of copies.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace zp {

class StampaSceltaStampante : public QDialog {
    Q_OBJECT

public:
    // The dialog with `stampante` chosen (the default printer when it is not
    // in the list) and one copy.
    explicit StampaSceltaStampante(const QString& stampante, QWidget* parent = nullptr);

    QString stampante() const;
    int copie() const;

    QComboBox* Stampanti() const { return stampanti_; }
    QSpinBox* Copie() const { return copie_; }
    QPushButton* Ok() const { return ok_; }
    QPushButton* Annulla() const { return annulla_; }

private:
    QComboBox* stampanti_;
    QSpinBox* copie_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

} // namespace zp
