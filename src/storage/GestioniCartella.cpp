#include "storage/GestioniCartella.h"

#include "storage/Archivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include "platform/vmx/Vmx.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <strings.h>
#include <string>
#include <sys/stat.h>

namespace zp {

namespace {

constexpr int kUltimoPeriodo = 99;

// Whether `testo` is `cifre` ASCII digits making a number from 1 up.
bool CodiceDellaRegola(const QString& testo, int cifre)
{
    if (testo.size() != cifre)
        return false;
    int n = 0;
    for (const QChar c : testo) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        n = n * 10 + (c.unicode() - '0');
    }
    return n >= 1;
}

// The extension of an archive's file (".ISM", ".ISD", ".ISF", letters
// without case) at the end of `nome`: its letter 'M', 'D' or 'F', or 0.
char EstensioneArchivio(const QString& nome)
{
    if (nome.size() < 5 || nome.at(nome.size() - 4) != QLatin1Char('.') ||
        nome.mid(nome.size() - 3, 2).compare(QLatin1String("IS"), Qt::CaseInsensitive) != 0)
        return 0;
    const QChar u = nome.back().toUpper();
    return u == QLatin1Char('M') || u == QLatin1Char('D') || u == QLatin1Char('F') ? static_cast<char>(u.unicode()) : 0;
}

// Whether `condominio` is a code of the registry ("001" to "999").
bool Codice3(const QString& condominio)
{
    return CodiceDellaRegola(condominio, 3);
}

QString Codice(int periodo)
{
    return QStringLiteral("%1").arg(periodo, 2, 10, QLatin1Char('0'));
}

// The names of the store's listing of `cartella` that match `modello`.
QStringList NomiNellaCartella(const QString& cartella, const std::string& modello)
{
    std::vector<std::string> nomi;
    vmx::VmxFolderNames(QFile::encodeName(cartella).toStdString(), modello, nomi);
    QStringList elenco;
    for (const std::string& n : nomi)
        elenco << QFile::decodeName(QByteArray::fromStdString(n));
    return elenco;
}

// `testo` with its ASCII capitals made small, as the store compares names.
std::string Minuscolo(std::string testo)
{
    for (char& c : testo)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return testo;
}

// The folder `cartella` as the system names it, ending with its separator.
std::string PercorsoCartella(const QString& cartella)
{
    std::string c = QFile::encodeName(cartella).toStdString();
    if (c.empty())
        c = ".";
    if (c.back() != '/')
        c += '/';
    return c;
}

// The files of one period found among a folder's names: the short name and
// extension of each in small letters ("ges.ism") -> its name as spelt (the
// first in byte order of the names alike but for letter case).
using FileGestione = std::map<std::string, std::string>;

// The files an archive of a period has, as FileGestione keys them, for each
// archive of the catalogue's periods; the database of "ges" first.
const std::vector<std::string>& FileDiOgniArchivio()
{
    static const std::vector<std::string> file = [] {
        std::vector<std::string> f{"ges.ism"};
        for (const VoceCatalogo& v : Catalogo())
            if (v.ambito == Ambito::Gestione)
                for (const char* e : {".ism", ".isd", ".isf"})
                    if (Minuscolo(v.breve) + e != f.front())
                        f.push_back(Minuscolo(v.breve) + e);
        return f;
    }();
    return file;
}

// The rule by which a period stands: in the folder `cartella` (ending with
// its separator), whose files of the period are `file`, each archive of the
// period has its three files, all of them plain files (looked at without
// following a link), and its archive "ges" is a database the store reads as
// its own. Nothing is opened but that database, once every file is found
// plain. With `apre`, the caller opens the archive "ges" next, and that
// open, which reads the same description of the store, decides the last
// point: the database is not opened twice.
bool GestioneInPiediTraIFile(const std::string& cartella, const FileGestione& file, bool apre = false)
{
    std::string ges;
    for (const std::string& chiave : FileDiOgniArchivio()) {
        const auto f = file.find(chiave);
        if (f == file.end())
            return false;
        const std::string percorso = cartella + f->second;
        struct stat sb {};
        if (::lstat(percorso.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode))
            return false;
        if (ges.empty())
            ges = percorso;
    }
    return apre || vmx::VmxIsArchive(ges) == vmx::kOk;
}

// The files of the periods among the names `nomi`, by condominium and
// period ("00102").
std::map<QString, FileGestione> FileDeiPeriodi(const QStringList& nomi)
{
    std::map<QString, FileGestione> trovati;
    for (const QString& n : nomi) {
        NomeDiArchivio letto;
        if (LeggiNomeArchivio(n, &letto) && !letto.gestione.isEmpty())
            trovati[letto.condominio + letto.gestione].emplace(
                Minuscolo(QFile::encodeName(letto.breve + n.right(4)).toStdString()),
                QFile::encodeName(n).toStdString());
    }
    return trovati;
}

// The periods standing among the names `nomi` of `cartella` (all of them of
// periods or not, any condominium), by condominium.
std::map<QString, QStringList> InPiediTraINomi(const QString& cartella, const QStringList& nomi)
{
    const std::string dir = PercorsoCartella(cartella);
    std::map<QString, QStringList> in_piedi;
    for (const auto& [periodo, file] : FileDeiPeriodi(nomi))
        if (GestioneInPiediTraIFile(dir, file))
            in_piedi[periodo.left(3)] << periodo.mid(3);
    return in_piedi;
}

// The short names of a period's archives in small letters, that of its
// record ("ges") first.
const std::vector<std::string>& BreviArchiviGestione()
{
    static const std::vector<std::string> brevi = [] {
        std::vector<std::string> b{"ges"};
        for (const VoceCatalogo& v : Catalogo())
            if (v.ambito == Ambito::Gestione && Minuscolo(v.breve) != b.front())
                b.push_back(Minuscolo(v.breve));
        return b;
    }();
    return brevi;
}

// A period whose archives another user removed or renamed in part still
// has most of them; a few archives copied by hand at a period's names make
// none: whether the names `file` of a period hold the database of more than
// half of its archives.
bool PiuDellaMeta(const FileGestione& file)
{
    std::size_t presenti = 0;
    for (const std::string& b : BreviArchiviGestione())
        if (file.count(b + ".ism"))
            ++presenti;
    return presenti * 2 > BreviArchiviGestione().size();
}

// The files of the period among the names `nomi` beginning with its five
// digits (any others are passed over), keyed as FileGestione keys them.
FileGestione FileDelPeriodo(const std::string& codici, const std::vector<std::string>& nomi)
{
    FileGestione file;
    for (const std::string& n : nomi)
        if (n.size() > codici.size() && n.compare(0, codici.size(), codici) == 0)
            file.emplace(Minuscolo(n.substr(codici.size())), n);
    return file;
}

// The short name of the period's archives that the name `resto` (what
// follows the five digits, in small letters) begins with, the longest
// ("mca" before "mc"); empty when none.
std::string BreveIniziale(const std::string& resto)
{
    std::string trovato;
    for (const std::string& b : BreviArchiviGestione())
        if (b.size() > trovato.size() && resto.compare(0, b.size(), b) == 0)
            trovato = b;
    return trovato;
}

// A plain file among `nomi` (in byte order) whose name reads as the file
// `breve` + `estensione` of the period `codici` renamed: it begins with the
// period's digits and that short name (no longer one), holds the extension
// and is no name of an archive nor of a journal ("00201sd_vecchio.ISM",
// "00201sd.ISM.bak"). Empty when none is.
std::string Rinominato(const std::string& cartella, const std::string& codici, const std::string& breve,
                       const std::string& estensione, const std::vector<std::string>& nomi)
{
    for (const std::string& n : nomi) {
        if (n.size() <= codici.size() || n.compare(0, codici.size(), codici) != 0)
            continue;
        const std::string resto = Minuscolo(n.substr(codici.size()));
        if (BreveIniziale(resto) != breve || resto.find(estensione) == std::string::npos ||
            resto.find("-journal") != std::string::npos ||
            LeggiNomeArchivio(QFile::decodeName(QByteArray::fromStdString(n))))
            continue;
        struct stat sb {};
        if (::lstat((cartella + n).c_str(), &sb) == 0 && S_ISREG(sb.st_mode))
            return n;
    }
    return {};
}

// What keeps the period `codici` (five digits) from standing in `cartella`
// (ending with its separator), whose files are `file` among the names
// `nomi` of it (DifettiGestione).
std::vector<DifettoGestione> DifettiTraIFile(const std::string& cartella, const std::string& codici,
                                             const FileGestione& file, const std::vector<std::string>& nomi,
                                             bool lati_rifatti)
{
    std::vector<DifettoGestione> difetti;
    auto nome = [](const std::string& n) { return QFile::decodeName(QByteArray::fromStdString(n)); };
    auto manca = [&](const std::string& breve, const char* estensione) {
        DifettoGestione d;
        d.tipo = DifettoGestione::Tipo::Manca;
        const VoceCatalogo* v = CercaCatalogo(QString::fromStdString(breve));
        d.file = nome(codici) + QLatin1String(v ? v->breve : breve.c_str()) + QLatin1String(estensione);
        std::string piccola = estensione;
        d.rinominato = nome(Rinominato(cartella, codici, breve, Minuscolo(piccola), nomi));
        difetti.push_back(d);
    };
    // The file `n` there: whether it is a plain file this user may read, its
    // fault noted otherwise.
    const QString dir = nome(cartella);
    auto guarda = [&](const std::string& n) {
        const std::optional<DifettoGestione> d = DifettoDelFile(dir, nome(n));
        if (!d)
            return true;
        if (d->tipo != DifettoGestione::Tipo::Manca)
            difetti.push_back(*d);
        return false;
    };
    for (const std::string& breve : BreviArchiviGestione()) {
        const auto ism = file.find(breve + ".ism");
        struct stat sb {};
        if (ism == file.end() || ::lstat((cartella + ism->second).c_str(), &sb) != 0) {
            manca(breve, ".ISM");
            continue;
        }
        const bool intero = guarda(ism->second);
        for (const char* e : {".ISD", ".ISF"}) {
            std::string piccola = e;
            const auto lato = file.find(breve + Minuscolo(piccola));
            if (lato == file.end() || ::lstat((cartella + lato->second).c_str(), &sb) != 0) {
                if (!lati_rifatti)
                    manca(breve, e);
                continue;
            }
            guarda(lato->second);
        }
        // The database of the record, a plain file this user may read: read
        // as the store's own, or not (busy: written at this moment, so the
        // store's). Nothing is made beside it.
        if (intero && breve == BreviArchiviGestione().front()) {
            const int16_t st = vmx::VmxIsArchive(cartella + ism->second);
            if (st != vmx::kOk && st != vmx::kBusy) {
                DifettoGestione d;
                d.tipo = DifettoGestione::Tipo::NonArchivio;
                d.file = nome(ism->second);
                difetti.push_back(d);
            }
        }
    }
    return difetti;
}

// Whether the fault `d` is of a file of the archive "ges".
bool DellaGestione(const DifettoGestione& d)
{
    return d.file.mid(5).startsWith(QLatin1String("ges."), Qt::CaseInsensitive);
}

} // namespace

