// A condominium with its period in a temporary data directory, for the tests
// of the extraordinary budgets: the registry open, the
// archives of the condominium and of the period created, helpers to put
// units, tables, items, budget lines and the period record.
#pragma once

#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "output/ANTEP.h"
#include "output/Foglio.h"
#include "output/StampeRegistrate.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiRigaPreventivo.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace zp::test {

// Closes the print preview whenever a test's print shows it modally.
class ChiusuraAnteprimaStraordinario {
public:
    ChiusuraAnteprimaStraordinario()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* antep = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) antep->close();
        });
        timer_.start(5);
    }

private:
    QTimer timer_;
};

class FixtureStraordinario : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("02");
        inizio_gestione = QStringLiteral("20150101");
        fine_gestione = QStringLiteral("20151231");
        gestione_euro = 1;
        data_oggi = QStringLiteral("15/03/2015");
        maschera_data = QStringLiteral("__/__/2015");
        righe_pagina = 60;
        rec_param = Parametri{};
        rec_param.categorie_spese[0] = "Generali";
        rec_param.categorie_spese[1] = "Riscaldamento";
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
        for (const char* b : {"spe", "tab", "ted", "edi", "pp", "bp", "ges", "sd", "pr", "mc", "bs"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 0);
        ImpostaContatore(arch_pr, QStringLiteral("bp"), 0);
        DatiGestione g;
        g.descrizione = "Gestione 2015";
        g.data_inizio = "20150101";
        g.data_fine = "20151231";
        g.importi_euro = 1.0;
        g.numero_rate = 3;
        g.date_rate[1] = "01/04/2015";
        g.date_rate[2] = "01/07/2015";
        g.date_rate[3] = "01/10/2015";
        Gestione(g);
    }
    void TearDown() override
    {
        for (const char* f : {"REGSTRA", "GENSTRA", "STASTRA2", "STASTRA", "ANNSTRA"})
            delete Finestra(QLatin1String(f));
        delete Foglio::Istanza();
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
    }

    void SalvaCondominio()
    {
        Scrivi(arch_condo, codice_condominio, rec_condo, 0);
    }

    template <class R> static void Metti(const QString& nome_archivio, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(nome_archivio, h), 0) << nome_archivio.toStdString();
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    template <class R> static void Metti(const char* breve, const QString& chiave, const R& rec)
    {
        Metti(NomeArchivio(QLatin1String(breve)), chiave, rec);
    }
    template <class R> static std::map<QString, R> Tutti(const char* breve)
    {
        return TuttiDa<R>(NomeArchivio(QLatin1String(breve)));
    }
    template <class R> static std::map<QString, R> TuttiDa(const QString& nome)
    {
        std::map<QString, R> tutti;
        int32_t h = 0;
        if (ApriArchivio(nome, h) != 0) return tutti;
        R rec;
        QString chiave;
        Inizio(h, 0);
        while (LeggiSuccessivo(h, 0, rec, &chiave) == 0)
            tutti[chiave] = rec;
        ChiudiArchivio(h);
        return tutti;
    }
    static void Cancella1(const char* breve, const QString& chiave)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0);
        Cancella(h, chiave);
        ChiudiArchivio(h);
    }

    static void Gestione(const DatiGestione& g) { Metti("ges", QStringLiteral("1"), g); }
    static DatiGestione LeggiGestione() { return Tutti<DatiGestione>("ges")[QStringLiteral("1")]; }

    static void Tabella(int numero, const char* descrizione, int16_t tipo, double quota = 0, const char* base = "")
    {
        DatiTabella t;
        t.descrizione = descrizione;
        t.tipo = tipo;
        t.quota_fissa = quota;
        t.tabella_base = base;
        Metti("tab", QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), t);
    }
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
    static void Riga(int n, const char* descrizione, const char* voce, double importo, const char* edificio = "")
    {
        DatiRigaPreventivo r;
        r.descrizione = descrizione;
        r.voce_spesa = voce;
        r.importo = importo;
        r.edificio = edificio;
        Metti("bp", QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')), r);
    }
    static void Persona(const char* codice, const char* nome)
    {
        DatiNominativo p;
        p.nominativo = nome;
        Metti("pp", QString::fromLatin1(codice), p);
    }
    // A unit of building `edificio` with its values; it also counts in the
    // condominium's record.
    void Unita(int edificio, int numero, const char* descrizione, const char* proprietario, const char* inquilino,
               std::map<int, double> valori = {}, double persone = 0)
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
        Metti("edi", QString::fromStdString(u.codice_edificio) + QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), u);
        if (rec_condo.unita_per_edificio[static_cast<size_t>(edificio)] < numero)
            rec_condo.unita_per_edificio[static_cast<size_t>(edificio)] = static_cast<int16_t>(numero);
        SalvaCondominio();
    }
    static void Edificio(int b, std::map<int, double> valori)
    {
        DatiRipartizioneEdificio r;
        for (auto [t, v] : valori)
            r.valori_tabelle[static_cast<size_t>(t)] = v;
        Metti("ted", QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')), r);
    }
    static int32_t Contatore(const QString& nome)
    {
        DatiProgressivo p;
        Leggi(arch_pr, 0, 1, nome, p);
        return p.valore;
    }

    TempDir dir;
    MessaggiRegistrati messaggi;
    StampeRegistrate stampe;
    ChiusuraAnteprimaStraordinario anteprima_chiusa;
};

} // namespace zp::test
