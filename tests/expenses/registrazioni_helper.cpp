// Helper process of the concurrent registrations test. Arguments:
//   <data folder> <kind: "tabella" or "individuale"> <n> <goFile>
// Works on condominium "001", period "01" of the data folder; prints
// "ready", waits until <goFile> exists, then posts n registrations of 1.25
// each, with the supplier "00007", paid through the account "00001": by
// table, or individual on the unit "01001" (owner "00001", tenant "00002",
// 60 % / 40 %). Prints the key of each registration on its line, or
// "failed" followed by the message shown; exits 0 when all were posted.
#include "expenses/Addebiti.h"
#include "expenses/Registrazione.h"
#include "storage/Archivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "support/SpeseDiProva.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    using namespace zp;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc != 5) return 64;
    test::PeriodoDiProva(argv[1]);
    QString ultimo_messaggio;
    ImpostaRispostaMessaggio([&ultimo_messaggio](const QString& testo, int16_t, const QString&) {
        ultimo_messaggio = testo;
        return int16_t(1);
    });
    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return 2;
    const bool individuale = std::string(argv[2]) == "individuale";
    const int n = std::atoi(argv[3]);
    std::printf("ready\n");
    while (::access(argv[4], F_OK) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    int fallite = 0;
    for (int i = 0; i < n; ++i) {
        Registrazione r;
        const QString descrizione = QStringLiteral("%1 %2").arg(individuale ? "I" : "T").arg(i, 3, 10, QLatin1Char('0'));
        if (individuale) {
            DatiIndividuale d;
            d.data = QStringLiteral("20240310");
            d.voce = QStringLiteral("Riparazione citofono");
            d.descrizione = descrizione;
            d.codice_unita = QStringLiteral("01001");
            d.proprietario = QStringLiteral("00001");
            d.inquilino = QStringLiteral("00002");
            d.importo = Currency(1.25);
            d.percentuale_proprietario = 60;
            d.percentuale_inquilino = 40;
            r = RegistrazioneIndividuale(d, TipoMovimento_SpesaIndividuale);
        } else {
            r = test::SpesaTabellareDiProva(descrizione);
        }
        test::PagataDaCassaDiProva(r, descrizione);
        const EsitoRegistrazione e = Registra(r);
        if (e.fatto) {
            std::printf("%s\n", e.chiave.toStdString().c_str());
        } else {
            ++fallite;
            std::printf("failed %s\n", ultimo_messaggio.toStdString().c_str());
        }
    }
    ChiudiArchivio(arch_pr);
    return fallite == 0 ? 0 : 1;
}
