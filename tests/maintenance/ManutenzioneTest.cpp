#include "maintenance/Manutenzione.h"
#include "maintenance/RegistroRipristino.h"
#include "platform/TestoErrore.h"

#include "platform/ScritturaFile.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxOperazione.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "support/LimiteFile.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <algorithm>
#include <functional>
#include <map>

namespace zp::test {
namespace {

void Scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Name -> hash of every file of the folder (sub-folders left out) but the
// files that operations lock by what they work on and that hold the periods.
std::map<QString, QByteArray> Impronta(const QString& cartella)
{
    std::map<QString, QByteArray> m;
    for (const QString& n : QDir(cartella).entryList(QDir::Files | QDir::Hidden))
        if (n != QLatin1String(vmx::kFileAmbitiOperazioni) && n != QLatin1String(vmx::kFileGestioni))
            m[n] = QCryptographicHash::hash(Leggi(QDir(cartella).filePath(n)), QCryptographicHash::Sha256);
    return m;
}

// The same without the registry's set-aside copy "tmpcondo.IS?", which a
// restore writes anew before it replaces anything.
std::map<QString, QByteArray> ImprontaSenzaCopiaRegistro(const QString& cartella)
{
    std::map<QString, QByteArray> m = Impronta(cartella);
    for (const char* n : {"tmpcondo.ISM", "tmpcondo.ISD", "tmpcondo.ISF"})
        m.erase(QLatin1String(n));
    return m;
}

QStringList Nomi(const QStringList& percorsi)
{
    QStringList n;
    for (const QString& p : percorsi)
        n << QFileInfo(p).fileName();
    return n;
}

// Runs python3 with a script; returns its standard output.
QString Python(const QString& script, int* esito = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
    p.waitForFinished(60000);
    if (esito)
        *esito = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The database file of a real archive of the store, made in `cartella`,
// whose one record holds `testo`: every archive of a folder differs. The
// archive of a short name of the program (`breve`) is made by the
// catalogue with its description, as the program makes it; another one
// (a name the program does not know) with a description of its own.
QByteArray ArchivioVero(const QString& cartella, const QByteArray& testo, const QString& breve = QString())
{
    const std::string nome = (cartella + QStringLiteral("vero")).toStdString();
    vmx::VmxKill(nome);
    const VoceCatalogo* voce = CercaCatalogo(breve);
    vmx::Layout forma;
    vmx::Record record{testo.toStdString()};
    if (voce) {
        if (CreaArchivio(QString::fromStdString(nome), breve) != 0 || !vmx::parseLayout(voce->layout, forma))
            return {};
        record = vmx::emptyRecord(forma);
        for (size_t i = record.size(); i-- > 0;)
            if (forma.types[i] == vmx::FieldType::Text) {
                record[i] = testo.toStdString();
                break;
            }
    } else if (vmx::VmxCreate(nome, 8, 0, 0, 0, "$") != 0) {
        return {};
    }
    int32_t h = 0;
    if (vmx::VmxOpen(nome, 0, 0, h) != 0) return {};
    const int16_t scritto = vmx::VmxPut(h, "1", record, 1);
    vmx::VmxClose(h);
    const QByteArray ism = scritto == 0 ? Leggi(cartella + QStringLiteral("vero.ISM")) : QByteArray();
    vmx::VmxKill(nome);
    return ism;
}

// The short name an archive's file name holds after its codes ("ges" of
// "00101ges.ISM").
QString BreveDelNome(const QString& nome)
{
    QString base = nome.left(nome.lastIndexOf(QLatin1Char('.')));
    while (!base.isEmpty() && base.at(0).isDigit())
        base.remove(0, 1);
    return base;
}

// How the store's marker file of an archive begins.
const QByteArray kMarcatore = QByteArrayLiteral("ZEPLANO VMX ARCHIVE 1\n");

class Manutenzione : public ::testing::Test {
protected:
    TempDir tmp;
    QString dati = QString::fromStdString(tmp.path()) + QStringLiteral("dati/");
    QString dest = QString::fromStdString(tmp.path()) + QStringLiteral("dest/");
    QString appoggio = QString::fromStdString(tmp.path()) + QStringLiteral("appoggio/");
    void SetUp() override
    {
        QDir().mkpath(dati);
        QDir().mkpath(dest);
        QDir().mkpath(appoggio);
        // Condominium 001 with periods 01 and 02, condominium 002, the
        // global archives, a store journal and files that are no archive.
        // The databases are archives of the store and the markers the
        // store's, each with its own content.
        for (const char* n :
             {"00101ges.ISM", "00101ges.ISD", "00101ges.ISF", "00101pp.ism", "00101BK.DAT", "00102ges.ISM",
              "001ted.ISM", "001tab.ISD", "001Kra.ISF", "001mra.ISM", "00201ges.ISM", "002ted.ISM", "condo.ISM",
              "condo.ISD", "condo.ISF", "param.ISM", "tmpcondo.ISM", "00101ges.ISM-journal", "00101note.txt",
              "001abcd.ISM", "www"}) {
            const QString nome = QLatin1String(n);
            const QByteArray testo = QByteArray(n) + QByteArray(3000, 'x');
            if (nome.endsWith(QLatin1String(".ISM"), Qt::CaseInsensitive))
                Scrivi(dati + nome, ArchivioVero(appoggio, testo, BreveDelNome(nome)));
            else if (nome.endsWith(QLatin1String(".ISF")))
                Scrivi(dati + nome, kMarcatore + testo);
            else
                Scrivi(dati + nome, testo);
        }
        // The other archives of each period and of its condominium, as
        // every backup of it holds them (their databases): a restore takes
        // a period whole.
        for (const QString& nome : ArchiviAggiunti()) {
            if (nome.endsWith(QLatin1String(".ISM")))
                Scrivi(dati + nome,
                       ArchivioVero(appoggio, nome.toLatin1() + QByteArray(3000, 'x'), BreveDelNome(nome)));
            else if (nome.endsWith(QLatin1String(".ISF")))
                Scrivi(dati + nome, kMarcatore + nome.toLatin1());
            else
                Scrivi(dati + nome, nome.toLatin1());
        }
    }

    // The files that make the periods above whole: the databases of every
    // archive of the periods and of their condominiums, and beside those of
    // the periods their lock and marker files, so that each period stands
    // as the program makes it.
    static QStringList ArchiviAggiunti()
    {
        QStringList basi;
        for (const char* gestione : {"01", "02"})
            basi << ArchiviGestioneIntera(QStringLiteral("001"), QLatin1String(gestione));
        basi << ArchiviGestioneIntera(QStringLiteral("002"), QStringLiteral("01"));
        basi.removeDuplicates();
        QStringList nomi;
        for (const QString& b : basi) {
            nomi << b + QStringLiteral(".ISM");
            if (b.at(3).isDigit())
                nomi << b + QStringLiteral(".ISD") << b + QStringLiteral(".ISF");
        }
        for (const char* c : {"00101ges.ISM", "00101ges.ISD", "00101ges.ISF", "00101pp.ISM", "00102ges.ISM",
                              "00201ges.ISM", "001ted.ISM", "002ted.ISM"})
            nomi.removeAll(QLatin1String(c)); // in the folder already
        return nomi;
    }
};

TEST_F(Manutenzione, SelezioneDiUnCondominioEGestioneEDiTuttaLaCartella)
{
    // With the databases that make the periods whole that `preso` takes, in
    // the order of their names.
    const auto con = [](QStringList nomi, const std::function<bool(const QString&)>& preso) {
        for (const QString& n : ArchiviAggiunti())
            if (preso(n))
                nomi << n;
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    };
    // Those of the period (its condominium's code and its own) and of its
    // condominium (its code and a three-letter short name).
    const auto di = [](const char* gestione) {
        return [g = QLatin1String(gestione)](const QString& n) {
            return n.startsWith(g) || (n.startsWith(g.left(3)) && n.size() == 10);
        };
    };
    EXPECT_EQ(Nomi(SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false)),
              con({"00101BK.DAT", "00101ges.ISD", "00101ges.ISF", "00101ges.ISM", "00101pp.ism", "001Kra.ISF",
                   "001mra.ISM", "001tab.ISD", "001ted.ISM"},
                  di("00101")));
    EXPECT_EQ(Nomi(SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("02"), false)),
              con({"00102ges.ISM", "001Kra.ISF", "001mra.ISM", "001tab.ISD", "001ted.ISM"}, di("00102")));
    // Of the whole folder, every archive file: those of no archive of the
    // program (the registry's set-aside copy, a short name the program does
    // not know) too, taken as they stand.
    EsitoSelezione esito;
    EXPECT_EQ(Nomi(SelezioneBackup(dati, QString(), QString(), true, &esito)),
              con({"00101ges.ISD", "00101ges.ISF", "00101ges.ISM", "00101pp.ism", "00102ges.ISM", "001Kra.ISF",
                   "001abcd.ISM", "001mra.ISM", "001tab.ISD", "001ted.ISM", "00201ges.ISM", "002ted.ISM",
                   "condo.ISD", "condo.ISF", "condo.ISM", "param.ISM", "tmpcondo.ISM"},
                  [](const QString&) { return true; }));
    EXPECT_EQ(Nomi(esito.come_sono), (QStringList{"001abcd.ISM", "tmpcondo.ISM"}));
}

TEST_F(Manutenzione, NomeEPercorsoDelFileDiBackup)
{
    EXPECT_EQ(PercorsoZip(QStringLiteral("/mnt/"), QStringLiteral("Backup A")), QStringLiteral("/mnt/Backup A.zip"));
    EXPECT_EQ(PercorsoZip(QStringLiteral("/mnt/x"), QStringLiteral("B")), QStringLiteral("/mnt/x/B.zip"));
    struct Caso {
        const char* nome;
        bool valido;
    };
    for (const Caso& c : {Caso{"Backup Rossi 2026", true}, Caso{"a\\b:c", true}, Caso{"a.zip", false},
                          Caso{"a\"b", false}, Caso{"a*", false}, Caso{"a?", false}, Caso{"a<", false},
                          Caso{"a>", false}, Caso{"a/b", false}, Caso{"a|b", false}})
        EXPECT_EQ(NomeBackupValido(QString::fromUtf8(c.nome)), c.valido) << c.nome;
}

TEST_F(Manutenzione, LoZipSiApreConAltriStrumentiEContieneIFileSenzaCartella)
{
    const QStringList files = SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false);
    std::vector<int> avanzamenti;
    const QString zip = PercorsoZip(dest, QStringLiteral("Backup"));
    ASSERT_EQ(ScriviZip(zip, files, [&](int p) { avanzamenti.push_back(p); }), 0);
    ASSERT_FALSE(avanzamenti.empty());
    EXPECT_EQ(avanzamenti.back(), 100);

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), zip});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();

    int esito = 1;
    const QString elenco = Python(QStringLiteral("import zipfile,sys\n"
                                                 "z=zipfile.ZipFile(sys.argv[0] if False else '%1')\n"
                                                 "assert z.testzip() is None\n"
                                                 "print(','.join(sorted(z.namelist())))")
                                      .arg(zip),
                                  &esito);
    EXPECT_EQ(esito, 0);
    EXPECT_EQ(elenco.split(QLatin1Char(',')), Nomi(files));
    // The contents are the files' own.
    const QString contenuto = Python(
        QStringLiteral("import zipfile,hashlib\nprint(hashlib.sha256(zipfile.ZipFile('%1').read('001ted.ISM')).hexdigest())")
            .arg(zip));
    EXPECT_EQ(contenuto, QString::fromLatin1(QCryptographicHash::hash(Leggi(dati + QStringLiteral("001ted.ISM")),
                                                                      QCryptographicHash::Sha256)
                                                 .toHex()));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dest).entryList(QDir::Files), QStringList{QStringLiteral("Backup.zip")});
}

