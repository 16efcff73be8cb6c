/*
 * Asks for the description and dates of the next period, checks them and starts its opening. The
 * OK button runs Apertura, which stops at the first refusal and leaves the window open for another
 * try. The state of the next period is tested first, then the user confirms, then the fields are
 * checked. Apri_gestione_successiva tests that state again, since another workstation may have
 * acted while the window was waiting.
 */
#include "closing/APRIGEST.h"

#include "closing/AperturaGestione.h"
#include "closing/ScansioneArchivio.h"
#include "condominium/Tabelle.h"
#include "platform/Controlli.h"
#include "platform/widgets/CampoData.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiGestione.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zp {

APRIGEST::APRIGEST(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Apertura archivi nuova gestione"));

    auto* label9 = new QLabel(QStringLiteral("Descrizione nuova gestione"), this);
    label9->setObjectName(QStringLiteral("Label9"));
    text500 = new QLineEdit(this);
    text500->setObjectName(QStringLiteral("text500"));
    text500->setMinimumWidth(Pixel(this, 4500));
    auto* label10 = new QLabel(QStringLiteral("Data inizio gestione:"), this);
    label10->setObjectName(QStringLiteral("Label10"));
    DataInizio = new CampoData(QStringLiteral("DataInizio"), this);
    auto* label11 = new QLabel(QStringLiteral("Data fine gestione:"), this);
    label11->setObjectName(QStringLiteral("Label11"));
    DataFine = new CampoData(QStringLiteral("DataFine"), this);
    label9->setBuddy(text500);
    label10->setBuddy(DataInizio);
    label11->setBuddy(DataFine);

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Buttons in a QDialog are auto-default unless told otherwise, so Enter in a field could press
    // one of them.
    command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    connect(command1, &QPushButton::clicked, this, [this] { Apertura(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(label9, 0, 0);
    griglia->addWidget(text500, 0, 1);
    griglia->addWidget(label10, 1, 0);
    griglia->addWidget(DataInizio, 1, 1, Qt::AlignLeft);
    griglia->addWidget(label11, 2, 0);
    griglia->addWidget(DataFine, 2, 1, Qt::AlignLeft);
    griglia->addLayout(RigaPulsanti({command1, Command2}), 3, 0, 1, 2);
    griglia->setColumnStretch(1, 1);

    Prepara_finestra(this, true);
    // These strings repeat the object names given to the fields above, so renaming a field means
    // changing both places.
    AbilitaMenuTestoCampi(this, {"text500", "DataInizio", "DataFine"});

    // The current period record, as the window finds it at its opening.
    LeggiRecordUnico(Apri_ges, Chiudi_ges, arch_ges, rec_ges, kArchivioGestione, 85);
}

bool APRIGEST::Apertura()
{
    // What another user left in the folders of the operations that its
    // checks (which complete an opening a crash interrupted) and the
    // opening ran, told in the message that ends the command, or alone when
    // it ends without one.
    AvvisoCartelleLasciate lasciate;
    switch (ControllaGestioneSuccessiva()) {
    case StatoGestioneSuccessiva::GiaAperta:
        Beep();
        Messaggio(QStringLiteral("Gli archivi della gestione successiva sono stati già aperti.") + lasciate.Coda(), 48,
                  QStringLiteral("Errore"));
        return false;
    case StatoGestioneSuccessiva::OltreUltima:
        Beep();
        Messaggio(QStringLiteral("La gestione %1 è l'ultima: non si può aprire una gestione successiva.")
                          .arg(codice_gestione) +
                      lasciate.Coda(),
                  48, QStringLiteral("Errore"));
        return false;
    // ControllaGestioneSuccessiva has already told the user the reason, so a message here would
    // only repeat it.
    case StatoGestioneSuccessiva::Illeggibile:
        return false;
    case StatoGestioneSuccessiva::DaAprire:
        break;
    }
    // Any answer but 6 stops the command before the fields are looked at.
    if (Messaggio(QStringLiteral("Confermare l'operazione."), 292, QStringLiteral("Attenzione")) != 6)
        return false;
    // Trimming serves the test alone: a description made of blanks is refused, while an accepted
    // one is passed on as typed.
    if (text500->text().trimmed().isEmpty()) {
        Messaggio(QStringLiteral("Non è stata inserita la descrizione della gestione ") + lasciate.Coda(), 48,
                  QString());
        text500->setFocus(Qt::OtherFocusReason);
        return false;
    }
    QString inizio = DataInizio->Testo();
    if (!Controllo_data(inizio)) {
        DataInizio->setFocus(Qt::OtherFocusReason);
        return false;
    }
    QString fine = DataFine->Testo();
    if (!Controllo_data(fine)) {
        DataFine->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Compared as year, month, day, where text order is date order: 31/12/2025 and 01/01/2026
    // become "20251231" and "20260101". In the form shown in the window the first would sort after
    // the second. Two equal dates are refused as well.
    if (Data_aaaammgg(fine) <= Data_aaaammgg(inizio)) {
        Messaggio(QStringLiteral("La data di fine gestione è minore della data di inizio gestione ") +
                      lasciate.Coda(),
                  48, QString());
        return false;
    }

    DatiAperturaGestione dati;
    dati.descrizione = text500->text();
    // The dates travel in the window's form; GestioneSuccessiva converts them when it composes the
    // period record.
    dati.data_inizio = inizio;
    dati.data_fine = fine;
    // The wait cursor needs a QApplication. The same flag decides its removal, so setting and
    // restoring stay paired.
    const bool occupato = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (occupato)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // The count is read before the opening and compared after it: a different value means that a
    // refusal was explained meanwhile, and the general message below is skipped. With the same
    // value and no period opened, that message is shown.
    const unsigned spiegati = Rifiuti_spiegati();
    const bool aperta = Apri_gestione_successiva(dati);
    if (occupato)
        QApplication::restoreOverrideCursor();
    // A refusal told in words (another workstation's command in the way, the
    // period deleted meanwhile) said that the period was not opened.
    if (!aperta && Rifiuti_spiegati() != spiegati)
        return false;
    if (!aperta) {
        Messaggio(QStringLiteral("La gestione successiva non è stata aperta: nessun archivio è stato creato. "
                                 "Si può ripetere l'operazione.") +
                      lasciate.Coda(),
                  48, QStringLiteral("Errore"));
        return false;
    }
    accept();
    return true;
}

} // namespace zp
