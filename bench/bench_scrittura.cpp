// The word processor opening hostile documents, each refused before its
// editor is given it, against opening a flat document of the same size and
// kind (the same 660 KB), each file read from the disk and loaded into a
// shown editor as "Apri" does:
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
// The flat documents: HTML of 30,000 paragraphs, RTF of 14,000 paragraphs
// and plain text of 10,000 lines; their opening times are printed too, and
// that of the largest plain text the editor takes, 100 MB in 1.6 million
// lines, against which the measure of its text (the whole check a sane
// document pays) is set.
// Prints each figure, the "... ratio <n>" lines with their bounds, and the
// peak memory the refusals add to a process that has opened the flat
// documents; returns 1 when a figure passes its bound.
#include "documents/DocumentoZwd.h"
#include "documents/EditorTesto.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The size of every document but the largest: the file of the nested
// tables that made the editor overflow its stack.
constexpr int kByte = 20000 * 33;

QByteArray Riempi(const QByteArray& pezzo, int byte = kByte)
{
    QByteArray r;
    r.reserve(byte + pezzo.size());
    while (r.size() + pezzo.size() <= byte)
        r += pezzo;
    return r;
}

QByteArray Tabelle(int livelli)
{
    return QByteArray("<table><tr><td>").repeated(livelli) + "x" + QByteArray("</td></tr></table>").repeated(livelli);
}

struct Documento {
    std::string nome;
    QString file;
    QByteArray dati;
    std::string piatto; // the flat document of its kind
};

std::vector<Documento> Ostili()
{
    QByteArray coda = Riempi("<p>Paragrafo 12345</p>\n", kByte - 262150);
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
        {"riga_txt", "riga.txt", Riempi("parola "), "piatto_txt"},
        {"enorme_txt", "enorme.txt", QByteArray(), "piatto_txt"},
    };
}

std::vector<Documento> Piatti()
{
    return {
        {"piatto_html", "piatto.htm", Riempi("<p>Paragrafo 12345</p>\n"), ""},
        {"piatto_rtf", "piatto.rtf",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + Riempi("\\pard\\ql {\\plain\\f0\\fs20 Paragrafo 12345}\\par\r\n", kByte - 40)
             + "}",
         ""},
        {"piatto_txt", "piatto.txt", Riempi("Riga di testo semplice di una lettera, lunga quanto basta.\r\n"), ""},
    };
}

int16_t Formato(const QString& file)
{
    return zp::Formato_apertura(file);
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    QTemporaryDir dir;
    const QString cartella = prova::CartellaDati(dir);
    const std::vector<Documento> ostili = Ostili();
    const std::vector<Documento> piatti = Piatti();
    const std::vector<Documento> grandi = {
        {"grande_txt", "grande.txt",
         Riempi("Riga di testo semplice di una lettera, lunga quanto basta.\r\n", 100 * 1000 * 1000), ""}};
    for (const std::vector<Documento>* gruppo : {&ostili, &piatti, &grandi})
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

    // Opens the file as "Apri" does; true when the editor took it.
    const auto apri = [&](const QString& file) {
        zp::PaginaDocumento pagina = editor.Pagina();
        const zp::EsitoFile esito =
            zp::Carica_file_documento(cartella + file, Formato(file), false, *editor.document(), pagina);
        QApplication::processEvents();
        return esito == zp::EsitoFile::Fatto;
    };

    // Every document is what it is meant to be: the flat ones open, the
    // hostile ones are refused.
    bool giusti = true;
    for (const Documento& d : piatti)
        if (!apri(d.file)) {
            std::printf("Scrittura, the flat document %s was not opened\n", d.nome.c_str());
            giusti = false;
        }
    const long dopo_piatti = prova::PiccoMemoriaKb();
    for (const Documento& d : ostili)
        if (apri(d.file)) {
            std::printf("Scrittura, the hostile document %s was opened\n", d.nome.c_str());
            giusti = false;
        }
    const double aggiunti_mb = double(prova::PiccoMemoriaKb() - dopo_piatti) / 1024.0;
    if (!apri(grandi.front().file)) {
        std::printf("Scrittura, the largest plain text was not opened\n");
        giusti = false;
    }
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
    for (const Documento& d : piatti)
        aperture.push_back({d.nome, misura(d.file)});
    // The largest text: its opening, and the measure of its text alone.
    const QString grande = zp::Testo_da_byte(grandi.front().dati);
    const std::vector<prova::Misura> misure_grandi = {
        {"grande_txt", misura(grandi.front().file)},
        {"misura_grande_txt",
         [&grande](benchmark::State& stato) {
             for (auto _ : stato)
                 benchmark::DoNotOptimize(zp::Giudica_testo(grande, zp::GenereTesto::Semplice).Accettato());
         }},
    };
    // A flat opening takes a good part of a second: a few runs; a refusal
    // as many as the library finds steady.
    prova::Registra(aperture, {.iterazioni = 2, .riscaldamento = 0.05, .ripetizioni = 3});
    prova::Registra(rifiuti, {.iterazioni = 0, .riscaldamento = 0.05, .ripetizioni = 3});
    prova::Registra(misure_grandi, {.iterazioni = 1, .riscaldamento = 0, .ripetizioni = 2});
    auto tempi = prova::Esegui(argc, argv);

    for (const std::vector<Documento>* gruppo : {&piatti, &grandi})
        for (const Documento& d : *gruppo)
            std::printf("Scrittura, %s (%lld KB) opened in %.0f ms\n", d.nome.c_str(),
                        static_cast<long long>(d.dati.size() / 1024), tempi[d.nome]);
    std::printf("Scrittura, the measure of grande_txt alone: %.0f ms\n", tempi["misura_grande_txt"]);
    // The check is one pass over the text, which the opening itself reads
    // several times over (decoding, paragraphs, layout).
    prova::StampaRapporto("Scrittura, the measure of a plain text of 100 MB, against its opening",
                          tempi["misura_grande_txt"], tempi["grande_txt"], 0.25);
    for (const Documento& d : ostili)
        prova::StampaRapporto("Scrittura, the hostile document " + d.nome + " refused, against opening " + d.piatto
                                  + " of the same size",
                              tempi[d.nome], tempi[d.piatto], 1);
    // The memory is no matter of the machine's speed: an absolute bound.
    constexpr double kMassimiMb = 32;
    std::printf("Scrittura, peak memory the refusals add to the flat openings: %.1f MB (bound %g MB)\n", aggiunti_mb,
                kMassimiMb);
    const bool memoria_oltre = aggiunti_mb > kMassimiMb;
    if (memoria_oltre)
        std::printf("Scrittura, peak memory: over its bound\n");
    std::fflush(stdout);
    return prova::EsitoLimiti() != 0 || memoria_oltre ? 1 : 0;
}
