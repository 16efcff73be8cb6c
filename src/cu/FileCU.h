// The telematic file of the "Certificazione Unica 2015" (supply "CUR15"):
// fixed-length records A (supply header), B (front page), one D (payee) and
// one H (self-employment income) per certification row, and Z (counts).
// Every record is 1897 characters, then "A", CR and LF: 1900 bytes in the
// Windows-1252 code page.
#pragma once

#include "storage/CodicePagina1252.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace zp {

// A certification row: 43 text cells (cell 0 the payee's fiscal code, cells
// 1 to 42 the rest of his data and of the payment).
constexpr int kCelleRigaCU = 43;
using RigaCU = std::array<QString, kCelleRigaCU>;

enum class TipoComunicazioneCU {
    Ordinaria,    // "Comunicazione ordinaria"
    Sostitutiva,  // "Comunicazione sostitutiva"
    Annullamento, // "Comunicazione di annullamento"
};

// The header of the communication, as the window's fields hold it.
struct TestataCU {
    TipoComunicazioneCU tipo = TipoComunicazioneCU::Ordinaria;
    QString protocollo;             // protocol to replace or annul (digits)
    QString progressivo;            // progressive to replace or annul (digits)
    QString codice_fiscale;         // the withholding agent's
    QString denominazione;
    QString cognome;
    QString nome;
    QString comune;
    QString provincia;
    QString cap;
    QString indirizzo;
    QString telefono;
    QString email;
    QString codice_attivita;
    QString codice_sede;
    QString cf_rappresentante;      // the signing representative's
    QString carica;                 // the text of the role entry ("13 Amministratore di condominio")
    QString cf_societa;             // the signing company's
    QString cognome_rappresentante;
    QString nome_rappresentante;
    QString cf_intermediario;       // empty: sent by the agent himself
    int impegno = 0;                // kind of commitment: 1 or 2, 0 none chosen
    QString data_impegno;           // "dd/mm/yyyy"
    QString data_certificazione;    // "dd/mm/yyyy"

    bool ConIntermediario() const { return !cf_intermediario.trimmed().isEmpty(); }
};

// The most rows a file holds (the certification number is five digits of a
// 16-bit count).
constexpr int kMassimoRigheCU = 32766;

// ---- Records ------------------------------------------------------------------------

// Each record as text, 1900 characters with its final "A", CR and LF.
QString RecordA_CU(const TestataCU& t);
QString RecordB_CU(const TestataCU& t, int righe);
QString RecordD_CU(const TestataCU& t, const RigaCU& riga, int numero);
QString RecordH_CU(const TestataCU& t, const RigaCU& riga, int numero);
QString RecordZ_CU(int certificazioni, bool annullamento);

// The lines of the whole file, in file order.
QStringList LineeFileCU(const TestataCU& t, const std::vector<RigaCU>& righe);

// "dd/mm/yyyy" as the file writes it: day, month, year without separators.
QString DataFileCU(const QString& data);

// ---- Writing ------------------------------------------------------------------------

// The checks before the file is written, in order; the message of the first
// that fails (shown with style 48 and an empty title), or empty.
QString ControllaFileCU(const TestataCU& t, int righe);

// True when the agent's fiscal code, trimmed, passes its check: 11 digits
// with their check digit, or a personal code of 16 letters and digits with
// its check letter. Only such a code names the file.
bool CodiceFileCU(const QString& codice_fiscale);

// The file of a withholding agent: the data directory's "CU2015" folder,
// the fiscal code trimmed, ".cur". Empty for a code that fails its check,
// so that what was typed never leads the file elsewhere. The folder is the
// data directory's (the program folder's one when the data are kept there,
// as by default): beside the saved compilations, reachable from every
// workstation that shares the data, and writable where the program folder
// is not. The window shows this path and the writer uses it.
QString PercorsoFileCU(const QString& codice_fiscale);

// Writes the file whole: into a temporary file beside it, renamed over the
// old one only once every record is written, so that a failure leaves the
// earlier file (or none), never a part of one. The folder is created when
// missing. False with the reason in `errore` on failure.
bool ScriviFileCU(const QString& percorso, const TestataCU& t, const std::vector<RigaCU>& righe,
                  QString* errore = nullptr);

} // namespace zp
