/*
 * Moves values between the designer's model and its property panel, both ways. The Carica_
 * functions fill a PannelloVisuale from the selected box or column, taking a text with a list only
 * when that list holds it; the Aggiorna_ functions copy the whole panel back into the slot in the
 * model. The caller passes caricamento as true while it fills the panel, so that changes made by
 * the filling are not written back to the model. The code, text and type of the content go through
 * one shared pair of helpers for boxes and columns.
 */
#include "printforms/PannelloVisuale.h"

#include "printforms/CatalogoVisuale.h"
#include "storage/Numeri.h"

namespace zp {

namespace {

QString TestoPannello(const std::string& s)
{
    return QString::fromStdString(s);
}

// Sets `campo` to the value when the list holds it exactly.
void ScegliSeInElenco(QString& campo, const std::string& valore, const QStringList& elenco)
{
    const QString v = TestoPannello(valore);
    if (elenco.contains(v, Qt::CaseSensitive))
        campo = v;
}

// A catalogue entry is recognised by its last five characters, and the first match wins. The type
// is set even when no entry matches, in which case the entry shown before stays.
void ContenutoNelPannello(int16_t tipo, const std::string& codice, const std::string& testo, PannelloVisuale& p,
                          const ElenchiPannello& e)
{
    if (tipo == 1) {
        p.tipo = 1;
        const QString c = TestoPannello(codice);
        for (const QString& voce : e.catalogo)
            if (voce.right(5) == c) {
                p.voce_catalogo = voce;
                break;
            }
    } else if (tipo == 2) {
        p.tipo = 2;
        p.testo = TestoPannello(testo);
    }
}

// The content not chosen is emptied, so a box never keeps a code together with a text. A panel
// type other than 1 or 2 changes nothing, which preserves a content kind the panel cannot show.
void ContenutoDalPannello(const PannelloVisuale& p, int16_t& tipo, std::string& codice, std::string& testo)
{
    if (p.tipo == 1) {
        tipo = 1;
        codice = CodiceDaVoce(p.voce_catalogo).toStdString();
        testo.clear();
    } else if (p.tipo == 2) {
        tipo = 2;
        codice.clear();
        testo = p.testo.toStdString();
    }
}

} // namespace

void Carica_pannello_campo(const CampoVisuale& c, PannelloVisuale& p, const ElenchiPannello& e)
{
    // Any other position leaves the panel's choice as it was; Aggiorna_campo applies the same test
    // on the way back.
    if (c.posizione == 1 || c.posizione == 2)
        p.posizione = c.posizione;
    p.x = c.x;
    p.y = c.y;
    p.l = c.larghezza;
    p.h = c.altezza;
    ScegliSeInElenco(p.carattere, c.carattere, e.caratteri);
    ScegliSeInElenco(p.dimensione, c.dimensione, e.dimensioni);
    p.grassetto = c.grassetto == 1;
    p.sottolineato = c.sottolineato == 1;
    p.corsivo = c.corsivo == 1;
    p.colore_carattere = c.colore_carattere;
    ScegliSeInElenco(p.bordi, c.bordi, e.bordi);
    ScegliSeInElenco(p.allineamento, c.allineamento, e.allineamenti);
    p.colore_bordo = c.colore_bordo;
    p.colore_sfondo = c.colore_sfondo;
    ContenutoNelPannello(c.tipo_contenuto, c.codice, c.testo, p, e);
    const bool immagine = c.immagine == 1;
    // When the picture flag changes, the old file name belongs to another state and is dropped
    // before the list is searched. With the flag unchanged, a name missing from the list leaves
    // the one already shown.
    if (immagine != p.immagine) {
        p.immagine = immagine;
        p.file_immagine.clear();
    }
    ScegliSeInElenco(p.file_immagine, c.file_immagine, e.immagini);
}

void Carica_pannello_colonna(const ColonnaVisuale& c, PannelloVisuale& p, const ElenchiPannello& e)
{
    p.l = c.larghezza;
    // A column record has no height, so the panel shows this fixed one; Aggiorna_colonna does not
    // write it back.
    p.h = 0.5;
    ScegliSeInElenco(p.carattere, c.carattere, e.caratteri);
    ScegliSeInElenco(p.dimensione, c.dimensione, e.dimensioni);
    p.grassetto = c.grassetto == 1;
    p.sottolineato = c.sottolineato == 1;
    p.corsivo = c.corsivo == 1;
    p.colore_carattere = c.colore_carattere;
    ScegliSeInElenco(p.allineamento, c.allineamento, e.allineamenti);
    p.colore_sfondo = c.colore;
    ContenutoNelPannello(c.tipo_contenuto, c.codice, c.testo, p, e);
}

bool Aggiorna_campo(ModelloVisuale& m, int i, bool caricamento, const PannelloVisuale& p)
{
    // Slot 0 is unused and stands for no selection. The caricamento test matters because a panel
    // only half filled would otherwise overwrite the box it is being filled from.
    if (i < 1 || i > ModelloVisuale::kCampi || caricamento)
        return false;
    CampoVisuale& c = m.campi[static_cast<size_t>(i)];
    // CaricaModuloVisuale accepts only records with this value at 1, so a box without it would
    // vanish at the next load. The mark in presente is left to the caller.
    c.definito = 1;
    if (p.posizione == 1 || p.posizione == 2)
        c.posizione = static_cast<int16_t>(p.posizione);
    c.x = p.x;
    c.y = p.y;
    c.larghezza = p.l;
    c.altezza = p.h;
    c.carattere = p.carattere.toStdString();
    // A size list without a selection keeps the box's size.
    if (!p.dimensione.isEmpty())
        c.dimensione = p.dimensione.toStdString();
    c.grassetto = p.grassetto ? 1 : 0;
    c.sottolineato = p.sottolineato ? 1 : 0;
    c.corsivo = p.corsivo ? 1 : 0;
    c.colore_carattere = p.colore_carattere;
    c.bordi = p.bordi.toStdString();
    c.allineamento = p.allineamento.toStdString();
    c.colore_bordo = p.colore_bordo;
    c.colore_sfondo = p.colore_sfondo;
    ContenutoDalPannello(p, c.tipo_contenuto, c.codice, c.testo);
    if (p.immagine) {
        c.immagine = 1;
        c.file_immagine = p.file_immagine.toStdString();
    } else {
        c.immagine = 0;
        c.file_immagine.clear();
    }
    // An edited box stops being a line element, so none of the six line values may survive in its
    // record.
    c.x_inizio = c.x_fine = c.y_inizio = c.y_fine = c.spessore_linea = 0;
    c.colore_linea = 0;
    return true;
}

bool Aggiorna_colonna(ModelloVisuale& m, int j, bool caricamento, const PannelloVisuale& p)
{
    // The limit is the 20 columns of the canvas, not the 30 that the array can hold: columns
    // without a mark cannot be selected.
    if (j < 1 || j > ModelloVisuale::kColonneCanvas || caricamento)
        return false;
    ColonnaVisuale& c = m.colonne[static_cast<size_t>(j)];
    c.larghezza = p.l;
    c.carattere = p.carattere.toStdString();
    if (!p.dimensione.isEmpty())
        c.dimensione = p.dimensione.toStdString();
    c.grassetto = p.grassetto ? 1 : 0;
    c.sottolineato = p.sottolineato ? 1 : 0;
    c.corsivo = p.corsivo ? 1 : 0;
    c.colore_carattere = p.colore_carattere;
    c.allineamento = p.allineamento.toStdString();
    c.colore = p.colore_sfondo;
    ContenutoDalPannello(p, c.tipo_contenuto, c.codice, c.testo);
    return true;
}

double DimensioneEtichetta(const std::string& dimensione, double altrimenti)
{
    const double d = Val(QString::fromStdString(dimensione));
    // Both ends are excluded: "12" gives 12, while "0", "-3" and "1000" give the fallback.
    return d > 0 && d < 1000 ? d : altrimenti;
}

} // namespace zp
