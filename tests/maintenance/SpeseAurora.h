// Test helper of the maintenance tests: what Aurora's period (of
// CondominioDiProva.h) is given to copy: its expense item "Pulizia scale",
// and expenses of it paid in cash to a supplier.
#pragma once

#include "expenses/Registrazione.h"
#include "platform/Currency.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiVoceSpesa.h"

#include <gtest/gtest.h>

#include <QString>

namespace zp::test {

// The expense item "Pulizia scale" of the condominium in use (table 1, all
// to the owner). Called under ASSERT_NO_FATAL_FAILURE.
inline void VocePuliziaDiProva()
{
    DatiVoceSpesa pulizia{};
    pulizia.descrizione = "Pulizia scale";
    pulizia.numero_tabella = 1;
    pulizia.percentuale_proprietario = 100;
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("spe"), codice_condominio, QString()), h), 0);
    ASSERT_EQ(Scrivi(h, QStringLiteral("Pulizia scale"), pulizia, 1), 0);
    ChiudiArchivio(h);
}

// An expense of "Pulizia scale" of `importo` on `data` (yyyymmdd),
// described `descrizione`, of the supplier `fornitore`, paid in cash
// (`pagamento`, the cash row's description) and, with `conto`, from that
// account too.
inline void SpesaPulizieDiProva(const QString& data, const QString& descrizione, const QString& fornitore,
                                Currency importo, const QString& pagamento, const QString& conto = QString())
{
    Registrazione r;
    r.posizioni = PosizioniTabellari();
    r.importo = importo;
    DatiMovimento& m = r.movimento;
    m.data = data.toStdString();
    m.voce_spesa = "Pulizia scale";
    m.voce_data = m.voce_spesa + m.data;
    m.descrizione = descrizione.toStdString();
    m.tipo = TipoMovimento_SpesaDaRipartire;
    m.avere = importo.toDouble();
    m.codice_fornitore = fornitore.toStdString();
    m.pagata = 1;
    r.fornitore = fornitore;
    r.pagata = true;
    r.cassa = true;
    r.descrizione_cassa = pagamento;
    r.cassa_avere = importo;
    if (!conto.isEmpty()) {
        r.conto = conto;
        r.descrizione_conto = pagamento;
    }
    Registra(r);
}

} // namespace zp::test
