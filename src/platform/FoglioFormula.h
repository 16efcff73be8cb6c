// The sheet's coordinates, cell references and formulas.
//
// Rows and columns are counted from 1; column 1 is "A". A formula is kept
// without its leading "=", in the workbook's own language: function names
// in English, "." before the decimals, "," (or ";") between the arguments,
// references such as "B3", "$B$3" and ranges such as "B2:B9":
//   "SUM(B2:B9)", "B3/B7", "ROUND(A1*1.22,2)".
// Function names and references may be typed in any letter case; the sheet
// keeps them in upper case. The Italian names SOMMA, MEDIA, CONTA.NUMERI,
// ARROTONDA and ASS are taken as SUM, AVERAGE, COUNT, ROUND and ABS.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace zp {

// The size of the sheet.
constexpr int FoglioMaxRighe = 65536;
constexpr int FoglioMaxColonne = 256;

// A block of cells from (riga1, colonna1) to (riga2, colonna2), corners
// included.
struct FoglioArea {
    int riga1 = 1;
    int colonna1 = 1;
    int riga2 = 1;
    int colonna2 = 1;

    bool Valida() const
    {
        return riga1 >= 1 && colonna1 >= 1 && riga1 <= riga2 && colonna1 <= colonna2
            && riga2 <= FoglioMaxRighe && colonna2 <= FoglioMaxColonne;
    }
    bool Contiene(int riga, int colonna) const
    {
        return riga >= riga1 && riga <= riga2 && colonna >= colonna1 && colonna <= colonna2;
    }
    int Righe() const { return riga2 - riga1 + 1; }
    int Colonne() const { return colonna2 - colonna1 + 1; }
    bool operator==(const FoglioArea&) const = default;
};

// "A" for 1, "Z" for 26, "AA" for 27; empty outside the sheet.
QString FoglioNomeColonna(int colonna);
// The column of a name of letters in either case ("b" -> 2); 0 when the
// text is not a column of the sheet.
int FoglioNumeroColonna(const QString& nome);
// "B3" for (3, 2).
QString FoglioRiferimento(int riga, int colonna);
// "B2:B9"; always both corners, also for a single cell ("B2:B2").
QString FoglioRiferimentoArea(const FoglioArea& area);
// Reads "B3", "$B$3", "B2:B9" (letters in either case); nullopt when the
// text is not a cell or range of the sheet.
std::optional<FoglioArea> FoglioLeggiArea(const QString& testo);

// What a cell holds as a value: nothing, a number, a text or an error
// ("#DIV/0!", "#REF!", "#VALUE!", "#NAME?", "#NUM!", "#CIRC!").
struct FoglioValore {
    enum class Tipo { Vuoto, Numero, Testo, Errore };
    Tipo tipo = Tipo::Vuoto;
    double numero = 0.0;
    QString testo; // the text, or the error's code

    static FoglioValore Numero(double n) { return {Tipo::Numero, n, {}}; }
    static FoglioValore Testo(const QString& t) { return {Tipo::Testo, 0.0, t}; }
    static FoglioValore Errore(const QString& codice) { return {Tipo::Errore, 0.0, codice}; }
    bool operator==(const FoglioValore&) const = default;
};

// A shift of cells: `quantita` rows or columns inserted (above 0) or
// deleted (below 0) at `inizio`, along the columns (`colonne` true: cells
// move left or right) or along the rows (cells move up or down), within the
// band `banda1` to `banda2` of the other direction (rows for a shift of
// columns, and the other way round); a band of the whole sheet moves whole
// rows or columns.
struct FoglioSpostamento {
    bool colonne = false;
    int inizio = 1;
    int quantita = 0;
    int banda1 = 1;
    int banda2 = 0;

    // Where a cell goes: its new row and column, or nullopt when it is
    // deleted (or pushed beyond the sheet's edge).
    std::optional<std::pair<int, int>> Cella(int riga, int colonna) const;
    // Where a block goes. A block that lies wholly inside the band moves and
    // grows or shrinks with the rows or columns inserted or deleted inside
    // it; nullopt when all of it is deleted. A block wholly outside the band
    // stays; one that crosses the band's edge stays too.
    std::optional<FoglioArea> Area(const FoglioArea& area) const;
};

class FoglioFormula {
public:
    // Reads a formula (with or without its leading "="); nullopt when the
    // text is not a formula the sheet can compute.
    static std::optional<FoglioFormula> Analizza(const QString& testo);

    // The formula's text, without "=": names and references in upper case,
    // without blanks.
    QString Testo() const;

    // Computes the formula. `cella` gives the value of one cell.
    FoglioValore Calcola(const std::function<FoglioValore(int riga, int colonna)>& cella) const;

    // The references follow a shift of cells. True when the text changed.
    bool Sposta(const FoglioSpostamento& spostamento);
    // The formula copied `righe` rows down and `colonne` columns right: its
    // relative references move with it, those with "$" stay; a reference
    // that leaves the sheet becomes "#REF!". True when the text changed.
    bool Trasla(int righe, int colonne);

    // The cells and blocks the formula reads.
    std::vector<FoglioArea> Riferimenti() const;

    struct Elemento {
        enum class Tipo { Numero, Riferimento, Area, Funzione, Aperta, Chiusa, Separatore, Operatore, Percento, Errore };
        Tipo tipo = Tipo::Numero;
        QString testo;     // number, function name, operator or error code
        double numero = 0; // a number's value
        // A reference, or the two corners of a block.
        int riga1 = 0, colonna1 = 0, riga2 = 0, colonna2 = 0;
        bool fissa_riga1 = false, fissa_colonna1 = false, fissa_riga2 = false, fissa_colonna2 = false;
    };

private:
    std::vector<Elemento> elementi_;
};

} // namespace zp
