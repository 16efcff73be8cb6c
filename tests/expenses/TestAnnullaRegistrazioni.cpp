/*
 * Checks that cancelling a registration removes the rows written with it and moves the balances
 * back, first by calling AnnullaRegistrazione directly and then through the ANNSPE window. A test
 * stores the rows, then an "mc" registration holding their keys, passes the registration as listed
 * to the cancellation, and reads the archives again to compare. One helper holds an archive from a
 * second thread to make the cancellation fail. The messages shown to the user collect in messaggi,
 * shared by a whole test, so they are emptied before a step whose messages are counted.
 */
#include "FixtureVisteSpese.h"

#include "expenses/ANNSPE.h"
#include "expenses/AnnullaRegistrazioni.h"
#include "expenses/VistaSpese.h"
#include "platform/widgets/CampoData.h"
#include "storage/GruppoScritture.h"
#include "support/ClicFinestra.h"
#include "support/Utente.h"

#include <QRegularExpression>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zp::test {
namespace {

// The balance helpers read the archive again at each call, so a test that wants the change caused
// by a cancellation has to keep the earlier value in a variable.
class AnnullaRegistrazioniTest : public VisteSpeseTest {
protected:
    // The positions of the archive errors reported so far.
    std::vector<int> Posizioni() const
    {
        std::vector<int> p;
        // Captures the signed number after the label, so "Posizione:  -3" gives -3. Messages
        // without the label are skipped, and the result is empty when no error of that form was
        // reported.
        static const QRegularExpression re(QStringLiteral("Posizione:\\s+(-?\\d+)"));
        for (const MessaggioRegistrato& m : messaggi.messaggi()) {
            const auto trovato = re.match(m.testo);
            if (trovato.hasMatch()) p.push_back(trovato.captured(1).toInt());
        }
        return p;
    }
    // The [] of the map gives a default row when the key is missing, so an absent balance row does
    // not fail here by itself.
    double SaldoCassa() { return Tutti<DatiCassa>("cas")[QStringLiteral("1")].saldo_movimenti; }
    double SaldoConto() { return Tutti<DatiContoCorrente>("cc")[QStringLiteral("00052")].saldo_movimenti; }
    double SaldoFondo() { return Tutti<DatiFondo>("fon")[QStringLiteral("Lavori")].saldo_movimenti; }
    template <class R> bool Esiste(const char* breve, int numero) { return Tutti<R>(breve).count(Chiave8(numero)) > 0; }
    // The registration as the list of the window shows it (only its key
    // when there is none).
    static RigaElencoRegistrazioni Elencata(int numero)
    {
        for (const RigaElencoRegistrazioni& r : RegistrazioniDalla(QString()))
            if (r.chiave == Chiave8(numero)) return r;
        // The other fields keep their defaults, which lets a test ask for the cancellation of a
        // registration that does not exist.
        return {Chiave8(numero)};
    }
};

// Another thread keeps a group of writes open on an archive: every write of
// this thread to it fails at once, as when another operation holds it.
class ArchivioOccupato {
public:
    // Returns once the other thread has written inside its group, so the archive is already held
    // when the caller's next statement runs.
    explicit ArchivioOccupato(const char* breve)
    {
        // The thread starts in the body, when the mutex, the condition and the flags declared
        // after filo_ are already built; started from the initialiser list it could use them too
        // early. The name is worked out on the calling thread and copied in.
        filo_ = std::thread([this, nome = NomeArchivio(QLatin1String(breve))] {
            int32_t h = 0;
            ApriArchivio(nome, h);
            {
                // The inner braces end the group before the archive it writes to is closed.
                GruppoScritture gruppo;
                DatiScadenza s;
                // The write is what makes the group hold the archive, so it comes before pronto_
                // is set. Its key is far from the small numbers the tests use.
                Scrivi(h, QStringLiteral("99999999"), s, 1);
                std::unique_lock<std::mutex> l(m_);
                pronto_ = true;
                cv_.notify_all();
                // Keeps the group open until the destructor sets finito_. The condition is tested
                // before sleeping and after each wake-up, so an early notification or a spurious
                // one does no harm.
                cv_.wait(l, [this] { return finito_; });
                // The row served just to hold the archive, so the group is undone and not kept.
                gruppo.Annulla();
            }
            ChiudiArchivio(h);
        });
        std::unique_lock<std::mutex> l(m_);
        // Without this wait the test could cancel before the archive is held, and succeed where it
        // expects a refusal.
        cv_.wait(l, [this] { return pronto_; });
    }
    ~ArchivioOccupato()
    {
        {
            // The lock is released before the join: the other thread needs the mutex to come out
            // of its wait, and joining with it held would block both for good.
            std::lock_guard<std::mutex> l(m_);
            finito_ = true;
        }
        cv_.notify_all();
        // After the join the group is undone and the archive closed, so the code after this
        // object's scope finds the archive free. A std::thread destroyed while still joinable
        // would also end the program.
        filo_.join();
    }

private:
    std::thread filo_;
    std::mutex m_;
    std::condition_variable cv_;
    // Both flags are read and written with m_ held.
    bool pronto_ = false, finito_ = false;
};

TEST(PassiAnnullamento, OgniTipoHaISuoiPassiInOrdine)
{
    using P = PassoAnnullamento;
    // Vectors compare element by element, so the order of the steps is checked along with their
    // presence. Kinds 0 and 10 stand just outside the range 1 to 9 and have no steps, as kind 2
    // has none.
    const std::pair<int16_t, std::vector<P>> casi[] = {
        {1, {P::Fornitore, P::Cassa, P::Conto}},
        {2, {}},
        {3, {P::Fornitore, P::Cassa, P::Conto, P::Scadenze}},
        {4, {P::Cassa, P::Scadenze}},
        {5, {P::Cassa, P::Conto, P::Incasso}},
        {6, {P::Cassa, P::Conto, P::Acconto}},
        {7, {P::Cassa}},
        {8, {P::Cassa, P::Scadenze}},
        {9, {P::Fornitore, P::Cassa, P::Conto, P::Fondo}},
        {0, {}},
        {10, {}},
    };
    for (const auto& [tipo, passi] : casi)
        EXPECT_EQ(PassiAnnullamento(tipo), passi) << tipo;
}

// Each kind of registration with the rows written with it: the rows go, the
// balances move back, the receipt's instalment is due again, a row no longer
// there is said in words to exist no more (no bare report) and the rest goes
// on.
TEST_F(AnnullaRegistrazioniTest, OgniTipoAnnullaLeSueRigheERipristinaISaldi)
{
    // The cases name the fields they set and leave the rest at these defaults. Designated
    // initialisers must follow the order of declaration, so moving a field here means reordering
    // the cases as well.
    struct Caso {
        const char* nome;
        int16_t tipo;
        bool fattura = false, pagamento = false;    // "sf" rows
        double cassa_dare = 0, cassa_avere = 0;      // the cash row (none when both 0)
        bool cassa_mancante = false;                 // named but no longer there
        double conto_dare = 0, conto_avere = 0;      // the account movement
        bool scadenza = false, scadenza_bis = false; // "sd" rows named
        bool bis_mancante = false;
        bool rata = false;                           // the payment row names an instalment
        double fondo_avere = 0;                      // the fund movement
        bool fondo_mancante = false;
        // Expected.
        double cassa = 0, conto = 0, fondo = 0;      // balance changes
        int16_t saldata_dopo = 1;                    // the instalment's flag afterwards
        // No case fills it, so a bare archive error fails any of them.
        std::vector<int> posizioni;                  // archive errors reported
        bool righe_restano = false;                  // a kind with no steps leaves its rows
        // The archive's name as the message words it, such as "mov. cassa" for "mca".
        const char* scomparsa = nullptr;             // the archive of the row said to exist no more
    };
    // A row that is named but missing moves no balance: with cassa_avere 70 and the row gone, cash
    // stays put. The steps after it still run, and those before it stand: with the fund movement
    // missing, cash still gets its 60 back. Kinds 5 and 6 both name an instalment, but just kind 5
    // clears its flag.
    const Caso casi[] = {
        {.nome = "spesa pagata con fornitore", .tipo = 1, .fattura = true, .pagamento = true, .cassa_avere = 100,
         .conto_avere = 100, .cassa = 100, .conto = 100},
        {.nome = "spesa non pagata", .tipo = 1, .fattura = true},
        {.nome = "spesa individuale divisa", .tipo = 3, .fattura = true, .pagamento = true, .cassa_avere = 90,
         .conto_avere = 90, .scadenza = true, .scadenza_bis = true, .cassa = 90, .conto = 90},
        {.nome = "spesa individuale collettiva", .tipo = 4, .cassa_avere = 50, .scadenza = true, .cassa = 50},
        {.nome = "incasso in banca", .tipo = 5, .conto_dare = 120, .scadenza = true, .rata = true, .conto = -120,
         .saldata_dopo = 0},
        {.nome = "incasso acconto in cassa", .tipo = 6, .cassa_dare = 30, .scadenza = true, .rata = true,
         .cassa = -30, .saldata_dopo = 1},
        {.nome = "accredito da ripartire", .tipo = 7, .cassa_dare = 80, .cassa = -80},
        {.nome = "accredito individuale", .tipo = 8, .cassa_dare = 40, .scadenza = true, .scadenza_bis = true,
         .cassa = -40},
        {.nome = "utilizzo fondo", .tipo = 9, .fattura = true, .pagamento = true, .cassa_avere = 250,
         .conto_avere = 250, .fondo_avere = 250, .cassa = 250, .conto = 250, .fondo = 250},
        {.nome = "riga di cassa già cancellata", .tipo = 1, .fattura = true, .cassa_avere = 70,
         .cassa_mancante = true, .scomparsa = "mov. cassa"},
        {.nome = "riga di cassa già cancellata, accredito individuale", .tipo = 8, .cassa_dare = 70,
         .cassa_mancante = true, .scadenza = true, .scomparsa = "mov. cassa"},
        {.nome = "movimento del fondo mancante", .tipo = 9, .cassa_avere = 60, .fondo_avere = 60,
         .fondo_mancante = true, .cassa = 60, .scomparsa = "mov. fondi"},
        {.nome = "addebito dell'inquilino mancante", .tipo = 3, .scadenza = true, .scadenza_bis = true,
         .bis_mancante = true, .scomparsa = "scadenze"},
        {.nome = "tipo sconosciuto", .tipo = 0, .cassa_avere = 10, .righe_restano = true},
    };
    // The balances carry over from one case to the next, which is why each case checks differences
    // and not totals.
    Cassa(1000, 500);
    Conto("00052", 2000);
    Fondo("Lavori", 300);
    int base = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case has a block of 100 keys: the first registration is 100 with rows 101 to 108,
        // the second 200 with rows 201 to 208. No case can meet the rows another one left.
        base += 100;
        messaggi.azzera();
        DatiMovimento m;
        m.data = "20240301";
        m.descrizione = "Registrazione";
        m.tipo = c.tipo;
        if (c.fattura) {
            RigaFornitore(base + 1, 100, 0);
            m.numero_fattura = Chiave8(base + 1).toStdString();
        }
        if (c.pagamento) {
            RigaFornitore(base + 2, 0, 100);
            m.numero_pagamento = Chiave8(base + 2).toStdString();
        }
        if (c.cassa_dare != 0 || c.cassa_avere != 0) {
            // The key is stored in the registration even when the row is not written; that is how
            // a case gets a row already gone.
            if (!c.cassa_mancante) RigaCassa(base + 3, c.cassa_dare, c.cassa_avere);
            m.numero_movimento_cassa = Chiave8(base + 3).toStdString();
        }
        if (c.conto_dare != 0 || c.conto_avere != 0) {
            RigaConto(base + 4, "00052", c.conto_dare, c.conto_avere);
            m.numero_movimento_conto = Chiave8(base + 4).toStdString();
        }
        DatiScadenza rata;
        // Kept as written, to be compared with the instalment after the cancellation.
        if (c.rata) rata = RigaScadenza(base + 7, TipoScadenza_RataPreventivo, 200, 0, "", 1);
        if (c.scadenza) {
            // With an instalment this row is a payment of 120 naming the instalment's key,
            // otherwise a charge of 10. The pointer from constData() lasts until the end of this
            // statement, long enough for the call but not to be stored.
            RigaScadenza(base + 5, c.rata ? TipoScadenza_Pagamento : TipoScadenza_Addebito, c.rata ? 0 : 10,
                         c.rata ? 120 : 0, c.rata ? Chiave8(base + 7).toUtf8().constData() : "");
            m.numero_scadenza = Chiave8(base + 5).toStdString();
        }
        if (c.scadenza_bis) {
            if (!c.bis_mancante) RigaScadenza(base + 6, TipoScadenza_Addebito, 5, 0);
            m.numero_scadenza_bis = Chiave8(base + 6).toStdString();
        }
        if (c.fondo_avere != 0) {
            if (!c.fondo_mancante) RigaFondo(base + 8, "Lavori", c.fondo_avere);
            m.numero_movimento_fondo = Chiave8(base + 8).toStdString();
        }
        Metti("mc", Chiave8(base), m);
        // Read after the rows are in place and just before the cancellation, so the differences
        // below belong to the cancellation alone.
        const double cassa = SaldoCassa(), conto = SaldoConto(), fondo = SaldoFondo();

        EXPECT_EQ(AnnullaRegistrazione(Elencata(base)), EsitoAnnullaRegistrazione::Annullata);

        // These checks also hold for rows a case did not write, so one list serves every kind. The
        // cash row is the exception: with the unknown kind it stays, though the registration
        // itself goes.
        EXPECT_FALSE(Esiste<DatiMovimento>("mc", base));
        EXPECT_FALSE(Esiste<DatiScadenzaFornitore>("sf", base + 1));
        EXPECT_FALSE(Esiste<DatiScadenzaFornitore>("sf", base + 2));
        EXPECT_EQ(Esiste<DatiMovimentoCassa>("mca", base + 3), c.righe_restano);
        EXPECT_FALSE(Esiste<DatiMovimentoConto>("mcc", base + 4));
        EXPECT_FALSE(Esiste<DatiScadenza>("sd", base + 5));
        EXPECT_FALSE(Esiste<DatiScadenza>("sd", base + 6));
        EXPECT_FALSE(Esiste<DatiMovimentoFondo>("mfo", base + 8));
        EXPECT_DOUBLE_EQ(SaldoCassa() - cassa, c.cassa);
        EXPECT_DOUBLE_EQ(SaldoConto() - conto, c.conto);
        EXPECT_DOUBLE_EQ(SaldoFondo() - fondo, c.fondo);
        EXPECT_EQ(Posizioni(), c.posizioni);
        QStringList scomparse;
        for (const QString& t : messaggi.testi())
            if (t.contains(QStringLiteral("non esiste più"))) scomparse << t;
        if (c.scomparsa) {
            // Exactly one notice: a second would mean that the missing row was reported twice or
            // that another row was missed.
            ASSERT_EQ(scomparse.size(), 1) << messaggi.testi().join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(scomparse[0].contains(QStringLiteral("dell'archivio \"%1\" non esiste più: è stato cancellato o "
                                                             "cambiato da un'altra postazione")
                                                  .arg(QLatin1String(c.scomparsa))))
                << scomparse[0].toStdString();
        } else {
            EXPECT_TRUE(scomparse.isEmpty());
        }
        if (c.rata) {
            // Only the flag changes; the instalment itself stays.
            DatiScadenza dopo = Tutti<DatiScadenza>("sd")[Chiave8(base + 7)];
            EXPECT_EQ(dopo.saldata, c.saldata_dopo);
            // With the flag put back to its old value the two records must be identical, so a
            // change to any other field shows up here.
            dopo.saldata = rata.saldata;
            EXPECT_EQ(toRecord(dopo), toRecord(rata));
        }
    }
    // The balances brought forward and the other fields are written back as read.
    EXPECT_DOUBLE_EQ(Tutti<DatiCassa>("cas")[QStringLiteral("1")].saldo_precedente, 500);
    // The 7, the name "Banca" and the fund's 3 are not passed above: the fixture's helpers put
    // them in the rows.
    EXPECT_DOUBLE_EQ(Tutti<DatiContoCorrente>("cc")[QStringLiteral("00052")].saldo_precedente, 7);
    EXPECT_EQ(Tutti<DatiContoCorrente>("cc")[QStringLiteral("00052")].descrizione, "Banca");
    EXPECT_DOUBLE_EQ(Tutti<DatiFondo>("fon")[QStringLiteral("Lavori")].saldo_precedente, 3);
}

