// A data directory with the current condominium's and period's archives of
// the registry (persons, units, tables, counters), for the tests of the
// windows of owners, tenants, buildings and units.
#pragma once

#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/RecordArchivio.h"
#include "support/TestSupport.h"

#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

// Texts shown as text in the messages of failed checks (once, whichever
// test header gives it first).
#ifndef ZP_TEST_PRINTTO_QSTRING
#define ZP_TEST_PRINTTO_QSTRING
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace zp::test {

class FixtureUnita : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.indirizzo = "Via Roma 1";
        rec_condo.citta = "Torino";
        rec_condo.provincia = "TO";
        rec_condo.cap = "10100";
        rec_condo.attivo = 1;
        rec_condo.numero_edifici = 1;
        rec_condo.unita_per_edificio[1] = 3;
        for (const char* breve : {"pp", "edi", "tab", "pr"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(breve)), QLatin1String(breve)), 0) << breve;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        // A new condominium: "conto" at 50, then its cash account took 51.
        ImpostaContatore(arch_pr, QStringLiteral("conto"), 51);
    }
    void TearDown() override { ChiudiArchivio(arch_pr); }

    static int32_t Conto()
    {
        DatiProgressivo p;
        Leggi(arch_pr, 0, 1, QStringLiteral("conto"), p);
        return p.valore;
    }

    template <class R> static void Metti(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0);
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }

    template <class R> static std::map<QString, R> Tutti(const char* breve)
    {
        return RecordArchivio<R>(NomeArchivio(QLatin1String(breve)));
    }

    static void MettiPersona(const QString& codice, const std::string& nome)
    {
        DatiNominativo p;
        p.nominativo = nome;
        Metti("pp", codice, p);
    }

    static void MettiTabella(const QString& codice, const std::string& descrizione, int16_t tipo)
    {
        DatiTabella t;
        t.descrizione = descrizione;
        t.tipo = tipo;
        Metti("tab", codice, t);
    }

    TempDir dir;
};

} // namespace zp::test
