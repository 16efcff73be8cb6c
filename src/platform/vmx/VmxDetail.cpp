// Record encoding, key cutting, status mapping and case-insensitive file
// lookup of the record store (see VmxDetail.h).
#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxFiles.h"
#include "platform/vmx/VmxValori.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <immintrin.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace vmx::detail {

static_assert(std::endian::native == std::endian::little,
              "the record encoding copies numbers in little-endian byte order");

namespace {

// Format 1: the values alone (records written by earlier versions, still
// read). Format 2: a CRC-32 of the values (4 bytes, little-endian) before
// them, checked at every read, so that a damaged page never reads as a good
// record.
constexpr unsigned char kFormat = 1;
constexpr unsigned char kFormatSummed = 2;
constexpr std::size_t kSummedHeader = 5;

[[gnu::target("pclmul,sse4.1")]] inline __m128i load(const unsigned char* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// x folded over 128 bits by the constants k onto the block that follows.
[[gnu::target("pclmul,sse4.1")]] inline __m128i fold(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00)), next);
}

// The CRC-32 of zlib (the stored checksum) of blocks of 16 bytes, at least
// 64 of them, folded with carry-less multiplications: some ten times
// faster than a table, and every record read or written is summed whole.
// `crc` is the running value inverted, as the folding takes it. The
// constants are those of the reflected polynomial 0xEDB88320 (x^n mod P
// for the folding distances, then the Barrett reduction).
[[gnu::target("pclmul,sse4.1")]] uint32_t foldCrc(const unsigned char* buf, std::size_t len, uint32_t crc)
{
    alignas(16) static const uint64_t k1k2[] = {0x0154442bd4, 0x01c6e41596};
    alignas(16) static const uint64_t k3k4[] = {0x01751997d0, 0x00ccaa009e};
    alignas(16) static const uint64_t k5k0[] = {0x0163cd6124, 0x0000000000};
    alignas(16) static const uint64_t poly[] = {0x01db710641, 0x01f7011641};
    // Four lanes of 16 bytes folded 64 bytes ahead at a time.
    __m128i x1 = _mm_xor_si128(load(buf), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load(buf + 16), x3 = load(buf + 32), x4 = load(buf + 48);
    __m128i x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
    buf += 64;
    len -= 64;
    while (len >= 64) {
        x1 = fold(x1, x0, load(buf));
        x2 = fold(x2, x0, load(buf + 16));
        x3 = fold(x3, x0, load(buf + 32));
        x4 = fold(x4, x0, load(buf + 48));
        buf += 64;
        len -= 64;
    }
    // The four lanes into one, then the blocks of 16 left.
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
    x1 = fold(x1, x0, x2);
    x1 = fold(x1, x0, x3);
    x1 = fold(x1, x0, x4);
    while (len >= 16) {
        x1 = fold(x1, x0, load(buf));
        buf += 16;
        len -= 16;
    }
    // 128 bits to 64, then the Barrett reduction to 32.
    const __m128i mask = _mm_setr_epi32(~0, 0, ~0, 0);
    x2 = _mm_clmulepi64_si128(x1, x0, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    x0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, mask), x0, 0x00), x2);
    x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, mask), x0, 0x10);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, mask), x0, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    return static_cast<uint32_t>(_mm_extract_epi32(x1, 1));
}

bool folding()
{
    static const bool si = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    }();
    return si;
}

} // namespace

uint32_t checksum(const unsigned char* p, std::size_t n)
{
    uLong c = 0; // crc32's starting value
    if (n >= 64 && folding()) {
        const std::size_t blocks = n & ~std::size_t{15};
        c = ~foldCrc(p, blocks, ~static_cast<uint32_t>(c));
        p += blocks;
        n -= blocks;
    }
    while (n > 0) {
        const uInt chunk = static_cast<uInt>(std::min<std::size_t>(n, 1u << 30));
        c = crc32(c, p, chunk);
        p += chunk;
        n -= chunk;
    }
    return static_cast<uint32_t>(c);
}

