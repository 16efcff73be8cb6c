// The record store against plain SQLite doing the same work in one run, both
// with the same durability: the rollback journal (TRUNCATE) and synchronous
// FULL, so that every commit is on the disk when it returns.
//   insert   records of the suppliers' ledger layout (three secondary
//            indexes), one synced transaction each (a sample: each costs a
//            few syncs of the disk);
//   read     100,000 records by primary key (in a shuffled order); the
//            archive is filled in groups first;
//   scan     every record in the order of secondary index 3;
//   counter  numbers taken by the lock/read/add/write/flush/unlock protocol
//            of the counters (each committed at once);
//   group    a registration-sized group: 10 records over 6 archives (the
//            ledger row, two instalments, an account row and its balance, a
//            cash row, a fund row, two supplier rows, a withholding) with
//            one atomic commit across the six files, against the same writes
//            in one plain transaction over the six files attached to one
//            connection (SQLite's atomic commit with a super-journal);
//   bulk     12,000 rows written in one group, against the same rows in one
//            plain transaction; and the same rows as single synced writes
//            (timed on a sample and scaled: each costs a few syncs), printed
//            as the speed-up of the group over them.
//   office   what could grow with the files of the other condominiums of an
//            office's data folder: the opening of an archive of the period
//            that is there, of one that is not (a period tried, as the lists
//            of a condominium's periods try them), and the commit of a
//            two-row group of the period, in a folder of 10,000 files against
//            the same in a folder of that condominium alone (each bound
//            1.2). Counted in the CPU time of the thread (the system's work
//            for it included, the waits for the disk not), batches of the
//            two folders taking turns, the median batch kept: what the
//            machine's load does to one batch does not move the median (the
//            folders in memory, where the machine has it: the syncs of the
//            disk, whose cost no folder changes, would drown the rest). The
//            store reads a folder again once after it changed: that one
//            reading, after each round's commits, is not in the batches.
//            And the same group commit of the period a workstation works
//            in, whose every write looks at the period still standing,
//            against the same commit of a period not looked at (bound 1.2).
// Plain SQLite uses the same journal settings and commit points: a table with
// one column per field and an index per indexed field, prepared statements,
// autocommit (one transaction per write and per read by key) outside the
// groups, the scan as one SELECT ... ORDER BY, the counter lock as the same
// fcntl lock on a lock file and the flush as the same fsync of the database.
// The two sides take turns chunk by chunk, so that the machine's changing
// load weighs on both alike. Prints one line per figure, one
// "... ratio <n>" line per pair (the store's time over plain SQLite's) and
// one "... speed-up <n>" line for the gain of groups over single writes.
// Every ratio has its bound (1.5 against plain SQLite, 1.2 for the office's
// folder): the program exits with 1 when one passes it (MisureComuni).
#include "platform/vmx/Vmx.h"
#include "storage/GruppoScritture.h"

#include "MisureComuni.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kSingleInserts = 400; // synced one by one: a few syncs each
constexpr int kNumbers = 300;
constexpr int kGroups = 40;       // registration-sized groups
constexpr int kBulkRows = 12000;
constexpr int kBulkSingleSample = 300;
constexpr const char* kLayout = "x8$,x5$,x13$,$,#,#,$,%,%,$,$,#,#,#"; // DatiScadenzaFornitore

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "bench_store: %s failed\n", what);
        std::exit(1);
    }
}

std::string key8(int i)
{
    char b[16];
    std::snprintf(b, sizeof b, "%08d", i);
    return b;
}

// The i-th record: a date, a supplier code (500 suppliers), code + date, a
// description, amounts, flags.
void makeRecord(int i, vmx::Record& r)
{
    char date[16], code[16];
    std::snprintf(date, sizeof date, "2024%02d%02d", 1 + (i * 7) % 12, 1 + (i * 13) % 28);
    std::snprintf(code, sizeof code, "%05d", (i * 7919) % 500);
    r.resize(14);
    r[0] = std::string(date);
    r[1] = std::string(code);
    r[2] = std::string(code) + date;
    r[3] = "Fattura n. " + std::to_string(i) + " materiale di consumo";
    r[4] = 0.0;
    r[5] = 100.0 + i % 1000;
    r[6] = std::string();
    r[7] = int16_t(0);
    r[8] = int16_t(i % 3);
    r[9] = std::string("00051");
    r[10] = std::string();
    r[11] = 0.0;
    r[12] = double(i);
    r[13] = 0.0;
}

