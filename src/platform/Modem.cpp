/*
 * Drives a serial line through QSerialPort, with blocking sends and waits. Port number and line
 * settings are stored first and take effect when Apri builds a port object from them, looking up
 * the device name for the number. Sending, waiting and reading then work on that object until
 * Chiudi destroys it; with no open port they return false, zero or empty data. The table of device
 * names is shared by the whole process and has no lock.
 */
#include "platform/Modem.h"

#include <QSerialPort>
#include <QStringList>

#include <map>
#include <optional>

namespace zp {

namespace {

std::map<int16_t, QString>& Dispositivi()
{
    static std::map<int16_t, QString> dispositivi;
    return dispositivi;
}

struct Linea {
    qint32 velocita;
    QSerialPort::Parity parita;
    QSerialPort::DataBits bit_dati;
    QSerialPort::StopBits bit_stop;
};

// Takes exactly four comma-separated fields: speed, parity letter, data bits, stop bits.
// "9600,n,8,1" gives 9600 baud, no parity, 8 data bits and one stop bit; blanks around a field and
// the letter's case don't matter. Any field out of range rejects the whole string.
std::optional<Linea> Leggi_parametri(const QString& impostazioni)
{
    const QStringList parti = impostazioni.split(QLatin1Char(','));
    if (parti.size() != 4)
        return std::nullopt;
    Linea l{};
    bool ok = false;
    l.velocita = parti[0].trimmed().toInt(&ok);
    if (!ok || l.velocita <= 0)
        return std::nullopt;

    const QString parita = parti[1].trimmed().toUpper();
    if (parita == QLatin1String("N"))
        l.parita = QSerialPort::NoParity;
    else if (parita == QLatin1String("E"))
        l.parita = QSerialPort::EvenParity;
    else if (parita == QLatin1String("O"))
        l.parita = QSerialPort::OddParity;
    else if (parita == QLatin1String("M"))
        l.parita = QSerialPort::MarkParity;
    else if (parita == QLatin1String("S"))
        l.parita = QSerialPort::SpaceParity;
    else
        return std::nullopt;

    const int dati = parti[2].trimmed().toInt(&ok);
    if (!ok || dati < 5 || dati > 8)
        return std::nullopt;
    // The cast holds because Qt's Data5 to Data8 have the values 5 to 8, the range just checked.
    l.bit_dati = static_cast<QSerialPort::DataBits>(dati);

    const QString stop = parti[3].trimmed();
    if (stop == QLatin1String("1"))
        l.bit_stop = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        l.bit_stop = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        l.bit_stop = QSerialPort::TwoStop;
    else
        return std::nullopt;
    return l;
}

} // namespace

Modem& Modem::Linea()
{
    static Modem linea;
    return linea;
}

QString Modem::Dispositivo(int16_t porta)
{
    const auto trovato = Dispositivi().find(porta);
    if (trovato != Dispositivi().end())
        return trovato->second;
    // Ports count from 1 and Linux devices from 0: port 1 with no name set for it is /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(porta - 1);
}

void Modem::ImpostaDispositivo(int16_t porta, const QString& dispositivo)
{
    Dispositivi()[porta] = dispositivo;
}

Modem::Modem() = default;

Modem::~Modem()
{
    Chiudi();
}

bool Modem::ImpostaPorta(int16_t porta)
{
    if (Aperta() || porta < 1)
        return false;
    porta_ = porta;
    return true;
}

bool Modem::ImpostaParametri(const QString& impostazioni)
{
    if (!Leggi_parametri(impostazioni))
        return false;
    // With the port already open, the new settings wait for the next Apri.
    parametri_ = impostazioni;
    return true;
}

bool Modem::Apri()
{
    if (Aperta())
        return false;
    const auto linea = Leggi_parametri(parametri_);
    auto seriale = std::make_unique<QSerialPort>();
    seriale->setPortName(Dispositivo(porta_));
    seriale->setBaudRate(linea->velocita);
    seriale->setParity(linea->parita);
    seriale->setDataBits(linea->bit_dati);
    seriale->setStopBits(linea->bit_stop);
    seriale->setFlowControl(QSerialPort::NoFlowControl);
    if (!seriale->open(QIODevice::ReadWrite))
        return false;
    // The member takes the port only once it is open, so a failed attempt leaves the object closed
    // and ready for another try.
    seriale_ = std::move(seriale);
    return true;
}

bool Modem::Aperta() const
{
    return seriale_ != nullptr && seriale_->isOpen();
}

void Modem::Chiudi()
{
    if (seriale_ == nullptr)
        return;
    seriale_->close();
    seriale_.reset();
}

void Modem::SvuotaRicezione()
{
    if (!Aperta())
        return;
    seriale_->clear(QSerialPort::Input);
    seriale_->readAll();
}

bool Modem::Invia(const QByteArray& testo)
{
    if (!Aperta())
        return false;
    if (testo.isEmpty())
        return true;
    if (seriale_->write(testo) != testo.size())
        return false;
    // The 2 seconds limit each wait, not the whole send; on false, part of the text may already
    // have gone out.
    while (seriale_->bytesToWrite() > 0)
        if (!seriale_->waitForBytesWritten(2000))
            return false;
    return true;
}

bool Modem::AttendiDati(int millisecondi)
{
    if (!Aperta())
        return false;
    // Bytes already buffered must be checked first: waitForReadyRead waits for new ones and could
    // time out with data ready to read.
    if (seriale_->bytesAvailable() > 0)
        return true;
    return seriale_->waitForReadyRead(millisecondi);
}

qint64 Modem::InAttesa() const
{
    return Aperta() ? seriale_->bytesAvailable() : 0;
}

QByteArray Modem::Leggi()
{
    return Aperta() ? seriale_->readAll() : QByteArray();
}

} // namespace zp
