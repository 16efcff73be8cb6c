// The final balance over generated years: mixed, thousandths, percentage,
// square-metre and per-person tables, missing and meter tables, changes of
// owner and tenant by date and by days (inside and outside the period),
// tenants, supercondominium items split among the buildings, credits,
// individual charges and receipts naming the new, the previous or another
// person, previous-period balances. Every unit's figures (each holder's row
// to the cent, and the totals stored in "edi" to the last bit), with and
// without the split of changed units and table by table, must stay those
// the engine gave when these years were first generated: the fingerprints
// below were taken then.
#include "closing/Consuntivo.h"
#include "closing/FixtureConsuntivo.h"

#include "storage/GruppoScritture.h"

#include <cstring>

namespace zp::test {

namespace {

// A generator that gives the same numbers on every machine.
class Sequenza {
public:
    // The seed alone decides the whole sequence, so a year can be rebuilt from its number.
    explicit Sequenza(uint64_t seme) : s_(seme) {}
    uint64_t Prossimo()
    {
        // The state grows by a fixed odd step and the shifts and multiplications scramble a copy
        // of it. Unsigned 64-bit arithmetic wraps by definition, which keeps the result equal
        // everywhere; the standard library's distributions give no such promise.
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends are included: Fra(1, 6) takes a remainder from 0 to 5 and adds 1. It needs a <= b,
    // and each call uses up exactly one number of the sequence.
    int Fra(int a, int b) { return a + static_cast<int>(Prossimo() % static_cast<uint64_t>(b - a + 1)); }
    // True in about `percento` cases out of 100: Su(30) holds when the draw is 1 to 30.
    bool Su(int percento) { return Fra(1, 100) <= percento; }

private:
    uint64_t s_;
};

// A fingerprint of numbers and texts (FNV-1a).
class Impronta {
public:
    void Byte(const void* p, size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            // The xor comes before the multiplication, so the order of the bytes counts as well as
            // their values.
            h_ ^= b[i];
            h_ *= 1099511628211ull;
        }
    }
    void Intero(int64_t v) { Byte(&v, sizeof v); }
    // Takes the bit pattern rather than the value, so a difference in the last bit, or 0.0 against
    // -0.0, changes the fingerprint.
    void Bit(double d)
    {
        uint64_t v = 0;
        std::memcpy(&v, &d, sizeof v);
        Intero(static_cast<int64_t>(v));
    }
    // Two bytes for each UTF-16 unit, without length or terminator; an empty text leaves the
    // fingerprint as it was.
    void Testo(const QString& t) { Byte(t.utf16(), static_cast<size_t>(t.size()) * 2); }
    uint64_t Valore() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

// An expense item of a generated year.
struct VoceGenerata {
    const char* nome;
    int16_t tabella;
    // prop and inq are the owner's and the tenant's shares; in each generated item they add up to
    // 100, as 33.33 and 66.67 do.
    double prop, inq, criterio;
    int16_t super;
};

// Records written into an archive of the period in one group.
template <class R> void MettiTutti(const char* breve, const std::vector<std::pair<QString, R>>& righe)
{
    int32_t h = 0;
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
    {
        // The inner block ends the group's life before the archive is closed; Conferma must come
        // after the last write.
        GruppoScritture gruppo;
        for (const auto& [chiave, r] : righe)
            ASSERT_EQ(Scrivi(h, chiave, r, 0), 0) << breve;
        ASSERT_EQ(gruppo.Conferma(), 0) << breve;
    }
    ChiudiArchivio(h);
}

// A generated year and the fingerprints its figures had.
struct AnnoGenerato {
    uint64_t seme;
    uint64_t centesimi, bit;                 // with the split of changed units
    uint64_t centesimi_interi, bit_interi;   // without
    uint64_t per_tabella;                    // each table allocated by itself
};

// Each row is the seed followed by the five fingerprints in the order of the fields above. They
// hold only for the exact draws Genera makes.
const AnnoGenerato kAnniGenerati[] = {
    {1, 1807866516085896384ull, 2410183540395901220ull, 1666365116843701108ull, 562429833253784072ull, 15565013430324897613ull},
    {2, 7269585992955775234ull, 16135421156556198363ull, 5194061489287394201ull, 16387505737133011139ull, 15015775821813558440ull},
    {3, 1679934559450169655ull, 4138724567902921599ull, 4823524411580403581ull, 15427627845813963987ull, 1077959825433597117ull},
    {4, 9096580227535425653ull, 5041084582180734747ull, 16065720078545793949ull, 3337300443289931393ull, 15077618595129160046ull},
    {5, 9349615641361022522ull, 16913955780405223190ull, 6889671468968552308ull, 12235594950867306049ull, 5405814164562053354ull},
    {6, 18055203729568046025ull, 12242287892283707726ull, 9801088744118636480ull, 9064011807090968196ull, 4726744214042899630ull},
};

// GoogleTest builds a new object for each year, so the vectors below start empty. Genera fills
// them, and the test then compares the engine's results with them and with the fingerprints.
class ConsuntivoGeneratoTest : public FixtureConsuntivo, public ::testing::WithParamInterface<AnnoGenerato> {
protected:
    // Pads to five digits: 101 becomes "00101".
    static QString Codice(int persona) { return QStringLiteral("%1").arg(persona, 5, 10, QLatin1Char('0')); }