double seconds(const std::function<void()>& f)
{
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// ---- plain SQLite ----

struct Plain {
    sqlite3* db = nullptr;
    int lockFd = -1;

    explicit Plain(const std::string& path)
    {
        check(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "sqlite open");
        sqlite3_busy_timeout(db, 30000);
        exec("PRAGMA journal_mode=TRUNCATE");
        exec("PRAGMA synchronous=FULL; PRAGMA cache_size=-32768");
        lockFd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        check(lockFd >= 0, "lock file");
    }
    ~Plain()
    {
        sqlite3_close(db);
        ::close(lockFd);
    }
    void exec(const char* sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, err ? err : "?");
            std::exit(1);
        }
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK, sql);
        return s;
    }
    void sync()
    {
        sqlite3_file* f = nullptr;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f);
        check(f && f->pMethods->xSync(f, SQLITE_SYNC_NORMAL) == SQLITE_OK, "sync");
    }
    bool lockByte(long off, short type)
    {
        struct flock fl;
        std::memset(&fl, 0, sizeof fl);
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = off;
        fl.l_len = 1;
        return ::fcntl(lockFd, F_OFD_SETLK, &fl) == 0;
    }
};

void bindValue(sqlite3_stmt* s, int i, const vmx::Value& v)
{
    if (auto p = std::get_if<std::string>(&v)) sqlite3_bind_text(s, i, p->data(), int(p->size()), SQLITE_STATIC);
    else if (auto p = std::get_if<int16_t>(&v)) sqlite3_bind_int(s, i, *p);
    else if (auto p = std::get_if<int32_t>(&v)) sqlite3_bind_int(s, i, *p);
    else sqlite3_bind_double(s, i, std::get<double>(v));
}

// Reads columns first.. of a row into a record of the layout's types.
void readRow(sqlite3_stmt* s, int first, const vmx::Layout& l, vmx::Record& r)
{
    r.resize(l.types.size());
    for (std::size_t i = 0; i < l.types.size(); ++i) {
        int c = first + int(i);
        switch (l.types[i]) {
        case vmx::FieldType::Text:
            r[i] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
            break;
        case vmx::FieldType::Int16: r[i] = int16_t(sqlite3_column_int(s, c)); break;
        case vmx::FieldType::Int32: r[i] = int32_t(sqlite3_column_int(s, c)); break;
        case vmx::FieldType::Double: r[i] = sqlite3_column_double(s, c); break;
        }
    }
}

