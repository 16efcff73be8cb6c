// Helper process of the tests of registrations and receipts run by several
// workstations at once and interrupted by a crash. It works on condominium
// "001", period "01" of the data folder (the archives of FixtureSpese).
// Commands:
//   ciclo <folder> <n> <name> [<goFile>]
//       prints "pronto", waits until <goFile> exists (when given), then n
//       times: registers an expense of 1.25 with the supplier "00007", paid
//       from cash through the account "00001" (Registra), and a receipt: a
//       due of 0.75 entered by hand for "00001" on unit "01001", received at
//       once in full into the account "00001" (RegistraIncasso). After each
//       operation that went through it prints "S <key>" (the expense) or
//       "I <key>" (the receipt's registration), only once the operation
//       answered that it was written; "errore <message>" for one that failed.
//       Exits 0 when every operation went through, 1 otherwise.
//   pausa <folder> <n> <name> <goPrefix>
//       the same, but each operation runs inside a group of this program:
//       when the operation has written everything, it prints "attesa <i>"
//       (i counts the operations from 0), waits until the file
//       <goPrefix><i> exists and only then commits.
//   tieni <folder> <counter>
//       takes the record lock of the period's counter, prints "preso" and
//       waits to be killed.
#include "dues/Incassi.h"
#include "platform/vmx/Vmx.h"
#include "expenses/Registrazione.h"
#include "storage/Archivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "support/SpeseDiProva.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace zp;

// The first message shown by the operation running.
QString primo_messaggio;

void AspettaFile(const std::string& file)
{
    while (::access(file.c_str(), F_OK) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

Registrazione Spesa(const QString& descrizione)
{
    Registrazione r = test::SpesaTabellareDiProva(descrizione);
    test::PagataDaCassaDiProva(r, descrizione);
    return r;
}

// The key of the receipt's registration; empty when it failed.
QString Incasso(const QString& descrizione)
{
    QString due;
    if (RegistraScadenzaManuale(QStringLiteral("20240305"), QStringLiteral("00001"), QStringLiteral("01001"),
                                descrizione, TipoScadenza_Manuale, 1, Currency(0.75), &due) !=
        EsitoScadenzaManuale::Fatto)
        return {};
    RisultatoIncasso r;
    if (RegistraIncasso(due, QStringLiteral("20240312"), QStringLiteral("00001"), Currency(),
                        QStringLiteral("Incasso ") + descrizione, TipoMovimento_Incasso, &r) != EsitoIncasso::Fatto)
        return {};
    return r.chiave_movimento;
}

int Ciclo(int n, const QString& nome, const std::string& via, bool pausa)
{
    int fallite = 0;
    int operazione = 0;
    // Runs one operation (inside a group of its own when pausing before the
    // commit) and prints its key once it is written.
    auto esegui = [&](const char* tipo, auto&& fai) {
        QString chiave;
        primo_messaggio.clear();
        if (pausa) {
            GruppoScritture gruppo;
            chiave = fai();
            std::printf("attesa %d\n", operazione);
            AspettaFile(via + std::to_string(operazione));
            if (!chiave.isEmpty() && gruppo.Conferma() != 0) chiave.clear();
        } else {
            chiave = fai();
        }
        ++operazione;
        if (chiave.isEmpty()) {
            ++fallite;
            std::printf("errore %s\n", primo_messaggio.toStdString().c_str());
        } else {
            std::printf("%s %s\n", tipo, chiave.toStdString().c_str());
        }
    };
    for (int i = 0; i < n; ++i) {
        const QString descrizione = QStringLiteral("%1 %2").arg(nome).arg(i, 5, 10, QLatin1Char('0'));
        esegui("S", [&] {
            const EsitoRegistrazione e = Registra(Spesa(descrizione));
            return e.fatto ? e.chiave : QString();
        });
        esegui("I", [&] { return Incasso(descrizione); });
    }
    return fallite == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 4) return 64;
    const std::string comando = argv[1];
    test::PeriodoDiProva(argv[2]);
    // As the program names its data folder to the store at start-up.
    vmx::VmxSharedFolder(argv[2]);
    ImpostaRispostaMessaggio([](const QString& testo, int16_t, const QString&) {
        if (primo_messaggio.isEmpty()) primo_messaggio = testo;
        return int16_t(1);
    });
    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return 2;

    if (comando == "tieni") {
        if (vmx::VmxLock(arch_pr, argv[3]) != 0) return 3;
        std::printf("preso\n");
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (argc < 5) return 64;
    const int n = std::atoi(argv[3]);
    const QString nome = QString::fromLocal8Bit(argv[4]);
    if (comando == "ciclo") {
        std::printf("pronto\n");
        if (argc > 5) AspettaFile(argv[5]);
        return Ciclo(n, nome, {}, false);
    }
    if (comando == "pausa" && argc > 5) return Ciclo(n, nome, argv[5], true);
    return 64;
}
