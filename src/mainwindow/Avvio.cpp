#include "mainwindow/Avvio.h"
#include "condominium/CreaCondominio.h"
#include "mainwindow/PRIMOAVVIO.h"

#include "platform/widgets/RegoleTastiera.h"
#include "shell/Dimensioni.h"

#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"

#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/PASSW.h"
#include "mainwindow/SCELTA.h"
#include "mainwindow/SUGGER9.h"
#include "mainwindow/Splash.h"
#include "mainwindow/Uscita.h"
#include "platform/Aggiornamenti.h"
#include "platform/PagineGrandi.h"
#include "platform/PermessiCartella.h"
#include "platform/FileSpeciali.h"
#include "platform/ScritturaFile.h"
#include "platform/Stampanti.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/ErroreArchivi.h"
#include "storage/FileRR.h"
#include "storage/Messaggio.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/ParametriApplica.h"
#include "storage/QRB1.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

namespace zp {

namespace {

std::function<void(int)> fine_programma_sostitutiva;
QString cartella_programma_avvio;
QString file_guida_avvio;

// The folder with "/" at the end.
QString Con_separatore_finale(const QString& cartella)
{
    return cartella.endsWith(u'/') ? cartella : cartella + u'/';
}

QString Senza_separatore_finale(QString cartella)
{
    while (cartella.size() > 1 && cartella.endsWith(u'/'))
        cartella.chop(1);
    return cartella;
}

// The windows of the start-up that the command table opens: the choice of
// the period, and the change of the password in the registry record of the
// condominium in use.
void Registra_finestre_avvio()
{
    RegistraFinestra(QStringLiteral("SCELTA"), InUso::Nessuno, [] { return new SCELTA; });
    RegistraFinestra(QStringLiteral("PASSW"), InUso::Condominio, [] { return new PASSW; });
}

// What the appearance settings change in the main window, at start-up and
// whenever the settings are saved.
void Aspetto_finestra_principale(const Parametri& p)
{
    MDIForm1* principale = FinestraPrincipale();
    if (principale == nullptr)
        return;
    principale->XPPanel3()->setVisible(p.mostra_barra_stato == 1);

    if (p.usa_immagine_sfondo == 1)
        principale->ImpostaSfumaturaArea(principale->Picture1()->pixmap());
    else
        principale->ImpostaColoreArea(Colore_da_valore(p.colore_sfondo));
}

// The closing steps of the exit work on what the start-up opened and read.
void Collega_uscita_avvio()
{
    CollegamentiUscita collegamenti;
    collegamenti.chiudiArchivi = [] {
        ChiudiArchivio(arch_condo);
        Errore_archivi(3, kArchivioCondominio, 85);
        if (arch_pr != 0) {
            ChiudiArchivio(arch_pr);
            Errore_archivi(3, kArchivioProgressivi, 89);
        }
    };
    ImpostaCollegamentiUscita(std::move(collegamenti));
}

} // namespace

// --- Ending the program -----------------------------------------------------------

void Fine_programma(int codice)
{
    if (fine_programma_sostitutiva) {
        fine_programma_sostitutiva(codice);
        return;
    }
    std::exit(codice);
}

void Imposta_fine_programma(std::function<void(int)> fine)
{
    fine_programma_sostitutiva = std::move(fine);
}

// --- The start-up sequence ----------------------------------------------------------

QString Nome_versione_windows(int32_t piattaforma, int32_t maggiore, int32_t minore)
{
    if (piattaforma == 1) {
        if (minore == 0)
            return QStringLiteral("Windows 95");
        if (minore == 10)
            return QStringLiteral("Windows 98");
        return QString();
    }
    if (piattaforma == 2) {
        switch (maggiore) {
        case 3: return QStringLiteral("Windows NT 3.51");
        case 4: return QStringLiteral("Windows NT 4.0");
        case 5: return QStringLiteral("Windows 2000");
        case 6: return QStringLiteral("Vista");
        default: return QString();
        }
    }
    return QStringLiteral("Failed");
}

QString Versione_windows()
{
    // The systems the program runs on today belong to the NT 6.x family as
    // far as the version query tells.
    return Nome_versione_windows(2, 6, 2);
}

QString Cartella_dati_da_rr(const QString& cartella_programma)
{
    const QString programma = Con_separatore_finale(cartella_programma);
    // Something else than a plain file at the name (a named pipe, a socket,
    // a folder, a link) is told and read as no file.
    QString errore;
    const QString cartella = CartellaDatiRR(programma + QStringLiteral("rr"), &errore);
    if (!errore.isEmpty())
        Messaggio(errore + QStringLiteral(" I dati sono cercati nella cartella del programma."), 48,
                  QStringLiteral("Attenzione"));
    return cartella.isEmpty() ? programma : cartella;
}

void Imposta_date()
{
    const QDate oggi = Oggi();
    const QString anno = QStringLiteral("%1").arg(oggi.year(), 4, 10, QLatin1Char('0'));
    data_oggi = oggi.toString(QStringLiteral("dd/MM/yyyy"));
    maschera_data = QStringLiteral("__/__/") + anno;
    inizio_anno = QStringLiteral("01/01/") + anno;
}

QString File_guida()
{
    return file_guida_avvio;
}

namespace {

// The initial archives' files, which the first start makes.
QStringList File_iniziali()
{
    QStringList file;
    for (const char* archivio : {"condo", "param", "gg", "modulo"})
        for (const char* estensione : {".ISM", ".ISD", ".ISF"})
            file << QLatin1String(archivio) + QLatin1String(estensione);
    return file;
}

// Primo_avvio, with the files named `esclusi` counted as absent.
bool Primo_avvio_senza(const QString& cartella_programma, const QString& cartella, const QStringList& esclusi)
{
    const QDir dati(cartella);
    if (!dati.exists())
        return false;
    if (dati != QDir(cartella_programma)) {
        // A folder named by "rr" starts the program's data only when it is
        // empty (a new shared folder of the office): one that holds anything
        // else is somebody's folder, or a share that lost its archives.
        // The few files of the program's own that the start makes before
        // the registry (its lock files, log, identity) leave it empty.
        static const QStringList propri = {QString::fromLatin1(vmx::kFileAmbitiOperazioni),
                                           QString::fromLatin1(vmx::kFileGestioni),
                                           QString::fromLatin1(vmx::kFileRegistroOperazioni),
                                           QStringLiteral("zeplano-vmx.id")};
        const QStringList voci =
            dati.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& voce : voci)
            if (!propri.contains(voce) && !esclusi.contains(voce))
                return false;
        return true;
    }
    // Every archive of the store keeps its records in a file ".ISM"; the
    // registry's is there on every start but the first, and answers without
    // listing a folder of thousands of archives.
    if (!esclusi.contains(QStringLiteral("condo.ISM")) && QFileInfo::exists(dati.filePath(QStringLiteral("condo.ISM"))))
        return false;
    const QStringList archivi = dati.entryList({QStringLiteral("*.ISM")}, QDir::Files | QDir::Hidden);
    return std::all_of(archivi.begin(), archivi.end(), [&](const QString& a) { return esclusi.contains(a); });
}

} // namespace

