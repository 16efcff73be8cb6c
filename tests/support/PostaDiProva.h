// A mail program that takes only the first messages handed to it.
#pragma once

#include "output/FoglioServizio.h"
#include "storage/Parametri.h"
#include "units/Email.h"

#include <QStringList>
#include <QUrl>

namespace zp::test {

// Sets the e-mail mode `modo` with a mail program named "/non/esiste", and
// hands the messages, by the mail link or by that program, to a stand-in
// that takes the first `presi` and refuses the others; `tentati` counts
// every hand-over tried. The program's own hand-over is back once the
// object is gone.
class PostaDiProva {
public:
    PostaDiProva(int16_t modo, int presi) : presi_(presi)
    {
        rec_param.modo_email = modo;
        rec_param.percorso_email = "/non/esiste";
        ImpostaApriCollegamento([this](const QUrl&) { return ++tentati <= presi_; });
        ImpostaAvvioProgramma([this](const QString&, const QStringList&) { return ++tentati <= presi_; });
    }
    ~PostaDiProva()
    {
        ImpostaApriCollegamento(nullptr);
        ImpostaAvvioProgramma(nullptr);
    }
    PostaDiProva(const PostaDiProva&) = delete;
    PostaDiProva& operator=(const PostaDiProva&) = delete;

    int tentati = 0;

    // Why a message was not opened: the mail link refused (mode 1), or the
    // program named in the settings not started (mode 2).
    static QString CollegamentoRifiutato()
    {
        return QStringLiteral("Impossibile aprire il messaggio nel programma di posta del sistema.");
    }
    static QString ProgrammaNonAvviato()
    {
        return QStringLiteral("Impossibile avviare il programma di posta indicato nelle impostazioni:\n/non/esiste");
    }

private:
    int presi_;
};

} // namespace zp::test
