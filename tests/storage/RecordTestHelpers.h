// Checks shared by the record-type tests: a record type's members against
// its layout string, field by field.
#pragma once

#include "storage/RecordIO.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zp::test {

// One entry per member of a record type, in layout order: where the member
// lives and which flat values of the store record it occupies.
struct CampoRecord {
    const void* indirizzo = nullptr;
    std::size_t inizio = 0; // first flat position
    std::size_t valori = 0; // 1, or the array's element count
};

struct MappaCampi {
    std::vector<CampoRecord> campi;
    std::size_t pos = 0;
    template <class T> void operator()(T& x)
    {
        campi.push_back({&x, pos, 1});
        ++pos;
    }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a)
    {
        campi.push_back({&a, pos, N});
        pos += N;
    }
};

template <class R> std::vector<CampoRecord> mappaCampi(R& rec)
{
    MappaCampi m;
    rec.campi(m);
    return m.campi;
}

// The 1-based field number of a member of rec (0 when it is not a field).
template <class R, class M> int numeroCampo(R& rec, const M& membro)
{
    const auto campi = mappaCampi(rec);
    for (std::size_t i = 0; i < campi.size(); ++i)
        if (campi[i].indirizzo == static_cast<const void*>(&membro)) return static_cast<int>(i) + 1;
    return 0;
}

// Gives every value of the record a value of its own: texts "t<n>",
// integers and doubles derived from n, so that two fields never hold equal
// values and a field written into the wrong slot shows.
struct RiempiDistinti {
    int n;
    void operator()(std::string& s) { s = "t" + std::to_string(n++); }
    void operator()(int16_t& x) { x = static_cast<int16_t>(n++ % 30000 + 1); }
    void operator()(int32_t& x) { x = 100000 + n++; }
    void operator()(double& x) { x = n++ + 0.25; }
    template <class T, std::size_t N> void operator()(std::array<T, N>& a)
    {
        for (auto& x : a) (*this)(x);
    }
};

template <class R> void riempiDistinti(R& rec, int seme)
{
    RiempiDistinti r{seme};
    rec.campi(r);
}

// The layout string parses, declares exactly the member types in order, has
// the number of fields stated, and its secondary indexes stand on the fields
// given (1-based field number, key length).
template <class R>
void verificaLayout(std::size_t numeroCampi, const std::vector<std::pair<int, int>>& indici)
{
    vmx::Layout layout;
    ASSERT_TRUE(vmx::parseLayout(R::layout, layout)) << R::layout;
    EXPECT_EQ(fieldTypes<R>(), layout.types);
    R rec{};
    const auto campi = mappaCampi(rec);
    EXPECT_EQ(campi.size(), numeroCampi);
    ASSERT_EQ(layout.indexes.size(), indici.size());
    for (std::size_t k = 0; k < indici.size(); ++k) {
        const auto [campo, lunghezza] = indici[k];
        ASSERT_GE(campo, 1);
        ASSERT_LE(static_cast<std::size_t>(campo), campi.size());
        EXPECT_EQ(layout.indexes[k].position, static_cast<int>(campi[campo - 1].inizio))
            << "index " << k + 1;
        EXPECT_EQ(layout.indexes[k].length, lunghezza) << "index " << k + 1;
    }
}

// A record filled with distinct values survives the trip to the store's
// value list and back.
template <class R> void verificaAndataRitorno()
{
    R originale{};
    riempiDistinti(originale, 1);
    const vmx::Record valori = toRecord(originale);
    R letto{};
    ASSERT_TRUE(fromRecord(valori, letto));
    EXPECT_EQ(toRecord(letto), valori);
}

// After the copy procedure the write buffer holds exactly the read buffer.
template <class R> void verificaCopiaIntera(R& rec, R& recw, void (*copia)())
{
    riempiDistinti(rec, 1);
    riempiDistinti(recw, 50000);
    copia();
    EXPECT_EQ(toRecord(recw), toRecord(rec));
}

} // namespace zp::test