std::optional<DifettoGestione> DifettoDelFile(const QString& cartella, const QString& nome)
{
    const QString percorso = QDir(cartella).filePath(nome);
    DifettoGestione d;
    d.file = nome;
    struct stat sb {};
    if (::lstat(QFile::encodeName(percorso).constData(), &sb) != 0) {
        d.tipo = DifettoGestione::Tipo::Manca;
    } else if (!S_ISREG(sb.st_mode)) {
        d.tipo = DifettoGestione::Tipo::NonFile;
        d.modo = sb.st_mode;
    } else if (LetturaNegata(percorso)) {
        d.tipo = DifettoGestione::Tipo::NonLeggibile;
    } else {
        return std::nullopt;
    }
    return d;
}

bool LeggiNomeArchivio(const QString& nome, NomeDiArchivio* letto)
{
    if (!EstensioneArchivio(nome))
        return false;
    const QString base = nome.chopped(4);
    // The prefix: none, a condominium's code or its code and a period's;
    // the longest short name is tried first ("mcc" before "cc").
    for (const int cifre : {0, 3, 5}) {
        if (base.size() <= cifre)
            break;
        const VoceCatalogo* v = CercaCatalogo(base.mid(cifre));
        if (!v)
            continue;
        const bool preso = (v->ambito == Ambito::Globale && cifre == 0) ||
                           (v->ambito == Ambito::Condominio && cifre == 3 && Codice3(base.left(3))) ||
                           (v->ambito == Ambito::Gestione && cifre == 5 && Codice3(base.left(3)) &&
                            CodiceDellaRegola(base.mid(3, 2), 2));
        if (!preso)
            continue;
        if (letto) {
            letto->voce = v;
            letto->condominio = base.left(cifre >= 3 ? 3 : 0);
            letto->gestione = cifre == 5 ? base.mid(3, 2) : QString();
            letto->breve = base.mid(cifre);
        }
        return true;
    }
    return false;
}

