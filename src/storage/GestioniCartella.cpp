#include "storage/GestioniCartella.h"

#include "storage/Archivi.h"
#include "storage/QRB1.h"

#include "platform/vmx/Vmx.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <string>
#include <sys/stat.h>

namespace zp {

namespace {

using Periodi = GestioniCartella::Periodi;

constexpr int kCondomini = 1000;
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

// The periods of the condominiums named by the data folder's names of
// archives "ges" of periods (`modello`, in any letter case), from the
// store's listing of the folder; null when the folder cannot be listed.
// The same from names read already, those of the archives "ges" of the
// condominium `condominio` alone (empty: of every condominium) taken.
std::shared_ptr<const GestioniCartella::Elenco> GuardaNomi(const std::vector<std::string>& nomi,
                                                           const QString& condominio = QString())
{
    auto elenco = std::make_shared<GestioniCartella::Elenco>();
    elenco->periodi.resize(kCondomini);
    std::vector<std::array<Periodi, 3>> file(kCondomini); // by extension: ISM, ISD, ISF
    for (const std::string& n : nomi) {
        NomeDiArchivio letto;
        const QString nome = QFile::decodeName(QByteArray::fromStdString(n));
        if (!LeggiNomeArchivio(nome, &letto) || letto.gestione.isEmpty() ||
            letto.breve.compare(QLatin1String("ges"), Qt::CaseInsensitive) != 0 ||
            (!condominio.isEmpty() && letto.condominio != condominio))
            continue;
        const auto c = static_cast<std::size_t>(letto.condominio.toInt());
        const auto g = static_cast<std::size_t>(letto.gestione.toInt());
        const char e = EstensioneArchivio(nome);
        file[c][e == 'M' ? 0 : e == 'D' ? 1 : 2].set(g);
    }
    elenco->interi.resize(kCondomini);
    for (std::size_t c = 0; c < file.size(); ++c) {
        elenco->periodi[c] = file[c][0];
        elenco->interi[c] = file[c][0] & file[c][1] & file[c][2];
    }
    return elenco;
}

std::shared_ptr<const GestioniCartella::Elenco> Guarda(const std::string& modello)
{
    std::vector<std::string> nomi;
    if (vmx::VmxFolderNames(QFile::encodeName(cartella_dati).toStdString(), modello, nomi) != 0)
        return nullptr;
    return GuardaNomi(nomi);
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

// Whether `percorso` is a plain file, looked at without following a link.
bool FileSemplice(const QString& percorso)
{
    struct stat sb {};
    return ::lstat(QFile::encodeName(percorso).constData(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// The periods standing among the names `nomi` of `cartella` (all of them of
// periods or not, any condominium), by condominium.
std::map<QString, QStringList> InPiediTraINomi(const QString& cartella, const QStringList& nomi)
{
    // Condominium and period -> the short name and extension (lower case)
    // of each file found -> its name as spelt.
    std::map<QString, std::map<QString, QString>> trovati;
    for (const QString& n : nomi) {
        NomeDiArchivio letto;
        if (LeggiNomeArchivio(n, &letto) && !letto.gestione.isEmpty())
            trovati[letto.condominio + letto.gestione].emplace((letto.breve + n.right(4)).toLower(), n);
    }
    const QDir dir(cartella);
    std::map<QString, QStringList> in_piedi;
    for (const auto& [periodo, file] : trovati) {
        bool intero = true;
        QString ges;
        for (const VoceCatalogo& v : Catalogo()) {
            if (v.ambito != Ambito::Gestione)
                continue;
            for (const char* e : {".ism", ".isd", ".isf"}) {
                const auto f = file.find(QString::fromLatin1(v.breve).toLower() + QLatin1String(e));
                intero = intero && f != file.end() && FileSemplice(dir.filePath(f->second));
                if (intero && qstrcmp(v.breve, "ges") == 0 && qstrcmp(e, ".ism") == 0)
                    ges = dir.filePath(f->second);
            }
            if (!intero)
                break;
        }
        if (intero && vmx::VmxIsArchive(QFile::encodeName(ges).toStdString()) == vmx::kOk)
            in_piedi[periodo.left(3)] << periodo.mid(3);
    }
    return in_piedi;
}

} // namespace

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

GestioniCartella::GestioniCartella() : periodi_(Guarda("#####ges.is?")) {}

GestioniCartella::GestioniCartella(const QString& condominio)
    : periodi_(Codice3(condominio) ? Guarda(condominio.toStdString() + "##ges.is?") : nullptr)
{
}

GestioniCartella::GestioniCartella(const QString& condominio, const std::vector<std::string>& nomi)
    : periodi_(Codice3(condominio) ? GuardaNomi(nomi, condominio) : nullptr)
{
}

const Periodi& GestioniCartella::PeriodiDi(const QString& condominio) const
{
    // Without a listing, or for a code that is not a registry's, every
    // period is tried.
    static const Periodi tutti = Periodi().set().reset(0);
    if (!periodi_ || !Codice3(condominio))
        return tutti;
    return periodi_->periodi[static_cast<std::size_t>(condominio.toInt())];
}

bool GestioniCartella::Apribile(const QString& condominio, const QString& gestione) const
{
    // Without a listing the open decides, as it did.
    if (!periodi_ || !Codice3(condominio))
        return true;
    const int g = gestione.toInt();
    return g >= 1 && g <= kUltimoPeriodo &&
           periodi_->interi[static_cast<std::size_t>(condominio.toInt())].test(static_cast<std::size_t>(g));
}

QStringList GestioniCartella::Di(const QString& condominio) const
{
    const Periodi& p = PeriodiDi(condominio);
    QStringList codici;
    for (int n = 1; n <= kUltimoPeriodo; ++n)
        if (p.test(static_cast<std::size_t>(n)))
            codici << Codice(n);
    return codici;
}

QString GestioniCartella::Ultima(const QString& condominio) const
{
    const Periodi& p = PeriodiDi(condominio);
    for (int n = kUltimoPeriodo; n >= 1; --n) {
        if (!p.test(static_cast<std::size_t>(n)) || !Apribile(condominio, Codice(n)))
            continue;
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), condominio, Codice(n)), h) == 0) {
            ChiudiArchivio(h);
            return Codice(n);
        }
    }
    return QString();
}

namespace {

// The periods `codici` of `condominio` whose archive "ges" opens, with
// their records.
std::vector<GestioneTrovata> GestioniAperte(const QString& condominio, const QStringList& codici)
{
    std::vector<GestioneTrovata> trovate;
    const int16_t stato = stato_archivi;
    for (const QString& codice : codici) {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), condominio, codice), h) != 0)
            continue;
        GestioneTrovata g;
        g.codice = codice;
        g.letta = Leggi(h, 0, 1, QStringLiteral("1"), g.record) == 0;
        ChiudiArchivio(h);
        trovate.push_back(std::move(g));
    }
    stato_archivi = stato;
    return trovate;
}

