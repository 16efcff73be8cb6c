// The restore of the backup of a whole office into an empty data folder, as
// on a new computer, at 40 and at 200 condominiums of three periods each
// (the office of UfficioDiProva.h), against the least a disk can do with
// the same files:
//   restore   Ripristina of the backup of every archive (ScriviZip of
//             SelezioneBackup), the registry with it, into an empty folder;
//   written   every entry of the same zip written into another empty
//             folder, then made durable with one sync of its file system
//             (syncfs) and one of the folder;
// bound 2 at both sizes. Before each run the folders of the run before are
// removed and the file system synced, untimed; the runs of the two figures
// take turns, so a busy machine slows both alike, and each figure is the
// median of its runs. The whole program runs under the default limits of
// open files (soft 1024, hard 4096): a restore that kept a file open per
// archive fails. Returns 1 when a ratio passes its bound or a figure could
// not be measured.
// ZEPLANO_RIPRISTINO_RUNS sets the runs of each figure (5),
// ZEPLANO_RIPRISTINO_FINO=40 stops at that office.
#include "maintenance/Manutenzione.h"

#include "MisureComuni.h"
#include "UfficioDiProva.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {

using namespace zp;
using prova::ufficio::Adesso;
using prova::ufficio::LimitiPredefiniti;
using prova::ufficio::Mediana;

int Ambiente(const char* nome, int predefinito)
{
    const char* v = std::getenv(nome);
    return v && std::atoi(v) > 0 ? std::atoi(v) : predefinito;
}

// Syncs the file system of `cartella` (and the folder itself, with
// `cartella_stessa`); false when it could not.
bool SincronizzaDisco(const QString& cartella, bool cartella_stessa)
{
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::syncfs(fd) == 0;
    if (cartella_stessa) ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    return ok;
}

// The least work of a restore: every entry of `zip` written into the empty
// folder `cartella` as a new file, then the file system synced once and the
// folder once.
bool Scritti(const QString& zip, const QString& cartella)
{
    return prova::ufficio::EstraiZip(zip, cartella, false) && SincronizzaDisco(cartella, true);
}

// The restore and its least work at `condomini` condominiums, from the
// backup of every archive of `ufficio`.
void Misure(const QString& ufficio, int condomini)
{
    using namespace prova::ufficio;
    const std::string quanti = " (" + std::to_string(condomini) + " condominiums x 3 periods)";
    QTemporaryDir uscita;
    const QString zip = PercorsoZip(uscita.path(), QStringLiteral("ufficio"));
    Scegli(ufficio, kUltima);
    {
        QString errore;
        if (ScriviZip(zip, SelezioneBackup(ufficio, QString(), QString(), true), {}, &errore) != 0) {
            std::fprintf(stderr, "bench_ripristino: the backup failed: %s\n", errore.toStdString().c_str());
            prova::StampaRapporto("restore of the backup of every archive" + quanti, 0, 0, 2);
            return;
        }
    }
    qint64 voci = 0, byte = 0;
    if (zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, nullptr)) {
        voci = zip_get_num_entries(z, 0);
        for (zip_int64_t i = 0; i < voci; ++i) {
            zip_stat_t st;
            if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) == 0) byte += static_cast<qint64>(st.size);
        }
        zip_discard(z);
    }
    std::printf("backup of %d condominiums: %lld files, %.1f MB\n", condomini, static_cast<long long>(voci),
                byte / 1048576.0);
    std::fflush(stdout);

    // Each run into a new empty folder; those of the run before removed,
    // and the disk synced, before it.
    std::unique_ptr<QTemporaryDir> ripristinata, scritta;
    auto nuove = [&] {
        ripristinata.reset();
        scritta.reset();
        SincronizzaDisco(uscita.path(), false);
        ripristinata = std::make_unique<QTemporaryDir>();
        scritta = std::make_unique<QTemporaryDir>();
    };
    qint64 ripristinati = 0;
    auto ripristino = [&] {
        QString errore;
        const int esito = Ripristina(zip, prova::CartellaDati(*ripristinata), true, {}, &errore);
        if (esito != 0)
            std::fprintf(stderr, "bench_ripristino: the restore failed (%d): %s\n", esito,
                         errore.toStdString().c_str());
        return esito == 0;
    };
    auto scritti = [&] { return Scritti(zip, prova::CartellaDati(*scritta)); };

    std::vector<double> tempi[2];
    bool riuscito[2] = {true, true};
    const int runs = Ambiente("ZEPLANO_RIPRISTINO_RUNS", 5);
    for (int r = 0; r < runs; ++r)
        for (int f = 0; f < 2; ++f) {
            nuove();
            const double t0 = Adesso();
            riuscito[f] = (f == 0 ? ripristino() : scritti()) && riuscito[f];
            tempi[f].push_back(Adesso() - t0);
            if (f == 0)
                ripristinati = QDir(ripristinata->path()).entryList(QDir::Files).size();
        }
    ripristinata.reset();
    scritta.reset();
    const double t = riuscito[0] ? Mediana(tempi[0]) : 0, base = riuscito[1] ? Mediana(tempi[1]) : 0;
    std::printf("restore: %lld files in the data folder\n", static_cast<long long>(ripristinati));
    const std::string testo = "restore of the backup of every archive into an empty folder, against its files "
                              "written and synced with one syncfs and one sync of the folder" + quanti;
    std::printf("%s: %.3f ms, against %.3f ms\n", testo.c_str(), t, base);
    prova::StampaRapporto(testo, t, base, 2);
    std::fflush(stdout);
    Scegli(ufficio, kUltima);
}

} // namespace

int main(int argc, char** argv)
{
    LimitiPredefiniti();
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    QTemporaryDir dir_ufficio;
    const QString ufficio = prova::CartellaDati(dir_ufficio);
    const double t0 = Adesso();
    if (!prova::ufficio::PrimoCondominio(ufficio)) {
        std::fprintf(stderr, "bench_ripristino: the first condominium could not be made\n");
        return 1;
    }
    std::printf("condominium 001 made by the program in %.0f ms\n", Adesso() - t0);
    const int massimo = Ambiente("ZEPLANO_RIPRISTINO_FINO", 200);
    int condomini = 1;
    for (const int fino_a : {40, 200}) {
        if (fino_a > massimo) break;
        prova::ufficio::Scegli(ufficio, prova::ufficio::kUltima);
        if (!prova::ufficio::Copie(ufficio, condomini + 1, fino_a)) return 1;
        condomini = fino_a;
        Misure(ufficio, condomini);
    }
    return prova::EsitoLimiti();
}