namespace {

// Puts the checksum of the values into a blob of format 2.
void seal(std::string& out)
{
    const uint32_t c = checksum(reinterpret_cast<const unsigned char*>(out.data()) + kSummedHeader,
                                out.size() - kSummedHeader);
    std::memcpy(out.data() + 1, &c, sizeof c);
}

} // namespace

bool openRecord(const unsigned char*& p, const unsigned char* end)
{
    const std::size_t size = static_cast<std::size_t>(end - p);
    if (size < 1) return false;
    if (*p == kFormat) {
        ++p;
        return true;
    }
    if (*p != kFormatSummed || size < kSummedHeader) return false;
    uint32_t stored;
    std::memcpy(&stored, p + 1, sizeof stored);
    if (stored != checksum(p + kSummedHeader, size - kSummedHeader)) return false;
    p += kSummedHeader;
    return true;
}

namespace {

// The most bytes a value of a number takes (a varint of 64 bits; a double
// takes 9 at most), and a text beyond its own bytes.
constexpr std::size_t kValueRoom = 10;

std::size_t roomFor(const Value& v)
{
    const std::string* s = std::get_if<std::string>(&v);
    return s ? kValueRoom + s->size() : kValueRoom;
}

char* putVarint(char* q, uint64_t v)
{
    while (v >= 0x80) {
        *q++ = static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    *q++ = static_cast<char>(v);
    return q;
}

uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }

char* putDouble(char* q, double x)
{
    // A whole number of at most 53 bits (most amounts are 0) as the varint of
    // its zigzag value shifted left by one; anything else as the byte 1 and
    // the 8 IEEE bytes.
    constexpr double kLimit = 9007199254740992.0; // 2^53
    if (x >= -kLimit && x <= kLimit && x == static_cast<double>(static_cast<int64_t>(x)) &&
        !(x == 0.0 && std::signbit(x)))
        return putVarint(q, zigzag(static_cast<int64_t>(x)) << 1);
    *q++ = 1;
    std::memcpy(q, &x, sizeof x);
    return q + sizeof x;
}

// Writes the encoding of one value of the given type at q, which has room
// for it (roomFor); the end of it, or nullptr when the value does not fit
// the type (lossless widenings are accepted).
char* putValue(char* q, FieldType type, const Value& v)
{
    switch (type) {
    case FieldType::Text: {
        const std::string* s = std::get_if<std::string>(&v);
        if (!s) return nullptr;
        q = putVarint(q, s->size());
        if (!s->empty()) std::memcpy(q, s->data(), s->size());
        return q + s->size();
    }
    case FieldType::Int16: {
        const int16_t* x = std::get_if<int16_t>(&v);
        if (!x) return nullptr;
        return putVarint(q, zigzag(*x));
    }
    case FieldType::Int32: {
        int32_t x;
        if (const int32_t* a = std::get_if<int32_t>(&v)) x = *a;
        else if (const int16_t* b = std::get_if<int16_t>(&v)) x = *b;
        else return nullptr;
        return putVarint(q, zigzag(x));
    }
    case FieldType::Double: {
        double x;
        if (const double* a = std::get_if<double>(&v)) x = *a;
        else if (const int32_t* b = std::get_if<int32_t>(&v)) x = *b;
        else if (const int16_t* c = std::get_if<int16_t>(&v)) x = *c;
        else return nullptr;
        return putDouble(q, x);
    }
    }
    return nullptr;
}

} // namespace

bool fieldsFit(const Layout& layout, const std::vector<std::pair<int, Value>>& fields)
{
    for (const auto& [position, v] : fields) {
        if (position < 0 || static_cast<std::size_t>(position) >= layout.types.size()) return false;
        bool fits = false;
        switch (layout.types[static_cast<std::size_t>(position)]) {
        case FieldType::Text: fits = std::holds_alternative<std::string>(v); break;
        case FieldType::Int16: fits = std::holds_alternative<int16_t>(v); break;
        case FieldType::Int32: fits = std::holds_alternative<int32_t>(v) || std::holds_alternative<int16_t>(v); break;
        case FieldType::Double: fits = !std::holds_alternative<std::string>(v); break;
        }
        if (!fits) return false;
    }
    return true;
}

