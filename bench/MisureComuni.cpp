#include "MisureComuni.h"

#include "RaccoltaTempi.h"
#include "storage/Contatori.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace prova {

namespace {

// Qt reads its platform when the application is made, so it is set first.
int& SenzaSchermo(int& argc)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

} // namespace

ApplicazioneFinestre::ApplicazioneFinestre(int& argc, char** argv) : QApplication(SenzaSchermo(argc), argv) {}

void MessaggiSuStderr(int16_t risposta, const char* prefisso)
{
    const std::string testa = prefisso;
    zp::ImpostaRispostaMessaggio([risposta, testa](const QString& testo, int16_t, const QString&) {
        std::fprintf(stderr, "%s%s\n", testa.c_str(), testo.toStdString().c_str());
        return risposta;
    });
}

QString CartellaDati(const QTemporaryDir& dir)
{
    return QDir(dir.path()).absolutePath() + QLatin1Char('/');
}

void ImpostaCondominio(const QString& cartella)
{
    zp::cartella_dati = cartella;
    zp::codice_condominio = QStringLiteral("001");
    zp::codice_gestione = QStringLiteral("01");
    zp::gestione_euro = 1;
    zp::rec_param = zp::Parametri{};
    zp::rec_condo = zp::DatiCondominio{};
}

void ImpostaGestione2015(const QString& cartella)
{
    ImpostaCondominio(cartella);
    zp::inizio_gestione = QStringLiteral("20150101");
    zp::fine_gestione = QStringLiteral("20151231");
}

bool PreparaDati(const QTemporaryDir& dir, const char* programma, const std::function<bool()>& prepara)
{
    if (!dir.isValid())
        return false;
    ImpostaCondominio(CartellaDati(dir));
    if (!prepara()) {
        std::fprintf(stderr, "%s: the archives could not be prepared\n", programma);
        return false;
    }
    return true;
}

void Registra(const std::vector<Misura>& misure, const Modo& modo)
{
    for (const Misura& m : misure) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(m.nome.c_str(), m.corpo);
        b->Unit(benchmark::kMillisecond);
        if (modo.iterazioni > 0)
            b->Iterations(modo.iterazioni);
        if (modo.riscaldamento > 0)
            b->MinWarmUpTime(modo.riscaldamento);
        if (modo.ripetizioni > 0)
            b->Repetitions(modo.ripetizioni)->ReportAggregatesOnly(true);
    }
}

std::map<std::string, double> Esegui(int argc, char** argv, bool alternate)
{
    std::vector<char*> argomenti(argv, argv + argc);
    char alternati[] = "--benchmark_enable_random_interleaving=true";
    if (alternate)
        argomenti.insert(argomenti.begin() + 1, alternati);
    int n_argomenti = static_cast<int>(argomenti.size());
    benchmark::Initialize(&n_argomenti, argomenti.data());
    RaccoltaTempi raccolta;
    benchmark::RunSpecifiedBenchmarks(&raccolta);
    benchmark::Shutdown();
    return raccolta.tempi;
}

std::map<std::string, double> MisuraTempi(int argc, char** argv, const std::vector<Misura>& misure, const Modo& modo,
                                          bool alternate)
{
    Registra(misure, modo);
    return Esegui(argc, argv, alternate);
}

void StampaRapporto(const char* nome, const char* misura, double tempo, double base)
{
    if (tempo > 0 && base > 0)
        std::printf("%s (%s) ratio %.2f\n", nome, misura, tempo / base);
}

bool CreaArchivi(std::initializer_list<const char*> brevi)
{
    bool tutti = true;
    for (const char* b : brevi)
        if (zp::CreaArchivio(zp::NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)) != 0)
            tutti = false;
    return tutti;
}

