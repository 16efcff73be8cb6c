/*
 * Works out who bears an individual charge or credit and composes the complete registration in
 * memory, without opening or writing an archive. RegistrazioneIndividuale takes the shares from
 * QuoteIndividuali and the payer kind from SoggettoRegistrazione, then fills the movement and up
 * to two ledger rows from them. PagantiAllaData stands apart and resolves a unit's persons at a
 * date.
 */
#include "expenses/Addebiti.h"

#include <cmath>

namespace zp {

namespace addebiti_interni {

QString AddQ(const std::string& s)
{
    return QString::fromStdString(s);
}

// The floor of a / b for b > 0, also for a negative a.
int64_t AddDivisioneGiu(int64_t a, int64_t b)
{
    // Integer division cuts toward zero: -150 / 100 gives -1 with remainder -50, which is then
    // lowered to -2.
    int64_t q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

} // namespace addebiti_interni

using namespace addebiti_interni;

// Owner and tenant changes are resolved independently. With a change on "20240701", "20240630"
// still gives the old person and "20240701" the new one; unless the flag is 1, the change's date
// and code are ignored.
PagantiUnita PagantiAllaData(const DatiUnita& unita, const QString& data)
{
    PagantiUnita p;
    if (unita.subentro_proprietario == 1)
        p.proprietario = data >= AddQ(unita.data_subentro_proprietario) ? AddQ(unita.codice_nuovo_proprietario)
                                                                      : AddQ(unita.codice_proprietario);
    else
        p.proprietario = AddQ(unita.codice_proprietario);
    if (unita.subentro_inquilino == 1)
        p.inquilino = data >= AddQ(unita.data_subentro_inquilino) ? AddQ(unita.codice_nuovo_inquilino)
                                                                : AddQ(unita.codice_inquilino);
    else
        p.inquilino = AddQ(unita.codice_inquilino);
    return p;
}

QuoteAddebito QuoteIndividuali(Currency importo, double percentuale_proprietario, bool euro, bool con_inquilino)
{
    QuoteAddebito q;
    if (!con_inquilino) {
        q.proprietario = importo;
        return q;
    }
    // Whole cents (euro) or lire of the amount, hundredths of a percent:
    // the product is exact, and so is its floor, where a product of doubles
    // would turn 1.15 at 100 % into 1.14.
    const int64_t unita_per_moneta = euro ? Currency::kScala / 100 : Currency::kScala;
    const int64_t importo_unita = AddDivisioneGiu(importo.raw(), unita_per_moneta);
    // Rounded because a percentage such as 33.33 has no exact double; cutting it could lose a
    // hundredth.
    const int64_t centesimi_percento = std::llround(percentuale_proprietario * 100.0);
    // 100.01 euro at 33.33 % is 10001 * 3333 = 33333333, cut to 3333 cents: the owner bears 33.33
    // and the tenant 66.68.
    const int64_t quota = AddDivisioneGiu(importo_unita * centesimi_percento, 10000);
    q.proprietario = Currency::fromRaw(quota * unita_per_moneta);
    // Taken as the difference, so the two shares add up to the amount whatever was cut off above.
    q.inquilino = importo - q.proprietario;
    return q;
}

// Later assignments win: percentages of 60 and 40 give the tenant. The test for a missing tenant
// has to stay last, since it overrides both.
int16_t SoggettoRegistrazione(double percentuale_proprietario, double percentuale_inquilino, bool con_inquilino)
{
    int16_t soggetto = 0;
    if (percentuale_proprietario != 0) soggetto = TipoPagante_Proprietario;
    if (percentuale_inquilino != 0) soggetto = TipoPagante_Inquilino;
    if (!con_inquilino) soggetto = TipoPagante_Proprietario;
    return soggetto;
}

Registrazione RegistrazioneIndividuale(const DatiIndividuale& d, int16_t tipo_movimento)
{
    const bool con_inquilino = !d.inquilino.isEmpty();
    const QuoteAddebito quote = QuoteIndividuali(d.importo, d.percentuale_proprietario, d.euro, con_inquilino);
    // A credit goes to "dare" in the movement but to "accredito" in the ledger rows; an expense
    // goes to "avere" and "addebito".
    const bool accredito = tipo_movimento == TipoMovimento_AccreditoIndividuale;

    Registrazione r;
    r.importo = d.importo;
    r.posizioni = PosizioniIndividuali();
    DatiMovimento& m = r.movimento;
    m.data = d.data.toStdString();
    m.voce_spesa = d.voce.toStdString();
    m.voce_data = m.voce_spesa + m.data;
    // The person named is the tenant as soon as the tenant's share is not zero, even if the owner
    // bears a part too.
    m.codice_nominativo = (quote.inquilino.isZero() ? d.proprietario : d.inquilino).toStdString();
    m.codice_unita = d.codice_unita.toStdString();
    m.descrizione = d.descrizione.toStdString();
    m.tipo = tipo_movimento;
    m.soggetto = SoggettoRegistrazione(d.percentuale_proprietario, d.percentuale_inquilino, con_inquilino);
    (accredito ? m.dare : m.avere) = d.importo.toDouble();
    m.codice_edificio = d.codice_edificio.toStdString();

    // Copies date, unit and description from the movement, so it may be called only after those
    // fields are filled.
    auto riga = [&](const QString& persona, int16_t soggetto, Currency quota) {
        DatiScadenza s;
        s.data = m.data;
        s.codice_nominativo = persona.toStdString();
        s.nominativo_data = s.codice_nominativo + s.data;
        s.codice_unita = m.codice_unita;
        s.unita_data = s.codice_unita + s.data;
        s.descrizione = m.descrizione;
        s.tipo = accredito ? TipoScadenza_Accredito : TipoScadenza_Addebito;
        s.soggetto = soggetto;
        (accredito ? s.accredito : s.addebito) = quota.toDouble();
        s.data_scadenza = s.data;
        return s;
    };
    r.scadenze = true;
    // A zero share leaves its row unset: an amount borne wholly by the owner gives one row, an
    // amount of zero none.
    if (!quote.proprietario.isZero()) r.proprietario = riga(d.proprietario, TipoPagante_Proprietario, quote.proprietario);
    if (!quote.inquilino.isZero()) r.inquilino = riga(d.inquilino, TipoPagante_Inquilino, quote.inquilino);
    r.nome_proprietario = d.nome_proprietario;
    r.nome_inquilino = d.nome_inquilino;
    return r;
}

} // namespace zp
