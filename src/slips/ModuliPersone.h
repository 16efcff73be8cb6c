// What the windows that fill a print form for persons share: the list of
// print forms, the number of copies, the reading of the person, the PDF
// written from the visual form and the e-mail that carries it. The slip
// windows share the lists, the issue date and the choice of a person too.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <tuple>

class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace zp {

class CampoData;
struct SceltaModuliPersone;

// Texts of these windows.
inline const QString kModuloNonInserito = QStringLiteral("Non è stato inserito il modulo di stampa");
inline const QString kModuloNonIdoneo = QStringLiteral("Il modulo di stampa non è idoneo");
inline const QString kPremereOk = QStringLiteral("Premere OK per continuare");

// The print-form and copies lists of these windows: the forms
// (VociModuliStampa) with none chosen, "1" to "9" with "1" chosen.
void Riempi_moduli_e_copie(QComboBox* moduli, QComboBox* copie);
// The copies list alone: "1" to "9" with "1" chosen.
void Riempi_copie(QComboBox* copie);

// The print form, copies and issue date of the slip windows: the captions
// "Modulo di stampa", "Copie" and "Data emissione" in row 0 of `griglia`
// over the print-form list, the copies list and the date field in row 1,
// columns 0 to 2: each caption and its control, named by `nomi` in the
// same order.
using ControlliModulo = std::tuple<QLabel*, QComboBox*, QLabel*, QComboBox*, QLabel*, CampoData*>;
ControlliModulo Griglia_modulo_copie_data(QWidget* padre, QGridLayout* griglia,
                                          const std::array<const char*, 6>& nomi);

// Leaving the issue date: with `oggi_se_vuota` a date with nothing typed
// (DataNonInserita) becomes today's; a date that is not valid is reported
// (Controllo_data) and the focus goes back to the field.
void Data_emissione_lasciata(CampoData* data, bool oggi_se_vuota = false);

// The code at the position of the name chosen in `nomi`, from the hidden
// list `codici`; empty when no name of the list is chosen (nothing, or a
// text typed that is not the item at the current position).
QString Codice_nominativo_scelto(const QComboBox* nomi, const QComboBox* codici);

// The same controls with their captions on the left: "Modulo di stampa" and
// the print-form list across columns 1 to 3 of row `riga`, then "Copie"
// and its list, "Data emissione" and the date field in the row below.
void Righe_modulo_copie_data(QWidget* padre, QGridLayout* griglia, int riga, QComboBox* moduli, QComboBox* copie,
                             CampoData* data);

// The choices every print-form window for persons shares: the form, the
// copies, the issue date as shown and "Invia per email"; the window adds
// its own.
SceltaModuliPersone Scelta_modulo_copie_data(const QComboBox* moduli, const QComboBox* copie, const CampoData* data,
                                             bool email);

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

// The program's save dialog of a PDF (the preview's "Crea PDF" one): the
// path chosen, empty when cancelled. Replaceable, so tests can answer it.
using SceltaFilePdf = std::function<QString()>;
QString Scegli_file_pdf();
void ImpostaSceltaFilePdf(SceltaFilePdf scelta);

} // namespace zp
