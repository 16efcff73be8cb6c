// Common main of every test program: a QApplication on the offscreen
// platform, so window tests run without a display.
#include "platform/Stampanti.h"
#include "platform/widgets/RegoleTastiera.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zp::InstallaRegoleTastiera();
    // The windows' fonts are the ones the setup installs, whatever else the
    // machine has.
    zp::Imposta_caratteri_programma();
    // The letters a test types into a list make one search, however slowly
    // a busy machine delivers them.
    QApplication::setKeyboardInputInterval(24 * 60 * 60 * 1000);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
