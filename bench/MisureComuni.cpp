/*
 * Times work on the archives and on spreadsheet cells against a reference called the limit, and
 * turns the comparison into an exit code. A measure runs either inside this process, through
 * Registra and then Esegui, or in a fresh process per run: MisuraFresche puts the data folder
 * back, starts this same executable with --fresco and reads the line that EseguiFresca prints
 * there. The medians of page faults and CPU time from fresh runs stay in process-wide maps, so
 * StampaFault and StampaRapportoCpu have figures only after MisuraFresche. The printing functions
 * that check a bound raise one shared flag, which EsitoLimiti reads at the end. The remaining
 * functions build repeatable test archives, computing the data from a running index rather than at
 * random, and save, reload and rebuild sheets of cells.
 */
#include "MisureComuni.h"

#include "LimiteSqlite.h"
#include "RaccoltaTempi.h"
#include "platform/PagineGrandi.h"
#include "storage/Contatori.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiRipartizioneEdificio.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QProcess>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

namespace prova {

namespace {

// Qt reads its platform when the application is made, so it is set first;
// the memory policy too is the program's from the start, for the program's
// runs and its limit's alike.
int& SenzaSchermo(int& argc)
{
    zp::PoliticaMemoria();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

} // namespace

// The helper is called inside the base's argument list, so its effects are complete before
// QApplication's constructor starts; a statement in this body would come too late. It returns argc
// by reference because Qt keeps that reference for as long as the application lives.
ApplicazioneFinestre::ApplicazioneFinestre(int& argc, char** argv) : QApplication(SenzaSchermo(argc), argv) {}

// Installs a handler that prints a message and answers it at once with `risposta`, so a run that
// raises one does not wait for a person.
void MessaggiSuStderr(int16_t risposta, const char* prefisso)
{
    // Copied into a string that the lambda owns: the handler outlives this call, and the caller's
    // pointer may not.
    const std::string testa = prefisso;
    zp::ImpostaRispostaMessaggio([risposta, testa](const QString& testo, int16_t, const QString&) {
        std::fprintf(stderr, "%s%s\n", testa.c_str(), testo.toStdString().c_str());
        return risposta;
    });
}

// The closing slash is part of the result, and the path is absolute so that a later change of
// working directory does not move the data.
QString CartellaDati(const QTemporaryDir& dir)
{
    return QDir(dir.path()).absolutePath() + QLatin1Char('/');
}

// Sets the storage globals to a known start and empties the two global records, so values left by
// an earlier measure do not leak into the next. The start and end dates of the period are left as
// they were.
void ImpostaCondominio(const QString& cartella)
{
    zp::cartella_dati = cartella;
    zp::codice_condominio = QStringLiteral("001");
    zp::codice_gestione = QStringLiteral("01");
    zp::gestione_euro = 1;
    zp::rec_param = zp::Parametri{};
    zp::rec_condo = zp::DatiCondominio{};
}

// The dates are yyyymmdd text, so their alphabetical order is also their order in time.
void ImpostaGestione2015(const QString& cartella)
{
    ImpostaCondominio(cartella);
    zp::inizio_gestione = QStringLiteral("20150101");
    zp::fine_gestione = QStringLiteral("20151231");
}

// Fills a temporary folder by running `prepara` with the globals already pointing there. An
// invalid folder gives false without a message; a failed preparation or commit gives false with
// one.
bool PreparaDati(const QTemporaryDir& dir, const char* programma, const std::function<bool()>& prepara)
{
    if (!dir.isValid())
        return false;
    ImpostaCondominio(CartellaDati(dir));
    // Every record written in one group: thousands of records are on the
    // disk with one commit per archive, not one sync each.
    zp::GruppoScritture gruppo;
    // Conferma is reached only when `prepara` succeeded, so a half-made set of archives is not
    // committed here.
    if (!prepara() || gruppo.Conferma() != 0) {
        std::fprintf(stderr, "%s: the archives could not be prepared\n", programma);
        return false;
    }
    return true;
}

// Builds a measure that starts from a fresh state on each iteration: `inizio` runs with the clock
// paused, and only `corpo` is timed. The lambda owns copies of the name and of both functions,
// because the library calls it long after this function has returned.
Misura DaCapo(const std::string& nome, std::function<void()> inizio, std::function<bool()> corpo)
{
    return {nome, [nome, inizio = std::move(inizio), corpo = std::move(corpo)](benchmark::State& stato) {
                for (auto _ : stato) {
                    stato.PauseTiming();
                    inizio();
                    stato.ResumeTiming();
                    if (!corpo()) stato.SkipWithError((nome + " failed").c_str());
                }
            }};
}

// Puts the state back between two runs of a measure. The order matters: the "pr" archive is closed
// and its handle set to zero before `globali` and Ripristina run, and opened again only
// afterwards, so no handle from before the restore stays in use.
void Ricomincia(LimiteSqlite& limite, const std::function<void()>& globali)
{
    if (zp::arch_pr != 0) zp::ChiudiArchivio(zp::arch_pr);
    zp::arch_pr = 0;
    globali();
    limite.Ripristina();
    zp::ApriArchivio(zp::NomeArchivio(QStringLiteral("pr")), zp::arch_pr);
}

// Readies the limit by running the program's own work once. The archives are kept first, while
// they are still as they were before `corpo` changes them, and the output is gathered last, when
// `corpo` has produced it. The first step that fails ends the preparation with false.
bool PreparaLimite(LimiteSqlite& limite, const std::vector<QString>& archivi, const std::function<void()>& inizio,
                   const std::function<bool()>& corpo)
{
    for (const QString& a : archivi)
        if (!limite.Conserva(a)) return false;
    inizio();
    if (!corpo()) return false;
    limite.RaccogliUscita();
    return true;
}

namespace {

// The mode is stored beside each measure because one Esegui can run measures registered by several
// calls with different modes.
struct Registrata {
    Misura misura;
    Modo modo;
};

// The measures registered and not run yet.
std::vector<Registrata>& Registrate()
{
    // A local static is built at first use, so the list exists however early Registra is called.
    static std::vector<Registrata> registrate;
    return registrate;
}

// A report that shows nothing: the warm-up's.
class Silenzioso : public benchmark::BenchmarkReporter {
public:
    // True tells the library to go on; false would make it skip the measures, and the warm-up
    // would not happen.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>&) override {}
};

} // namespace

// Adds to the list without running anything; the measures wait there until Esegui.
void Registra(const std::vector<Misura>& misure, const Modo& modo)
{
    for (const Misura& m : misure)
        Registrate().push_back({m, modo});
}

// Runs the registered measures and returns the times gathered by RaccoltaTempi. With `alternate`
// the library mixes the repetitions of different measures, so that a slow spell of the machine
// does not fall on one measure alone.
std::map<std::string, double> Esegui(int argc, char** argv, bool alternate)
{
    // A copy of the argument list, since Initialize removes the flags it recognises and lowers the
    // count; the caller's argc and argv stay whole.
    std::vector<char*> argomenti(argv, argv + argc);
    // A writable array, because the library takes char* arguments and a string literal is const.
    char alternati[] = "--benchmark_enable_random_interleaving=true";
    if (alternate)
        argomenti.insert(argomenti.begin() + 1, alternati);
    // Counted after the insertion, so that the added flag is included.
    int n_argomenti = static_cast<int>(argomenti.size());
    benchmark::Initialize(&n_argomenti, argomenti.data());

    // The library warms up only the measures it times by itself: one with
    // a fixed number of iterations and a warm-up runs once first, unseen.
    bool riscalda = false;
    for (const Registrata& r : Registrate())
        if (r.modo.iterazioni > 0 && r.modo.riscaldamento > 0) {
            // A mode with 10 iterations and a warm-up of 0.5 gives one unseen run here and the 10
            // timed ones below. The 0.5 serves only as a switch in this case, not as a duration.
            benchmark::RegisterBenchmark(r.misura.nome.c_str(), r.misura.corpo)->Iterations(1);
            riscalda = true;
        }
    if (riscalda) {
        Silenzioso silenzioso;
        benchmark::RunSpecifiedBenchmarks(&silenzioso);
        // Without this the warm-up entries would still be registered and would run again, with
        // their single iteration, in the report below.
        benchmark::ClearRegisteredBenchmarks();
    }

    for (const Registrata& r : Registrate()) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(r.misura.nome.c_str(), r.misura.corpo);
        b->Unit(benchmark::kMillisecond);
        // A fixed count and a warm-up time exclude each other in the library, hence the else: a
        // measure with a fixed count has had its warm-up above.
        if (r.modo.iterazioni > 0)
            b->Iterations(r.modo.iterazioni);
        else if (r.modo.riscaldamento > 0)
            b->MinWarmUpTime(r.modo.riscaldamento);
        // With repetitions only the summary figures are reported. The minimum is added to the
        // library's own because it is the figure least disturbed by other work on the machine.
        if (r.modo.ripetizioni > 0)
            b->Repetitions(r.modo.ripetizioni)->ReportAggregatesOnly(true)->ComputeStatistics(
                "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    }
    // The library holds its own copies of names and functions by now, so the list can be emptied
    // before they run.
    Registrate().clear();
    RaccoltaTempi raccolta;
    benchmark::RunSpecifiedBenchmarks(&raccolta);
    benchmark::Shutdown();
    return raccolta.tempi;
}

// Registers and runs in one call. Measures already waiting from earlier calls of Registra run with
// these and appear in the same result.
std::map<std::string, double> MisuraTempi(int argc, char** argv, const std::vector<Misura>& misure, const Modo& modo,
                                          bool alternate)
{
    Registra(misure, modo);
    return Esegui(argc, argv, alternate);
}

namespace {
// True once a bound has been exceeded or a figure was missing. Nothing here sets it back to false,
// so one failure decides the exit code whatever is printed later.
bool& LimitePassato()
{
    static bool passato = false;
    return passato;
}
} // namespace

// Prints time over base and checks it against the bound. With time 30, base 20 and bound 1.2 the
// ratio is 1.50 and the flag is raised; a ratio equal to the bound passes.
void StampaRapporto(const std::string& testo, double tempo, double base, double limite)
{
    // Written as a negation so that NaN is caught along with zero and negative times. A missing
    // measure counts as a failure, otherwise a run that broke would pass unnoticed.
    if (!(tempo > 0 && base > 0)) {
        std::printf("%s: not measured\n", testo.c_str());
        LimitePassato() = true;
        return;
    }
    const double rapporto = tempo / base;
    // A small bound gets the figures it needs to be seen.
    std::printf(limite < 0.1 ? "%s (bound %g) ratio %.4f\n" : "%s (bound %g) ratio %.2f\n", testo.c_str(), limite,
                rapporto);
    if (rapporto > limite) {
        std::printf("%s: over its bound\n", testo.c_str());
        LimitePassato() = true;
    }
    std::fflush(stdout);
}

// Compares the page faults per unit of work with a fixed bound. For 1200 faults over 500 units it
// prints 2.40 per unit and fails if `per_unita` is 2. The limit's own faults are printed for
// comparison and take no part in the check.
void StampaFault(const std::string& testo, const std::string& misura, const std::string& limite, int unita,
                 double per_unita)
{
    const auto& f = FaultFreschi();
    const auto m = f.find(misura), l = f.find(limite);
    // Both names must have been measured by MisuraFresche, and `unita` must be positive because it
    // divides below.
    if (m == f.end() || l == f.end() || unita <= 0) {
        std::printf("%s: page faults not measured\n", testo.c_str());
        LimitePassato() = true;
        return;
    }
    const double per = m->second / unita;
    std::printf("%s, page faults while timed: %.0f (%.2f per unit), its limit %.0f (%.2f per unit) (bound %g per "
                "unit)\n",
                testo.c_str(), m->second, per, l->second, l->second / unita, per_unita);
    if (per > per_unita) {
        std::printf("%s: page faults over their bound\n", testo.c_str());
        LimitePassato() = true;
    }
    std::fflush(stdout);
}

// The opposite sense of StampaRapporto: here a larger figure is better and the bound is a minimum.
void StampaGuadagno(const std::string& testo, double guadagno, double minimo)
{
    std::printf("%s (at least %g) speed-up %.1f\n", testo.c_str(), minimo, guadagno);
    // The negated comparison makes NaN fail as well, where `guadagno < minimo` would let it
    // through.
    if (!(guadagno >= minimo)) {
        std::printf("%s: under its bound\n", testo.c_str());
        LimitePassato() = true;
    }
    std::fflush(stdout);
}

// The value is meant for the process's exit code, so it is to be read after the last Stampa call.
int EsitoLimiti()
{
    return LimitePassato() ? 1 : 0;
}

namespace {

// Every file and folder of `da` copied into `a`, which exists.
bool CopiaCartella(const QString& da, const QString& a)
{
    QDir sorgente(da);
    // Hidden entries are asked for explicitly, as Qt leaves them out by default; "." and ".." are
    // excluded, or the recursion would not end.
    for (const QFileInfo& f : sorgente.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString dove = QDir(a).filePath(f.fileName());
        if (f.isDir()) {
            if (!QDir().mkpath(dove) || !CopiaCartella(f.filePath(), dove)) return false;
        } else {
            // QFile::copy does not overwrite an existing file and returns false instead, so the
            // destination must not already hold these names.
            if (!QFile::copy(f.filePath(), dove)) return false;
            // On the disk before the run, so that the run's syncs do not
            // write the copy too.
            const int fd = ::open(QFile::encodeName(dove).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return false;
            ::fsync(fd);
            ::close(fd);
        }
    }
    return true;
}

} // namespace

// Keeps a copy of the folder from which Rimetti restores it before each run. The limit saves
// first, so whatever it puts in the folder is copied too; without a limit that step is skipped.
// The copy lasts as long as `copia_` does, and a second call replaces it.
bool CartellaFresca::Conserva(const QString& cartella, const LimiteSqlite* limite)
{
    if (limite && !limite->Salva()) return false;
    cartella_ = cartella;
    copia_ = std::make_unique<QTemporaryDir>();
    return copia_->isValid() && CopiaCartella(cartella_, copia_->path());
}

// Makes the folder equal to the copy again. It is deleted rather than overwritten, so files added
// by the previous run disappear too.
bool CartellaFresca::Rimetti() const
{
    QDir d(cartella_);
    // The order guards the data: `copia_` is tested first, so without a copy to restore from
    // nothing is deleted.
    if (!(copia_ && d.removeRecursively() && QDir().mkpath(cartella_) && CopiaCartella(copia_->path(), cartella_)))
        return false;
    // On the disk before the run, as a user's folder is: otherwise the
    // command's first sync also writes out the whole copy, a cost of the
    // copy (and of the disk's mood) rather than of the command.
    ::sync();
    return true;
}

// Measuring a piece of text makes Qt find and load the font. Doing it here, for the sheet's
// default font and for the application's, keeps that one-off cost out of whatever is timed next.
void CaratteriCaricati()
{
    const zp::FoglioCarattere c = zp::FoglioStile{}.carattere;
    QFont font(c.nome);
    // Points become pixels at 96 per inch, then are multiplied by four: 10 points give 13.33, then
    // 53.33, rounded to 53. The floor of 1 is there because Qt accepts only pixel sizes above
    // zero.
    font.setPixelSize(std::max(1, qRound(c.dimensione * 96.0 / 72.0 * 4.0)));
    // The width itself is of no use; DoNotOptimize stops the compiler from dropping it as an
    // unused result.
    benchmark::DoNotOptimize(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Totale 0123456789")));
    benchmark::DoNotOptimize(QFontMetricsF(QApplication::font()).horizontalAdvance(QStringLiteral("Totale")));
}

// The child's side of MisuraFresche: runs one named measure once and prints its figures. It
// returns -1 when the arguments do not ask for a fresh run, so that the caller goes on with its
// normal work; 0 when the measure was printed; 1 when it failed or the name is unknown.
int EseguiFresca(int argc, char** argv, const std::vector<Fresca>& misure)
{
    if (argc < 4 || std::string(argv[1]) != "--fresco") return -1;
    for (const Fresca& m : misure) {
        if (m.nome != argv[2]) continue;
        // The preparation comes before the first readings, so its time, faults and CPU are not
        // charged to the measure.
        m.inizio(QString::fromLocal8Bit(argv[3]));
        // What the start freed goes back to the system before the time, as
        // in a process that did nothing else first: the run touches for the
        // first time every page it uses, the program's and its limit's
        // alike (the limit's rows, read from its file, leave no freed
        // memory behind for its caches).
#if defined(__GLIBC__)
        ::malloc_trim(0);
#endif
        // and the heap is then as the program's start leaves it.
        zp::HeapInPagineGrandi();
        // The clock is read innermost, so the elapsed time leaves out the calls that read the
        // other counters. Those counters run from the start of the process, hence a reading before
        // and one after.
        const long f0 = PaginePrimoTocco();
        const TempoCpu c0 = CpuFinora();
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = m.corpo();
        const auto t1 = std::chrono::steady_clock::now();
        const TempoCpu c1 = CpuFinora();
        const long f1 = PaginePrimoTocco();
        // No result line is printed for a failed run; the exit code tells the parent to discard
        // it.
        if (!ok) return 1;
        // Four fields in a fixed order: elapsed ms, page faults, user ms, system ms. MisuraFresche
        // splits them by position, so a change here needs the same change there.
        std::printf("fresco %.6f %ld %.3f %.3f\n", std::chrono::duration<double, std::milli>(t1 - t0).count(), f1 - f0,
                    c1.utente - c0.utente, c1.sistema - c0.sistema);
        // Flushed because the parent reads this through a pipe, where the output is buffered
        // rather than sent line by line.
        std::fflush(stdout);
        return 0;
    }
    std::fprintf(stderr, "%s: no measure %s\n", argv[0], argv[2]);
    return 1;
}

namespace {
// Median page faults by measure name, filled by MisuraFresche and read through FaultFreschi.
std::map<std::string, double>& FaultFreschiMisurati()
{
    static std::map<std::string, double> f;
    return f;
}

// The median CPU time of each measure's fresh runs, the program's own
// (user) and the system's for it.
std::map<std::string, TempoCpu>& CpuFreschiMisurati()
{
    static std::map<std::string, TempoCpu> c;
    return c;
}

// Takes the values by copy because it sorts them, leaving the caller's order alone. {3, 1, 2}
// gives 2 and {4, 1, 3, 2} gives 2.5. The list must not be empty: with no elements the index `size
// / 2 - 1` wraps around.
double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
} // namespace

// Minor faults, those served without reading the disk, since the process began. The total only
// grows, so the cost of a piece of work is the difference between two calls.
long PaginePrimoTocco()
{
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

// The highest resident memory so far, in kilobytes on Linux. It does not fall when memory is
// freed, so it describes the whole process up to now and not the last step.
long PiccoMemoriaKb()
{
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

const std::map<std::string, double>& FaultFreschi()
{
    return FaultFreschiMisurati();
}

// User and system time of the whole process, all its threads included, so on several threads it
// can exceed the elapsed time.
TempoCpu CpuFinora()
{
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    // A timeval holds whole seconds and microseconds: 2 s and 345000 µs become 2000 + 345 = 2345
    // ms.
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return {ms(r.ru_utime), ms(r.ru_stime)};
}

// For information only: it checks no bound and leaves the flag alone. When a measure is missing,
// or the limit's user time is zero and cannot divide, it prints nothing.
void StampaRapportoCpu(const std::string& testo, const std::string& misura, const std::string& limite)
{
    const auto& c = CpuFreschiMisurati();
    const auto m = c.find(misura), l = c.find(limite);
    if (m == c.end() || l == c.end() || !(l->second.utente > 0)) return;
    std::printf("%s, fresh process each run, the program's own CPU time (user) %.1f ms against the limit's %.1f ms, "
                "ratio %.2f; the system's for them %.1f and %.1f ms\n",
                testo.c_str(), m->second.utente, l->second.utente, m->second.utente / l->second.utente,
                m->second.sistema, l->second.sistema);
    std::fflush(stdout);
}

// Runs each measure `ripetizioni` times, each in its own process and on a restored folder, and
// returns the median times by name. It blocks until every child has ended.
std::map<std::string, double> MisuraFresche(const char* programma,
                                            const std::vector<std::pair<std::string, const CartellaFresca*>>& misure,
                                            int ripetizioni)
{
    std::map<std::string, std::vector<double>> tempi, fault, cpu;
    // The repetitions are the outer loop, so the measures take turns: a program and its limit run
    // close together in time and a drift of the machine touches both.
    for (int r = 0; r < ripetizioni; ++r)
        for (const auto& [nome, cartella] : misure) {
            if (!cartella->Rimetti()) {
                std::fprintf(stderr, "%s: the folder of %s could not be put back\n", programma, nome.c_str());
                // The skipped run leaves this measure one value short, which removes it from the
                // result below.
                continue;
            }
            QProcess p;
            // The child's errors go straight to this process's error output, while its standard
            // output is kept back to be read for the result line.
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QStringList argomenti{QStringLiteral("--fresco"), QString::fromStdString(nome), cartella->Cartella()};
            // ZP_BENCH_PERF=<folder>: each run recorded by perf there, to see
            // where its time goes (the times are then perf's too).
            const QString perf = qEnvironmentVariable("ZP_BENCH_PERF");
            if (perf.isEmpty()) {
                p.start(QCoreApplication::applicationFilePath(), argomenti);
            } else {
                // Measure name and round make up the file name, so repeated runs do not overwrite
                // each other's recording.
                const QString file = QDir(perf).filePath(QStringLiteral("%1.%2.data").arg(QString::fromStdString(nome)).arg(r));
                // ZP_BENCH_PERF_EVENT=<event>: that event recorded rather than
                // the cycles (page-faults: where memory is touched first).
                QStringList evento;
                if (const QString e = qEnvironmentVariable("ZP_BENCH_PERF_EVENT"); !e.isEmpty())
                    evento = QStringList{QStringLiteral("-e"), e};
                // The "--" ends perf's own options; what follows is the same command as in the
                // plain branch. `evento` is empty unless an event was asked for, and then adds
                // nothing.
                p.start(QStringLiteral("perf"), QStringList{QStringLiteral("record"), QStringLiteral("-q"),
                                                             QStringLiteral("-g"), QStringLiteral("-o"), file}
                                                    + evento
                                                    + QStringList{QStringLiteral("--"),
                                                                  QCoreApplication::applicationFilePath()}
                                                    + argomenti);
            }
            // With -1 there is no time limit; the default of 30 seconds would cut off a long run.
            p.waitForFinished(-1);
            const QByteArray uscita = p.readAllStandardOutput();
            // The last occurrence is taken, so anything the measure printed earlier does not
            // matter. A child that could not even start leaves no output, and the `i < 0` test
            // below catches it.
            const qsizetype i = uscita.lastIndexOf("fresco ");
            if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || i < 0) {
                // How it ended (what it said on its error output is above).
                std::fprintf(stderr, "%s: the run of %s failed (%s %d)\n", programma, nome.c_str(),
                             p.exitStatus() == QProcess::NormalExit ? "exit code" : "killed, signal",
                             p.exitCode());
                continue;
            }
            // 7 is the length of "fresco ". From "fresco 152.300000 4096 140.125 11.800" the
            // fields are 152.3 ms, 4096 faults, 140.125 ms user and 11.8 ms system.
            const QList<QByteArray> campi = uscita.mid(i + 7).trimmed().split(' ');
            tempi[nome].push_back(campi.value(0).toDouble());
            fault[nome].push_back(campi.value(1).toDouble());
            cpu[nome + " utente"].push_back(campi.value(2).toDouble());
            cpu[nome + " sistema"].push_back(campi.value(3).toDouble());
        }
    std::map<std::string, double> mediane;
    // The lists grow together, one value per good run, so checking the times' length covers the
    // faults and CPU as well. With 5 repetitions and one failure the list has 4 values and the
    // name is left out; the functions that look it up then report it as not measured or stay
    // silent.
    for (auto& [nome, v] : tempi) {
        // A measure with a failed run is not measured.
        if (static_cast<int>(v.size()) != ripetizioni) continue;
        mediane[nome] = Mediana(v);
        FaultFreschiMisurati()[nome] = Mediana(fault[nome]);
        TempoCpu& c = CpuFreschiMisurati()[nome];
        c = {Mediana(cpu[nome + " utente"]), Mediana(cpu[nome + " sistema"])};
        std::printf("%-24s fresh process, median of %d: %10.1f ms %9.0f page faults, CPU %6.1f ms user %6.1f ms "
                    "system\n",
                    nome.c_str(), ripetizioni, mediane[nome], FaultFreschiMisurati()[nome], c.utente, c.sistema);
    }
    std::fflush(stdout);
    return mediane;
}

// Goes on after a failure, so the other archives are still attempted; false means that at least
// one was not created.
bool CreaArchivi(std::initializer_list<const char*> brevi)
{
    bool tutti = true;
    for (const char* b : brevi)
        if (zp::CreaArchivio(zp::NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)) != 0)
            tutti = false;
    return tutti;
}

// Writes `unita` units and the people they refer to. Even units also have a tenant, and with
// `comproprietari` every fifth unit has two co-owners: 10 units make 10 owners, 5 tenants and 4
// co-owners, 19 people in all.
bool PreparaUnitaEPersone(int unita, bool comproprietari)
{
    using namespace zp;
    if (!CreaArchivi({"edi", "pp"}))
        return false;
    int32_t edi = 0, pp = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("pp")), pp) != 0) return false;
    if (ApriArchivio(NomeArchivio(QStringLiteral("edi")), edi) != 0) return false;
    int persona = 0;
    // Writes a new person and returns the code it was stored under, so the unit that receives the
    // code refers to a record already written.
    auto nuova = [&]() {
        DatiNominativo p;
        ++persona;
        char nome[40];
        // The multiplication scatters the names, so their order differs from that of the codes:
        // person 1 is 07919, person 2 is 15838 and person 13 is 02956. The two numbers share no
        // factor, so names do not repeat below 99991 people.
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
        // Two digits of building, counted from 1, and three of unit, counted from 0: unit 1234
        // gets "02234". Five digits and the terminator fit in the 8 bytes.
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
            // Co-owners start at place 1; LeggiUnitaEPersone reads places 1 to 50.
            u.codici_comproprietari[1] = nuova();
            u.codici_comproprietari[2] = nuova();
        }
        Scrivi(edi, QString::fromLatin1(chiave), u, 1);
    }
    ChiudiArchivio(edi);
    ChiudiArchivio(pp);
    return true;
}

// Walks through all the units and looks up each person they name, returning how many were found.
// On the data of PreparaUnitaEPersone, with the same `comproprietari`, the count equals the people
// written, which lets a caller see that the work was really done.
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
        // An empty code means nobody holds that place, so no lookup is spent on it.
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

// The width is a minimum: Cifre(7, 3) is "007", but Cifre(1234, 3) stays "1234" and would break
// keys of fixed length.
QString Cifre(int n, int cifre)
{
    return QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0'));
}

// Builds an instalment row with its two combined keys. Person "00001" on "20150301" gives
// "0000120150301", so rows sort by person and then by date. The plain fields are set first because
// the keys are joined from them.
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

// The same `i` gives the same record, so separate runs work on equal data.
zp::DatiMovimento Registrazione2024(int i, const std::string& voce)
{
    zp::DatiMovimento m;
    char data[16];
    // Days stop at 28 so that the date exists in any month. For i = 5 the month is 1 + 35 % 12 =
    // 12 and the day 1 + 65 % 28 = 10, hence "20241210".
    std::snprintf(data, sizeof data, "2024%02d%02d", 1 + (i * 7) % 12, 1 + (i * 13) % 28);
    m.data = data;
    m.descrizione = "Registrazione " + std::to_string(i);
    const int k = i % 10;
    // Of ten consecutive records six are of type 1, two of type 3, one of type 7 and one of type
    // 5. The last two go in `dare`, the others in `avere`.
    m.tipo = k < 6 ? 1 : k < 8 ? 3 : k == 8 ? 7 : 5;
    if (m.tipo == 7 || m.tipo == 5) m.dare = 50;
    else m.avere = 100 + i % 37;
    m.voce_spesa = m.tipo == 5 ? "" : voce;
    // For type 5 the expense item is empty, so this key is the date alone.
    m.voce_data = m.voce_spesa + m.data;
    return m;
}

// `i` counts from 0, both parts of the code from 1. With 50 units per building, i = 120 is
// building 03, unit 021: "03021". The code keeps its five digits up to 99 buildings of 999 units.
QString AnnoUfficio::Unita(int i) const
{
    return Cifre(1 + i / per_edificio, 2) + Cifre(1 + i % per_edificio, 3);
}

QString AnnoUfficio::Proprietario(int i)
{
    return Cifre(1 + i, 5);
}

// Tenants start at 50000, owners at 1, and the new owners written by Prepara at 70000. With fewer
// than 20000 units the three ranges do not meet, and no person overwrites another.
QString AnnoUfficio::Inquilino(int i)
{
    return Cifre(50000 + i, 5);
}

// Opens an archive, lets `scrivi` fill it and commits everything as one group. The inner block
// ends the group while the archive is still open; the archive is then closed even when the commit
// failed, and the saved status decides the result.
bool Riempi(const char* breve, const std::function<void(int32_t)>& scrivi)
{
    using namespace zp;
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QLatin1String(breve)), h) != 0) return false;
    int16_t stato = 0;
    {
        GruppoScritture gruppo;
        scrivi(h);
        stato = gruppo.Conferma();
    }
    ChiudiArchivio(h);
    return stato == 0;
}

