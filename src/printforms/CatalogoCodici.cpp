/*
 * Holds the table of field codes for the text-grid forms and converts between it and the
 * fixed-width entries of the designer's lists. VoceCatalogoCodici writes an entry, and
 * CodiceDellaVoce and LunghezzaDellaVoce read it back purely by position, so the three must agree
 * on the columns. InserisciCodiceInRiga uses both readers to add a chosen code to a line.
 */
#include "printforms/CatalogoCodici.h"

#include <QStringList>

namespace zp {

const std::vector<CodiceModuloTesto>& CodiciModuloTesto()
{
    // Built at the first call and kept until the program ends, which is why CercaCodiceModuloTesto
    // can hand out pointers into it.
    static const std::vector<CodiceModuloTesto> codici = {
        {"[01]", "Cognome e nome (condòmino)", 30},
        {"[02]", "Indirizzo (condòmino)", 30},
        {"[03]", "C.a.p (condòmino)", 5},
        {"[04]", "Città (condòmino)", 25},
        {"[05]", "Provincia (condòmino)", 4},
        {"[06]", "Codice fiscale (condòmino)", 16},
        {"[07]", "Telefono (condòmino)", 15},
        {"[08]", "Email (condòmino)", 30},
        {"[09]", "Fax (condòmino)", 15},
        {"[10]", "Edificio", 20},
        {"[11]", "Descrizione unità", 15},
        {"[12]", "Scala", 5},
        {"[13]", "Piano", 5},
        {"[14]", "Interno", 8},
        {"[15]", "Data pagamento", 10},
        {"[16]", "Riferimento", 7},
        {"[17]", "Importo formato nnn.nnn.nnn", 11},
        {"[18]", "Importo formato nnn.nn0.00", 10},
        {"[19]", "Descrizione della causale del pagamento", 40},
        {"[20]", "Data di emissione", 10},
        {"[21]", "Descrizione condominio", 40},
        {"[22]", "Indirizzo condominio", 30},
        {"[23]", "Cap condominio", 5},
        {"[24]", "Città condominio", 25},
        {"[25]", "Provincia condominio", 4},
        {"[26]", "Codice fiscale condominio", 16},
        {"[27]", "Importo in lettere (senza decimali)", 80},
        {"[28]", "Importo in lettere (con decimali)", 80},
        {"[50]", "Riga dati per nominativi con più scadenze", 99},
        {"[51]", "Totale importi (solo per codice 50)", 10},
    };
    return codici;
}

// The comparison is exact: "[01]" is found, while "01" or a code with a blank around it gives
// nullptr.
const CodiceModuloTesto* CercaCodiceModuloTesto(const QString& codice)
{
    for (const CodiceModuloTesto& c : CodiciModuloTesto())
        if (codice == QLatin1String(c.codice))
            return &c;
    return nullptr;
}

int LunghezzaCodiceModuloTesto(const QString& codice)
{
    const CodiceModuloTesto* c = CercaCodiceModuloTesto(codice);
    return c ? c->lunghezza : 0;
}

QString VoceCatalogoCodici(const QString& codice, const QString& descrizione, int lunghezza)
{
    // Descriptions and lengths fit their columns: a longer one is cut, so
    // that the code and the length are always read back from their place.
    const QString testo = descrizione.left(kLarghezzaDescrizioneCodici)
                              .leftJustified(kLarghezzaDescrizioneCodici, QLatin1Char(' '));
    // Only two digits fit: 5 is written "(05)". A length in the table must stay at 99 or below to
    // be read back as it was.
    const QString cifre = QString::number(lunghezza % 100).rightJustified(2, QLatin1Char('0'));
    return testo + codice.left(4).leftJustified(4, QLatin1Char(' ')) + QLatin1Char(' ') + QLatin1Char('(')
           + cifre + QLatin1Char(')');
}

QString VoceCatalogoCodici(const CodiceModuloTesto& codice)
{
    return VoceCatalogoCodici(QLatin1String(codice.codice), QString::fromUtf8(codice.descrizione),
                              codice.lunghezza);
}

QStringList VociCatalogoCodici()
{
    QStringList voci;
    for (const CodiceModuloTesto& c : CodiciModuloTesto())
        voci << VoceCatalogoCodici(c);
    return voci;
}

QString CodiceDellaVoce(const QString& voce)
{
    // Offsets count from 0 here, so the code takes 46 to 49, right after the padded description.
    return voce.mid(kLarghezzaDescrizioneCodici, 4);
}

int LunghezzaDellaVoce(const QString& voce)
{
    // Past the description come the code (4), the space and the bracket, which puts the digits at
    // offset 52. An entry too short gives an empty text and so 0.
    const QString cifre = voce.mid(kLarghezzaDescrizioneCodici + 6, 2);
    bool numero = false;
    const int lunghezza = cifre.toInt(&numero);
    return numero && lunghezza > 0 ? lunghezza : 0;
}

QString InserisciCodiceInRiga(const QString& riga, const QString& voce, int massimo)
{
    // The code itself fills four of the columns: [03], of length 5, is followed by one space and
    // [05], of length 4, by none. An unreadable length gives -4 and adds none as well.
    const int spazi = LunghezzaDellaVoce(voce) - 4;
    QString risultato = riga + CodiceDellaVoce(voce);
    if (spazi >= 1)
        risultato += QString(spazi, QLatin1Char(' '));
    // The cut is made on the finished line, so the trailing spaces are the first to go.
    return massimo >= 0 ? risultato.left(massimo) : risultato;
}

} // namespace zp
