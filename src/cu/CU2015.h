// CU2015 "Certificazione Unica 2015": the condominium's certification, as
// withholding agent, of the 2014 self-employment payments: the header of
// the communication, the certification rows (typed or imported from the
// 2014 withholdings), the telematic file, and the saving and reopening of a
// compilation.
#pragma once

#include "cu/FileCU.h"
#include "cu/RigheCU.h"
#include "cu/SalvataggioCU.h"
#include "withholding/FinestraRitenute.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace zp {

class CU2015 : public FinestraTesoreria {
    Q_OBJECT

public:
    CU2015();

    QTabWidget* TabPro1 = nullptr;
    QPushButton* XPButton201 = nullptr; // "Apri"
    QPushButton* XPButton202 = nullptr; // "Salva"
    QComboBox* Combo1 = nullptr;        // hidden: name, 30 blanks, supplier code

    // Header ("Dati contribuente").
    QRadioButton* Option10 = nullptr;   // "Comunicazione ordinaria"
    QRadioButton* Option11 = nullptr;   // "Comunicazione sostitutiva"
    QRadioButton* Option12 = nullptr;   // "Comunicazione di annullamento"
    QLineEdit* Text650 = nullptr;       // protocol to replace or annul
    QLineEdit* Text651 = nullptr;       // progressive to replace or annul
    QLineEdit* Text1 = nullptr;         // the agent's fiscal code
    QLineEdit* text3 = nullptr;         // "Denominazione"
    QLineEdit* text500 = nullptr;       // "Cognome:"
    QLineEdit* Text501 = nullptr;       // "Nome"
    QLineEdit* Text4 = nullptr;         // "Comune"
    QLineEdit* Text5 = nullptr;         // "Prov."
    QLineEdit* Text6 = nullptr;         // "CAP"
    QLineEdit* Text8 = nullptr;         // "Indirizzo"
    QLineEdit* Text9a = nullptr;        // "Telefono"
    QLineEdit* Text9b = nullptr;        // "Email"
    QLineEdit* Text8A = nullptr;        // "Cod. attività"
    QLineEdit* Text8b = nullptr;        // "Cod. sede"
    QLineEdit* Text601 = nullptr;       // signatory's fiscal code
    QComboBox* Combo601 = nullptr;      // "Codice carica"
    QLineEdit* Text602 = nullptr;       // "Cod. fiscale società"
    QLineEdit* Text605 = nullptr;       // signatory's surname
    QLineEdit* Text606 = nullptr;       // signatory's first name
    QLineEdit* text7 = nullptr;         // "Codice fiscale intermediario"
    QComboBox* combo2 = nullptr;        // the intermediary's commitment
    CampoData* text9 = nullptr;         // "Data impegno"
    CampoData* Text9x = nullptr;        // "Data della certificazione:"

    // Certification rows ("Certificazione lavoro autonomo").
    QTableWidget* XPLV1 = nullptr;
    QCheckBox* Check1xx = nullptr;      // "Non azzerare dati anagrafici dopo inserimento"
    QCheckBox* Check803 = nullptr;      // "Anticipaz."
    QPushButton* Command3 = nullptr;    // "Inserisci"
    QPushButton* Command4 = nullptr;    // "Varia dati"
    QPushButton* Command5 = nullptr;    // "Elimina riga"
    QPushButton* command6 = nullptr;    // "Carica dati"
    // The field of each cell of a row: an edit field or a list (none for
    // cell 22, the check box).
    std::array<QLineEdit*, kCelleRigaCU> testi{};
    std::array<QComboBox*, kCelleRigaCU> liste{};
    QLineEdit* Campo(const char* nome) const;
    QComboBox* Lista(const char* nome) const;

    // File ("Generazione file").
    QLabel* Label555 = nullptr;         // the path of the telematic file
    QPushButton* Command50 = nullptr;   // "Generazione file"
    // Printing ("Stampa").
    QLabel* Label999 = nullptr;         // the file to print
    QPushButton* XPButton2028 = nullptr; // "Sfoglia"
    QCheckBox* Check999 = nullptr;      // "Anteprima di stampa (selezionare per file PDF)"
    QPushButton* XXButton = nullptr;    // "Stampa"
    QPlainTextEdit* Text1ww = nullptr;  // the help text

    void Option10_Click();
    void Option11_Click(); // and Option12
    void Text1_LostFocus();
    void InsertCuRow();
    void ModifyCuRow();
    void DeleteCuRow();
    void ShowCuRow(int riga);
    void ImportOldWithholdings();
    void WriteCuFile();
    void BrowseCuFile();
    void PrintCuFromFile();
    void SaveCuData();
    void LoadCuData();
    // The part of LoadCuData after the choice of a saved compilation.
    void CaricaCompilazione(const QString& nome);

    // What the window holds.
    TestataCU Testata() const;
    CompilazioneCU Compilazione() const;
    std::vector<RigaCU> Righe() const;
    RigaCU Riga(int riga) const;

private:
    CampiRigaCU CampiRiga() const;
    void ScriviRiga(int riga, const RigaCU& celle);
    void AggiungiRiga(const RigaCU& celle);
    bool RigaRegistrabile();
    void ClearCuRowFields(bool tutti);
    void FocusDopoRiga();
    int PrimaRigaScelta() const;
    QString file_scelto_; // the last file chosen with "Sfoglia"
};

} // namespace zp