bool PreparaUnitaEPersone(int unita, bool comproprietari)
{
    using namespace zp;
    if (!CreaArchivi({"edi", "pp"}))
        return false;
    int32_t edi = 0, pp = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("pp")), pp) != 0) return false;
    if (ApriArchivio(NomeArchivio(QStringLiteral("edi")), edi) != 0) return false;
    int persona = 0;
    auto nuova = [&]() {
        DatiNominativo p;
        ++persona;
        char nome[40];
        std::snprintf(nome, sizeof nome, "Cognome%05d Nome", (persona * 7919) % 99991);
        p.nominativo = nome;
        p.indirizzo = "Via Roma 1";
        p.citta = "Torino";
        const QString codice = ChiaveContatore(QStringLiteral("conto"), persona);
        Scrivi(pp, codice, p, 1);
        return codice.toStdString();
    };
    for (int i = 0; i < unita; ++i) {
        DatiUnita u;
        char chiave[8];
        std::snprintf(chiave, sizeof chiave, "%02d%03d", 1 + i / 1000, i % 1000);
        u.codice_edificio = std::string(chiave, 2);
        u.interno = std::to_string(i % 1000);
        u.scala = "A";
        u.piano = std::to_string(i % 8);
        u.descrizione = "Appartamento";
        u.codice_proprietario = nuova();
        if (i % 2 == 0)
            u.codice_inquilino = nuova();
        if (comproprietari && i % 5 == 0) {
            u.codici_comproprietari[1] = nuova();
            u.codici_comproprietari[2] = nuova();
        }
        Scrivi(edi, QString::fromLatin1(chiave), u, 1);
    }
    ChiudiArchivio(edi);
    ChiudiArchivio(pp);
    return true;
}

int LeggiUnitaEPersone(bool comproprietari)
{
    using namespace zp;
    int n = 0;
    Apri_edi();
    Apri_pp();
    Inizio(arch_edi, 0);
    DatiUnita u;
    DatiNominativo p;
    auto leggi = [&](const std::string& codice) {
        if (!codice.empty() && Leggi(arch_pp, 0, 1, QString::fromStdString(codice), p) == 0)
            ++n;
    };
    while (LeggiSuccessivo(arch_edi, 0, u) == 0) {
        leggi(u.codice_proprietario);
        leggi(u.codice_inquilino);
        if (comproprietari)
            for (size_t i = 1; i <= 50; ++i)
                leggi(u.codici_comproprietari[i]);
    }
    Chiudi_pp();
    Chiudi_edi();
    return n;
}

QString Cifre(int n, int cifre)
{
    return QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0'));
}

zp::DatiScadenza RigaScadenza(const QString& persona, const QString& unita, const QString& data, int16_t tipo,
                              double addebito, double accredito, const std::string& descrizione)
{
    zp::DatiScadenza s;
    s.data = data.toStdString();
    s.codice_nominativo = persona.toStdString();
    s.nominativo_data = s.codice_nominativo + s.data;
    s.codice_unita = unita.toStdString();
    s.unita_data = s.codice_unita + s.data;
    s.descrizione = descrizione;
    s.tipo = tipo;
    s.soggetto = zp::TipoPagante_Proprietario;
    s.addebito = addebito;
    s.accredito = accredito;
    s.data_scadenza = s.data;
    return s;
}

zp::DatiMovimento Registrazione2024(int i, const std::string& voce)
{
    zp::DatiMovimento m;
    char data[16];
    std::snprintf(data, sizeof data, "2024%02d%02d", 1 + (i * 7) % 12, 1 + (i * 13) % 28);
    m.data = data;
    m.descrizione = "Registrazione " + std::to_string(i);
    const int k = i % 10;
    m.tipo = k < 6 ? 1 : k < 8 ? 3 : k == 8 ? 7 : 5;
    if (m.tipo == 7 || m.tipo == 5) m.dare = 50;
    else m.avere = 100 + i % 37;
    m.voce_spesa = m.tipo == 5 ? "" : voce;
    m.voce_data = m.voce_spesa + m.data;
    return m;
}

void ScansioneMc(benchmark::State& stato)
{
    using namespace zp;
    for (auto _ : stato) {
        int n = 0;
        Apri_mc();
        Inizio(arch_mc, 1);
        DatiMovimento m;
        while (LeggiSuccessivo(arch_mc, 1, m) == 0)
            ++n;
        Chiudi_mc();
        benchmark::DoNotOptimize(n);
    }
}

void ScriviFornitori(int32_t ff, int quanti)
{
    using namespace zp;
    for (int i = 1; i <= quanti; ++i) {
        DatiFornitore f;
        char nome[32];
        std::snprintf(nome, sizeof nome, "Fornitore %05d", (i * 7919) % 100000);
        f.nominativo = nome;
        Scrivi(ff, ChiaveContatore(QStringLiteral("conto"), i), f, 1);
    }
}

} // namespace prova
