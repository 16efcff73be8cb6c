// A period with every archive a registration writes, in a temporary data
// directory: two accounts ("Banca Sella" and the cash account), a fund, a
// supplier, two persons, a unit with owner and tenant and one without
// tenant, and the expense items of every kind.
#pragma once

#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace zp::test {

// Gives each test a small but complete period on disk. SetUp first fills the global state that
// names the current condominium and period, then Prepara creates the archives and writes the
// starting records through Metti. Tests then run the code under test and read the result back with
// Prendi, Tutti, Contatore and the balance helpers. The counters archive stays open in the global
// arch_pr from Prepara to TearDown, while the other helpers open and close their archive on each
// call.
class FixtureSpese : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are globals, not members, and must be set before Prepara: NomeArchivio receives
        // only a short name such as "cc", so the rest of the archive's identity comes from here.
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        inizio_gestione = QStringLiteral("20240101");
        fine_gestione = QStringLiteral("20241231");
        gestione_euro = 1;
        data_oggi = QStringLiteral("15/03/2024");
        maschera_data = QStringLiteral("__/__/2024");
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.numero_edifici = 1;
        rec_condo.nomi_edifici[1] = "Edificio unico";
        // Must agree with the two "edi" records Prepara writes, 01001 and 01002. Buildings are
        // counted from 1 here, so slot 0 stays unused.
        rec_condo.unita_per_edificio[1] = 2;
        Prepara();
    }
    // The archives of the current condominium and period, filled.
    void Prepara()
    {
        // All the archives have to exist before the first Metti, which only opens them. A failed
        // ASSERT leaves Prepara at once, and GoogleTest then skips the test body but still runs
        // TearDown.
        for (const char* b : {"sd", "pp", "edi", "cc", "mcc", "cas", "mca", "mc", "pr", "spe", "tab", "ff", "sf",
                              "fon", "mfo"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
        // Left open on purpose: Contatore reads through this handle and TearDown closes it.
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        // Every counter starts at 0, so a test can prove that a refused registration took no
        // number by finding 0 again.
        for (const char* c : {"sd", "mc", "mca", "mcc", "sf", "mfo"}) ImpostaContatore(arch_pr, QLatin1String(c), 0);
        DatiCassa cassa;
        // Kept apart from the movements: SaldoCassa returns 500 for this record, not 510.
        cassa.saldo_precedente = 10;
        cassa.saldo_movimenti = 500;
        Metti("cas", QStringLiteral("1"), cassa);
        Conto("00001", "Banca Sella", 1000);
        Conto("00002", "Cassa contante", 300);
        Fondo("Fondo riserva", 100);
        Fornitore("00007", "Idraulica Rossi");
        Persona("00001", "Rossi Mario");
        Persona("00002", "Bianchi Anna");
        Persona("00003", "Verdi Luca");
        DatiUnita u;
        u.codice_edificio = "01";
        u.descrizione = "Appartamento";
        u.scala = "A";
        u.piano = "1";
        u.interno = "3";
        u.codice_proprietario = "00001";
        u.codice_inquilino = "00002";
        // The key is the building code followed by a three-digit unit number: "01" and "001" give
        // "01001".
        Metti("edi", QStringLiteral("01001"), u);
        // The same record is reused, so the shop keeps building 01, staircase A and floor 1; only
        // the fields assigned below differ.
        u.descrizione = "Negozio";
        u.interno = "";
        u.codice_inquilino.clear();
        u.codice_proprietario = "00003";
        Metti("edi", QStringLiteral("01002"), u);
        DatiTabella t;
        t.descrizione = "Millesimi generali";
        t.tipo = 1;
        Metti("tab", QStringLiteral("001"), t);
        // Shared items carry no owner and tenant percentages; the two individual ones below split
        // 60/40, so a charge of 50 means 30 for the owner and 20 for the tenant.
        Voce("Pulizia scale", TipoVoce_SpesaDaRipartire, 0, 0);
        Voce("Rimborso assicurazione", TipoVoce_AccreditoDaRipartire, 0, 0);
        Voce("Riparazione citofono", TipoVoce_SpesaIndividuale, 60, 40);
        Voce("Rimborso individuale", TipoVoce_AccreditoIndividuale, 60, 40);
    }
    // The handle is closed here because dir, being a member, is destroyed only after TearDown.
    void TearDown() override { ChiudiArchivio(arch_pr); }

    // Returns void because the ASSERT macros require it. A failure leaves only this helper: the
    // caller goes on unless it checks for fatal failures itself.
    template <class R> static void Metti(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    // Answers false both when the archive does not open and when the key cannot be read; the
    // handle is closed in either outcome of the read.
    template <class R> static bool Prendi(const char* breve, const QString& chiave, R& rec)
    {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QLatin1String(breve)), h) != 0) return false;
        const bool ok = Leggi(h, 0, 1, chiave, rec) == 0;
        ChiudiArchivio(h);
        return ok;
    }
    // Returns the records with their keys, in the order the archive yields them. An archive that
    // does not open gives an empty vector, just like one without records.
    template <class R> static std::vector<std::pair<QString, R>> Tutti(const char* breve)
    {
        std::vector<std::pair<QString, R>> v;
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QLatin1String(breve)), h) != 0) return v;
        // Positions the handle at the start, from which LeggiSuccessivo advances until it returns
        // a non-zero code.
        Inizio(h, 0);
        R r;
        QString k;
        while (LeggiSuccessivo(h, 0, r, &k) == 0) v.push_back({k, r});
        ChiudiArchivio(h);
        return v;
    }
    // Works only between Prepara and TearDown, while arch_pr is open.
    static int32_t Contatore(const char* nome)
    {
        DatiProgressivo p;
        Leggi(arch_pr, 0, 1, QLatin1String(nome), p);
        return p.valore;
    }
    static double SaldoCassa()
    {
        DatiCassa c;
        Prendi("cas", QStringLiteral("1"), c);
        return c.saldo_movimenti;
    }
    static double SaldoConto(const char* codice)
    {
        DatiContoCorrente c;
        Prendi("cc", QLatin1String(codice), c);
        return c.saldo_movimenti;
    }
    static double SaldoFondo()
    {
        DatiFondo f;
        Prendi("fon", QStringLiteral("Fondo riserva"), f);
        return f.saldo_movimenti;
    }
    static void Conto(const char* codice, const char* descrizione, double movimenti = 0)
    {
        DatiContoCorrente c;
        c.descrizione = descrizione;
        c.saldo_movimenti = movimenti;
        Metti("cc", QLatin1String(codice), c);
    }
    // Funds have no code: the description itself is the key, so SaldoFondo looks up "Fondo
    // riserva" by its full text.
    static void Fondo(const char* descrizione, double movimenti = 0)
    {
        DatiFondo f;
        f.descrizione = descrizione;
        f.saldo_movimenti = movimenti;
        Metti("fon", QString::fromLatin1(descrizione), f);
    }
    static void Fornitore(const char* codice, const char* nome)
    {
        DatiFornitore f;
        f.nominativo = nome;
        Metti("ff", QLatin1String(codice), f);
    }
    static void Persona(const char* codice, const char* nome)
    {
        DatiNominativo p;
        p.nominativo = nome;
        Metti("pp", QLatin1String(codice), p);
    }
    static void Voce(const char* descrizione, int16_t tipo, double proprietario, double inquilino)
    {
        DatiVoceSpesa v;
        v.descrizione = descrizione;
        v.tipo_voce = tipo;
        // Every item points to table 1, the one Prepara stores under "001".
        v.numero_tabella = 1;
        v.percentuale_proprietario = proprietario;
        v.percentuale_inquilino = inquilino;
        Metti("spe", QString::fromLatin1(descrizione), v);
    }

    TempDir dir;
};

} // namespace zp::test
