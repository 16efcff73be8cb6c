// Text-grid print forms printed straight to the printer, without preview:
// the form's lines one below the other, each in its own font size and bold,
// once per copy.
#pragma once

#include "platform/StampaDocumento.h"
#include "storage/records/DatiModulo.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zp {

// Width of the page of a continuous form, twips.
inline constexpr int kLarghezzaModuloContinuo = 20000;

// The page height of a continuous form: lunghezza_cm x 567 twips, to the
// nearest whole number (a half to the even one). 12 cm -> 6804.
int AltezzaModuloContinuo(double lunghezza_cm);

// The printer set up for a form: a continuous form (tipo_carta 2) gets a
// page of AltezzaModuloContinuo(lunghezza_cm) by 20000 twips, a single
// sheet keeps the printer's paper in the form's orientation (1 portrait, 2
// landscape); the font is carattere_stampa at dimensione_carattere. Lines
// are written from the top-left corner of the printable area, each below
// the previous one in its own size, never wrapped nor cut; a line that
// does not fit above the bottom of the page goes to the next page.
class StampanteModuloTesto {
public:
    explicit StampanteModuloTesto(const DatiModulo& modulo);

    // The page, twips.
    int altezzaTwips() const { return altezza_twips_; }
    int larghezzaTwips() const { return larghezza_twips_; }

    // Prints one line in the size (points) and bold given.
    void Riga(const QString& testo, double dimensione, bool grassetto);
    // Starts a new page.
    void NuovaPagina();
    // Ends the document, which goes to the printer; the next line starts a
    // new one. Returns whether it was printed (true when nothing was
    // started).
    bool FineDocumento();
    bool InCorso() const { return documento_.inCorso(); }

    // One copy of the form: for each template line i from 1 to righe, the
    // printed lines `componi` gives for it (usually one; none, or several
    // for the line of a person's due dates), in the line's size and bold.
    void Copia(const DatiModulo& modulo, const std::function<QStringList(int riga, const QString& testo)>& componi);

    const DocumentoStampa& documento() const { return documento_; }

private:
    void Inizia();

    DocumentoStampa documento_;
    int altezza_twips_ = 0;
    int larghezza_twips_ = 0;
    double y_ = 0;
    bool pagina_vuota_ = true;
    bool pagina_pendente_ = false;
};

} // namespace zp
