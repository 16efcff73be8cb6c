// A period with the accounting archives (registrations, cash, funds, items,
// budget, counters) in a temporary data directory, for the tests of the
// journal, the cash situation and the statistics.
#pragma once

#include "output/ANTEP.h"
#include "output/Foglio.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "storage/records/DatiVoceSpesa.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

#ifndef ZP_TEST_PRINTTO_QSTRING
#define ZP_TEST_PRINTTO_QSTRING
// Sets up the ground on which the report tests run: a temporary data directory, seven empty
// archives, and the globals for building, period, currency and page. Tests add records through the
// Metti helpers, then call the report, which finds its input through those same globals. The
// function here lets GoogleTest show a QString as quoted text in a failure; it sits in the global
// namespace, where QString is, so that lookup by argument type finds it, and the macro around it
// keeps a second header from defining it again.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace zp::test {

// arch_pr stays open from SetUp to TearDown because the counter is updated through it, while the
// other archives are opened for each write. Tests may change righe_pagina and the margins freely,
// since their former values are put back.
class FixtureReport : public ::testing::Test {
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
        // Saved before the assignments below overwrite them.
        alto_ = margine_alto;
        sinistro_ = margine_sinistro;
        righe_ = righe_pagina;
        margine_alto = QStringLiteral("10mm");
        margine_sinistro = QStringLiteral("10mm");
        righe_pagina = 60;
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.indirizzo = "Via Roma 1";
        rec_condo.citta = "Torino";
        for (const char* b : {"mc", "mca", "cas", "fon", "spe", "bp", "pr"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)), 0) << b;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        // Starts level with numero_, which is 0 in each new fixture object.
        ImpostaContatore(arch_pr, QStringLiteral("mc"), 0);
    }
    void TearDown() override
    {
        delete Foglio::Istanza();
        if (ANTEP::Caricata())
            ANTEP::Finestra().Scarica();
        // Deletions still pending from closed windows are carried out while the archives and the
        // directory exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ChiudiArchivio(arch_pr);
        margine_alto = alto_;
        margine_sinistro = sinistro_;
        righe_pagina = righe_;
    }

    template <class R> static void Metti(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0);
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }

    // A registration with the next number of the counter.
    void MettiMovimento(const std::string& data, const std::string& descrizione, int16_t tipo, double dare,
                        double avere, const std::string& voce = std::string())
    {
        // The number is raised first, so the first registration gets key "000001" and the counter
        // holds the last number used. Padding to six digits keeps the text order of the keys equal
        // to the numeric one.
        DatiMovimento m;
        m.data = data;
        m.descrizione = descrizione;
        m.tipo = tipo;
        m.dare = dare;
        m.avere = avere;
        m.voce_spesa = voce;
        // Item followed by date, as in "Luce20240105"; without an item it is the date alone.
        m.voce_data = voce + data;
        ++numero_;
        ImpostaContatore(arch_pr, QStringLiteral("mc"), numero_);
        Metti("mc", QStringLiteral("%1").arg(numero_, 6, 10, QLatin1Char('0')), m);
    }

    static void MettiVoce(const std::string& descrizione, int16_t tipo, const std::string& categoria = std::string())
    {
        DatiVoceSpesa v;
        v.descrizione = descrizione;
        v.tipo_voce = tipo;
        v.categoria = categoria;
        // The description is also the key, so each item in a test needs its own.
        Metti("spe", QString::fromStdString(descrizione), v);
    }

    TempDir dir;
    int32_t numero_ = 0;

private:
    QString alto_, sinistro_;
    int16_t righe_ = 0;
};

} // namespace zp::test
