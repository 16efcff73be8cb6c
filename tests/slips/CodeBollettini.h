// Test helper for the slips printed on real print queues: while it lives
// the test process prints through a print server of its own, with a queue
// that refuses jobs and one that writes them into a file, instead of
// recording its prints; no printer is the default one until a test names
// it (ImpostaPredefinita).
#pragma once

#include "output/ServerStampaProva.h"
#include "platform/StampaDisegno.h"
#include "platform/Stampanti.h"

#include <optional>

namespace zp::test {

class CodeBollettini {
public:
    static inline const QString kRifiuta = QStringLiteral("Rifiuta");
    static inline const QString kUfficio = QStringLiteral("Ufficio");
    static inline const QString kFileUfficio = QStringLiteral("ufficio.pdf");

    CodeBollettini()
    {
        if (!server_.avviato()) {
            errore_ = server_.errore();
            return;
        }
        if (!(server_.CodaSuFile(kUfficio, kFileUfficio) && server_.CodaNulla(kRifiuta) &&
              server_.Comando(QStringLiteral("cupsreject"), {kRifiuta}))) {
            errore_ = server_.UltimoComando();
            return;
        }
        // The queues of the server in place of the recorded prints.
        ImpostaStampaDiProva(nullptr);
        Imposta_stampanti_di_prova(std::nullopt);
        servizio_.emplace(server_.socket());
    }
    ~CodeBollettini() { servizio_.reset(); }
    CodeBollettini(const CodeBollettini&) = delete;
    CodeBollettini& operator=(const CodeBollettini&) = delete;

    // Why the queues are not ready; empty when they are.
    QString errore() const { return errore_; }
    ServerStampaProva& server() { return server_; }

    // The system's default printer from now on (the environment's PRINTER,
    // which the service restores when it ends).
    static void ImpostaPredefinita(const QString& coda)
    {
        qputenv("PRINTER", coda.toLocal8Bit());
        Dimentica_stampante_scelta();
    }

private:
    ServerStampaProva server_;
    std::optional<ServizioStampaDiProva> servizio_;
    QString errore_;
};

} // namespace zp::test