bool Primo_avvio(const QString& cartella_programma, const QString& cartella)
{
    return Primo_avvio_senza(cartella_programma, cartella, {});
}

QStringList File_iniziali_altrui(const QString& cartella_programma, const QString& cartella)
{
    // Looked for by their names, without listing a folder of thousands of
    // archives on every start.
    const QStringList iniziali = File_iniziali();
    QStringList altrui;
    for (const QString& nome : iniziali) {
        const QString percorso = QDir(cartella).filePath(nome);
        struct stat sb {};
        if (::lstat(QFile::encodeName(percorso).constData(), &sb) != 0)
            continue;
        // This user's file is the program's; anything else of his there (a
        // named pipe, a socket, a device, a folder) is not. A link is told
        // of with the others in the folder.
        if (sb.st_uid == ::geteuid() && (S_ISREG(sb.st_mode) || S_ISLNK(sb.st_mode)))
            continue;
        // Another user's: the program's own when this user may read and
        // write it and, for a database, it is an archive of the store.
        const QFileInfo file(percorso);
        const bool usabile = S_ISREG(sb.st_mode) && file.isReadable() && file.isWritable()
            && (!nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive)
                || vmx::VmxIsArchive(QFile::encodeName(percorso).toStdString()) == vmx::kOk);
        if (!usabile)
            altrui << nome;
    }
    // Only where the folder would be a fresh one without them.
    if (altrui.isEmpty() || !Primo_avvio_senza(cartella_programma, cartella, iniziali))
        return {};
    return altrui;
}

