// Water bills for 5,000 units against their physical limit:
//   bills     the bills computed (bands, VAT) and registered: one "mc" and
//             one "sd" row per unit, charged to 900 persons, the numbers of
//             each counter taken as one block, the readings stored in
//             "edi", everything in one group;
//   limite    plain SQLite (LimiteSqlite): edi, spe and tab read once, each
//             of the 900 persons charged read once by key (a charge names
//             only a person the registry holds), the counters "mc" and "sd"
//             each taken in a synced transaction of its own, and every row
//             the registration writes (the "mc" and "sd" rows, the 5,000
//             units with their readings) in one synced transaction.
// Every run starts from the same archives (kept before the first run, put
// back outside the time); after a warm-up the runs take turns. Prints each
// figure and the "... ratio <n>" line with its bound; returns 1 when the
// ratio passes it.
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/GruppoScritture.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "water/CalcoloBolletta.h"
#include "water/RegistrazioneAcqua.h"
#include "water/UnitaAcqua.h"

#include <benchmark/benchmark.h>
#include "LimiteSqlite.h"
#include "MisureComuni.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kUnitaAcqua = 5000;
constexpr int kUnitaEdificio = 500; // ten buildings of 500 units
constexpr int kPersone = 900;       // unit i is charged to person 1 + i % 900

// The registry's key of person n (1 to kPersone) and his name.
QString Persona(int n)
{
    return zp::ChiaveContatore(QStringLiteral("conto"), n);
}
QString NomePersona(int n)
{
    return QStringLiteral("Condomino %1").arg(n);
}

QTemporaryDir g_dir;
std::unique_ptr<prova::LimiteSqlite> g_limite;

QString Archivio(const char* breve)
{
    return zp::NomeArchivio(QLatin1String(breve));
}

bool SvuotaRighe()
{
    using namespace zp;
    for (const char* c : {"mc", "sd"}) ImpostaContatore(arch_pr, QLatin1String(c), 0);
    return true;
}

bool PreparaAcqua()
{
    using namespace zp;
    for (const char* b : {"edi", "spe", "tab", "pp", "pr", "mc", "sd"})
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
        u.codice_proprietario = Persona(1 + i % kPersone).toStdString();
        Scrivi(h, ChiaveUnitaAcqua(1 + i / kUnitaEdificio, 1 + i % kUnitaEdificio), u, 1);
    }
    ChiudiArchivio(h);
    if (ApriArchivio(NomeArchivio(QStringLiteral("pp")), h) != 0) return false;
    for (int n = 1; n <= kPersone; ++n) {
        DatiNominativo p;
        p.nominativo = NomePersona(n).toStdString();
        Scrivi(h, Persona(n), p, 1);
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

// The bill as the window hands it to the registration, each row with the
// name of the person charged as the grid shows it; `totali` are the rows'
// amounts (the bills computed). Each bill `bolletta` reads the meters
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
                             Persona(1 + i % kPersone) + QLatin1Char('1'), Currency(1000 * bolletta + i),
                             totali[size_t(i)].totaleIva, QString(), NomePersona(1 + i % kPersone)});
    return reg;
}

// The globals on the folder, its archives as they were kept, the counters
// open as the program keeps them.
void Riapri()
{
    prova::Ricomincia(*g_limite, [] { prova::ImpostaCondominio(prova::CartellaDati(g_dir)); });
}

bool Registra()
{
    std::vector<zp::RigaBolletta> righe = BolletteBench();
    zp::CalcolaBollette(righe, TariffaBench(), true);
    return zp::RegistraBollettaAcqua(RegistrazioneBench(righe)).fatto;
}

bool Limite()
{
    g_limite->Gruppo(
        [](prova::LimiteSqlite& l) {
            for (const char* b : {"edi", "spe", "tab"})
                l.Leggi(Archivio(b));
            for (int n = 1; n <= kPersone; ++n)
                l.LeggiChiave(Archivio("pp"), Persona(n).toStdString());
        },
        Archivio("pr"));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!prova::PreparaDati(g_dir, "bench_acqua", PreparaAcqua)) return 1;
    g_limite = std::make_unique<prova::LimiteSqlite>(prova::CartellaDati(g_dir));
    std::vector<QString> archivi;
    for (const char* b : {"edi", "spe", "tab", "pp", "mc", "sd", "pr"})
        archivi.push_back(Archivio(b));
    if (!prova::PreparaLimite(*g_limite, archivi, Riapri, Registra)) {
        std::fprintf(stderr, "bench_acqua: the bill could not be registered\n");
        return 1;
    }

    auto tempi = prova::MisuraTempi(argc, argv,
                                    {prova::DaCapo("limite", Riapri, Limite), prova::DaCapo("bills", Riapri, Registra)},
                                    {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 5}, true);
    prova::StampaRapporto("water bills, 5000 units computed and registered, against plain SQLite", tempi["bills"],
                          tempi["limite"], 3);
    if (zp::arch_pr != 0) zp::ChiudiArchivio(zp::arch_pr);
    return prova::EsitoLimiti();
}
