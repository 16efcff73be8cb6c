// An office: a data folder of 40 condominiums with three periods each, the
// registry's 999 records, every archive as the program makes it (the first
// condominium created and its periods opened by the program's own commands,
// with its persons and suppliers in the first period, carried by the
// openings, and dues and supplier invoices in the last one; the others
// copies of its files under their own codes), then the same folder grown to
// 100 and to 200 condominiums.
//   sitmor2    "Elenco generale morosi": the window's "OK";
//   sitscaff3  "Situazione generale pagamenti fornitori": the window opened
//              (it computes once, as it opens);
// each against the least work for the same list: the archives it reads
// opened and read once (sitmor2: each condominium's last period's "ges"
// record, "pp" along its name index and "sd" whole; sitscaff3: the
// registry along its name index, and each condominium's "ges" opened, "ff"
// along its name index and "sf" whole), bound 2;
//   staforn2   the window opened on condominium "001" (its list of periods);
//   back1      the choice of condominium "001" in the backup window (the
//              list of its periods);
//   copiaff    the periods of condominium "001" the copy of suppliers goes
//              through;
//   registra   a registration of an expense (one group: its movement and
//              the supplier's invoice row) in the last period of "001";
// each against the same in a folder holding condominium "001" alone (its
// files, its registry record among 998 free ones), bound 1.2, measured in
// the folders as they stand between changes (their last change some
// seconds old). Then, for the reader, the opening of staforn2 right after
// a registration, which changed the folder (the journal of its group is
// made and deleted there): on a local disk the store follows the folder's
// changes; elsewhere its periods are looked for with a listing of the
// whole folder.
// Then, at every size, the office's backup and its restore:
//   backup     "Backup di tutti gli archivi" (SelezioneBackup of every
//              archive, then ScriviZip), against the least work: the same
//              files read and written into a stored zip, the zip synced;
//   restore    the restore of that backup (Ripristina, the registry with
//              it) into an empty data folder, as on a new computer,
//              against the least work: every entry extracted into an
//              empty folder, each file synced, then the folder;
// bound 2 at every size, each of them done at every size.
// Then, at 1, 40 and 200 condominiums, the commands on condominium "001"
// (its last period "03" in use), each against the same command in the
// folder holding "001" alone, bound 2 at every size:
//   apricondo  the creation of a condominium (Crea_condominio);
//   duplica    the duplication of "001" (DuplicaCondominio);
//   aprigest   the opening of the period "04" (Apri_gestione_successiva);
//   cancella   the deletion of the period "04" (CancellaArchivi), not the
//              condominium's last; then the same with the folders not
//              followed (as on a share, or with no watch of the system
//              left to the process), against the least it must do there:
//              the same in the folder of "001" alone not followed either,
//              and one reading of the office's folder (under its hold the
//              deletion reads the condominium's names, and the system
//              gives the names of a folder by no prefix: one pass over all
//              its entries);
//   consol     the consolidation of "03" into "04" (Consolida, as the
//              window runs it again on a period consolidated before);
//   back1      the backup of the period "03" (SelezioneBackup of the
//              condominium and period, ScriviZip, the backup-date file);
//   back2      the restore of that backup (Ripristina, without registry);
// each run from the same state, made untimed before it by the program's
// own commands (the condominium made by the run before deleted, the
// period "04" deleted or opened anew).
// The whole program runs under the default limits of open files (soft
// 1024, hard 4096): a command that kept a file open per archive fails.
// Every figure is the median of runs of a few iterations each, the runs of
// the two figures compared taking turns, so a busy machine slows both
// alike. The bounds of the lists and windows hold at 40 condominiums; at
// 100 and 200 the same figures are printed for the reader. Returns 1 when
// a ratio passes its bound or a figure could not be measured.
// The office is built as UfficioDiProva.h builds it.
// ZEPLANO_UFFICIO_FINO=40 (or 100) stops at that office,
// ZEPLANO_UFFICIO_RUNS sets the runs of every figure.
#include "condominium/CreaCondominio.h"
#include "closing/AperturaGestione.h"
#include "closing/Consolidamento.h"
#include "closing/ScadenzeApertura.h"
#include "dues/SITMOR2.h"
#include "expenses/Registrazione.h"
#include "maintenance/BACK1.h"
#include "maintenance/Manutenzione.h"
#include "platform/vmx/VmxDetail.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/GruppoScritture.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiVoceSpesa.h"
#include "suppliers/CopiaFornitori.h"
#include "suppliers/SITSCAFF3.h"
#include "suppliers/STAFORN2.h"