namespace {

// The command an interrupted operation was, as the user knows it, from the
// operation's name; empty for an operation the user need not hear of (the
// change of a condominium's data, written in one step, only held the
// descriptions). `consolidamento` receives the condominium and the period
// of a consolidation.
QString Comando_interrotto(const QString& nome, QStringList& consolidamento)
{
    const QStringList parti = nome.split(QLatin1Char('-'));
    auto condominio = [](const QString& codice) { return NomeCondominioOperazione(codice); };
    if (parti.size() == 3 && parti[0] == QLatin1String("apertura"))
        return QStringLiteral("l'apertura della gestione %1 del condominio %2").arg(parti[2], condominio(parti[1]));
    if (parti.size() == 3 && parti[0] == QLatin1String("cancellazione"))
        return QStringLiteral("la cancellazione della gestione %1 del condominio %2")
            .arg(parti[2], condominio(parti[1]));
    if (parti.size() == 2 && parti[0] == QLatin1String("condominio"))
        return QStringLiteral("la creazione o la duplicazione del condominio %1").arg(condominio(parti[1]));
    if (parti.size() == 4 && parti[0] == QLatin1String("consolidamento")) {
        consolidamento = {parti[1], parti[2]};
        return QStringLiteral("il consolidamento della gestione %1 del condominio %2")
            .arg(parti[2], condominio(parti[1]));
    }
    if (nome == QLatin1String("ripristino"))
        return QStringLiteral("il ripristino di una copia di backup");
    if (parti.size() >= 1 && parti[0] == QLatin1String("variazione"))
        return QString();
    return QStringLiteral("un comando su più archivi (\"%1\")").arg(nome);
}

// Whether the period's record carries the mark of its consolidation.
bool Gestione_consolidata_avvio(const QString& condominio, const QString& gestione)
{
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), condominio, gestione), h) != 0)
        return false;
    DatiGestione g{};
    const bool letto = Leggi(h, 0, 1, QStringLiteral("1"), g) == 0;
    ChiudiArchivio(h);
    return letto && g.consolidata == 1.0;
}

} // namespace

