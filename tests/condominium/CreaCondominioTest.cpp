// The creation of a condominium on a temporary data directory: the code it
// takes, the registry record, every archive and first record it writes, the
// counters, and a failure midway that leaves nothing behind.
#include "condominium/CreaCondominio.h"
#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/UccisioneOperazione.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/QRB1.h"
#include "support/CopiaCartella.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zp;

namespace {

QString Codice(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

class CreaCondominioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio.clear();
        codice_gestione.clear();
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
    }
    void TearDown() override { ChiudiArchivio(arch_condo); }

    // Rewrites a registry record: code used, live, description.
    static void Registro(int n, int16_t usato, int16_t attivo, const std::string& descrizione = {})
    {
        DatiCondominio r{};
        r.codice_usato = usato;
        r.attivo = attivo;
        r.descrizione = descrizione;
        ASSERT_EQ(Scrivi(arch_condo, Codice(n), r, 0), 0);
    }

    static DatiCondominio LeggiRegistro(const QString& codice)
    {
        DatiCondominio r{};
        EXPECT_EQ(Leggi(arch_condo, 0, 1, codice, r), 0);
        return r;
    }

    static DatiNuovoCondominio Semplice(int unita)
    {
        DatiNuovoCondominio d;
        d.descrizione = QStringLiteral("Condominio Aurora");
        d.indirizzo = QStringLiteral("Via Roma 12");
        d.citta = QStringLiteral("Bergamo");
        d.provincia = QStringLiteral("BG");
        d.cap = QStringLiteral("24121");
        d.codice_fiscale = QStringLiteral("95012340167");
        d.conto_corrente_postale = QStringLiteral("12345678");
        d.unita = static_cast<int16_t>(unita);
        d.descrizione_gestione = QStringLiteral("Gestione 2025");
        d.data_inizio = QStringLiteral("01/01/2025");
        d.data_fine = QStringLiteral("31/12/2025");
        d.piano.numero_rate = 4;
        d.piano.rate_uguali = false;
        d.piano.date_rate = DateRate(QStringLiteral("31/01/2025"), 4, 3);
        d.piano.percentuali_rate[1] = 40;
        d.piano.percentuali_rate[2] = 20;
        d.piano.percentuali_rate[3] = 20;
        d.piano.percentuali_rate[4] = 20;
        return d;
    }

    // Files in the data directory whose name begins with the prefix.
    QStringList File(const QString& prefisso) const
    {
        return QDir(cartella_dati).entryList({prefisso + QLatin1Char('*')}, QDir::Files, QDir::Name);
    }

    test::TempDir dir;
    test::MessaggiRegistrati messaggi;
};

} // namespace

TEST_F(CreaCondominioTest, FreeCodePrefersNeverUsedCodesThenDeletedOnes)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString atteso;
    } casi[] = {
        {"every code free", [] {}, QStringLiteral("001")},
        {"001-004 live, 005 deleted, 006 free",
         [] {
             for (int n = 1; n <= 4; ++n)
                 Registro(n, 1, 1, "Live " + std::to_string(n));
             Registro(5, 1, 0);
         },
         QStringLiteral("006")},
        {"every code used, 012 and 040 deleted",
         [] {
             for (int n = 1; n <= 999; ++n)
                 Registro(n, 1, n == 12 || n == 40 ? 0 : 1);
         },
         QStringLiteral("012")},
        {"every code live", [] { for (int n = 1; n <= 999; ++n) Registro(n, 1, 1); }, QString()},
    };
    for (const Caso& c : casi) {
        for (int n = 1; n <= 999; ++n)
            Registro(n, 0, 0);
        c.prepara();
        EXPECT_EQ(CodiceLibero(), c.atteso) << c.nome;
    }
}

TEST_F(CreaCondominioTest, NoFreeCodeShowsTheMessageAndWritesNothing)
{
    for (int n = 1; n <= 999; ++n)
        Registro(n, 1, 1, "C" + std::to_string(n));
    const QStringList prima = File(QString());
    EXPECT_FALSE(Crea_condominio(Semplice(10)));
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo(),
              (test::MessaggioRegistrato{QStringLiteral("Non si possono aprire più condomini. Cancellare quelli "
                                                        "inutilizzati e ripetere l'operazione."),
                                         48, QString()}));
    EXPECT_EQ(File(QString()), prima);
    EXPECT_EQ(LeggiRegistro(QStringLiteral("001")).descrizione, "C1");
}

