// The registry fixture for the tests of the successions: the ledger "sd", the
// period 2024, three persons and the rows of the ledger they owe or pay.
#pragma once

#include "units/FixtureUnita.h"
#include "units/FinestraSubentro.h"

#include "storage/records/DatiScadenza.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

namespace zp::test {

class FixtureSubentro : public FixtureUnita {
protected:
    inline static const QString kUnita = QStringLiteral("01001");
    inline static const QString kRossi = QStringLiteral("00052");   // the owner
    inline static const QString kBianchi = QStringLiteral("00053"); // the successor
    inline static const QString kVerdi = QStringLiteral("00054");   // the tenant

    void SetUp() override
    {
        FixtureUnita::SetUp();
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("sd")), QStringLiteral("sd")), 0);
        inizio_gestione = QStringLiteral("20240101");
        fine_gestione = QStringLiteral("20241231");
        maschera_data = QStringLiteral("__/__/2024");
        gestione_euro = 1;
        MettiPersona(kRossi, "Rossi Mario");
        MettiPersona(kBianchi, "Bianchi Anna");
        MettiPersona(kVerdi, "Verdi Luca");
    }

    // An ordinary-budget instalment of the person on the unit, due on `data`.
    static DatiScadenza Rata_di(const QString& persona, int16_t soggetto, const char* data, double importo,
                                int16_t tipo, const QString& unita)
    {
        DatiScadenza r;
        r.data = data;
        r.codice_nominativo = persona.toStdString();
        r.nominativo_data = r.codice_nominativo + r.data;
        r.codice_unita = unita.toStdString();
        r.unita_data = r.codice_unita + r.data;
        r.descrizione = "Rata preventivo";
        r.tipo = tipo;
        r.soggetto = soggetto;
        r.addebito = importo;
        r.data_scadenza = data;
        r.numero_movimento = "00000077";
        r.acconto = 0.0;
        return r;
    }

    // The person's payment on instalment `rata`.
    static DatiScadenza Pagamento_di(const QString& persona, int16_t soggetto, const char* data, double importo,
                                     const char* rata)
    {
        DatiScadenza p = Rata_di(persona, soggetto, data, 0.0, TipoScadenza_Pagamento, kUnita);
        p.accredito = importo;
        p.saldata = 1;
        p.data_scadenza.clear();
        p.numero_rata_pagata = rata;
        return p;
    }

    static QStringList Righe(const QListWidget* lista)
    {
        QStringList righe;
        for (int i = 0; i < lista->count(); ++i)
            righe << lista->item(i)->text();
        return righe;
    }

    // A click on the window's button `nome`.
    static void Premi(FinestraSubentro& w, const char* nome)
    {
        auto* pulsante = w.findChild<QPushButton*>(QLatin1String(nome));
        ASSERT_NE(pulsante, nullptr) << nome;
        Clicca(pulsante);
    }

    // Unit `posizione` chosen from the unit list.
    static void Scegli_unita(FinestraSubentro& w, int posizione)
    {
        ASSERT_LT(posizione, w.Unita()->count());
        ScegliDallElenco(w.Unita(), w.Unita()->itemText(posizione));
    }

    // A click on the date field, which then shows the current year's
    // preset with the caret on the day, and the digits typed.
    static void Scrivi_data(FinestraSubentro& w, const QString& cifre)
    {
        utente::Clic(w.Data());
        utente::Digita(cifre);
    }

    // The window shown, unit `unita` and person `persona` chosen from their
    // lists (none for -1), and the date's digits typed, in this order.
    static void Prima_fase(FinestraSubentro& w, int unita, int persona, const QString& cifre)
    {
        MostraPerClic(&w);
        if (unita >= 0)
            Scegli_unita(w, unita);
        if (persona >= 0)
            ScegliDallElenco(w.Persone(), w.Persone()->itemText(persona));
        Scrivi_data(w, cifre);
    }

    // The window shown and taken through "&Registra" with unit `unita`, the
    // new person and the date ("dd/mm/yyyy", its digits typed).
    static void Registra_subentro(FinestraSubentro& w, const QString& data, int unita = 0)
    {
        Prima_fase(w, unita, w.Persone()->findText(QStringLiteral("Bianchi Anna")),
                   QString(data).remove(QLatin1Char('/')));
        Premi(w, "Command1");
    }

    static DatiUnita Unita_registrata(const QString& chiave = kUnita) { return Tutti<DatiUnita>("edi").at(chiave); }
};

} // namespace zp::test
