// A compilation of the CU window saved to be taken up again: the header
// file ".cug" (26 lines: the communication's kind, its header fields and the
// positions chosen in the two header lists) and the rows file ".cu1" (44
// lines a row: the 43 cells and an empty one), both in the data directory's
// "CU2015/Dati", named after the agent's fiscal code as typed, in the
// Windows-1252 code page with CR LF line ends.
#pragma once

#include "cu/FileCU.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zp {

struct CompilazioneCU {
    TestataCU testata;       // `carica` and `impegno` follow the two positions below
    int voce_carica = 13;    // position chosen in "Codice carica", -1 none
    int voce_impegno = -1;   // position chosen in the list of the commitment, -1 none
    std::vector<RigaCU> righe;
};

QString CartellaCompilazioniCU();

// The lines of the two files.
QStringList LineeTestataCU(const CompilazioneCU& c);
QStringList LineeRigheCU(const std::vector<RigaCU>& righe);

// Saves under `nome` (the fiscal code as typed). Each file is written whole
// or not at all (a temporary file renamed over the old one), and when the
// second cannot be written the first is put back as it was. Empty on
// success, else the file and the reason: a name that is not a file's name
// (a path separator in it) is refused before anything is written.
QString SalvaCompilazioneCU(const QString& nome, const CompilazioneCU& c);

// Reads a saved compilation. Both files are read and checked (26 header
// lines; whole rows of 44 lines) before anything is handed back: false,
// with `c` untouched, when either is missing or damaged. Something else
// than a plain file at either name (a named pipe, a socket, a folder, a
// link) is never waited on nor followed: false, the message naming it in
// `motivo`.
bool ApriCompilazioneCU(const QString& nome, CompilazioneCU& c, QString* motivo = nullptr);

// The names of the saved compilations, by name.
QStringList CompilazioniSalvateCU();

} // namespace zp