TEST_F(CreaCondominioTest, SimpleCondominiumRegistryRecord)
{
    // The condominium in use has a password: the new one has none.
    Registro(3, 1, 1, "Attuale");
    codice_condominio = QStringLiteral("003");
    codice_gestione = QStringLiteral("02");
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    rec_condo.password = "segreta";

    QString codice;
    ASSERT_TRUE(Crea_condominio(Semplice(24), &codice));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(codice, QStringLiteral("001"));

    const DatiCondominio r = LeggiRegistro(codice);
    EXPECT_EQ(r.descrizione, "Condominio Aurora");
    EXPECT_EQ(r.indirizzo, "Via Roma 12");
    EXPECT_EQ(r.citta, "Bergamo");
    EXPECT_EQ(r.provincia, "BG");
    EXPECT_EQ(r.cap, "24121");
    EXPECT_EQ(r.codice_fiscale, "95012340167");
    EXPECT_EQ(r.conto_corrente_postale, "12345678");
    EXPECT_EQ(r.codice_usato, 1);
    EXPECT_EQ(r.attivo, 1);
    EXPECT_EQ(r.supercondominio, 0);
    EXPECT_EQ(r.numero_edifici, 1);
    EXPECT_EQ(r.nomi_edifici[1], "Edificio unico");
    EXPECT_EQ(r.unita_per_edificio[1], 24);
    for (int i = 2; i < 100; ++i) {
        EXPECT_EQ(r.nomi_edifici[i], "") << i;
        EXPECT_EQ(r.unita_per_edificio[i], 0) << i;
    }
    EXPECT_EQ(r.password, "");
    EXPECT_EQ(r.ultima_tabella, 0);

    // The working context is the same, and rec_condo holds the condominium
    // in use again, read afresh.
    EXPECT_EQ(codice_condominio, QStringLiteral("003"));
    EXPECT_EQ(codice_gestione, QStringLiteral("02"));
    EXPECT_EQ(rec_condo.descrizione, "Attuale");
    EXPECT_EQ(rec_condo.password, "");
}

TEST_F(CreaCondominioTest, SupercondominiumBuildingsInOrder)
{
    DatiNuovoCondominio d = Semplice(0);
    d.supercondominio = true;
    d.edifici = {{QStringLiteral("A"), 10}, {QStringLiteral("B"), 12}, {QStringLiteral("C"), 8}};
    QString codice;
    ASSERT_TRUE(Crea_condominio(d, &codice));
    const DatiCondominio r = LeggiRegistro(codice);
    EXPECT_EQ(r.supercondominio, 1);
    EXPECT_EQ(r.numero_edifici, 3);
    const char* nomi[] = {"", "A", "B", "C"};
    const int unita[] = {0, 10, 12, 8};
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(r.nomi_edifici[i], i <= 3 ? nomi[i] : "") << i;
        EXPECT_EQ(r.unita_per_edificio[i], i <= 3 ? unita[i] : 0) << i;
    }
}

