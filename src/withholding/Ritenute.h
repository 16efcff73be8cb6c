// Withholding tax on supplier payments: the computations of the two
// registration forms, the registration and cancellation of a withholding
// under the current procedure (archive "Kra", records DatiRitenutaCU) and
// the previous one (archive "mra", records DatiRitenuta), the lists of the
// views and cancellation windows, the yearly summary per supplier and the
// rows and lines of the yearly certificates.
//
// Both procedures number their registrations from the one counter "mra" of
// the period's counters archive, under its record lock: a number is never
// issued twice, even between workstations.
#pragma once

#include "platform/Currency.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiRitenuta.h"
#include "storage/records/DatiRitenutaCU.h"
#include "treasury/RigheTesoreria.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zp {

class FoglioModello;

// Positions of the archive error reports of the withholding windows.
namespace errori_ritenute {
constexpr int16_t LetturaContatore = 8109;
constexpr int16_t ScritturaContatore = 8110;
constexpr int16_t Inserimento = 8852;
constexpr int16_t Cancellazione = 8539;
} // namespace errori_ritenute

// ---- Computations -----------------------------------------------------------------

// The taxable amount of the current procedure: the gross amount less the
// sums not subject by agreed regime and the other sums not subject, in
// double arithmetic, without rounding.
double ComputeTaxable(double lordo, double non_soggette_regime, double altre_non_soggette);

// The withholding of the previous procedure: taxable amount times rate over
// 100, brought into the currency type (x); in lire the whole lire, halves
// upwards (floor of x + 0.5); in euro the cents, halves upwards (floor of
// 100 × (x + 0.005), over 100).
Currency ComputeWithholding(double imponibile, double aliquota, bool euro);

// The amount paid: taxable amount plus the amount not subject less the
// withholding, in double arithmetic, without rounding.
double ImportoCorrisposto(double imponibile, double non_soggetto, double ritenuta);

// ---- Registration ----------------------------------------------------------------------

enum class EsitoRitenuta {
    Registrata,     // inserted under `chiave`
    NumeroNonPreso, // the counter "mra" could not be locked, read or written: nothing written
    NonInserita,    // the number was taken but the insert failed: nothing written
    // No supplier code, or a supplier no longer registered (deleted
    // meanwhile at another workstation): nothing written, the user told.
    FornitoreMancante,
};

struct RisultatoRitenuta {
    EsitoRitenuta esito = EsitoRitenuta::NonInserita;
    QString chiave; // the number taken, 8 digits (empty when none was)
};

// Takes the next number of "mra" and inserts the registration under it into
// "Kra" (created when the condominium has none yet). fornitore_data is set
// from the supplier code and the date. The supplier is read once, under the
// hold of the archive, taken with the suppliers' "ff" (before it only when
// `nome_fornitore` is empty), and the number is taken only after: a
// supplier code empty or no longer registered writes nothing and takes no
// number (FornitoreMancante, said in words naming him by `nome_fornitore`,
// the name the window shows). The insert is not retried: its key found
// taken (a registration written past the counter) is told in words, in one
// box (Testo_chiavi_occupate), every other failure through the archive
// error box; nothing is written then, and the number of a failed insert
// stays unused.
RisultatoRitenuta RegistraRitenutaCU(DatiRitenutaCU dati, const QString& nome_fornitore = QString());
// The same for a registration of the previous procedure, into "mra".
RisultatoRitenuta RegistraRitenuta(DatiRitenuta dati, const QString& nome_fornitore = QString());

// ---- Reading ------------------------------------------------------------------------------

struct RegistrazioneCU {
    QString chiave; // 8 digits
    DatiRitenutaCU dati;
};
struct RegistrazioneRitenuta {
    QString chiave;
    DatiRitenuta dati;
};

// The registrations dated from `da` ("yyyymmdd") on, in date order (the
// date index of the archive). The archive is opened and closed here; "Kra"
// is created empty when missing, a missing "mra" is reported and gives none.
std::vector<RegistrazioneCU> RitenuteCUDallaData(const QString& da);
std::vector<RegistrazioneRitenuta> RitenuteDallaData(const QString& da);

// Every supplier of the period's "ff" by code, from one reading of the
// archive (opened and closed here).
std::unordered_map<std::string, DatiFornitore> FornitoriPerCodice();
// The supplier's name, or empty when the code is not in the map.
QString NomeFornitore(const std::unordered_map<std::string, DatiFornitore>& fornitori, const std::string& codice);

// ---- Cancellation ---------------------------------------------------------------------------

// The list lines of the cancellation windows. Current procedure, 105
// characters: date, blank, name in 30, taxable amount and withholding each
// right-aligned in 13 ("###,##0.00"), 30 blanks, the 8-digit number.
// Previous procedure, 92 characters: date, blank, name in 30, the
// withholding in 13 (the period's currency), 30 blanks, the number. A figure
// wider than its column is printed whole and the line grows: the number is
// always its last 8 characters.
QString RigaAnnullamentoCU(const RegistrazioneCU& r, const QString& nome);
QString RigaAnnullamento(const RegistrazioneRitenuta& r, const QString& nome, bool euro);
QString IntestazioneAnnullamentoCU();
QString IntestazioneAnnullamento();
// The registration number of a list line is its last 8 characters:
// ChiaveRigaAnnullamento (treasury/RigheTesoreria.h).

