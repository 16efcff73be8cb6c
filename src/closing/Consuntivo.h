// The final balance of a period: every unit's totals rebuilt from all the
// registrations of "mc" and written into its "edi" record (fields 24 to 41).
//
// One computation serves the statement per owner and tenant, the final
// balance per table and the consolidation. It reads "edi", "spe", "tab",
// "ted", "mc" and "sd" of the current condominium and period once, computes
// in memory and rewrites each unit once, all the units in one group of
// writes (all or nothing). What the callers print or carry over is returned
// in memory as well: every unit with its totals and the previous-period
// balances of its owner and tenant (and of the previous holders), and the
// amounts that no unit received.
//
//     OpzioniConsuntivo opzioni;
//     opzioni.dividi_subentri = Check1->isChecked();
//     opzioni.avanzamento = [&] { ... one registration read ... };
//     EsitoConsuntivo esito = CalcolaConsuntivo(opzioni);
//     if (!esito.scritto) return;              // reported already, nothing changed
//     MostraAvvisiConsuntivo(esito);           // missing tables, amounts allocated to nobody
//     for (const UnitaConsuntivo& u : esito.unita)
//         for (const RigaTitolare& r : RigheTitolari(u, opzioni.dividi_subentri)) ...
//
// The per-table report does not allocate the expenses of kind 1 in the
// computation (ripartisci_spese false: fields 30, 31, 38 and 39 stay 0) and
// allocates them one table at a time with Consuntivo::RipartisciTabella.
#pragma once

#include "platform/Currency.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zp {

// The variants of the three windows that run the computation.
struct OpzioniConsuntivo {
    // Expenses of kind 1 allocated by their tables (false in the per-table
    // report, which allocates them itself table by table).
    bool ripartisci_spese = true;
    // The box "Nel caso di subentro ripartisci le spese fra attuale e
    // precedente proprietario/inquilino.": a unit that changed owner or
    // tenant splits its amounts between the previous and the new holder.
    bool dividi_subentri = true;
    // Position reported with Errore_archivi when the units cannot be
    // written (8900, or 8901 in the per-table report).
    int16_t posizione_errore = 8900;
    // Called once for every registration read (progress bar).
    std::function<void()> avanzamento;
};

// The holder a row of the statement belongs to.
enum class Titolare { Proprietario, Inquilino, PrecedenteProprietario, PrecedenteInquilino };

// One person's figures in a unit, each stored double taken as currency.
struct RigaTitolare {
    Titolare titolare = Titolare::Proprietario;
    QString codice_nominativo; // "pp" key; empty when the unit has none
    Currency saldo_precedente; // previous-period balance from "sd"
    Currency ripartite;        // expenses allocated by table
    Currency individuali;      // individual expenses
    Currency pagato;           // receipts
    Currency accrediti;        // credits
    // Previous balance + expenses - paid - credits: positive when owed by
    // the person, negative when owed to the person.
    Currency Saldo() const { return saldo_precedente + ripartite + individuali - pagato - accrediti; }
    Currency Spese() const { return ripartite + individuali; }
};

// What the final balance keeps of a unit's record, under the record's
// names: what its statements print, the holders its amounts go to, and the
// totals it rebuilds (fields 24 to 41 but 26 and 29). The unit's values in
// the tables stay with the computation (Consuntivo::ValoreTabella): the
// record's 901 values and 51 texts (some 9.6 KB) are not held for every
// unit.
struct UnitaBilancio {
    UnitaBilancio() = default;
    explicit UnitaBilancio(const DatiUnita& u);

    std::string codice_edificio;
    std::string interno;
    std::string scala;
    std::string piano;
    std::string descrizione;
    std::string codice_proprietario;
    std::string codice_inquilino;
    double numero_persone = 0.0;
    int16_t subentro_proprietario = 0;
    int16_t subentro_inquilino = 0;
    std::string data_subentro_proprietario;
    std::string data_subentro_inquilino;
    std::string codice_nuovo_proprietario;
    std::string codice_nuovo_inquilino;
    // The previous holders' individual expenses (24, 25) and receipts (27,
    // 28) are kept in these fields, as in the record.
    double preventivo_proprietario = 0.0;
    double preventivo_inquilino = 0.0;
    double straordinario_proprietario = 0.0;
    double straordinario_inquilino = 0.0;
    double ripartite_proprietario = 0.0;
    double ripartite_inquilino = 0.0;
    double individuali_proprietario = 0.0;
    double individuali_inquilino = 0.0;
    double accrediti_proprietario = 0.0;
    double accrediti_inquilino = 0.0;
    double pagato_proprietario = 0.0;
    double pagato_inquilino = 0.0;
    double ripartite_prec_proprietario = 0.0;
    double ripartite_prec_inquilino = 0.0;
    double accrediti_prec_proprietario = 0.0;
    double accrediti_prec_inquilino = 0.0;
};

// One unit after the computation.
struct UnitaConsuntivo {
    QString chiave;      // "edi" key: building "01".."99" and unit "001".."999"
    UnitaBilancio unita; // the record's fields as written back, totals included
    // Previous-period balances of the unit's owner and tenant; the "prec"
    // ones are the previous holders' (only with the split of changed units
    // and a change on that side).
    Currency saldo_precedente_proprietario;
    Currency saldo_precedente_prec_proprietario;
    Currency saldo_precedente_inquilino;
    Currency saldo_precedente_prec_inquilino;
};

