/*
 * Reads a form made of boxes, lines and a block of rows, and draws it on a print document.
 * Leggi_modulo_visuale gathers header, boxes and columns into a ModuloVisuale; ComponiModulo2 sets
 * up the page and draws the head boxes, then the block, then the tail boxes and lines. Boxes and
 * block are both drawn as tables, placed in millimetres that MisuraModulo derives from the stored
 * centimetres. The drawing also depends on global print settings, which have to be in place before
 * ComponiModulo2 runs.
 */
#include "output/Stampamodulo2.h"

#include "output/CodiciCampo.h"
#include "platform/Currency.h"
#include "storage/Archivi.h"
#include "storage/Bollettini.h"
#include "storage/Numeri.h"
#include "storage/QRB1.h"

#include <QImage>
#include <cmath>

namespace zp {

namespace {

QString TestoModulo(const std::string& s) { return QString::fromStdString(s); }

AllineamentoStampa AllineamentoModulo(const std::string& allineamento)
{
    if (allineamento == Allineamento_Centro)
        return AllineamentoStampa::Centro;
    if (allineamento == Allineamento_Destra)
        return AllineamentoStampa::Destra;
    // "Sinistra", and "Giustif.", whose lines begin on the left too.
    return AllineamentoStampa::Sinistra;
}

BordiTabella BordiDelCampo(const std::string& bordi)
{
    if (bordi == BordiCampo_Tutti)
        return BordiTabella::Tutti;
    if (bordi == BordiCampo_InBasso)
        return BordiTabella::InBasso;
    if (bordi == BordiCampo_InAlto)
        return BordiTabella::InAlto;
    if (bordi == BordiCampo_InAltoBasso)
        return BordiTabella::InAltoBasso;
    return BordiTabella::Nessuno;
}

BordiTabella BordiDelBlocco(const std::string& bordi)
{
    if (bordi == BordiRighe_Tutti)
        return BordiTabella::Tutti;
    if (bordi == BordiRighe_Righe)
        return BordiTabella::CorniceRighe;
    if (bordi == BordiRighe_Colonne)
        return BordiTabella::CorniceColonne;
    return BordiTabella::Nessuno;
}

// A back colour: none for white, which is the sheet's own.
QColor SfondoModulo(double colore)
{
    // An unreadable colour also gives no background, whereas text and border colours fall back to
    // black.
    const std::optional<QColor> c = ColoreDaRgb(colore);
    if (!c || *c == QColor(Qt::white))
        return QColor();
    return *c;
}

// The font of a box or column: its name and size, else the print font.
CarattereStampa CarattereModulo(const std::string& nome, const std::string& dimensione, int16_t grassetto,
                          int16_t sottolineato, int16_t corsivo)
{
    CarattereStampa c;
    // Name and size fall back separately: a column with a name but no positive size gets its own
    // font in the print size.
    c.nome = nome.empty() ? carattere_stampa : TestoModulo(nome);
    const double punti = Val(TestoModulo(dimensione));
    c.dimensione = punti > 0 ? punti : dimensione_carattere;
    c.grassetto = grassetto == 1;
    c.sottolineato = sottolineato == 1;
    c.corsivo = corsivo == 1;
    return c;
}

// The text of a box or cell: the field code's value for the line, the fixed
// text, or nothing.
QString ContenutoModulo(int16_t tipo, const std::string& codice, const std::string& testo, int riga)
{
    // riga is 0 for a box and counts from 1 for the rows of the block.
    if (tipo == ContenutoCampo_Dati)
        return Testo_campo_modulo(TestoModulo(codice), riga);
    if (tipo == ContenutoCampo_Testo)
        return TestoModulo(testo);
    return QString();
}

// A box: a table of one cell at the box's place.
void DisegnaCampo(DocumentoStampa& d, const DatiCampoModulo& campo)
{
    TabellaStampa t(1, 1);
    // The indent counts from the left margin while x counts from the sheet's edge, so the margin
    // is taken off: with 10 mm of margin, x = 2.5 cm gives 25 - 10 = 15 mm, and x = 0.5 cm gives
    // -5 mm.
    t.rientro = MisuraModulo(campo.x) - d.margineSinistro();
    t.impostaLarghezza(0, MisuraModulo(campo.larghezza));
    t.impostaAltezza(0, campo.altezza == 0 ? -1.0 : MisuraModulo(campo.altezza));
    t.bordi = BordiDelCampo(campo.bordi);
    t.colore_bordo = ColoreDaRgb(campo.colore_bordo).value_or(QColor(Qt::black));
    t.spessore_bordo = 0.0;
    CellaStampa& cella = t.cella(0, 0);
    cella.carattere = CarattereModulo(campo.carattere, campo.dimensione, campo.grassetto, campo.sottolineato,
                                campo.corsivo);
    cella.colore_testo = ColoreDaRgb(campo.colore_carattere).value_or(QColor(Qt::black));
    cella.colore_sfondo = SfondoModulo(campo.colore_sfondo);
    cella.allineamento = AllineamentoModulo(campo.allineamento);
    if (campo.immagine == 1 && !campo.file_immagine.empty()) {
        // A picture that cannot be loaded leaves the box without it.
        const QImage immagine(cartella_dati + QStringLiteral("ImmaginiModuli/") + TestoModulo(campo.file_immagine));
        if (!immagine.isNull()) {
            // The picture takes the text's alignment; the text is still set below, so a box can
            // hold both.
            cella.immagine = immagine;
            cella.allineamento_immagine = cella.allineamento;
        }
    }
    cella.testo = ContenutoModulo(campo.tipo_contenuto, campo.codice, campo.testo, 0);
    d.impostaPosizione(d.posizioneX(), MisuraModulo(campo.y));
    d.tabella(t);
}

// A line element: from (x_inizio, y_inizio) to (x_fine, y_fine) cm, its
// width in millimetres, its colour.
void DisegnaLinea(DocumentoStampa& d, const DatiCampoModulo& campo)
{
    // The stored fields are not in the order QLineF expects: riserva23 and riserva24 are the two x
    // values, riserva25 and riserva26 the two y values.
    const QLineF linea(MisuraModulo(campo.riserva23), MisuraModulo(campo.riserva25), MisuraModulo(campo.riserva24),
                       MisuraModulo(campo.riserva26));
    d.linea(linea, ColoreDaRgb(campo.riserva28).value_or(QColor(Qt::black)), std::max(campo.riserva27, 0.0));
}

void DisegnaBlocco(DocumentoStampa& d, const ModuloVisuale& modulo)
{
    const DatiModuloVisuale& testata = modulo.testata;
    const int righe = std::max<int>(testata.righe, 0);
    // Keeps j, which indexes modulo.colonne, inside its range. A negative row count has become 0
    // and draws nothing, like a form without columns.
    const int colonne = std::clamp<int>(testata.colonne, 0, ColonneModuloVisualeMassime);
    if (righe == 0 || colonne == 0)
        return;
    TabellaStampa t(righe, colonne, d.carattere());
    t.rientro = MisuraModulo(testata.x_righe) - d.margineSinistro();
    t.bordi = BordiDelBlocco(testata.bordi_righe);
    t.colore_bordo = ColoreDaRgb(testata.colore_bordo_righe).value_or(QColor(Qt::black));
    t.spessore_bordo = 0.0;
    const DatiRigheModulo vuota;
    for (int j = 1; j <= colonne; ++j) {
        // Column slots are numbered from 1, table cells from 0. A column with no record is drawn
        // with the defaults of DatiRigheModulo, so the others keep their place in the table.
        const DatiRigheModulo& colonna = modulo.colonne[static_cast<size_t>(j)].value_or(vuota);
        t.impostaLarghezza(j - 1, MisuraModulo(colonna.larghezza));
        const CarattereStampa carattere = CarattereModulo(colonna.carattere, colonna.dimensione, colonna.grassetto,
                                                    colonna.sottolineato, colonna.corsivo);
        const QColor testo = ColoreDaRgb(colonna.colore_carattere).value_or(QColor(Qt::black));
        const QColor sfondo = SfondoModulo(colonna.colore);
        const AllineamentoStampa allineamento = AllineamentoModulo(colonna.allineamento);
        // Font, colours and alignment belong to the column and are worked out once; only the text
        // changes from row to row.
        for (int r = 1; r <= righe; ++r) {
            CellaStampa& cella = t.cella(r - 1, j - 1);
            cella.carattere = carattere;
            cella.colore_testo = testo;
            cella.colore_sfondo = sfondo;
            cella.allineamento = allineamento;
            cella.testo = ContenutoModulo(colonna.tipo_contenuto, colonna.codice, colonna.testo, r);
        }
    }
    d.impostaPosizione(d.posizioneX(), MisuraModulo(testata.y_righe));
    d.tabella(t);
}

} // namespace

double MisuraModulo(double cm)
{
    // A stored measure that is not a number, or absurdly large, places the
    // box at the sheet's edge rather than stopping the print.
    if (!std::isfinite(cm) || std::abs(cm) > 1e6)
        return 0.0;
    // Centimetres are rounded to one decimal, so positions fall on whole millimetres: 2.54 becomes
    // 2.5 and then 25 mm. Negative measures keep their sign.
    return Currency(cm).roundHalfAwayFromZero(1).toDouble() * 10.0;
}

ModuloVisuale Leggi_modulo_visuale(const QString& nome)
{
    ModuloVisuale modulo;
    // The header is the record already in rec_modulo2, not one read by name, so the caller must
    // have loaded the same form there first.
    modulo.testata = rec_modulo2;
    const std::string chiave_nome = nome.toStdString();
    Apri_modulo2();
    for (int n = 1; n <= CampiModuloMassimi; ++n) {
        DatiCampoModulo campo;
        // The first number that cannot be read ends the list, so a gap in the numbering would hide
        // the boxes after it.
        if (Leggi(arch_modulo2c, 0, 1, QString::fromStdString(DatiCampoModulo::chiave(chiave_nome, n)), campo) != 0)
            break;
        modulo.campi.push_back(campo);
    }
    for (int j = 1; j <= ColonneModuloVisualeMassime; ++j) {
        DatiRigheModulo colonna;
        // Columns are read independently: a missing one leaves its slot empty and the loop goes
        // on.
        if (Leggi(arch_modulo2r, 0, 1, QString::fromStdString(DatiRigheModulo::chiave(chiave_nome, j)), colonna) == 0)
            modulo.colonne[static_cast<size_t>(j)] = colonna;
    }
    Chiudi_modulo2();
    return modulo;
}

void ComponiModulo2(DocumentoStampa& d, const ModuloVisuale& modulo)
{
    d.impostaAnteprima(boll_anteprima == 1);
    d.impostaMargineAlto(margine_alto);
    d.impostaMargineSinistro(margine_sinistro);
    // The whole sheet is the form's: boxes go where the designer puts them,
    // however near its edges.
    d.impostaMargineDestro(QStringLiteral("0mm"));
    d.impostaMargineBasso(QStringLiteral("0mm"));
    d.impostaOrientamento(modulo.testata.orientamento == OrientamentoModuloVisuale_Orizzontale ? 1 : 0);
    d.iniziaDocumento();
    // The font is set before any drawing because DisegnaBlocco builds its table on d.carattere().
    d.impostaCarattere(carattere_stampa);
    d.impostaDimensione(dimensione_carattere);
    d.impostaGrassetto(false);
    d.impostaCorsivo(false);
    d.impostaSottolineato(false);
    d.impostaColoreTesto(Qt::black);
    d.impostaAllineamento(AllineamentoStampa::Sinistra);

    for (const DatiCampoModulo& campo : modulo.campi) {
        if (campo.definito == 1 && campo.posizione == PosizioneCampo_Testa)
            DisegnaCampo(d, campo);
    }
    DisegnaBlocco(d, modulo);
    // This pass also draws the lines, whatever their posizione; records whose definito is neither
    // 1 nor 2 are skipped by both passes.
    for (const DatiCampoModulo& campo : modulo.campi) {
        if (campo.definito == 1 && campo.posizione == PosizioneCampo_Coda)
            DisegnaCampo(d, campo);
        else if (campo.definito == 2)
            DisegnaLinea(d, campo);
    }
}

} // namespace zp
