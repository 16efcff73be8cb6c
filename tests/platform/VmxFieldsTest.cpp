// Rewriting some values of a stored record in place (VmxPutFields and the
// blob splice under it): the record stored must be byte for byte the one a
// full read, change and rewrite would store, index keys kept in step, and
// missing keys, damaged records, bad fields and groups handled as writes are.
#include <gtest/gtest.h>

#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxDetail.h"
#include "platform/VmxTestUtil.h"

#include <cmath>
#include <map>
#include <sqlite3.h>

using namespace vmxtest;

namespace {

// Index 1: code + date (13), index 2: code (5); then a text, a 16-bit and a
// 32-bit integer, a double, a text and a double last.
constexpr const char* kWide = "x13$,x5$,$,%,&,#,$,#";

vmx::Layout wideLayout()
{
    vmx::Layout l;
    EXPECT_TRUE(vmx::parseLayout(kWide, l));
    return l;
}

vmx::Record base()
{
    return vmx::Record{std::string("0001220240105"), std::string("00012"), std::string("middle text"),
                       int16_t(-7), int32_t(123456), 1234.5, std::string("tail"), 0.0};
}

using Fields = std::vector<std::pair<int, vmx::Value>>;

struct SpliceCase {
    const char* name;
    Fields fields;
};

const std::vector<SpliceCase> kCases = {
    {"no field", {}},
    {"first field", {{0, std::string("0009920240105")}}},
    {"index field 2", {{1, std::string("00099")}}},
    {"text longer", {{2, std::string(300, 'x')}}},
    {"text shorter", {{2, std::string()}}},
    {"text with accents", {{6, std::string("città è più")}}},
    {"16-bit integer", {{3, int16_t(32767)}}},
    {"32-bit integer, negative", {{4, int32_t(-2147483647 - 1)}}},
    {"32-bit integer given as 16-bit", {{4, int16_t(5)}}},
    {"double whole", {{5, 42.0}}},
    {"double fractional", {{5, 0.1}}},
    {"double negative zero", {{7, -0.0}}},
    {"double whole beyond 53 bits", {{7, 18014398509481984.0 + 4.0}}},
    {"double negative whole", {{7, -1e15}}},
    {"double given as integers", {{5, int32_t(-3)}, {7, int16_t(9)}}},
    {"last field", {{7, 987.25}}},
    {"the same value", {{5, 1234.5}}},
    {"several fields out of order, one twice", {{7, 1.0}, {2, std::string("a")}, {7, 2.5}, {3, int16_t(0)}}},
};

// What a full read, change and rewrite stores.
std::string expectedBlob(const vmx::Layout& l, vmx::Record r, const Fields& fields)
{
    for (const auto& [position, v] : fields) r[static_cast<std::size_t>(position)] = v;
    std::string out;
    EXPECT_TRUE(vmx::detail::encodeRecord(l, r, out));
    return out;
}

TEST(VmxSplice, EqualsDecodeChangeEncode)
{
    const vmx::Layout l = wideLayout();
    std::string stored;
    ASSERT_TRUE(vmx::detail::encodeRecord(l, base(), stored));
    for (const SpliceCase& c : kCases) {
        std::string out;
        ASSERT_EQ(vmx::detail::spliceRecord(l, stored.data(), stored.size(), c.fields, out),
                  vmx::detail::SpliceResult::Ok)
            << c.name;
        EXPECT_EQ(out, expectedBlob(l, base(), c.fields)) << c.name;
    }
}

TEST(VmxSplice, RefusesDamagedBlobsAndBadFields)
{
    const vmx::Layout l = wideLayout();
    std::string good;
    ASSERT_TRUE(vmx::detail::encodeRecord(l, base(), good));
    const Fields one{{5, 2.0}};
    struct Damaged {
        const char* name;
        std::string blob;
    };
    // The structure of the values is checked on a record of the earlier
    // format, which has no checksum (format byte 1, then the values); a
    // record of today's format is also refused for any byte changed.
    const std::string v1 = std::string("\x01", 1) + good.substr(5);
    std::string badFormat = good;
    badFormat[0] = 3;
    // The 16-bit value -7 (zigzag 13) made 36384, beyond 16 bits.
    std::string outOfRange = v1;
    const std::size_t at = 1 + 1 + 13 + 1 + 5 + 1 + 11;
    ASSERT_EQ(static_cast<unsigned char>(outOfRange[at]), 13u);
    outOfRange.replace(at, 1, std::string("\xc0\xb8\x04", 3));
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    std::string badSum = good;
    badSum[1] ^= 0x01;
    const std::vector<Damaged> damaged = {
        {"empty", ""},
        {"other format", badFormat},
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte too many", good + '\0'},
        {"a value byte changed", flipped},
        {"the checksum changed", badSum},
        {"header only", good.substr(0, 5)},
        {"earlier format cut short", v1.substr(0, v1.size() - 1)},
        {"earlier format, a byte too many", v1 + '\0'},
        {"text longer than the blob", v1.substr(0, 2) + std::string("\x7f", 1)},
        {"16-bit value out of range", outOfRange},
    };
    for (const Damaged& d : damaged) {
        std::string out;
        EXPECT_EQ(vmx::detail::spliceRecord(l, d.blob.data(), d.blob.size(), one, out),
                  vmx::detail::SpliceResult::Damaged)
            << d.name;
    }
    const std::vector<std::pair<const char*, Fields>> bad = {
        {"position below the record", {{-1, 1.0}}},
        {"position past the record", {{8, 1.0}}},
        {"text where a double is", {{5, std::string("1")}}},
        {"double where a text is", {{2, 1.0}}},
        {"32-bit where a 16-bit is", {{3, int32_t(1)}}},
        {"double where a 32-bit is", {{4, 1.0}}},
    };
    for (const auto& [name, fields] : bad) {
        std::string out;
        EXPECT_EQ(vmx::detail::spliceRecord(l, good.data(), good.size(), fields, out),
                  vmx::detail::SpliceResult::BadField)
            << name;
    }
}

class VmxFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = dir.path() + "fields";
        ASSERT_EQ(vmx::VmxCreate(name, kKeyLength, 0, 0, 0, kWide), 0);
        ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
        ASSERT_EQ(vmx::VmxPut(h, "00000001", base(), 1), 0);
        vmx::Record other = base();
        other[0] = std::string("0001320240101");
        other[1] = std::string("00013");
        other[2] = std::string("other");
        ASSERT_EQ(vmx::VmxPut(h, "00000002", other, 1), 0);
    }
    void TearDown() override
    {
        if (vmx::VmxGroupDepth() > 0) vmx::VmxGroupRollback();
        EXPECT_EQ(vmx::VmxClose(h), 0);
    }

    // Every record: key -> its encoding.
    std::map<std::string, std::string> contents()
    {
        std::map<std::string, std::string> out;
        std::string ik, pk;
        vmx::Record r;
        EXPECT_EQ(vmx::VmxBOF(h, 0), 0);
        while (vmx::VmxGet(h, 0, 2, "", ik, pk, r) == 0) EXPECT_TRUE(vmx::detail::encodeRecord(layout, r, out[pk]));
        return out;
    }

    zp::test::TempDir dir;
    std::string name;
    int32_t h = 0;
    vmx::Layout layout = wideLayout();
};