// The plain-SQLite side: one archive's worth of tables in one database.
class PlainSide {
public:
    PlainSide(const std::string& dir, const vmx::Layout& layout) : path_(dir + "plain.db"), p_(path_), layout_(layout)
    {
        p_.exec("CREATE TABLE sf(pk TEXT PRIMARY KEY, data TEXT, codice_fornitore TEXT, fornitore_data TEXT,"
                " descrizione TEXT, importo_pagato REAL, importo_dovuto REAL, data_pagamento TEXT, pagata INTEGER,"
                " tipo INTEGER, codice_conto TEXT, testo TEXT, acconto REAL, numero_fattura_pagata REAL, d14 REAL);"
                "CREATE INDEX sf_data ON sf(data); CREATE INDEX sf_fornitore ON sf(codice_fornitore);"
                "CREATE INDEX sf_fornitore_data ON sf(fornitore_data);"
                "CREATE TABLE pr(name TEXT PRIMARY KEY, valore INTEGER, testo TEXT);"
                "INSERT INTO pr VALUES('mc', 0, '')");
        ins_ = p_.prepare("INSERT INTO sf VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        get_ = p_.prepare("SELECT * FROM sf WHERE pk = ?");
        scan_ = p_.prepare("SELECT * FROM sf ORDER BY fornitore_data");
        sel_ = p_.prepare("SELECT valore, testo FROM pr WHERE name = ?");
        upd_ = p_.prepare("INSERT INTO pr VALUES(?1, ?2, ?3) ON CONFLICT(name) DO UPDATE SET"
                          " valore = excluded.valore, testo = excluded.testo");
    }
    ~PlainSide()
    {
        for (sqlite3_stmt* s : {ins_, get_, scan_, sel_, upd_}) sqlite3_finalize(s);
    }

    void insert(int from, int to)
    {
        for (int i = from; i < to; ++i) {
            makeRecord(i, r_);
            std::string k = key8(i);
            sqlite3_bind_text(ins_, 1, k.data(), int(k.size()), SQLITE_STATIC);
            for (int c = 0; c < 14; ++c) bindValue(ins_, c + 2, r_[std::size_t(c)]);
            check(sqlite3_step(ins_) == SQLITE_DONE, "plain insert");
            sqlite3_reset(ins_);
        }
    }
    // The same inserts in one transaction.
    void fill(int from, int to)
    {
        p_.exec("BEGIN IMMEDIATE");
        insert(from, to);
        p_.exec("COMMIT");
    }
    void read(const std::vector<int>& order, int from, int to)
    {
        for (int j = from; j < to; ++j) {
            std::string k = key8(order[std::size_t(j)]);
            sqlite3_bind_text(get_, 1, k.data(), int(k.size()), SQLITE_STATIC);
            check(sqlite3_step(get_) == SQLITE_ROW, "plain read");
            readRow(get_, 1, layout_, r_);
            sqlite3_reset(get_);
        }
    }
    long scan()
    {
        long n = 0;
        while (sqlite3_step(scan_) == SQLITE_ROW) {
            readRow(scan_, 1, layout_, r_);
            ++n;
        }
        sqlite3_reset(scan_);
        return n;
    }
    int numbers(int n)
    {
        const long byte = 12345;
        int v = 0;
        for (int i = 0; i < n; ++i) {
            while (!p_.lockByte(byte, F_WRLCK)) {
            }
            sqlite3_bind_text(sel_, 1, "mc", 2, SQLITE_STATIC);
            check(sqlite3_step(sel_) == SQLITE_ROW, "plain counter read");
            v = sqlite3_column_int(sel_, 0) + 1;
            std::string t(reinterpret_cast<const char*>(sqlite3_column_text(sel_, 1)));
            sqlite3_reset(sel_);
            sqlite3_bind_text(upd_, 1, "mc", 2, SQLITE_STATIC);
            sqlite3_bind_int(upd_, 2, v);
            sqlite3_bind_text(upd_, 3, t.data(), int(t.size()), SQLITE_STATIC);
            check(sqlite3_step(upd_) == SQLITE_DONE, "plain counter write");
            sqlite3_reset(upd_);
            p_.sync();
            p_.lockByte(byte, F_UNLCK);
        }
        return v;
    }
    double bytes() const { return double(std::filesystem::file_size(path_)); }

private:
    std::string path_;
    Plain p_;
    const vmx::Layout& layout_;
    sqlite3_stmt *ins_, *get_, *scan_, *sel_, *upd_;
    vmx::Record r_;
};

// The store side: the suppliers' ledger sf and the counters pr.
class StoreSide {
public:
    explicit StoreSide(const std::string& dir) : sf_(dir + "01sf"), pr_(dir + "01pr")
    {
        check(vmx::VmxCreate(sf_, 8, 0, 0, 0, kLayout) == 0, "create sf");
        check(vmx::VmxCreate(pr_, 10, 0, 0, 0, "&,$") == 0, "create pr");
        check(vmx::VmxOpen(sf_, 0, 3, h_) == 0, "open sf");
        check(vmx::VmxOpen(pr_, 0, 3, c_) == 0, "open pr");
        check(vmx::VmxPut(c_, "mc", w_, 0) == 0, "store counter init");
    }
    ~StoreSide()
    {
        vmx::VmxClose(h_);
        vmx::VmxClose(c_);
    }

