/*
 * Replaces the field codes of a text form with values taken from the records of one slip. A table
 * says, for each window, which codes get their value and which get blanks; a second table gives
 * the widths. The substitution reads the two characters of a code, looks them up in the window's
 * row, appends the text to the line being built and returns how many template positions the caller
 * must skip, so that the following columns stay aligned.
 */
#include "slips/CampiBollettino.h"

#include "slips/NumeroInLettere.h"
#include "slips/RigaModulo.h"
#include "storage/Date.h"
#include "storage/Formato.h"

#include <array>

namespace zp {

// The ranges are joined, and codes outside 0 to 99 are dropped. For example {1, 9}, {20, 26}, {51,
// 51} sets 9 + 7 + 1 = 17 codes.
std::bitset<kCodiciCampo> CodiciDa(std::initializer_list<std::pair<int, int>> intervalli)
{
    std::bitset<kCodiciCampo> codici;
    for (const auto& [primo, ultimo] : intervalli)
        for (int c = primo; c <= ultimo; ++c)
            if (c >= 0 && c < kCodiciCampo)
                codici.set(static_cast<size_t>(c));
    return codici;
}

// Built at the first call and kept until the program ends, so pointers to its rows stay valid. In
// each row the first set is filled with values and the second with blanks; a code in neither set
// appends nothing.
const std::vector<MembroCodici>& MembriCodici()
{
    static const std::vector<MembroCodici> membri = {
        {QStringLiteral("BOLL1"), CodiciDa({{1, 28}}), {}},
        {QStringLiteral("BOLL1 nominativo"), CodiciDa({{1, 9}, {20, 26}, {51, 51}}), {}},
        {QStringLiteral("BOLL2"), CodiciDa({{1, 28}}), {}},
        {QStringLiteral("BOLL3"), CodiciDa({{1, 28}}), {}},
        {QStringLiteral("REGINCT"), CodiciDa({{1, 28}}), {}},
        {QStringLiteral("REGINC2T"), CodiciDa({{1, 9}, {17, 28}}), CodiciDa({{10, 16}})},
        {QStringLiteral("BOLL8"), CodiciDa({{1, 9}, {20, 26}, {51, 51}}), {}},
        {QStringLiteral("BOLL4"), CodiciDa({{1, 9}, {17, 28}}), CodiciDa({{10, 16}})},
        {QStringLiteral("BOLL6"), CodiciDa({{1, 9}, {20, 26}}), CodiciDa({{10, 19}})},
        {QStringLiteral("BOLL7"), CodiciDa({{1, 9}, {20, 26}}), CodiciDa({{10, 19}})},
    };
    return membri;
}

// The name must match exactly, upper and lower case included.
const MembroCodici* CercaMembroCodici(const QString& finestra)
{
    for (const MembroCodici& m : MembriCodici())
        if (m.finestra == finestra)
            return &m;
    return nullptr;
}

int LarghezzaCodice(int codice)
{
    // The position in the array is the code, so a new width must go at its own index. Codes 27 and
    // 28 have 0 because their length depends on the words.
    static constexpr std::array<int, 52> larghezze = {
        0,                                   // 00
        30, 30, 5, 25, 4, 16, 15, 30, 15,    // 01-09
        20, 15, 5, 5, 8,                     // 10-14
        10, 7, 11, 10, 40, 10,               // 15-20
        40, 30, 5, 25, 4, 16,                // 21-26
        0, 0,                                // 27-28
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,     // 29-39
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,     // 40-50
        10,                                  // 51
    };
    return codice >= 0 && codice < static_cast<int>(larghezze.size()) ? larghezze[static_cast<size_t>(codice)] : 0;
}

namespace {

QString Testo(const std::string& s)
{
    return QString::fromStdString(s);
}

// The number of a two-digit code; -1 for anything else ("8]", " 1").
int NumeroCodice(const QString& codice)
{
    if (codice.size() != 2 || !codice.at(0).isDigit() || !codice.at(1).isDigit())
        return -1;
    // isDigit also accepts the decimal digits of other scripts, which lie above '9' and would give
    // a wrong number in the subtraction below.
    if (codice.at(0).unicode() > '9' || codice.at(1).unicode() > '9')
        return -1;
    return (codice.at(0).unicode() - '0') * 10 + (codice.at(1).unicode() - '0');
}

QString NomeEdificio(const DatiCondominio* condominio, const DatiUnita* unita)
{
    if (condominio == nullptr || unita == nullptr)
        return QString();
    bool ok = false;
    const int numero = Testo(unita->codice_edificio).trimmed().toInt(&ok);
    if (!ok || numero < 1 || numero >= static_cast<int>(condominio->nomi_edifici.size()))
        return QString();
    return Testo(condominio->nomi_edifici[static_cast<size_t>(numero)]);
}

// A typed amount wins over that of the due date even when it is 0; with neither, the amount is 0.
double Importo(const DatiCampi& d)
{
    if (d.importo)
        return *d.importo;
    return d.scadenza ? d.scadenza->addebito : 0.0;
}

} // namespace

int Sostituisci_codice(const MembroCodici& membro, const QString& codice, const DatiCampi& d, QString& riga)
{
    const int n = NumeroCodice(codice);
    if (n < 0)
        return 1;
    const int w = LarghezzaCodice(n);
    // Blanks are tried before values, so a code in both sets would print blanks. The width must be
    // above 0, or nothing would be appended and the caller would be told to skip no position.
    if (membro.spazi.test(static_cast<size_t>(n)) && w > 0) {
        riga += QString(w, QLatin1Char(' '));
        return w;
    }
    if (!membro.valori.test(static_cast<size_t>(n)))
        return 1;

    const DatiNominativo* p = d.persona;
    const DatiUnita* u = d.unita;
    const DatiScadenza* s = d.scadenza;
    const DatiCondominio* c = d.condominio;
    auto testo = [&](const QString& valore) {
        riga += TestoInColonna(valore, w);
        return w;
    };
    // These three helpers take the field to print as a pointer to member. A null record gives an
    // empty text, which still fills the whole width with blanks and keeps the columns in place.
    auto persona = [&](std::string DatiNominativo::*campo) { return testo(p ? Testo(p->*campo) : QString()); };
    auto unita = [&](std::string DatiUnita::*campo) { return testo(u ? Testo(u->*campo) : QString()); };
    auto condominio = [&](std::string DatiCondominio::*campo) { return testo(c ? Testo(c->*campo) : QString()); };

    switch (n) {
    case 1: return persona(&DatiNominativo::nominativo);
    case 2: return persona(&DatiNominativo::indirizzo);
    case 3: return persona(&DatiNominativo::cap);
    case 4: return persona(&DatiNominativo::citta);
    case 5: return persona(&DatiNominativo::provincia);
    case 6: return persona(&DatiNominativo::codice_fiscale);
    case 7: return persona(&DatiNominativo::telefono);
    case 8: return persona(&DatiNominativo::email);
    case 9: return persona(&DatiNominativo::fax);
    case 10: return testo(NomeEdificio(c, u));
    case 11: return unita(&DatiUnita::descrizione);
    case 12: return unita(&DatiUnita::scala);
    case 13: return unita(&DatiUnita::piano);
    case 14: return unita(&DatiUnita::interno);
    case 15:
        return testo(s ? Data_con_barre(Data_ggmmaaaa(Testo(s->data))) : QString());
    case 16:
        // The key passes through a number, which drops its leading zeros: "0001234" prints as 1234
        // followed by three blanks.
        riga += CifraASinistra(Format(d.chiave_scadenza.toDouble(), QStringLiteral("#######")), w);
        return w;
    case 17:
        riga += CifraADestra(Format(Importo(d), QStringLiteral("###,###,##0")), w);
        return w;
    case 18:
        // An amount of 1234.5 takes eight characters, so two blanks go before it. The width
        // returned stays 10 even when a longer figure is printed whole.
        riga += CifraADestra(Format(Importo(d), QStringLiteral("###,##0.00")), w);
        return w;
    case 19:
        // A typed reason replaces that of the due date even when it is empty, since only its
        // presence is tested.
        return testo(d.causale ? *d.causale : (s ? Testo(s->descrizione) : QString()));
    case 20:
        return testo(d.data_emissione == QLatin1String("__/__/____") ? QString() : d.data_emissione);
    case 21: return condominio(&DatiCondominio::descrizione);
    case 22: return condominio(&DatiCondominio::indirizzo);
    case 23: return condominio(&DatiCondominio::cap);
    case 24: return condominio(&DatiCondominio::citta);
    case 25: return condominio(&DatiCondominio::provincia);
    case 26: return condominio(&DatiCondominio::codice_fiscale);
    case 27:
    case 28: {
        const QString parole = n == 27 ? trasformanumero1(Importo(d)) : Importo_in_lettere_decimali(Importo(d));
        riga += parole;
        // The words cover as many template positions as they have characters, with no padding or
        // cut. The minimum of 1 keeps the caller moving forward if the words come out empty.
        return std::max(static_cast<int>(parole.size()), 1);
    }
    case 51:
        riga += CifraADestra(Format(d.totale, QStringLiteral("###,##0.00")), w);
        return w;
    // Reached only if a row of the table lists a code that has no case here; it then counts as one
    // position, like an unknown code.
    default:
        return 1;
    }
}

} // namespace zp