TEST_F(VmxFields, StoresWhatAFullRewriteStores)
{
    for (const SpliceCase& c : kCases) {
        ASSERT_EQ(vmx::VmxPut(h, "00000001", base(), 2), 0);
        const std::map<std::string, std::string> before = contents();
        ASSERT_EQ(vmx::VmxPutFields(h, "00000001", c.fields), 0) << c.name;
        std::map<std::string, std::string> expected = before;
        expected["00000001"] = expectedBlob(layout, base(), c.fields);
        EXPECT_EQ(contents(), expected) << c.name;
    }
}

TEST_F(VmxFields, IndexFieldKeepsTheIndexInStep)
{
    ASSERT_EQ(vmx::VmxPutFields(h, "00000001", {{1, std::string("00099")}, {7, 3.5}}), 0);
    std::string ik, pk;
    vmx::Record r;
    ASSERT_EQ(vmx::VmxGet(h, 2, 1, "00099", ik, pk, r), 0);
    EXPECT_EQ(pk, "00000001");
    EXPECT_EQ(std::get<double>(r[7]), 3.5);
    EXPECT_EQ(vmx::VmxGet(h, 2, 1, "00012", ik, pk, r), vmx::kNotFound);
    // Index 1 keeps its key; a scan of index 2 finds the record after the other.
    ASSERT_EQ(vmx::VmxGet(h, 1, 1, "0001220240105", ik, pk, r), 0);
    EXPECT_EQ(pk, "00000001");
    ASSERT_EQ(vmx::VmxBOF(h, 2), 0);
    ASSERT_EQ(vmx::VmxGet(h, 2, 2, "", ik, pk, r), 0);
    EXPECT_EQ(pk, "00000002");
    ASSERT_EQ(vmx::VmxGet(h, 2, 2, "", ik, pk, r), 0);
    EXPECT_EQ(pk, "00000001");
    EXPECT_EQ(ik, "00099");
}