TEST_F(CreaCondominioTest, EveryArchiveAndFirstRecord)
{
    QString codice;
    ASSERT_TRUE(Crea_condominio(Semplice(24), &codice));
    ASSERT_EQ(codice, QStringLiteral("001"));

    // Condominium archives carry the code alone, period archives the code
    // and "01"; each starts empty but for its first records.
    const std::map<QString, int> record_attesi = {{"ges", 1}, {"cas", 1}, {"pr", 57}, {"cc", 1}};
    ASSERT_EQ(ArchiviNuovoCondominio().size(), 21u);
    for (const ArchivioNuovo& a : ArchiviNuovoCondominio()) {
        const QString breve = QLatin1String(a.breve);
        const VoceCatalogo* v = CercaCatalogo(breve);
        ASSERT_NE(v, nullptr) << a.breve;
        const QString atteso = v->ambito == Ambito::Condominio ? QStringLiteral("001") + breve
                                                               : QStringLiteral("00101") + breve;
        EXPECT_TRUE(QFile::exists(cartella_dati + atteso + QStringLiteral(".ISM"))) << a.breve;
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(breve, codice, QStringLiteral("01")), h), 0) << a.breve;
        const vmx::Layout* layout = vmx::VmxLayout(h);
        vmx::Layout catalogo;
        ASSERT_TRUE(vmx::parseLayout(v->layout, catalogo));
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->types, catalogo.types) << a.breve;
        int conta = 0;
        std::string ik, pk;
        vmx::Record rec;
        while (vmx::VmxGet(h, 0, 2, "", ik, pk, rec) == 0)
            ++conta;
        auto it = record_attesi.find(breve);
        EXPECT_EQ(conta, it == record_attesi.end() ? 0 : it->second) << a.breve;
        ChiudiArchivio(h);
    }
    // No archive besides the 21.
    EXPECT_EQ(QDir(cartella_dati).entryList({QStringLiteral("001*.ISM")}, QDir::Files).size(), 21);

    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), codice, QStringLiteral("01")), h), 0);
    DatiGestione g{};
    ASSERT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), g), 0);
    ChiudiArchivio(h);
    EXPECT_EQ(g.descrizione, "Gestione 2025");
    EXPECT_EQ(g.data_inizio, "20250101");
    EXPECT_EQ(g.data_fine, "20251231");
    EXPECT_EQ(g.numero_rate, 4);
    EXPECT_EQ(g.rate_manuali, 1);
    const char* date[] = {"", "31/01/2025", "30/04/2025", "31/07/2025", "31/10/2025"};
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(g.date_rate[i], i <= 4 ? date[i] : "") << i;
        EXPECT_EQ(g.percentuali_rate[i], i == 1 ? 40.0 : i <= 4 ? 20.0 : 0.0) << i;
    }
    EXPECT_EQ(g.importi_euro, 1.0);
    EXPECT_EQ(g.saldo_precedente, 0.0);
    EXPECT_EQ(g.arrotondamento, 0.0);
    EXPECT_EQ(g.preventivo_definitivo, 0.0);
    EXPECT_EQ(g.consolidata, 0.0);

    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("cas"), codice, QStringLiteral("01")), h), 0);
    DatiCassa cassa{};
    cassa.saldo_movimenti = 1;
    ASSERT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), cassa), 0);
    ChiudiArchivio(h);
    EXPECT_EQ(cassa.saldo_movimenti, 0.0);
    EXPECT_EQ(cassa.saldo_precedente, 0.0);

    // The counters: "conto" written with 50, then taken by the cash account.
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr"), codice, QStringLiteral("01")), h), 0);
    ASSERT_EQ(ContatoriNuovoCondominio().size(), 57u);
    for (const auto& [nome, iniziale] : ContatoriNuovoCondominio()) {
        DatiProgressivo p{};
        p.valore = -1;
        ASSERT_EQ(Leggi(h, 0, 1, QLatin1String(nome), p), 0) << nome;
        const int32_t atteso = qstrcmp(nome, "conto") == 0 ? 51 : qstrcmp(nome, "magaz") == 0 ? 1 : 0;
        EXPECT_EQ(p.valore, atteso) << nome;
        EXPECT_EQ(p.testo, "") << nome;
    }
    DatiProgressivo versione{};
    EXPECT_NE(Leggi(h, 0, 1, QStringLiteral("versione"), versione), 0);
    ChiudiArchivio(h);

    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("cc"), codice, QStringLiteral("01")), h), 0);
    DatiContoCorrente conto{};
    ASSERT_EQ(Leggi(h, 0, 1, QStringLiteral("00051"), conto), 0);
    ChiudiArchivio(h);
    EXPECT_EQ(conto.descrizione, "Cassa contante");
    for (const std::string* testo : {&conto.indirizzo, &conto.citta, &conto.numero_conto, &conto.abi, &conto.cab,
                                     &conto.telefono, &conto.contatto, &conto.fax, &conto.note})
        EXPECT_EQ(*testo, "");
    EXPECT_EQ(conto.saldo_movimenti, 0.0);
    EXPECT_EQ(conto.saldo_precedente, 0.0);
}