TEST_F(Manutenzione, UnSecondoBackupSostituisceIlPrimoEUnoFallitoLoLasciaIntatto)
{
    const QString zip = PercorsoZip(dest, QStringLiteral("B"));
    ASSERT_EQ(ScriviZip(zip, {dati + QStringLiteral("001ted.ISM"), dati + QStringLiteral("001mra.ISM")}), 0);
    ASSERT_EQ(ScriviZip(zip, {dati + QStringLiteral("param.ISM")}), 0);
    EXPECT_EQ(Python(QStringLiteral("import zipfile\nprint(','.join(zipfile.ZipFile('%1').namelist()))").arg(zip)),
              QStringLiteral("param.ISM"));

    const QByteArray prima = Leggi(zip);
    QString errore;
    EXPECT_NE(ScriviZip(zip, {dati + QStringLiteral("condo.ISM"), dati + QStringLiteral("manca.ISM")}, {}, &errore), 0);
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(Leggi(zip), prima);
    EXPECT_EQ(QDir(dest).entryList(QDir::Files), QStringList{QStringLiteral("B.zip")});

    // A failure with no earlier zip leaves none.
    const QString nuovo = PercorsoZip(dest, QStringLiteral("Nuovo"));
    EXPECT_NE(ScriviZip(nuovo, {dati + QStringLiteral("manca.ISM")}), 0);
    EXPECT_FALSE(QFile::exists(nuovo));
}

