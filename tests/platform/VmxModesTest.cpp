// The record store's reading modes, write modes, deletions, scan positions
// and equal keys, as tables of cases run against one small ledger archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxValori.h"
#include "platform/VmxTestUtil.h"

using namespace vmxtest;

namespace {

// Runs the record store's reads, writes, deletions and scans against a ledger of five records,
// created afresh in a temporary folder for each test and opened on the handle h. The helper get
// leaves what it read in indexKey, primaryKey and record, so a test must look at these before its
// next read. A handle has one position, moved by reads and by VmxBOF, and most checks are about
// where that position stands afterwards. Tests needing a second position or a second writer open
// another handle on the same name and close it themselves.
class VmxModes : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = dir.path() + "sd";
        // The archive must exist before it is opened: VmxOpen on the next line takes the file that
        // VmxCreate makes here.
        ASSERT_EQ(vmx::VmxCreate(name, kKeyLength, 0, 0, 0, kLayout), 0);
        ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h), 0);
        // Index 1 order: 3 (0001120240301), 2 (0001220240101), 1 and 5
        // (0001220240105, equal keys), 4 (0001320240101).
        // Index 2 order: 3 (00011), 1, 2, 5 (00012), 4 (00013).
        put("00000001", row("00012", "20240105", "one", 1, 100, 1.5));
        // The fifth value is the key's number times 100 (key 2 has 200). ReadingCases recomputes
        // it from the key to tell that the right record came back, so a record added here must
        // keep to it.
        put("00000002", row("00012", "20240101", "two", 2, 200, 2.5));
        put("00000003", row("00011", "20240301", "three", 3, 300, 3.5));
        put("00000004", row("00013", "20240101", "four", 4, 400, 4.5));
        put("00000005", row("00012", "20240105", "five", 5, 500, 5.5));
    }
    // Runs before the members are destroyed, so the archive is closed while dir still exists. A
    // test must leave h open, or the close expected to answer 0 here has nothing to close.
    void TearDown() override { EXPECT_EQ(vmx::VmxClose(h), 0); }

    // Inserts in mode 1, which answers 2 for a key already there: a key used twice by mistake
    // fails the test instead of rewriting the earlier record.
    void put(const std::string& key, const vmx::Record& r) { ASSERT_EQ(vmx::VmxPut(h, key, r, 1), 0) << key; }

    // Mode 0 or 1 looks for the key, 2 reads the next record and 4 the previous one, both from the
    // handle's position, which is why the key may be left out. When the status is not 0 the three
    // outputs keep what they held before.
    int16_t get(int32_t handle, int index, int mode, const std::string& key = "")
    {
        return vmx::VmxGet(handle, index, mode, key, indexKey, primaryKey, record);
    }

    zp::test::TempDir dir;
    std::string name;
    int32_t h = 0;
    std::string indexKey, primaryKey;
    vmx::Record record;
};

// One step of a reading case: 'G' VmxGet(index, mode, key); 'B' VmxBOF(index).
struct Step {
    // For 'B' the mode, the key and the two expected keys are not used; the index and the status
    // are.
    char op;
    int index;
    int mode;
    std::string key;
    // 0 when a record is read or a scan is started, 1 when there is no such record or the scan is
    // at its end, 20 for an index or a mode the store does not accept.
    int16_t status;
    std::string primaryKey; // expected on status 0
    std::string indexKey;   // expected on status 0 when not empty
};

// The steps share one handle and run in order, each starting where the one before left the
// position. Taking one out or moving it changes what the later ones must expect.
struct ReadCase {
    const char* name;
    std::vector<Step> steps;
};

