#include "mainwindow/Avvio.h"

#include <QApplication>
#include <QMainWindow>

namespace zp {

int Main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Zeplano 8"));
    w.resize(1024, 700);
    w.show();
    return app.exec();
}

} // namespace zp
