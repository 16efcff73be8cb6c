// Address labels on the most hostile layouts found, against the print of
// the same number of labels on a plain sheet (3 columns by 8 rows of
// 70 x 37 mm, 10 points): each laid on sheets and drawn as the window does,
// the preview as a picture at 72 dpi, a print as a PDF at 600 dpi made in
// memory.
//   anteprima       the preview of every hostile layout in turn: grids of up
//                   to 2,147,483,647 columns and rows, labels of no size,
//                   of 0.01 mm or of a million millimetres, negative, past
//                   the sheet, sheets of no height or of 1e300 mm, values
//                   that are no number, the smallest font and the longest
//                   free lines;
//   stampa_fitta    20,000 labels of five 60-character lines in a 1-point
//                   font, 10 x 7 mm, 20 x 40 on a sheet: every character is
//                   drawn;
//   stampa_minuta   20,000 labels of 0.01 mm, 999 x 999 on a sheet;
//   una_per_foglio  5,000 labels of five 60-character lines in a 1-point
//                   font, each alone on its sheet, against 5,000 plain
//                   labels alone on their sheets (the pages cost the most).
// Prints each figure, the "... ratio <n>" lines with their bounds, and the
// peak memory the hostile layouts add to a process that has printed the
// plain sheet; returns 1 when a figure passes its bound.
#include "documents/Etichette.h"

#include <benchmark/benchmark.h>
#include "MisureComuni.h"

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kEtichette = 20000;
constexpr int kFogliSingoli = 5000;

zp::LayoutEtichette Piano(int colonne, int righe, double larghezza, double altezza)
{
    zp::LayoutEtichette l;
    l.colonne = colonne;
    l.righe = righe;
    l.larghezza_mm = larghezza;
    l.altezza_mm = altezza;
    l.righe_libere = {QStringLiteral("Rossi Mario"), QStringLiteral("Via Roma 1"), QStringLiteral("10100 Torino TO"),
                      QString(), QString()};
    return l;
}

// The longest free lines the window takes, in the smallest font.
zp::LayoutEtichette Fitto(zp::LayoutEtichette l)
{
    l.carattere.dimensione = 1;
    for (size_t i = 0; i < l.righe_libere.size(); ++i)
        l.righe_libere[i] = QString(zp::kLunghezzaRigaLibera, QLatin1Char(char('a' + i)));
    return l;
}

std::vector<zp::LayoutEtichette> Ostili()
{
    const int molte = std::numeric_limits<int>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<zp::LayoutEtichette> ostili;
    // The slip of the keyboard: 123456789 columns, 12345 rows, labels a
    // kilometre wide and of negative height, margins 7.5 and none.
    zp::LayoutEtichette l = Piano(123456789, 12345, 1234567.891, -5);
    l.margine_sn_mm = 7.5;
    ostili.push_back(l);
    ostili.push_back(Fitto(Piano(molte, molte, 0.0001, 0.0001)));
    ostili.push_back(Fitto(Piano(999, 999, 0.01, 0.01)));
    ostili.push_back(Fitto(Piano(molte, molte, 0, 0)));
    l = Fitto(Piano(molte, molte, 10, 7));
    l.tipo_foglio = 4;
    l.altezza_foglio_mm = 1e300;
    ostili.push_back(l);
    l = Piano(molte, molte, nan, nan);
    l.margine_sn_mm = l.margine_alto_mm = nan;
    l.tipo_foglio = 4;
    l.altezza_foglio_mm = nan;
    ostili.push_back(l);
    l = Piano(molte, molte, 70, 37);
    l.margine_sn_mm = l.margine_alto_mm = -1e300;
    ostili.push_back(l);
    l = Fitto(Piano(1, 1, 999.99, 999.99));
    l.tipo_foglio = 4;
    l.altezza_foglio_mm = 999.99;
    ostili.push_back(l);
    return ostili;
}

QStringList Testi(const zp::LayoutEtichette& l, int quante)
{
    QStringList testi;
    const QString t = zp::Etichetta_libera(l);
    for (int i = 0; i < quante; ++i)
        testi << t;
    return testi;
}

// The labels laid and printed as the window does, to a PDF in memory;
// returns its size.
qint64 Stampa(const zp::LayoutEtichette& l, const QStringList& testi)
{
    zp::FogliEtichette fogli;
    zp::Disponi_etichette(fogli, l, testi);
    QBuffer memoria;
    memoria.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&memoria);
    pdf.setResolution(600);
    fogli.Stampa(pdf, 210.0);
    return memoria.size();
}

