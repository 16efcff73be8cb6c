// The opening of the next period while another workstation registers in the
// period in use without a pause: new accounts (numbered by the counter
// "conto", which the next period carries), cash, account and fund
// movements, expenses and receipts. Each opening carries the books as they
// stood at one moment: the counter it carries is never behind a code it
// copied, and every record it copied is the one the period holds under its
// key, balances at zero. The next period is deleted after each check and
// opened again, a bounded number of times; the verdict never depends on how
// the two processes are timed against each other.
#include "closing/AperturaGestione.h"
#include "dues/Incassi.h"
#include "platform/vmx/VmxOperazione.h"
#include "expenses/Registrazione.h"
#include "storage/GestioniCartella.h"
#include "storage/Messaggio.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "treasury/Tesoreria.h"

#include "AperturaArchivi.h"
#include "support/PostazioneFiglia.h"
#include "support/ScadenzaDiProva.h"

#include <QDir>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace zp::test {
namespace {

constexpr int kAperture = 10;

class AperturaDuranteRegistrazioni : public AperturaPeriodo {
public:
    void SetUp() override
    {
        AperturaPeriodo::SetUp();
        rec_condo = DatiCondominio{};
        rec_condo.numero_edifici = 1;
        rec_condo.unita_per_edificio[1] = 2;
        DatiFornitore f{};
        f.nominativo = "Alfa";
        ScriviApertura("ff", QStringLiteral("00055"), f);
        CassaContoFondoApertura();
        DatiNominativo p{};
        p.nominativo = "Ferri Luigi";
        ScriviApertura("pp", QStringLiteral("00051"), p);
        p.nominativo = "Gallo Rita";
        ScriviApertura("pp", QStringLiteral("00052"), p);
        UnitaApertura("01001", "00051", "");
        UnitaApertura("01002", "00052", "");
        // A due large enough for every receipt of the test.
        ScriviApertura("sd", QStringLiteral("00000001"),
                       ScadenzaDiProva("00051", "01001", "20250301", "Rata 1", TipoScadenza_RataPreventivo,
                                       TipoPagante_Proprietario, 1000000));
        ContatoreApertura("sd", 1);
        ContatoreApertura("conto", 55);
        ContatoreApertura("mca", 2);
        ContatoreApertura("mcc", 0);
        ContatoreApertura("mfo", 0);
        ContatoreApertura("mc", 0);
        ContatoreApertura("sf", 0);
    }

    // Another workstation's registrations, one of each kind in turn, every
    // other one a new account. The first round, each of them made, comes
    // before the word to the test; afterwards refusals (the period held by
    // the opening for longer than a registration waits) are answered and
    // passed over, until the test's word.
    [[noreturn]] static void Registrazioni(PostazioneFiglia& io)
    {
        ImpostaRispostaMessaggio([](const QString&, int16_t, const QString&) -> int16_t { return 1; });
        if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
            ::_exit(2);
        ::fcntl(io.al_figlio[0], F_SETFL, O_NONBLOCK);
        constexpr int kGiro = 10;
        for (int i = 0;; ++i) {
            char c = 0;
            if (i > kGiro && ::read(io.al_figlio[0], &c, 1) == 1)
                ::_exit(0);
            if (i == kGiro)
                io.Dice();
            if (!Registra(i) && i < kGiro)
                ::_exit(10 + i);
        }
    }

    // The registration `i` of the other workstation; whether it was made.
    static bool Registra(int i)
    {
        if (i % 2 == 0) {
            DatiContoCorrente conto{};
            conto.descrizione = "Conto " + std::to_string(i);
            return RegistraConto(conto) == EsitoConto::Fatto;
        }
        switch ((i / 2) % 5) {
        case 0:
            return RegistraMovimentoCassa(QStringLiteral("20250615"), QStringLiteral("Versamento"), Currency(1),
                                          Currency()) == EsitoMovimento::Fatto;
        case 1:
            return RegistraMovimentoConto(QStringLiteral("00050"), QStringLiteral("20250615"),
                                          QStringLiteral("Accredito"), Currency(2), Currency()) ==
                   EsitoMovimento::Fatto;
        case 2:
            return RegistraMovimentoFondo(QStringLiteral("Fondo lavori"), QStringLiteral("20250615"),
                                          QStringLiteral("Quota"), Currency(3), Currency()) == EsitoMovimento::Fatto;
        case 3: {
            Registrazione e;
            e.posizioni = PosizioniIndividuali();
            e.importo = Currency(5);
            e.movimento.data = "20250615";
            e.movimento.tipo = TipoMovimento_SpesaIndividuale;
            e.movimento.codice_unita = "01002";
            e.movimento.soggetto = TipoPagante_Proprietario;
            e.movimento.avere = 5;
            e.movimento.descrizione = "Riparazione";
            e.movimento.codice_fornitore = "00055";
            e.fornitore = QStringLiteral("00055");
            return zp::Registra(e).fatto;
        }
        default:
            return RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20250610"), QStringLiteral("00050"),
                                   Currency(1), QStringLiteral("Incasso rata"), TipoMovimento_Incasso) ==
                   EsitoIncasso::Fatto;
        }
    }