// A key not found still places the handle: after "00014" on index 2, which no record has, mode 4
// gives record 4, the last one below it. Keys are cut to the index's length before the search, so
// "000000035" finds 00000003. Running off either end keeps the position there: from the end mode 4
// gives the last record, from the start mode 2 gives the first. Refused arguments do not move it.
// A change of index goes on from the current record: from 5, index 1 backwards gives 1, its
// neighbour with the same code and date.
const std::vector<ReadCase> kReadCases = {
    {"fresh handle reads the first record in mode 2",
     {{'G', 0, 2, "", 0, "00000001", "00000001"}, {'G', 0, 2, "", 0, "00000002", ""}}},
    {"fresh handle reading backwards finds nothing", {{'G', 0, 4, "", 1, "", ""}, {'G', 0, 2, "", 0, "00000001", ""}}},
    {"exact key, then next and previous",
     {{'G', 0, 1, "00000003", 0, "00000003", "00000003"},
      {'G', 0, 2, "", 0, "00000004", ""},
      {'G', 0, 4, "", 0, "00000003", ""},
      {'G', 0, 4, "", 0, "00000002", ""}}},
    {"mode 0 is mode 1", {{'G', 0, 0, "00000004", 0, "00000004", ""}, {'G', 0, 2, "", 0, "00000005", ""}}},
    {"search key longer than the key length is cut", {{'G', 0, 1, "00000002XYZ", 0, "00000002", "00000002"}}},
    {"missing shorter key: next reads the first greater key",
     {{'G', 0, 1, "0000000", 1, "", ""}, {'G', 0, 2, "", 0, "00000001", ""}}},
    {"missing key: previous reads the last smaller key",
     {{'G', 0, 1, "00000003A", 0, "00000003", ""}, {'G', 0, 1, "000000035", 0, "00000003", ""},
      {'G', 0, 1, "0000000X", 1, "", ""}, {'G', 0, 4, "", 0, "00000005", ""}}},
    {"end of the scan, then backwards from the end",
     {{'G', 0, 1, "00000005", 0, "00000005", ""},
      {'G', 0, 2, "", 1, "", ""},
      {'G', 0, 2, "", 1, "", ""},
      {'G', 0, 4, "", 0, "00000005", ""}}},
    {"partial key on a 13-character index walks that code's rows in date order",
     {{'G', 1, 0, "00012", 1, "", ""},
      {'G', 1, 2, "", 0, "00000002", "0001220240101"},
      {'G', 1, 2, "", 0, "00000001", "0001220240105"},
      {'G', 1, 2, "", 0, "00000005", "0001220240105"},
      {'G', 1, 2, "", 0, "00000004", "0001320240101"},
      {'G', 1, 2, "", 1, "", ""}}},
    {"equal keys come in primary-key order",
     {{'G', 2, 1, "00012", 0, "00000001", "00012"},
      {'G', 2, 2, "", 0, "00000002", "00012"},
      {'G', 2, 2, "", 0, "00000005", "00012"},
      {'G', 2, 2, "", 0, "00000004", "00013"},
      {'G', 2, 4, "", 0, "00000005", "00012"},
      {'G', 2, 4, "", 0, "00000002", "00012"},
      {'G', 2, 4, "", 0, "00000001", "00012"},
      {'G', 2, 4, "", 0, "00000003", "00011"},
      {'G', 2, 4, "", 1, "", ""},
      {'G', 2, 2, "", 0, "00000003", ""}}},
    {"index key longer than the index is cut", {{'G', 2, 1, "000135", 0, "00000004", "00013"}}},
    {"missing index key between codes",
     {{'G', 2, 1, "000115", 0, "00000003", ""},
      {'G', 2, 1, "00014", 1, "", ""},
      {'G', 2, 4, "", 0, "00000004", ""},
      {'G', 2, 1, "00010", 1, "", ""},
      {'G', 2, 4, "", 1, "", ""},
      {'G', 2, 2, "", 0, "00000003", ""}}},
    {"BOF starts an index scan from its first record",
     {{'G', 0, 1, "00000004", 0, "00000004", ""},
      {'B', 1, 0, "", 0, "", ""},
      {'G', 1, 2, "", 0, "00000003", "0001120240301"},
      {'B', 1, 0, "", 0, "", ""},
      {'G', 1, 4, "", 1, "", ""}}},
    {"a whole scan by index 1",
     {{'B', 1, 0, "", 0, "", ""},
      {'G', 1, 2, "", 0, "00000003", ""},
      {'G', 1, 2, "", 0, "00000002", ""},
      {'G', 1, 2, "", 0, "00000001", ""},
      {'G', 1, 2, "", 0, "00000005", ""},
      {'G', 1, 2, "", 0, "00000004", ""},
      {'G', 1, 2, "", 1, "", ""}}},
    {"changing index mid-scan continues from the same record",
     {{'G', 2, 1, "00013", 0, "00000004", ""}, {'G', 0, 2, "", 0, "00000005", ""}, {'G', 1, 4, "", 0, "00000001", ""}}},
    {"bad arguments",
     {{'G', 3, 2, "", 20, "", ""}, {'G', -1, 1, "", 20, "", ""}, {'G', 0, 3, "", 20, "", ""}, {'B', 3, 0, "", 20, "", ""},
      {'G', 0, 2, "", 0, "00000001", ""}}},
};

TEST_F(VmxModes, ReadingCases)
{
    for (const ReadCase& c : kReadCases) {
        int32_t handle = 0;
        // A new handle for each case, because several cases depend on the position of a handle
        // that has read nothing yet, and h must not carry one case's position into the next.
        ASSERT_EQ(vmx::VmxOpen(name, 0, 3, handle), 0);
        int n = 0;
        for (const Step& s : c.steps) {
            ++n;
            SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(n));
            record.clear();
            // A mark that no record has as a key: it shows a failed read that writes its outputs,
            // and keeps the keys of the step before from passing for this one's.
            primaryKey = indexKey = "?";
            int16_t st = s.op == 'B' ? vmx::VmxBOF(handle, s.index) : get(handle, s.index, s.mode, s.key);
            ASSERT_EQ(st, s.status);
            if (s.op == 'G' && st == 0) {
                EXPECT_EQ(primaryKey, s.primaryKey);
                if (!s.indexKey.empty()) EXPECT_EQ(indexKey, s.indexKey);
                ASSERT_EQ(record.size(), 6u);
                // For "00000003" stoi gives 3, the zeros in front being ignored, and the value
                // expected is 300.
                EXPECT_EQ(std::get<int32_t>(record[4]), std::stoi(s.primaryKey) * 100);
            } else if (s.op == 'G') {
                EXPECT_EQ(primaryKey, "?"); // outputs untouched on failure
            }
        }
        EXPECT_EQ(vmx::VmxClose(handle), 0);
    }
}

