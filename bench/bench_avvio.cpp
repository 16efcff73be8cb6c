// Start-up time: from the launch of a process to the choice of condominium
// and period on screen, beside the time a bare Qt window showing one line of
// text takes to appear: the least a window with a word on it costs. (An
// empty window draws no text, so it never loads the font system before it
// is shown: fontconfig's configuration and Qt's database of the fonts, about
// a quarter of the start's instructions, which the empty window pays at its
// exit instead. Its time is printed too, for the reader.)
//
// The three are measured the same way: this program starts itself as a
// child process (on the offscreen platform), the child builds its window and
// writes one line on its standard output as soon as the window has been shown
// and painted, and the parent takes the time from the start of the process to
// that line. The child also writes on that line the processor time it has
// used so far (user and system, from its own resource usage): a figure that
// other programs running on the machine disturb far less than the time on
// the clock. The start-up child runs the real start-up sequence on a data
// directory holding 50 condominiums with one period each, made as the
// program makes them (UfficioDiProva.h): splash, main
// window, the file "rr", the registry, the settings, the appearance, the
// print values, the sub-folders, the printer and font checks, the update
// question, the main window shown and the choice window loaded (condominiums
// listed, the one of "www" preselected with its periods) and shown — modeless
// here, so that the child can report and leave. The bare children create
// the application and show a QWidget, with a label or empty. The three take
// turns, several rounds; the medians are compared.
#include "condominium/CreaCondominio.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/SCELTA.h"
#include "mainwindow/Splash.h"
#include "storage/Archivi.h"
#include "storage/FileRR.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include "MisureComuni.h"
#include "UfficioDiProva.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCondomini = 50;
constexpr int kGiri = 15;

// Shows the window and returns once it has been painted.
void MostraEAttendi(QWidget& w)
{
    w.show();
    QApplication::processEvents();
    w.repaint();
    QApplication::processEvents();
}

// The line that tells the parent the window is on screen, with the processor
// time used since the process started, in milliseconds.
void Pronto()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const double ms = (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3
                      + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
    std::printf("pronto %.3f\n", ms);
    std::fflush(stdout);
}

int FiglioVuoto(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(640, 480);
    MostraEAttendi(w);
    Pronto();
    return 0;
}

int FiglioTesto(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(640, 480);
    auto* riga = new QLabel(QStringLiteral("Condominio"), &w);
    riga->move(20, 20);
    MostraEAttendi(w);
    Pronto();
    return 0;
}

int FiglioAvvio(int argc, char** argv, const QString& cartella)
{
    QApplication app(argc, argv);
    zp::Imposta_fine_programma([](int) {
        std::printf("fine\n");
        std::fflush(stdout);
        std::_Exit(2);
    });
    auto* splash = new zp::Splash;
    MostraEAttendi(*splash);
    if (!zp::Carica_MDIForm1(cartella))
        return 2;
    zp::FinestraPrincipale()->showMaximized();
    delete splash;
    zp::SCELTA scelta(zp::FinestraPrincipale());
    MostraEAttendi(scelta);
    if (scelta.combo2->count() != 1)
        return 3; // the preselected condominium and its period must be there
    Pronto();
    return 0;
}

// The program folder: the initial archives, 50 condominiums with one period
// each as the program makes them (the first made by the creation of a
// condominium, the others copies of its files under their own codes, each
// with its record in the registry), "www" naming one of them.
bool PreparaCartella(const QString& cartella)
{
    zp::cartella_dati = cartella;
    zp::rec_param = zp::Parametri{};
    zp::data_oggi = QStringLiteral("12/12/2025");
    if (!zp::PreparaArchiviIniziali(cartella))
        return false;
    zp::Apri_condo();
    zp::codice_condominio.clear();
    QString codice;
    const bool fatti = zp::Crea_condominio(prova::ufficio::NuovoCondominio(), &codice)
                       && codice == prova::ufficio::kPrimo && prova::ufficio::Copie(cartella, 2, kCondomini);
    zp::ChiudiArchivio(zp::arch_condo);
    zp::arch_condo = 0;
    return fatti && zp::ScriviPrimoValore(cartella + QStringLiteral("www"), QStringLiteral("Condominio 025"))
           && zp::ScriviPrimoValore(cartella + QStringLiteral("sugg9.dat"), QStringLiteral("n"));
}

