#include "output/PagineReport.h"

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
    uscita_.Intestazione(righe);
    contatore_ = static_cast<int>(righe.size());
}

void PagineReport::Riga(const QString& testo)
{
    RigaSenzaSalto(testo);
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
    uscita_.Paragrafo(testo);
    ++contatore_;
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
