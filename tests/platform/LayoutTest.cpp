/*
 * Checks how a layout string becomes a list of field types and indexes, and which strings are
 * refused.
 */
#include <gtest/gtest.h>
#include "platform/vmx/Vmx.h"

using vmx::FieldType;

TEST(Layout, ParsesArraysIndexesAndMissingCommas)
{
    vmx::Layout l;
    ASSERT_TRUE(vmx::parseLayout(",x30$,%,A3#,", l));
    // Text, Int16 and three Doubles from A3#; the outer commas add no field.
    ASSERT_EQ(l.types.size(), 5u);
    EXPECT_EQ(l.types[0], FieldType::Text);
    EXPECT_EQ(l.types[1], FieldType::Int16);
    EXPECT_EQ(l.types[4], FieldType::Double);
    ASSERT_EQ(l.indexes.size(), 1u);
    EXPECT_EQ(l.indexes[0].position, 0);
    EXPECT_EQ(l.indexes[0].length, 30);

    // Reusing l shows that the earlier index is cleared.
    ASSERT_TRUE(vmx::parseLayout("###$$", l));
    EXPECT_EQ(l.types.size(), 5u);
    EXPECT_TRUE(l.indexes.empty());

    EXPECT_FALSE(vmx::parseLayout("x$", l));
    EXPECT_FALSE(vmx::parseLayout("A#", l));
    EXPECT_FALSE(vmx::parseLayout("?", l));
}
