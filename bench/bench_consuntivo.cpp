// The final balance on a large condominium: 1,000 units in two buildings
// (one in ten changed owner during the period), 20 allocation tables,
// 5,000 registrations (expenses to allocate, credits, receipts, individual
// expenses and credits) and 12,000 rows in the owners' and tenants' ledger.
//   consuntivo    the computation: every registration allocated, every
//                 unit written once;
//   stacons2      the computation, then the sheet per table (each table's
//                 expenses allocated again by themselves);
// each against a raw pass: one key-order scan of "edi", "mc", "sd", "spe",
// "tab" and "ted", then one rewrite of every unit in a group of writes.
// Prints Google Benchmark's table, then one "... ratio <n>" line per pair.
#include "closing/Consuntivo.h"
#include "closing/STACONS2.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "MisureComuni.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace zp;

constexpr int kUnita = 1000;
constexpr int kMovimenti = 5000;
constexpr int kScadenze = 12000;
constexpr int kTabelle = 20;
constexpr int kVoci = 40;

QString ChiaveUnita(int u)
{
    const int e = u <= kUnita / 2 ? 1 : 2;
    const int numero = e == 1 ? u : u - kUnita / 2;
    return QStringLiteral("%1%2").arg(e, 2, 10, QLatin1Char('0')).arg(numero, 3, 10, QLatin1Char('0'));
}

void Prepara(const QString& cartella)
{
    prova::ImpostaGestione2015(cartella);
    prova::CreaArchivi({"spe", "tab", "ted", "edi", "pp", "ges", "sd", "pr", "mc"});
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    ImpostaContatore(arch_pr, QStringLiteral("mc"), kMovimenti);

    rec_condo = DatiCondominio{};
    rec_condo.descrizione = "Condominio grande";
    rec_condo.supercondominio = 1;
    rec_condo.numero_edifici = 2;
    rec_condo.nomi_edifici[1] = "Edificio A";
    rec_condo.nomi_edifici[2] = "Edificio B";
    rec_condo.unita_per_edificio[1] = kUnita / 2;
    rec_condo.unita_per_edificio[2] = kUnita / 2;

    int32_t h = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("tab")), h);
    for (int t = 1; t <= kTabelle; ++t) {
        DatiTabella tab;
        tab.descrizione = "Tabella " + std::to_string(t);
        tab.tipo = t % 5 == 0 ? TipoTabella_Persone : (t % 7 == 0 ? TipoTabella_Mista : TipoTabella_Millesimale);
        tab.quota_fissa = 20;
        tab.tabella_base = "001";
        Scrivi(h, QStringLiteral("%1").arg(t, 3, 10, QLatin1Char('0')), tab, 0);
    }
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("spe")), h);
    for (int v = 0; v < kVoci; ++v) {
        DatiVoceSpesa voce;
        voce.descrizione = "Voce " + std::to_string(v);
        voce.numero_tabella = static_cast<int16_t>(v % kTabelle + 1);
        voce.percentuale_proprietario = 70;
        voce.percentuale_inquilino = 30;
        voce.supercondominio = static_cast<int16_t>(v % 2);
        voce.criterio_subentro = v % 3 == 0 ? 1.0 : 0.0;
        Scrivi(h, QString::fromStdString(voce.descrizione), voce, 0);
    }
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("ted")), h);
    for (int e = 1; e <= 2; ++e) {
        DatiRipartizioneEdificio r;
        for (int t = 1; t <= kTabelle; ++t)
            r.valori_tabelle[static_cast<size_t>(t)] = 400 + 200 * e;
        Scrivi(h, QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0')), r, 0);
    }
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("edi")), h);
    for (int u = 1; u <= kUnita; ++u) {
        DatiUnita unita;
        unita.codice_edificio = u <= kUnita / 2 ? "01" : "02";
        unita.descrizione = "Unita " + std::to_string(u);
        unita.codice_proprietario = QStringLiteral("%1").arg(10000 + u).toStdString();
        if (u % 3 != 0) unita.codice_inquilino = QStringLiteral("%1").arg(20000 + u).toStdString();
        unita.numero_persone = 1 + u % 4;
        if (u % 10 == 0) {
            unita.subentro_proprietario = 1;
            unita.codice_nuovo_proprietario = QStringLiteral("%1").arg(30000 + u).toStdString();
            unita.data_subentro_proprietario = "20150601";
        }
        for (int t = 1; t <= kTabelle; ++t)
            unita.valori_tabelle[static_cast<size_t>(t)] = 1 + (u * 7 + t * 13) % 50;
        Scrivi(h, ChiaveUnita(u), unita, 0);
    }
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("mc")), h);
    for (int m = 1; m <= kMovimenti; ++m) {
        DatiMovimento mov;
        const int u = 1 + (m * 37) % kUnita;
        mov.data = QStringLiteral("2015%1%2").arg(1 + m % 12, 2, 10, QLatin1Char('0')).arg(1 + m % 28, 2, 10, QLatin1Char('0')).toStdString();
        mov.codice_unita = ChiaveUnita(u).toStdString();
        mov.codice_nominativo = QStringLiteral("%1").arg(10000 + u).toStdString();
        mov.codice_edificio = u <= kUnita / 2 ? "01" : "02";
        switch (m % 20) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
            mov.tipo = TipoMovimento_SpesaDaRipartire;
            mov.voce_spesa = "Voce " + std::to_string(m % kVoci);
            mov.avere = 100 + m % 900;
            break;
        case 12: case 13:
            mov.tipo = TipoMovimento_AccreditoDaRipartire;
            mov.voce_spesa = "Voce " + std::to_string(m % kVoci);
            mov.dare = 50 + m % 100;
            break;
        case 14: case 15: case 16:
            mov.tipo = TipoMovimento_Incasso;
            mov.soggetto = static_cast<int16_t>(1 + m % 2);
            mov.dare = 200 + m % 300;
            break;
        case 17: case 18:
            mov.tipo = TipoMovimento_SpesaIndividuale;
            mov.soggetto = 1;
            mov.avere = 30 + m % 70;
            break;
        default:
            mov.tipo = TipoMovimento_AccreditoIndividuale;
            mov.soggetto = 1;
            mov.dare = 10 + m % 20;
            break;
        }
        Scrivi(h, prova::Cifre(m), mov, 0);
    }
    ChiudiArchivio(h);
    ApriArchivio(NomeArchivio(QStringLiteral("sd")), h);
    for (int s = 1; s <= kScadenze; ++s) {
        DatiScadenza r;
        const int u = 1 + s % kUnita;
        r.codice_unita = ChiaveUnita(u).toStdString();
        r.data = QStringLiteral("2015%101").arg(1 + s % 12, 2, 10, QLatin1Char('0')).toStdString();
        r.unita_data = r.codice_unita + r.data;
        r.codice_nominativo = QStringLiteral("%1").arg(10000 + u).toStdString();
        r.nominativo_data = r.codice_nominativo + r.data;
        r.tipo = static_cast<int16_t>(s % 6 == 0 ? TipoScadenza_SaldoPrecedenteProprietario
                                                 : (s % 6 == 1 ? TipoScadenza_SaldoPrecedenteInquilino
                                                               : TipoScadenza_RataPreventivo));
        r.addebito = 100 + s % 50;
        Scrivi(h, prova::Cifre(s), r, 0);
    }
    ChiudiArchivio(h);
    DatiGestione g;
    g.data_inizio = "20150101";
    g.data_fine = "20151231";
    g.importi_euro = 1.0;
    ApriArchivio(NomeArchivio(QStringLiteral("ges")), h);
    Scrivi(h, QStringLiteral("1"), g, 0);
    ChiudiArchivio(h);
}