bool encodeRecord(const Layout& layout, const Record& record, std::string& out)
{
    out.clear();
    if (record.size() != layout.types.size()) return false;
    // Room for the longest encoding first, then the values written straight
    // into it.
    std::size_t room = kSummedHeader;
    for (const Value& v : record) room += roomFor(v);
    out.resize(room);
    char* q = out.data();
    *q = static_cast<char>(kFormatSummed);
    q += kSummedHeader;
    for (std::size_t i = 0; i < record.size(); ++i) {
        q = putValue(q, layout.types[i], record[i]);
        if (!q) {
            out.clear();
            return false;
        }
    }
    out.resize(static_cast<std::size_t>(q - out.data()));
    seal(out);
    return true;
}

SpliceResult spliceRecord(const Layout& layout, const void* data, std::size_t size,
                          const std::vector<std::pair<int, Value>>& fields, std::string& out)
{
    out.clear();
    const std::size_t n = layout.types.size();
    if (!fieldsFit(layout, fields)) return SpliceResult::BadField;
    // The fields in the order of the record; the same field given twice
    // takes its last value. Fields given in ascending order (one field, most
    // often) are used as they stand.
    std::vector<std::size_t> order;
    bool ascending = true;
    for (std::size_t k = 1; k < fields.size() && ascending; ++k)
        ascending = fields[k - 1].first < fields[k].first;
    if (!ascending) {
        order.resize(fields.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return fields[a].first < fields[b].first; });
    }
    auto field = [&](std::size_t k) -> const std::pair<int, Value>& { return fields[ascending ? k : order[k]]; };

    const unsigned char* p = static_cast<const unsigned char*>(data);
    const unsigned char* end = p + size;
    if (!openRecord(p, end)) return SpliceResult::Damaged;
    // A record whose checksum was just verified is whole as it was written:
    // the values after the last field put are copied as they stand. One of
    // the earlier format, with nothing to verify it by, is checked value by
    // value to its end.
    const bool summed = *static_cast<const unsigned char*>(data) == kFormatSummed;
    // Room for the record with its fields at their longest.
    std::size_t room = kSummedHeader + size;
    for (const auto& f : fields) room += roomFor(f.second);
    out.resize(room);
    char* q = out.data();
    *q = static_cast<char>(kFormatSummed);
    q += kSummedHeader;
    auto copy = [&q](const unsigned char* from, const unsigned char* to) {
        if (to != from) std::memcpy(q, from, static_cast<std::size_t>(to - from));
        q += to - from;
    };
    const FieldType* types = layout.types.data();
    const unsigned char* copied = p; // start of the value bytes not copied yet
    std::size_t i = 0; // the value p is at
    for (std::size_t next = 0; next < fields.size(); ++next) {
        const std::size_t at = static_cast<std::size_t>(field(next).first);
        // The same field given again: its last value.
        while (next + 1 < fields.size() && static_cast<std::size_t>(field(next + 1).first) == at) ++next;
        if (!skipValues<true>(p, end, types + i, types + at)) return SpliceResult::Damaged;
        i = at;
        const unsigned char* start = p;
        if (!skipValue(p, end, types[i])) return SpliceResult::Damaged;
        ++i;
        copy(copied, start);
        q = putValue(q, types[at], field(next).second);
        copied = p;
    }
    if (summed) {
        p = end;
    } else if (!skipValues<true>(p, end, types + i, types + n)) {
        return SpliceResult::Damaged;
    }
    if (p != end) return SpliceResult::Damaged;
    copy(copied, end);
    out.resize(static_cast<std::size_t>(q - out.data()));
    seal(out);
    return SpliceResult::Ok;
}

