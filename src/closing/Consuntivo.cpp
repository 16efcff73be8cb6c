#include "closing/Consuntivo.h"
#include "closing/QuoteUnita.h"
#include "closing/ScansioneArchivio.h"

#include "budget/Ripartizione.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/RecordIO.h"
#include "storage/records/DatiScadenza.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace zp {

namespace consuntivo_detail {

// A previous-balance row of "sd" kept for its unit.
struct RigaSaldo {
    bool proprietario = true; // kinds 7 and 17; false for 8 and 18
    std::string codice_nominativo;
    Currency valore;
};

// What the allocation needs of a unit's holders, kept apart from its record
// (some 9 KB) so that the allocation of every amount to every unit of a
// building reads a few bytes per unit.
struct TitolariUnita {
    bool inquilino = false;          // the unit has a tenant
    bool cambio_proprietario = false; // a change of owner is registered
    bool cambio_inquilino = false;
    std::string data_subentro_proprietario; // "yyyymmdd"
    std::string data_subentro_inquilino;
    // Days of the period before each change, held to the period.
    int giorni_prima_proprietario = 0;
    int giorni_prima_inquilino = 0;
};

// Texts kept side by side in blocks that never move: a view of one stays
// valid while more are added, and a year's short texts take a few blocks
// instead of a string each.
class Testi {
public:
    std::string_view Aggiungi(std::string_view t)
    {
        if (t.empty()) return {};
        if (t.size() > dimensione_ - usati_) NuovoBlocco(t.size());
        char* p = libero_ + usati_;
        std::memcpy(p, t.data(), t.size());
        usati_ += t.size();
        return {p, t.size()};
    }
    void Svuota()
    {
        blocchi_.clear();
        libero_ = nullptr;
        usati_ = dimensione_ = 0;
    }

private:
    [[gnu::noinline]] void NuovoBlocco(size_t almeno)
    {
        dimensione_ = std::max(kBlocco, almeno);
        blocchi_.push_back(std::make_unique_for_overwrite<char[]>(dimensione_));
        libero_ = blocchi_.back().get();
        usati_ = 0;
    }

