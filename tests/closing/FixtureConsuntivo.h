// A condominium with its period in a temporary data directory, for the tests
// of the final balance: the registry open, the archives of the condominium
// and of the period created, helpers to put units, tables, items,
// registrations and ledger rows, and to read the units back.
#pragma once

#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "output/Foglio.h"
#include "output/StampeRegistrate.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/FixturePeriodo.h"

#include <gtest/gtest.h>
#include <map>

namespace zp::test {

class FixtureConsuntivo : public FixturePeriodo {
protected:
    void SetUp() override
    {
        ImpostaPeriodo(dir, "02", "20150101", "20151231", "15/03/2016");
        ASSERT_NO_FATAL_FAILURE(ApriRegistroAurora());
        ASSERT_NO_FATAL_FAILURE(CreaArchiviPeriodo({"spe", "tab", "ted", "edi", "pp", "ges", "sd", "pr", "mc"}));
        ImpostaContatore(arch_pr, QStringLiteral("mc"), 0);
        Metti("ges", QStringLiteral("1"), RecordGestione("Gestione 2015"));
    }
    void TearDown() override
    {
        for (const char* f : {"STACONS1", "STACONS2"})
            delete Finestra(QLatin1String(f));
        delete Foglio::Istanza();
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
    }

    void Supercondominio(int edifici)
    {
        rec_condo.supercondominio = 1;
        rec_condo.numero_edifici = static_cast<int16_t>(edifici);
        for (int b = 1; b <= edifici; ++b)
            rec_condo.nomi_edifici[static_cast<size_t>(b)] = "Edificio " + std::string(1, static_cast<char>('A' + b - 1));
        SalvaCondominio();
    }

    static DatiUnita LeggiUnita(const char* chiave) { return Tutti<DatiUnita>("edi").at(QLatin1String(chiave)); }

    static void Voce(const char* descrizione, int16_t tabella, double prop = 100, double inq = 0,
                     double criterio = 0, int16_t super = 0)
    {
        DatiVoceSpesa v;
        v.descrizione = descrizione;
        v.numero_tabella = tabella;
        v.percentuale_proprietario = prop;
        v.percentuale_inquilino = inq;
        v.criterio_subentro = criterio;
        v.supercondominio = super;
        Metti("spe", QString::fromUtf8(descrizione), v);
    }
    // A registration; its number follows the previous one.
    void Movimento(int16_t tipo, const char* data, const char* voce, double avere, double dare = 0,
                   const char* unita = "", int16_t soggetto = 0, const char* nominativo = "", const char* edificio = "")
    {
        DatiMovimento m;
        m.tipo = tipo;
        m.data = data;
        m.voce_spesa = voce;
        m.avere = avere;
        m.dare = dare;
        m.codice_unita = unita;
        m.soggetto = soggetto;
        m.codice_nominativo = nominativo;
        m.codice_edificio = edificio;
        ++movimenti;
        Metti("mc", QStringLiteral("%1").arg(movimenti, 8, 10, QLatin1Char('0')), m);
        ImpostaContatore(arch_pr, QStringLiteral("mc"), movimenti);
    }
    // A row of the owners' and tenants' ledger.
    void Scadenza(int16_t tipo, const char* unita, const char* nominativo, double addebito, double accredito = 0)
    {
        DatiScadenza s;
        s.tipo = tipo;
        s.codice_unita = unita;
        s.codice_nominativo = nominativo;
        s.data = "20150101";
        s.unita_data = std::string(unita) + s.data;
        s.addebito = addebito;
        s.accredito = accredito;
        ++scadenze;
        Metti("sd", QStringLiteral("%1").arg(scadenze, 8, 10, QLatin1Char('0')), s);
    }

    // Two units of table 1 "Generale" (600 and 400): 01001 of owner 00100
    // "Rossi Mario" with tenant 00200 "Verdi Luca", 01002 without tenant,
    // sold on 01/07/2015 by 00300 "Bianchi Anna" to 00600 "Neri Paolo"; the
    // item "Pulizie" on table 1, 70 % owner and 30 % tenant, split by the
    // date of the registration.
    void DueUnitaConSubentro(double persone1 = 0, double persone2 = 0)
    {
        Persona("00100", "Rossi Mario");
        Persona("00200", "Verdi Luca");
        Persona("00300", "Bianchi Anna");
        Persona("00600", "Neri Paolo");
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Voce("Pulizie", 1, 70, 30, 1.0);
        Unita(1, 1, "Appartamento 1", "00100", "00200", {{1, 600}}, persone1);
        DatiUnita u2 = Unita(1, 2, "Appartamento 2", "00300", "", {{1, 400}}, persone2);
        u2.subentro_proprietario = 1;
        u2.codice_nuovo_proprietario = "00600";
        u2.data_subentro_proprietario = "20150701";
        MettiUnita(u2, 2);
    }

    int movimenti = 0;
    int scadenze = 0;
    StampeRegistrate stampe;
    ChiusuraAnteprimaModale anteprima_chiusa;
};

} // namespace zp::test
