// Dates: typed and shown as "dd/mm/yyyy", stored as "yyyymmdd" (so the order
// of stored texts is the order of the dates), and "ddmmyyyy" between the two.
// "__/__/____" (or "__/__/" with the year) is the mask of a date field in
// which no date was typed.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <string_view>

namespace zp {

// Checks a typed date, without any message. A mask ("__/__/__",
// "__/__/____") or a text whose leading number is 0 or missing ("__/__/2024",
// "00/05/2010") is first emptied in the caller's variable. Then the text must
// be exactly 10 characters without "_"; the day (the first two characters),
// the month (the two from position 4) and the year (the last four) must be
// digits; the day must exist in its month (29 February in leap years only)
// and the year lie from 1901 to 2050. The characters in positions 3 and 6 are
// not examined: "01-05-2010" passes.
bool DataValida(QString& data);

// Controllo_data: DataValida with the message. On failure the beep and
// "La data inserita non è valida" (style 48, title "Errore"), followed by
// what a command's notice has to tell (Coda_rifiuto); false.
bool Controllo_data(QString& data);

// True when the typed date lies from `inizio` to `fine` (stored forms, both
// included), comparing the stored forms character by character.
bool DataNelPeriodo(const QString& data, const QString& inizio, const QString& fine);

// Data_in_gestione: true when the typed date lies inside the current period
// (inizio_gestione to fine_gestione); otherwise the beep and "La data inserita
// non è compresa nel periodo di gestione del condominio" (style 48, title
// "Errore"); false. The date's validity is Controllo_data's.
bool Data_in_gestione(const QString& data);

// The conversions between the three forms take fixed character positions
// and never check them; characters beyond the end of a short text are empty.
// "dd/mm/yyyy" -> "yyyymmdd": the last 4 characters, the 2 from position 4,
// the first 2.
QString Data_aaaammgg(const QString& data);
// "yyyymmdd" -> "ddmmyyyy": the last 2, the 2 from position 5, the first 4.
QString Data_ggmmaaaa(const QString& data);
// "ddmmyyyy" -> "dd/mm/yyyy": the first 2, "/", the 2 from position 3, "/",
// the last 4. The empty text gives "//".
QString Data_con_barre(const QString& data);

// Day serials: days counted from 30/12/1899 = 0 (01/01/1995 = 34700,
// 01/01/2015 = 42005).
int32_t SerialeData(const QDate& giorno);
QDate DataDaSeriale(int32_t seriale);

// A date as typed, "dd/mm/yyyy", and as stored, "yyyymmdd".
QString DataInTesto(const QDate& giorno);
QString DataInChiave(const QDate& giorno);

// A typed date ("dd/mm/yyyy": day, month and year digits at their positions)
// or a stored one ("yyyymmdd") read back; an invalid QDate when the text is
// not a date of the calendar.
QDate DataDaTesto(const QString& data);
QDate DataDaChiave(const QString& data);

// The day of a stored date ("yyyymmdd": eight digits) as the Julian day
// number QDate gives it, read from the bytes without making a QString or a
// QDate: for the thousands of dates a computation compares. False, with
// `giorno` untouched, for any text DataDaChiave does not read as a date.
bool GiornoDaChiave(std::string_view data, int64_t& giorno);

} // namespace zp
