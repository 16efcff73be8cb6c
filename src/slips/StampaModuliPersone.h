// Print forms filled with the data of owners and tenants and of the
// condominium, without due-date lines: for one person (BOLL6: printed, or a
// visual form saved as PDF files and e-mailed) and for a list of persons
// (BOLL7: printed with an optional pause before each copy, or a visual form
// written as one PDF attachment and one e-mail per person).
#pragma once

#include <QString>
#include <QStringList>

namespace zp {

// What the window chose.
struct SceltaModuliPersone {
    QString modulo;              // "Modulo di stampa": "_" + name for a visual form
    QString copie = QStringLiteral("1"); // "Copie"
    QString data_emissione;      // "Data emissione" as shown
    bool pausa = false;          // "Pausa fra bollettini " (list)
    bool pdf = false;            // "Crea PDF (solo moduli tipo 2)" (one person)
    bool email = false;          // "Invia per email"
    bool una_alla_volta = false; // "Un'email alla volta" (list)
    QString oggetto;             // "Oggetto email" (list)
    QString testo;               // "Testo email" (list)
};

// A text-grid form printed straight to the printer for each person, in
// order, each in the copies chosen: the form read first (a beep and "Il
// modulo di stampa non risulta registrato" when missing), the printer set
// up once, a person who cannot be read reported and left out. With `pausa`
// the pause comes before each copy and each copy is a print job of its own
// (a stop ends the run); otherwise each copy starts a new page of one
// document. The codes are served as the window's row `membro` of the
// field-code members says ("BOLL6", "BOLL7": the person, the issue date and
// the condominium, the unit's and the due date's codes as blanks).
void Testo_modulo_persone(const QStringList& codici, const SceltaModuliPersone& scelta, bool pausa,
                          const QString& membro);

// BOLL6 "&Stampa" for the person `codice` (nothing without a person; the
// form's checks and messages first).
void Stampa_modulo_persona(const QString& codice, const SceltaModuliPersone& scelta);

// BOLL7 "&Stampa" for the persons of the ticked lines, in list order: the
// e-mails when `scelta.email`, else the print.
void Stampa_moduli_elenco(const QStringList& codici, const SceltaModuliPersone& scelta);

// BOLL7's sending: after the form's checks the attachments of earlier runs
// are deleted; each person read gets "Temp\allegato n.pdf" (n counting the
// files made, from 1) and one e-mail with the subject, the text and that
// file. A person who cannot be read, or whose file cannot be written, is
// reported and gets no e-mail. A message the mail program does not take
// ends the sending, said once with how many were not opened. Returns the
// files written.
QStringList Invia_moduli_email(const QStringList& codici, const SceltaModuliPersone& scelta);

} // namespace zp
