// Registration of a meter or water bill: for every unit with an amount a
// registration in "mc" and a charge in "sd" on the unit's payer; for the
// whole bill the supplier's invoice (and payment) in "sf", the cash-journal
// row in "mca" with the cash totals, the account movement in "mcc" with the
// account's balance; and each unit's current reading stored as its value in
// the item's meter table, ready for the next bill. Everything is written in
// one group: all of it or nothing.
#pragma once

#include "platform/Currency.h"

#include <QString>

#include <vector>

namespace zp {

// One row of the readings grid as the registration uses it.
struct RigaRegistrazioneAcqua {
    QString unita;     // "edi" key: building "00" and unit "000"
    QString pagante;   // "pp" key of the payer followed by 1 (owner) or 2 (tenant)
    Currency attuale;  // current reading; 0 = not read, the stored reading stays
    Currency totale;   // the row's total to charge
    QString nome;      // the unit as the user knows it (NomeUnitaAcqua); empty: its key
    QString nome_pagante; // the payer's name as the grid shows it
};

enum PagamentoAcqua { PagamentoAcqua_NonPagato = 1, PagamentoAcqua_Contanti = 2, PagamentoAcqua_Conto = 3 };

struct RegistrazioneAcqua {
    QString data;                 // yyyymmdd
    QString voce;                 // the expense item (its "spe" key)
    QString descrizione;          // description of the bill
    QString fornitore;            // supplier's "ff" key; empty = none
    int pagamento = PagamentoAcqua_NonPagato;
    QString descrizione_pagamento;
    QString conto;                // "cc" key when paid from an account
    std::vector<RigaRegistrazioneAcqua> righe;
    // The supplier's and the account's names as the window shows them: the
    // bill names by them what it finds gone.
    QString nome_fornitore;
    QString nome_conto;
};

struct EsitoRegistrazioneAcqua {
    bool fatto = false;
    // Why nothing was registered, for the window to tell; empty when done,
    // when there was nothing to do, or when the refusal was told in words
    // already (the period held by another workstation's command).
    QString messaggio;
    std::vector<QString> movimenti; // "mc" keys stored, in row order
    std::vector<QString> scadenze;  // "sd" keys stored, in row order
};

// Sum of the rows' totals.
Currency TotaleBollettaAcqua(const std::vector<RigaRegistrazioneAcqua>& righe);

// Checks and writes the registration. Refused before anything is written
// when an amount is negative, when a unit with an amount has nobody to
// charge (no owner and no tenant: the message names such units), or when
// the item, the supplier, a person charged, the account or the cash totals
// cannot be read; a bill totalling 0 writes nothing and says nothing. The
// supplier, the persons charged and the account are read once each, under
// the hold of the bill's archives (before it only those the bill does not
// name), and the counters' numbers are taken only after: one deleted
// meanwhile at another workstation writes nothing, takes no number and is
// said once, in words (the message is then empty). A failed write rolls
// everything back (reported by Errore_archivi).
EsitoRegistrazioneAcqua RegistraBollettaAcqua(const RegistrazioneAcqua& r);

} // namespace zp
