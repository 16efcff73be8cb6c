// What the suppliers' windows share: the lists of suppliers with their
// hidden list of codes, the reload of a list on Ctrl+A, the lists of rows
// in fixed-pitch type, the grid of a report, and the tabs and fields of a
// supplier in the registration and change windows.
#pragma once

#include "platform/widgets/CampoData.h"
#include "platform/widgets/TestoRicco.h"
#include "storage/records/DatiFornitore.h"
#include "treasury/FinestraTesoreria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>

namespace zp {

// A caption named and written as given.
QLabel* EtichettaFornitori(const char* nome, const QString& testo, QWidget* genitore);

// Every supplier's name in `nomi` and, at the same position, his code in
// `codici`, in name order; nothing chosen.
void RiempiListaFornitori(QComboBox* nomi, QComboBox* codici);
// The code of the supplier chosen in `nomi`; empty when the text names
// none of the items.
QString FornitoreScelto(const QComboBox* nomi, const QComboBox* codici);
// The code of the supplier a command is for: empty when the text of `nomi`
// is empty (the command does nothing) or names no supplier (the user told
// "Il fornitore inserito non risulta registrato", the focus to the list).
QString FornitoreDelComando(QComboBox* nomi, const QComboBox* codici);
// A command refused because the supplier chosen (named `nome`) was changed
// or deleted at another workstation since the list was made: `testo` (its
// "%1" the name) is shown and the list is made again, as the suppliers are
// now.
void AvvisaFornitoreCambiato(const QString& nome, const QString& testo, QComboBox* nomi, QComboBox* codici);

// Runs `azione` when Ctrl+A (character code 1) is typed in `lista`.
void RicaricaConCtrlA(QComboBox* lista, std::function<void()> azione);

// A list of lines in fixed-pitch type; `multipla`: several lines may be
// selected at once.
QListWidget* ListaRigheFornitori(const char* nome, QWidget* genitore, bool multipla);

// A read-only grid with one heading row: headings, widths in twips and
// alignment (true: right).
struct ColonnaGriglia {
    QString intestazione;
    int twips = 0;
    bool destra = false;
};
QTableWidget* GrigliaFornitori(const char* nome, const std::vector<ColonnaGriglia>& colonne, QWidget* genitore);
// Appends a row of texts, each aligned as its column.
void AggiungiRigaGriglia(QTableWidget* griglia, const std::vector<ColonnaGriglia>& colonne, const QStringList& celle);

// Copies a grid, its heading row included, to the built-in spreadsheet (or
// the external program) as texts: grid row r to sheet row r + 1, column c
// to c + 1. Returns the sheet's last row.
int GrigliaNelFoglio(const QTableWidget* griglia);

// The fields of a supplier on the tabs "Anagrafica", "Note" and "Dati per
// r.a." of the registration and change windows.
struct CampiFornitore {
    QTabWidget* TabPro1 = nullptr;
    QLineEdit* Text1 = nullptr;  // name
    QLineEdit* Text2 = nullptr;  // address
    QLineEdit* text3 = nullptr;  // town
    QLineEdit* Text4 = nullptr;  // province
    QLineEdit* Text5 = nullptr;  // postal code, digits only
    QLineEdit* Text6 = nullptr;  // VAT number or fiscal code
    QLineEdit* text7 = nullptr;  // telephone
    QLineEdit* Text8 = nullptr;  // fax
    QLineEdit* text9 = nullptr;  // e-mail
    CampoImporto* text10 = nullptr; // previous-period balance
    TestoRicco* RichTextBox1 = nullptr;
    QCheckBox* Check1 = nullptr; // natural person
    QLineEdit* Text204 = nullptr; // surname
    QLineEdit* Text205 = nullptr; // first name
    CampoData* text201 = nullptr; // birth date
    QLineEdit* text202 = nullptr; // birth town
    QLineEdit* text203 = nullptr; // birth province
    QRadioButton* Option1 = nullptr; // "M"
    QRadioButton* Option2 = nullptr; // "F"
};
CampiFornitore CreaCampiFornitore(QWidget* finestra);
// The supplier the fields show: a birth date left as the bare mask is
// empty, and so is the sex when neither option is selected.
DatiFornitore DatiCampiFornitore(const CampiFornitore& campi);
void MostraCampiFornitore(const CampiFornitore& campi, const DatiFornitore& f);
// Every field emptied, the first tab shown.
void AzzeraCampiFornitore(const CampiFornitore& campi);

// Beep and a message of style 48 with an empty title.
void AvvisoFornitori(const QString& testo);

} // namespace zp