#include "MisureComuni.h"
#include "UfficioDiProva.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {

using namespace zp;

using namespace prova::ufficio;

// ---- timing ----

// A figure: `inizio` before each run (untimed), `corpo` timed; false: failed.
struct Figura {
    std::function<void()> inizio;
    std::function<bool()> corpo;
};

// The median time (ms) of one iteration of each figure: `runs` runs of
// `iterazioni` iterations, the runs of the figures taking turns; 0 for a
// figure that failed.
std::vector<double> Misura(const std::vector<Figura>& figure, int runs, int iterazioni)
{
    std::vector<std::vector<double>> tempi(figure.size());
    std::vector<bool> fallita(figure.size(), false);
    for (int r = 0; r < runs; ++r)
        for (size_t f = 0; f < figure.size(); ++f) {
            if (fallita[f]) continue;
            figure[f].inizio();
            const double t0 = Adesso();
            for (int i = 0; i < iterazioni; ++i)
                if (!figure[f].corpo()) fallita[f] = true;
            tempi[f].push_back((Adesso() - t0) / iterazioni);
        }
    std::vector<double> mediane;
    for (size_t f = 0; f < figure.size(); ++f)
        mediane.push_back(fallita[f] ? 0.0 : Mediana(tempi[f]));
    return mediane;
}

// Prints a figure against its base, its bound applied when `limite` > 0.
void Stampa(const std::string& testo, double tempo, double base, double limite)
{
    std::printf("%s: %.3f ms, against %.3f ms\n", testo.c_str(), tempo, base);
    if (limite > 0)
        prova::StampaRapporto(testo, tempo, base, limite);
    else if (tempo > 0 && base > 0)
        std::printf("%s ratio %.2f (no bound)\n", testo.c_str(), tempo / base);
    std::fflush(stdout);
}

// ---- the least work ----

template <class R> void ScorriArchivio(const QString& nome, int indice)
{
    int32_t h = 0;
    if (ApriArchivio(nome, h) != 0) return;
    Inizio(h, indice);
    R rec;
    while (LeggiSuccessivo(h, indice, rec) == 0) {
    }
    ChiudiArchivio(h);
}

void LeggiGestione(const QString& condominio)
{
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), condominio, kUltima), h) != 0) return;
    DatiGestione g;
    Leggi(h, 0, 1, QStringLiteral("1"), g);
    ChiudiArchivio(h);
}

// What "Elenco generale morosi" reads, each archive once.
void MinimoMorosi(int condomini)
{
    for (int c = 1; c <= condomini; ++c) {
        const QString codice = prova::Cifre(c, 3);
        LeggiGestione(codice);
        ScorriArchivio<DatiNominativo>(NomeArchivio(QStringLiteral("pp"), codice, kUltima), 1);
        ScorriArchivio<DatiScadenza>(NomeArchivio(QStringLiteral("sd"), codice, kUltima), 0);
    }
}

// What the general situation of supplier payments reads, each archive once.
void MinimoFornitori(int condomini)
{
    Inizio(arch_condo, 1);
    DatiCondominio c;
    while (LeggiSuccessivo(arch_condo, 1, c) == 0) {
    }
    for (int n = 1; n <= condomini; ++n) {
        const QString codice = prova::Cifre(n, 3);
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), codice, kUltima), h) == 0) ChiudiArchivio(h);
        ScorriArchivio<DatiFornitore>(NomeArchivio(QStringLiteral("ff"), codice, kUltima), 1);
        ScorriArchivio<DatiScadenzaFornitore>(NomeArchivio(QStringLiteral("sf"), codice, kUltima), 0);
    }
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
}

// ---- the commands ----

int g_righe_morosi = -1;
int g_righe_fornitori = -1;

