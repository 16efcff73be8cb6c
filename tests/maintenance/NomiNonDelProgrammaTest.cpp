// Names the program never made, in the data folder or in a backup: only a
// period that stands as the program makes it (its archives plain files the
// store reads as its own) makes a condominium in a restore with the
// registry or keeps a code from a creation or a duplication; any other name
// is left as it is, never written, opened, chmodded or given files beside
// it. A backup's registry never leaves a condominium with no period in the
// choice, and the restore's one message says what it did.
#include "maintenance/RipristinoDiProva.h"
#include "maintenance/Ripristino.h"
#include "storage/GestioniCartella.h"
#include "storage/records/DatiGestione.h"
#include "support/CopiaCartella.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

// What stands at a name of the folder, looked at without following a link:
// its kind, mode, owner, size and, for a link, where it points.
std::string Aspetto(const QString& percorso)
{
    struct stat sb {};
    if (::lstat(QFile::encodeName(percorso).constData(), &sb) != 0)
        return "nothing";
    std::string a = std::to_string(sb.st_mode) + " uid " + std::to_string(sb.st_uid) + " size " +
                    std::to_string(sb.st_size);
    if (S_ISLNK(sb.st_mode))
        a += " -> " + QFile::symLinkTarget(percorso).toStdString();
    return a;
}

// The names of the folder that begin with `prefisso`.
QStringList NomiCheIniziano(const QString& cartella, const QString& prefisso)
{
    return QDir(cartella).entryList({prefisso + QLatin1Char('*')},
                                    QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                    QDir::Name);
}

// A data folder with "Aurora" (001, in use, period 01).
class NomiNonDelProgramma : public RipristinoDiProva {
protected:
    TempDir altrove; // files the planted links point to
    QString fuori = QString::fromStdString(altrove.path());

    // Aurora's files of period 01 (with `propri`, its own ones too) copied
    // under the code and period `prefisso` ("00203", or "002" for its own).
    void CopiaDiAurora(const QString& prefisso, bool propri)
    {
        ChiudiArchivio(arch_pr);
        for (const QString& f : QDir(dati).entryList({QStringLiteral("001*.IS?")}, QDir::Files)) {
            const bool del_periodo = f.startsWith(QLatin1String("00101"));
            if (!del_periodo && !propri)
                continue;
            ASSERT_TRUE(QFile::copy(dati + f, dati + prefisso.left(del_periodo ? 5 : 3) + f.mid(del_periodo ? 5 : 3)))
                << f.toStdString();
        }
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    }
};

// A name planted in the data folder, as a user or another program leaves
// it: `pianta` makes it (the path of the folder given).
struct NomePiantato {
    const char* nome;
    QString file; // its name in the folder
    std::function<void(const QString&)> pianta;
};

