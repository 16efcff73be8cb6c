// The word processor opening documents as "Apri" does, each file read from
// the disk and loaded into a shown editor, then laid out to its end (as
// Ctrl+End has it): the editor lays a document out a piece at a time, so
// the opening alone would leave out what the user pays on the way down.
//
// Documents at each limit of what the editor takes, each against a flat
// document of the same size and kind (the most of what the limit counts the
// judgement takes, found by asking it):
//   righe_txt        lines of one character;
//   paragrafo_txt    one line of words as long as a paragraph may be;
//   senza_spazi_txt  a line whose characters have no blank between them;
//   senza_spazi_htm  the same in a paragraph of HTML;
//   formati_htm      spans of a style of their own, in paragraphs of 100;
//   formati_rtf      changes of format of RTF, in paragraphs of 100;
//   attributo_htm    a style attribute as long as one may be;
//   caratteri_htm    fonts named, each used;
//   caratteri_rtf    fonts of an RTF font table, each used;
//   annidamento_htm  blocks one inside the other;
//   tabelle_htm      tables one inside the other;
//   lavoro_htm       paragraphs of HTML, as many as the work allows;
//   memoria_htm      rules of a style sheet, as many as the memory allows;
// and lavoro_txt, a plain text of long lines as large as the work allows,
// against grande_txt, the largest flat plain text (as many lines as a text
// may have): no flat text of its size is taken. Each bound is some three
// times the ratio measured on this computer while other programs ran on it
// (the flat documents of a few KB, and the tables, take a millisecond or
// two, which the least stir of the machine changes a lot: their bounds are
// wider). At the largest, lavoro_htm, grande_txt and lavoro_txt take 2.5
// to 4.5 seconds there, the others less than 2.
//
// Documents refused, each before its editor is given it, against opening a
// flat document of the same size and kind (the same 660 KB):
//   tabelle       20,000 tables one inside the other (the file that made
//                 the editor overflow its stack);
//   annidate      tables twelve deep, side by side (each nest alone opens;
//                 all together would take more than a minute);
//   elenchi       lists nested 20,000 deep;
//   riquadri      blocks and quotations nested thousands deep;
//   marcatori     a flood of tags never closed;
//   coda          a flat document whose last paragraph is of 262,145
//                 characters (the measure reads the whole file);
//   gruppi_rtf    RTF groups never closed;
//   griglia_rtf   an RTF row of 55,000 cells followed by 66,000 rows (the
//                 reader would make a table of 3.6 billion cells);
//   riga_txt      a plain text of one line;
//   enorme_txt    a file of 129 MB, refused by its size.
// The flat documents of the refusals: HTML of 30,000 short paragraphs, RTF of
// 14,000 paragraphs and plain text of 10,000 lines; the measure of the text
// of grande_txt (the whole check a sane document pays) is set against its
// opening.
// Prints each figure, the "... ratio <n>" lines with their bounds, the peak
// memory of the largest documents taken (bound: the memory's limit and a
// quarter more), and the peak memory the refusals add to a process that
// has a flat document open; returns 1 when a figure passes its bound.
#include "documents/DocumentoZwd.h"
#include "documents/EditorTesto.h"
#include "platform/MisuraTesto.h"
#include "support/TestiOstili.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The size of the refused documents and their flat ones: the file of the
// nested tables that made the editor overflow its stack.
constexpr int kByte = 20000 * 33;

QByteArray Riempi(const QByteArray& pezzo, qsizetype byte = kByte)
{
    QByteArray r;
    r.reserve(byte + pezzo.size());
    while (r.size() + pezzo.size() <= byte)
        r += pezzo;
    return r;
}

using zp::test::Ripeti_pezzo;
QByteArray Tabelle(int livelli)
{
    return QByteArray("<table><tr><td>").repeated(livelli) + "x" + QByteArray("</td></tr></table>").repeated(livelli);
}

// The flat line, paragraphs and RTF paragraph of a letter.
const QByteArray kRigaPiatta = "Riga di testo semplice di una lettera, lunga quanto basta.\r\n";
const QByteArray kParagrafoPiatto = "<p>Paragrafo 12345</p>\n";
const QByteArray kParagrafoLungo =
    "<p>Paragrafo di testo semplice di una lettera, lungo quanto basta per una riga.</p>\n";
const QByteArray kRtfPiatto = "\\pard\\ql {\\plain\\f0\\fs20 Paragrafo 12345}\\par\r\n";