bool Morosi(SITMOR2& w)
{
    w.Command1_Click();
    return w.List1->count() == g_righe_morosi;
}

bool Fornitori()
{
    SITSCAFF3 w;
    return w.Grid1->rowCount() == g_righe_fornitori;
}

bool Staforn2()
{
    STAFORN2 w;
    return w.combo2->count() == 3;
}

bool SceltaBackup(BACK1& w)
{
    const int i = w.Combo1()->findText(QStringLiteral("Condominio 001"));
    w.Combo1()->setCurrentIndex(-1);
    w.Combo1()->setCurrentIndex(i);
    return w.Combo2()->count() == 3;
}

bool Copiaff()
{
    return GestioniPerCopia(kPrimo).size() == 3;
}

Registrazione Spesa()
{
    Registrazione r;
    r.posizioni = PosizioniTabellari();
    r.importo = Currency(12.5);
    r.movimento.data = "20250310";
    r.movimento.voce_spesa = kVoce;
    r.movimento.voce_data = r.movimento.voce_spesa + r.movimento.data;
    r.movimento.codice_fornitore = ChiaveContatore(QStringLiteral("conto"), 1).toStdString();
    r.movimento.descrizione = "Pulizia";
    r.movimento.tipo = TipoMovimento_SpesaDaRipartire;
    r.movimento.avere = 12.5;
    r.fornitore = QString::fromStdString(r.movimento.codice_fornitore);
    return r;
}

bool Registra()
{
    return zp::Registra(Spesa()).fatto;
}

// How many runs of a measure: the environment's ZEPLANO_UFFICIO_RUNS, or
// the default.
int Runs(int predefinite)
{
    const char* v = std::getenv("ZEPLANO_UFFICIO_RUNS");
    return v && std::atoi(v) > 0 ? std::atoi(v) : predefinite;
}

// Every figure at `condomini` condominiums; the bounds applied when `limiti`.
void Misure(const QString& ufficio, const QString& solo, int condomini, bool limiti)
{
    const std::string quanti = " (" + std::to_string(condomini) + " condominiums)";

    Scegli(ufficio, kUltima);
    {
        SITMOR2 w;
        w.Text1->ImpostaTesto(QStringLiteral("31/12/2025"));
        w.Command1_Click();
        g_righe_morosi = w.List1->count();
        const Figura minimo{[] {}, [condomini] {
                                MinimoMorosi(condomini);
                                return true;
                            }};
        const auto t = Misura({{[] {}, [&w] { return Morosi(w); }}, minimo}, Runs(7), 2);
        Stampa("sitmor2 OK, against its archives read once" + quanti, t[0], t[1], limiti ? 2 : 0);
        std::printf("sitmor2 lines: %d\n", g_righe_morosi);
    }
    {
        g_righe_fornitori = SITSCAFF3().Grid1->rowCount();
        const Figura minimo{[] {}, [condomini] {
                                MinimoFornitori(condomini);
                                return true;
                            }};
        const auto t = Misura({{[] {}, Fornitori}, minimo}, Runs(7), 2);
        Stampa("sitscaff3 opening, against its archives read once" + quanti, t[0], t[1], limiti ? 2 : 0);
        std::printf("sitscaff3 rows: %d\n", g_righe_fornitori);
    }
    auto in = [](const QString& cartella) { return [cartella] { Scegli(cartella, kUltima); }; };
    {
        const auto t = Misura({{in(ufficio), Staforn2}, {in(solo), Staforn2}}, Runs(21), 10);
        Stampa("staforn2 opening, against a folder of one condominium" + quanti, t[0], t[1], limiti ? 1.2 : 0);
    }
    {
        std::unique_ptr<BACK1> w;
        auto finestra = [&w](const QString& cartella) {
            return [&w, cartella] {
                w.reset();
                Scegli(cartella, kUltima);
                w = std::make_unique<BACK1>();
            };
        };
        const auto t = Misura({{finestra(ufficio), [&w] { return SceltaBackup(*w); }},
                               {finestra(solo), [&w] { return SceltaBackup(*w); }}},
                              Runs(21), 10);
        w.reset();
        Stampa("back1 choice of a condominium, against a folder of one condominium" + quanti, t[0], t[1],
               limiti ? 1.2 : 0);
    }
    {
        const auto t = Misura({{in(ufficio), Copiaff}, {in(solo), Copiaff}}, Runs(21), 10);
        Stampa("copiaff periods of a condominium, against a folder of one condominium" + quanti, t[0], t[1],
               limiti ? 1.2 : 0);
    }
    // A registration changes the data folder (the journal of its group is
    // made and deleted there): the list of periods that follows looks at
    // the folder anew.
    {
        auto dopo = [](const QString& cartella) {
            return [cartella] {
                Scegli(cartella, kUltima);
                Registra();
            };
        };
        const auto t = Misura({{dopo(ufficio), Staforn2}, {dopo(solo), Staforn2}}, Runs(9), 1);
        Stampa("staforn2 opening after a registration, against a folder of one condominium" + quanti, t[0], t[1],
               0);
    }
    {
        const auto t = Misura({{in(ufficio), Registra}, {in(solo), Registra}}, Runs(21), 10);
        Stampa("registration, against a folder of one condominium" + quanti, t[0], t[1], limiti ? 1.2 : 0);
    }
}

