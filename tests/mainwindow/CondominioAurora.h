// Test helper of the main-window tests: the condominium "Condominio Aurora"
// with its period 2025 (four units, four quarterly instalments), created in
// the program folder and chosen in the choice window as the user does at
// start-up.
#pragma once

#include "condominium/CreaCondominio.h"
#include "condominium/PianoRate.h"
#include "maintenance/Manutenzione.h"
#include "mainwindow/SCELTA.h"
#include "platform/vmx/Vmx.h"
#include "storage/FileRR.h"
#include "storage/QRB1.h"
#include "support/ClicFinestra.h"
#include "support/PostazioneFiglia.h"

#include <gtest/gtest.h>

#include <QDir>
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

// Starts `altra`, another workstation of the data folder `dati`, before
// this one opens anything of the store: at the word (Via) it deletes
// Aurora's period 2025, working in Aurora's period 2026 or, with
// `condominio`, in Borgo (Aurora then goes with its only period). It ends
// with 0 once the period is deleted. Call through ASSERT_NO_FATAL_FAILURE.
inline void AvviaEliminazioneAurora(PostazioneFiglia& altra, const QString& dati, bool condominio)
{
    altra.Avvia([dati, condominio](PostazioneFiglia& io) {
        io.Aspetta();
        cartella_dati = dati;
        vmx::VmxSharedFolder(QDir::toNativeSeparators(dati).toStdString());
        codice_condominio = condominio ? QStringLiteral("002") : QStringLiteral("001");
        codice_gestione = condominio ? QStringLiteral("01") : QStringLiteral("02");
        arch_condo = arch_pr = 0;
        Apri_condo();
        return CancellaArchivi(QStringLiteral("001"), QStringLiteral("01")).isEmpty() ? 0 : 1;
    });
    ASSERT_GT(altra.pid, 0);
}

} // namespace zp::test
