#include "output/PagineReport.h"

#include "platform/StampaDocumento.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <utility>

namespace zp {

void PagineReport::Uscita::Intestazione(const QStringList& righe)
{
    for (const QString& riga : righe)
        Paragrafo(riga);
}

void ImpostaDocumentoReport(DocumentoStampa& documento)
{
    documento.impostaMargineAlto(margine_alto);
    documento.impostaMargineSinistro(margine_sinistro);
    documento.impostaMargineDestro(QStringLiteral("10mm"));
    documento.impostaMargineBasso(QStringLiteral("10mm"));
    documento.impostaFoglio(std::nullopt);
    documento.impostaOrientamento(rec_param.orientamento);
    documento.impostaCarattere(carattere_stampa);
    documento.impostaDimensione(dimensione_carattere);
    documento.impostaGrassetto(false);
    documento.impostaCorsivo(false);
    documento.impostaSottolineato(false);
    documento.impostaColoreTesto(Qt::black);
    documento.impostaAllineamento(AllineamentoStampa::Sinistra);
}

int PagineReport::Uscita::Righe(const QString& testo)
{
    DocumentoStampa documento;
    ImpostaDocumentoReport(documento);
    return documento.righeParagrafo(testo);
}

PagineReport::PagineReport(Uscita& uscita, QString titolo, QStringList colonne, QString titolo_seguente)
    : uscita_(uscita), titolo_seguente_(titolo_seguente.isEmpty() ? titolo : std::move(titolo_seguente)),
      colonne_(std::move(colonne))
{
    if (rec_param.intestazione_stampe == 1) {
        if (!rec_param.intestazione1.empty())
            uscita_.Paragrafo(QString::fromStdString(rec_param.intestazione1));
        if (!rec_param.intestazione2.empty())
            uscita_.Paragrafo(QString::fromStdString(rec_param.intestazione2));
        uscita_.Paragrafo(QString());
    }
    IntestazionePagina(titolo);
}

void PagineReport::IntestazionePagina(const QString& titolo)
{
    QStringList righe{QString::fromStdString(rec_condo.descrizione), QString::fromStdString(rec_condo.indirizzo),
                      QString::fromStdString(rec_condo.citta), QString(), titolo, QString()};
    righe << colonne_;
    contatore_ = 0;
    for (const QString& riga : righe)
        contatore_ += uscita_.Righe(riga);
    contatore_intestazione_ = contatore_;
    uscita_.Intestazione(righe);
}

void PagineReport::Riga(const QString& testo)
{
    const int occupate = uscita_.Righe(testo);
    if (occupate > 1 && contatore_ > contatore_intestazione_ && contatore_ + occupate > righe_pagina + 1)
        NuovaPagina();
    uscita_.Paragrafo(testo);
    contatore_ += occupate;
    ProvaPagina();
}

void PagineReport::Blocco(const QStringList& righe)
{
    for (const QString& riga : righe)
        RigaSenzaSalto(riga);
    ProvaPagina();
}

void PagineReport::RigaSenzaSalto(const QString& testo)
{
    contatore_ += uscita_.Righe(testo);
    uscita_.Paragrafo(testo);
}

void PagineReport::ProvaPagina()
{
    if (contatore_ > righe_pagina)
        NuovaPagina();
}

void PagineReport::NuovaPagina()
{
    uscita_.NuovaPagina();
    IntestazionePagina(titolo_seguente_);
}

} // namespace zp
