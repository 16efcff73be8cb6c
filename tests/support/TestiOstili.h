// Test helper: the texts the tests of the word processor and of the rich-text
// boxes build by repeating a fragment, such as tables one inside the other,
// and the texts at each limit of what the editor takes.
#pragma once

#include "platform/MisuraTesto.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace zp::test {

inline QString Ripeti_pezzo(const QString& pezzo, int64_t volte)
{
    QString r;
    r.reserve(pezzo.size() * volte);
    for (int64_t i = 0; i < volte; ++i)
        r += pezzo;
    return r;
}

// `livelli` tables of HTML one inside the other, `dentro` in the innermost
// cell.
inline QString Tabelle_una_nell_altra(int livelli, const QString& dentro = QStringLiteral("x"))
{
    return Ripeti_pezzo(QStringLiteral("<table><tr><td>"), livelli) + dentro
        + Ripeti_pezzo(QStringLiteral("</td></tr></table>"), livelli);
}

// A paragraph of `caratteri` characters in words.
inline QString Parole(int64_t caratteri)
{
    return Ripeti_pezzo(QStringLiteral("parola "), int(caratteri / 7 + 1)).left(caratteri);
}

// `pezzo` repeated `volte` times, its "%1" the number of each (from 0).
inline QString Numerati(const QString& pezzo, int volte)
{
    QString r;
    for (int k = 0; k < volte; ++k)
        r += pezzo.arg(k);
    return r;
}

// `pezzo` repeated `volte` times, `apertura` before every hundred of them
// (a paragraph each, so that none nears the limit of its own characters).
inline QString In_paragrafi(const QString& apertura, const QString& pezzo, int64_t volte)
{
    QString r;
    for (int64_t k = 0; k < volte; ++k) {
        if (k % 100 == 0)
            r += apertura;
        r += pezzo;
    }
    return r;
}

// An RTF text with its font table and `corpo`.
inline QString Rtf_con_carattere(const QString& corpo)
{
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}") + corpo + QStringLiteral("}");
}

// `k` spans of HTML coloured by a style, a hundred to a paragraph.
inline QString Span_colorati(int64_t k)
{
    return In_paragrafi(QStringLiteral("<p>"), QStringLiteral("<span style=\"color:#f00\">a</span> "), k);
}

// An RTF text of `k` changes of format (bold on, bold off), a paragraph to
// every hundred.
inline QString Formati_rtf(int64_t k)
{
    QString r = QStringLiteral("{\\rtf1 a ");
    for (int64_t j = 1; j <= k; ++j)
        r += (j % 100 == 0 ? QStringLiteral("\\par ") : QString())
            + (j % 2 ? QStringLiteral("\\b a ") : QStringLiteral("\\b0 a "));
    return r + QStringLiteral("}");
}

// A text with as many of what one limit of the editor counts as asked:
// taken at the limit, refused one past it.
struct TestoAlLimite {
    const char* nome;
    GenereTesto genere;
    int64_t limite;
    EccessoTesto eccesso;
    const char* estensione; // of a file that holds it
    std::function<QString(int64_t)> testo;
};