TEST_F(VmxModes, RecordValuesComeBackWithTheirTypes)
{
    // std::get throws when the variant holds another type, so the checks below cover the type of
    // each value as well as its content.
    ASSERT_EQ(get(h, 0, 1, "00000002"), 0);
    ASSERT_EQ(record.size(), 6u);
    // The first value is the code followed by the date, "00012" and "20240101": it is the
    // 13-character key of index 1, while the code alone is the key of index 2.
    EXPECT_EQ(std::get<std::string>(record[0]), "0001220240101");
    EXPECT_EQ(std::get<std::string>(record[1]), "00012");
    EXPECT_EQ(std::get<std::string>(record[2]), "two");
    EXPECT_EQ(std::get<int16_t>(record[3]), 2);
    EXPECT_EQ(std::get<int32_t>(record[4]), 200);
    EXPECT_EQ(std::get<double>(record[5]), 2.5);
}

TEST_F(VmxModes, LeadingValuesOnlyWhenAsked)
{
    // Same arguments as a whole read plus n, how many values to give from the start of the record.
    // The position moves as it does with a whole read, so the two kinds can be mixed in one scan.
    auto leading = [this](int index, int mode, std::size_t n, const std::string& key = "") {
        return vmx::VmxGetLeading(h, index, mode, key, indexKey, primaryKey, record, n);
    };
    // A scan giving the first three values of each record, by index 2 (ties
    // by primary key); then a whole read goes on from there.
    ASSERT_EQ(vmx::VmxBOF(h, 2), 0);
    const std::vector<std::pair<std::string, std::string>> attesi = {
        {"00000003", "three"}, {"00000001", "one"}, {"00000002", "two"}};
    for (const auto& [chiave, testo] : attesi) {
        ASSERT_EQ(leading(2, 2, 3), 0) << chiave;
        EXPECT_EQ(primaryKey, chiave);
        ASSERT_EQ(record.size(), 3u) << chiave;
        EXPECT_EQ(textOf(record, 2), testo);
    }
    // After 3, 1 and 2 the next record by index 2 is 5, the last of code 00012, and it comes with
    // its six values although the reads before asked for three.
    ASSERT_EQ(get(h, 2, 2), 0);
    EXPECT_EQ(primaryKey, "00000005");
    ASSERT_EQ(record.size(), 6u);
    EXPECT_EQ(std::get<double>(record[5]), 5.5);
    // By key, none, and more values than the layout has (the whole record).
    struct Caso {
        std::size_t chiesti, avuti;
    };
    // Asking for 0 values still finds the record and gives its key, with an empty record; asking
    // for 99 gives the six there are, without an error.
    for (const Caso& c : {Caso{0, 0}, Caso{1, 1}, Caso{5, 5}, Caso{6, 6}, Caso{99, 6}}) {
        ASSERT_EQ(leading(0, 1, c.chiesti, "00000004"), 0) << c.chiesti;
        EXPECT_EQ(record.size(), c.avuti) << c.chiesti;
        EXPECT_EQ(primaryKey, "00000004");
    }
    // The record still holds the last case of the loop, the one that asked for 99, so its fifth
    // value is there to be read.
    EXPECT_EQ(std::get<int32_t>(record[4]), 400);
    ASSERT_EQ(leading(0, 2, 2), 0);
    EXPECT_EQ(primaryKey, "00000005");
    EXPECT_EQ(record.size(), 2u);
    EXPECT_EQ(leading(0, 2, 2), 1); // past the end, as with a whole read
}

// Write modes: (mode, key, text) -> status, then the text read back by key
// ("" = no such record).
struct WriteCase {
    const char* name;
    int mode;
    std::string key;
    std::string text;
    int16_t status;
    // The text expected under the key after the write, whether the write was accepted or refused:
    // a refused insert must leave the old text, a refused rewrite of a missing key must leave no
    // record.
    std::string after;
};

