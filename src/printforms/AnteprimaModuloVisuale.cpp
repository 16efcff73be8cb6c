/*
 * Turns a form model into a preview in two steps: PianificaAnteprima copies what is needed from
 * the model and the code catalogue into a plan of plain data, and DisegnaAnteprima puts that plan
 * into a print document. Positions and sizes pass between the two as text, written by
 * MisuraTestoCm and read back by MmDaMisura, so what is drawn is already rounded to a tenth of a
 * centimetre. The order of the tables in the plan matters, because one with no border value is
 * drawn with the borders left by the tables before it.
 */
#include "printforms/AnteprimaModuloVisuale.h"

#include "platform/Currency.h"
#include "platform/FileSpeciali.h"

#include <QImage>
#include <cmath>

namespace zp {

QString MisuraTestoCm(double cm)
{
    // Infinities, NaN and anything beyond a million centimetres become 0 before they reach
    // Currency, and come out as "00.0cm".
    if (!std::isfinite(cm) || std::abs(cm) > 1e6)
        cm = 0;
    // The sign is taken from the rounded value and put on last: -3.25 rounds to -3.3, then becomes
    // "3.3", "03.3" and "-03.3cm". A value such as -0.04 rounds to zero and gives "00.0cm" without
    // a minus.
    const double arrotondato = Currency(cm).roundHalfAwayFromZero(1).toDouble();
    QString testo = QString::number(std::abs(arrotondato), 'f', 1);
    if (testo.indexOf(QLatin1Char('.')) < 2)
        testo.prepend(QLatin1Char('0'));
    if (arrotondato < 0)
        testo.prepend(QLatin1Char('-'));
    return testo + QStringLiteral("cm");
}

// Names must match exactly, letter case included. An unknown name differs from "Nessuno": it makes
// DisegnaAnteprima go on with the borders already in force, while "Nessuno" switches them off for
// this table and for later ones without a value.
std::optional<BordiTabella> BordiCampoPiano(const std::string& b)
{
    if (b == "Nessuno")
        return BordiTabella::Nessuno;
    if (b == "Tutti")
        return BordiTabella::Tutti;
    if (b == "In basso")
        return BordiTabella::InBasso;
    if (b == "In alto")
        return BordiTabella::InAlto;
    if (b == "In alto/basso")
        return BordiTabella::InAltoBasso;
    return std::nullopt;
}

// The block has its own set of names: "Righe" means nothing for a box, and "In alto" here gives no
// value, so the block would take the borders last used by a box.
std::optional<BordiTabella> BordiBloccoPiano(const std::string& b)
{
    if (b == "Nessuno")
        return BordiTabella::Nessuno;
    if (b == "Tutti")
        return BordiTabella::Tutti;
    if (b == "Righe")
        return BordiTabella::CorniceRighe;
    if (b == "Colonne")
        return BordiTabella::CorniceColonne;
    return std::nullopt;
}

namespace {

// "Giustif." counts only for a column of the block; in a box it falls through to Nessuno, which
// AllineamentoDisegno then places on the left.
AllineamentoPiano AllineamentoDelPiano(const std::string& a, bool colonna)
{
    if (a == "Sinistra")
        return AllineamentoPiano::Sinistra;
    if (a == "Destra")
        return AllineamentoPiano::Destra;
    if (a == "Centro")
        return AllineamentoPiano::Centro;
    if (a == "Giustif." && colonna)
        return AllineamentoPiano::Giustificato;
    return AllineamentoPiano::Nessuno;
}

// Codes mode returns the stored text untouched, leading blank included. Filled mode needs the
// number inside it: " [03]" has length 5 in the catalogue and becomes "*****".
QString TestoDelCodice(const std::string& codice, const CatalogoVisuale& catalogo, ModoAnteprima modo)
{
    if (modo == ModoAnteprima::Codici)
        return QString::fromStdString(codice);
    const int n = NumeroDaCodiceMemorizzato(codice);
    if (n < 0)
        return QString();
    return QString(catalogo.LunghezzaDi(codice), QLatin1Char('*'));
}

AllineamentoStampa AllineamentoDisegno(AllineamentoPiano a)
{
    switch (a) {
    case AllineamentoPiano::Destra:
        return AllineamentoStampa::Destra;
    case AllineamentoPiano::Centro:
        return AllineamentoStampa::Centro;
    default:
        // Justified lines begin on the left; no alignment is the surface's
        // default, left.
        return AllineamentoStampa::Sinistra;
    }
}

// A measure that cannot be read counts as 0 mm, so drawing goes on with the table at the edge or
// the column at zero width.
double MmDaMisura(const QString& misura)
{
    return MisuraInMm(misura).value_or(0.0);
}

} // namespace

PianoAnteprima PianificaAnteprima(const ModelloVisuale& m, const CatalogoVisuale& catalogo, ModoAnteprima modo,
                                  const QString& cartella_immagini)
{
    PianoAnteprima piano;
    // Boxes and columns are numbered from 1 in the model, so slot 0 of its arrays is not read.
    for (int i = 1; i <= ModelloVisuale::kCampi; ++i) {
        const CampoVisuale& c = m.campi[static_cast<size_t>(i)];
        if (c.definito != 1)
            continue;
        TabellaPiano t;
        t.posizione_y = MisuraTestoCm(c.y);
        t.rientro = MisuraTestoCm(c.x);
        t.larghezze = {MisuraTestoCm(c.larghezza)};
        // Height 0 in the model means no fixed height: it travels as "-1", which DisegnaAnteprima
        // recognises before trying to read a measure. The test is on the unrounded value, so 0.04
        // is written as "00.0cm" instead.
        t.altezza_riga = c.altezza == 0 ? QStringLiteral("-1") : MisuraTestoCm(c.altezza);
        t.bordi = BordiCampoPiano(c.bordi);
        t.colore_penna = c.colore_bordo;
        StileColonnaPiano s;
        s.carattere = QString::fromStdString(c.carattere);
        s.dimensione = QString::fromStdString(c.dimensione);
        s.grassetto = c.grassetto == 1;
        s.sottolineato = c.sottolineato == 1;
        s.corsivo = c.corsivo == 1;
        s.colore_testo = c.colore_carattere;
        s.allineamento = AllineamentoDelPiano(c.allineamento, false);
        s.colore_sfondo = c.colore_sfondo;
        if (c.immagine == 1 && !c.file_immagine.empty())
            s.immagine = cartella_immagini + QString::fromStdString(c.file_immagine);
        t.stili = {s};
        QString testo;
        // Kind 2 is fixed text, the same in both modes; kind 1 is a field code; with any other
        // kind the box stays empty but is still drawn.
        if (c.tipo_contenuto == 2)
            testo = QString::fromStdString(c.testo);
        else if (c.tipo_contenuto == 1)
            testo = TestoDelCodice(c.codice, catalogo, modo);
        t.testi = {{testo}};
        piano.tabelle.push_back(std::move(t));
    }

    TabellaPiano b;
    // Negative counts become 0, and the columns stop at kColonne because the loop below uses the
    // count to index m.colonne.
    b.righe = std::max(InteroBlocco(m.testata.righe), 0);
    b.colonne = std::clamp(InteroBlocco(m.testata.colonne), 0, ModelloVisuale::kColonne);
    b.posizione_y = MisuraTestoCm(m.testata.y);
    b.rientro = MisuraTestoCm(m.testata.x);
    b.bordi = BordiBloccoPiano(m.testata.bordi);
    b.colore_penna = m.testata.colore_bordo;
    // The whole grid is sized before the columns are filled, since the loop writes cells by index.
    // The block's altezza_riga stays empty, so no row height is set for it when drawing.
    b.testi.assign(static_cast<size_t>(b.righe), std::vector<QString>(static_cast<size_t>(b.colonne)));
    for (int col = 1; col <= b.colonne; ++col) {
        const ColonnaVisuale& c = m.colonne[static_cast<size_t>(col)];
        b.larghezze.push_back(MisuraTestoCm(c.larghezza));
        StileColonnaPiano s;
        s.carattere = QString::fromStdString(c.carattere);
        s.dimensione = QString::fromStdString(c.dimensione);
        s.grassetto = c.grassetto == 1;
        s.sottolineato = c.sottolineato == 1;
        s.corsivo = c.corsivo == 1;
        s.colore_testo = c.colore_carattere;
        s.allineamento = AllineamentoDelPiano(c.allineamento, true);
        s.colore_sfondo = c.colore;
        b.stili.push_back(s);
        QString testo;
        if (c.tipo_contenuto == 2)
            testo = QString::fromStdString(c.testo);
        else if (c.tipo_contenuto == 1)
            testo = TestoDelCodice(c.codice, catalogo, modo);
        // Codes mode shows the column's content in its first row only.
        const int ultime = modo == ModoAnteprima::Codici ? std::min(b.righe, 1) : b.righe;
        for (int r = 0; r < ultime; ++r)
            b.testi[static_cast<size_t>(r)][static_cast<size_t>(col - 1)] = testo;
    }
    // The block goes in even with no rows or columns; DisegnaAnteprima passes over it then.
    piano.tabelle.push_back(std::move(b));
    return piano;
}

void DisegnaAnteprima(DocumentoStampa& d, const PianoAnteprima& piano)
{
    // With all margins at zero, the positions in the plan can be used as distances from the corner
    // of the sheet.
    d.impostaAnteprima(true);
    d.impostaMargineAlto(QStringLiteral("0mm"));
    d.impostaMargineSinistro(QStringLiteral("0mm"));
    d.impostaMargineDestro(QStringLiteral("0mm"));
    d.impostaMargineBasso(QStringLiteral("0mm"));
    d.impostaOrientamento(0);
    d.iniziaDocumento();
    // Lives outside the loop so that a table without a border value repeats the last one given.
    // With none given yet, there are no borders.
    BordiTabella bordi = BordiTabella::Nessuno;
    for (const TabellaPiano& p : piano.tabelle) {
        // A skipped table leaves the borders in force unchanged, because this test comes before
        // they are updated.
        if (p.righe <= 0 || p.colonne <= 0)
            continue;
        if (p.bordi)
            bordi = *p.bordi;
        TabellaStampa t(p.righe, p.colonne);
        t.rientro = MmDaMisura(p.rientro);
        t.bordi = bordi;
        t.colore_bordo = ColoreDaRgb(p.colore_penna).value_or(QColor(Qt::black));
        t.spessore_bordo = 0.0;
        for (int c = 0; c < p.colonne; ++c) {
            if (static_cast<size_t>(c) < p.larghezze.size())
                t.impostaLarghezza(c, MmDaMisura(p.larghezze[static_cast<size_t>(c)]));
            // A column without a style keeps its width but gets no text either, as the row loop is
            // passed over too.
            if (static_cast<size_t>(c) >= p.stili.size())
                continue;
            const StileColonnaPiano& s = p.stili[static_cast<size_t>(c)];
            // Loaded once per column and shared by its rows. If reading or decoding fails the
            // image stays null and the cell is drawn without it.
            QImage immagine;
            // Only a plain file is read (a named pipe is never waited on).
            if (QByteArray dati; !s.immagine.isEmpty()
                && LeggiFileIntero(s.immagine, dati, nullptr, true) == EsitoLettura::Letto)
                immagine = QImage::fromData(dati);
            for (int r = 0; r < p.righe; ++r) {
                CellaStampa& cella = t.cella(r, c);
                if (!s.carattere.isEmpty())
                    cella.carattere.nome = s.carattere;
                // A size that is empty, not a number or written with a decimal comma converts to
                // 0, and the cell keeps its default size.
                const double punti = s.dimensione.toDouble();
                if (punti > 0)
                    cella.carattere.dimensione = punti;
                cella.carattere.grassetto = s.grassetto;
                cella.carattere.sottolineato = s.sottolineato;
                cella.carattere.corsivo = s.corsivo;
                cella.colore_testo = ColoreDaRgb(s.colore_testo).value_or(QColor(Qt::black));
                const std::optional<QColor> sfondo = ColoreDaRgb(s.colore_sfondo);
                // White, like a colour that cannot be converted, is passed as an invalid QColor
                // instead of as a white fill.
                cella.colore_sfondo = sfondo && *sfondo != QColor(Qt::white) ? *sfondo : QColor();
                cella.allineamento = AllineamentoDisegno(s.allineamento);
                if (!immagine.isNull()) {
                    cella.immagine = immagine;
                    cella.allineamento_immagine = cella.allineamento;
                }
                if (static_cast<size_t>(r) < p.testi.size() && static_cast<size_t>(c) < p.testi[static_cast<size_t>(r)].size())
                    cella.testo = p.testi[static_cast<size_t>(r)][static_cast<size_t>(c)];
            }
        }
        if (!p.altezza_riga.isEmpty()) {
            const double h = p.altezza_riga == QStringLiteral("-1") ? -1.0 : MmDaMisura(p.altezza_riga);
            for (int r = 0; r < p.righe; ++r)
                t.impostaAltezza(r, h);
        }
        // The position is set for each table just before it is drawn, so a table does not depend
        // on where the previous one ended.
        d.impostaPosizione(0, MmDaMisura(p.posizione_y));
        d.tabella(t);
    }
    d.fineDocumento();
}

} // namespace zp