TEST_F(Manutenzione, UnArchivioDelloStoreFiniscelNelloZipIntegro)
{
    cartella_dati = dati;
    const QString nome = dati + QStringLiteral("003ted");
    ASSERT_EQ(CreaArchivio(nome, QStringLiteral("ted")), 0);
    const QString zip = PercorsoZip(dest, QStringLiteral("S"));
    ASSERT_EQ(ScriviZip(zip, {nome + QStringLiteral(".ISM"), nome + QStringLiteral(".ISD"), nome + QStringLiteral(".ISF")}), 0);
    // The copy is a sound database.
    const QString verifica = Python(QStringLiteral("import zipfile,sqlite3,tempfile,os\n"
                                                   "d=tempfile.mkdtemp(); p=zipfile.ZipFile('%1').extract('003ted.ISM',d)\n"
                                                   "print(sqlite3.connect(p).execute('pragma integrity_check').fetchone()[0])")
                                        .arg(zip));
    EXPECT_EQ(verifica, QStringLiteral("ok"));
}

TEST_F(Manutenzione, VociAmmesseNelRipristino)
{
    struct Caso {
        const char* nome;
        bool ammessa;
    };
    for (const Caso& c :
         {Caso{"00101ges.ISM", true}, Caso{"001ted.isd", true}, Caso{"condo.ISF", true}, Caso{"00101BK.DAT", true},
          Caso{"00101bk.dat", true}, Caso{"../condo.ISM", false}, Caso{"/etc/condo.ISM", false},
          Caso{"C:condo.ISM", false}, Caso{"C:\\x\\condo.ISM", false}, Caso{"sub/condo.ISM", false},
          Caso{"..ISM", false}, Caso{"leggimi.txt", false}, Caso{"condo.ISM-journal", false}, Caso{"", false},
          Caso{"sub/", false}, Caso{".ISM", false}})
        EXPECT_EQ(VoceRipristinabile(QString::fromUtf8(c.nome)), c.ammessa) << c.nome;
}

