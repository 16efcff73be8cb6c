#include "storage/records/DatiUnita.h"

#include <QString>

namespace zp {

DatiUnita rec_edi;
DatiUnita recw_edi;

void Copia_record_edi()
{
    recw_edi = rec_edi;
}

std::string ChiaveOrdinamentoUnita(const std::string& codice_edificio, const std::string& scala,
                                   const std::string& piano, const std::string& interno)
{
    // Filled by characters, not bytes, so an accented letter counts once.
    const QString chiave = QString::fromStdString(codice_edificio)
        + QString::fromStdString(scala).leftJustified(5, u' ')
        + QString::fromStdString(piano).leftJustified(5, u' ')
        + QString::fromStdString(interno);
    return chiave.toStdString();
}

} // namespace zp
