#include "shell/FinestreArchivi.h"

#include "shell/RegistroFinestre.h"
#include "shell/MenuPopup.h"
#include "storage/Parges.h"

#include <QLineEdit>

namespace zp {

void RegistraFinestreArchivi()
{
    RegistraFinestra(QStringLiteral("Parges"), InUso::Nessuno, [] {
        auto* finestra = new Parges;
        // The program's text menu on the headings, the unit descriptions and
        // categories, the telephone fields, the font size and the lines per
        // page; the backup days and the margins keep the field's own menu.
        for (const char* nome : {"text1", "text2", "text200", "text201", "text400", "text401", "text402",
                                 "text403", "text50", "text51"})
            AbilitaMenuTesto(finestra->findChild<QLineEdit*>(QLatin1String(nome)));
        return finestra;
    });
}

} // namespace zp
