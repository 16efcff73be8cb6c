// The sheet: its cells with their contents and looks, the selection and the
// active cell, the sizes of rows and columns, and the print settings.
//
// This is the sheet that the reports fill and the spreadsheet window shows.
// Rows and columns are counted from 1 (FoglioFormula.h). A cell holds a
// text, a number or a formula; formulas are computed again whenever a cell
// they read changes, and follow their cells when rows, columns or cells are
// inserted, deleted or sorted.
//
// Codes of the operations, as the reports pass them:
// - horizontal alignment: 1 general (texts left, numbers right), 2 left,
//   3 centre, 4 right, 5 fill, 6 justify, 7 centre across the selected
//   cells; vertical: 1 top, 2 centre, 3 bottom;
// - border line styles: 0 none, 1 thin, 2 medium, 3 dashed, 4 dotted,
//   5 thick, 6 double, 7 hair; -1 leaves that edge as it is;
// - colours: red + 256 x green + 65536 x blue; -1 the automatic colour
//   (black for text and lines);
// - fill pattern: 0 none, 1 solid in the foreground colour;
// - number formats in the sheet's notation, with "." for the thousands and
//   "," before the decimals: "general", "#.##0,00", "#.##0", "##0,0%";
// - sizes in twips (1440 an inch): column widths and row heights.
#pragma once

#include "platform/FoglioFormula.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zp {

struct FoglioCarattere {
    QString nome = QStringLiteral("Arial");
    double dimensione = 10.0; // points
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    bool barrato = false;
    bool contorno = false;
    bool ombra = false;
    int32_t colore = -1;
    bool operator==(const FoglioCarattere&) const = default;
};

struct FoglioBordo {
    int16_t stile = 0;
    int32_t colore = -1;
    bool operator==(const FoglioBordo&) const = default;
};

struct FoglioStile {
    FoglioCarattere carattere;
    int16_t orizzontale = 1;
    bool a_capo = false;
    int16_t verticale = 3;
    int16_t rotazione = 0;
    FoglioBordo sinistro, destro, alto, basso;
    int16_t motivo = 0;
    int32_t colore_primo_piano = -1;
    int32_t colore_sfondo = -1;
    QString formato = QStringLiteral("general");
    bool operator==(const FoglioStile&) const = default;
};

enum class FoglioContenuto { Vuota, Testo, Numero, Formula };

struct FoglioCella {
    FoglioContenuto contenuto = FoglioContenuto::Vuota;
    QString testo;        // the text, or the formula's text without "="
    double numero = 0.0;  // the number
    FoglioStile stile;
    // The formula read once, and its last value.
    std::optional<FoglioFormula> formula;
    mutable FoglioValore valore;
    mutable uint64_t calcolata = 0; // generation of `valore`
    mutable bool in_calcolo = false;
};

// Shows a number in a number format of the sheet.
using FoglioFormattatore = std::function<QString(double numero, const QString& formato)>;

class FoglioModello : public QObject {
    Q_OBJECT

public:
    explicit FoglioModello(QObject* parent = nullptr);
    ~FoglioModello() override;

    // Default sizes in twips.
    static constexpr int LarghezzaPredefinita = 960;
    static constexpr int AltezzaPredefinita = 255;

    // The format that shows numbers on screen, in print and when fitting
    // widths; without one, "general" for every format.
    static void ImpostaFormattatore(FoglioFormattatore formattatore);
    static QString Formatta(double numero, const QString& formato);

    // ---- Contents -------------------------------------------------------
    // A text in the cell; an empty text leaves the cell without content.
    void ImpostaTesto(int riga, int colonna, const QString& testo);
    void ImpostaNumero(int riga, int colonna, double numero);
    // A formula (with or without "="); false, and the cell unchanged, when
    // the text is not a formula the sheet can compute.
    bool ImpostaFormula(int riga, int colonna, const QString& formula);
    // What the user types into a cell: "=..." a formula, a number written
    // the Italian way ("1.234,5", "-7", "12,5%") a number, anything else a
    // text. False when a formula cannot be read (the cell is unchanged).
    bool ImpostaDaInserimento(int riga, int colonna, const QString& inserito);

    FoglioContenuto Contenuto(int riga, int colonna) const;
    // The cell's value: its number, its text, the formula's result.
    FoglioValore Valore(int riga, int colonna) const;
    // The number of a cell: a number or a formula's numeric result; 0 for
    // texts, errors and empty cells.
    double Numero(int riga, int colonna) const;
    // The cell as it is shown: a number in its format, a text, an error.
    QString Testo(int riga, int colonna) const;
    // The formula of a cell, without "="; empty when it holds none.
    QString Formula(int riga, int colonna) const;
    // What the cell's editor shows: "=" and the formula, a number with ","
    // before its decimals, or the text.
    QString TestoInserimento(int riga, int colonna) const;
    FoglioStile Stile(int riga, int colonna) const;
    // The cell, when it holds a content or a look of its own.
    const FoglioCella* Cella(int riga, int colonna) const;

