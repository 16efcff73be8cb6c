// The values of a stored record read one after the other, straight from
// the bytes the store keeps (VmxOpenRow), without a Record of variants in
// between: a scan of thousands of records puts each value into its member
// at once. The encoding is the one VmxDetail.h describes.
#pragma once

#include "platform/vmx/Vmx.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vmx {

namespace detail {

// A varint of more than one byte read from p: past it, nullptr when it
// does not end before `end` or within 64 bits. Out of line: few values
// take it.
[[gnu::noinline]] inline const unsigned char* getVarintLong(const unsigned char* p, const unsigned char* end,
                                                            uint64_t& v)
{
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (p == end) return nullptr;
        unsigned char c = *p++;
        v |= static_cast<uint64_t>(c & 0x7f) << shift;
        if (!(c & 0x80)) return p;
    }
    return nullptr;
}

[[gnu::always_inline]] inline bool getVarint(const unsigned char*& p, const unsigned char* end, uint64_t& v)
{
    // Most values take one byte (an empty text, a small number, a zero).
    if (p != end && *p < 0x80) {
        v = *p++;
        return true;
    }
    const unsigned char* q = getVarintLong(p, end, v);
    if (!q) return false;
    p = q;
    return true;
}

inline int64_t unzigzag(uint64_t z) { return static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1); }

[[gnu::always_inline]] inline bool getDouble(const unsigned char*& p, const unsigned char* end, double& x)
{
    uint64_t u;
    if (!getVarint(p, end, u)) return false;
    if ((u & 1) == 0) {
        x = static_cast<double>(unzigzag(u >> 1));
        return true;
    }
    if (u != 1 || end - p < static_cast<std::ptrdiff_t>(sizeof x)) return false;
    std::memcpy(&x, p, sizeof x);
    p += sizeof x;
    return true;
}

[[gnu::always_inline]] inline bool getInteger(const unsigned char*& p, const unsigned char* end, int64_t lo,
                                              int64_t hi, int64_t& v)
{
    uint64_t u;
    if (!getVarint(p, end, u)) return false;
    v = unzigzag(u);
    return v >= lo && v <= hi;
}

// A text as a view of the stored bytes, valid while they are.
inline bool getView(const unsigned char*& p, const unsigned char* end, std::string_view& s)
{
    uint64_t len;
    if (!getVarint(p, end, len) || static_cast<uint64_t>(end - p) < len) return false;
    s = std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(len));
    p += len;
    return true;
}

inline bool getText(const unsigned char*& p, const unsigned char* end, std::string& s)
{
    if (p != end && *p == 0) {
        // An empty text, the most frequent.
        s.clear();
        ++p;
        return true;
    }
    std::string_view t;
    if (!getView(p, end, t)) return false;
    // Most texts of a record are empty, or as long as the one the buffer
    // held before: the room is there already.
    if (t.size() <= s.capacity()) {
        s.resize(t.size());
        std::memcpy(s.data(), t.data(), t.size());
    } else {
        s.assign(t);
    }
    return true;
}

// `n` doubles one after the other; most are whole numbers of one byte
// (zeros above all), read here without a call for each. Eight +0 in a row
// (eight bytes 0) go to `ottoZeri(i)` for the values i to i + 7, every
// other value to `valore(i, x)`, +0 too when it stands among others or is
// stored otherwise. False at a value that does not read as a double.
template <class OttoZeri, class Valore>
[[gnu::always_inline]] inline bool getDoubles(const unsigned char*& p, const unsigned char* end, std::size_t n,
                                              OttoZeri&& ottoZeri, Valore&& valore)
{
    for (std::size_t i = 0; i < n; ++i) {
        // A long run of them (a unit is in a few of its 901 tables) 32 at
        // a time.
        if (n - i >= 32 && end - p >= 32) {
            uint64_t b[4];
            std::memcpy(b, p, sizeof b);
            if ((b[0] | b[1] | b[2] | b[3]) == 0) {
                for (std::size_t k = 0; k < 32; k += 8) ottoZeri(i + k);
                p += 32;
                i += 31;
                continue;
            }
        }
        if (n - i >= 8 && end - p >= 8) {
            uint64_t otto;
            std::memcpy(&otto, p, sizeof otto);
            if (otto == 0) {
                ottoZeri(i);
                p += 8;
                i += 7;
                continue;
            }
        }
        if (p != end && (*p & 0x81) == 0) {
            valore(i, static_cast<double>(unzigzag(static_cast<uint64_t>(*p++ >> 1))));
            continue;
        }
        double x;
        if (!getDouble(p, end, x)) return false;
        valore(i, x);
    }
    return true;
}

