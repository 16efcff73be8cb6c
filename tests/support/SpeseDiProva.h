// The expenses that the helper programs of the tests of several
// workstations register on the period of FixtureSpese: 1.25 each, dated 10
// March 2024, with the supplier "00007", paid from cash through the account
// "00001".
#pragma once

#include "expenses/Registrazione.h"
#include "storage/QRB1.h"

#include <QString>

namespace zp::test {

// The working context of a helper program: condominium "001", period "01"
// (the year 2024, in euro) of the data folder `cartella`.
inline void PeriodoDiProva(const char* cartella)
{
    cartella_dati = QString::fromLocal8Bit(cartella);
    codice_condominio = QStringLiteral("001");
    codice_gestione = QStringLiteral("01");
    inizio_gestione = QStringLiteral("20240101");
    fine_gestione = QStringLiteral("20241231");
    gestione_euro = 1;
}

// An expense by table on "Pulizia scale".
inline Registrazione SpesaTabellareDiProva(const QString& descrizione)
{
    Registrazione r;
    r.posizioni = PosizioniTabellari();
    r.importo = Currency(1.25);
    r.movimento.data = "20240310";
    r.movimento.voce_spesa = "Pulizia scale";
    r.movimento.voce_data = r.movimento.voce_spesa + r.movimento.data;
    r.movimento.descrizione = descrizione.toStdString();
    r.movimento.tipo = TipoMovimento_SpesaDaRipartire;
    r.movimento.avere = 1.25;
    return r;
}

// The expense `r` paid: the supplier's invoice with its payment, the cash
// row of 1.25 and the account movement, described "Pagamento " + descrizione.
inline void PagataDaCassaDiProva(Registrazione& r, const QString& descrizione)
{
    r.movimento.codice_fornitore = "00007";
    r.movimento.pagata = 1;
    r.fornitore = QStringLiteral("00007");
    r.pagata = true;
    r.cassa = true;
    r.descrizione_cassa = QStringLiteral("Pagamento ") + descrizione;
    r.cassa_avere = Currency(1.25);
    r.conto = QStringLiteral("00001");
    r.descrizione_conto = r.descrizione_cassa;
}

} // namespace zp::test