// Every condominium made has a mark of its own, which its period carries:
// the first ones of this folder, and the first one of another folder (a
// second office, a new computer) on the same code as this folder's.
TEST_F(CreaCondominioTest, EveryCondominiumMadeHasAMarkOfItsOwnThatItsPeriodCarries)
{
    // The condominiums "Condominio 1"... made in the folder in use, their
    // marks into `fatti`.
    auto fai = [](int quanti, std::vector<double>& fatti) {
        for (int n = 1; n <= quanti; ++n) {
            DatiNuovoCondominio d = Semplice(4);
            d.descrizione = QStringLiteral("Condominio %1").arg(n);
            QString codice;
            ASSERT_TRUE(Crea_condominio(d, &codice));
            ASSERT_EQ(codice, Codice(n));
            const double registrato = LeggiRegistro(codice).contrassegno;
            int32_t h = 0;
            ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), codice, QStringLiteral("01")), h), 0);
            DatiGestione g{};
            EXPECT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), g), 0);
            ChiudiArchivio(h);
            EXPECT_EQ(g.contrassegno, registrato) << codice.toStdString();
            fatti.push_back(registrato);
        }
    };
    std::vector<double> fatti;
    ASSERT_NO_FATAL_FAILURE(fai(3, fatti));

    test::TempDir altra;
    ChiudiArchivio(arch_condo);
    cartella_dati = QString::fromStdString(altra.path());
    ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
    Apri_condo();
    ASSERT_NO_FATAL_FAILURE(fai(1, fatti));
    ChiudiArchivio(arch_condo);
    cartella_dati = QString::fromStdString(dir.path());
    Apri_condo();

    ASSERT_EQ(fatti.size(), 4u);
    for (size_t i = 0; i < fatti.size(); ++i) {
        EXPECT_NE(fatti[i], 0.0) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(fatti[i], fatti[j]) << i << " " << j;
    }
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('|')).toStdString();
}

TEST_F(CreaCondominioTest, CounterOrderOfTheNewPeriod)
{
    std::vector<std::string> nomi;
    for (const auto& [nome, valore] : ContatoriNuovoCondominio())
        nomi.emplace_back(nome);
    const std::vector<std::string> attesi = {
        "sd",    "bp",    "bv",    "f74",   "or",    "bc",    "rr",       "mc",       "mm",     "ia",
        "ic",    "iv",    "mp",    "conto", "dati",  "xx",    "yy",       "scaclird", "scaclitr", "agente",
        "scafornrd", "giornale", "destinaz", "codpag", "magaz", "fv1", "fv2", "fv3", "fv4", "fv5",
        "fv6",   "fv7",   "fv8",   "fv9",   "prot1", "prot2", "prot3",    "prot4",    "prot5",  "prot6",
        "prot7", "prot8", "prot9", "co1",   "co2",   "co3",   "co4",      "co5",      "co6",    "co7",
        "co8",   "co9",   "mra",   "sf",    "mcc",   "mca",   "mfo"};
    EXPECT_EQ(nomi, attesi);
}

TEST_F(CreaCondominioTest, CreatedCondominiumCanBeChosen)
{
    QString codice;
    ASSERT_TRUE(Crea_condominio(Semplice(24), &codice));

    // The choice of condominium and period opens the new period's archives
    // through the procedures of the current context.
    codice_condominio = codice;
    codice_gestione = QStringLiteral("01");
    Apri_ges();
    ASSERT_EQ(stato_archivi, 0);
    ASSERT_EQ(Leggi(arch_ges, 0, 1, QStringLiteral("1"), rec_ges), 0);
    Chiudi_ges();
    EXPECT_EQ(rec_ges.descrizione, "Gestione 2025");
    int32_t pr = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), pr), 0);
    DatiProgressivo conto{};
    ASSERT_EQ(Leggi(pr, 0, 1, QStringLiteral("conto"), conto), 0);
    EXPECT_EQ(conto.valore, 51);
    ChiudiArchivio(pr);
    for (auto [apri, chiudi] : {std::pair{&Apri_edi, &Chiudi_edi}, {&Apri_pp, &Chiudi_pp}, {&Apri_tab, &Chiudi_tab},
                                {&Apri_cc, &Chiudi_cc}, {&Apri_sd, &Chiudi_sd}, {&Apri_spe, &Chiudi_spe}}) {
        apri();
        EXPECT_EQ(stato_archivi, 0);
        chiudi();
    }
    EXPECT_TRUE(messaggi.vuoto());
    DatiCondominio r{};
    EXPECT_EQ(Leggi(arch_condo, 1, 1, QStringLiteral("Condominio Aurora"), r), 0);
    EXPECT_EQ(r.attivo, 1);
}

