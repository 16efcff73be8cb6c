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
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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
    // Inlined: a scan calls it for every member of every record, most of
    // them past the values it reads or empty texts.
    template <class T> [[gnu::always_inline]] void take(T& x)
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

namespace detail {

// One member of a record that a read plan takes: the values stepped over
// before it ([salta, posizione) of the layout), its type, where it lies in
// the record object, and for a text given as a view, its place among the
// views.
struct PassoLettura {
    uint32_t salta = 0;
    uint32_t posizione = 0;
    uint32_t valori = 1; // more for an array of doubles named whole
    vmx::FieldType tipo = vmx::FieldType::Text;
    std::ptrdiff_t posto = 0;
    std::size_t vista = 0;
};

// How many values a member named in a plan gives: an array of doubles
// (a unit's values in the tables) is taken whole.
template <class T> constexpr std::size_t ValoriMembro(const T*) { return 1; }
template <std::size_t N> constexpr std::size_t ValoriMembro(const std::array<double, N>*) { return N; }

// The run of doubles a plan takes into an array member when the caller
// gives it no function of its own: each value in its element.
struct NellArray {};

struct PianoPassi {
    const char* base;
    std::vector<vmx::FieldType>& tipi;
    std::vector<std::ptrdiff_t>& posti;
    void metti(vmx::FieldType t, const void* m)
    {
        tipi.push_back(t);
        posti.push_back(static_cast<const char*>(m) - base);
    }
    void operator()(std::string& x) { metti(vmx::FieldType::Text, &x); }
    void operator()(int16_t& x) { metti(vmx::FieldType::Int16, &x); }
    void operator()(int32_t& x) { metti(vmx::FieldType::Int32, &x); }
    void operator()(double& x) { metti(vmx::FieldType::Double, &x); }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a)
    {
        for (auto& x : a) (*this)(x);
    }
};

} // namespace detail

