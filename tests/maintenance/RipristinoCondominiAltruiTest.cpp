// A backup of every archive never takes the place of another condominium:
// whatever "Ripristina dati elenco condomìni" says, a code of the backup
// that holds, in the data folder, a condominium with another mark stops the
// restore in one box naming each such code with both descriptions, the
// folder byte for byte as it was; the same condominium, a free code, and
// two condominiums both made before the marks were kept restore as ever. A
// period copied by hand under another code (in the folder or in the
// backup, in any letter case) carries its condominium's mark: it is never
// registered as a condominium of its own, and no two condominiums of the
// registry carry one mark.
#include "maintenance/CondominioDiProva.h"
#include "maintenance/BACK2.h"
#include "maintenance/Backup.h"
#include "maintenance/Manutenzione.h"
#include "mainwindow/SCELTA.h"
#include "storage/Archivi.h"
#include "storage/GestioneNota.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "support/CopiaCartella.h"
#include "support/MessaggiRegistrati.h"
#include "support/RipristinoDallaFinestra.h"
#include "support/TestSupport.h"
#include "treasury/Tesoreria.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace zp::test {
namespace {

class RipristinoCondominiAltrui : public ::testing::Test {
protected:
    TempDir uscita;
    const QString dest = QString::fromStdString(uscita.path());
    MessaggiRegistrati messaggi;

    void TearDown() override { ChiudiArchiviDiProva(); }

    // The workstation of the folder `cartella` choosing `codice`'s period
    // 01, as the choice leaves it.
    static void Scegli(const QString& cartella, const QString& codice)
    {
        ChiudiArchiviDiProva();
        cartella_dati = cartella;
        InAuroraDiProva(codice);
    }

    // A payment of `euro` into the cash of the condominium in use.
    static void Versamento(double euro)
    {
        ASSERT_EQ(RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(euro),
                                         Currency()),
                  EsitoMovimento::Fatto);
    }

    // The record of `codice` in the registry in use, changed by `cambia`.
    static void CambiaRegistro(const QString& codice, const std::function<void(DatiCondominio&)>& cambia)
    {
        DatiCondominio r{};
        ASSERT_EQ(Leggi(arch_condo, 0, 1, codice, r), 0);
        cambia(r);
        ASSERT_EQ(Scrivi(arch_condo, codice, r, 2), 0);
    }

    // `codice` of the folder in use given the mark `contrassegno`, in its
    // record and its period 01 (0: as made before the marks were kept).
    static void Contrassegno(const QString& codice, double contrassegno)
    {
        ASSERT_NO_FATAL_FAILURE(CambiaRegistro(codice, [&](DatiCondominio& r) { r.contrassegno = contrassegno; }));
        int32_t h = 0;
        DatiGestione g{};
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), codice, QStringLiteral("01")), h), 0);
        ASSERT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), g), 0);
        g.contrassegno = contrassegno;
        ASSERT_EQ(Scrivi(h, QStringLiteral("1"), g, 2), 0);
        ChiudiArchivio(h);
    }

    // The backup of every archive of `cartella`, as the backup writes it.
    QString BackupDiTutto(const QString& cartella, const QString& nome)
    {
        const QString zip = dest + nome;
        ArchiviChiusi chiusi;
        EXPECT_EQ(ScriviZip(zip, SelezioneBackup(cartella, QString(), QString(), true)), 0);
        return zip;
    }

    // Name -> hash of the archive files of `cartella` (the registry's
    // set-aside copy, the store's journals and lock files left out), with
    // nothing of the store open meanwhile.
    static std::map<QString, QByteArray> ArchiviDi(const QString& cartella)
    {
        ChiudiArchiviDiProva();
        return ImprontaFile(cartella, [](const QString& n) {
            return !n.startsWith(QLatin1String("tmpcondo"), Qt::CaseInsensitive) &&
                   !n.contains(QLatin1String("-journal")) && !n.endsWith(QLatin1String(".lck")) &&
                   n != QLatin1String("zeplano-vmx.id");
        });
    }

    // The live condominiums of the registry in use that carry one mark
    // (other than 0) with another one: "code=mark" each.
    static QStringList ContrassegniCondivisi()
    {
        std::map<double, QStringList> per_contrassegno;
        DatiCondominio r{};
        QString chiave;
        Inizio(arch_condo, 0);
        while (LeggiSuccessivo(arch_condo, 0, r, &chiave) == 0)
            if (r.attivo == 1 && r.contrassegno != 0.0)
                per_contrassegno[r.contrassegno] << chiave;
        QStringList condivisi;
        for (const auto& [contrassegno, codici] : per_contrassegno)
            if (codici.size() > 1)
                condivisi << codici.join(QLatin1Char('+'));
        return condivisi;
    }

    // The descriptions "Scelta condominio" offers, in its order.
    static QStringList Scelta()
    {
        SCELTA scelta;
        QStringList voci;
        for (int i = 0; i < scelta.combo1->count(); ++i)
            voci << scelta.combo1->itemText(i);
        return voci;
    }
};