    // What is wrong with the next period against the period in use: empty
    // when its counter "conto" is not behind any code it holds and each
    // record it holds is the period's under that key, balances at zero.
    static std::string Difetti()
    {
        std::ostringstream d;
        const auto contatori = LeggiApertura<DatiProgressivo>("pr", "02");
        if (!contatori.count("conto"))
            return "no counter \"conto\"";
        const int32_t conto = contatori.at("conto").valore - 100;
        auto oltre = [&](const char* archivio, const std::string& chiave) {
            if (QString::fromStdString(chiave).toInt() > conto)
                d << archivio << " " << chiave << " beyond the counter carried (" << conto << "); ";
        };
        const auto conti = LeggiApertura<DatiContoCorrente>("cc", "01");
        for (const auto& [chiave, r] : LeggiApertura<DatiContoCorrente>("cc", "02")) {
            oltre("account", chiave);
            const auto c = conti.find(chiave);
            if (c == conti.end() || c->second.descrizione != r.descrizione || r.saldo_movimenti != 0 ||
                r.saldo_precedente != 0)
                d << "account " << chiave << " unlike the period's; ";
        }
        const auto fornitori = LeggiApertura<DatiFornitore>("ff", "01");
        for (const auto& [chiave, r] : LeggiApertura<DatiFornitore>("ff", "02")) {
            oltre("supplier", chiave);
            const auto f = fornitori.find(chiave);
            if (f == fornitori.end() || f->second.nominativo != r.nominativo || r.saldo != 0 ||
                r.aumento_saldo != 0)
                d << "supplier " << chiave << " unlike the period's; ";
        }
        const auto persone = LeggiApertura<DatiNominativo>("pp", "01");
        for (const auto& [chiave, r] : LeggiApertura<DatiNominativo>("pp", "02")) {
            oltre("person", chiave);
            const auto p = persone.find(chiave);
            if (p == persone.end() || p->second.nominativo != r.nominativo)
                d << "person " << chiave << " unlike the period's; ";
        }
        const auto fondi = LeggiApertura<DatiFondo>("fon", "02");
        if (fondi.size() != 1 || !fondi.count("Fondo lavori") || fondi.at("Fondo lavori").saldo_movimenti != 0)
            d << "funds unlike the period's; ";
        const auto unita = LeggiApertura<DatiUnita>("edi", "02");
        if (unita.size() != 2 || !unita.count("01001") || !unita.count("01002") ||
            unita.at("01001").codice_proprietario != "00051" || unita.at("01002").codice_proprietario != "00052" ||
            unita.at("01002").individuali_proprietario != 0)
            d << "units unlike the period's; ";
        return d.str();
    }
};

// Opened again and again while another workstation registers: each next
// period carries the books of one moment, and is whole.
TEST_F(AperturaDuranteRegistrazioni, EachNextPeriodCarriesTheBooksOfOneMoment)
{
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    PostazioneFiglia carico(3);
    carico.Avvia([](PostazioneFiglia& io) { Registrazioni(io); });
    // Its end is heard too when it fails before its word.
    ::close(carico.dal_figlio[1]);
    carico.dal_figlio[1] = -1;
    ASSERT_TRUE(carico.Ascolta()) << "the other workstation's first round failed: " << carico.Fine();
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    int contiRiportati = 0;
    for (int volta = 0; volta < kAperture; ++volta) {
        SCOPED_TRACE(volta);
        messaggi.azzera();
        ASSERT_TRUE(ApriGestione2026()) << messaggi.testi().join('\n').toStdString();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('\n').toStdString();
        EXPECT_TRUE(GestioneInPiedi(cartella_dati, codice_condominio, QStringLiteral("02")));
        EXPECT_EQ(Difetti(), "");
        contiRiportati += static_cast<int>(LeggiApertura<DatiContoCorrente>("cc", "02").size());
        for (const ArchivioApertura& a : ArchiviGestioneSuccessiva())
            ASSERT_EQ(vmx::VmxKill(
                          NomeArchivio(QLatin1String(a.breve), codice_condominio, QStringLiteral("02")).toStdString()),
                      0);
    }
    carico.Via();
    EXPECT_EQ(carico.Fine(), 0);
    // Every opening came after the other workstation's first round: each
    // carried its five accounts beside the account of the fixture.
    EXPECT_GE(contiRiportati, 6 * kAperture);
}

} // namespace
} // namespace zp::test

namespace zp::test {
namespace {

// Another workstation's command holds the period in use alone for longer
// than the opening waits (a consolidation reading it, a backup): the
// opening is refused in one box naming that command and where it runs, and
// nothing of the next period is made; once the hold is let go, it opens.
TEST_F(AperturaDuranteRegistrazioni, APeriodHeldAloneElsewhereIsToldAndNothingIsMade)
{
    ChiudiArchivio(arch_pr);
    arch_pr = 0;
    PostazioneFiglia altra(3);
    altra.Avvia([](PostazioneFiglia& io) -> int {
        vmx::TenutaGestioni tenuta;
        if (tenuta.Prendi({NomeArchivio(QStringLiteral("ges")).toStdString()}, "il consolidamento di prova") != 0)
            return 2;
        io.Dice();
        io.Aspetta();
        return 0;
    });
    ::close(altra.dal_figlio[1]);
    altra.dal_figlio[1] = -1;
    ASSERT_TRUE(altra.Ascolta()) << altra.Fine();
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
    messaggi.azzera();
    EXPECT_FALSE(ApriGestione2026());
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral("Impossibile eseguire ora l'apertura della gestione successiva: sulla "
                                         "postazione \"%1\" è in corso il consolidamento di prova. L'operazione non "
                                         "è stata eseguita: riprovare quando avrà terminato.")
                              .arg(QString::fromLocal8Bit(host))});
    EXPECT_EQ(QDir(cartella_dati).entryList({QStringLiteral("00102*"), QStringLiteral(".zpop-*")},
                                            QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList());
    altra.Via();
    EXPECT_EQ(altra.Fine(), 0);
    messaggi.azzera();
    EXPECT_TRUE(ApriGestione2026()) << messaggi.testi().join('\n').toStdString();
    EXPECT_TRUE(GestioneInPiedi(cartella_dati, codice_condominio, QStringLiteral("02")));
}

} // namespace
} // namespace zp::test
