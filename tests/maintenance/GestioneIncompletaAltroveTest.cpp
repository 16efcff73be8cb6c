// Another user removes by hand an archive of Aurora's period while another
// workstation registers suppliers in it, one after the other: from the
// moment the period no longer stands no registration of that workstation
// is acknowledged, and every one acknowledged before is in the books, which
// add up once the file is put back.
#include "CondominioDiProva.h"

#include "platform/vmx/VmxDetail.h"
#include "storage/GestioneNota.h"
#include "support/FineComando.h"
#include "support/LibriInteri.h"
#include "support/MessaggiRegistrati.h"
#include "support/PostazioneFiglia.h"
#include "support/TestSupport.h"
#include "suppliers/Fornitori.h"

#include <QDir>
#include <QFile>

#include <poll.h>
#include <unistd.h>

namespace zp::test {
namespace {

// The files of Aurora's period taken away by the other user.
struct FileTolti {
    const char* nome;
    std::vector<const char*> file;
};

const FileTolti kFileTolti[] = {
    {"the archive of the period's record", {"00101ges.ISM", "00101ges.ISD", "00101ges.ISF"}},
    {"the cash journal's database", {"00101mca.ISM"}},
};

// The registrations the workstation makes once it has heard that the file
// was taken away: none of them may be acknowledged.
constexpr int kDopoLaParola = 5;

// Aurora's suppliers in period 01.
int FornitoriAurora()
{
    bool letto = true;
    return static_cast<int>(RecordLibri<DatiFornitore>(QStringLiteral("001"), QStringLiteral("01"), "ff", letto).size());
}

TEST(GestioneIncompletaAltrove, NoRegistrationIsAcknowledgedOnceThePeriodNoLongerStandsAndTheBooksAddUp)
{
    // The data folder followed through the system's notices (a local disk),
    // or looked at as a share is, whose changes no notice tells.
    for (const bool seguita : {true, false})
    for (const FileTolti& c : kFileTolti) {
        SCOPED_TRACE(std::string(c.nome) + (seguita ? "" : ", the folder not followed"));
        TempDir dir, via;
        const QString dati = QString::fromStdString(dir.path());
        ASSERT_NO_FATAL_FAILURE(CartellaConAurora(dati));
        InAuroraDiProva();
        const int prima = FornitoriAurora();
        ChiudiArchiviDiProva();

        // The workstation registering: suppliers, one after the other,
        // until it hears the word; then kDopoLaParola more. It tells how
        // many were acknowledged, and ends with 1 when one was acknowledged
        // after one refused, or after the word.
        PostazioneFiglia altra;
        altra.Avvia([seguita](PostazioneFiglia& f) -> int {
            vmx::detail::seguiCartelle(seguita);
            MessaggiRegistrati messaggi;
            InAuroraDiProva();
            int32_t fatte = 0;
            bool rifiutata = false;
            // Each registration a command of its own: the program waits for
            // the user between them.
            const auto registra = [&](int n) {
                DatiFornitore nuovo{};
                nuovo.nominativo = QStringLiteral("Fornitore %1").arg(n).toStdString();
                const bool fatta = RegistraFornitore(nuovo).esito == EsitoFornitore::Registrato;
                FineComando();
                if (fatta && rifiutata)
                    return false;
                rifiutata = rifiutata || !fatta;
                fatte += fatta ? 1 : 0;
                return true;
            };
            bool ordine = true;
            for (int n = 0;; ++n) {
                ordine = registra(n) && ordine;
                if (n == 0)
                    f.Dice();
                pollfd parola{f.al_figlio[0], POLLIN, 0};
                if (::poll(&parola, 1, 0) > 0)
                    break;
            }
            for (int n = 0; n < kDopoLaParola; ++n) {
                const int32_t acquisite = fatte;
                ordine = registra(1000 + n) && ordine;
                ordine = ordine && fatte == acquisite;
            }
            (void)!::write(f.dal_figlio[1], &fatte, sizeof fatte);
            return ordine ? 0 : 1;
        });
        ASSERT_TRUE(altra.Ascolta());
        // The file taken away (moved out of the data folder), then the word.
        const QDir d(dati);
        for (const char* f : c.file)
            ASSERT_TRUE(QFile::rename(d.filePath(QLatin1String(f)), QDir(QString::fromStdString(via.path())).filePath(QLatin1String(f))))
                << f;
        const int32_t fatte = altra.Giri();
        EXPECT_EQ(altra.Fine(), 0) << "a registration acknowledged after the period no longer stood";
        ASSERT_GE(fatte, 1);

        // Put back: every registration acknowledged is in the books, and
        // they add up.
        for (const char* f : c.file)
            ASSERT_TRUE(QFile::rename(QDir(QString::fromStdString(via.path())).filePath(QLatin1String(f)), d.filePath(QLatin1String(f))))
                << f;
        InAuroraDiProva();
        EXPECT_EQ(FornitoriAurora(), prima + fatte);
        EXPECT_EQ(LibriInteri(QStringLiteral("001"), QStringLiteral("01")), "");
        ChiudiArchiviDiProva();
    }
}

} // namespace
} // namespace zp::test