    // Year `seme`: its units, tables, items, registrations and ledger rows.
    void Genera(uint64_t seme)
    {
        // Every choice below draws from this one sequence. Adding, removing or moving a draw, even
        // one whose result goes unused, shifts all the later ones and changes the year behind the
        // fingerprints.
        Sequenza r(seme);
        const bool super = r.Su(50);
        const int edifici = super ? r.Fra(2, 3) : 1;
        if (super) Supercondominio(edifici);

        // Tables: 1 thousandths, 2 percentages, 3 square metres, 4 persons,
        // 5 mixed on 1, 6 mixed on 3, 7 meters; 8 is named by an item but
        // not registered.
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Tabella(2, "Scale", TipoTabella_Percentuale);
        Tabella(3, "Superfici", TipoTabella_MetriQuadrati);
        Tabella(4, "Persone", TipoTabella_Persone);
        Tabella(5, "Mista generale", TipoTabella_Mista, r.Fra(5, 40), "001");
        Tabella(6, "Mista superfici", TipoTabella_Mista, 33.33, "003");
        Tabella(7, "Acqua", TipoTabella_Contatori);
        if (super)
            for (int b = 1; b <= edifici; ++b) {
                // Values run from 100.00 to 900.99, except that the last building has 0 in table
                // 3, which covers a building with no share in an item split by square metres.
                std::map<int, double> valori;
                for (int t = 1; t <= 7; ++t)
                    valori[t] = b == edifici && t == 3 ? 0.0 : r.Fra(100, 900) + r.Fra(0, 99) / 100.0;
                Edificio(b, valori);
            }

        voci_ = {{"Pulizie", 1, 70, 30, 1, 0},       {"Ascensore", 2, 100, 0, 0, 0},
                 {"Giardino", 3, 50, 50, 0, 0},      {"Acqua fredda", 4, 33.33, 66.67, 1, 0},
                 {"Amministrazione", 5, 100, 0, 0, 0}, {"Riscaldamento", 6, 60, 40, 0, 0},
                 {"Letture", 7, 100, 0, 0, 0},       {"Portineria", 8, 80, 20, 0, 0},
                 {"Tetto", 1, 100, 0, 0, 1},          {"Antenna", 4, 90, 10, 1, 1},
                 {"Facciate", 3, 100, 0, 0, 2}};
        for (const VoceGenerata& v : voci_)
            Voce(v.nome, v.tabella, v.prop, v.inq, v.criterio, v.super);
        // Kept out of voci_, so the draw for shared expenses cannot pick it; only the individual
        // entries below use it.
        Voce("Riparazioni", 0);

        // Units, each building with a gap (counted, not registered).
        const char* const date_subentro[] = {"20150101", "20150301", "20150615", "20151231", "20141115", "20160201"};
        std::vector<std::pair<QString, DatiUnita>> unita;
        // Runs on across buildings and is raised before use, so the first code is 00101 and no two
        // holders share one. At most 288 are handed out, far below the 77777 used for a stranger.
        int persona = 100;
        for (int b = 1; b <= edifici; ++b) {
            const int n = r.Fra(8, 25);
            const int buco = r.Fra(1, n);
            for (int u = 1; u <= n; ++u) {
                // The gap is counted before it is skipped: a building with n = 8 counts 8 units
                // and registers 7.
                ContaUnita(b, u);
                if (u == buco) continue;
                const std::string proprietario = Codice(++persona).toStdString();
                const std::string inquilino = r.Su(50) ? Codice(++persona).toStdString() : std::string();
                std::map<int, double> valori;
                // About 8 in 100 values are zero, the others go from 1.000 to 200.999. Tables 5
                // and 6 get no value of their own, since they rest on 1 and 3.
                for (int t = 1; t <= 3; ++t)
                    valori[t] = r.Su(8) ? 0.0 : r.Fra(1, 200) + r.Fra(0, 999) / 1000.0;
                valori[7] = r.Fra(0, 500);
                DatiUnita d = NuovaUnita(b, u, "Unità", proprietario.c_str(), inquilino.c_str(), valori, r.Fra(0, 6));
                if (r.Su(25)) {
                    d.subentro_proprietario = 1;
                    d.codice_nuovo_proprietario = Codice(++persona).toStdString();
                    // The six dates include the first and last day of 2015, two days within it,
                    // one in 2014 and one in 2016.
                    d.data_subentro_proprietario = date_subentro[r.Fra(0, 5)];
                }
                // Without a tenant the && stops before Su, so no number is drawn. Owner and tenant
                // may both change in the same unit.
                if (!inquilino.empty() && r.Su(30)) {
                    d.subentro_inquilino = 1;
                    d.codice_nuovo_inquilino = Codice(++persona).toStdString();
                    d.data_subentro_inquilino = date_subentro[r.Fra(0, 5)];
                }
                const QString chiave = QString::fromStdString(d.codice_edificio)
                                       + QStringLiteral("%1").arg(u, 3, 10, QLatin1Char('0'));
                // chiavi_ and unita_ grow together: index k must name the same unit in both, as
                // the entries and ledger rows below rely on it.
                chiavi_.push_back(chiave.toStdString());
                unita.push_back({chiave, d});
                unita_.push_back(d);
            }
        }
        SalvaCondominio();
        ASSERT_NO_FATAL_FAILURE(MettiTutti("edi", unita));

        // Registrations and ledger rows.
        std::vector<std::pair<QString, DatiMovimento>> movimenti;
        // Days stop at 28, so the date exists in every month; month 3 and day 7 give "20150307".
        auto data = [&r] {
            return QStringLiteral("2015%1%2")
                .arg(r.Fra(1, 12), 2, 10, QLatin1Char('0'))
                .arg(r.Fra(1, 28), 2, 10, QLatin1Char('0'))
                .toStdString();
        };
        // From 0.01 to 2500.00, never zero.
        auto importo = [&r] { return r.Fra(1, 250000) / 100.0; };
        const int n_movimenti = r.Fra(250, 400);
        for (int i = 1; i <= n_movimenti; ++i) {
            DatiMovimento m;
            m.data = data();
            // 1 to 55 is an expense to share, 96 to 100 a credit to share, and the 40 values
            // between them an entry for one unit.
            const int genere = r.Fra(1, 100);
            // Drawn for shared entries too, though only individual ones use the unit. Every
            // building registers at least 7 units, so the range is never empty.
            const size_t k = static_cast<size_t>(r.Fra(0, static_cast<int>(unita_.size()) - 1));
            const DatiUnita& u = unita_[k];
            if (genere <= 55 || genere > 95) {
                m.tipo = genere <= 55 ? TipoMovimento_SpesaDaRipartire : TipoMovimento_AccreditoDaRipartire;
                m.voce_spesa = voci_[static_cast<size_t>(r.Fra(0, static_cast<int>(voci_.size()) - 1))].nome;
                if (r.Su(3)) m.voce_spesa = "Voce cancellata";
                (m.tipo == TipoMovimento_SpesaDaRipartire ? m.avere : m.dare) = importo();
                // Building 0 gives "00", a number outside the 1 to `edifici` of the generated
                // buildings.
                if (super) m.codice_edificio = QStringLiteral("%1").arg(r.Fra(0, edifici), 2, 10, QLatin1Char('0')).toStdString();
            } else {
                const int16_t tipi[] = {TipoMovimento_SpesaIndividuale, TipoMovimento_SpesaIndividualeCollettiva,
                                        TipoMovimento_Incasso, TipoMovimento_IncassoAcconto,
                                        TipoMovimento_AccreditoIndividuale};
                m.tipo = tipi[r.Fra(0, 4)];
                m.voce_spesa = "Riparazioni";
                // "99999" matches no generated key, because unit numbers end at 025. The person
                // still comes from unit k.
                m.codice_unita = r.Su(3) ? "99999" : chiavi_[k];
                const bool inq = !u.codice_inquilino.empty() && r.Su(40);
                const bool incasso = m.tipo == TipoMovimento_Incasso || m.tipo == TipoMovimento_IncassoAcconto;
                // Only receipts can name the new holder, and they may do so even where the unit
                // had no change.
                m.soggetto = static_cast<int16_t>(inq ? (incasso && r.Su(30) ? TipoPagante_NuovoInquilino : TipoPagante_Inquilino)
                                                      : (incasso && r.Su(30) ? TipoPagante_NuovoProprietario : TipoPagante_Proprietario));
                // Out of ten, five name the holder at the start, four the new one and one a
                // stranger. The draw is separate from the one for soggetto, so the two can
                // disagree.
                const int chi = r.Fra(1, 10);
                if (inq)
                    m.codice_nominativo = chi <= 5 ? u.codice_inquilino : chi <= 9 ? u.codice_nuovo_inquilino : "77777";
                else
                    m.codice_nominativo = chi <= 5 ? u.codice_proprietario : chi <= 9 ? u.codice_nuovo_proprietario : "77777";
                const bool dare = incasso || m.tipo == TipoMovimento_AccreditoIndividuale;
                (dare ? m.dare : m.avere) = importo();
            }
            movimenti.push_back({QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), m});
        }
        ASSERT_NO_FATAL_FAILURE(MettiTutti("mc", movimenti));
        // The counter equals the highest key just written, as the entries are numbered from 1
        // without gaps.
        ImpostaContatore(arch_pr, QStringLiteral("mc"), n_movimenti);