QString Testo_cartella_sticky(const QString& cartella)
{
    return QStringLiteral("La cartella dei dati \"%1\" ha il permesso speciale \"sticky\" (come la cartella "
                          "dei file temporanei): in essa ogni utente può eliminare o sostituire soltanto i "
                          "file creati da lui. Il programma, però, sostituisce gli archivi (con un ripristino, "
                          "l'apertura o la cancellazione di una gestione) e li crea in modo che tutti gli utenti "
                          "possano scriverli: in questa cartella gli archivi e i backup creati da un utente non "
                          "potrebbero essere scritti né sostituiti dagli altri, e quelle operazioni non "
                          "riuscirebbero. Far togliere alla cartella il permesso \"sticky\" (comando \"chmod -t\") "
                          "e darle invece un gruppo di cui fanno parte tutti gli utenti del programma, con i permessi "
                          "2770 (lettura e scrittura per il proprietario e per il gruppo, e i nuovi file nel gruppo "
                          "della cartella); poi riavviare il programma.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(cartella)));
}

bool Recupera_comandi_interrotti(const QString& cartella)
{
    using Esito = vmx::OperazioneRecuperata::Esito;
    AvvisoCartelleLasciate lasciate;
    const std::vector<vmx::OperazioneRecuperata> recuperate =
        vmx::VmxRecuperaOperazioniEsiti(QFile::encodeName(cartella).toStdString());
    QStringList fatti, rimasti;
    for (const vmx::OperazioneRecuperata& r : recuperate) {
        QStringList consolidamento;
        const QString comando = Comando_interrotto(QFile::decodeName(QByteArray::fromStdString(r.nome)), consolidamento);
        if (comando.isEmpty())
            continue;
        if (r.esito == Esito::Sospesa || r.esito == Esito::Bloccata) {
            rimasti << comando;
            continue;
        }
        // A consolidation's trace says only that it ran: its group of
        // writes is in the archives whole, or not at all.
        const bool completato =
            consolidamento.isEmpty() ? r.esito == Esito::Completata
                                     : Gestione_consolidata_avvio(consolidamento[0], consolidamento[1]);
        fatti << QStringLiteral("Comando interrotto: ") + comando +
                     (completato ? QStringLiteral(". Il comando è stato completato: gli archivi sono come al suo "
                                                  "termine.")
                                 : QStringLiteral(". Il comando è stato annullato: gli archivi sono come prima e il "
                                                  "comando deve essere eseguito di nuovo."));
    }
    // What another user left in the operations' folders, in the same message.
    const QString altrui = lasciate.Prendi();
    if (!rimasti.isEmpty()) {
        QApplication::restoreOverrideCursor();
        Messaggio(QStringLiteral("La cartella dei dati \"%1\" contiene un comando interrotto che non è stato "
                                 "possibile né completare né annullare: %2. Gli archivi potrebbero non essere "
                                 "coerenti e non vengono aperti. Verificare che da questa postazione si possa "
                                 "scrivere nella cartella dei dati (non in sola lettura) e avviare di nuovo il "
                                 "programma.")
                          .arg(QDir::toNativeSeparators(QDir::cleanPath(cartella)), rimasti.join(QStringLiteral("; "))) +
                      (altrui.isEmpty() ? QString() : QString(2, QChar(13)) + altrui),
                  16, QString());
        Fine_programma(1);
        return false;
    }
    if (!altrui.isEmpty())
        fatti << (fatti.isEmpty() ? altrui : QChar(13) + altrui);
    if (!fatti.isEmpty())
        Messaggio(fatti.join(QChar(13)), 48, QStringLiteral("Attenzione"));
    return true;
}

namespace {

// Something that is not a file (a named pipe, a socket, a device, a
// folder) at the name `nome` of an initial archive's file, at the first
// start.
QString Testo_non_file_iniziale(const QString& cartella, const QString& nome, Voce voce)
{
    return QStringLiteral("Al posto del file \"") + nome + QStringLiteral("\" della cartella dei dati \"") + cartella
        + QStringLiteral("\" c'è ") + DescrizioneVoce(voce) + QStringLiteral(": il programma non può usarl")
        + PronomeVoce(voce).right(1)
        + QStringLiteral(" come file, e finché è lì non può preparare i suoi archivi iniziali: il programma sarà "
                         "chiuso. Spostare altrove (o rinominare) ")
        + NomeVoce(voce) + QStringLiteral(" \"") + nome
        + QStringLiteral("\" e avviare di nuovo il programma: gli archivi iniziali saranno creati.");
}

// The initial archives made in the data folder, its own archives held
// alone meanwhile (a holds' file that cannot be used stops it before
// anything is made); false, with the user told in one message, when they
// could not be.
bool Prepara_archivi_iniziali_avvio()
{
    const QString cartella = QDir::toNativeSeparators(QDir::cleanPath(cartella_dati));
    vmx::TenutaGestioni tenuta;
    int16_t stato = tenuta.Prendi({QFile::encodeName(cartella_dati + QStringLiteral("condo")).toStdString()},
                                  "la preparazione degli archivi iniziali", vmx::kLockWaitMs);
    if (stato == 0 && PreparaArchiviIniziali(cartella_dati))
        return true;
    if (stato == 0)
        stato = stato_archivi;
    const QString spiegazione = Spiegazione_errore_disco();
    QApplication::restoreOverrideCursor();
    Messaggio(spiegazione.isEmpty()
                  ? QStringLiteral("Non è possibile preparare gli archivi iniziali nella cartella dei dati \"%1\" "
                                   "(%2): il programma sarà chiuso. Verificare che da questa postazione si "
                                   "possa scrivere nella cartella e avviare di nuovo il programma.")
                        .arg(cartella, Testo_stato(stato))
                  : spiegazione + QStringLiteral(" Senza gli archivi iniziali il programma sarà chiuso."),
              16, QString());
    Fine_programma(1);
    return false;
}

} // namespace

bool Apri_registro()
{
    // The initial archives the program brings go only into the program
    // folder on its first start, or into an empty folder named by "rr". A
    // data directory named elsewhere that holds something but lacks its
    // registry is not the data the administrator knows: filling it would
    // show an empty registry as if the data were lost.
    if (const QStringList altrui = File_iniziali_altrui(cartella_programma_avvio, cartella_dati); !altrui.isEmpty()) {
        // A first start but for files someone else put at the names of
        // the initial archives, or things that are no files: they are
        // named, and never opened nor written.
        const QString cartella = QDir::toNativeSeparators(QDir::cleanPath(cartella_dati));
        QStringList testi;
        for (const QString& nome : altrui) {
            struct stat sb {};
            const bool file = ::lstat(QFile::encodeName(QDir(cartella_dati).filePath(nome)).constData(), &sb) == 0
                && (S_ISREG(sb.st_mode) || S_ISLNK(sb.st_mode));
            testi << (file ? Testo_file_altrui(cartella, nome, true)
                           : Testo_non_file_iniziale(cartella, nome, VoceDaModo(sb.st_mode)));
        }
        QApplication::restoreOverrideCursor();
        Messaggio(testi.join(QChar(13)), 16, QString());
        Fine_programma(1);
        return false;
    }
    if (Primo_avvio(cartella_programma_avvio, cartella_dati) && !Prepara_archivi_iniziali_avvio())
        return false;
    Apri_condo();
    if (stato_archivi != 0) {
        QApplication::restoreOverrideCursor();
        Messaggio(QStringLiteral("Non è possibile proseguire con il programma. Nel caso di utilizzo del programma in "
                                 "rete verificare il percorso, inserito nei parametri, della directory di Zeplano sul "
                                 "server e verificare che sia stata effettuata la condivisione e che il disco rigido "
                                 "del server sia connesso alla rete."),
                  16, QString());
        Fine_programma(1);
        return false;
    }
    return true;
}

void Leggi_parametri_avvio()
{
    ApriArchivio(cartella_dati + QStringLiteral("param"), arch_param);
    Errore_archivi(2, kArchivioParametri, 109);
    Leggi(arch_param, 0, 1, QStringLiteral("1"), rec_param);
    Errore_archivi(5, kArchivioParametri, 110);
    ChiudiArchivio(arch_param);
    Errore_archivi(3, kArchivioParametri, 111);
}

void Applica_aspetto_avvio()
{
    Imposta_applica_aspetto(Aspetto_finestra_principale);
    Applica_aspetto(rec_param);
    // The background of the other windows follows the style read now; a
    // style chosen later in the settings takes effect at the next start.
    if (MDIForm1* principale = FinestraPrincipale()) {
        const int16_t stile = rec_param.stile_sfondo;
        QLabel* scelta = stile == 1 ? principale->Picture2()
                         : stile == 2 ? principale->Picture3()
                         : stile == 3 ? principale->Picture4()
                                      : nullptr;
        principale->PictureX()->setPixmap(scelta != nullptr ? scelta->pixmap() : QPixmap());
    }
}

void Imposta_valori_stampa()
{
    if (rec_param.riserva44 == 0)
        rec_param.riserva44 = 30;
    cambio_lire_euro = 1936.27;
    Applica_parametri_stampa(rec_param);
    static const char* const mesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    for (int m = 1; m <= 12; ++m)
        nomi_mesi[m] = QString::fromLatin1(mesi[m - 1]);
}

void Crea_cartelle()
{
    static const char* const cartelle[] = {"Temp", "Verbali", "ImmaginiModuli", "Lettere", "CU2015", "CU2015/Dati"};
    // None is made, or reached, through a link put in the data folder: the
    // links found are told, once.
    QStringList rifiutate;
    for (const char* nome : cartelle) {
        const QString cartella = cartella_dati + QString::fromLatin1(nome);
        if (!CreaCartella(cartella) && !CollegamentoNelPercorso(cartella).isEmpty())
            rifiutate << TestoCollegamentoRifiutato(CollegamentoNelPercorso(cartella));
    }
    rifiutate.removeDuplicates();
    if (!rifiutate.isEmpty())
        Messaggio(rifiutate.join(QChar(13)), 48, QStringLiteral("Attenzione"));
}

bool Controllo_stampante()
{
    if (!Stampante_collegata()) {
        QApplication::restoreOverrideCursor();
        Messaggio(QStringLiteral("Stampante non collegata. Il programma richiede che una stampante sia collegata "
                                 "(anche solo virtualmente). Il programma sarà chiuso."),
                  16, QString());
        Fine_programma(1);
        return false;
    }
    // Only the two names that matter are asked about, not the whole list.
    const bool trovato = Carattere_stampante(carattere_stampa);
    const bool courier = Carattere_stampante(QStringLiteral("Courier New"));
    if (!trovato && courier)
        carattere_stampa = QStringLiteral("Courier New");
    if (!trovato && !courier)
        Messaggio(QStringLiteral("Prima di effettuare una stampa selezionare il carattere di stampa"), 64,
                  QStringLiteral("ATTENZIONE"));
    QApplication::restoreOverrideCursor();
    return true;
}

void Controllo_aggiornamenti(const QString& cartella_programma)
{
    const QString cartella = Senza_separatore_finale(cartella_programma);
    if (DorvaneLiveUpdateEx(0, 0, kCodiceProdottoAggiornamenti, kTitoloApplicazione, cartella) != 1)
        return;
    if (Messaggio(QStringLiteral("E' disponibile un aggiornamento del programma. Scaricare l'aggiornamento? (Se si "
                                 "sceglie di scaricare l'aggiornamento si deve chiudere il programma)"),
                  36, QString())
        == 6)
        DorvaneLiveUpdateEx(QCoreApplication::applicationPid(), -1, kCodiceProdottoAggiornamenti, kTitoloApplicazione, cartella);
}

bool Carica_MDIForm1(const QString& cartella_programma)
{
    cartella_programma_avvio = Con_separatore_finale(cartella_programma);

    // Menu bar and pop-up menus are built by the main window itself, under
    // the program's keyboard rules and style (in place already when the
    // program's main made them).
    InstallaRegoleTastiera();
    if (FinestraPrincipale() == nullptr)
        new MDIForm1;
    Registra_finestre_avvio();

    versione_windows = Versione_windows();
    cartella_dati = Cartella_dati_da_rr(cartella_programma_avvio);
    // The journals of the archives name their files relative to the data
    // folder, so that workstations mounting it under other paths recover
    // each other's interrupted writes.
    vmx::VmxSharedFolder(QDir::toNativeSeparators(cartella_dati).toStdString());
    // An operation on many archives that a crash interrupted (the opening of
    // a period, the creation, duplication or deletion of a condominium, a
    // restore) is completed or undone before any archive is opened; each
    // one is written in the data folder's log.
    if (!Recupera_comandi_interrotti(cartella_dati))
        return false;
    // Files of the program that someone replaced with symbolic links are
    // never opened; the user is told which they are.
    const std::vector<std::string> collegamenti =
        vmx::VmxCollegamenti(QFile::encodeName(cartella_dati).toStdString());
    if (!collegamenti.empty()) {
        QStringList nomi;
        for (const std::string& n : collegamenti)
            nomi << QFile::decodeName(QByteArray::fromStdString(n));
        Messaggio(Testo_collegamenti(QDir::toNativeSeparators(QDir::cleanPath(cartella_dati)), nomi), 48,
                  QStringLiteral("Attenzione"));
    }

    // A data folder where no user may replace another's files cannot be
    // shared: told now, once, rather than by the failures it brings later.
    if (CartellaSticky(QFile::encodeName(Senza_separatore_finale(cartella_dati)).toStdString()))
        Messaggio(Testo_cartella_sticky(cartella_dati), 48, QStringLiteral("Attenzione"));

    QApplication::setOverrideCursor(Qt::WaitCursor);
    Imposta_date();
    file_guida_avvio = cartella_programma_avvio
                 + (versione_windows == QLatin1String("Vista") ? QStringLiteral("condo.chm")
                                                                 : QStringLiteral("condo.hlp"));

    if (!Apri_registro())
        return false;
    Leggi_parametri_avvio();
    Collega_uscita_avvio();
    Applica_aspetto_avvio();
    Imposta_valori_stampa();
    Crea_cartelle();
    if (!Controllo_stampante())
        return false;
    utente = QStringLiteral("amministratore");
    Controllo_aggiornamenti(cartella_programma_avvio);
    return true;
}

void Prepara_applicazione()
{
    QApplication::setApplicationName(QStringLiteral("Zeplano"));
    QApplication::setApplicationVersion(kVersioneProgramma);
    QApplication::setQuitOnLastWindowClosed(false);
    Carica_traduzioni_qt();
}

bool Carica_traduzioni_qt()
{
    static QTranslator* traduzioni = nullptr;
    if (traduzioni != nullptr)
        return true;
    auto* caricate = new QTranslator(QCoreApplication::instance());
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    const QStringList cartelle = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  QStringLiteral("/usr/share/qt6/translations")};
    for (const QString& cartella : cartelle) {
        // "qt_it" gathers the translations of every Qt module installed.
        if (caricate->load(italiano, QStringLiteral("qt"), QStringLiteral("_"), cartella)
            || caricate->load(italiano, QStringLiteral("qtbase"), QStringLiteral("_"), cartella)) {
            QCoreApplication::installTranslator(caricate);
            traduzioni = caricate;
            return true;
        }
    }
    delete caricate;
    return false;
}

