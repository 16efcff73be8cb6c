/*
 * Turns a number field into a left-aligned one for plain digits, without sign or separators.
 */
#include "platform/widgets/CampoCifre.h"

namespace zp {

CampoCifre::CampoCifre(const char* nome, int lunghezza, QWidget* parent)
    : CampoNumero(QString::fromLatin1(nome), lunghezza, 0, false, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SoloCifre(lunghezza);
}

} // namespace zp
