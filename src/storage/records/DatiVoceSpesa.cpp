/*
 * Defines the global "spe" buffers and builds the category-and-description key.
 */
#include "storage/records/DatiVoceSpesa.h"

#include <QString>

namespace zp {

DatiVoceSpesa rec_spe;
DatiVoceSpesa recw_spe;

std::string CategoriaDescrizioneVoce(const std::string& categoria, const std::string& descrizione)
{
    // A 7-letter category gets 23 blanks; one over 30 characters is kept whole, pushing the
    // description right.
    return (QString::fromStdString(categoria).leftJustified(30, u' ')
            + QString::fromStdString(descrizione)).toStdString();
}

} // namespace zp
