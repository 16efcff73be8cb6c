// "Backup archivi": the archives of one condominium and period, or every
// archive of the data folder, into one zip file in a folder the user picks;
// after a successful backup, today's date into the backup-date file of the
// condominium and period in use, which the exit reminder reads.
#pragma once

#include "storage/GestioniCartella.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zp {

class BACK1 : public QWidget {
    Q_OBJECT

public:
    explicit BACK1(QWidget* parent = nullptr);

    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo2() const { return combo2_; }
    QComboBox* Combo100() const { return combo100_; }
    QCheckBox* Check3() const { return check3_; }
    QLineEdit* Text1() const { return text1_; }
    QComboBox* Drive1() const { return drive1_; }
    QLineEdit* Dir1() const { return dir1_; }
    QProgressBar* ProgressBar1() const { return progressBar1_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    // A condominium chosen: its periods, the last one selected, and the name.
    void Combo1_Click();
    // The backup ("OK").
    void Command1_Click();

private:
    void ComponiNome(bool taglia);
    void Scegli_unita();
    // The description of the period chosen, as the name of the backup
    // takes it: "gestione 01" when it could not be read.
    QString DescrizioneScelta() const;
    // "la gestione "Gestione 2025" del condominio "Borgo" (codice 002,
    // gestione 01)", for the period chosen.
    QString LaGestioneScelta(const QString& condominio, const QString& gestione) const;

    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo100_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QComboBox* drive1_ = nullptr;
    QLineEdit* dir1_ = nullptr;
    QPushButton* sfoglia_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    // The periods listed, as combo2 lists them.
    std::vector<GestioneNellaCartella> gestioni_;
};

// The periods of a condominium as the lists of periods offer them
// (GestioniCartella::Elencate): those that stand, and those another user
// broke, each with what is wrong with it. Read with handles and buffers of
// their own.
std::vector<GestioneNellaCartella> Gestioni_condominio(const QString& condominio);

// The descriptions of the registry in description order, free codes left
// out, and `escluso` too when given. Read into a buffer of its own.
QStringList Descrizioni_condomini(const QString& escluso = QString());

// The code of the condominium with this description; empty when none.
QString Codice_da_descrizione(const QString& descrizione);

} // namespace zp
