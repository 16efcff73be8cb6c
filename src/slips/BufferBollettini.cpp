/*
 * Turns due dates into lines of the shared print buffer, which holds one slip at a time. Each
 * record is first flattened into a line of plain values; the lines of a slip are then written
 * together after the buffer has been cleared. Filling the buffer again wipes the previous slip, so
 * that one must be used first.
 */
#include "slips/BufferBollettini.h"

#include "platform/Currency.h"
#include "storage/Bollettini.h"
#include "storage/Messaggio.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zp {

RigaBollettino RigaDaScadenza(const QString& chiave, const DatiScadenza& scadenza, const DatiUnita* unita,
                              const DatiCondominio& condominio)
{
    RigaBollettino r;
    r.numero = chiave.toDouble();
    if (unita != nullptr) {
        // The building code is itself the index, and place 0 is not used: code "2" takes
        // nomi_edifici[2]. A code that is not a number or lies outside the list leaves the name
        // empty.
        if (condominio.supercondominio == 1) {
            bool ok = false;
            const int edificio = QString::fromStdString(unita->codice_edificio).trimmed().toInt(&ok);
            if (ok && edificio >= 1 && edificio < static_cast<int>(condominio.nomi_edifici.size()))
                r.edificio = QString::fromStdString(condominio.nomi_edifici[static_cast<size_t>(edificio)]);
        }
        r.descrizione_unita = QString::fromStdString(unita->descrizione);
        r.scala = QString::fromStdString(unita->scala);
        r.piano = QString::fromStdString(unita->piano);
        r.interno = QString::fromStdString(unita->interno);
    }
    r.scadenza = QString::fromStdString(scadenza.data_scadenza);
    r.importo = scadenza.addebito;
    r.causale = QString::fromStdString(scadenza.descrizione);
    return r;
}

void Riempi_riga_bollettino(int n, const RigaBollettino& r)
{
    // A line number outside the buffer is ignored without a message. The arrays are indexed from
    // 1, so n is used as it is.
    if (n < 1 || n > kRigheBollettino)
        return;
    const auto i = static_cast<size_t>(n);
    boll_edificio[i] = r.edificio;
    boll_descrizione_unita[i] = r.descrizione_unita;
    boll_scala[i] = r.scala;
    boll_piano[i] = r.piano;
    boll_interno[i] = r.interno;
    boll_scadenza[i] = r.scadenza;
    boll_numero[i] = r.numero;
    boll_importo[i] = r.importo;
    boll_causale[i] = r.causale;
}

int Riempi_bollettino(const std::vector<RigaBollettino>& righe, const QString& data_emissione)
{
    Azzera_stampa_bollettini();
    int n = static_cast<int>(righe.size());
    if (n > kRigheBollettino) {
        Messaggio(kTroppeRigheBollettino, 48, QString());
        n = kRigheBollettino;
    }
    // The total is added up exactly, in the currency type.
    Currency totale;
    for (int i = 1; i <= n; ++i) {
        const RigaBollettino& r = righe[static_cast<size_t>(i - 1)];
        Riempi_riga_bollettino(i, r);
        // The line is already in the buffer here. An amount that is infinite, not a number or
        // refused by Currency therefore still has its line but adds nothing to the total.
        try {
            if (std::isfinite(r.importo))
                totale += Currency(r.importo);
        } catch (const std::exception&) {
        }
    }
    boll_totale = totale.toDouble();
    boll_data_emissione = data_emissione;
    return n;
}

} // namespace zp