        std::vector<std::pair<QString, DatiScadenza>> righe;
        for (size_t k = 0; k < unita_.size(); ++k) {
            const DatiUnita& u = unita_[k];
            // Adds one ledger row for the current unit. In the assignment of the amount the right
            // side is evaluated first, so the sum is drawn before the choice between debit and
            // credit.
            auto riga = [&](int16_t tipo, const std::string& nominativo) {
                DatiScadenza s;
                s.tipo = tipo;
                s.codice_unita = chiavi_[k];
                s.codice_nominativo = nominativo;
                s.data = "20150101";
                s.unita_data = s.codice_unita + s.data;
                (r.Su(70) ? s.addebito : s.accredito) = importo();
                // The size is read before the row is added, so the first key is 00000001.
                righe.push_back({QStringLiteral("%1").arg(righe.size() + 1, 8, 10, QLatin1Char('0')), s});
            };
            if (r.Su(70)) riga(r.Su(80) ? 7 : 17, r.Su(80) ? u.codice_proprietario : u.codice_nuovo_proprietario);
            // A changed unit can thus have two opening balances of the same date, one for each
            // owner.
            if (u.subentro_proprietario == 1 && r.Su(60)) riga(7, u.codice_nuovo_proprietario);
            if (!u.codice_inquilino.empty() && r.Su(60)) riga(r.Su(80) ? 8 : 18, u.codice_inquilino);
            if (u.subentro_inquilino == 1 && r.Su(60)) riga(8, u.codice_nuovo_inquilino);
            if (r.Su(10)) riga(1, u.codice_proprietario); // an instalment: not a balance
        }
        ASSERT_NO_FATAL_FAILURE(MettiTutti("sd", righe));
    }