zp::DatiCondominio AnnoUfficio::Condominio() const
{
    // Rounded up, so a last building that is only partly full still counts: 120 units at 50 each
    // give 169 / 50 = 3.
    const int edifici = (unita + per_edificio - 1) / per_edificio;
    zp::DatiCondominio c;
    c.descrizione = "Supercondominio";
    c.supercondominio = 1;
    c.numero_edifici = static_cast<int16_t>(edifici);
    for (int b = 1; b <= edifici; ++b) {
        c.nomi_edifici[static_cast<size_t>(b)] = "Edificio " + std::to_string(b);
        // The last building takes what is left: with 120 units at 50 each, the buildings get 50,
        // 50 and 20. Both lists are filled from place 1.
        c.unita_per_edificio[static_cast<size_t>(b)] =
            static_cast<int16_t>(std::min(per_edificio, unita - per_edificio * (b - 1)));
    }
    return c;
}

// Creates the archives of a whole year and fills them with data that refer to one another. Codes
// are recomputed from the unit's index in each block rather than looked up, so a change of formula
// in one block must be made in the others too.
bool AnnoUfficio::Prepara() const
{
    using namespace zp;
    constexpr int kTabelle = 20;
    constexpr int kVoci = 40;
    const int edifici = (unita + per_edificio - 1) / per_edificio;
    for (const VoceCatalogo& v : Catalogo())
        if (v.ambito != Ambito::Globale
            && CreaArchivio(NomeArchivio(QLatin1String(v.breve)), QLatin1String(v.breve)) != 0)
            return false;

    // Set in memory alone: none of the fills below writes this record, so another process working
    // on the same folder has to set it again from Condominio.
    rec_condo = Condominio();

    // From here each step depends on `ok`, so after a failed fill the later archives stay empty.
    bool ok = Riempi("ges", [](int32_t h) {
        DatiGestione g;
        g.descrizione = "Gestione 2015";
        g.data_inizio = "20150101";
        g.data_fine = "20151231";
        g.importi_euro = 1.0;
        Scrivi(h, QStringLiteral("1"), g, 0);
    });
    ok = ok && Riempi("cas", [](int32_t h) { Scrivi(h, QStringLiteral("1"), DatiCassa{}, 0); });
    ok = ok && Riempi("pr", [this](int32_t h) {
        // This loop must come before the lines below: "sd" is in the list too and receives its
        // real count afterwards.
        for (const char* c : {"sd", "sf", "mca", "mcc", "mfo", "mra"})
            ImpostaContatore(h, QLatin1String(c), 0);
        // The counters are set to the last numbers used by the "mc" and "sd" fills, which count
        // from 1 to the same products.
        ImpostaContatore(h, QStringLiteral("mc"), registrazioni * unita);
        ImpostaContatore(h, QStringLiteral("sd"), scadenze * unita);
        ImpostaContatore(h, QStringLiteral("conto"), 100);
    });
    ok = ok && Riempi("tab", [](int32_t h) {
        for (int t = 1; t <= kTabelle; ++t) {
            DatiTabella tab;
            tab.descrizione = "Tabella " + std::to_string(t);
            // Of the 20 tables, numbers 5, 10, 15 and 20 are by persons, 7 and 14 are mixed, and
            // the other 14 are by thousandths.
            tab.tipo = t % 5 == 0 ? TipoTabella_Persone : (t % 7 == 0 ? TipoTabella_Mista : TipoTabella_Millesimale);
            tab.quota_fissa = 20;
            tab.tabella_base = "001";
            Scrivi(h, Cifre(t, 3), tab, 0);
        }
    });
    ok = ok && Riempi("spe", [](int32_t h) {
        for (int v = 0; v < kVoci; ++v) {
            DatiVoceSpesa voce;
            voce.descrizione = "Voce " + std::to_string(v);
            // There are twice as many items as tables, so items 0 and 20 share table 1, items 1
            // and 21 table 2, and so on.
            voce.numero_tabella = static_cast<int16_t>(v % kTabelle + 1);
            voce.percentuale_proprietario = 70;
            voce.percentuale_inquilino = 30;
            // Items 0 and 1 belong to the whole supercondominium; the "mc" fill relies on this
            // when it picks an item.
            voce.supercondominio = static_cast<int16_t>(v < 2 ? 1 : 0);
            voce.criterio_subentro = v % 3 == 0 ? 1.0 : 0.0;
            Scrivi(h, QString::fromStdString(voce.descrizione), voce, 0);
        }
    });
    ok = ok && Riempi("ted", [edifici](int32_t h) {
        for (int b = 1; b <= edifici; ++b) {
            DatiRipartizioneEdificio r;
            for (int t = 1; t <= kTabelle; ++t)
                r.valori_tabelle[static_cast<size_t>(t)] = 400 + 20 * b;
            Scrivi(h, Cifre(b, 2), r, 0);
        }
    });
    ok = ok && Riempi("pp", [this](int32_t h) {
        auto persona = [h](const QString& codice, int n) {
            DatiNominativo p;
            p.nominativo = "Cognome" + std::to_string((n * 7919) % 99991) + " Nome";
            p.indirizzo = "Via Roma " + std::to_string(n % 200);
            p.citta = "Torino";
            Scrivi(h, codice, p, 0);
        };
        for (int i = 0; i < unita; ++i) {
            persona(Proprietario(i), i);
            if (i % 2 == 0) persona(Inquilino(i), 50000 + i);
            // The incoming owners of every tenth unit. The "edi" fill uses the same condition and
            // code, so each change of owner finds its person.
            if (i % 10 == 9) persona(Cifre(70000 + i, 5), 70000 + i);
        }
    });
    ok = ok && Riempi("edi", [this](int32_t h) {
        for (int i = 0; i < unita; ++i) {
            DatiUnita u;
            u.codice_edificio = Cifre(1 + i / per_edificio, 2).toStdString();
            u.interno = std::to_string(1 + i % per_edificio);
            u.scala = "A";
            u.piano = std::to_string(i % 8);
            u.descrizione = "Appartamento " + std::to_string(i + 1);
            // Built from the four fields set above, so it has to follow them.
            u.chiave_ordinamento = ChiaveOrdinamentoUnita(u.codice_edificio, u.scala, u.piano, u.interno);
            u.codice_proprietario = Proprietario(i).toStdString();
            if (i % 2 == 0) u.codice_inquilino = Inquilino(i).toStdString();
            u.numero_persone = 1 + i % 4;
            if (i % 10 == 9) {
                u.subentro_proprietario = 1;
                u.codice_nuovo_proprietario = Cifre(70000 + i, 5).toStdString();
                u.data_subentro_proprietario = "20150601";
            }
            // Values run from 1 to 50 and differ by unit and table: unit 3 in table 2 gives 1 + 47
            // % 50 = 48. None is zero, so every unit has a share in every table.
            for (int t = 1; t <= kTabelle; ++t)
                u.valori_tabelle[static_cast<size_t>(t)] = 1 + (i * 7 + t * 13) % 50;
            Scrivi(h, Unita(i), u, 0);
        }
    });
    ok = ok && Riempi("mc", [this](int32_t h) {
        int super = 0;
        for (int m = 1; m <= registrazioni * unita; ++m) {
            DatiMovimento mov;
            // Spreads consecutive records over distant units: with 100 units, records 1, 2 and 3
            // fall on 37, 74 and 11.
            const int i = (m * 37) % unita;
            char data[16];
            std::snprintf(data, sizeof data, "2015%02d%02d", 1 + m % 12, 1 + m % 28);
            mov.data = data;
            mov.descrizione = "Registrazione " + std::to_string(m);
            mov.codice_unita = Unita(i).toStdString();
            mov.codice_nominativo = Proprietario(i).toStdString();
            mov.codice_edificio = Cifre(1 + i / per_edificio, 2).toStdString();
            // Of 20 consecutive records, 12 are shared expenses (0 to 11), 2 shared credits (12
            // and 13), 3 receipts (14 to 16), 2 individual expenses (17 and 18) and 1 an
            // individual credit (19).
            const int k = m % 20;
            if (k < 12 || k == 12 || k == 13) {
                // Expenses and credits of a building; a fixed number of them
                // of the whole supercondominium.
                const bool di_tutti = k < 12 && super < 240 && m % 5 == 0;
                // Three records in twenty qualify, those with k at 0, 5 or 10, so the 240 are used
                // up at record 1600. Beyond that a larger archive adds only expenses of single
                // buildings.
                if (di_tutti) ++super;
                // The shared records use items 0 and 1, the ones marked as supercondominium; the
                // others use 2 to 39. Record 5 takes "Voce 1", record 41 takes 2 + 41 % 38 = "Voce
                // 5".
                mov.voce_spesa = "Voce " + std::to_string(di_tutti ? m % 2 : 2 + m % (kVoci - 2));
                mov.voce_data = mov.voce_spesa + mov.data;
                if (k < 12) {
                    mov.tipo = TipoMovimento_SpesaDaRipartire;
                    mov.avere = 100 + m % 900;
                } else {
                    mov.tipo = TipoMovimento_AccreditoDaRipartire;
                    mov.dare = 50 + m % 100;
                }
            } else if (k <= 16) {
                mov.tipo = TipoMovimento_Incasso;
                mov.soggetto = static_cast<int16_t>(1 + m % 2);
                mov.dare = 200 + m % 300;
            } else if (k <= 18) {
                mov.tipo = TipoMovimento_SpesaIndividuale;
                mov.soggetto = TipoPagante_Proprietario;
                mov.avere = 30 + m % 70;
            } else {
                mov.tipo = TipoMovimento_AccreditoIndividuale;
                mov.soggetto = TipoPagante_Proprietario;
                mov.dare = 10 + m % 20;
            }
            Scrivi(h, Cifre(m), mov, 0);
        }
    });
    ok = ok && Riempi("sd", [this](int32_t h) {
        for (int s = 1; s <= scadenze * unita; ++s) {
            const int i = s % unita;
            // The tenant's type also asks for an even unit, since only those have a tenant;
            // otherwise the row would name a person absent from "pp".
            const int tipo = s % 6 == 0 ? TipoScadenza_SaldoPrecedenteProprietario
                             : s % 6 == 1 && i % 2 == 0 ? TipoScadenza_SaldoPrecedenteInquilino
                                                        : TipoScadenza_RataPreventivo;
            const QString persona =
                tipo == TipoScadenza_SaldoPrecedenteInquilino ? Inquilino(i) : Proprietario(i);
            DatiScadenza r = RigaScadenza(persona, Unita(i),
                                          QStringLiteral("2015%1%2").arg(1 + s % 12, 2, 10, QLatin1Char('0')).arg(1, 2, 10, QLatin1Char('0')),
                                          static_cast<int16_t>(tipo), 100 + s % 50, 0, "Rata");
            Scrivi(h, Cifre(s), r, 0);
        }
    });
    return ok;
}