// Names of condominium 002's archives that are no period of the program:
// an empty file, a dangling link, a named pipe, a link to another user's
// file, a copy by hand of one archive alone (its mode 0640, no files beside
// it), a period 00, an empty lock file. None makes 002 a condominium in a
// restore with the registry, none keeps 002 from a creation or a
// duplication; each stays as it was (a named pipe is never waited on), no
// file is made beside it.
TEST_F(NomiNonDelProgramma, UnNomeCheNonEUnaGestioneNonFaUnCondominioENonTieneUnCodice)
{
    const QString tutto = Zip(QStringLiteral("tutto.zip"), SelezioneBackup(dati, QString(), QString(), true));
    const QString altrui = fuori + QStringLiteral("altrui.ISM");
    {
        QFile f(altrui);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("di un altro utente");
    }
    // Another user's, where the test may give it one.
    if (::geteuid() == 0)
        ASSERT_EQ(::chown(QFile::encodeName(altrui).constData(), 4321, 4321), 0);
    const QString ges_aurora = dati + QStringLiteral("00101ges.ISM");
    const std::vector<NomePiantato> piantati = {
        {"an empty file", QStringLiteral("00203ges.ISM"),
         [](const QString& p) { QFile f(p); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }},
        {"a dangling link", QStringLiteral("00203ges.ISM"),
         [&](const QString& p) { ASSERT_TRUE(QFile::link(fuori + QStringLiteral("manca.ISM"), p)); }},
        {"a named pipe", QStringLiteral("00203ges.ISM"),
         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0660), 0); }},
        {"a link to another user's file", QStringLiteral("00203ges.ISM"),
         [&](const QString& p) { ASSERT_TRUE(QFile::link(altrui, p)); }},
        {"a copy by hand of one archive alone", QStringLiteral("00203ges.ISM"),
         [&](const QString& p) {
             ChiudiArchivio(arch_pr);
             ASSERT_TRUE(QFile::copy(ges_aurora, p));
             ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
             ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0640), 0);
         }},
        {"period 00", QStringLiteral("00200ges.ISM"),
         [&](const QString& p) {
             ChiudiArchivio(arch_pr);
             ASSERT_TRUE(QFile::copy(ges_aurora, p));
             ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
         }},
        {"an empty lock file of period 00", QStringLiteral("00200mc.ISD"),
         [](const QString& p) { QFile f(p); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }},
        {"an empty lock file of period 03", QStringLiteral("00203mc.ISD"),
         [](const QString& p) { QFile f(p); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }},
    };

    TempDir modello;
    const QString cartella_modello = QString::fromStdString(modello.path());
    ChiudiArchiviDiProva();
    SvuotaECopia(dati, cartella_modello);
    // The folder as the model, what was planted gone (a link, a named
    // pipe: not every listing shows them).
    auto daccapo = [&](const QString& piantato) {
        ChiudiArchiviDiProva();
        ::unlink(QFile::encodeName(piantato).constData());
        SvuotaECopia(cartella_modello, dati);
        Apri_condo();
        Scegli(QStringLiteral("001"));
    };
    for (const NomePiantato& p : piantati) {
        SCOPED_TRACE(p.nome);
        const QString percorso = dati + p.file;

        // A restore of every archive, with the registry.
        daccapo(percorso);
        ASSERT_NO_FATAL_FAILURE(p.pianta(percorso));
        const std::string com_era = Aspetto(percorso);
        messaggi.azzera();
        DallaFinestra(tutto);
        EXPECT_EQ(messaggi.messaggi(),
                  (std::vector<MessaggioRegistrato>{{QStringLiteral("Ripristino effettuato"), 64, QString()}}));
        EXPECT_EQ(ElencoDellaScelta(), QStringList{QStringLiteral("Aurora")});
        EXPECT_FALSE(CondominioRegistrato(QStringLiteral("002")));
        EXPECT_EQ(Aspetto(percorso), com_era);
        EXPECT_EQ(NomiCheIniziano(dati, QStringLiteral("002")), QStringList{p.file});

        // A creation and a duplication take 002, and leave the name alone.
        for (const bool duplica : {false, true}) {
            SCOPED_TRACE(duplica ? "duplication" : "creation");
            daccapo(percorso);
            ASSERT_NO_FATAL_FAILURE(p.pianta(percorso));
            QString codice;
            if (duplica)
                ASSERT_EQ(DuplicaCondominio(QStringLiteral("Copia"), &codice), 0);
            else
                ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Nuovo")), &codice));
            EXPECT_EQ(codice, QStringLiteral("002"));
            ChiudiArchiviDiProva();
            EXPECT_EQ(Aspetto(percorso), com_era);
            for (const QString& n : NomiCheIniziano(dati, p.file.left(5)))
                EXPECT_EQ(n, p.file) << "made beside it";
            Apri_condo();
            Scegli(QStringLiteral("001"));
        }
        ChiudiArchiviDiProva();
        ::unlink(QFile::encodeName(percorso).constData());
        Apri_condo();
        Scegli(QStringLiteral("001"));
    }
}

