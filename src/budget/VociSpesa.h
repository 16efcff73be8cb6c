// The rules of an expense item, written once for its registration and its
// change: the checks of "Registra" in their order and the composition of the
// record, and the texts the lists show for an item's kind.
#pragma once

#include "storage/records/DatiVoceSpesa.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace zp {

// What the window holds when "Registra" is pressed.
struct ModuloVoce {
    QString descrizione;       // as typed (trimmed when registered)
    QString categoria;         // the category list's text
    QString testo_tabella;     // the table list's text (empty: no table)
    QString codice_tabella;    // the chosen table's key "001", empty when none
    bool supercondominio = false; // "Supercondominio" selected
    bool secondo_data = false;    // "Secondo la data di registrazione" selected
    bool individuale = false;     // "Spesa individuale" checked
    bool accredito = false;       // "Accredito" checked
    double percentuale_proprietario = 0.0;
    double percentuale_inquilino = 0.0;
};

// The field a failed check sends the focus to.
enum class CampoVoce { Nessuno, Categoria, Tabella };

struct EsitoControlloVoce {
    int controllo = 0;        // 0 every check passed, else the check that failed (1 to 7)
    QString messaggio;        // empty: a beep only
    QString titolo;
    CampoVoce fuoco = CampoVoce::Nessuno;
    bool svuota_tabella = false; // the table choice is cleared
    bool ok() const { return controllo == 0; }
};

// The type of a table by its key; nothing when it cannot be read.
using TipoTabellaDa = std::function<std::optional<int16_t>(const QString& codice)>;

// The checks in their order; `con_descrizione` runs check 1 (the change
// window starts at check 2).
EsitoControlloVoce ControllaVoce(const ModuloVoce& m, const TipoTabellaDa& tipo_tabella, bool con_descrizione);

// The record of an item as the window composes it; `condominio_super` is
// the current condominium's flag (outside a supercondominium the scope is 0).
DatiVoceSpesa ComponiVoce(const ModuloVoce& m, bool condominio_super);

// tipo_voce: 1 for an individual item, plus 2 for a credit.
int16_t TipoVoceDa(bool individuale, bool accredito);

// The table column of the list of items: the table's description with the
// kind's prefix.
QString TestoTabellaVoce(int16_t tipo_voce, const QString& descrizione_tabella);

// The type of a table of the current condominium read from tab (opened and
// closed here).
std::optional<int16_t> LeggiTipoTabella(const QString& codice);

enum class EsitoCancellazioneVoce {
    Cancellata,
    Usata,  // a registration of the period names it: nothing deleted
    Cambiata, // changed or deleted meanwhile at another workstation: nothing deleted
    Errore, // an archive could not be taken or the deletion failed (reported)
};
// Deletes the expense item `descrizione` when no registration of the period
// names it, looked up under the write locks of the registrations and the
// items: a registration made on it meanwhile at another workstation keeps
// it, and none can be made until it is gone. With `mostrata` (the item as
// the window read it when chosen) it is deleted only when it still holds
// that, field by field.
EsitoCancellazioneVoce CancellaVoceSpesa(const QString& descrizione, const DatiVoceSpesa* mostrata = nullptr);

enum class EsitoScritturaVoce {
    Scritta,
    Esistente,      // a new item whose description another workstation registered meanwhile
    Mancante,       // a changed item deleted meanwhile at another workstation
    SenzaTabella,   // its table deleted meanwhile at another workstation
    Cambiata,       // a changed item changed meanwhile at another workstation
    Errore,         // reported
};
// Writes the expense item `v` (new: inserted; else rewritten, the fields no
// window shows kept as stored), under the write locks of the items and the
// tables: the item and its table `codice_tabella` (none when empty), which
// the window saw, are looked up again there, and nothing is written when
// another workstation took the description, deleted the item or deleted the
// table meanwhile; nor, for a change with `mostrata` (the item as the window
// read it when chosen), when the item no longer holds that.
EsitoScritturaVoce ScriviVoceSpesa(DatiVoceSpesa v, const QString& codice_tabella, bool nuova,
                                   const DatiVoceSpesa* mostrata = nullptr);

// What a window says of an item not written (Esistente, Mancante,
// SenzaTabella, Cambiata), with its title; empty for the others.
struct AvvisoVoce {
    QString testo;
    QString titolo;
};
AvvisoVoce AvvisoScritturaVoce(EsitoScritturaVoce esito);

} // namespace zp
