/*
 * Passes once the test program builds and runs, Vmx.h only having to compile.
 */
#include <gtest/gtest.h>
#include "platform/vmx/Vmx.h"
TEST(Skeleton, Builds) { SUCCEED(); }