TEST_F(CreaCondominioTest, DescriptionUsedByAnotherCondominium)
{
    Registro(4, 1, 1, "Aurora");
    Registro(7, 1, 1, "Aurora");
    Registro(9, 1, 1, "Borea");
    EXPECT_TRUE(DescrizioneCondominioUsata(QStringLiteral("Aurora")));
    EXPECT_TRUE(DescrizioneCondominioUsata(QStringLiteral("Aurora"), QStringLiteral("004")));
    EXPECT_FALSE(DescrizioneCondominioUsata(QStringLiteral("Borea"), QStringLiteral("009")));
    EXPECT_FALSE(DescrizioneCondominioUsata(QStringLiteral("Bor")));
    EXPECT_FALSE(DescrizioneCondominioUsata(QStringLiteral("aurora")));
    EXPECT_FALSE(DescrizioneCondominioUsata(QString()));
}

// A file that is not an archive put at the name of one of the new
// condominium's archives while the creation runs (halted at its first
// sync: its code held, its archives being made in its own folder) makes
// the creation of that archive fail: in the middle and last of the 21. No
// live condominium, the code free again, nothing of it left; the user is
// told the archive and its position, then that it was not created.
TEST_F(CreaCondominioTest, FailureMidwayLeavesNothingAndSaysSo)
{
    for (const char* breve : {"cc", "pr"}) {
        SCOPED_TRACE(breve);
        Registro(1, 0, 0);
        const QString estraneo = NomeArchivio(QLatin1String(breve), QStringLiteral("001"), QStringLiteral("01")) +
                                 QStringLiteral(".ISM");
        ChiudiArchivio(arch_condo); // a process forked now shares no connection
        arch_condo = 0;
        int dal_figlio[2];
        ASSERT_EQ(::pipe(dal_figlio), 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(dal_figlio[0]);
            vmx::detail::crashAtSync(1, true);
            Apri_condo();
            messaggi.azzera();
            const bool creato = Crea_condominio(Semplice(24));
            const QByteArray testi = messaggi.testi().join(QLatin1Char('|')).toUtf8();
            (void)!::write(dal_figlio[1], testi.constData(), static_cast<size_t>(testi.size()));
            ::_exit(creato ? 0 : 1);
        }
        ::close(dal_figlio[1]);
        int stato = 0;
        ASSERT_EQ(::waitpid(pid, &stato, WUNTRACED), pid);
        ASSERT_TRUE(WIFSTOPPED(stato)) << "the creation ended before its first sync";
        {
            QFile f(estraneo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not an archive");
        }
        ::kill(pid, SIGCONT);
        QByteArray detti;
        char b[4096];
        for (ssize_t n; (n = ::read(dal_figlio[0], b, sizeof b)) > 0;)
            detti.append(b, n);
        ::close(dal_figlio[0]);
        ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 1) << "the creation was not refused";
        Apri_condo();

        // No live condominium, the code free again, no archive of it left.
        const DatiCondominio r = LeggiRegistro(QStringLiteral("001"));
        EXPECT_EQ(r.attivo, 0);
        EXPECT_EQ(r.codice_usato, 0);
        EXPECT_EQ(r.descrizione, "");
        EXPECT_FALSE(DescrizioneCondominioUsata(QStringLiteral("Condominio Aurora")));
        EXPECT_EQ(File(QStringLiteral("001")), QStringList{QFileInfo(estraneo).fileName()});

        const QStringList testi = QString::fromUtf8(detti).split(QLatin1Char('|'));
        ASSERT_GE(testi.size(), 2);
        const VoceCatalogo* v = CercaCatalogo(QLatin1String(breve));
        int16_t posizione = 0;
        for (const ArchivioNuovo& a : ArchiviNuovoCondominio())
            if (qstrcmp(a.breve, breve) == 0)
                posizione = a.posizione;
        EXPECT_TRUE(testi.join(QLatin1Char('|')).contains(
            QStringLiteral("Operazione: creazione archivi\rArchivio: %1").arg(v->numero == 15 ? "conti correnti"
                                                                                                : "progressivi")))
            << testi.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(testi.join(QLatin1Char('|')).contains(QStringLiteral("Posizione:  %1").arg(posizione)));
        EXPECT_EQ(testi.last(),
                  QStringLiteral("Il condominio non è stato creato. Gli archivi già creati sono stati eliminati."));
        QFile::remove(estraneo);
    }

    // Once the cause is gone the same code is taken.
    messaggi.azzera();
    QString codice;
    EXPECT_TRUE(Crea_condominio(Semplice(24), &codice));
    EXPECT_EQ(codice, QStringLiteral("001"));
    EXPECT_TRUE(messaggi.vuoto());
}

