// A condominium with its period in a temporary data directory, for the tests
// of the final balance: the registry open, the archives of the condominium
// and of the period created, helpers to put units, tables, items,
// registrations and ledger rows, and to read the units back.
#pragma once

#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "output/ANTEP.h"
#include "output/Foglio.h"
#include "output/StampeRegistrate.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace zp::test {

// Closes the print preview whenever a test's print shows it modally.
class ChiusuraAnteprimaConsuntivo {
public:
    ChiusuraAnteprimaConsuntivo()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* antep = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) antep->close();
        });
        timer_.start(5);
    }

private:
    QTimer timer_;
};

class FixtureConsuntivo : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("02");
        inizio_gestione = QStringLiteral("20150101");
        fine_gestione = QStringLiteral("20151231");
        gestione_euro = 1;
        data_oggi = QStringLiteral("15/03/2016");
        maschera_data = QStringLiteral("__/__/2016");
        righe_pagina = 60;
        rec_param = Parametri{};
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.indirizzo = "Via Roma 1";
        rec_condo.citta = "Torino";
        rec_condo.attivo = 1;
        rec_condo.numero_edifici = 1;
        rec_condo.nomi_edifici[1] = "Edificio A";
        SalvaCondominio();
        for (const char* b : {"spe", "tab", "ted", "edi", "pp", "ges", "sd", "pr", "mc"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        ImpostaContatore(arch_pr, QStringLiteral("mc"), 0);
        DatiGestione g;
        g.descrizione = "Gestione 2015";
        g.data_inizio = "20150101";
        g.data_fine = "20151231";
        g.importi_euro = 1.0;
        Metti("ges", QStringLiteral("1"), g);
    }
    void TearDown() override
    {
        for (const char* f : {"STACONS1", "STACONS2"})
            delete Finestra(QLatin1String(f));
        delete Foglio::Istanza();
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
    }

    void SalvaCondominio() { Scrivi(arch_condo, codice_condominio, rec_condo, 0); }
    void Supercondominio(int edifici)
    {
        rec_condo.supercondominio = 1;
        rec_condo.numero_edifici = static_cast<int16_t>(edifici);
        for (int b = 1; b <= edifici; ++b)
            rec_condo.nomi_edifici[static_cast<size_t>(b)] = "Edificio " + std::string(1, static_cast<char>('A' + b - 1));
        SalvaCondominio();
    }

    template <class R> static void Metti(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    template <class R> static std::map<QString, R> Tutti(const char* breve)
    {
        std::map<QString, R> tutti;
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QLatin1String(breve)), h) != 0) return tutti;
        R rec;
        QString chiave;
        Inizio(h, 0);
        while (LeggiSuccessivo(h, 0, rec, &chiave) == 0)
            tutti[chiave] = rec;
        ChiudiArchivio(h);
        return tutti;
    }
    static DatiUnita LeggiUnita(const char* chiave) { return Tutti<DatiUnita>("edi").at(QLatin1String(chiave)); }

    static void Tabella(int numero, const char* descrizione, int16_t tipo, double quota = 0, const char* base = "")
    {
        DatiTabella t;
        t.descrizione = descrizione;
        t.tipo = tipo;
        t.quota_fissa = quota;
        t.tabella_base = base;
        Metti("tab", QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), t);
    }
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
    static void Persona(const char* codice, const char* nome)
    {
        DatiNominativo p;
        p.nominativo = nome;
        Metti("pp", QString::fromLatin1(codice), p);
    }
    // A unit of building `edificio` with its values; it also counts in the
    // condominium's record.
    DatiUnita Unita(int edificio, int numero, const char* descrizione, const char* proprietario,
                    const char* inquilino, std::map<int, double> valori = {}, double persone = 0)
    {
        DatiUnita u;
        u.codice_edificio = QStringLiteral("%1").arg(edificio, 2, 10, QLatin1Char('0')).toStdString();
        u.descrizione = descrizione;
        u.codice_proprietario = proprietario;
        u.codice_inquilino = inquilino;
        u.numero_persone = persone;
        u.scala = "A";
        u.piano = "1";
        u.interno = std::to_string(numero);
        for (auto [t, v] : valori)
            u.valori_tabelle[static_cast<size_t>(t)] = v;
        MettiUnita(u, numero);
        if (rec_condo.unita_per_edificio[static_cast<size_t>(edificio)] < numero)
            rec_condo.unita_per_edificio[static_cast<size_t>(edificio)] = static_cast<int16_t>(numero);
        SalvaCondominio();
        return u;
    }
    static void MettiUnita(const DatiUnita& u, int numero)
    {
        Metti("edi", QString::fromStdString(u.codice_edificio) + QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), u);
    }
    static void Edificio(int b, std::map<int, double> valori)
    {
        DatiRipartizioneEdificio r;
        for (auto [t, v] : valori)
            r.valori_tabelle[static_cast<size_t>(t)] = v;
        Metti("ted", QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')), r);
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

    int movimenti = 0;
    int scadenze = 0;
    TempDir dir;
    MessaggiRegistrati messaggi;
    StampeRegistrate stampe;
    ChiusuraAnteprimaConsuntivo anteprima_chiusa;
};

} // namespace zp::test
