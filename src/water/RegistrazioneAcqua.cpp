#include "water/RegistrazioneAcqua.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/CodiceIntestatario.h"
#include "storage/Contatori.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/LetturaRecord.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "water/UnitaAcqua.h"

#include <QStringList>

#include <algorithm>

namespace zp {

namespace registrazione_acqua {

const QString kAcqCassaChiave = QStringLiteral("1");

QString AcqNonEseguita()
{
    return QStringLiteral("La registrazione non è stata eseguita: nessun dato è stato scritto");
}

// Reports a failed write and keeps the failing status for the caller.
void AcqSegnala(int16_t operazione, int16_t archivio, int16_t posizione)
{
    const int16_t stato = stato_archivi;
    Errore_archivi(operazione, archivio, posizione);
    stato_archivi = stato;
}

// Why a record the registration needs was not read: not there (`assente`),
// or its archive failed (reported already).
QString AcqNonLetto(const QString& assente)
{
    return stato_archivi == vmx::kNotFound ? assente : AcqNonEseguita();
}

// Stores readings as the units' values in one table. A unit holds some
// nine hundred table values: only that one value of each stored unit is
// rewritten in place (the store leaves the others, and the unit's index
// keys, as they are, and writes nothing when the reading is the one stored
// already). A unit missing from the archive, or whose record cannot be read,
// is passed over.
class LettureUnita {
public:
    explicit LettureUnita(int tabella)
    {
        const DatiUnita u;
        posizione_ = fieldPosition(u, &u.valori_tabelle[size_t(tabella)]);
        valori_ = fieldTypes<DatiUnita>().size();
    }

    void Aggiungi(const QString& unita, double lettura)
    {
        letture_.push_back({unita.left(DatiUnita::lunghezza_chiave).toStdString(), lettura});
    }

    // False when a unit could not be rewritten (stato_archivi holds the
    // status). Opens and closes nothing: "edi" is open.
    bool Scrivi()
    {
        // An archive whose records are not a unit's shape holds no readings.
        const vmx::Layout* forma = vmx::VmxLayout(arch_edi);
        if (!forma || forma->types.size() != valori_ || forma->types[posizione_] != vmx::FieldType::Double) {
            stato_archivi = 0;
            return true;
        }
        // The same unit twice keeps the later reading, as rows written one
        // after the other would; the units are written in key order.
        std::stable_sort(letture_.begin(), letture_.end(),
                         [](const Lettura& a, const Lettura& b) { return a.unita < b.unita; });
        std::vector<std::pair<int, vmx::Value>> campo{{int(posizione_), 0.0}};
        for (size_t i = 0; i < letture_.size(); ++i) {
            if (i + 1 < letture_.size() && letture_[i + 1].unita == letture_[i].unita)
                continue;
            campo[0].second = letture_[i].lettura;
            const int16_t stato = vmx::VmxPutFields(arch_edi, letture_[i].unita, campo);
            if (stato != 0 && stato != vmx::kNotFound && stato != vmx::kDiskError) {
                stato_archivi = stato;
                return false;
            }
        }
        stato_archivi = 0;
        return true;
    }

private:
    struct Lettura {
        std::string unita;
        double lettura;
    };