    static constexpr size_t kBlocco = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> blocchi_;
    char* libero_ = nullptr; // the last block
    size_t usati_ = 0, dimensione_ = 0;
};

// What the allocation uses of a registration: its short texts (in Testi),
// its item and unit found once when it is read, its amounts: about 100
// bytes instead of its whole record (some 600 bytes and a dozen texts), so
// that the year's registrations are held in little memory.
struct Registrazione {
    std::string_view data;
    std::string_view voce_spesa;
    std::string_view codice_nominativo;
    const DatiVoceSpesa* voce = nullptr; // its item; none when "spe" has not it
    int unita = -1;                      // its unit's index; -1 when "edi" has not it
    int edificio = 0;                    // its building code as a number (NumeroEdificio)
    int16_t tipo = 0;
    int16_t soggetto = 0;
    double dare = 0.0;
    double avere = 0.0;
};
struct MovimentoLetto {
    std::string_view chiave; // "mc" key
    Registrazione movimento;
};

// The building a registration names, as a number: its code of digits read
// without making a text of it for every registration; any other code as
// QString::toInt reads it.
int NumeroEdificio(std::string_view codice)
{
    if (!codice.empty() && codice.size() <= 4) {
        int n = 0;
        bool cifre = true;
        for (char c : codice) {
            if (c < '0' || c > '9') {
                cifre = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (cifre) return n;
    }
    return QString::fromUtf8(codice.data(), static_cast<qsizetype>(codice.size())).toInt();
}

// Maps by a text looked up by a view of it, without making a std::string
// of the key for each look-up. The keys are short codes ("01001", an
// item's name): FNV-1a over their bytes, a few instructions a byte.
struct HashTesto {
    using is_transparent = void;
    size_t operator()(std::string_view t) const
    {
        uint64_t h = 0xcbf29ce484222325ull;
        for (const char c : t)
            h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        return static_cast<size_t>(h);
    }
};
template <class T> using PerTesto = std::unordered_map<std::string, T, HashTesto, std::equal_to<>>;

// A text of a registration as the reads give it.
QString Testo(std::string_view t)
{
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace consuntivo_detail

struct Consuntivo::Dati {
    OpzioniConsuntivo opzioni;
    DatiCondominio condominio;
    std::map<int, DatiTabella> tabelle;
    std::map<int, DatiRipartizioneEdificio> edifici;
    consuntivo_detail::PerTesto<DatiVoceSpesa> voci;
    // Read in place, never moved: a deque grows without copying them.
    std::deque<consuntivo_detail::MovimentoLetto> movimenti;
    consuntivo_detail::Testi testi; // their texts
    std::vector<std::vector<consuntivo_detail::RigaSaldo>> saldi; // per unit
    consuntivo_detail::PerTesto<int> indice_unita;
    // By building x 1024 + table (0 to 900): the group, built at its first
    // amount and kept where it is.
    std::unordered_map<int, consuntivo_detail::Gruppo> gruppi;
    // The units of each building by their number, 1 to the building's
    // count (indexes into the units; -1: missing), built at its first group.
    std::unordered_map<int, std::vector<int>> unita_edificio;
    EsitoConsuntivo esito;
    // Every archive was read: without one of them the totals would be
    // wrong, and they are not written.
    bool caricato = false;
    QString inizio, fine;
    int giorni = 0;
    // The holders of every unit, by its index.
    std::vector<consuntivo_detail::TitolariUnita> titolari;
    // Amounts only checked (for the report of what no unit receives), not
    // allocated: the per-table report allocates them itself.
    bool solo_verifica = false;
    // The expenses of kind 1 of each table (indexes into movimenti), built
    // at the first allocation by table.
    std::map<int, std::vector<size_t>> spese_per_tabella;
    bool spese_raggruppate = false;
    // The credits of the run in progress, where the individual ones go too.
    consuntivo_detail::Destinazione* accrediti = nullptr;
    // Every unit's values in the tables, each value but +0 with its table
    // (a unit has values in a few of the 901 tables): those of the unit of
    // index i at [inizio_valori[i], inizio_valori[i + 1]) of indici_valori
    // and valori, by table.
    std::vector<uint32_t> inizio_valori;
    std::vector<int16_t> indici_valori;
    std::vector<double> valori;

    // Where each unit's totals stand in a Destinazione (by the unit's
    // index): the units of each building side by side, those without a
    // tenant first, then those with one, then those whose amounts are split
    // between the holders, so that the shares are computed four at a time
    // for units alike. Made at the first allocation after a read.
    std::vector<int> posto;
    std::vector<uint8_t> classi; // each unit's kind: 0 without a tenant, 1 with one, 2 split
    const std::vector<int>& Posti();

    double ValoreTabella(size_t unita, int indice) const;


    const consuntivo_detail::Gruppo& GruppoDi(int edificio, int numero, const DatiTabella& tabella);
    void NonRipartito(std::string_view movimento, const consuntivo_detail::Registrazione& m, int edificio, Currency importo,
                      const QString& motivo, bool raccogli);
    void RipartisciEdificio(std::string_view chiave_mov, const consuntivo_detail::Registrazione& m, const DatiVoceSpesa& voce,
                            Currency importo, int edificio, consuntivo_detail::Destinazione& dest, bool raccogli);
    void Ripartisci(std::string_view chiave_mov, const consuntivo_detail::Registrazione& m, Currency importo,
                    consuntivo_detail::Destinazione& dest, bool raccogli);
    void Individuale(std::string_view chiave_mov, const consuntivo_detail::Registrazione& m);
};

const std::array<double UnitaBilancio::*, 16> kTotaliBilancio = {
    &UnitaBilancio::preventivo_proprietario,     &UnitaBilancio::preventivo_inquilino,
    &UnitaBilancio::straordinario_proprietario,  &UnitaBilancio::straordinario_inquilino,
    &UnitaBilancio::ripartite_proprietario,      &UnitaBilancio::ripartite_inquilino,
    &UnitaBilancio::individuali_proprietario,    &UnitaBilancio::individuali_inquilino,
    &UnitaBilancio::accrediti_proprietario,      &UnitaBilancio::accrediti_inquilino,
    &UnitaBilancio::pagato_proprietario,         &UnitaBilancio::pagato_inquilino,
    &UnitaBilancio::ripartite_prec_proprietario, &UnitaBilancio::ripartite_prec_inquilino,
    &UnitaBilancio::accrediti_prec_proprietario, &UnitaBilancio::accrediti_prec_inquilino,
};

UnitaBilancio::UnitaBilancio(const DatiUnita& u)
    : codice_edificio(u.codice_edificio), interno(u.interno), scala(u.scala), piano(u.piano),
      descrizione(u.descrizione), codice_proprietario(u.codice_proprietario), codice_inquilino(u.codice_inquilino),
      numero_persone(u.numero_persone), subentro_proprietario(u.subentro_proprietario),
      subentro_inquilino(u.subentro_inquilino), data_subentro_proprietario(u.data_subentro_proprietario),
      data_subentro_inquilino(u.data_subentro_inquilino), codice_nuovo_proprietario(u.codice_nuovo_proprietario),
      codice_nuovo_inquilino(u.codice_nuovo_inquilino)
{
    for (size_t i = 0; i < kTotaliBilancio.size(); ++i)
        this->*kTotaliBilancio[i] = u.*kTotaliConsuntivo[i];
}

const std::array<double DatiUnita::*, 16> kTotaliConsuntivo = {
    &DatiUnita::preventivo_proprietario,     &DatiUnita::preventivo_inquilino,
    &DatiUnita::straordinario_proprietario,  &DatiUnita::straordinario_inquilino,
    &DatiUnita::ripartite_proprietario,      &DatiUnita::ripartite_inquilino,
    &DatiUnita::individuali_proprietario,    &DatiUnita::individuali_inquilino,
    &DatiUnita::accrediti_proprietario,      &DatiUnita::accrediti_inquilino,
    &DatiUnita::pagato_proprietario,         &DatiUnita::pagato_inquilino,
    &DatiUnita::ripartite_prec_proprietario, &DatiUnita::ripartite_prec_inquilino,
    &DatiUnita::accrediti_prec_proprietario, &DatiUnita::accrediti_prec_inquilino,
};

int GiorniPeriodo(const QString& inizio, const QString& fine)
{
    const QDate a = DataDaChiave(inizio), b = DataDaChiave(fine);
    if (!a.isValid() || !b.isValid()) return 0;
    return static_cast<int>(a.daysTo(b)) + 1;
}

namespace consuntivo_detail {

// The day the period starts on ("yyyymmdd"), none when it is no date.
std::optional<int64_t> GiornoInizio(const QString& inizio)
{
    int64_t giorno = 0;
    return GiornoDaChiave(inizio.toStdString(), giorno) ? std::optional<int64_t>(giorno) : std::nullopt;
}

// Days from the start of the period to the change date, held to the
// period; an unreadable date gives the new holder the whole period.
int GiorniPrimaDelSubentro(std::optional<int64_t> inizio, int giorni, std::string_view data_subentro)
{
    int64_t subentro = 0;
    const int64_t prima = inizio && GiornoDaChiave(data_subentro, subentro) ? subentro - *inizio : 0;
    return static_cast<int>(std::clamp<int64_t>(prima, 0, std::max(giorni, 0)));
}

} // namespace consuntivo_detail

Currency ParteTitolarePrecedente(double quota, const QString& inizio, const QString& fine, const QString& data_subentro)
{
    const int giorni = GiorniPeriodo(inizio, fine);
    return consuntivo_detail::ParteDeiGiorni(
        quota, giorni,
        consuntivo_detail::GiorniPrimaDelSubentro(consuntivo_detail::GiornoInizio(inizio), giorni,
                                                  data_subentro.toStdString()));
}

const consuntivo_detail::Gruppo& Consuntivo::Dati::GruppoDi(int edificio, int numero, const DatiTabella& tabella)
{
    // The caller holds the table to 0 to 900.
    auto [it, nuovo] = gruppi.try_emplace(edificio * 1024 + numero);
    consuntivo_detail::Gruppo& g = it->second;
    if (!nuovo) return g;
    g.n = (edificio >= 1 && edificio < static_cast<int>(condominio.unita_per_edificio.size()))
              ? std::max<int>(condominio.unita_per_edificio[static_cast<size_t>(edificio)], 0)
              : 0;
    auto [ue, prima_volta] = unita_edificio.try_emplace(edificio);
    std::vector<int>& indici = ue->second;
    if (prima_volta) {
        indici.assign(static_cast<size_t>(g.n) + 1, -1);
        const std::string prefisso = QStringLiteral("%1").arg(edificio, 2, 10, QLatin1Char('0')).toStdString();
        std::string chiave;
        for (int u = 1; u <= g.n; ++u) {
            chiave = prefisso;
            const std::string numero_unita = std::to_string(u); // "001".."999", then "1000" ...
            if (numero_unita.size() < 3) chiave.append(3 - numero_unita.size(), '0');
            chiave += numero_unita;
            if (auto f = indice_unita.find(chiave); f != indice_unita.end()) indici[static_cast<size_t>(u)] = f->second;
        }
    }
    // The units in the order of their places (by kind), as the runs take
    // them.
    const std::vector<int>& posto = Posti();
    for (uint8_t c = 0; c <= 2; ++c) {
        for (int u = 1; u <= g.n; ++u) {
            if (indici[static_cast<size_t>(u)] < 0) continue; // a missing unit takes no share
            const size_t i = static_cast<size_t>(indici[static_cast<size_t>(u)]);
            if (classi[i] != c) continue;
            double peso = PesoTabella(tabella, numero, esito.unita[i].unita.numero_persone,
                                      [&](int indice) { return ValoreTabella(i, indice); });
            if (!std::isfinite(peso)) peso = 0.0;
            const consuntivo_detail::TitolariUnita& t = titolari[i];
            consuntivo_detail::QuotaUnita& q = g.quote.emplace_back();
            q.unita = posto[i];
            q.peso = peso;
            q.inquilino = t.inquilino;
            q.cambio_proprietario = t.cambio_proprietario;
            q.cambio_inquilino = t.cambio_inquilino;
            q.giorni_prima_proprietario = t.giorni_prima_proprietario;
            q.giorni_prima_inquilino = t.giorni_prima_inquilino;
            q.data_subentro_proprietario = &t.data_subentro_proprietario;
            q.data_subentro_inquilino = &t.data_subentro_inquilino;
            g.totale += ValutaDa(peso);
        }
    }
    consuntivo_detail::PreparaTratti(g, opzioni.dividi_subentri);
    return g;
}

void Consuntivo::Dati::NonRipartito(std::string_view movimento, const consuntivo_detail::Registrazione& m, int edificio, Currency importo,
                                    const QString& motivo, bool raccogli)
{
    if (!raccogli || importo.isZero()) return;
    ImportoNonRipartito n;
    n.movimento = consuntivo_detail::Testo(movimento);
    n.voce_spesa = consuntivo_detail::Testo(m.voce_spesa);
    if (edificio > 0 && condominio.supercondominio == 1) n.edificio = QStringLiteral("%1").arg(edificio, 2, 10, QLatin1Char('0'));
    n.importo = importo;
    n.motivo = motivo;
    esito.totale_non_ripartito += importo;
    esito.non_ripartiti.push_back(std::move(n));
}

void Consuntivo::Dati::RipartisciEdificio(std::string_view chiave_mov, const consuntivo_detail::Registrazione& m, const DatiVoceSpesa& voce,
                                          Currency importo, int edificio, consuntivo_detail::Destinazione& dest,
                                          bool raccogli)
{
    const int t = voce.numero_tabella;
    auto it = tabelle.find(t);
    if (it == tabelle.end()) {
        // Once per allocation: per registration, and per building of one
        // split among the buildings. The per-table report, which allocates
        // its expenses table by table, only lists the amount.
        if (raccogli && !solo_verifica)
            esito.tabelle_mancanti << MessaggioTabellaMancante(consuntivo_detail::Testo(m.voce_spesa));
        NonRipartito(chiave_mov, m, edificio, importo, QStringLiteral("tabella non più registrata"), raccogli);
        return;
    }
    const DatiTabella& tabella = it->second;
    if (t < 0 || t > 900) {
        NonRipartito(chiave_mov, m, edificio, importo, QStringLiteral("numero di tabella oltre 900"), raccogli);
        return;
    }
    if (tabella.tipo == TipoTabella_Contatori) {
        NonRipartito(chiave_mov, m, edificio, importo, QStringLiteral("tabella a contatori"), raccogli);
        return;
    }
    if (tabella.tipo < TipoTabella_Millesimale || tabella.tipo > TipoTabella_Mista) {
        NonRipartito(chiave_mov, m, edificio, importo, QStringLiteral("tipo di tabella non valido"), raccogli);
        return;
    }
    const consuntivo_detail::Gruppo& g = GruppoDi(edificio, t, tabella);
    if (g.quote.empty()) {
        NonRipartito(chiave_mov, m, edificio, importo, QStringLiteral("nessuna unità nell'edificio"), raccogli);
        return;
    }

    // The shares: by the table's values, or for a mixed table a fixed part
    // in equal parts and the rest by the base table.
    Currency fissa_unita, variabile = importo;
    const bool mista = tabella.tipo == TipoTabella_Mista;
    if (mista) {
        const Currency fissa = ValutaDa(importo.toDouble() * tabella.quota_fissa / 100.0);
        variabile = importo - fissa;
        fissa_unita = g.n > 0 ? ValutaDa(fissa.toDouble() / g.n) : Currency();
    }
    const bool ripartibile = !g.totale.isZero();
    if (!ripartibile) {
        // Nothing to divide by: the amount (a mixed table's rest) stays with
        // nobody rather than going whole to every unit.
        NonRipartito(chiave_mov, m, edificio, variabile,
                     mista ? QStringLiteral("tabella di base senza valori nell'edificio")
                           : QStringLiteral("totale della tabella nell'edificio uguale a zero"),
                     raccogli);
        if (!mista) return;
    }
    if (solo_verifica) return;
    const double totale = g.totale.toDouble();
    consuntivo_detail::Riparto r;
    r.mista = mista;
    r.ripartibile = ripartibile;
    r.dividi = opzioni.dividi_subentri;
    r.per_data = voce.criterio_subentro == 1.0;
    r.fissa_unita = fissa_unita;
    // Each share is importo / totale x its value, computed left to right:
    // the quotient is taken once.
    r.importo_su_totale = importo.toDouble() / totale;
    r.variabile_su_totale = variabile.toDouble() / totale;
    r.percentuale_proprietario = voce.percentuale_proprietario;
    r.percentuale_inquilino = voce.percentuale_inquilino;
    r.giorni = giorni;
    consuntivo_detail::AggiungiQuote(g, r, m.data, dest);
}

void Consuntivo::Dati::Ripartisci(std::string_view chiave_mov, const consuntivo_detail::Registrazione& m, Currency importo,
                                  consuntivo_detail::Destinazione& dest, bool raccogli)
{
    if (!m.voce) {
        NonRipartito(chiave_mov, m, 0, importo, QStringLiteral("voce di spesa non più registrata"), raccogli);
        return;
    }
    const DatiVoceSpesa& voce = *m.voce;
    if (voce.supercondominio == 1) {
        const int t = voce.numero_tabella;
        auto valore = [&](int b) {
            auto e = edifici.find(b);
            if (e == edifici.end() || t < 0 || t > 900) return 0.0;
            const double x = e->second.valori_tabelle[static_cast<size_t>(t)];
            return std::isfinite(x) ? x : 0.0;
        };
        Currency totale;
        for (int b = 1; b <= condominio.numero_edifici; ++b)
            totale += ValutaDa(valore(b));
        if (totale.isZero()) {
            NonRipartito(chiave_mov, m, 0, importo,
                         QStringLiteral("nessun edificio ha valori nella tabella"), raccogli);
            return;
        }
        // Every building has its allocation, one of value 0 too (it gets 0).
        for (int b = 1; b <= condominio.numero_edifici; ++b) {
            const double x = valore(b);
            const Currency parte = ValutaDa(importo.toDouble() / totale.toDouble() * x);
            RipartisciEdificio(chiave_mov, m, voce, parte, b, dest, raccogli);
        }
        return;
    }
    if (voce.supercondominio != 0) {
        NonRipartito(chiave_mov, m, 0, importo, QStringLiteral("voce senza criterio di ripartizione"), raccogli);
        return;
    }
    const int edificio = condominio.supercondominio == 0 ? 1 : m.edificio;
    if (edificio < 1 || edificio > 99) {
        NonRipartito(chiave_mov, m, 0, importo, QStringLiteral("edificio non indicato"), raccogli);
        return;
    }
    RipartisciEdificio(chiave_mov, m, voce, importo, edificio, dest, raccogli);
}

void Consuntivo::Dati::Individuale(std::string_view chiave_mov, const consuntivo_detail::Registrazione& m)
{
    double importo = 0.0;
    bool proprietario = true;
    switch (m.tipo) {
    case TipoMovimento_SpesaIndividuale:
    case TipoMovimento_SpesaIndividualeCollettiva:
    case TipoMovimento_AccreditoIndividuale:
        if (m.soggetto != TipoPagante_Proprietario && m.soggetto != TipoPagante_Inquilino) return;
        proprietario = m.soggetto == TipoPagante_Proprietario;
        importo = m.tipo == TipoMovimento_AccreditoIndividuale ? m.dare : m.avere;
        break;
    case TipoMovimento_Incasso:
    case TipoMovimento_IncassoAcconto:
        if (m.soggetto < TipoPagante_Proprietario || m.soggetto > TipoPagante_NuovoInquilino) return;
        proprietario = m.soggetto == TipoPagante_Proprietario || m.soggetto == TipoPagante_NuovoProprietario;
        importo = m.dare;
        break;
    default:
        return;
    }
    if (m.unita < 0) {
        NonRipartito(chiave_mov, m, 0, ValutaDa(importo), QStringLiteral("unità non più registrata"), true);
        return;
    }
    UnitaBilancio& u = esito.unita[static_cast<size_t>(m.unita)].unita;
    // Which holder: the previous one only with the split of changed units,
    // a change on that side and the registration naming him.
    bool precedente = false;
    if (opzioni.dividi_subentri) {
        const bool cambio = proprietario ? u.subentro_proprietario == 1 : u.subentro_inquilino == 1;
        if (cambio) {
            const std::string& nuovo = proprietario ? u.codice_nuovo_proprietario : u.codice_nuovo_inquilino;
            const std::string& vecchio = proprietario ? u.codice_proprietario : u.codice_inquilino;
            if (m.codice_nominativo == nuovo) {
                precedente = false;
            } else if (m.codice_nominativo == vecchio) {
                precedente = true;
            } else {
                NonRipartito(chiave_mov, m, 0, ValutaDa(importo),
                             QStringLiteral("persona diversa dal titolare e dal precedente"), true);
                return;
            }
        }
    }
    double* campo = nullptr;
    switch (m.tipo) {
    case TipoMovimento_SpesaIndividuale:
    case TipoMovimento_SpesaIndividualeCollettiva:
        campo = proprietario ? (precedente ? &u.preventivo_proprietario : &u.individuali_proprietario)
                             : (precedente ? &u.preventivo_inquilino : &u.individuali_inquilino);
        break;
    case TipoMovimento_Incasso:
    case TipoMovimento_IncassoAcconto:
        campo = proprietario ? (precedente ? &u.straordinario_proprietario : &u.pagato_proprietario)
                             : (precedente ? &u.straordinario_inquilino : &u.pagato_inquilino);
        break;
    default: {
        consuntivo_detail::Destinazione& a = *accrediti;
        const auto i = static_cast<size_t>(Posti()[static_cast<size_t>(m.unita)]);
        campo = proprietario ? (precedente ? &a.prec_proprietario[i] : &a.proprietario[i])
                             : (precedente ? &a.prec_inquilino[i] : &a.inquilino[i]);
        break;
    }
    }
    *campo += importo;
}

Consuntivo::Consuntivo(OpzioniConsuntivo opzioni) : d_(std::make_unique<Dati>())
{
    d_->opzioni = std::move(opzioni);
}

Consuntivo::~Consuntivo() = default;

const EsitoConsuntivo& Consuntivo::Esito() const
{
    return d_->esito;
}

EsitoConsuntivo Consuntivo::RilasciaEsito()
{
    EsitoConsuntivo e = std::move(d_->esito);
    d_->esito = EsitoConsuntivo{};
    return e;
}

bool Consuntivo::Caricato() const
{
    return d_->caricato;
}

const std::map<int, DatiTabella>& Consuntivo::Tabelle() const
{
    return d_->tabelle;
}

const std::vector<int>& Consuntivo::Dati::Posti()
{
    const size_t n = esito.unita.size();
    if (posto.size() == n) return posto;
    // The units are in key order, the building's two digits first.
    auto classe = [this](size_t i) {
        const consuntivo_detail::TitolariUnita& t = titolari[i];
        if (opzioni.dividi_subentri && (t.cambio_proprietario || t.cambio_inquilino)) return 2;
        return t.inquilino ? 1 : 0;
    };
    auto edificio = [this](size_t i) {
        const QString& c = esito.unita[i].chiave;
        return std::pair<char16_t, char16_t>(c.size() > 0 ? c[0].unicode() : 0, c.size() > 1 ? c[1].unicode() : 0);
    };
    classi.assign(n, 0);
    for (size_t i = 0; i < n; ++i) classi[i] = static_cast<uint8_t>(classe(i));
    posto.assign(n, 0);
    int k = 0;
    for (size_t inizio = 0, fine = 0; inizio < n; inizio = fine) {
        const auto e = edificio(inizio);
        while (fine < n && edificio(fine) == e) ++fine;
        for (uint8_t c = 0; c <= 2; ++c)
            for (size_t i = inizio; i < fine; ++i)
                if (classi[i] == c) posto[i] = k++;
    }
    return posto;
}

double Consuntivo::Dati::ValoreTabella(size_t unita, int indice) const
{
    if (unita + 1 >= inizio_valori.size() || indice < 0 || indice > 900) return 0.0;
    const auto inizio = indici_valori.begin() + inizio_valori[unita];
    const auto fine = indici_valori.begin() + inizio_valori[unita + 1];
    const auto t = std::lower_bound(inizio, fine, static_cast<int16_t>(indice));
    return t != fine && *t == indice ? valori[static_cast<size_t>(t - indici_valori.begin())] : 0.0;
}

double Consuntivo::ValoreTabella(size_t unita, int indice) const
{
    return d_->ValoreTabella(unita, indice);
}

namespace {

// Opens archive `breve` of the period for a whole read; 0 (reported as an
// open of that archive at `posizione`) when it cannot be opened.
int32_t ApriPerLettura(const char* breve, int16_t posizione, int16_t& archivio)
{
    const VoceCatalogo* voce = CercaCatalogo(QLatin1String(breve));
    archivio = static_cast<int16_t>(voce ? voce->numero : 0);
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QLatin1String(breve)), h) != 0) {
        Errore_archivi(2, archivio, posizione);
        return 0;
    }
    return h;
}

// Hands every record of archive `breve` of the period, with its key, to
// `ogni` (only the values up to `iniziali` read, when given). False,
// reported as an open or a read of that archive at `posizione`, when it
// cannot be opened or a read fails part of the way.
template <class R, class F>
bool LeggiTuttoConsuntivo(const char* breve, int16_t posizione, F ogni, std::size_t iniziali = SIZE_MAX,
                          const PianoLettura<R>* piano = nullptr)
{
    int16_t archivio = 0;
    const int32_t h = ApriPerLettura(breve, posizione, archivio);
    if (h == 0) return false;
    bool letto;
    if constexpr (std::is_invocable_v<F&, const vmx::RecordView&, std::string_view>)
        letto = ScorriArchivio<R>(h, 0, archivio, posizione, ogni, iniziali, piano);
    else if constexpr (std::is_invocable_v<F&, const R&, std::string_view>)
        letto = ScorriArchivio<R>(
            h, 0, archivio, posizione,
            [&](const R& r, std::string_view chiave) {
                ogni(r, chiave);
                return true;
            },
            iniziali, piano);
    else
        letto = ScorriArchivio<R>(
            h, 0, archivio, posizione,
            [&](const R& r, const QString& chiave) {
                ogni(r, chiave);
                return true;
            },
            iniziali, piano);
    ChiudiArchivio(h);
    return letto;
}

} // namespace

// What the computation takes of a unit: what UnitaBilancio keeps of it and
// its values in the tables, every value of the record checked.
const PianoLettura<DatiUnita> kLettiUnita(
    RecordIntero{}, &DatiUnita::codice_edificio, &DatiUnita::interno, &DatiUnita::scala, &DatiUnita::piano,
    &DatiUnita::descrizione, &DatiUnita::codice_proprietario, &DatiUnita::codice_inquilino,
    &DatiUnita::numero_persone, &DatiUnita::subentro_proprietario, &DatiUnita::subentro_inquilino,
    &DatiUnita::data_subentro_proprietario, &DatiUnita::data_subentro_inquilino,
    &DatiUnita::codice_nuovo_proprietario, &DatiUnita::codice_nuovo_inquilino, &DatiUnita::valori_tabelle,
    &DatiUnita::preventivo_proprietario, &DatiUnita::preventivo_inquilino, &DatiUnita::straordinario_proprietario,
    &DatiUnita::straordinario_inquilino, &DatiUnita::ripartite_proprietario, &DatiUnita::ripartite_inquilino,
    &DatiUnita::individuali_proprietario, &DatiUnita::individuali_inquilino, &DatiUnita::accrediti_proprietario,
    &DatiUnita::accrediti_inquilino, &DatiUnita::pagato_proprietario, &DatiUnita::pagato_inquilino,
    &DatiUnita::ripartite_prec_proprietario, &DatiUnita::ripartite_prec_inquilino,
    &DatiUnita::accrediti_prec_proprietario, &DatiUnita::accrediti_prec_inquilino);
// What the computation takes of a registration and of a row of "sd".
const PianoLettura<DatiMovimento> kLettiMovimento(&DatiMovimento::data, &DatiMovimento::voce_spesa,
                                                  &DatiMovimento::codice_nominativo, &DatiMovimento::codice_unita,
                                                  &DatiMovimento::tipo, &DatiMovimento::soggetto, &DatiMovimento::dare,
                                                  &DatiMovimento::avere, &DatiMovimento::codice_edificio);
const PianoLettura<DatiScadenza> kLettiScadenza(&DatiScadenza::codice_nominativo, &DatiScadenza::codice_unita,
                                                &DatiScadenza::tipo, &DatiScadenza::addebito, &DatiScadenza::accredito);
// Of most rows of "sd" (instalments, not balances carried) only the kind.
const PianoLettura<DatiScadenza> kTipoScadenza(&DatiScadenza::tipo);

void Consuntivo::Carica()
{
    Dati& d = *d_;
    // Every archive read under one read lock of it.
    const vmx::VmxScan scansione;
    d.condominio = rec_condo;
    d.inizio = inizio_gestione;
    d.fine = fine_gestione;
    d.giorni = GiorniPeriodo(d.inizio, d.fine);
    d.tabelle.clear();
    d.edifici.clear();
    d.voci.clear();
    d.movimenti.clear();
    d.testi.Svuota();
    d.gruppi.clear();
    d.posto.clear();
    d.unita_edificio.clear();
    d.spese_per_tabella.clear();
    d.spese_raggruppate = false;
    d.indice_unita.clear();
    d.esito = EsitoConsuntivo{};

    // Each archive scanned once in key order; one that cannot be opened or
    // whose read fails part of the way is reported with the number and
    // position the open procedures use, and nothing is written afterwards:
    // totals of part of an archive would be wrong.
    const int16_t posizione = d.opzioni.posizione_errore;
    // Of each unit's record (some 9.6 KB, 901 values and 51 texts) what
    // the computation and its callers use is read and kept, its values in
    // the tables apart and only those that are not 0.
    // Room for the units the condominium counts is made at once.
    size_t previste = 0;
    for (int16_t n : d.condominio.unita_per_edificio)
        previste += static_cast<size_t>(std::max<int16_t>(n, 0));
    d.esito.unita.reserve(previste);
    d.inizio_valori.clear();
    d.inizio_valori.reserve(previste + 1);
    d.inizio_valori.push_back(0);
    d.indici_valori.clear();
    d.valori.clear();
    d.indice_unita.reserve(previste);
    // The unit's members into one buffer, its values in the tables but the
    // +0 straight into indici_valori and valori.
    DatiUnita u{};
    bool letti = LeggiTuttoConsuntivo<DatiUnita>("edi", posizione, [&](const vmx::RecordView& v, std::string_view chiave) {
        // +0 is the value a unit has in a table it is not part of; any
        // other, -0 included, is kept as stored.
        const bool letta = kLettiUnita.LeggiAdatto(v, u, nullptr, [&](size_t t, double x) {
            if (std::bit_cast<uint64_t>(x) != 0) {
                d.indici_valori.push_back(static_cast<int16_t>(t));
                d.valori.push_back(x);
            }
        });
        if (!letta) {
            d.indici_valori.resize(d.inizio_valori.back());
            d.valori.resize(d.inizio_valori.back());
            return EsitoRiga::Danneggiato;
        }
        d.indice_unita.emplace(chiave, static_cast<int>(d.esito.unita.size()));
        UnitaConsuntivo& uc = d.esito.unita.emplace_back();
        uc.chiave = consuntivo_detail::Testo(chiave);
        uc.unita = UnitaBilancio(u);
        d.inizio_valori.push_back(static_cast<uint32_t>(d.indici_valori.size()));
        // After the first unit, room for as many values in every unit.
        if (d.esito.unita.size() == 1 && d.indici_valori.capacity() < d.indici_valori.size() * previste) {
            d.indici_valori.reserve(d.indici_valori.size() * previste);
            d.valori.reserve(d.indici_valori.size() * previste);
        }
        return EsitoRiga::Avanti;
    }, SIZE_MAX, &kLettiUnita);
    letti &= LeggiTuttoConsuntivo<DatiVoceSpesa>(
        "spe", posizione, [&](const DatiVoceSpesa& v, std::string_view chiave) { d.voci[std::string(chiave)] = v; });
    letti &= LeggiTuttoConsuntivo<DatiTabella>(
        "tab", posizione, [&](const DatiTabella& t, const QString& chiave) { d.tabelle[chiave.toInt()] = t; });
    letti &= LeggiTuttoConsuntivo<DatiRipartizioneEdificio>(
        "ted", posizione,
        [&](const DatiRipartizioneEdificio& r, const QString& chiave) { d.edifici[chiave.toInt()] = r; });
    // Of a registration its numbers into one buffer, its texts as views of
    // the row, kept in the blocks of texts.
    DatiMovimento m{};
    std::string_view testi[5]; // in the order kLettiMovimento names them
    letti &= LeggiTuttoConsuntivo<DatiMovimento>("mc", posizione, [&](const vmx::RecordView& v, std::string_view chiave) {
        if (!kLettiMovimento.LeggiAdatto(v, m, testi)) return EsitoRiga::Danneggiato;
        const auto& [data, voce_spesa, codice_nominativo, codice_unita, codice_edificio] = testi;
        consuntivo_detail::MovimentoLetto& l = d.movimenti.emplace_back();
        l.chiave = d.testi.Aggiungi(chiave);
        consuntivo_detail::Registrazione& r = l.movimento;
        r.data = d.testi.Aggiungi(data);
        r.voce_spesa = d.testi.Aggiungi(voce_spesa);
        r.codice_nominativo = d.testi.Aggiungi(codice_nominativo);
        // The items and the units are read already and are not changed
        // until the next read.
        if (auto f = d.voci.find(voce_spesa); f != d.voci.end()) r.voce = &f->second;
        if (auto u = d.indice_unita.find(codice_unita); u != d.indice_unita.end()) r.unita = u->second;
        r.edificio = consuntivo_detail::NumeroEdificio(codice_edificio);
        r.tipo = m.tipo;
        r.soggetto = m.soggetto;
        r.dare = m.dare;
        r.avere = m.avere;
        return EsitoRiga::Avanti;
    }, SIZE_MAX, &kLettiMovimento);
    d.titolari.clear();
    d.titolari.reserve(d.esito.unita.size());
    const std::optional<int64_t> inizio = consuntivo_detail::GiornoInizio(d.inizio);
    for (const UnitaConsuntivo& uc : d.esito.unita) {
        const UnitaBilancio& u = uc.unita;
        consuntivo_detail::TitolariUnita t;
        t.inquilino = !u.codice_inquilino.empty();
        t.cambio_proprietario = u.subentro_proprietario == 1;
        t.cambio_inquilino = u.subentro_inquilino == 1;
        t.data_subentro_proprietario = u.data_subentro_proprietario;
        t.data_subentro_inquilino = u.data_subentro_inquilino;
        t.giorni_prima_proprietario =
            consuntivo_detail::GiorniPrimaDelSubentro(inizio, d.giorni, u.data_subentro_proprietario);
        t.giorni_prima_inquilino =
            consuntivo_detail::GiorniPrimaDelSubentro(inizio, d.giorni, u.data_subentro_inquilino);
        d.titolari.push_back(std::move(t));
    }
    d.saldi.assign(d.esito.unita.size(), {});
    DatiScadenza s{};
    std::string_view codici[2]; // the person's and the unit's, as kLettiScadenza names them
    letti &= LeggiTuttoConsuntivo<DatiScadenza>("sd", posizione, [&](const vmx::RecordView& v, std::string_view) {
        if (!kTipoScadenza.LeggiAdatto(v, s)) return EsitoRiga::Danneggiato;
        const int tipo = s.tipo;
        const bool prop = tipo == TipoScadenza_SaldoPrecedenteProprietario
                          || tipo == TipoScadenza_SaldoPrecedenteProprietario + TipoScadenza_Compensata;
        const bool inq = tipo == TipoScadenza_SaldoPrecedenteInquilino
                         || tipo == TipoScadenza_SaldoPrecedenteInquilino + TipoScadenza_Compensata;
        if (!prop && !inq) return EsitoRiga::Avanti;
        if (!kLettiScadenza.Leggi(v, s, codici)) return EsitoRiga::Danneggiato;
        auto f = d.indice_unita.find(codici[1]);
        if (f == d.indice_unita.end()) return EsitoRiga::Avanti;
        d.saldi[static_cast<size_t>(f->second)].push_back(
            {prop, std::string(codici[0]), ValutaDa(s.addebito) - ValutaDa(s.accredito)});
        return EsitoRiga::Avanti;
    }, SIZE_MAX, &kTipoScadenza);
    d.caricato = letti;
    stato_archivi = 0;
}

void Consuntivo::Calcola()
{
    Dati& d = *d_;
    EsitoConsuntivo& e = d.esito;
    e.non_ripartiti.clear();
    e.totale_non_ripartito = Currency();
    e.tabelle_mancanti.clear();
    e.registrazioni = 0;
    for (UnitaConsuntivo& uc : e.unita)
        for (double UnitaBilancio::*c : kTotaliBilancio)
            uc.unita.*c = 0.0;
    // The allocated expenses and the credits (allocated and individual)
    // are added up per unit in the order of the registrations, then stored.
    consuntivo_detail::Destinazione spese(e.unita.size()), accrediti(e.unita.size());
    d.accrediti = &accrediti;
    for (const auto& [chiave, m] : d.movimenti) {
        ++e.registrazioni;
        if (d.opzioni.avanzamento) d.opzioni.avanzamento();
        if (m.avere != 0.0) {
            if (m.tipo == TipoMovimento_SpesaDaRipartire) {
                d.solo_verifica = !d.opzioni.ripartisci_spese;
                d.Ripartisci(chiave, m, ValutaDa(m.avere), spese, true);
                d.solo_verifica = false;
            } else if (m.tipo == TipoMovimento_SpesaIndividuale
                       || m.tipo == TipoMovimento_SpesaIndividualeCollettiva) {
                d.Individuale(chiave, m);
            }
        }
        if (m.dare != 0.0) {
            if (m.tipo == TipoMovimento_Incasso || m.tipo == TipoMovimento_IncassoAcconto
                || m.tipo == TipoMovimento_AccreditoIndividuale)
                d.Individuale(chiave, m);
            else if (m.tipo == TipoMovimento_AccreditoDaRipartire)
                d.Ripartisci(chiave, m, ValutaDa(m.dare), accrediti, true);
        }
    }
    d.accrediti = nullptr;
    const std::vector<int>& posto = d.Posti();
    for (size_t i = 0; i < e.unita.size(); ++i) {
        UnitaConsuntivo& uc = e.unita[i];
        UnitaBilancio& u = uc.unita;
        const auto k = static_cast<size_t>(posto[i]);
        // Without the allocation (the per-table report) the expenses were
        // followed only to tell which ones no table receives.
        if (d.opzioni.ripartisci_spese) {
            u.ripartite_proprietario = spese.proprietario[k];
            u.ripartite_inquilino = spese.inquilino[k];
            u.ripartite_prec_proprietario = spese.prec_proprietario[k];
            u.ripartite_prec_inquilino = spese.prec_inquilino[k];
        }
        u.accrediti_proprietario = accrediti.proprietario[k];
        u.accrediti_inquilino = accrediti.inquilino[k];
        u.accrediti_prec_proprietario = accrediti.prec_proprietario[k];
        u.accrediti_prec_inquilino = accrediti.prec_inquilino[k];
        uc.saldo_precedente_proprietario = uc.saldo_precedente_prec_proprietario = Currency();
        uc.saldo_precedente_inquilino = uc.saldo_precedente_prec_inquilino = Currency();
        for (const consuntivo_detail::RigaSaldo& s : d.saldi[i]) {
            const bool cambio = d.opzioni.dividi_subentri
                                && (s.proprietario ? u.subentro_proprietario == 1 : u.subentro_inquilino == 1);
            Currency& attuale = s.proprietario ? uc.saldo_precedente_proprietario : uc.saldo_precedente_inquilino;
            Currency& prec =
                s.proprietario ? uc.saldo_precedente_prec_proprietario : uc.saldo_precedente_prec_inquilino;
            if (!cambio) {
                attuale += s.valore;
            } else if (s.codice_nominativo
                       == (s.proprietario ? u.codice_nuovo_proprietario : u.codice_nuovo_inquilino)) {
                attuale += s.valore;
            } else if (s.codice_nominativo == (s.proprietario ? u.codice_proprietario : u.codice_inquilino)) {
                prec += s.valore;
            }
        }
    }
}

bool Consuntivo::Scrivi()
{
    Dati& d = *d_;
    EsitoConsuntivo& e = d.esito;
    e.scritto = false;
    if (!d.caricato) return false; // reported when the archive could not be opened
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("edi")), h) != 0) {
        Errore_archivi(2, kArchivioEdificio, d.opzioni.posizione_errore);
        return false;
    }
    // Only the 16 totals of each unit are put in place in the record as it
    // is stored now: a change made meanwhile to its other fields (a new
    // owner) is kept, and the rest of the record is neither read into the
    // program nor written again.
    static const std::vector<int> posizioni = [] {
        DatiUnita u;
        std::vector<int> p;
        for (double DatiUnita::*c : kTotaliConsuntivo)
            p.push_back(static_cast<int>(fieldPosition(u, &(u.*c))));
        return p;
    }();
    std::vector<std::pair<int, vmx::Value>> campi(posizioni.size());
    for (size_t i = 0; i < posizioni.size(); ++i)
        campi[i].first = posizioni[i];
    int16_t stato = 0;
    {
        GruppoScritture gruppo;
        for (const UnitaConsuntivo& uc : e.unita) {
            for (size_t i = 0; i < kTotaliConsuntivo.size(); ++i)
                campi[i].second = uc.unita.*kTotaliBilancio[i];
            stato = vmx::VmxPutFields(h, uc.chiave.toStdString(), campi);
            if (stato != 0) break;
        }
        if (stato == 0) stato = gruppo.Conferma();
    }
    ChiudiArchivio(h);
    stato_archivi = stato;
    if (stato != 0) {
        Errore_archivi(4, kArchivioEdificio, d.opzioni.posizione_errore);
        return false;
    }
    e.scritto = true;
    return true;
}

