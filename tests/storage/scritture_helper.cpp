// Helper process of the tests of registrations and receipts run by several
// workstations at once and interrupted by a crash. It works on condominium
// "001", period "01" of the data folder (the archives of FixtureSpese).
// Commands:
//   ciclo <folder> <n> <name> [<goFile> [<stepPrefix>]]
//       prints "pronto", waits until <goFile> exists (when given), then n
//       times: registers an expense of 1.25 with the supplier "00007", paid
//       from cash through the account "00001" (Registra), and a receipt: a
//       due of 0.75 entered by hand for "00001" on unit "01001", received at
//       once in full into the account "00001" (RegistraIncasso). After each
//       operation that went through it prints "S <key>" (the expense) or
//       "I <key>" (the receipt's registration), only once the operation
//       answered that it was written; "errore <message>" for one that failed.
//       Exits 0 when every operation went through, 1 otherwise. With
//       <stepPrefix>, operation i (counted from 0) starts only once the
//       file <stepPrefix><i> exists.
//   pausa <folder> <n> <name> <goPrefix> [<stepPrefix>]
//       the same, but each operation runs inside a group of this program:
//       when the operation has written everything, it prints "attesa <i>"
//       (i counts the operations from 0), waits until the file
//       <goPrefix><i> exists and only then commits.
//   tieni <folder> <counter>
//       takes the record lock of the period's counter, prints "preso" and
//       waits to be killed.
//   spesa <folder> <name>
//       registers one expense as "ciclo" does and prints "S <key>" once it
//       is written ("errore <message>" when it failed).
//   scelta <folder> <name> <goFile>
//       opens the period's counters as the program does when the period is
//       chosen (a failure is told, and the program goes on), prints
//       "aperto <status>", waits until <goFile> exists, prints "registra"
//       and registers one expense as "spesa" does, printing "S <key>" once
//       it is written ("errore" when it failed); every message shown is
//       printed as "messaggio <text>", a carriage return written as "\r".
//   altroutente <folder> <goFile>
//       runs as another user (the user "nobody"; prints "saltato" and ends
//       when this process cannot become him, not being root), opens the
//       period's counters as the program does, then twice: registers one
//       expense as "scelta" does ("S <key>", or "errore"), every message
//       printed as "messaggio <text>"; before the second it prints
//       "attesa" and waits until <goFile> exists.
//   solalettura <folder> <way>
//       first makes the data folder one this process cannot write, in one
//       of two ways: "permessi", the folder's permissions (set by the test)
//       deny it, and the process runs as a user they bind (the user
//       "nobody" when started as root, whom permissions do not stop);
//       "montaggio", the folder is mounted read-only in a mount namespace
//       of the process's own. Prints "saltato" when that cannot be done
//       here. Then registers an expense, opens the settings of the water
//       tariffs (an archive made on demand) and changes the cadastral data
//       of the unit "01001" (one record rewritten), printing before each
//       "registrazione", "creazione" or "catasto" and then every message
//       shown, one a line: "<style>|<title>|<text>", a carriage return in
//       the text written as "\r".
#include "dues/Incassi.h"
#include "platform/vmx/Vmx.h"
#include "expenses/Registrazione.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "support/SpeseDiProva.h"
#include "units/REGCATASTO.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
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

