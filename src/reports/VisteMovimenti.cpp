/*
 * Builds the lists of receipts and credits and writes them into a spreadsheet. Both lists come
 * from one scan of the movements, which takes two kinds to keep and a callback that looks up the
 * columns after the amount in other archives. Each list function opens the archives its callback
 * needs before the scan and closes them afterwards. The sheet functions read the list afresh, then
 * share one routine for layout and total.
 */
#include "reports/VisteMovimenti.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"

#include <QApplication>
#include <functional>

namespace zp {

namespace vistemov_detail {

// Reads a record by primary key without touching the scan's status; the
// record stays empty when the key matches nothing.
template <class R> bool LeggiSenzaStato(int32_t handle, const std::string& chiave, R& rec)
{
    // The lookups run inside the scan's loop, so the global status is saved here and put back
    // after the read.
    const int16_t stato = stato_archivi;
    rec = R{};
    const bool trovato = Leggi(handle, 0, 1, QString::fromStdString(chiave), rec) == 0;
    stato_archivi = stato;
    return trovato;
}

QString Nominativo(const std::string& codice)
{
    // An unknown code gives an empty name, because the record is cleared before the read.
    DatiNominativo p;
    LeggiSenzaStato(arch_pp, codice, p);
    return QString::fromStdString(p.nominativo);
}

// Scans `mc` in date order and makes a row of each registration of the two
// kinds with an amount other than 0.
ElencoMovimentiVista Scansione(int16_t tipo1, int16_t tipo2,
                               const std::function<QStringList(const DatiMovimento&)>& altre)
{
    ElencoMovimentiVista elenco;
    stato_archivi = 0;
    DatiMovimento m;
    Inizio(arch_mc, 1);
    while (LeggiSuccessivo(arch_mc, 1, m) == 0) {
        // Only an amount of exactly 0 is dropped; a negative one is listed and lowers the total.
        if ((m.tipo != tipo1 && m.tipo != tipo2) || m.dare == 0) continue;
        elenco.righe.push_back({Data_con_barre(Data_ggmmaaaa(QString::fromStdString(m.data))),
                                QString::fromStdString(m.descrizione), m.dare, altre(m)});
        // The total is summed as Currency, while each row keeps its amount as a double.
        elenco.totale += Currency(m.dare);
    }
    return elenco;
}

void FoglioVista(const QString& titolo, const QStringList& intestazioni, int ultima_colonna,
                 const ElencoMovimentiVista& elenco)
{
    // The list has already been read when this runs, so the wait cursor covers only the filling of
    // the sheet. The override must be matched by the restore at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoglioModello& f = Inizia_foglio();
    f.ImpostaTesto(1, 1, titolo);
    for (int c = 0; c < intestazioni.size(); ++c) f.ImpostaTesto(3, c + 1, intestazioni[c]);
    f.Seleziona(1, 1, 3, ultima_colonna);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    f.Seleziona(3, 3, 3, 3);
    f.ImpostaAllineamento(4, false, 2, 0); // right, centred vertically
    // Headings stand in row 3, so two movements fill rows 4 and 5 and the total goes in row 6;
    // with an empty list the total, 0, lands in row 4.
    int r = 3;
    for (const RigaMovimentoVista& riga : elenco.righe) {
        ++r;
        f.ImpostaTesto(r, 1, riga.data);
        f.ImpostaTesto(r, 2, riga.descrizione);
        f.ImpostaNumero(r, 3, riga.importo);
        // The first extra value goes in column 4, right after the amount. A row may carry fewer
        // values than there are headings; its remaining cells stay untouched.
        for (int c = 0; c < riga.altre.size(); ++c)
            if (!riga.altre[c].isEmpty()) f.ImpostaTesto(r, c + 4, riga.altre[c]);
    }
    ++r;
    f.ImpostaNumero(r, 3, elenco.totale.toDouble());
    f.Seleziona(r, 3, r, 3);
    f.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    f.Seleziona(1, 1, r + 1, ultima_colonna);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    f.LarghezzaAutomatica(2, 1, r, ultima_colonna, true);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace vistemov_detail

QStringList IntestazioniIncassi()
{
    QStringList t = {QStringLiteral("Data"),  QStringLiteral("Descrizione"), QStringLiteral("Importo"),
                     QStringLiteral("Nominativo"), QStringLiteral("Unità"), QStringLiteral("Scala"),
                     QStringLiteral("Piano"), QStringLiteral("Interno")};
    // This must be the same test as in ElencoIncassi, or the building's name and its heading would
    // not appear together.
    if (rec_condo.supercondominio == 1) t << QStringLiteral("Edificio");
    return t;
}

QStringList IntestazioniAccrediti()
{
    return {QStringLiteral("Data"), QStringLiteral("Descrizione"), QStringLiteral("Importo"),
            QStringLiteral("Voce di spesa"), QStringLiteral("Tabella")};
}

ElencoMovimentiVista ElencoIncassi()
{
    using namespace vistemov_detail;
    Apri_mc();
    Apri_edi();
    Apri_pp();
    const bool super = rec_condo.supercondominio == 1;
    auto elenco = Scansione(TipoMovimento_Incasso, TipoMovimento_IncassoAcconto, [&](const DatiMovimento& m) {
        QStringList altre = {Nominativo(m.codice_nominativo)};
        DatiUnita u;
        // Without its unit a receipt is still listed and counted in the total, with the person as
        // its only extra column.
        if (!LeggiSenzaStato(arch_edi, m.codice_unita, u)) return altre;
        altre << QString::fromStdString(u.descrizione) << QString::fromStdString(u.scala)
              << QString::fromStdString(u.piano) << QString::fromStdString(u.interno);
        if (super) {
            bool ok = false;
            // The building code is text used as an index: " 12 " gives entry 12, while a blank,
            // non-numeric or negative code, or one of 100 and above, gives an empty name. The
            // check keeps the index within 0 to 99.
            const int edificio = QString::fromStdString(u.codice_edificio).trimmed().toInt(&ok);
            altre << (ok && edificio >= 0 && edificio < 100
                          ? QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(edificio)])
                          : QString());
        }
        return altre;
    });
    Chiudi_mc();
    Chiudi_edi();
    Chiudi_pp();
    return elenco;
}

ElencoMovimentiVista ElencoAccreditiRegistrati()
{
    using namespace vistemov_detail;
    Apri_mc();
    Apri_spe();
    Apri_tab();
    Apri_pp();
    auto elenco = Scansione(TipoMovimento_AccreditoDaRipartire, TipoMovimento_AccreditoIndividuale,
                            [&](const DatiMovimento& m) {
        QString tabella;
        DatiVoceSpesa v;
        // The table is reached in two steps, from the movement to its expense item and from the
        // item to its table; if either is not found the description stays empty.
        if (LeggiSenzaStato(arch_spe, m.voce_spesa, v)) {
            DatiTabella t;
            // Table keys are three digits padded with zeros, so table 7 is looked up as "007".
            LeggiSenzaStato(arch_tab, QStringLiteral("%1").arg(v.numero_tabella, 3, 10, QLatin1Char('0')).toStdString(), t);
            tabella = QString::fromStdString(t.descrizione);
        }
        // For an individual credit the person replaces the table, even when the item has one.
        if (m.tipo == TipoMovimento_AccreditoIndividuale)
            tabella = QStringLiteral("Accredito individuale ") + Nominativo(m.codice_nominativo);
        return QStringList{QString::fromStdString(m.voce_spesa), tabella};
    });
    Chiudi_mc();
    Chiudi_tab();
    Chiudi_spe();
    Chiudi_pp();
    return elenco;
}

void CaricaFoglioIncassi()
{
    // Column 9 is the building's, so the formatting reaches it whether or not that heading is
    // present.
    vistemov_detail::FoglioVista(QStringLiteral("Dettaglio incassi"), IntestazioniIncassi(), 9, ElencoIncassi());
}

void CaricaFoglioAccreditiRegistrati()
{
    vistemov_detail::FoglioVista(QStringLiteral("Dettaglio accrediti registrate"), IntestazioniAccrediti(), 6,
                                 ElencoAccreditiRegistrati());
}

} // namespace zp
