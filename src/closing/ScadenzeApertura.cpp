#include "closing/ScadenzeApertura.h"

#include "condominium/PianoRate.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Conversioni.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"

#include <algorithm>
#include <iterator>

namespace zp {

namespace {

Currency Valore(double x)
{
    return Currency(x);
}

} // namespace

std::array<QString, 13> DateRateApertura(const QString& prima, int numero_rate)
{
    return DateRate(prima, numero_rate, 1);
}

bool PercentualiApertura100(const std::array<double, 13>& percentuali, int numero_rate)
{
    Currency somma;
    for (int i = 1; i <= numero_rate && i <= 12; ++i)
        somma += Currency(percentuali[i]);
    return somma == Currency(100);
}

QString DescrizioneRataApertura(const QString& descrizione, int i, int n)
{
    if (n == 1)
        return descrizione;
    return descrizione + QStringLiteral(" ") + QString::number(i) + QStringLiteral("° rata");
}

Currency ArrotondaRataApertura(Currency a, bool arrotonda, bool euro)
{
    if (arrotonda && !euro) {
        // Int((a + 999) / 1000) x 1000, on the exact value.
        const int64_t mille = 1000 * Currency::kScala;
        int64_t q = (a + Currency(999)).raw();
        q = q >= 0 ? q / mille : -((-q + mille - 1) / mille);
        return Currency::fromRaw(q * mille);
    }
    if (arrotonda)
        return (a + Currency(0.99)).floor(0);
    return a.roundHalfUp(euro ? 2 : 0);
}

Currency ArrotondaCreditoApertura(Currency credito, bool euro)
{
    return credito.roundHalfUp(euro ? 2 : 0);
}

std::array<Currency, 13> RateApertura(Currency saldo, const PianoApertura& piano, bool euro)
{
    std::array<Currency, 13> rate{};
    const int n = std::clamp(piano.numero_rate, 1, 12);
    for (int i = 1; i <= n; ++i) {
        const double quota = piano.rate_uguali ? saldo.toDouble() / n
                                               : saldo.toDouble() * piano.percentuali[i] / 100.0;
        rate[i] = ArrotondaRataApertura(Currency(quota), piano.arrotonda, euro);
    }
    return rate;
}

SaldiApertura SaldiUnitaApertura(const UnitaConsuntivo& u)
{
    const UnitaBilancio& e = u.unita;
    SaldiApertura s;
    s.proprietario = u.saldo_precedente_proprietario + Valore(e.ripartite_proprietario) +
                     Valore(e.individuali_proprietario) - Valore(e.pagato_proprietario) -
                     Valore(e.accrediti_proprietario);
    s.inquilino = u.saldo_precedente_inquilino + Valore(e.ripartite_inquilino) + Valore(e.individuali_inquilino) -
                  Valore(e.pagato_inquilino) - Valore(e.accrediti_inquilino);
    // The previous holders' individual expenses are in fields 24 and 25,
    // their receipts in 27 and 28.
    s.prec_proprietario = u.saldo_precedente_prec_proprietario + Valore(e.ripartite_prec_proprietario) +
                          Valore(e.preventivo_proprietario) - Valore(e.straordinario_proprietario) -
                          Valore(e.accrediti_prec_proprietario);
    s.prec_inquilino = u.saldo_precedente_prec_inquilino + Valore(e.ripartite_prec_inquilino) +
                       Valore(e.preventivo_inquilino) - Valore(e.straordinario_inquilino) -
                       Valore(e.accrediti_prec_inquilino);
    return s;
}

std::vector<DatiScadenza> RigheApertura(Currency saldo, bool inquilino, const QString& codice_nominativo,
                                        const QString& codice_unita, const PianoApertura& piano, bool euro,
                                        const QString& inizio_successiva)
{
    std::vector<DatiScadenza> righe;
    auto base = [&](const QString& data) {
        DatiScadenza r{};
        r.data = data.toStdString();
        r.codice_nominativo = codice_nominativo.toStdString();
        r.nominativo_data = r.codice_nominativo + r.data;
        r.codice_unita = codice_unita.toStdString();
        r.unita_data = r.codice_unita + r.data;
        r.tipo = inquilino ? TipoScadenza_SaldoPrecedenteInquilino : TipoScadenza_SaldoPrecedenteProprietario;
        r.soggetto = inquilino ? TipoPagante_Inquilino : TipoPagante_Proprietario;
        r.data_scadenza = r.data;
        return r;
    };
    if (saldo.isZero())
        return righe;
    if (saldo.isNegative()) {
        const Currency credito = ArrotondaCreditoApertura(saldo.abs(), euro);
        if (credito.isZero())
            return righe;
        DatiScadenza r = base(inizio_successiva);
        r.descrizione = "Credito precedente gestione";
        r.accredito = credito.toDouble();
        r.data_pagamento = r.data;
        r.saldata = 1;
        righe.push_back(r);
        return righe;
    }
    const int n = std::clamp(piano.numero_rate, 1, 12);
    const std::array<Currency, 13> rate = RateApertura(saldo, piano, euro);
    for (int i = 1; i <= n; ++i) {
        if (rate[i].isZero())
            continue;
        DatiScadenza r = base(Data_aaaammgg(piano.date[i]));
        r.descrizione = DescrizioneRataApertura(piano.descrizione, i, n).toStdString();
        r.addebito = rate[i].toDouble();
        righe.push_back(r);
    }
    return righe;
}

NumerazioneBlocco::NumerazioneBlocco(int32_t pr, const QString& contatore, int16_t archivio, int16_t posizione)
    : pr_(pr), contatore_(contatore), archivio_(archivio), posizione_(posizione)
{
}

bool NumerazioneBlocco::NuovoBlocco(int quanti)
{
    const int32_t ultimo = PrendiNumero(pr_, contatore_, 1137, 1138, quanti);
    if (ultimo < 0)
        return false;
    prossimo_ = ultimo - quanti + 1;
    restanti_ = quanti;
    return true;
}

bool NumerazioneBlocco::Prendi(int quanti)
{
    da_numerare_ = std::max(quanti, 0);
    restanti_ = 0;
    return da_numerare_ == 0 || NuovoBlocco(da_numerare_);
}

QString NumerazioneBlocco::Inserisci(const std::function<int16_t(const QString& chiave)>& inserisci)
{
    if (restanti_ == 0 && !NuovoBlocco(std::max(da_numerare_, 1)))
        return QString();
    const int32_t numero = prossimo_++;
    --restanti_;
    da_numerare_ = std::max(da_numerare_ - 1, 0);
    QString chiave = ChiaveContatore(contatore_, numero);
    stato_archivi = inserisci(chiave);
    if (stato_archivi == vmx::kDuplicate) {
        // Another workstation numbers from the same counter: move it well
        // on; the rest of the block is left as a gap and the rows still to
        // come are numbered after the new value.
        const int32_t nuovo = AlzaContatore(pr_, contatore_, numero, 1138);
        if (nuovo < 0)
            return QString();
        restanti_ = 0;
        chiave = ChiaveContatore(contatore_, nuovo);
        stato_archivi = inserisci(chiave);
    }
    Errore_archivi(4, archivio_, posizione_);
    return stato_archivi == 0 ? chiave : QString();
}

bool PerOgniRigaApertura(const std::vector<UnitaConsuntivo>& unita, const PianoApertura& piano, bool euro,
                         bool converti, const QString& inizio_successiva,
                         std::vector<SaldoTitolarePrecedente>* precedenti,
                         const std::function<void()>& avanzamento,
                         const std::function<bool(const DatiScadenza&)>& riga)
{
    for (const UnitaConsuntivo& u : unita) {
        if (avanzamento)
            avanzamento();
        SaldiApertura s = SaldiUnitaApertura(u);
        if (converti) {
            Converti_lire_euro(s.proprietario);
            Converti_lire_euro(s.inquilino);
            Converti_lire_euro(s.prec_proprietario);
            Converti_lire_euro(s.prec_inquilino);
        }
        const UnitaBilancio& e = u.unita;
        const QString proprietario = QString::fromStdString(
            e.subentro_proprietario == 1 ? e.codice_nuovo_proprietario : e.codice_proprietario);
        const QString inquilino =
            QString::fromStdString(e.subentro_inquilino == 1 ? e.codice_nuovo_inquilino : e.codice_inquilino);
        for (const bool di_inquilino : {false, true})
            for (const DatiScadenza& r :
                 RigheApertura(di_inquilino ? s.inquilino : s.proprietario, di_inquilino,
                               di_inquilino ? inquilino : proprietario, u.chiave, piano, euro, inizio_successiva))
                if (!riga(r))
                    return false;
        if (!precedenti)
            continue;
        if (!s.prec_proprietario.isZero())
            precedenti->push_back({u.chiave, Titolare::PrecedenteProprietario,
                                   QString::fromStdString(e.codice_proprietario), s.prec_proprietario});
        if (!s.prec_inquilino.isZero())
            precedenti->push_back({u.chiave, Titolare::PrecedenteInquilino,
                                   QString::fromStdString(e.codice_inquilino), s.prec_inquilino});
    }
    return true;
}

ScritturaRigheApertura::ScritturaRigheApertura(NumerazioneBlocco& numeri, int32_t sd_succ,
                                               EsitoScadenzeApertura& esito, std::function<void()> avanzamento)
    : numeri_(numeri), sd_succ_(sd_succ), esito_(esito), avanzamento_(std::move(avanzamento))
{
}

bool ScritturaRigheApertura::Scrivi(const DatiScadenza& riga)
{
    // Marked as carried: a later run knows them from the balances the user
    // enters in the next period by hand. One record for every row, its
    // texts' room reused.
    r_ = riga;
    r_.riserva22 = 1.0;
    if (numeri_.Inserisci([this](const QString& k) { return zp::Scrivi(sd_succ_, k, r_, 1); }).isEmpty())
        return false;
    ++esito_.righe;
    if (avanzamento_)
        avanzamento_();
    return true;
}

bool Genera_scadenze_apertura(const std::vector<UnitaConsuntivo>& unita, const PianoApertura& piano, bool euro,
                              bool converti, const QString& inizio_successiva, int32_t pr_succ, int32_t sd_succ,
                              EsitoScadenzeApertura& esito, const std::function<void()>& avanzamento)
{
    // The rows counted, their numbers taken, then made again and written
    // one by one.
    int righe = 0;
    esito.precedenti.clear();
    PerOgniRigaApertura(unita, piano, euro, converti, inizio_successiva, &esito.precedenti, avanzamento,
                        [&righe](const DatiScadenza&) {
                            ++righe;
                            return true;
                        });
    NumerazioneBlocco numeri(pr_succ, QStringLiteral("sd"), kArchivioScadenze, 1139);
    if (!numeri.Prendi(righe))
        return false;
    ScritturaRigheApertura scrittura(numeri, sd_succ, esito, avanzamento);
    return PerOgniRigaApertura(unita, piano, euro, converti, inizio_successiva, nullptr, {},
                               [&scrittura](const DatiScadenza& r) { return scrittura.Scrivi(r); });
}

Currency TotaleSaldoPrecedente(const std::vector<UnitaConsuntivo>& unita, bool converti)
{
    Currency totale;
    for (const UnitaConsuntivo& u : unita) {
        const SaldiApertura s = SaldiUnitaApertura(u);
        totale += s.proprietario + s.inquilino + s.prec_proprietario + s.prec_inquilino;
    }
    if (converti)
        Converti_lire_euro(totale);
    return totale;
}

} // namespace zp
