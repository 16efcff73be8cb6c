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

// A unit's record as the final balance rewrites it: a few leading values,
// then arrays of doubles and texts; its fields are put near the front, so
// most of the record follows the last of them.
constexpr const char* kLong = "x8$,$,%,&,A40#,A300#,A200$,A300#,&,$";

vmx::Record longRecord(int variant)
{
    vmx::Record r{std::string("00000042"), std::string("unit text"), int16_t(-3), int32_t(70000)};
    for (int i = 0; i < 40; ++i) r.push_back(variant == 0 ? 0.0 : i * 1.25);
    for (int i = 0; i < 300; ++i) r.push_back(i % 7 == 0 ? 0.1 * i : static_cast<double>(i * variant));
    for (int i = 0; i < 200; ++i)
        r.push_back(i % 3 == 0 ? std::string() : std::string(static_cast<std::size_t>(i % 5 == 0 ? 200 : i % 11), 'a'));
    for (int i = 0; i < 300; ++i) r.push_back(i % 2 ? -1e18 - i : 3.0e-7 * i);
    r.push_back(int32_t(-2147483647 - 1));
    r.push_back(std::string("città è più, then the record ends"));
    return r;
}

TEST(VmxSplice, EqualsDecodeChangeEncodeWhateverFollowsTheLastField)
{
    vmx::Layout wide = wideLayout();
    vmx::Layout lung;
    ASSERT_TRUE(vmx::parseLayout(kLong, lung));
    vmx::Record empty = base();
    empty[2] = std::string();
    empty[6] = std::string();
    vmx::Record longTail = base();
    longTail[6] = std::string(5000, 'z');
    longTail[7] = -0.1;
    struct Shape {
        const char* name;
        const vmx::Layout& layout;
        vmx::Record record;
        std::vector<Fields> fields;
    };
    const std::vector<Fields> wideFields = {
        {}, {{0, std::string("0009920240105")}}, {{2, std::string(130, 'y')}}, {{5, 0.5}}, {{7, 2.0}},
        {{3, int16_t(-1)}, {5, 7.0}}, {{5, 1.0}, {2, std::string("b")}, {5, 3.0}},
    };
    const std::vector<Fields> longFields = {
        {}, {{1, std::string()}}, {{24, 12.5}, {41, -0.0}}, {{41, 1.0}, {24, 2.0}, {41, 3.25}},
        {{4, int16_t(9)}, {44, 1e300}}, {{400, std::string(300, 'q')}}, {{843, int32_t(5)}, {845, std::string("end")}},
        {{845, std::string()}},
    };
    const std::vector<Shape> shapes = {
        {"wide record", wide, base(), wideFields},
        {"wide record of empty texts", wide, empty, wideFields},
        {"wide record, long text and a fraction last", wide, longTail, wideFields},
        {"unit's record of zeros", lung, longRecord(0), longFields},
        {"unit's record of amounts", lung, longRecord(3), longFields},
    };
    for (const Shape& shape : shapes) {
        ASSERT_EQ(shape.record.size(), shape.layout.types.size()) << shape.name;
        std::string summed;
        ASSERT_TRUE(vmx::detail::encodeRecord(shape.layout, shape.record, summed)) << shape.name;
        // The same values in the earlier format, without the checksum.
        const std::string earlier = std::string("\x01", 1) + summed.substr(5);
        for (const std::string* stored : {static_cast<const std::string*>(&summed), &earlier}) {
            for (std::size_t k = 0; k < shape.fields.size(); ++k) {
                std::string out;
                ASSERT_EQ(vmx::detail::spliceRecord(shape.layout, stored->data(), stored->size(), shape.fields[k], out),
                          vmx::detail::SpliceResult::Ok)
                    << shape.name << ", fields " << k << ", format " << int((*stored)[0]);
                EXPECT_EQ(out, expectedBlob(shape.layout, shape.record, shape.fields[k]))
                    << shape.name << ", fields " << k << ", format " << int((*stored)[0]);
            }
        }
    }
}

