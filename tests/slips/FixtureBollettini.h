// A condominium with its period, persons, units and ledger rows in a
// temporary data directory, for the tests of the payment slips: the
// ordinary budget's fixture plus helpers for ledger rows and print forms.
#pragma once

#include "budget/FixtureBilancio.h"
// The tests open their windows through the commands.
#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "printforms/ModuliTesto.h"
#include "storage/Bollettini.h"
#include "storage/records/DatiModuloVisuale.h"

#include <initializer_list>

namespace zp::test {

// A window of the menu "Bollettini": its command, its name and its title.
struct FinestraMenu {
    const char* chiave;
    const char* nome;
    const char* titolo;
};

class FixtureBollettini : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        if (HasFatalFailure()) return;
        carattere_stampa = QStringLiteral("Courier New");
        dimensione_carattere = 10;
        boll_anteprima = 0;
        RegistraTutteLeFinestre();
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("bs")), QStringLiteral("bs")), 0);
    }
    void TearDown() override
    {
        for (const char* f : {"BOLL1", "BOLL2", "BOLL3"})
            delete Finestra(QLatin1String(f));
        FixtureBilancio::TearDown();
    }

    // Verdi Anna (00001) owning the flat 01001 and Bianchi Luca (00002) the
    // shop 01002, with three instalments of the budget: 1 (Verdi, flat,
    // 01/04/2015, 100), 3 (Bianchi, shop, 01/04/2015, 1234.50) and 4 (Verdi
    // on the shop, 01/10/2015, 1000).
    void VerdiEBianchi()
    {
        Persona("00001", "Verdi Anna");
        Persona("00002", "Bianchi Luca");
        Unita(1, 1, "Appartamento", "00001", "");
        Unita(1, 2, "Negozio", "00002", "");
        Scadenza(1, "00001", "01001", "20150401", TipoScadenza_RataPreventivo, 100);
        Scadenza(3, "00002", "01002", "20150401", TipoScadenza_RataPreventivo, 1234.5);
        Scadenza(4, "00001", "01002", "20151001", TipoScadenza_RataPreventivo, 1000);
    }

    // A ledger row due.
    static void Scadenza(int numero, const char* persona, const char* unita, const char* data, int16_t tipo,
                         double addebito, const char* descrizione = "Rata", const char* straordinario = "",
                         int16_t saldata = 0)
    {
        DatiScadenza s;
        s.data = data;
        s.data_scadenza = data;
        s.codice_nominativo = persona;
        s.codice_unita = unita;
        s.nominativo_data = s.codice_nominativo + s.data;
        s.unita_data = s.codice_unita + s.data;
        s.tipo = tipo;
        s.soggetto = TipoPagante_Proprietario;
        s.addebito = addebito;
        s.descrizione = descrizione;
        s.riferimento_straordinario = straordinario;
        s.saldata = saldata;
        Metti("sd", Chiave(numero), s);
    }
    static QString Chiave(int numero) { return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')); }

    // A text-grid form of the lines given (size 10, not bold but where
    // `grassetto` says).
    static void ModuloTestoProva(const char* nome, int colonne, std::initializer_list<const char*> righe,
                                 int16_t tipo_carta = TipoCarta_FoglioSingolo, double lunghezza_cm = 0,
                                 std::initializer_list<int> grassetto = {})
    {
        ModuloTesto m;
        m.Azzera(10);
        m.nome = QString::fromUtf8(nome);
        m.colonne = colonne;
        m.righe = static_cast<int>(righe.size());
        m.tipo_carta = tipo_carta;
        m.lunghezza_cm = lunghezza_cm;
        int i = 1;
        for (const char* r : righe)
            m.righe_testo[static_cast<size_t>(i++)] = QString::fromUtf8(r);
        for (int g : grassetto)
            m.grassetto[static_cast<size_t>(g)] = 1;
        ASSERT_EQ(ScriviModulo(m), 0);
    }
    // A visual form without boxes, with a central block of `righe` rows.
    static void ModuloVisualeProva(const char* nome, int16_t righe = 20)
    {
        Apri_modulo2();
        DatiModuloVisuale v;
        v.righe = righe;
        Scrivi(arch_modulo2, QString::fromUtf8(nome), v, 0);
        Chiudi_modulo2();
    }

    // Each command opens its window visible and modeless, named and titled
    // as given; a second command shows the same window.
    static void ControllaFinestreMenu(std::initializer_list<FinestraMenu> finestre)
    {
        for (const FinestraMenu& f : finestre) {
            Esegui_comando(QLatin1String(f.chiave));
            QWidget* w = Finestra(QLatin1String(f.nome));
            ASSERT_NE(w, nullptr) << f.nome;
            EXPECT_TRUE(w->isVisible());
            EXPECT_FALSE(w->isModal());
            EXPECT_EQ(w->objectName(), QLatin1String(f.nome));
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(f.titolo));
            Esegui_comando(QLatin1String(f.chiave));
            EXPECT_EQ(Finestra(QLatin1String(f.nome)), w);
        }
    }

    // Lines of every recorded page of the prints, in order.
    QStringList RigheStampate(int stampa) const
    {
        QStringList righe;
        for (const PaginaStampa& p : stampe.stampe().at(static_cast<size_t>(stampa)).pagine)
            righe << p.righe();
        return righe;
    }
};

} // namespace zp::test