TEST_F(AnnullaRegistrazioniTest, UnaRegistrazioneCheNonSiLeggeNonFaNulla)
{
    // No registration 42 exists, so Elencata gives a row with just the key. The function reports
    // it by its result and shows nothing; telling the user is left to the caller.
    EXPECT_EQ(AnnullaRegistrazione(Elencata(42)), EsitoAnnullaRegistrazione::Cambiata);
    EXPECT_TRUE(messaggi.vuoto());
}

// A row that is there but cannot be deleted: nothing changes (the rows
// already deleted come back, the balances stay), the registration is kept,
// and the user is told.
TEST_F(AnnullaRegistrazioniTest, UnaRigaCheNonSiCancellaLasciaTuttoComEraETrattieneLaRegistrazione)
{
    Cassa(1000);
    Conto("00052", 2000);
    RigaFornitore(1, 100, 0);
    RigaCassa(2, 0, 90);
    RigaConto(3, "00052", 0, 90);
    // The expense of 90 is split into two charges, 60 and 30, both in the archive that will be
    // held.
    RigaScadenza(4, TipoScadenza_Addebito, 60, 0);
    RigaScadenza(5, TipoScadenza_Addebito, 30, 0);
    DatiMovimento m;
    m.data = "20240301";
    m.tipo = TipoMovimento_SpesaIndividuale;
    m.avere = 90;
    m.numero_fattura = "00000001";
    m.numero_movimento_cassa = "00000002";
    m.numero_movimento_conto = "00000003";
    m.numero_scadenza = "00000004";
    m.numero_scadenza_bis = "00000005";
    Metti("mc", Chiave8(10), m);
    {
        // For this kind the "sd" rows are the last step, after supplier, cash and account. Holding
        // that archive shows that the earlier steps are not left half done. The braces set how
        // long it is held.
        ArchivioOccupato occupato("sd");
        EXPECT_EQ(AnnullaRegistrazione(Elencata(10)), EsitoAnnullaRegistrazione::NonAnnullata);
    }
    EXPECT_TRUE(Esiste<DatiMovimento>("mc", 10));
    EXPECT_TRUE(Esiste<DatiScadenzaFornitore>("sf", 1));
    EXPECT_TRUE(Esiste<DatiMovimentoCassa>("mca", 2));
    EXPECT_TRUE(Esiste<DatiMovimentoConto>("mcc", 3));
    EXPECT_TRUE(Esiste<DatiScadenza>("sd", 4));
    EXPECT_TRUE(Esiste<DatiScadenza>("sd", 5));
    EXPECT_DOUBLE_EQ(SaldoCassa(), 1000);
    EXPECT_DOUBLE_EQ(SaldoConto(), 2000);
    // The busy archive is met when the cancellation takes its archives,
    // before anything is read or deleted: told once, naming the archive, in
    // words that say nothing was done (no bare report, no second box).
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("L'archivio \"scadenze\" è in uso da un'altra postazione di lavoro. "
                                         "L'operazione non è stata eseguita: riprovare tra qualche istante.")});

    // Once the archive is free the same cancellation goes through.
    messaggi.azzera();
    EXPECT_EQ(AnnullaRegistrazione(Elencata(10)), EsitoAnnullaRegistrazione::Annullata);
    EXPECT_FALSE(Esiste<DatiMovimento>("mc", 10));
    EXPECT_FALSE(Esiste<DatiScadenza>("sd", 5));
    // The 90 in avere comes back: 1000 becomes 1090, and the account goes from 2000 to 2090.
    EXPECT_DOUBLE_EQ(SaldoCassa(), 1090);
    EXPECT_DOUBLE_EQ(SaldoConto(), 2090);
    EXPECT_TRUE(messaggi.vuoto());
}

