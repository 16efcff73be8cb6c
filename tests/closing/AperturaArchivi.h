// What the tests of the opening of the next period and of the consolidation
// share: a data folder holding condominium "001" with its period "01"
// (2025, euro) and every archive of it, the period's counters open under
// arch_pr, and small helpers that write and read records of any period.
#pragma once

#include "closing/AperturaGestione.h"
#include "closing/FinestreChiusura.h"
#include "platform/vmx/Vmx.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiProgressivo.h"
#include "support/FixturePeriodo.h"
#include "support/GestioneSuccessiva.h"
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

// A unit of building "01" of period "01" with its owner and tenant.
inline void UnitaApertura(const char* chiave, const char* proprietario, const char* inquilino)
{
    DatiUnita u{};
    u.codice_edificio = "01";
    u.codice_proprietario = proprietario;
    u.codice_inquilino = inquilino;
    ScriviApertura("edi", QLatin1String(chiave), u);
}

// A registration of 01/06/2025 of period "01" charging or crediting a unit.
inline void MovimentoApertura(const char* chiave, int16_t tipo, const char* unita, int16_t soggetto, double dare,
                              double avere)
{
    DatiMovimento m{};
    m.data = "20250601";
    m.tipo = tipo;
    m.codice_unita = unita;
    m.soggetto = soggetto;
    m.dare = dare;
    m.avere = avere;
    ScriviApertura("mc", QLatin1String(chiave), m);
}

// The supplier "Alfa" (00055) with an invoice of `dovuto`, and a payment
// of `pagato` when it is not 0, in period "01".
inline void FornitoreAlfaApertura(double dovuto = 80, double pagato = 0)
{
    DatiFornitore f{};
    f.nominativo = "Alfa";
    ScriviApertura("ff", QStringLiteral("00055"), f);
    DatiScadenzaFornitore r{};
    r.codice_fornitore = "00055";
    r.importo_dovuto = dovuto;
    ScriviApertura("sf", QStringLiteral("00000001"), r);
    if (pagato == 0)
        return;
    r.importo_dovuto = 0;
    r.importo_pagato = pagato;
    ScriviApertura("sf", QStringLiteral("00000002"), r);
}

// Cash of 150 (100 before, 500 in, 450 out), account "Banca" of 300,25 and
// fund "Fondo lavori" of 7, in period "01"; `movimenti_cassa` is what the
// cash record says of its movements (the balance never reads it).
inline void CassaContoFondoApertura(double movimenti_cassa = 0)
{
    DatiCassa cassa{};
    cassa.saldo_precedente = 100;
    cassa.saldo_movimenti = movimenti_cassa;
    ScriviApertura("cas", QStringLiteral("1"), cassa);
    DatiMovimentoCassa m{};
    m.data = "20250301";
    m.dare = 500;
    ScriviApertura("mca", QStringLiteral("00000001"), m);
    m.dare = 0;
    m.avere = 450;
    ScriviApertura("mca", QStringLiteral("00000002"), m);
    DatiContoCorrente c{};
    c.descrizione = "Banca";
    c.saldo_precedente = 200;
    c.saldo_movimenti = 100.25;
    ScriviApertura("cc", QStringLiteral("00050"), c);
    DatiFondo fondo{};
    fondo.descrizione = "Fondo lavori";
    fondo.saldo_precedente = 4;
    fondo.saldo_movimenti = 3;
    ScriviApertura("fon", QStringLiteral("Fondo lavori"), fondo);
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