// The periods standing among the names `nomi` of the data folder, of
// `condominio` alone, in ascending order.
QStringList InPiediDi(const QString& condominio, const QStringList& nomi)
{
    QStringList suoi;
    for (const QString& n : nomi)
        if (n.startsWith(condominio))
            suoi << n;
    QStringList codici = InPiediTraINomi(cartella_dati, suoi)[condominio];
    codici.sort();
    return codici;
}

} // namespace

std::vector<GestioneTrovata> GestioniCondominio(const QString& condominio)
{
    if (!Codice3(condominio))
        return {};
    std::vector<std::string> nomi;
    if (vmx::VmxFolderNames(QFile::encodeName(cartella_dati).toStdString(), condominio.toStdString() + "##*", nomi) !=
        0) {
        // Not listed: the opens decide, as they did one by one.
        const GestioniCartella cartella(condominio);
        QStringList codici;
        for (const QString& codice : cartella.Di(condominio))
            if (cartella.Apribile(condominio, codice))
                codici << codice;
        return GestioniAperte(condominio, codici);
    }
    return GestioniCondominio(condominio, nomi);
}

std::vector<GestioneTrovata> GestioniCondominio(const QString& condominio, const std::vector<std::string>& nomi)
{
    if (!Codice3(condominio))
        return {};
    QStringList elenco;
    for (const std::string& n : nomi)
        elenco << QFile::decodeName(QByteArray::fromStdString(n));
    return GestioniAperte(condominio, InPiediDi(condominio, elenco));
}

QString UltimaGestione(const QString& condominio)
{
    return GestioniCartella(condominio).Ultima(condominio);
}

} // namespace zp
