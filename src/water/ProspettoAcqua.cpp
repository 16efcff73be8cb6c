/*
 * Writes the water bills into a sheet: headers on row 3, one row per unit below, then the formats.
 * The optional building column shifts the rest right by one, and the ten numbers must keep the
 * order of the headers from "Precedente" on. Each format applies to the selection made just before
 * it.
 */
#include "water/ProspettoAcqua.h"

#include "platform/FoglioModello.h"

namespace zp {

void ProspettoConsumi(FoglioModello& foglio, const std::vector<RigaProspettoAcqua>& righe, bool edifici,
                      const QString& spesa1, const QString& spesa2, const QString& formato)
{
    QStringList intestazioni = {QStringLiteral("Descrizione"), QStringLiteral("Scala"),     QStringLiteral("Piano"),
                                QStringLiteral("Interno"),     QStringLiteral("Locatario"), QStringLiteral("Precedente"),
                                QStringLiteral("Attuale"),     QStringLiteral("Consumo"),   QStringLiteral("Importo"),
                                QStringLiteral("Quota fissa"), spesa1,                      spesa2,
                                QStringLiteral("Totale"),      QStringLiteral("Iva"),       QStringLiteral("Totale")};
    if (edifici)
        intestazioni.prepend(QStringLiteral("Edificio"));
    const int spostamento = edifici ? 1 : 0;
    for (int c = 0; c < intestazioni.size(); ++c)
        foglio.ImpostaTesto(3, c + 1, intestazioni.at(c));
    foglio.Seleziona(3, 1, 3, 16);
    foglio.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    foglio.Seleziona(3, 6, 3, 16);
    foglio.ImpostaAllineamento(4, false, 2, 0);
    // Raised before each row is written; with no bills it stays on the header row, and the ranges
    // below still start from there.
    int riga = 3;
    for (const RigaProspettoAcqua& r : righe) {
        ++riga;
        if (edifici)
            foglio.ImpostaTesto(riga, 1, r.edificio);
        for (int c = 0; c < r.testi.size() && c < 5; ++c)
            foglio.ImpostaTesto(riga, spostamento + c + 1, r.testi.at(c));
        // "Importo" is number 3, so it lands in column 9, or in column 10 with the building.
        for (int c = 0; c < 10; ++c)
            foglio.ImpostaNumero(riga, spostamento + 6 + c, r.numeri[size_t(c)].toDouble());
    }
    foglio.Seleziona(1, 1, riga + 2, 16);
    foglio.ImpostaFormatoNumero(formato);
    foglio.LarghezzaAutomatica(2, 1, riga + 1, 16, true);
    foglio.ImpostaCellaAttiva(1, 1);
    foglio.Seleziona(1, 1, 1, 1);
}

} // namespace zp
