#include "maintenance/BACK1.h"

#include "condominium/Tabelle.h"
#include "maintenance/Manutenzione.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/GestioneNota.h"
#include "storage/GestioniCartella.h"
#include "storage/GestioniIncomplete.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <optional>

namespace zp {

namespace {

// The registry closed while the files are read, and opened again when it
// goes out of scope, whatever happens (ArchiviChiusi without the counters).
class RegistroChiuso {
public:
    RegistroChiuso()
    {
        stato_archivi = ChiudiArchivio(arch_condo);
        segnalato = stato_archivi != 0;
        Errore_archivi(3, kArchivioCondominio, 85);
    }
    ~RegistroChiuso() { Apri_condo(); }
    RegistroChiuso(const RegistroChiuso&) = delete;
    RegistroChiuso& operator=(const RegistroChiuso&) = delete;

    bool segnalato = false; // its closing was reported
};

} // namespace

std::vector<GestioneNellaCartella> Gestioni_condominio(const QString& condominio)
{
    return GestioniCartella(condominio).Elencate(condominio);
}

QStringList Descrizioni_condomini(const QString& escluso)
{
    QStringList d;
    Inizio(arch_condo, 1);
    DatiCondominio letto{};
    while (LeggiSuccessivo(arch_condo, 1, letto) == 0) {
        const QString t = QString::fromStdString(letto.descrizione);
        if (t.trimmed().isEmpty() || (!escluso.isEmpty() && t == escluso))
            continue;
        d << t;
    }
    return d;
}

QString Codice_da_descrizione(const QString& descrizione)
{
    DatiCondominio letto{};
    QString codice;
    if (descrizione.isEmpty() || Leggi(arch_condo, 1, 1, descrizione, letto, &codice) != 0)
        return QString();
    return codice;
}

BACK1::BACK1(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Backup archivi"));
    const QFont courier(QStringLiteral("Courier New"), 10);

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("combo1"));
    combo1_->setFont(courier);
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("combo2"));
    combo2_->setFont(courier);
    combo100_ = new QComboBox(this);
    combo100_->setObjectName(QStringLiteral("combo100"));
    combo100_->hide();
    check3_ = new QCheckBox(QStringLiteral("Backup di tutti gli archivi della directory di Zeplano "), this);
    check3_->setObjectName(QStringLiteral("Check3"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("text1"));
    text1_->setFont(courier);
    drive1_ = new QComboBox(this);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    dir1_ = new QLineEdit(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    sfoglia_ = new QPushButton(QStringLiteral("..."), this);
    sfoglia_->setObjectName(QStringLiteral("Sfoglia"));
    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    command2_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command2_->setObjectName(QStringLiteral("Command2"));

    auto* griglia = new QGridLayout;
    int r = 0;
    griglia->addWidget(new QLabel(QStringLiteral("Azienda"), this), r, 0);
    griglia->addWidget(combo1_, r++, 1, 1, 2);
    griglia->addWidget(new QLabel(QStringLiteral("Gestione"), this), r, 0);
    griglia->addWidget(combo2_, r++, 1, 1, 2);
    griglia->addWidget(check3_, r++, 0, 1, 3);
    griglia->addWidget(new QLabel(QStringLiteral("Nome file di backup"), this), r, 0);
    griglia->addWidget(text1_, r++, 1, 1, 2);
    griglia->addWidget(new QLabel(QStringLiteral("Unità"), this), r, 0);
    griglia->addWidget(drive1_, r++, 1, 1, 2);
    griglia->addWidget(new QLabel(QStringLiteral("Directory"), this), r, 0);
    griglia->addWidget(dir1_, r, 1);
    griglia->addWidget(sfoglia_, r++, 2);
    griglia->addWidget(progressBar1_, r++, 0, 1, 3);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addWidget(command2_);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(griglia);
    layout->addLayout(pulsanti);
    resize(Pixel(this, 7500), sizeHint().height());

    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(combo2_, &QComboBox::currentIndexChanged, this, [this] { ComponiNome(true); });
    connect(check3_, &QCheckBox::clicked, this, [this](bool spuntato) {
        if (spuntato)
            text1_->setText(QStringLiteral("Backup archivi directory Zeplano"));
        else
            ComponiNome(false);
    });
    connect(drive1_, &QComboBox::activated, this, [this] { Scegli_unita(); });
    connect(sfoglia_, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, QStringLiteral("Directory"), dir1_->text());
        if (!d.isEmpty())
            dir1_->setText(QDir::toNativeSeparators(d));
    });
    connect(command1_, &QPushButton::clicked, this, &BACK1::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);
    AbilitaMenuTesto(text1_);

    Prepara_finestra(this, true);

    // The condominium the window opened on is chosen; rec_condo itself is
    // never changed by the lists.
    const QString ricordata = QString::fromStdString(rec_condo.descrizione);
    {
        const QSignalBlocker blocco(combo1_);
        combo1_->addItems(Descrizioni_condomini());
        combo1_->setCurrentIndex(-1);
    }
    const int i = combo1_->findText(ricordata, Qt::MatchExactly);
    if (i >= 0)
        combo1_->setCurrentIndex(i);

    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            drive1_->addItem(QDir::toNativeSeparators(v.rootPath()));
    dir1_->setText(QDir::toNativeSeparators(QDir::homePath()));
    const int u = drive1_->findText(QDir::toNativeSeparators(QStorageInfo(QDir::homePath()).rootPath()));
    if (u >= 0)
        drive1_->setCurrentIndex(u);
}

