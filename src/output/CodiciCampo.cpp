/*
 * Turns a field code of a print form into the text to show, taken from the global payer, unit and
 * condominium records and the slip print buffer. Testo_campo_modulo extracts the two digits with
 * CodiceDelCampo and answers the head codes itself; the remaining numbers go to TestoDellaRiga,
 * which needs a line number. The records and the buffer must be filled before the call. Nothing
 * here reports an error: a code or line that does not fit gives empty text.
 */
#include "output/CodiciCampo.h"

#include "output/ImportoInLettere.h"
#include "storage/Bollettini.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Numeri.h"
#include "storage/QRB1.h"

namespace zp {

namespace {

QString TestoCodice(const std::string& s) { return QString::fromStdString(s); }

// The building name of the unit in rec_edi: the entry of the condominium's
// building names whose index is the unit's building code.
QString NomeEdificio()
{
    // toInt reports through numero whether the trimmed code is a number, so a blank code is not
    // taken for building 0. The range is checked before the cast to size_t, where a negative index
    // would become a huge one.
    bool numero = false;
    const int edificio = TestoCodice(rec_edi.codice_edificio).trimmed().toInt(&numero);
    if (!numero || edificio < 0 || edificio > 99)
        return QString();
    return TestoCodice(rec_condo.nomi_edifici[static_cast<size_t>(edificio)]);
}

QString TestoDellaRiga(int codice, int riga)
{
    if (riga < 0 || riga > kRigheBollettino)
        return QString();
    const auto i = static_cast<size_t>(riga);
    switch (codice) {
    case 11:
        return boll_descrizione_unita[i];
    case 12:
        return boll_scala[i];
    case 13:
        return boll_piano[i];
    case 14:
        return boll_interno[i];
    case 15: {
        const QString& scadenza = boll_scadenza[i];
        // An empty date, or one whose value is 0, leaves the field blank instead of printing a
        // date made of zeros.
        if (scadenza.isEmpty() || Val(scadenza) == 0)
            return QString();
        return Data_con_barre(Data_ggmmaaaa(scadenza));
    }
    case 16:
        return Format(boll_numero[i], QStringLiteral("#######"));
    case 17:
        // A zero amount is left blank here and in code 18, while the total of code 30 is formatted
        // even when it is 0.
        return boll_importo[i] == 0 ? QString() : Format(boll_importo[i], QStringLiteral("###,###,##0"));
    case 18:
        return boll_importo[i] == 0 ? QString() : Format(boll_importo[i], QStringLiteral("###,##0.00"));
    case 19:
        return boll_causale[i];
    default:
        return QString();
    }
}

} // namespace

QString CodiceDelCampo(const QString& codice_campo)
{
    // " [07]" gives "07": the blank and the bracket are skipped and the closing bracket is not
    // needed, so four characters are enough.
    return codice_campo.size() >= 4 ? codice_campo.mid(2, 2) : QString();
}

QString Testo_campo_modulo(const QString& codice_campo, int riga)
{
    const QString codice = CodiceDelCampo(codice_campo);
    // Both characters must be plain digits, because toInt alone would also accept a sign or a
    // blank: "+5" would become code 5.
    const auto cifra = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (codice.size() != 2 || !cifra(codice.at(0)) || !cifra(codice.at(1)))
        return QString();
    const int n = codice.toInt();
    switch (n) {
    case 1:
        return TestoCodice(rec_pp.nominativo);
    case 2:
        return TestoCodice(rec_pp.indirizzo);
    case 3:
        return TestoCodice(rec_pp.cap);
    case 4:
        return TestoCodice(rec_pp.citta);
    case 5:
        return TestoCodice(rec_pp.provincia);
    case 6:
        return TestoCodice(rec_pp.codice_fiscale);
    case 7:
        return TestoCodice(rec_pp.telefono);
    case 8:
        return TestoCodice(rec_pp.email);
    case 9:
        return TestoCodice(rec_pp.fax);
    case 10:
        return NomeEdificio();
    case 20:
        // An issue date still showing the empty input mask becomes ten blanks, the width of a full
        // date.
        return boll_data_emissione == QLatin1String("__/__/____") ? QString(10, QLatin1Char(' '))
                                                                 : boll_data_emissione;
    case 21:
        return TestoCodice(rec_condo.descrizione);
    case 22:
        return TestoCodice(rec_condo.indirizzo);
    case 23:
        return TestoCodice(rec_condo.cap);
    case 24:
        return TestoCodice(rec_condo.citta);
    case 25:
        return TestoCodice(rec_condo.provincia);
    case 26:
        return TestoCodice(rec_condo.codice_fiscale);
    case 30:
        return Format(boll_totale, QStringLiteral("###,##0.00"));
    case 31:
        // Importo_in_lettere hands its words back in the shared stringa_appoggio, so this case
        // overwrites what that string held before. It is emptied first so that no old text
        // remains.
        stringa_appoggio.clear();
        Importo_in_lettere();
        return stringa_appoggio;
    default:
        return TestoDellaRiga(n, riga);
    }
}

} // namespace zp
