// The window of the program's message box. Messaggio fills the four
// messaggio_* values and shows MESSAGG modally; the window lays itself out
// from them when it is created and leaves the button pressed in
// messaggio_risposta.
#pragma once

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QString>
#include <cstdint>

class QPushButton;
class QScrollArea;

namespace zp {

// One request from Messaggio to the window and the answer back.
extern QString messaggio_testo;
extern int16_t messaggio_stile;
extern QString messaggio_titolo;    // empty: the program's title
extern int16_t messaggio_risposta;  // 0 none, 1, 6 or 7

// The program's title, shown by a message without a title of its own.
inline const QString kTitoloProgramma = QStringLiteral("Zeplano 8");

// Measures of the window for a prompt whose widest line measures w twips.
// Widths and lefts in twips; the window width is the outer one, borders
// included.
struct FasciaMessaggio {
    int larghezza_finestra;
    int label_left;
    int label_larghezza;
    int label_top;
    int command1_left;
    int command2_left;
    int command3_left;
    bool centrato;   // short prompt: the label spans the window, text centred
};
FasciaMessaggio FasciaPerLarghezza(int w_twips);

// What a style shows: one button ("OK" -> 1) or two (Command2 -> 6,
// Command3 -> 7), the button that starts with the focus, the captions of
// the two-button pair and the icon.
enum class IconaMessaggio { Avviso, Informazione, Domanda, Errore };
struct AspettoStile {
    bool due_bottoni;
    bool fuoco_su_no;        // two buttons: the focus starts on Command3
    QString caption2;        // "SI", or "OK" in style 65
    QString caption3;        // "NO", or "Annulla" in style 65
    IconaMessaggio icona;
};
AspettoStile AspettoPerStile(int16_t stile);

// The answer a user gives by pressing the button that starts with the focus
// in the other buttons' place: 1 for one-button styles, 6 for two-button
// styles. Tests use it as their default answer.
int16_t RispostaAffermativa(int16_t stile);

// The font of the window, its labels and its buttons.
QFont CarattereMessaggio();

// Width of the prompt laid out on one line in the font, in twips at the
// given dots per inch: the widest of its lines when it holds line breaks
// (carriage return, line feed or both).
int LarghezzaTestoTwips(const QString& testo, const QFont& carattere, double dpi);

// The prompt with every carriage return, line feed or pair of them made one
// line break for display.
QString TestoPerVisualizzazione(const QString& testo);

// Takes away every busy pointer a long operation left, so the user sees the
// arrow while the message is shown and afterwards.
void RipristinaPuntatore();

// Label1: the prompt, word-wrapped at word boundaries, and inside a word
// only where a single word is wider than the label (a long path is broken
// instead of cut off). Aligned to the top.
class EtichettaMessaggio : public QLabel {
    Q_OBJECT
public:
    explicit EtichettaMessaggio(QWidget* parent = nullptr);
    // Height in pixels the prompt needs at this width.
    int altezzaTesto(int larghezza) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class MESSAGG : public QDialog {
    Q_OBJECT
public:
    // Loads the window for the request in the messaggio_* values: beeps,
    // restores the pointer, sets prompt, caption, buttons, width, icon and
    // centres itself on the screen. The window, its frame included, is
    // never wider or taller than the screen's room: a prompt wider wraps in
    // a narrower window; one taller scrolls (AreaTesto: the wheel, the page
    // keys, Home and End) above its buttons, which stay on screen.
    explicit MESSAGG(QWidget* parent = nullptr);

    // Pixels for a measure in twips on this window's screen.
    int pixel(int twips) const;
    // The band chosen for the prompt; the measured width of the prompt.
    const FasciaMessaggio& fascia() const { return fascia_; }
    int larghezzaTesto() const { return larghezza_testo_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The screen's room for windows (its task bar left out).
    QRect areaSchermo() const;
    // Sizes the window, its prompt and its buttons for the prompt's band
    // and the screen's room.
    void Disponi();
    void centra();
    void premuto(int16_t risposta);

    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
    EtichettaMessaggio* label1_;
    QLabel* label2_;
    QLabel* immagini_[4];
    QScrollArea* area_testo_ = nullptr; // the prompt, when it scrolls
    QSize cornice_;                     // the frame's width and height
    FasciaMessaggio fascia_;
    int larghezza_testo_ = 0;
    double dpi_ = 96.0;
};

} // namespace zp
