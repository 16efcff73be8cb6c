// Checks shared by the tests of the record types: every record type must
// follow its layout string value by value, carry its secondary indexes on
// the fields that hold them, keep each named field at its place in the
// record and come back unchanged from the store's flat value list.
//
// A test file describes each record type R by specializing Atteso<R> with
//   static constexpr int campi;                 number of fields of the layout
//   static std::vector<Indice> indici();        secondary indexes 1, 2, ...
//   static std::vector<Campo<R>> nominati();    named fields and their number
// and instantiates the suite with INSTANTIATE_TYPED_TEST_SUITE_P(Nome,
// TipoRecord, ::testing::Types<...>).
#pragma once

#include <gtest/gtest.h>

#include "storage/RecordIO.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zp::test {

// Gives a field a value other than its empty one (an array: its first element).
inline void marca(std::string& s) { s = "*"; }
inline void marca(int16_t& x) { x = 7; }
inline void marca(int32_t& x) { x = 7; }
inline void marca(double& x) { x = 7.5; }
template <class T, std::size_t N> void marca(std::array<T, N>& a) { marca(a[0]); }

// A named field: its number in the record (1 = the first) and how to mark it.
template <class R> struct Campo {
    int numero;
    std::function<void(R&)> segna;
};
#define ZP_CAMPO(n, membro) Campo<R>{n, [](R& r) { ::zp::test::marca(r.membro); }}

// A secondary index: the number of the field that holds it and its key length.
struct Indice {
    int numero;
    int lunghezza;
};

template <class R> struct Atteso;

// Fills every value of a record with a value of its own, different for every
// position and for every seed.
struct Riempi {
    int seme;
    int n = 0;
    void operator()(std::string& s) { s = "v" + std::to_string(seme) + "." + std::to_string(n++); }
    void operator()(int16_t& x) { x = static_cast<int16_t>(seme * 1000 + n++); }
    void operator()(int32_t& x) { x = seme * 100000 + n++; }
    void operator()(double& x) { x = seme * 1000 + n++ + 0.25; }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a)
    {
        for (auto& x : a) (*this)(x);
    }
};

template <class R> R riempito(int seme)
{
    R r{};
    Riempi v{seme};
    r.campi(v);
    return r;
}

// Flat start and width of every field, in field order.
struct Estensioni {
    std::vector<std::pair<int, int>> campi;
    int pos = 0;
    template <class T> void operator()(T&)
    {
        campi.emplace_back(pos, 1);
        ++pos;
    }
    template <class T, std::size_t N> void operator()(std::array<T, N>&)
    {
        campi.emplace_back(pos, static_cast<int>(N));
        pos += static_cast<int>(N);
    }
};

template <class R> std::vector<std::pair<int, int>> estensioni()
{
    R r{};
    Estensioni e;
    r.campi(e);
    return e.campi;
}

// The flat positions where a marked record differs from an empty one.
template <class R> std::vector<int> posizioniSegnate(const std::function<void(R&)>& segna)
{
    R r{};
    const vmx::Record vuoto = toRecord(r);
    segna(r);
    const vmx::Record segnato = toRecord(r);
    std::vector<int> diverse;
    for (std::size_t i = 0; i < vuoto.size() && i < segnato.size(); ++i)
        if (!(vuoto[i] == segnato[i])) diverse.push_back(static_cast<int>(i));
    return diverse;
}

template <class R> vmx::Layout layoutDi()
{
    vmx::Layout l;
    EXPECT_TRUE(vmx::parseLayout(R::layout, l)) << R::layout;
    return l;
}

// A copy procedure that must leave in the write buffer exactly the record of
// the read buffer, whatever the write buffer held before.
template <class R> void verificaCopiaIntera(R& rec, R& recw, void (*copia)())
{
    rec = riempito<R>(1);
    recw = riempito<R>(2);
    const vmx::Record letto = toRecord(rec);
    copia();
    EXPECT_EQ(toRecord(recw), letto);
    EXPECT_EQ(toRecord(rec), letto);
    rec = R{};
    recw = R{};
}

template <class R> class TipoRecord : public ::testing::Test {};
TYPED_TEST_SUITE_P(TipoRecord);

TYPED_TEST_P(TipoRecord, SegueIlSuoLayout)
{
    using R = TypeParam;
    const vmx::Layout l = layoutDi<R>();
    EXPECT_EQ(fieldTypes<R>(), l.types);
    EXPECT_EQ(static_cast<int>(estensioni<R>().size()), Atteso<R>::campi);
    // What the store hands back for a record of the archive's layout fits.
    R r{};
    EXPECT_TRUE(fromRecord(vmx::emptyRecord(l), r));
}

TYPED_TEST_P(TipoRecord, IndiciSuiCampiDichiarati)
{
    using R = TypeParam;
    const vmx::Layout l = layoutDi<R>();
    const auto attesi = Atteso<R>::indici();
    const auto e = estensioni<R>();
    ASSERT_EQ(l.indexes.size(), attesi.size());
    for (std::size_t i = 0; i < attesi.size(); ++i) {
        SCOPED_TRACE("indice " + std::to_string(i + 1));
        ASSERT_LE(attesi[i].numero, static_cast<int>(e.size()));
        EXPECT_EQ(l.indexes[i].position, e[attesi[i].numero - 1].first);
        EXPECT_EQ(l.indexes[i].length, attesi[i].lunghezza);
        EXPECT_EQ(l.types[l.indexes[i].position], vmx::FieldType::Text);
    }
}

TYPED_TEST_P(TipoRecord, CampiNominatiAlLoroPosto)
{
    using R = TypeParam;
    const auto e = estensioni<R>();
    for (const Campo<R>& c : Atteso<R>::nominati()) {
        SCOPED_TRACE("campo " + std::to_string(c.numero));
        ASSERT_GE(c.numero, 1);
        ASSERT_LE(c.numero, static_cast<int>(e.size()));
        EXPECT_EQ(posizioniSegnate<R>(c.segna), std::vector<int>{e[c.numero - 1].first});
    }
}

TYPED_TEST_P(TipoRecord, TornaIntattoDalloStore)
{
    using R = TypeParam;
    const R pieno = riempito<R>(3);
    const vmx::Record flat = toRecord(pieno);
    EXPECT_EQ(flat.size(), layoutDi<R>().types.size());
    R letto{};
    ASSERT_TRUE(fromRecord(flat, letto));
    EXPECT_EQ(toRecord(letto), flat);
}

REGISTER_TYPED_TEST_SUITE_P(TipoRecord, SegueIlSuoLayout, IndiciSuiCampiDichiarati,
                            CampiNominatiAlLoroPosto, TornaIntattoDalloStore);

} // namespace zp::test