// A flat document of `byte` bytes and the kind of `file` (HTML of a line a
// paragraph, so that one of some MB is still taken).
QByteArray Piatto_di(const QString& file, qsizetype byte)
{
    if (file.endsWith(QLatin1String(".htm")))
        return Riempi(kParagrafoLungo, byte);
    if (file.endsWith(QLatin1String(".rtf")))
        return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + Riempi(kRtfPiatto, byte - 40) + "}";
    return Riempi(kRigaPiatta, byte);
}

struct Documento {
    std::string nome;
    QString file;
    QByteArray dati;
    std::string piatto; // the flat document it is set against
};
using Gruppi = std::initializer_list<const std::vector<Documento>*>;

std::vector<Documento> Ostili()
{
    QByteArray coda = Riempi(kParagrafoPiatto, kByte - 262150);
    coda += "<p>" + QByteArray(262145, 'a') + "</p>";
    return {
        {"tabelle", "tabelle.htm", Tabelle(20000), "piatto_html"},
        {"annidate", "annidate.htm", Riempi(Tabelle(12)), "piatto_html"},
        {"elenchi", "elenchi.htm", Riempi("<ul><li>voce"), "piatto_html"},
        {"riquadri", "riquadri.htm", Riempi("<div>a<blockquote>b"), "piatto_html"},
        {"marcatori", "marcatori.htm", Riempi("<b><font color=red>"), "piatto_html"},
        {"coda", "coda.htm", coda, "piatto_html"},
        {"gruppi_rtf", "gruppi.rtf", "{\\rtf1 " + Riempi("{", kByte - 7), "piatto_rtf"},
        {"griglia_rtf", "griglia.rtf",
         "{\\rtf1 \\trowd\\intbl " + Riempi("\\cell ", kByte / 2) + Riempi("\\row ", kByte / 2 - 30) + "}",
         "piatto_rtf"},
        {"riga_txt", "riga.txt", Riempi("parola"), "piatto_txt"},
        {"enorme_txt", "enorme.txt", QByteArray(), "piatto_txt"},
    };
}

// A document at one limit: `testo(k)` holds k of what the limit counts.
struct AlLimite {
    std::string nome;
    QString file;
    zp::GenereTesto genere;
    std::function<QString(int64_t)> testo;
    int64_t fino;  // more than the limit takes
    double limite; // the bound of its ratio
};

std::vector<AlLimite> Ai_limiti()
{
    using zp::GenereTesto;
    return {
        {"righe_txt", "righe.txt", GenereTesto::Semplice,
         [](int64_t k) { return Ripeti_pezzo(QStringLiteral("a\n"), k - 1) + QStringLiteral("a"); },
         2 * zp::kMassimoRigheTesto, 40},
        {"paragrafo_txt", "paragrafo.txt", GenereTesto::Semplice,
         [](int64_t k) { return Ripeti_pezzo(QStringLiteral("parola "), k / 7 + 1).left(k); },
         2 * zp::kMassimoParagrafoTesto, 5},
        {"senza_spazi_txt", "senza_spazi.txt", GenereTesto::Semplice,
         [](int64_t k) { return QStringLiteral("Codice: ") + QString(k, QLatin1Char('x')); },
         2 * zp::kMassimoSenzaSpaziTesto, 40},
        {"senza_spazi_htm", "senza_spazi.htm", GenereTesto::Html,
         [](int64_t k) {
             return QStringLiteral("<p>Codice: ") + QString(k, QLatin1Char('x')) + QStringLiteral("</p>");
         },
         2 * zp::kMassimoSenzaSpaziTesto, 40},
        {"formati_htm", "formati.htm", GenereTesto::Html,
         zp::test::Span_colorati, 2 * zp::kMassimoFormatiTesto, 5},
        {"formati_rtf", "formati.rtf", GenereTesto::Rtf,
         zp::test::Formati_rtf, 2 * zp::kMassimoFormatiTesto, 5},
        {"attributo_htm", "attributo.htm", GenereTesto::Html,
         [](int64_t k) {
             return QStringLiteral("<p style=\"") + Ripeti_pezzo(QStringLiteral("color:red;"), k / 10 + 1).left(k)
                 + QStringLiteral("\">Testo</p>");
         }, 2 * zp::kMassimoAttributoTesto, 2},
        {"caratteri_htm", "caratteri.htm", GenereTesto::Html,
         [](int64_t k) {
             QString r;
             for (int64_t j = 0; j < k; ++j)
                 r += QStringLiteral("%1<font face=\"Carattere %2\">testo</font> ")
                          .arg(j % 20 == 0 ? QStringLiteral("<p>") : QString())
                          .arg(j);
             return r;
         }, 2 * zp::kMassimoCaratteriTesto, 6},
        {"caratteri_rtf", "caratteri.rtf", GenereTesto::Rtf,
         [](int64_t k) {
             QString r = QStringLiteral("{\\rtf1{\\fonttbl");
             for (int64_t j = 0; j < k; ++j)
                 r += QStringLiteral("{\\f%1\\fnil Carattere %1;}").arg(j);
             r += QStringLiteral("}");
             for (int64_t j = 0; j < k; ++j)
                 r += QStringLiteral("%1\\f%2 testo ").arg(j % 20 == 0 ? QStringLiteral("\\par ") : QString()).arg(j);
             return r + QStringLiteral("}");
         }, 2 * zp::kMassimoCaratteriTesto, 6},
        {"annidamento_htm", "annidamento.htm", GenereTesto::Html,
         [](int64_t k) { return Ripeti_pezzo(QStringLiteral("<div>a"), k) + Ripeti_pezzo(QStringLiteral("</div>"), k); },
         2 * zp::kMassimoAnnidamentoTesto, 10},
        {"tabelle_htm", "tabelle_al_limite.htm", GenereTesto::Html,
         [](int64_t k) {
             return Ripeti_pezzo(QStringLiteral("<table><tr><td>"), k) + QStringLiteral("x")
                 + Ripeti_pezzo(QStringLiteral("</td></tr></table>"), k);
         }, 2 * zp::kMassimoTabelleTesto, 200},
        {"lavoro_htm", "lavoro.htm", GenereTesto::Html,
         [](int64_t k) { return Ripeti_pezzo(QStringLiteral("<p>a</p>\n"), k); }, zp::kMassimoLavoroTesto, 12},
        {"memoria_htm", "memoria.htm", GenereTesto::Html,
         [](int64_t k) {
             return QStringLiteral("<style>") + Ripeti_pezzo(QStringLiteral("p{color:red}"), k)
                 + QStringLiteral("</style><p>a</p>");
         }, zp::kMassimoMemoriaTesto / 1024, 3},
    };
}

