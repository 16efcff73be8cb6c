#include "storage/Formato.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace zp {

namespace {

// A non-negative number in decimal: the value is cifre x 10^esponente.
struct Decimale {
    std::string cifre;
    int esponente = 0;
};

Decimale decimaleDi(double a)
{
    if (a == 0.0)
        return {"0", 0};
    char buf[64];
    // 15 significant digits: "d.dddddddddddddde+xx".
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    const auto e = s.find('e');
    Decimale d;
    d.cifre.reserve(e);
    d.cifre += s[0];
    d.cifre += s.substr(2, e - 2);
    // The exponent is "+xx" or "-xx".
    int esponente = 0;
    const char* inizio = buf + e + 1;
    if (*inizio == '+')
        ++inizio;
    std::from_chars(inizio, res.ptr, esponente);
    d.esponente = esponente - 14;
    return d;
}

Decimale decimaleDi(Currency c)
{
    const int64_t r = c.raw();
    const uint64_t a = r < 0 ? 0 - static_cast<uint64_t>(r) : static_cast<uint64_t>(r);
    return {std::to_string(a), -4};
}

// The number rounded to `decimali` decimals, a half away from zero, as the
// whole number of 10^-decimali units, without leading zeros ("0" for zero).
std::string arrotondaCifre(const Decimale& d, int decimali)
{
    std::string n;
    const int scarta = -decimali - d.esponente; // digits to drop on the right
    if (scarta <= 0) {
        n = d.cifre + std::string(static_cast<size_t>(-scarta), '0');
    } else if (scarta > static_cast<int>(d.cifre.size())) {
        n = "0";
    } else {
        const size_t tieni = d.cifre.size() - static_cast<size_t>(scarta);
        n = "0" + d.cifre.substr(0, tieni);
        if (d.cifre[tieni] >= '5') {
            size_t i = n.size();
            while (i-- > 0) {
                if (n[i] == '9') {
                    n[i] = '0';
                } else {
                    ++n[i];
                    break;
                }
            }
        }
    }
    const auto primo = n.find_first_not_of('0');
    return primo == std::string::npos ? "0" : n.substr(primo);
}

enum class Tipo { Zero, Cancelletto, Punto, Virgola, Percento, Letterale };

struct Segno {
    Tipo tipo;
    QString testo; // for literals
};

std::vector<Segno> leggiSezione(const QString& s)
{
    std::vector<Segno> out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'0') {
            out.push_back({Tipo::Zero, {}});
        } else if (c == u'#') {
            out.push_back({Tipo::Cancelletto, {}});
        } else if (c == u'.') {
            out.push_back({Tipo::Punto, {}});
        } else if (c == u',') {
            out.push_back({Tipo::Virgola, {}});
        } else if (c == u'%') {
            out.push_back({Tipo::Percento, {}});
        } else if (c == u'\\') {
            if (i + 1 < s.size())
                out.push_back({Tipo::Letterale, QString(s[++i])});
        } else if (c == u'"') {
            const qsizetype fine = s.indexOf(u'"', i + 1);
            const qsizetype stop = fine < 0 ? s.size() : fine;
            out.push_back({Tipo::Letterale, s.mid(i + 1, stop - i - 1)});
            i = stop;
        } else {
            out.push_back({Tipo::Letterale, QString(c)});
        }
    }
    return out;
}

QStringList sezioni(const QString& modello)
{
    QStringList out;
    QString corrente;
    bool virgolette = false;
    for (qsizetype i = 0; i < modello.size(); ++i) {
        const QChar c = modello[i];
        if (c == u'\\' && i + 1 < modello.size()) {
            corrente += c;
            corrente += modello[++i];
            continue;
        }
        if (c == u'"')
            virgolette = !virgolette;
        if (c == u';' && !virgolette) {
            out << corrente;
            corrente.clear();
        } else {
            corrente += c;
        }
    }
    out << corrente;
    return out;
}

bool posto(Tipo t)
{
    return t == Tipo::Zero || t == Tipo::Cancelletto;
}

// Lays out a non-negative number (already as decimal digits) on one section.
// Sets `cifreNonZero` when any shown digit is not 0.
// The signs of a section, read once per pattern: reports format thousands
// of amounts on the same few patterns.
const std::vector<Segno>& segniDi(const QString& sezione)
{
    thread_local QHash<QString, std::vector<Segno>> letti;
    const auto it = letti.constFind(sezione);
    if (it != letti.cend())
        return *it;
    if (letti.size() > 256)
        letti.clear();
    return *letti.insert(sezione, leggiSezione(sezione));
}

