#include "storage/GestioneNota.h"

#include "platform/vmx/Vmx.h"
#include "platform/widgets/UscitaCampo.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/GestioniCartella.h"
#include "storage/GestioniIncomplete.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zp {

namespace {

// The files of a period's archives, as the store finds them: the database
// of each of them at the name the program gives it, or else at that name in
// another letter case (the first of them in byte order). A restore, or a
// copy made by hand, puts other files at those names, of some archives or
// of all; and the names may be in another letter case (a restore puts an
// archive the folder does not hold under the name of the backup's entry,
// "00101Ges.ISM"; a copy made by hand, under any).
struct FileArchivio {
    QByteArray percorso; // empty: not found
    dev_t dev = 0;
    ino_t ino = 0;
    off_t dimensione = 0;
    timespec modifica{}; // the last change of its content
};

struct FileArchivi {
    bool noti = false;              // the period's archives were looked at
    std::vector<FileArchivio> file; // by ArchiviDelPeriodo()
};

// The archives every period holds, in the catalogue's order.
const std::vector<const VoceCatalogo*>& ArchiviDelPeriodo()
{
    static const std::vector<const VoceCatalogo*> archivi = [] {
        std::vector<const VoceCatalogo*> a;
        for (const VoceCatalogo& v : Catalogo())
            if (v.ambito == Ambito::Gestione)
                a.push_back(&v);
        return a;
    }();
    return archivi;
}

// The database file of an archive of the period, at the name the program
// gives it.
QByteArray NomeEsatto(const VoceCatalogo& v)
{
    return QFile::encodeName(NomeArchivio(QLatin1String(v.breve)) + QStringLiteral(".ISM"));
}

// The file at `percorso` (itself, not what a link there points to).
bool Identita(const QByteArray& percorso, FileArchivio& f)
{
    struct stat sb {};
    if (::lstat(percorso.constData(), &sb) != 0)
        return false;
    f.percorso = percorso;
    f.dev = sb.st_dev;
    f.ino = sb.st_ino;
    f.dimensione = sb.st_size;
    f.modifica = sb.st_mtim;
    return true;
}

// The names of the current period's files in its folder, as the store's
// listing of the folder gives them (it looks only at the names beginning
// with the codes); none when the folder cannot be read.
std::vector<std::string> NomiDelPeriodo()
{
    const QFileInfo f(NomeArchivio(QStringLiteral("ges")));
    std::vector<std::string> nomi;
    const std::string modello = QFile::encodeName(codice_condominio + codice_gestione).toStdString() + "*";
    vmx::VmxFolderNames(QFile::encodeName(f.path()).toStdString(), modello, nomi);
    return nomi;
}

// The first of `nomi` (in byte order) that is the database of `v` in
// another letter case; empty when none is.
QByteArray NomeInAltreLettere(const VoceCatalogo& v, const std::vector<std::string>& nomi)
{
    const QByteArray esatto = NomeEsatto(v);
    const QByteArray foglia = esatto.mid(esatto.lastIndexOf('/') + 1);
    for (const std::string& n : nomi)
        if (n.size() == std::size_t(foglia.size()) && ::strncasecmp(n.c_str(), foglia.constData(), n.size()) == 0)
            return esatto.left(esatto.size() - foglia.size()) + QByteArray::fromStdString(n);
    return {};
}

FileArchivi FileArchiviOra()
{
    FileArchivi a;
    a.noti = true;
    a.file.resize(ArchiviDelPeriodo().size());
    // As the program names them: the folder is listed only for those it
    // does not hold so.
    bool mancano = false;
    for (std::size_t i = 0; i < a.file.size(); ++i)
        mancano = !Identita(NomeEsatto(*ArchiviDelPeriodo()[i]), a.file[i]) || mancano;
    if (!mancano)
        return a;
    const std::vector<std::string> nomi = NomiDelPeriodo();
    for (std::size_t i = 0; i < a.file.size(); ++i)
        if (a.file[i].percorso.isEmpty())
            if (const QByteArray altro = NomeInAltreLettere(*ArchiviDelPeriodo()[i], nomi); !altro.isEmpty())
                Identita(altro, a.file[i]);
    return a;
}

// Whether the store would now find other files than `noti` for the
// period's archives: a file found then that is no longer at its name or is
// another file, or that the name the program gives the archive now names
// (the store opens that one first); an archive found now that was not
// found then. Looked at one by one, at their names: the folder is listed
// only for an archive that was not found then.
bool Cambiati(const FileArchivi& noti)
{
    bool cercare = false;
    for (std::size_t i = 0; i < noti.file.size(); ++i) {
        const FileArchivio& noto = noti.file[i];
        const QByteArray esatto = NomeEsatto(*ArchiviDelPeriodo()[i]);
        FileArchivio ora;
        if (noto.percorso.isEmpty()) {
            if (Identita(esatto, ora))
                return true;
            cercare = true;
            continue;
        }
        if (!Identita(noto.percorso, ora) || ora.dev != noto.dev || ora.ino != noto.ino)
            return true;
        if (noto.percorso != esatto && Identita(esatto, ora))
            return true;
    }
    if (!cercare)
        return false;
    const std::vector<std::string> nomi = NomiDelPeriodo();
    for (std::size_t i = 0; i < noti.file.size(); ++i)
        if (noti.file[i].percorso.isEmpty() && !NomeInAltreLettere(*ArchiviDelPeriodo()[i], nomi).isEmpty())
            return true;
    return false;
}

// Whether the files found now (`ora`) are, one by one, copies of the
// `noti` whole as they were: the same size and the same time of their last
// change, to the nanosecond (a folder moved to another disk and put back,
// copied and put back). A restore or a copy of other archives writes them
// anew: their times are others.
bool StessoContenuto(const FileArchivi& noti, const FileArchivi& ora)
{
    if (!noti.noti || !ora.noti || noti.file.size() != ora.file.size())
        return false;
    for (std::size_t i = 0; i < noti.file.size(); ++i) {
        const FileArchivio& a = noti.file[i];
        const FileArchivio& b = ora.file[i];
        if (a.percorso.isEmpty() != b.percorso.isEmpty())
            return false;
        if (a.percorso.isEmpty())
            continue;
        if (a.dimensione != b.dimensione || a.modifica.tv_sec != b.modifica.tv_sec ||
            a.modifica.tv_nsec != b.modifica.tv_nsec)
            return false;
    }
    return true;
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
    bool aggiornare = false; // its files to be known again at the command's end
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
// loops of the message boxes it opened meanwhile do not count, nor does a
// wait while the button whose press began the command is still down (the
// leaving of the field it moved the focus from, then its release: one
// command). Without an application there is no next command to wait for.
template <class Fai> void AFineComando(Fai fai)
{
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* eventi = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    if (!eventi) {
        fai();
        return;
    }
    // Run by no event loop (a program without one, a test), any loop that
    // waits afterwards is past the command.
    const int livello =
        QThread::currentThread() == app->thread() ? std::max(QThread::currentThread()->loopLevel(), 1) : INT_MAX;
    auto legame = std::make_shared<QMetaObject::Connection>();
    *legame = QObject::connect(eventi, &QAbstractEventDispatcher::aboutToBlock, app, [legame, livello, fai] {
        if (QThread::currentThread()->loopLevel() > livello || PressioneInCorso())
            return;
        QObject::disconnect(*legame);
        fai();
    });
}

void ConosciAFineComando(const QString& periodo)
{
    AFineComando([periodo] { Conosci(periodo); });
}

// Once a command whose registrations the check let through has ended: the
// period's files, still the ones known, are known with what this
// workstation wrote into them (their sizes and times of change), so that
// the same files moved away and put back are told as such.
void AggiornaAFineComando(const QString& periodo)
{
    {
        std::lock_guard<std::mutex> lock(gMutex);
        Nota& n = gNote[periodo];
        if (n.aggiornare)
            return;
        n.aggiornare = true;
    }
    AFineComando([periodo] {
        std::lock_guard<std::mutex> lock(gMutex);
        Nota& n = gNote[periodo];
        n.aggiornare = false;
        if (n.rifiutata || !n.archivi.noti)
            return;
        // Each file known, looked at by its path alone (the folder is never
        // listed): still the same file, its size and time of change now.
        for (FileArchivio& f : n.archivi.file) {
            FileArchivio ora;
            if (!f.percorso.isEmpty() && Identita(f.percorso, ora) && ora.dev == f.dev && ora.ino == f.ino)
                f = ora;
        }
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

QString TestoSpostata(const DatiGestione& g)
{
    return QStringLiteral("I file degli archivi della gestione \"%1\" sono stati spostati o copiati dopo che questa "
                          "postazione ha scelto la gestione (ad esempio la cartella dati spostata altrove e rimessa "
                          "al suo posto): hanno lo stesso contenuto di prima, ma sono altri file. La registrazione "
                          "non è stata eseguita e nessun dato è stato scritto: ripeterla, e sarà eseguita negli "
                          "archivi come sono ora.")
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

namespace {

// The period whose writes the store checks (vmx::VmxPeriodInUse): the one
// chosen last, when it stood then.
QString gPeriodoSorvegliato;

// The short names of a period's archives, that of its record first.
std::vector<std::string> BreviDelPeriodo()
{
    std::vector<std::string> brevi{"ges"};
    for (const VoceCatalogo* v : ArchiviDelPeriodo())
        if (brevi.front() != v->breve)
            brevi.emplace_back(v->breve);
    return brevi;
}

// From the choice of the current period on, the store refuses its writes
// once it no longer stands; a period that did not stand when chosen (set
// up by parts of the program that run without the choice) is not checked.
void SorvegliaGestione()
{
    const QString periodo = PeriodoCorrente();
    vmx::VmxPeriodInUse(QFile::encodeName(cartella_dati).toStdString(),
                        QFile::encodeName(codice_condominio + codice_gestione).toStdString(), BreviDelPeriodo());
    const bool in_piedi = !periodo.isEmpty() && vmx::VmxPeriodInUseState().fault == vmx::PeriodFault::None;
    if (!in_piedi)
        vmx::VmxPeriodInUse(std::string(), std::string(), {});
    std::lock_guard<std::mutex> lock(gMutex);
    gPeriodoSorvegliato = in_piedi ? periodo : QString();
}

} // namespace

void GestioneScelta(bool consolidata)
{
    CambiaNota([consolidata](Nota& n, const FileArchivi& archivi) {
        n = Nota{};
        n.archivi = archivi;
        n.consolidata = consolidata;
    });
    SorvegliaGestione();
}

void ConsolidazioneDetta()
{
    CambiaNota([](Nota& n, const FileArchivi&) { n.consolidata = true; });
}

void ArchiviGestioneRinnovati()
{
    CambiaNota([](Nota& n, const FileArchivi& archivi) {
        if (n.archivi.noti)
            n.archivi = n.archivi_detti = archivi;
    });
}

namespace {

// A registration the check let through: 0, the period's files to be known
// again at the command's end (when they were known).
int16_t Passata(const QString& periodo, const FileArchivi& noti)
{
    if (noti.noti)
        AggiornaAFineComando(periodo);
    return 0;
}

} // namespace

int16_t ControllaGestioneNota()
{
    const QString periodo = PeriodoCorrente();
    if (periodo.isEmpty())
        return 0;
    FileArchivi noti;
    bool consolidata_nota = false;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        const Nota& n = gNote[periodo];
        if (n.rifiutata)
            return kGestioneCambiata; // told at the command's first refusal
        noti = n.archivi;
        consolidata_nota = n.consolidata;
    }
    // Archives not known (the period set without the choice) are not
    // compared.
    const bool sostituita = noti.noti && Cambiati(noti);
    // None of them left: the period was deleted on another workstation.
    if (sostituita && Rifiuto_in_uso_eliminato())
        return kGestioneCambiata;
    if (!sostituita && consolidata_nota)
        return Passata(periodo, noti);
    // The period record as it is now: the consolidation of another
    // workstation, waited for by the group's hold, has marked it.
    DatiGestione g{};
    const bool letta = LeggiGestione(g);
    if (!letta && !sostituita)
        return Passata(periodo, noti); // the registration meets the archive's failure itself
    const bool consolidata = letta && g.consolidata == 1.0;
    if (!sostituita && !consolidata)
        return Passata(periodo, noti);
    const FileArchivi ora = sostituita || !noti.noti ? FileArchiviOra() : noti;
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
    Messaggio(!sostituita ? TestoConsolidata(g) : StessoContenuto(noti, ora) ? TestoSpostata(g) : TestoSostituita(g),
              48, QStringLiteral("ATTENZIONE"));
    stato_archivi = stato;
    return kGestioneCambiata;
}

namespace {

// The registry of the condominiums is in the data folder (in any letter
// case); false when it is not, or the folder is not there.
bool RegistroNellaCartella()
{
    const QFileInfo registro(NomeArchivio(QStringLiteral("condo")) + QStringLiteral(".ISM"));
    std::vector<std::string> nomi;
    return vmx::VmxFolderNames(QFile::encodeName(registro.path()).toStdString(),
                               QFile::encodeName(registro.fileName()).toStdString(), nomi) == 0 &&
           !nomi.empty();
}

// Whether the archive of the reporter's number `archivio` is one of a
// condominium or of a period.
bool ArchivioDelCondominio(int16_t archivio)
{
    if (archivio == 0)
        return true;
    for (const VoceCatalogo& v : Catalogo())
        if (v.numero == archivio && v.ambito != Ambito::Globale)
            return true;
    return false;
}

// The period whose deletion was told in the command under way (under
// gMutex): not told again until the command ends.
QString gEliminatoDetto;

} // namespace

CondominioNelRegistro CondominioNelRegistroOra(const QString& codice)
{
    const int16_t stato = stato_archivi;
    int32_t h = 0;
    DatiCondominio r{};
    CondominioNelRegistro letto = CondominioNelRegistro::NonLetto;
    if (ApriArchivio(NomeArchivio(QStringLiteral("condo")), h) == 0) {
        if (Leggi(h, 0, 1, codice, r) == 0)
            letto = r.attivo == 1 ? CondominioNelRegistro::Attivo : CondominioNelRegistro::Libero;
        ChiudiArchivio(h);
    }
    stato_archivi = stato;
    return letto;
}

namespace {

// Whether the period in use, checked by the store since it was chosen, no
// longer stands; what is wrong with it in `stato`.
bool Incompleta(vmx::VmxPeriodState* stato = nullptr)
{
    const QString periodo = PeriodoCorrente();
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (periodo.isEmpty() || gPeriodoSorvegliato != periodo)
            return false;
    }
    const vmx::VmxPeriodState ora = vmx::VmxPeriodInUseState();
    if (stato)
        *stato = ora;
    return ora.fault != vmx::PeriodFault::None;
}

} // namespace

InUsoEliminato InUsoEliminatoOra()
{
    if (PeriodoCorrente().isEmpty())
        return InUsoEliminato::Niente;
    for (const FileArchivio& f : FileArchiviOra().file)
        if (!f.percorso.isEmpty())
            return Incompleta() ? InUsoEliminato::Incompleta : InUsoEliminato::Niente;
    if (!RegistroNellaCartella())
        return InUsoEliminato::Niente;
    return CondominioNelRegistroOra(codice_condominio) == CondominioNelRegistro::Libero ? InUsoEliminato::Condominio
                                                                                       : InUsoEliminato::Gestione;
}

QString Testo_in_uso_eliminato(InUsoEliminato cosa, const QString& esito)
{
    if (cosa == InUsoEliminato::Incompleta) {
        vmx::VmxPeriodState stato;
        Incompleta(&stato);
        // Every fault of it, as the store would find it at a write (a lock
        // or marker file it makes again is none).
        const std::vector<DifettoGestione> difetti =
            DifettiGestione(cartella_dati, codice_condominio, codice_gestione, true);
        const QString inizio =
            QStringLiteral("La gestione in uso (condominio %1, gestione %2) non è più completa nella cartella dei "
                           "dati: ")
                .arg(codice_condominio, codice_gestione);
        const QString finche = QStringLiteral(". Finché non è completa, il programma non vi scrive nessun dato. ");
        if (difetti.empty())
            return inizio + Testo_gestione_incompleta(stato) + finche + esito
                + (stato.fault == vmx::PeriodFault::NotReadable
                       ? ConsiglioLetturaNegata()
                       : QStringLiteral("ripristinare il backup della gestione con \"Ripristino archivi\" (menu Varie)"))
                + QStringLiteral(", oppure scegliere un'altra gestione con \"Scelta condominio\" (menu Archivi).");
        SituazioneIncompleta situazione;
        situazione.altra = AltraGestioneDaScegliere(codice_condominio, codice_gestione);
        situazione.unica = GestioniCartella(codice_condominio).SolaElencata(codice_condominio, codice_gestione);
        return inizio + Testo_difetti_gestione(difetti, cartella_dati) + finche + esito
            + Passi_gestione_incompleta(difetti, DoveIncompleta::InUso, situazione);
    }
    const bool condominio = cosa == InUsoEliminato::Condominio;
    const QString fatto = condominio
        ? QStringLiteral("Il condominio in uso (condominio %1) non è più in archivio: è stato cancellato da un'altra "
                         "postazione, con la sua gestione %2.")
        : QStringLiteral("La gestione in uso (condominio %1, gestione %2) non è più nella cartella dati: è stata "
                         "eliminata da un'altra postazione.");
    return fatto.arg(codice_condominio, codice_gestione) + QLatin1Char(' ') + esito + QStringLiteral("scegliere ")
        + (condominio ? QStringLiteral("un altro condominio") : QStringLiteral("un'altra gestione"))
        + QStringLiteral(" con \"Scelta condominio\" (menu Archivi).");
}

namespace {

// Tells the user that `cosa` is gone, once in a command; true.
bool Rifiuto(InUsoEliminato cosa)
{
    {
        const QString periodo = PeriodoCorrente();
        std::lock_guard<std::mutex> lock(gMutex);
        if (gEliminatoDetto == periodo)
            return true; // told in this command already
        gEliminatoDetto = periodo;
    }
    AFineComando([] {
        std::lock_guard<std::mutex> lock(gMutex);
        gEliminatoDetto.clear();
    });
    Rifiuto_spiegato(Testo_in_uso_eliminato(cosa, QStringLiteral("L'operazione non è stata eseguita: ")));
    return true;
}

} // namespace

bool Rifiuto_in_uso_eliminato(int16_t archivio)
{
    if (!ArchivioDelCondominio(archivio))
        return false;
    const InUsoEliminato cosa = InUsoEliminatoOra();
    return cosa != InUsoEliminato::Niente && Rifiuto(cosa);
}

bool Rifiuto_condominio_eliminato()
{
    return InUsoEliminatoOra() == InUsoEliminato::Condominio && Rifiuto(InUsoEliminato::Condominio);
}

bool Gia_detto_nel_comando(const QString& testo)
{
    static std::vector<QString> detti; // under gMutex
    {
        std::lock_guard<std::mutex> lock(gMutex);
        if (std::find(detti.begin(), detti.end(), testo) != detti.end())
            return true;
        detti.push_back(testo);
        if (detti.size() > 1)
            return false; // the command's end is awaited already
    }
    AFineComando([] {
        std::lock_guard<std::mutex> lock(gMutex);
        detti.clear();
    });
    return false;
}

bool In_uso_eliminato_detto()
{
    const QString periodo = PeriodoCorrente();
    std::lock_guard<std::mutex> lock(gMutex);
    return !periodo.isEmpty() && gEliminatoDetto == periodo;
}

} // namespace zp
