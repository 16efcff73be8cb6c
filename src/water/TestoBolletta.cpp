#include "water/TestoBolletta.h"

#include "storage/Formato.h"

namespace zp {

namespace {

const QString kTrattinoBolletta = QStringLiteral("                       -----------");

QString FormatoLettureBolletta() { return QStringLiteral("###,###,##0"); }

QString FormatoImportiBolletta(bool euro)
{
    return euro ? QStringLiteral("####,##0.00") : QStringLiteral("###,###,##0");
}

} // namespace

QString CampoBolletta(Currency valore, const QString& formato)
{
    return ColonnaCifra(Format(valore, formato), 11);
}

QStringList RigheBolletta(const DatiBolletta& d, const OpzioniBolletta& o, bool conIntestazioneStudio)
{
    const QString fl = FormatoLettureBolletta();
    const QString fa = FormatoImportiBolletta(o.euro);
    QStringList r;
    r << QString();
    if (o.intestazioneCondominio) {
        if (conIntestazioneStudio) {
            for (const QString& riga : o.intestazioneStudio)
                if (!riga.isEmpty())
                    r << riga;
            if (!o.intestazioneStudio.isEmpty())
                r << QString();
        }
        for (const QString& riga : o.condominio)
            r << QStringLiteral("  ") + riga;
        r << QString() << QString();
    }
    r << QStringLiteral("  ") + o.testo << QString() << QString();
    r << QStringLiteral("  Locatario: ") + d.locatario << QStringLiteral("  Scala:     ") + d.scala
      << QStringLiteral("  Piano:     ") + d.piano << QStringLiteral("  Interno:   ") + d.interno;
    r << QString() << QString();
    if (o.letturaPrecedente)
        r << QStringLiteral("  Lettura precedente:  ") + CampoBolletta(d.precedente, fl);
    if (o.letturaAttuale)
        r << QStringLiteral("  Lettura attuale:     ") + CampoBolletta(d.attuale, fl);
    if (o.consumo)
        r << kTrattinoBolletta << QStringLiteral("  Consumo:             ") + CampoBolletta(d.consumo, fl);
    r << QString();
    if (o.importoConsumo)
        r << QStringLiteral("  Importo consumo:     ") + CampoBolletta(d.importo, fa);
    if (o.quotaFissa)
        r << QStringLiteral("  Quota fissa:         ") + CampoBolletta(d.quota, fa);
    const auto spesa = [&](const QString& didascalia, Currency v) {
        r << QStringLiteral("  ") + didascalia + QLatin1Char(':')
                + QString(qMax(0, 20 - int(didascalia.size())), QLatin1Char(' ')) + CampoBolletta(v, fa);
    };
    if (o.spesa1)
        spesa(o.didascaliaSpesa1, d.spesa1);
    if (o.spesa2)
        spesa(o.didascaliaSpesa2, d.spesa2);
    if (o.totaleImporti)
        r << kTrattinoBolletta << QStringLiteral("  Totale importi:      ") + CampoBolletta(d.totale, fa);
    if (o.iva)
        r << QStringLiteral("  Iva:                 ") + CampoBolletta(d.iva, fa);
    if (o.totale)
        r << kTrattinoBolletta << QStringLiteral("  Totale:              ") + CampoBolletta(d.totaleIva, fa);
    r << QString();
    for (const QString& nota : o.note)
        if (!nota.isEmpty())
            r << QStringLiteral("  ") + nota;
    return r;
}

QStringList DocumentoBollette(const QList<DatiBolletta>& righe, const OpzioniBolletta& o, bool dueAPagina)
{
    // Each sheet ends where the next one begins: a page break goes only
    // between two sheets, so the last bill leaves no blank sheet after it.
    QStringList doc;
    const auto foglio = [&doc](const QStringList& righe_foglio) {
        if (!doc.isEmpty())
            doc << kInterruzionePagina;
        doc << righe_foglio;
    };
    if (!dueAPagina) {
        for (const DatiBolletta& d : righe)
            if (d.totaleIva != Currency())
                foglio(RigheBolletta(d, o, true));
        return doc;
    }
    // Two to a sheet: the rows go in pairs (0 and 1, 2 and 3, ...); the
    // first of a pair is the upper bill, the second the lower one. Every
    // pair with a bill has its sheet, also when it has only one: the next
    // pair starts a sheet of its own, so a sheet never takes a third bill
    // and no bill runs over onto the next sheet.
    for (qsizetype i = 0; i < righe.size(); i += 2) {
        const DatiBolletta& sopra = righe.at(i);
        const bool con_sopra = sopra.totaleIva != Currency();
        const bool con_sotto = i + 1 < righe.size() && righe.at(i + 1).totaleIva != Currency();
        QStringList righe_foglio;
        if (con_sopra)
            righe_foglio << RigheBolletta(sopra, o, true) << QString() << QString() << QString() << QString();
        if (con_sotto)
            righe_foglio << RigheBolletta(righe.at(i + 1), o, false);
        if (con_sopra || con_sotto)
            foglio(righe_foglio);
    }
    return doc;
}

} // namespace zp
