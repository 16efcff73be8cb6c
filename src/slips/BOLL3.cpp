/*
 * Prints the receipt of the due date whose number is typed. Leaving the number field looks the
 * number up in the ledger, then reads the person and the unit it refers to and fills the read-only
 * boxes; entering the field again empties them, so they do not show one due date while another is
 * being typed. The boxes are for display alone: printing rebuilds the key from the number field
 * and passes it to StampaBollettini. After a completed text-grid receipt the number and the boxes
 * are reset for the next one.
 */
#include "slips/BOLL3.h"

#include "dues/ComuniIncassi.h"
#include "platform/widgets/CampoCifre.h"
#include "platform/widgets/CampoData.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "slips/BOLL1.h"
#include "slips/ModuliPersone.h"
#include "slips/NumeroInLettere.h"
#include "slips/StampaBollettini.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"
#include "treasury/FinestraTesoreria.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zp {

namespace {

QLabel* Etichetta(QWidget* padre, const char* nome, const QString& testo)
{
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// A read-only box: white, a single border, fixed pitch.
QLabel* Riquadro(QWidget* padre, const char* nome, int caratteri)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nome));
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::Monospace);
    l->setFont(fisso);
    // A label normally paints no background of its own, so the white Window colour below would not
    // show without this.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    l->setFrameShape(QFrame::Box);
    // The width is measured on that many letters M in the fixed-pitch font set above, so the
    // requested number of characters fits, plus a small margin.
    l->setMinimumWidth(QFontMetrics(fisso).horizontalAdvance(QString(caratteri, QLatin1Char('M'))) + 8);
    return l;
}

} // namespace

BOLL3::BOLL3() : FinestraBilancio("BOLL3", QStringLiteral("Stampa ricevuta incasso"))
{
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    Label1 = Etichetta(this, "Label1", QStringLiteral("Riferimento"));
    text2 = new CampoCifre("text2", 8, this);
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::Monospace);
    text2->setFont(fisso);
    text2->setText(QStringLiteral("0"));
    // Nine digits of room for a field of eight leave space for the cursor.
    text2->setMaximumWidth(QFontMetrics(fisso).horizontalAdvance(QStringLiteral("000000000")) + 12);
    // The two ends of the field's focus are handled apart: the event filter catches entering it,
    // SuUscita the leaving.
    text2->installEventFilter(this);
    SuUscita(text2, this, [this] { text2_LostFocus(); });
    Label4 = Etichetta(this, "Label4", QStringLiteral("Nominativo"));
    Label3 = Riquadro(this, "Label3", 30);
    Label6 = Etichetta(this, "Label6", QStringLiteral("Scala     Piano     Interno"));
    Label5 = Riquadro(this, "Label5", 20);
    Label7 = Etichetta(this, "Label7", QStringLiteral("Edificio"));
    Label8 = Riquadro(this, "Label8", 30);
    Label10 = Etichetta(this, "Label10", QStringLiteral("Descrizione"));
    Label9 = Riquadro(this, "Label9", 40);
    Label11 = Etichetta(this, "Label11", QStringLiteral("Importo"));
    Label12 = Riquadro(this, "Label12", 14);
    int r = 0;
    g->addWidget(Label1, r, 0);
    g->addWidget(text2, r++, 1, Qt::AlignLeft);
    g->addWidget(Label4, r, 0);
    g->addWidget(Label3, r++, 1);
    g->addWidget(Label6, r, 0);
    g->addWidget(Label5, r++, 1);
    g->addWidget(Label7, r, 0);
    g->addWidget(Label8, r++, 1);
    g->addWidget(Label10, r, 0);
    g->addWidget(Label9, r++, 1);
    g->addWidget(Label11, r, 0);
    g->addWidget(Label12, r++, 1, Qt::AlignLeft);
    v->addLayout(g);

    auto* gs = new QGridLayout;
    std::tie(Label13, Combo2, Label14, Combo3, Label15, text6) =
        Griglia_modulo_copie_data(this, gs, {"Label13", "Combo2", "Label14", "Combo3", "Label15", "text6"});
    gs->setColumnStretch(3, 1);
    v->addLayout(gs);

    command1 = Pulsante("command1", QStringLiteral("&Stampa"));
    Command2 = PulsanteChiudi("Command2");
    v->addLayout(RigaPulsanti({command1, Command2}));

    connect(text6, &CampoData::uscito, this, &BOLL3::text6_LostFocus);
    connect(command1, &QPushButton::clicked, this, &BOLL3::command1_Click);

    text6->ImpostaTesto(data_oggi);
    // The building has a meaning only in a supercondominium; text2_LostFocus likewise fills Label8
    // only when the flag is 1.
    if (rec_condo.supercondominio == 0) {
        Label7->setVisible(false);
        Label8->setVisible(false);
    }
    Riempi_moduli_e_copie(Combo2, Combo3);
    stato_archivi = 0;
    AbilitaMenuTestoCampi(this, {"text2", "text6"});
}

