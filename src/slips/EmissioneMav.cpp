#include "slips/EmissioneMav.h"

#include "output/ANTEP.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiNominativo.h"

#include <QHash>

namespace zp {

namespace {

const QString kIntestazioneDistintaMav = QStringLiteral("N.  Nominativo                         Importo");

// An amount of the file (cents or lire) as an amount of the period.
Currency ImportoPeriodoMav(int64_t importo, bool euro)
{
    return euro ? Currency::fromRaw(importo * (Currency::kScala / 100)) : Currency(importo);
}

} // namespace

std::vector<RataMav> LeggiRateMav(const std::vector<ScadenzaSelezionataPerSlip>& lista)
{
    struct Persona {
        bool trovata = false;
        DatiNominativo dati;
    };
    // Each person is read (and a failure told) once: many instalments name
    // the same person.
    QHash<QString, Persona> persone;
    std::vector<RataMav> rate;
    rate.reserve(lista.size());
    Apri_sd();
    Apri_pp();
    for (const ScadenzaSelezionataPerSlip& voce : lista) {
        RataMav r;
        r.chiave = voce.chiave;
        r.scadenza_trovata = Leggi(arch_sd, 0, 1, voce.chiave, r.scadenza) == 0;
        Errore_archivi(5, 14, 7800);
        if (r.scadenza_trovata) {
            const QString codice = QString::fromStdString(r.scadenza.codice_nominativo);
            auto p = persone.constFind(codice);
            if (p == persone.constEnd()) {
                Persona nuova;
                nuova.trovata = Leggi(arch_pp, 0, 1, codice, nuova.dati) == 0;
                Errore_archivi(5, 7, 7801);
                p = persone.insert(codice, nuova);
            }
            r.persona_trovata = p->trovata;
            if (p->trovata) r.persona = p->dati;
        }
        rate.push_back(std::move(r));
    }
    stato_archivi = 0;
    Chiudi_pp();
    Chiudi_sd();
    return rate;
}

QString MessaggioRateEscluse(const std::vector<RataMav>& rate, const ContenutoFileMav& file, bool euro)
{
    if (file.escluse.empty()) return QString();
    QString testo = QStringLiteral("Le seguenti rate non sono state inserite nel file MAV:");
    for (const RataEsclusa& e : file.escluse) {
        const RataMav& r = rate.at(static_cast<size_t>(e.posizione));
        if (!r.scadenza_trovata) {
            testo += QChar(13) + QStringLiteral("rata %1: ").arg(r.chiave) + e.motivo;
            continue;
        }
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
                      QString(), kIntestazioneDistintaMav};
    int contatore = 5;
    Currency totale;
    for (size_t n = 0; n < file.scritte.size(); ++n) {
        const RataMav& r = rate.at(static_cast<size_t>(file.scritte[n]));
        const Currency importo = ImportoPeriodoMav(file.importi[n], euro);
        totale += importo;
        linee << Format(static_cast<double>(n + 1), QStringLiteral("####")).leftJustified(4)
                + ColonnaTesto(QString::fromStdString(r.persona.nominativo), 30)
                + ColonnaCifra(Format(importo, formato), 12);
        if (++contatore > righe) {
            linee << kNuovaPaginaDistinta << QString() << kIntestazioneDistintaMav;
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
