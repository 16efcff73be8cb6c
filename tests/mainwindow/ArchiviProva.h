// Test data directories for the start-up and the choice of condominium and
// period: condominium records, periods and settings written straight through
// the record store.
#pragma once

#include "platform/vmx/Vmx.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/RecordIO.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace zp::test {

// Writes the record under the key into the archive, creating the archive
// with the record type's layout when it is missing.
template <class R> void ScriviRecord(const QString& archivio, const std::string& chiave, const R& rec)
{
    const std::string nome = archivio.toStdString();
    int32_t h = 0;
    if (vmx::VmxOpen(nome, 0, 3, h) == vmx::kMissing) {
        ASSERT_EQ(vmx::VmxCreate(nome, R::lunghezza_chiave, R::opzioni, 0, 0, R::layout), 0);
        ASSERT_EQ(vmx::VmxOpen(nome, 0, 3, h), 0);
    }
    EXPECT_EQ(vmx::VmxPut(h, chiave, toRecord(rec), 0), 0);
    vmx::VmxClose(h);
}

// Reads the record of the key; false when it is missing.
template <class R> bool LeggiRecord(const QString& archivio, const std::string& chiave, R& rec)
{
    int32_t h = 0;
    if (vmx::VmxOpen(archivio.toStdString(), 0, 3, h) != 0)
        return false;
    std::string ik, pk;
    vmx::Record r;
    const bool letto = vmx::VmxGet(h, 0, 1, chiave, ik, pk, r) == 0 && fromRecord(r, rec);
    vmx::VmxClose(h);
    return letto;
}

// A live condominium on the code, with its description.
inline void Condominio(const QString& cartella, const std::string& codice, const std::string& descrizione,
                       int16_t supercondominio = 0, const std::string& password = std::string())
{
    DatiCondominio c;
    c.descrizione = descrizione;
    c.attivo = 1;
    c.codice_usato = 1;
    c.supercondominio = supercondominio;
    c.numero_edifici = supercondominio ? 2 : 1;
    c.password = password;
    ScriviRecord(cartella + QStringLiteral("condo"), codice, c);
}

// A period of the condominium as the program makes one: every archive of
// the period, its period record and its counters.
inline void Gestione(const QString& cartella, const std::string& condominio, const std::string& gestione,
                     const std::string& descrizione, double consolidata = 0.0, double euro = 1.0)
{
    for (const VoceCatalogo& v : Catalogo()) {
        if (v.ambito != Ambito::Gestione || qstrcmp(v.breve, "ges") == 0 || qstrcmp(v.breve, "pr") == 0)
            continue;
        const std::string nome = cartella.toStdString() + condominio + gestione + v.breve;
        int32_t h = 0;
        if (vmx::VmxOpen(nome, 0, 3, h) == 0) {
            vmx::VmxClose(h);
            continue;
        }
        ASSERT_EQ(vmx::VmxCreate(nome, v.lunghezza_chiave, v.flags, 0, 0, v.layout), 0) << nome;
    }
    DatiGestione g;
    g.descrizione = descrizione;
    g.data_inizio = "20150101";
    g.data_fine = "20151231";
    g.importi_euro = euro;
    g.consolidata = consolidata;
    const QString base = cartella + QString::fromStdString(condominio + gestione);
    ScriviRecord(base + QStringLiteral("ges"), "1", g);
    DatiProgressivo conto;
    conto.valore = 50;
    ScriviRecord(base + QStringLiteral("pr"), "conto", conto);
}

} // namespace zp::test
