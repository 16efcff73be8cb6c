// Word-processor documents on disk: the program's own format (".zwd", and
// minutes ".ver" in the folder "verbali"), rich text, HTML and plain text.
//
// Own format: a signed 32-bit little-endian document type (23 written, 20
// also read), for type 23 the 26-byte page format DatiFormatoPagina, then
// the body to the end of the file. The body is the document as rich text
// (TestoRtf.h), which keeps fonts, colours, tables, pictures and merge
// fields.
#pragma once

#include "platform/FileSpeciali.h"
#include "platform/MisuraTesto.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class QTextDocument;

namespace zp {

enum TipoDocumento : int32_t {
    TipoDocumento_senza_pagina = 20,
    TipoDocumento_con_pagina = 23,
};

enum FormatoDocumento : int16_t {
    FormatoDocumento_testo = 1,
    FormatoDocumento_proprio = 3,
    FormatoDocumento_html = 4,
    FormatoDocumento_rtf = 5,
};

// The page of a document file (26 bytes on disk, lengths in twips; note the
// height before the width).
struct DatiFormatoPagina {
    int32_t margine_sin = 0;
    int32_t margine_sup = 0;
    int32_t margine_des = 0;
    int32_t margine_inf = 0;
    int32_t altezza = 0;
    int32_t larghezza = 0;
    int16_t formato_carta = 0; // index in the page dialog's paper list
    bool operator==(const DatiFormatoPagina&) const = default;
};

constexpr int kLunghezzaFormatoPagina = 26;
constexpr int kTestaConPagina = 30;
constexpr int kTestaSenzaPagina = 4;

// The page of the editor, in twips (width before height, as the editor
// takes it).
struct PaginaDocumento {
    int32_t larghezza = 11906;
    int32_t altezza = 16837;
    int32_t margine_sin = 1440;
    int32_t margine_sup = 1440;
    int32_t margine_des = 1440;
    int32_t margine_inf = 1440;
    bool operator==(const PaginaDocumento&) const = default;
};

// The page of a file of type 20: A4, 11906 x 16837 twips, margins 1440.
PaginaDocumento Pagina_senza_formato();

// Shared state of the word processor.
extern DatiFormatoPagina formato_pagina; // page of the last type-23 file loaded or page dialog
extern QString nome_documento;           // full path of the open document, empty for a new one
extern int16_t apri_verbale;             // 1 while the minutes list opens a minute
extern QString percorso_verbale;         // the minute to open

// The 26 bytes of a page format, and back (a shorter array reads as zeros).
QByteArray Codifica_formato_pagina(const DatiFormatoPagina& f);
DatiFormatoPagina Decodifica_formato_pagina(const QByteArray& byte);

// The 30-byte head the save writes: type 23, the page with paper index 0.
QByteArray Testa_documento(const PaginaDocumento& pagina);

// Reading the head of an own-format file.
struct TestaDocumento {
    int32_t tipo = 0;
    DatiFormatoPagina formato;  // type 23 only
    PaginaDocumento pagina;     // the page the editor takes
    qsizetype corpo = 0;        // offset of the body: 30 or 4
};
enum class EsitoTesta { Letta, TipoErrato, Troncata };
// `come_verbale`: the head is read as type 23 whatever its first field says.
EsitoTesta Leggi_testa_documento(const QByteArray& dati, bool come_verbale, TestaDocumento& testa);

// Format by the name's end (last three characters upper-cased, last four for
// "HTML"): for opening anything unknown is plain text, for saving the own
// format.
int16_t Formato_apertura(const QString& nome_file);
int16_t Formato_salvataggio(const QString& nome_file);

// True when the name ends (any case) with "VER".
bool E_verbale(const QString& nome_file);

// The folder of the minutes: cartella_dati & "Verbali" (the folder of that
// name in any letter case when one exists).
QString Cartella_verbali();

// The minutes-folder rule of the save: a ".ver" name outside the minutes
// folder is moved into it under the same file name, after a question the
// user may refuse (false: nothing to save). Names of other kinds unchanged.
bool Regola_cartella_verbali(QString& percorso);

// Plain text of a file: UTF-8 when the bytes are valid UTF-8, else Windows
// code page 1252; and the text as bytes, 1252 with CR LF line ends when
// every character fits the code page, else UTF-8.
QString Testo_da_byte(const QByteArray& byte);
QByteArray Byte_da_testo(const QString& testo);

// Loading and saving a document without any window. The content of the
// document and the page change only on success. A document the editor
// could not lay out at a user's pace (MisuraTesto.h) is NonImpaginabile,
// why in `giudizio`: its size is judged before it is read, its text before
// the document is given it.
enum class EsitoFile { Fatto, NonAperto, TipoErrato, NonCaricato, NonSalvato, NonImpaginabile };
EsitoFile Carica_file_documento(const QString& nome_file, int16_t formato, bool come_verbale,
                                QTextDocument& documento, PaginaDocumento& pagina,
                                DatiFormatoPagina* letto = nullptr, GiudizioTesto* giudizio = nullptr);

// A file the user chose, whole, unless it is larger than any document the
// editor takes (Letto with `giudizio` not accepted, `dati` empty).
EsitoLettura Leggi_file_documento(const QString& percorso, QByteArray& dati, GiudizioTesto& giudizio);

// The name the editor goes by in its refusals.
inline const QString kNomeEditorTesto = QStringLiteral("ZeplanoWrite");
// The step for a document of a file: open it in its program and save it
// simpler or in parts.
QString Passo_file_non_impaginabile();
// Writes a new file beside the old one and puts it in its place only once
// complete, so a failed save leaves the old file whole; the reason of a
// failure goes in `errore`.
EsitoFile Salva_file_documento(const QString& percorso, int16_t formato, const QTextDocument& documento,
                               const PaginaDocumento& pagina, QString* errore = nullptr);

// --- File dialogs ------------------------------------------------------------------

// The common dialog of the word processor as the procedures prepare it.
struct DialogoFile {
    bool salva = false;
    QString titolo;
    QString filtro;            // "Descrizione|*.ext|..."
    int indice_filtro = 0;     // 1-based, 0 = not set
    QString nome_file;         // proposed name
    QString estensione;        // default extension, ".zwd"
    QString cartella;          // initial folder, empty = not set
    int32_t flag = 0;
};

// Shows the dialog and returns the chosen path, empty when cancelled. Tests
// install a function answering instead (nullptr: the real dialog).
QString Scegli_file(const DialogoFile& d);
void Imposta_scelta_file(std::function<QString(const DialogoFile&)> scelta);

// The procedures of the documents (messages through Messaggio).
// Apri_documento: with an empty name asks for a file (cancel: false and
// nothing changed); quotes around the name are removed; loads it.
// Scegli_file_salvataggio: the save dialog, empty when cancelled.
QString Scegli_file_salvataggio();
// The file a print on the PDF printer writes, asked with the save dialog;
// empty when cancelled.
QString Scegli_file_pdf_stampa();

} // namespace zp