inline std::vector<TestoAlLimite> Testi_al_limite()
{
    const auto html = GenereTesto::Html;
    const auto rtf = GenereTesto::Rtf;
    const auto semplice = GenereTesto::Semplice;
    return {
    {"lines", semplice, kMassimoRigheTesto, EccessoTesto::Righe, ".txt",
     [](int64_t k) { return QString(k - 1, QLatin1Char('\n')); }},
    {"characters of a line", semplice, kMassimoParagrafoTesto, EccessoTesto::Paragrafo, ".txt",
     [](int64_t k) { return Parole(int(k)); }},
    {"characters of an HTML paragraph", html, kMassimoParagrafoTesto, EccessoTesto::Paragrafo, ".htm",
     [](int64_t k) { return QStringLiteral("<p>") + Parole(int(k)); }},
    {"characters of an RTF paragraph", rtf, kMassimoParagrafoTesto, EccessoTesto::Paragrafo, ".rtf",
     [](int64_t k) { return Rtf_con_carattere(Parole(int(k))); }},
    {"characters of a line without a blank", semplice, kMassimoSenzaSpaziTesto, EccessoTesto::SenzaSpazi, ".txt",
     [](int64_t k) { return QStringLiteral("Gentile condomino, ") + QString(k, QLatin1Char('a')); }},
    {"characters without a blank across bold", html, kMassimoSenzaSpaziTesto, EccessoTesto::SenzaSpazi, ".htm",
     [](int64_t k) {
         return QStringLiteral("<p>Codice: ") + QString(k / 2, QLatin1Char('a')) + QStringLiteral("<b>")
             + QString(k - k / 2, QLatin1Char('b')) + QStringLiteral("</b> fine</p>");
     }},
    {"characters of RTF without a blank", rtf, kMassimoSenzaSpaziTesto, EccessoTesto::SenzaSpazi, ".rtf",
     [](int64_t k) { return Rtf_con_carattere(QStringLiteral("Codice: ") + QString(k, QLatin1Char('a'))); }},
    {"spans of HTML", html, kMassimoFormatiTesto, EccessoTesto::Formati, ".htm",
     [](int64_t k) { return In_paragrafi(QStringLiteral("<p>"), QStringLiteral("<b>a</b> "), k); }},
    {"styled spans of HTML", html, kMassimoFormatiTesto, EccessoTesto::Formati, ".htm",
     Span_colorati},
    {"changes of format of RTF", rtf, kMassimoFormatiTesto, EccessoTesto::Formati, ".rtf",
     Formati_rtf},
    {"characters of a style", html, kMassimoAttributoTesto, EccessoTesto::Attributo, ".htm",
     [](int64_t k) {
         return QStringLiteral("<p style=\"") + Ripeti_pezzo(QStringLiteral("color:red;"), int(k / 10 + 1)).left(k)
             + QStringLiteral("\">a</p>");
     }},
    {"characters of a font's name", html, kMassimoAttributoTesto, EccessoTesto::Attributo, ".htm",
     [](int64_t k) {
         return QStringLiteral("<font face='") + QString(k, QLatin1Char('F')) + QStringLiteral("'>a</font>");
     }},
    {"characters of a link", html, kMassimoAttributoTesto, EccessoTesto::Attributo, ".htm",
     [](int64_t k) { return QStringLiteral("<a href=") + QString(k, QLatin1Char('h')) + QStringLiteral(">a</a>"); }},
    {"characters of an RTF font's name", rtf, kMassimoAttributoTesto, EccessoTesto::Attributo, ".rtf",
     [](int64_t k) {
         return QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fnil ") + QString(k, QLatin1Char('F'))
             + QStringLiteral(";}}\\f0 a}");
     }},
    {"fonts of HTML", html, kMassimoCaratteriTesto, EccessoTesto::Caratteri, ".htm",
     [](int64_t k) { return Numerati(QStringLiteral("<font face=\"Carattere %1\">a</font> "), int(k)); }},
    {"fonts of a style sheet", html, kMassimoCaratteriTesto, EccessoTesto::Caratteri, ".htm",
     [](int64_t k) {
         return QStringLiteral("<style>") + Numerati(QStringLiteral(".c%1 { font-family: \"Carattere %1\" }\n"), int(k))
             + QStringLiteral("</style><p>a</p>");
     }},
    {"fonts of RTF", rtf, kMassimoCaratteriTesto, EccessoTesto::Caratteri, ".rtf",
     [](int64_t k) {
         return QStringLiteral("{\\rtf1{\\fonttbl") + Numerati(QStringLiteral("{\\f%1\\fnil Carattere %1;}"), int(k))
             + QStringLiteral("}\\f0 a}");
     }},
    };
}

} // namespace zp::test
