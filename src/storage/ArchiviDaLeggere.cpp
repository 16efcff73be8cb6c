#include "storage/ArchiviDaLeggere.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/GestioneNota.h"
#include "storage/GestioniCartella.h"
#include "storage/GestioniIncomplete.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiProgressivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace zp {

namespace {

using Guasto = ArchivioNonLeggibile::Guasto;

const char* const kEstensioni[] = {".ISM", ".ISD", ".ISF"};

std::string Codifica(const QString& s)
{
    return QFile::encodeName(s).toStdString();
}

// What one archive is found to be at its names.
ArchivioNonLeggibile Guardato(const QString& archivio, LetturaArchivi lettura, bool propri)
{
    ArchivioNonLeggibile a;
    a.archivio = archivio;
    auto guasto = [&a](Guasto g, const QString& file, uint32_t modo = 0) {
        a.guasto = g;
        a.file = file;
        a.modo = modo;
        return a;
    };
    const QFileInfo fi(archivio);
    const QString cartella = fi.absolutePath();
    const QString base = fi.fileName();
    // Its files as the store's listing of the folder gives them, in any
    // letter case: each one at the program's own name when it is there,
    // else the first in byte order.
    std::vector<std::string> nomi;
    vmx::VmxFolderNames(Codifica(cartella), Codifica(base) + ".is?", nomi);
    QStringList trovati;
    std::optional<DifettoGestione> non_leggibile;
    for (const char* e : kEstensioni) {
        const QString suo = base + QLatin1String(e);
        QString trovato;
        for (const std::string& n : nomi) {
            const QString f = QFile::decodeName(QByteArray::fromStdString(n));
            if (f.compare(suo, Qt::CaseInsensitive) != 0)
                continue;
            if (f == suo) {
                trovato = f;
                break;
            }
            if (trovato.isEmpty())
                trovato = f;
        }
        if (trovato.isEmpty())
            return guasto(Guasto::Manca, QDir(cartella).filePath(suo));
        // What writes into it writes only into the program's own database.
        if (propri && trovato != suo && qstrcmp(e, ".ISM") == 0)
            return guasto(Guasto::NonDelProgramma, QDir(cartella).filePath(trovato));
        // Looked at without following a link, never opened when it is no
        // plain file (a named pipe would be waited on).
        const std::optional<DifettoGestione> d = DifettoDelFile(cartella, trovato);
        if (d && d->tipo == DifettoGestione::Tipo::Manca)
            return guasto(Guasto::Manca, QDir(cartella).filePath(suo));
        if (d && d->tipo == DifettoGestione::Tipo::NonFile)
            return guasto(Guasto::NonFile, QDir(cartella).filePath(trovato), d->modo);
        if (d && !non_leggibile)
            non_leggibile = d;
        trovati << trovato;
    }
    if (non_leggibile)
        return guasto(Guasto::LetturaNegata, QDir(cartella).filePath(non_leggibile->file));

    const QString database = QDir(cartella).filePath(trovati.front());
    // To be written: as the system checks an open by this process.
    if (propri && ::faccessat(AT_FDCWD, Codifica(database).c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM))
        return guasto(Guasto::ScritturaNegata, database);
    std::string risposta = "ok", layout;
    int chiave = 0, flags = 0;
    const int16_t stato = lettura == LetturaArchivi::Intera
                              ? vmx::VmxCheck(Codifica(database), risposta, chiave, flags, layout)
                              : vmx::VmxDescription(Codifica(database), chiave, flags, layout);
    if (stato == vmx::kBusy)
        return guasto(Guasto::InUso, database);
    if (stato == vmx::kMissing)
        return guasto(Guasto::Manca, QDir(cartella).filePath(base + QStringLiteral(".ISM")));
    // Its own files sound, something that is no file at the name of one the
    // store keeps beside it (its journal) kept it from being read: that is
    // what stands in the way, not the archive.
    if (stato == vmx::kDiskError) {
        const vmx::VmxFailure f = vmx::VmxLastFailure();
        if (f.cause == vmx::VmxCause::NotAFile || f.cause == vmx::VmxCause::Link) {
            const QFileInfo accanto(QFile::decodeName(QByteArray::fromStdString(f.file)));
            if (QDir::cleanPath(accanto.absolutePath()) == QDir::cleanPath(cartella))
                if (const std::optional<DifettoGestione> d = DifettoDelFile(cartella, accanto.fileName());
                    d && d->tipo == DifettoGestione::Tipo::NonFile)
                    return guasto(Guasto::NonFile, accanto.absoluteFilePath(), d->modo);
        }
    }
    if (stato != 0 || risposta != "ok")
        return guasto(Guasto::Danneggiato, database);
    // An archive of the store of another kind (another record, another
    // key) at its name is no archive of this one.
    NomeDiArchivio letto;
    if (LeggiNomeArchivio(base + QStringLiteral(".ISM"), &letto) && letto.voce &&
        (chiave != letto.voce->lunghezza_chiave || layout != letto.voce->layout))
        return guasto(Guasto::Danneggiato, database);
    return a;
}

// What is noted of the archive `breve` of the current context whose open
// (`in_apertura`) or read failed with `stato`: the store's own words where
// it has them for a failure that is not the file's; otherwise what stands at
// its names now (never what a handle kept open on a file since replaced
// reads); otherwise the record that failed to read, or the system's state.
void NotaGuasto(const QString& breve, int16_t stato, bool in_apertura, ArchivioNonLeggibile& non_letto)
{
    const vmx::VmxFailure fallimento = vmx::VmxLastFailure();
    const QString archivio = NomeArchivio(breve);
    ArchivioNonLeggibile a;
    if (stato == vmx::kBusy || stato == vmx::kPathTooLong ||
        (stato == vmx::kMissing && fallimento.cause == vmx::VmxCause::Deleted)) {
        a.archivio = archivio;
        a.guasto = Guasto::Store;
    } else if (ArchivioNonLeggibile guardato = Guardato(archivio, LetturaArchivi::Apertura, false)) {
        a = guardato;
    } else {
        a.archivio = archivio;
        a.file = archivio + QStringLiteral(".ISM");
        vmx::VmxRestoreLastFailure(fallimento);
        if (stato == vmx::kDiskError && !Spiegazione_errore_disco().isEmpty())
            a.guasto = Guasto::Store;
        else if (stato == vmx::kMissing)
            a.guasto = Guasto::Manca;
        else if (stato != vmx::kDiskError && stato != vmx::kBadArgument)
            a.guasto = Guasto::Sistema;
        else
            a.guasto = in_apertura ? Guasto::Danneggiato : Guasto::DatiDanneggiati;
    }
    a.stato = stato;
    a.in_apertura = in_apertura;
    a.fallimento = fallimento;
    vmx::VmxRestoreLastFailure(fallimento);
    non_letto = a;
    stato_archivi = stato;
}

// The condominium `codice` as the message names it: its description from
// the open registry, and its code.
QString NomeCondominio(const QString& codice)
{
    DatiCondominio c{};
    const int16_t stato = stato_archivi;
    const bool letto = arch_condo != 0 && Leggi(arch_condo, 0, 1, codice, c) == 0;
    stato_archivi = stato;
    const QString descrizione = letto ? QString::fromStdString(c.descrizione).trimmed() : QString();
    return descrizione.isEmpty() ? QStringLiteral("con codice ") + codice
                                 : descrizione + QStringLiteral(" (codice ") + codice + QLatin1Char(')');
}

QString Maiuscola(QString testo)
{
    if (!testo.isEmpty())
        testo[0] = testo[0].toUpper();
    return testo;
}

// The store's own words for the failure `a` met: what stands at a file of
// the data folder that is not the archive's, the period held or deleted by
// another workstation.
QString ParoleDelloStore(const ArchivioNonLeggibile& a)
{
    vmx::VmxRestoreLastFailure(a.fallimento);
    if (const QString spiegazione = Spiegazione_errore_disco(); !spiegazione.isEmpty())
        return spiegazione;
    switch (a.fallimento.cause) {
    case vmx::VmxCause::Deleted: return Testo_archivio_eliminato();
    case vmx::VmxCause::Held:
    case vmx::VmxCause::Interrupted: return Testo_periodo_occupato();
    default: break;
    }
    return QStringLiteral("L'archivio non si può usare ora (") + Testo_stato(a.stato) + QStringLiteral(").");
}

} // namespace

