#include "storage/ArchiviDaLeggere.h"

#include "platform/FileSpeciali.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/GestioniCartella.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace zp {

namespace {

const char* const kEstensioni[] = {".ISM", ".ISD", ".ISF"};

std::string Codifica(const QString& s)
{
    return QFile::encodeName(s).toStdString();
}

// What one archive is found to be.
ArchivioNonLeggibile Guardato(const QString& archivio, LetturaArchivi lettura, bool propri)
{
    using G = ArchivioNonLeggibile::Guasto;
    ArchivioNonLeggibile a;
    a.archivio = archivio;
    auto guasto = [&a](G g, const QString& file) {
        a.guasto = g;
        a.file = file;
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
            return guasto(G::Manca, QDir(cartella).filePath(suo));
        // What writes into it writes only into the program's own database.
        if (propri && trovato != suo && qstrcmp(e, ".ISM") == 0)
            return guasto(G::NonDelProgramma, QDir(cartella).filePath(trovato));
        const QString percorso = QDir(cartella).filePath(trovato);
        // Looked at without following a link, never opened when it is no
        // plain file (a named pipe would be waited on).
        if (VoceAlNome(Codifica(percorso)) != Voce::File)
            return guasto(G::NonFile, percorso);
        trovati << trovato;
    }
    if (const QString negato = PrimoNonLeggibile(cartella, trovati); !negato.isEmpty())
        return guasto(G::LetturaNegata, QDir(cartella).filePath(negato));

    const QString database = QDir(cartella).filePath(trovati.front());
    // To be written: as the system checks an open by this process.
    if (propri && ::faccessat(AT_FDCWD, Codifica(database).c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM))
        return guasto(G::ScritturaNegata, database);
    std::string risposta = "ok", layout;
    int chiave = 0, flags = 0;
    const int16_t stato = lettura == LetturaArchivi::Intera
                              ? vmx::VmxCheck(Codifica(database), risposta, chiave, flags, layout)
                              : vmx::VmxDescription(Codifica(database), chiave, flags, layout);
    if (stato == vmx::kBusy)
        return guasto(G::InUso, database);
    if (stato == vmx::kMissing)
        return guasto(G::Manca, QDir(cartella).filePath(base + QStringLiteral(".ISM")));
    if (stato != 0 || risposta != "ok")
        return guasto(G::Danneggiato, database);
    // An archive of the store of another kind (another record, another
    // key) at its name is no archive of this one.
    NomeDiArchivio letto;
    if (LeggiNomeArchivio(base + QStringLiteral(".ISM"), &letto) && letto.voce &&
        (chiave != letto.voce->lunghezza_chiave || layout != letto.voce->layout))
        return guasto(G::Danneggiato, database);
    return a;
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

} // namespace

ArchivioNonLeggibile PrimoArchivioNonLeggibile(const QStringList& archivi, LetturaArchivi lettura, bool propri)
{
    for (const QString& archivio : archivi)
        if (ArchivioNonLeggibile a = Guardato(archivio, lettura, propri))
            return a;
    return {};
}

QString Testo_archivio_non_leggibile(const ArchivioNonLeggibile& a, const QString& esito)
{
    using G = ArchivioNonLeggibile::Guasto;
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
    const QString nome = QFileInfo(a.file).fileName();
    const QString programma = QFileInfo(a.archivio).fileName() + QStringLiteral(".ISM");
    // What is wrong, said as the refusals of a period not whole say it.
    vmx::VmxPeriodState stato;
    stato.file = Codifica(a.file);
    QString guasto, rimedio;
    switch (a.guasto) {
    case G::Manca:
        stato.fault = vmx::PeriodFault::Missing;
        guasto = Testo_gestione_incompleta(stato);
        rimedio = QStringLiteral("Rimettere il file al suo posto, oppure ripristinare ") + ripristino +
                  QLatin1Char(',');
        break;
    case G::NonFile:
        stato.fault = vmx::PeriodFault::NotAFile;
        guasto = Testo_gestione_incompleta(stato);
        rimedio = QStringLiteral("Far spostare altrove (o rinominare) quello che c'è al posto del file \"") + nome +
                  QStringLiteral("\" da chi ve l'ha messo, poi ripristinare ") + ripristino;
        break;
    case G::LetturaNegata:
        stato.fault = vmx::PeriodFault::NotReadable;
        guasto = Testo_gestione_incompleta(stato);
        rimedio = ConsiglioLetturaNegata();
        rimedio[0] = rimedio[0].toUpper();
        break;
    case G::ScritturaNegata:
        // "il file "..." (archivio "...")", as a missing one is named.
        stato.fault = vmx::PeriodFault::Missing;
        guasto = Testo_gestione_incompleta(stato).section(QLatin1Char(','), 0, 0).mid(6) + QStringLiteral(" è ") +
                 ProprietarioDelFile(a.file) + QStringLiteral(" e questo utente non ha il permesso di scriverlo");
        rimedio = ConsiglioLetturaNegata();
        rimedio[0] = rimedio[0].toUpper();
        break;
    case G::Danneggiato:
        stato.fault = vmx::PeriodFault::NotArchive;
        guasto = Testo_gestione_incompleta(stato);
        rimedio = QStringLiteral("Ripristinare ") + ripristino;
        break;
    case G::NonDelProgramma:
        stato.fault = vmx::PeriodFault::Missing;
        stato.file = Codifica(QFileInfo(a.archivio).absolutePath() + QLatin1Char('/') + programma);
        guasto = Testo_gestione_incompleta(stato).section(QLatin1Char(','), 0, 0) +
                 QStringLiteral(": al suo nome, scritto con altre lettere maiuscole o minuscole, c'è il file \"") +
                 nome +
                 QStringLiteral("\", che il programma non ha creato (una copia fatta a mano, o un file messo lì da "
                                "altri) e nel quale non scrive");
        rimedio = QStringLiteral("Dopo averne controllato il contenuto, spostare altrove (o rinominare) il file \"") +
                  nome + QStringLiteral("\", poi ripristinare ") + ripristino;
        break;
    case G::InUso:
        guasto = QStringLiteral("il file \"") + nome +
                 QStringLiteral("\" è in uso da un'altra postazione, che lo ha tenuto più a lungo di quanto il "
                                "programma attende");
        return esito + QStringLiteral(", e nessun dato è stato modificato: ") + dove + QLatin1Char(' ') + guasto +
               QStringLiteral(". Ripetere l'operazione quando l'altra postazione avrà terminato.");
    case G::Nessuno:
        return QString();
    }
    return esito + QStringLiteral(", e nessun dato è stato modificato: ") + dove + QLatin1Char(' ') + guasto +
           QStringLiteral(". ") + rimedio + QStringLiteral(" e ripetere l'operazione.");
}

} // namespace zp