QString applicaSezione(const Decimale& valore, const QString& sezione, bool& cifreNonZero)
{
    const std::vector<Segno>& segni = segniDi(sezione);
    const auto n = static_cast<qsizetype>(segni.size());
    qsizetype punto = n;
    for (qsizetype i = 0; i < n; ++i)
        if (segni[i].tipo == Tipo::Punto) {
            punto = i;
            break;
        }

    // Integer part: its digit places, the forced ones and the grouping.
    std::vector<qsizetype> postiInteri;
    qsizetype primoZero = -1;
    for (qsizetype i = 0; i < punto; ++i)
        if (posto(segni[i].tipo)) {
            if (segni[i].tipo == Tipo::Zero && primoZero < 0)
                primoZero = static_cast<qsizetype>(postiInteri.size());
            postiInteri.push_back(i);
        }
    bool gruppi = false;
    for (qsizetype i = 0; i < punto; ++i)
        if (segni[i].tipo == Tipo::Virgola && !postiInteri.empty() && postiInteri.front() < i
            && postiInteri.back() > i)
            gruppi = true;
    const int minimoInteri = primoZero < 0 ? 0 : static_cast<int>(postiInteri.size() - primoZero);

    // Decimal part.
    int decimali = 0;
    int minimoDecimali = 0;
    for (qsizetype i = punto + 1; i < n; ++i)
        if (posto(segni[i].tipo)) {
            ++decimali;
            if (segni[i].tipo == Tipo::Zero)
                minimoDecimali = decimali;
        }
    bool percento = false;
    for (const Segno& s : segni)
        if (s.tipo == Tipo::Percento)
            percento = true;

    Decimale v = valore;
    if (percento)
        v.esponente += 2;
    std::string cifre = arrotondaCifre(v, decimali);
    cifreNonZero = cifre != "0";
    if (static_cast<int>(cifre.size()) <= decimali)
        cifre = std::string(static_cast<size_t>(decimali + 1 - static_cast<int>(cifre.size())), '0') + cifre;
    std::string intere = cifre.substr(0, cifre.size() - static_cast<size_t>(decimali));
    std::string frazione = cifre.substr(cifre.size() - static_cast<size_t>(decimali));
    if (intere == "0")
        intere.clear();
    if (static_cast<int>(intere.size()) < minimoInteri)
        intere = std::string(static_cast<size_t>(minimoInteri) - intere.size(), '0') + intere;
    while (static_cast<int>(frazione.size()) > minimoDecimali && frazione.back() == '0')
        frazione.pop_back();

    // Digits of the integer part go to its places from the right; the
    // leftmost place takes every digit left over.
    const auto quanteIntere = static_cast<qsizetype>(intere.size());
    // Appends the digit of that place, followed by the thousands mark.
    QString out;
    out.reserve(n + quanteIntere + quanteIntere / 3 + 2);
    auto cifraIntera = [&intere, &out, gruppi](qsizetype daDestra) {
        out += QChar(intere[intere.size() - 1 - static_cast<size_t>(daDestra)]);
        if (gruppi && daDestra > 0 && daDestra % 3 == 0)
            out += u'.';
    };
    const auto posti = static_cast<qsizetype>(postiInteri.size());
    if (posti == 0) {
        for (qsizetype k = quanteIntere - 1; k >= 0; --k)
            cifraIntera(k);
    }
    qsizetype indicePosto = 0;
    qsizetype indiceDecimale = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const Segno& s = segni[i];
        if (i < punto && posto(s.tipo)) {
            const qsizetype daDestra = posti - 1 - indicePosto; // place counted from the right
            if (indicePosto == 0) {
                for (qsizetype k = quanteIntere - 1; k >= daDestra; --k)
                    cifraIntera(k);
            } else if (daDestra < quanteIntere) {
                cifraIntera(daDestra);
            }
            ++indicePosto;
        } else if (i == punto) {
            if (!frazione.empty())
                out += u',';
        } else if (i > punto && posto(s.tipo)) {
            if (indiceDecimale < static_cast<qsizetype>(frazione.size()))
                out += QChar(frazione[static_cast<size_t>(indiceDecimale)]);
            ++indiceDecimale;
        } else if (s.tipo == Tipo::Percento) {
            out += u'%';
        } else if (s.tipo == Tipo::Letterale) {
            out += s.testo;
        } else if (s.tipo == Tipo::Punto) {
            out += u'.'; // a second point is shown as it is
        }
        // Commas are the grouping mark only: they show nothing themselves.
    }
    return out;
}