// --- The window -----------------------------------------------------------------------

TEST_F(AnnullaRegistrazioniTest, LaRigaDellaListaHaLeColonneETerminaConLaChiave)
{
    // The expected text stops before the 30 blanks and the key, which the loop adds for each case.
    struct Caso {
        int16_t euro;
        RigaElencoRegistrazioni r;
        const char* attesa;
    };
    // With euro at 1 amounts have two decimals (1234.5 gives "1.234,50"), with 0 they have none
    // (150000 gives "150.000"). A zero amount leaves its column blank, and so does a kind without
    // a name, such as 12.
    const Caso casi[] = {
        {1, {"00000007", "20240201", "Pulizia scale", 0, 1234.5, 1},
         "01/02/2024 Pulizia scale                                            1.234,50 Spesa da ripartire"},
        {0, {"00000012", "20240201", "Incasso rata", 150000, 0, 5},
         "01/02/2024 Incasso rata                                  150.000             Incasso"},
        // A figure wider than its column is printed whole: the line grows.
        {1, {"00000003", "20240201", "Grande", 12345678901.5, 0, 7},
         "01/02/2024 Grande                                   12.345.678.901,50             Accredito da ripartire"},
        {1, {"00000004", "20240201", "Tipo ignoto", 0, 0, 12},
         "01/02/2024 Tipo ignoto                                                       "},
    };
    for (const Caso& c : casi) {
        // The formatting depends on this shared setting, so it is set before each line is built.
        gestione_euro = c.euro;
        const QString riga = RigaAnnullamentoRegistrazione(c.r);
        EXPECT_EQ(riga.toStdString(), std::string(c.attesa) + std::string(30, ' ') + c.r.chiave.toStdString());
        // The key takes the last eight characters even when a wide figure lengthens the line; the
        // window test below recognises its lines by this ending.
        EXPECT_EQ(riga.right(8), c.r.chiave);
    }
    const QString t = IntestazioneAnnullamentoRegistrazioni();
    EXPECT_EQ(t.size(), 98);
    // A date of ten characters and a blank come first, so the description starts at 11 in the
    // heading as in the lines.
    EXPECT_EQ(t.indexOf(QStringLiteral("Descrizione")), 11);
    EXPECT_EQ(t.indexOf(QStringLiteral("Dare")), 60);
    EXPECT_EQ(t.indexOf(QStringLiteral("Avere")), 71);
    EXPECT_EQ(t.indexOf(QStringLiteral("Tipo")), 77);
}