// Copies the cells out with their keys, so they can be saved or replayed after the sheet itself is
// gone.
std::vector<std::pair<uint64_t, zp::FoglioCella>> CelleFoglio(const zp::FoglioModello& foglio)
{
    return {foglio.Celle().begin(), foglio.Celle().end()};
}

// Rebuilds a sheet from nothing through the model's setters, cell by cell, and so exercises the
// same calls as filling it the first time.
void RifaiFoglio(const std::vector<std::pair<uint64_t, zp::FoglioCella>>& celle)
{
    using namespace zp;
    FoglioModello f;
    // Read from the empty sheet before anything is set, so it is the style of an untouched cell.
    const FoglioStile predefinito = f.Stile(1, 1);
    for (const auto& [chiave, c] : celle) {
        const int r = FoglioModello::RigaDa(chiave), k = FoglioModello::ColonnaDa(chiave);
        switch (c.contenuto) {
        case FoglioContenuto::Testo: f.ImpostaTesto(r, k, c.testo); break;
        case FoglioContenuto::Numero: f.ImpostaNumero(r, k, c.numero); break;
        case FoglioContenuto::Formula: f.ImpostaFormula(r, k, c.testo); break;
        case FoglioContenuto::Vuota: break;
        }
        // The default style is skipped, as the new cell already has it. The area is a single cell,
        // its first and last row and column being equal. An empty cell with its own style still
        // gets it here.
        if (!(c.stile == predefinito))
            f.ApplicaStile(FoglioArea{r, k, r, k}, [&c](FoglioStile& s) { s = c.stile; });
    }
    benchmark::DoNotOptimize(f.Celle().size());
}

