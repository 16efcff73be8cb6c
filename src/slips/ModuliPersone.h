// What the windows that fill a print form for persons share: the list of
// print forms, the number of copies, the reading of the person, the PDF
// written from the visual form and the e-mail that carries it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;

namespace zp {

// Texts of these windows.
inline const QString kModuloNonInserito = QStringLiteral("Non è stato inserito il modulo di stampa");
inline const QString kModuloNonIdoneo = QStringLiteral("Il modulo di stampa non è idoneo");
inline const QString kPremereOk = QStringLiteral("Premere OK per continuare");

// The print-form and copies lists of these windows: the forms
// (VociModuliStampa) with none chosen, "1" to "9" with "1" chosen.
void Riempi_moduli_e_copie(QComboBox* moduli, QComboBox* copie);

// True for a list item that names a visual form (a leading "_").
bool Voce_modulo_visuale(const QString& voce);

// The copies of the "Copie" list: its numeric value to the nearest whole
// number (a half to the even one); 0 for an empty or non-numeric text or a
// value outside 0 to 9999.
int Copie_modulo(const QString& testo);

// Reads the person into rec_pp from the open "pp". When he cannot be read
// the read is reported (read of archive 7 at 7801), rec_pp is emptied and
// the result is false: no form is ever filled with another person's data.
bool Leggi_persona_modulo(const QString& codice);

// Writes the document of the preview window's print surface as the PDF
// file; when it cannot be written, a beep, a message naming the file, the
// person and the reason (with `email`, adding that no e-mail was prepared)
// and false: the caller hands no e-mail over for that file.
bool Scrivi_pdf_modulo(const QString& file, const QString& nominativo, bool email);

// The save dialog of a PDF ("Salva", "*.pdf", extension "pdf", an existing
// file replaced only after the dialog's question): the path chosen, empty
// when cancelled. Replaceable, so tests can answer it.
using SceltaFilePdf = std::function<QString()>;
QString Scegli_file_pdf();
void ImpostaSceltaFilePdf(SceltaFilePdf scelta);

// The hourglass while a run works.
class ClessidraModuli {
public:
    ClessidraModuli();
    ~ClessidraModuli();
    ClessidraModuli(const ClessidraModuli&) = delete;
    ClessidraModuli& operator=(const ClessidraModuli&) = delete;
};

} // namespace zp