TEST_F(AnnullaRegistrazioniTest, AnnspeElencaDallaDataEAnnullaLaRegistrazioneSceltaDopoIlSi)
{
    Cassa(0);
    Registrazione(1, 1, "20240110", "Gennaio", 0, 10);
    Registrazione(2, 7, "20240305", "Marzo", 20, 0);
    Registrazione(3, 1, "20240305", "Marzo bis", 0, 30);
    Registrazione(4, 9, "20240620", "Giugno", 0, 40);
    RigaCassa(50, 0, 30);
    {
        DatiMovimento m = Tutti<DatiMovimento>("mc")[Chiave8(3)];
        // The registration is written again with the key of its cash row, so that its cancellation
        // has a row to delete and a balance to move.
        m.numero_movimento_cassa = Chiave8(50).toStdString();
        Metti("mc", Chiave8(3), m);
    }
    ANNSPE w;
    utente::Attiva(&w);
    EXPECT_EQ(w.Text1->Testo(), maschera_data);
    // The list stays empty until the date field is left.
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(w.Label2->text(), IntestazioneAnnullamentoRegistrazioni());

    // The preset left as it is lists from today (15 March).
    utente::Clic(w.Text1);
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(w.Text1->Testo(), QStringLiteral("15/03/2024"));
    // Of the four registrations just the one of 20 June is on or after 15 March.
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_TRUE(w.List1->item(0)->text().endsWith(Chiave8(4)));

    // A date no registration has lists from the next one on.
    utente::Sostituisci(w.Text1, QStringLiteral("01/03/2024"));
    utente::Premi(Qt::Key_Tab);
    ASSERT_EQ(w.List1->count(), 3);
    // Two registrations share this date and both descriptions begin with "Marzo", so the check
    // holds whichever comes first.
    EXPECT_TRUE(w.List1->item(0)->text().startsWith(QStringLiteral("05/03/2024 Marzo")));

    // An invalid date: its message, the list as it was.
    utente::Sostituisci(w.Text1, QStringLiteral("31/02/2024"));
    utente::Premi(Qt::Key_Tab);
    EXPECT_EQ(messaggi.ultimo().testo, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(w.List1->count(), 3);

    // Nothing chosen: nothing asked.
    utente::Sostituisci(w.Text1, QStringLiteral("01/03/2024"));
    utente::Premi(Qt::Key_Tab);
    messaggi.azzera();
    Clicca(w.command1);
    EXPECT_TRUE(messaggi.vuoto());

    // The test does not rely on the order of two registrations of the same day: it finds the line
    // by its key.
    const int marzo_bis = w.List1->item(0)->text().endsWith(Chiave8(3)) ? 0 : 1;
    ClicRiga(w.List1, marzo_bis);
    // This answer refuses the cancellation, and all four registrations must still be there
    // afterwards.
    messaggi.rispondi(7);
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("Cancellare la registrazione selezionata?"), 292,
                                                      QStringLiteral("Attenzione")}));
    EXPECT_EQ(Tutti<DatiMovimento>("mc").size(), 4u);

    // The line is chosen again and no answer is prepared: the question then counts as accepted, as
    // the deletions below show.
    ClicRiga(w.List1, marzo_bis);
    Clicca(w.command1);
    EXPECT_EQ(Tutti<DatiMovimento>("mc").count(Chiave8(3)), 0u);
    EXPECT_EQ(Tutti<DatiMovimentoCassa>("mca").count(Chiave8(50)), 0u);
    // The total started at 0 and the cancelled cash row had 30 in avere, so 30 comes back.
    EXPECT_DOUBLE_EQ(Tutti<DatiCassa>("cas")[QStringLiteral("1")].saldo_movimenti, 30);
    // The list rebuilt from the same date, without the cancelled line.
    ASSERT_EQ(w.List1->count(), 2);
    // Two lines could also remain with the wrong one gone, so the keys are checked as well as the
    // count.
    for (int i = 0; i < w.List1->count(); ++i)
        EXPECT_FALSE(w.List1->item(i)->text().endsWith(Chiave8(3)));
}