    // The last row and column holding a content (0 on an empty sheet).
    int UltimaRiga() const;
    int UltimaColonna() const;
    // The last row and column holding a content or a look of their own.
    int UltimaRigaUsata() const;
    int UltimaColonnaUsata() const;

    // Every cell with a content or a look, in row order.
    const std::map<uint64_t, FoglioCella>& Celle() const { return celle_; }
    static uint64_t Chiave(int riga, int colonna) { return (static_cast<uint64_t>(riga) << 16) | static_cast<uint64_t>(colonna); }
    static int RigaDa(uint64_t chiave) { return static_cast<int>(chiave >> 16); }
    static int ColonnaDa(uint64_t chiave) { return static_cast<int>(chiave & 0xFFFF); }

    // ---- Selection and active cell ------------------------------------
    // Selects a block; the active cell moves to its first cell when it lies
    // outside. Corners outside the sheet are brought inside it.
    void Seleziona(int riga1, int colonna1, int riga2, int colonna2);
    FoglioArea Selezione() const { return selezione_; }
    // The selection as a reference: "B2:B9".
    QString RiferimentoSelezione() const;
    // The active cell; the selection becomes that cell alone.
    void ImpostaCellaAttiva(int riga, int colonna);
    void ImpostaRigaAttiva(int riga);
    void ImpostaColonnaAttiva(int colonna);
    // The active cell inside the selection, which stays as it is.
    void SpostaCellaAttiva(int riga, int colonna);
    int RigaAttiva() const { return riga_attiva_; }
    int ColonnaAttiva() const { return colonna_attiva_; }

    // ---- Looks of the selection ---------------------------------------
    void ImpostaCarattere(const QString& nome, double dimensione, bool grassetto, bool corsivo,
                          bool sottolineato, bool barrato, int32_t colore, bool contorno = false,
                          bool ombra = false);
    void ImpostaAllineamento(int16_t orizzontale, bool a_capo, int16_t verticale, int16_t rotazione);
    // `contorno` draws the outer edges of the block; `sinistro`, `destro`,
    // `alto`, `basso` the edges of every cell of it. A shade other than 0
    // fills the cells light grey.
    void ImpostaBordi(int16_t contorno, int16_t sinistro, int16_t destro, int16_t alto, int16_t basso,
                      int16_t ombreggiatura, int32_t colore_contorno, int32_t colore_sinistro,
                      int32_t colore_destro, int32_t colore_alto, int32_t colore_basso);
    void ImpostaFormatoNumero(const QString& formato);
    // The number format of the active cell.
    QString FormatoNumero() const;
    void ImpostaRiempimento(int16_t motivo, int32_t primo_piano, int32_t sfondo);
    // Applies a change of look to every cell of a block. A block of whole
    // rows or columns is cut to the used part of the sheet.
    void ApplicaStile(const FoglioArea& area, const std::function<void(FoglioStile&)>& modifica);

    // ---- Sizes ----------------------------------------------------------
    int LarghezzaColonna(int colonna) const;
    int AltezzaRiga(int riga) const;
    // `predefinita` true brings the columns or rows back to the default size.
    void ImpostaLarghezzaColonne(int colonna1, int colonna2, int larghezza, bool predefinita = false);
    void ImpostaAltezzaRighe(int riga1, int riga2, int altezza, bool predefinita = false);
    // Fits the widths of columns `colonna1` to `colonna2` to what rows
    // `riga1` to `riga2` show in them; with `predefinita` a column with
    // nothing to show there goes back to the default width.
    void LarghezzaAutomatica(int riga1, int colonna1, int riga2, int colonna2, bool predefinita);
    const std::map<int, int>& Larghezze() const { return larghezze_; }
    const std::map<int, int>& Altezze() const { return altezze_; }
    // The default font, for cells without a look of their own.
    void ImpostaCaratterePredefinito(const QString& nome, double dimensione);
    FoglioCarattere CaratterePredefinito() const { return predefinito_.carattere; }