void BACK1::Scegli_unita()
{
    const QString radice = drive1_->currentText();
    if (QDir(radice).isReadable()) {
        dir1_->setText(radice);
        return;
    }
    const int u = drive1_->findText(QDir::toNativeSeparators(QStorageInfo(dir1_->text()).rootPath()));
    if (u >= 0)
        drive1_->setCurrentIndex(u);
}

QString BACK1::DescrizioneScelta() const
{
    const int i = combo2_->currentIndex();
    if (i < 0 || static_cast<size_t>(i) >= gestioni_.size())
        return combo2_->currentText();
    const GestioneNellaCartella& g = gestioni_[static_cast<size_t>(i)];
    return g.letta ? QString::fromStdString(g.record.descrizione) : QStringLiteral("gestione ") + g.codice;
}

QString BACK1::LaGestioneScelta(const QString& condominio, const QString& gestione) const
{
    const int i = combo2_->currentIndex();
    const bool letta = i >= 0 && static_cast<size_t>(i) < gestioni_.size() && gestioni_[static_cast<size_t>(i)].letta;
    const QString descrizione = letta ? DescrizioneScelta().trimmed() : QString();
    return (descrizione.isEmpty() ? QStringLiteral("la gestione")
                                  : QStringLiteral("la gestione \"") + descrizione + QLatin1Char('"')) +
           QStringLiteral(" del condominio \"") + combo1_->currentText().trimmed() +
           QStringLiteral("\" (codice %1, gestione %2)").arg(condominio, gestione);
}

void BACK1::ComponiNome(bool taglia)
{
    // The period's description, never what is wrong with it.
    QString gestione = DescrizioneScelta();
    if (taglia)
        gestione = gestione.left(20).trimmed();
    text1_->setText(QStringLiteral("Backup ") + combo1_->currentText() + QLatin1Char(' ') + gestione);
}

void BACK1::Combo1_Click()
{
    if (combo1_->currentText().isEmpty())
        return;
    const QSignalBlocker blocco(combo2_);
    combo2_->clear();
    combo100_->clear();
    gestioni_.clear();
    // Those another user broke too, each saying what is wrong with it: what
    // is left of one can be backed up before it is put right or deleted.
    const QString codice = Codice_da_descrizione(combo1_->currentText());
    for (GestioneNellaCartella& g : Gestioni_condominio(codice)) {
        combo2_->addItem(Voce_gestione(g));
        combo100_->addItem(g.codice);
        gestioni_.push_back(std::move(g));
    }
    combo2_->setCurrentIndex(combo2_->count() - 1);
    ComponiNome(true);
}