// A period of 002 that stands as the program makes it (Aurora's archives
// copied whole under 00203, its period record carrying a mark of its own,
// as another condominium's would) is one: the restore with the registry
// keeps 002 in the choice, registered anew and told so, and a creation
// passes over its code. The same rule decides both.
TEST_F(NomiNonDelProgramma, UnaGestioneInPiediTieneIlCodiceComeNelRipristino)
{
    const QString tutto = Zip(QStringLiteral("tutto.zip"), SelezioneBackup(dati, QString(), QString(), true));
    ASSERT_NO_FATAL_FAILURE(CopiaDiAurora(QStringLiteral("00203"), true));
    {
        int32_t h = 0;
        DatiGestione g{};
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), QStringLiteral("002"), QStringLiteral("03")), h), 0);
        ASSERT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), g), 0);
        g.contrassegno = 0.625;
        ASSERT_EQ(Scrivi(h, QStringLiteral("1"), g, 2), 0);
        ChiudiArchivio(h);
    }
    EXPECT_TRUE(GestioneInPiedi(dati, QStringLiteral("002"), QStringLiteral("03")));
    TempDir modello;
    const QString cartella_modello = QString::fromStdString(modello.path());
    ChiudiArchiviDiProva();
    SvuotaECopia(dati, cartella_modello);
    Apri_condo();
    Scegli(QStringLiteral("001"));

    QString codice;
    ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Nuovo")), &codice));
    EXPECT_EQ(codice, QStringLiteral("003"));

    ChiudiArchiviDiProva();
    SvuotaECopia(cartella_modello, dati);
    Apri_condo();
    Scegli(QStringLiteral("001"));
    DallaFinestra(tutto);
    EXPECT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.testi().value(0).startsWith(
        QStringLiteral("Ripristino effettuato\r\rIl condominio 002 non era nell'elenco dei condomìni del backup, ma i "
                       "suoi archivi sono nella cartella dati: è stato registrato con la descrizione \"Condominio "
                       "002\".")))
        << messaggi.testi().value(0).toStdString();
    EXPECT_EQ(ElencoDellaScelta(), (QStringList{QStringLiteral("Aurora"), QStringLiteral("Condominio 002")}));
}

// A backup whose registry holds Borgo (002) live, without any archive of
// it, restored with the registry into a folder with none either: Borgo is
// not offered with no period; the one message says so.
TEST_F(NomiNonDelProgramma, UnCondominioDelRegistroDelBackupSenzaGestioniNonEOfferto)
{
    QString codice;
    ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Borgo")), &codice));
    ASSERT_EQ(codice, QStringLiteral("002"));
    QStringList senza_borgo;
    for (const QString& f : SelezioneBackup(dati, QString(), QString(), true))
        if (!QFileInfo(f).fileName().startsWith(QLatin1String("002")))
            senza_borgo << f;
    const QString zip = Zip(QStringLiteral("senza-borgo.zip"), senza_borgo);
    ASSERT_TRUE(CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty());

    DallaFinestra(zip);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Ripristino effettuato\r\rIl condominio 002 (\"Borgo\") è nell'elenco dei condomìni "
                                  "del backup, ma nessuna sua gestione è nel backup o nella cartella dati: non è più "
                                  "nell'elenco dei condomìni."),
                   64, QString()}}));
    EXPECT_EQ(ElencoDellaScelta(), QStringList{QStringLiteral("Aurora")});
    EXPECT_TRUE(CondominioCancellato(QStringLiteral("002")));
}