// Tab into the list of registrations, which has no current line: the first
// Down takes its first line, the next one the second; Up goes back.
TEST_F(AnnullaRegistrazioniTest, TheFirstDownInTheListTakesItsFirstLine)
{
    Cassa(0);
    Registrazione(1, 1, "20240305", "Marzo", 0, 10);
    Registrazione(2, 1, "20240306", "Marzo bis", 0, 20);
    Registrazione(3, 1, "20240307", "Marzo ter", 0, 30);
    ANNSPE w;
    utente::Attiva(&w);
    utente::Sostituisci(w.Text1, QStringLiteral("01/03/2024"));
    utente::Premi(Qt::Key_Tab);
    ASSERT_EQ(w.List1->count(), 3);
    // The limit of ten keeps a list that Tab cannot reach from looping for ever; the assertion
    // after the loop then fails.
    for (int passo = 0; passo < 10 && QApplication::focusWidget() != w.List1; ++passo)
        utente::Premi(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.List1);
    // Entering the list must not choose a line by itself, or the first Down would already go to
    // the second.
    EXPECT_TRUE(w.List1->selectedItems().isEmpty());
    utente::Premi(Qt::Key_Down);
    EXPECT_EQ(w.List1->currentRow(), 0);
    // Current line and selection are separate in a Qt list, so both are checked.
    ASSERT_EQ(w.List1->selectedItems().size(), 1);
    EXPECT_EQ(w.List1->selectedItems().first(), w.List1->item(0));
    utente::Premi(Qt::Key_Down);
    EXPECT_EQ(w.List1->currentRow(), 1);
    utente::Premi(Qt::Key_Up);
    EXPECT_EQ(w.List1->currentRow(), 0);
    // Left by Tab and entered again, the line chosen stays.
    utente::Premi(Qt::Key_Tab);
    utente::Premi(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), w.List1);
    // Down reaches row 1 just because row 0 was still current after the focus came back; had the
    // choice been lost, it would have taken row 0.
    utente::Premi(Qt::Key_Down);
    EXPECT_EQ(w.List1->currentRow(), 1);
}

} // namespace
} // namespace zp::test
