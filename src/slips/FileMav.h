// The MAV collection file for the bank: fixed-width records of 120
// characters, each followed by CR LF, one byte per character in the
// Windows-1252 code page. One record "IM" heads the file; every MAV takes
// seven records ("14" amount and due date, "20" creditor, "30" debtor,
// "40" debtor's address, "50" reason, "51" instalment number, "70" closing)
// sharing its progressive number; one record "EF" with the counts and the
// total closes it.
#pragma once

#include "platform/Currency.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zp {

constexpr int kLunghezzaRecordMav = 120;
// The most instalments one file takes.
constexpr int kMassimoRateMav = 10000;

// The bank data as the user typed them.
struct BancaMav {
    QString sia;      // "Codice SIA:"
    QString abi;      // "Codice ABI:"
    QString cab;      // "Codice CAB:"
    QString supporto; // "Nome supporto:"
};

// One instalment of the file with its person, as read from the ledger.
struct RataMav {
    QString chiave;            // its key in "sd", eight figures
    DatiScadenza scadenza;
    // What its MAV asks: the amount still owed, its charge less what was
    // paid on it (down payments); none for a charge that is no amount of
    // the currency type.
    std::optional<Currency> dovuto;
    // Its person, shared by the instalments of that person; none when it
    // could not be read.
    std::shared_ptr<const DatiNominativo> persona;
    bool persona_trovata = true; // false: its person could not be read

    // The person, or an empty one.
    const DatiNominativo& Persona() const;
};

// An instalment left out of the file and why.
struct RataEsclusa {
    int posizione = 0; // in the list given, from 0
    QString motivo;
};

struct ContenutoFileMav {
    QByteArray dati;                  // the file's bytes: every record, 120 bytes, then CR LF
    std::vector<int> scritte;         // positions in the list of the MAVs written, in file order
    std::vector<int64_t> importi;     // the amount of each MAV written, in the amount unit
    std::vector<RataEsclusa> escluse; // instalments left out
    int64_t totale = 0;               // total of the record "EF": sum of the amounts written

    // The records, each as its 120 characters.
    QStringList Record() const;
};

// A bank code typed: its numeric value read as far as it forms a number,
// blanks ignored, rounded to a whole number; empty, non-numeric or negative
// texts count as 0. Five figures.
QString CodiceBancaMav(const QString& testo);

// The amount of a record "14": in a euro period the amount due times 100
// rounded to whole cents, in a lira period rounded to whole lire (halves
// away from zero). No value for an amount below zero or one with more than
// 13 figures.
std::optional<int64_t> ImportoMav(Currency importo, bool euro);
// The same for an amount as stored; no value also for one that is no
// amount of the currency type.
std::optional<int64_t> ImportoMav(double addebito, bool euro);

// "dd/mm/yyyy" -> "ddmmyy".
QString DataCreazioneMav(const QString& data);

// The records. `data_creazione` is "ddmmyy"; `progressivo` counts the MAVs
// of the file from 1.
QString RecordIM(const BancaMav& banca, const QString& data_creazione, bool euro);
QString Record14(const BancaMav& banca, int progressivo, const DatiScadenza& scadenza, int64_t importo, bool euro);
QString Record20(int progressivo, const DatiCondominio& condominio);
QString Record30(int progressivo, const DatiNominativo& persona);
QString Record40(int progressivo, const DatiNominativo& persona);
QString Record50(int progressivo, const DatiScadenza& scadenza);
QString Record51(int progressivo, const QString& chiave);
QString Record70(int progressivo);
QString RecordEF(const BancaMav& banca, const QString& data_creazione, int mav, int64_t totale, bool euro);

// The whole file for the instalments in the order given, each MAV asking
// what its instalment still owes (`dovuto`). An instalment whose person
// could not be read, whose amount is below zero or has more figures than
// its field (or none), or that would take the total past its 15 figures is
// left out (listed in `escluse`) and does not count: the progressive
// numbers, the counts and the total are those of the MAVs written.
ContenutoFileMav CompilaFileMav(const BancaMav& banca, bool euro, const DatiCondominio& condominio,
                                const std::vector<RataMav>& rate, const QString& data_creazione);

// The bytes of records in the file's code page, each followed by CR LF.
QByteArray DatiFileMav(const QStringList& record);

// Writes the bytes into the file, through a temporary file beside it that
// replaces the old one only once complete: a failure leaves the earlier file
// (or none). False with the system's description of the failure in
// `errore`.
bool ScriviFileMav(const QString& percorso, const QByteArray& dati, QString* errore = nullptr);

} // namespace zp
