#include "mainwindow/Uscita.h"

#include "condominium/CreaCondominio.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "platform/ScritturaFile.h"
#include "storage/records/DatiCondominio.h"
#include "storage/CodicePagina1252.h"
#include "storage/FileRR.h"
#include "storage/GestioneNota.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <exception>

namespace zp {

namespace {

CollegamentiUscita& Collegamenti()
{
    static CollegamentiUscita collegamenti;
    return collegamenti;
}

// A day/month/year date as the backup window writes it ("dd/mm/yyyy"; one
// digit for day or month is accepted too). Invalid when it is not a date.
QDate DataDaTesto(const QString& testo)
{
    return QDate::fromString(testo.trimmed(), QStringLiteral("d/M/yyyy"));
}

// Runs one step of a sequence whose failures are ignored.
template <typename F>
void IgnoraErrori(F&& passo)
{
    try {
        passo();
    } catch (...) {
    }
}

void Ingrandisci_finestra_principale()
{
    if (MDIForm1* principale = FinestraPrincipale()) {
        principale->showMaximized();
        QApplication::processEvents();
    }
}

// Starts the platform's calculator, if one is installed.
void Avvia_calcolatrice()
{
    static const char* const programmi[] = {
        "gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc",
    };
    for (const char* programma : programmi) {
        const QString percorso = QStandardPaths::findExecutable(QString::fromLatin1(programma));
        if (!percorso.isEmpty()) {
            QProcess::startDetached(percorso, {});
            return;
        }
    }
}

} // namespace

void Disponi_finestre()
{
    MDIForm1* principale = FinestraPrincipale();
    if (principale == nullptr)
        return;
    QMdiArea* area = principale->AreaFinestre();
    QMdiSubWindow* attiva = area->activeSubWindow();
    // Each window one title bar lower and to the right of the previous one,
    // keeping its size; the active window ends on top.
    const int passo = area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, area) + 4;
    int n = 0;
    QList<QMdiSubWindow*> finestre = area->subWindowList(QMdiArea::CreationOrder);
    if (attiva != nullptr && finestre.removeOne(attiva))
        finestre.append(attiva);
    for (QMdiSubWindow* cornice : finestre) {
        if (cornice->isHidden() || cornice->isMinimized() || cornice->isShaded())
            continue;
        if (cornice->isMaximized())
            cornice->showNormal();
        cornice->move(n * passo, n * passo);
        cornice->raise();
        ++n;
    }
    if (attiva != nullptr)
        area->setActiveSubWindow(attiva);
}

void ImpostaCollegamentiUscita(CollegamentiUscita collegamenti)
{
    Collegamenti() = std::move(collegamenti);
}

QString File_data_backup()
{
    return cartella_dati + codice_condominio + codice_gestione + QStringLiteral("BK.DAT");
}

QString File_ultimo_condominio()
{
    return cartella_dati + QStringLiteral("www");
}

QByteArray Riga_ultimo_condominio(const QString& descrizione)
{
    // The description unchanged, in the single-byte code page. A description
    // that holds a comma or begins with a blank is put in double quotes, so
    // that the next start reads it back whole as the file's first value.
    QByteArray riga = TestoCodicePagina1252(descrizione);
    if (riga.contains(',') || riga.startsWith(' ') || riga.startsWith('\t'))
        riga = '"' + riga + '"';
    riga.append("\r\n");
    return riga;
}

