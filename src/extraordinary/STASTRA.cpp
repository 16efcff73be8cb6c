/*
 * Recomputes how one extraordinary budget is shared among the units and puts the result in a
 * spreadsheet with the columns the user ticked. Picking a budget decides whether the two
 * instalment columns are offered; OK checks the choice, collects the ticks and has
 * FoglioRipartizioneStraordinario fill the sheet. That function computes the shares in memory,
 * writes them back to the units' records and then builds the rows from the same memory copy, so
 * producing a sheet also changes stored data.
 */
#include "extraordinary/STASTRA.h"

#include "budget/GENPREV.h"
#include "budget/GeneraRate.h"
#include "budget/Preventivo.h"
#include "budget/Ripartizione.h"
#include "extraordinary/GeneraStraordinario.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "platform/widgets/ListaScelta.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiStraordinario.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

namespace zp {

namespace stastra_detail {

// Captions, headings and the flags in ColonneRipartizione share one index, so a column must be
// added or moved in all of them. Indexes 0 to 5 hold text and 6 to 10 hold numbers.
const char* const kCaselleStra[11] = {"Descrizione unità", "Scala", "Piano", "Interno", "Proprietario", "Inquilino",
                                      "Importo proprietario", "Importo inquilino", "Numero rate",
                                      "Importo rata proprietario", "Importo rata inquilino"};
const char* const kIntestazioniStra[11] = {"Descrizione", "Scala", "Piano", "Interno", "Proprietario", "Inquilino",
                                           "Importo propr.", "Importo inquil.", "Numero rate", "Importo rata prop.",
                                           "Importo rata inquil."};

void GrassettoStra(FoglioModello& f, int r1, int c1, int r2, int c2)
{
    f.Seleziona(r1, c1, r2, c2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
}

// Needs arch_pp already open. A code with no record gives a message and an empty name, so the
// unit's row is still written.
QString NominativoStra(const std::string& codice)
{
    DatiNominativo p;
    if (Leggi(arch_pp, 0, 1, QString::fromStdString(codice), p) != 0) {
        Beep();
        Messaggio(QStringLiteral("Un nominativo non risulta più registrato"), 48, QStringLiteral("Errore"));
        return QString();
    }
    return QString::fromStdString(p.nominativo);
}

// An equal instalment of a total, rounded as the generation rounds it.
double RataUgualeStra(double totale, int n, bool arrotonda)
{
    // No instalments, or a quotient that is not finite, gives 0 instead of reaching the conversion
    // to Currency. A total of 100 in 3 instalments passes 33.33... on to be rounded.
    if (n <= 0) return 0.0;
    const double q = totale / n;
    if (!std::isfinite(q)) return 0.0;
    return ArrotondaRata(Currency(q), gestione_euro == 1, arrotonda).toDouble();
}

} // namespace stastra_detail

using namespace stastra_detail;

int FoglioRipartizioneStraordinario(FoglioModello& f, const QString& chiave, const ColonneRipartizione& colonne)
{
    DatiStraordinario b;
    Apri_bs();
    const bool trovato = Leggi(arch_bs, 0, 1, chiave, b) == 0;
    Chiudi_bs();
    stato_archivi = 0;
    // An unknown key goes on with a blank record, and the units' totals are computed and written
    // all the same. The caller must therefore pass a key that exists, as command1_Click checks.
    if (!trovato) b = DatiStraordinario{};
    const int n = b.numero_rate;

    ArchiviRipartizione archivi;
    archivi.Carica();
    CalcolaTotaliStraordinario(b, archivi);
    Apri_edi();
    {
        // The inner block ends the group's life before the archive is closed. Only the two
        // extraordinary totals are written, and the confirmation is tried only if that worked; the
        // sheet is filled even after a failure, since its rows come from memory.
        GruppoScritture gruppo;
        if (ScriviCampiUnita(archivi, {&DatiUnita::straordinario_proprietario, &DatiUnita::straordinario_inquilino}, 0) &&
            gruppo.Conferma() != 0)
            Errore_archivi(4, kArchivioEdificio, 0);
    }
    Chiudi_edi();

    DatiGestione g;
    LeggiGestioneCorrente(g);
    f.ImpostaTesto(1, 1, QString::fromStdString(rec_condo.descrizione) + QStringLiteral("   Bilancio straordinario: ") +
                             chiave + QStringLiteral("    gestione dal ") +
                             Data_con_barre(Data_ggmmaaaa(QString::fromStdString(g.data_inizio))) +
                             QStringLiteral(" al ") + Data_con_barre(Data_ggmmaaaa(QString::fromStdString(g.data_fine))));
    // Ticked columns are packed to the left, and k is how many there are: with indexes 0, 4 and 6
    // ticked they become sheet columns 1, 2 and 3.
    int k = 0;
    for (bool c : colonne)
        k += c ? 1 : 0;
    auto intestazioni = [&](int riga) {
        int c = 0;
        for (size_t i = 0; i < colonne.size(); ++i)
            if (colonne[i]) f.ImpostaTesto(riga, ++c, QString::fromUtf8(kIntestazioniStra[i]));
    };
    const bool super = rec_condo.supercondominio == 1;
    int r = 3;
    // Starts at "01" because the first building's name is written just below, ahead of the loop;
    // units of that building then cause no second heading.
    QString edificio = QStringLiteral("01");
    if (super) {
        f.ImpostaTesto(3, 1, QString::fromStdString(rec_condo.nomi_edifici[1]));
        GrassettoStra(f, 3, 1, 3, 1);
        r = 4;
    }
    intestazioni(r);
    if (k > 0) GrassettoStra(f, r, 1, r, k);

    Apri_pp();
    for (const auto& [chiave_unita, u] : archivi.unita) {
        const QString cod_edificio = QString::fromStdString(u.codice_edificio);
        // A heading is written whenever the building changes, so the units of one building must
        // follow each other. If the last unit was on row 10, row 11 stays blank, the name goes on
        // 12, the headings on 13 and the next unit on 14.
        if (super && cod_edificio != edificio) {
            edificio = cod_edificio;
            r += 2;
            const int e = edificio.toInt();
            if (e >= 0 && e < static_cast<int>(rec_condo.nomi_edifici.size()))
                f.ImpostaTesto(r, 1, QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(e)]));
            ++r;
            intestazioni(r);
            if (k > 0) GrassettoStra(f, r - 1, 1, r, k);
        }
        const bool uguali = b.rate_uguali == 1;
        const double rata_p = uguali ? RataUgualeStra(u.straordinario_proprietario, n, b.arrotondamento == 1) : 0.0;
        const double rata_i = uguali ? RataUgualeStra(u.straordinario_inquilino, n, b.arrotondamento == 1) : 0.0;
        // When a successor has taken over, the name shown is the new person's. An empty tenant
        // code means no name and no message, while the owner's code is always looked up.
        const std::string& cod_p = u.subentro_proprietario == 1 ? u.codice_nuovo_proprietario : u.codice_proprietario;
        const std::string& cod_i = u.subentro_inquilino == 1 ? u.codice_nuovo_inquilino : u.codice_inquilino;
        const QString proprietario = NominativoStra(cod_p);
        const QString inquilino = cod_i.empty() ? QString() : NominativoStra(cod_i);
        ++r;
        const QString testi[6] = {QString::fromStdString(u.descrizione), QString::fromStdString(u.scala),
                                  QString::fromStdString(u.piano),       QString::fromStdString(u.interno),
                                  proprietario,                          inquilino};
        const double numeri[5] = {u.straordinario_proprietario, u.straordinario_inquilino, static_cast<double>(n),
                                  rata_p, rata_i};
        int c = 0;
        // The index i runs over all eleven columns and c over the ticked ones only; numbers start
        // at index 6, so i = 8 takes numeri[2], the number of instalments.
        for (size_t i = 0; i < colonne.size(); ++i) {
            if (!colonne[i]) continue;
            ++c;
            if (i < 6) f.ImpostaTesto(r, c, testi[i]);
            else f.ImpostaNumero(r, c, numeri[i - 6]);
        }
    }
    Chiudi_pp();
    stato_archivi = 0;

