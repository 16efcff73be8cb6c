/*
 * Collects the path of a zip backup and the choice about the registry, runs one restore with them
 * and tells its outcome in a single message. The constructor notes whether a condominium is in
 * use, and that decides whether the registry may be left out. The OK handler first turns away an
 * empty path, or a backup without the registry where one is required, and keeps the window open
 * for another choice. Past those checks the order matters: the archives are closed, the files
 * restored, the archives opened again, and only then is the message composed from what both steps
 * reported. The window then closes, whether the restore succeeded or not.
 */
#include "maintenance/BACK2.h"

#include "condominium/Tabelle.h"
#include "maintenance/Manutenzione.h"
#include "storage/ErroreArchivi.h"
#include "platform/widgets/FiltriFile.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/Archivi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

namespace {

// What the restore's message says of a condominium it registered again or
// kept in the registry.
QString TestoRiportato(const CondominioRiportato& c)
{
    // Added only to the two cases that register a condominium anew, where the user has its data to
    // fill in. A condominium kept in the registry still has the data it had, so its sentence goes
    // without this.
    const QString completare =
        QStringLiteral(" Sceglierlo con \"Scelta condominio\" (menu Archivi) e completarne i dati (descrizione, "
                       "indirizzo, codice fiscale, edifici) con \"Variazione dati condominio\" (menu Condominio).");
    // The tests run in order and the first that matches gives the sentence, so a narrower case has
    // to stand before a wider one. The codes and descriptions go through one call of arg with
    // several values, which fills the places in a single pass: a description that itself contains
    // "%1" is shown as it is.
    if (c.tolto)
        return QStringLiteral("Il condominio %1 (\"%2\") è nell'elenco dei condomìni del backup, ma nessuna sua "
                              "gestione è nel backup o nella cartella dati: non è più nell'elenco dei condomìni.")
            .arg(c.codice, c.descrizione);
    // Must come before the plain test of mantenuto, which would match too and say nothing of the
    // changed description. With codice 002, descrizione_prima "Borgo" and descrizione "Borgo 2",
    // the sentence names "Borgo" as the description it had and "Borgo 2" as the one it has now.
    if (c.mantenuto && !c.descrizione_prima.isEmpty())
        return QStringLiteral("Il condominio %1 (\"%2\") non era nell'elenco dei condomìni del backup, ma i suoi "
                              "archivi sono nella cartella dati: è rimasto nell'elenco con i dati che aveva prima del "
                              "ripristino, ma con la descrizione \"%3\", perché nell'elenco dei condomìni del backup "
                              "\"%2\" è la descrizione di un altro condominio.")
            .arg(c.codice, c.descrizione_prima, c.descrizione);
    if (c.mantenuto)
        return QStringLiteral("Il condominio %1 (\"%2\") non era nell'elenco dei condomìni del backup, ma i suoi "
                              "archivi sono nella cartella dati: è rimasto nell'elenco con i dati che aveva prima del "
                              "ripristino.")
            .arg(c.codice, c.descrizione);
    if (c.dalla_cartella)
        return QStringLiteral("Il condominio %1 non era nell'elenco dei condomìni del backup, ma i suoi archivi sono "
                              "nella cartella dati: è stato registrato con la descrizione \"%2\".")
                   .arg(c.codice, c.descrizione) +
               completare;
    // A code freed here says nothing of whose it was: only that it was
    // free.
    return (c.cancellato ? QStringLiteral("Il condominio %1 del backup non era nell'elenco dei condomìni (in questa "
                                          "cartella dati il codice %1 era libero): è stato registrato")
                         : QStringLiteral("Il condominio %1 del backup non era nell'elenco dei condomìni: è stato "
                                          "registrato"))
               .arg(c.codice) +
           QStringLiteral(" con la descrizione \"%1\".").arg(c.descrizione) + completare;
}

} // namespace

