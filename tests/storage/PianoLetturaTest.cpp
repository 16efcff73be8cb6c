// A read plan gives what the whole read of a record gives (fromView), bit
// for bit: its members copied, its texts as views, an array of doubles into
// its member or value by value; and it refuses a record exactly where the
// read of the same leading values refuses it.
#include "platform/vmx/VmxDetail.h"
#include "storage/RecordIO.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace zp::test {
namespace {

// A record of type R as the store keeps it: its layout and its values'
// bytes (the checksum's header left out).
template <class R> struct Memorizzato {
    vmx::Layout layout;
    std::string blob;
    std::size_t testa = 0; // the bytes before the values
    explicit Memorizzato(const R& r)
    {
        EXPECT_TRUE(vmx::parseLayout(R::layout, layout));
        EXPECT_TRUE(vmx::detail::encodeRecord(layout, toRecord(r), blob));
        const unsigned char* p = reinterpret_cast<const unsigned char*>(blob.data());
        EXPECT_TRUE(vmx::detail::openRecord(p, p + blob.size()));
        testa = static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(blob.data()));
    }
    // The values' bytes (as they are now: the checksum is not looked at),
    // the last `tolti` of them cut off.
    vmx::RecordView Vista(std::size_t tolti = 0) const
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(blob.data());
        return {p + testa, p + blob.size() - tolti, &layout};
    }
};

// Units of every shape the values take: texts empty, short, longer than a
// one-byte length, accented; numbers whole, with decimals, -0.0, huge,
// infinite, not a number; the table values in runs of +0 and not.
std::vector<DatiUnita> Unita()
{
    std::vector<DatiUnita> unita(4);
    unita.reserve(5);
    DatiUnita& a = unita[1];
    a.codice_edificio = "01";
    a.chiave_ordinamento = std::string(200, 'k');
    a.interno = "3";
    a.scala = "B";
    a.piano = "è";
    a.descrizione = "Appartamento con cantina e box, lato strada, più lungo di centoventisette caratteri per la "
                    "lunghezza in due byte del testo";
    a.codice_proprietario = "00100";
    a.codice_inquilino = "00200";
    a.numero_persone = 3;
    a.riserva10 = "x";
    a.subentro_proprietario = 1;
    a.subentro_inquilino = -300;
    a.data_subentro_proprietario = "20150615";
    a.data_subentro_inquilino = "2015";
    a.codice_nuovo_proprietario = "00300";
    a.codice_nuovo_inquilino = "";
    for (size_t t = 0; t < a.valori_tabelle.size(); t += 7)
        a.valori_tabelle[t] = static_cast<double>(t) / 4;
    a.valori_tabelle[8] = -0.0;
    a.valori_tabelle[9] = 1e300;
    a.valori_tabelle[10] = std::numeric_limits<double>::infinity();
    a.valori_tabelle[11] = std::numeric_limits<double>::quiet_NaN();
    a.valori_tabelle[12] = 9007199254740992.0;
    a.valori_tabelle[13] = -64;
    a.valori_tabelle[14] = 64;
    a.valori_tabelle[900] = 0.125;
    a.codici_comproprietari[0] = "00400";
    a.codici_comproprietari[50] = "00500";
    a.riserva23 = "fine";
    a.preventivo_proprietario = 12.5;
    a.riserva29 = -0.0;
    a.accrediti_prec_inquilino = -1e-300;
    DatiUnita& b = unita[2];
    b = a;
    for (size_t t = 0; t < b.valori_tabelle.size(); ++t)
        b.valori_tabelle[t] = t % 2 ? 0.0 : -static_cast<double>(t);
    b.valori_tabelle[0] = 0.0;
    DatiUnita& c = unita[3];
    c.valori_tabelle.fill(1.0 / 3);
    c.pagato_inquilino = 1;
    // Long runs of +0 broken at the ends of runs of 8 and of 32 and inside.
    DatiUnita& d = unita.emplace_back();
    for (const size_t t : {31, 32, 64, 95, 100, 500, 867, 868, 869, 900})
        d.valori_tabelle[t] = static_cast<double>(t) - 450;
    d.valori_tabelle[200] = -0.0;
    return unita;
}

