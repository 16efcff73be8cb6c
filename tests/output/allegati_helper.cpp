// Helper process of the attachment tests: a workstation sending e-mails
// while others do. allegati_helper <data folder> <who> <n> deletes the
// attachments of earlier sendings as a sending does, writes the
// attachments 1 to n holding "<who> <k>", prints each one's path on a line
// and then "scritti", and stops itself (still running, as a workstation
// whose user has not sent the e-mails yet). Resumed, it prints "intatti"
// when every attachment it wrote still holds what it wrote ("toccato
// <path>" for each one that does not) and ends.
#include "output/Allegati.h"
#include "storage/QRB1.h"

#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc != 4)
        return 64;
    zp::cartella_dati = QFile::decodeName(argv[1]);
    const QByteArray chi = argv[2];
    const int n = std::atoi(argv[3]);
    zp::Cancella_allegati();
    for (int k = 1; k <= n; ++k) {
        QFile f(zp::Percorso_allegato(k));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 2;
        f.write(chi + ' ' + QByteArray::number(k));
        std::printf("%s\n", QFile::encodeName(zp::Percorso_allegato(k)).constData());
    }
    std::printf("scritti\n");
    std::raise(SIGSTOP);
    bool intatti = true;
    for (int k = 1; k <= n; ++k) {
        QFile f(zp::Percorso_allegato(k));
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != chi + ' ' + QByteArray::number(k)) {
            std::printf("toccato %s\n", QFile::encodeName(zp::Percorso_allegato(k)).constData());
            intatti = false;
        }
    }
    if (intatti)
        std::printf("intatti\n");
    return 0;
}
