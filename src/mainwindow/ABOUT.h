// The about box: the program's title, version and executable, the legal
// notice and the author, and four pictures that act as links: the help, a
// mail to the support service, the update over the Internet and a mail with a
// suggestion. The menu command "z1" opens it modally; "OK" closes it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QString>
#include <QUrl>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace zp {

// The addresses of the maker's support and suggestion services.
inline const QString kIndirizzoAssistenza = QStringLiteral("assistenza@dorvane.it");
inline const QString kIndirizzoSuggerimenti = QStringLiteral("suggerimenti@dorvane.it");

// A "mailto:" link to indirizzo with the subject and, when given, the body.
// Subject and body are percent-encoded whole, so no character of theirs
// ("&", "?", "#", "+", "%", line breaks) can end them or add a field.
QUrl Link_email(const QString& indirizzo, const QString& oggetto, const std::optional<QString>& corpo);

// The two mail links of the about box, handed to the user's mail program;
// when none answers nothing is shown.
void Email_assistenza();
void Email_suggerimento();

// A picture of the about box that acts as a link: the pointer becomes a hand
// over it and a click with the left button emits cliccata.
class ImmagineLink : public QLabel {
    Q_OBJECT

public:
    explicit ImmagineLink(QWidget* parent = nullptr);

signals:
    void cliccata();

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    bool premuta_ = false;
};

class ABOUT : public QDialog {
    Q_OBJECT

public:
    explicit ABOUT(QWidget* parent = nullptr);

    // The click handlers of the pictures and of the button.
    void Image1_Click(); // help
    void Image2_Click(); // Email_assistenza
    void Image3_Click(); // update
    void Image4_Click(); // Email_suggerimento
    void command1_Click();

    // The help file opened by Image1: "condo.chm" in the program folder on
    // "Vista", "condo.HLP" on any other system name.
    static QString File_guida();

private:
    QLabel* Etichetta(const char* nome, const QString& testo, int left, int top, double punti);

    ImmagineLink* image1_ = nullptr;
    ImmagineLink* image2_ = nullptr;
    ImmagineLink* image3_ = nullptr;
    ImmagineLink* image4_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
};

} // namespace zp
