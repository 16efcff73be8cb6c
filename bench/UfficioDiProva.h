// An office as the benchmarks build it: condominium "001" made by the
// program's own commands (its persons and suppliers written in its first
// period, carried by the openings of the periods "02" and "03", its dues and
// supplier invoices written in the last one), the others copies of its
// files under their own codes, each with its record in the registry.
#pragma once

#include "condominium/CreaCondominio.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace prova::ufficio {

inline constexpr int kPersone = 20;
inline constexpr int kRatePersona = 12;
inline constexpr int kFornitori = 10;
inline constexpr int kFattureFornitore = 10;
inline const QString kPrimo = QStringLiteral("001");
inline const QString kUltima = QStringLiteral("03");
inline const std::string kVoce = "Pulizia scale";

// The data of condominium "001" as the creation window gives them.
zp::DatiNuovoCondominio NuovoCondominio();

// The globals of condominium "001" at period `gestione` of the folder
// `cartella`, its registry open under arch_condo and its counters under
// arch_pr, as the choice of a condominium leaves them.
void Scegli(const QString& cartella, const QString& gestione);

// The next period of the one in use, running through the year `anno`,
// opened by the program.
bool ProssimaGestione(const QString& anno);

// Condominium "001" made by the program in the data folder `cartella`
// (the initial archives made first).
bool PrimoCondominio(const QString& cartella);

// The names of the archive files of condominium "001" in `cartella`.
QStringList FilePrimo(const QString& cartella);

// Condominium `numero` in `a` as a copy of the files `file` of "001" in
// `da`, with its record in the registry (open under arch_condo) named
// "Condominio <code>".
bool Copia(const QString& da, const QStringList& file, const QString& a, int numero);

// Condominiums `da` to `a` in `cartella` as copies of "001" there (Copia;
// the registry open under arch_condo); false, with a line on stderr, when
// one could not be made.
bool Copie(const QString& cartella, int da, int a);

// Now, in milliseconds of the steady clock.
double Adesso();

// The median of `v` (0 when empty).
double Mediana(std::vector<double> v);

// The kernel's default limits of open files, soft 1024 and hard 4096
// (never raised when they are lower): a command that kept a file open per
// archive fails under them.
void LimitiPredefiniti();

// Every entry of the zip `zip` written into the folder `cartella` (ending
// with its separator) as a new file of its name, each synced as it is
// written with `ogni_file`; false when one could not be.
bool EstraiZip(const QString& zip, const QString& cartella, bool ogni_file);

} // namespace prova::ufficio