std::vector<RipartiteUnita> Consuntivo::RipartisciTabella(int numero_tabella) const
{
    Dati& d = *d_;
    if (!d.spese_raggruppate) {
        for (size_t i = 0; i < d.movimenti.size(); ++i) {
            const consuntivo_detail::Registrazione& m = d.movimenti[i].movimento;
            if (m.avere == 0.0 || m.tipo != TipoMovimento_SpesaDaRipartire) continue;
            if (m.voce) d.spese_per_tabella[m.voce->numero_tabella].push_back(i);
        }
        d.spese_raggruppate = true;
    }
    consuntivo_detail::Destinazione quote(d.esito.unita.size());
    std::vector<RipartiteUnita> dest;
    if (d.opzioni.avanzamento)
        for (size_t i = 0; i < d.movimenti.size(); ++i)
            d.opzioni.avanzamento();
    auto it = d.spese_per_tabella.find(numero_tabella);
    if (it != d.spese_per_tabella.end())
        for (size_t i : it->second) {
            const auto& [chiave, m] = d.movimenti[i];
            d.Ripartisci(chiave, m, ValutaDa(m.avere), quote, false);
        }
    dest.reserve(d.esito.unita.size());
    const std::vector<int>& posto = d.Posti();
    for (size_t i = 0; i < d.esito.unita.size(); ++i)
        dest.push_back(quote.Unita(static_cast<size_t>(posto[i])));
    return dest;
}