// A long array of zeros, stepped over many at a time, then a text and the
// field put: one value in it of 9 bytes, at every place, is read as the
// value it is; one odd byte where a double is (the start of no value of
// one byte), at every place, is a damaged record; in both formats.
TEST(VmxSplice, LongRunsOfZerosWithOneValueAnywhere)
{
    vmx::Layout l;
    ASSERT_TRUE(vmx::parseLayout("A100#,$,#", l));
    vmx::Record zeri(100, vmx::Value(0.0));
    zeri.push_back(std::string("x"));
    zeri.push_back(0.0);
    const Fields campo = {{101, 2.5}};
    for (std::size_t k = 0; k < 100; ++k) {
        vmx::Record r = zeri;
        r[k] = 0.25;
        std::string summed;
        ASSERT_TRUE(vmx::detail::encodeRecord(l, r, summed));
        const std::string earlier = std::string("\x01", 1) + summed.substr(5);
        for (const std::string* stored : {static_cast<const std::string*>(&summed), &earlier}) {
            std::string out;
            ASSERT_EQ(vmx::detail::spliceRecord(l, stored->data(), stored->size(), campo, out),
                      vmx::detail::SpliceResult::Ok)
                << "a fraction at " << k;
            EXPECT_EQ(out, expectedBlob(l, r, campo)) << "a fraction at " << k;
        }
        // The same place holding an odd byte in a record of zeros, without
        // a checksum to tell: the walk through the values refuses it.
        ASSERT_TRUE(vmx::detail::encodeRecord(l, zeri, summed));
        std::string damaged = std::string("\x01", 1) + summed.substr(5);
        damaged[1 + k] = '\x03';
        std::string out;
        EXPECT_EQ(vmx::detail::spliceRecord(l, damaged.data(), damaged.size(), {{100, std::string("y")}}, out),
                  vmx::detail::SpliceResult::Damaged)
            << "an odd byte at " << k;
    }
}