struct Tempi {
    double orologio = -1.0;  // milliseconds from the start of the child to its "pronto"
    double processore = -1.0; // processor milliseconds the child reported
};

// The child's times; negative on a failure.
Tempi Misura(const QStringList& argomenti)
{
    QProcess figlio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    figlio.setProcessEnvironment(ambiente);
    figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer tempo;
    tempo.start();
    figlio.start(QCoreApplication::applicationFilePath(), argomenti);
    QByteArray uscita;
    while (!uscita.contains('\n')) {
        if (!figlio.waitForReadyRead(60000))
            break;
        uscita += figlio.readAllStandardOutput();
    }
    const double ms = tempo.nsecsElapsed() / 1e6;
    figlio.waitForFinished(60000);
    Tempi t;
    if (!uscita.startsWith("pronto "))
        return t;
    bool ok = false;
    const double cpu = uscita.mid(7, uscita.indexOf('\n') - 7).trimmed().toDouble(&ok);
    if (!ok)
        return t;
    t.orologio = ms;
    t.processore = cpu;
    return t;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string(argv[1]) == "--figlio-vuoto")
        return FiglioVuoto(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--figlio-testo")
        return FiglioTesto(argc, argv);
    if (argc >= 3 && std::string(argv[1]) == "--figlio-avvio")
        return FiglioAvvio(argc, argv, QString::fromLocal8Bit(argv[2]));

    if (argc >= 3 && std::string(argv[1]) == "--prepara") {
        // Leaves a prepared data directory behind, for profiling one child.
        QCoreApplication app(argc, argv);
        return PreparaCartella(QString::fromLocal8Bit(argv[2]) + QLatin1Char('/')) ? 0 : 1;
    }

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString cartella = dir.path() + QLatin1Char('/');
    if (!dir.isValid() || !PreparaCartella(cartella)) {
        std::fprintf(stderr, "bench_avvio: the data directory could not be prepared\n");
        return 1;
    }

    // One round of each to warm the caches, then the measured rounds in turn.
    Misura({QStringLiteral("--figlio-vuoto")});
    Misura({QStringLiteral("--figlio-testo")});
    Misura({QStringLiteral("--figlio-avvio"), cartella});
    std::vector<double> vuoto, testo, avvio, vuotoCpu, testoCpu, avvioCpu;
    for (int i = 0; i < kGiri; ++i) {
        const Tempi v = Misura({QStringLiteral("--figlio-vuoto")});
        const Tempi t = Misura({QStringLiteral("--figlio-testo")});
        const Tempi a = Misura({QStringLiteral("--figlio-avvio"), cartella});
        if (v.orologio < 0 || t.orologio < 0 || a.orologio < 0) {
            std::fprintf(stderr, "bench_avvio: a child did not show its window\n");
            return 1;
        }
        vuoto.push_back(v.orologio);
        testo.push_back(t.orologio);
        avvio.push_back(a.orologio);
        vuotoCpu.push_back(v.processore);
        testoCpu.push_back(t.processore);
        avvioCpu.push_back(a.processore);
    }
    const double mv = Mediana(vuoto);
    const double mt = Mediana(testo);
    const double ma = Mediana(avvio);
    std::printf("avvio fino alla scelta del condominio (%d condomini): %.1f ms\n", kCondomini, ma);
    std::printf("finestra Qt con una riga di testo: %.1f ms\n", mt);
    std::printf("finestra Qt vuota: %.1f ms\n", mv);
    std::printf("tempo di processore: avvio %.1f ms, finestra con testo %.1f ms, finestra vuota %.1f ms\n",
                Mediana(avvioCpu), Mediana(testoCpu), Mediana(vuotoCpu));
    std::printf("avvio / finestra vuota ratio %.2f (no bound)\n", ma / mv);
    prova::StampaRapporto("avvio / finestra con una riga di testo", ma, mt, 2);
    return prova::EsitoLimiti();
}
