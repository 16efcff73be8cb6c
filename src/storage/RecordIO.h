// Turning a record type into the flat value list of the record store and back.
// Every record type declares its layout string and lists its members in
// layout order:
//
//   struct DatiProgressivo {
//       static constexpr const char* layout = "&,$";
//       int32_t valore = 0;
//       std::string testo;
//       template <class V> void campi(V& v) { v(valore); v(testo); }
//   };
//
// Arrays are std::array<T, N>; the store sees their N elements in order.
#pragma once

#include "platform/vmx/Vmx.h"
#include "platform/vmx/VmxValori.h"

#include <algorithm>
#include <cstring>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace zp {

namespace detail {

struct ToRecord {
    vmx::Record& out;
    void operator()(std::string& s) { out.emplace_back(s); }
    void operator()(int16_t& x) { out.emplace_back(x); }
    void operator()(int32_t& x) { out.emplace_back(x); }
    void operator()(double& x) { out.emplace_back(x); }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a)
    {
        for (auto& x : a) (*this)(x);
    }
};

// The values of a record put into a list of its shape, each in its place:
// a text into the text already there keeps its room.
struct IntoRecord {
    vmx::Record& out;
    std::size_t pos = 0;
    template <class T> void put(const T& x)
    {
        vmx::Value& v = out[pos++];
        if (T* p = std::get_if<T>(&v)) *p = x;
        else v = x;
    }
    void operator()(std::string& s) { put(s); }
    void operator()(int16_t& x) { put(x); }
    void operator()(int32_t& x) { put(x); }
    void operator()(double& x) { put(x); }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a)
    {
        for (auto& x : a) (*this)(x);
    }
};

// The values of a record into its members; with `iniziali`, the leading
// values `in` holds, the members after them left as they are.
struct FromRecord {
    const vmx::Record& in;
    std::size_t pos = 0;
    bool ok = true;
    bool iniziali = false;
    template <class T> void take(T& x)
    {
        if (pos < in.size()) {
            if (const T* p = std::get_if<T>(&in[pos])) x = *p;
            else ok = false;
        } else if (!iniziali) {
            x = T{};
            ok = false;
        }
        ++pos;
    }
    void operator()(std::string& s) { take(s); }
    void operator()(int16_t& x) { take(x); }
    void operator()(int32_t& x) { take(x); }
    void operator()(double& x) { take(x); }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a)
    {
        for (auto& x : a) (*this)(x);
    }
};

// The values of a stored record straight into the members, the first
// `left` of them; ok false at a value that does not read as its member.
struct FromView {
    vmx::RecordReader in;
    std::size_t left;
    bool ok = true;
    template <class T> void take(T& x)
    {
        if (!ok || left == 0) return;
        --left;
        ok = in.read(x);
    }
    void operator()(std::string& s) { take(s); }
    void operator()(int16_t& x) { take(x); }
    void operator()(int32_t& x) { take(x); }
    void operator()(double& x) { take(x); }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a)
    {
        for (auto& x : a) {
            if (!ok || left == 0) return;
            (*this)(x);
        }
    }
    // An array of doubles (a unit's 901 values in the tables) in one go.
    template <std::size_t N> void operator()(std::array<double, N>& a)
    {
        if (!ok || left == 0) return;
        const std::size_t k = std::min(left, N);
        left -= k;
        ok = in.read(a.data(), k);
    }
};

struct TypeList {
    std::vector<vmx::FieldType>& out;
    void operator()(std::string&) { out.push_back(vmx::FieldType::Text); }
    void operator()(int16_t&) { out.push_back(vmx::FieldType::Int16); }
    void operator()(int32_t&) { out.push_back(vmx::FieldType::Int32); }
    void operator()(double&) { out.push_back(vmx::FieldType::Double); }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a)
    {
        for (auto& x : a) (*this)(x);
    }
};

struct Position {
    const void* member;
    std::size_t count = 0;
    std::size_t found = SIZE_MAX;
    template <class T> void operator()(T& x)
    {
        if (static_cast<const void*>(&x) == member) found = count;
        ++count;
    }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a)
    {
        for (auto& x : a) (*this)(x);
    }
};

} // namespace detail

template <class R> vmx::Record toRecord(const R& rec)
{
    vmx::Record out;
    detail::ToRecord w{out};
    const_cast<R&>(rec).campi(w);
    return out;
}