void BACK1::Command1_Click()
{
    progressBar1_->setMaximum(100);
    progressBar1_->setValue(0);
    // The backup of every archive needs no condominium chosen: the list
    // offers none when the one in use was deleted on another workstation.
    const bool tutti = check3_->isChecked();
    // What another workstation deleted of what this one works in: its
    // counters are not the folder's any longer, to be closed for the backup
    // or opened again after it, no backup date is noted for it, and the
    // command's message tells it.
    InUsoEliminato eliminato = InUsoEliminatoOra();
    if (!tutti && (combo1_->currentText().isEmpty() || combo2_->currentText().isEmpty())) {
        Beep();
        // The list offers no condominium in use that is gone: the user is
        // told why, and what to choose.
        if (eliminato == InUsoEliminato::Condominio && combo1_->currentText().isEmpty())
            Messaggio(Testo_in_uso_eliminato(eliminato,
                                             QStringLiteral("Il backup non è stato effettuato: scegliere nell'elenco "
                                                            "il condominio di cui fare il backup, oppure spuntare "
                                                            "\"Backup di tutti gli archivi\". Prima di registrare, ")),
                      48, QStringLiteral("Attenzione"));
        return;
    }
    if (text1_->text().isEmpty()) {
        Beep();
        text1_->setFocus();
        return;
    }
    if (!NomeBackupValido(text1_->text())) {
        Beep();
        Messaggio(QStringLiteral("Nel nome del file di backup non è possibile utilizzare i seguenti caratteri:  . * ? < > / | ") +
                      QLatin1Char('"'),
                  48, QStringLiteral("Errore"));
        text1_->setFocus();
        return;
    }
    const QString condominio = tutti ? QString() : Codice_da_descrizione(combo1_->currentText());
    if (!tutti && condominio.isEmpty()) {
        Messaggio(QStringLiteral("Archivi condominio non aperti"), 48, QStringLiteral("Errore"));
        return;
    }
    const QString gestione = tutti ? QString() : combo100_->itemText(combo2_->currentIndex());
    const QString percorso = PercorsoZip(QDir::fromNativeSeparators(dir1_->text()), text1_->text());

    int esito = 0;
    // What the backup leaves out of the folder's files (links, what is no
    // plain file, another user's files it may not read, a name the restore
    // would take for another one's): each named once.
    EsitoSelezione scelta;
    {
        // condo and pr are closed while their files are read, and opened
        // again (the condominium in use read back) whatever happens; the
        // registry alone when the period or condominium in use is gone.
        std::optional<ArchiviChiusi> chiusi;
        std::optional<RegistroChiuso> registro;
        if (eliminato != InUsoEliminato::Niente)
            registro.emplace();
        else
            chiusi.emplace();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QStringList files = SelezioneBackup(cartella_dati, condominio, gestione, tutti, &scelta);
        QString errore;
        QStringList cancellati;
        if (!tutti && scelta.gestione_assente) {
            // Deleted since it was listed: the condominium's own archives
            // alone would make no backup of it.
            esito = -1;
            const QString la = LaGestioneScelta(condominio, gestione);
            errore = la.left(1).toUpper() + la.mid(1) +
                     QStringLiteral(" non è più nella cartella dati: è stata cancellata da un'altra postazione o da "
                                    "un altro utente dopo che l'elenco delle gestioni è stato letto. L'elenco delle "
                                    "gestioni è stato aggiornato.");
        } else {
            esito = ScriviZip(percorso, files, [this](int p) { progressBar1_->setValue(p); }, &errore, &cancellati,
                              scelta.come_sono);
        }
        QApplication::restoreOverrideCursor();
        // The period in use deleted on another workstation while the files
        // were read: its counters are not opened again, and the message
        // tells it.
        if (chiusi && chiusi->RiapriTranneGestioneSparita())
            eliminato = InUsoEliminatoOra();
        Beep();
        // The files found as symbolic links were not followed: the user is
        // told which they are.
        QString avvisi;
        if (!cancellati.isEmpty())
            // Deleted with their period on another workstation after they
            // were listed, before the backup began.
            avvisi += QString(2, QChar(13)) +
                      QStringLiteral("Questi archivi sono stati cancellati da un'altra postazione prima che il backup "
                                     "li copiasse, e non sono nel backup:") +
                      QChar(13) + cancellati.join(QChar(13));
        if (!scelta.non_leggibili.isEmpty()) {
            // Another user's files, which are no archive of the program.
            QStringList righe;
            for (const QString& n : scelta.non_leggibili)
                righe << n + QStringLiteral(" (") + ProprietarioDelFile(QDir(cartella_dati).filePath(n)) +
                             QLatin1Char(')');
            avvisi += QString(2, QChar(13)) +
                      QStringLiteral("Questi file della cartella dati non sono archivi del programma e questo utente "
                                     "non ha il permesso di leggerli: non sono stati copiati nel backup. Per "
                                     "copiarli, ") +
                      ConsiglioLetturaNegata() + QStringLiteral(", poi ripetere il backup.") + QChar(13) +
                      righe.join(QChar(13));
        }
        if (!scelta.doppi.empty()) {
            QStringList righe;
            for (const auto& [lasciato, tenuto] : scelta.doppi)
                righe << lasciato + QStringLiteral(" (copiato ") + tenuto + QLatin1Char(')');
            avvisi += QString(2, QChar(13)) +
                      QStringLiteral("Questi file della cartella dati hanno il nome di un altro file che differisce "
                                     "solo per le maiuscole: il ripristino li prenderebbe per quello, e non sono "
                                     "stati copiati nel backup (è stato copiato il file che il programma usa, "
                                     "indicato accanto):") +
                      QChar(13) + righe.join(QChar(13));
        }
        if (!scelta.non_ammessi.isEmpty())
            avvisi += QString(2, QChar(13)) +
                      QStringLiteral("Questi file della cartella dati hanno un nome che il ripristino non accetta, "
                                     "e non sono stati copiati nel backup:") +
                      QChar(13) + scelta.non_ammessi.join(QChar(13));
        if (!scelta.collegamenti.isEmpty())
            avvisi += QString(2, QChar(13)) +
                      QStringLiteral("Questi file della cartella dati sono collegamenti simbolici: il programma non "
                                     "li segue e non sono stati copiati nel backup:") +
                      QChar(13) + scelta.collegamenti.join(QChar(13));
        // The backup made, its date is noted now: the same message tells
        // when it could not be, and what stands at the date file's name.
        // Not for a period or condominium in use that another workstation
        // has deleted: no file is left of it, and none is made.
        const QString file_data = FileDataBackup(cartella_dati, codice_condominio, codice_gestione);
        QString errore_data;
        const bool data_scritta =
            esito != 0 || eliminato != InUsoEliminato::Niente || ScriviDataBackup(file_data, data_oggi, &errore_data);
        bool data_detta = data_scritta;
        for (const QString& f : scelta.non_file) {
            const bool della_data =
                !data_scritta && QFileInfo(f).fileName().compare(QFileInfo(file_data).fileName(), Qt::CaseInsensitive) == 0;
            data_detta = data_detta || della_data;
            avvisi += QString(2, QChar(13)) + TestoNonFile(f, VoceAlNome(QFile::encodeName(f).toStdString())) +
                      (della_data ? QStringLiteral(" Non è stato copiato nel backup, e la data del backup non vi è "
                                                   "stata registrata.")
                                  : QStringLiteral(" Non è stato copiato nel backup."));
        }
        if (!data_detta)
            avvisi += QString(2, QChar(13)) +
                      QStringLiteral("Il backup è stato scritto, ma la sua data non è stata registrata: ") + errore_data +
                      (errore_data.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
        const QString perso = eliminato == InUsoEliminato::Niente
            ? QString()
            : QString(2, QChar(13)) + Testo_in_uso_eliminato(eliminato, QStringLiteral("Prima di registrare, "));
        // A period another user broke: its files as they were, and no
        // "done" over what the backup lacks of it.
        const QString incompleta =
            scelta.difetti.empty()
                ? QString()
                : LaGestioneScelta(condominio, gestione) + QStringLiteral(" è incompleta: ") +
                      Testo_difetti_gestione(scelta.difetti, cartella_dati) +
                      QStringLiteral(". Il backup contiene i file che ne restano, così come sono, e non quelli "
                                     "indicati: non è il backup di una gestione completa.");
        // A failure of the archives in use already reported (closing them,
        // or opening them again): no "done" follows it, only what was done.
        const bool segnalato = (chiusi && chiusi->Segnalato()) || (registro && registro->segnalato);
        if (esito == 0 && segnalato)
            Messaggio(QStringLiteral("Il backup è stato scritto nel file \"") + QDir::toNativeSeparators(percorso) +
                          QStringLiteral("\": l'errore segnalato prima riguarda gli archivi in uso, non il backup.") +
                          (incompleta.isEmpty() ? QString()
                                                : QString(2, QChar(13)) + incompleta.left(1).toUpper() +
                                                      incompleta.mid(1)) +
                          perso + avvisi,
                      48, QString());
        else if (esito == 0 && !incompleta.isEmpty())
            Messaggio(QStringLiteral("Il backup è stato scritto nel file \"") + QDir::toNativeSeparators(percorso) +
                          QStringLiteral("\", ma ") + incompleta + perso + avvisi,
                      48, QString());
        else if (esito == 0 && avvisi.isEmpty() && perso.isEmpty())
            Messaggio(QStringLiteral("Operazione effettuata"), 64, QString());
        else if (esito == 0)
            Messaggio(QStringLiteral("Operazione effettuata") + perso + avvisi, 48, QString());
        else
            Messaggio(QStringLiteral("Il backup non è stato effettuato") +
                          (errore.isEmpty() ? QString() : QChar(13) + errore) + perso,
                      48, QString());
        progressBar1_->setValue(0);
    }
    // The periods as they are now.
    if (!tutti && scelta.gestione_assente)
        Combo1_Click();
}

} // namespace zp
