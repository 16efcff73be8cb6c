// Test helper of the main-window tests: the condominium "Condominio Aurora"
// with its period 2025 (four units, four quarterly instalments), created in
// the program folder and chosen in the choice window as the user does at
// start-up.
#pragma once

#include "condominium/CreaCondominio.h"
#include "condominium/PianoRate.h"
#include "mainwindow/SCELTA.h"
#include "storage/FileRR.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"

#include <gtest/gtest.h>

#include <QString>

namespace zp::test {

// Call through ASSERT_NO_FATAL_FAILURE.
inline void CreaEScegliAurora(const QString& programma)
{
    DatiNuovoCondominio dati;
    dati.descrizione = QStringLiteral("Condominio Aurora");
    dati.indirizzo = QStringLiteral("Via Roma 12");
    dati.citta = QStringLiteral("Bergamo");
    dati.provincia = QStringLiteral("BG");
    dati.cap = QStringLiteral("24121");
    dati.unita = 4;
    dati.descrizione_gestione = QStringLiteral("Gestione 2025");
    dati.data_inizio = QStringLiteral("01/01/2025");
    dati.data_fine = QStringLiteral("31/12/2025");
    dati.piano.numero_rate = 4;
    dati.piano.date_rate = DateRate(QStringLiteral("31/01/2025"), 4, 3);
    ASSERT_TRUE(Crea_condominio(dati));
    ScriviPrimoValore(programma + QStringLiteral("www"), dati.descrizione);
    ScriviPrimoValore(programma + QStringLiteral("sugg9.dat"), QStringLiteral("n"));
    {
        SCELTA scelta;
        MostraPerClic(&scelta);
        Clicca(scelta.command1);
    }
    ASSERT_EQ(codice_condominio, QStringLiteral("001"));
}

// "Condominio Borgo" with its only period, beside the condominium in use,
// which stays the one in use. Call through ASSERT_NO_FATAL_FAILURE.
inline void CreaBorgoAccanto()
{
    DatiNuovoCondominio dati;
    dati.descrizione = QStringLiteral("Condominio Borgo");
    dati.indirizzo = QStringLiteral("Via Verdi 3");
    dati.citta = QStringLiteral("Bergamo");
    dati.provincia = QStringLiteral("BG");
    dati.cap = QStringLiteral("24121");
    dati.unita = 2;
    dati.descrizione_gestione = QStringLiteral("Gestione 2025");
    dati.data_inizio = QStringLiteral("01/01/2025");
    dati.data_fine = QStringLiteral("31/12/2025");
    dati.piano.numero_rate = 1;
    dati.piano.date_rate = DateRate(QStringLiteral("31/01/2025"), 1, 12);
    const QString condominio = codice_condominio;
    const QString gestione = codice_gestione;
    ASSERT_TRUE(Crea_condominio(dati));
    ASSERT_EQ(codice_condominio, condominio);
    ASSERT_EQ(codice_gestione, gestione);
}

} // namespace zp::test