// What a scan takes of each record of type R: the members it names, read
// straight from the stored bytes; the values before and between them are
// checked and stepped over (their texts not copied), those after the last
// one not read at all, and the other members of the buffer keep what they
// held. Built once, used for every record of a scan:
//
//     static const PianoLettura<DatiScadenza> piano(&DatiScadenza::codice_unita, &DatiScadenza::addebito);
//     ScorriArchivio<DatiScadenza>(h, 0, archivio, posizione, usa, piano);
//
// The texts it names may instead be given as views of the stored bytes
// (valid while the scan's rows are), in the order the plan names them:
// nothing is copied but what the caller keeps. An array of doubles named
// whole goes into its member, or value by value to a function of the
// caller's. A plan made with RecordIntero reads records of R's layout
// alone, each value of them checked to the end, as fromView reads them.
struct RecordIntero {};
template <class R> class PianoLettura {
public:
    template <class... T> explicit PianoLettura(T R::*... membri) : PianoLettura(false, membri...) {}
    template <class... T> explicit PianoLettura(RecordIntero, T R::*... membri) : PianoLettura(true, membri...) {}

    // Whether the records of an archive of this layout hold the plan's
    // values as R has them: the check of each record of a scan, made once
    // for rows read together (their archive's layout does not change
    // meanwhile).
    bool Adatto(const vmx::Layout& layout) const
    {
        return (intero_ ? layout.types.size() == tipi_.size() : layout.types.size() >= tipi_.size())
               && (tipi_.empty()
                   || std::memcmp(layout.types.data(), tipi_.data(), tipi_.size() * sizeof(vmx::FieldType)) == 0);
    }

    // The members of the plan filled from a stored record; false when the
    // archive's layout is not R's up to them or a value does not read (the
    // members may then hold part of the record). With `testi` (room for as
    // many views as the plan names texts), the texts are given there as
    // views and their members left as they are.
    bool Leggi(const vmx::RecordView& v, R& rec, std::string_view* testi = nullptr) const
    {
        return Adatto(*v.layout) && LeggiAdatto(v, rec, testi);
    }

    // The same for a record whose archive's layout Adatto has found fit.
    // With `valori`, the doubles of an array the plan names are handed to
    // valori(i, x) (i from 0), the array's member left as it is; eight +0
    // in a row, the most frequent, are stepped over and not handed.
    template <class Valori = detail::NellArray>
    bool LeggiAdatto(const vmx::RecordView& v, R& rec, std::string_view* testi = nullptr,
                     Valori&& valori = {}) const
    {
        const unsigned char* p = v.data;
        const unsigned char* const end = v.end;
        const vmx::FieldType* const tipi = tipi_.data();
        char* const base = reinterpret_cast<char*>(&rec);
        for (const detail::PassoLettura& passo : passi_) {
            if (passo.salta != passo.posizione
                && !vmx::detail::skipValues(p, end, tipi + passo.salta, tipi + passo.posizione))
                return false;
            char* const membro = base + passo.posto;
            switch (passo.tipo) {
            case vmx::FieldType::Text:
                if (testi) {
                    if (!vmx::detail::getView(p, end, testi[passo.vista])) return false;
                } else if (!vmx::detail::getText(p, end, *reinterpret_cast<std::string*>(membro))) {
                    return false;
                }
                break;
            case vmx::FieldType::Int16: {
                int64_t x;
                if (!vmx::detail::getInteger(p, end, INT16_MIN, INT16_MAX, x)) return false;
                *reinterpret_cast<int16_t*>(membro) = static_cast<int16_t>(x);
                break;
            }
            case vmx::FieldType::Int32: {
                int64_t x;
                if (!vmx::detail::getInteger(p, end, INT32_MIN, INT32_MAX, x)) return false;
                *reinterpret_cast<int32_t*>(membro) = static_cast<int32_t>(x);
                break;
            }
            case vmx::FieldType::Double:
                if (passo.valori == 1) {
                    if (!vmx::detail::getDouble(p, end, *reinterpret_cast<double*>(membro))) return false;
                } else if constexpr (std::is_same_v<std::decay_t<Valori>, detail::NellArray>) {
                    if (!vmx::detail::getDoublesInto(p, end, reinterpret_cast<double*>(membro), passo.valori))
                        return false;
                } else {
                    if (!vmx::detail::getDoubles(p, end, passo.valori, [](std::size_t) {}, valori)) return false;
                }
                break;
            }
        }
        if (intero_ && !vmx::detail::skipValues(p, end, tipi + dopo_, tipi + tipi_.size())) return false;
        return tipi_.size() < v.layout->types.size() || p == end;
    }

private:
    template <class... T> PianoLettura(bool intero, T R::*... membri)
    {
        R r{};
        std::vector<std::ptrdiff_t> posti;
        detail::PianoPassi p{reinterpret_cast<const char*>(&r), tipi_, posti};
        r.campi(p);
        struct Preso {
            std::size_t posizione, valori, vista;
            bool operator<(const Preso& o) const { return posizione < o.posizione; }
        };
        std::vector<Preso> presi;
        std::size_t viste = 0;
        auto prendi = [&](std::size_t posizione, std::size_t valori) {
            const bool testo = tipi_[posizione] == vmx::FieldType::Text;
            presi.push_back({posizione, valori, testo ? viste++ : 0});
        };
        (prendi(fieldPosition(r, &(r.*membri)), detail::ValoriMembro(&(r.*membri))), ...);
        std::stable_sort(presi.begin(), presi.end());
        std::size_t dopo = 0; // past the last value taken
        for (const Preso& preso : presi) {
            if (preso.posizione < dopo) continue; // a member named twice
            passi_.push_back({static_cast<uint32_t>(dopo), static_cast<uint32_t>(preso.posizione),
                              static_cast<uint32_t>(preso.valori), tipi_[preso.posizione], posti[preso.posizione],
                              preso.vista});
            dopo = preso.posizione + preso.valori;
        }
        dopo_ = dopo;
        if (!intero) tipi_.resize(dopo);
        intero_ = intero;
    }

    std::vector<detail::PassoLettura> passi_; // in the order of the layout
    std::vector<vmx::FieldType> tipi_;        // R's up to the last value taken, or all of them
    std::size_t dopo_ = 0;                    // past the last value taken
    bool intero_ = false;
};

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