// `n` doubles one after the other into x[0] to x[n - 1].
[[gnu::always_inline]] inline bool getDoublesInto(const unsigned char*& p, const unsigned char* end, double* x,
                                                  std::size_t n)
{
    return getDoubles(
        p, end, n, [x](std::size_t i) { std::memset(x + i, 0, 8 * sizeof(double)); },
        [x](std::size_t i, double v) { x[i] = v; });
}

// Steps over one encoded value of the given type, checking it as the
// decoding does; false on a value that does not match the type.
[[gnu::always_inline]] inline bool skipValue(const unsigned char*& p, const unsigned char* end, FieldType type)
{
    // Most values take one byte (an empty text, a small number, a zero).
    if (p != end && *p < 0x80) {
        const unsigned char c = *p;
        switch (type) {
        case FieldType::Text:
            if (static_cast<std::size_t>(end - p - 1) < c) return false;
            p += 1 + c;
            return true;
        case FieldType::Int16:
        case FieldType::Int32: ++p; return true; // at most 63 either way
        case FieldType::Double:
            if (c & 1) {
                if (c != 1 || end - p < 9) return false;
                p += 9;
            } else {
                ++p;
            }
            return true;
        }
    }
    switch (type) {
    case FieldType::Text: {
        uint64_t len;
        if (!getVarint(p, end, len) || static_cast<uint64_t>(end - p) < len) return false;
        p += len;
        return true;
    }
    case FieldType::Int16: {
        int64_t x;
        return getInteger(p, end, INT16_MIN, INT16_MAX, x);
    }
    case FieldType::Int32: {
        int64_t x;
        return getInteger(p, end, INT32_MIN, INT32_MAX, x);
    }
    case FieldType::Double: {
        double x;
        return getDouble(p, end, x);
    }
    }
    return false;
}

// skipValue of a value past p, out of line: where p goes on, nullptr when
// the value does not match the type.
[[gnu::noinline]] inline const unsigned char* skipValueApart(const unsigned char* p, const unsigned char* end,
                                                             FieldType type)
{
    return skipValue(p, end, type) ? p : nullptr;
}

// Steps over runs of 32 values of one byte each (the zeros of a record's
// long arrays) while there are such runs: each byte below 0x80, even where
// a double is, 0 where a text is, as skipValues takes eight at a time.
inline void skipRuns32(const unsigned char*& p, const unsigned char* end, const FieldType*& type,
                       const FieldType* last)
{
    // Sixteen bytes, the vectors every x86-64 has.
    using Byte16 = unsigned char __attribute__((vector_size(16)));
    using Word16 = uint64_t __attribute__((vector_size(16)));
    auto vietati = [](const FieldType* type) {
        Byte16 t;
        std::memcpy(&t, type, sizeof t);
        // The bits a byte of such a value cannot have, by its field's type.
        return reinterpret_cast<Byte16>(t == static_cast<unsigned char>(FieldType::Text))
               | (reinterpret_cast<Byte16>(t == static_cast<unsigned char>(FieldType::Double)) & 1) | 0x80;
    };
    while (last - type >= 32 && end - p >= 32) {
        Byte16 b0, b1;
        std::memcpy(&b0, p, sizeof b0);
        std::memcpy(&b1, p + 16, sizeof b1);
        const Word16 w = reinterpret_cast<Word16>((b0 & vietati(type)) | (b1 & vietati(type + 16)));
        if ((w[0] | w[1]) != 0) return;
        p += 32;
        type += 32;
    }
}

