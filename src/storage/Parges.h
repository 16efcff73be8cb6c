// The settings dialog "Parametri gestione": shows the settings record and
// the choice of data directory on nine tabs, and on "OK" saves the record,
// applies the appearance and print settings to the running program, writes
// the file "rr" and closes. "&Annulla" closes without saving.
#pragma once

#include <QDialog>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zp {

class Parges : public QDialog {
    Q_OBJECT
public:
    explicit Parges(QWidget* parent = nullptr);

private:
    void costruisci();
    QWidget* schedaAmbiente();
    QWidget* schedaStampante();
    QWidget* schedaTelefono();
    QWidget* schedaRete();
    QWidget* schedaUnita();
    QWidget* schedaCategorie();
    QWidget* schedaExcel();
    QWidget* schedaIntestazione();
    QWidget* schedaPosta();

    void applicaStile();
    void carica();
    void leggiRR();

    void command1_Click();   // "OK"
    void command8_Click();   // colour
    void Command9_Click();   // "Sfoglia" of the tab "Rete"
    void Command12_Click();  // "Sfoglia" of the tab "Excel"
    void XPButton203_Click(); // "..." of the tab "Posta elettronica"
    void aggiornaRete();
    void inserisci(QLineEdit* testo, QListWidget* lista);
    void elimina(QListWidget* lista);
    void correggiDimensione();

    QString scegliFile(const QString& filtro, const QString& cartella);
    void mostraColore();

    QTabWidget* TabPro1 = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // Ambiente
    QLabel* Label22 = nullptr;
    QPushButton* command8 = nullptr;
    QRadioButton* Option5x = nullptr;
    QRadioButton* Option6x = nullptr;
    QRadioButton* Option19x = nullptr;
    QRadioButton* Option20x = nullptr;
    QCheckBox* Check10 = nullptr;
    QCheckBox* Check11 = nullptr;
    QCheckBox* Check21 = nullptr;
    QCheckBox* Check12 = nullptr;
    QLineEdit* text800 = nullptr;

    // Stampante
    QComboBox* Combo77 = nullptr;
    QLineEdit* text50 = nullptr;
    QLineEdit* text51 = nullptr;
    QComboBox* combo5 = nullptr;
    QLineEdit* text801 = nullptr;
    QLineEdit* text802 = nullptr;
    QRadioButton* Option110 = nullptr;
    QRadioButton* Option111 = nullptr;

    // Telefono
    QRadioButton* Option3 = nullptr;
    QRadioButton* option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option6 = nullptr;
    QRadioButton* Option7 = nullptr;
    QLineEdit* text400 = nullptr;
    QLineEdit* text401 = nullptr;
    QLineEdit* text402 = nullptr;
    QLineEdit* text403 = nullptr;

    // Rete
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QWidget* paginaRete = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label29 = nullptr;
    QPushButton* Command9 = nullptr;

    // Unità immob.
    QListWidget* List2 = nullptr;
    QLineEdit* text200 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;

    // Categoria spese
    QListWidget* List4 = nullptr;
    QLineEdit* text201 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command11 = nullptr;

    // Excel
    QLabel* Label32 = nullptr;
    QPushButton* Command12 = nullptr;
    QCheckBox* check25 = nullptr;

    // Intestazione
    QLineEdit* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    QCheckBox* Check50 = nullptr;

    // Posta elettronica
    QRadioButton* Option242 = nullptr;
    QRadioButton* Option243 = nullptr;
    QRadioButton* Option244 = nullptr;
    QLabel* Label38 = nullptr;
    QPushButton* XPButton203 = nullptr;

    // The option groups; each option's id is the value it stands for.
    QButtonGroup* gruppoStile = nullptr;
    QButtonGroup* gruppoOrientamento = nullptr;
    QButtonGroup* gruppoComposizione = nullptr;
    QButtonGroup* gruppoPorta = nullptr;
    QButtonGroup* gruppoRete = nullptr;
    QButtonGroup* gruppoEmail = nullptr;

    // The swatch's colour as the record stores it.
    int32_t colore_ = 0;
};

} // namespace zp