    // ---- Changes of structure ---------------------------------------------
    // Inserts at a block: 1 cells moving right, 2 cells moving down, 3 whole
    // rows, 4 whole columns. False, and nothing changed, when cells with a
    // content would be pushed beyond the sheet's edge or the code is not one
    // of these.
    bool Inserisci(const FoglioArea& area, int16_t tipo);
    // Deletes a block: 1 the cells on its right move left, 2 the cells below
    // move up, 3 whole rows, 4 whole columns.
    bool Elimina(const FoglioArea& area, int16_t tipo);
    // Clears a block (the whole sheet with every corner -1): 1 everything,
    // 2 the looks, 3 the contents.
    void Cancella(int riga1, int colonna1, int riga2, int colonna2, int16_t tipo);
    // Sorts a block by rows (`per_righe`: the rows change places, ordered by
    // a key column) or by columns (ordered by a key row). The key is a
    // column (or row) number of the sheet when it lies inside the block,
    // otherwise counted from the block's first column (or row); negative
    // sorts in descending order. Numbers come before texts, texts in
    // alphabetical order without regard to letter case, empty cells always
    // last. False when the key lies outside the block.
    bool Ordina(const FoglioArea& area, bool per_righe, int chiave);

    // The cells of a block, to be placed elsewhere with Incolla.
    struct Blocco {
        int righe = 0;
        int colonne = 0;
        int riga_origine = 1;
        int colonna_origine = 1;
        std::map<uint64_t, FoglioCella> celle; // keys from (1, 1)
    };
    Blocco Copia(const FoglioArea& area) const;
    // Places a block with its top-left corner at (riga, colonna): formulas
    // move their relative references with it. Cells beyond the sheet's
    // edge are left out.
    void Incolla(const Blocco& blocco, int riga, int colonna);

    // ---- Workbook and print settings ----------------------------------
    QString TitoloCartella() const { return titolo_; }
    void ImpostaTitoloCartella(const QString& titolo) { titolo_ = titolo; }
    QString NomeFoglio() const { return nome_foglio_; }
    void ImpostaNomeFoglio(const QString& nome) { nome_foglio_ = nome; }
    QString Intestazione() const { return intestazione_; }
    void ImpostaIntestazione(const QString& testo) { intestazione_ = testo; }
    QString PiePagina() const { return pie_pagina_; }
    void ImpostaPiePagina(const QString& testo) { pie_pagina_ = testo; }
    bool Orizzontale() const { return orizzontale_; }
    void ImpostaOrizzontale(bool orizzontale) { orizzontale_ = orizzontale; }
    bool GrigliaStampata() const { return griglia_stampata_; }
    void ImpostaGrigliaStampata(bool stampata) { griglia_stampata_ = stampata; }
    // Grid lines shown on screen.
    bool GrigliaSchermo() const { return griglia_schermo_; }
    void ImpostaGrigliaSchermo(bool mostrata)
    {
        griglia_schermo_ = mostrata;
        emit cambiato();
    }

    // Empties the sheet: contents, looks, sizes, selection; the workbook's
    // names and print settings stay.
    void Svuota();

signals:
    // Something shown changed: contents, looks or sizes.
    void cambiato();
    void selezioneCambiata();

private:
    using MappaCelle = std::map<uint64_t, FoglioCella>;

    FoglioCella& CellaScrivibile(int riga, int colonna);
    // The cell of `chiave`, made with the sheet's look when missing;
    // `vicino` is the first cell at or after the key (its lower bound).
    MappaCelle::iterator Scrivibile(uint64_t chiave, MappaCelle::iterator vicino);
    void Semplifica(int riga, int colonna);
    void Semplifica(MappaCelle::iterator cella);
    void Contenuti();
    FoglioValore Calcola(uint64_t chiave, const FoglioCella& cella) const;
    void PreparaCalcolo(uint64_t chiave) const;
    void SpostaFormule(const FoglioSpostamento& s);
    void SpostaCelle(const FoglioSpostamento& s);
    static void SpostaMisure(std::map<int, int>& misure, int inizio, int quantita, int massimo);
    FoglioArea Utile(const FoglioArea& area) const;

    MappaCelle celle_;
    std::map<int, int> larghezze_;
    std::map<int, int> altezze_;
    FoglioStile predefinito_;
    FoglioArea selezione_;
    int riga_attiva_ = 1;
    int colonna_attiva_ = 1;
    uint64_t generazione_ = 1;
    mutable int profondita_ = 0;
    mutable bool preparando_ = false;

    QString titolo_ = QStringLiteral("Foglio1");
    QString nome_foglio_ = QStringLiteral("Foglio1");
    QString intestazione_;
    QString pie_pagina_;
    bool orizzontale_ = false;
    bool griglia_stampata_ = true;
    bool griglia_schermo_ = true;
};

} // namespace zp
