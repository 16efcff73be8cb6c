// The values of a stored record read one after the other, straight from
// the bytes the store keeps (VmxOpenRow), without a Record of variants in
// between: a scan of thousands of records puts each value into its member
// at once. The encoding is the one VmxDetail.h describes.
#pragma once

#include "platform/vmx/Vmx.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace vmx {

namespace detail {

inline bool getVarint(const unsigned char*& p, const unsigned char* end, uint64_t& v)
{
    // Most values take one byte (an empty text, a small number, a zero).
    if (p != end && *p < 0x80) {
        v = *p++;
        return true;
    }
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (p == end) return false;
        unsigned char c = *p++;
        v |= static_cast<uint64_t>(c & 0x7f) << shift;
        if (!(c & 0x80)) return true;
    }
    return false;
}

inline int64_t unzigzag(uint64_t z) { return static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1); }

inline bool getDouble(const unsigned char*& p, const unsigned char* end, double& x)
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

inline bool getInteger(const unsigned char*& p, const unsigned char* end, int64_t lo, int64_t hi, int64_t& v)
{
    uint64_t u;
    if (!getVarint(p, end, u)) return false;
    v = unzigzag(u);
    return v >= lo && v <= hi;
}

inline bool getText(const unsigned char*& p, const unsigned char* end, std::string& s)
{
    if (p != end && *p == 0) {
        // An empty text, the most frequent.
        s.clear();
        ++p;
        return true;
    }
    uint64_t len;
    if (!getVarint(p, end, len) || static_cast<uint64_t>(end - p) < len) return false;
    // Most texts of a record are empty, or as long as the one the buffer
    // held before: the room is there already.
    if (len <= s.capacity()) {
        s.resize(static_cast<std::size_t>(len));
        std::memcpy(s.data(), p, static_cast<std::size_t>(len));
    } else {
        s.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(len));
    }
    p += len;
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
    // `n` doubles one after the other; most are whole numbers of one byte
    // (zeros above all), read here without a call for each.
    bool read(double* x, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            // Eight zeros are eight bytes 0.
            if (n - i >= 8 && end_ - p_ >= 8) {
                uint64_t otto;
                std::memcpy(&otto, p_, sizeof otto);
                if (otto == 0) {
                    std::memset(x + i, 0, 8 * sizeof(double));
                    p_ += 8;
                    i += 7;
                    continue;
                }
            }
            if (p_ != end_ && (*p_ & 0x81) == 0) {
                x[i] = static_cast<double>(detail::unzigzag(static_cast<uint64_t>(*p_++ >> 1)));
                continue;
            }
            if (!detail::getDouble(p_, end_, x[i])) return false;
        }
        return true;
    }
    // Every value of the record read.
    bool atEnd() const { return p_ == end_; }

private:
    const unsigned char* p_;
    const unsigned char* end_;
};

} // namespace vmx
