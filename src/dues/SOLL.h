// SOLL "Stampa lettera di sollecito pagamenti": reminder letters to one
// person or to every person with dues still to pay up to a date, printed or
// turned into PDF files handed to the mail program.
#pragma once

#include "dues/Morosita.h"
#include "platform/widgets/TestoRicco.h"
#include "treasury/FinestraTesoreria.h"
#include "treasury/RigheTesoreria.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <array>
#include <map>

namespace zp {

struct DatiNominativo;
struct DatiUnita;
class InvioEmail;

// A detail line of a letter: 10 blanks, the date, the amount still due
// right-aligned in 12 (never cut), a blank, the description in 41; with
// `unita`, the staircase (6), the floor (6) and the interior.
QString RigaSollecito(const ScadenzaSollecito& s, const DatiUnita* unita);

// What a letter needs besides the person and the dues.
struct TestoSollecito {
    std::array<QString, 12> righe; // the user's twelve lines
    QString data_lettera;          // as typed
    bool con_unita = false;        // the units' references in the table
};

// The letter of a person: heading, condominium, date, addressee, the twelve
// lines and the table of every due with its total (the sum of the lines).
// `unita` gives the unit of each due by its code (a missing one leaves its
// columns blank).
Documento LetteraSollecito(const DatiNominativo& persona, const std::vector<ScadenzaSollecito>& scadenze,
                           const TestoSollecito& testo, const std::map<std::string, DatiUnita>& unita);

// The total of a letter.
Currency TotaleSollecito(const std::vector<ScadenzaSollecito>& scadenze);

// The PDF file of a letter: the single letter's ("Sollecito pagamento.pdf"),
// or the numbered one of a general run, in this run's folder of attachments
// (Cartella_allegati).
QString FileSollecito(int numero = 0);
// Deletes every numbered letter file left by an earlier general run.
void CancellaPdfSolleciti();

class SOLL : public FinestraTesoreria {
    Q_OBJECT

public:
    SOLL();
    std::array<QLineEdit*, 13> Testo{}; // elements 1 to 12
    CampoData* text3 = nullptr;         // "Data lettera:"
    CampoData* text2 = nullptr;         // "Scadenze fino al:"
    QRadioButton* Option1 = nullptr;    // "Singolo condomino:"
    QComboBox* combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    QRadioButton* Option2 = nullptr;    // "Generale"
    QCheckBox* Check1 = nullptr;        // "Anteprima di stampa"
    QCheckBox* check2 = nullptr;        // "Stampa   riferimento unità"
    QCheckBox* Check3 = nullptr;        // "Invia per email"
    QCheckBox* Check9 = nullptr;        // "Un'email alla volta"
    QLineEdit* text9 = nullptr;         // "Oggetto email"
    TestoRicco* TextBox1 = nullptr;      // "Testo email"
    QPushButton* command1 = nullptr;    // "OK"
    QPushButton* Command2 = nullptr;    // "&Annulla"

    void Option_Click();
    void Check1_Click();
    void Check3_Click();
    void text2_LostFocus();
    void text3_LostFocus();
    void command1_Click();

private:
    // One letter done: printed (or previewed), or turned into `file` and
    // handed to the mail program through `invio` (which tells whether the
    // mail program took it). False when the printer did not take it or none
    // was chosen (the print has said why), or when its PDF could not be
    // written.
    bool Consegna(const Documento& lettera, const DatiNominativo& persona, const QString& file, InvioEmail* invio);
    void SalvaTesti(bool email);
};

} // namespace zp