    GrassettoStra(f, 1, 1, 1, 1);
    if (k > 0) {
        f.Seleziona(1, 1, r + 1, k);
        f.ImpostaFormatoNumero(gestione_euro == 1 ? QStringLiteral("#.##0,00") : QStringLiteral("#.##0"));
        // Widths are fitted from row 2 down, so the long title in row 1 does not stretch the first
        // column. With no column ticked there is no range to format, hence the test on k.
        f.LarghezzaAutomatica(2, 1, r, k, true);
    }
    f.Seleziona(1, 1, 1, 1);
    return r;
}

STASTRA::STASTRA() : FinestraBilancio("STASTRA", QStringLiteral("Stampa ripartizione bilancio straordinario"))
{
    auto* g = new QGridLayout(this);
    // The budgets' list completes what is typed, in a fixed-pitch font.
    combo2 = new QComboBox(this);
    combo2->setObjectName(QStringLiteral("combo2"));
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::TypeWriter);
    combo2->setFont(fisso);
    ListaCompletamento(combo2);
    g->addWidget(combo2, 0, 0, 1, 2);
    for (int i = 0; i < 11; ++i) {
        Check[static_cast<size_t>(i)] = new QCheckBox(QString::fromUtf8(kCaselleStra[i]), this);
        Check[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        Check[static_cast<size_t>(i)]->setChecked(true);
        g->addWidget(Check[static_cast<size_t>(i)], 1 + i / 2, i % 2);
    }
    auto* label1 = new QLabel(QStringLiteral("I dati vengono caricati nel foglio elettronico"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    g->addWidget(label1, 7, 0, 1, 2);
    command1 = Pulsante("command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    g->addLayout(p, 8, 0, 1, 2);
    connect(combo2, &QComboBox::activated, this, &STASTRA::combo2_Click);
    connect(command1, &QPushButton::clicked, this, &STASTRA::command1_Click);

    Apri_bs();
    DatiStraordinario b;
    Inizio(arch_bs, 1);
    while (LeggiSuccessivo(arch_bs, 1, b) == 0)
        combo2->addItem(QString::fromStdString(b.descrizione));
    Chiudi_bs();
    stato_archivi = 0;
    combo2->setCurrentIndex(-1);
}

void STASTRA::combo2_Click()
{
    Apri_bs();
    DatiStraordinario b;
    const bool uguali = Leggi(arch_bs, 0, 1, combo2->currentText(), b) == 0 && b.rate_uguali != 0;
    Chiudi_bs();
    stato_archivi = 0;
    for (size_t i : {size_t(9), size_t(10)}) {
        // Hidden boxes are unticked too, because command1_Click reads the ticks without looking at
        // visibility. They come back unticked when a budget with equal instalments is picked next.
        if (!uguali) Check[i]->setChecked(false);
        Check[i]->setVisible(uguali);
    }
}

void STASTRA::command1_Click()
{
    if (combo2->currentText().isEmpty()) return;
    // A text typed that names no budget chooses none: no unit's totals are
    // reset for it and no sheet is built.
    if (combo2->currentIndex() < 0 || combo2->itemText(combo2->currentIndex()) != combo2->currentText()) {
        Beep();
        combo2->setFocus(Qt::OtherFocusReason);
        return;
    }
    ColonneRipartizione colonne{};
    for (size_t i = 0; i < colonne.size(); ++i)
        colonne[i] = Check[i]->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoglioModello& f = Inizia_foglio();
    FoglioRipartizioneStraordinario(f, combo2->currentText(), colonne);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