// A code free in the registry with something at a name its new archives
// would take (any of the three files of one of its own archives or of an
// archive of its period 01, whatever the letter case, whatever stands at
// the name) is not free: the next one is taken. A file at the name of
// another period's archive keeps it only when that period stands whole
// (the restore's rule), and other names beginning with its code are no
// archives of it.
TEST_F(CreaCondominioTest, ACodeWhoseArchivesStandInTheFolderIsNotFree)
{
    struct Caso {
        const char* nome;
        QStringList file; // made in the data folder (a name ending in "/": a folder)
        const char* atteso;
    } casi[] = {
        {"nothing of 001", {}, "001"},
        {"an archive of 001's period 01", {QStringLiteral("00101pp.ISD")}, "002"},
        {"an empty file at another period's archive", {QStringLiteral("00103pp.ISD")}, "001"},
        {"one of its own, in other letters", {QStringLiteral("001TAB.ism")}, "002"},
        {"the marker file of 001's withholdings", {QStringLiteral("001kra.ISF")}, "002"},
        {"a folder at an archive's name", {QStringLiteral("00101ges.ISM/")}, "002"},
        {"001 and 002 both", {QStringLiteral("00101ges.ISM"), QStringLiteral("002spe.ISM")}, "003"},
        {"names that are no archives of 001",
         {QStringLiteral("00101BK.DAT"), QStringLiteral("00101xyz.ISM"), QStringLiteral("00101ges.txt"),
          QStringLiteral("0011ges.ISM"), QStringLiteral("001ges.ISM"), QStringLiteral("001pp.ISM"),
          QStringLiteral("00101ges.ISM-journal"), QStringLiteral("0010101ges.ISM")},
         "001"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (const QString& f : c.file) {
            if (f.endsWith(QLatin1Char('/'))) {
                ASSERT_TRUE(QDir(cartella_dati).mkdir(f.chopped(1)));
                continue;
            }
            QFile file(cartella_dati + f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(CodiceLibero(), QLatin1String(c.atteso));
        for (const QString& f : c.file)
            f.endsWith(QLatin1Char('/')) ? (void)QDir(cartella_dati + f).removeRecursively()
                                         : (void)QFile::remove(cartella_dati + f);
    }
}

// Every code used, 002 and 005 deleted, and 002's archive left in the
// folder: the creation takes 005, and 002's archive is as it was, record
// for record. With 005 live too, no code is free: the message, and 002's
// archive untouched.
TEST_F(CreaCondominioTest, ADeletedCodeWhoseArchivesAreLeftIsPassedOver)
{
    for (int n = 1; n <= 999; ++n)
        Registro(n, 1, n == 2 || n == 5 ? 0 : 1, n == 2 || n == 5 ? "" : "C" + std::to_string(n));
    const QString rimasto = NomeArchivio(QStringLiteral("pp"), QStringLiteral("002"), QStringLiteral("01"));
    ASSERT_EQ(CreaArchivio(rimasto, QStringLiteral("pp")), 0);
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(rimasto, h), 0);
    vmx::Layout l;
    vmx::parseLayout(CercaCatalogo(QStringLiteral("pp"))->layout, l);
    ASSERT_EQ(vmx::VmxPut(h, "00060", vmx::emptyRecord(l), 1), 0);
    ChiudiArchivio(h);
    const std::map<QString, QByteArray> prima = test::ImprontaFile(
        cartella_dati, [](const QString& n) { return n.startsWith(QLatin1String("002")); });
    ASSERT_GE(prima.size(), 3u);

    QString codice;
    ASSERT_TRUE(Crea_condominio(Semplice(5), &codice));
    EXPECT_EQ(codice, QStringLiteral("005"));
    EXPECT_EQ(LeggiRegistro(QStringLiteral("002")).attivo, 0);
    EXPECT_EQ(test::ImprontaFile(cartella_dati, [](const QString& n) { return n.startsWith(QLatin1String("002")); }),
              prima);

    messaggi.azzera();
    EXPECT_FALSE(Crea_condominio(Semplice(5), &codice));
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Non si possono aprire più condomini. Cancellare quelli "
                                                           "inutilizzati e ripetere l'operazione.")});
    EXPECT_EQ(test::ImprontaFile(cartella_dati, [](const QString& n) { return n.startsWith(QLatin1String("002")); }),
              prima);
    ASSERT_EQ(ApriArchivio(rimasto, h), 0);
    std::string ik, pk;
    vmx::Record rec;
    EXPECT_EQ(vmx::VmxGet(h, 0, 2, "", ik, pk, rec), 0);
    EXPECT_EQ(pk, "00060");
    ChiudiArchivio(h);
}