TEST_F(VmxFields, MissingKeyWritesNothing)
{
    const auto before = contents();
    EXPECT_EQ(vmx::VmxPutFields(h, "00000009", {{5, 1.0}}), vmx::kNotFound);
    EXPECT_EQ(vmx::VmxPutFields(h, "00000009", {{1, std::string("00099")}}), vmx::kNotFound);
    EXPECT_EQ(contents(), before);
    // Inside a group the answer changes nothing either: the group goes on.
    vmx::VmxGroupBegin();
    EXPECT_EQ(vmx::VmxPutFields(h, "00000009", {{5, 1.0}}), vmx::kNotFound);
    EXPECT_EQ(vmx::VmxPutFields(h, "00000001", {{5, 1.0}}), 0);
    EXPECT_EQ(vmx::VmxGroupCommit(), 0);
    std::string ik, pk;
    vmx::Record r;
    ASSERT_EQ(vmx::VmxGet(h, 0, 1, "00000001", ik, pk, r), 0);
    EXPECT_EQ(std::get<double>(r[5]), 1.0);
}

TEST_F(VmxFields, GroupRolledBackLeavesTheRecord)
{
    const auto before = contents();
    vmx::VmxGroupBegin();
    ASSERT_EQ(vmx::VmxPutFields(h, "00000001", {{5, 77.0}, {2, std::string("changed")}}), 0);
    ASSERT_EQ(vmx::VmxPutFields(h, "00000002", {{1, std::string("00099")}}), 0);
    // The group's own reads see its writes.
    std::string ik, pk;
    vmx::Record r;
    ASSERT_EQ(vmx::VmxGet(h, 0, 1, "00000001", ik, pk, r), 0);
    EXPECT_EQ(std::get<double>(r[5]), 77.0);
    vmx::VmxGroupRollback();
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(vmx::VmxGet(h, 2, 1, "00099", ik, pk, r), vmx::kNotFound);
}

TEST_F(VmxFields, BadFieldFailsLikeABadRecord)
{
    const auto before = contents();
    EXPECT_EQ(vmx::VmxPutFields(h, "00000001", {{8, 1.0}}), vmx::kBadArgument);
    EXPECT_EQ(vmx::VmxPutFields(h, "00000001", {{5, std::string("x")}}), vmx::kBadArgument);
    EXPECT_EQ(contents(), before);
    // Inside a group it rolls the group back, as VmxPut of a record not
    // matching the layout does.
    vmx::VmxGroupBegin();
    ASSERT_EQ(vmx::VmxPutFields(h, "00000002", {{5, 5.0}}), 0);
    EXPECT_EQ(vmx::VmxPutFields(h, "00000001", {{3, 1.0}}), vmx::kBadArgument);
    EXPECT_EQ(vmx::VmxGroupCommit(), vmx::kBadArgument);
    EXPECT_EQ(contents(), before);
}

TEST_F(VmxFields, DamagedRecordIsLeftAsItIs)
{
    ASSERT_EQ(vmx::VmxClose(h), 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((name + ".ISM").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET data = x'01FFFF' WHERE pk = '00000001'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
    vmx::VmxGroupBegin();
    EXPECT_EQ(vmx::VmxPutFields(h, "00000001", {{5, 1.0}}), vmx::kDiskError);
    EXPECT_EQ(vmx::VmxPutFields(h, "00000001", {{1, std::string("00099")}}), vmx::kDiskError);
    // Nothing was written: the group goes on and commits its other writes.
    EXPECT_EQ(vmx::VmxPutFields(h, "00000002", {{5, 6.0}}), 0);
    EXPECT_EQ(vmx::VmxGroupCommit(), 0);
    std::string ik, pk;
    vmx::Record r;
    ASSERT_EQ(vmx::VmxGet(h, 0, 1, "00000002", ik, pk, r), 0);
    EXPECT_EQ(std::get<double>(r[5]), 6.0);
    EXPECT_EQ(vmx::VmxGet(h, 0, 1, "00000001", ik, pk, r), vmx::kDiskError);
}

} // namespace