enum class EsitoCancellazione {
    Cancellata,
    Cambiata, // no longer the registration listed (deleted, changed, or another one under its number): nothing done
    Errore,   // the deletion failed (reported)
};
// Deletes the registration as the list showed it: read again under its
// archive's write lock, it is deleted only when it is still the one listed,
// field by field.
EsitoCancellazione CancellaRitenuta(const RegistrazioneCU& elencata);
EsitoCancellazione CancellaRitenuta(const RegistrazioneRitenuta& elencata);

// ---- Views ------------------------------------------------------------------------------------

// The rows of a view: the cell texts of each row, and the withholdings'
// total in the currency type.
struct VistaRitenute {
    std::vector<QStringList> righe;
    Currency totale;
};

// The current procedure's registrations from `da` to `a` ("yyyymmdd", both
// included), of the causale `causale` only unless it is empty ("L" and "L1"
// told apart). Nine cells a row: date, supplier, causale, gross, not
// subject by regime, other not subject, their code, taxable, withholding;
// amounts "###,##0.00" whatever the currency.
VistaRitenute VistaRitenuteCU(const QString& da, const QString& a, const QString& causale);
QStringList IntestazioniVistaCU();

// The previous procedure's registrations from `da` on. Eight cells a row:
// date, supplier, taxable, rate, withholding, not subject, paid, causale;
// amounts in the period's currency.
VistaRitenute VistaRitenutePrecedenti(const QString& da, bool euro);
QStringList IntestazioniVista();
// The total of a view as shown under it.
QString TotaleVista(Currency totale, bool euro);

// The number a formatted amount text stands for, read with the Italian
// separators ("1.234,50" -> 1234.5); 0 for an empty text.
double NumeroDaImporto(const QString& testo);

// The current procedure's view into the sheet: the heading row and the
// rows from sheet row 1, texts but for the amounts, which go as numbers;
// the amount columns take "#.##0,00". `righe` starts with the headings.
void VistaCUNelFoglio(const std::vector<QStringList>& righe, FoglioModello& foglio);
// The previous procedure's view: every cell as text.
void VistaNelFoglio(const std::vector<QStringList>& righe, FoglioModello& foglio);

// ---- Yearly summary ------------------------------------------------------------------------------

// Whether a stored date "yyyymmdd" belongs to the year typed: its first four
// characters equal the year's text.
bool DataDellAnno(const std::string& data, const QString& anno);

struct SommeRitenute {
    Currency corrisposto;
    Currency non_soggetto;
    Currency imponibile;
    Currency ritenute;
    void Aggiungi(const DatiRitenuta& r);
    void Aggiungi(const SommeRitenute& s);
};

// The year's sums of every supplier, from one reading of "mra" open on
// `handle` in primary-key order.
std::unordered_map<std::string, SommeRitenute> SommePerFornitore(int32_t handle, const QString& anno);

struct RigaRiepilogo {
    QString codice;
    DatiFornitore fornitore; // a birth date left as the empty mask is empty
    SommeRitenute somme;
};
struct RiepilogoRitenute {
    std::vector<RigaRiepilogo> righe; // suppliers in the order given, withholding not zero
    SommeRitenute totali;
};

// The yearly summary of the suppliers given (codes, in name order): each
// with a non-zero withholding sum in the year gets a row. Reads "ff" and
// "mra" once each (opened and closed here). A code no longer in "ff" gets
// no row.
RiepilogoRitenute RiepilogoAnnuale(const QString& anno, const std::vector<QString>& codici);
// Fills the sheet: headings in row 1 (bold Arial 10), supplier rows from row
// 3, the totals row, its top border, the number format of the period and
// the fitted widths.
void RiepilogoNelFoglio(const RiepilogoRitenute& riepilogo, bool euro, FoglioModello& foglio);

// ---- Certificates ------------------------------------------------------------------------------------

struct RigaCertificazione {
    QString data; // "dd/mm/yyyy"
    QString causale;
    Currency imponibile;
    Currency aliquota;
    Currency ritenuta;
    Currency non_soggetto;
    Currency corrisposto;
};

// Every supplier's rows of the year, in date order, from "mra" open on
// `handle`: the year's registrations alone, read along its date index.
std::unordered_map<std::string, std::vector<RigaCertificazione>> RigheCertificazioni(int32_t handle,
                                                                                      const QString& anno);

// A row of the certificate, 99 characters when every figure fits its
// column: date, blank, causale in 30, blank, taxable in 12, two blanks, rate
// in 5 ("#0.00"), withholding in 12, blank, not subject in 12, blank, paid
// in 12. A wider figure is printed whole and moves the rest to the right.
QString RigaCertificazioneTesto(const RigaCertificazione& r, bool euro);
// The totals line under the rows' columns.
QString RigaTotaliCertificazione(const RigaCertificazione& totali, bool euro);

struct LineaCertificazione {
    QString testo;
    bool grassetto = false;
};

// Every line of a supplier's certificate, from the condominium's name to
// the five note lines.
std::vector<LineaCertificazione> TestoCertificazione(const DatiCondominio& condominio, DatiFornitore fornitore,
                                                     const std::vector<RigaCertificazione>& righe,
                                                     const QStringList& note, bool euro);

// Prints the lines as one document on the preview window's print surface
// (margins, orientation, font and size of the settings); with `anteprima`
// the preview is shown modally, else it goes to the printer.
bool StampaCertificazione(const std::vector<LineaCertificazione>& linee, bool anteprima);

} // namespace zp