TEST_F(CreaCondominioTest, ACodeAnotherWorkstationIsTakingIsPassedOver)
{
    // Another workstation creating a condominium holds the record of "001".
    QProcess altra;
    altra.start(QString::fromStdString(test::helperBinDir() + "/counter_helper"),
                QStringList{QStringLiteral("hold"), cartella_dati + QStringLiteral("condo"), QStringLiteral("001")});
    ASSERT_TRUE(altra.waitForStarted()) << "counter_helper is built with the record store's tests";
    ASSERT_TRUE(altra.waitForReadyRead(10000));
    ASSERT_EQ(altra.readLine().trimmed(), QByteArray("locked"));

    QString codice;
    EXPECT_TRUE(Crea_condominio(Semplice(8), &codice));
    EXPECT_EQ(codice, QStringLiteral("002"));
    EXPECT_EQ(LeggiRegistro(QStringLiteral("001")).attivo, 0);
    altra.kill();
    altra.waitForFinished();

    // Released, the lowest fresh code is "001" again.
    EXPECT_EQ(CodiceLibero(), QStringLiteral("001"));
    EXPECT_EQ(CodiceLibero({QStringLiteral("001"), QStringLiteral("003")}), QStringLiteral("004"));
}

// Killed at any sync, the creation leaves the condominium live with every
// archive and first record, or nothing of it, once the start-up's recovery
// has run; the command run again creates it under the same code.
TEST_F(CreaCondominioTest, KilledAtAnySyncTheCondominiumIsWholeOrAbsent)
{
    auto stato = [&]() -> std::string {
        const DatiCondominio r = LeggiRegistro(QStringLiteral("001"));
        const QStringList f = File(QStringLiteral("001"));
        if (f.isEmpty() && r.codice_usato == 0 && r.attivo == 0)
            return "prima";
        if (r.attivo != 1 || r.descrizione != "Condominio Aurora")
            return "registry";
        for (const ArchivioNuovo& a : ArchiviNuovoCondominio()) {
            const VoceCatalogo* v = CercaCatalogo(QLatin1String(a.breve));
            int32_t h = 0;
            if (ApriArchivio(NomeArchivio(QLatin1String(a.breve), QStringLiteral("001"),
                                          v->ambito == Ambito::Gestione ? QStringLiteral("01") : QString()),
                             h) != 0)
                return std::string("missing ") + a.breve;
            std::string ik, pk;
            vmx::Record rec;
            int n = 0;
            while (vmx::VmxGet(h, 0, 2, std::string(), ik, pk, rec) == 0)
                ++n;
            ChiudiArchivio(h);
            const int attesi = qstrcmp(a.breve, "pr") == 0 ? 57
                               : (qstrcmp(a.breve, "ges") == 0 || qstrcmp(a.breve, "cas") == 0 ||
                                  qstrcmp(a.breve, "cc") == 0)
                                   ? 1
                                   : 0;
            if (n != attesi)
                return std::string("records of ") + a.breve;
        }
        return "dopo";
    };
    const uccisione::Conteggio c = uccisione::OgniSync(
        cartella_dati,
        [&] {
            for (const QString& n : File(QStringLiteral("001")))
                QFile::remove(QDir(cartella_dati).filePath(n));
            Registro(1, 0, 0);
            ChiudiArchivio(arch_condo);
        },
        [&] {
            Apri_condo();
            Crea_condominio(Semplice(24));
        },
        [&] {
            ChiudiArchivio(arch_condo);
            Apri_condo();
            return stato();
        },
        [&] {
            if (stato() == "prima") {
                QString codice;
                EXPECT_TRUE(Crea_condominio(Semplice(24), &codice));
                EXPECT_EQ(codice, QStringLiteral("001"));
            }
        },
        [&] {
            // The window's command: a description already registered is
            // refused, else the condominium is created.
            ChiudiArchivio(arch_condo);
            Apri_condo();
            if (!DescrizioneCondominioUsata(QStringLiteral("Condominio Aurora"))) {
                QString codice;
                EXPECT_TRUE(Crea_condominio(Semplice(24), &codice));
                EXPECT_EQ(codice, QStringLiteral("001"));
            }
        });
    std::printf("creation of a condominium: %d kill points (%d then the command without the start-up), %d before, "
                "%d after\n",
                c.uccisioni, c.senza_avvio, c.prima, c.dopo);
    EXPECT_GT(c.prima, 0);
    EXPECT_GT(c.dopo, 0);
}