const QString kRipristinoAltruiNonEffettuato = QStringLiteral("Il ripristino non è stato effettuato") + QChar(13);
const QString kRipristinoAltruiDaFare = QStringLiteral(
    " Nessun file della cartella dati è stato cambiato. Il backup non si ripristina in questa cartella dati, con la "
    "casella \"Ripristina dati elenco condomìni\" selezionata o no. Per riavere %1 del backup senza toccare quelli di "
    "questa cartella dati, ripristinarlo nella cartella dati da cui viene, oppure ripristinare un backup di tutti gli "
    "archivi di quella cartella in una cartella dati a sé, vuota.");
const QString kRipristinoAltruiCompletare = QStringLiteral(
    " Sceglierlo con \"Scelta condominio\" (menu Archivi) e completarne i dati (descrizione, indirizzo, codice "
    "fiscale, edifici) con \"Variazione dati condominio\" (menu Condominio).");

// The refusal of a backup whose code 001 holds "Solo Y" here.
QString RipristinoAltruiRifiutoDiSoloY()
{
    return kRipristinoAltruiNonEffettuato +
           QStringLiteral("Il codice 001 del condominio di questo backup (\"Aurora\") è, in questa cartella dati, di un "
                          "altro condominio (\"Solo Y\"): il condominio del backup può esservi stato cancellato (e il "
                          "codice preso da un condominio creato dopo), oppure il backup è di un'altra cartella dati o "
                          "di un altro studio. Il ripristino sostituirebbe gli archivi di quel condominio con quelli "
                          "del backup.") +
           kRipristinoAltruiDaFare.arg(QStringLiteral("il condominio"));
}

