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
// A text the program reads (a file, the settings, an archive) and shows in
// the box goes through the same judgement as a paste into the empty box.
//
// The pictures an HTML text names by their files are read only as plain
// files of bounded size, never waited on (a pipe, a device); a name
// relative to the document is read beside it (the document's base), never
// in the program's working folder; style sheets of other files are not
// read. What is not read shows as the mark of a missing picture.
#pragma once

#include "platform/MisuraTesto.h"

#include <QImage>
#include <QString>
#include <QTextEdit>
#include <functional>
#include <optional>

class QMimeData;
class QTextDocument;

namespace zp {

class TestoRicco : public QTextEdit {
    Q_OBJECT

public:
    explicit TestoRicco(QWidget* parent = nullptr);

    // A plain text in place of the selection (the pop-up menu's "Incolla"
    // and "Taglia"), judged as a paste is; nothing in a box read only.
    void Inserisci_testo(const QString& testo);

    // A text the program read, shown in place of the box's own, judged as a
    // paste into the empty box. Plain text, or the program's rich text
    // (TestoRtf.h). False when the box could not lay it out at a user's
    // pace (why in `giudizio`) or the rich text cannot be read: the box
    // keeps what it had.
    bool Mostra_testo(const QString& testo, GenereTesto genere = GenereTesto::Semplice,
                      GiudizioTesto* giudizio = nullptr);

    // A text kept in a record or an archive (a note), shown as Mostra_testo
    // shows it; a rich text that cannot be read as `semplice`, its plain
    // text. One the box could not show is told, as a paste refused is
    // (`cosa` says what is not shown: "La nota"), the box left empty, and
    // the text kept: until the user writes in the box, Testo_da_salvare
    // gives it back, so that the record written again keeps it. False
    // when it is not shown.
    bool Mostra_testo_salvato(const QString& testo, GenereTesto genere = GenereTesto::Semplice,
                              const QString& semplice = QString(), const QString& cosa = QStringLiteral("La nota"));
    // A text kept that the box did not show, nothing written in its place.
    bool Testo_non_mostrato() const { return non_mostrato_.has_value(); }
    // The box's plain text; or the text kept that the box did not show,
    // while nothing was written in its place.
    QString Testo_da_salvare() const;

    // The document replaced by what `carica` makes of it, laid out a piece
    // at a time as the box shows it: while it is made the cursor is out of
    // it (following the text to its end, it would have Qt lay the whole
    // document out at once), then it stands at its start. `carica` false:
    // the document left as it was, the cursor back where it stood.
    bool Ricarica(const std::function<bool(QTextDocument&)>& carica);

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

private:
    void Rifiuta(const QString& testo);

    // The text of a record the box did not show (Mostra_testo_salvato), and
    // what it is.
    std::optional<QString> non_mostrato_;
    QString cosa_non_mostrata_;
    bool mostrando_ = false;
};

// A picture file (the user's choice, or named by a document), read as a
// plain file only, never waited on, and only up to a size no picture of a
// letter comes near; null when it cannot be read.
QImage Leggi_immagine_file(const QString& percorso);

} // namespace zp