// A zip with the given entries (name -> text), written by python.
QString ZipDi(const QString& percorso, const QStringList& nomi)
{
    QString py = QStringLiteral("import zipfile\nz=zipfile.ZipFile('%1','w')\n").arg(percorso);
    for (const QString& n : nomi)
        py += QStringLiteral("z.writestr(%1,'contenuto')\n").arg(QStringLiteral("'") + n + QStringLiteral("'"));
    py += QStringLiteral("z.close()\n");
    int esito = 1;
    Python(py, &esito);
    EXPECT_EQ(esito, 0);
    return percorso;
}

TEST_F(Manutenzione, UnoZipConVociNonAmmesseNonToccaNulla)
{
    const auto prima = Impronta(dati);
    for (const QStringList& voci :
         {QStringList{"00101ges.ISM", "../fuori.ISM"}, QStringList{"/tmp/assoluto.ISM"}, QStringList{"C:disco.ISM"},
          QStringList{"00101ges.ISM", "sotto/dentro.ISM"}, QStringList{"leggimi.txt"},
          QStringList{"condo.ISM", "CONDO.ism"}}) {
        const QString zip = ZipDi(dest + QStringLiteral("cattivo.zip"), voci);
        QString errore;
        EXPECT_NE(Ripristina(zip, dati, true, {}, &errore), 0) << voci.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(errore.isEmpty());
        auto dopo = Impronta(dati);
        dopo.erase(QStringLiteral("tmpcondo.ISD"));
        dopo.erase(QStringLiteral("tmpcondo.ISF"));
        auto atteso = prima;
        atteso.erase(QStringLiteral("tmpcondo.ISM"));
        dopo.erase(QStringLiteral("tmpcondo.ISM"));
        EXPECT_EQ(dopo, atteso);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(tmp.path()) + QStringLiteral("fuori.ISM")));
    }
    // Not a zip at all.
    Scrivi(dest + QStringLiteral("finto.zip"), "non sono uno zip");
    EXPECT_NE(Ripristina(dest + QStringLiteral("finto.zip"), dati, true), 0);
}