void Avviso_backup()
{
    backup_in_uscita = 0;
    // A condominium or a period in use that another workstation has deleted
    // meanwhile has nothing left to back up: no reminder. A condominium
    // whose record is free while files of its period are still in the
    // folder is not backed up either.
    if (InUsoEliminatoOra() != InUsoEliminato::Niente ||
        (!codice_condominio.isEmpty() && CondominioCancellato(codice_condominio)))
        return;

    QString valore;
    QDate dataBackup;
    const QDate oggi = DataDaTesto(data_oggi);
    // Something else than a plain file at its name (or a file that cannot
    // be read) is read as no date, and named in the question below.
    QString errore;
    if (LeggiPrimoValore(File_data_backup(), valore, &errore))
        dataBackup = DataDaTesto(valore);
    if (!errore.isEmpty() && !errore.endsWith(QLatin1Char('.')))
        errore += QLatin1Char('.');

    if (dataBackup.isValid() && oggi.isValid()) {
        // Days from the last backup to today; negative for a date to come.
        const qint64 giorni = dataBackup.daysTo(oggi);
        if (giorni >= rec_param.giorni_backup) {
            Ingrandisci_finestra_principale();
            if (Messaggio(QStringLiteral("L'ultimo backup degli archivi è stato effettuato il ") + valore
                              + QStringLiteral(". Effettuarlo ora?"),
                          36, QStringLiteral("Attenzione"))
                == 6) {
                backup_in_uscita = 1;
                MostraFinestra(QStringLiteral("BACK1"), Apertura::FinestraPropria);
            }
        }
        return;
    }

    // No backup recorded: the file is missing, empty or holds no date. One
    // whose date cannot be read says what stands there: a backup may have
    // been made, and only its date not noted.
    Ingrandisci_finestra_principale();
    if (Messaggio(errore.isEmpty() ? QStringLiteral("Il backup degli archivi non è stato mai effettuato.")
                                         + QStringLiteral(" Effettuarlo ora?")
                                   : errore
                                         + QStringLiteral(" La data dell'ultimo backup degli archivi non si può "
                                                          "leggere. Effettuare ora il backup?"),
                  36, QStringLiteral("Attenzione"))
        == 6) {
        backup_in_uscita = 1;
        MostraFinestra(QStringLiteral("BACK1"), Apertura::Modale);
    }
}

void Chiusura_programma()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (Collegamenti().chiudiArchivi)
            Collegamenti().chiudiArchivi();
        // The description as one line. The file is replaced only once the new content is fully written, so a failed
        // write keeps the earlier one (written in place when the folder
        // takes no new file). A failure is not told: the file only
        // preselects the condominium at the next start, which says so when
        // the file is missing. A link put in its place, or anything else
        // than a plain file, is never written through, and told.
        ScritturaFile file(File_ultimo_condominio());
        file.ScritturaSulPostoAmmessa();
        if (!(file.apri() && file.scrivi(Riga_ultimo_condominio(QString::fromStdString(rec_condo.descrizione))) &&
              file.concludi()) &&
            NomeRifiutato(File_ultimo_condominio()))
            Messaggio(TestoFileNonScritto(File_ultimo_condominio(), file.errore()), 48,
                      QStringLiteral("Attenzione"));
    } catch (...) {
        // A failure ends the closing steps; the exit goes on.
    }
    QApplication::restoreOverrideCursor();
}

bool Esci()
{
    contatore1 = Conta_finestre_visibili();
    if (contatore1 > 1) {
        Beep();
        if (Messaggio(QStringLiteral("Le finestre non risultano tutte chiuse. Terminare Zeplano"), 292, QString()) != 6)
            return false;
    }
    IgnoraErrori([] { Avviso_backup(); });
    if (backup_in_uscita == 1)
        return false;
    Chiusura_programma();
    if (Collegamenti().terminaProgramma)
        Collegamenti().terminaProgramma();
    else
        QCoreApplication::exit(0);
    return true;
}

void Button_Click(int16_t Index)
{
    IgnoraErrori([Index] {
        switch (Index) {
        case 0:
            Esci();
            break;
        case 1:
            Disponi_finestre();
            break;
        case 2: // as the menu's "Scelta condominio": rule, then SCELTA modally
            Esegui_comando(QStringLiteral("a1"));
            break;
        case 3:
            MostraFinestra(QStringLiteral("REGINC"), Apertura::NonModale);
            break;
        case 5:
            MostraFinestra(QStringLiteral("AGENDA"), Apertura::NonModale);
            break;
        case 6:
            MostraFinestra(QStringLiteral("REGSPE"), Apertura::NonModale);
            break;
        case 7:
            MostraFinestra(QStringLiteral("SITSCAD"), Apertura::NonModale);
            break;
        case 8:
            Avvia_calcolatrice();
            break;
        case 9: // as the menu's "Backup archivi": rule, then BACK1 modally
            Esegui_comando(QStringLiteral("v11"));
            break;
        case 20:
            MostraFinestra(QStringLiteral("VISPROP"), Apertura::NonModale);
            break;
        default:
            break;
        }
    });
}

void Label4_DblClick()
{
    Messaggio(QStringLiteral("Codice: ") + codice_condominio + QLatin1Char(' ') + codice_gestione, 64, QString());
}

} // namespace zp
