// The expense statement as a print document of the preview window.
#include "output/ANTEP.h"
#include "platform/StampaDocumento.h"
#include "reports/RendicontoSpese.h"
#include "reports/RigheStampa.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include <vector>

namespace zp {

namespace stamparendiconto_detail {

// The summary documents: group names and the blank lines around them do
// not count towards the page; item lines count 1, separator and subtotal 2.
void StampaRiepilogo(const QString& intestazione, bool anteprima, const std::vector<RigaRendiconto>& righe,
                     bool per_tabella)
{
    const QString modello = gestione_euro == 1 ? QStringLiteral("####,##0.00") : QStringLiteral("###,###,##0");
    StampaReport stampa(anteprima, RigaTitolo(intestazione), QStringList{});
    DocumentoStampa& doc = stampa.Documento();
    int contatore = 7;
    double totale_gruppo = 0.0;
    double totale_generale = 0.0;
    const QString vuoto;
    for (size_t i = 0; i < righe.size(); ++i) {
        const QString& prima = i == 0 ? vuoto : righe[i - 1].gruppo;
        const QString& dopo = i + 1 < righe.size() ? righe[i + 1].gruppo : vuoto;
        if (righe[i].gruppo != prima) {
            if (per_tabella) doc.paragrafo(QString());
            stampa.Grassetto(true);
            doc.paragrafo(righe[i].gruppo);
            stampa.Grassetto(false);
        }
        if (righe[i].importo != 0) {
            doc.paragrafo(ColonnaTesto(righe[i].voce, 31) + ImportoInColonna(righe[i].importo, modello, 12));
            totale_generale += righe[i].importo;
            totale_gruppo += righe[i].importo;
            ++contatore;
        }
        if (righe[i].gruppo != dopo && totale_gruppo != 0) {
            doc.paragrafo(QString(32, QLatin1Char(' ')) + QString(12, QLatin1Char('-')));
            doc.paragrafo(QString(31, QLatin1Char(' ')) + ImportoInColonna(totale_gruppo, modello, 12));
            if (!per_tabella) doc.paragrafo(QString());
            totale_gruppo = 0;
            contatore += 2;
        }
        if (contatore > righe_pagina) {
            stampa.NuovaPagina();
            contatore = 7;
        }
    }
    doc.paragrafo(QString());
    stampa.Grassetto(true);
    doc.paragrafo(QStringLiteral("Totale") + QString(25, QLatin1Char(' ')) +
                  ImportoInColonna(totale_generale, modello, 12));
    stampa.Grassetto(false);
    stampa.Fine();
}

const QString kColonneAnalitico =
    QStringLiteral("Voce di spesa/Descrizione       Data        Fornitore                          Importo");

} // namespace stamparendiconto_detail

void StampaRendicontoVoci(const QString& intestazione, bool anteprima)
{
    const auto righe = CaricaVociPerCategoria();
    stamparendiconto_detail::StampaRiepilogo(intestazione, anteprima, righe, false);
}

void StampaRendicontoTabelle(const QString& intestazione, bool anteprima)
{
    const auto righe = CaricaVociPerTabella();
    stamparendiconto_detail::StampaRiepilogo(intestazione, anteprima, righe, true);
}

void StampaRendicontoAnalitico(const QString& intestazione, bool anteprima)
{
    using namespace stamparendiconto_detail;
    const QString modello = QStringLiteral("###,##0.00");
    const QString modello_totale = QStringLiteral("####,##0.00");
    StampaReport stampa(anteprima, RigaTitolo(intestazione), QStringList{kColonneAnalitico, QString()});
    DocumentoStampa& doc = stampa.Documento();
    int contatore = 9;
    bool primo = true;
    auto chiudi_gruppo = [&](Currency subtotale) {
        doc.paragrafo(QString(76, QLatin1Char(' ')) + QString(10, QLatin1Char('-')));
        stampa.Grassetto(true);
        doc.paragrafo(ImportoInColonna(subtotale.toDouble(), modello, 86));
        stampa.Grassetto(false);
        doc.paragrafo(QString());
    };
    EventiAnalitico e;
    e.inizio_gruppo = [&](const QString& voce) {
        stampa.Grassetto(true);
        doc.paragrafo(voce);
        stampa.Grassetto(false);
        contatore += primo ? 1 : 2;
        primo = false;
    };
    e.registrazione = [&](const QString& descrizione, const QString& data, const QString& fornitore, double importo) {
        doc.paragrafo(ColonnaTesto(descrizione, 32) + ColonnaTesto(data, 10) + QStringLiteral("  ") +
                      ColonnaTesto(fornitore, 30) + ImportoInColonna(importo, modello, 12));
        ++contatore;
        if (contatore > righe_pagina) {
            stampa.NuovaPagina();
            contatore = 8;
        }
    };
    e.fine_gruppo = chiudi_gruppo;
    e.fine = [&](double totale) {
        stampa.Grassetto(true);
        doc.paragrafo(QStringLiteral("Totale") + QString(68, QLatin1Char(' ')) +
                      ImportoInColonna(totale, modello_totale, 12));
        stampa.Grassetto(false);
    };
    ScansioneAnalitica(e);
    stampa.Fine();
}

} // namespace zp