// Emptying the boxes does not consume the event: it still goes to the base class, whose result
// decides whether the field receives it.
bool BOLL3::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Entering the number between the window's controls empties the boxes,
    // never coming back from another window or a message.
    if (oggetto == text2 && evento->type() == QEvent::FocusIn
        && FuocoTraCampi(static_cast<QFocusEvent*>(evento)->reason()))
        text2_GotFocus();
    return FinestraBilancio::eventFilter(oggetto, evento);
}

// The ledger key has a fixed width, so the number is padded on the left with zeros: "123" gives
// "00000123". An empty field converts to 0 and gives "00000000", which is why the callers here
// test for zero first.
QString BOLL3::NumeroScadenza() const
{
    return QStringLiteral("%1").arg(text2->text().toLongLong(), 8, 10, QLatin1Char('0'));
}

void BOLL3::SvuotaRiquadri()
{
    for (QLabel* l : {Label3, Label5, Label8, Label9, Label12})
        l->clear();
}

void BOLL3::text2_GotFocus()
{
    SvuotaRiquadri();
}

// Looks up the number just typed and fills the boxes from three archives: the ledger row gives the
// description, the amount and the codes with which the person and the unit are then read. Zero or
// an empty field means nothing was typed and causes no lookup.
void BOLL3::text2_LostFocus()
{
    if (text2->text().toLongLong() == 0)
        return;
    const QString numero = NumeroScadenza();
    Apri_sd();
    DatiScadenza s;
    // Leggi returns 0 when the record was read; any other value is treated as a number not found.
    const bool trovata = Leggi(arch_sd, 0, 1, numero, s) == 0;
    // Closed before the result is examined, so the early return below leaves no archive open.
    Chiudi_sd();
    stato_archivi = 0;
    if (!trovata) {
        Beep();
        // An unknown number sends the user back to the field, and no box is filled.
        text2->setFocus();
        return;
    }
    Apri_edi();
    Apri_pp();
    DatiNominativo p;
    // A missing person is reported but does not stop the method: the unit, description and amount
    // are still shown, with the name box left empty.
    if (Leggi(arch_pp, 0, 1, QString::fromStdString(s.codice_nominativo), p) == 0) {
        Label3->setText(QString::fromStdString(p.nominativo));
    } else {
        Beep();
        Messaggio(QStringLiteral("Il nominativo non risulta più registrato"), 48, QStringLiteral("Errore"));
    }
    DatiUnita u;
    if (Leggi(arch_edi, 0, 1, QString::fromStdString(s.codice_unita), u) == 0) {
        // Staircase and floor are padded to six characters each: "A", "2" and "5" give "A     2
        // 5". A longer value is not cut and pushes the rest to the right.
        Label5->setText(QString::fromStdString(u.scala).leftJustified(6) +
                        QString::fromStdString(u.piano).leftJustified(6) + QString::fromStdString(u.interno));
        if (rec_condo.supercondominio == 1) {
            // A code that is not a number converts to 0. Entry 0 is not accepted as a building,
            // and the upper bound keeps the index inside the array: with 10 entries, 1 to 9 are
            // valid.
            const int b = QString::fromStdString(u.codice_edificio).toInt();
            if (b >= 1 && b < static_cast<int>(rec_condo.nomi_edifici.size()))
                Label8->setText(QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)]));
        }
    } else {
        Beep();
        Messaggio(msg_incassi::UnitaMancante, 48, QString());
    }
    Label9->setText(QString::fromStdString(s.descrizione));
    Label12->setText(ImportoScadenza(ImportoValuta(s.addebito)));
    Chiudi_edi();
    Chiudi_pp();
    stato_archivi = 0;
}

void BOLL3::text6_LostFocus()
{
    Data_emissione_lasciata(text6);
}

void BOLL3::command1_Click()
{
    // Only zero is refused here; whether the number exists in the ledger is not checked again
    // before printing.
    if (text2->text().toLongLong() == 0)
        return;
    // There is no postal option in this window, so a print form is required in every case.
    if (Combo2->currentText().isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stato inserito il modulo di stampa"), 48, QString());
        return;
    }
    SceltaBollettini scelta;
    scelta.modulo = Combo2->currentText();
    scelta.copie = std::clamp(Combo3->currentText().toInt(), 0, 9);
    scelta.data_emissione = text6->Testo();
    // A leading underscore in the form's name marks a visual form; any other name is a text-grid
    // form.
    const bool testo = !scelta.modulo.startsWith(QLatin1Char('_'));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StampaBollettini stampa(QStringLiteral("BOLL3"), scelta, 8200);
    stampa.Stampa_per_scadenza({NumeroScadenza()});
    QApplication::restoreOverrideCursor();
    // After a receipt on a text-grid form the window is ready for the next.
    if (testo && !stampa.Interrotta()) {
        SvuotaRiquadri();
        // With "0" in the field, leaving it without typing returns at once from text2_LostFocus
        // instead of searching the ledger.
        text2->setText(QStringLiteral("0"));
        text2->setFocus();
    }
}

} // namespace zp
