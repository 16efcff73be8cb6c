// The serial line of the modem through which the program dials telephone
// numbers. One line exists for the whole program; it is open only while a
// number is being dialled.
//
// Ports are numbered as the settings number them (1 = COM1, 2 = COM2, ...).
// Each number names a serial device of the system; by default COMn is
// /dev/ttyS(n-1), the n-th serial port of Linux, and a modem on another
// device (a USB modem on /dev/ttyACM0, /dev/ttyUSB0) is given its port number
// with ImpostaDispositivo.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

class QSerialPort;

namespace zp {

class Modem {
public:
    // The program's modem line.
    static Modem& Linea();

    // The device of a port number, and the way to change it.
    static QString Dispositivo(int16_t porta);
    static void ImpostaDispositivo(int16_t porta, const QString& dispositivo);

    Modem();
    ~Modem();
    Modem(const Modem&) = delete;
    Modem& operator=(const Modem&) = delete;

    // The port number; 1 until one is set. A port cannot be changed while
    // the line is open, and numbers below 1 are refused: false, unchanged.
    int16_t Porta() const { return porta_; }
    bool ImpostaPorta(int16_t porta);

    // Line settings as "speed,parity,data bits,stop bits", e.g. "9600,N,8,1"
    // (parity N, E, O, M or S; 5 to 8 data bits; 1, 1.5 or 2 stop bits).
    // False for settings that cannot be read, which leave the old ones.
    bool ImpostaParametri(const QString& impostazioni);
    QString Parametri() const { return parametri_; }

    // Opens the device of the port with the line settings; false when it
    // does not exist, cannot be opened, is in use or the line is open already.
    bool Apri();
    bool Aperta() const;
    void Chiudi();

    // Discards whatever has been received and not read yet.
    void SvuotaRicezione();
    // Sends the text and waits for it to leave; false when the line is
    // closed or the text could not be written.
    bool Invia(const QByteArray& testo);
    // Waits up to millisecondi for characters to arrive; true when some are
    // waiting to be read.
    bool AttendiDati(int millisecondi);
    // The count of received characters waiting, and all of them read (and
    // so removed).
    qint64 InAttesa() const;
    QByteArray Leggi();

    // How long the dialler waits for the modem's answer: 60 seconds unless
    // set otherwise.
    std::chrono::milliseconds TempoMassimo() const { return tempo_massimo_; }
    void ImpostaTempoMassimo(std::chrono::milliseconds tempo) { tempo_massimo_ = tempo; }

private:
    int16_t porta_ = 1;
    QString parametri_ = QStringLiteral("9600,N,8,1");
    std::chrono::milliseconds tempo_massimo_ = std::chrono::seconds(60);
    std::unique_ptr<QSerialPort> seriale_;
};

} // namespace zp
