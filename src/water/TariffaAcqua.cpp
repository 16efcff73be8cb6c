/*
 * Translates the water tariff between the stored record, where switches and modes are plain
 * doubles, and the settings structure with booleans, arrays and Qt strings, and loads or saves
 * that record in the "param2" archive. Loading gives a raw record, which goes through
 * ImpostazioniDaRecord to become settings; saving takes the record RecordDaImpostazioni builds.
 * The two conversions mirror each other field by field, so a field added to one needs its
 * counterpart in the other or its value is lost on the next save.
 */
#include "water/TariffaAcqua.h"

#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"

namespace zp {

namespace {
// Exactly 1 means on: a stored 0, 2 or -1 reads as off, and goes back as 0 when the settings are
// saved.
bool SiTariffa(double v) { return v == 1; }
double DaSiTariffa(bool b) { return b ? 1 : 0; }
} // namespace

ImpostazioniAcqua ImpostazioniDaRecord(const DatiTariffaAcqua& r)
{
    ImpostazioniAcqua i;
    // A reference, so what is set through it lands in the settings returned.
    TariffaBolletta& t = i.tariffa;
    t.limite1 = r.limite_fascia1;
    t.prezzo1 = r.prezzo_fascia1;
    // Bands 2 to 5 sit at index band minus 2, so band 4 is da[2], a[2] and prezzo[2]; bands 1 and
    // 6 have fields of their own.
    t.da = {r.da_fascia2, r.da_fascia3, r.da_fascia4, r.da_fascia5};
    t.a = {r.a_fascia2, r.a_fascia3, r.a_fascia4, r.a_fascia5};
    t.prezzo = {r.prezzo_fascia2, r.prezzo_fascia3, r.prezzo_fascia4, r.prezzo_fascia5};
    t.da6 = r.da_fascia6;
    t.prezzo6 = r.prezzo_fascia6;
    t.usaMinimo = SiTariffa(r.usa_consumo_minimo);
    t.consumoMinimo = r.consumo_minimo;
    // Filled by position, in the order the members of SpesaAccessoria are declared. A mode other
    // than 2 becomes 1, so a stored 0 is read as 1 and saved as 1 afterwards.
    t.spese[0] = {SiTariffa(r.usa_spesa1), r.modo_spesa1 == 2 ? 2 : 1, r.percentuale_spesa1, r.importo_spesa1,
                  r.percentuale_consumo_spesa1, SiTariffa(r.usa_minimo_spesa1), r.minimo_spesa1,
                  SiTariffa(r.usa_aggiunta_spesa1), r.aggiunta_spesa1};
    t.spese[1] = {SiTariffa(r.usa_spesa2), r.modo_spesa2 == 2 ? 2 : 1, r.percentuale_spesa2, r.importo_spesa2,
                  r.percentuale_consumo_spesa2, SiTariffa(r.usa_minimo_spesa2), r.minimo_spesa2,
                  SiTariffa(r.usa_aggiunta_spesa2), r.aggiunta_spesa2};
    t.usaIva = SiTariffa(r.usa_iva);
    t.aliquotaIva = r.aliquota_iva;
    i.quotaFissa = r.quota_fissa;
    i.modoQuota = r.modo_quota_fissa == 2 ? 2 : 1;
    i.quotaSoloConConsumo = SiTariffa(r.quota_solo_con_consumo);
    i.descrizione1 = QString::fromStdString(r.descrizione_spesa1);
    i.descrizione2 = QString::fromStdString(r.descrizione_spesa2);
    i.note = {QString::fromStdString(r.nota1), QString::fromStdString(r.nota2), QString::fromStdString(r.nota3),
              QString::fromStdString(r.nota4), QString::fromStdString(r.nota5)};
    return i;
}

DatiTariffaAcqua RecordDaImpostazioni(const ImpostazioniAcqua& i)
{
    DatiTariffaAcqua r;
    const TariffaBolletta& t = i.tariffa;
    r.limite_fascia1 = t.limite1;
    r.prezzo_fascia1 = t.prezzo1;
    r.da_fascia2 = t.da[0], r.da_fascia3 = t.da[1], r.da_fascia4 = t.da[2], r.da_fascia5 = t.da[3];
    r.a_fascia2 = t.a[0], r.a_fascia3 = t.a[1], r.a_fascia4 = t.a[2], r.a_fascia5 = t.a[3];
    r.prezzo_fascia2 = t.prezzo[0], r.prezzo_fascia3 = t.prezzo[1];
    r.prezzo_fascia4 = t.prezzo[2], r.prezzo_fascia5 = t.prezzo[3];
    r.da_fascia6 = t.da6;
    r.prezzo_fascia6 = t.prezzo6;
    r.usa_consumo_minimo = DaSiTariffa(t.usaMinimo);
    r.consumo_minimo = t.consumoMinimo;
    // Eight of the targets are double references side by side: two swapped in a call would still
    // compile and store values in the wrong fields.
    const auto spesa = [](const SpesaAccessoria& s, double& usa, double& modo, double& perc, double& imp,
                          double& percImp, double& usaMin, double& min, double& usaAgg, double& agg) {
        usa = DaSiTariffa(s.usa);
        modo = s.modo;
        perc = s.percentuale;
        imp = s.importo;
        percImp = s.percentualeImporto;
        usaMin = DaSiTariffa(s.usaMinimo);
        min = s.minimo;
        usaAgg = DaSiTariffa(s.usaAggiunta);
        agg = s.aggiunta;
    };
    spesa(t.spese[0], r.usa_spesa1, r.modo_spesa1, r.percentuale_spesa1, r.importo_spesa1,
          r.percentuale_consumo_spesa1, r.usa_minimo_spesa1, r.minimo_spesa1, r.usa_aggiunta_spesa1,
          r.aggiunta_spesa1);
    spesa(t.spese[1], r.usa_spesa2, r.modo_spesa2, r.percentuale_spesa2, r.importo_spesa2,
          r.percentuale_consumo_spesa2, r.usa_minimo_spesa2, r.minimo_spesa2, r.usa_aggiunta_spesa2,
          r.aggiunta_spesa2);
    r.usa_iva = DaSiTariffa(t.usaIva);
    r.aliquota_iva = t.aliquotaIva;
    r.quota_fissa = i.quotaFissa;
    r.modo_quota_fissa = i.modoQuota;
    r.quota_solo_con_consumo = DaSiTariffa(i.quotaSoloConConsumo);
    r.descrizione_spesa1 = i.descrizione1.toStdString();
    r.descrizione_spesa2 = i.descrizione2.toStdString();
    r.nota1 = i.note[0].toStdString();
    r.nota2 = i.note[1].toStdString();
    r.nota3 = i.note[2].toStdString();
    r.nota4 = i.note[3].toStdString();
    r.nota5 = i.note[4].toStdString();
    return r;
}

// Empty both when the archive does not open and when record "1" is not read; the caller cannot
// tell which from the result alone.
std::optional<DatiTariffaAcqua> LeggiTariffaAcqua()
{
    Apri_param2();
    if (stato_archivi != 0)
        return std::nullopt;
    DatiTariffaAcqua r;
    const bool letto = Leggi(arch_param2, 0, 1, QStringLiteral("1"), r) == 0;
    // Closed before the outcome is tested, so a failed read does not leave the archive open.
    Chiudi_param2();
    if (!letto)
        return std::nullopt;
    return r;
}

bool SalvaTariffaAcqua(const DatiTariffaAcqua& r)
{
    Apri_param2();
    if (stato_archivi != 0)
        return false;
    Scrivi(arch_param2, QStringLiteral("1"), r, 0);
    // The outcome is kept before the error report and the close, since either may change
    // stato_archivi.
    const bool ok = stato_archivi == 0;
    Errore_archivi(4, kArchivioParametri2, 1311);
    Chiudi_param2();
    return ok;
}

} // namespace zp