void Consuntivo::ImpostaRipartite(const std::vector<RipartiteUnita>& quote)
{
    std::vector<UnitaConsuntivo>& unita = d_->esito.unita;
    for (size_t i = 0; i < unita.size() && i < quote.size(); ++i) {
        UnitaBilancio& u = unita[i].unita;
        u.ripartite_proprietario = quote[i].proprietario;
        u.ripartite_inquilino = quote[i].inquilino;
        u.ripartite_prec_proprietario = quote[i].prec_proprietario;
        u.ripartite_prec_inquilino = quote[i].prec_inquilino;
    }
}

EsitoConsuntivo CalcolaConsuntivo(const OpzioniConsuntivo& opzioni)
{
    Consuntivo c(opzioni);
    c.Carica();
    c.Calcola();
    c.Scrivi();
    return c.RilasciaEsito();
}

std::vector<RigaTitolare> RigheTitolari(const UnitaConsuntivo& uc, bool dividi_subentri)
{
    const UnitaBilancio& u = uc.unita;
    std::vector<RigaTitolare> righe;
    auto riga = [&](Titolare t, const std::string& codice, Currency saldo, double ripartite, double individuali,
                    double pagato, double accrediti) {
        RigaTitolare r;
        r.titolare = t;
        r.codice_nominativo = QString::fromStdString(codice);
        r.saldo_precedente = saldo;
        r.ripartite = ValutaDa(ripartite);
        r.individuali = ValutaDa(individuali);
        r.pagato = ValutaDa(pagato);
        r.accrediti = ValutaDa(accrediti);
        righe.push_back(std::move(r));
    };
    riga(Titolare::Proprietario, u.subentro_proprietario == 1 ? u.codice_nuovo_proprietario : u.codice_proprietario,
         uc.saldo_precedente_proprietario, u.ripartite_proprietario, u.individuali_proprietario,
         u.pagato_proprietario, u.accrediti_proprietario);
    riga(Titolare::Inquilino, u.subentro_inquilino == 1 ? u.codice_nuovo_inquilino : u.codice_inquilino,
         uc.saldo_precedente_inquilino, u.ripartite_inquilino, u.individuali_inquilino, u.pagato_inquilino,
         u.accrediti_inquilino);
    if (dividi_subentri && u.subentro_proprietario == 1)
        riga(Titolare::PrecedenteProprietario, u.codice_proprietario, uc.saldo_precedente_prec_proprietario,
             u.ripartite_prec_proprietario, u.preventivo_proprietario, u.straordinario_proprietario,
             u.accrediti_prec_proprietario);
    if (dividi_subentri && u.subentro_inquilino == 1)
        riga(Titolare::PrecedenteInquilino, u.codice_inquilino, uc.saldo_precedente_prec_inquilino,
             u.ripartite_prec_inquilino, u.preventivo_inquilino, u.straordinario_inquilino,
             u.accrediti_prec_inquilino);
    return righe;
}

