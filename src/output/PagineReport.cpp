/*
 * Breaks a printed list into pages and repeats the heading on each. PagineReport measures each
 * text through its Uscita, enters it in ContaRighePagina, which tells when the page must turn, and
 * writes it to the same Uscita. Two counts run side by side: one held against righe_pagina, the
 * other, of printed lines, against the sheet's height. The free functions measure on a throwaway
 * print surface set up by ImpostaDocumentoReport, so their results follow the current print
 * settings.
 */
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

void ContaRighePagina::Riparti(int intestazione, int occupate)
{
    contatore_ = intestazione;
    intestazione_ = intestazione;
    occupate_ = occupate;
}

bool ContaRighePagina::Seguente(int righe, int contate, int occupate) const
{
    // With only the heading on the page, moving on would leave a page without body lines.
    if (contatore_ <= intestazione_)
        return false;
    const int in_piu = occupate - righe;
    // With righe_pagina 60 and 59 counted, a line that wraps to two ends at 61 and stays; one that
    // wraps to three would reach 62 and moves on. A line that does not wrap is held here only to
    // the sheet's height.
    return (in_piu > 0 && contatore_ + contate + in_piu > righe_pagina + 1) || occupate_ + occupate > foglio_;
}

void ContaRighePagina::Conta(int righe, int contate, int occupate)
{
    contatore_ += contate + occupate - righe;
    occupate_ += occupate;
}

bool ContaRighePagina::Piena() const
{
    // With righe_pagina 60 the page turns at 61, the one line over that Seguente also allows.
    return contatore_ > righe_pagina;
}

int RigheFoglioReport()
{
    DocumentoStampa documento;
    ImpostaDocumentoReport(documento);
    return documento.righeFoglio();
}

// Writes the first heading at once and keeps a reference to uscita, which must outlive this
// object. The title is copied into titolo_seguente_, not moved, because the body still needs it.
PagineReport::PagineReport(Uscita& uscita, QString titolo, QStringList colonne, QString titolo_seguente)
    : uscita_(uscita), titolo_seguente_(titolo_seguente.isEmpty() ? titolo : std::move(titolo_seguente)),
      colonne_(std::move(colonne)), conta_(uscita.RigheFoglio())
{
    // The administrator's lines are not counted, but take their room.
    int amministratore = 0;
    auto scrivi = [&](const QString& testo) {
        amministratore += uscita_.Righe(testo);
        uscita_.Paragrafo(testo);
    };
    if (rec_param.intestazione_stampe == 1) {
        if (!rec_param.intestazione1.empty())
            scrivi(QString::fromStdString(rec_param.intestazione1));
        if (!rec_param.intestazione2.empty())
            scrivi(QString::fromStdString(rec_param.intestazione2));
        scrivi(QString());
    }
    IntestazionePagina(titolo, amministratore);
}

void PagineReport::IntestazionePagina(const QString& titolo, int gia_occupate)
{
    QStringList righe{QString::fromStdString(rec_condo.descrizione), QString::fromStdString(rec_condo.indirizzo),
                      QString::fromStdString(rec_condo.citta), QString(), titolo, QString()};
    righe << colonne_;
    int contate = 0;
    for (const QString& riga : righe)
        contate += uscita_.Righe(riga);
    // gia_occupate raises the printed lines alone, not the count held against righe_pagina.
    conta_.Riparti(contate, gia_occupate + contate);
    in_piu_intestazione_ = contate - static_cast<int>(righe.size());
    uscita_.Intestazione(righe);
}

void PagineReport::Riga(const QString& testo)
{
    const int occupate = uscita_.Righe(testo);
    // Tested before writing, to move a line that does not fit, and again afterwards, to turn a
    // page this line has filled.
    if (conta_.Seguente(1, 1, occupate))
        NuovaPagina();
    uscita_.Paragrafo(testo);
    conta_.Conta(1, 1, occupate);
    ProvaPagina();
}

void PagineReport::Blocco(const QStringList& righe)
{
    // No test between the lines, so no page turn can fall inside the block.
    for (const QString& riga : righe)
        RigaSenzaSalto(riga);
    ProvaPagina();
}

void PagineReport::RigaSenzaSalto(const QString& testo)
{
    const int occupate = uscita_.Righe(testo);
    conta_.Conta(1, occupate, occupate);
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
    // Nothing precedes this heading, since the administrator's lines are written on the first page
    // alone.
    IntestazionePagina(titolo_seguente_);
}

} // namespace zp