namespace {

// The casts fix the width of each number in the file, whatever types the members have.
QDataStream& operator<<(QDataStream& s, const zp::FoglioBordo& b)
{
    return s << static_cast<qint16>(b.stile) << static_cast<qint32>(b.colore);
}

// Reads into locals of exactly the written widths and then assigns, since reading straight into
// members of another size would consume a different number of bytes.
QDataStream& operator>>(QDataStream& s, zp::FoglioBordo& b)
{
    qint16 stile = 0;
    qint32 colore = 0;
    s >> stile >> colore;
    b.stile = stile;
    b.colore = colore;
    return s;
}

// The stream carries no field names, so the reading operator must take the same fields in the same
// order and widths. A field added or moved in one alone shifts everything after it.
QDataStream& operator<<(QDataStream& s, const zp::FoglioStile& t)
{
    const zp::FoglioCarattere& c = t.carattere;
    s << c.nome << c.dimensione << c.grassetto << c.corsivo << c.sottolineato << c.barrato << c.contorno << c.ombra
      << static_cast<qint32>(c.colore);
    // The four sides pass through the operator for borders defined above.
    return s << static_cast<qint16>(t.orizzontale) << t.a_capo << static_cast<qint16>(t.verticale)
             << static_cast<qint16>(t.rotazione) << t.sinistro << t.destro << t.alto << t.basso
             << static_cast<qint16>(t.motivo) << static_cast<qint32>(t.colore_primo_piano)
             << static_cast<qint32>(t.colore_sfondo) << t.formato;
}

QDataStream& operator>>(QDataStream& s, zp::FoglioStile& t)
{
    zp::FoglioCarattere& c = t.carattere;
    qint32 colore = 0, primo = 0, sfondo = 0;
    qint16 orizzontale = 0, verticale = 0, rotazione = 0, motivo = 0;
    s >> c.nome >> c.dimensione >> c.grassetto >> c.corsivo >> c.sottolineato >> c.barrato >> c.contorno >> c.ombra
        >> colore;
    s >> orizzontale >> t.a_capo >> verticale >> rotazione >> t.sinistro >> t.destro >> t.alto >> t.basso >> motivo >>
        primo >> sfondo >> t.formato;
    c.colore = colore;
    t.orizzontale = orizzontale;
    t.verticale = verticale;
    t.rotazione = rotazione;
    t.motivo = motivo;
    t.colore_primo_piano = primo;
    t.colore_sfondo = sfondo;
    return s;
}

} // namespace

