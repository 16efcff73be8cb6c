// Test helper of the maintenance tests: the data of a small condominium
// (four units, one yearly instalment in the period 2025).
#pragma once

#include "condominium/CreaCondominio.h"
#include "condominium/PianoRate.h"
#include "storage/Archivi.h"
#include "storage/GestioneNota.h"
#include "storage/GruppoScritture.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "platform/Currency.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>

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

// The cash of period 01 of `condominio`: "rows N total T" when its total
// is the sum of its rows, or what is wrong.
inline std::string CassaDiProva(const QString& condominio)
{
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("mca"), condominio, QStringLiteral("01")), h) != 0)
        return "no cash journal";
    int righe = 0;
    Currency somma;
    DatiMovimentoCassa m{};
    while (LeggiSuccessivo(h, 0, m) == 0) {
        ++righe;
        somma += Currency(m.dare) - Currency(m.avere);
    }
    ChiudiArchivio(h);
    DatiCassa c{};
    if (ApriArchivio(NomeArchivio(QStringLiteral("cas"), condominio, QStringLiteral("01")), h) != 0)
        return "no cash total";
    Leggi(h, 0, 1, QStringLiteral("1"), c);
    ChiudiArchivio(h);
    if (Currency(c.saldo_movimenti) != somma)
        return "total " + std::to_string(c.saldo_movimenti) + " but rows sum " + std::to_string(somma.toDouble());
    return "rows " + std::to_string(righe) + " total " + std::to_string(somma.toDouble());
}

// Nothing of the store open (the registry, the counters in use): a process
// forked now shares no connection.
inline void ChiudiArchiviDiProva()
{
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    arch_pr = arch_condo = 0;
}

// The data folder becomes `cartella`, new, with no condominium chosen: as
// on a new computer at the first start, its initial archives made and the
// registry open. False when they could not be made or opened.
inline bool NuovaCartellaDiProva(const QString& cartella)
{
    ChiudiArchiviDiProva();
    cartella_dati = cartella;
    codice_condominio.clear();
    codice_gestione.clear();
    rec_condo = DatiCondominio{};
    if (!PreparaArchiviIniziali(cartella_dati)) return false;
    Apri_condo();
    return stato_archivi == 0;
}

// The workstation choosing Aurora's period 01 (of CartellaConAurora), or
// the period 01 of the condominium `codice` made as Aurora is: what it
// finds is what it knows of the period, as after the choice.
inline void InAuroraDiProva(const QString& codice = QStringLiteral("001"))
{
    codice_condominio = codice;
    codice_gestione = QStringLiteral("01");
    inizio_gestione = QStringLiteral("20250101");
    fine_gestione = QStringLiteral("20251231");
    gestione_euro = 1;
    Apri_condo();
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    GestioneScelta(false);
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
