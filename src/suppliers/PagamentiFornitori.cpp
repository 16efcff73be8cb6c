#include "suppliers/PagamentiFornitori.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"

#include <functional>
#include <map>

namespace zp {

namespace fornitori_pagamenti {

std::string SPag(const QString& s)
{
    return s.toStdString();
}

QString QPag(const std::string& s)
{
    return QString::fromStdString(s);
}

// Closes, when it goes, the archives opened through it (in reverse order).
class ArchiviAperti {
public:
    ~ArchiviAperti()
    {
        for (auto it = chiusure_.rbegin(); it != chiusure_.rend(); ++it)
            (*it)();
    }
    // Opens one archive; false when it could not be opened (reported).
    bool Apri(void (*apri)(), void (*chiudi)())
    {
        apri();
        if (stato_archivi != 0) return false;
        chiusure_.push_back(chiudi);
        return true;
    }

private:
    std::vector<void (*)()> chiusure_;
};

// The next number of a counter under its lock, as its key; empty when the
// counter could not be read or written (reported).
QString Numero(const QString& contatore, int16_t lettura, int16_t scrittura)
{
    const int32_t n = PrendiNumero(arch_pr, contatore, lettura, scrittura);
    if (n < 0) return QString();
    return ChiaveContatore(contatore, n);
}

// A store operation followed by its report; true when it succeeded.
bool Riuscita(int16_t operazione, int16_t archivio, int16_t posizione)
{
    const int16_t stato = stato_archivi;
    Errore_archivi(operazione, archivio, posizione);
    return stato == 0;
}

// The cash totals lowered by `importo` (double arithmetic, as the journal
// keeps them).
bool AbbassaCassa(double importo)
{
    Leggi(arch_cas, 0, 1, QStringLiteral("1"), rec_cas);
    if (!Riuscita(5, kArchivioCassa, 8115)) return false;
    recw_cas = rec_cas;
    recw_cas.saldo_movimenti = rec_cas.saldo_movimenti - importo;
    Scrivi(arch_cas, QStringLiteral("1"), recw_cas, 2);
    return Riuscita(4, kArchivioCassa, 8116);
}

// One cash-journal row of money out, and the cash totals; the key written.
QString RigaCassa(const QString& data, const QString& descrizione, Currency importo)
{
    const QString chiave = Numero(QStringLiteral("mca"), 8105, 8106);
    if (chiave.isEmpty()) return QString();
    recw_mca = DatiMovimentoCassa{};
    recw_mca.data = SPag(data);
    recw_mca.descrizione = SPag(descrizione);
    recw_mca.dare = 0;
    recw_mca.avere = importo.toDouble();
    Scrivi(arch_mca, chiave, recw_mca, 1);
    if (!Riuscita(4, kArchivioMovimentiCassa, 8114)) return QString();
    if (!AbbassaCassa(importo.toDouble())) return QString();
    return chiave;
}

// The account movement of money out under `chiave`, and the account.
bool MovimentoConto(const QString& chiave, const QString& conto, const QString& data, const QString& descrizione,
                    Currency importo)
{
    recw_mcc = DatiMovimentoConto{};
    recw_mcc.codice_conto = SPag(conto);
    recw_mcc.data = SPag(data);
    recw_mcc.conto_data = DatiMovimentoConto::contoData(recw_mcc.codice_conto, recw_mcc.data);
    recw_mcc.descrizione = SPag(descrizione.trimmed());
    recw_mcc.dare = 0;
    recw_mcc.avere = importo.toDouble();
    Scrivi(arch_mcc, chiave, recw_mcc, 1);
    if (!Riuscita(4, kArchivioMovimentiConti, 8015)) return false;
    Leggi(arch_cc, 0, 1, conto, rec_cc);
    if (!Riuscita(5, kArchivioConti, 8017)) return false;
    Copia_record_cc();
    recw_cc.saldo_movimenti = rec_cc.saldo_movimenti - recw_mcc.avere;
    Scrivi(arch_cc, conto, recw_cc, 2);
    return Riuscita(4, kArchivioConti, 8018);
}

// The fund movement of money out, retried once at the key plus 1000 when
// its key is taken, and the fund.
bool MovimentoFondo(const QString& fondo, const QString& data, const QString& descrizione, Currency importo,
                    bool saldo_in_valuta)
{
    const QString contatore = QStringLiteral("mfo");
    const int32_t n = PrendiNumero(arch_pr, contatore, 1137, 1138);
    if (n < 0) return false;
    QString chiave = ChiaveContatore(contatore, n);
    recw_mfo = DatiMovimentoFondo{};
    recw_mfo.descrizione_fondo = SPag(fondo);
    recw_mfo.data = SPag(data);
    recw_mfo.fondo_data = DatiMovimentoFondo::fondoData(recw_mfo.descrizione_fondo, recw_mfo.data);
    recw_mfo.descrizione = SPag(descrizione);
    recw_mfo.dare = 0;
    recw_mfo.avere = importo.toDouble();
    if (Scrivi(arch_mfo, chiave, recw_mfo, 1) == vmx::kDuplicate) {
        chiave = ChiaveContatore(contatore, AlzaContatore(arch_pr, contatore, n, 1138));
        Scrivi(arch_mfo, chiave, recw_mfo, 1);
    }
    if (!Riuscita(4, kArchivioMovimentiFondi, 2507)) return false;
    Leggi(arch_fon, 0, 1, fondo, rec_fon);
    if (!Riuscita(5, kArchivioFondi, 2519)) return false;
    recw_fon = rec_fon;
    recw_fon.saldo_movimenti = saldo_in_valuta ? (Currency(rec_fon.saldo_movimenti) - importo).toDouble()
                                               : rec_fon.saldo_movimenti - importo.toDouble();
    Scrivi(arch_fon, fondo, recw_fon, 2);
    return Riuscita(4, kArchivioFondi, 2509);
}

// Opens the archives a payment writes, in the order of the registration.
bool ApriArchiviPagamento(ArchiviAperti& aperti, FontePagamento fonte)
{
    if (!aperti.Apri(Apri_cas, Chiudi_cas) || !aperti.Apri(Apri_mca, Chiudi_mca) ||
        !aperti.Apri(Apri_sf, Chiudi_sf) || !aperti.Apri(Apri_mcc, Chiudi_mcc) || !aperti.Apri(Apri_cc, Chiudi_cc))
        return false;
    if (fonte == FontePagamento::Fondo)
        return aperti.Apri(Apri_mfo, Chiudi_mfo) && aperti.Apri(Apri_fon, Chiudi_fon);
    return true;
}

QString DescrizioneSaltata(const QString& chiave, const DatiScadenzaFornitore* riga)
{
    if (riga == nullptr) return chiave;
    return DataFornitori(riga->data) + QLatin1Char(' ') + QPag(riga->descrizione).trimmed();
}

bool Conferma(GruppoScritture& gruppo)
{
    if (gruppo.Conferma() == 0) return true;
    Errore_archivi(4, kArchivioScadenzeFornitori, 8120);
    return false;
}

// A new row of the ledger under the next number of "sf"; its key.
QString NuovaRigaLedger(const DatiScadenzaFornitore& riga)
{
    const QString chiave = Numero(QStringLiteral("sf"), 8109, 8110);
    if (chiave.isEmpty()) return QString();
    recw_sf = riga;
    Scrivi(arch_sf, chiave, recw_sf, 1);
    if (!Riuscita(4, kArchivioScadenzeFornitori, 8120)) return QString();
    return chiave;
}

} // namespace fornitori_pagamenti

using namespace fornitori_pagamenti;

EsitoPagamento PagaScadenze(const DatiPagamento& p, const QStringList& chiavi)
{
    EsitoPagamento esito;
    if (chiavi.isEmpty()) return esito;
    ArchiviAperti aperti;
    if (!ApriArchiviPagamento(aperti, p.fonte)) return esito;

    // What each item has received on account, from one reading of the
    // ledger of each supplier met.
    std::map<std::string, AccontiFornitori> acconti;
    auto acconti_di = [&](const std::string& fornitore) -> const AccontiFornitori& {
        auto it = acconti.find(fornitore);
        if (it == acconti.end()) {
            AccontiFornitori a;
            for (const RigaLedger& r : RigheFornitoreAperto(arch_sf, QPag(fornitore)))
                a.Aggiungi(r.riga);
            it = acconti.emplace(fornitore, std::move(a)).first;
        }
        return it->second;
    };

    GruppoScritture gruppo;
    bool con_importo = false; // an item with something left to pay
    for (const QString& chiave : chiavi) {
        DatiScadenzaFornitore voce;
        if (Leggi(arch_sf, 0, 1, chiave, voce) != 0) {
            esito.saltate.push_back({chiave, DescrizioneSaltata(chiave, nullptr), false});
            continue;
        }
        if (voce.pagata != 0) {
            esito.saltate.push_back({chiave, DescrizioneSaltata(chiave, &voce), true});
            continue;
        }
        const Currency residuo = ResiduoPartita(Currency(voce.importo_dovuto),
                                                acconti_di(voce.codice_fornitore).Di(voce.codice_fornitore, chiave));

        recw_sf = voce;
        recw_sf.pagata = 1;
        Scrivi(arch_sf, chiave, recw_sf, 2);
        if (!Riuscita(4, kArchivioScadenzeFornitori, 8201)) return EsitoPagamento{};
        esito.pagate << chiave;
        // Covered by its payments on account: closed, with no money moved.
        if (residuo.isZero()) continue;
        con_importo = true;

        DatiScadenzaFornitore riga;
        riga.data = SPag(p.data);
        riga.codice_fornitore = voce.codice_fornitore;
        riga.fornitore_data = voce.fornitore_data;
        riga.descrizione = SPag((QStringLiteral("Pagamento ") + QPag(voce.descrizione)).left(40));
        riga.importo_pagato = residuo.toDouble();
        riga.importo_dovuto = 0;
        riga.data_pagamento = SPag(p.data);
        riga.pagata = 1;
        riga.tipo = TipoScadenzaFornitore_Pagamento;
        riga.acconto = 0;
        riga.numero_fattura_pagata = chiave.toDouble();
        if (NuovaRigaLedger(riga).isEmpty()) return EsitoPagamento{};

        if (p.fonte == FontePagamento::Conto && RigaCassa(p.data, p.descrizione, residuo).isEmpty())
            return EsitoPagamento{};
        esito.totale += residuo;
    }
    if (esito.pagate.isEmpty()) {
        EsitoPagamento vuoto;
        vuoto.saltate = esito.saltate;
        return vuoto;
    }

    // Items that were only closed move no money: no account or fund movement.
    if (con_importo && p.fonte == FontePagamento::Conto) {
        const QString chiave = Numero(QStringLiteral("mcc"), 8008, 8009);
        if (chiave.isEmpty() || !MovimentoConto(chiave, p.conto, p.data, p.descrizione, esito.totale))
            return EsitoPagamento{};
    } else if (con_importo && !MovimentoFondo(p.fondo, p.data, p.descrizione, esito.totale, true)) {
        return EsitoPagamento{};
    }
    if (!Conferma(gruppo)) return EsitoPagamento{};
    esito.fatto = true;
    return esito;
}

EsitoPagamento PagaAcconto(const DatiPagamento& p, const QString& scadenza, Currency importo)
{
    EsitoPagamento esito;
    ArchiviAperti aperti;
    if (!ApriArchiviPagamento(aperti, p.fonte)) return esito;
    DatiScadenzaFornitore voce;
    if (Leggi(arch_sf, 0, 1, scadenza, voce) != 0) {
        esito.saltate.push_back({scadenza, DescrizioneSaltata(scadenza, nullptr), false});
        return esito;
    }
    if (voce.pagata != 0) {
        esito.saltate.push_back({scadenza, DescrizioneSaltata(scadenza, &voce), true});
        return esito;
    }

    // The three numbers first, whatever the source of the money.
    const QString n_mca = Numero(QStringLiteral("mca"), 8105, 8106);
    if (n_mca.isEmpty()) return esito;
    const QString n_mcc = Numero(QStringLiteral("mcc"), 8008, 8009);
    if (n_mcc.isEmpty()) return esito;
    const QString n_sf = Numero(QStringLiteral("sf"), 8109, 8110);
    if (n_sf.isEmpty()) return esito;
    const bool da_conto = p.fonte == FontePagamento::Conto;

    GruppoScritture gruppo;
    recw_sf = DatiScadenzaFornitore{};
    recw_sf.data = SPag(p.data);
    recw_sf.codice_fornitore = SPag(p.fornitore);
    recw_sf.fornitore_data = SPag(p.fornitore + p.data);
    recw_sf.descrizione = SPag(p.descrizione);
    recw_sf.importo_pagato = importo.toDouble();
    recw_sf.importo_dovuto = 0;
    recw_sf.data_pagamento = SPag(p.data);
    recw_sf.pagata = 1;
    recw_sf.tipo = TipoScadenzaFornitore_Pagamento;
    recw_sf.numero_movimento_cassa = da_conto ? SPag(n_mca) : std::string();
    recw_sf.numero_movimento_conto = da_conto ? SPag(n_mcc) : std::string();
    recw_sf.acconto = 1.0;
    recw_sf.numero_fattura_pagata = scadenza.toDouble();
    Scrivi(arch_sf, n_sf, recw_sf, 1);
    if (!Riuscita(4, kArchivioScadenzeFornitori, 8120)) return esito;

    if (da_conto) {
        recw_mca = DatiMovimentoCassa{};
        recw_mca.data = SPag(p.data);
        recw_mca.descrizione = SPag(p.descrizione);
        recw_mca.avere = importo.toDouble();
        Scrivi(arch_mca, n_mca, recw_mca, 1);
        if (!Riuscita(4, kArchivioMovimentiCassa, 8114)) return esito;
        if (!AbbassaCassa(importo.toDouble())) return esito;
        if (!MovimentoConto(n_mcc, p.conto, p.data, p.descrizione, importo)) return esito;
    } else if (!MovimentoFondo(p.fondo, p.data, p.descrizione, importo, false)) {
        return esito;
    }
    if (!Conferma(gruppo)) return esito;
    esito.fatto = true;
    esito.totale = importo;
    esito.pagate << scadenza;
    esito.chiave_pagamento = n_sf;
    if (da_conto) {
        esito.chiave_cassa = n_mca;
        esito.chiave_conto = n_mcc;
    }
    return esito;
}

// ---- Cancellations ------------------------------------------------------------------------------

bool EPagamentoAnnullabile(const DatiScadenzaFornitore& r)
{
    return r.importo_pagato != 0 && r.acconto == 0 && r.tipo == TipoScadenzaFornitore_Pagamento &&
           r.numero_fattura_pagata > 0;
}

bool EAccontoAnnullabile(const DatiScadenzaFornitore& r)
{
    return r.importo_pagato != 0 && r.acconto == 1.0;
}

bool EScadenzaAnnullabile(const DatiScadenzaFornitore& r)
{
    if (r.pagata != 0) return false;
    return r.importo_dovuto != 0 || (r.tipo == TipoScadenzaFornitore_SaldoPrecedente && r.importo_pagato != 0);
}

bool AnnullaPagamento(const QString& chiave)
{
    ArchiviAperti aperti;
    if (!aperti.Apri(Apri_sf, Chiudi_sf)) return false;
    DatiScadenzaFornitore pagamento;
    if (Leggi(arch_sf, 0, 1, chiave, pagamento) != 0) return false;
    GruppoScritture gruppo;
    if (Cancella(arch_sf, chiave) != 0) return false;
    const QString voce = Format(pagamento.numero_fattura_pagata, QStringLiteral("00000000"));
    if (Leggi(arch_sf, 0, 1, voce, rec_sf) == 0) {
        Copia_record_sf();
        recw_sf.pagata = 0;
        Scrivi(arch_sf, voce, recw_sf, 2);
        if (!Riuscita(4, kArchivioScadenzeFornitori, 8291)) return false;
    }
    return Conferma(gruppo);
}

EsitoAnnullaAcconto AnnullaAcconto(const QString& chiave)
{
    EsitoAnnullaAcconto esito;
    ArchiviAperti aperti;
    if (!aperti.Apri(Apri_sf, Chiudi_sf)) return esito;
    DatiScadenzaFornitore pagamento;
    if (Leggi(arch_sf, 0, 1, chiave, pagamento) != 0) return esito;
    if (!aperti.Apri(Apri_cc, Chiudi_cc) || !aperti.Apri(Apri_mcc, Chiudi_mcc) ||
        !aperti.Apri(Apri_mca, Chiudi_mca) || !aperti.Apri(Apri_cas, Chiudi_cas))
        return esito;

    GruppoScritture gruppo;
    if (Cancella(arch_sf, chiave) != 0) return esito;
    const QString cassa = QPag(pagamento.numero_movimento_cassa).trimmed();
    const QString conto = QPag(pagamento.numero_movimento_conto).trimmed();
    if (!cassa.isEmpty()) {
        DatiMovimentoCassa riga;
        Leggi(arch_mca, 0, 1, cassa, riga);
        if (Riuscita(5, kArchivioMovimentiCassa, 8502)) {
            if (Cancella(arch_mca, cassa) != 0) return esito;
            Leggi(arch_cas, 0, 1, QStringLiteral("1"), rec_cas);
            if (!Riuscita(5, kArchivioCassa, 8503)) return esito;
            recw_cas = rec_cas;
            recw_cas.saldo_movimenti = rec_cas.saldo_movimenti - riga.dare + riga.avere;
            Scrivi(arch_cas, QStringLiteral("1"), recw_cas, 2);
            if (!Riuscita(4, kArchivioCassa, 8504)) return esito;
        }
    }
    if (!conto.isEmpty()) {
        DatiMovimentoConto mov;
        Leggi(arch_mcc, 0, 1, conto, mov);
        if (Riuscita(5, kArchivioMovimentiConti, 8505)) {
            if (Cancella(arch_mcc, conto) != 0) return esito;
            Leggi(arch_cc, 0, 1, QPag(mov.codice_conto), rec_cc);
            if (!Riuscita(5, kArchivioConti, 8506)) return esito;
            Copia_record_cc();
            recw_cc.saldo_movimenti = rec_cc.saldo_movimenti - mov.dare + mov.avere;
            Scrivi(arch_cc, QPag(mov.codice_conto), recw_cc, 2);
            if (!Riuscita(4, kArchivioConti, 8507)) return esito;
        }
    }
    if (!Conferma(gruppo)) return esito;
    esito.fatto = true;
    esito.da_fondo = cassa.isEmpty() && conto.isEmpty();
    return esito;
}

bool CancellaScadenza(const QString& chiave)
{
    ArchiviAperti aperti;
    if (!aperti.Apri(Apri_sf, Chiudi_sf)) return false;
    DatiScadenzaFornitore riga;
    if (Leggi(arch_sf, 0, 1, chiave, riga) != 0) return false;
    return Cancella(arch_sf, chiave) == 0;
}

// ---- Due dates and balances -----------------------------------------------------------------------

namespace fornitori_pagamenti {

bool NuovaScadenza(const QString& fornitore, const QString& data, const QString& descrizione, double pagato,
                   double dovuto, int16_t tipo, QString* chiave)
{
    ArchiviAperti aperti;
    if (!aperti.Apri(Apri_sf, Chiudi_sf)) return false;
    DatiScadenzaFornitore riga;
    riga.data = SPag(data);
    riga.codice_fornitore = SPag(fornitore);
    riga.fornitore_data = SPag(fornitore + data);
    riga.descrizione = SPag(descrizione);
    riga.importo_pagato = pagato;
    riga.importo_dovuto = dovuto;
    riga.pagata = 0;
    riga.tipo = tipo;
    const QString scritta = NuovaRigaLedger(riga);
    if (scritta.isEmpty()) return false;
    if (chiave) *chiave = scritta;
    return true;
}

} // namespace fornitori_pagamenti

bool RegistraScadenzaManuale(const QString& fornitore, const QString& data, const QString& descrizione,
                             Currency importo, QString* chiave)
{
    return NuovaScadenza(fornitore, data, descrizione, 0, importo.toDouble(), TipoScadenzaFornitore_Manuale, chiave);
}

bool HaSaldoPrecedente(const QString& fornitore)
{
    for (const RigaLedger& r : RigheFornitore(fornitore))
        if (r.riga.tipo == TipoScadenzaFornitore_SaldoPrecedente) return true;
    return false;
}

bool RegistraSaldoPrecedenteFornitore(const QString& fornitore, const QString& data, const QString& descrizione,
                                      Currency importo, QString* chiave)
{
    const double pagato = importo.isNegative() ? 0 : importo.toDouble();
    const double dovuto = importo.isNegative() ? importo.abs().toDouble() : 0;
    return NuovaScadenza(fornitore, data, descrizione, pagato, dovuto, TipoScadenzaFornitore_SaldoPrecedente, chiave);
}

std::vector<SaldoDaConvertire> SaldiDaConvertire()
{
    std::vector<SaldoDaConvertire> saldi;
    Apri_ff();
    if (stato_archivi != 0) return saldi;
    Inizio(arch_ff, 1);
    DatiFornitore f;
    QString codice;
    while (LeggiSuccessivo(arch_ff, 1, f, &codice) == 0)
        if (f.saldo_precedente != 0) saldi.push_back({codice, QPag(f.nominativo), f.saldo_precedente});
    Chiudi_ff();
    return saldi;
}

QString RigaSaldoDaConvertire(const SaldoDaConvertire& s)
{
    const QString modello = gestione_euro == 1 ? QStringLiteral("#,###,##0.00") : QStringLiteral("###,###,###");
    return ColonnaTesto(s.nominativo, 31) + ColonnaCifra(Format(s.saldo_precedente, modello), 12) +
           QString(50, QLatin1Char(' ')) + s.codice;
}

EsitoConversione ConvertiSaldiPrecedenti(const QStringList& codici)
{
    EsitoConversione esito;
    ArchiviAperti aperti;
    if (!aperti.Apri(Apri_sf, Chiudi_sf) || !aperti.Apri(Apri_ff, Chiudi_ff)) {
        esito.saltati = codici;
        return esito;
    }
    for (const QString& codice : codici) {
        DatiFornitore f;
        if (Leggi(arch_ff, 0, 1, codice, f) != 0) {
            esito.saltati << codice;
            continue;
        }
        if (f.saldo_precedente == 0) continue; // converted meanwhile
        GruppoScritture gruppo;
        DatiScadenzaFornitore riga;
        riga.data = SPag(inizio_gestione);
        riga.codice_fornitore = SPag(codice);
        riga.fornitore_data = SPag(codice + inizio_gestione);
        riga.descrizione = "Saldo precedente gestione";
        riga.importo_pagato = f.saldo_precedente > 0 ? f.saldo_precedente : 0;
        riga.importo_dovuto = f.saldo_precedente < 0 ? -f.saldo_precedente : 0;
        riga.tipo = TipoScadenzaFornitore_SaldoPrecedente;
        if (NuovaRigaLedger(riga).isEmpty()) {
            esito.saltati << codice;
            continue;
        }
        // The balance leaves the record only once its row is written.
        recw_ff = f;
        recw_ff.saldo_precedente = 0;
        Scrivi(arch_ff, codice, recw_ff, 2);
        if (!Riuscita(4, kArchivioFornitori, 1152) || !Conferma(gruppo)) {
            esito.saltati << codice;
            continue;
        }
        ++esito.convertiti;
    }
    return esito;
}

} // namespace zp
