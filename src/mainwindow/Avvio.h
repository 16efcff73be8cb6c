// Start-up of the program.
#pragma once

namespace zp {
int Main(int argc, char** argv);
}
