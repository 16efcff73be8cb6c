#include "output/Allegati.h"

#include "output/FoglioServizio.h"

#include <QDir>
#include <QFile>

namespace zp {

QString Percorso_allegato(int k)
{
    return CartellaTemp() + QStringLiteral("allegato ") + QString::number(k) + QStringLiteral(".pdf");
}

void Cancella_allegati()
{
    const QDir temp(CartellaTemp());
    if (!temp.exists())
        return;
    for (int k = 1; k <= kAllegatiMassimi; ++k)
        QFile::remove(Percorso_allegato(k));
}

} // namespace zp
