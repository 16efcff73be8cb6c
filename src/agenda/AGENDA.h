// "Agenda": the administrator's diary, one formatted note per day. A month
// calendar with a day scroll bar chooses the day; the editor shows its note,
// saved at every change; the notes are searched forward and backward and
// the day's note is printed.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QCalendarWidget;
class QFontDialog;
class QLineEdit;
class QScrollBar;
class QToolButton;

namespace zp {

class EditorTesto;

// The seven properties the font dialog works on; a property the selection
// mixes has no value.
struct CarattereAgenda {
    std::optional<QString> nome;
    std::optional<double> dimensione;
    std::optional<bool> grassetto;
    std::optional<bool> corsivo;
    std::optional<bool> barrato;
    std::optional<bool> sottolineato;
    std::optional<QColor> colore;
};

// "Font e colore": the font with its effects and the colour.
class DialogoCarattereAgenda : public QDialog {
    Q_OBJECT

public:
    explicit DialogoCarattereAgenda(QWidget* genitore = nullptr);
    // Puts into the dialog the properties that have a value; the others
    // keep what the dialog holds.
    void Imposta(const CarattereAgenda& carattere);
    // All seven values of the dialog.
    CarattereAgenda Valori() const;

private:
    QFontDialog* font_;
    QToolButton* colore_;
    QColor scelto_ = Qt::black;
};

class AGENDA : public QWidget {
    Q_OBJECT

public:
    explicit AGENDA(QWidget* genitore = nullptr);
    ~AGENDA() override;

    // The day under which the editor's note is saved.
    int32_t GiornoCorrente() const { return giorno_corrente_; }
    // The calendar's day.
    int32_t GiornoCalendario() const;

    // Saves the editor's note under the current day and the user.
    void registragg();
    void XPButton201_Click(); // align left
    void XPButton202_Click(); // centre
    void XPButton204_Click(); // align right
    void XPButton203_Click(); // font and colour
    void XPButton206_Click(); // print
    void XPButton207_Click(); // today
    void XPButton2012_Click(); // search forward
    void XPButton2013_Click(); // search backward

    // The properties of the selection (of the caret's position without
    // one), and their application to it.
    CarattereAgenda CarattereSelezione() const;
    void ApplicaCarattere(const CarattereAgenda& carattere);

    // For tests: answers the font dialog in place of the user (nothing:
    // cancelled).
    using RispostaCarattere = std::function<std::optional<CarattereAgenda>(const CarattereAgenda& proposto)>;
    static void ImpostaRispostaCarattere(RispostaCarattere risposta);

    QCalendarWidget* CSCalendar1 = nullptr;
    QScrollBar* HPScroll = nullptr;
    EditorTesto* RichTextBox1 = nullptr;
    QToolButton* XPButton203 = nullptr;
    QToolButton* XPButton201 = nullptr;
    QToolButton* XPButton202 = nullptr;
    QToolButton* XPButton204 = nullptr;
    QToolButton* XPButton206 = nullptr;
    QToolButton* XPButton207 = nullptr;
    QLineEdit* text1 = nullptr;
    QToolButton* XPButton2013 = nullptr;
    QToolButton* XPButton2012 = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CSCalendar1_Change();
    void MostraNota(int32_t giorno);
    // The note of `giorno` in the box: its rich text, or its plain text when
    // the rich text cannot be read; false, with the box empty, the user told
    // and the note kept as it is, when the box could not lay it out at a
    // user's pace.
    bool Mostra_testo_nota(int32_t giorno, const QString& testo_rtf, const QString& testo);
    void Allinea(Qt::Alignment allineamento);
    void Cerca(bool avanti);
    void Chiudi_gg();

    // The agenda's archive, open while the window is loaded.
    int32_t gg_ = -1;
    int32_t giorno_corrente_ = 0;
    bool caricamento_ = false;
    bool chiuso_ = false;
};

} // namespace zp