    size_t posizione_ = 0;
    size_t valori_ = 0;
    std::vector<Lettura> letture_;
};

struct NumeriAcqua {
    int32_t sf = 0, mca = 0, mcc = 0;
};

// Why a bill charging units with nobody in them (`unita`, each named) is
// not registered.
QString TestoUnitaSenzaPagante(const QStringList& unita)
{
    if (unita.size() == 1)
        return QStringLiteral("La bolletta non è stata registrata: l'unità ") + unita.front() +
               QStringLiteral(" non ha né proprietario né inquilino, e il suo importo non sarebbe addebitato a "
                              "nessuno. Registrare chi la occupa prima di registrare la bolletta: nulla è stato "
                              "scritto.");
    return QStringLiteral("La bolletta non è stata registrata: le unità ") + unita.join(QStringLiteral(", ")) +
           QStringLiteral(" non hanno né proprietario né inquilino, e il loro importo non sarebbe addebitato a "
                          "nessuno. Registrare chi le occupa prima di registrare la bolletta: nulla è stato "
                          "scritto.");
}

} // namespace registrazione_acqua

using namespace registrazione_acqua;

Currency TotaleBollettaAcqua(const std::vector<RigaRegistrazioneAcqua>& righe)
{
    Currency t;
    for (const RigaRegistrazioneAcqua& riga : righe)
        t += riga.totale;
    return t;
}

namespace {

EsitoRegistrazioneAcqua RegistraBolletta(const RegistrazioneAcqua& r)
{
    EsitoRegistrazioneAcqua esito;
    for (const RigaRegistrazioneAcqua& riga : r.righe)
        if (riga.totale < Currency()) {
            esito.messaggio = QStringLiteral("Non possono essere registrati importi negativi");
            return esito;
        }
    // A unit with nobody in it (no owner, no tenant) would give a charge of
    // nobody's, listed nowhere, while the bill counted it as paid: nothing
    // is written, and the units are named.
    QStringList vuote;
    for (const RigaRegistrazioneAcqua& riga : r.righe)
        if (riga.totale != Currency() && CodiceMancante(CodicePagante(riga.pagante)))
            vuote << QLatin1Char('"') + (riga.nome.trimmed().isEmpty() ? riga.unita : riga.nome.trimmed()) +
                         QLatin1Char('"');
    if (!vuote.isEmpty()) {
        esito.messaggio = TestoUnitaSenzaPagante(vuote);
        return esito;
    }
    const Currency totale = TotaleBollettaAcqua(r.righe);
    if (totale == Currency())
        return esito;
    const bool pagata = r.pagamento != PagamentoAcqua_NonPagato;
    const bool conConto = r.pagamento == PagamentoAcqua_Conto;

    // Whom the bill names, each read once, under its hold; one gone is said
    // when this ends, after the archives are let go. Those whose names the
    // window did not give are read now, so that the words said of one found
    // gone under the hold name it.
    IntestatariRegistrazione intestatari(8112);
    intestatari.Fornitore(r.fornitore, r.nome_fornitore);
    if (conConto)
        intestatari.Conto(r.conto, r.nome_conto);
    for (const RigaRegistrazioneAcqua& riga : r.righe)
        if (riga.totale != Currency())
            intestatari.Nominativo(CodicePagante(riga.pagante), riga.nome_pagante);
    if (!intestatari.Nomina()) {
        esito.messaggio = AcqNonEseguita();
        return esito;
    }

    // Everything else the registration needs is read before anything is
    // held.
    DatiVoceSpesa voce;
    if (!LeggiRecordDiArchivio(Apri_spe, Chiudi_spe, arch_spe, r.voce, voce, kArchivioSpese, 8121)) {
        esito.messaggio = AcqNonLetto(QStringLiteral("La voce di spesa \"%1\" non è stata trovata").arg(r.voce));
        return esito;
    }
    const int tabella = voce.numero_tabella;
    if (tabella < 0 || tabella >= int(DatiUnita{}.valori_tabelle.size())) {
        esito.messaggio = QStringLiteral("La voce di spesa \"%1\" non ha una tabella valida").arg(r.voce);
        return esito;
    }
    if (pagata) {
        DatiCassa c;
        if (!LeggiRecordDiArchivio(Apri_cas, Chiudi_cas, arch_cas, kAcqCassaChiave, c, kArchivioCassa, 8115)) {
            if (stato_archivi == vmx::kNotFound)
                AcqSegnala(5, kArchivioCassa, 8115);
            esito.messaggio = AcqNonEseguita();
            return esito;
        }
    }
    if (conConto && r.conto.isEmpty()) {
        esito.messaggio = QStringLiteral("Il conto corrente non è stato trovato");
        return esito;
    }

    const std::string data = r.data.toStdString();
    const std::string descrizione = r.descrizione.toStdString();
    const std::string voceSpesa = r.voce.toStdString();
    const std::string voceData = voceSpesa + data;
    const std::string fornitore = r.fornitore.toStdString();
    const std::string descrizionePagamento = r.descrizione_pagamento.trimmed().toStdString();
    const auto fallita = [&]() {
        esito.messaggio = AcqNonEseguita();
        esito.movimenti.clear();
        esito.scadenze.clear();
        return esito;
    };

    // Every archive the bill writes is taken before the balances are read:
    // a movement registered meanwhile at another workstation is never lost.
    GruppoScritture gruppo;
    ArchiviGruppo archivi;
    bool aperti = archivi.Apri(kGruppoMc) && archivi.Apri(kGruppoSd) && archivi.Apri(kGruppoEdi);
    if (aperti && !r.fornitore.isEmpty())
        aperti = archivi.Apri(kGruppoSf);
    if (aperti && pagata)
        aperti = archivi.Apri(kGruppoMca) && archivi.Apri(kGruppoCas);
    if (aperti && conConto)
        aperti = archivi.Apri(kGruppoMcc) && archivi.Apri(kGruppoCc);
    if (!aperti || archivi.Prendi(gruppo, 8112) != 0)
        return fallita();
    // Under the hold: a supplier, person or account deleted meanwhile at
    // another workstation came first (nothing is written), or waits and
    // then finds these rows and keeps what they name.
    if (!intestatari.Presenti())
        return fallita();

    // Then the numbers, only now that nothing named is gone: a refusal
    // above costs none. All at once: one block of "mc" and one of "sd" for
    // the charged units (so the bill's rows are numbered one after the
    // other), two "sf", one "mca" and one "mcc"; each counter's lock is held
    // only while they are taken (its writes commit at once, never with the
    // group), and the group, holding its archives already, waits for no
    // archive meanwhile.
    NumeriAcqua n;
    int32_t addebitate = 0;
    for (const RigaRegistrazioneAcqua& riga : r.righe)
        if (riga.totale != Currency())
            ++addebitate;
    int32_t ultimoMc = 0, ultimoSd = 0;
    std::vector<NumeroRichiesto> numeri{{&ultimoMc, {QStringLiteral("mc"), addebitate, 8101, 8102}},
                                        {&ultimoSd, {QStringLiteral("sd"), addebitate, 8109, 8110}}};
    if (!r.fornitore.isEmpty())
        numeri.push_back({&n.sf, {QStringLiteral("sf"), 2, 8103, 8104}});
    if (pagata)
        numeri.push_back({&n.mca, {QStringLiteral("mca"), 1, 8105, 8106}});
    if (conConto)
        numeri.push_back({&n.mcc, {QStringLiteral("mcc"), 1, 8107, 8108}});
    if (!PrendiNumeriIn(numeri))
        return fallita();

    // Units: registration, charge and reading. The rows take the numbers of
    // their blocks in turn; a key found taken moves the counter 1000 past it
    // (and past the rows still to come), and the rows after it go on from
    // the number it got, never back under it.
    int32_t k = 0;
    int32_t numeroMc = ultimoMc - addebitate + 1, numeroSd = ultimoSd - addebitate + 1;
    bool ok = true;
    LettureUnita letture(tabella);
    for (const RigaRegistrazioneAcqua& riga : r.righe) {
        if (riga.totale != Currency()) {
            DatiMovimento m;
            m.data = data;
            m.voce_spesa = voceSpesa;
            m.voce_data = voceData;
            m.codice_nominativo = CodicePagante(riga.pagante).toStdString();
            m.codice_fornitore = fornitore;
            m.codice_unita = riga.unita.toStdString();
            m.descrizione = descrizione;
            m.tipo = TipoMovimento_SpesaIndividuale;
            m.pagata = pagata ? 1 : 0;
            m.soggetto = int16_t(riga.pagante.right(1).toInt());
            m.avere = riga.totale.toDouble();
            m.numero_scadenza = ChiaveContatore(QStringLiteral("sd"), numeroSd).toStdString();
            const int32_t seguenti = addebitate - k - 1;
            const QString chiaveMc = InserisciNumerato(arch_mc, QStringLiteral("mc"), numeroMc, m,
                                                       kArchivioMovimentiSpese, 8112, 8102, 2, seguenti, &numeroMc);
            if (chiaveMc.isEmpty()) {
                ok = false;
                break;
            }
            DatiScadenza s;
            s.data = data;
            s.codice_nominativo = m.codice_nominativo;
            s.nominativo_data = s.codice_nominativo + data;
            s.codice_unita = m.codice_unita;
            s.unita_data = s.codice_unita + data;
            s.descrizione = descrizione;
            s.tipo = TipoScadenza_Addebito;
            s.soggetto = m.soggetto;
            s.addebito = m.avere;
            s.data_scadenza = data;
            s.numero_movimento = chiaveMc.toStdString();
            const QString chiaveSd = InserisciNumerato(arch_sd, QStringLiteral("sd"), numeroSd, s, kArchivioScadenze,
                                                       8120, 8110, 2, seguenti, &numeroSd);
            if (chiaveSd.isEmpty()) {
                ok = false;
                break;
            }
            if (chiaveSd.toStdString() != m.numero_scadenza) {
                // The charge went a thousand on: the registration names it.
                m.numero_scadenza = chiaveSd.toStdString();
                if (Scrivi(arch_mc, chiaveMc, m, 2) != 0) {
                    AcqSegnala(4, kArchivioMovimentiSpese, 8112);
                    ok = false;
                    break;
                }
            }
            esito.movimenti.push_back(chiaveMc);
            esito.scadenze.push_back(chiaveSd);
            ++numeroMc;
            ++numeroSd;
            ++k;
        }
        // A unit not read this time keeps its stored reading.
        if (riga.attuale != Currency())
            letture.Aggiungi(riga.unita, riga.attuale.toDouble());
    }
    if (ok && !letture.Scrivi())
        ok = false;
    if (!ok)
        return fallita();

    if (!r.fornitore.isEmpty()) {
        DatiScadenzaFornitore f;
        f.data = data;
        f.codice_fornitore = r.fornitore.toStdString();
        f.fornitore_data = f.codice_fornitore + data;
        f.descrizione = descrizione;
        f.importo_dovuto = totale.toDouble();
        f.data_pagamento = pagata ? data : std::string();
        f.pagata = pagata ? 1 : 0;
        f.tipo = TipoScadenzaFornitore_Fattura;
        // The invoice and its payment under two numbers in a row: an invoice
        // moved 1000 on keeps the second number with it.
        int32_t numeroSf = n.sf - 1;
        ok = !InserisciNumerato(arch_sf, QStringLiteral("sf"), numeroSf, f, kArchivioScadenzeFornitori, 8113, 8104, 2, 1,
                                &numeroSf)
                  .isEmpty();
        if (ok && pagata) {
            DatiScadenzaFornitore p = f;
            p.descrizione = "Pagamento " + descrizione;
            p.importo_dovuto = 0;
            p.importo_pagato = totale.toDouble();
            ok = !InserisciNumerato(arch_sf, QStringLiteral("sf"), numeroSf + 1, p, kArchivioScadenzeFornitori, 8152,
                                    8104)
                      .isEmpty();
        }
        if (!ok)
            return fallita();
    }
    if (pagata) {
        DatiMovimentoCassa c;
        c.data = data;
        c.descrizione = descrizionePagamento;
        c.avere = totale.toDouble();
        ok = !InserisciNumerato(arch_mca, QStringLiteral("mca"), n.mca, c, kArchivioMovimentiCassa, 8114, 8106).isEmpty();
        if (!ok)
            return fallita();
    }
    if (conConto) {
        DatiMovimentoConto c;
        c.codice_conto = r.conto.toStdString();
        c.data = data;
        c.conto_data = c.codice_conto + data;
        c.descrizione = descrizionePagamento;
        c.avere = totale.toDouble();
        ok = !InserisciNumerato(arch_mcc, QStringLiteral("mcc"), n.mcc, c, kArchivioMovimentiConti, 8117, 8108).isEmpty();
        if (!ok)
            return fallita();
    }

    // The balances last.
    if (pagata) {
        DatiCassa c;
        ok = Leggi(arch_cas, 0, 1, kAcqCassaChiave, c) == 0;
        if (!ok) {
            AcqSegnala(5, kArchivioCassa, 8115);
        } else {
            c.saldo_movimenti = (Currency(c.saldo_movimenti) - totale).toDouble();
            ok = Scrivi(arch_cas, kAcqCassaChiave, c, 2) == 0;
            if (!ok)
                AcqSegnala(4, kArchivioCassa, 8116);
        }
        if (!ok)
            return fallita();
    }
    if (conConto) {
        DatiContoCorrente c;
        ok = Leggi(arch_cc, 0, 1, r.conto, c) == 0;
        if (!ok) {
            AcqSegnala(5, kArchivioConti, 8118);
        } else {
            c.saldo_movimenti = (Currency(c.saldo_movimenti) - totale).toDouble();
            ok = Scrivi(arch_cc, r.conto, c, 2) == 0;
            if (!ok)
                AcqSegnala(4, kArchivioConti, 8119);
        }
        if (!ok)
            return fallita();
    }

    if (gruppo.Conferma() != 0) {
        AcqSegnala(4, kArchivioMovimentiSpese, 8112);
        return fallita();
    }
    esito.fatto = true;
    return esito;
}

} // namespace

EsitoRegistrazioneAcqua RegistraBollettaAcqua(const RegistrazioneAcqua& r)
{
    const unsigned spiegati = Rifiuti_spiegati();
    EsitoRegistrazioneAcqua esito = RegistraBolletta(r);
    // A refusal told in words (the period held by another workstation's
    // command, an archive in use) said that nothing was done.
    if (!esito.fatto && Rifiuti_spiegati() != spiegati)
        esito.messaggio.clear();
    return esito;
}

} // namespace zp
