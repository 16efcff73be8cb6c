// The period of the receipt tests (ledger, registrations, treasury) with a
// text-grid print form "Ricevuta" and a visual print form "Bollettino";
// the prints are recorded.
#pragma once

#include "dues/FixtureScadenze.h"
#include "output/ANTEP.h"
#include "output/StampeRegistrate.h"
#include "printforms/ModuliTesto.h"
#include "shell/RegistroFinestre.h"
#include "slips/FinestreBollettini.h"
#include "storage/records/DatiModulo.h"
#include "storage/records/DatiModuloVisuale.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

namespace zp::test {

class IncassoFixture : public FixtureScadenze {
protected:
    void SetUp() override
    {
        FixtureScadenze::SetUp();
        carattere_stampa = QStringLiteral("Courier New");
        dimensione_carattere = 10;
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("modulo")), QStringLiteral("modulo")), 0);
        ModuloTesto t;
        t.nome = QStringLiteral("Ricevuta");
        t.Azzera(10);
        t.colonne = 60;
        t.righe = 2;
        t.righe_testo[1] = QStringLiteral("Ricevuta n. [16]     del [20]");
        t.righe_testo[2] = QStringLiteral("[01]                          euro [18]       ");
        ASSERT_EQ(ScriviModulo(t), 0);
        DatiModuloVisuale v;
        v.righe = 10;
        v.colonne = 2;
        Apri_modulo2();
        ASSERT_EQ(Scrivi(arch_modulo2, QStringLiteral("Bollettino"), v, 0), 0);
        Chiudi_modulo2();
        RegistraFinestreBollettini();
    }
    void TearDown() override
    {
        if (ANTEP::Caricata()) ANTEP::Finestra().Scarica();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FixtureScadenze::TearDown();
    }

    // Rossi's three instalments of 2024: "Rata 1" 01/01 100 (00000001),
    // "Rata 2" 01/04 200 (00000002), "Rata 3" 01/07 300 (00000003).
    static void TreRate()
    {
        MettiRiga("00000001", Riga("00001", "20240101", "Rata 1", TipoScadenza_RataPreventivo, 100));
        MettiRiga("00000002", Riga("00001", "20240401", "Rata 2", TipoScadenza_RataPreventivo, 200));
        MettiRiga("00000003", Riga("00001", "20240701", "Rata 3", TipoScadenza_RataPreventivo, 300));
    }

    // Chooses the item of a list.
    static void Scegli(QComboBox* lista, const char* testo)
    {
        lista->setCurrentIndex(lista->findText(QLatin1String(testo)));
    }

    // The lines of a printed page with the blanks at their ends dropped.
    static QStringList RigheStampate(const PaginaStampa& pagina)
    {
        QStringList righe;
        for (QString r : pagina.righe()) {
            while (r.endsWith(QLatin1Char(' '))) r.chop(1);
            righe << r;
        }
        return righe;
    }

    // Every print of the test is recorded here instead of reaching a printer.
    StampeRegistrate stampe;
};

} // namespace zp::test
