#include "slips/EmissioneMav.h"

#include "output/ANTEP.h"
#include "storage/Archivi.h"
#include "storage/CodicePagina1252.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiNominativo.h"

#include <QHash>
#include <algorithm>
#include <cstring>

namespace zp {

namespace {

const QString kIntestazioneDistinta = QStringLiteral("N.  Nominativo                         Importo");

// An amount of the file (cents or lire) as an amount of the period.
Currency ImportoPeriodo(int64_t importo, bool euro)
{
    return euro ? Currency::fromRaw(importo * (Currency::kScala / 100)) : Currency(importo);
}

} // namespace

bool RataDaEmettere(const DatiScadenza& s, const SceltaRateMav& scelta)
{
    if (s.addebito == 0) return false;
    const auto nel_giorno = [&] { return scelta.tutte || QString::fromStdString(s.data) == scelta.data; };
    switch (scelta.genere) {
    case GenereRateMav::Preventivo:
        return s.tipo == TipoScadenza_RataPreventivo && nel_giorno();
    case GenereRateMav::Straordinario:
        return s.tipo == TipoScadenza_RataStraordinario
            && QString::fromStdString(s.riferimento_straordinario) == scelta.straordinario && nel_giorno();
    case GenereRateMav::SaldoPrecedente:
        return (s.tipo == TipoScadenza_SaldoPrecedenteProprietario || s.tipo == TipoScadenza_SaldoPrecedenteInquilino)
            && nel_giorno();
    }
    return false;
}

std::optional<std::vector<RataMav>> Seleziona_rate_mav(const SceltaRateMav& scelta)
{
    struct Persona {
        int16_t stato = 0;
        DatiNominativo dati;
    };
    QHash<QString, Persona> persone;
    std::vector<RataMav> rate;
    bool troppe = false;
    Apri_sd();
    Apri_pp();
    Inizio(arch_sd, 5);
    DatiScadenza s;
    QString chiave;
    while (LeggiSuccessivo(arch_sd, 5, s, &chiave) == 0) {
        if (!RataDaEmettere(s, scelta)) continue;
        if (static_cast<int>(rate.size()) == kMassimoRateMav) {
            troppe = true;
            break;
        }
        const QString codice = QString::fromStdString(s.codice_nominativo);
        auto p = persone.find(codice);
        if (p == persone.end()) {
            Persona nuova;
            nuova.stato = Leggi(arch_pp, 0, 1, codice, nuova.dati);
            if (nuova.stato != 0) nuova.dati = DatiNominativo{};
            p = persone.insert(codice, nuova);
        }
        RataMav r;
        r.chiave = chiave;
        r.scadenza = s;
        r.persona = p->dati;
        r.persona_trovata = p->stato == 0;
        r.stato_persona = p->stato;
        r.ordinamento = QString::fromStdString(p->dati.nominativo) + QString::fromStdString(s.data);
        rate.push_back(std::move(r));
    }
    stato_archivi = 0;
    Chiudi_pp();
    Chiudi_sd();
    if (troppe) return std::nullopt;
    return rate;
}

void OrdinaRateMav(std::vector<RataMav>& rate)
{
    std::vector<std::pair<QByteArray, size_t>> chiavi;
    chiavi.reserve(rate.size());
    for (size_t i = 0; i < rate.size(); ++i) chiavi.emplace_back(TestoCodicePagina1252(rate[i].ordinamento), i);
    std::stable_sort(chiavi.begin(), chiavi.end(), [](const auto& a, const auto& b) {
        const int n = static_cast<int>(std::min(a.first.size(), b.first.size()));
        const int c = std::memcmp(a.first.constData(), b.first.constData(), static_cast<size_t>(n));
        if (c != 0) return c < 0;
        return a.first.size() < b.first.size();
    });
    std::vector<RataMav> ordinate;
    ordinate.reserve(rate.size());
    for (const auto& k : chiavi) ordinate.push_back(std::move(rate[k.second]));
    rate = std::move(ordinate);
}

QString MessaggioRateEscluse(const std::vector<RataMav>& rate, const ContenutoFileMav& file, bool euro)
{
    if (file.escluse.empty()) return QString();
    QString testo = QStringLiteral("Le seguenti rate non sono state inserite nel file MAV:");
    for (const RataEsclusa& e : file.escluse) {
        const RataMav& r = rate.at(static_cast<size_t>(e.posizione));
        const QString nome = r.persona_trovata ? QString::fromStdString(r.persona.nominativo)
                                               : QStringLiteral("nominativo %1").arg(
                                                     QString::fromStdString(r.scadenza.codice_nominativo));
        testo += QChar(13) + nome + QStringLiteral(" - ")
            + Data_con_barre(Data_ggmmaaaa(QString::fromStdString(r.scadenza.data))) + QStringLiteral(" - ")
            + Format(r.scadenza.addebito, euro ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0"))
            + QStringLiteral(": ") + e.motivo;
    }
    return testo;
}

QStringList RigheDistintaMav(const QString& condominio, const QString& oggi, const std::vector<RataMav>& rate,
                             const ContenutoFileMav& file, bool euro, int righe)
{
    const QString formato = euro ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,###");
    QStringList linee{condominio, QString(), QStringLiteral("Data: ") + oggi + QString(10, u' ')
                                                 + QStringLiteral("DISTINTA MAV"),
                      QString(), kIntestazioneDistinta};
    int contatore = 5;
    Currency totale;
    for (size_t n = 0; n < file.scritte.size(); ++n) {
        const RataMav& r = rate.at(static_cast<size_t>(file.scritte[n]));
        const Currency importo = ImportoPeriodo(file.importi[n], euro);
        totale += importo;
        linee << Format(static_cast<double>(n + 1), QStringLiteral("####")).leftJustified(4)
                + ColonnaTesto(QString::fromStdString(r.persona.nominativo), 30)
                + ColonnaCifra(Format(importo, formato), 12);
        if (++contatore > righe) {
            linee << kNuovaPaginaDistinta << QString() << kIntestazioneDistinta;
            contatore = 2;
        }
    }
    linee << QString()
          << QStringLiteral("Totale: ")
            + Format(totale, euro ? QStringLiteral("#,###,##0.00") : QStringLiteral("#,###,###,###"));
    return linee;
}

void Stampa_distinta_mav(const QStringList& righe)
{
    DocumentoStampa& d = ANTEP::Finestra().Documento();
    d.impostaMargineAlto(margine_alto);
    d.impostaMargineSinistro(margine_sinistro);
    d.impostaOrientamento(rec_param.orientamento);
    d.impostaAnteprima(false);
    d.iniziaDocumento();
    d.impostaCarattere(carattere_stampa);
    d.impostaDimensione(dimensione_carattere);
    for (const QString& riga : righe) {
        if (riga == kNuovaPaginaDistinta) d.nuovaPagina();
        else d.paragrafo(riga);
    }
    d.fineDocumento();
}

} // namespace zp
