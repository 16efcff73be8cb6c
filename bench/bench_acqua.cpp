// Water bills for 5,000 units against a raw insert of the same rows:
//   bills     the bills computed (bands, VAT) and registered: one "mc" and
//             one "sd" row per unit, each on its counter, the readings
//             stored in "edi", everything in one group;
//   raw       the same "mc" and "sd" rows, field by field (payer, unit,
//             description, amount, the keys naming each other), inserted in
//             one group under ready-made keys.
// Prints each figure and one "... ratio <n>" line: bills over raw.
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/GruppoScritture.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "water/CalcoloBolletta.h"
#include "water/RegistrazioneAcqua.h"
#include "water/UnitaAcqua.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kUnitaAcqua = 5000;
constexpr int kUnitaEdificio = 500; // ten buildings of 500 units

bool SvuotaRighe()
{
    using namespace zp;
    for (const char* b : {"mc", "sd"})
        if (CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)) != 0) return false;
    for (const char* c : {"mc", "sd"}) ImpostaContatore(arch_pr, QLatin1String(c), 0);
    return true;
}

bool PreparaAcqua()
{
    using namespace zp;
    for (const char* b : {"edi", "spe", "tab", "pr", "mc", "sd"})
        if (CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)) != 0) return false;
    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return false;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("tab")), h) != 0) return false;
    DatiTabella t;
    t.descrizione = "Contatori";
    t.tipo = TipoTabella_Contatori;
    Scrivi(h, QStringLiteral("001"), t, 1);
    ChiudiArchivio(h);
    if (ApriArchivio(NomeArchivio(QStringLiteral("spe")), h) != 0) return false;
    DatiVoceSpesa v;
    v.descrizione = "Acqua";
    v.tipo_voce = TipoVoce_SpesaIndividuale;
    v.numero_tabella = 1;
    Scrivi(h, QStringLiteral("Acqua"), v, 1);
    ChiudiArchivio(h);
    if (ApriArchivio(NomeArchivio(QStringLiteral("edi")), h) != 0) return false;
    for (int i = 0; i < kUnitaAcqua; ++i) {
        DatiUnita u;
        u.descrizione = "Unità " + std::to_string(i + 1);
        u.codice_proprietario = ChiaveContatore(QStringLiteral("conto"), 1 + i % 900).toStdString();
        Scrivi(h, ChiaveUnitaAcqua(1 + i / kUnitaEdificio, 1 + i % kUnitaEdificio), u, 1);
    }
    ChiudiArchivio(h);
    return SvuotaRighe();
}

zp::TariffaBolletta TariffaBench()
{
    zp::TariffaBolletta t;
    t.limite1 = 50;
    t.prezzo1 = 0.8;
    t.da = {51, 151, 0, 0};
    t.a = {150, 300, 0, 0};
    t.prezzo = {1.2, 1.9, 0, 0};
    t.da6 = 301;
    t.prezzo6 = 2.5;
    t.usaIva = true;
    t.aliquotaIva = 10;
    return t;
}

std::vector<zp::RigaBolletta> BolletteBench()
{
    std::vector<zp::RigaBolletta> r(kUnitaAcqua);
    for (int i = 0; i < kUnitaAcqua; ++i)
        r[size_t(i)].consumo = zp::Currency(10 + i % 400);
    return r;
}

// The bill as the window hands it to the registration; `totali` are the
// rows' amounts (the bills computed). Each bill `bolletta` reads the meters
// further on, so every run stores a new reading in every unit.
zp::RegistrazioneAcqua RegistrazioneBench(const std::vector<zp::RigaBolletta>& totali, int bolletta = 1)
{
    using namespace zp;
    RegistrazioneAcqua reg;
    reg.data = QStringLiteral("20240310");
    reg.voce = QStringLiteral("Acqua");
    reg.descrizione = QStringLiteral("Acqua 2024");
    reg.righe.reserve(kUnitaAcqua);
    for (int i = 0; i < kUnitaAcqua; ++i)
        reg.righe.push_back({ChiaveUnitaAcqua(1 + i / kUnitaEdificio, 1 + i % kUnitaEdificio),
                             ChiaveContatore(QStringLiteral("conto"), 1 + i % 900) + QLatin1Char('1'),
                             Currency(1000 * bolletta + i), totali[size_t(i)].totaleIva});
    return reg;
}

