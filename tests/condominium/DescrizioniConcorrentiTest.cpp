// Two workstations giving one description to a condominium at once: the
// creation of a condominium, the duplication of one, or the change of a
// condominium's data, each window having found the description free. Never
// two live condominiums of one description: while the first holds the
// descriptions the second is told which command is in the way, and once the
// first has registered it the second is refused by the description.
#include "support/ProcessiInsieme.h"

#include "condominium/CreaCondominio.h"
#include "maintenance/Manutenzione.h"
#include "platform/vmx/VmxDetail.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zp;

namespace {

const QString kDescrizioneContesa = QStringLiteral("Condominio Nuovo");

enum class ComandoDescrizione { Creazione, Duplicazione, Variazione };

const char* NomeComandoDescrizione(ComandoDescrizione c)
{
    switch (c) {
    case ComandoDescrizione::Creazione: return "creation";
    case ComandoDescrizione::Duplicazione: return "duplication";
    case ComandoDescrizione::Variazione: return "change of data";
    }
    return "";
}

DatiNuovoCondominio CondominioDescritto(const QString& descrizione)
{
    DatiNuovoCondominio d;
    d.descrizione = descrizione;
    d.indirizzo = QStringLiteral("Via Roma 12");
    d.citta = QStringLiteral("Bergamo");
    d.provincia = QStringLiteral("BG");
    d.unita = 6;
    d.descrizione_gestione = QStringLiteral("Gestione 2025");
    d.data_inizio = QStringLiteral("01/01/2025");
    d.data_fine = QStringLiteral("31/12/2025");
    d.piano.numero_rate = 1;
    d.piano.date_rate = DateRate(QStringLiteral("31/01/2025"), 1, 12);
    return d;
}

// The command as its window runs it once its checks have passed, on the
// condominium `codice` (the one duplicated or changed); true when done.
bool EseguiComandoDescrizione(ComandoDescrizione c, const QString& codice)
{
    codice_condominio = codice;
    codice_gestione = QStringLiteral("01");
    switch (c) {
    case ComandoDescrizione::Creazione: return Crea_condominio(CondominioDescritto(kDescrizioneContesa));
    case ComandoDescrizione::Duplicazione: return DuplicaCondominio(kDescrizioneContesa) == 0;
    case ComandoDescrizione::Variazione: return VariaCondominio(codice, CondominioDescritto(kDescrizioneContesa));
    }
    return false;
}

class DescrizioniConcorrenti : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio.clear();
        codice_gestione.clear();
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
        QString codice;
        ASSERT_TRUE(Crea_condominio(CondominioDescritto(QStringLiteral("Condominio Aurora")), &codice));
        ASSERT_EQ(codice, QStringLiteral("001"));
        ASSERT_TRUE(Crea_condominio(CondominioDescritto(QStringLiteral("Condominio Borgo")), &codice));
        ASSERT_EQ(codice, QStringLiteral("002"));
        ChiudiArchivio(arch_condo);
        arch_condo = 0;
        const QDir d(cartella_dati);
        for (const QString& n : d.entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(d.filePath(n), QDir(QString::fromStdString(modello.path())).filePath(n)));
    }
    void TearDown() override { ChiudiArchivio(arch_condo); }

    // The data folder as SetUp left it, nothing of the store open.
    void Riprepara()
    {
        ChiudiArchivio(arch_condo);
        arch_condo = 0;
        const QDir d(cartella_dati);
        for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            QFileInfo(d.filePath(n)).isDir() ? (void)QDir(d.filePath(n)).removeRecursively()
                                             : (void)QFile::remove(d.filePath(n));
        const QDir m(QString::fromStdString(modello.path()));
        for (const QString& n : m.entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(m.filePath(n), d.filePath(n)));
    }

    // The live condominiums of the registry described so.
    int ConDescrizione(const QString& descrizione)
    {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("condo")), h) != 0) return -1;
        int n = 0;
        DatiCondominio r{};
        Inizio(h, 0);
        while (LeggiSuccessivo(h, 0, r) == 0)
            n += r.attivo == 1 && r.descrizione == descrizione.toStdString();
        ChiudiArchivio(h);
        return n;
    }
    void NessunaOperazioneRimasta()
    {
        for (const QString& f : QDir(cartella_dati).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_FALSE(f.startsWith(QLatin1String(".zpop-"))) << f.toStdString();
    }

    test::TempDir dir;
    test::TempDir modello;
    test::MessaggiRegistrati messaggi;
};