// An amount (or part of one) that no unit received.
struct ImportoNonRipartito {
    QString movimento;   // "mc" key of the registration
    QString voce_spesa;  // the expense item ("" for an individual registration)
    QString edificio;    // the building whose part it is ("" for the whole amount)
    Currency importo;
    QString motivo;      // why, in words for the administrator
};

struct EsitoConsuntivo {
    // True when the units were written (or there was none to write). When
    // false the failure has been reported and "edi" is as it was.
    bool scritto = false;
    std::vector<UnitaConsuntivo> unita; // every unit of "edi", in key order
    // Amounts allocated to nobody, in the order of the registrations.
    std::vector<ImportoNonRipartito> non_ripartiti;
    Currency totale_non_ripartito;
    // Messages for the user: items whose table is no longer registered
    // ("<item>: La tabella corrispondente non risulta più registrata"), one
    // per allocation of a registration, so one per building when its amount
    // is split among the buildings.
    QStringList tabelle_mancanti;
    int registrazioni = 0; // registrations read
};

// The rows of a unit in the order the statements write them: the owner,
// the tenant, then, with the split of changed units, the previous owner and
// the previous tenant when the unit has that change. The owner and tenant
// are the new holders when a change is registered. The tenant row is always
// given; a statement decides whether an empty one is written.
std::vector<RigaTitolare> RigheTitolari(const UnitaConsuntivo& u, bool dividi_subentri);

// The 16 totals of a unit that the computation rebuilds (fields 24 to 41
// but 26 and 29): zeroed, added up and written back together.
extern const std::array<double DatiUnita::*, 16> kTotaliConsuntivo;
// The same totals in the final balance's unit, in the same order.
extern const std::array<double UnitaBilancio::*, 16> kTotaliBilancio;

// The four allocated-expense fields of one unit.
struct RipartiteUnita {
    double proprietario = 0.0;
    double inquilino = 0.0;
    double prec_proprietario = 0.0;
    double prec_inquilino = 0.0;
};

// The computation with the archives held in memory: Carica reads them once,
// Calcola builds the totals, Scrivi rewrites the units. The per-table report
// keeps the object to allocate each table's expenses without reading again.
class Consuntivo {
public:
    explicit Consuntivo(OpzioniConsuntivo opzioni);
    ~Consuntivo();
    Consuntivo(const Consuntivo&) = delete;
    Consuntivo& operator=(const Consuntivo&) = delete;

    // Reads "edi", "spe", "tab", "ted", "mc" and "sd" of the current
    // condominium and period (opened and closed here), and the
    // condominium's record from rec_condo. An archive that cannot be opened
    // is reported by Errore_archivi and read as empty; Scrivi then writes
    // nothing.
    void Carica();
    // True when Carica read every archive whole (a failure was reported).
    bool Caricato() const;
    // Zeroes the 16 totals of every unit and adds every registration into
    // them, in memory; sums the previous-period balances.
    void Calcola();
    // Rewrites every unit once, in one group; false when it failed or an
    // archive could not be read (the failure is reported, "edi" is left as
    // it was).
    bool Scrivi();

    const EsitoConsuntivo& Esito() const;
    // The result handed over without a copy of its units; the object holds
    // none afterwards.
    EsitoConsuntivo RilasciaEsito();

    // The expenses of kind 1 whose item allocates by table `numero_tabella`,
    // allocated in memory as the computation does (with its split of changed
    // units): one entry per unit of Esito().unita, in the same order.
    // Calls the progress callback once per registration.
    std::vector<RipartiteUnita> RipartisciTabella(int numero_tabella) const;

    // The tables in key order ("000" keys) with their records.
    const std::map<int, DatiTabella>& Tabelle() const;

    // The value of unit `unita` (an index into Esito().unita) in table
    // `indice` as its record holds it; 0 for an index outside 0 to 900.
    double ValoreTabella(size_t unita, int indice) const;

    // Puts `quote` (one entry per unit of Esito().unita, as RipartisciTabella
    // gives them) into the four allocated-expense fields of the units, which
    // Scrivi then stores.
    void ImpostaRipartite(const std::vector<RipartiteUnita>& quote);

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
};

// Carica, Calcola and Scrivi in one call.
EsitoConsuntivo CalcolaConsuntivo(const OpzioniConsuntivo& opzioni);

// Shows, after a run, the items whose table is missing (one message per
// allocation, style 48, title "Errore") and the amounts that no unit
// received with their sum.
void MostraAvvisiConsuntivo(const EsitoConsuntivo& esito);

// The text of the notice of the amounts allocated to nobody (empty when
// every amount found its units).
QString TestoNonRipartiti(const EsitoConsuntivo& esito);

// Days of the period from `inizio` to `fine` ("yyyymmdd"), both counted.
int GiorniPeriodo(const QString& inizio, const QString& fine);

// The previous holder's part of `quota` when the change took effect on
// `data_subentro` ("yyyymmdd", its first day belongs to the new holder):
// quota / days of the period x days before the change, as currency. A
// change date outside the period is held to it, so the part is never below
// zero nor above the share.
Currency ParteTitolarePrecedente(double quota, const QString& inizio, const QString& fine, const QString& data_subentro);

} // namespace zp