// Lays out the controls and connects the three buttons. Whether a condominium is in use is read
// here once, so the rule about the registry holds for as long as this window exists, whatever is
// chosen elsewhere meanwhile.
BACK2::BACK2(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Ripristino archivi"));

    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("text1"));
    text1_->setFont(QFont(QStringLiteral("Courier New"), 10));
    command1_ = new QPushButton(QStringLiteral("&Sfoglia"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    check1_ = new QCheckBox(this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setChecked(true);
    // The caption is long: a label beside the box wraps it, and as the
    // box's caption (its buddy) a click on it ticks or unticks the box.
    auto* didascalia = new QLabel(
        QStringLiteral("Ripristina dati elenco condomìni: questa funzione effettua il ripristino anche dei file delle "
                       "scelte iniziali relativi a tutte i condomìni aperti nel programma. Tale funzione non deve essere "
                       "selezionata se sono state create o cancellate altre gestioni dopo aver eseguito la copia di "
                       "backup. Per ulteriori informazioni consultare il manuale d'uso."),
        this);
    didascalia->setWordWrap(true);
    didascalia->setBuddy(check1_);
    label2_ = new QLabel(QStringLiteral("Attenzione: gli archivi saranno sostituiti con quelli di backup"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    // The restore's progress figure goes to setValue() unchanged, and a QProgressBar ignores a
    // value outside its range.
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    command2_ = new QPushButton(QStringLiteral("OK"), this);
    command2_->setObjectName(QStringLiteral("command2"));
    command3_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command3_->setObjectName(QStringLiteral("Command3"));

    auto* riga = new QHBoxLayout;
    riga->addWidget(text1_, 1);
    riga->addWidget(command1_);
    auto* casella = new QHBoxLayout;
    // Keeps the box level with the first line of the caption, which wraps over several.
    casella->addWidget(check1_, 0, Qt::AlignTop);
    casella->addWidget(didascalia, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command2_);
    pulsanti->addWidget(command3_);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Unità e nome file di backup"), this));
    layout->addLayout(riga);
    layout->addLayout(casella);
    layout->addWidget(label2_);
    layout->addWidget(progressBar1_);
    layout->addLayout(pulsanti);
    // Done once the layouts are filled, because sizeHint() measures what they hold at that moment.
    resize(Pixel(this, 7500), sizeHint().height());

    connect(command1_, &QPushButton::clicked, this, &BACK2::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &BACK2::Command2_Click);
    connect(command3_, &QPushButton::clicked, this, &QWidget::close);

    // Before the first choice of the program's start (a data folder without
    // condominiums, a new computer) the registry can only come from the
    // backup: the box stays ticked.
    senza_condominio_ = codice_condominio.isEmpty();
    // A disabled box still answers isChecked() with true, so the OK handler passes the registry
    // choice on without a case of its own.
    if (senza_condominio_)
        check1_->setEnabled(false);

    Prepara_finestra(this, true);
}

void BACK2::Command1_Click()
{
    const QString f =
        Scegli_file_da_aprire(this, QStringLiteral("Ripristino archivi"), QString(), QStringLiteral("Backup(*.zip)|*.zip"));
    // Shown with the separators of the system; the OK handler turns them back before it uses the
    // path. An empty answer from the dialog leaves the field as it was.
    if (!f.isEmpty())
        text1_->setText(QDir::toNativeSeparators(f));
}

void BACK2::Command2_Click()
{
    if (text1_->text().isEmpty()) {
        Beep();
        text1_->setFocus();
        return;
    }
    if (senza_condominio_) {
        // Without the registry of the backup the archives restored would
        // belong to no condominium of this folder.
        QStringList voci;
        QString errore;
        // A plan that cannot be read passes this test on purpose: the restore itself then meets
        // the file and reports on it, and the message below appears only when the list was read
        // and lacks the registry. The call has to stand on the left, since it fills voci before
        // the search. The search ignores case, so "CONDO.ISM" counts as well.
        const bool con_registro =
            LeggiPianoRipristino(QDir::fromNativeSeparators(text1_->text()), voci, &errore) != 0 ||
            voci.contains(QStringLiteral("condo.ISM"), Qt::CaseInsensitive);
        if (!con_registro) {
            Beep();
            Messaggio(QStringLiteral("Il file di backup non contiene l'elenco dei condomìni (è il backup di un solo "
                                     "condominio): in una cartella dati senza condomìni ripristinare un backup fatto "
                                     "con la casella \"Backup di tutti gli archivi della directory di Zeplano\"."),
                      48, QString());
            text1_->setFocus();
            return;
        }
    }
    {
        // condo and pr are closed while their files may be replaced, and
        // opened again (the condominium in use read back) whatever happens,
        // before the restore's one message, which tells a period in use
        // that another workstation deleted meanwhile.
        ArchiviChiusi chiusi;
        // Override cursors stack up, so this one needs its restoreOverrideCursor() before any
        // message is shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString errore;
        // The lists from here to non_intere are filled by the restore and used only when it
        // succeeds.
        QStringList esclusi;
        std::vector<CondominioRiportato> riportati;
        QStringList fuori_elenco;
        std::vector<GestioneCopia> copie;
        std::vector<GestioneNonIntera> non_intere;
        AvvisoCartelleLasciate lasciate;
        const int esito = Ripristina(QDir::fromNativeSeparators(text1_->text()), cartella_dati,
                                     check1_->isChecked(), [this](int p) { progressBar1_->setValue(p); }, &errore,
                                     &esclusi, &riportati, &fuori_elenco, &copie, &non_intere);
        QApplication::restoreOverrideCursor();
        // Stays empty unless the period in use is gone. Like altrui it begins with two carriage
        // returns, so it can be appended to either outcome as a paragraph of its own, and adds
        // nothing when empty.
        QString perso;
        // Asked after a failed restore too, because another workstation may have deleted the
        // period whatever became of the restore.
        if (chiusi.RiapriTranneGestioneSparita())
            perso = QString(2, QChar(13)) +
                    QStringLiteral("La gestione in uso (condominio %1, gestione %2) non è più nella cartella "
                                   "dati: è stata eliminata da un'altra postazione e il backup non la contiene. "
                                   "Prima di registrare, scegliere di nuovo il condominio e la gestione con "
                                   "\"Scelta condominio\" (menu Archivi).")
                        .arg(codice_condominio, codice_gestione);
        // What another user left in the restore's folder, told in the same
        // message.
        QString altrui = lasciate.Prendi();
        if (!altrui.isEmpty())
            altrui = QString(2, QChar(13)) + altrui;
        if (esito == 0) {
            // In the one message: the condominiums registered again or kept
            // (the user completes their data), the files of the backup that
            // are not archives of the program, left out.
            QString testo = QStringLiteral("Ripristino effettuato");
            // One paragraph for each condominium; the lists that follow get one heading each, with
            // one entry to a line, and only when they hold something.
            for (const CondominioRiportato& c : riportati)
                testo += QString(2, QChar(13)) + TestoRiportato(c);
            if (!copie.empty()) {
                QStringList righe;
                for (const GestioneCopia& c : copie)
                    righe << TestoGestioneCopia(c);
                testo += QString(2, QChar(13)) +
                         QStringLiteral("Queste gestioni portano il contrassegno di un altro condominio dell'elenco "
                                        "dei condomìni: sono copie delle sue gestioni fatte fuori dal programma e non "
                                        "sono state registrate come condomìni a sé:") +
                         QChar(13) + righe.join(QChar(13));
            }
            if (!non_intere.empty())
                // As they were in the folder the backup was made of.
                testo += QString(2, QChar(13)) +
                         QStringLiteral("Queste gestioni nel backup non erano complete:") + QChar(13) +
                         TestoGestioniNonIntere(non_intere).join(QChar(13));
            if (!esclusi.isEmpty())
                testo += QString(2, QChar(13)) +
                         QStringLiteral("Questi file del backup non sono archivi del programma e non sono stati "
                                        "ripristinati (restano quelli della cartella dati):") +
                         QChar(13) + esclusi.join(QChar(13));
            // Kept apart from the list before it: these are archives of the program, left out
            // because no registry entry covers their condominium.
            if (!fuori_elenco.isEmpty())
                testo += QString(2, QChar(13)) +
                         QStringLiteral("Questi archivi del backup sono di condomìni che non sono nell'elenco dei "
                                        "condomìni, senza alcuna loro gestione: nessun elenco li offrirebbe e non sono "
                                        "stati ripristinati (restano quelli della cartella dati):") +
                         QChar(13) + fuori_elenco.join(QChar(13));
            // The value is 64 only when both perso and altrui are empty; either one makes it 48,
            // as in the failure message. The lists gathered in testo do not change it.
            Messaggio(testo + perso + altrui, altrui.isEmpty() && perso.isEmpty() ? 64 : 48, QString());
        } else {
            // The reason in words; the restore's number only when it has
            // none.
            Beep();
            // With no reason and a result of 5, the text ends "non è stato effettuato 5"; with a
            // reason, the number is dropped and the reason goes on a line of its own.
            Messaggio((errore.isEmpty() ? QStringLiteral("Il ripristino non è stato effettuato ") + QString::number(esito)
                                        : QStringLiteral("Il ripristino non è stato effettuato") + QChar(13) + errore) +
                          perso + altrui,
                      48, QString());
        }
    }
    // Reached after a failure as well, so another attempt starts from a new window. It stands
    // outside the block above, so chiusi is already destroyed by now.
    close();
}

} // namespace zp