// The patterns written the Italian way ("#.##0,00", "##0,0%", "0,00").
bool scrittoAllItaliana(const QString& modello)
{
    const qsizetype punto = modello.indexOf(u'.');
    const qsizetype virgola = modello.lastIndexOf(u',');
    if (virgola < 0 || modello.contains(u'"') || modello.contains(u'\\'))
        return false;
    if (punto >= 0)
        return punto < virgola;
    qsizetype posti = 0;
    qsizetype i = virgola + 1;
    while (i < modello.size() && (modello[i] == u'0' || modello[i] == u'#')) {
        ++posti;
        ++i;
    }
    for (; i < modello.size(); ++i)
        if (modello[i] == u'0' || modello[i] == u'#' || modello[i] == u',')
            return false;
    return posti == 1 || posti == 2;
}

QString scambiaSeparatori(const QString& modello)
{
    QString s = modello;
    for (QChar& c : s) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return s;
}

QString formaGenerale(double x)
{
    if (x == 0.0)
        return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    s.replace(u'.', u',');
    s.replace(u'e', u'E');
    return s;
}

// The sections of a pattern, split once per pattern.
const QStringList& sezioniDi(const QString& modello)
{
    thread_local QHash<QString, QStringList> divisi;
    const auto it = divisi.constFind(modello);
    if (it != divisi.cend())
        return *it;
    if (divisi.size() > 256)
        divisi.clear();
    return *divisi.insert(modello, sezioni(modello));
}

QString formatta(const Decimale& assoluto, bool negativo, bool zero, const QString& modello)
{
    const QStringList& sez = sezioniDi(modello);
    QString sezione = sez[0];
    bool segnoMeno = negativo;
    if (negativo && sez.size() >= 2 && !sez[1].isEmpty()) {
        sezione = sez[1];
        segnoMeno = false;
    } else if (zero && sez.size() >= 3 && !sez[2].isEmpty()) {
        sezione = sez[2];
    }
    bool nonZero = false;
    const QString out = applicaSezione(assoluto, sezione, nonZero);
    return segnoMeno && nonZero ? u'-' + out : out;
}

QString modelloEffettivo(const QString& modello)
{
    thread_local QHash<QString, QString> effettivi;
    const auto it = effettivi.constFind(modello);
    if (it != effettivi.cend())
        return *it;
    if (effettivi.size() > 256)
        effettivi.clear();
    return *effettivi.insert(modello, scrittoAllItaliana(modello) ? scambiaSeparatori(modello) : modello);
}

} // namespace

QString Format(double valore, const QString& modello)
{
    if (!std::isfinite(valore))
        return QString::number(valore);
    if (modello.isEmpty())
        return formaGenerale(valore);
    return formatta(decimaleDi(std::fabs(valore)), valore < 0, valore == 0, modelloEffettivo(modello));
}

QString Format(Currency valore, const QString& modello)
{
    if (modello.isEmpty())
        return valore.toString().replace(u'.', u',');
    return formatta(decimaleDi(valore), valore.isNegative(), valore.isZero(), modelloEffettivo(modello));
}

QString FormatFoglio(double valore, const QString& formato)
{
    if (formato.isEmpty() || formato.compare(u"general", Qt::CaseInsensitive) == 0)
        return std::isfinite(valore) ? formaGenerale(valore) : QString::number(valore);
    if (!std::isfinite(valore))
        return QString::number(valore);
    return formatta(decimaleDi(std::fabs(valore)), valore < 0, valore == 0, scambiaSeparatori(formato));
}

QString ColonnaTesto(const QString& testo, int larghezza)
{
    return testo.leftJustified(larghezza, u' ', true);
}

QString ColonnaCifra(const QString& cifra, int larghezza)
{
    return cifra.rightJustified(larghezza, u' ', false);
}

} // namespace zp