    // The figures of a run: every holder's row of every unit, the amounts
    // allocated to nobody, and the 16 totals each unit has in "edi".
    static void Figure(const EsitoConsuntivo& e, bool dividi, Impronta& centesimi, Impronta& bit)
    {
        // The order of units and rows enters the fingerprint, and `dividi` must be the value the
        // run was computed with.
        for (const UnitaConsuntivo& u : e.unita) {
            centesimi.Testo(u.chiave);
            for (const RigaTitolare& riga : RigheTitolari(u, dividi)) {
                centesimi.Intero(static_cast<int>(riga.titolare));
                centesimi.Testo(riga.codice_nominativo);
                for (Currency c : {riga.saldo_precedente, riga.ripartite, riga.individuali, riga.pagato, riga.accrediti})
                    centesimi.Intero(c.raw());
            }
        }
        centesimi.Intero(static_cast<int64_t>(e.non_ripartiti.size()));
        centesimi.Intero(e.totale_non_ripartito.raw());
        centesimi.Intero(e.tabelle_mancanti.size());
        // Reads the archive back, so this covers what was stored. It must therefore run before
        // another computation rewrites the totals.
        for (const auto& [chiave, u] : Tutti<DatiUnita>("edi")) {
            bit.Testo(chiave);
            for (double DatiUnita::*c : kTotaliConsuntivo)
                bit.Bit(u.*c);
        }
    }

