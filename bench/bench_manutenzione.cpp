// The backup of a whole data folder of about 200 MB into a zip, against a
// raw copy of the same files into another folder.
//   backup      SelezioneBackup of every archive, then ScriviZip;
//   copy raw    the same files copied one by one.
// Prints Google Benchmark's table, then "backup ... ratio <n>" (the backup's
// time over the copy's).
#include "maintenance/Manutenzione.h"
#include "platform/vmx/Vmx.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include "MisureComuni.h"
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

namespace {

using namespace zp;

constexpr int kArchivi = 4;
constexpr int kRecord = 12500;
constexpr int kLunghezza = 4000; // 4 archives x 12,500 records x 4,000 bytes: about 200 MB

QString g_cartella;
QString g_copie;
QStringList g_files;
EsitoSelezione g_scelta;
double g_backup = 0, g_copia = 0;
int g_backup_n = 0, g_copia_n = 0;

// Archives filled with records that look like stored data: digits, names
// and blanks, compressible as real archives are, never all alike.
bool Prepara()
{
    std::mt19937 caso(42);
    const std::string alfabeto = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ     abcdefghijklmnopqrstuvwxyz";
    // At the names of a condominium's own archives (of a condominium with
    // no period: the backup takes them as they stand).
    const char* const brevi[kArchivi] = {"spe", "tab", "ted", "mra"};
    for (int a = 0; a < kArchivi; ++a) {
        const std::string nome = (g_cartella + QStringLiteral("001") + QLatin1String(brevi[a])).toStdString();
        if (vmx::VmxCreate(nome, 8, 0, 0, 0, "$") != 0)
            return false;
        int32_t h = 0;
        if (vmx::VmxOpen(nome, 0, 0, h) != 0)
            return false;
        GruppoScritture gruppo;
        for (int r = 0; r < kRecord; ++r) {
            std::string testo(kLunghezza, ' ');
            for (char& c : testo)
                c = alfabeto[caso() % alfabeto.size()];
            char chiave[16];
            std::snprintf(chiave, sizeof chiave, "%08d", r);
            if (vmx::VmxPut(h, chiave, vmx::Record{testo}, 1) != 0)
                return false;
        }
        if (gruppo.Conferma() != 0)
            return false;
        vmx::VmxClose(h);
    }
    g_files = SelezioneBackup(g_cartella, QStringLiteral("001"), QStringLiteral("01"), true, &g_scelta);
    return !g_files.isEmpty();
}

double Secondi(std::chrono::steady_clock::time_point da)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - da).count();
}

void BM_backup(benchmark::State& state)
{
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        QString errore;
        if (ScriviZip(PercorsoZip(g_copie, QStringLiteral("prova")), g_files, {}, &errore, nullptr,
                      g_scelta.come_sono) != 0)
            state.SkipWithError(errore.toStdString().c_str());
        g_backup += Secondi(inizio);
        ++g_backup_n;
        state.PauseTiming();
        QFile::remove(PercorsoZip(g_copie, QStringLiteral("prova")));
        state.ResumeTiming();
    }
}

void BM_copia(benchmark::State& state)
{
    for (auto _ : state) {
        const auto inizio = std::chrono::steady_clock::now();
        for (const QString& f : g_files) {
            const QString destinazione = g_copie + QFileInfo(f).fileName();
            QFile::remove(destinazione);
            if (!QFile::copy(f, destinazione))
                state.SkipWithError("copy failed");
        }
        g_copia += Secondi(inizio);
        ++g_copia_n;
        state.PauseTiming();
        for (const QString& f : g_files)
            QFile::remove(g_copie + QFileInfo(f).fileName());
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    QTemporaryDir dati, copie;
    g_cartella = prova::CartellaDati(dati);
    g_copie = prova::CartellaDati(copie);
    if (!Prepara()) {
        std::fprintf(stderr, "the data folder could not be prepared\n");
        return 1;
    }
    qint64 byte = 0;
    for (const QString& f : g_files)
        byte += QFileInfo(f).size();
    prova::MisuraTempi(argc, argv, {{"backup", BM_backup}, {"copy_raw", BM_copia}}, {.iterazioni = 3});
    char testo[128];
    std::snprintf(testo, sizeof testo, "backup (whole data folder, %.0f MB, %lld files)", byte / 1048576.0,
                  static_cast<long long>(g_files.size()));
    prova::StampaRapporto(testo, g_backup_n > 0 ? g_backup / g_backup_n : 0.0,
                          g_copia_n > 0 ? g_copia / g_copia_n : 0.0, 3);
    return prova::EsitoLimiti();
}