TEST_F(VmxModes, WriteModes)
{
    // The cases build on one another and must stay in this order: "ten" is inserted, its second
    // insert is refused with 2, then it is rewritten, and 00000011 is missing for the rewrite but
    // there for the second write in mode 0.
    const std::vector<WriteCase> cases = {
        {"insert a new key", 1, "00000010", "ten", 0, "ten"},
        {"insert an existing key writes nothing", 1, "00000010", "TEN", 2, "ten"},
        {"rewrite an existing key", 2, "00000010", "ten again", 0, "ten again"},
        {"rewrite a missing key", 2, "00000011", "eleven", 1, ""},
        {"write a missing key", 0, "00000011", "eleven", 0, "eleven"},
        {"write an existing key", 0, "00000011", "ELEVEN", 0, "ELEVEN"},
        {"unknown write mode", 3, "00000012", "twelve", 20, ""},
        {"primary key cut to the key length", 1, "00000013XX", "thirteen", 0, "thirteen"},
        {"cut primary key collides", 1, "00000013YY", "other", 2, "thirteen"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vmx::VmxPut(h, c.key, row("00020", "20240101", c.text), c.mode), c.status);
        // The key is searched as it was written, so "00000013YY" is cut to 00000013 here too and
        // finds the text of the first insert, "thirteen", not "other".
        int16_t st = get(h, 0, 1, c.key);
        if (c.after.empty()) {
            EXPECT_EQ(st, 1);
        } else {
            ASSERT_EQ(st, 0);
            EXPECT_EQ(textOf(record, 2), c.after);
            EXPECT_EQ(primaryKey, c.key.substr(0, 8));
        }
    }
}

TEST_F(VmxModes, RecordsNotMatchingTheLayoutAreRefused)
{
    struct Case {
        const char* name;
        vmx::Record record;
        int16_t status;
    };
    // Integers may be widened, 16 bits to 32 and either to a double, but nothing is narrowed and
    // texts and numbers are not converted into each other. The refused cases come before the
    // accepted ones, and all write the same key in mode 0.
    const std::vector<Case> cases = {
        {"too few values", {std::string("0001220240101"), std::string("00012"), std::string("x"), int16_t(1), int32_t(2)},
         20},
        {"too many values",
         {std::string("0001220240101"), std::string("00012"), std::string("x"), int16_t(1), int32_t(2), 1.0, 2.0},
         20},
        {"number where a text is declared",
         {1.0, std::string("00012"), std::string("x"), int16_t(1), int32_t(2), 1.0}, 20},
        {"text where a double is declared",
         {std::string("a"), std::string("00012"), std::string("x"), int16_t(1), int32_t(2), std::string("1")}, 20},
        {"32-bit integer where a 16-bit one is declared",
         {std::string("a"), std::string("00012"), std::string("x"), int32_t(1), int32_t(2), 1.0}, 20},
        {"double where a 32-bit integer is declared",
         {std::string("a"), std::string("00012"), std::string("x"), int16_t(1), 2.0, 1.0}, 20},
        {"16-bit integer widened to 32 bits",
         {std::string("a"), std::string("00012"), std::string("x"), int16_t(1), int16_t(-2), 1.0}, 0},
        {"integers widened to a double",
         {std::string("a"), std::string("00012"), std::string("x"), int16_t(1), int32_t(2), int32_t(70000)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vmx::VmxPut(h, "00000099", c.record, 0), c.status);
        if (c.status == 0) {
            ASSERT_EQ(get(h, 0, 1, "00000099"), 0);
            // The types read back are those of the layout, not those written: the int16_t -2
            // returns as an int32_t and the int32_t 70000 as a double.
            EXPECT_TRUE(std::holds_alternative<int32_t>(record[4]));
            EXPECT_TRUE(std::holds_alternative<double>(record[5]));
        }
    }
    // What stays under the key is the last accepted case, with 2 and 70000, which replaced the one
    // with -2.
    ASSERT_EQ(get(h, 0, 1, "00000099"), 0);
    EXPECT_EQ(std::get<int32_t>(record[4]), 2);
    EXPECT_EQ(std::get<double>(record[5]), 70000.0);
}

TEST_F(VmxModes, Deletes)
{
    EXPECT_EQ(vmx::VmxDelete(h, "00000003"), 0);
    EXPECT_EQ(get(h, 0, 1, "00000003"), 1);
    // The record must leave the other indexes as well: 00011 was the code of record 3 alone, so
    // the search by code now finds nothing.
    EXPECT_EQ(get(h, 2, 1, "00011"), 1);
    EXPECT_EQ(vmx::VmxDelete(h, "00000003"), 1);
    EXPECT_EQ(vmx::VmxDelete(h, "00000077"), 1);
    // The numbered-keys pattern: delete until the store answers 1.
    int deleted = 0;
    for (int i = 1; i < 100; ++i) {
        // Eight digits and the closing zero: i stays below 100, so "%08d" fits exactly.
        char key[9];
        std::snprintf(key, sizeof key, "%08d", i);
        int16_t st = vmx::VmxDelete(h, key);
        // Stops at the first gap in the numbering. Records beyond a gap are not reached, which is
        // why 00000004 is the first one left below.
        if (st == 1) break;
        ASSERT_EQ(st, 0);
        ++deleted;
    }
    EXPECT_EQ(deleted, 2); // 00000001, 00000002; 00000003 is gone already
    ASSERT_EQ(vmx::VmxBOF(h, 0), 0);
    ASSERT_EQ(get(h, 0, 2), 0);
    EXPECT_EQ(primaryKey, "00000004");
}

TEST_F(VmxModes, DeletingTheRecordJustReadKeepsTheScan)
{
    ASSERT_EQ(vmx::VmxBOF(h, 1), 0);
    std::vector<std::string> seen;
    while (get(h, 1, 2) == 0) {
        seen.push_back(primaryKey);
        // Record 5 has the same index key as record 1 and is followed by another code, so the scan
        // must find its place again by index key and primary key together, with the record itself
        // gone.
        if (primaryKey == "00000002" || primaryKey == "00000005") ASSERT_EQ(vmx::VmxDelete(h, primaryKey), 0);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"00000003", "00000002", "00000001", "00000005", "00000004"}));
    ASSERT_EQ(vmx::VmxBOF(h, 1), 0);
    seen.clear();
    while (get(h, 1, 2) == 0) seen.push_back(primaryKey);
    EXPECT_EQ(seen, (std::vector<std::string>{"00000003", "00000001", "00000004"}));
}

