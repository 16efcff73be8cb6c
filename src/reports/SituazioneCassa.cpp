/*
 * Works out the cash situation of the period, shows it in a window and prints it.
 * Leggi_situazione_cassa gathers the figures from three archives, Righe_situazione_cassa turns
 * them into aligned text lines, and SITCASSA puts the lines in List1. Printing takes the text back
 * from the list rather than reading the archives again, so paper and screen agree. The number
 * formats follow the global gestione_euro, and the printed heading comes from the global parameter
 * and condominium records, which must be loaded beforehand.
 */
#include "reports/SituazioneCassa.h"

#include "output/ANTEP.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiMovimentoCassa.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zp {

namespace situazione_cassa {

// The two widths make a line of 43 characters; the window's minimum width relies on this sum.
constexpr int kLarghezzaEtichetta = 30;
constexpr int kLarghezzaImporto = 13;

bool Euro()
{
    return gestione_euro == 1;
}

// Lines 3, 7 and the total: in lire a zero shows nothing.
QString Saldo(double importo)
{
    return Format(importo, Euro() ? QStringLiteral("#,###,##0.00") : QStringLiteral("#,###,###,###"));
}

// Money in and out: in lire a zero shows "0".
QString Movimento(double importo)
{
    return Format(importo, Euro() ? QStringLiteral("#,###,##0.00") : QStringLiteral("#,###,###,##0"));
}

// As in Movimento, a zero in lire shows "0"; in euro the amount keeps two decimals.
QString Fondo(double importo)
{
    return Format(importo, Euro() ? QStringLiteral("###,##0.00") : QStringLiteral("#,###,###,##0"));
}

} // namespace situazione_cassa

QString Riga_cassa(const QString& etichetta, const QString& importo)
{
    // Neither justification cuts its text: a label of 35 characters stays whole and pushes its
    // amount 5 places to the right.
    return etichetta.leftJustified(situazione_cassa::kLarghezzaEtichetta, u' ')
           + importo.rightJustified(situazione_cassa::kLarghezzaImporto, u' ');
}

QStringList Righe_situazione_cassa(const DatiSituazioneCassa& dati)
{
    using namespace situazione_cassa;
    const QString vuota(kLarghezzaEtichetta, u' ');
    const QString riga_totale = QStringLiteral(" ------------");
    // With 1000.00 brought forward, 250.50 in and 300.25 out the balance is 950.25.
    const Currency saldo = Currency(dati.saldo_precedente) + dati.entrate - dati.uscite;
    QStringList righe;
    righe << QStringLiteral("Situazione Cassa") << QString();
    righe << Riga_cassa(QStringLiteral("Saldo precedente gestione"), Saldo(dati.saldo_precedente));
    righe << Riga_cassa(QStringLiteral("Entrate"), Movimento(dati.entrate.toDouble()));
    righe << Riga_cassa(QStringLiteral("Uscite"), Movimento(dati.uscite.toDouble()));
    righe << vuota + riga_totale;
    righe << Riga_cassa(vuota, Saldo(saldo.toDouble()));
    Currency totale_fondi;
    for (const auto& [nome, importo] : dati.fondi) {
        const Currency saldo_fondo(importo);
        totale_fondi += saldo_fondo;
        // A fund is listed when the funds up to it do not add up to zero.
        if (totale_fondi != Currency())
            righe << Riga_cassa(nome, Fondo(importo));
    }
    // The total joins cash and funds: 950.25 in cash and 200.00 in funds give 1150.25. Without
    // funds the sum stays zero and the list ends at the cash balance.
    if (totale_fondi != Currency()) {
        righe << vuota + riga_totale;
        righe << Riga_cassa(vuota, Saldo((saldo + totale_fondi).toDouble()));
    }
    return righe;
}

