/*
 * Turns stored withholdings into certification rows by joining two keyed lookups, the suppliers by
 * code and their 2014 totals, along the caller's list of codes. The rows therefore follow the
 * order of that list, and a code given twice gives two rows. Amounts become text here, ready for
 * the cells.
 */
#include "cu/ImportaCU.h"

#include "storage/Archivi.h"
#include "storage/Formato.h"
#include "storage/QRB1.h"
#include "withholding/Ritenute.h"

namespace zp {

namespace {

// Works character by character, so the length never changes: "ß" stays as it is, where
// QString::toUpper would make it "SS".
QString MaiuscoloImportaCU(const std::string& testo)
{
    QString m = QString::fromStdString(testo);
    for (QChar& c : m)
        c = c.toUpper();
    return m;
}

} // namespace

std::vector<RigaCU> RigheRitenute2014(const std::vector<QString>& codici, const QString& voce_causale)
{
    std::vector<RigaCU> righe;
    const auto fornitori = FornitoriPerCodice();
    // Stays empty when the archive does not open; every lookup below then misses and no row is
    // made.
    std::unordered_map<std::string, SommeRitenute> somme;
    Apri_mra();
    if (stato_archivi == 0) {
        somme = SommePerFornitore(arch_mra, QStringLiteral("2014"));
        Chiudi_mra();
    }
    const QString importo = QStringLiteral("###0.00");
    for (const QString& codice : codici) {
        const std::string k = codice.toStdString();
        const auto f = fornitori.find(k);
        const auto s = somme.find(k);
        // A supplier deleted since the list was read gets no row: never
        // the data of another one.
        if (f == fornitori.end() || s == somme.end() || s->second.ritenute.isZero()) continue;
        const DatiFornitore& d = f->second;
        RigaCU r;
        r[0] = MaiuscoloImportaCU(d.codice_fiscale).trimmed();
        if (r[0].isEmpty()) r[0] = QStringLiteral(" ");
        if (d.persona_fisica == 1.0) {
            r[1] = MaiuscoloImportaCU(d.cognome).trimmed();
            r[2] = MaiuscoloImportaCU(d.nome).trimmed();
            r[3] = MaiuscoloImportaCU(d.sesso);
            r[4] = QString::fromStdString(d.data_nascita);
            r[5] = MaiuscoloImportaCU(d.comune_nascita);
            r[6] = MaiuscoloImportaCU(d.provincia_nascita);
        } else {
            r[1] = MaiuscoloImportaCU(d.nominativo).trimmed();
        }
        r[20] = voce_causale.left(2);
        // The gross is the sum of the two parts: 1000 taxable and 200 not subject give 1200,00
        // here, 200,00 in cell 24 and 1000,00 in cell 27.
        r[23] = Format(s->second.imponibile + s->second.non_soggetto, importo);
        r[24] = Format(s->second.non_soggetto, importo);
        r[27] = Format(s->second.imponibile, importo);
        r[28] = Format(s->second.ritenute, importo);
        righe.push_back(r);
    }
    return righe;
}

} // namespace zp