// Writes the number of cells and then the cells one after another, the layout that CaricaCelle
// expects. An existing file is replaced.
bool SalvaCelle(const QString& file, const std::vector<std::pair<uint64_t, zp::FoglioCella>>& celle)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QDataStream s(&f);
    s << static_cast<quint32>(celle.size());
    for (const auto& [chiave, c] : celle)
        s << static_cast<quint64>(chiave) << static_cast<qint32>(c.contenuto) << c.testo << c.numero << c.stile;
    // The flush hands QFile's buffer to the system, so a write refused at that point still makes
    // the result false.
    return s.status() == QDataStream::Ok && f.flush();
}

// Reads back what SalvaCelle wrote. If the file cannot be opened `celle` is left as it was; a file
// that ends early gives false after some cells were added, so on false the list is not to be used.
bool CaricaCelle(const QString& file, std::vector<std::pair<uint64_t, zp::FoglioCella>>& celle)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QDataStream s(&f);
    quint32 n = 0;
    s >> n;
    celle.clear();
    // The status is tested at every turn, so a count larger than the data does not keep the loop
    // going past the end of the file.
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        quint64 chiave = 0;
        qint32 contenuto = 0;
        zp::FoglioCella c;
        s >> chiave >> contenuto >> c.testo >> c.numero >> c.stile;
        // The kind of content is stored as its number, so renumbering the enumeration changes the
        // meaning of files already saved.
        c.contenuto = static_cast<zp::FoglioContenuto>(contenuto);
        celle.emplace_back(chiave, std::move(c));
    }
    return s.status() == QDataStream::Ok;
}