ArchivioNonLeggibile PrimoArchivioNonLeggibile(const QStringList& archivi, LetturaArchivi lettura, bool propri)
{
    for (const QString& archivio : archivi)
        if (ArchivioNonLeggibile a = Guardato(archivio, lettura, propri))
            return a;
    return {};
}

bool ApriPerLeggere(const QString& breve, int32_t& handle, ArchivioNonLeggibile& non_letto)
{
    handle = 0;
    int32_t h = 0;
    const int16_t stato = ApriArchivio(NomeArchivio(breve), h);
    if (stato == 0) {
        handle = h;
        return true;
    }
    NotaGuasto(breve, stato, true, non_letto);
    return false;
}

void NotaLetturaFallita(const QString& breve, ArchivioNonLeggibile& non_letto)
{
    NotaGuasto(breve, stato_archivi != 0 ? stato_archivi : vmx::kDiskError, false, non_letto);
}

void NotaRecordMancante(const QString& breve, const QString& mancante, ArchivioNonLeggibile& non_letto)
{
    non_letto = ArchivioNonLeggibile{};
    non_letto.guasto = Guasto::RecordMancante;
    non_letto.archivio = NomeArchivio(breve);
    non_letto.file = non_letto.archivio + QStringLiteral(".ISM");
    non_letto.mancante = mancante;
    non_letto.stato = vmx::kNotFound;
}

