// Print layer: the printer dialog. It lists the printers of the print layer
// (the system's and the virtual PDF printer) with the number of copies.
#pragma once

#include "platform/StampaDisegno.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zp {

class StampaSceltaStampante : public QDialog {
    Q_OBJECT

public:
    // The dialog with `stampante` chosen (the default printer when it is not
    // in the list) and one copy.
    explicit StampaSceltaStampante(const QString& stampante, QWidget* parent = nullptr);

    // A line above the list saying why the dialog asks (hidden when empty).
    void impostaAvviso(const QString& testo);

    QString stampante() const;
    int copie() const;

    QLabel* Avviso() const { return avviso_; }
    QComboBox* Stampanti() const { return stampanti_; }
    QSpinBox* Copie() const { return copie_; }
    QPushButton* Ok() const { return ok_; }
    QPushButton* Annulla() const { return annulla_; }

private:
    QLabel* avviso_;
    QComboBox* stampanti_;
    QSpinBox* copie_;
    QPushButton* ok_;
    QPushButton* annulla_;
};

// What the printer dialog says when it asks because no default printer is set.
inline const QString kNessunaStampantePredefinita =
    QStringLiteral("Non è impostata una stampante predefinita: scegliere la stampante.");

// The printer a print goes to when nobody chose one: the system's default
// printer (Stampante_predefinita_sistema()); without one, the user chooses
// it, with the copies, in the printer dialog over `padre`, which says why it
// asks. The answer then stands for the default printer for the rest of the
// run (a report of slips or letters prints one job after another), until a
// print on it fails or it is no longer there. Stampato with `stampante` and
// `copie` set; Annullato when the user cancels; Fallito, with
// kNessunaStampanteRaggiungibile in `errore`, when there is no default
// printer because the print service cannot be reached: the program does not
// turn to a file in place of the paper.
EsitoStampa Stampante_senza_scelta(QString& stampante, int& copie, QWidget* padre, QString* errore = nullptr);

// Forgets the user's answer to that question when it named `stampante`
// (any answer for an empty name): the next print without a printer asks
// again.
void Dimentica_stampante_scelta(const QString& stampante = QString());

} // namespace zp
