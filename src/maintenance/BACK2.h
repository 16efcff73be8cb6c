// "Ripristino archivi": the files of a zip backup back into the data folder,
// replacing the archives there, with or without the registry of
// condominiums. Every entry of the zip file is checked before anything is
// replaced, and a restore that fails leaves the data folder as it was.
// Opened before any condominium is in use (the first start on an empty data
// folder), it takes the registry from the backup, and only from a backup
// that holds it.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zp {

class BACK2 : public QWidget {
    Q_OBJECT

public:
    explicit BACK2(QWidget* parent = nullptr);

    QLineEdit* Text1() const { return text1_; }
    QPushButton* Command1() const { return command1_; }
    QCheckBox* Check1() const { return check1_; }
    QProgressBar* ProgressBar1() const { return progressBar1_; }
    QPushButton* Command2() const { return command2_; }
    QPushButton* Command3() const { return command3_; }

    // "&Sfoglia": the zip file chosen in the open dialog.
    void Command1_Click();
    // The restore ("OK").
    void Command2_Click();

private:
    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLabel* label2_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    bool senza_condominio_ = false; // opened before any condominium is in use
};

} // namespace zp