bool NomeConCodiciFuoriElenco(const QString& nome)
{
    if (!EstensioneArchivio(nome) || LeggiNomeArchivio(nome))
        return false;
    const QString base = nome.chopped(4);
    for (const VoceCatalogo& v : Catalogo()) {
        const QLatin1String breve(v.breve);
        if (!base.endsWith(breve, Qt::CaseInsensitive))
            continue;
        const QString prefisso = base.chopped(breve.size());
        if (std::any_of(prefisso.begin(), prefisso.end(), [](QChar c) { return c.isDigit(); }))
            return true;
    }
    return false;
}

bool GestioneInPiedi(const QString& cartella, const QString& condominio, const QString& gestione)
{
    if (!Codice3(condominio) || !CodiceDellaRegola(gestione, 2))
        return false;
    const auto in_piedi =
        InPiediTraINomi(cartella, NomiNellaCartella(cartella, (condominio + gestione).toStdString() + "*"));
    const auto c = in_piedi.find(condominio);
    return c != in_piedi.end() && c->second.contains(gestione);
}

bool GestioneCompleta(const QString& cartella, const QString& condominio, const QString& gestione)
{
    if (!Codice3(condominio) || !CodiceDellaRegola(gestione, 2))
        return false;
    const auto file =
        FileDeiPeriodi(NomiNellaCartella(cartella, (condominio + gestione).toStdString() + "*"));
    const auto f = file.find(condominio + gestione);
    return f != file.end() && GestioneInPiediTraIFile(PercorsoCartella(cartella), f->second, true);
}