// "Alfa" made after a backup whose registry gives "Alfa" to Borgo: the
// restore with the registry keeps it, as "Alfa (2)", and says so.
TEST_F(NomiNonDelProgramma, UnCondominioRinominatoDalRipristinoLoDice)
{
    QString codice;
    ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Borgo")), &codice));
    DatiCondominio borgo = Registro(QStringLiteral("002"));
    borgo.descrizione = "Alfa";
    ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("002"), borgo, 2), 0);
    const QString tutto = Zip(QStringLiteral("tutto.zip"), SelezioneBackup(dati, QString(), QString(), true));
    borgo.descrizione = "Borgo";
    ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("002"), borgo, 2), 0);
    ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Alfa")), &codice));
    ASSERT_EQ(codice, QStringLiteral("003"));

    DallaFinestra(tutto);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Ripristino effettuato\r\rIl condominio 003 (\"Alfa\") non era nell'elenco dei "
                                  "condomìni del backup, ma i suoi archivi sono nella cartella dati: è rimasto "
                                  "nell'elenco con i dati che aveva prima del ripristino, ma con la descrizione "
                                  "\"Alfa (2)\", perché nell'elenco dei condomìni del backup \"Alfa\" è la "
                                  "descrizione di un altro condominio."),
                   64, QString()}}));
    EXPECT_EQ(ElencoDellaScelta(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Alfa (2)"), QStringLiteral("Aurora")}));
}

// The bytes of the files in the operations' folders of `cartella`.
qint64 ByteInAppoggio(const QString& cartella)
{
    qint64 byte = 0;
    for (const QString& op : QDir(cartella).entryList({QStringLiteral(".zpop-*")}, QDir::Dirs | QDir::Hidden)) {
        QDirIterator it(cartella + op, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            byte += it.fileInfo().size();
        }
    }
    return byte;
}

// Aurora's period backup with some entries made of zeros at archives'
// names (as a tool that fills a zip makes them): each is refused (an
// archive of the program by its name) or left out (another name) at its
// first bytes, never written out into the operation's folder, which stays
// far below one entry's size while the restore runs.
TEST_F(NomiNonDelProgramma, UnaVoceDiZeriSiRifiutaPrimaDiScriverla)
{
    constexpr qint64 kZeri = qint64(40) << 20;
    TempDir mano;
    const QString m = QString::fromStdString(mano.path());
    auto zeri = [&](const QString& nome) {
        const QString p = m + nome;
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(kZeri));
        return p;
    };
    const QStringList aurora = SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false);
    struct Caso {
        const char* nome;
        QString sostituito; // the entry made of zeros
        int esito;
    } casi[] = {
        {"its database", QStringLiteral("00101mc.ISM"), -7},
        {"its marker file", QStringLiteral("00101mc.ISF"), -7},
        {"its lock file", QStringLiteral("00101mc.ISD"), -7},
        {"a database of no archive", QStringLiteral("altro.ISM"), 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QStringList files;
        for (const QString& f : aurora)
            if (QFileInfo(f).fileName() != c.sostituito)
                files << f;
        files << zeri(c.sostituito);
        const QString zip = Zip(QStringLiteral("zeri.zip"), files, {files.back()});
        ChiudiArchiviDiProva();
        qint64 massimo = 0;
        QString errore;
        QStringList esclusi;
        const int esito = Ripristina(
            zip, dati, false, [&](int) { massimo = std::max(massimo, ByteInAppoggio(dati)); }, &errore, &esclusi);
        Apri_condo();
        Scegli(QStringLiteral("001"));
        EXPECT_EQ(esito, c.esito) << errore.toStdString();
        EXPECT_LT(massimo, kZeri / 8);
        if (c.esito != 0) {
            EXPECT_TRUE(errore.contains(QChar(13) + c.sostituito + QStringLiteral(" (condominio 001)") + QChar(13)))
                << errore.toStdString();
        } else {
            EXPECT_EQ(esclusi, QStringList{c.sostituito});
            EXPECT_FALSE(QFile::exists(dati + c.sostituito));
        }
        QFile::remove(zip);
    }
}

// Aurora's period backup holding its archive "ges" twice under one name
// (a zip put together by hand): refused in one message naming the entry
// and saying it is there twice, nothing of the folder changed.
TEST_F(NomiNonDelProgramma, UnaVoceDueVolteERifiutataNominandola)
{
    TempDir mano;
    const QString m = QString::fromStdString(mano.path());
    QStringList files = SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false);
    ChiudiArchivio(arch_pr);
    ASSERT_TRUE(QFile::copy(dati + QStringLiteral("00101ges.ISM"), m + QStringLiteral("00101ges.ISX")));
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    files << m + QStringLiteral("00101ges.ISX");
    const QString zip = Zip(QStringLiteral("doppio.zip"), files);
    // The second entry's name, in its headers, made the first's.
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray byte = f.readAll();
    f.close();
    ASSERT_EQ(byte.count("00101ges.ISX"), 2);
    byte.replace("00101ges.ISX", "00101ges.ISM");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(byte), byte.size());
    f.close();

    ChiudiArchiviDiProva();
    const auto prima = ImprontaFile(dati, [](const QString& n) { return n.endsWith(QLatin1String(".ISM")); });
    Apri_condo();
    Scegli(QStringLiteral("001"));
    DallaFinestra(zip, false);
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Il ripristino non è stato effettuato\rIl file di backup contiene due volte "
                                  "l'elemento 00101ges.ISM: non è un backup fatto dal programma e nessun file della "
                                  "cartella dati è stato cambiato. Ripristinare un backup fatto dal programma con "
                                  "\"Backup archivi\"."),
                   48, QString()}}));
    ChiudiArchiviDiProva();
    EXPECT_EQ(ImprontaFile(dati, [](const QString& n) { return n.endsWith(QLatin1String(".ISM")); }), prima);
    Apri_condo();
    Scegli(QStringLiteral("001"));
}

} // namespace
} // namespace zp::test