bool decodeRecord(const Layout& layout, const void* data, std::size_t size, Record& record, std::size_t leading)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    const unsigned char* end = p + size;
    if (!openRecord(p, end)) return false;
    const bool intero = leading >= layout.types.size();
    const std::size_t n = intero ? layout.types.size() : leading;
    if (record.size() != n) record.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Value& v = record[i];
        switch (layout.types[i]) {
        case FieldType::Text: {
            uint64_t len;
            if (!getVarint(p, end, len) || static_cast<uint64_t>(end - p) < len) return false;
            if (std::string* s = std::get_if<std::string>(&v))
                s->assign(reinterpret_cast<const char*>(p), len);
            else
                v.emplace<std::string>(reinterpret_cast<const char*>(p), len);
            p += len;
            break;
        }
        case FieldType::Int16: {
            int64_t x;
            if (!getInteger(p, end, INT16_MIN, INT16_MAX, x)) return false;
            v = static_cast<int16_t>(x);
            break;
        }
        case FieldType::Int32: {
            int64_t x;
            if (!getInteger(p, end, INT32_MIN, INT32_MAX, x)) return false;
            v = static_cast<int32_t>(x);
            break;
        }
        case FieldType::Double: {
            double x;
            if (!getDouble(p, end, x)) return false;
            v = x;
            break;
        }
        }
    }
    return !intero || p == end;
}

std::string_view cutKey(std::string_view text, int n)
{
    if (n <= 0) return text.substr(0, 0);
    if (text.size() <= static_cast<std::size_t>(n)) {
        // Fewer bytes than characters allowed: nothing to cut.
        return text;
    }
    int chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) {
            if (chars == n) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

int16_t statusFromErrno(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFull;
    case ENOMEM:
        return kOutOfMemory;
    case EMFILE:
    case ENFILE:
        return kTooManyFiles;
    case ENOENT:
    case ENOTDIR:
        return kMissing;
    default:
        return kDiskError;
    }
}

namespace {
thread_local VmxFailure tFailure;
thread_local std::string tRefusedLink;
thread_local VmxCause tRefusedCause = VmxCause::Link;
} // namespace

void linkRefused(const std::string& file, VmxCause cause)
{
    tRefusedLink = file;
    tRefusedCause = cause;
}

std::string takeRefusedLink(VmxCause* cause)
{
    std::string file;
    file.swap(tRefusedLink);
    if (cause) *cause = tRefusedCause;
    return file;
}

