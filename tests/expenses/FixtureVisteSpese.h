// A period with every archive a registration touches, in a temporary data
// directory, for the tests of the views, the cancellation and the virtual
// allocator: helpers write the records directly.
#pragma once

#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "shell/RegistroFinestre.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/FixturePeriodo.h"

#include <gtest/gtest.h>
#include <map>

namespace zp::test {

// Prepares an almost empty period in which each test builds just the records it needs. SetUp sets
// the period, resets the condominium record and creates the archives; the static helpers then
// write one record each, filling fixed values for whatever the caller does not pass. Movement rows
// and balances are written independently, so a test that needs them to agree must choose matching
// amounts. TearDown removes the windows and the output sheet before closing the counters archive.
class VisteSpeseTest : public FixturePeriodo {
protected:
    void SetUp() override
    {
        ImpostaPeriodo(dir, "01", "20240101", "20241231", "15/03/2024");
        // Starts from a blank record, so no unit counts remain from an earlier test; Unita adds to
        // them through ContaUnita.
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.numero_edifici = 1;
        rec_condo.nomi_edifici[1] = "Edificio A";
        // A fatal failure inside a called function returns only from that function; this macro
        // makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(CreaArchiviPeriodo({"spe", "tab", "ted", "edi", "pp", "ff", "mc", "sd", "sf", "cc",
                                                    "mcc", "cas", "mca", "fon", "mfo", "pr"}));
    }
    void TearDown() override
    {
        // The windows are looked up by name and destroyed here, so that none survives into the
        // next test. Deleting a null pointer does nothing, so a lookup that yields null needs no
        // check.
        for (const char* f : {"VISSPES", "VISSPE", "ANNSPE", "RIPVIRT"})
            delete Finestra(QLatin1String(f));
        delete Foglio::Istanza();
        ChiudiArchivio(arch_pr);
    }

    // Pads with zeros to eight digits, 12 becoming "00000012", so that keys compared as text sort
    // in numeric order.
    static QString Chiave8(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

    // A registration of "mc".
    static DatiMovimento Registrazione(int numero, int16_t tipo, const char* data, const char* descrizione,
                                       double dare, double avere)
    {
        DatiMovimento m;
        m.data = data;
        m.descrizione = descrizione;
        m.tipo = tipo;
        m.dare = dare;
        m.avere = avere;
        // The item is not set here, so this combined field holds the date after a default item. A
        // test that gives the returned copy an item must rebuild the field and store the record
        // again.
        m.voce_data = m.voce_spesa + m.data;
        Metti("mc", Chiave8(numero), m);
        return m;
    }
    // The cash account is a single record under the fixed key "1", so there is no code to pass.
    static void Cassa(double movimenti, double precedente = 0)
    {
        DatiCassa c;
        c.saldo_movimenti = movimenti;
        c.saldo_precedente = precedente;
        Metti("cas", QStringLiteral("1"), c);
    }
    // Adds the row only; the balance in "cas" stays what Cassa wrote.
    static void RigaCassa(int numero, double dare, double avere)
    {
        DatiMovimentoCassa m;
        m.data = "20240301";
        m.descrizione = "Riga di cassa";
        m.dare = dare;
        m.avere = avere;
        Metti("mca", Chiave8(numero), m);
    }
    static void Conto(const char* codice, double movimenti)
    {
        DatiContoCorrente c;
        c.descrizione = "Banca";
        c.saldo_movimenti = movimenti;
        // A fixed non-zero value makes a mix-up of the two balances visible: with movements of
        // 100, a sum that includes it gives 107.
        c.saldo_precedente = 7;
        Metti("cc", QLatin1String(codice), c);
    }
    static void RigaConto(int numero, const char* conto, double dare, double avere)
    {
        DatiMovimentoConto m;
        m.codice_conto = conto;
        m.data = "20240301";
        // Built by the record's own function from the account and the date, so m.data must be
        // assigned first.
        m.conto_data = DatiMovimentoConto::contoData(conto, m.data);
        m.descrizione = "Movimento";
        m.dare = dare;
        m.avere = avere;
        Metti("mcc", Chiave8(numero), m);
    }
    static void Fondo(const char* descrizione, double movimenti)
    {
        DatiFondo f;
        f.descrizione = descrizione;
        f.saldo_movimenti = movimenti;
        f.saldo_precedente = 3;
        // The key is the description decoded as UTF-8, so RigaFondo must be given the same text to
        // refer to this fund.
        Metti("fon", QString::fromUtf8(descrizione), f);
    }
    // Sets only the avere side; dare keeps the record's default.
    static void RigaFondo(int numero, const char* fondo, double avere)
    {
        DatiMovimentoFondo m;
        m.descrizione_fondo = fondo;
        m.data = "20240301";
        m.fondo_data = DatiMovimentoFondo::fondoData(fondo, m.data);
        m.descrizione = "Utilizzo";
        m.avere = avere;
        Metti("mfo", Chiave8(numero), m);
    }
    static void RigaFornitore(int numero, double dovuto, double pagato)
    {
        DatiScadenzaFornitore s;
        s.data = "20240301";
        s.codice_fornitore = "00001";
        // Code and date joined, here "0000120240301"; both parts must be set before this line. The
        // supplier itself is not created: a test that needs its name calls Fornitore with "00001".
        s.fornitore_data = s.codice_fornitore + s.data;
        s.descrizione = "Fattura";
        s.importo_dovuto = dovuto;
        s.importo_pagato = pagato;
        s.tipo = TipoScadenzaFornitore_Fattura;
        Metti("sf", Chiave8(numero), s);
    }
    // Every row belongs to person 00001 and unit 01001, which the test must create if the code it
    // runs looks them up. By default the row names no paid instalment and has saldata at 0.
    static DatiScadenza RigaScadenza(int numero, int16_t tipo, double addebito, double accredito,
                                     const char* rata_pagata = "", int16_t saldata = 0)
    {
        DatiScadenza s;
        s.data = "20240301";
        s.codice_nominativo = "00001";
        s.codice_unita = "01001";
        s.descrizione = "Riga";
        s.tipo = tipo;
        s.soggetto = 1;
        s.addebito = addebito;
        s.accredito = accredito;
        s.numero_rata_pagata = rata_pagata;
        s.saldata = saldata;
        Metti("sd", Chiave8(numero), s);
        return s;
    }
    static void Fornitore(const char* codice, const char* nome)
    {
        DatiFornitore f;
        f.nominativo = nome;
        Metti("ff", QLatin1String(codice), f);
    }
    // Hides the base class function of the same name and lets tipo be omitted. The qualified call
    // is essential: without it the function would call itself endlessly.
    static void Tabella(int numero, const char* descrizione, int16_t tipo = 1)
    {
        FixturePeriodo::Tabella(numero, descrizione, tipo);
    }
    // With the default percentages the owner bears the whole amount and the tenant nothing. The
    // table number is only stored, so the table has to be written separately with Tabella.
    static void Voce(const char* descrizione, int16_t tabella, int16_t tipo = 0, int16_t super = 0,
                     double proprietario = 100, double inquilino = 0)
    {
        DatiVoceSpesa v;
        v.descrizione = descrizione;
        v.numero_tabella = tabella;
        v.tipo_voce = tipo;
        v.supercondominio = super;
        v.percentuale_proprietario = proprietario;
        v.percentuale_inquilino = inquilino;
        Metti("spe", QString::fromUtf8(descrizione), v);
    }
    // A unit of building `edificio` with its values in the tables; it also
    // counts in the condominium's record.
    static DatiUnita Unita(int edificio, int numero, const char* descrizione, const char* proprietario,
                           const char* inquilino, std::map<int, double> valori)
    {
        DatiUnita u = NuovaUnita(edificio, numero, descrizione, proprietario, inquilino, valori);
        // Left over from an earlier computation: every one is cleared.
        u.ripartite_proprietario = 11;
        // The four values differ, so one that survives tells which field was not cleared: a 13 can
        // only be ripartite_prec_proprietario.
        u.ripartite_inquilino = 12;
        u.ripartite_prec_proprietario = 13;
        u.ripartite_prec_inquilino = 14;
        // Stored after the leftovers are set, so they reach the archive and not just the returned
        // copy.
        MettiUnita(u, numero);
        ContaUnita(edificio, numero);
        return u;
    }
};

} // namespace zp::test
