// The deletion of a period or a condominium, and the duplication of the
// condominium in use.
#include "maintenance/Manutenzione.h"

#include "condominium/CreaCondominio.h"
#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zp {

namespace cancellazione_interna {

QString NomeFileArchivio(const QString& nome, const char* estensione)
{
    const QFileInfo fi(nome);
    const QString dir = fi.absolutePath();
    const QString cercato = fi.fileName() + QLatin1Char('.') + QLatin1String(estensione);
    for (const QString& f : QDir(dir).entryList(QDir::Files))
        if (f.compare(cercato, Qt::CaseInsensitive) == 0)
            return QDir(dir).filePath(f);
    return QString();
}

void RimuoviArchivio(const QString& nome)
{
    for (const char* e : {"ISM", "ISD", "ISF"}) {
        const QString f = NomeFileArchivio(nome, e);
        if (!f.isEmpty())
            QFile::remove(f);
    }
}

} // namespace cancellazione_interna

using namespace cancellazione_interna;

bool CopiaArchivio(const QString& da, const QString& a)
{
    for (const char* e : {"ISM", "ISD", "ISF"}) {
        const QString sorgente = NomeFileArchivio(da, e);
        if (sorgente.isEmpty())
            return false;
        QString destinazione = NomeFileArchivio(a, e);
        if (destinazione.isEmpty())
            destinazione = a + QLatin1Char('.') + QLatin1String(e);
        // The store's journal of an archive replaced must not be played into it.
        QFile::remove(destinazione + QStringLiteral("-journal"));
        QFile::remove(QFile::decodeName(
            QByteArray::fromStdString(vmx::VmxJournalFile(QFile::encodeName(destinazione).toStdString()))));
        if (!CopiaFileCoerente(sorgente, destinazione))
            return false;
    }
    return true;
}

QStringList CancellaArchivi(const QString& condominio, const QString& gestione, bool ultima)
{
    QStringList non_cancellati;
    auto cancella = [&](const QString& nome) {
        const int16_t st = vmx::VmxKill(nome.toStdString());
        if (st != 0 && st != vmx::kMissing)
            non_cancellati << QFileInfo(nome).fileName();
    };
    for (const char* b : ArchiviGestioneDaCancellare())
        cancella(NomeArchivio(QLatin1String(b), condominio, gestione));
    if (!ultima)
        return non_cancellati;
    for (const char* b : ArchiviCondominioDaCancellare())
        cancella(NomeArchivio(QLatin1String(b), condominio, QString()));
    if (!non_cancellati.isEmpty())
        return non_cancellati;

    DatiCondominio libero{};
    libero.codice_usato = 1;
    libero.attivo = 0;
    Scrivi(arch_condo, condominio, libero, 2);
    Errore_archivi(4, kArchivioCondominio, 441);
    return non_cancellati;
}

int DuplicaCondominio(const QString& descrizione, QString* codice, QString* errore)
{
    const QString nuovo = CodiceLibero({codice_condominio});
    if (nuovo.isEmpty())
        return 1;

    std::vector<QString> copiati;
    auto annulla_copie = [&] {
        for (const QString& n : copiati)
            RimuoviArchivio(n);
    };
    {
        ArchiviChiusi chiusi(false);
        for (const char* b : ArchiviCondominioDaDuplicare()) {
            const QString a = NomeArchivio(QLatin1String(b), nuovo, QString());
            copiati.push_back(a);
            if (!CopiaArchivio(NomeArchivio(QLatin1String(b), codice_condominio, QString()), a)) {
                annulla_copie();
                if (errore)
                    *errore = QLatin1String(b);
                return 2;
            }
        }
        for (const char* b : ArchiviGestioneDaDuplicare()) {
            const QString a = NomeArchivio(QLatin1String(b), nuovo, QStringLiteral("01"));
            copiati.push_back(a);
            if (!CopiaArchivio(NomeArchivio(QLatin1String(b), codice_condominio, codice_gestione), a)) {
                annulla_copie();
                if (errore)
                    *errore = QLatin1String(b);
                return 2;
            }
        }
    }

    DatiCondominio r{};
    if (Leggi(arch_condo, 0, 1, codice_condominio, r) != 0) {
        Errore_archivi(5, kArchivioCondominio, 1309);
        annulla_copie();
        return 3;
    }
    rec_condo = r;
    r.descrizione = descrizione.trimmed().toStdString();
    r.codice_usato = 1;
    r.attivo = 1;
    if (Scrivi(arch_condo, nuovo, r, 0) != 0) {
        Errore_archivi(4, kArchivioCondominio, 773);
        annulla_copie();
        return 3;
    }
    if (codice)
        *codice = nuovo;
    return 0;
}

} // namespace zp
