#include "mainwindow/SCELTA.h"
#include "storage/GestioneNota.h"

#include "mainwindow/Avvio.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/PASS.h"
#include "mainwindow/PRIMOAVVIO.h"
#include "mainwindow/SUGGER9.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/ErroreArchivi.h"
#include "storage/FileRR.h"
#include "storage/GestioniCartella.h"
#include "storage/GestioniIncomplete.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"
#include "shell/RegistroFinestre.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace zp {

SCELTA::SCELTA(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SCELTA"));
    setWindowTitle(QStringLiteral("Scelte iniziali"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const QFont courier(QStringLiteral("Courier New"), 10);

    Label1 = new QLabel(QStringLiteral("Condominio"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("combo1"));
    combo1->setFont(courier);
    combo1->setMinimumContentsLength(40);
    combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo1->setMaxVisibleItems(20);
    Label2 = new QLabel(QStringLiteral("Gestione"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    combo2 = new QComboBox(this);
    combo2->setObjectName(QStringLiteral("combo2"));
    combo2->setFont(courier);
    combo2->setMinimumContentsLength(40);
    combo2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->hide();
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    command1->setDefault(true);
    command1->setMinimumWidth(90);

    Label1->setBuddy(combo1);
    Label2->setBuddy(combo2);

    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(18, 18, 18, 14);
    griglia->setHorizontalSpacing(12);
    griglia->setVerticalSpacing(10);
    griglia->addWidget(Label1, 0, 0);
    griglia->addWidget(combo1, 0, 1);
    griglia->addWidget(Label2, 1, 0);
    griglia->addWidget(combo2, 1, 1);
    griglia->addWidget(command1, 2, 1, Qt::AlignRight);
    griglia->setRowMinimumHeight(2, 40);

    connect(combo1, &QComboBox::currentIndexChanged, this, [this] { combo1_Click(); });
    connect(command1, &QPushButton::clicked, this, [this] { command1_Click(); });

    Carica();
}

void SCELTA::Carica()
{
    adjustSize();
    setFixedSize(sizeHint());
    Centra_sullo_schermo(*this);
    ApplicaSfondo(this);

    ElencaCondomini();

    // The condominium of the last exit, named in "www"; something else than
    // a plain file there (a named pipe, a socket, a folder, a link) is named
    // and read as no file.
    QString errore;
    if (!LeggiPrimoValore(cartella_dati + QStringLiteral("www"), stringa_appoggio, &errore) ||
        stringa_appoggio.isEmpty()) {
        Messaggio(errore.isEmpty() ? QStringLiteral("Non è stato trovato il file www")
                                   : errore + QStringLiteral(" Il condominio dell'ultima uscita non è proposto."),
                  48, QStringLiteral("Errore"));
        return;
    }
    for (contatore1 = 0; contatore1 < combo1->count(); ++contatore1) {
        if (combo1->itemText(contatore1) == stringa_appoggio) {
            combo1->setCurrentIndex(contatore1);
            break;
        }
    }
}

void SCELTA::ElencaCondomini()
{
    // The condominiums in the order of their descriptions; the free codes
    // (no description) are not offered.
    const QSignalBlocker blocco(combo1);
    combo1->clear();
    auto aggiungi = [this] {
        const QString descrizione = QString::fromStdString(rec_condo.descrizione);
        if (!descrizione.isEmpty())
            combo1->addItem(descrizione);
    };
    // The empty description of the free codes sorts before every other:
    // the scan starts after them.
    if (Leggi(arch_condo, 1, 1, QString(QChar(1)), rec_condo) == 0)
        aggiungi();
    while (LeggiSuccessivo(arch_condo, 1, rec_condo) == 0)
        aggiungi();
    combo1->setCurrentIndex(-1);
}

void SCELTA::CondominioNonPiuElencato()
{
    ElencaCondomini();
    combo2->clear();
    Combo3->clear();
    gestioni_elencate_.clear();
    condominio_elencato_.clear();
    contrassegno_elencato_ = 0.0;
    combo1->setFocus(Qt::OtherFocusReason);
}

void SCELTA::combo1_Click()
{
    const QString descrizione = combo1->currentText();
    if (descrizione.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    combo2->clear();
    Combo3->clear();
    gestioni_elencate_.clear();

    condominio_elencato_.clear();
    contrassegno_elencato_ = 0.0;

    QString codice;
    Leggi(arch_condo, 1, 1, descrizione, rec_condo, &codice);
    const int16_t trovato = stato_archivi;
    Errore_archivi(5, kArchivioCondominio, 1294);
    if (trovato == 0) {
        condominio_elencato_ = codice;
        contrassegno_elencato_ = rec_condo.contrassegno;
        // Every period whose record can be read; a period archive without its
        // record is damaged and cannot be worked on, so it is not offered.
        // A period another user broke is listed with what is wrong with it.
        for (GestioneNellaCartella& g : GestioniCartella(codice).Elencate(codice)) {
            if (g.in_piedi && !g.letta)
                continue;
            if (g.in_piedi)
                rec_ges = g.record;
            combo2->addItem(Voce_gestione(g));
            Combo3->addItem(g.codice);
            gestioni_elencate_.push_back(std::move(g));
        }
    }
    // The last period that can be used; the last of all when none can.
    int scelta = combo2->count() - 1;
    for (int i = scelta; i >= 0; --i)
        if (gestioni_elencate_[static_cast<std::size_t>(i)].in_piedi) {
            scelta = i;
            break;
        }
    combo2->setCurrentIndex(scelta);
    QApplication::restoreOverrideCursor();
    // A description that names no condominium any more (another
    // workstation deleted or renamed it since the list was read) leaves
    // the list: the list shows the registry as it is now.
    if (trovato == vmx::kNotFound)
        CondominioNonPiuElencato();
}

void SCELTA::NessunaGestioneDaUsare()
{
    int scelta = QDialog::Rejected;
    {
        PRIMOAVVIO offerta(
            QStringLiteral("Nessuna gestione della cartella dei dati si può usare ora: quelle elencate non sono "
                           "complete, perché un altro utente o un altro programma ne ha eliminato, spostato o "
                           "sostituito qualche archivio.\n\n"
                           "Per continuare a lavorare, registrare un nuovo condominio, oppure ripristinare un backup "
                           "(della gestione incompleta, o di tutti gli archivi). Scelta la nuova gestione, quella "
                           "incompleta si può eliminare con \"Cancellazione archivi\" (menu Varie).\n\n"
                           "Chiudendo questa finestra si torna alla scelta del condominio e della gestione."),
            this);
        scelta = offerta.exec();
    }
    if (scelta == PRIMOAVVIO::NuovoCondominio)
        MostraFinestra(QStringLiteral("APRICONDO"), Apertura::Modale);
    else if (scelta == PRIMOAVVIO::RipristinoBackup)
        MostraFinestra(QStringLiteral("BACK2"), Apertura::Modale);
    else
        return;
    // The condominiums as the registry holds them now: one that was not
    // listed before (the one just registered) is chosen.
    QStringList prima;
    for (int i = 0; i < combo1->count(); ++i)
        prima << combo1->itemText(i);
    const QString scelto = combo1->currentText();
    ElencaCondomini();
    int nuovo = combo1->findText(scelto);
    for (int i = 0; i < combo1->count(); ++i)
        if (!prima.contains(combo1->itemText(i))) {
            nuovo = i;
            break;
        }
    combo2->clear();
    Combo3->clear();
    gestioni_elencate_.clear();
    combo1->setCurrentIndex(nuovo);
    combo1->setFocus(Qt::OtherFocusReason);
}

void SCELTA::command1_Click()
{
    if (combo1->currentText().isEmpty() || combo2->currentText().isEmpty())
        return;

    // The condominium whose periods are listed: its description must still
    // name it. Deleted, renamed or replaced by another workstation since,
    // it is not opened, and the list shows the registry as it is now.
    QString condominio;
    const int16_t trovato = Leggi(arch_condo, 1, 1, combo1->currentText(), rec_condo, &condominio);
    if (trovato != 0 || condominio != condominio_elencato_ || rec_condo.contrassegno != contrassegno_elencato_) {
        Messaggio(QStringLiteral("Archivi azienda non aperti"), 48, QStringLiteral("Errore"));
        if (trovato == 0 || trovato == vmx::kNotFound)
            CondominioNonPiuElencato();
        return;
    }
    const QString gestione = Combo3->itemText(combo2->currentIndex());

    // The period as the list offered it may have gone since (deleted, moved
    // or replaced by another workstation or user): only a period that
    // still stands is opened, and nothing of what is left at its names.
    // Its periods are then listed again as they stand, the last one
    // chosen, and the focus waits in the list of periods (in that of the
    // condominiums when none is left).
    const GestioniCartella ora(condominio);
    const std::vector<GestioneNellaCartella> presenti = ora.Elencate(condominio);
    const auto presente = std::find_if(presenti.begin(), presenti.end(),
                                       [&gestione](const GestioneNellaCartella& g) { return g.codice == gestione; });
    // A period another user broke (as listed, or since): why it cannot be
    // used and what to do, its entry shown as it is now.
    if (presente != presenti.end() && !presente->in_piedi) {
        SituazioneIncompleta situazione;
        situazione.altra = AltraGestioneDaScegliere(condominio, gestione);
        situazione.unica = ora.SolaElencata(condominio, gestione);
        Messaggio(Testo_gestione_non_usabile(condominio, combo1->currentText(), *presente, situazione), 48,
                  QStringLiteral("Errore"));
        combo1_Click();
        const int indice = Combo3->findText(gestione);
        if (indice >= 0)
            combo2->setCurrentIndex(indice);
        combo2->setFocus(Qt::OtherFocusReason);
        if (!situazione.altra)
            NessunaGestioneDaUsare();
        return;
    }
    int32_t arch = 0;
    if (presente == presenti.end() || !presente->letta
        || ApriArchivio(NomeArchivio(QStringLiteral("ges"), condominio, gestione), arch) != 0) {
        Messaggio(QStringLiteral("Archivi non aperti"), 48, QStringLiteral("Errore"));
        combo1_Click();
        (combo2->count() > 0 ? combo2 : combo1)->setFocus(Qt::OtherFocusReason);
        return;
    }
    ChiudiArchivio(arch);

    codice_condominio = condominio;
    codice_gestione = gestione;

    Apri_ges();
    Leggi(arch_ges, 0, 1, QStringLiteral("1"), rec_ges);
    Errore_archivi(5, kArchivioGestione, 85);
    Chiudi_ges();

    gestione_euro = static_cast<int16_t>(std::nearbyint(rec_ges.importi_euro));
    inizio_gestione = QString::fromStdString(rec_ges.data_inizio);
    fine_gestione = QString::fromStdString(rec_ges.data_fine);

    // The choice in the main window; the split of tables between buildings
    // only for a supercondominium.
    if (MDIForm1* principale = FinestraPrincipale()) {
        principale->Label4()->setText(QString::fromStdString(rec_condo.descrizione) + QStringLiteral(" - ")
                                      + QString::fromStdString(rec_ges.descrizione));
        principale->AbilitaVoceMenu(QStringLiteral("mc"), QStringLiteral("c4"), rec_condo.supercondominio != 0);
    }

    // The period's counters stay open until the next choice or the exit.
    if (arch_pr != 0) {
        ChiudiArchivio(arch_pr);
        arch_pr = 0;
    }
    ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice_condominio, codice_gestione), arch_pr);
    Errore_archivi(2, kArchivioProgressivi, 10);

    if (!rec_condo.password.empty()) {
        PASS prompt(QString::fromStdString(rec_condo.password), this);
        if (prompt.exec() != QDialog::Accepted)
            return; // the program has been ended from the prompt
    }

    // The program's version stamped into the period.
    recw_pr.testo = kVersioneProgramma.toStdString();
    Scrivi(arch_pr, QStringLiteral("versione"), recw_pr, 0);
    recw_pr.testo.clear();

    accept();

    // The period as chosen is what this workstation knows of it: a
    // consolidated one is told now, and takes registrations.
    GestioneScelta(rec_ges.consolidata == 1.0);
    if (rec_ges.consolidata == 1.0) {
        Beep();
        Messaggio(QStringLiteral("La gestione è stata consolidata"), 64, QStringLiteral("ATTENZIONE"));
    }

    Apri_param();
    Leggi(arch_param, 0, 1, QStringLiteral("1"), rec_param);
    Errore_archivi(5, kArchivioParametri, 1316);
    Chiudi_param();

    // (The choice closed, and the box of a consolidated period answered,
    // the main window has taken the keyboard back, as after every modal
    // window.)
    Mostra_notizia_upgrade();
}

void SCELTA::closeEvent(QCloseEvent* event)
{
    // The close box: the program ends at once.
    event->accept();
    Fine_programma();
}

void Mostra_SCELTA()
{
    SCELTA scelta(Finestra_principale());
    scelta.exec();
}

} // namespace zp