// The raw pass: every archive read once in key order, every unit rewritten once.
void Grezzo()
{
    std::vector<std::pair<QString, DatiUnita>> unita;
    {
        int32_t h = 0;
        ApriArchivio(NomeArchivio(QStringLiteral("edi")), h);
        Inizio(h, 0);
        DatiUnita u;
        QString k;
        while (LeggiSuccessivo(h, 0, u, &k) == 0)
            unita.emplace_back(k, u);
        ChiudiArchivio(h);
    }
    benchmark::DoNotOptimize(prova::Scorri<DatiMovimento>("mc"));
    benchmark::DoNotOptimize(prova::Scorri<DatiScadenza>("sd"));
    benchmark::DoNotOptimize(prova::Scorri<DatiVoceSpesa>("spe"));
    benchmark::DoNotOptimize(prova::Scorri<DatiTabella>("tab"));
    benchmark::DoNotOptimize(prova::Scorri<DatiRipartizioneEdificio>("ted"));
    int32_t h = 0;
    ApriArchivio(NomeArchivio(QStringLiteral("edi")), h);
    {
        GruppoScritture gruppo;
        for (auto& [k, u] : unita) {
            u.pagato_proprietario += 1;
            Scrivi(h, k, u, 2);
        }
        gruppo.Conferma();
    }
    ChiudiArchivio(h);
}

void BM_consuntivo(benchmark::State& state)
{
    for (auto _ : state) {
        const EsitoConsuntivo e = CalcolaConsuntivo(OpzioniConsuntivo{});
        if (!e.scritto) state.SkipWithError("not written");
    }
}

void BM_stacons2(benchmark::State& state)
{
    for (auto _ : state) {
        OpzioniConsuntivo o;
        o.ripartisci_spese = false;
        o.posizione_errore = 8901;
        Consuntivo c(o);
        c.Carica();
        c.Calcola();
        if (!c.Scrivi()) state.SkipWithError("not written");
        FoglioModello foglio;
        benchmark::DoNotOptimize(FoglioConsuntivoTabelle(foglio, c, true, {}));
    }
}

void BM_grezzo(benchmark::State& state)
{
    for (auto _ : state)
        Grezzo();
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    QTemporaryDir dir;
    Prepara(prova::CartellaDati(dir));

    // Each run once, seven times: the medians are compared, so that a busy
    // machine does not decide the ratios.
    auto tempi = prova::MisuraTempi(
        argc, argv, {{"grezzo", BM_grezzo}, {"consuntivo", BM_consuntivo}, {"stacons2", BM_stacons2}},
        {.iterazioni = 1, .ripetizioni = 7});
    prova::StampaRapporto("consuntivo", "1000 units, 5000 registrations, 12000 ledger rows; bound 3",
                          tempi["consuntivo"], tempi["grezzo"]);
    prova::StampaRapporto("stacons2", "the same with the sheet of 20 tables; bound 5", tempi["stacons2"],
                          tempi["grezzo"]);
    zp::ChiudiArchivio(zp::arch_pr);
    return 0;
}
