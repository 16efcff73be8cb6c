// The common part of the fixtures that build a condominium and its period in
// a temporary data directory: the working context of the period, the
// registry with the condominium "Condominio Aurora", the period archives,
// and helpers that write records straight into an archive and read them
// back (units, tables, persons, building values, counters).
#pragma once

#include "output/ANTEP.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "support/MessaggiRegistrati.h"
#include "support/RecordArchivio.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>

namespace zp::test {

// Closes the print preview whenever a test's print shows it modally.
class ChiusuraAnteprimaModale {
public:
    ChiusuraAnteprimaModale()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* antep = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) antep->close();
        });
        timer_.start(5);
    }

private:
    QTimer timer_;
};

class FixturePeriodo : public ::testing::Test {
protected:
    // The working context of period `gestione` of condominium "001" in
    // `dir`, in euro, from `inizio` to `fine` ("yyyymmdd"), today `oggi`
    // ("dd/mm/yyyy"), 60 lines a page and the default parameters.
    static void ImpostaPeriodo(const TempDir& dir, const char* gestione, const char* inizio, const char* fine,
                               const char* oggi)
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QLatin1String(gestione);
        inizio_gestione = QLatin1String(inizio);
        fine_gestione = QLatin1String(fine);
        gestione_euro = 1;
        data_oggi = QLatin1String(oggi);
        maschera_data = QStringLiteral("__/__/") + data_oggi.right(4);
        righe_pagina = 60;
        rec_param = Parametri{};
    }

    // The record of the period of the context, in euro.
    static DatiGestione RecordGestione(const char* descrizione)
    {
        DatiGestione g;
        g.descrizione = descrizione;
        g.data_inizio = inizio_gestione.toStdString();
        g.data_fine = fine_gestione.toStdString();
        g.importi_euro = 1.0;
        return g;
    }

    // The registry made and open, holding the condominium "Condominio
    // Aurora" with its one building "Edificio A".
    static void ApriRegistroAurora()
    {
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
    }
    static void SalvaCondominio() { Scrivi(arch_condo, codice_condominio, rec_condo, 0); }

    // Creates the period archives `brevi` empty and opens the counters
    // "pr" (one of them) under arch_pr.
    static void CreaArchiviPeriodo(std::initializer_list<const char*> brevi)
    {
        for (const char* b : brevi)
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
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
    template <class R> static std::map<QString, R> TuttiDa(const QString& nome) { return RecordArchivio<R>(nome); }
    static int32_t Contatore(const QString& nome)
    {
        DatiProgressivo p;
        Leggi(arch_pr, 0, 1, nome, p);
        return p.valore;
    }

    static void Tabella(int numero, const char* descrizione, int16_t tipo, double quota = 0, const char* base = "")
    {
        DatiTabella t;
        t.descrizione = descrizione;
        t.tipo = tipo;
        t.quota_fissa = quota;
        t.tabella_base = base;
        Metti("tab", QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), t);
    }
    static void Persona(const char* codice, const char* nome)
    {
        DatiNominativo p;
        p.nominativo = nome;
        Metti("pp", QString::fromLatin1(codice), p);
    }
    static void Edificio(int b, std::map<int, double> valori)
    {
        DatiRipartizioneEdificio r;
        for (auto [t, v] : valori)
            r.valori_tabelle[static_cast<size_t>(t)] = v;
        Metti("ted", QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')), r);
    }

    // A unit of building `edificio` (stair "A", floor "1", its number as the
    // flat) with its values in the tables; not yet written.
    static DatiUnita NuovaUnita(int edificio, int numero, const char* descrizione, const char* proprietario,
                                const char* inquilino, const std::map<int, double>& valori, double persone = 0)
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
        return u;
    }
    static void MettiUnita(const DatiUnita& u, int numero)
    {
        Metti("edi", QString::fromStdString(u.codice_edificio) + QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), u);
    }
    // Counts unit `numero` of building `edificio` in the condominium's
    // record (not saved).
    static void ContaUnita(int edificio, int numero)
    {
        if (rec_condo.unita_per_edificio[static_cast<size_t>(edificio)] < numero)
            rec_condo.unita_per_edificio[static_cast<size_t>(edificio)] = static_cast<int16_t>(numero);
    }
    // A unit written and counted in the condominium's saved record.
    static DatiUnita Unita(int edificio, int numero, const char* descrizione, const char* proprietario,
                           const char* inquilino, std::map<int, double> valori = {}, double persone = 0)
    {
        DatiUnita u = NuovaUnita(edificio, numero, descrizione, proprietario, inquilino, valori, persone);
        MettiUnita(u, numero);
        ContaUnita(edificio, numero);
        SalvaCondominio();
        return u;
    }

    TempDir dir;
    MessaggiRegistrati messaggi;
};

} // namespace zp::test