TEST_F(Manutenzione, IlRipristinoRiportaLaCartellaComEraAlBackup)
{
    const QString zip = PercorsoZip(dest, QStringLiteral("Tutto"));
    QStringList files = SelezioneBackup(dati, QString(), QString(), true);
    files.removeAll(dati + QStringLiteral("tmpcondo.ISM"));
    ASSERT_EQ(ScriviZip(zip, files), 0);
    const auto prima = Impronta(dati);

    // Files changed, removed, and one whose name differs in case.
    Scrivi(dati + QStringLiteral("00101ges.ISM"), "cambiato");
    QFile::remove(dati + QStringLiteral("001ted.ISM"));
    QFile::rename(dati + QStringLiteral("param.ISM"), dati + QStringLiteral("PARAM.ism"));
    Scrivi(dati + QStringLiteral("PARAM.ism"), "cambiato");
    Scrivi(dati + QStringLiteral("condo.ISM"), "registro nuovo");

    ASSERT_EQ(Ripristina(zip, dati, true), 0);
    auto dopo = Impronta(dati);
    // The one of different case was replaced under its own name.
    EXPECT_EQ(dopo.count(QStringLiteral("param.ISM")), 0u);
    dopo[QStringLiteral("param.ISM")] = dopo[QStringLiteral("PARAM.ism")];
    dopo.erase(QStringLiteral("PARAM.ism"));
    // The registry set aside before the restore.
    EXPECT_EQ(Leggi(dati + QStringLiteral("tmpcondo.ISM")), QByteArray("registro nuovo"));
    dopo.erase(QStringLiteral("tmpcondo.ISM"));
    dopo.erase(QStringLiteral("tmpcondo.ISD"));
    dopo.erase(QStringLiteral("tmpcondo.ISF"));
    auto atteso = prima;
    atteso.erase(QStringLiteral("tmpcondo.ISM"));
    // The old journal of a replaced archive went with it.
    atteso.erase(QStringLiteral("00101ges.ISM-journal"));
    // The backup's registry holds no condominium: those whose periods
    // stand in the folder are registered into it (its journal with it).
    for (const char* est : {"ISM", "ISD", "ISF"}) {
        dopo.erase(QStringLiteral("condo.") + QLatin1String(est));
        atteso.erase(QStringLiteral("condo.") + QLatin1String(est));
    }
    EXPECT_TRUE(CondominioAttivoNelRegistro(dati + QStringLiteral("condo"), QStringLiteral("001")));
    EXPECT_TRUE(CondominioAttivoNelRegistro(dati + QStringLiteral("condo"), QStringLiteral("002")));
    std::erase_if(dopo, [](const auto& v) { return v.first.startsWith(QLatin1String("condo.ISM-journal")); });
    EXPECT_EQ(dopo, atteso);
    // No staging folder is left.
    EXPECT_TRUE(QDir(dati).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Manutenzione, UnRipristinoNonScriveAttraversoIlFileDelleOperazioniFattoCollegamento)
{
    // The file the operations lock made a symbolic link to a file outside
    // the folder, or to one that does not exist: the restore (which holds
    // the whole folder) is refused naming it, the file it points to is not
    // written (nor made), the folder stays as it was; the link gone, the
    // restore goes.
    const QString zip = PercorsoZip(dest, QStringLiteral("Tutto"));
    QStringList files = SelezioneBackup(dati, QString(), QString(), true);
    files.removeAll(dati + QStringLiteral("tmpcondo.ISM"));
    ASSERT_EQ(ScriviZip(zip, files), 0);
    const QString lck = dati + QStringLiteral("zeplano-operazioni.lck");
    const QString esterno = QString::fromStdString(tmp.path()) + QStringLiteral("esterno");
    const QByteArray suo(600, 'x');
    for (const bool pendente : {false, true}) {
        SCOPED_TRACE(pendente ? "pointing nowhere" : "pointing to a file outside");
        QFile::remove(lck);
        QFile::remove(esterno);
        if (!pendente)
            Scrivi(esterno, suo);
        ASSERT_TRUE(QFile::link(esterno, lck));
        Scrivi(dati + QStringLiteral("00101ges.ISM"), "cambiato");
        const auto prima = Impronta(dati);
        QString errore;
        EXPECT_NE(Ripristina(zip, dati, true, {}, &errore), 0);
        EXPECT_TRUE(errore.contains(QStringLiteral("\"zeplano-operazioni.lck\""))) << errore.toStdString();
        EXPECT_TRUE(errore.contains(QStringLiteral("collegamento simbolico"))) << errore.toStdString();
        if (pendente)
            EXPECT_FALSE(QFileInfo::exists(esterno));
        else
            EXPECT_EQ(Leggi(esterno), suo);
        auto dopo = Impronta(dati);
        for (const char* n : {"tmpcondo.ISM", "tmpcondo.ISD", "tmpcondo.ISF"}) {
            dopo.erase(QString::fromLatin1(n));
        }
        auto atteso = prima;
        for (const char* n : {"tmpcondo.ISM", "tmpcondo.ISD", "tmpcondo.ISF"})
            atteso.erase(QString::fromLatin1(n));
        EXPECT_EQ(dopo, atteso);
        QFile::remove(lck);
        EXPECT_EQ(Ripristina(zip, dati, true), 0);
        EXPECT_NE(Leggi(dati + QStringLiteral("00101ges.ISM")), QByteArray("cambiato"));
    }
}

TEST_F(Manutenzione, SenzaRegistroIlRegistroRestaQuelloDiPrima)
{
    const QString zip = PercorsoZip(dest, QStringLiteral("Tutto"));
    ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, QString(), QString(), true)), 0);
    const QByteArray al_backup = Leggi(dati + QStringLiteral("00201ges.ISM"));
    Scrivi(dati + QStringLiteral("condo.ISM"), "registro nuovo");
    Scrivi(dati + QStringLiteral("00201ges.ISM"), "cambiato");
    ASSERT_EQ(Ripristina(zip, dati, false), 0);
    EXPECT_EQ(Leggi(dati + QStringLiteral("condo.ISM")), QByteArray("registro nuovo"));
    EXPECT_EQ(Leggi(dati + QStringLiteral("tmpcondo.ISM")), QByteArray("registro nuovo"));
    EXPECT_EQ(Leggi(dati + QStringLiteral("00201ges.ISM")), al_backup);
}

