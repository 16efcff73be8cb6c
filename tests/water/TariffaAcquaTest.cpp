// The water tariff: record and settings correspond field by field.

#include "support/TestSupport.h"
#include "water/TariffaAcqua.h"

#include <gtest/gtest.h>

namespace zp::test {
namespace {

// Fills a tariff record with recognisable values, converts it to settings and back, and compares
// the two records through campi. Numbers run from 1 to 29 in order of assignment, so a swapped
// pair of fields shows up, and the expected figures below depend on that order. A second test
// feeds out-of-range modes and flags to the same conversion.
DatiTariffaAcqua TariffaPiena()
{
    DatiTariffaAcqua r;
    double v = 1;
    // Every numeric field a distinct value, flags 1 and modes 2.
    r.limite_fascia1 = v++; r.da_fascia2 = v++; r.da_fascia3 = v++; r.da_fascia4 = v++; r.da_fascia5 = v++;
    r.da_fascia6 = v++; r.a_fascia2 = v++; r.a_fascia3 = v++; r.a_fascia4 = v++; r.a_fascia5 = v++;
    r.prezzo_fascia1 = v++; r.prezzo_fascia2 = v++; r.prezzo_fascia3 = v++; r.prezzo_fascia4 = v++;
    r.prezzo_fascia5 = v++; r.prezzo_fascia6 = v++;
    // Modes are 2 because 1 is what an invalid mode falls back to: a mode lost on the way would
    // return as 1 and be noticed.
    r.usa_consumo_minimo = 1; r.consumo_minimo = v++; r.modo_quota_fissa = 2; r.quota_solo_con_consumo = 1;
    r.quota_fissa = v++;
    r.usa_spesa1 = 1; r.modo_spesa1 = 2; r.usa_minimo_spesa1 = 1; r.usa_aggiunta_spesa1 = 1;
    r.percentuale_spesa1 = v++; r.percentuale_consumo_spesa1 = v++; r.importo_spesa1 = v++;
    r.minimo_spesa1 = v++; r.aggiunta_spesa1 = v++;
    r.usa_spesa2 = 1; r.modo_spesa2 = 2; r.usa_minimo_spesa2 = 1; r.usa_aggiunta_spesa2 = 1;
    r.percentuale_spesa2 = v++; r.percentuale_consumo_spesa2 = v++; r.importo_spesa2 = v++;
    r.minimo_spesa2 = v++; r.aggiunta_spesa2 = v++;
    r.usa_iva = 1; r.aliquota_iva = v++;
    r.riserva44 = 99;
    r.descrizione_spesa1 = "Depurazione";
    r.descrizione_spesa2 = "Fognatura";
    r.nota1 = "Nota uno"; r.nota2 = "Nota due"; r.nota3 = "Nota tre"; r.nota4 = "Nota quattro"; r.nota5 = "Nota cinque";
    return r;
}

TEST(TariffaAcqua, RecordEImpostazioniSiCorrispondono)
{
    const DatiTariffaAcqua r = TariffaPiena();
    const ImpostazioniAcqua i = ImpostazioniDaRecord(r);
    EXPECT_EQ(i.tariffa.limite1, 1);
    // The arrays start at the second band, so da[3] is da_fascia5 and a[0] is a_fascia2.
    EXPECT_EQ(i.tariffa.da[3], 5);
    EXPECT_EQ(i.tariffa.da6, 6);
    EXPECT_EQ(i.tariffa.a[0], 7);
    EXPECT_EQ(i.tariffa.prezzo6, 16);
    EXPECT_EQ(i.tariffa.spese[1].modo, 2);
    EXPECT_EQ(i.tariffa.spese[1].aggiunta, 28);
    EXPECT_EQ(i.tariffa.aliquotaIva, 29);
    EXPECT_EQ(i.modoQuota, 2);
    EXPECT_EQ(i.note[4], QStringLiteral("Nota cinque"));
    // The fields the window does not show are written from empty.
    EXPECT_EQ(RecordDaImpostazioni(i).riserva44, 0);

    // Field by field through the record's own layout.
    DatiTariffaAcqua indietro = RecordDaImpostazioni(i);
    // Put back by hand, since the settings do not carry this field and the comparison would fail
    // on it alone.
    indietro.riserva44 = 99;
    std::vector<std::string> a, b;
    // Numeric fields of any width convert to double, so two overloads are enough.
    struct Raccogli {
        std::vector<std::string>& out;
        void operator()(double d) { out.push_back(std::to_string(d)); }
        void operator()(const std::string& s) { out.push_back(s); }
    };
    Raccogli ra{a}, rb{b};
    // campi needs a non-const record; Raccogli takes values or const references, so it cannot
    // alter r.
    const_cast<DatiTariffaAcqua&>(r).campi(ra);
    indietro.campi(rb);
    // Two lists missing the same field would still be equal; the fixed count catches that.
    EXPECT_EQ(a.size(), 65u);
    EXPECT_EQ(a, b);
}

TEST(TariffaAcqua, ModiEFlagFuoriValoreDiventanoIlPrimo)
{
    DatiTariffaAcqua r;
    r.modo_spesa1 = 0;
    // Both a mode below the range, 0, and one above it, 7, become 1.
    r.modo_quota_fissa = 7;
    r.usa_iva = 2; // only exactly 1 switches VAT on
    const ImpostazioniAcqua i = ImpostazioniDaRecord(r);
    EXPECT_EQ(i.tariffa.spese[0].modo, 1);
    EXPECT_EQ(i.modoQuota, 1);
    EXPECT_FALSE(i.tariffa.usaIva);
}

} // namespace
} // namespace zp::test