std::map<QString, QStringList> GestioniInPiedi(const QString& cartella, const QString& condominio)
{
    if (!condominio.isEmpty() && !Codice3(condominio))
        return {};
    return InPiediTraINomi(cartella,
                           NomiNellaCartella(cartella, condominio.isEmpty() ? std::string("#####*")
                                                                            : condominio.toStdString() + "##*"));
}

std::map<QString, QStringList> GestioniInPiediTraINomi(const QString& cartella, const QStringList& nomi)
{
    return InPiediTraINomi(cartella, nomi);
}

QStringList NomiDellaGestione(const QString& cartella, const QString& condominio, const QString& gestione)
{
    if (!Codice3(condominio) || !CodiceDellaRegola(gestione, 2))
        return {};
    QStringList suoi;
    for (const QString& n : NomiNellaCartella(cartella, (condominio + gestione).toStdString() + "*")) {
        NomeDiArchivio letto;
        if (LeggiNomeArchivio(n, &letto) && letto.condominio == condominio && letto.gestione == gestione)
            suoi << n;
    }
    return suoi;
}

std::vector<DifettoGestione> DifettiGestioneTraINomi(const QString& cartella, const QString& condominio,
                                                     const QString& gestione, const std::vector<std::string>& nomi,
                                                     bool lati_rifatti)
{
    if (!Codice3(condominio) || !CodiceDellaRegola(gestione, 2))
        return {};
    const std::string codici = (condominio + gestione).toStdString();
    std::vector<std::string> suoi;
    for (const std::string& n : nomi)
        if (n.size() > codici.size() && n.compare(0, codici.size(), codici) == 0)
            suoi.push_back(n);
    std::sort(suoi.begin(), suoi.end());
    return DifettiTraIFile(PercorsoCartella(cartella), codici, FileDelPeriodo(codici, suoi), suoi, lati_rifatti);
}