// The values of rec put into `out`, reused from one record to the next:
// `out` takes rec's shape, and a record written after another of its type
// allocates nothing for its values but longer texts.
template <class R> void toRecordInto(const R& rec, vmx::Record& out)
{
    static const std::size_t n = [] {
        detail::Position p{nullptr};
        R r{};
        r.campi(p);
        return p.count;
    }();
    if (out.size() != n) out.resize(n);
    detail::IntoRecord w{out};
    const_cast<R&>(rec).campi(w);
}

// Fills rec from a store record; false when the shapes do not match (the
// members that could not be read are left at their empty value).
template <class R> bool fromRecord(const vmx::Record& in, R& rec)
{
    detail::FromRecord r{in};
    rec.campi(r);
    return r.ok && r.pos == in.size();
}

// Whether a store record has the shape of record type R: as many values,
// each of the type R's member at its place takes. A record that fits is
// read by fromRecord without fail.
template <class R> bool fitsRecord(const vmx::Record& in)
{
    static_assert(std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(vmx::FieldType::Text), vmx::Value>,
                                 std::string>
                  && std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(vmx::FieldType::Double),
                                                               vmx::Value>,
                                    double>);
    static const std::vector<vmx::FieldType> tipi = [] {
        std::vector<vmx::FieldType> out;
        R rec{};
        detail::TypeList t{out};
        rec.campi(t);
        return out;
    }();
    if (in.size() != tipi.size()) return false;
    for (std::size_t i = 0; i < tipi.size(); ++i)
        if (in[i].index() != static_cast<std::size_t>(tipi[i])) return false;
    return true;
}

// The flat type list a record type writes: it must equal its parsed layout.
template <class R> std::vector<vmx::FieldType> fieldTypes()
{
    std::vector<vmx::FieldType> out;
    R rec{};
    detail::TypeList t{out};
    rec.campi(t);
    return out;
}

// Fills the members of rec straight from a stored record's bytes: all of
// them, or with `n` only the first n (the members after them left as they
// are), as fromRecord and fromRecordLeading fill them from the Record the
// store would decode. False when the archive's layout is not R's (up to
// those values) or a value does not read: the members may then hold part
// of the record.
template <class R> bool fromView(const vmx::RecordView& v, R& rec, std::size_t n = SIZE_MAX)
{
    static const std::vector<vmx::FieldType> tipi = fieldTypes<R>();
    const std::vector<vmx::FieldType>& layout = v.layout->types;
    const std::size_t k = std::min(n, tipi.size());
    if (std::min(n, layout.size()) != k
        || (k > 0 && std::memcmp(layout.data(), tipi.data(), k * sizeof(vmx::FieldType)) != 0))
        return false;
    detail::FromView r{vmx::RecordReader(v), k};
    rec.campi(r);
    return r.ok && (k < layout.size() || r.in.atEnd());
}

// Whether a store record holds the first `n` values of a record of type R
// (all of them when R has fewer), each of the type R's member at its place
// takes; then fromRecordLeading fills those members and leaves the others.
template <class R> bool fitsRecordLeading(const vmx::Record& in, std::size_t n)
{
    static const std::vector<vmx::FieldType> tipi = fieldTypes<R>();
    if (in.size() != std::min(n, tipi.size())) return false;
    for (std::size_t i = 0; i < in.size(); ++i)
        if (in[i].index() != static_cast<std::size_t>(tipi[i])) return false;
    return true;
}
template <class R> void fromRecordLeading(const vmx::Record& in, R& rec)
{
    detail::FromRecord r{in, 0, true, true};
    rec.campi(r);
}

// Where a member of `rec` (or one element of an array member) lies among
// the flat values the store keeps of the record: the values follow the
// members in order, an array giving one value for each element. SIZE_MAX
// when `member` is none of the record's.
template <class R> std::size_t fieldPosition(const R& rec, const void* member)
{
    detail::Position p{member};
    const_cast<R&>(rec).campi(p);
    return p.found;
}

// Whether two records of one type hold the same values, member by member (a
// record read again compared with the one a window listed or showed).
template <class R> bool StessoRecord(const R& a, const R& b)
{
    return toRecord(a) == toRecord(b);
}

} // namespace zp
