#include "storage/GestioniCartella.h"

#include "storage/Archivi.h"
#include "storage/QRB1.h"

#include <QFile>

#include <dirent.h>
#include <map>
#include <mutex>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>

namespace zp {

namespace {

using Periodi = GestioniCartella::Periodi;

constexpr int kCondomini = 1000;
constexpr int kUltimoPeriodo = 99;

// How old the folder's last change must be for a listing of it to be kept:
// more than the coarsest timestamp of the file systems a data folder may
// be on (two seconds on FAT), so that a change after the listing cannot
// carry the same time as the one before it.
constexpr time_t kSecondiAffidabile = 3;

// The folder as a look found it.
struct StatoCartella {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec modifica{};
    timespec cambio{};
};

bool Uguali(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Uguali(const StatoCartella& a, const StatoCartella& b)
{
    return a.dev == b.dev && a.ino == b.ino && Uguali(a.modifica, b.modifica) && Uguali(a.cambio, b.cambio);
}

bool Stato(const std::string& cartella, StatoCartella& s)
{
    struct stat sb;
    if (::stat(cartella.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode))
        return false;
    s.dev = sb.st_dev;
    s.ino = sb.st_ino;
    s.modifica = sb.st_mtim;
    s.cambio = sb.st_ctim;
    return true;
}

int Cifra(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The periods of every condominium named in the folder's listing; null
// when the folder cannot be listed.
std::shared_ptr<const std::vector<Periodi>> Elenca(const std::string& cartella)
{
    DIR* d = ::opendir(cartella.c_str());
    if (!d)
        return nullptr;
    auto periodi = std::make_shared<std::vector<Periodi>>(kCondomini);
    while (const dirent* e = ::readdir(d)) {
        // "<3 digits><2 digits>ges.ism", in any letter case.
        const char* n = e->d_name;
        if (std::char_traits<char>::length(n) != 12 || ::strcasecmp(n + 5, "ges.ism") != 0)
            continue;
        int cifre[5];
        bool numero = true;
        for (int i = 0; i < 5; ++i)
            numero = numero && (cifre[i] = Cifra(n[i])) >= 0;
        if (!numero)
            continue;
        const int periodo = cifre[3] * 10 + cifre[4];
        if (periodo >= 1)
            (*periodi)[static_cast<std::size_t>(cifre[0] * 100 + cifre[1] * 10 + cifre[2])].set(periodo);
    }
    ::closedir(d);
    return periodi;
}

// A folder's last listing, kept while the folder is unchanged.
struct Elenco {
    StatoCartella stato;
    bool tenuto = false;
    std::shared_ptr<const std::vector<Periodi>> periodi;
};

// The listings kept, by folder: the program works on one data folder, a
// few at most (a test, a benchmark).
constexpr std::size_t kCartelleTenute = 8;

std::shared_ptr<const std::vector<Periodi>> Guarda(const QString& cartella_qt)
{
    static std::mutex mutex;
    static std::map<std::string, Elenco> elenchi;
    const std::string cartella = QFile::encodeName(cartella_qt.isEmpty() ? QStringLiteral(".") : cartella_qt)
                                     .toStdString();
    const std::lock_guard<std::mutex> blocco(mutex);
    StatoCartella prima;
    if (!Stato(cartella, prima)) {
        elenchi.erase(cartella);
        return Elenca(cartella);
    }
    auto it = elenchi.find(cartella);
    if (it != elenchi.end() && it->second.tenuto && Uguali(it->second.stato, prima))
        return it->second.periodi;
    if (it == elenchi.end()) {
        if (elenchi.size() >= kCartelleTenute)
            elenchi.clear();
        it = elenchi.emplace(cartella, Elenco{}).first;
    }
    Elenco& elenco = it->second;
    elenco.periodi = Elenca(cartella);
    elenco.stato = prima;
    // Kept only when nothing changed while it was listed and the last
    // change was long enough ago.
    StatoCartella dopo;
    timespec adesso{};
    ::clock_gettime(CLOCK_REALTIME, &adesso);
    elenco.tenuto = elenco.periodi && Stato(cartella, dopo) && Uguali(prima, dopo)
                    && adesso.tv_sec - prima.modifica.tv_sec > kSecondiAffidabile;
    return elenco.periodi;
}

QString Codice(int periodo)
{
    return QStringLiteral("%1").arg(periodo, 2, 10, QLatin1Char('0'));
}

} // namespace

GestioniCartella::GestioniCartella() : periodi_(Guarda(cartella_dati)) {}

const Periodi& GestioniCartella::PeriodiDi(const QString& condominio) const
{
    // Without a listing, or for a code that is not a registry's, every
    // period is tried.
    static const Periodi tutti = Periodi().set().reset(0);
    bool numero = condominio.size() == 3;
    for (const QChar c : condominio)
        numero = numero && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!periodi_ || !numero)
        return tutti;
    return (*periodi_)[static_cast<std::size_t>(condominio.toInt())];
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
        if (!p.test(static_cast<std::size_t>(n)))
            continue;
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), condominio, Codice(n)), h) == 0) {
            ChiudiArchivio(h);
            return Codice(n);
        }
    }
    return QString();
}

std::vector<GestioneTrovata> GestioniCondominio(const QString& condominio)
{
    std::vector<GestioneTrovata> trovate;
    if (condominio.isEmpty())
        return trovate;
    const int16_t stato = stato_archivi;
    for (const QString& codice : GestioniCartella().Di(condominio)) {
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

QString UltimaGestione(const QString& condominio)
{
    return GestioniCartella().Ultima(condominio);
}

} // namespace zp