namespace {

// The description of the first live condominium of the registry, in code
// order; empty when there is none.
QString Primo_condominio_vivo()
{
    if (arch_condo == 0 || Inizio(arch_condo, 0) != 0)
        return QString();
    DatiCondominio letto;
    while (LeggiSuccessivo(arch_condo, 0, letto) == 0)
        if (letto.attivo == 1 && !letto.descrizione.empty())
            return QString::fromStdString(letto.descrizione);
    return QString();
}

} // namespace

bool Condominio_registrato()
{
    return !Primo_condominio_vivo().isEmpty();
}

bool Primo_condominio()
{
    if (Condominio_registrato())
        return true;
    // The question comes back after the new-condominium window or the
    // restore closed with no condominium registered; closing it ends the
    // program.
    for (;;) {
        int scelta = QDialog::Rejected;
        {
            PRIMOAVVIO domanda(Finestra_principale());
            scelta = domanda.exec();
        }
        if (scelta == PRIMOAVVIO::NuovoCondominio) {
            MostraFinestra(QStringLiteral("APRICONDO"), Apertura::Modale);
        } else if (scelta == PRIMOAVVIO::RipristinoBackup) {
            MostraFinestra(QStringLiteral("BACK2"), Apertura::Modale);
            // The settings of the restored folder, as a start reads them.
            if (Condominio_registrato()) {
                Leggi_parametri_avvio();
                Applica_aspetto_avvio();
                Imposta_valori_stampa();
            }
        } else {
            Fine_programma(0);
            return false;
        }
        const QString primo = Primo_condominio_vivo();
        if (primo.isEmpty())
            continue;
        // The first condominium registered is the one the choice preselects.
        // Something else than a plain file at its name is left as it is: the
        // choice of the condominium says so.
        const QString www = cartella_dati + QStringLiteral("www");
        QString nome;
        QString errore;
        QString non_letto;
        if ((!LeggiPrimoValore(www, nome, &non_letto) || nome.isEmpty()) && non_letto.isEmpty() &&
            !ScriviFileIntero(www, Riga_ultimo_condominio(primo), &errore) && NomeRifiutato(www))
            Messaggio(TestoFileNonScritto(www, errore), 48, QStringLiteral("Attenzione"));
        return true;
    }
}

