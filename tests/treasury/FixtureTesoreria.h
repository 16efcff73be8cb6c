// A period with the treasury archives in a temporary data directory.
#pragma once

#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "output/StampeRegistrate.h"
#include "support/FixturePeriodo.h"

#include <gtest/gtest.h>

namespace zp::test {

// Each test starts from newly made treasury archives holding one cash record, with arch_pr open
// for the counters. The helpers that add rows write the row alone and move no balance, so a test
// must itself give Conto or Fondo the saldo_movimenti that its rows add up to. Scrivi1, Leggi1 and
// Conta open and close the archive on every call, so none of their handles stays open while a
// window works on the same data.
class TesoreriaTest : public FixturePeriodo {
protected:
    void SetUp() override
    {
        ImpostaPeriodo(dir, "01", "20240101", "20241231", "15/03/2024");
        rec_condo = DatiCondominio{};
        // A fatal failure here ends SetUp; gtest then skips the test body but still runs TearDown.
        ASSERT_NO_FATAL_FAILURE(CreaArchiviPeriodo({"cc", "mcc", "fon", "mfo", "cas", "mca", "pr"}));
        // The counters are written through arch_pr, so they can be set only once the archives are
        // there.
        ImpostaContatore(arch_pr, QStringLiteral("conto"), 50);
        ImpostaContatore(arch_pr, QStringLiteral("mcc"), 0);
        ImpostaContatore(arch_pr, QStringLiteral("mfo"), 0);
        ImpostaContatore(arch_pr, QStringLiteral("mca"), 0);
        DatiCassa cassa;
        Scrivi1(QStringLiteral("cas"), QStringLiteral("1"), cassa);
    }
    void TearDown() override { ChiudiArchivio(arch_pr); }

    // Writes a record into an archive of the period (opened and closed here).
    template <class R> void Scrivi1(const QString& breve, const QString& chiave, const R& rec)
    {
        // ASSERT leaves only this helper, not the test that called it. The write is an EXPECT so
        // that the archive is closed even when it fails.
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(breve), h), 0);
        EXPECT_EQ(Scrivi(h, chiave, rec, 1), 0);
        ChiudiArchivio(h);
    }
    template <class R> bool Leggi1(const QString& breve, const QString& chiave, R& rec)
    {
        // False stands both for an archive that does not open and for a key that cannot be read.
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(breve), h) != 0) return false;
        const bool ok = Leggi(h, 0, 1, chiave, rec) == 0;
        ChiudiArchivio(h);
        return ok;
    }
    // Counts the records of an archive.
    int Conta(const QString& breve)
    {
        // An archive that does not open gives -1, which keeps it apart from an empty one, which
        // gives 0.
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(breve), h) != 0) return -1;
        Inizio(h, 0);
        int n = 0;
        vmx::Record r;
        std::string ik, pk;
        while (vmx::VmxGet(h, 0, 2, "", ik, pk, r) == 0)
            ++n;
        ChiudiArchivio(h);
        return n;
    }
    // The balance of the movements is stored as given, not summed from rows: with rows of 100 and
    // 250 in dare and 30 in avere, the test passes 320.
    void Conto(const QString& codice, const char* descrizione, double precedente = 0, double movimenti = 0)
    {
        DatiContoCorrente c;
        c.descrizione = descrizione;
        c.saldo_precedente = precedente;
        c.saldo_movimenti = movimenti;
        Scrivi1(QStringLiteral("cc"), codice, c);
    }
    // The description is also the key of the record, and so what LeggiFon looks up.
    void Fondo(const char* descrizione, double precedente = 0, double movimenti = 0)
    {
        DatiFondo f;
        f.descrizione = descrizione;
        f.saldo_precedente = precedente;
        f.saldo_movimenti = movimenti;
        Scrivi1(QStringLiteral("fon"), QString::fromUtf8(descrizione), f);
    }
    // conto_data is built from the same account and date as the two separate fields, so the three
    // agree. The key is the caller's choice and the mcc counter does not advance.
    void RigaConto(const QString& chiave, const char* conto, const char* data, const char* descr, double dare,
                   double avere)
    {
        DatiMovimentoConto m;
        m.codice_conto = conto;
        m.data = data;
        m.conto_data = DatiMovimentoConto::contoData(conto, data);
        m.descrizione = descr;
        m.dare = dare;
        m.avere = avere;
        Scrivi1(QStringLiteral("mcc"), chiave, m);
    }
    void RigaFondo(const QString& chiave, const char* fondo, const char* data, const char* descr, double dare,
                   double avere)
    {
        DatiMovimentoFondo m;
        m.descrizione_fondo = fondo;
        m.data = data;
        m.fondo_data = DatiMovimentoFondo::fondoData(fondo, data);
        m.descrizione = descr;
        m.dare = dare;
        m.avere = avere;
        Scrivi1(QStringLiteral("mfo"), chiave, m);
    }
    void RigaCassa(const QString& chiave, const char* data, const char* descr, double dare, double avere)
    {
        DatiMovimentoCassa m;
        m.data = data;
        m.descrizione = descr;
        m.dare = dare;
        m.avere = avere;
        Scrivi1(QStringLiteral("mca"), chiave, m);
    }
    // A record not found fails the test without stopping it, because ASSERT cannot be used in a
    // function that returns a value.
    DatiContoCorrente LeggiCC(const QString& codice)
    {
        DatiContoCorrente c;
        EXPECT_TRUE(Leggi1(QStringLiteral("cc"), codice, c)) << codice.toStdString();
        return c;
    }
    DatiFondo LeggiFon(const QString& d)
    {
        DatiFondo f;
        EXPECT_TRUE(Leggi1(QStringLiteral("fon"), d, f)) << d.toStdString();
        return f;
    }

    // Prints are recorded instead of reaching a printer, and a preview that
    // a print opens is closed at once, so no test waits on a window.
    StampeRegistrate stampe;
    // It lives as long as the fixture object, which gtest makes anew for each test: from before
    // SetUp until after TearDown.
    ChiusuraAnteprimaModale anteprima_chiusa;
};

} // namespace zp::test