TEST_F(VmxModes, RewritingTheRecordJustReadKeepsTheScan)
{
    ASSERT_EQ(vmx::VmxBOF(h, 2), 0);
    std::vector<std::string> seen;
    while (get(h, 2, 2) == 0) {
        seen.push_back(primaryKey + ":" + textOf(record, 2));
        // A copy of the record just read with its text changed: code and date stay the same, so
        // the record keeps its place in index 2 and the scan meets it once.
        vmx::Record w = record;
        w[2] = textOf(record, 2) + "!";
        ASSERT_EQ(vmx::VmxPut(h, primaryKey, w, 2), 0);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"00000003:three", "00000001:one", "00000002:two", "00000005:five",
                                              "00000004:four"}));
    ASSERT_EQ(get(h, 0, 1, "00000005"), 0);
    EXPECT_EQ(textOf(record, 2), "five!");
}

TEST_F(VmxModes, IndexKeysFollowARewrite)
{
    ASSERT_EQ(get(h, 0, 1, "00000003"), 0);
    // Code 00099 is above the others, so record 3 goes from first to last in both indexes, and its
    // key in index 1 becomes "00099" followed by "20230101".
    vmx::Record w = row("00099", "20230101", "moved", 3, 300, 3.5);
    ASSERT_EQ(vmx::VmxPut(h, "00000003", w, 2), 0);
    EXPECT_EQ(get(h, 2, 1, "00011"), 1);
    ASSERT_EQ(get(h, 2, 1, "00099"), 0);
    EXPECT_EQ(primaryKey, "00000003");
    ASSERT_EQ(get(h, 1, 1, "0009920230101"), 0);
    EXPECT_EQ(primaryKey, "00000003");
    // Index 1 order now: 2, 1, 5, 4, 3.
    ASSERT_EQ(vmx::VmxBOF(h, 1), 0);
    std::vector<std::string> seen;
    while (get(h, 1, 2) == 0) seen.push_back(primaryKey);
    EXPECT_EQ(seen, (std::vector<std::string>{"00000002", "00000001", "00000005", "00000004", "00000003"}));
    // Mode 0 moves the keys too.
    ASSERT_EQ(vmx::VmxPut(h, "00000003", row("00000", "20230101", "back"), 0), 0);
    ASSERT_EQ(get(h, 2, 1, "00000"), 0);
    EXPECT_EQ(primaryKey, "00000003");
    EXPECT_EQ(get(h, 2, 1, "00099"), 1);
}

TEST_F(VmxModes, TwoHandlesKeepSeparatePositionsAndSeeEachOthersWrites)
{
    int32_t h2 = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h2), 0);
    std::string ik2, pk2;
    vmx::Record r2;
    ASSERT_EQ(get(h, 0, 2), 0);
    EXPECT_EQ(primaryKey, "00000001");
    // The second handle starts on index 2 while h walks index 0. From here the reads alternate,
    // and neither must move the other's position.
    ASSERT_EQ(vmx::VmxGet(h2, 2, 1, "00012", ik2, pk2, r2), 0);
    EXPECT_EQ(pk2, "00000001");
    ASSERT_EQ(get(h, 0, 2), 0);
    EXPECT_EQ(primaryKey, "00000002");
    ASSERT_EQ(vmx::VmxGet(h2, 2, 2, "", ik2, pk2, r2), 0);
    EXPECT_EQ(pk2, "00000002");
    ASSERT_EQ(get(h, 0, 2), 0);
    EXPECT_EQ(primaryKey, "00000003");
    // A record written through one handle is seen at once through the other,
    // even in the middle of a scan.
    ASSERT_EQ(vmx::VmxPut(h2, "00000004", row("00013", "20240101", "rewritten", 4, 400), 2), 0);
    // Key 6 lies ahead of both scans: last by primary key for h, and after record 5 among the
    // records of code 00012 for h2, where equal codes go by primary key. The date plays no part in
    // index 2.
    ASSERT_EQ(vmx::VmxPut(h2, "00000006", row("00012", "20240102", "inserted", 0, 600), 1), 0);
    ASSERT_EQ(get(h, 0, 2), 0);
    EXPECT_EQ(primaryKey, "00000004");
    EXPECT_EQ(textOf(record, 2), "rewritten");
    ASSERT_EQ(vmx::VmxGet(h2, 2, 2, "", ik2, pk2, r2), 0);
    EXPECT_EQ(pk2, "00000005");
    ASSERT_EQ(vmx::VmxGet(h2, 2, 2, "", ik2, pk2, r2), 0);
    EXPECT_EQ(pk2, "00000006");
    ASSERT_EQ(get(h, 0, 2), 0);
    EXPECT_EQ(primaryKey, "00000005");
    ASSERT_EQ(get(h, 0, 2), 0);
    EXPECT_EQ(primaryKey, "00000006");
    ASSERT_EQ(vmx::VmxClose(h2), 0);
    EXPECT_EQ(vmx::VmxGet(h2, 0, 2, "", ik2, pk2, r2), 20); // closed handle
}