// Opens, reads and closes the three archives one after the other. stato_archivi is shared by them,
// so it is tested right after each opening; when an opening fails that block is skipped, its
// figures keep their initial zero or empty list, and the others are still tried.
DatiSituazioneCassa Leggi_situazione_cassa()
{
    DatiSituazioneCassa dati;
    Apri_mca();
    if (stato_archivi == 0) {
        // Inizio has to come before the loop, which reads on from that position until
        // LeggiSuccessivo returns something other than 0.
        Inizio(arch_mca, 1);
        DatiMovimentoCassa movimento;
        while (LeggiSuccessivo(arch_mca, 1, movimento) == 0) {
            dati.entrate += Currency(movimento.dare);
            dati.uscite += Currency(movimento.avere);
        }
        Chiudi_mca();
    }
    Apri_cas();
    if (stato_archivi == 0) {
        DatiCassa cassa;
        if (Leggi(arch_cas, 0, 1, QStringLiteral("1"), cassa) == 0)
            dati.saldo_precedente = cassa.saldo_precedente;
        Chiudi_cas();
    }
    Apri_fon();
    if (stato_archivi == 0) {
        Inizio(arch_fon, 1);
        DatiFondo fondo;
        while (LeggiSuccessivo(arch_fon, 1, fondo) == 0)
            dati.fondi.emplace_back(QString::fromStdString(fondo.descrizione),
                                    fondo.saldo_precedente + fondo.saldo_movimenti);
        Chiudi_fon();
    }
    return dati;
}

void Stampa_situazione_cassa(const QStringList& righe)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The document is reached by reference through the ANTEP window, so margins, orientation and
    // preview are set here before it begins instead of being taken as they stand.
    DocumentoStampa& documento = ANTEP::Finestra().Documento();
    documento.impostaMargineAlto(margine_alto);
    documento.impostaMargineSinistro(margine_sinistro);
    documento.impostaOrientamento(rec_param.orientamento);
    // Without preview, so that the document always goes to the printer.
    documento.impostaAnteprima(false);
    documento.iniziaDocumento();
    documento.impostaCarattere(carattere_stampa);
    documento.impostaDimensione(dimensione_carattere);
    // An empty heading line is left out, but the blank paragraph after the two is written whenever
    // the option is 1, even if both are empty.
    if (rec_param.intestazione_stampe == 1) {
        if (!rec_param.intestazione1.empty())
            documento.paragrafo(QString::fromStdString(rec_param.intestazione1));
        if (!rec_param.intestazione2.empty())
            documento.paragrafo(QString::fromStdString(rec_param.intestazione2));
        documento.paragrafo(QString());
    }
    documento.paragrafo(QString::fromStdString(rec_condo.descrizione));
    documento.paragrafo(QString::fromStdString(rec_condo.indirizzo));
    documento.paragrafo(QString::fromStdString(rec_condo.citta));
    documento.paragrafo(QString());
    documento.paragrafo(QStringLiteral("Gestione dal ") + Data_con_barre(Data_ggmmaaaa(inizio_gestione))
                        + QStringLiteral(" al ") + Data_con_barre(Data_ggmmaaaa(fine_gestione)));
    documento.paragrafo(QString());
    documento.paragrafo(QString());
    documento.paragrafo(QStringLiteral("Data: ") + data_oggi);
    documento.paragrafo(QString());
    documento.paragrafo(QString());
    // The lines come with their blanks already in place and keep their columns only in a
    // fixed-pitch font.
    for (const QString& riga : righe)
        documento.paragrafo(riga);
    documento.fineDocumento();
    QApplication::restoreOverrideCursor();
}

SITCASSA::SITCASSA(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("SITCASSA"));
    setWindowTitle(QStringLiteral("Situazione cassa"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::TypeWriter);
    List1->setFont(fisso);
    // 46 digits leave room for the 43 characters of a normal line and 3 more.
    List1->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(46, u'0')));
    Command1 = new QPushButton(QStringLiteral("&Stampa"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Aggi&orna"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command3);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(List1);
    disposizione->addLayout(pulsanti);
    connect(Command1, &QPushButton::clicked, this, &SITCASSA::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SITCASSA::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &SITCASSA::Command3_Click);
    ApplicaSfondo(this);
    // The list is filled as the window is built, so List1 must exist by this point.
    Calcola_situazione_cassa();
}

void SITCASSA::Calcola_situazione_cassa()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // addItems appends; without the clearing a refresh would show the old lines above the new
    // ones.
    List1->clear();
    List1->addItems(Righe_situazione_cassa(Leggi_situazione_cassa()));
    QApplication::restoreOverrideCursor();
}

void SITCASSA::Command1_Click()
{
    QStringList righe;
    for (int i = 0; i < List1->count(); ++i)
        righe << List1->item(i)->text();
    Stampa_situazione_cassa(righe);
}

void SITCASSA::Command2_Click()
{
    Calcola_situazione_cassa();
}

void SITCASSA::Command3_Click()
{
    close();
}

} // namespace zp