std::vector<DifettoGestione> NonFileTraINomi(const QString& cartella, const QString& condominio,
                                             const QString& gestione, const std::vector<std::string>& nomi)
{
    std::vector<DifettoGestione> non_file;
    if (!Codice3(condominio) || !CodiceDellaRegola(gestione, 2))
        return non_file;
    const std::string dir = PercorsoCartella(cartella);
    const std::string codici = (condominio + gestione).toStdString();
    for (const std::string& n : nomi) {
        if (n.size() <= codici.size() || n.compare(0, codici.size(), codici) != 0 ||
            !LeggiNomeArchivio(QFile::decodeName(QByteArray::fromStdString(n))))
            continue;
        struct stat sb {};
        if (::lstat((dir + n).c_str(), &sb) != 0 || S_ISREG(sb.st_mode))
            continue;
        DifettoGestione d;
        d.tipo = DifettoGestione::Tipo::NonFile;
        d.file = QFile::decodeName(QByteArray::fromStdString(n));
        d.modo = sb.st_mode;
        non_file.push_back(d);
    }
    return non_file;
}

std::vector<DifettoGestione> DifettiGestione(const QString& cartella, const QString& condominio,
                                             const QString& gestione, bool lati_rifatti)
{
    if (!Codice3(condominio) || !CodiceDellaRegola(gestione, 2))
        return {};
    std::vector<std::string> nomi;
    vmx::VmxFolderNames(QFile::encodeName(cartella).toStdString(), (condominio + gestione).toStdString() + "*", nomi);
    return DifettiGestioneTraINomi(cartella, condominio, gestione, nomi, lati_rifatti);
}

namespace {

// Whether the name `n` begins with a condominium's code and a period's
// (five ASCII digits).
bool CinqueCifre(const std::string& n)
{
    return n.size() > 5 && std::all_of(n.begin(), n.begin() + 5, [](char c) { return c >= '0' && c <= '9'; });
}

// The names of the files of the periods' archives of `cartella` matching
// `modello` (five digits first), in byte order; null when the folder cannot
// be listed.
std::shared_ptr<const std::vector<std::string>> NomiDeiPeriodi(const std::string& modello)
{
    auto nomi = std::make_shared<std::vector<std::string>>();
    if (vmx::VmxFolderNames(QFile::encodeName(cartella_dati).toStdString(), modello, *nomi) != 0)
        return nullptr;
    return nomi;
}

// The names among `nomi` (in byte order) that begin with `prefisso`.
std::pair<std::vector<std::string>::const_iterator, std::vector<std::string>::const_iterator>
NomiCon(const std::vector<std::string>& nomi, const std::string& prefisso)
{
    auto da = std::lower_bound(nomi.begin(), nomi.end(), prefisso);
    auto a = da;
    while (a != nomi.end() && a->compare(0, prefisso.size(), prefisso) == 0)
        ++a;
    return {da, a};
}

// The period `codice` of `condominio` when its archive "ges" opens, with its
// record when `leggi`.
std::optional<GestioneTrovata> GestioneAperta(const QString& condominio, const QString& codice, bool leggi = true)
{
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), condominio, codice), h) != 0)
        return std::nullopt;
    GestioneTrovata g;
    g.codice = codice;
    g.letta = leggi && Leggi(h, 0, 1, QStringLiteral("1"), g.record) == 0;
    ChiudiArchivio(h);
    return g;
}

// Keeps stato_archivi as it was, whatever is opened meanwhile.
class StatoArchiviTenuto {
public:
    StatoArchiviTenuto() : stato_(stato_archivi) {}
    ~StatoArchiviTenuto() { stato_archivi = stato_; }
    StatoArchiviTenuto(const StatoArchiviTenuto&) = delete;
    StatoArchiviTenuto& operator=(const StatoArchiviTenuto&) = delete;

private:
    int16_t stato_;
};

} // namespace

GestioniCartella::GestioniCartella() : nomi_(NomiDeiPeriodi("#####*")) {}

GestioniCartella::GestioniCartella(const QString& condominio)
    : nomi_(Codice3(condominio) ? NomiDeiPeriodi(condominio.toStdString() + "##*")
                                : std::make_shared<const std::vector<std::string>>())
{
}