QString TestoNonRipartiti(const EsitoConsuntivo& esito)
{
    if (esito.non_ripartiti.empty()) return QString();
    const QString modello = gestione_euro == 1 ? QStringLiteral("###,###,##0.00") : QStringLiteral("###,###,##0");
    constexpr int kMassimo = 20;
    QString testo = QStringLiteral("Importi non ripartiti ad alcuna unità:");
    int scritte = 0;
    for (const ImportoNonRipartito& n : esito.non_ripartiti) {
        if (scritte == kMassimo) break;
        ++scritte;
        testo += QStringLiteral("\nReg. n. ") + n.movimento;
        if (!n.voce_spesa.isEmpty()) testo += QStringLiteral(" ") + n.voce_spesa;
        if (!n.edificio.isEmpty()) testo += QStringLiteral(" (edificio ") + n.edificio + QStringLiteral(")");
        testo += QStringLiteral(": ") + Format(n.importo, modello) + QStringLiteral(" - ") + n.motivo;
    }
    const int altre = static_cast<int>(esito.non_ripartiti.size()) - scritte;
    if (altre > 0) testo += QStringLiteral("\n... e altri %1 importi").arg(altre);
    testo += QStringLiteral("\nTotale non ripartito: ") + Format(esito.totale_non_ripartito, modello);
    return testo;
}

void MostraAvvisiConsuntivo(const EsitoConsuntivo& esito)
{
    for (const QString& t : esito.tabelle_mancanti)
        Messaggio(t, 48, QStringLiteral("Errore"));
    const QString testo = TestoNonRipartiti(esito);
    if (!testo.isEmpty()) Messaggio(testo, 48, QStringLiteral("Bilancio consuntivo"));
}

} // namespace zp
