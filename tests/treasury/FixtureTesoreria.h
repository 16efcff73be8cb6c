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
#include "storage/records/DatiProgressivo.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "output/StampeRegistrate.h"
#include "support/MessaggiRegistrati.h"
#include "output/ANTEP.h"

#include <QApplication>
#include <QTimer>
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace zp::test {

// Closes the print preview whenever a test's print shows it modally.
class ChiusuraAnteprima {
public:
    ChiusuraAnteprima()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* antep = qobject_cast<ANTEP*>(QApplication::activeModalWidget()))
                antep->close();
        });
        timer_.start(5);
    }

private:
    QTimer timer_;
};

class TesoreriaTest : public ::testing::Test {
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
        righe_pagina = 60;
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        for (const char* b : {"cc", "mcc", "fon", "mfo", "cas", "mca", "pr"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)), 0) << b;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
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
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(breve), h), 0);
        EXPECT_EQ(Scrivi(h, chiave, rec, 1), 0);
        ChiudiArchivio(h);
    }
    template <class R> bool Leggi1(const QString& breve, const QString& chiave, R& rec)
    {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(breve), h) != 0) return false;
        const bool ok = Leggi(h, 0, 1, chiave, rec) == 0;
        ChiudiArchivio(h);
        return ok;
    }
    // Counts the records of an archive.
    int Conta(const QString& breve)
    {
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
    int32_t Contatore(const QString& nome)
    {
        DatiProgressivo p;
        Leggi(arch_pr, 0, 1, nome, p);
        return p.valore;
    }

    void Conto(const QString& codice, const char* descrizione, double precedente = 0, double movimenti = 0)
    {
        DatiContoCorrente c;
        c.descrizione = descrizione;
        c.saldo_precedente = precedente;
        c.saldo_movimenti = movimenti;
        Scrivi1(QStringLiteral("cc"), codice, c);
    }
    void Fondo(const char* descrizione, double precedente = 0, double movimenti = 0)
    {
        DatiFondo f;
        f.descrizione = descrizione;
        f.saldo_precedente = precedente;
        f.saldo_movimenti = movimenti;
        Scrivi1(QStringLiteral("fon"), QString::fromUtf8(descrizione), f);
    }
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

    TempDir dir;
    MessaggiRegistrati messaggi;
    // Prints are recorded instead of reaching a printer, and a preview that
    // a print opens is closed at once, so no test waits on a window.
    StampeRegistrate stampe;
    ChiusuraAnteprima anteprima_chiusa;
};

} // namespace zp::test