GestioniCartella::GestioniCartella(const QString& condominio, const std::vector<std::string>& nomi)
{
    auto suoi = std::make_shared<std::vector<std::string>>();
    const std::string prefisso = Codice3(condominio) ? condominio.toStdString() : std::string();
    for (const std::string& n : nomi)
        if (!prefisso.empty() && n.compare(0, prefisso.size(), prefisso) == 0 && CinqueCifre(n))
            suoi->push_back(n);
    std::sort(suoi->begin(), suoi->end());
    nomi_ = std::move(suoi);
}

QStringList GestioniCartella::Di(const QString& condominio) const
{
    if (!Codice3(condominio))
        return {};
    // Without a listing every period is tried.
    QStringList codici;
    if (!nomi_) {
        for (int n = 1; n <= kUltimoPeriodo; ++n)
            codici << Codice(n);
        return codici;
    }
    const auto [da, a] = NomiCon(*nomi_, condominio.toStdString());
    for (auto n = da; n != a; ++n) {
        if (!CinqueCifre(*n) || n->size() != 12 || ::strncasecmp(n->c_str() + 5, "ges.ism", 7) != 0)
            continue;
        const QString codice = QString::fromLatin1(n->substr(3, 2));
        if (CodiceDellaRegola(codice, 2) && (codici.isEmpty() || codici.back() != codice))
            codici << codice;
    }
    return codici;
}

bool GestioniCartella::InPiedi(const QString& condominio, const QString& gestione, bool apre) const
{
    // Without a listing the open decides, as it did.
    if (!nomi_)
        return true;
    // Its names, each after the five digits of its codes: the files of its
    // archives as the names of the lists read them (LeggiNomeArchivio).
    const auto [da, a] = NomiCon(*nomi_, (condominio + gestione).toStdString());
    FileGestione file;
    for (auto n = da; n != a; ++n)
        file.emplace(Minuscolo(n->substr(5)), *n);
    return GestioneInPiediTraIFile(PercorsoCartella(cartella_dati), file, apre);
}

std::vector<GestioneTrovata> GestioniCartella::Trovate(const QString& condominio) const
{
    const StatoArchiviTenuto stato;
    std::vector<GestioneTrovata> trovate;
    for (const QString& codice : Di(condominio))
        if (InPiedi(condominio, codice, true))
            if (auto g = GestioneAperta(condominio, codice))
                trovate.push_back(std::move(*g));
    return trovate;
}

std::optional<GestioneTrovata> GestioniCartella::UltimaAperta(const QString& condominio, bool leggi) const
{
    const StatoArchiviTenuto stato;
    const QStringList codici = Di(condominio);
    for (auto c = codici.rbegin(); c != codici.rend(); ++c)
        if (InPiedi(condominio, *c, true))
            if (auto g = GestioneAperta(condominio, *c, leggi))
                return g;
    return std::nullopt;
}

std::optional<GestioneTrovata> GestioniCartella::UltimaTrovata(const QString& condominio) const
{
    return UltimaAperta(condominio, true);
}

namespace {

// The names among `nomi` (in byte order) of `condominio`'s periods, by the
// period's code.
std::map<QString, std::vector<std::string>> NomiPerGestione(const std::vector<std::string>& nomi,
                                                            const QString& condominio)
{
    std::map<QString, std::vector<std::string>> per_gestione;
    const auto [da, a] = NomiCon(nomi, condominio.toStdString());
    for (auto n = da; n != a; ++n) {
        if (!CinqueCifre(*n))
            continue;
        const QString codice = QString::fromLatin1(n->substr(3, 2));
        if (CodiceDellaRegola(codice, 2))
            per_gestione[codice].push_back(*n);
    }
    return per_gestione;
}

} // namespace