bool Avvia_lavoro()
{
    if (MDIForm1* principale = FinestraPrincipale())
        principale->showMaximized();

    if (!Primo_condominio())
        return false;

    MostraFinestra(QStringLiteral("SCELTA"), Apertura::Modale);

    if (rec_param.agenda_avvio == 1) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        MostraFinestra(QStringLiteral("AGENDA"), Apertura::NonModale);
        QApplication::restoreOverrideCursor();
    }
    return true;
}

int Main(int argc, char** argv)
{
    PoliticaMemoria();
    QApplication app(argc, argv);
    // Whenever the program waits for the user, no archive stays held by a
    // scan of the store.
    if (QAbstractEventDispatcher* eventi = QAbstractEventDispatcher::instance())
        QObject::connect(eventi, &QAbstractEventDispatcher::aboutToBlock, [] { vmx::VmxScanPause(); });
    InstallaRegoleTastiera();
    Imposta_caratteri_programma();
    Prepara_applicazione();

    QPointer<Splash> splash = new Splash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    if (!Carica_MDIForm1(QCoreApplication::applicationDirPath()))
        return 1;

    FinestraPrincipale()->showMaximized();
    delete splash.data();

    if (!Avvia_lavoro())
        return 0;
    return app.exec();
}

// --- Shared by the start-up's windows -------------------------------------------

QWidget* Finestra_principale()
{
    return FinestraPrincipale();
}

void Centra_sullo_schermo(QWidget& finestra)
{
    // Now, and again when it is first shown, at its final size: that place
    // is the one kept, whatever place the window's opening gave it.
    Colloca_al_centro(&finestra, 2);
    Colloca_al_centro_all_apertura(&finestra, 2);
}

int Twips_in_pixel(int twips)
{
    QScreen* schermo = QGuiApplication::primaryScreen();
    const double dpi = schermo ? schermo->logicalDotsPerInchX() : 96.0;
    return qRound(twips * dpi / 1440.0);
}

void Posiziona_twips(QWidget& controllo, int left, int top, int width, int height)
{
    controllo.setGeometry(Twips_in_pixel(left), Twips_in_pixel(top), Twips_in_pixel(width), Twips_in_pixel(height));
}

} // namespace zp