TEST_F(DescrizioniConcorrenti, NeverTwoLiveCondominiumsOfOneDescription)
{
    const ComandoDescrizione comandi[] = {ComandoDescrizione::Creazione, ComandoDescrizione::Duplicazione,
                                          ComandoDescrizione::Variazione};
    for (const ComandoDescrizione primo : comandi) {
        for (const ComandoDescrizione secondo : comandi) {
            // The first works on Aurora, the second on Borgo (two changes of
            // data rename two condominiums).
            SCOPED_TRACE(std::string(NomeComandoDescrizione(primo)) + ", then " + NomeComandoDescrizione(secondo));
            {
                SCOPED_TRACE("the first halted at its first sync");
                Riprepara();
                std::fflush(nullptr);
                const pid_t pid = ::fork();
                if (pid == 0) {
                    vmx::detail::crashAtSync(1, true);
                    Apri_condo();
                    ::_exit(EseguiComandoDescrizione(primo, QStringLiteral("001")) ? 0 : 1);
                }
                int stato = 0;
                ASSERT_EQ(::waitpid(pid, &stato, WUNTRACED), pid);
                ASSERT_TRUE(WIFSTOPPED(stato)) << "the first command ended before its first sync";

                if (primo != ComandoDescrizione::Variazione) {
                    // Refused at once, told which command is in the way.
                    Apri_condo();
                    messaggi.azzera();
                    EXPECT_FALSE(EseguiComandoDescrizione(secondo, QStringLiteral("002")));
                    ASSERT_GE(messaggi.conta(), 1);
                    EXPECT_TRUE(messaggi.messaggi()[0].testo.startsWith(QStringLiteral("Impossibile eseguire ora ")))
                        << messaggi.messaggi()[0].testo.toStdString();
                    ChiudiArchivio(arch_condo);
                    arch_condo = 0;
                    ::kill(pid, SIGCONT);
                } else {
                    // The change's first sync is its write of the registry,
                    // which the second command then waits for: the first
                    // goes on once the second has begun.
                    int via[2];
                    ASSERT_EQ(::pipe(via), 0);
                    std::fflush(nullptr);
                    const pid_t altro = ::fork();
                    if (altro == 0) {
                        (void)!::write(via[1], "x", 1);
                        Apri_condo();
                        ::_exit(EseguiComandoDescrizione(secondo, QStringLiteral("002")) ? 0 : 1);
                    }
                    char c = 0;
                    ASSERT_EQ(::read(via[0], &c, 1), 1);
                    ::kill(pid, SIGCONT);
                    int stato_altro = 0;
                    ASSERT_EQ(::waitpid(altro, &stato_altro, 0), altro);
                    ::close(via[0]);
                    ::close(via[1]);
                    EXPECT_TRUE(WIFEXITED(stato_altro) && WEXITSTATUS(stato_altro) == 1)
                        << "the second command was not refused";
                }
                ASSERT_EQ(::waitpid(pid, &stato, 0), pid);
                ASSERT_TRUE(WIFEXITED(stato));
                EXPECT_EQ(WEXITSTATUS(stato), 0) << "the first command did not end well";

                // The second's window had found the description free before.
                Apri_condo();
                messaggi.azzera();
                EXPECT_FALSE(EseguiComandoDescrizione(secondo, QStringLiteral("002")));
                ASSERT_GE(messaggi.conta(), 1);
                EXPECT_TRUE(messaggi.ultimo().testo.startsWith(QStringLiteral("Descrizione già registrata: ")))
                    << messaggi.ultimo().testo.toStdString();
                EXPECT_EQ(ConDescrizione(kDescrizioneContesa), 1);
                EXPECT_EQ(ConDescrizione(QStringLiteral("Condominio Borgo")), 1);
                NessunaOperazioneRimasta();
            }
            {
                SCOPED_TRACE("both released together");
                Riprepara();
                const std::vector<int> esiti = test::ProcessiInsieme(
                    {[primo] {
                         Apri_condo();
                         return EseguiComandoDescrizione(primo, QStringLiteral("001")) ? 0 : 1;
                     },
                     [secondo] {
                         Apri_condo();
                         return EseguiComandoDescrizione(secondo, QStringLiteral("002")) ? 0 : 1;
                     }});
                ASSERT_EQ(esiti.size(), 2u);
                EXPECT_EQ((esiti[0] == 0) + (esiti[1] == 0), 1) << esiti[0] << " " << esiti[1];
                Apri_condo();
                EXPECT_EQ(ConDescrizione(kDescrizioneContesa), 1);
                NessunaOperazioneRimasta();
            }
        }
    }
}

} // namespace
