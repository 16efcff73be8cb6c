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

int RigheReport(const QString& testo)
{
    DocumentoStampa documento;
    ImpostaDocumentoReport(documento);
    return documento.righeParagrafo(testo);
}

int RigheInPiuReport(const QStringList& righe)
{
    if (righe.isEmpty())
        return 0;
    DocumentoStampa documento;
    ImpostaDocumentoReport(documento);
    int in_piu = 0;
    for (const QString& riga : righe)
        in_piu += documento.righeParagrafo(riga) - 1;
    return in_piu;
}

int PagineReport::Uscita::Righe(const QString& testo)
{
    return RigheReport(testo);
}

void ContaRighePagina::Riparti(int intestazione)
{
    contatore_ = intestazione;
    intestazione_ = intestazione;
}

bool ContaRighePagina::Seguente(int contate, int in_piu) const
{
    return in_piu > 0 && contatore_ > intestazione_ && contatore_ + contate + in_piu > righe_pagina + 1;
}

bool ContaRighePagina::Piena() const
{
    return contatore_ > righe_pagina;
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
    int contate = 0;
    for (const QString& riga : righe)
        contate += uscita_.Righe(riga);
    conta_.Riparti(contate);
    in_piu_intestazione_ = contate - static_cast<int>(righe.size());
    uscita_.Intestazione(righe);
}

void PagineReport::Riga(const QString& testo)
{
    const int in_piu = uscita_.Righe(testo) - 1;
    if (conta_.Seguente(1, in_piu))
        NuovaPagina();
    uscita_.Paragrafo(testo);
    conta_.Conta(1, in_piu);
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
    conta_.Conta(uscita_.Righe(testo));
    uscita_.Paragrafo(testo);
}

void PagineReport::ProvaPagina()
{
    if (conta_.Piena())
        NuovaPagina();
}

void PagineReport::NuovaPagina()
{
    uscita_.NuovaPagina();
    IntestazionePagina(titolo_seguente_);
}

} // namespace zp
