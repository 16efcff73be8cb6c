// REGMOD2 "Registrazione modulo": the designer of the text-grid print
// forms. The user names the form, sets its columns, lines, paper and
// orientation, and edits it one line at a time under two column rulers,
// giving each line a font size and a bold flag and inserting field codes
// from the catalogue; the form is previewed, saved, overwritten or
// deleted. The window works on a working copy of one form and touches the
// archive only to list, read, write and delete whole forms.
#pragma once

#include "printforms/FinestraModuloTesto.h"
#include "printforms/ModuliTesto.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace zp {

class PulsanteSpin;

class REGMOD2 : public FinestraModuloTesto {
    Q_OBJECT

public:
    REGMOD2();

    QComboBox* Combo1 = nullptr;          // "Nome del modulo"
    CampoNumeroModulo* text2 = nullptr;   // "Colonne:"
    CampoNumeroModulo* text3 = nullptr;   // "Righe:"
    QRadioButton* Option1 = nullptr;      // "Foglio singolo"
    QRadioButton* Option2 = nullptr;      // "Modulo continuo"
    CampoNumeroModulo* text1 = nullptr;   // "Lunghezza cm."
    QLabel* Label6 = nullptr;
    QRadioButton* Option3 = nullptr;      // "Orizzontale"
    QRadioButton* Option4 = nullptr;      // "Verticale"
    QListWidget* List1 = nullptr;         // catalogue by description
    QListWidget* List2 = nullptr;         // catalogue in code order
    QToolButton* CSCmdBtn1 = nullptr;     // shows the other list
    QLineEdit* Lab1 = nullptr;            // tens ruler
    QLineEdit* LAB2 = nullptr;            // units ruler
    QLineEdit* RTESTA = nullptr;          // the line editor
    QScrollArea* VSViewPort1 = nullptr;
    PulsanteSpin* Spin1 = nullptr;        // line selector
    QLabel* Label1 = nullptr;             // number of the current line
    QComboBox* combo2 = nullptr;          // size of the current line
    QCheckBox* Check1 = nullptr;          // bold flag of the current line
    QLabel* Label12 = nullptr;
    QPushButton* Command1 = nullptr;      // "&Registra"
    QPushButton* Command4 = nullptr;      // "&Elimina"
    QPushButton* Command6 = nullptr;      // "A&nteprima"
    QPushButton* Command2 = nullptr;      // "&Annulla"

    // The working copy: lines, sizes and bold flags (indexes 1 to 200).
    const ModuloTesto& Lavoro() const { return lavoro_; }
    int16_t elenco_per_codice = 0;  // 1 while the catalogue in code order is shown

    // The handlers, as the controls run them.
    void Combo1_LostFocus();
    void text2_LostFocus();
    void text3_LostFocus();
    void Option1_Click();
    void Option2_Click();
    void Spin1_Change();
    void combo2_Click(int indice);
    void Check1_Click();
    void Lista_DblClick(QListWidgetItem* voce);
    void CSCmdBtn1_Click();
    void Command1_Click();
    void Command4_Click();
    void Command6_Click();

    // The catalogue entry of a code ("[05]") in either list, for the tests
    // and the keyboard; nullptr when it is not listed.
    QListWidgetItem* VoceCodice(QListWidget* lista, const QString& codice) const;

private:
    // True when the count in `campo` is at most `massimo`; otherwise a beep
    // and the focus back in the field.
    static bool ConteggioAmmesso(CampoNumeroModulo* campo, int massimo);
    void RTESTA_Change(const QString& testo);
    // Shows the current line's size and bold flag without changing them.
    void MostraRiga(int riga);
    void AggiornaCarta();
    void CaricaNomi();
    // The window after a save or a deletion: ready for the next form.
    void Pulisci();
    ModuloTesto ModuloDaiCampi() const;

    ModuloTesto lavoro_;
    int16_t caricamento_modulo = 0;
};

} // namespace zp