// What the final balance reads of a unit, read to the end of the record.
const PianoLettura<DatiUnita> kUnita(RecordIntero{}, &DatiUnita::codice_edificio, &DatiUnita::descrizione,
                                     &DatiUnita::numero_persone, &DatiUnita::subentro_inquilino,
                                     &DatiUnita::data_subentro_proprietario, &DatiUnita::valori_tabelle,
                                     &DatiUnita::accrediti_prec_inquilino);

uint64_t Bit(double x)
{
    return std::bit_cast<uint64_t>(x);
}

TEST(PianoLettura, APlanGivesWhatTheWholeReadGives)
{
    for (const DatiUnita& u : Unita()) {
        const Memorizzato<DatiUnita> m(u);
        DatiUnita intera;
        ASSERT_TRUE(fromView(m.Vista(), intera));
        ASSERT_EQ(Memorizzato<DatiUnita>(intera).blob, m.blob); // bit for bit, a NaN too

        // The array into its member, the texts copied; what the plan does
        // not name as the buffer held it.
        DatiUnita letta;
        letta.interno = "prima";
        letta.pagato_inquilino = 5;
        ASSERT_TRUE(kUnita.Leggi(m.Vista(), letta));
        EXPECT_EQ(letta.codice_edificio, intera.codice_edificio);
        EXPECT_EQ(letta.descrizione, intera.descrizione);
        EXPECT_EQ(letta.data_subentro_proprietario, intera.data_subentro_proprietario);
        EXPECT_EQ(Bit(letta.numero_persone), Bit(intera.numero_persone));
        EXPECT_EQ(letta.subentro_inquilino, intera.subentro_inquilino);
        EXPECT_EQ(Bit(letta.accrediti_prec_inquilino), Bit(intera.accrediti_prec_inquilino));
        for (size_t t = 0; t < u.valori_tabelle.size(); ++t)
            ASSERT_EQ(Bit(letta.valori_tabelle[t]), Bit(intera.valori_tabelle[t])) << t;
        EXPECT_EQ(letta.interno, "prima");
        EXPECT_EQ(letta.pagato_inquilino, 5.0);

        // The texts as views, in the order the plan names them; the table
        // values handed one by one, every one but the runs of eight +0, the
        // array's member untouched.
        DatiUnita vista;
        vista.codice_edificio = "prima";
        vista.valori_tabelle[3] = 7;
        std::string_view testi[3];
        std::vector<std::pair<size_t, uint64_t>> dati;
        ASSERT_TRUE(kUnita.LeggiAdatto(m.Vista(), vista, testi,
                                       [&](size_t t, double x) { dati.emplace_back(t, Bit(x)); }));
        EXPECT_EQ(testi[0], intera.codice_edificio);
        EXPECT_EQ(testi[1], intera.descrizione);
        EXPECT_EQ(testi[2], intera.data_subentro_proprietario);
        EXPECT_EQ(vista.codice_edificio, "prima");
        EXPECT_EQ(vista.valori_tabelle[3], 7.0);
        EXPECT_EQ(Bit(vista.accrediti_prec_inquilino), Bit(intera.accrediti_prec_inquilino));
        size_t prossimo = 0;
        for (const auto& [t, bit] : dati) {
            ASSERT_LT(t, u.valori_tabelle.size());
            ASSERT_GE(t, prossimo);
            for (; prossimo < t; ++prossimo)
                ASSERT_EQ(Bit(intera.valori_tabelle[prossimo]), 0u) << prossimo;
            ASSERT_EQ(bit, Bit(intera.valori_tabelle[t])) << t;
            ++prossimo;
        }
        for (; prossimo < u.valori_tabelle.size(); ++prossimo)
            ASSERT_EQ(Bit(intera.valori_tabelle[prossimo]), 0u) << prossimo;
    }
}