// Two workstations creating a condominium of one description, each window
// having found it free. While one creates (halted at its first sync,
// holding what it holds) the other is refused at once and told which
// command is in the way; once the first has registered it, the second is
// refused by the description it relied on. One condominium of that
// description, whole, and nothing of the second.
TEST_F(CreaCondominioTest, TwoWorkstationsNeverRegisterOneDescriptionTwice)
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    ChiudiArchivio(arch_condo); // a process forked now shares no connection
    arch_condo = 0;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        vmx::detail::crashAtSync(1, true);
        Apri_condo();
        ::_exit(Crea_condominio(Semplice(8)) ? 0 : 1);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(pid, &stato, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(stato)) << "the creation ended before its first sync";

    Apri_condo();
    messaggi.azzera();
    EXPECT_FALSE(Crea_condominio(Semplice(8)));
    ASSERT_GE(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.messaggi()[0].testo,
              QStringLiteral("Impossibile eseguire ora la creazione del condominio: sulla postazione \"%1\" è in "
                             "corso la creazione del condominio 001. Riprovare quando l'altra postazione avrà "
                             "terminato.")
                  .arg(QString::fromLocal8Bit(host)));
    ChiudiArchivio(arch_condo);
    arch_condo = 0;

    ::kill(pid, SIGCONT);
    ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0) << "the first creation did not end well";

    // The window of the second had found the description free before.
    Apri_condo();
    messaggi.azzera();
    EXPECT_FALSE(Crea_condominio(Semplice(8)));
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Descrizione già registrata: un altro condominio con questa descrizione è "
                                         "stato appena registrato da un'altra postazione. Il condominio non è stato "
                                         "creato.")});

    EXPECT_EQ(LeggiRegistro(QStringLiteral("001")).attivo, 1);
    EXPECT_EQ(LeggiRegistro(QStringLiteral("001")).descrizione, "Condominio Aurora");
    EXPECT_EQ(LeggiRegistro(QStringLiteral("002")).codice_usato, 0);
    EXPECT_TRUE(File(QStringLiteral("002")).isEmpty());
    EXPECT_FALSE(File(QStringLiteral("001")).isEmpty());
    for (const QString& f : QDir(cartella_dati).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        EXPECT_FALSE(f.startsWith(QLatin1String(".zpop-"))) << f.toStdString();
}