// ---- the backup and the restore of the office ----

// Forces a file or a folder to the disk; false when it could not.
bool Sincronizza(const QString& percorso, bool cartella)
{
    const int fd = ::open(QFile::encodeName(percorso).constData(), (cartella ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The least work of a backup: the files read and written into a stored
// zip `zip`, which is then synced.
bool MinimoBackup(const QStringList& files, const QString& zip)
{
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    if (!z) return false;
    for (const QString& f : files) {
        zip_source_t* s = zip_source_file(z, QFile::encodeName(f).constData(), 0, -1);
        const QByteArray nome = QFileInfo(f).fileName().toUtf8();
        const zip_int64_t i = s ? zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            if (s) zip_source_free(s);
            zip_discard(z);
            return false;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    return zip_close(z) == 0 && Sincronizza(zip, false);
}

// The least work of a restore: every entry of `zip` extracted into the
// folder `cartella`, each file synced as it is written, then the folder.
bool MinimoRipristino(const QString& zip, const QString& cartella)
{
    return EstraiZip(zip, cartella, true) && Sincronizza(cartella, true);
}

// The backup of every archive of the office and its restore into an
// empty data folder, each against its least work, bound 2 (the zip of
// the backup is the one restored).
void MisureBackup(const QString& ufficio, int condomini)
{
    const std::string quanti = " (" + std::to_string(condomini) + " condominiums)";
    QTemporaryDir uscita;
    const QString zip = PercorsoZip(uscita.path(), QStringLiteral("ufficio"));
    const QString minimo_zip = PercorsoZip(uscita.path(), QStringLiteral("minimo"));
    const QStringList files = SelezioneBackup(ufficio, QString(), QString(), true);
    qint64 byte = 0;
    for (const QString& f : files)
        byte += QFileInfo(f).size();
    Scegli(ufficio, kUltima);
    {
        const Figura backup{[&zip] { QFile::remove(zip); },
                            [&] {
                                QString errore;
                                const int esito = ScriviZip(zip, SelezioneBackup(ufficio, QString(), QString(), true),
                                                            {}, &errore);
                                if (esito != 0)
                                    std::fprintf(stderr, "bench_ufficio: the backup failed (%d): %s\n", esito,
                                                 errore.toStdString().c_str());
                                return esito == 0;
                            }};
        const Figura minimo{[&minimo_zip] { QFile::remove(minimo_zip); },
                            [&] { return MinimoBackup(files, minimo_zip); }};
        const auto t = Misura({backup, minimo}, Runs(3), 1);
        std::printf("backup: %lld files, %.1f MB\n", static_cast<long long>(files.size()), byte / 1048576.0);
        Stampa("backup of every archive, against the files written into a stored zip and synced" + quanti, t[0], t[1],
               2);
    }
    // The backup restored into an empty data folder (a new one for each
    // run), the least work into another.
    std::unique_ptr<QTemporaryDir> nuova, minima;
    qint64 ripristinati = 0;
    const Figura ripristino{[&nuova] { nuova = std::make_unique<QTemporaryDir>(); },
                            [&] {
                                QString errore;
                                const int esito = Ripristina(zip, prova::CartellaDati(*nuova), true, {}, &errore);
                                if (esito != 0)
                                    std::fprintf(stderr, "bench_ufficio: the restore failed (%d): %s\n", esito,
                                                 errore.toStdString().c_str());
                                ripristinati = QDir(nuova->path()).entryList(QDir::Files).size();
                                return esito == 0;
                            }};
    const Figura estrazione{[&minima] { minima = std::make_unique<QTemporaryDir>(); },
                            [&] { return MinimoRipristino(zip, prova::CartellaDati(*minima)); }};
    const auto t = QFileInfo::exists(zip) ? Misura({ripristino, estrazione}, Runs(3), 1) : std::vector<double>{0, 0};
    std::printf("restore: %lld files in the data folder\n", static_cast<long long>(ripristinati));
    Stampa("restore of the backup into an empty folder, against its entries extracted and synced" + quanti, t[0], t[1],
           2);
    nuova.reset();
    minima.reset();
    Scegli(ufficio, kUltima);
}

// ---- the commands on one condominium ----

const QString kQuarta = QStringLiteral("04");

bool GestionePresente(const QString& condominio, const QString& gestione)
{
    return QFileInfo::exists(NomeArchivio(QStringLiteral("ges"), condominio, gestione) + QStringLiteral(".ISM"));
}

// Condominium "001" of `cartella` in use at its last period "03", without
// the period "04" (deleted by the program when there).
bool SenzaQuarta(const QString& cartella)
{
    Scegli(cartella, kUltima);
    const bool ok = !GestionePresente(kPrimo, kQuarta) || CancellaArchivi(kPrimo, kQuarta).isEmpty();
    Scegli(cartella, kUltima);
    return ok;
}

// The same with the period "04" opened anew.
bool ConQuarta(const QString& cartella)
{
    const bool ok = SenzaQuarta(cartella) && ProssimaGestione(QStringLiteral("2026"));
    Scegli(cartella, kUltima);
    return ok;
}

// One pass over every entry of the folder `cartella`, as the system gives
// them: the least any look at the names of a folder not followed reads.
bool LeggiTutta(const QString& cartella)
{
    DIR* d = ::opendir(QFile::encodeName(cartella).constData());
    if (!d) return false;
    std::size_t voci = 0;
    while (::readdir(d)) ++voci;
    ::closedir(d);
    return voci > 0;
}

void StatoPronto(const char* comando, bool ok)
{
    if (!ok) std::fprintf(stderr, "bench_ufficio: the state before %s could not be made\n", comando);
}

// Each command against the same in the folder of "001" alone, at
// `condomini` condominiums, bound 2.
void MisureComandi(const QString& ufficio, const QString& solo, int condomini)
{
    const std::string quanti = " (" + std::to_string(condomini) + " condominiums)";
    const int runs = Runs(5);
    auto stampa = [&quanti](const char* comando, const std::vector<double>& t) {
        Stampa(std::string(comando) + ", against a folder of one condominium" + quanti, t[0], t[1], 2);
    };

    // The creation and the duplication: the condominium the run before
    // made is deleted first (its last period, so its record is freed).
    std::map<QString, QString> fatti;
    auto togliFatto = [&fatti](const QString& cartella) {
        Scegli(cartella, kUltima);
        QString& codice = fatti[cartella];
        if (!codice.isEmpty() && !CancellaArchivi(codice, QStringLiteral("01")).isEmpty())
            std::fprintf(stderr, "bench_ufficio: condominium %s could not be deleted\n", codice.toStdString().c_str());
        codice.clear();
        Scegli(cartella, kUltima);
    };
    {
        auto crea = [&](const QString& cartella) {
            return Figura{[&, cartella] { togliFatto(cartella); },
                          [&, cartella] {
                              DatiNuovoCondominio d = NuovoCondominio();
                              d.descrizione = QStringLiteral("Condominio nuovo");
                              return Crea_condominio(d, &fatti[cartella]);
                          }};
        };
        const auto t = Misura({crea(ufficio), crea(solo)}, runs, 1);
        togliFatto(ufficio);
        togliFatto(solo);
        stampa("apricondo creation of a condominium", t);
    }
    {
        auto duplica = [&](const QString& cartella) {
            return Figura{[&, cartella] { togliFatto(cartella); },
                          [&, cartella] {
                              return DuplicaCondominio(QStringLiteral("Copia del condominio 001"), &fatti[cartella]) ==
                                     0;
                          }};
        };
        const auto t = Misura({duplica(ufficio), duplica(solo)}, runs, 1);
        togliFatto(ufficio);
        togliFatto(solo);
        stampa("duplica duplication of a condominium", t);
    }
    {
        auto apri = [&](const QString& cartella) {
            return Figura{[cartella] { StatoPronto("aprigest", SenzaQuarta(cartella)); },
                          [] { return ProssimaGestione(QStringLiteral("2026")); }};
        };
        const auto t = Misura({apri(ufficio), apri(solo)}, runs, 1);
        stampa("aprigest opening of the next period", t);
    }
    {
        auto cancella = [&](const QString& cartella) {
            return Figura{[cartella] { StatoPronto("cancella", ConQuarta(cartella)); },
                          [] { return CancellaArchivi(kPrimo, kQuarta).isEmpty(); }};
        };
        const auto t = Misura({cancella(ufficio), cancella(solo)}, runs, 1);
        stampa("cancella deletion of a period", t);
        // The same where the system cannot follow the folder (no watch left
        // to the process, a share): every look at it is one at a folder
        // that others may change unseen, and the names the deletion reads
        // under its hold come from a pass over the whole folder.
        vmx::detail::seguiCartelle(false);
        const Figura minimo{[solo] { StatoPronto("cancella", ConQuarta(solo)); },
                            [&ufficio] { return CancellaArchivi(kPrimo, kQuarta).isEmpty() && LeggiTutta(ufficio); }};
        const auto s = Misura({cancella(ufficio), minimo}, runs, 1);
        vmx::detail::seguiCartelle(true);
        Stampa("cancella deletion of a period, the folder not followed, against a folder of one condominium and one "
               "reading of the office's folder" + quanti,
               s[0], s[1], 2);
    }
    {
        OpzioniConsolidamento o;
        auto consolida = [&](const QString& cartella) {
            return Figura{[&o, cartella] {
                              StatoPronto("consol", ConQuarta(cartella));
                              o = OpzioniConsolidamento{};
                              o.piano.numero_rate = 6;
                              o.piano.date = DateRateApertura(QStringLiteral("31/01/2026"), 6);
                              o.elenchi = LeggiElenchiConsolidamento();
                              // Run again on a period consolidated by the run before.
                              o.ripeti = true;
                          },
                          [&o] { return Consolida(o).riuscito; }};
        };
        const auto t = Misura({consolida(ufficio), consolida(solo)}, runs, 1);
        StatoPronto("back1", SenzaQuarta(ufficio) && SenzaQuarta(solo));
        stampa("consol consolidation of a period", t);
    }
    QTemporaryDir uscita;
    const QString zip_periodo = PercorsoZip(uscita.path(), QStringLiteral("periodo"));
    {
        auto backup = [&](const QString& cartella) {
            const QString zip = PercorsoZip(uscita.path(), QFileInfo(QDir(cartella).path()).fileName());
            return Figura{[cartella, zip] {
                              QFile::remove(zip);
                              Scegli(cartella, kUltima);
                          },
                          [cartella, zip] {
                              QString errore;
                              const int esito =
                                  ScriviZip(zip, SelezioneBackup(cartella, kPrimo, kUltima, false), {}, &errore);
                              if (esito != 0)
                                  std::fprintf(stderr, "bench_ufficio: the backup of a period failed (%d): %s\n", esito,
                                               errore.toStdString().c_str());
                              return esito == 0 && ScriviDataBackup(FileDataBackup(cartella, kPrimo, kUltima), data_oggi);
                          }};
        };
        const auto t = Misura({backup(ufficio), backup(solo)}, runs, 1);
        stampa("back1 backup of a period", t);
        QFile::copy(PercorsoZip(uscita.path(), QFileInfo(QDir(solo).path()).fileName()), zip_periodo);
    }
    {
        auto ripristina = [&](const QString& cartella) {
            return Figura{[cartella] { Scegli(cartella, kUltima); },
                          [&zip_periodo, cartella] {
                              ArchiviChiusi chiusi;
                              QString errore;
                              const int esito = Ripristina(zip_periodo, cartella, false, {}, &errore);
                              if (esito != 0)
                                  std::fprintf(stderr, "bench_ufficio: the restore of a period failed (%d): %s\n",
                                               esito, errore.toStdString().c_str());
                              return esito == 0;
                          }};
        };
        const auto t = Misura({ripristina(ufficio), ripristina(solo)}, runs, 1);
        stampa("back2 restore of a period's backup", t);
    }
    Scegli(ufficio, kUltima);
}

// Waits until the last change of each folder is some seconds old: the
// office between one change and the next, as the looks at the folder find
// it most of the time.
void Quiete(const std::vector<QString>& cartelle)
{
    for (const QString& c : cartelle)
        while (QFileInfo(c).lastModified().secsTo(QDateTime::currentDateTime()) < 5)
            QThread::msleep(200);
}

} // namespace

int main(int argc, char** argv)
{
    LimitiPredefiniti();
    prova::ApplicazioneFinestre app(argc, argv);
    prova::MessaggiSuStderr();
    QTemporaryDir dir_ufficio, dir_solo;
    const QString ufficio = prova::CartellaDati(dir_ufficio);
    const QString solo = prova::CartellaDati(dir_solo);

    double t0 = Adesso();
    if (!PrimoCondominio(ufficio)) {
        std::fprintf(stderr, "bench_ufficio: the first condominium could not be made\n");
        return 1;
    }
    const QStringList file = FilePrimo(ufficio);
    // The folder of "001" alone: the initial archives and its files.
    if (!PreparaArchiviIniziali(solo)) return 1;
    for (const QString& f : file)
        if (!QFile::copy(ufficio + f, solo + f)) return 1;
    {
        Scegli(ufficio, kUltima);
        DatiCondominio c;
        Leggi(arch_condo, 0, 1, kPrimo, c);
        Scegli(solo, kUltima);
        GruppoScritture gruppo;
        Scrivi(arch_condo, kPrimo, c, 0);
        if (gruppo.Conferma() != 0) return 1;
    }
    std::printf("condominium 001 made by the program in %.0f ms: %lld files\n", Adesso() - t0,
                static_cast<long long>(file.size()));

    // ZEPLANO_UFFICIO_FINO: the largest office measured (40, 100 or 200).
    const char* fino = std::getenv("ZEPLANO_UFFICIO_FINO");
    const int massimo = fino && std::atoi(fino) > 0 ? std::atoi(fino) : 200;
    // ZEPLANO_UFFICIO_COMANDI=0 leaves out the commands on one condominium.
    const char* comandi = std::getenv("ZEPLANO_UFFICIO_COMANDI");
    const bool con_comandi = !comandi || std::atoi(comandi) != 0;
    int condomini = 1;
    if (con_comandi) MisureComandi(ufficio, solo, 1);
    for (const int fino_a : {40, 100, 200}) {
        if (fino_a > massimo) break;
        t0 = Adesso();
        Scegli(ufficio, kUltima);
        while (condomini < fino_a)
            if (!Copia(ufficio, file, ufficio, ++condomini)) {
                std::fprintf(stderr, "bench_ufficio: condominium %d could not be copied\n", condomini);
                return 1;
            }
        std::printf("office of %d condominiums ready in %.0f ms: %lld files\n", fino_a, Adesso() - t0,
                    static_cast<long long>(QDir(ufficio).entryList(QDir::Files).size()));
        Quiete({ufficio, solo});
        Misure(ufficio, solo, fino_a, fino_a == 40);
        MisureBackup(ufficio, fino_a);
        if (con_comandi && fino_a != 100) MisureComandi(ufficio, solo, fino_a);
    }
    return prova::EsitoLimiti();
}