void Bollette(benchmark::State& stato)
{
    using namespace zp;
    const TariffaBolletta t = TariffaBench();
    static int bolletta = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        SvuotaRighe();
        stato.ResumeTiming();
        std::vector<RigaBolletta> righe = BolletteBench();
        CalcolaBollette(righe, t, true);
        benchmark::DoNotOptimize(RegistraBollettaAcqua(RegistrazioneBench(righe, ++bolletta)));
    }
}

// The rows the registration writes for the same bill, inserted as they are.
void Grezzo(benchmark::State& stato)
{
    using namespace zp;
    std::vector<RigaBolletta> righe = BolletteBench();
    CalcolaBollette(righe, TariffaBench(), true);
    const RegistrazioneAcqua reg = RegistrazioneBench(righe);
    struct Riga { std::string unita, nominativo; int16_t soggetto; double importo; };
    std::vector<Riga> dati;
    for (const RigaRegistrazioneAcqua& r : reg.righe)
        dati.push_back({r.unita.toStdString(), r.pagante.left(5).toStdString(), int16_t(r.pagante.right(1).toInt()),
                        r.totale.toDouble()});
    for (auto _ : stato) {
        stato.PauseTiming();
        SvuotaRighe();
        stato.ResumeTiming();
        GruppoScritture gruppo;
        Apri_mc();
        Apri_sd();
        for (int i = 1; i <= kUnitaAcqua; ++i) {
            const Riga& r = dati[size_t(i - 1)];
            DatiMovimento m;
            m.data = "20240310";
            m.voce_spesa = "Acqua";
            m.voce_data = "Acqua20240310";
            m.codice_nominativo = r.nominativo;
            m.codice_unita = r.unita;
            m.descrizione = "Acqua 2024";
            m.tipo = TipoMovimento_SpesaIndividuale;
            m.soggetto = r.soggetto;
            m.avere = r.importo;
            m.numero_scadenza = ChiaveContatore(QStringLiteral("sd"), i).toStdString();
            Scrivi(arch_mc, ChiaveContatore(QStringLiteral("mc"), i), m, 1);
            DatiScadenza s;
            s.data = m.data;
            s.codice_nominativo = m.codice_nominativo;
            s.nominativo_data = s.codice_nominativo + s.data;
            s.codice_unita = m.codice_unita;
            s.unita_data = s.codice_unita + s.data;
            s.descrizione = m.descrizione;
            s.tipo = TipoScadenza_Addebito;
            s.soggetto = m.soggetto;
            s.addebito = m.avere;
            s.data_scadenza = m.data;
            s.numero_movimento = ChiaveContatore(QStringLiteral("mc"), i).toStdString();
            Scrivi(arch_sd, ChiaveContatore(QStringLiteral("sd"), i), s, 1);
        }
        Chiudi_sd();
        Chiudi_mc();
        benchmark::DoNotOptimize(gruppo.Conferma());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!prova::PreparaDati(dir, "bench_acqua", PreparaAcqua)) return 1;
    auto tempi = prova::MisuraTempi(argc, argv, {{"raw", Grezzo}, {"bills", Bollette}},
                                    {.iterazioni = 1, .ripetizioni = 5});
    if (tempi["raw"] > 0)
        std::printf("Bollette acqua, %d unità / inserimento di mc e sd: ratio %.2f\n", kUnitaAcqua,
                    tempi["bills"] / tempi["raw"]);
    return 0;
}
