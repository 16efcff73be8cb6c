// A period with the ledger, the registrations and the treasury archives in a
// temporary data directory, with two persons, two units and two accounts.
#pragma once

#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace zp::test {

// Builds an archive directory for one period before a test runs, and gives the tests short ways to
// write records, read them back and list them. SetUp first points the program's global settings at
// the temporary directory, because NomeArchivio is called right after and the engines under test
// take no directory argument. Then it creates the empty archives, sets the key counters to zero
// and stores the basic records. The helpers open and close an archive on every call, while arch_pr
// stays open from SetUp to TearDown.
class FixtureScadenze : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        inizio_gestione = QStringLiteral("20240101");
        fine_gestione = QStringLiteral("20241231");
        gestione_euro = 1;
        data_oggi = QStringLiteral("15/03/2024");
        maschera_data = QStringLiteral("__/__/2024");
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        for (const char* b : {"sd", "pp", "edi", "cc", "mcc", "cas", "mca", "mc", "pr", "spe"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        // A new row takes the counter plus one, so 0 makes the first key 00000001. Metti does not
        // move the counters: a test that stores rows under fixed keys sets the counter itself when
        // the next key matters.
        for (const char* c : {"sd", "mc", "mca", "mcc"}) ImpostaContatore(arch_pr, QLatin1String(c), 0);
        DatiCassa cassa;
        // A previous balance other than zero lets a test see that receipts move saldo_movimenti
        // and leave this amount alone.
        cassa.saldo_precedente = 10;
        Metti("cas", QStringLiteral("1"), cassa);
        DatiContoCorrente banca;
        banca.descrizione = "Banca Sella";
        Metti("cc", QStringLiteral("00001"), banca);
        DatiContoCorrente contante;
        contante.descrizione = "Cassa contante";
        Metti("cc", QStringLiteral("00002"), contante);
        Persona("00001", "Rossi Mario");
        Persona("00002", "Bianchi Anna");
        Metti("edi", QStringLiteral("00001"), Unita("00", "Appartamento", "A", "1", "3"));
    }
    void TearDown() override { ChiudiArchivio(arch_pr); }

    // A failed ASSERT leaves this function but not its caller, so the test goes on with the record
    // absent. ASSERT also needs a void function, which is why Prendi reports through its result
    // instead.
    template <class R> static void Metti(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    // False means either that the archive did not open or that the key is not there. Tests use it
    // both to load a record and to prove that a row was deleted.
    template <class R> static bool Prendi(const char* breve, const QString& chiave, R& rec)
    {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QLatin1String(breve)), h) != 0) return false;
        const bool ok = Leggi(h, 0, 1, chiave, rec) == 0;
        ChiudiArchivio(h);
        return ok;
    }
    // Every record of an archive in key order, with its key.
    template <class R> static std::vector<std::pair<QString, R>> Tutti(const char* breve)
    {
        std::vector<std::pair<QString, R>> v;
        int32_t h = 0;
        // An archive that cannot be opened gives an empty list, the same as one without records.
        if (ApriArchivio(NomeArchivio(QLatin1String(breve)), h) != 0) return v;
        Inizio(h, 0);
        R r;
        QString k;
        while (LeggiSuccessivo(h, 0, r, &k) == 0) v.push_back({k, r});
        ChiudiArchivio(h);
        return v;
    }

    static void Persona(const char* codice, const char* nome)
    {
        DatiNominativo p;
        p.nominativo = nome;
        Metti("pp", QLatin1String(codice), p);
    }

    // A row of the ledger, dated `data` ("yyyymmdd").
    static DatiScadenza Riga(const char* persona, const char* data, const char* descrizione, int16_t tipo,
                             double addebito, double accredito = 0, int16_t soggetto = TipoPagante_Proprietario)
    {
        DatiScadenza s;
        s.data = data;
        s.codice_nominativo = persona;
        // The two joined fields repeat the code followed by the date, as in 0000120240101. A test
        // that changes the person, the unit or the date of a finished row has to think of them
        // too.
        s.nominativo_data = s.codice_nominativo + s.data;
        s.codice_unita = "00001";
        s.unita_data = s.codice_unita + s.data;
        s.descrizione = descrizione;
        s.tipo = tipo;
        s.soggetto = soggetto;
        s.addebito = addebito;
        s.accredito = accredito;
        s.data_scadenza = data;
        return s;
    }
    // A unit of building `edificio` with its place and its owner and
    // tenant ("" for none).
    static DatiUnita Unita(const char* edificio, const char* descrizione, const char* scala, const char* piano,
                           const char* interno, const char* proprietario = "", const char* inquilino = "")
    {
        DatiUnita u;
        u.codice_edificio = edificio;
        u.descrizione = descrizione;
        u.scala = scala;
        u.piano = piano;
        u.interno = interno;
        u.codice_proprietario = proprietario;
        u.codice_inquilino = inquilino;
        return u;
    }

    static void MettiRiga(const char* chiave, const DatiScadenza& s) { Metti("sd", QLatin1String(chiave), s); }
    // A payment row of `importo` naming the due `paga`.
    static void Pagamento(const char* chiave, const char* persona, const char* paga, double importo,
                          double acconto = 1.0)
    {
        // Stores the payment row alone: the due it names keeps its own saldata. An acconto of 1
        // marks a down payment, 0 a receipt in full.
        DatiScadenza s = Riga(persona, "20240201", "Acconto", TipoScadenza_Pagamento, 0, importo);
        s.saldata = 1;
        s.numero_rata_pagata = paga;
        s.acconto = acconto;
        MettiRiga(chiave, s);
    }

    // As a member it outlives TearDown, so arch_pr is closed before the directory object is
    // destroyed.
    TempDir dir;
};

} // namespace zp::test
