// The closing of a commitment or of a work while another workstation
// changes its description: the closing reads the record again under the
// archive's hold, so the other change stays; one deleted meanwhile is not
// written back.
#include "agenda/FixtureAgenda.h"
#include "agenda/Impegni.h"
#include "agenda/Interventi.h"
#include "storage/records/DatiImpegno.h"
#include "storage/records/DatiIntervento.h"
#include "support/ScritturaDuranteComando.h"

namespace zp::test {
namespace {

// Adds nothing to AgendaTest; it gives these tests a group name of their own.
class ChiusureConcorrenti : public AgendaTest {};

// Each case writes one open record, lets a second writer change or delete it while the closing
// command runs, then reads the archive. A closing that wrote back the copy it had read at first
// would restore the old description, or bring the deleted record back.
TEST_F(ChiusureConcorrenti, AClosingKeepsADescriptionChangedMeanwhileAndNeverWritesBackADeletedRecord)
{
    struct Caso {
        const char* nome;
        bool intervento; // else a commitment
        bool cancella;   // else the description changes
    };
    // The two flags give four combinations: each kind of record, once with its description changed
    // and once deleted.
    const Caso casi[] = {{"commitment, description changed", false, false},
                         {"commitment, deleted", false, true},
                         {"work, description changed", true, false},
                         {"work, deleted", true, true}};
    const QString chiave = QStringLiteral("00000001");
    // Both archives made as their first opening makes them.
    Apri_imp();
    Chiudi_imp();
    Apri_int();
    Chiudi_int();
    ASSERT_EQ(stato_archivi, 0);
    // The cases share the archives. The closed commitment of the first case is still there when
    // the second begins, under the same key, so one deletion is enough to leave the archive empty.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const char* breve = c.intervento ? "int" : "imp";
        if (c.intervento) {
            DatiIntervento r;
            r.data_prevista = "20150310";
            r.descrizione = "Caldaia";
            Scrivi1(cartella_dati + QLatin1String(breve), chiave, r);
        } else {
            DatiImpegno r;
            r.data_termine = "20150310";
            r.descrizione = "Caldaia";
            Scrivi1(cartella_dati + QLatin1String(breve), chiave, r);
        }
        const bool intervento = c.intervento, cancella = c.cancella;
        // Starts as Errore, a value no case expects, so a closing that never ran cannot pass for
        // Scritto or Mancante.
        EsitoScritturaAgenda esito = EsitoScritturaAgenda::Errore;
        // The first function is the other workstation's write and captures its values by copy; the
        // second is the closing under test and captures esito by reference, because the checks
        // below need its result.
        const int altra = ScritturaDuranteComando(
            [intervento, cancella, breve, chiave] {
                int32_t h = 0;
                if (ApriArchivio(cartella_dati + QLatin1String(breve), h) != 0) return false;
                if (cancella) return Cancella(h, chiave) == 0;
                if (intervento) {
                    DatiIntervento r;
                    // The record is read before it is changed, so only the description differs
                    // from what was stored.
                    if (Leggi(h, 0, 1, chiave, r) != 0) return false;
                    r.descrizione = "Caldaia e bruciatore";
                    return Scrivi(h, chiave, r, 2) == 0;
                }
                DatiImpegno r;
                if (Leggi(h, 0, 1, chiave, r) != 0) return false;
                r.descrizione = "Caldaia e bruciatore";
                return Scrivi(h, chiave, r, 2) == 0;
            },
            [&esito, intervento, chiave] {
                esito = intervento ? Chiudi_intervento(chiave, QStringLiteral("15/03/2015"))
                                   : Chiudi_impegno(chiave, QStringLiteral("15/03/2015"));
            });
        EXPECT_EQ(altra, 0);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        if (c.cancella) {
            EXPECT_EQ(esito, EsitoScritturaAgenda::Mancante);
            if (c.intervento)
                EXPECT_TRUE(Tutti<DatiIntervento>(breve).empty()) << "a deleted work written back";
            else
                EXPECT_TRUE(Tutti<DatiImpegno>(breve).empty()) << "a deleted commitment written back";
            // Nothing is left to read after a deletion; the checks below need a record.
            continue;
        }
        EXPECT_EQ(esito, EsitoScritturaAgenda::Scritto);
        if (c.intervento) {
            const auto righe = Tutti<DatiIntervento>(breve);
            // Stops the test here if the count is wrong, since righe[0] would not exist in an
            // empty list.
            ASSERT_EQ(righe.size(), 1u);
            EXPECT_EQ(righe[0].second.stato, StatoIntervento_Chiuso);
            EXPECT_EQ(righe[0].second.data_effettuato, "15/03/2015");
            // State, date and description are checked on the same record: the closing and the
            // other workstation's change must both be in it.
            EXPECT_EQ(righe[0].second.descrizione, "Caldaia e bruciatore") << "the other workstation's change lost";
        } else {
            const auto righe = Tutti<DatiImpegno>(breve);
            ASSERT_EQ(righe.size(), 1u);
            EXPECT_EQ(righe[0].second.stato, StatoImpegno_Chiuso);
            EXPECT_EQ(righe[0].second.data_chiusura, "15/03/2015");
            EXPECT_EQ(righe[0].second.descrizione, "Caldaia e bruciatore") << "the other workstation's change lost";
        }
    }
}

} // namespace
} // namespace zp::test