TEST_F(Manutenzione, UnoZipDanneggiatoNonCambiaLaCartella)
{
    const QString zip = PercorsoZip(dest, QStringLiteral("Rotto"));
    ASSERT_EQ(ScriviZip(zip, {dati + QStringLiteral("001ted.ISM"), dati + QStringLiteral("001mra.ISM")}), 0);
    // One byte of the second entry's data changed: its checksum fails.
    QByteArray z = Leggi(zip);
    const int locale2 = z.indexOf("PK\x03\x04", 4);
    ASSERT_GT(locale2, 0);
    const int dati2 = locale2 + 30 + 10 + 4; // header, name "001mra.ISM", a few bytes in
    z[dati2] = static_cast<char>(z[dati2] ^ 0x55);
    Scrivi(zip, z);
    Scrivi(dati + QStringLiteral("001ted.ISM"), "cambiato");
    auto prima = ImprontaSenzaCopiaRegistro(dati);
    EXPECT_NE(Ripristina(zip, dati, true), 0);
    auto dopo = ImprontaSenzaCopiaRegistro(dati);
    // Only the registry's set-aside copy is written anew.
    EXPECT_EQ(dopo, prima);
    EXPECT_TRUE(QDir(dati).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Manutenzione, FileDellaDataDiBackup)
{
    const QString f = FileDataBackup(dati, QStringLiteral("001"), QStringLiteral("01"));
    EXPECT_EQ(f, dati + QStringLiteral("00101BK.DAT"));
    ASSERT_TRUE(ScriviDataBackup(f, QStringLiteral("12/12/2026")));
    EXPECT_EQ(Leggi(f), QByteArray("12/12/2026\r\n"));
    ASSERT_TRUE(ScriviDataBackup(f, QStringLiteral("01/02/2027")));
    EXPECT_EQ(Leggi(f), QByteArray("01/02/2027\r\n"));

    // A write cut short (a full disk) keeps the date before, with the reason.
    QString errore;
    bool scritto = true;
    {
        LimiteFile limite(5);
        ASSERT_TRUE(limite.ok());
        scritto = ScriviDataBackup(f, QStringLiteral("03/04/2028"), &errore);
    }
    EXPECT_FALSE(scritto);
    EXPECT_EQ(errore, TestoErroreSistema(EFBIG));
    EXPECT_EQ(Leggi(f), QByteArray("01/02/2027\r\n"));
}

// A copy over an archive cut short (a full disk) leaves the archive it was
// to replace as it was and names the file and the reason.
TEST_F(Manutenzione, UnaCopiaInterrottaLasciaIlFileDiPrima)
{
    const QString da = dati + QStringLiteral("grande.ISD");
    const QString a = dati + QStringLiteral("001tab.ISD");
    Scrivi(da, QByteArray(200000, 'g'));
    const auto prima = Impronta(dati);
    QString errore;
    bool copiato = true;
    {
        LimiteFile limite(100000);
        ASSERT_TRUE(limite.ok());
        copiato = CopiaFileCoerente(da, a, &errore);
    }
    EXPECT_FALSE(copiato);
    EXPECT_EQ(errore, QStringLiteral("Impossibile scrivere il file ") + a + QChar(13) +
                          TestoErroreSistema(EFBIG));
    EXPECT_EQ(Impronta(dati), prima);
    // Without the limit the same copy is made.
    ASSERT_TRUE(CopiaFileCoerente(da, a));
    EXPECT_EQ(Leggi(a), QByteArray(200000, 'g'));
}

// A restore whose writing is cut short (a full disk, after the check of the
// space passed) changes nothing of the data folder: whether an entry of the
// zip or the registry's safety copy (made once every entry is extracted and
// checked) cannot be written, the error says "DISCO PIENO", names the file
// and says that nothing was changed.
TEST_F(Manutenzione, UnRipristinoInterrottoNonCambiaLaCartella)
{
    const QString zip = PercorsoZip(dest, QStringLiteral("Grande"));
    // The backup of period 01, its archive "ges" first.
    QStringList files = SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false);
    files.removeAll(dati + QStringLiteral("00101ges.ISM"));
    files.prepend(dati + QStringLiteral("00101ges.ISM"));
    ASSERT_EQ(ScriviZip(zip, files), 0);
    for (const QString& f : files)
        ASSERT_LT(Leggi(f).size(), 100000) << f.toStdString();
    Scrivi(dati + QStringLiteral("00101ges.ISM"), "cambiato");
    Scrivi(dati + QStringLiteral("001ted.ISM"), "cambiato");
    Scrivi(dati + QStringLiteral("condo.ISM"), QByteArray(200000, 'r'));
    struct Caso {
        rlim_t limite;
        const char* file; // the one that could not be written
    };
    for (const Caso& c : {Caso{10, "00101ges.ISM"}, Caso{100000, "tmpcondo.ISM"}}) {
        SCOPED_TRACE(c.file);
        Scrivi(dati + QStringLiteral("tmpcondo.ISM"), "copia di ieri");
        auto prima = ImprontaSenzaCopiaRegistro(dati);
        QString errore;
        int esito = 0;
        {
            LimiteFile limite(c.limite);
            ASSERT_TRUE(limite.ok());
            esito = Ripristina(zip, dati, true, {}, &errore);
        }
        EXPECT_NE(esito, 0);
        EXPECT_EQ(errore, QStringLiteral("DISCO PIENO: lo spazio sul disco della cartella dati è finito durante il "
                                         "ripristino (scrivendo \"%1\"). Nessun file della cartella dati è stato "
                                         "cambiato: liberare spazio e ripetere l'operazione.")
                              .arg(QLatin1String(c.file)));
        auto dopo = ImprontaSenzaCopiaRegistro(dati);
        EXPECT_EQ(Leggi(dati + QStringLiteral("tmpcondo.ISM")), QByteArray("copia di ieri"));
        EXPECT_EQ(dopo, prima);
        EXPECT_TRUE(QDir(dati).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }
}

// A symbolic link in the place of the registry's safety copy (pointing out
// of the data folder, or nowhere): the restore stops before anything is
// replaced, nothing is written where the link points and the link stays.
TEST_F(Manutenzione, UnCollegamentoAlPostoDellaCopiaDelRegistroFermaIlRipristino)
{
    const QString zip = PercorsoZip(dest, QStringLiteral("Tutto"));
    ASSERT_EQ(ScriviZip(zip, SelezioneBackup(dati, QString(), QString(), true)), 0);
    Scrivi(dati + QStringLiteral("00101ges.ISM"), "cambiato dopo il backup");
    struct Caso {
        const char* collegamento;
        bool bersaglio_esiste;
    };
    for (const Caso& c : {Caso{"tmpcondo.ISM", true}, Caso{"TMPCONDO.isd", false}}) {
        SCOPED_TRACE(c.collegamento);
        const QString bersaglio = dest + QStringLiteral("bersaglio");
        QFile::remove(bersaglio);
        if (c.bersaglio_esiste) Scrivi(bersaglio, "fuori dalla cartella");
        for (const char* n : {"tmpcondo.ISM", "TMPCONDO.isd"})
            QFile::remove(dati + QLatin1String(n));
        ASSERT_TRUE(QFile::link(bersaglio, dati + QLatin1String(c.collegamento)));
        const auto prima = ImprontaSenzaCopiaRegistro(dati);
        QString errore;
        EXPECT_NE(Ripristina(zip, dati, true, {}, &errore), 0);
        EXPECT_TRUE(errore.contains(QStringLiteral("collegamento simbolico"))) << errore.toStdString();
        EXPECT_EQ(QFileInfo::exists(bersaglio), c.bersaglio_esiste);
        if (c.bersaglio_esiste) EXPECT_EQ(Leggi(bersaglio), QByteArray("fuori dalla cartella"));
        EXPECT_TRUE(CollegamentoSimbolico(dati + QLatin1String(c.collegamento)));
        // Nothing replaced (the copies of the other registry files aside).
        EXPECT_EQ(ImprontaSenzaCopiaRegistro(dati), prima);
        EXPECT_EQ(Leggi(dati + QStringLiteral("00101ges.ISM")), QByteArray("cambiato dopo il backup"));
        EXPECT_TRUE(QDir(dati).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }
}

// A backup holding, under the name of an archive of the program, a file that
// is not a sound archive (a file damaged when the backup was taken) is not
// restored at all: the archives of a condominium come back together or not
// at all, the error names the file and nothing of the data folder changes.
// A file that is no archive of the program by its name either is left out
// and named, the data folder's file of that name stays as it is, and every
// archive of the backup comes back byte for byte.
TEST_F(Manutenzione, UnArchivioNonValidoFermaIlRipristinoUnFileEstraneoVieneLasciatoFuori)
{
    struct Caso {
        const char* nome;
        const char* voce;
        QByteArray contenuto;
        bool rifiutato; // an archive of the program by its name
    };
    // A database that is not one of the store's.
    const QString estraneo = appoggio + QStringLiteral("estraneo.db");
    Python(QStringLiteral("import sqlite3\nc=sqlite3.connect('%1')\nc.execute('create table t(x)')\nc.commit()")
               .arg(estraneo));
    const Caso casi[] = {
        {"text under an archive's name", "00101ges.ISM", QByteArrayLiteral("non sono un archivio"), true},
        {"a database of another program", "001ted.ISM", Leggi(estraneo), true},
        {"a marker that is not the store's", "00101ges.ISF", QByteArrayLiteral("ALTRO PROGRAMMA\n"), true},
        {"text under another name", "00101zz.ISM", QByteArrayLiteral("non sono un archivio"), false},
        {"a database of another program under another name", "001xyz.ISM", Leggi(estraneo), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(c.contenuto.isEmpty());
        // The backup: the sound archives of period 01, one entry replaced
        // or added.
        QStringList files = SelezioneBackup(dati, QStringLiteral("001"), QStringLiteral("01"), false);
        const QString falso = appoggio + QLatin1String(c.voce);
        Scrivi(falso, c.contenuto);
        files.removeAll(dati + QLatin1String(c.voce));
        files << falso;
        const QString zip = PercorsoZip(dest, QStringLiteral("Estraneo"));
        ASSERT_EQ(ScriviZip(zip, files, {}, nullptr, nullptr, {falso}), 0);
        auto al_backup = ImprontaSenzaCopiaRegistro(dati);
        // Changed since: the restore puts the backup's back.
        Scrivi(dati + QStringLiteral("001mra.ISM"), ArchivioVero(appoggio, "cambiato dopo il backup", QStringLiteral("mra")));
        const auto prima = Impronta(dati);
        const QByteArray vivo = Leggi(dati + QLatin1String(c.voce));
        QString errore;
        QStringList esclusi;
        const int esito = Ripristina(zip, dati, false, {}, &errore, &esclusi);
        if (c.rifiutato) {
            EXPECT_EQ(esito, -7);
            EXPECT_TRUE(errore.contains(QLatin1String(c.voce) + QStringLiteral(" (condominio 001)")))
                << errore.toStdString();
            EXPECT_TRUE(Impronta(dati) == prima);
            continue;
        }
        EXPECT_EQ(esito, 0) << errore.toStdString();
        EXPECT_EQ(esclusi, QStringList{QLatin1String(c.voce)});
        EXPECT_EQ(Leggi(dati + QLatin1String(c.voce)), vivo);
        // The journal beside an archive the restore puts back goes with
        // the archive it replaces.
        auto senza_giornali = [](std::map<QString, QByteArray> m) {
            std::erase_if(m, [](const auto& voce) { return voce.first.contains(QLatin1String("-journal")); });
            return m;
        };
        EXPECT_TRUE(senza_giornali(ImprontaSenzaCopiaRegistro(dati)) == senza_giornali(al_backup));
        EXPECT_TRUE(QDir(dati).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}

TEST(ElenchiManutenzione, ArchiviNellOrdineDelleOperazioni)
{
    QStringList r;
    for (const auto& a : ArchiviRicostruzione())
        r << FileRicostruzione(a, QStringLiteral("/d/"), QStringLiteral("001"), QStringLiteral("03"));
    EXPECT_EQ(r, (QStringList{"/d/00103ges.isd", "/d/001ted.isd", "/d/00103edi.isd", "/d/001tab.isd",
                              "/d/001spe.isd", "/d/00103pp.isd", "/d/00103ff.isd", "/d/00103bp.isd",
                              "/d/00103bs.isd", "/d/00103mc.isd", "/d/00103sd.isd", "/d/00103sf.isd",
                              "/d/001mra.isd", "/d/00103cc.isd", "/d/00103mcc.isd", "/d/00103cas.isd",
                              "/d/00103mca.isd", "/d/00103fon.isd", "/d/00103mfo.isd", "/d/00103pr.isd",
                              "/d/param.isd", "/d/gg.isd", "/d/condo.isd"}));
    auto testo = [](const std::vector<const char*>& v) {
        QStringList l;
        for (const char* s : v)
            l << QLatin1String(s);
        return l.join(QLatin1Char(' '));
    };
    EXPECT_EQ(testo(ArchiviGestioneDaCancellare()), QStringLiteral("ges edi pp ff bp bs mc sd sf cc mcc mca fon mfo pr cas"));
    EXPECT_EQ(testo(ArchiviCondominioDaCancellare()), QStringLiteral("ted tab spe mra Kra"));
    EXPECT_EQ(testo(ArchiviCondominioDaDuplicare()), QStringLiteral("ted tab spe mra"));
    EXPECT_EQ(testo(ArchiviGestioneDaDuplicare()), QStringLiteral("ges edi pp ff bp bs mc sd sf cc mcc cas mca fon mfo pr"));
}

} // namespace
} // namespace zp::test