namespace {

bool writable(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

} // namespace

std::string fileNotWritable(const std::string& file)
{
    const std::size_t slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? "/" : file.substr(0, slash);
    struct stat sb;
    if (file.empty() || !writable(folder) || ::lstat(file.c_str(), &sb) != 0 || S_ISDIR(sb.st_mode)) return {};
    if (!writable(file)) return file;
    const std::size_t dot = file.find_last_of('.');
    if (dot == std::string::npos || dot < slash + 1 || ::strcasecmp(file.c_str() + dot, ".ISM") != 0) return {};
    const std::string journal = journalFile(file);
    return ::lstat(journal.c_str(), &sb) == 0 && !writable(journal) ? journal : std::string();
}

std::string notAFile(const std::string& ismFile)
{
    struct stat sb;
    for (const std::string& f : {ismFile, journalFile(ismFile)})
        if (!f.empty() && ::lstat(f.c_str(), &sb) == 0 && !S_ISREG(sb.st_mode) && !S_ISLNK(sb.st_mode)) return f;
    return {};
}

void noteFailure(VmxCause cause, const std::string& file)
{
    if (cause == VmxCause::NotWritable) {
        if (const std::string named = fileNotWritable(file); !named.empty()) {
            cause = VmxCause::FileNotWritable;
            tFailure.cause = cause;
            tFailure.file = named;
            const std::size_t slash = named.find_last_of('/');
            tFailure.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : named.substr(0, slash);
            return;
        }
    }
    tFailure.cause = cause;
    tFailure.file = cause == VmxCause::None ? std::string() : file;
    const std::size_t slash = tFailure.file.find_last_of('/');
    tFailure.folder = slash == std::string::npos ? (tFailure.file.empty() ? std::string() : std::string("."))
                      : slash == 0              ? std::string("/")
                                                : tFailure.file.substr(0, slash);
}

void noteHeld(const std::string& folder, const std::string& workstation, const std::string& description)
{
    tFailure = VmxFailure{};
    tFailure.cause = VmxCause::Held;
    tFailure.folder = folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
    tFailure.workstation = workstation;
    tFailure.description = description;
}

void restoreFailure(const VmxFailure& failure) { tFailure = failure; }

void clearFailure()
{
    // Most calls find nothing noted: every read of a scan comes here.
    if (tFailure.cause == VmxCause::None && tFailure.folder.empty() && tFailure.file.empty() &&
        tFailure.workstation.empty() && tFailure.description.empty() && tRefusedLink.empty())
        return;
    tFailure = VmxFailure{};
    tRefusedLink.clear();
}

bool notWritable(int err) { return err == EACCES || err == EPERM || err == EROFS; }

int16_t failedOn(int err, const std::string& path)
{
    // A link in the file's place (the store opens its files without
    // following one).
    // A file with other names where the store expected its own (EMLINK,
    // PermessiCartella.h); anything but a plain file (EISDIR: a folder, a
    // named pipe, a socket, a device; ENXIO: a socket, or a pipe nobody
    // reads, opened as a file).
    noteFailure(err == ELOOP                    ? VmxCause::Link
                : err == EMLINK                 ? VmxCause::Foreign
                : err == EISDIR || err == ENXIO ? VmxCause::NotAFile
                : notWritable(err)              ? VmxCause::NotWritable
                                                : VmxCause::None,
                path);
    return statusFromErrno(err);
}

bool sqliteNotWritable(int rc, int systemErrno)
{
    switch (rc & 0xff) {
    case SQLITE_READONLY: return rc != SQLITE_READONLY_DBMOVED;
    case SQLITE_PERM: return true;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: return notWritable(systemErrno);
    default: return false;
    }
}

int16_t statusFromSqlite(int rc, int systemErrno)
{
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return kOk;
    case SQLITE_FULL:
        return kDiskFull;
    case SQLITE_NOMEM:
        return kOutOfMemory;
    case SQLITE_CANTOPEN:
        if (systemErrno == 0) return kMissing;
        return statusFromErrno(systemErrno);
    case SQLITE_IOERR:
        if (rc == SQLITE_IOERR_NOMEM) return kOutOfMemory;
        if (systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG) return kDiskFull;
        if (systemErrno == EMFILE || systemErrno == ENFILE) return kTooManyFiles;
        if (systemErrno == ENOMEM) return kOutOfMemory;
        return kDiskError;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return kBusy;
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
    case SQLITE_MISUSE:
        return kBadArgument;
    default: // CORRUPT, NOTADB, FORMAT, READONLY, PERM, ERROR, SCHEMA, ...
        return kDiskError;
    }
}

namespace {

bool exists(const std::string& p)
{
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

} // namespace

std::optional<std::string> findPathNoCase(const std::string& path)
{
    if (path.empty()) return std::nullopt;
    if (exists(path)) return path;
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    std::string prefix; // the folder as it exists on disk, ending with '/'
    if (slash != std::string::npos) {
        std::optional<std::string> parent = slash == 0 ? std::optional<std::string>(std::string(1, '/'))
                                                       : findPathNoCase(path.substr(0, slash));
        if (!parent) return std::nullopt;
        prefix = std::move(*parent);
        if (prefix.back() != '/') prefix.push_back('/');
    }
    auto entry = nomeSenzaMaiuscole(prefix, name);
    if (!entry) return std::nullopt;
    return prefix + *entry;
}

int64_t lockOffset(std::string_view key)
{
    // FNV-1a over the key, folded into [1, 2^31 - 1]: small enough for every
    // lock manager (NFS included), wide enough that two counter names almost
    // never share a byte.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return static_cast<int64_t>(h % 2147483646ull) + 1;
}

} // namespace vmx::detail

namespace vmx {

VmxFailure VmxLastFailure() { return detail::tFailure; }

void VmxRestoreLastFailure(const VmxFailure& failure) { detail::restoreFailure(failure); }

} // namespace vmx
