/*
 * Shows the dialog that sets up the carrying of a period's balances into the next one, checks the
 * entries and the archives, and hands the run to Consolida. The constructor builds the fields and
 * reads the lists of suppliers, accounts and funds once, keeping them in hidden combo boxes. OK
 * starts Consolidamento, which goes from refusals to questions, then to the run and its outcome
 * messages. The entries travel as a PianoApertura inside OpzioniConsolidamento, and progress comes
 * back through two callbacks. The dialog is accepted only after a successful run, so a refusal
 * leaves it open with the entries as typed.
 */
#include "closing/CONSOL.h"

#include "closing/Consolidamento.h"
#include "closing/ScadenzeApertura.h"
#include "condominium/PianoRate.h"
#include "condominium/Tabelle.h"
#include "platform/Controlli.h"
#include "platform/Currency.h"
#include "platform/widgets/CampoData.h"
#include "platform/widgets/CampoNumero.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/GestioneNota.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

namespace {

// The two captions of Check10. The rounding unit follows the currency of the carried amounts, so
// the caption depends on the current period and on Check4.
const QString kRatePerEuro = QStringLiteral("Arrotonda importi ad 1 Euro");
const QString kRatePerLire = QStringLiteral("Arrotonda importi alle 1000 Lire");

double Percentuale(const QString& testo)
{
    return ValoreNumero(testo).toDouble();
}

// Only the answer 6 counts as consent. With any other result Consolidamento returns before
// Consolida is called.
bool Conferma(const QString& testo)
{
    return Messaggio(testo, 292, QStringLiteral("Attenzione")) == 6;
}

// A second run would carry every balance twice.
// `coda`: what else the message tells (AvvisoCartelleLasciate::Coda).
void AvvisaSaldiGiaRiportati(const QString& coda = QString())
{
    Beep();
    Messaggio(QStringLiteral("La gestione successiva contiene già i saldi riportati da un consolidamento. "
                             "Per ripetere il consolidamento cancellare gli archivi della gestione successiva "
                             "e aprirli nuovamente.") +
                  coda,
              48, QStringLiteral("Errore"));
}

} // namespace

