/*
 * Carries a visual form between the archives and ModelloVisuale, the designer's model in memory. A
 * form is one header record in arch_modulo2 plus box and column records in arch_modulo2c and
 * arch_modulo2r, whose keys join the form's key and a number. Loading reads the header first and
 * then probes the numbers one by one; saving writes header, boxes and columns in one group of
 * writes and deletes the left-over numbers last. The functions that take a name pass it through
 * ChiaveModuloVisuale first, so that reading, writing and deletion meet on the same key, and each
 * closes the archives on the ways out that follow their opening.
 */
#include "printforms/ModuloVisualeModello.h"

#include "storage/Archivi.h"
#include "storage/records/DatiCampoModulo.h"
#include "storage/records/DatiModuloVisuale.h"
#include "storage/records/DatiRigheModulo.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Numeri.h"
#include "storage/QRB1.h"

#include <algorithm>
#include <cmath>

namespace zp {

namespace {

int32_t ColoreDaRecord(double valore)
{
    // NaN and the infinities become 0 here, since clamping would let a NaN through to the cast.
    if (!std::isfinite(valore))
        return 0;
    const double r = std::round(valore);
    return static_cast<int32_t>(std::clamp(r, -2147483648.0, 2147483647.0));
}

QString ChiaveCampoVisuale(const QString& nome, int n)
{
    return QString::fromStdString(DatiCampoModulo::chiave(nome.toStdString(), n));
}

QString ChiaveColonnaVisuale(const QString& nome, int n)
{
    return QString::fromStdString(DatiRigheModulo::chiave(nome.toStdString(), n));
}

// The line values travel in riserva23 to riserva28 of the record; RecordDaCampo must keep the same
// pairing, or a saved line element would come back with its ends exchanged. The record's number is
// not copied, because the slot in the model already tells it.
CampoVisuale CampoDaRecord(const DatiCampoModulo& r)
{
    CampoVisuale c;
    c.definito = r.definito;
    c.posizione = r.posizione;
    c.x = r.x;
    c.y = r.y;
    c.larghezza = r.larghezza;
    c.altezza = r.altezza;
    c.carattere = r.carattere;
    c.dimensione = r.dimensione;
    c.grassetto = r.grassetto;
    c.sottolineato = r.sottolineato;
    c.corsivo = r.corsivo;
    c.colore_carattere = ColoreDaRecord(r.colore_carattere);
    c.bordi = r.bordi;
    c.allineamento = r.allineamento;
    c.colore_bordo = ColoreDaRecord(r.colore_bordo);
    c.colore_sfondo = ColoreDaRecord(r.colore_sfondo);
    c.tipo_contenuto = r.tipo_contenuto;
    c.immagine = r.immagine;
    c.file_immagine = r.file_immagine;
    c.codice = r.codice;
    c.testo = r.testo;
    c.x_inizio = r.riserva23;
    c.x_fine = r.riserva24;
    c.y_inizio = r.riserva25;
    c.y_fine = r.riserva26;
    c.spessore_linea = r.riserva27;
    c.colore_linea = ColoreDaRecord(r.riserva28);
    return c;
}

// The number comes from the caller and not from the box: RegistraModuloVisuale renumbers the
// boxes, and the number inside the record has to agree with the one in its key.
DatiCampoModulo RecordDaCampo(const CampoVisuale& c, int numero)
{
    DatiCampoModulo r;
    r.numero = static_cast<int16_t>(numero);
    r.definito = c.definito;
    r.posizione = c.posizione;
    r.x = c.x;
    r.y = c.y;
    r.larghezza = c.larghezza;
    r.altezza = c.altezza;
    r.carattere = c.carattere;
    r.dimensione = c.dimensione;
    r.grassetto = c.grassetto;
    r.sottolineato = c.sottolineato;
    r.corsivo = c.corsivo;
    r.colore_carattere = c.colore_carattere;
    r.bordi = c.bordi;
    r.allineamento = c.allineamento;
    r.colore_bordo = c.colore_bordo;
    r.colore_sfondo = c.colore_sfondo;
    r.tipo_contenuto = c.tipo_contenuto;
    r.immagine = c.immagine;
    r.file_immagine = c.file_immagine;
    r.codice = c.codice;
    r.testo = c.testo;
    r.riserva23 = c.x_inizio;
    r.riserva24 = c.x_fine;
    r.riserva25 = c.y_inizio;
    r.riserva26 = c.y_fine;
    r.riserva27 = c.spessore_linea;
    r.riserva28 = c.colore_linea;
    return r;
}

ColonnaVisuale ColonnaDaRecord(const DatiRigheModulo& r)
{
    ColonnaVisuale c;
    c.larghezza = r.larghezza;
    c.carattere = r.carattere;
    c.dimensione = r.dimensione;
    c.grassetto = r.grassetto;
    c.sottolineato = r.sottolineato;
    c.corsivo = r.corsivo;
    c.colore_carattere = ColoreDaRecord(r.colore_carattere);
    c.allineamento = r.allineamento;
    c.colore = ColoreDaRecord(r.colore);
    c.tipo_contenuto = r.tipo_contenuto;
    c.codice = r.codice;
    c.testo = r.testo;
    return c;
}

// A column's number is kept in riserva1. ColonnaDaRecord does not read it back, since the loader
// places a column by the number in the key it asked for.
DatiRigheModulo RecordDaColonna(const ColonnaVisuale& c, int numero)
{
    DatiRigheModulo r;
    r.riserva1 = static_cast<int16_t>(numero);
    r.larghezza = c.larghezza;
    r.carattere = c.carattere;
    r.dimensione = c.dimensione;
    r.grassetto = c.grassetto;
    r.sottolineato = c.sottolineato;
    r.corsivo = c.corsivo;
    r.colore_carattere = c.colore_carattere;
    r.allineamento = c.allineamento;
    r.colore = c.colore;
    r.tipo_contenuto = c.tipo_contenuto;
    r.codice = c.codice;
    r.testo = c.testo;
    return r;
}

// Deletes the box records of the name numbered from `da` and its column
// records from `da_colonna`; a number without a record is passed over.
void CancellaDaNumero(const QString& nome, int da, int da_colonna)
{
    // The start is raised to 1 because numbering begins there; a start beyond the last number
    // deletes nothing. Each record is read first to obtain its primary key, which is what Cancella
    // is given.
    for (int n = std::max(da, 1); n <= ModelloVisuale::kNumeriCampo; ++n) {
        DatiCampoModulo r;
        QString primaria;
        if (Leggi(arch_modulo2c, 0, 1, ChiaveCampoVisuale(nome, n), r, &primaria) == 0)
            Cancella(arch_modulo2c, primaria);
    }
    for (int n = std::max(da_colonna, 1); n <= ModelloVisuale::kColonne; ++n) {
        DatiRigheModulo r;
        QString primaria;
        if (Leggi(arch_modulo2r, 0, 1, ChiaveColonnaVisuale(nome, n), r, &primaria) == 0)
            Cancella(arch_modulo2r, primaria);
    }
}

} // namespace

void ModelloVisuale::Azzera_campi_modulo()
{
    campi.fill(CampoVisuale{});
    colonne.fill(ColonnaVisuale{});
}

void ModelloVisuale::LiberaTutto()
{
    presente.fill(false);
    colonna_presente.fill(false);
}

int ModelloVisuale::CampiPresenti() const
{
    // Starts at index 1, as slot 0 is unused.
    return static_cast<int>(std::count(presente.begin() + 1, presente.end(), true));
}

QString ChiaveModuloVisuale(const QString& nome)
{
    // The second trim is needed because the cut at 40 can fall just after a blank: 39 letters, a
    // blank and another word give a key of 39 characters, without a blank at its end.
    return nome.trimmed().left(40).trimmed();
}

// The tests run in order on the size read as a number, and 0.5 stays when none applies: "9" gives
// 0.4, "12" gives 0.5, "14" gives 0.6 and "16" gives 0.8. The middle test is for exact values, so
// "13.5" gives 0.5.
double AltezzaPredefinita(const std::string& dimensione)
{
    const double s = Val(QString::fromStdString(dimensione));
    double h = 0.5;
    if (s <= 9)
        h = 0.4;
    if (s == 13 || s == 14 || s == 15)
        h = 0.6;
    if (s > 15)
        h = 0.8;
    return h;
}

int InteroBlocco(double valore)
{
    if (!std::isfinite(valore))
        return 0;
    // Clamping comes before rounding, so the result fits the 16-bit header fields that
    // RegistraModuloVisuale casts it to. With the default rounding mode 2.5 gives 2 and 3.5 gives
    // 4; 40000 gives 32767.
    const double r = std::nearbyint(std::clamp(valore, -32768.0, 32767.0));
    return static_cast<int>(r);
}

EsitoCaricamento CaricaModuloVisuale(const QString& nome, ModelloVisuale& m)
{
    EsitoCaricamento esito;
    const QString chiave = ChiaveModuloVisuale(nome);
    if (chiave.isEmpty())
        return esito;
    Apri_modulo2();
    DatiModuloVisuale testata;
    if (Leggi(arch_modulo2, 0, 1, chiave, testata) != 0) {
        Chiudi_modulo2();
        return esito;
    }
    esito.trovato = true;
    // The model is emptied only now that the header has been found, so a name not stored leaves
    // the form on screen untouched. Both calls are needed: one frees the marks, the other resets
    // the values.
    m.LiberaTutto();
    m.Azzera_campi_modulo();
    m.testata.righe = testata.righe;
    m.testata.colonne = testata.colonne;
    m.testata.x = testata.x_righe;
    m.testata.y = testata.y_righe;
    m.testata.bordi = testata.bordi_righe;
    m.testata.colore_bordo = ColoreDaRecord(testata.colore_bordo_righe);
    // Another stored value leaves the orientation the model already had.
    if (testata.orientamento == 1 || testata.orientamento == 2)
        m.testata.orientamento = testata.orientamento;

    // Every number is tried, as the numbering may have gaps; a failed read is treated as a missing
    // box and does not end the loop.
    for (int n = 1; n <= ModelloVisuale::kNumeriCampo; ++n) {
        DatiCampoModulo r;
        if (Leggi(arch_modulo2c, 0, 1, ChiaveCampoVisuale(chiave, n), r) != 0 || r.definito != 1)
            continue;
        // Numbers 301 to 999 have no slot in the arrays. They are counted, so that the caller can
        // tell what a later save would drop.
        if (n > ModelloVisuale::kCampi) {
            ++esito.campi_non_caricati;
            continue;
        }
        CampoVisuale c = CampoDaRecord(r);
        // Applied to the model only; the stored record keeps its 0 until the form is saved again.
        if (c.altezza == 0)
            c.altezza = AltezzaPredefinita(c.dimensione);
        m.campi[static_cast<size_t>(n)] = c;
        m.presente[static_cast<size_t>(n)] = true;
        ++esito.campi;
    }
    for (int n = 1; n <= ModelloVisuale::kColonne; ++n) {
        DatiRigheModulo r;
        if (Leggi(arch_modulo2r, 0, 1, ChiaveColonnaVisuale(chiave, n), r) != 0)
            continue;
        // Columns 21 to 30 are counted but not loaded: colonna_presente ends at index 20, so going
        // on would write past it.
        if (n > ModelloVisuale::kColonneCanvas) {
            ++esito.colonne_non_caricate;
            continue;
        }
        m.colonne[static_cast<size_t>(n)] = ColonnaDaRecord(r);
        m.colonna_presente[static_cast<size_t>(n)] = true;
    }
    // The canvas holds 20 columns: a block stored wider keeps the columns
    // it shows.
    if (m.testata.colonne > ModelloVisuale::kColonneCanvas)
        m.testata.colonne = ModelloVisuale::kColonneCanvas;
    m.campi_non_caricati = esito.campi_non_caricati;
    m.colonne_non_caricate = esito.colonne_non_caricate;
    Chiudi_modulo2();
    return esito;
}

bool RegistraModuloVisuale(const QString& nome, const ModelloVisuale& m, bool* gia_registrato)
{
    if (gia_registrato)
        *gia_registrato = false;
    const QString chiave = ChiaveModuloVisuale(nome);
    if (chiave.isEmpty())
        return false;
    Apri_modulo2();
    // Opened before the first write, so that the header, boxes, columns and final deletions belong
    // to the same group, which is confirmed or annulled before the archives are closed.
    GruppoScritture gruppo;
    DatiModuloVisuale testata;
    testata.righe = static_cast<int16_t>(InteroBlocco(m.testata.righe));
    testata.colonne = static_cast<int16_t>(InteroBlocco(m.testata.colonne));
    testata.x_righe = m.testata.x;
    testata.y_righe = m.testata.y;
    testata.bordi_righe = m.testata.bordi;
    testata.colore_bordo_righe = m.testata.colore_bordo;
    testata.orientamento = m.testata.orientamento;
    bool riuscito = true;
    // Mode 1 asks for an insertion only, mode 0 also replaces a stored header. Status 2 is
    // examined only for an insertion, where it means that the key is already there.
    const int16_t stato_testata = Scrivi(arch_modulo2, chiave, testata, gia_registrato ? 1 : 0);
    if (gia_registrato && stato_testata == 2) {
        // Stored meanwhile: its header, written first under the archive's
        // lock, says so before anything of it is touched.
        gruppo.Annulla();
        Chiudi_modulo2();
        *gia_registrato = true;
        return false;
    }
    if (stato_testata != 0) {
        Errore_archivi(4, kArchivioModuloVisuale, 3101);
        riuscito = false;
    }
    // k counts the boxes written, i the slots. With slots 2, 5 and 9 in use the records become 1,
    // 2 and 3, and CancellaDaNumero later starts at 4; without this the old records 5 and 9 would
    // come back as extra boxes at the next load.
    int k = 0;
    for (int i = 1; riuscito && i <= ModelloVisuale::kCampi; ++i) {
        if (!m.presente[static_cast<size_t>(i)])
            continue;
        ++k;
        if (Scrivi(arch_modulo2c, ChiaveCampoVisuale(chiave, k), RecordDaCampo(m.campi[static_cast<size_t>(i)], k), 0)
            != 0) {
            Errore_archivi(4, kArchivioModuloCampi, 3102);
            riuscito = false;
        }
    }
    // The clamp keeps the index inside the column array. All the columns up to the count are
    // written, whether or not colonna_presente marks them, so one never edited is stored with its
    // default values.
    const int colonne = std::clamp(InteroBlocco(m.testata.colonne), 0, ModelloVisuale::kColonne);
    for (int c = 1; riuscito && c <= colonne; ++c) {
        if (Scrivi(arch_modulo2r, ChiaveColonnaVisuale(chiave, c), RecordDaColonna(m.colonne[static_cast<size_t>(c)], c),
                   0)
            != 0) {
            Errore_archivi(4, kArchivioModuloRighe, 3102);
            riuscito = false;
        }
    }
    if (riuscito) {
        // Runs only after all the writes have succeeded. With 3 boxes and 4 columns it removes
        // boxes from 4 and columns from 5, still inside the group, and the save counts as done
        // only if Conferma returns 0.
        CancellaDaNumero(chiave, k + 1, colonne + 1);
        if (gruppo.Conferma() != 0) {
            Errore_archivi(4, kArchivioModuloCampi, 3102);
            riuscito = false;
        }
    } else {
        gruppo.Annulla();
    }
    Chiudi_modulo2();
    return riuscito;
}

void EliminaModuloVisuale(const QString& nome)
{
    const QString chiave = ChiaveModuloVisuale(nome);
    if (chiave.isEmpty())
        return;
    Apri_modulo2();
    GruppoScritture gruppo;
    Cancella(arch_modulo2, chiave);
    // Goes through all the numbers from 1 instead of trusting a count in the header, so records
    // left beyond a gap go too.
    CancellaDaNumero(chiave, 1, 1);
    gruppo.Conferma();
    Chiudi_modulo2();
}

bool EsisteModuloVisuale(const QString& nome)
{
    const QString chiave = ChiaveModuloVisuale(nome);
    if (chiave.isEmpty())
        return false;
    Apri_modulo2();
    DatiModuloVisuale testata;
    // The header alone decides, as in CaricaModuloVisuale.
    const bool esiste = Leggi(arch_modulo2, 0, 1, chiave, testata) == 0;
    Chiudi_modulo2();
    return esiste;
}

QStringList NomiModuliVisuali()
{
    QStringList nomi;
    Apri_modulo2();
    // With a status other than 0 after the opening nothing is read and the list stays empty.
    if (stato_archivi == 0) {
        Inizio(arch_modulo2, 0);
        DatiModuloVisuale r;
        QString chiave;
        while (LeggiSuccessivo(arch_modulo2, 0, r, &chiave) == 0)
            nomi << chiave;
    }
    Chiudi_modulo2();
    return nomi;
}

} // namespace zp
