// "Registrazione modulo": the designer of visual print forms. An A4 canvas
// of boxes (labels LKK 1..300) and the columns of the central block (marks
// LRR 1..20), a property panel below it, the central block's fields on the
// left, the preview on the tab "Anteprima", and the name of the form with
// the commands that load, save and delete it.
#pragma once

#include "printforms/AnteprimaModuloVisuale.h"
#include "printforms/CatalogoVisuale.h"
#include "printforms/ModuloVisualeModello.h"
#include "printforms/PannelloVisuale.h"
#include "printforms/TelaModulo.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zp {

class StampaAnteprima;

class REGVISUAL : public QWidget {
    Q_OBJECT

public:
    explicit REGVISUAL(QWidget* parent = nullptr);

    // The colour dialog: preset with a colour, no value when cancelled. For
    // tests it can be replaced (nullptr: the platform's dialog again).
    using SceltaColore = std::function<std::optional<QColor>(const QColor&)>;
    static void ImpostaSceltaColore(SceltaColore scelta);

    // The designer's model, selection and catalogue.
    ModelloVisuale& Modello() { return modello_; }
    const CatalogoVisuale& Catalogo() const { return catalogo_; }
    int CampoSelezionato() const { return campo_selezionato_; }
    int ColonnaSelezionata() const { return colonna_selezionata_; }

    TelaModulo* ViewPort1 = nullptr;
    std::array<EtichettaTela*, ModelloVisuale::kCampi + 1> LKK{};
    std::array<EtichettaTela*, ModelloVisuale::kColonneCanvas + 1> LRR{};
    QTabWidget* TabPro1 = nullptr;
    // Left column.
    QPushButton* Command5 = nullptr;
    QCheckBox *check51 = nullptr, *check52 = nullptr, *check53 = nullptr, *Check54 = nullptr;
    QLineEdit *text51 = nullptr, *text52 = nullptr, *text53 = nullptr, *text54 = nullptr;
    QComboBox* Combo8 = nullptr;
    QLabel* Label18 = nullptr;
    QPushButton *Command10 = nullptr, *Command7 = nullptr, *XPButton201 = nullptr, *command6 = nullptr;
    // Property panel.
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *text3 = nullptr, *text33 = nullptr;
    QRadioButton *Option3 = nullptr, *Option4 = nullptr, *Option5 = nullptr, *Option6 = nullptr;
    QComboBox *Combo1 = nullptr, *combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr;
    QLabel *Label5 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *label100 = nullptr;
    QPushButton *command8 = nullptr, *Command1 = nullptr, *Command2 = nullptr;
    QComboBox *combo250 = nullptr, *Combo100 = nullptr;
    QLineEdit* text100 = nullptr;
    // Preview tab.
    StampaAnteprima* VS = nullptr;
    QPushButton *Command15 = nullptr, *Command16 = nullptr, *Command17 = nullptr;
    // Name and commands.
    QComboBox* Combo5 = nullptr;
    QRadioButton *Option11 = nullptr, *Option12 = nullptr;
    QPushButton *Command12 = nullptr, *Command18 = nullptr, *Command14 = nullptr, *Command3 = nullptr;

    // Loading the form named in Combo5 (when the name box loses the focus).
    void Combo5_LostFocus();
    // "&Registra", "&Elimina modulo", "&Annulla".
    void Command12_Click();
    void Command18_Click();
    void Command14_Click();
    // Colour of the central block's lines.
    void Command10_Click();
    // Creates the three archives of the visual forms.
    void Command3_Click();

    // Selection and mouse work on the canvas (button 1 the left one;
    // positions in twips within the label).
    void LKK_Click(int i);
    void LKK_MouseDown(int i, int pulsante, double x, double y);
    void LKK_MouseMove(int i, int pulsante, double x, double y);
    void LKK_MouseUp(int i, int pulsante, double x, double y);
    void LRR_Click(int j);
    void LRR_MouseDown(int j, int pulsante, double x, double y);
    void LRR_MouseMove(int j, int pulsante, double x, double y);
    void LRR_MouseUp(int j, int pulsante, double x, double y);
    // Every box label white, every column mark without its caption.
    void Deseleziona_tutto();

    // The panel filled from the selected box or column, and written back.
    void Carica_pannello_campo();
    void Carica_pannello_colonna();
    void Aggiorna_campo();
    void Aggiorna_colonna();
    PannelloVisuale LeggiPannello() const;

    // "Inserisci campo", "Elimina campo", "Inserisci righe centrali",
    // "In secondo piano".
    void Command5_Click();
    void command6_Click();
    void Command7_Click();
    void XPButton201_Click();

    // The geometry fields: a double-click makes one editable while a box is
    // selected; leaving it stores its value in the box.
    void CampoGeometria_DoppioClic(QLineEdit* campo);
    void CampoGeometria_LostFocus(QLineEdit* campo);
    // The central block's fields corrected when left.
    void CampoBlocco_LostFocus(QLineEdit* campo);

    // Content kind "Codice" / "Testo".
    void Option5_Click();
    void Option6_Click();
    // "Immagine:" ticked or unticked: the picture list refilled or cleared.
    void Check4_Click();
    // A key in the picture list (Delete first removes the selection).
    void combo250_KeyDown(int tasto);
    // Colours of the font, the border and the back.
    void command8_Click();
    void Command1_Click();
    void Command2_Click();

    // The previews: codes mode, filled mode, and printing the preview.
    void Anteprima_codici();
    void Anteprima_riempita();
    void Command17_Click();

    // The colour of a swatch as the program holds it (red in the low byte).
    static int32_t ColoreSwatch(const QLabel* swatch);
    static void ImpostaSwatch(QLabel* swatch, int32_t colore);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // The first show places the designer centred across and at the top.
    void showEvent(QShowEvent* evento) override;

private:
    bool posizionata_ = false;
    void CostruisciControlli();
    void Carica();
    void PulisciTela();
    void MostraCampiCaricati();
    void RiempiElencoNomi();
    void CampiBloccoPredefiniti();
    void LeggiTestata();
    void MostraTestata();
    QStringList FileImmagini() const;
    void MostraEtichettaCampo(int i);
    void StileEtichetta(int i);
    void CollegaPannello();
    bool FiltroPannello(QObject* oggetto, QEvent* evento);
    std::optional<QColor> ChiediColore(const QColor& iniziale);
    void MostraPannello(const PannelloVisuale& p);
    ElenchiPannello Elenchi() const;
    void AggiornaSelezionato();
    void SelezionaNuovoCampo(int i);
    void GeometriaNelPannello(const EtichettaTela* e);
    int CampoEvidenziato() const;
    void RiempiImmagini();
    void Anteprima(ModoAnteprima modo);

    ModelloVisuale modello_;
    CatalogoVisuale catalogo_;
    int campo_selezionato_ = 0;
    int colonna_selezionata_ = 0;
    bool caricamento_campo_ = false;
    bool caricamento_colonna_ = false;
    QString nome_caricato_; // the key of the form last loaded
    // Mouse work.
    int x_pressione_ = 0, y_pressione_ = 0;
    bool in_spostamento_ = false, in_ridimensionamento_ = false;
    char direzione_ = 0;
    UltimaPosizione ultima_;
};

// Decimal values of the designer's fields, typed with a comma or a point.
double ValoreCampo(const QLineEdit* campo);
QString TestoValore(double valore);
// A measure in centimetres as the position and size fields show it: to the
// millimetre, one decimal after the comma ("0,0", "4,0", "12,5").
QString TestoCentimetri(double cm);

} // namespace zp