CONSOL::CONSOL(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Consolidamento gestione"));

    auto* label1 = new QLabel(QStringLiteral("Descrizione della scadenza"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(QStringLiteral("Saldo precedente gestione"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    label1->setBuddy(Text1);

    PianoRate::Opzioni opzioni;
    opzioni.svuota_prima = true;
    opzioni.passo_mensile = true;
    opzioni.nome_casella = QStringLiteral("Check3");
    opzioni.numero_da_lista = true;
    Piano = new PianoRate(opzioni, this);
    Piano->mostra_pagina = [] {};
    for (int i = 1; i <= 12; ++i) {
        // Percentages with decimals: the plan's share must add up to 100.
        Piano->Perc(i)->ImpostaCifre(3, 2);
        // The width is measured on the widest text the field has to show, three digits before the
        // comma so that 100,00 fits, plus 12 pixels of margin.
        Piano->Perc(i)->setFixedWidth(QFontMetrics(Piano->Perc(i)->font()).horizontalAdvance(QStringLiteral("000,00")) +
                                      12);
    }

    // The caption set here is final for a euro period, where Check4 stays hidden. For a lire
    // period Check4_Click changes it later.
    Check10 = new QCheckBox(gestione_euro == 1 ? kRatePerEuro : kRatePerLire, this);
    Check10->setObjectName(QStringLiteral("Check10"));
    Check2 = new QCheckBox(
        QStringLiteral("Genera scadenze nella gestione successiva per gli importi da addebitare ai condomini"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setChecked(true);
    Check1 = new QCheckBox(
        QStringLiteral("Nel caso di subentro ripartisci le spese fra attuale e precedente proprietario/inquilino."),
        this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    Check4 = new QCheckBox(QStringLiteral("Converti in Euro gli importi trasferiti nella gestione successiva"), this);
    Check4->setObjectName(QStringLiteral("Check4"));
    Check4->setVisible(gestione_euro != 1);
    // Connected before the box is ticked below, so that the forced tick also runs Check4_Click and
    // the rounding caption turns to euro. Check10 must already exist by then.
    connect(Check4, &QCheckBox::toggled, this, [this] { Check4_Click(); });
    if (gestione_euro != 1) {
        // Lire are never carried into a euro period unconverted.
        const GestioneSuccessivaConsolida successiva = LeggiGestioneSuccessiva();
        if (successiva.aperta && successiva.euro == 1) {
            Check4->setChecked(true);
            // Disabled as well as ticked, so the user cannot take the conversion back.
            Check4->setEnabled(false);
        }
    }

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 would make Qt draw a moving busy bar, so an idle bar needs a maximum of at
    // least 1.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a
    // field could then start the consolidation.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { Consolidamento(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // These three boxes are never shown or laid out. They only hold the names read at the opening
    // until Consolidamento copies them into the options.
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    for (QComboBox* c : {Combo2, Combo3, Combo4})
        c->hide();

    auto* colonna = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    testa->addWidget(label1);
    testa->addWidget(Text1, 1);
    colonna->addLayout(testa);
    colonna->addWidget(Piano);
    colonna->addWidget(Check10);
    colonna->addWidget(Check2);
    colonna->addWidget(Check1);
    colonna->addWidget(Check4);
    colonna->addWidget(ProgressBar1);
    colonna->addLayout(RigaPulsanti({Command1, Command2}));

    // One instalment at the opening, its line alone in use.
    Piano->Combo1()->setCurrentIndex(0);
    // Called directly because setting index 0 emits no change signal when that index is already
    // the current one, and the choice would then not be applied.
    Piano->SceltaNumero();

    const ElenchiConsolidamento elenchi = LeggiElenchiConsolidamento();
    Combo2->addItems(elenchi.fornitori);
    Combo3->addItems(elenchi.conti);
    Combo4->addItems(elenchi.fondi);
    // An incomplete reading does not stop the dialog from opening. The flag is kept and makes
    // Consolidamento refuse the run.
    elenchi_completi_ = elenchi.completi;

    Prepara_finestra(this, true);
    AbilitaMenuTestoCampi(this, {"Rata(*)", "Perc(*)"});
}

void CONSOL::Check4_Click()
{
    // Only the caption changes. The tick of Check10 stays as the user left it, and PianoInserito
    // passes on just that tick, not the unit.
    Check10->setText(Check4->isChecked() ? kRatePerEuro : kRatePerLire);
}

// Takes a snapshot of the fields without judging them; dates and percentages are checked by
// Consolidamento. Indexes run from 1 to 12, and all twelve lines are copied, even those past
// numero_rate.
PianoApertura CONSOL::PianoInserito() const
{
    PianoApertura p;
    // Keeps the count within the twelve lines of the plan: 0 becomes 1 and 13 becomes 12. The
    // loops over the dates rely on it.
    p.numero_rate = std::clamp(Piano->NumeroRate(), 1, 12);
    for (int i = 1; i <= 12; ++i) {
        p.date[i] = Piano->Rata(i)->Testo();
        p.percentuali[i] = Percentuale(Piano->Perc(i)->text());
    }
    p.rate_uguali = Piano->RateUguali();
    p.arrotonda = Check10->isChecked();
    p.descrizione = Text1->text();
    return p;
}

bool CONSOL::Consolidamento()
{
    // What another user left in the folders of the operations the
    // consolidation ran, told in the message that ends it, or alone when it
    // ends without one.
    AvvisoCartelleLasciate lasciate;
    // The period (or condominium) in use deleted on another workstation:
    // nothing is left to consolidate, and the user is told so alone.
    if (Rifiuto_in_uso_eliminato())
        return false;
    // An archive of the period or of the condominium that another user
    // damaged, emptied or moved away: said before any question, in one
    // message, with what to do.
    if (const QString guasto = ArchiviConsolidamentoNonLeggibili(Check2->isChecked(), false); !guasto.isEmpty()) {
        Rifiuto_spiegato(guasto);
        return false;
    }
    // The flag dates from the opening of the dialog, so pressing OK again gives the same refusal;
    // the lists are read anew only by a new dialog.
    if (!elenchi_completi_) {
        // Whatever was not read would not be carried.
        Beep();
        Messaggio(QStringLiteral("Gli archivi dei fornitori, dei conti correnti e dei fondi non sono stati letti per "
                                 "intero. Il consolidamento non può essere eseguito."),
                  48, QStringLiteral("Errore"));
        return false;
    }
    // A period already consolidated is not refused outright, as its next period may have been
    // opened anew. The answer goes on to the run as o.ripeti, while SaldiGiaRiportati below still
    // stops a second carrying.
    const bool consolidata = GestioneConsolidata();
    if (consolidata) {
        Beep();
        if (Messaggio(QStringLiteral("La gestione è stata già consolidata. L'operazione può essere ripetuta solo se "
                                     "gli archivi della gestione successiva sono stati cancellati e riaperti "
                                     "nuovamente. Confermare solo in questo caso."),
                      292, QStringLiteral("ATTENZIONE")) != 6)
            return false;
    }
    // Read again instead of reusing the constructor's result, since another workstation may have
    // opened or deleted the next period while the dialog was up.
    const GestioneSuccessivaConsolida successiva = LeggiGestioneSuccessiva();
    if (!successiva.aperta) {
        Beep();
        Messaggio(QStringLiteral("Gli archivi della gestione successiva non sono stati aperti."), 48,
                  QStringLiteral("Errore"));
        return false;
    }
    // This second call, with true, has to wait until the next period is known to be open.
    if (const QString guasto = ArchiviConsolidamentoNonLeggibili(Check2->isChecked(), true); !guasto.isEmpty()) {
        Rifiuto_spiegato(guasto);
        return false;
    }
    // Three outcomes: no value means the reading failed, true means the balances are already
    // there, and only false lets the run go on.
    const std::optional<bool> riportati = SaldiGiaRiportati();
    if (!riportati) return false; // the archive error was reported
    if (*riportati) {
        AvvisaSaldiGiaRiportati();
        return false;
    }
    // Visibility is tested too, so a period already in euro never asks for a conversion. Qt
    // reports a child as visible only while its dialog is shown.
    const bool converti = Check4->isVisible() && Check4->isChecked();
    if (converti && successiva.euro == 0) {
        Messaggio(QStringLiteral("La gestione successiva non è in Euro. Gli importi non possono essere convertiti in "
                                 "Euro"),
                  48, QStringLiteral("Errore"));
        return false;
    }
    const PianoApertura piano = PianoInserito();
    for (int i = 1; i <= piano.numero_rate; ++i) {
        QString data = Piano->Rata(i)->Testo();
        if (!Controllo_data(data)) {
            // The check stops at the first date refused and puts the cursor there; later dates are
            // looked at on the next OK.
            Piano->Rata(i)->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // Equal instalments need no percentages, so the sum is checked only for typed ones, and only
    // over the lines in use. With three instalments 50, 30 and 20 pass, whatever the fourth line
    // holds.
    if (!piano.rate_uguali && !PercentualiApertura100(piano.percentuali, piano.numero_rate)) {
        Messaggio(QStringLiteral("La somma delle percentuali delle rate inserite manualmente non è uguale a 100%"), 48,
                  QString());
        return false;
    }
    // These questions come after the checks, so nobody confirms a run that the entries would have
    // stopped. One refusal is enough to end here with nothing run.
    if (!Conferma(QStringLiteral("Il consolidamento può essere effettuato una sola volta. Confermare l'operazione.")))
        return false;
    if (!Check2->isChecked() &&
        !Conferma(QStringLiteral("E' stato scelto di NON generare le scadenze. Le scadenze non potranno più essere "
                                 "generate automaticamente. Confermare l'operazione.")))
        return false;
    if (converti && !Conferma(QStringLiteral("E' stato scelto di convertire gli importi trasferiti nella gestione "
                                             "successiva in Euro. Confermare l'operazione.")))
        return false;
    if (!Conferma(QStringLiteral("Sono state effettuate le copie di backup?")))
        return false;

    OpzioniConsolidamento o;
    o.genera_scadenze = Check2->isChecked();
    o.dividi_subentri = Check1->isChecked();
    o.converti = converti;
    o.ripeti = consolidata;
    o.piano = piano;
    for (int i = 0; i < Combo2->count(); ++i)
        o.elenchi.fornitori << Combo2->itemText(i);
    for (int i = 0; i < Combo3->count(); ++i)
        o.elenchi.conti << Combo3->itemText(i);
    for (int i = 0; i < Combo4->count(); ++i)
        o.elenchi.fondi << Combo4->itemText(i);
    int passi = 0;
    o.inizio = [this](int massimo) {
        // The maximum is kept at 1 or more, so a run with no steps does not turn the bar into a
        // busy one.
        ProgressBar1->setRange(0, std::max(massimo, 1));
        ProgressBar1->setValue(0);
    };
    // The callback holds a reference to the local passi, so it must not be called after this
    // function has returned.
    o.avanzamento = [this, &passi] {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        // The window is refreshed on every 64th step: 200 steps give three refreshes, at 64, 128
        // and 192. User input is held back, so OK cannot be pressed again during the run.
        if (++passi % 64 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };

    const bool occupato = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    // The wait cursor needs a QApplication. The same flag guards setting and restoring it, because
    // each override must be matched by one restore.
    if (occupato)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // Taken just before the run: if the count differs afterwards, the run has already explained
    // its refusal and the general failure message is left out.
    const unsigned spiegati = Rifiuti_spiegati();
    const EsitoConsolidamento esito = Consolida(o);
    ProgressBar1->setValue(ProgressBar1->maximum());
    if (occupato)
        QApplication::restoreOverrideCursor();

    // Checked again under the run's hold: another workstation may have
    // consolidated the period, or deleted its next period, since the checks
    // above.
    if (esito.gia_riportati) {
        ProgressBar1->setValue(0);
        AvvisaSaldiGiaRiportati(lasciate.Coda());
        return false;
    }
    if (esito.successiva_cambiata) {
        ProgressBar1->setValue(0);
        Beep();
        Messaggio(QStringLiteral("Gli archivi della gestione successiva sono stati cancellati o aperti nuovamente da "
                                 "un'altra postazione durante il consolidamento. Il consolidamento non è stato "
                                 "effettuato: nessun dato è stato modificato.") +
                      lasciate.Coda(),
                  48, QStringLiteral("Errore"));
        return false;
    }
    if (!esito.riuscito) {
        ProgressBar1->setValue(0);
        // A refusal told in words (another workstation's command, an
        // archive replaced under the run) says it all already.
        if (Rifiuti_spiegati() != spiegati)
            return false;
        Messaggio(QStringLiteral("Il consolidamento non è stato effettuato: nessun dato è stato modificato e la "
                                 "gestione non è stata segnata come consolidata.") +
                      lasciate.Coda(),
                  48, QStringLiteral("Errore"));
        return false;
    }
    // From here the run has succeeded. The notices that follow add information and do not change
    // the result.
    if (o.genera_scadenze)
        MostraAvvisiConsuntivo(esito.consuntivo);
    if (!esito.mancanti.isEmpty())
        Messaggio(QStringLiteral("Nella gestione successiva non sono registrati, e il loro saldo non è stato "
                                 "riportato:\r\n") +
                      esito.mancanti.join(QStringLiteral("\r\n")),
                  48, QStringLiteral("Attenzione"));
    const QString precedenti = TestoTitolariPrecedenti(esito.scadenze.precedenti);
    if (!precedenti.isEmpty())
        Messaggio(precedenti, 64, QString());
    // Read once, because both the text and the kind of message depend on it: 64 when there is
    // nothing to add, 48 otherwise.
    const QString coda = lasciate.Coda();
    Messaggio(QStringLiteral("Operazione effettuata") + coda, coda.isEmpty() ? 64 : 48, QString());
    accept();
    return true;
}

} // namespace zp
