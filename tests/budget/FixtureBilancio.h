// A condominium with its period in a temporary data directory, for the tests
// of the expense items and of the ordinary budget: the registry open, the
// archives of the condominium and of the period created, helpers to put
// units, tables, items, budget lines and the period record.
#pragma once

#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "output/Foglio.h"
#include "output/StampeRegistrate.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/FixturePeriodo.h"

#include <gtest/gtest.h>
#include <map>

namespace zp::test {

using ChiusuraAnteprimaBilancio = ChiusuraAnteprimaModale;

// Gives each test a condominium whose period "02" runs over 2015, with empty archives, two
// counters at zero and a period record of three instalments. The static helpers write records
// straight into the archives through Metti and read them back through Tutti, so a test can prepare
// or inspect data without a window. Derived fixtures call this SetUp first and then add their own
// tables, items and lines. TearDown removes the windows and the sheet before it closes the two
// archives held open.
class FixtureBilancio : public FixturePeriodo {
protected:
    void SetUp() override
    {
        ImpostaPeriodo(dir, "02", "20150101", "20151231", "15/03/2015");
        rec_param.categorie_spese[0] = "Generali";
        rec_param.categorie_spese[1] = "Riscaldamento";
        ASSERT_NO_FATAL_FAILURE(ApriRegistroAurora());
        ASSERT_NO_FATAL_FAILURE(
            CreaArchiviPeriodo({"spe", "tab", "ted", "edi", "pp", "bp", "ges", "sd", "pr", "mc"}));
        // From zero the first number given is 1, so the first ledger row a test generates has the
        // key "00000001".
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 0);
        ImpostaContatore(arch_pr, QStringLiteral("bp"), 0);
        DatiGestione g = RecordGestione("Gestione 2015");
        g.numero_rate = 3;
        // The dates count from 1, like the instalments; PianoDaGestione turns "01/04/2015" into
        // "20150401".
        g.date_rate[1] = "01/04/2015";
        g.date_rate[2] = "01/07/2015";
        g.date_rate[3] = "01/10/2015";
        Gestione(g);
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so windows the test did not open need no check.
        for (const char* f : {"REGSPESE", "VARSPESE", "VISSPESE", "COPIASPE", "REGPREV", "GENPREV", "STAPREV",
                              "STAPREV2", "STAPREV3", "ANNPREV"})
            delete Finestra(QLatin1String(f));
        delete Foglio::Istanza();
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
    }

    // Works on a handle of its own. The outcome of the deletion is not checked, so callers may
    // name a key that is not there.
    static void Cancella1(const char* breve, const QString& chiave)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0);
        Cancella(h, chiave);
        ChiudiArchivio(h);
    }

    // The prints' tables and items: "Generale" and "Scale"; "Pulizie" and
    // "Luce" (Generali) on tables 1 and 2, "Caldaia" (Riscaldamento) on 1.
    static void TabelleEVociDelleStampe()
    {
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Tabella(2, "Scale", TipoTabella_Millesimale);
        Voce("Pulizie", "Generali", 1);
        Voce("Luce", "Generali", 2);
        Voce("Caldaia", "Riscaldamento", 1);
    }

    static void Gestione(const DatiGestione& g) { Metti("ges", QStringLiteral("1"), g); }
    // A missing record comes back as a default one, not as a failure.
    static DatiGestione LeggiGestione() { return Tutti<DatiGestione>("ges")[QStringLiteral("1")]; }

    // The description is also the key, so a second item with the same description takes the same
    // place. By default the owner bears 100 and the tenant 0.
    static DatiVoceSpesa Voce(const char* descrizione, const char* categoria, int16_t tabella, double prop = 100,
                              double inq = 0, int16_t tipo = 0, int16_t super = 0)
    {
        DatiVoceSpesa v;
        v.descrizione = descrizione;
        v.categoria = categoria;
        v.categoria_descrizione = CategoriaDescrizioneVoce(v.categoria, v.descrizione);
        v.numero_tabella = tabella;
        v.percentuale_proprietario = prop;
        v.percentuale_inquilino = inq;
        v.tipo_voce = tipo;
        v.supercondominio = super;
        Metti("spe", QString::fromUtf8(descrizione), v);
        return v;
    }
    // The key is the number on five digits: 2 gives "00002". Writing a number again replaces that
    // line.
    static void Riga(int n, const char* descrizione, const char* voce, double importo, const char* edificio = "")
    {
        DatiRigaPreventivo r;
        r.descrizione = descrizione;
        r.voce_spesa = voce;
        r.importo = importo;
        r.edificio = edificio;
        Metti("bp", QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')), r);
    }

    StampeRegistrate stampe;
    ChiusuraAnteprimaModale anteprima_chiusa;
};

} // namespace zp::test
