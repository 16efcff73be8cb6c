/*
 * Computes the economic and patrimonial situation of the period, lays it out in two columns of
 * text and prints it. CalcolaSituazioneContabile scans four archives into a SituazioneContabile,
 * RigheSituazioneContabile turns that into rows without touching the archives, and
 * StampaSituazioneContabile prints whatever rows it is given. The layout rests on fixed widths: 41
 * characters for the left column, 7 blanks, then the right column from position 48. Where the two
 * sides of a part differ, a line on the smaller side brings the totals level.
 */
#include "reports/SituazioneContabile.h"

#include "output/ANTEP.h"
#include "platform/StampaDocumento.h"
#include "reports/RigheStampa.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiScadenzaFornitore.h"

#include <QApplication>

namespace zp {

namespace situazione_detail {

QString Blank(int n)
{
    return QString(n, QLatin1Char(' '));
}

// One entry of a patrimonial column, 41 characters: label in 30, amount in
// 11. A figure wider than its 11 characters keeps every digit and takes
// its room from the end of the label, a blank still between them, so that
// the entry stays 41 characters and the column beside it stays in place.
QString Voce(const QString& etichetta, Currency importo)
{
    // The sign is dropped because the column an entry stands in tells it.
    const QString cifra = Format(std::abs(importo.toDouble()), QStringLiteral("###,##0.00"));
    // A figure of 12 characters such as 1,234,567.89 gets 13, leaving 28 for the label; up to 10
    // characters the width stays 11.
    const int larghezza = std::max<int>(11, cifra.size() + 1);
    return ColonnaTesto(etichetta, 41 - larghezza) + ColonnaCifra(cifra, larghezza);
}

// 30 blanks and 11 dashes repeat the widths of an ordinary entry, so the rule lies under the
// amounts.
const QString kTrattini = Blank(30) + QString(11, QLatin1Char('-'));

// Runs f on the records of one archive. handle is a reference, so the value it has after apri is
// the one used. One rec serves the whole scan, so f must copy what it wants to keep. chiudi is
// called even when the opening failed, and f then does not run.
template <class R, class F> void Scansione(void (*apri)(), void (*chiudi)(), int32_t& handle, F&& f)
{
    apri();
    R rec;
    if (stato_archivi == 0) {
        Inizio(handle, 1);
        while (LeggiSuccessivo(handle, 1, rec) == 0) f(rec);
    }
    chiudi();
}

} // namespace situazione_detail

SituazioneContabile CalcolaSituazioneContabile()
{
    using namespace situazione_detail;
    SituazioneContabile s;
    Scansione<DatiMovimento>(Apri_mc, Chiudi_mc, arch_mc, [&](const DatiMovimento& m) {
        // Expenses take avere, receipts and credits take dare; kinds above 8 add to nothing.
        if (m.tipo < 5) s.spese += Currency(m.avere);
        else if (m.tipo == 5 || m.tipo == 6) s.incassi += Currency(m.dare);
        else if (m.tipo == 7 || m.tipo == 8) s.accrediti += Currency(m.dare);
    });
    Scansione<DatiScadenzaFornitore>(Apri_sf, Chiudi_sf, arch_sf, [&](const DatiScadenzaFornitore& r) {
        // Paid minus owed: 300 paid against 500 owed gives -200, which later appears as a debt to
        // suppliers.
        s.fornitori += Currency(r.importo_pagato);
        s.fornitori -= Currency(r.importo_dovuto);
    });
    Scansione<DatiContoCorrente>(Apri_cc, Chiudi_cc, arch_cc, [&](const DatiContoCorrente& c) {
        s.conti.emplace_back(QString::fromStdString(c.descrizione), Currency(c.saldo_precedente + c.saldo_movimenti));
    });
    Scansione<DatiFondo>(Apri_fon, Chiudi_fon, arch_fon, [&](const DatiFondo& f) {
        s.fondi.emplace_back(QString::fromStdString(f.descrizione), Currency(f.saldo_precedente + f.saldo_movimenti));
    });
    return s;
}

QStringList RigheSituazioneContabile(const SituazioneContabile& s)
{
    using namespace situazione_detail;
    const QString modello = gestione_euro == 1 ? QStringLiteral("#,###,##0.00") : QStringLiteral("#,###,###,##0");
    auto F = [&](Currency x) { return ImportoInColonna(x.toDouble(), modello, 13); };
    auto L28 = [](const char* t) { return ColonnaTesto(QString::fromUtf8(t), 28); };
    // 29 blanks and 12 dashes span the 41 characters of a 28-character label and a 13-character
    // amount.
    const QString trattino = Blank(29) + QString(12, QLatin1Char('-'));
    const Currency zero;
    QStringList righe;
    righe << Blank(35) + QStringLiteral("Situazione Economica");
    righe << QStringLiteral("Entrate                                         Uscite   ");
    righe << L28("Incassi Condomini") + F(s.incassi) + Blank(7) + L28("Totale Spese") + F(s.spese);
    righe << L28("Accrediti") + F(s.accrediti);
    righe << trattino + Blank(7) + trattino;
    const Currency entrate = s.incassi + s.accrediti;
    righe << Blank(28) + F(entrate) + Blank(7) + Blank(28) + F(s.spese);
    const Currency risultato = entrate - s.spese;
    // The difference goes on the smaller side. Income of 1000 against expenses of 800 puts a
    // surplus of 200 on the right, and 200 + 800 matches the 1000 on the left; a result of zero
    // adds no line.
    if (risultato > zero) {
        righe << Blank(48) + L28("Avanzo di gestione") + F(risultato);
        righe << Blank(48) + trattino;
        righe << Blank(76) + F(risultato + s.spese);
    } else if (risultato < zero) {
        const Currency disavanzo = zero - risultato;
        righe << L28("Disavanzo di gestione") + F(disavanzo);
        righe << trattino;
        righe << Blank(28) + F(disavanzo + entrate);
    }
    righe << QString() << QString();

    QStringList attivita, passivita;
    Currency totale_attivita, totale_passivita;
    auto attivo = [&](const QString& e, Currency x) {
        attivita << Voce(e, x);
        // Voce prints amounts without sign, so the total adds absolute values to agree with the
        // printed figures.
        totale_attivita += x < zero ? zero - x : x;
    };
    auto passivo = [&](const QString& e, Currency x) {
        passivita << Voce(e, x);
        totale_passivita += x < zero ? zero - x : x;
    };
    // Expenses of 900 against 1000 received give -100, a debt shown as 100 among the liabilities;
    // zero counts as a credit.
    const Currency condomini = s.spese - s.incassi;
    if (condomini >= zero) attivo(QStringLiteral("Crediti verso condomini"), condomini);
    else passivo(QStringLiteral("Debiti verso condomini"), condomini);
    passivo(QStringLiteral("Debiti v/condomini (accrediti)"), s.accrediti);
    if (s.fornitori >= zero) attivo(QStringLiteral("Crediti verso fornitori"), s.fornitori);
    else passivo(QStringLiteral("Debiti verso fornitori"), s.fornitori);
    for (const auto& [nome, saldo] : s.conti) saldo >= zero ? attivo(nome, saldo) : passivo(nome, saldo);
    // Funds go the opposite way to accounts: a positive fund is a liability, a positive account an
    // asset.
    for (const auto& [nome, saldo] : s.fondi) saldo >= zero ? passivo(nome, saldo) : attivo(nome, saldo);
    auto totale = [](Currency x) { return Voce(QString(), x); };
    attivita << kTrattini << totale(totale_attivita);
    passivita << kTrattini << totale(totale_passivita);
    const Currency differenza = totale_attivita - totale_passivita;
    // Assets of 1500 against liabilities of 1300 add 200 to the liabilities and a second total of
    // 1500. Equal totals still get a balancing line, of zero, on the liabilities side.
    if (differenza >= zero) {
        passivita << Voce(QStringLiteral("Pareggio di bilancio"), differenza);
        totale_passivita += differenza;
        passivita << kTrattini << totale(totale_passivita);
    } else {
        attivita << Voce(QStringLiteral("Pareggio di bilancio"), differenza);
        totale_attivita += zero - differenza;
        attivita << kTrattini << totale(totale_attivita);
    }
    righe << Blank(35) + QStringLiteral("Situazione Patrimoniale");
    righe << QStringLiteral("Attività                                        Passività");
    const auto n = std::max(attivita.size(), passivita.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = i < attivita.size() ? attivita[i] : QString();
        // The left part is padded and cut to 41 characters, so the right column keeps its place
        // even after the left one has run out.
        righe << a.leftJustified(41, QLatin1Char(' '), true) + Blank(7) + (i < passivita.size() ? passivita[i] : QString());
    }
    return righe;
}

bool StampaSituazioneContabile(const QStringList& righe)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DocumentoStampa& doc = ANTEP::Finestra().Documento();
    doc.impostaMargineAlto(margine_alto);
    doc.impostaMargineSinistro(margine_sinistro);
    doc.impostaOrientamento(rec_param.orientamento);
    doc.impostaAnteprima(false);
    doc.iniziaDocumento();
    doc.impostaCarattere(carattere_stampa);
    doc.impostaDimensione(dimensione_carattere);
    doc.impostaGrassetto(false);
    if (rec_param.intestazione_stampe == 1) {
        if (!rec_param.intestazione1.empty()) doc.paragrafo(QString::fromStdString(rec_param.intestazione1));
        if (!rec_param.intestazione2.empty()) doc.paragrafo(QString::fromStdString(rec_param.intestazione2));
        doc.paragrafo(QString());
    }
    doc.paragrafo(QString::fromStdString(rec_condo.descrizione));
    doc.paragrafo(QString::fromStdString(rec_condo.indirizzo));
    doc.paragrafo(QString::fromStdString(rec_condo.citta));
    doc.paragrafo(QString());
    doc.paragrafo(QStringLiteral("Gestione dal ") +
                  Data_con_barre(Data_ggmmaaaa(QString::fromStdString(rec_ges.data_inizio))) +
                  QStringLiteral(" al ") + Data_con_barre(Data_ggmmaaaa(QString::fromStdString(rec_ges.data_fine))));
    doc.paragrafo(QString());
    doc.paragrafo(QString());
    doc.paragrafo(QStringLiteral("Data: ") + data_oggi);
    doc.paragrafo(QString());
    doc.paragrafo(QString());
    for (const QString& r : righe) doc.paragrafo(r);
    // The outcome is held so that the cursor is restored before it is returned.
    const bool esito = doc.fineDocumento();
    QApplication::restoreOverrideCursor();
    return esito;
}

} // namespace zp
