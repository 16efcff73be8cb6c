// The program's rich-text box (the notes of people, suppliers and accounts,
// the texts of e-mails and letters, the logs of the office-wide commands),
// and the base of the word processor's editor.
//
// What is pasted or dropped is judged first as a text inserted where the
// cursor is (MisuraTesto.h): its HTML when the box takes rich text, its
// plain text otherwise. What the box could not lay out at a user's pace is
// refused in one message and nothing is inserted; otherwise Qt is handed
// only the part judged (it would read a Markdown offered first even in a
// box of plain text, with whatever HTML the Markdown holds).
//
// The pictures an HTML text names by their files are read only as plain
// files of bounded size, never waited on (a pipe, a device); style sheets
// of other files are not read. What is not read shows as the mark of a
// missing picture.
#pragma once

#include "platform/MisuraTesto.h"

#include <QImage>
#include <QString>
#include <QTextEdit>
#include <functional>

class QMimeData;

namespace zp {

class TestoRicco : public QTextEdit {
    Q_OBJECT

public:
    explicit TestoRicco(QWidget* parent = nullptr);

    // A plain text in place of the selection (the pop-up menu's "Incolla"
    // and "Taglia"), judged as a paste is; nothing in a box read only.
    void Inserisci_testo(const QString& testo);

    // Who a refusal says cannot lay the text out.
    QString impaginatore = QStringLiteral("il programma");
    // How a refusal is told: the fields' error message when not set.
    std::function<void(const QString& testo)> rifiuto;

protected:
    void insertFromMimeData(const QMimeData* dati) override;
    QVariant loadResource(int tipo, const QUrl& nome) override;

    // True when the paste judged `giudizio` may go in; otherwise its
    // refusal is told, in one message.
    bool Incollabile(const GiudizioTesto& giudizio);
};

// A picture file (the user's choice, or named by a document), read as a
// plain file only, never waited on, and only up to a size no picture of a
// letter comes near; null when it cannot be read.
QImage Leggi_immagine_file(const QString& percorso);

} // namespace zp
