/*
 * Turns movements and balances into list lines, grid rows, paged documents and sheet cells.
 * Wherever a balance is built from movements it is the previous balance plus dare minus avere,
 * summed in Currency so that cents do not drift. The currency of the period, its start and end
 * dates and the heading settings are read from shared globals, which must be loaded before these
 * functions run. DocumentoMovimenti and FoglioMovimenti apply the same date-range rules
 * separately, so a change to one needs the same change in the other if print and sheet are to
 * agree.
 */
#include "treasury/RigheTesoreria.h"

#include "output/PagineReport.h"

#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

namespace zp {

namespace {

// Shared by the list lines and the prints. The column headings depend on it too: 11 for date and
// blank, plus 41, plus 12 gives the 64 where a fund's "Dare" ends, so changing it means changing
// IntestazioneColonneStampa.
constexpr int kRigDescrizione = 41;

QString RigQ(const std::string& s)
{
    return QString::fromStdString(s);
}

// The parts of a description in pieces of the column's width; an empty
// description is one empty piece.
std::vector<QString> RigPezzi(const QString& testo, int larghezza)
{
    // With a width of 41, a text of 100 characters gives pieces of 41, 41 and 18. The width must
    // be positive, or the loop would not advance.
    std::vector<QString> pezzi;
    for (int i = 0; i < testo.size(); i += larghezza)
        pezzi.push_back(testo.mid(i, larghezza));
    // DocumentoMovimenti takes front() of the result without testing it, so there must be at least
    // one piece.
    if (pezzi.empty()) pezzi.emplace_back();
    return pezzi;
}

// The heading of the documents: the administrator's lines when the settings
// ask for them (only on the first page), then the condominium's three lines.
void RigIntestazioneAmministratore(Documento& doc)
{
    // With any other setting not even the separating blank line is written; with 1 that blank line
    // comes even when both texts are empty.
    if (rec_param.intestazione_stampe != 1) return;
    if (!rec_param.intestazione1.empty()) doc.push_back({false, RigQ(rec_param.intestazione1)});
    if (!rec_param.intestazione2.empty()) doc.push_back({false, RigQ(rec_param.intestazione2)});
    doc.push_back({false, QString()});
}

void RigCondominio(Documento& doc)
{
    doc.push_back({false, RigQ(rec_condo.descrizione)});
    doc.push_back({false, RigQ(rec_condo.indirizzo)});
    doc.push_back({false, RigQ(rec_condo.citta)});
}

} // namespace

QString ModelloColonna()
{
    return gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,###");
}

// Ends in 0 for lire too, unlike ModelloColonna: balances are formatted even when they are zero,
// while zero movement amounts are left blank before any pattern is applied.
QString ModelloSaldo()
{
    return gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0");
}

// One more digit group than the list pattern. The lire form takes 13 characters, which fits the
// 14-wide print columns with one place left for a sign.
QString ModelloStampa()
{
    return gestione_euro == 1 ? QStringLiteral("#,###,##0.00") : QStringLiteral("#,###,###,###");
}

QString ColonnaImporto(double valore, int larghezza, const QString& modello)
{
    // An exact zero still returns the full width in blanks, so the columns to its right keep their
    // place.
    if (valore == 0) return QString(larghezza, u' ');
    return ColonnaCifra(Format(valore, modello), larghezza);
}

QString DataMostrata(const QString& data)
{
    // Two steps: the stored "20240315" is reordered to day, month, year, then the slashes make it
    // "15/03/2024". The line layouts count on these ten characters.
    return Data_con_barre(Data_ggmmaaaa(data));
}

QString RigaElencoMovimento(const RigaMovimento& riga)
{
    return DataMostrata(riga.data) + u' ' + ColonnaTesto(riga.descrizione, kRigDescrizione)
         + ColonnaImporto(riga.dare, 12, ModelloColonna()) + ColonnaImporto(riga.avere, 12, ModelloColonna());
}

QString RigaAnnullamento(const RigaMovimento& riga)
{
    return RigaElencoMovimento(riga) + QString(8, u' ') + riga.chiave;
}

QString ChiaveRigaAnnullamento(const QString& riga)
{
    // Counting from the right finds the key even when a wide amount has lengthened the line. A key
    // of three characters comes back with five of the separating blanks, which trimmed() removes;
    // this is why RigaAnnullamento puts eight blanks before it. Keys must not exceed eight
    // characters.
    return riga.right(8).trimmed();
}

// --- The movement grid -------------------------------------------------------------------

std::vector<RigaGriglia> GrigliaMovimenti(double saldo_precedente, const std::vector<RigaMovimento>& righe)
{
    std::vector<RigaGriglia> griglia;
    Currency saldo(saldo_precedente);
    auto cella = [](double v) { return v == 0 ? QString() : Format(v, ModelloColonna()); };
    // A positive previous balance is shown under dare and a negative one under avere, without its
    // sign, while the balance column keeps the sign. With -50 the row shows 50 in avere and a
    // balance of -50; a following dare of 80 then shows 30.
    if (!saldo.isZero()) {
        const QString importo = Format(saldo.abs(), ModelloColonna());
        griglia.push_back({DataMostrata(inizio_gestione), QStringLiteral("Saldo precedente gestione"),
                           saldo.isNegative() ? QString() : importo, saldo.isNegative() ? importo : QString(),
                           Format(saldo, ModelloSaldo())});
    }
    for (const RigaMovimento& r : righe) {
        // The balance is updated before the row is added, so each row shows the balance after its
        // own movement, and the result depends on the order of the rows received.
        saldo += Currency(r.dare);
        saldo -= Currency(r.avere);
        griglia.push_back(
            {DataMostrata(r.data), r.descrizione, cella(r.dare), cella(r.avere), Format(saldo, ModelloSaldo())});
    }
    return griglia;
}

// --- The fund view -------------------------------------------------------------------------

VistaFondo CostruisciVistaFondo(double saldo_precedente, const std::vector<RigaMovimento>& righe)
{
    // The previous balance appears as a line of the list but stays out of the dare and avere
    // totals. With 100 before, 50 dare and 30 avere, the labels read 100, 50, 30 and a final
    // balance of 120.
    VistaFondo vista;
    const Currency precedente(saldo_precedente);
    Currency dare, avere;
    if (!precedente.isZero()) {
        RigaMovimento r;
        r.data = inizio_gestione;
        r.descrizione = QStringLiteral("Saldo precedente gestione");
        (precedente.isNegative() ? r.avere : r.dare) = precedente.abs().toDouble();
        vista.righe.push_back(RigaElencoMovimento(r));
    }
    for (const RigaMovimento& r : righe) {
        vista.righe.push_back(RigaElencoMovimento(r));
        dare += Currency(r.dare);
        avere += Currency(r.avere);
    }
    vista.saldo_precedente = Format(precedente, ModelloSaldo());
    vista.dare = Format(dare, ModelloSaldo());
    vista.avere = Format(avere, ModelloSaldo());
    vista.saldo = Format(precedente + dare - avere, ModelloSaldo());
    return vista;
}

// --- Situations ------------------------------------------------------------------------------

std::vector<VoceSituazione> SituazioneConti()
{
    std::vector<VoceSituazione> voci;
    Apri_cc();
    // If the archive does not open, the list comes back empty and nothing is closed;
    // RigheSituazione then still gives a separator and a zero total.
    if (stato_archivi == 0) {
        Inizio(arch_cc, 1);
        DatiContoCorrente c;
        // The first non-zero result ends the walk, whether it means the end of the records or a
        // failed read.
        while (LeggiSuccessivo(arch_cc, 1, c) == 0)
            voci.push_back({RigQ(c.descrizione), c.saldo_precedente, c.saldo_movimenti});
        Chiudi_cc();
    }
    return voci;
}

std::vector<VoceSituazione> SituazioneFondi()
{
    // Same walk as SituazioneConti, on the funds archive.
    std::vector<VoceSituazione> voci;
    Apri_fon();
    if (stato_archivi == 0) {
        Inizio(arch_fon, 1);
        DatiFondo f;
        while (LeggiSuccessivo(arch_fon, 1, f) == 0)
            voci.push_back({RigQ(f.descrizione), f.saldo_precedente, f.saldo_movimenti});
        Chiudi_fon();
    }
    return voci;
}

std::vector<QString> RigheSituazione(const std::vector<VoceSituazione>& voci)
{
    std::vector<QString> righe;
    Currency totale;
    for (const VoceSituazione& v : voci) {
        // The balance is the sum of both stored parts: 100 and 20 give 120, 50 and -10 give 40,
        // and the total line shows 160. Name and amount make lines of 31 + 12 = 43 characters, on
        // which the windows align their headings.
        const Currency saldo = Currency(v.saldo_precedente) + Currency(v.saldo_movimenti);
        righe.push_back(ColonnaTesto(v.descrizione, 31) + ColonnaCifra(Format(saldo, ModelloSaldo()), 12));
        totale += saldo;
    }
    righe.push_back(QString(31, u' ') + QString(12, u'-'));
    righe.push_back(QString(31, u' ') + ColonnaCifra(Format(totale, ModelloSaldo()), 12));
    return righe;
}

// --- Documents ---------------------------------------------------------------------------------

Documento DocumentoSituazione(const std::vector<QString>& righe)
{
    // One run of text paragraphs: no page break is put in here, however many lines there are.
    Documento doc;
    RigIntestazioneAmministratore(doc);
    RigCondominio(doc);
    doc.push_back({false, QString()});
    doc.push_back({false, QStringLiteral("Gestione dal ") + DataMostrata(inizio_gestione) + QStringLiteral(" al ")
                              + DataMostrata(fine_gestione)});
    doc.push_back({false, QString()});
    doc.push_back({false, QString()});
    doc.push_back({false, QStringLiteral("Data: ") + data_oggi});
    doc.push_back({false, QString()});
    doc.push_back({false, QString()});
    for (const QString& r : righe)
        doc.push_back({false, r});
    return doc;
}

QString IntestazioneColonneStampa(TipoStampaMovimenti tipo)
{
    // "Data" at column 1, "Descrizione" at 12, the amount headings ending
    // where their columns end.
    QString t = ColonnaTesto(QStringLiteral("Data"), 11) + QStringLiteral("Descrizione");
    // The text so far is 22 characters long, hence the subtraction: "Dare" ends at 64 (11 + 41 +
    // 12) and "Avere" at 76.
    if (tipo == TipoStampaMovimenti::Fondo)
        return t + ColonnaCifra(QStringLiteral("Dare"), 64 - 22) + ColonnaCifra(QStringLiteral("Avere"), 12);
    // Here the amount columns are 14 wide: "Dare" ends at 66 (11 + 41 + 14), "Avere" at 80 and
    // "Saldo" at 94.
    return t + ColonnaCifra(QStringLiteral("Dare"), 66 - 22) + ColonnaCifra(QStringLiteral("Avere"), 14)
         + ColonnaCifra(QStringLiteral("Saldo"), 14);
}

void UscitaDocumento::Paragrafo(const QString& testo)
{
    documento_.push_back({false, testo});
}

void UscitaDocumento::NuovaPagina()
{
    // The break is an element of its own, without text. Both methods append to the caller's
    // document through a reference, so that document must outlive this object.
    documento_.push_back({true, QString()});
}

void RigheEstratto(Documento& documento, const QStringList& righe, int intestazione)
{
    constexpr int kSeguente = 2;
    // The heading's texts are collected because they may wrap: the first page has to start from
    // the lines they really take, not just from their number.
    QStringList scritte;
    for (const ElementoDocumento& e : documento)
        if (!e.nuova_pagina)
            scritte << e.testo;
    ContaRighePagina conta(RigheFoglioReport());
    conta.Riparti(intestazione, static_cast<int>(scritte.size()) + RigheInPiuReport(scritte));
    auto nuova_pagina = [&] {
        documento.push_back({true, QString()});
        conta.Riparti(kSeguente, 0);
    };
    for (const QString& riga : righe) {
        const int righe_riga = RigheReport(riga);
        // Tested before writing, so that a row which wraps is not split between two pages.
        if (conta.Seguente(1, 1, righe_riga))
            nuova_pagina();
        documento.push_back({false, riga});
        conta.Conta(1, 1, righe_riga);
        // Tested again after writing, the last row included: when that row fills the page, the
        // document ends with a page break.
        if (conta.Piena())
            nuova_pagina();
    }
}

Documento DocumentoMovimenti(const StampaMovimenti& s)
{
    const bool fondo = s.tipo == TipoStampaMovimenti::Fondo;
    const int larghezza = fondo ? 12 : 14;
    const QString modello = fondo ? ModelloColonna() : ModelloStampa();
    Documento doc;
    // Pages are written through this object straight into doc, in call order, so lines pushed
    // directly into doc later follow them.
    UscitaDocumento uscita(doc);

    // The cash journal's first page has a title of its own.
    QString titolo, titolo_seguente;
    switch (s.tipo) {
    case TipoStampaMovimenti::Conto: titolo = QStringLiteral("MOVIMENTI CONTO CORRENTE: ") + s.nome.left(30); break;
    case TipoStampaMovimenti::Fondo: titolo = QStringLiteral("MOVIMENTI FONDO: ") + s.nome; break;
    case TipoStampaMovimenti::Cassa:
        titolo = QString(30, u' ') + QStringLiteral("    GIORNALE CASSA      ");
        titolo_seguente = QString(20, u' ') + QStringLiteral("MOVIMENTI CASSA CONTANTE ");
        break;
    }
    PagineReport pagine(uscita, titolo, {IntestazioneColonneStampa(s.tipo)}, titolo_seguente);
    // The lines of one row: the amounts on the first, the rest of a long
    // description on the following ones.
    auto righe_di = [&](const QString& data, const QString& descrizione, double dare, double avere,
                        const Currency* saldo) {
        std::vector<QString> righe;
        const std::vector<QString> pezzi = RigPezzi(descrizione, kRigDescrizione);
        QString prima = data + u' ' + ColonnaTesto(pezzi.front(), kRigDescrizione)
                      + ColonnaImporto(dare, larghezza, modello) + ColonnaImporto(avere, larghezza, modello);
        // A null balance means that the print has no balance column, as for funds; a zero balance
        // is left blank.
        if (saldo && !saldo->isZero()) prima += ColonnaCifra(Format(*saldo, modello), larghezza);
        righe.push_back(prima);
        // Eleven blanks stand for the date and its separator, so the rest of the description lines
        // up under its first piece.
        for (std::size_t i = 1; i < pezzi.size(); ++i)
            righe.push_back(QString(11, u' ') + pezzi[i]);
        return righe;
    };

    Currency saldo(s.saldo_precedente);
    // Accounts and cash show this row only when the range begins with the period; a fund has no
    // range. In the other cases the amount still counts: with 100 before, a January movement of 50
    // and a range from February, the rows start from 150.
    if (!saldo.isZero() && (fondo || s.dal == inizio_gestione)) {
        // Counted, but no page is tested after it.
        const double importo = saldo.abs().toDouble();
        for (const QString& r : righe_di(DataMostrata(inizio_gestione), QStringLiteral("Saldo precedente gestione"),
                                         saldo.isNegative() ? 0 : importo, saldo.isNegative() ? importo : 0,
                                         fondo ? nullptr : &saldo))
            pagine.RigaSenzaSalto(r);
    }

    // Every printed line is counted and the page tested after it, the last
    // one too: a last row that fills the page is followed by a page with the
    // heading alone.
    for (const RigaMovimento& m : s.righe) {
        // Stopping here is right only because the rows are in date order and "yyyymmdd" texts
        // compare as dates do. Both ends of the range are included.
        if (!fondo && m.data > s.al) break;
        saldo += Currency(m.dare);
        saldo -= Currency(m.avere);
        if (!fondo && m.data < s.dal) continue; // its amounts stay in the balance
        for (const QString& r : righe_di(DataMostrata(m.data), m.descrizione, m.dare, m.avere, fondo ? nullptr : &saldo))
            pagine.Riga(r);
    }
    if (fondo) {
        // The fund's balance, not counted.
        doc.push_back({false, QString()});
        doc.push_back({false, QStringLiteral("Saldo: ") + Format(saldo, ModelloColonna())});
    }
    // Leaves the count in a shared global; the fund's closing lines above are not part of it.
    contatore1 = static_cast<int16_t>(pagine.RigheContate());
    return doc;
}

// --- Sheets ---------------------------------------------------------------------------------------

DatiFoglio FoglioMovimenti(const StampaMovimenti& s)
{
    const bool fondo = s.tipo == TipoStampaMovimenti::Fondo;
    DatiFoglio f;
    f.colonne = fondo ? 4 : 5;
    // Written with the dot for thousands and the comma for decimals, the reverse of the patterns
    // given to Format.
    f.formato = gestione_euro == 1 ? QStringLiteral("#.##0,00") : QStringLiteral("#.##0");
    auto testo = [&](int r, int c, const QString& t) { f.celle.push_back({r, c, false, t, 0}); };
    auto numero = [&](int r, int c, double v) { f.celle.push_back({r, c, true, QString(), v}); };

    switch (s.tipo) {
    case TipoStampaMovimenti::Conto: testo(1, 1, QStringLiteral("MOVIMENTI CONTO CORRENTE: ") + s.nome.left(30)); break;
    case TipoStampaMovimenti::Fondo: testo(1, 1, QStringLiteral("MOVIMENTI FONDO: ") + s.nome); break;
    case TipoStampaMovimenti::Cassa: testo(1, 1, QStringLiteral("GIORNALE CASSA")); break;
    }
    const QStringList titoli = {QStringLiteral("Data"), QStringLiteral("Descrizione"), QStringLiteral("Dare"),
                                QStringLiteral("Avere"), QStringLiteral("Saldo")};
    // The title is in row 1, row 2 stays empty and the headings are in row 3, so data begin in row
    // 4. Funds stop before "Saldo".
    for (int c = 1; c <= f.colonne; ++c)
        testo(3, c, titoli[c - 1]);
    int riga = 3;

    Currency saldo(s.saldo_precedente);
    if (!saldo.isZero() && (fondo || s.dal == inizio_gestione)) {
        ++riga;
        testo(riga, 1, DataMostrata(inizio_gestione));
        testo(riga, 2, QStringLiteral("Saldo precedente gestione"));
        numero(riga, saldo.isNegative() ? 4 : 3, saldo.abs().toDouble());
        if (!fondo) numero(riga, 5, saldo.toDouble());
    }
    // The balance is updated before rows under the start date are skipped, as in the print. Zero
    // amounts, though, are written here as the number 0, not left blank.
    for (const RigaMovimento& m : s.righe) {
        if (!fondo && m.data > s.al) break;
        saldo += Currency(m.dare);
        saldo -= Currency(m.avere);
        if (!fondo && m.data < s.dal) continue;
        ++riga;
        testo(riga, 1, DataMostrata(m.data));
        testo(riga, 2, m.descrizione);
        numero(riga, 3, m.dare);
        numero(riga, 4, m.avere);
        if (!fondo) numero(riga, 5, saldo.toDouble());
    }
    // Stays 3, the heading row, when no data row was written.
    f.ultima_riga = riga;
    return f;
}

} // namespace zp