qint64 Anteprime(const std::vector<zp::LayoutEtichette>& ostili)
{
    qint64 pixel = 0;
    for (const zp::LayoutEtichette& l : ostili) {
        zp::FogliEtichette anteprima;
        zp::Anteprima_etichette(anteprima, l);
        const QImage immagine = anteprima.Immagine(0, 72.0);
        pixel += qint64(immagine.width()) * immagine.height();
    }
    return pixel;
}

} // namespace

int main(int argc, char** argv)
{
    prova::ApplicazioneFinestre app(argc, argv);
    const zp::LayoutEtichette piano = Piano(3, 8, 70, 37);
    const zp::LayoutEtichette fitta = Fitto(Piano(20, 40, 10, 7));
    const zp::LayoutEtichette minuta = Fitto(Piano(999, 999, 0.01, 0.01));
    const zp::LayoutEtichette singola = Piano(1, 1, 200, 290);
    const zp::LayoutEtichette singola_fitta = Fitto(singola);
    const std::vector<zp::LayoutEtichette> ostili = Ostili();
    const QStringList testi_piano = Testi(piano, kEtichette);
    const QStringList testi_fitti = Testi(fitta, kEtichette);
    const QStringList singoli = Testi(singola, kFogliSingoli);
    const QStringList singoli_fitti = Testi(singola_fitta, kFogliSingoli);

    // The peak memory: the plain print first, then every hostile layout once.
    Stampa(piano, testi_piano);
    const long dopo_piano = prova::PiccoMemoriaKb();
    Anteprime(ostili);
    Stampa(fitta, testi_fitti);
    Stampa(minuta, testi_fitti);
    Stampa(singola_fitta, singoli_fitti);
    const double aggiunti_mb = double(prova::PiccoMemoriaKb() - dopo_piano) / 1024.0;

    const auto misura = [](std::function<qint64()> lavoro) {
        return [lavoro](benchmark::State& stato) {
            for (auto _ : stato)
                benchmark::DoNotOptimize(lavoro());
        };
    };
    auto tempi = prova::MisuraTempi(
        argc, argv,
        {{"piano", misura([&] { return Stampa(piano, testi_piano); })},
         {"anteprima", misura([&] { return Anteprime(ostili); })},
         {"stampa_fitta", misura([&] { return Stampa(fitta, testi_fitti); })},
         {"stampa_minuta", misura([&] { return Stampa(minuta, testi_fitti); })},
         {"singole", misura([&] { return Stampa(singola, singoli); })},
         {"una_per_foglio", misura([&] { return Stampa(singola_fitta, singoli_fitti); })}},
        {.iterazioni = 1, .riscaldamento = 0.05, .ripetizioni = 3}, true);
    const std::string n = std::to_string(kEtichette);
    prova::StampaRapporto("Etichette, the preview of " + std::to_string(ostili.size())
                              + " hostile layouts, against a print of " + n + " labels on 3 x 8 sheets",
                          tempi["anteprima"], tempi["piano"], 1);
    prova::StampaRapporto("Etichette, " + n + " labels of 300 characters at 1 point on 20 x 40 sheets, against "
                              + n + " on 3 x 8 sheets",
                          tempi["stampa_fitta"], tempi["piano"], 15);
    prova::StampaRapporto("Etichette, " + n + " labels of 0.01 mm on 999 x 999 sheets, against " + n
                              + " on 3 x 8 sheets",
                          tempi["stampa_minuta"], tempi["piano"], 3);
    prova::StampaRapporto("Etichette, " + std::to_string(kFogliSingoli)
                              + " labels of 300 characters at 1 point one a sheet, against as many plain ones",
                          tempi["una_per_foglio"], tempi["singole"], 8);
    // The memory is no matter of the machine's speed: an absolute bound.
    constexpr double kMassimiMb = 128;
    std::printf("Etichette, peak memory the hostile layouts add to the plain print: %.1f MB (bound %g MB)\n",
                aggiunti_mb, kMassimiMb);
    const bool memoria_oltre = aggiunti_mb > kMassimiMb;
    if (memoria_oltre)
        std::printf("Etichette, peak memory: over its bound\n");
    std::fflush(stdout);
    return prova::EsitoLimiti() != 0 || memoria_oltre ? 1 : 0;
}