TEST_F(VmxModes, ALongScanSeesWritesMadeWhileItRuns)
{
    // Enough records for the read-ahead to fetch batches.
    for (int i = 100; i < 1100; ++i) put(std::to_string(10000000 + i), row("00050", std::to_string(20240000 + i)));
    int32_t h2 = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, h2), 0);
    ASSERT_EQ(vmx::VmxBOF(h, 2), 0);
    int count = 0;
    std::string last;
    while (get(h, 2, 2) == 0) {
        ++count;
        // Code 00050 comes after the five ledger records, so the 300th read is the 295th new one,
        // 10000394. The record changed, the one deleted and the one added at the end are all still
        // ahead of the scan.
        if (count == 300) {
            // Through another handle: change a record ahead, delete one, add one.
            ASSERT_EQ(vmx::VmxPut(h2, "10000500", row("00050", "20240500", "changed"), 2), 0);
            ASSERT_EQ(vmx::VmxDelete(h2, "10000600"), 0);
            ASSERT_EQ(vmx::VmxPut(h2, "20000000", row("00050", "20240700", "new"), 1), 0);
        }
        if (primaryKey == "10000500") EXPECT_EQ(textOf(record, 2), "changed");
        EXPECT_NE(primaryKey, "10000600");
        // The keys of index 2 have one length, so comparing the joined texts is comparing index
        // key, then primary key. Strictly rising values mean no record comes twice or out of
        // order; the empty text at the start is below them all.
        EXPECT_LT(last, indexKey + "|" + primaryKey);
        last = indexKey + "|" + primaryKey;
    }
    EXPECT_EQ(count, 1005); // 5 + 1000 - 1 + 1
    EXPECT_EQ(vmx::VmxClose(h2), 0);
}

