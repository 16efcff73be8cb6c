// What the tests of the opening of the next period and of the consolidation
// share: a data folder holding condominium "001" with its period "01"
// (2025, euro) and every archive of it, the period's counters open under
// arch_pr, and small helpers that write and read records of any period.
#pragma once

#include "closing/FinestreChiusura.h"
#include "platform/vmx/Vmx.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiProgressivo.h"
#include "support/FixturePeriodo.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace zp::test {

// Writes a record under its key in an archive of the current condominium
// (period "01" unless told).
template <class R>
void ScriviApertura(const char* breve, const QString& chiave, const R& r, const QString& gestione = "01")
{
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve), codice_condominio, gestione), h), 0) << breve;
    ASSERT_EQ(Scrivi(h, chiave, r, 0), 0) << breve;
    ChiudiArchivio(h);
}

// Every record of an archive by primary key; empty when the archive cannot
// be opened.
template <class R> std::map<std::string, R> LeggiApertura(const char* breve, const QString& gestione = "02")
{
    std::map<std::string, R> tutti;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QLatin1String(breve), codice_condominio, gestione), h) != 0)
        return tutti;
    for (;;) {
        R r{};
        QString chiave;
        if (LeggiSuccessivo(h, 0, r, &chiave) != 0)
            break;
        tutti[chiave.toStdString()] = r;
    }
    ChiudiArchivio(h);
    return tutti;
}

inline bool EsisteApertura(const char* breve, const QString& gestione = "02")
{
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QLatin1String(breve), codice_condominio, gestione), h) != 0)
        return false;
    ChiudiArchivio(h);
    return true;
}

// The number of records of an archive; -1 when it cannot be opened.
inline int ContaApertura(const char* breve, const QString& gestione = "02")
{
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QLatin1String(breve), codice_condominio, gestione), h) != 0)
        return -1;
    int n = 0;
    std::string ik, pk;
    vmx::Record r;
    while (vmx::VmxGet(h, 0, 2, std::string(), ik, pk, r) == 0)
        ++n;
    ChiudiArchivio(h);
    return n;
}

inline void ContatoreApertura(const char* nome, int32_t valore, const QString& gestione = "01")
{
    DatiProgressivo p{};
    p.valore = valore;
    ScriviApertura("pr", QLatin1String(nome), p, gestione);
}

// Shows window `nome` of class W the way its menu command does (modal) and
// closes it as soon as it shows. True when it showed, modal.
template <class W> bool MostrataModale(const QString& nome)
{
    RegistraFinestreChiusura();
    bool modale = false;
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<W*>(Finestra(nome))) {
            modale = f->isModal();
            f->reject();
        }
    });
    MostraFinestra(nome, Apertura::Modale);
    return modale;
}

class AperturaPeriodo : public FixturePeriodo {
public:
    void SetUp() override
    {
        ImpostaPeriodo(dir, "01", "20250101", "20251231", "31/12/2025");
        cambio_lire_euro = 1936.27;
        for (const VoceCatalogo& v : Catalogo()) {
            if (v.ambito == Ambito::Globale)
                continue;
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(v.breve)), QLatin1String(v.breve)), 0) << v.breve;
        }
        // The condominium in the registry: the opening checks it is still
        // there (the registry closed again: a process forked by a test
        // shares no connection).
        ApriRegistroAurora();
        ChiudiArchivio(arch_condo);
        arch_condo = 0;
        ScriviApertura("ges", QStringLiteral("1"), RecordGestione("Gestione 2025"));
        ScriviApertura("cas", QStringLiteral("1"), DatiCassa{});
        ContatoreApertura("conto", 50);
        ContatoreApertura("mra", 0);
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    }
    void TearDown() override { ChiudiArchivio(arch_pr); }

    static DatiGestione GestioneApertura(const QString& gestione)
    {
        auto g = LeggiApertura<DatiGestione>("ges", gestione);
        return g.count("1") ? g["1"] : DatiGestione{};
    }

    TempDir dir;
    MessaggiRegistrati messaggi;
};

} // namespace zp::test