// Steps over the values of the types [type, last), as skipValue does one
// by one. Most values of a record take one byte (zeros, small numbers):
// eight numbers whose bytes are all such values are stepped over at once,
// any other value of one byte, or a text whose length takes one byte,
// without a call.
// With kLunghe (a walk through a whole record, with its long arrays),
// where eight were stepped over, 32 at a time while they can be.
template <bool kLunghe = false>
[[gnu::always_inline]] inline bool skipValues(const unsigned char*& at, const unsigned char* end,
                                              const FieldType* type, const FieldType* last)
{
    static_assert(sizeof(FieldType) == 1 && static_cast<int>(FieldType::Text) == 0 &&
                  static_cast<int>(FieldType::Int16) == 1 && static_cast<int>(FieldType::Int32) == 2 &&
                  static_cast<int>(FieldType::Double) == 3);
    constexpr uint64_t kLanes = 0x0101010101010101ull;
    const unsigned char* p = at;
    while (type != last) {
        if (last - type < 8) {
            // The texts whose length takes one byte (the codes, the
            // dates), one after the other.
            while (*type == FieldType::Text && p != end && *p < 0x80) {
                const std::size_t c = *p;
                if (static_cast<std::size_t>(end - p) <= c) return false;
                p += 1 + c;
                if (++type == last) {
                    at = p;
                    return true;
                }
            }
        } else if (end - p >= 8) {
            uint64_t t, b;
            std::memcpy(&t, type, sizeof t);
            std::memcpy(&b, p, sizeof b);
            const uint64_t numbers = (t | t >> 1) & kLanes; // the lanes of an integer or a double
            const uint64_t doubles = t & t >> 1 & kLanes;
            const uint64_t texts = (numbers ^ kLanes) * 0xff; // every bit of a text's lane
            // Bytes below 0x80 (one-byte varints), even where a double is
            // (a whole number; 1 begins one of 9 bytes), and 0 where a text
            // is (an empty one).
            if ((b & (kLanes << 7 | doubles | texts)) == 0) {
                p += 8;
                type += 8;
                // Where eight were, more may follow: 32 at a time, in a
                // walk through a whole record (kLunghe).
                if constexpr (kLunghe) skipRuns32(p, end, type, last);
                continue;
            }
        }
        // A value of one byte: a text of a short length, a number (a
        // double's odd byte begins one of 9 bytes).
        if (p != end && *p < 0x80) {
            const unsigned char c = *p;
            if (*type == FieldType::Text) {
                if (static_cast<std::size_t>(end - p - 1) < c) return false;
                p += 1 + c;
                ++type;
                continue;
            }
            if (*type != FieldType::Double || (c & 1) == 0) {
                ++p;
                ++type;
                continue;
            }
        }
        if (!(p = skipValueApart(p, end, *type))) return false;
        ++type;
    }
    at = p;
    return true;
}

} // namespace detail

// Reads the values of a view in layout order, each as its field's type;
// false (and nothing read) at a value that does not match it: a damaged
// record.
class RecordReader {
public:
    explicit RecordReader(const RecordView& v) : p_(v.data), end_(v.end) {}
    bool read(std::string& s) { return detail::getText(p_, end_, s); }
    bool read(int16_t& x)
    {
        int64_t v;
        if (!detail::getInteger(p_, end_, INT16_MIN, INT16_MAX, v)) return false;
        x = static_cast<int16_t>(v);
        return true;
    }
    bool read(int32_t& x)
    {
        int64_t v;
        if (!detail::getInteger(p_, end_, INT32_MIN, INT32_MAX, v)) return false;
        x = static_cast<int32_t>(v);
        return true;
    }
    bool read(double& x) { return detail::getDouble(p_, end_, x); }
    // `n` doubles one after the other into x[0] to x[n - 1].
    bool read(double* x, std::size_t n) { return detail::getDoublesInto(p_, end_, x, n); }
    // Every value of the record read.
    bool atEnd() const { return p_ == end_; }

private:
    const unsigned char* p_;
    const unsigned char* end_;
};

} // namespace vmx
