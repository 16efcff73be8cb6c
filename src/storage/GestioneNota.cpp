#include "storage/GestioneNota.h"

#include "storage/Archivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiGestione.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <mutex>

namespace zp {

namespace {

// The files of a period's archives, by the database of its period record:
// a restore, or a copy made by hand, puts another file at that name.
struct FileArchivi {
    bool noto = false; // false: not found at its name
    dev_t dev = 0;
    ino_t ino = 0;

    bool operator!=(const FileArchivi& f) const { return noto && f.noto && (dev != f.dev || ino != f.ino); }
};

FileArchivi FileArchiviOra()
{
    const QString nome = NomeArchivio(QStringLiteral("ges"));
    const QFileInfo f(nome);
    // As the program makes it, or as older folders hold it.
    for (const QString& file : {nome + QStringLiteral(".ISM"),
                                f.path() + QLatin1Char('/') + f.fileName().toUpper() + QStringLiteral(".ISM")}) {
        struct stat sb {};
        if (::stat(QFile::encodeName(file).constData(), &sb) == 0)
            return {true, sb.st_dev, sb.st_ino};
    }
    return {};
}

struct Nota {
    FileArchivi archivi;     // the files known to be the period's
    bool consolidata = false; // known to be consolidated
    // A registration of the command under way was refused: the others it
    // makes are refused too; what the user was told is known once the
    // command has ended.
    bool rifiutata = false;
    FileArchivi archivi_detti;
    bool consolidata_detta = false;
};

std::mutex gMutex;
std::map<QString, Nota> gNote; // by data folder, condominium and period

QString PeriodoCorrente()
{
    if (codice_condominio.isEmpty() || codice_gestione.isEmpty())
        return QString();
    return cartella_dati + QLatin1Char('\n') + codice_condominio + QLatin1Char('\n') + codice_gestione;
}

// The period record of the current period; false when it cannot be read.
bool LeggiGestione(DatiGestione& g)
{
    const int16_t stato = stato_archivi;
    int32_t h = 0;
    bool letto = false;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges")), h) == 0) {
        letto = Leggi(h, 0, 1, QStringLiteral("1"), g) == 0;
        ChiudiArchivio(h);
    }
    stato_archivi = stato;
    return letto;
}

// What the refusal told is known from now on.
void Conosci(const QString& periodo)
{
    std::lock_guard<std::mutex> lock(gMutex);
    const auto n = gNote.find(periodo);
    if (n == gNote.end() || !n->second.rifiutata)
        return;
    n->second.rifiutata = false;
    n->second.archivi = n->second.archivi_detti;
    n->second.consolidata = n->second.consolidata || n->second.consolidata_detta;
}

// Once the command that made the refused registration has ended: when the
// event loop that ran it (or an outer one) waits for the user again; the
// loops of the message boxes it opened meanwhile do not count. Without an
// application there is no next command to wait for.
void ConosciAFineComando(const QString& periodo)
{
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* eventi = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    if (!eventi) {
        Conosci(periodo);
        return;
    }
    // Run by no event loop (a program without one, a test), any loop that
    // waits afterwards is past the command.
    const int livello =
        QThread::currentThread() == app->thread() ? std::max(QThread::currentThread()->loopLevel(), 1) : INT_MAX;
    auto legame = std::make_shared<QMetaObject::Connection>();
    *legame = QObject::connect(eventi, &QAbstractEventDispatcher::aboutToBlock, app, [legame, livello, periodo] {
        if (QThread::currentThread()->loopLevel() > livello)
            return;
        QObject::disconnect(*legame);
        Conosci(periodo);
    });
}

QString DescrizioneGestione(const DatiGestione& g)
{
    const QString d = QString::fromStdString(g.descrizione).trimmed();
    return d.isEmpty() ? codice_gestione : d;
}

QString TestoConsolidata(const DatiGestione& g)
{
    return QStringLiteral("La gestione \"%1\" è stata consolidata su un'altra postazione dopo che questa postazione "
                          "l'ha scelta: la registrazione non è stata eseguita e nessun dato è stato scritto. Va "
                          "registrata nella gestione successiva, dopo averla scelta: quanto si registra in una "
                          "gestione già consolidata non viene riportato nella successiva. Ripetuta qui, la "
                          "registrazione sarà eseguita in questa gestione.")
        .arg(DescrizioneGestione(g));
}

QString TestoSostituita(const DatiGestione& g)
{
    return QStringLiteral("Gli archivi della gestione \"%1\" sono stati sostituiti su un'altra postazione (ad esempio "
                          "con il ripristino di un backup) dopo che questa postazione ha scelto la gestione: la "
                          "registrazione non è stata eseguita e nessun dato è stato scritto. Le finestre aperte "
                          "possono mostrare dati che negli archivi non ci sono più, come quanto era stato registrato "
                          "dopo il backup ripristinato: chiuderle, controllare i dati e ripetere la registrazione.")
        .arg(DescrizioneGestione(g));
}

} // namespace

namespace {

// Changes what is known of the current period: `cambia` gets its note and
// the files of its archives now.
template <class Cambia> void CambiaNota(Cambia cambia)
{
    const QString periodo = PeriodoCorrente();
    if (periodo.isEmpty())
        return;
    const FileArchivi archivi = FileArchiviOra();
    std::lock_guard<std::mutex> lock(gMutex);
    cambia(gNote[periodo], archivi);
}

} // namespace

void GestioneScelta(bool consolidata)
{
    CambiaNota([consolidata](Nota& n, const FileArchivi& archivi) {
        n = Nota{};
        n.archivi = archivi;
        n.consolidata = consolidata;
    });
}

void ConsolidazioneDetta()
{
    CambiaNota([](Nota& n, const FileArchivi&) { n.consolidata = true; });
}

void ArchiviGestioneRinnovati()
{
    CambiaNota([](Nota& n, const FileArchivi& archivi) {
        if (n.archivi.noto)
            n.archivi = n.archivi_detti = archivi;
    });
}

int16_t ControllaGestioneNota()
{
    const QString periodo = PeriodoCorrente();
    if (periodo.isEmpty())
        return 0;
    const FileArchivi ora = FileArchiviOra();
    bool sostituita = false;
    bool consolidata_nota = false;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        const Nota& n = gNote[periodo];
        if (n.rifiutata)
            return kGestioneCambiata; // told at the command's first refusal
        sostituita = ora != n.archivi;
        consolidata_nota = n.consolidata;
    }
    if (!sostituita && consolidata_nota)
        return 0;
    // The period record as it is now: the consolidation of another
    // workstation, waited for by the group's hold, has marked it.
    DatiGestione g{};
    const bool letta = LeggiGestione(g);
    if (!letta && !sostituita)
        return 0; // the registration meets the archive's failure itself
    const bool consolidata = letta && g.consolidata == 1.0;
    if (!sostituita && !consolidata)
        return 0;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        Nota& n = gNote[periodo];
        n.rifiutata = true;
        n.archivi_detti = ora;
        n.consolidata_detta = !sostituita;
    }
    ConosciAFineComando(periodo);
    const int16_t stato = stato_archivi;
    Beep();
    Messaggio(sostituita ? TestoSostituita(g) : TestoConsolidata(g), 48, QStringLiteral("ATTENZIONE"));
    stato_archivi = stato;
    return kGestioneCambiata;
}

} // namespace zp