// Where a scan goes from the record it last read, whichever batch of the
// read-ahead that record came in and wherever in it: reading backwards,
// going on by another index, after a write, after the rest of the
// read-ahead was handed over.
TEST_F(VmxModes, EveryMoveFromInsideTheReadAheadStartsAtTheRecordLastRead)
{
    // Long runs of equal codes (index 2) and equal code + date (index 1),
    // which follow one another in primary-key order.
    std::vector<std::array<std::string, 3>> keys; // [index] of every record
    // Notes the keys a record has in index 0, 1 and 2, in that order. It must be called with the
    // same values as the record written, since the expected order is worked out from these notes
    // and not from the store.
    auto note = [&](const std::string& pk, const std::string& code, const std::string& date) {
        keys.push_back({pk, code + date, code});
    };
    // The five records SetUp wrote, noted again here: a change to their codes or dates there must
    // be made here too.
    note("00000001", "00012", "20240105");
    note("00000002", "00012", "20240101");
    note("00000003", "00011", "20240301");
    note("00000004", "00013", "20240101");
    note("00000005", "00012", "20240105");
    for (int i = 0; i < 600; ++i) {
        // 7919 shares no factor with 100000, so the 600 keys are all different, and they are
        // written out of order: i = 1 gives 30007919, i = 13 gives 30002947.
        const std::string pk = std::to_string(30000000 + (i * 7919) % 100000);
        // The remainder goes from 0 to 6, so the codes are 00020 to 00026, with 85 or 86 records
        // each: runs longer than the smaller batches.
        const std::string code = "000" + std::to_string(20 + i * 37 % 7);
        const std::string date = std::to_string(20240000 + i * 53 % 150);
        put(pk, row(code, date, "r" + std::to_string(i)));
        note(pk, code, date);
    }
    // Each index's order: (index key, primary key).
    std::array<std::vector<std::pair<std::string, std::string>>, 3> order;
    for (int i = 0; i < 3; ++i) {
        for (const auto& k : keys) order[i].emplace_back(k[i], k[0]);
        // Pairs sort by index key, then by primary key, which is the order the store gives to
        // equal keys.
        std::sort(order[i].begin(), order[i].end());
    }
    auto keysOf = [&](const std::string& pk) {
        // The key must have been noted: the result of the search is used without a test for the
        // end.
        return *std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k[0] == pk; });
    };
    // The record after (or before) a record in an index: its primary key, or
    // "" past the end.
    auto neighbour = [&](int index, const std::string& pk, int dir) -> std::string {
        const std::pair<std::string, std::string> at{keysOf(pk)[index], pk};
        const auto& o = order[index];
        if (dir > 0) {
            // The pair is itself in the list, so upper_bound gives the record after it, while
            // lower_bound below gives the record itself, and the one before that is the answer.
            const auto it = std::upper_bound(o.begin(), o.end(), at);
            return it == o.end() ? "" : it->second;
        }
        const auto it = std::lower_bound(o.begin(), o.end(), at);
        return it == o.begin() ? "" : std::prev(it)->second;
    };
    int32_t other = 0;
    ASSERT_EQ(vmx::VmxOpen(name, 0, 3, other), 0);
    enum Move {
        Back,
        OnByNext,
        BackByPrevious,
        AfterAWriteElsewhere,
        AfterRewritingIt,
        OnAfterTheRows,
        BackAfterTheRows,
        OnByNextAfterTheRows
    };
    const std::vector<std::pair<Move, const char*>> moves = {
        {Back, "back"},
        {OnByNext, "on by the next index"},
        {BackByPrevious, "back by the previous index"},
        {AfterAWriteElsewhere, "on after another record is written"},
        {AfterRewritingIt, "on after its own fields are rewritten"},
        // The last read takes the rest of the read-ahead at once: the
        // position is on the last of those rows.
        {OnAfterTheRows, "on after the rows read ahead were handed over"},
        {BackAfterTheRows, "back after the rows read ahead were handed over"},
        {OnByNextAfterTheRows, "on by the next index after the rows read ahead were handed over"},
    };
    // Batches of 1, 4, 16, 64, 256 records: the reads that end one, begin
    // the next, and fall inside one.
    const std::vector<int> reads = {1, 2, 5, 6, 7, 20, 21, 22, 50, 85, 86, 200, 341, 342};
    // The batches end after 1, 5, 21, 85 and 341 reads, so 2, 6, 22, 86 and 342 are the first
    // reads of the next ones and 7, 20, 50 and 200 fall inside. There are 605 records, so no run
    // reaches the end with single reads.
    for (int index = 0; index < 3; ++index)
        for (const auto& [move, what] : moves)
            for (const int n : reads) {
                const std::string where = "index " + std::to_string(index) + ", " + std::to_string(n) + " reads, " + what;
                ASSERT_EQ(vmx::VmxBOF(h, index), 0);
                const bool rows = move == OnAfterTheRows || move == BackAfterTheRows || move == OnByNextAfterTheRows;
                for (int k = 0; k < n; ++k) {
                    // The last of the n reads is replaced by a call that takes all the rows read
                    // ahead and still unread. The position may then be well past the nth record,
                    // so the start of the move is taken from the last row.
                    if (rows && k == n - 1) {
                        vmx::ScanRows handed;
                        ASSERT_EQ(vmx::VmxGetNextRows(h, index, handed), 0) << where;
                        ASSERT_FALSE(handed.rows.empty()) << where;
                        // Checked before the loop, which uses k + j as a place in the expected
                        // order.
                        ASSERT_LE(k + handed.rows.size(), order[index].size()) << where;
                        for (std::size_t j = 0; j < handed.rows.size(); ++j) {
                            EXPECT_EQ(handed.rows[j].pk, order[index][k + j].second) << where;
                            vmx::RecordView view;
                            EXPECT_TRUE(vmx::VmxOpenRow(handed, handed.rows[j], view)) << where;
                        }
                        // Copied into a string of its own, because handed ends with this block and
                        // the key is needed for the move.
                        primaryKey = std::string(handed.rows.back().pk);
                        continue;
                    }
                    ASSERT_EQ(get(h, index, 2), 0) << where;
                    EXPECT_EQ(indexKey, order[index][k].first) << where;
                    ASSERT_EQ(primaryKey, order[index][k].second) << where;
                }
                const std::string at = primaryKey;
                int to = index, dir = +1;
                switch (move) {
                case Back:
                case BackAfterTheRows: dir = -1; break;
                case OnByNext:
                case OnByNextAfterTheRows: to = (index + 1) % 3; break;
                case OnAfterTheRows: break;
                case BackByPrevious:
                    // Two steps forward modulo 3 are one step back: from index 0 to index 2.
                    to = (index + 2) % 3;
                    dir = -1;
                    break;
                case AfterAWriteElsewhere: {
                    // The record written must not be the one the scan stands on, so 3 takes the
                    // place of 4 when the scan is at 4.
                    const std::string elsewhere = at == "00000004" ? "00000003" : "00000004";
                    const auto k = keysOf(elsewhere);
                    // The date is what follows the five characters of the code in the key of index
                    // 1. With code and date unchanged the record stays where it was, and the
                    // expected order holds for the runs that follow.
                    ASSERT_EQ(vmx::VmxPut(other, elsewhere, row(k[2], k[1].substr(5), "written"), 2), 0) << where;
                    break;
                }
                case AfterRewritingIt:
                    // Field 2 is the text, which is in no index, so the record the scan stands on
                    // does not move.
                    ASSERT_EQ(vmx::VmxPutFields(other, at, {{2, std::string("rewritten")}}), 0) << where;
                    break;
                }
                const std::string expected = neighbour(to, at, dir);
                const int16_t st = get(h, to, dir > 0 ? 2 : 4);
                if (expected.empty()) {
                    // Happens at the ends of an index: one read by index 0 stands on 00000001, and
                    // there is nothing before it.
                    EXPECT_EQ(st, vmx::kNotFound) << where;
                } else {
                    ASSERT_EQ(st, 0) << where;
                    EXPECT_EQ(primaryKey, expected) << where;
                    EXPECT_EQ(indexKey, keysOf(expected)[to]) << where;
                }
            }
    EXPECT_EQ(vmx::VmxClose(other), 0);
}

