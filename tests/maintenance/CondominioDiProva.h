// Test helper of the maintenance tests: the data of a small condominium
// (four units, one yearly instalment in the period 2025).
#pragma once

#include "condominium/CreaCondominio.h"
#include "condominium/PianoRate.h"
#include "storage/Archivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace zp::test {

inline DatiNuovoCondominio CondominioDiProva(const QString& descrizione)
{
    DatiNuovoCondominio d;
    d.descrizione = descrizione;
    d.indirizzo = QStringLiteral("Via Roma 12");
    d.unita = 4;
    d.descrizione_gestione = QStringLiteral("Gestione 2025");
    d.data_inizio = QStringLiteral("01/01/2025");
    d.data_fine = QStringLiteral("31/12/2025");
    d.piano.numero_rate = 1;
    d.piano.date_rate = DateRate(QStringLiteral("31/01/2025"), 1, 12);
    d.piano.percentuali_rate[1] = 100;
    return d;
}

// The data folder `dati` with the initial archives and the condominium
// "Aurora" (001), made as a user makes it; the registry stays open. Called
// under ASSERT_NO_FATAL_FAILURE.
inline void CartellaConAurora(const QString& dati)
{
    cartella_dati = dati;
    rec_param = Parametri{};
    data_oggi = QStringLiteral("12/12/2025");
    ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
    Apri_condo();
    ASSERT_EQ(stato_archivi, 0);
    codice_condominio = QStringLiteral("002");
    QString codice;
    ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Aurora")), &codice));
    ASSERT_EQ(codice, QStringLiteral("001"));
}

// Aurora (001) of the folder `dati` copied as the condominiums 002 to
// `fino`: its files `aurora` under their codes, its registry record (open
// under arch_condo) as "Condominio <code>". Called under
// ASSERT_NO_FATAL_FAILURE.
inline void CopieDiAurora(const QString& dati, const QStringList& aurora, int fino)
{
    const QDir d(dati);
    DatiCondominio r{};
    ASSERT_EQ(Leggi(arch_condo, 0, 1, QStringLiteral("001"), r), 0);
    for (int c = 2; c <= fino; ++c) {
        const QString codice = QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0'));
        for (const QString& f : aurora)
            ASSERT_TRUE(QFile::copy(d.filePath(f), d.filePath(codice + f.mid(3))));
        r.descrizione = "Condominio " + codice.toStdString();
        GruppoScritture gruppo;
        ASSERT_EQ(Scrivi(arch_condo, codice, r, 0), 0);
        ASSERT_EQ(gruppo.Conferma(), 0);
    }
}

} // namespace zp::test