// A plan refuses a record, damaged or cut short anywhere, exactly where the
// read of the values up to its last member refuses it (and one made with
// RecordIntero where the whole read does).
TEST(PianoLettura, ADamagedRecordIsRefusedAsTheWholeReadRefusesIt)
{
    const PianoLettura<DatiUnita> fino_al_piano(&DatiUnita::piano, &DatiUnita::numero_persone);
    const DatiUnita vuota{};
    const std::size_t valori_fino_al_piano = fieldPosition(vuota, &vuota.numero_persone) + 1;
    const std::vector<DatiUnita> unita = Unita();
    int rifiuti = 0;
    for (const DatiUnita& u : {unita[1], unita[2], unita[4]}) {
        Memorizzato<DatiUnita> m(u);
        const std::string buono = m.blob;
        const std::size_t valori = m.Vista().end - m.Vista().data;
        auto confronta = [&](std::size_t tolti, const char* caso, std::size_t dove) {
            DatiUnita a, b;
            const bool intera = fromView(m.Vista(tolti), a);
            EXPECT_EQ(kUnita.Leggi(m.Vista(tolti), b), intera) << caso << " " << dove;
            EXPECT_EQ(fino_al_piano.Leggi(m.Vista(tolti), b), fromView(m.Vista(tolti), a, valori_fino_al_piano))
                << caso << " " << dove;
            rifiuti += !intera;
        };
        for (std::size_t tolti = 0; tolti <= valori; ++tolti)
            confronta(tolti, "tagliato", tolti);
        // Every byte of the values in turn made a varint that goes on, a
        // double of 9 bytes, a length beyond the end.
        for (const unsigned char guasto : {0xFF, 0x01, 0x7F}) {
            for (std::size_t i = m.testa; i < buono.size(); ++i) {
                m.blob = buono;
                m.blob[i] = static_cast<char>(guasto);
                confronta(0, "guasto", i);
            }
        }
    }
    EXPECT_GT(rifiuti, 0);
}

// The layout is checked as a whole read checks it: another record's layout
// does not fit, one longer than R's only when the record is read whole.
TEST(PianoLettura, ALayoutNotTheRecordsDoesNotFit)
{
    const PianoLettura<DatiScadenza> tipo(&DatiScadenza::tipo);
    const PianoLettura<DatiScadenza> fino_in_fondo(&DatiScadenza::tipo, &DatiScadenza::riserva23);
    const PianoLettura<DatiScadenza> intero(RecordIntero{}, &DatiScadenza::tipo);
    vmx::Layout scadenza, movimento, piu_lungo;
    ASSERT_TRUE(vmx::parseLayout(DatiScadenza::layout, scadenza));
    ASSERT_TRUE(vmx::parseLayout(DatiMovimento::layout, movimento));
    ASSERT_TRUE(vmx::parseLayout(std::string(DatiScadenza::layout) + ",$", piu_lungo));
    const struct {
        const vmx::Layout& layout;
        bool tipo, fino_in_fondo, intero;
    } casi[] = {{scadenza, true, true, true}, {movimento, false, false, false}, {piu_lungo, true, true, false}};
    for (const auto& c : casi) {
        EXPECT_EQ(tipo.Adatto(c.layout), c.tipo);
        EXPECT_EQ(fino_in_fondo.Adatto(c.layout), c.fino_in_fondo);
        EXPECT_EQ(intero.Adatto(c.layout), c.intero);
    }
}

// A registration's texts as views, in the order the plan names them (not
// the record's), its numbers into the buffer.
TEST(PianoLettura, TextsAsViewsInTheOrderThePlanNamesThem)
{
    DatiMovimento r;
    r.data = "20150301";
    r.voce_spesa = "Pulizie scale";
    r.codice_unita = "01007";
    r.codice_edificio = "02";
    r.tipo = 1;
    r.avere = 1234.56;
    r.descrizione = std::string(300, 'd');
    const Memorizzato<DatiMovimento> m(r);
    const PianoLettura<DatiMovimento> piano(&DatiMovimento::codice_edificio, &DatiMovimento::avere,
                                            &DatiMovimento::data, &DatiMovimento::codice_unita,
                                            &DatiMovimento::voce_spesa);
    DatiMovimento letto;
    std::string_view testi[4];
    ASSERT_TRUE(piano.Leggi(m.Vista(), letto, testi));
    EXPECT_EQ(testi[0], "02");
    EXPECT_EQ(testi[1], "20150301");
    EXPECT_EQ(testi[2], "01007");
    EXPECT_EQ(testi[3], "Pulizie scale");
    EXPECT_EQ(Bit(letto.avere), Bit(1234.56));
    EXPECT_TRUE(letto.data.empty());
}

} // namespace
} // namespace zp::test
