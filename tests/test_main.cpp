// Common main of every test program: a QApplication on the offscreen
// platform, so window tests run without a display.
#include "platform/Stampanti.h"
#include "platform/vmx/Vmx.h"
#include "platform/widgets/RegoleTastiera.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// Between two tests the program would have waited for the user: the holds
// of the periods that the store keeps for numbers taken and not yet written
// are let go then (the program lets them go whenever its event loop is
// about to wait). A test that takes a number and writes no row with it,
// without ever returning to the event loop, would otherwise hand that hold,
// of a folder removed with the test, to the next test's first group.
class FineTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { vmx::VmxEndNumbering(); }
};

} // namespace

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new FineTest);
    return RUN_ALL_TESTS();
}