int Ciclo(int n, const QString& nome, const std::string& via, bool pausa, const std::string& passo = {})
{
    int fallite = 0;
    int operazione = 0;
    // Runs one operation (inside a group of its own when pausing before the
    // commit) and prints its key once it is written.
    auto esegui = [&](const char* tipo, auto&& fai) {
        QString chiave;
        primo_messaggio.clear();
        if (!passo.empty()) AspettaFile(passo + std::to_string(operazione));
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

// Makes the data folder one this process cannot write (see "solalettura");
// false when that cannot be done here.
bool NonScrivibile(const std::string& modo, const char* cartella)
{
    if (modo == "permessi") {
        if (::geteuid() != 0) return true;
        return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
    }
    if (modo == "montaggio")
        return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount(cartella, cartella, nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, cartella, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    return false;
}

// Every message shown from now on printed as "messaggio <text>", a carriage
// return written as "\r".
void StampaMessaggi()
{
    ImpostaRispostaMessaggio([](const QString& testo, int16_t, const QString&) {
        QString riga = testo;
        riga.replace(QChar(13), QStringLiteral("\\r"));
        std::printf("messaggio %s\n", riga.toStdString().c_str());
        return int16_t(1);
    });
}

int Scelta(const QString& nome, const std::string& via)
{
    StampaMessaggi();
    const int16_t aperto = ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    Errore_archivi(2, kArchivioProgressivi, 10);
    std::printf("aperto %d\n", aperto);
    AspettaFile(via);
    std::printf("registra\n");
    const EsitoRegistrazione e = Registra(Spesa(nome));
    if (e.fatto) std::printf("S %s\n", e.chiave.toStdString().c_str());
    else std::printf("errore\n");
    return e.fatto ? 0 : 1;
}

int AltroUtente(const std::string& via)
{
    if (::geteuid() != 0 || !NonScrivibile("permessi", nullptr)) {
        std::printf("saltato\n");
        return 0;
    }
    StampaMessaggi();
    ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    Errore_archivi(2, kArchivioProgressivi, 10);
    int fatte = 0;
    for (int volta = 0; volta < 2; ++volta) {
        if (volta > 0) {
            std::printf("attesa\n");
            AspettaFile(via);
        }
        const EsitoRegistrazione e = Registra(Spesa(QStringLiteral("Altro utente %1").arg(volta)));
        if (e.fatto) std::printf("S %s\n", e.chiave.toStdString().c_str());
        else std::printf("errore\n");
        fatte += e.fatto ? 1 : 0;
    }
    return fatte;
}

int SolaLettura(const char* cartella, const std::string& modo)
{
    if (!NonScrivibile(modo, cartella)) {
        std::printf("saltato\n");
        return 0;
    }
    ImpostaRispostaMessaggio([](const QString& testo, int16_t stile, const QString& titolo) {
        QString riga = QString::number(stile) + QLatin1Char('|') + titolo + QLatin1Char('|') + testo;
        riga.replace(QChar(13), QStringLiteral("\\r"));
        std::printf("%s\n", riga.toStdString().c_str());
        return int16_t(1);
    });
    // The period's counters stay open while the program runs.
    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return 2;
    std::printf("registrazione\n");
    Registra(Spesa(QStringLiteral("Sola lettura")));
    std::printf("creazione\n");
    Apri_param2();
    std::printf("catasto\n");
    Registra_catasto(QStringLiteral("01001"), DatiCatastali{});
    return 0;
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
    if (comando == "solalettura") return SolaLettura(argv[2], argv[3]);
    if (comando == "altroutente") return AltroUtente(argv[3]);
    if (comando == "scelta" && argc > 4) return Scelta(QString::fromLocal8Bit(argv[3]), argv[4]);
    ImpostaRispostaMessaggio([](const QString& testo, int16_t, const QString&) {
        if (primo_messaggio.isEmpty()) primo_messaggio = testo;
        return int16_t(1);
    });
    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return 2;

    if (comando == "spesa") {
        const EsitoRegistrazione e = Registra(Spesa(QString::fromLocal8Bit(argv[3])));
        if (e.fatto) std::printf("S %s\n", e.chiave.toStdString().c_str());
        else std::printf("errore %s\n", primo_messaggio.toStdString().c_str());
        return e.fatto ? 0 : 1;
    }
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
        return Ciclo(n, nome, {}, false, argc > 6 ? argv[6] : std::string());
    }
    if (comando == "pausa" && argc > 5) return Ciclo(n, nome, argv[5], true, argc > 6 ? argv[6] : std::string());
    return 64;
}