// A scan that takes the records a read-ahead at a time: every record once,
// in order, as the reads one at a time give it; the rows' bytes are the
// caller's, still there once the handle reads on or is closed; a damaged
// record is refused.
TEST_F(VmxModes, RowsHandedOverAreTheRecordsOneReadGivesAndStayTheCallers)
{
    // With 7 codes and 90 dates, records i and i + 630 have the same code and date, so index 1 has
    // equal keys to put in order too.
    for (int i = 0; i < 700; ++i)
        put(std::to_string(40000000 + i), row("000" + std::to_string(20 + i % 7), std::to_string(20240000 + i % 90),
                                               "r" + std::to_string(i)));
    for (int index = 0; index < 3; ++index) {
        std::vector<std::pair<std::string, std::string>> expected; // primary key, text
        ASSERT_EQ(vmx::VmxBOF(h, index), 0);
        while (get(h, index, 2) == 0) expected.emplace_back(primaryKey, textOf(record, 2));
        int32_t scan = 0;
        ASSERT_EQ(vmx::VmxOpen(name, 0, 3, scan), 0);
        ASSERT_EQ(vmx::VmxBOF(scan, index), 0);
        std::vector<vmx::ScanRows> batches;
        for (;;) {
            vmx::ScanRows b;
            const int16_t st = vmx::VmxGetNextRows(scan, index, b);
            // The end is told by the status, as with single reads: a call that answers 0 must
            // bring at least one row.
            if (st == vmx::kNotFound) break;
            ASSERT_EQ(st, 0);
            ASSERT_FALSE(b.rows.empty());
            batches.push_back(std::move(b));
        }
        // Closed before any row is looked at, so the checks below can succeed only if the batches
        // keep the bytes themselves.
        ASSERT_EQ(vmx::VmxClose(scan), 0);
        std::size_t k = 0;
        for (const vmx::ScanRows& b : batches)
            for (const vmx::ScanRow& r : b.rows) {
                ASSERT_LT(k, expected.size());
                EXPECT_EQ(r.pk, expected[k].first) << "index " << index << ", record " << k;
                vmx::RecordView view;
                ASSERT_TRUE(vmx::VmxOpenRow(b, r, view));
                vmx::RecordReader reader(view);
                std::string text;
                // The reader goes through the values in order, so the first two are read and
                // overwritten to reach the third, the text.
                for (int f = 0; f <= 2; ++f) ASSERT_TRUE(reader.read(text)) << f;
                EXPECT_EQ(text, expected[k].second);
                ++k;
            }
        EXPECT_EQ(k, expected.size()) << "index " << index;
        // A byte of a record changed where it is kept: its checksum refuses it.
        ASSERT_FALSE(batches.empty());
        vmx::ScanRows& b = batches.front();
        vmx::ScanRow& r = b.rows.front();
        // Changes one bit of the record's last byte. The same row was opened without trouble in
        // the loop above, so the refusal below can come only from this change.
        const_cast<unsigned char*>(r.data)[r.size - 1] ^= 0x20;
        vmx::RecordView view;
        EXPECT_FALSE(vmx::VmxOpenRow(b, r, view));
    }
}

TEST_F(VmxModes, EmptyArchiveScanEndsAtOnce)
{
    std::string other = dir.path() + "empty";
    ASSERT_EQ(vmx::VmxCreate(other, 5, 0, 0, 0, "x30$,$,#"), 0);
    int32_t e = 0;
    ASSERT_EQ(vmx::VmxOpen(other, 0, 3, e), 0);
    EXPECT_EQ(get(e, 0, 2), 1);
    // Starting a scan on an empty index is not an error: VmxBOF answers 0, and the reads after it,
    // forwards, backwards or by key, answer 1.
    EXPECT_EQ(vmx::VmxBOF(e, 1), 0);
    EXPECT_EQ(get(e, 1, 2), 1);
    EXPECT_EQ(get(e, 1, 4), 1);
    EXPECT_EQ(get(e, 1, 1, "x"), 1);
    EXPECT_EQ(vmx::VmxClose(e), 0);
}

} // namespace