// Office X: Aurora (001) and Borgo (002), a payment of 1 and 2 euros, and
// its backup of every archive. A folder Y of another office (or the same)
// whose codes 001 and 002 hold, case by case, the same condominiums,
// another condominium (its own mark, a payment of 7,77), one made before
// the marks were kept, or nothing (freed here). The backup restored in Y
// with "Ripristina dati elenco condomìni" ticked and unticked: refused in
// one box exactly where a condominium of Y would be replaced, each such
// code named with both descriptions, Y's archives and registry byte for
// byte as they were; otherwise restored, X's books in place and Y's other
// condominiums kept.
TEST_F(RipristinoCondominiAltrui, UnBackupDiTuttiGliArchiviNonSostituisceUnAltroCondominio)
{
    TempDir dir_x, dir_x0;
    const QString x = QString::fromStdString(dir_x.path());
    const QString x0 = QString::fromStdString(dir_x0.path());
    ASSERT_NO_FATAL_FAILURE(CartellaConAurora(x));
    QString codice;
    ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Borgo")), &codice));
    ASSERT_EQ(codice, QStringLiteral("002"));
    Scegli(x, QStringLiteral("001"));
    ASSERT_NO_FATAL_FAILURE(Versamento(1));
    Scegli(x, QStringLiteral("002"));
    ASSERT_NO_FATAL_FAILURE(Versamento(2));
    const QString zip = BackupDiTutto(x, QStringLiteral("x.zip"));
    // The same office as made before the marks were kept.
    ChiudiArchiviDiProva();
    SvuotaECopia(x, x0);
    Scegli(x0, QStringLiteral("001"));
    ASSERT_NO_FATAL_FAILURE(Contrassegno(QStringLiteral("001"), 0.0));
    ASSERT_NO_FATAL_FAILURE(Contrassegno(QStringLiteral("002"), 0.0));
    const QString zip0 = BackupDiTutto(x0, QStringLiteral("x0.zip"));
    ChiudiArchiviDiProva();
    // X's backup without Borgo's archives (its registry still holding it).
    QStringList senza_borgo;
    for (const QString& f : SelezioneBackup(x, QString(), QString(), true))
        if (!QFileInfo(f).fileName().startsWith(QLatin1String("002")))
            senza_borgo << f;
    const QString zip_senza_borgo = dest + QStringLiteral("x-senza-borgo.zip");
    ASSERT_EQ(ScriviZip(zip_senza_borgo, senza_borgo), 0);

    // Y's second office: its Aurora at 001 (its own mark) as `uno`, with
    // a payment of 7,77; with `due` another condominium at 002.
    auto ufficio_y = [&](const QString& y, const QString& uno, const QString& due) {
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(y));
        ASSERT_NO_FATAL_FAILURE(CambiaRegistro(QStringLiteral("001"), [&](DatiCondominio& r) {
            r.descrizione = uno.toStdString();
        }));
        if (!due.isEmpty()) {
            QString c;
            ASSERT_TRUE(Crea_condominio(CondominioDiProva(due), &c));
            ASSERT_EQ(c, QStringLiteral("002"));
        }
        Scegli(y, QStringLiteral("001"));
        ASSERT_NO_FATAL_FAILURE(Versamento(7.77));
    };
    const struct {
        const char* nome;
        const QString* zip;
        std::function<void(const QString&)> prepara; // Y made, a condominium of it in use
        QString rifiuto;                               // empty: restored
        bool solo_con_registro;                        // refused only with the registry box ticked
        QString con_registro, senza_registro;          // what a restore says
        const char* cassa_001;                         // 001's cash after a restore
    } casi[] = {
        {"the same condominiums, a payment since the backup", &zip,
         [&](const QString& y) {
             SvuotaECopia(x, y);
             Scegli(y, QStringLiteral("001"));
             ASSERT_NO_FATAL_FAILURE(Versamento(5));
         },
         {}, false, QStringLiteral("Ripristino effettuato"), QStringLiteral("Ripristino effettuato"),
         "rows 1 total 1.000000"},
        {"another condominium at 001, 002 never used", &zip,
         [&](const QString& y) { ufficio_y(y, QStringLiteral("Solo Y"), QString()); }, RipristinoAltruiRifiutoDiSoloY(), false, {}, {}, ""},
        {"another condominium at 001 made before the marks", &zip,
         [&](const QString& y) {
             ufficio_y(y, QStringLiteral("Solo Y"), QString());
             ASSERT_NO_FATAL_FAILURE(Contrassegno(QStringLiteral("001"), 0.0));
         },
         RipristinoAltruiRifiutoDiSoloY(), false, {}, {}, ""},
        {"other condominiums at 001 and 002", &zip,
         [&](const QString& y) { ufficio_y(y, QStringLiteral("Uno Y"), QStringLiteral("Due Y")); },
         kRipristinoAltruiNonEffettuato +
             QStringLiteral("I codici di questi condomìni del backup sono, in questa cartella dati, di altri "
                            "condomìni:\r001: nel backup \"Aurora\", in questa cartella dati \"Uno Y\"\r002: nel "
                            "backup \"Borgo\", in questa cartella dati \"Due Y\"\rI condomìni del backup possono "
                            "esservi stati cancellati (e i codici presi da condomìni creati dopo), oppure il backup è "
                            "di un'altra cartella dati o di un altro studio. Il ripristino sostituirebbe gli archivi "
                            "di quei condomìni con quelli del backup.") +
             kRipristinoAltruiDaFare.arg(QStringLiteral("i condomìni")),
         false, {}, {}, ""},
        {"the same Aurora at 001, another condominium at 002", &zip,
         [&](const QString& y) {
             SvuotaECopia(x, y);
             Scegli(y, QStringLiteral("001"));
             ASSERT_NO_FATAL_FAILURE(Contrassegno(QStringLiteral("002"), 0.5));
             ASSERT_NO_FATAL_FAILURE(CambiaRegistro(QStringLiteral("002"), [](DatiCondominio& r) {
                 r.descrizione = "Due Y";
             }));
         },
         kRipristinoAltruiNonEffettuato +
             QStringLiteral("Il codice 002 del condominio di questo backup (\"Borgo\") è, in questa cartella dati, di "
                            "un altro condominio (\"Due Y\"): il condominio del backup può esservi stato cancellato (e "
                            "il codice preso da un condominio creato dopo), oppure il backup è di un'altra cartella "
                            "dati o di un altro studio. Il ripristino sostituirebbe gli archivi di quel condominio con "
                            "quelli del backup.") +
             kRipristinoAltruiDaFare.arg(QStringLiteral("il condominio")),
         false, {}, {}, ""},
        {"codes 001 and 002 freed here, Y's own condominium at 003", &zip,
         [&](const QString& y) {
             ufficio_y(y, QStringLiteral("Solo Y"), QStringLiteral("Due Y"));
             QString c;
             ASSERT_TRUE(Crea_condominio(CondominioDiProva(QStringLiteral("Terzo Y")), &c));
             ASSERT_EQ(c, QStringLiteral("003"));
             ASSERT_TRUE(CancellaArchivi(QStringLiteral("001"), QStringLiteral("01")).isEmpty());
             ASSERT_TRUE(CancellaArchivi(QStringLiteral("002"), QStringLiteral("01")).isEmpty());
             Scegli(y, QStringLiteral("003"));
         },
         {}, false,
         QStringLiteral("Ripristino effettuato\r\rIl condominio 003 (\"Terzo Y\") non era nell'elenco dei condomìni del "
                        "backup, ma i suoi archivi sono nella cartella dati: è rimasto nell'elenco con i dati che aveva "
                        "prima del ripristino."),
         QStringLiteral("Ripristino effettuato\r\rIl condominio 001 del backup non era nell'elenco dei condomìni (in "
                        "questa cartella dati il codice 001 era libero): è stato registrato con la descrizione "
                        "\"Condominio 001\".") +
             kRipristinoAltruiCompletare +
             QStringLiteral("\r\rIl condominio 002 del backup non era nell'elenco dei condomìni (in questa cartella "
                            "dati il codice 002 era libero): è stato registrato con la descrizione \"Condominio "
                            "002\".") +
             kRipristinoAltruiCompletare,
         "rows 1 total 1.000000"},
        {"the same Aurora at 001, another condominium at 002, the backup's registry holding 002 without its "
         "archives",
         &zip_senza_borgo,
         [&](const QString& y) {
             SvuotaECopia(x, y);
             Scegli(y, QStringLiteral("001"));
             ASSERT_NO_FATAL_FAILURE(Contrassegno(QStringLiteral("002"), 0.5));
             ASSERT_NO_FATAL_FAILURE(CambiaRegistro(QStringLiteral("002"), [](DatiCondominio& r) {
                 r.descrizione = "Due Y";
             }));
         },
         kRipristinoAltruiNonEffettuato +
             QStringLiteral("Il codice 002 del condominio di questo backup (\"Borgo\") è, in questa cartella dati, di "
                            "un altro condominio (\"Due Y\"): il condominio del backup può esservi stato cancellato (e "
                            "il codice preso da un condominio creato dopo), oppure il backup è di un'altra cartella "
                            "dati o di un altro studio. Il ripristino sostituirebbe gli archivi di quel condominio con "
                            "quelli del backup.") +
             kRipristinoAltruiDaFare.arg(QStringLiteral("il condominio")),
         true, {}, QStringLiteral("Ripristino effettuato"), "rows 1 total 1.000000"},
        {"both offices' condominiums made before the marks", &zip0,
         [&](const QString& y) {
             ufficio_y(y, QStringLiteral("Uno Y"), QStringLiteral("Due Y"));
             ASSERT_NO_FATAL_FAILURE(Contrassegno(QStringLiteral("001"), 0.0));
             ASSERT_NO_FATAL_FAILURE(Contrassegno(QStringLiteral("002"), 0.0));
         },
         {}, false, QStringLiteral("Ripristino effettuato"), QStringLiteral("Ripristino effettuato"),
         "rows 1 total 1.000000"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const bool con_registro : {true, false}) {
            SCOPED_TRACE(con_registro ? "registry box ticked" : "registry box unticked");
            TempDir dir_y;
            const QString y = QString::fromStdString(dir_y.path());
            ChiudiArchiviDiProva();
            ASSERT_NO_FATAL_FAILURE(c.prepara(y));
            const QString in_uso = codice_condominio;
            const auto prima = ArchiviDi(y);
            const std::string cassa_prima = CassaDiProva(QStringLiteral("001"));
            Scegli(y, in_uso);
            messaggi.azzera();
            ASSERT_NO_FATAL_FAILURE(RipristinoDallaFinestra(*c.zip, con_registro));
            if (!c.rifiuto.isEmpty() && (con_registro || !c.solo_con_registro)) {
                EXPECT_EQ(messaggi.messaggi(), (std::vector<MessaggioRegistrato>{{c.rifiuto, 48, QString()}}));
                EXPECT_TRUE(ArchiviDi(y) == prima);
                EXPECT_TRUE(QDir(y).entryList({QStringLiteral(".zpop-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
                EXPECT_EQ(CassaDiProva(QStringLiteral("001")), cassa_prima);
                ChiudiArchiviDiProva();
                continue;
            }
            EXPECT_EQ(messaggi.messaggi(),
                      (std::vector<MessaggioRegistrato>{
                          {con_registro ? c.con_registro : c.senza_registro, 64, QString()}}));
            EXPECT_EQ(CassaDiProva(QStringLiteral("001")), c.cassa_001);
            EXPECT_EQ(CassaDiProva(QStringLiteral("002")), "rows 1 total 2.000000");
            EXPECT_TRUE(ContrassegniCondivisi().isEmpty()) << ContrassegniCondivisi().join(' ').toStdString();
            ChiudiArchiviDiProva();
        }
    }
}

// Aurora (001) of a folder, its files copied by hand (period 01 and its
// own archives, in lower or upper case) to the names of 002, in the
// folder or in a backup of every archive made after the copy, or a zip
// whose entries 001 were renamed 003. Restored with the registry box
// ticked and unticked, the copy never becomes a condominium: the registry
// keeps Aurora alone, no two condominiums with one mark; a copy in the
// folder is left as it is, one in the backup is not restored, each named
// in the restore's one message; a zip holding nothing but a copy is
// refused, the folder byte for byte as it was.
TEST_F(RipristinoCondominiAltrui, UnaCopiaFattaAManoNonDiventaUnCondominio)
{
    TempDir dir_modello, dir_mano;
    const QString modello = QString::fromStdString(dir_modello.path());
    const QString mano = QString::fromStdString(dir_mano.path());
    ASSERT_NO_FATAL_FAILURE(CartellaConAurora(modello));
    Scegli(modello, QStringLiteral("001"));
    ASSERT_NO_FATAL_FAILURE(Versamento(1));
    const QString prima_della_copia = BackupDiTutto(modello, QStringLiteral("prima.zip"));
    ChiudiArchiviDiProva();
    const QStringList aurora = QDir(modello).entryList({QStringLiteral("001*")}, QDir::Files);
    ASSERT_FALSE(aurora.isEmpty());

    // Aurora's files of `da` copied to `codice`'s names into `a` (upper
    // case with `maiuscole`): the copies' names.
    auto copia = [&](const QString& da, const QString& a, const QString& codice, bool maiuscole) {
        QStringList fatti;
        for (const QString& f : aurora) {
            QString nome = codice + f.mid(3);
            if (maiuscole)
                nome = nome.toUpper();
            EXPECT_TRUE(QFile::copy(QDir(da).filePath(f), QDir(a).filePath(nome))) << nome.toStdString();
            fatti << nome;
        }
        return fatti;
    };
    // A backup of every archive holding a copy, the copy then gone from
    // the folder.
    auto dopo_la_copia = [&](bool maiuscole) {
        TempDir t;
        const QString c = QString::fromStdString(t.path());
        SvuotaECopia(modello, c);
        copia(c, c, QStringLiteral("002"), maiuscole);
        return BackupDiTutto(c, maiuscole ? QStringLiteral("dopo-maiuscole.zip") : QStringLiteral("dopo.zip"));
    };
    const QString dopo = dopo_la_copia(false);
    const QString dopo_maiuscole = dopo_la_copia(true);
    // The backup before the copy, its entries 001 renamed 003 by hand.
    QStringList rinominati;
    for (const QString& f : QDir(modello).entryList(QDir::Files)) {
        const QString estensione = f.right(4).toUpper();
        if ((estensione != QLatin1String(".ISM") && estensione != QLatin1String(".ISD") &&
             estensione != QLatin1String(".ISF")) ||
            f.startsWith(QLatin1String("tmpcondo")))
            continue;
        const QString nome = f.startsWith(QLatin1String("001")) ? QStringLiteral("003") + f.mid(3) : f;
        ASSERT_TRUE(QFile::copy(QDir(modello).filePath(f), QDir(mano).filePath(nome)));
        rinominati << QDir(mano).filePath(nome);
    }
    const QString zip_003 = dest + QStringLiteral("rinominato.zip");
    ASSERT_EQ(ScriviZip(zip_003, rinominati), 0);
    // Aurora's period backup, renamed so: nothing but the copy.
    QStringList del_periodo;
    for (const QString& f : rinominati)
        if (QFileInfo(f).fileName().startsWith(QLatin1String("003")))
            del_periodo << f;
    const QString periodo_003 = dest + QStringLiteral("periodo-rinominato.zip");
    ASSERT_EQ(ScriviZip(periodo_003, del_periodo), 0);

    auto copia_di = [](const QString& codice, bool del_backup) {
        return QStringLiteral("condominio %1, gestione 01 %2: copia di una gestione del condominio 001 (\"Aurora\"), %3")
            .arg(codice, del_backup ? QStringLiteral("del backup") : QStringLiteral("della cartella dati"),
                 del_backup ? QStringLiteral("non ripristinata (restano i file che erano nella cartella dati)")
                            : QStringLiteral("lasciata com'è"));
    };
    const QString copie = QStringLiteral("Queste gestioni portano il contrassegno di un altro condominio dell'elenco "
                                         "dei condomìni: sono copie delle sue gestioni fatte fuori dal programma e "
                                         "non sono state registrate come condomìni a sé:\r");
    const QString propri = QStringLiteral("Questi archivi del backup sono di condomìni che non sono nell'elenco dei "
                                          "condomìni, senza alcuna loro gestione: nessun elenco li offrirebbe e non "
                                          "sono stati ripristinati (restano quelli della cartella dati):\r");
    const struct {
        const char* nome;
        const QString* zip;
        bool con_registro;
        bool nella_cartella; // the copy (to 002) made in the folder
        bool maiuscole;
        QString detto;       // the message's beginning
        QString codice;      // the copy's code
        bool rifiutato;
    } casi[] = {
        {"in the folder, box ticked", &prima_della_copia, true, true, false,
         QStringLiteral("Ripristino effettuato\r\r") + copie + copia_di(QStringLiteral("002"), false),
         QStringLiteral("002"), false},
        {"in the folder in upper case, box ticked", &prima_della_copia, true, true, true,
         QStringLiteral("Ripristino effettuato\r\r") + copie + copia_di(QStringLiteral("002"), false),
         QStringLiteral("002"), false},
        {"in the folder, box unticked", &prima_della_copia, false, true, false, QStringLiteral("Ripristino effettuato"),
         QStringLiteral("002"), false},
        {"in the backup, box ticked", &dopo, true, false, false,
         QStringLiteral("Ripristino effettuato\r\r") + copie + copia_di(QStringLiteral("002"), true) +
             QStringLiteral("\r\r") + propri + QStringLiteral("002"),
         QStringLiteral("002"), false},
        {"in the backup in upper case, box ticked", &dopo_maiuscole, true, false, true,
         QStringLiteral("Ripristino effettuato\r\r") + copie + copia_di(QStringLiteral("002"), true) +
             QStringLiteral("\r\r") + propri + QStringLiteral("002"),
         QStringLiteral("002"), false},
        {"in the backup, box unticked", &dopo, false, false, false,
         QStringLiteral("Ripristino effettuato\r\r") + copie + copia_di(QStringLiteral("002"), true) +
             QStringLiteral("\r\r") + propri + QStringLiteral("002"),
         QStringLiteral("002"), false},
        {"entries renamed 003, box unticked", &zip_003, false, false, false,
         QStringLiteral("Ripristino effettuato\r\r") + copie + copia_di(QStringLiteral("003"), true) +
             QStringLiteral("\r\r") + propri + QStringLiteral("003"),
         QStringLiteral("003"), false},
        {"a period backup renamed 003", &periodo_003, false, false, false,
         kRipristinoAltruiNonEffettuato +
             QStringLiteral("Il file di backup contiene solo copie di gestioni di condomìni che sono nell'elenco dei "
                            "condomìni di questa cartella dati (ne portano il contrassegno):\r") +
             copia_di(QStringLiteral("003"), true) +
             QStringLiteral("\rNon sono condomìni a sé e non si ripristinano: nessun file della cartella dati è "
                            "stato cambiato."),
         QStringLiteral("003"), true},
        {"entries renamed 003, box ticked", &zip_003, true, false, false,
         QStringLiteral("Ripristino effettuato\r\r") + copie + copia_di(QStringLiteral("003"), true) +
             QStringLiteral("\r\r") + propri + QStringLiteral("003"),
         QStringLiteral("003"), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TempDir dir;
        const QString dati = QString::fromStdString(dir.path());
        SvuotaECopia(modello, dati);
        QStringList fatti;
        if (c.nella_cartella)
            fatti = copia(dati, dati, c.codice, c.maiuscole);
        const auto prima = ArchiviDi(dati);
        const auto della_copia = [&](const QString& n) { return n.startsWith(c.codice); };
        const auto copia_prima = ImprontaFile(dati, della_copia);
        EXPECT_EQ(copia_prima.size(), static_cast<size_t>(fatti.size()));
        Scegli(dati, QStringLiteral("001"));
        messaggi.azzera();
        ASSERT_NO_FATAL_FAILURE(RipristinoDallaFinestra(*c.zip, c.con_registro));
        ASSERT_EQ(messaggi.conta(), 1);
        const MessaggioRegistrato detto = messaggi.messaggi().front();
        EXPECT_TRUE(detto.testo.startsWith(c.detto)) << detto.testo.toStdString();
        EXPECT_EQ(detto.stile, c.rifiutato ? 48 : 64);
        if (c.rifiutato) {
            EXPECT_EQ(detto.testo, c.detto);
            EXPECT_TRUE(ArchiviDi(dati) == prima);
            Scegli(dati, QStringLiteral("001"));
        }
        // Aurora alone, its books as at the backup; the copy no condominium.
        EXPECT_EQ(Scelta(), QStringList{QStringLiteral("Aurora")});
        EXPECT_FALSE(CondominioRegistrato(c.codice));
        EXPECT_TRUE(ContrassegniCondivisi().isEmpty()) << ContrassegniCondivisi().join(' ').toStdString();
        EXPECT_EQ(CassaDiProva(QStringLiteral("001")), "rows 1 total 1.000000");
        // A copy in the folder as it was; none of the backup's written.
        ChiudiArchiviDiProva();
        EXPECT_TRUE(ImprontaFile(dati, della_copia) == copia_prima);
    }
}

} // namespace
} // namespace zp::test
