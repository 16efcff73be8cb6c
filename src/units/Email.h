// The e-mail hand-over: every window that offers a message to a person (the
// cards, the reminders, the print forms and slips, the letters, the e-mail
// window) passes it here, and it is handed to the user's mail program in the
// way chosen in the settings (Parametri.modo_email). The program sends
// nothing itself, keeps no record of the message and does not wait for the
// mail program.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace zp {

// Subject, text and attachment of a full message.
struct ContenutoEmail {
    QString oggetto;
    QString testo;    // may hold line breaks
    QString allegato; // full path of one file, may be empty
};

// Short form: a message with only its recipient. Does nothing when the
// address is empty.
void ComposeEmail(const QString& indirizzo);
// Full form: recipient, subject, text and one attached file. Subject, text
// and attachment are always written, also when empty.
void ComposeEmail(const QString& indirizzo, const QString& oggetto, const QString& testo, const QString& allegato);

// Whether the hand-over chosen in the settings can work on this system. The
// Outlook mode cannot, nor the mail program mode without a program named:
// this says so (the message a hand-over in that mode gives) and answers
// false. A run that prepares one message per person asks
// it once, before it builds any letter or attachment, and stops on false.
bool Email_disponibile();

// A sending of several messages one after the other (the letters, the
// reminders, the forms, the e-mail window). The first message the mail
// program does not take ends it: one message says why and how many messages
// were not opened (that one and those not yet tried), and nothing more is
// handed over. A sending of one message says only why, as ComposeEmail.
class InvioEmail {
public:
    // `messaggi`: how many messages the sending means to hand over.
    explicit InvioEmail(qsizetype messaggi);

    // Hands the next message over. False when it was not taken: the
    // message has been given, the sending has ended, and the caller
    // prepares nothing more. `destinatario` names the person in that
    // message (the address when empty).
    bool Consegna(const QString& indirizzo, const ContenutoEmail& contenuto, const QString& destinatario = {});
    // A message of the sending that will not be handed over (its person
    // can no longer be read, its attachment could not be made: the caller
    // has said so); it is not counted among those not opened.
    void Salta();

    bool Interrotto() const { return interrotto_; }
    qsizetype Aperti() const { return aperti_; }

private:
    qsizetype messaggi_;
    qsizetype aperti_ = 0;
    qsizetype saltati_ = 0;
    bool interrotto_ = false;
};

// The "mailto:" link of mode 0. Every part is percent-encoded, so that "&",
// "?", "#", "%", apostrophes and line breaks in a subject or text arrive
// intact and cannot start another part of the link.
QString Collegamento_mailto(const QString& indirizzo, const std::optional<ContenutoEmail>& contenuto);

// The argument that follows "-compose" in mode 2: to='...' and, in the full
// form, subject, body and attachment. A value cannot close its quotes: an
// apostrophe in the subject, body or address becomes the typographic one (’),
// which reads the same.
QString Argomento_composizione(const QString& indirizzo, const std::optional<ContenutoEmail>& contenuto);

// Opens a link through the desktop (its registered mail handler).
// Replaceable, so tests can see what would be opened.
using ApriCollegamento = std::function<bool(const QUrl& collegamento)>;
void ImpostaApriCollegamento(ApriCollegamento apri);

} // namespace zp