bool ContatoreLeggibile(const QString& contatore, ArchivioNonLeggibile& non_letto)
{
    if (ArchivioNonLeggibile a = Guardato(NomeArchivio(QStringLiteral("pr")), LetturaArchivi::Apertura, true)) {
        a.stato = a.guasto == Guasto::Manca ? vmx::kMissing : a.guasto == Guasto::InUso ? vmx::kBusy : vmx::kDiskError;
        non_letto = a;
        stato_archivi = a.stato;
        return false;
    }
    DatiProgressivo p;
    const int16_t stato = Leggi(arch_pr, 0, 1, contatore, p);
    if (stato == 0 || stato == vmx::kNotFound) {
        stato_archivi = 0;
        return true;
    }
    NotaLetturaFallita(QStringLiteral("pr"), non_letto);
    return false;
}

QString Testo_archivio_non_leggibile(const ArchivioNonLeggibile& a, const QString& esito)
{
    if (!a)
        return QString();
    const QString prima = esito.isEmpty() ? QString() : esito + QLatin1Char(' ');
    if (a.guasto == Guasto::Store)
        return prima + ParoleDelloStore(a);

    NomeDiArchivio letto;
    LeggiNomeArchivio(QFileInfo(a.archivio).fileName() + QStringLiteral(".ISM"), &letto);
    QString dove, backup;
    if (!letto.gestione.isEmpty()) {
        const QString condominio = NomeCondominio(letto.condominio);
        dove = QStringLiteral("nella gestione ") + letto.gestione + QStringLiteral(" del condominio ") + condominio;
        backup = QStringLiteral("il backup della gestione ") + letto.gestione + QStringLiteral(" del condominio ") +
                 condominio;
    } else if (!letto.condominio.isEmpty()) {
        const QString condominio = NomeCondominio(letto.condominio);
        dove = QStringLiteral("nel condominio ") + condominio;
        backup = QStringLiteral("un backup del condominio ") + condominio;
    } else {
        dove = QStringLiteral("nella cartella dei dati");
        backup = QStringLiteral("un backup di tutti gli archivi");
    }
    const QString ripristino = backup + QStringLiteral(" con \"Ripristino archivi\" (menu Varie)");
    const QString cartella = QFileInfo(a.file).absolutePath();
    const QString nome = QFileInfo(a.file).fileName();
    const QString programma = QFileInfo(a.archivio).fileName() + QStringLiteral(".ISM");
    // What stands at its names, said as the faults of a period that does
    // not stand are said.
    DifettoGestione d;
    d.file = nome;
    d.modo = a.modo;
    auto difetto = [&](DifettoGestione::Tipo tipo) {
        d.tipo = tipo;
        return Testo_difetti_gestione({d}, cartella);
    };
    // "il file "..." (archivio "...")".
    const QString file = QStringLiteral("il file \"") + nome + QLatin1Char('"') + ArchivioDelFile(nome);
    QString guasto, rimedio;
    switch (a.guasto) {
    case Guasto::Manca:
        guasto = difetto(DifettoGestione::Tipo::Manca);
        rimedio = QStringLiteral("Rimettere il file al suo posto, oppure ripristinare ") + ripristino +
                  QLatin1Char(',');
        break;
    case Guasto::NonFile:
        guasto = difetto(DifettoGestione::Tipo::NonFile);
        // The step the others need first; a database's place then left
        // empty is filled by the backup (the store makes the other files
        // of an archive again).
        rimedio = Maiuscola(Testo_togliere_non_file({d}));
        if (nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
            rimedio += QStringLiteral(", poi ripristinare ") + ripristino;
        break;
    case Guasto::LetturaNegata:
        guasto = difetto(DifettoGestione::Tipo::NonLeggibile);
        rimedio = Maiuscola(ConsiglioLetturaNegata());
        break;
    case Guasto::ScritturaNegata:
        guasto = file + QStringLiteral(" è ") + ProprietarioDelFile(a.file) +
                 QStringLiteral(" e questo utente non ha il permesso di scriverlo");
        rimedio = Maiuscola(ConsiglioLetturaNegata());
        break;
    case Guasto::Danneggiato:
        guasto = difetto(DifettoGestione::Tipo::NonArchivio);
        rimedio = QStringLiteral("Ripristinare ") + ripristino;
        break;
    case Guasto::NonDelProgramma:
        d.file = programma;
        guasto = difetto(DifettoGestione::Tipo::Manca).section(QLatin1Char(','), 0, 0) +
                 QStringLiteral(": al suo nome, scritto con altre lettere maiuscole o minuscole, c'è il file \"") +
                 nome +
                 QStringLiteral("\", che il programma non ha creato (una copia fatta a mano, o un file messo lì da "
                                "altri) e nel quale non scrive");
        rimedio = QStringLiteral("Dopo averne controllato il contenuto, spostare altrove (o rinominare) il file \"") +
                  nome + QStringLiteral("\", poi ripristinare ") + ripristino;
        break;
    case Guasto::RecordMancante:
        guasto = file + QStringLiteral(" non contiene ") + a.mancante +
                 QStringLiteral(", che il programma vi ha registrato: l'archivio è stato svuotato o sostituito da un "
                                "altro utente o da un altro programma");
        rimedio = QStringLiteral("Ripristinare ") + ripristino;
        break;
    case Guasto::DatiDanneggiati:
        guasto = file + QStringLiteral(" contiene dati danneggiati, che non si possono leggere");
        rimedio = QStringLiteral("Ripristinare ") + ripristino;
        break;
    case Guasto::Sistema:
        // The system's state rather than the file's: it passes.
        guasto = file + QStringLiteral(" non si può leggere ora (") + Testo_stato(a.stato) + QLatin1Char(')');
        rimedio = QStringLiteral("Chiudere le finestre e i programmi che non servono");
        break;
    case Guasto::InUso:
        return prima + Maiuscola(dove) + QStringLiteral(" il file \"") + nome +
               QStringLiteral("\" è in uso da un'altra postazione, che lo ha tenuto più a lungo di quanto il "
                              "programma attende. Ripetere l'operazione quando l'altra postazione avrà terminato.");
    case Guasto::Store:
    case Guasto::Nessuno: break;
    }
    return prima + Maiuscola(dove) + QLatin1Char(' ') + guasto + QStringLiteral(". ") + rimedio +
           QStringLiteral(" e ripetere l'operazione.");
}

void Rifiuto_archivio_non_leggibile(const ArchivioNonLeggibile& a, const QString& esito)
{
    const int16_t stato = stato_archivi;
    NomeDiArchivio letto;
    LeggiNomeArchivio(QFileInfo(a.archivio).fileName() + QStringLiteral(".ISM"), &letto);
    const int16_t numero = static_cast<int16_t>(letto.voce ? letto.voce->numero : 0);
    const bool corrente = !letto.condominio.isEmpty() && letto.condominio == codice_condominio &&
                          (letto.gestione.isEmpty() || letto.gestione == codice_gestione);
    // The store's own words, in one message, as the archive reporter
    // says them: another workstation's command holding the period or an
    // archive kept in use, a path too long, an archive deleted on another
    // workstation.
    if (a.guasto == Guasto::Store && a.stato != vmx::kDiskError) {
        vmx::VmxRestoreLastFailure(a.fallimento);
        stato_archivi = a.stato;
        Errore_archivi(a.in_apertura ? 2 : 5, numero, 0);
        stato_archivi = stato;
        return;
    }
    // The period or condominium in use deleted on another workstation, or
    // no longer whole: what is wrong with it, as every command says it.
    if (a.stato != 0 && a.guasto != Guasto::RecordMancante && corrente && Rifiuto_in_uso_eliminato(numero)) {
        stato_archivi = stato;
        return;
    }
    Rifiuto_spiegato(Testo_archivio_non_leggibile(a, esito));
    stato_archivi = stato;
}

} // namespace zp
