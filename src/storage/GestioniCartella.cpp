#include "storage/GestioniCartella.h"

#include "storage/Archivi.h"
#include "storage/QRB1.h"

#include "platform/vmx/Vmx.h"

#include <QFile>

#include <string>

namespace zp {

namespace {

using Periodi = GestioniCartella::Periodi;

constexpr int kCondomini = 1000;
constexpr int kUltimoPeriodo = 99;

int Cifra(char c)
{
    return c - '0';
}

// The periods of the condominiums named by the data folder's names that
// match `modello` (archives "ges" of periods, in any letter case), from the
// store's listing of the folder; null when the folder cannot be listed.
std::shared_ptr<const std::vector<Periodi>> Guarda(const std::string& modello)
{
    std::vector<std::string> nomi;
    if (vmx::VmxFolderNames(QFile::encodeName(cartella_dati).toStdString(), modello, nomi) != 0)
        return nullptr;
    auto periodi = std::make_shared<std::vector<Periodi>>(kCondomini);
    for (const std::string& n : nomi) {
        // "<3 digits><2 digits>ges.ism"
        const int periodo = Cifra(n[3]) * 10 + Cifra(n[4]);
        if (periodo >= 1)
            (*periodi)[static_cast<std::size_t>(Cifra(n[0]) * 100 + Cifra(n[1]) * 10 + Cifra(n[2]))].set(periodo);
    }
    return periodi;
}

// Whether `condominio` is a code of the registry ("000" to "999").
bool Codice3(const QString& condominio)
{
    bool numero = condominio.size() == 3;
    for (const QChar c : condominio)
        numero = numero && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return numero;
}

QString Codice(int periodo)
{
    return QStringLiteral("%1").arg(periodo, 2, 10, QLatin1Char('0'));
}

} // namespace

GestioniCartella::GestioniCartella() : periodi_(Guarda("#####ges.ism")) {}

GestioniCartella::GestioniCartella(const QString& condominio)
    : periodi_(Codice3(condominio) ? Guarda(condominio.toStdString() + "##ges.ism") : nullptr)
{
}

const Periodi& GestioniCartella::PeriodiDi(const QString& condominio) const
{
    // Without a listing, or for a code that is not a registry's, every
    // period is tried.
    static const Periodi tutti = Periodi().set().reset(0);
    if (!periodi_ || !Codice3(condominio))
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
    for (const QString& codice : GestioniCartella(condominio).Di(condominio)) {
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
    return GestioniCartella(condominio).Ultima(condominio);
}

} // namespace zp