TEST(VmxSplice, RefusesDamagedValuesAmongManyNumbers)
{
    // Forty doubles and a text, in the earlier format (no checksum): every
    // value is checked, whichever field is put.
    vmx::Layout l;
    ASSERT_TRUE(vmx::parseLayout("A40#,$", l));
    vmx::Record r(40, vmx::Value(0.0));
    r.push_back(std::string("x"));
    std::string summed;
    ASSERT_TRUE(vmx::detail::encodeRecord(l, r, summed));
    const std::string good = std::string("\x01", 1) + summed.substr(5);
    ASSERT_EQ(good.size(), 1u + 40 + 2);
    auto with = [&](std::size_t value, const std::string& bytes) {
        std::string b = good;
        b.replace(1 + value, 1, bytes);
        return b;
    };
    struct Damaged {
        const char* name;
        std::string blob;
    };
    const std::vector<Damaged> damaged = {
        {"an odd byte for a double among them", with(20, "\x03")},
        {"an odd byte for the first double", with(0, "\x05")},
        {"a double of 9 bytes cut by the text", with(38, "\x01")},
        {"a number running past the end", good.substr(0, 1 + 35) + "\x80"},
        {"cut among the doubles", good.substr(0, 1 + 30)},
        {"the text's length past the end", good.substr(0, good.size() - 1)},
    };
    for (const Fields& fields : {Fields{}, Fields{{0, 1.5}}, Fields{{12, 2.0}}, Fields{{40, std::string("y")}}})
        for (const Damaged& d : damaged) {
            std::string out;
            EXPECT_EQ(vmx::detail::spliceRecord(l, d.blob.data(), d.blob.size(), fields, out),
                      vmx::detail::SpliceResult::Damaged)
                << d.name << ", " << fields.size() << " fields";
        }
    // A double of 9 bytes in the middle of them is a value like any other.
    r[20] = 0.25;
    std::string out;
    ASSERT_TRUE(vmx::detail::encodeRecord(l, r, summed));
    const std::string fraction = std::string("\x01", 1) + summed.substr(5);
    ASSERT_EQ(vmx::detail::spliceRecord(l, fraction.data(), fraction.size(), {{40, std::string("y")}}, out),
              vmx::detail::SpliceResult::Ok);
    r[40] = std::string("y");
    EXPECT_EQ(out, expectedBlob(l, r, {}));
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

// Inside a group the records after the one rewritten are read with it and
// served to the next rewrites: the same rewrites inside a group and one by
// one outside leave every record the same, byte for byte, and answer the
// same, whatever comes between them (a whole record written, an index field
// changed, the same record twice, going back, keys missing among and after
// the records read).
TEST_F(VmxFields, RewritesInAGroupSeeEachRecordAsStored)
{
    auto chiave = [](int i) {
        char k[16];
        std::snprintf(k, sizeof k, "%08d", i);
        return std::string(k);
    };
    auto prepara = [&](const std::string& nome, int32_t& a) {
        ASSERT_EQ(vmx::VmxCreate(nome, kKeyLength, 0, 0, 0, kWide), 0);
        ASSERT_EQ(vmx::VmxOpen(nome, 0, 3, a), 0);
        vmx::VmxGroupBegin();
        for (int i = 1; i <= 200; ++i)
            if (i % 7 != 0) ASSERT_EQ(vmx::VmxPut(a, chiave(i), base(), 1), 0) << i;
        ASSERT_EQ(vmx::VmxGroupCommit(), 0);
    };
    auto riscrivi = [&](int32_t a) {
        std::vector<int16_t> stati;
        for (int i = 1; i <= 200; ++i) {
            if (i == 120) {
                // A later record written whole before its fields are.
                vmx::Record r = base();
                r[7] = 9.0;
                stati.push_back(vmx::VmxPut(a, chiave(130), r, 2));
            }
            if (i == 60) stati.push_back(vmx::VmxPutFields(a, chiave(61), {{1, std::string("00077")}}));
            stati.push_back(vmx::VmxPutFields(a, chiave(i), {{5, static_cast<double>(i)}}));
            if (i == 90) stati.push_back(vmx::VmxPutFields(a, chiave(i), {{7, 2.5}}));
        }
        for (int i : {10, 10, 999, 199, 3, 198, 1, 201})
            stati.push_back(vmx::VmxPutFields(a, chiave(i), {{7, static_cast<double>(i) + 0.5}}));
        return stati;
    };
    int32_t uno = 0, due = 0;
    prepara(name + "1", uno);
    prepara(name + "2", due);
    vmx::VmxGroupBegin();
    const std::vector<int16_t> nel_gruppo = riscrivi(uno);
    ASSERT_EQ(vmx::VmxGroupCommit(), 0);
    const std::vector<int16_t> uno_a_uno = riscrivi(due);
    EXPECT_EQ(nel_gruppo, uno_a_uno);
    std::swap(h, uno);
    const auto dentro = contents();
    std::swap(h, uno);
    std::swap(h, due);
    const auto fuori = contents();
    std::swap(h, due);
    EXPECT_EQ(dentro.size(), 172u);
    EXPECT_TRUE(dentro == fuori);
    // Record 130 keeps both its whole rewrite and its field.
    std::string ik, pk;
    vmx::Record r;
    ASSERT_EQ(vmx::VmxGet(uno, 0, 1, chiave(130), ik, pk, r), 0);
    EXPECT_EQ(std::get<double>(r[7]), 9.0);
    EXPECT_EQ(std::get<double>(r[5]), 130.0);
    EXPECT_EQ(vmx::VmxClose(uno), 0);
    EXPECT_EQ(vmx::VmxClose(due), 0);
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
