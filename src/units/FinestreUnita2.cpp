/*
 * Registers two window factories and supplies a fixed-pitch font and an Esc shortcut for view
 * windows.
 */
#include "units/FinestreUnita2.h"

#include "mainwindow/Comandi.h"
#include "units/LISTAPC.h"
#include "units/SUBPROP.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QShortcut>
#include <QWidget>

namespace zp {

void RegistraFinestreUnita2()
{
    RegistraFinestra(QStringLiteral("SUBPROP"), [] { return new SUBPROP; });
    RegistraFinestra(QStringLiteral("LISTAPC"), [] { return new LISTAPC; });
}

QFont Carattere_fisso_unita2()
{
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setStyleHint(QFont::TypeWriter);
    carattere.setFixedPitch(true);
    // QFontInfo describes the font really found, which may differ from the one asked for.
    if (!QFontInfo(carattere).fixedPitch()) {
        const int punti = carattere.pointSize();
        carattere = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // pointSize() is -1 for a font sized in pixels, which setPointSize() would not accept.
        if (punti > 0)
            carattere.setPointSize(punti);
    }
    return carattere;
}

void Chiudi_con_esc_unita2(QWidget* finestra)
{
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), finestra);
    // The shortcut also works while a child control has the focus.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(esc, &QShortcut::activated, finestra, &QWidget::close);
}

} // namespace zp