// Writes beside the target and then renames over it, which replaces the old file in one step. The
// temporary file is in the same folder because rename does not work across file systems.
void ScriviFileDurevole(const QString& percorso, const QByteArray& dati)
{
    const std::string file = percorso.toStdString();
    const std::string temporaneo = file + ".tmp";
    const int fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const char* p = dati.constData();
    // write may take fewer bytes than asked, so the loop goes on from where it stopped: of 10000
    // bytes, a first call that takes 4096 leaves 5904. The sync comes after it and before the
    // rename, so that the new name does not reach the disk ahead of its data.
    for (qsizetype resto = dati.size(); resto > 0;) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(resto));
        if (n <= 0) break;
        p += n;
        resto -= n;
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temporaneo.c_str(), file.c_str());
    // The rename is a change to the folder, so the folder needs a sync of its own for the new name
    // to survive a power cut.
    const std::string cartella = QFileInfo(percorso).absolutePath().toStdString();
    const int d = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

// Times a full reading of "mc" in its order 1, with opening and closing included in each
// iteration.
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
        // Marks the count as used, so the reading loop has a result that the compiler must keep.
        benchmark::DoNotOptimize(n);
    }
}

// Writes into an archive that the caller has opened and will close; grouping the writes is the
// caller's choice too.
void ScriviFornitori(int32_t ff, int quanti)
{
    using namespace zp;
    for (int i = 1; i <= quanti; ++i) {
        DatiFornitore f;
        char nome[32];
        // Scatters the names as the people's are: supplier 1 is 07919 and supplier 13 is 02947.
        // 7919 shares no factor with 100000, so up to that many suppliers have different names.
        std::snprintf(nome, sizeof nome, "Fornitore %05d", (i * 7919) % 100000);
        f.nominativo = nome;
        Scrivi(ff, ChiaveContatore(QStringLiteral("conto"), i), f, 1);
    }
}

} // namespace prova
