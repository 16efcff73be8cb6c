// Who bears an individual charge or credit of a unit and how its amount is
// split between owner and tenant: the rules shared by the individual
// expenses, the individual credits and the collective individual expenses.
#pragma once

#include "expenses/Registrazione.h"
#include "platform/Currency.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QString>
#include <cstdint>

namespace zp {

// The persons of a unit at a date ("yyyymmdd", compared as text): after a
// registered change the successor from its date on, else the person
// registered. `inquilino` is empty when the unit has no tenant.
struct PagantiUnita {
    QString proprietario;
    QString inquilino;
};
PagantiUnita PagantiAllaData(const DatiUnita& unita, const QString& data);

// The owner's and the tenant's share of an amount. The owner's share is the
// amount times the owner's percentage cut down to the cent (euro) or the
// lira, computed exactly in whole cents or lire times hundredths of a
// percent; the tenant takes the remainder. Without a tenant the owner takes
// the whole amount.
struct QuoteAddebito {
    Currency proprietario;
    Currency inquilino;
};
QuoteAddebito QuoteIndividuali(Currency importo, double percentuale_proprietario, bool euro, bool con_inquilino);

// The payer kind of the registration: 1 when the owner's percentage is not
// 0, then 2 when the tenant's is not 0, then 1 again when the unit has no
// tenant; 0 when both percentages are 0.
int16_t SoggettoRegistrazione(double percentuale_proprietario, double percentuale_inquilino, bool con_inquilino);

// What an individual registration needs besides the rows it writes.
struct DatiIndividuale {
    QString data;          // "yyyymmdd"
    QString voce;          // the item's description
    QString descrizione;   // as typed
    QString codice_unita;  // "edi" key
    QString codice_edificio; // the building of a supercondominium, else empty
    QString proprietario;  // the owner's "pp" code
    QString inquilino;     // the tenant's "pp" code; empty when none counts
    // Their names as the window read them (empty: not read).
    QString nome_proprietario, nome_inquilino;
    Currency importo;
    double percentuale_proprietario = 0;
    double percentuale_inquilino = 0;
    bool euro = true;
};

// The registration of an individual expense (TipoMovimento_SpesaIndividuale
// or TipoMovimento_SpesaIndividualeCollettiva) or credit
// (TipoMovimento_AccreditoIndividuale): the "mc" record with its unit,
// person and payer kind, and the owner's and tenant's rows of the ledger
// (charges, or credits for a credit) for the shares that are not 0. The
// caller adds supplier, cash and account as its window asks.
Registrazione RegistrazioneIndividuale(const DatiIndividuale& d, int16_t tipo_movimento);

} // namespace zp