    void insert(int from, int to)
    {
        for (int i = from; i < to; ++i) {
            makeRecord(i, r_);
            check(vmx::VmxPut(h_, key8(i), r_, 1) == 0, "store insert");
        }
    }
    // The same inserts in one group.
    void fill(int from, int to)
    {
        zp::GruppoScritture gruppo;
        insert(from, to);
        check(gruppo.Conferma() == 0, "store group commit");
    }
    void read(const std::vector<int>& order, int from, int to)
    {
        for (int j = from; j < to; ++j)
            check(vmx::VmxGet(h_, 0, 1, key8(order[std::size_t(j)]), ik_, pk_, r_) == 0, "store read");
    }
    long scan()
    {
        long n = 0;
        vmx::VmxBOF(h_, 3);
        while (vmx::VmxGet(h_, 3, 2, "", ik_, pk_, r_) == 0) ++n;
        return n;
    }
    int numbers(int n)
    {
        for (int i = 0; i < n; ++i) {
            while (vmx::VmxLock(c_, "mc") != 0) {
            }
            check(vmx::VmxGet(c_, 0, 1, "mc", ik_, pk_, r_) == 0, "store counter read");
            w_[0] = std::get<int32_t>(r_[0]) + 1;
            check(vmx::VmxPut(c_, "mc", w_, 0) == 0, "store counter write");
            vmx::VmxFlush(c_);
            vmx::VmxUnlock(c_, "mc");
        }
        return std::get<int32_t>(w_[0]);
    }
    double bytes() const { return double(std::filesystem::file_size(sf_ + ".ISM")); }

private:
    std::string sf_, pr_;
    int32_t h_ = 0, c_ = 0;
    vmx::Record r_, w_{int32_t(0), std::string()};
    std::string ik_, pk_;
};

// The writes of one registration: 10 records over 6 archives (archive ->
// how many: 1, 2, 2, 1, 2, 2); the second write of archives 2, 4 and 5 is a
// rewrite of a record written before (a balance), the others are inserts.
constexpr int kGroupArchives = 6;
constexpr int kGroupWrites[kGroupArchives] = {1, 2, 2, 1, 2, 2};
bool groupRewrite(int archive, int j) { return j == 1 && (archive == 2 || archive == 4 || archive == 5); }
// Two inserts take two keys; a rewrite goes to the key just written.
std::string groupKey(int archive, int g, int j)
{
    return key8(g * 10 + (j == 1 && !groupRewrite(archive, j) ? 1 : 0));
}

class PlainGroupSide {
public:
    explicit PlainGroupSide(const std::string& dir)
    {
        for (int a = 0; a < kGroupArchives; ++a) {
            Plain p(dir + "plain_g" + std::to_string(a) + ".db");
            p.exec("CREATE TABLE t(pk TEXT PRIMARY KEY, data TEXT, codice_fornitore TEXT, fornitore_data TEXT,"
                   " descrizione TEXT, importo_pagato REAL, importo_dovuto REAL, data_pagamento TEXT, pagata INTEGER,"
                   " tipo INTEGER, codice_conto TEXT, testo TEXT, acconto REAL, numero_fattura_pagata REAL, d14 REAL);"
                   "CREATE INDEX t_1 ON t(data); CREATE INDEX t_2 ON t(codice_fornitore);"
                   "CREATE INDEX t_3 ON t(fornitore_data);");
        }
        // The six files on one connection: the first as main, the others
        // attached, each with the rollback journal and synchronous FULL.
        db_ = std::make_unique<Plain>(dir + "plain_g0.db");
        for (int a = 0; a < kGroupArchives; ++a) {
            const std::string schema = a == 0 ? "main" : "a" + std::to_string(a);
            if (a > 0) {
                db_->exec(("ATTACH '" + dir + "plain_g" + std::to_string(a) + ".db' AS " + schema).c_str());
                db_->exec(("PRAGMA " + schema + ".journal_mode=TRUNCATE").c_str());
                db_->exec(("PRAGMA " + schema + ".synchronous=FULL").c_str());
            }
            ins_.push_back(db_->prepare(("INSERT INTO " + schema + ".t VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)").c_str()));
            upd_.push_back(db_->prepare(("UPDATE " + schema +
                                         ".t SET data=?2, codice_fornitore=?3, fornitore_data=?4, descrizione=?5,"
                                         " importo_pagato=?6, importo_dovuto=?7, data_pagamento=?8, pagata=?9,"
                                         " tipo=?10, codice_conto=?11, testo=?12, acconto=?13,"
                                         " numero_fattura_pagata=?14, d14=?15 WHERE pk=?1")
                                            .c_str()));
        }
    }
    ~PlainGroupSide()
    {
        for (auto* s : ins_) sqlite3_finalize(s);
        for (auto* s : upd_) sqlite3_finalize(s);
    }
    // Registrations from .. to, one transaction over the six files each.
    void groups(int from, int to)
    {
        for (int g = from; g < to; ++g) {
            db_->exec("BEGIN IMMEDIATE");
            for (int a = 0; a < kGroupArchives; ++a)
                for (int j = 0; j < kGroupWrites[a]; ++j) {
                    sqlite3_stmt* s = groupRewrite(a, j) ? upd_[std::size_t(a)] : ins_[std::size_t(a)];
                    makeRecord(g * 10 + j, r_);
                    std::string k = groupKey(a, g, j);
                    sqlite3_bind_text(s, 1, k.data(), int(k.size()), SQLITE_STATIC);
                    for (int c = 0; c < 14; ++c) bindValue(s, c + 2, r_[std::size_t(c)]);
                    check(sqlite3_step(s) == SQLITE_DONE && sqlite3_changes(db_->db) == 1, "plain group write");
                    sqlite3_reset(s);
                }
            db_->exec("COMMIT");
        }
    }

private:
    std::unique_ptr<Plain> db_;
    std::vector<sqlite3_stmt*> ins_, upd_;
    vmx::Record r_;
};

class StoreGroupSide {
public:
    explicit StoreGroupSide(const std::string& dir)
    {
        for (int a = 0; a < kGroupArchives; ++a) {
            std::string name = dir + "01g" + std::to_string(a);
            check(vmx::VmxCreate(name, 8, 0, 0, 0, kLayout) == 0, "create group archive");
            int32_t h = 0;
            check(vmx::VmxOpen(name, 0, 3, h) == 0, "open group archive");
            h_.push_back(h);
        }
    }
    ~StoreGroupSide()
    {
        for (int32_t h : h_) vmx::VmxClose(h);
    }
    void groups(int from, int to)
    {
        for (int g = from; g < to; ++g) {
            zp::GruppoScritture gruppo;
            for (int a = 0; a < kGroupArchives; ++a)
                for (int j = 0; j < kGroupWrites[a]; ++j) {
                    makeRecord(g * 10 + j, r_);
                    check(vmx::VmxPut(h_[std::size_t(a)], groupKey(a, g, j), r_, groupRewrite(a, j) ? 2 : 1) == 0,
                          "store group write");
                }
            check(gruppo.Conferma() == 0, "store group commit");
        }
    }
private:
    std::vector<int32_t> h_;
    vmx::Record r_;
};

struct Figure {
    const char* name;
    double store = 0, plain = 0;
    int ops = 0;
};
struct Results {
    Figure insert, read, scan, counter, group, bulk;
    double storeBytes, plainBytes;
    double bulkSinglePerRow; // seconds per single synced write of the bulk rows
};

Results run(const std::string& dir, const std::vector<int>& order, const vmx::Layout& layout)
{
    Results res{};
    constexpr int kChunks = 10;
    {
        StoreSide store(dir);
        PlainSide plain(dir, layout);
        Figure insert{"insert"}, read{"read"}, scan{"scan", 1e9, 1e9}, counter{"counter"};
        for (int c = 0; c < kChunks; ++c) {
            int from = kSingleInserts / kChunks * c, to = kSingleInserts / kChunks * (c + 1);
            insert.store += seconds([&] { store.insert(from, to); });
            insert.plain += seconds([&] { plain.insert(from, to); });
        }
        insert.ops = kSingleInserts;
        // The rest of the archive in groups of 10,000 rows (not timed).
        for (int from = kSingleInserts; from < kRecords; from += 10000) {
            const int to = std::min(kRecords, from + 10000);
            store.fill(from, to);
            plain.fill(from, to);
        }
        for (int c = 0; c < kChunks; ++c) {
            int from = kRecords / kChunks * c, to = kRecords / kChunks * (c + 1);
            read.store += seconds([&] { store.read(order, from, to); });
            read.plain += seconds([&] { plain.read(order, from, to); });
        }
        read.ops = kRecords;
        for (int run = 0; run < 3; ++run) {
            long ns = 0, np = 0;
            scan.store = std::min(scan.store, seconds([&] { ns = store.scan(); }));
            scan.plain = std::min(scan.plain, seconds([&] { np = plain.scan(); }));
            check(ns == kRecords && np == kRecords, "scan counts");
        }
        scan.ops = kRecords;
        int vs = 0, vp = 0;
        for (int c = 0; c < kChunks; ++c) {
            counter.store += seconds([&] { vs = store.numbers(kNumbers / kChunks); });
            counter.plain += seconds([&] { vp = plain.numbers(kNumbers / kChunks); });
        }
        check(vs == kNumbers && vp == kNumbers, "counter values");
        counter.ops = kNumbers;
        res.insert = insert;
        res.read = read;
        res.scan = scan;
        res.counter = counter;
        res.storeBytes = store.bytes();
        res.plainBytes = plain.bytes();
    }
    {
        StoreGroupSide store(dir);
        PlainGroupSide plain(dir);
        Figure group{"group"};
        for (int c = 0; c < kChunks; ++c) {
            int from = kGroups / kChunks * c, to = kGroups / kChunks * (c + 1);
            group.store += seconds([&] { store.groups(from, to); });
            group.plain += seconds([&] { plain.groups(from, to); });
        }
        group.ops = kGroups;
        res.group = group;
    }
    {
        // 12,000 rows of a generation into one archive, in one group, three
        // rounds each side on fresh archives; then the single synced writes
        // of a sample of them.
        Figure bulk{"bulk", 1e9, 1e9};
        for (int round = 0; round < 3; ++round) {
            const std::string sub = dir + "bulk" + std::to_string(round) + "/";
            std::filesystem::create_directory(sub);
            StoreSide store(sub);
            PlainSide plain(sub, layout);
            bulk.store = std::min(bulk.store, seconds([&] { store.fill(0, kBulkRows); }));
            bulk.plain = std::min(bulk.plain, seconds([&] { plain.fill(0, kBulkRows); }));
        }
        bulk.ops = kBulkRows;
        res.bulk = bulk;
        const std::string sub = dir + "bulksingle/";
        std::filesystem::create_directory(sub);
        StoreSide store(sub);
        res.bulkSinglePerRow = seconds([&] { store.insert(0, kBulkSingleSample); }) / kBulkSingleSample;
    }
    return res;
}

// ---- a data folder of many condominiums ----

constexpr int kOfficeFiles = 10000;    // the other condominiums' files beside the period
constexpr int kOfficeRounds = 101;     // batches of each figure in each folder
constexpr int kOfficeOpens = 40;       // openings per batch
constexpr int kOfficeGroups = 8;       // group commits per batch
constexpr int kPeriodArchives = 24;    // archives of the period besides ges, mc and sd

double threadCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A data folder with period 01 of condominium 001 (its archives made by the
// store) and, in the office's, `others` files of other condominiums' periods
// (the three files of each archive; empty: only their names count here).
class OfficeFolder {
public:
    OfficeFolder(const std::string& dir, int others) : dir_(dir)
    {
        std::filesystem::create_directory(dir_);
        for (const char* a : {"00101ges", "00101mc", "00101sd"})
            check(vmx::VmxCreate(dir_ + a, 8, 0, 0, 0, kLayout) == 0, "create period archive");
        for (int a = 0; a < kPeriodArchives; ++a)
            check(vmx::VmxCreate(dir_ + "00101a" + std::to_string(a), 8, 0, 0, 0, kLayout) == 0,
                  "create period archive");
        static const char* const kExt[] = {".ISM", ".ISD", ".ISF"};
        for (int i = 0; i < others; ++i) {
            char leaf[32];
            const int archive = i / 3;
            std::snprintf(leaf, sizeof leaf, "%03d%02da%d%s", 2 + archive / (3 * 30), 1 + (archive / 30) % 3,
                          archive % 30, kExt[i % 3]);
            const int fd = ::open((dir_ + leaf).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            check(fd >= 0, "make an office file");
            ::close(fd);
        }
        check(vmx::VmxOpen(dir_ + "00101mc", 0, 3, mc_) == 0, "open mc");
        check(vmx::VmxOpen(dir_ + "00101sd", 0, 3, sd_) == 0, "open sd");
    }
    ~OfficeFolder()
    {
        vmx::VmxClose(mc_);
        vmx::VmxClose(sd_);
    }
    // The period's record archive opened and closed, `n` times.
    void openPresent(int n)
    {
        for (int i = 0; i < n; ++i) {
            int32_t h = 0;
            check(vmx::VmxOpen(dir_ + "00101ges", 0, 3, h) == 0, "open a present archive");
            vmx::VmxClose(h);
        }
    }
    // The record archive of periods 99 down to 02, none of them there, `n`
    // openings in all.
    void openMissing(int n)
    {
        for (int i = 0; i < n; ++i) {
            char leaf[16];
            std::snprintf(leaf, sizeof leaf, "001%02dges", 99 - i % 98);
            int32_t h = 0;
            check(vmx::VmxOpen(dir_ + leaf, 0, 3, h) == vmx::kMissing, "open a missing archive");
        }
    }
    // `n` registrations of two rows, one in mc and one in sd.
    void groups(int n)
    {
        for (int g = 0; g < n; ++g, ++key_) {
            makeRecord(key_, r_);
            vmx::VmxGroupBegin();
            check(vmx::VmxPut(mc_, key8(key_), r_, 1) == 0, "office group write");
            check(vmx::VmxPut(sd_, key8(key_), r_, 1) == 0, "office group write");
            check(vmx::VmxGroupCommit() == 0, "office group commit");
        }
    }

private:
    std::string dir_;
    int32_t mc_ = 0, sd_ = 0;
    int key_ = 0;
    vmx::Record r_;
};

struct OfficeFigure {
    const char* name;
    int perBatch;
    std::vector<double> cpu[2], wall[2]; // [0] one condominium, [1] the office's folder
};

void runOfficeIn(const std::string& dir)
{
    OfficeFolder one(dir + "uno/", 0), office(dir + "ufficio/", kOfficeFiles);
    OfficeFolder* folders[2] = {&one, &office};
    OfficeFigure present{"open of an archive there", kOfficeOpens}, missing{"open of an archive not there", kOfficeOpens},
        group{"two-row group commit", kOfficeGroups};
    auto batch = [](OfficeFigure& f, int side, const std::function<void()>& work) {
        const double c0 = threadCpuSeconds();
        const double w = seconds(work);
        f.cpu[side].push_back((threadCpuSeconds() - c0) / f.perBatch);
        f.wall[side].push_back(w / f.perBatch);
    };
    for (int round = 0; round < kOfficeRounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            // The two folders take turns, each first every other round.
            const int side = (round + k) % 2;
            OfficeFolder& f = *folders[side];
            // The folder the commits of the round before changed is read
            // once, by the first look that needs its names (what a change
            // costs, once, not at each opening).
            f.openMissing(1);
            batch(present, side, [&] { f.openPresent(kOfficeOpens); });
            batch(missing, side, [&] { f.openMissing(kOfficeOpens); });
            batch(group, side, [&] { f.groups(kOfficeGroups); });
        }
        // The next round looks at folders the commits changed a while ago,
        // not within the same tick of the clock (within it a folder is read
        // again at each look for a name it lacks, see VmxNomi.cpp).
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const OfficeFigure* f : {&present, &missing, &group}) {
        std::printf("office %s: %.1f us CPU (%.1f us) in a folder of %d files, %.1f us CPU (%.1f us) in one "
                    "condominium's\n",
                    f->name, median(f->cpu[1]) * 1e6, median(f->wall[1]) * 1e6, kOfficeFiles, median(f->cpu[0]) * 1e6,
                    median(f->wall[0]) * 1e6);
        prova::StampaRapporto(std::string("office ") + f->name + " 10,000 files/one condominium", median(f->cpu[1]),
                              median(f->cpu[0]), 1.2);
    }

    // The period a workstation works in is looked at under the hold of each
    // of its writes (it still stands: every archive there as a plain file,
    // its record's archive the store's): the same groups of that period in
    // the office's folder, looked at or not, taking turns.
    std::vector<std::string> archives{"ges", "mc", "sd"};
    for (int a = 0; a < kPeriodArchives; ++a)
        archives.push_back("a" + std::to_string(a));
    OfficeFigure inUse{"two-row group commit of the period in use", kOfficeGroups};
    for (int round = 0; round < kOfficeRounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int side = (round + k) % 2; // [1] the period in use
            vmx::VmxPeriodInUse(side == 1 ? dir + "ufficio/" : std::string(), "00101", archives);
            office.groups(1);
            batch(inUse, side, [&] { office.groups(kOfficeGroups); });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    vmx::VmxPeriodInUse(std::string(), std::string(), {});
    std::printf("office %s: %.1f us CPU (%.1f us) looked at, %.1f us CPU (%.1f us) not\n", inUse.name,
                median(inUse.cpu[1]) * 1e6, median(inUse.wall[1]) * 1e6, median(inUse.cpu[0]) * 1e6,
                median(inUse.wall[0]) * 1e6);
    prova::StampaRapporto(std::string("office ") + inUse.name + " looked at/not", median(inUse.cpu[1]),
                          median(inUse.cpu[0]), 1.2);
}

void runOffice()
{
    // In memory where the machine has it: the syncs of the disk, whose time
    // no folder changes, would only add their noise to the commits'.
    const std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string templ = base + "/zeplano-bench-office-XXXXXX";
    check(mkdtemp(templ.data()) != nullptr, "mkdtemp");
    const std::string dir = templ + "/";
    runOfficeIn(dir);
    std::filesystem::remove_all(dir);
}

} // namespace

int main()
{
    std::string templ = (std::filesystem::temp_directory_path() / "zeplano-bench-XXXXXX").string();
    check(mkdtemp(templ.data()) != nullptr, "mkdtemp");
    const std::string dir = templ + "/";
    vmx::Layout layout;
    check(vmx::parseLayout(kLayout, layout), "layout");
    std::vector<int> order(kRecords);
    for (int i = 0; i < kRecords; ++i) order[std::size_t(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(42));

    const Results res = run(dir, order, layout);
    std::filesystem::remove_all(dir);
    runOffice();
    const Figure* figures[] = {&res.insert, &res.read, &res.scan, &res.counter, &res.group, &res.bulk};
    for (const Figure* f : figures) {
        std::printf("%s store %.3f s (%.2f us/op, %d ops)\n", f->name, f->store, f->store * 1e6 / f->ops, f->ops);
        std::printf("%s sqlite %.3f s (%.2f us/op, %d ops)\n", f->name, f->plain, f->plain * 1e6 / f->ops, f->ops);
    }
    const double single = res.bulkSinglePerRow * kBulkRows;
    std::printf("bulk single synced writes %.3f s (%.2f us/op, timed on %d of the %d rows)\n", single,
                res.bulkSinglePerRow * 1e6, kBulkSingleSample, kBulkRows);
    std::printf("size store %.1f MB\nsize sqlite %.1f MB\n", res.storeBytes / 1048576, res.plainBytes / 1048576);
    for (const Figure* f : figures) prova::StampaRapporto(std::string(f->name) + " store/sqlite", f->store, f->plain, 1.5);
    prova::StampaGuadagno("bulk group/single writes", single / res.bulk.store, 20);
    return prova::EsitoLimiti();
}
