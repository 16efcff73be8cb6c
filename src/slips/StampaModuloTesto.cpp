#include "slips/StampaModuloTesto.h"

#include "output/ANTEP.h"
#include "slips/RigaModulo.h"
#include "storage/QRB1.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace zp {

namespace {

constexpr double kTwipsPerMm = 56.7;
// The printable area starts this far from the sheet's top and left edges.
constexpr double kMargineStampabile = 5.0;
constexpr double kTolleranza = 0.01;

} // namespace

int AltezzaModuloContinuo(double lunghezza_cm)
{
    const double twips = lunghezza_cm * 567.0;
    if (!std::isfinite(twips) || twips <= 0)
        return 0;
    return static_cast<int>(std::nearbyint(std::min(twips, 2.0e9)));
}

StampanteModuloTesto::StampanteModuloTesto(const DatiModulo& modulo)
{
    documento_.impostaMargineAlto(QStringLiteral("%1mm").arg(kMargineStampabile));
    documento_.impostaMargineSinistro(QStringLiteral("%1mm").arg(kMargineStampabile));
    documento_.impostaMargineDestro(QStringLiteral("0mm"));
    documento_.impostaMargineBasso(QStringLiteral("0mm"));
    documento_.impostaOrientamento(modulo.orientamento == OrientamentoModulo_Orizzontale ? 1 : 0);
    if (modulo.tipo_carta == TipoCarta_ModuloContinuo && AltezzaModuloContinuo(modulo.lunghezza_cm) > 0) {
        altezza_twips_ = AltezzaModuloContinuo(modulo.lunghezza_cm);
        larghezza_twips_ = kLarghezzaModuloContinuo;
        documento_.impostaFoglio(QSizeF(larghezza_twips_ / kTwipsPerMm, altezza_twips_ / kTwipsPerMm));
    } else {
        const QSizeF foglio = documento_.dimensioneFoglio();
        altezza_twips_ = static_cast<int>(std::lround(foglio.height() * kTwipsPerMm));
        larghezza_twips_ = static_cast<int>(std::lround(foglio.width() * kTwipsPerMm));
    }
    // The form goes straight to the printer; a print that does not go
    // through is reported.
    documento_.impostaStampaAllaFine(
        [](const DocumentoStampa& d) { return Stampa_documento_segnalata(d) == EsitoStampa::Stampato; });
    if (!carattere_stampa.isEmpty())
        documento_.impostaCarattere(carattere_stampa);
    if (dimensione_carattere > 0)
        documento_.impostaDimensione(dimensione_carattere);
}

void StampanteModuloTesto::Inizia()
{
    documento_.iniziaDocumento();
    y_ = documento_.margineAlto();
    pagina_vuota_ = true;
    pagina_pendente_ = false;
}

void StampanteModuloTesto::Riga(const QString& testo, double dimensione, bool grassetto)
{
    if (!documento_.inCorso()) {
        Inizia();
    } else if (pagina_pendente_) {
        documento_.nuovaPagina();
        y_ = documento_.margineAlto();
        pagina_vuota_ = true;
    }
    pagina_pendente_ = false;
    if (dimensione > 0)
        documento_.impostaDimensione(dimensione);
    documento_.impostaGrassetto(grassetto);
    const double altezza = documento_.altezzaRiga();
    if (!pagina_vuota_ && y_ + altezza > documento_.dimensioneFoglio().height() + kTolleranza) {
        documento_.nuovaPagina();
        y_ = documento_.margineAlto();
    }
    // An empty line is written too, so that the page holds one text for
    // every line printed.
    documento_.testo(documento_.margineSinistro(), y_, testo);
    y_ += altezza;
    pagina_vuota_ = false;
}

void StampanteModuloTesto::NuovaPagina()
{
    // The page starts with its first line, so that a new page asked after
    // the last copy leaves no empty page at the end of the document.
    if (documento_.inCorso())
        pagina_pendente_ = true;
}

bool StampanteModuloTesto::FineDocumento()
{
    if (!documento_.inCorso())
        return true;
    pagina_pendente_ = false;
    return documento_.fineDocumento();
}

void StampanteModuloTesto::Copia(const DatiModulo& modulo,
                                 const std::function<QStringList(int riga, const QString& testo)>& componi)
{
    const int righe = std::clamp<int>(modulo.righe, 0, static_cast<int>(modulo.righe_testo.size()) - 1);
    for (int i = 1; i <= righe; ++i) {
        const auto k = static_cast<size_t>(i);
        const QStringList stampate = componi(i, TestoRigaModulo(modulo, i));
        for (const QString& r : stampate)
            Riga(r, modulo.dimensioni_riga[k], modulo.grassetto_riga[k] == 1);
    }
}

} // namespace zp
