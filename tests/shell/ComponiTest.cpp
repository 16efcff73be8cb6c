// Dialling through the modem: the number sent, and the whole call against a
// pseudo-terminal that plays the modem.
#include "shell/Componi.h"
#include "platform/Modem.h"
#include "storage/Parametri.h"
#include "support/MessaggiRegistrati.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <pty.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace zp {
namespace {

using namespace std::chrono_literals;

// --- The number and the command -------------------------------------------------

Parametri Impostazioni(const char* accesso, const char* prefisso, int16_t cifre, const char* escluse)
{
    // Only these four settings vary between the cases; the rest of Parametri keeps its defaults.
    Parametri p;
    p.accesso_centralino = accesso;
    p.prefisso_numero = prefisso;
    p.cifre_esclusione = cifre;
    p.cifre_escluse = escluse;
    return p;
}

TEST(Componi, NumberWithPrefixAndSwitchboard)
{
    struct Caso {
        const char* accesso;
        const char* prefisso;
        int16_t cifre;
        const char* escluse;
        const char* numero;
        const char* atteso;
    };
    // Two rows show the order of the steps. With two excluded digits "04", the number "0" is too
    // short, so "0" itself is compared with "04", differs, and gets the prefix: "90". In the last
    // row the leading "\r" must be dropped before the comparison: "33 1" then begins with the
    // excluded "33" and stays bare, while comparing first would see "\r3" and add the "0".
    const Caso casi[] = {
        {"", "", 0, "", "0471123456", "0471123456"},
        // Prefix with no excluded digits: always dialled.
        {"", "0", 0, "", "3351234567", "03351234567"},
        {"", "0", 0, "", "0471123456", "00471123456"},
        // One excluded digit: numbers beginning with it keep no prefix.
        {"", "0", 1, "3", "3351234567", "3351234567"},
        {"", "0", 1, "3", "471123456", "0471123456"},
        // A number shorter than the excluded digits is compared whole.
        {"", "9", 2, "0", "0", "0"},
        {"", "9", 2, "04", "0", "90"},
        // Below 0: never a prefix.
        {"", "0", -1, "", "471123", "471123"},
        // The access code comes before the prefix.
        {"0", "9", 0, "", "2345678", "0,92345678"},
        {"0", "", 0, "", "2345678", "0,2345678"},
        // An empty number is dialled as its prefixes alone.
        {"0", "9", 0, "", "", "0,9"},
        // The number goes as shown: blanks, slashes, dots and letters stay,
        // and the prefix rule looks at the number as it is.
        {"", "0", 1, "3", " 335/123.45-67 ", "0 335/123.45-67 "},
        {"", "0", 1, "3", "335 123.45", "335 123.45"},
        {"", "", 0, "", "+39 (06) 1234*5#", "+39 (06) 1234*5#"},
        {"0W", " 9 ", 0, "", "tel. 02-1234", "0W, 9 tel. 02-1234"},
        // Only control characters and ";" are left out, from the number and
        // from the settings, so that no command of its own reaches the modem.
        {"", "", 0, "", "0471 12;ATH\r34", "0471 12ATH34"},
        {"", "", 0, "", "02\t1234\n5\x7f", "0212345"},
        {"0;", "9\r", 0, "", "3;ATZ", "0,93ATZ"},
        {"", "0", 2, "33", "\r33 1", "33 1"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Numero_da_comporre(QString::fromLatin1(c.numero),
                                     Impostazioni(c.accesso, c.prefisso, c.cifre, c.escluse)),
                  QString::fromLatin1(c.atteso))
            << "number \"" << c.numero << "\", access \"" << c.accesso << "\", prefix \"" << c.prefisso << "\"";
}

TEST(Componi, DialCommandByKindOfDialling)
{
    // In the Hayes command set the closing ";" returns the modem to command state after dialling.
    // That is why an "OK" can be awaited while the call is up and why "ATH" can follow on the same
    // line.
    EXPECT_EQ(Comando_composizione(QStringLiteral("0,92345678"), 1), QByteArray("ATDT0,92345678;\r"));
    EXPECT_EQ(Comando_composizione(QStringLiteral("123"), 2), QByteArray("ATDP123;\r"));
    // An empty command is how the function reports a kind of dialling other than 1 or 2.
    for (int16_t tipo : {0, 3, -1})
        EXPECT_TRUE(Comando_composizione(QStringLiteral("123"), tipo).isEmpty()) << tipo;
}

// --- The call, against a modem played by a pseudo-terminal ---------------------

// How the modem answers a dial command.
enum class Risposta { Ok, OkDiviso, OkMinuscolo, Silenzio };

// A pseudo-terminal whose program side is the modem line of the program:
// a thread records what arrives and answers each dial command.
class FintoModem {
public:
    // The slave side is made raw before the thread starts. With the default terminal modes the
    // answers written to the master would be echoed back and recorded as if the program had sent
    // them, and carriage returns could be translated.
    explicit FintoModem(Risposta risposta) : risposta_(risposta)
    {
        if (openpty(&master_, &slave_, nome_, nullptr, nullptr) != 0) {
            // A constructor cannot use the ASSERT macros, so the failure is recorded and the
            // thread is not started; the destructor therefore tests joinable() and the
            // descriptors.
            ADD_FAILURE() << "openpty failed";
            return;
        }
        termios t{};
        tcgetattr(slave_, &t);
        cfmakeraw(&t);
        tcsetattr(slave_, TCSANOW, &t);
        filo_ = std::thread([this] { Ascolta(); });
    }
    ~FintoModem()
    {
        // The order matters: the flag ends the loop, join waits for the thread, and only then are
        // the descriptors closed, because the thread polls and reads master_ until it ends.
        fine_ = true;
        if (filo_.joinable())
            filo_.join();
        if (master_ >= 0)
            close(master_);
        if (slave_ >= 0)
            close(slave_);
    }
    QString Dispositivo() const { return QString::fromLatin1(nome_); }
    QByteArray Ricevuto() const
    {
        // The test calls this while the thread may be appending, so the copy is made under the
        // lock.
        std::lock_guard<std::mutex> l(mutex_);
        return ricevuto_;
    }

private:
    // Runs on the modem's own thread. Bytes go both into ricevuto_, the full record the tests
    // compare, and into riga, which holds an unfinished command until its "\r" arrives, so a
    // command split over several reads is still recognised once.
    void Ascolta()
    {
        QByteArray riga;
        while (!fine_) {
            pollfd p{master_, POLLIN, 0};
            // The 20 ms limit lets the loop look at fine_ again even when nothing arrives; a poll
            // without limit would leave the destructor stuck in join.
            if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            char buffer[256];
            const ssize_t letti = read(master_, buffer, sizeof buffer);
            if (letti <= 0)
                continue;
            {
                // The lock covers the append alone, so that Ricevuto() is not held up while an
                // answer sleeps.
                std::lock_guard<std::mutex> l(mutex_);
                ricevuto_.append(buffer, letti);
            }
            riga.append(buffer, letti);
            qsizetype fine_riga;
            // One read can bring several commands: "ATDT111;\rATH\r" yields "ATDT111;", which is
            // answered, then "ATH", which is recorded without an answer.
            while ((fine_riga = riga.indexOf('\r')) >= 0) {
                const QByteArray comando = riga.left(fine_riga);
                riga.remove(0, fine_riga + 1);
                if (comando.startsWith("ATD"))
                    Rispondi();
            }
        }
    }
    // The negation makes use of the result, since a plain cast to void does not quiet the
    // unused-result warning of write everywhere.
    void Scrivi(const char* testo) { (void)!write(master_, testo, strlen(testo)); }
    void Rispondi()
    {
        // OkDiviso puts 150 ms between "O" and "K" so that the two halves reach the program in
        // separate reads, and the program has to join them. OkMinuscolo tests that the answer is
        // matched with its case: "ok" must count as no answer.
        switch (risposta_) {
        case Risposta::Ok:
            std::this_thread::sleep_for(50ms);
            Scrivi("\r\nOK\r\n");
            break;
        case Risposta::OkDiviso:
            Scrivi("\r\nO");
            std::this_thread::sleep_for(150ms);
            Scrivi("K\r\n");
            break;
        case Risposta::OkMinuscolo:
            Scrivi("\r\nok\r\n");
            break;
        case Risposta::Silenzio:
            break;
        }
    }

    Risposta risposta_;
    int master_ = -1;
    // Held open for the life of the object. On Linux, reading the master fails once no slave
    // descriptor is open, which would otherwise happen each time the program closes its line.
    int slave_ = -1;
    char nome_[128] = {};
    std::thread filo_;
    std::atomic<bool> fine_{false};
    // Mutable because Ricevuto() is const and still has to lock it.
    mutable std::mutex mutex_;
    QByteArray ricevuto_;
};

const QString kSollevare = QStringLiteral("Sollevare il ricevitore e premere INVIO o fare clic su OK");

// The dialling code works on process-wide state: rec_param, the shared line, the device of each
// port and the status label. This fixture sets all of it before each test and puts it back
// afterwards, so the tests do not depend on their order.
class ComponiModem : public ::testing::Test {
protected:
    void SetUp() override
    {
        parametri_salvati_ = rec_param;
        rec_param = Parametri{};
        rec_param.tipo_composizione = 1;
        rec_param.porta_com = 2;
        Imposta_etichetta_composizione(&etichetta_);
        // Short, so that the tests that expect a time-out end quickly. Tests that expect an answer
        // raise it, so that a slow machine does not turn the answer into a time-out.
        Modem::Linea().ImpostaTempoMassimo(400ms);
        // Ports 1 to 4 lead to paths that do not exist, so no test can reach a serial port of the
        // machine; a test then points the port it needs at its own FintoModem.
        for (int16_t porta = 1; porta <= 4; ++porta)
            Modem::ImpostaDispositivo(porta, QStringLiteral("/nonexistent/modem%1").arg(porta));
    }
    void TearDown() override
    {
        // The line is closed before its settings are put back. The default devices matter to
        // LineSettingsAndPortNumbers, which reads them, and the label is unregistered here because
        // etichetta_ is destroyed with the fixture.
        Modem::Linea().Chiudi();
        Modem::Linea().ImpostaTempoMassimo(60s);
        for (int16_t porta = 1; porta <= 4; ++porta)
            Modem::ImpostaDispositivo(porta, QStringLiteral("/dev/ttyS%1").arg(porta - 1));
        Imposta_etichetta_composizione(nullptr);
        rec_param = parametri_salvati_;
    }

    Parametri parametri_salvati_;
    QLabel etichetta_;
};

TEST_F(ComponiModem, AnsweredDialAsksToLiftTheHandsetThenHangsUp)
{
    for (Risposta risposta : {Risposta::Ok, Risposta::OkDiviso}) {
        FintoModem modem(risposta);
        Modem::ImpostaDispositivo(2, modem.Dispositivo());
        Modem::Linea().ImpostaTempoMassimo(5s);
        rec_param.accesso_centralino = "0";
        rec_param.prefisso_numero = "9";

        // What the status and the line are while the user is asked.
        QString stato_durante;
        bool aperta_durante = false;
        std::vector<test::MessaggioRegistrato> visti;
        // Runs inside Componi_numero, at the moment the user would see the message, which is the
        // only point where the status text and the open line can be observed together.
        ImpostaRispostaMessaggio([&](const QString& testo, int16_t stile, const QString& titolo) {
            stato_durante = etichetta_.text();
            aperta_durante = Modem::Linea().Aperta();
            visti.push_back({testo, stile, titolo, 1});
            return int16_t(1);
        });
        // The beep counter runs on through the whole process, so the difference is compared.
        const int beep_prima = ContaBeep();

        QElapsedTimer tempo;
        tempo.start();
        // The number as the card shows it, its blank and slash included.
        Componi_numero(QStringLiteral("234 56/78"));
        // Removed at once, because the handler refers to locals of this loop pass.
        ImpostaRispostaMessaggio(nullptr);

        // Below the 5 s limit set above, so the answer ended the wait and not the time-out.
        EXPECT_LT(tempo.elapsed(), 4000);
        ASSERT_EQ(visti.size(), 1u);
        EXPECT_EQ(visti[0], (test::MessaggioRegistrato{kSollevare, 64, QStringLiteral("Telefono"), 0}));
        // The program's beep, then the message box's own.
        EXPECT_EQ(ContaBeep() - beep_prima, 2);
        EXPECT_EQ(stato_durante, QStringLiteral("Composizione numero: 0,9234 56/78"));
        EXPECT_TRUE(aperta_durante);
        EXPECT_EQ(etichetta_.text(), QString());
        EXPECT_FALSE(Modem::Linea().Aperta());
        // Gives the modem's thread time to read the final "ATH", which is sent just before the
        // call returns.
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(modem.Ricevuto(), QByteArray("ATDT0,9234 56/78;\rATH\r"));
    }
}

TEST_F(ComponiModem, NoOkBeforeTheTimeOutEndsWithoutAMessage)
{
    struct Caso {
        Risposta risposta;
        int16_t tipo;
        const char* ricevuto;
    };
    // The third row is the control: there the modem does answer, so the message is expected. In
    // the last row nothing is dialled, hence nothing is answered and the wait runs out.
    const Caso casi[] = {
        {Risposta::Silenzio, 1, "ATDT0471123;\rATH\r"},
        {Risposta::OkMinuscolo, 1, "ATDT0471123;\rATH\r"},
        {Risposta::Ok, 2, "ATDP0471123;\r"},
        // Another kind of dialling sends no dial command at all.
        {Risposta::Ok, 0, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ricevuto);
        FintoModem modem(c.risposta);
        Modem::ImpostaDispositivo(2, modem.Dispositivo());
        rec_param.tipo_composizione = c.tipo;
        test::MessaggiRegistrati messaggi;

        bool timer_scattato = false;
        // Fires only if events are processed during the wait, since the test itself runs no event
        // loop.
        QTimer::singleShot(50, [&] { timer_scattato = true; });
        QElapsedTimer tempo;
        tempo.start();
        Componi_numero(QStringLiteral("0471123"));

        const bool ok_atteso = c.risposta == Risposta::Ok && c.tipo == 2;
        // The timer is checked only for the time-outs: when the modem answers, its reply comes
        // after about the same 50 ms and either may be first.
        if (ok_atteso) {
            EXPECT_EQ(messaggi.testi(), QStringList{kSollevare});
        } else {
            EXPECT_TRUE(messaggi.vuoto());
            EXPECT_GT(tempo.elapsed(), 400);
            EXPECT_EQ(messaggi.beep(), 0);
            // The windows kept working during the wait.
            EXPECT_TRUE(timer_scattato);
        }
        EXPECT_EQ(etichetta_.text(), QString());
        EXPECT_FALSE(Modem::Linea().Aperta());
        std::this_thread::sleep_for(50ms);
        // Each case ends with a hang-up. The first two rows already hold it; the other two get it
        // here, so kind 0 expects just "ATH\r".
        QByteArray atteso(c.ricevuto);
        if (ok_atteso || c.tipo == 0)
            atteso += "ATH\r";
        EXPECT_EQ(modem.Ricevuto(), atteso);
    }
}

TEST_F(ComponiModem, APortThatCannotBeOpenedEndsSilently)
{
    test::MessaggiRegistrati messaggi;
    // The text must survive, which shows that the status is not written, nor cleared, when the
    // port fails to open.
    etichetta_.setText(QStringLiteral("prima"));
    QElapsedTimer tempo;
    tempo.start();
    Componi_numero(QStringLiteral("0471123"));
    // Less than the 400 ms time-out, so no wait was started.
    EXPECT_LT(tempo.elapsed(), 300);
    EXPECT_TRUE(messaggi.vuoto());
    EXPECT_EQ(messaggi.beep(), 0);
    EXPECT_EQ(etichetta_.text(), QStringLiteral("prima"));
    EXPECT_FALSE(Modem::Linea().Aperta());
}

TEST_F(ComponiModem, OnlyPortsOneToFourAreApplied)
{
    struct Caso {
        int16_t porta_prima;
        int16_t porta_com;
        int16_t porta_dopo;
    };
    // A port outside 1 to 4 leaves the line where it was: {3, 5, 3} starts on port 3, asks for 5
    // and dials on 3.
    const Caso casi[] = {{2, 3, 3}, {3, 1, 1}, {1, 4, 4}, {2, 0, 2}, {3, 5, 3}, {2, -1, 2}};
    // Every case dials the modem that answers: the wait ends at its answer,
    // however slow the machine.
    Modem::Linea().ImpostaTempoMassimo(60s);
    for (const Caso& c : casi) {
        FintoModem modem(Risposta::Ok);
        // Only the expected port leads to the modem. A dial on another one could not open its
        // device, and the message checked below would be missing.
        Modem::ImpostaDispositivo(c.porta_dopo, modem.Dispositivo());
        ASSERT_TRUE(Modem::Linea().ImpostaPorta(c.porta_prima));
        rec_param.porta_com = c.porta_com;
        test::MessaggiRegistrati messaggi;
        Componi_numero(QStringLiteral("12"));
        EXPECT_EQ(Modem::Linea().Porta(), c.porta_dopo) << c.porta_com;
        EXPECT_EQ(messaggi.testi(), QStringList{kSollevare}) << c.porta_com;
        // The modem of this case is about to be destroyed, so its terminal name must not stay
        // assigned to the port for the next case.
        Modem::ImpostaDispositivo(c.porta_dopo, QStringLiteral("/nonexistent/modem"));
    }
}

TEST_F(ComponiModem, ASecondDialWhileTheFirstWaitsEndsAtOnce)
{
    FintoModem modem(Risposta::Ok);
    Modem::ImpostaDispositivo(2, modem.Dispositivo());
    FintoModem altro(Risposta::Ok);
    Modem::ImpostaDispositivo(3, altro.Dispositivo());
    Modem::Linea().ImpostaTempoMassimo(5s);

    // A window starts another dial, on another port, while the first one
    // waits for the modem: it can neither move the open line nor open it.
    bool secondo_finito = false;
    // Queued before the first dial and run when that dial processes events while waiting, so the
    // second call is nested inside the first.
    QTimer::singleShot(0, [&] {
        rec_param.porta_com = 3;
        Componi_numero(QStringLiteral("999"));
        secondo_finito = true;
    });
    test::MessaggiRegistrati messaggi;
    Componi_numero(QStringLiteral("111"));

    EXPECT_TRUE(secondo_finito);
    // One message in all: the nested dial shows none, and the first one still completes on port 2.
    EXPECT_EQ(messaggi.testi(), QStringList{kSollevare});
    EXPECT_EQ(Modem::Linea().Porta(), 2);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(modem.Ricevuto(), QByteArray("ATDT111;\rATH\r"));
    EXPECT_EQ(altro.Ricevuto(), QByteArray());
}

// --- The line itself ------------------------------------------------------------------

TEST(Modem, LineSettingsAndPortNumbers)
{
    Modem linea;
    EXPECT_EQ(linea.Porta(), 1);
    EXPECT_EQ(linea.TempoMassimo(), std::chrono::milliseconds(60000));
    // The last valid string stays in force and is what the rejected ones below must leave
    // unchanged, kept as it was written with its lower-case "o".
    for (const char* buone : {"9600,N,8,1", "2400,E,7,2", "115200,o,8,1.5"})
        EXPECT_TRUE(linea.ImpostaParametri(QString::fromLatin1(buone))) << buone;
    for (const char* cattive : {"", "9600", "9600,X,8,1", "9600,N,9,1", "abc,N,8,1", "9600,N,8,3"}) {
        EXPECT_FALSE(linea.ImpostaParametri(QString::fromLatin1(cattive))) << cattive;
        EXPECT_EQ(linea.Parametri(), QStringLiteral("115200,o,8,1.5"));
    }
    EXPECT_FALSE(linea.ImpostaPorta(0));
    EXPECT_EQ(linea.Porta(), 1);
    // Port n is by default /dev/ttyS(n-1).
    EXPECT_EQ(Modem::Dispositivo(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(Modem::Dispositivo(3), QStringLiteral("/dev/ttyS2"));
}

TEST(Modem, TheLineCannotBeOpenedTwiceNorMovedWhileOpen)
{
    FintoModem modem(Risposta::Silenzio);
    // Port 7 lies outside the four the dialling fixture uses. The 1 to 4 limit belongs to the
    // dialling code; the line itself accepts 7.
    Modem::ImpostaDispositivo(7, modem.Dispositivo());
    Modem linea;
    ASSERT_TRUE(linea.ImpostaPorta(7));
    ASSERT_TRUE(linea.Apri());
    EXPECT_FALSE(linea.Apri());
    EXPECT_FALSE(linea.ImpostaPorta(2));
    EXPECT_EQ(linea.Porta(), 7);
    EXPECT_TRUE(linea.Invia("AT\r"));
    linea.Chiudi();
    EXPECT_FALSE(linea.Aperta());
    EXPECT_FALSE(linea.Invia("AT\r"));
    EXPECT_TRUE(linea.ImpostaPorta(2));
    // The device table is shared by all Modem objects, so the default of port 7 is put back.
    Modem::ImpostaDispositivo(7, QStringLiteral("/dev/ttyS6"));
}

} // namespace
} // namespace zp