// The most of what `testo` counts that the judgement takes, below `fino`.
int64_t Il_piu_preso(const std::function<QString(int64_t)>& testo, zp::GenereTesto genere, int64_t fino)
{
    int64_t passo = 1;
    while (passo * 2 < fino)
        passo *= 2;
    int64_t preso = 1;
    for (; passo > 0; passo /= 2)
        if (preso + passo < fino && zp::Giudica_testo(testo(preso + passo), genere).Accettato())
            preso += passo;
    return preso;
}

// The process's peak memory since the last reset (VmHWM), in KB; the reset
// where the system allows it.
long Picco_kb()
{
    std::ifstream f("/proc/self/status");
    std::string riga;
    while (std::getline(f, riga))
        if (riga.rfind("VmHWM:", 0) == 0)
            return std::stol(riga.substr(6));
    return 0;
}
long Residente_kb()
{
    std::ifstream f("/proc/self/status");
    std::string riga;
    while (std::getline(f, riga))
        if (riga.rfind("VmRSS:", 0) == 0)
            return std::stol(riga.substr(6));
    return 0;
}
bool Azzera_picco()
{
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    f.flush();
    return static_cast<bool>(f);
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    QTemporaryDir dir;
    const QString cartella = prova::CartellaDati(dir);

    // The documents at the limits, the most each limit takes.
    std::vector<Documento> limiti;
    std::vector<double> limiti_bound;
    for (const AlLimite& a : Ai_limiti()) {
        const int64_t k = Il_piu_preso(a.testo, a.genere, a.fino);
        const QByteArray dati = a.testo(k).toUtf8();
        limiti.push_back({a.nome, a.file, dati, "piatto_" + a.nome});
        limiti_bound.push_back(a.limite);
        std::printf("Scrittura, %s at its limit: %lld (%lld KB)\n", a.nome.c_str(), static_cast<long long>(k),
                    static_cast<long long>(dati.size() / 1024));
    }
    std::vector<Documento> piatti_limiti;
    for (const Documento& d : limiti)
        piatti_limiti.push_back({d.piatto, QStringLiteral("piatto_") + d.file, Piatto_di(d.file, d.dati.size()), ""});
    // The largest plain texts: flat, as many lines as a text may have; and
    // of long lines, as large as the work allows.
    const auto grande = [](int64_t k) { return Riempi(kRigaPiatta, k * kRigaPiatta.size()); };
    int64_t righe_grande = 1;
    for (int64_t passo = int64_t(1) << 22; passo > 0; passo /= 2)
        if (zp::Giudica_testo(zp::Testo_da_byte(grande(righe_grande + passo)), zp::GenereTesto::Semplice).Accettato())
            righe_grande += passo;
    const QString riga_lunga = QString(QStringLiteral("parola ")).repeated(200000 / 7) + QStringLiteral("\r\n");
    const auto lungo = [&riga_lunga](int64_t k) { return riga_lunga.repeated(k).toUtf8(); };
    int64_t righe_lungo = 1;
    for (int64_t passo = 1024; passo > 0; passo /= 2)
        if (zp::Giudica_testo(QString::fromUtf8(lungo(righe_lungo + passo)), zp::GenereTesto::Semplice).Accettato())
            righe_lungo += passo;
    const std::vector<Documento> grandi = {{"grande_txt", "grande.txt", grande(righe_grande), ""},
                                           {"lavoro_txt", "lavoro.txt", lungo(righe_lungo), "grande_txt"}};

    const std::vector<Documento> ostili = Ostili();
    const std::vector<Documento> piatti = {
        {"piatto_html", "piatto.htm", Riempi(kParagrafoPiatto), ""},
        {"piatto_rtf", "piatto.rtf", Piatto_di(QStringLiteral("piatto.rtf"), kByte), ""},
        {"piatto_txt", "piatto.txt", Riempi(kRigaPiatta), ""},
    };
    for (const std::vector<Documento>* gruppo : Gruppi{&ostili, &piatti, &grandi, &limiti, &piatti_limiti})
        for (const Documento& d : *gruppo) {
            QFile f(cartella + d.file);
            if (!f.open(QIODevice::WriteOnly) || f.write(d.dati) != d.dati.size()) {
                std::fprintf(stderr, "bench_scrittura: %s could not be written\n", qPrintable(d.file));
                return 1;
            }
        }
    {
        QFile f(cartella + QStringLiteral("enorme.txt"));
        if (!f.open(QIODevice::ReadWrite) || !f.resize(zp::kMassimoDimensioneTesto + 1024 * 1024)) {
            std::fprintf(stderr, "bench_scrittura: enorme.txt could not be made\n");
            return 1;
        }
    }

    // The editor as the window shows it.
    zp::EditorTesto editor;
    editor.resize(900, 700);
    editor.show();
    QApplication::processEvents();

    // Opens the file as "Apri" does, and lays it out to its end; true when
    // the editor took it.
    const auto apri = [&](const QString& file) {
        zp::PaginaDocumento pagina = editor.Pagina();
        zp::EsitoFile esito = zp::EsitoFile::NonCaricato;
        editor.Ricarica([&](QTextDocument& documento) {
            esito = zp::Carica_file_documento(cartella + file, zp::Formato_apertura(file), false, documento, pagina);
            return esito == zp::EsitoFile::Fatto;
        });
        QApplication::processEvents();
        editor.moveCursor(QTextCursor::End);
        editor.ensureCursorVisible();
        QApplication::processEvents();
        editor.viewport()->repaint();
        return esito == zp::EsitoFile::Fatto;
    };

    // The peak memory of the largest documents the limits take, each opened
    // first in an editor of its own, from what the process held before.
    std::vector<std::pair<std::string, double>> picchi;
    for (const std::string& nome : {std::string("memoria_htm"), std::string("lavoro_txt")}) {
        const QString file = nome == "lavoro_txt" ? QStringLiteral("lavoro.txt") : QStringLiteral("memoria.htm");
        zp::EditorTesto proprio;
        proprio.resize(900, 700);
        proprio.show();
        QApplication::processEvents();
#if defined(__GLIBC__)
        malloc_trim(0); // what the process freed is given back: it is no room the document takes
#endif
        const long prima = Residente_kb();
        if (!Azzera_picco())
            break;
        zp::PaginaDocumento pagina = proprio.Pagina();
        proprio.Ricarica([&](QTextDocument& documento) {
            return zp::Carica_file_documento(cartella + file, zp::Formato_apertura(file), false, documento, pagina)
                == zp::EsitoFile::Fatto;
        });
        proprio.moveCursor(QTextCursor::End);
        QApplication::processEvents();
        picchi.push_back({nome, double(Picco_kb() - prima) / 1024.0});
    }

    // Every document is what it is meant to be: the flat ones and those at
    // the limits open, the hostile ones are refused.
    bool giusti = true;
    for (const std::vector<Documento>* gruppo : Gruppi{&piatti, &piatti_limiti, &limiti, &grandi})
        for (const Documento& d : *gruppo)
            if (!apri(d.file)) {
                std::printf("Scrittura, the document %s was not opened\n", d.nome.c_str());
                giusti = false;
            }
    // A flat document open, as the user has it: the refusals add nothing.
    apri(piatti.front().file);
    const long dopo_piatti = Residente_kb();
    const bool azzerato = Azzera_picco();
    for (const Documento& d : ostili)
        if (apri(d.file)) {
            std::printf("Scrittura, the hostile document %s was opened\n", d.nome.c_str());
            giusti = false;
        }
    const double aggiunti_mb = azzerato ? double(Picco_kb() - dopo_piatti) / 1024.0 : 0;
    if (!giusti)
        return 1;

    const auto misura = [&](const QString& file) {
        return [&apri, file](benchmark::State& stato) {
            for (auto _ : stato)
                benchmark::DoNotOptimize(apri(file));
        };
    };
    std::vector<prova::Misura> rifiuti;
    for (const Documento& d : ostili)
        rifiuti.push_back({d.nome, misura(d.file)});
    std::vector<prova::Misura> aperture;
    for (const std::vector<Documento>* gruppo : Gruppi{&piatti, &piatti_limiti, &limiti, &grandi})
        for (const Documento& d : *gruppo)
            aperture.push_back({d.nome, misura(d.file)});
    // The measure of the largest flat text alone.
    const QString testo_grande = zp::Testo_da_byte(grandi.front().dati);
    aperture.push_back({"misura_grande_txt", [&testo_grande](benchmark::State& stato) {
                            for (auto _ : stato)
                                benchmark::DoNotOptimize(
                                    zp::Giudica_testo(testo_grande, zp::GenereTesto::Semplice).Accettato());
                        }});
    // An opening takes up to a second or two: a few runs; a refusal as many
    // as the library finds steady.
    prova::Registra(aperture, {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 3});
    prova::Registra(rifiuti, {.iterazioni = 0, .riscaldamento = 0.05, .ripetizioni = 3});
    auto tempi = prova::Esegui(argc, argv);

    for (const std::vector<Documento>* gruppo : Gruppi{&piatti, &piatti_limiti, &limiti, &grandi})
        for (const Documento& d : *gruppo)
            std::printf("Scrittura, %s (%lld KB) opened and laid out to its end in %.0f ms\n", d.nome.c_str(),
                        static_cast<long long>(d.dati.size() / 1024), tempi[d.nome]);
    std::printf("Scrittura, the measure of grande_txt alone: %.0f ms\n", tempi["misura_grande_txt"]);
    // A document at a limit against a flat one of its size and kind.
    for (size_t i = 0; i < limiti.size(); ++i)
        prova::StampaRapporto("Scrittura, the document " + limiti[i].nome + " at its limit, against " + limiti[i].piatto
                                  + " of the same size",
                              tempi[limiti[i].nome], tempi[limiti[i].piatto], limiti_bound[i]);
    prova::StampaRapporto("Scrittura, the plain text lavoro_txt of long lines at the work's limit, against the largest "
                          "flat text grande_txt",
                          tempi["lavoro_txt"], tempi["grande_txt"], 2);
    // The check is one pass over the text, which the opening itself reads
    // several times over (decoding, paragraphs, layout).
    prova::StampaRapporto("Scrittura, the measure of the largest flat plain text, against its opening",
                          tempi["misura_grande_txt"], tempi["grande_txt"], 0.25);
    for (const Documento& d : ostili)
        prova::StampaRapporto("Scrittura, the hostile document " + d.nome + " refused, against opening " + d.piatto
                                  + " of the same size",
                              tempi[d.nome], tempi[d.piatto], 1);
    // The memory is no matter of the machine's speed: absolute bounds. The
    // largest documents the limits take hold no more than the memory's
    // limit, with a quarter more for Qt's caches.
    bool memoria_oltre = false;
    const double kMassimoPiccoMb = double(zp::kMassimoMemoriaTesto) / (1024 * 1024) * 1.25;
    for (const auto& [nome, mb] : picchi) {
        std::printf("Scrittura, peak memory of opening %s: %.0f MB (bound %.0f MB)\n", nome.c_str(), mb, kMassimoPiccoMb);
        if (mb > kMassimoPiccoMb) {
            std::printf("Scrittura, peak memory of %s: over its bound\n", nome.c_str());
            memoria_oltre = true;
        }
    }
    constexpr double kMassimiMb = 32;
    std::printf("Scrittura, peak memory the refusals add to the flat openings: %.1f MB (bound %g MB)\n", aggiunti_mb,
                kMassimiMb);
    if (aggiunti_mb > kMassimiMb) {
        std::printf("Scrittura, peak memory: over its bound\n");
        memoria_oltre = true;
    }
    std::fflush(stdout);
    return prova::EsitoLimiti() != 0 || memoria_oltre ? 1 : 0;
}