    std::vector<VoceGenerata> voci_;
    std::vector<std::string> chiavi_;
    std::vector<DatiUnita> unita_;
};

TEST_P(ConsuntivoGeneratoTest, OgniUnitaComeIlMotoreDiSempre)
{
    const AnnoGenerato& anno = GetParam();
    ASSERT_NO_FATAL_FAILURE(Genera(anno.seme));

    uint64_t visti[5] = {};
    // Both runs use the same archive, so the second starts from units that already hold the totals
    // of the first.
    for (bool dividi : {true, false}) {
        OpzioniConsuntivo o;
        o.dividi_subentri = dividi;
        const EsitoConsuntivo e = CalcolaConsuntivo(o);
        // Without a completed write, "edi" would still hold older totals and the bit fingerprint
        // would describe those.
        ASSERT_TRUE(e.scritto);
        ASSERT_EQ(e.unita.size(), unita_.size());
        // The year reaches the cases it was made for.
        EXPECT_FALSE(e.non_ripartiti.empty());
        // Table 8, named by "Portineria" and never registered, is there to cause this.
        EXPECT_FALSE(e.tabelle_mancanti.isEmpty());
        Impronta centesimi, bit;
        Figure(e, dividi, centesimi, bit);
        // The split run fills places 0 and 1, the other 2 and 3, matching the comparisons at the
        // end.
        visti[dividi ? 0 : 2] = centesimi.Valore();
        visti[dividi ? 1 : 3] = bit.Valore();
    }
    // The per-table report: the expenses left out of the computation,
    // then allocated one table at a time.
    OpzioniConsuntivo o;
    o.ripartisci_spese = false;
    Consuntivo c(o);
    c.Carica();
    c.Calcola();
    Impronta tabelle;
    // The range goes past the registered tables 1 to 7: 0 belongs to "Riparazioni", 8 is not
    // registered and 9 is named by no item. One fingerprint covers all ten.
    for (int t = 0; t <= 9; ++t)
        for (const RipartiteUnita& q : c.RipartisciTabella(t))
            for (double v : {q.proprietario, q.inquilino, q.prec_proprietario, q.prec_inquilino})
                tabelle.Bit(v);
    visti[4] = tabelle.Valore();

    // EXPECT lets all five comparisons run, so a failure shows whether the cents, the stored bits
    // or the single tables moved.
    EXPECT_EQ(visti[0], anno.centesimi);
    EXPECT_EQ(visti[1], anno.bit);
    EXPECT_EQ(visti[2], anno.centesimi_interi);
    EXPECT_EQ(visti[3], anno.bit_interi);
    EXPECT_EQ(visti[4], anno.per_tabella);
}

INSTANTIATE_TEST_SUITE_P(AnniGenerati, ConsuntivoGeneratoTest, ::testing::ValuesIn(kAnniGenerati));

} // namespace

} // namespace zp::test