std::vector<GestioneNellaCartella> GestioniCartella::Elencate(const QString& condominio) const
{
    std::vector<GestioneNellaCartella> elenco;
    auto in_piedi = [&elenco](const GestioneTrovata& g) {
        GestioneNellaCartella e;
        e.codice = g.codice;
        e.in_piedi = true;
        e.letta = g.letta;
        e.record = g.record;
        elenco.push_back(std::move(e));
    };
    if (!nomi_) {
        for (const GestioneTrovata& g : Trovate(condominio))
            in_piedi(g);
        return elenco;
    }
    if (!Codice3(condominio))
        return elenco;
    const StatoArchiviTenuto stato;
    const std::string cartella = PercorsoCartella(cartella_dati);
    for (const auto& [codice, nomi] : NomiPerGestione(*nomi_, condominio)) {
        const std::string codici = (condominio + codice).toStdString();
        const FileGestione file = FileDelPeriodo(codici, nomi);
        if (GestioneInPiediTraIFile(cartella, file, true)) {
            if (auto g = GestioneAperta(condominio, codice)) {
                in_piedi(*g);
                continue;
            }
        }
        if (!PiuDellaMeta(file))
            continue;
        GestioneNellaCartella e;
        e.codice = codice;
        e.difetti = DifettiTraIFile(cartella, codici, file, nomi, false);
        // Whole, and yet its "ges" did not open now (written at this
        // moment): not offered, as Trovate does not offer it.
        if (e.difetti.empty())
            continue;
        // Its record, when its archive "ges" is whole.
        if (std::none_of(e.difetti.begin(), e.difetti.end(), DellaGestione))
            if (auto g = GestioneAperta(condominio, codice)) {
                e.letta = g->letta;
                e.record = g->record;
            }
        elenco.push_back(std::move(e));
    }
    // A period whose record is another's (the same dates: a copy of it made
    // by hand at other names, whole but for a few archives) is none: it
    // was not made by the program.
    auto copia = [&elenco](const GestioneNellaCartella& g) {
        return !g.in_piedi && g.letta && !g.record.data_inizio.empty() &&
               std::any_of(elenco.begin(), elenco.end(), [&g](const GestioneNellaCartella& altra) {
                   return &altra != &g && altra.letta && (altra.in_piedi || altra.codice < g.codice) &&
                          altra.record.data_inizio == g.record.data_inizio &&
                          altra.record.data_fine == g.record.data_fine;
               });
    };
    std::vector<GestioneNellaCartella> proprie;
    for (const GestioneNellaCartella& g : elenco)
        if (!copia(g))
            proprie.push_back(g);
    return proprie;
}

bool GestioniCartella::SolaElencata(const QString& condominio, const QString& gestione) const
{
    if (!nomi_ || !Codice3(condominio))
        return false;
    bool sua = false;
    for (const auto& [codice, nomi] : NomiPerGestione(*nomi_, condominio)) {
        if (codice == gestione)
            sua = true;
        else if (PiuDellaMeta(FileDelPeriodo((condominio + codice).toStdString(), nomi)))
            return false;
    }
    return sua;
}

QString GestioniCartella::Ultima(const QString& condominio) const
{
    const auto g = UltimaAperta(condominio, false);
    return g ? g->codice : QString();
}

std::vector<GestioneTrovata> GestioniCondominio(const QString& condominio)
{
    return GestioniCartella(condominio).Trovate(condominio);
}

std::vector<GestioneTrovata> GestioniCondominio(const QString& condominio, const std::vector<std::string>& nomi)
{
    return GestioniCartella(condominio, nomi).Trovate(condominio);
}

bool AltraGestioneDaScegliere(const QString& condominio, const QString& gestione)
{
    const StatoArchiviTenuto stato;
    {
        const GestioniCartella sue(condominio);
        for (const GestioneTrovata& g : sue.Trovate(condominio))
            if (g.codice != gestione)
                return true;
    }
    // The other condominiums of the registry, in the order of their codes.
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("condo")), h) != 0)
        return false;
    bool trovata = false;
    Inizio(h, 0);
    DatiCondominio r{};
    QString codice;
    while (!trovata && LeggiSuccessivo(h, 0, r, &codice) == 0)
        trovata = r.attivo == 1 && !r.descrizione.empty() && codice != condominio && !UltimaGestione(codice).isEmpty();
    ChiudiArchivio(h);
    return trovata;
}

QString UltimaGestione(const QString& condominio)
{
    return GestioniCartella(condominio).Ultima(condominio);
}

} // namespace zp
