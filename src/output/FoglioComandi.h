// The commands of the sheet's cell menu (the main window's menu PopMenu3),
// each on the current selection of the loaded window Foglio; with no window
// loaded they do nothing. A command that changes the sheet counts as a
// change of the user's (the window asks before discarding it).
#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace zp {

// "pop3a" to "pop3d": inserts at the selection: 1 cells moving right,
// 2 cells moving down, 3 whole rows, 4 whole columns.
void Foglio_inserisci(int16_t tipo);
// "pop3e" to "pop3h": deletes the selection: 1 the cells on the right move
// left, 2 the cells below move up, 3 whole rows, 4 whole columns.
void Foglio_elimina(int16_t tipo);
// "pop3i": tipo_misura_foglio = 1, then fogliod1, modal.
void Foglio_altezza_riga();
// "pop3l": tipo_misura_foglio = 2, then fogliod1, modal.
void Foglio_larghezza_colonna();
// fogliod1, modal, in the form `tipo_misura_foglio` already asks for.
void Foglio_misura();
// "pop3m": the widths of columns 1 to the last used one fitted to rows 1
// to the last used one.
void Foglio_larghezza_automatica();
// "pop3n": fogliod2, modal.
void Foglio_formato_numero();
// "pop3o": fogliod3, modal.
void Foglio_ordinamento();
// "pop3p": part of one row gets "Sum(...)" of it in the cell on its right,
// part of one column in the cell below; a single cell beeps; a block of
// several rows and columns is left alone; a sum that would fall beyond
// the sheet's edge beeps.
void Somma_automatica();
// "pop3r": FOGLIO2, modal.
void Foglio_impostazioni_stampa();

// Runs the command of a key of the cell menu ("pop3a" ... "pop3r"); false
// for any other key.
bool Comando_foglio(const QString& chiave);

// The entries of the cell menu in order, as key and caption; a separator
// has an empty key.
std::vector<std::pair<QString, QString>> VociMenuFoglio();

} // namespace zp
