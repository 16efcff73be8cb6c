/*
 * Builds the code catalogue of the visual forms: Carica_elenco_codici turns the fixed table into
 * list entries sorted for display and an array of lengths indexed by code number. Since the
 * lengths do not follow the order of the entries, sorting leaves them valid. The code ends each
 * entry, and its last five characters, a blank and the code, are the form that the lookups here
 * expect.
 */
#include "printforms/CatalogoVisuale.h"

#include "storage/Numeri.h"

#include <algorithm>

namespace zp {

const std::array<CodiceVisuale, 27>& TabellaCodiciVisuali()
{
    // The array size has to follow the rows: one row too many does not compile, one too few leaves
    // an empty element that would still be listed.
    static const std::array<CodiceVisuale, 27> tabella = {{
        {"[01]", "Cognome e nome (condòmino)", "(30)"},
        {"[02]", "Indirizzo (condòmino)", "(30)"},
        {"[03]", "C.a.p (condòmino)", "(05)"},
        {"[04]", "Città (condòmino)", "(25)"},
        {"[05]", "Provincia (condòmino)", "(04)"},
        {"[06]", "Codice fiscale (condòmino)", "(16)"},
        {"[07]", "Telefono (condòmino)", "(15)"},
        {"[08]", "Email (condòmino)", "(30)"},
        {"[09]", "Fax (condòmino)", "(15)"},
        {"[10]", "Edificio", "(20)"},
        {"[11]", "Descrizione unità", "(15)"},
        {"[12]", "Scala", "(05)"},
        {"[13]", "Piano", "(05)"},
        {"[14]", "Interno", "(08)"},
        {"[15]", "Data pagamento", "(10)"},
        {"[16]", "Riferimento", "(07)"},
        {"[18]", "Importo formato nnn.nn0.00", "(10)"},
        {"[19]", "Descrizione della causale del pagamento", "(40)"},
        {"[20]", "Data di emissione", "(10)"},
        {"[21]", "Descrizione condominio", "(40)"},
        {"[22]", "Indirizzo condominio", "(30)"},
        {"[23]", "Cap condominio", "(05)"},
        {"[24]", "Città condominio", "(25)"},
        {"[25]", "Provincia condominio", "(04)"},
        {"[26]", "Codice fiscale condominio", "(16)"},
        {"[30]", "Totale importi", "(10)"},
        {"[31]", "Importo totale in lettere (o singolo importo)", "(40)"},
    }};
    return tabella;
}

QString VoceCodiceVisuale(const QString& codice, const QString& descrizione, const QString& lunghezza)
{
    // Two or three blanks make up for the width of the length, so "(30)" and a three-digit "(100)"
    // both take seven characters and the codes line up. At least one blank must stay before the
    // code, because CodiceDaVoce takes it along.
    const QString blanchi = lunghezza.size() == 4 ? QStringLiteral("   ") : QStringLiteral("  ");
    return descrizione.trimmed().leftJustified(48, QLatin1Char(' ')) + lunghezza + blanchi + codice;
}

int NumeroCodiceVisuale(const QString& codice)
{
    // With no bracket indexOf gives -1, and the number is read from the start of the text.
    const qsizetype aperta = codice.indexOf(QLatin1Char('['));
    return static_cast<int>(Val(codice.mid(aperta + 1)));
}

int LunghezzaCodiceVisuale(const QString& lunghezza)
{
    const qsizetype aperta = lunghezza.indexOf(QLatin1Char('('));
    // Four characters mean two digits, as in "(05)", which gives 5; otherwise up to three are
    // read.
    const int cifre = lunghezza.size() == 4 ? 2 : 3;
    return static_cast<int>(Val(lunghezza.mid(aperta + 1, cifre)));
}

QString CodiceDaVoce(const QString& voce)
{
    return voce.right(5);
}

// Expects the five-character form with its leading blank: in " [07]" the digits stand at offsets 2
// and 3 and give 7. Without the blank, "[07]" yields "7]", which is not a number, and the result
// is 0.
int NumeroDaCodiceMemorizzato(const std::string& codice)
{
    const QString testo = QString::fromStdString(codice);
    if (testo.size() < 4)
        return 0;
    bool ok = false;
    const int n = testo.mid(2, 2).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Compares five characters, so `codice` needs its leading blank. The index refers to the sorted
// entries and is not the code's number.
int CatalogoVisuale::IndiceDelCodice(const QString& codice) const
{
    for (int i = 0; i < voci.size(); ++i)
        if (voci[i].right(5) == codice)
            return i;
    return -1;
}

int CatalogoVisuale::LunghezzaDi(const std::string& codice) const
{
    const int n = NumeroDaCodiceMemorizzato(codice);
    // The number comes from stored text and may lie outside the array, so it is checked before it
    // is used as an index.
    if (n < 0 || n >= static_cast<int>(lunghezza_codice.size()))
        return 0;
    return lunghezza_codice[static_cast<size_t>(n)];
}

CatalogoVisuale Carica_elenco_codici()
{
    CatalogoVisuale c;
    for (const CodiceVisuale& voce : TabellaCodiciVisuali()) {
        const QString codice = QString::fromUtf8(voce.codice);
        const QString lunghezza = QString::fromUtf8(voce.lunghezza);
        c.voci << VoceCodiceVisuale(codice, QString::fromUtf8(voce.descrizione), lunghezza);
        const int numero = NumeroCodiceVisuale(codice);
        if (numero >= 0 && numero < static_cast<int>(c.lunghezza_codice.size()))
            c.lunghezza_codice[static_cast<size_t>(numero)] = static_cast<int16_t>(LunghezzaCodiceVisuale(lunghezza));
    }
    // Alphabetical order of the entries, letter case aside.
    std::stable_sort(c.voci.begin(), c.voci.end(), [](const QString& a, const QString& b) {
        // Entries that differ only in letter case are ordered by the plain comparison, so the
        // order does not depend on that of the table.
        const int confronto = a.compare(b, Qt::CaseInsensitive);
        return confronto != 0 ? confronto < 0 : a < b;
    });
    return c;
}

} // namespace zp
