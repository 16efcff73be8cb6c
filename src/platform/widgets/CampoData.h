// The date field of every window: "dd/mm/yyyy" typed over the mask
// "__/__/____", as wide as a date in its font. Entering the field keeps the
// date it shows; a click in a field that shows no date puts the caret on the
// day, so that typing fills the day first. A window may ask for the current
// year's preset when the user enters the field (the date shown is then
// replaced) and for today's date when the user leaves it without typing;
// the preset comes when the focus moves between the window's controls (the
// focus the field has when its window opens included, and the focus put back
// in the field while a message box was up, which the field gets as the box
// closes), today's date when the field is left for another control of its
// window but its cancel button; neither when the focus goes to or comes back
// from another window or a pop-up (the text typed stays as it is).
#pragma once

#include <QLineEdit>
#include <QString>

namespace zp {

class CampoData : public QLineEdit {
    Q_OBJECT

public:
    explicit CampoData(const QString& nome, QWidget* parent = nullptr);

    // What the field shows, the mask's blanks included ("__/__/____" when
    // empty, "__/__/2024" for a date with only its year).
    QString Testo() const { return displayText(); }
    // The date for storing: empty when no digit was typed, else as shown.
    QString Data() const;
    void ImpostaTesto(const QString& testo) { setText(testo); }

    // Entering the field shows the current year's preset "__/__/yyyy", the cursor on the day, whatever
    // it held. Off unless the window asks for it.
    void MascheraEntrando(bool si) { maschera_entrando_ = si; }
    // Leaving the field with nothing typed (DataNonInserita) puts today's date.
    void OggiUscendo(bool si) { oggi_uscendo_ = si; }

signals:
    // The user left the field for another control of its form but its
    // cancel button (after today's date was put): the same leaving as
    // SuUscita's.
    void uscito();

protected:
    void changeEvent(QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void AdattaLarghezza();
    bool maschera_entrando_ = false;
    bool oggi_uscendo_ = false;
    bool entrato_ = false;  // the field has had the focus since its window was shown
    // The field had the focus as it went to another window or a pop-up.
    bool lasciato_fuori_ = false;
};

// True when a date field shows nothing a user typed: empty, "__/__/____" or
// the current year's preset.
bool DataNonInserita(const QString& testo);

// True when the focus moves between the controls of a window (a click, the
// tab keys, the program); false when it goes to or comes back from another
// window or a pop-up.
bool FuocoTraCampi(int motivo);

// The date field of the windows, in the fixed-pitch font: it keeps its date
// when the focus comes in, and leaving it with nothing typed puts today's
// date. A window whose field shows the current year's preset on entry asks
// for it with MascheraEntrando(true).
CampoData* NuovoCampoData(const char* nome, QWidget* parent);

} // namespace zp
