// Every engine that writes under a supplier, a person, an account or a fund,
// on one workstation, while another deletes that supplier, person, account
// or fund: the first is halted at each of its syncs in turn (and, before
// them all, the deletion comes first) while the second deletes, then let
// go. Either the deletion is refused (the registration's rows name him) and
// the registration is made, or the registration writes nothing at all and
// says once, in words naming it by the name its window shows, that it was
// deleted meanwhile on another workstation, whether the deletion came
// before the registration first read it or after (the manual dues answer
// it, for their windows to say it in words of their own). No row is ever
// left under a code that names nobody.
#include "dues/Incassi.h"
#include "dues/REGINC.h"
#include "dues/REGINC2.h"
#include "dues/REGINC3.h"
#include "expenses/Addebiti.h"
#include "expenses/Registrazione.h"
#include "storage/records/DatiRitenuta.h"
#include "storage/records/DatiRitenutaCU.h"
#include "support/AltraPostazione.h"
#include "support/ClicFinestra.h"
#include "support/PostazioneFiglia.h"
#include "support/ScritturaDuranteComando.h"
#include "support/SpeseDiProva.h"
#include "support/Tastiera.h"
#include "suppliers/Fornitori.h"
#include "suppliers/PagamentiFornitori.h"
#include "suppliers/REGPAG.h"
#include "suppliers/REGPAG2.h"
#include "treasury/Tesoreria.h"
#include "units/ANNPROP.h"
#include "units/Successione.h"
#include "water/FixtureAcqua.h"
#include "water/REGCONT.h"
#include "water/RegistrazioneAcqua.h"
#include "water/UnitaAcqua.h"
#include "withholding/REGRA.h"
#include "withholding/REGRAK.h"
#include "withholding/Ritenute.h"

#include <QFile>

#include <csignal>
#include <functional>
#include <map>

namespace zp::test {
namespace {

// What the other workstation deletes.
enum class Intestatario { Fornitore, Nominativo, Conto, Fondo };

// The exit statuses of the two workstations.
constexpr int kScomparsoFatto = 0, kScomparsoRifiutato = 1, kScomparsoFallito = 2;

// What is said of it: named by its name.
QString TestoScomparso(Intestatario chi)
{
    // The texts stand in the order of Intestatario's values, because the value itself is the index
    // used below. A new kind of holder needs its text at the same position. The quoted names are
    // the ones Ricomincia registers, and the comparison with what was said is exact, down to the
    // accents.
    const char* testi[] = {"Il fornitore \"Nuovo Fornitore\"", "Il nominativo \"Nuovo Nominativo\"",
                           "Il conto corrente \"Conto Nuovo\"", "Il fondo \"Fondo vuoto\""};
    return QString::fromUtf8(testi[static_cast<int>(chi)]) +
           QStringLiteral(" non risulta più registrato: nel frattempo è stato cancellato da un'altra postazione, "
                          "oppure gli archivi della gestione sono stati sostituiti (ad esempio con il ripristino di "
                          "un backup). Nulla è stato registrato.");
}

// Ricomincia lays down the same starting data before a run, AvviaRegistrazione makes the
// registration in a child process and Detti brings back what it said. RigheSotto, Registrato and
// Libri then read the archives from the test's own process, so the verdict rests on what was
// stored and not on what the engine answered.
class IntestatariScomparsi : public FixtureAcqua {
protected:
    // The period as every case begins: besides FixtureSpese's, a supplier,
    // a person, an account and a fund that nothing names yet, an item of
    // supplier 00007 to pay, a due of Rossi Mario to receive, an instalment
    // of Verdi Luca to pass on, and the condominium's withholdings.
    void Ricomincia()
    {
        // The test closes arch_pr and sets it to 0 before it starts the children, so a handle may
        // or may not be open here. Without the check, a second round would close handle 0, or
        // leave the old archive open while SetUp empties it.
        if (arch_pr != 0) ChiudiArchivio(arch_pr);
        arch_pr = 0;
        SetUp(); // every archive emptied again
        // Libri and RigheSotto scan these two archives whatever the case under test, so they have
        // to exist even when no withholding is registered.
        for (const char* b : {"mra", "Kra"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
        // These codes and the fund's name are repeated as literals in RigheSotto, Registrato,
        // Cancella and the table of cases. Changing one here without the others would make a
        // deletion miss its target.
        Fornitore("00052", "Nuovo Fornitore");
        Persona("00009", "Nuovo Nominativo");
        Conto("00003", "Conto Nuovo");
        Fondo("Fondo vuoto");
        DatiScadenzaFornitore fattura;
        fattura.data = "20240301";
        fattura.codice_fornitore = "00007";
        // The code followed by the date: "00007" and "20240301" give "0000720240301". It has to
        // agree with the two fields set above.
        fattura.fornitore_data = "0000720240301";
        fattura.descrizione = "Riparazione tubo";
        fattura.importo_dovuto = 50;
        fattura.tipo = TipoScadenzaFornitore_Fattura;
        Metti("sf", QStringLiteral("00000001"), fattura);
        // The row above was stored under a key written by hand, so the counter is brought level
        // with it. The next number taken is then 2; with the counter at 0 it would be 1, a key
        // already in use.
        ImpostaContatore(arch_pr, QStringLiteral("sf"), 1);
        // The first due belongs to person 00001 in unit 01001 and is what the receipts collect.
        // The second belongs to 00003 in unit 01002 and is the instalment passed on to the
        // successor. The counter is set to 2 to match.
        Metti("sd", QStringLiteral("00000001"), Rata("00001", "01001", 100));
        Metti("sd", QStringLiteral("00000002"), Rata("00003", "01002", 80));
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 2);
        ImpostaContatore(arch_pr, QStringLiteral("mra"), 0);
    }
    static DatiScadenza Rata(const char* persona, const char* unita, double importo)
    {
        // The two combined fields are built from r.data, so the date must be set before them:
        // person "00001" gives "0000120240401" and unit "01001" gives "0100120240401".
        DatiScadenza r;
        r.data = r.data_scadenza = "20240401";
        r.codice_nominativo = persona;
        r.nominativo_data = std::string(persona) + r.data;
        r.codice_unita = unita;
        r.unita_data = std::string(unita) + r.data;
        r.descrizione = "Rata 1";
        r.tipo = TipoScadenza_RataPreventivo;
        r.soggetto = TipoPagante_Proprietario;
        r.addebito = importo;
        return r;
    }

    // The rows that name the code of what is deleted.
    static int RigheSotto(Intestatario chi)
    {
        // Each comparison adds 1 when it holds, so the result is the number of matching rows over
        // the archives scanned. The cases write to different archives, and a kind of holder is
        // searched in those where its code can end up. A new case that writes elsewhere needs its
        // archive added here.
        int n = 0;
        switch (chi) {
        case Intestatario::Fornitore:
            for (const auto& [k, r] : Tutti<DatiScadenzaFornitore>("sf")) n += r.codice_fornitore == "00052";
            for (const auto& [k, r] : Tutti<DatiMovimento>("mc")) n += r.codice_fornitore == "00052";
            for (const auto& [k, r] : Tutti<DatiRitenuta>("mra")) n += r.codice_fornitore == "00052";
            for (const auto& [k, r] : Tutti<DatiRitenutaCU>("Kra")) n += r.codice_fornitore == "00052";
            break;
        case Intestatario::Nominativo:
            for (const auto& [k, r] : Tutti<DatiScadenza>("sd")) n += r.codice_nominativo == "00009";
            for (const auto& [k, r] : Tutti<DatiMovimento>("mc")) n += r.codice_nominativo == "00009";
            // A succession puts the person's code in the unit itself as the new owner, and neither
            // of the two scans above would find it there.
            for (const auto& [k, u] : Tutti<DatiUnita>("edi")) n += u.codice_nuovo_proprietario == "00009";
            break;
        case Intestatario::Conto:
            for (const auto& [k, r] : Tutti<DatiMovimentoConto>("mcc")) n += r.codice_conto == "00003";
            break;
        case Intestatario::Fondo:
            // A fund has no separate code: its name is its key, and the movements are matched by
            // that name.
            for (const auto& [k, r] : Tutti<DatiMovimentoFondo>("mfo")) n += r.descrizione_fondo == "Fondo vuoto";
            break;
        }
        return n;
    }
    // Whether it is still registered.
    static bool Registrato(Intestatario chi)
    {
        // The master record is read directly by its key, which tells a real deletion from one that
        // merely answered that it was done.
        switch (chi) {
        case Intestatario::Fornitore: {
            DatiFornitore f;
            return Prendi("ff", QStringLiteral("00052"), f);
        }
        case Intestatario::Nominativo: {
            DatiNominativo p;
            return Prendi("pp", QStringLiteral("00009"), p);
        }
        case Intestatario::Conto: {
            DatiContoCorrente c;
            return Prendi("cc", QStringLiteral("00003"), c);
        }
        case Intestatario::Fondo: {
            DatiFondo f;
            return Prendi("fon", QStringLiteral("Fondo vuoto"), f);
        }
        }
        return false;
    }
    // The deletion, as the other workstation's window runs it.
    static int Cancella(Intestatario chi)
    {
        // The engines answer with enums of their own, and a child process can hand back just an
        // exit status, so they are reduced to three values. Refused means that the holder is in
        // use; whatever is not listed becomes kScomparsoFallito, which the tests do not accept as
        // a result.
        switch (chi) {
        case Intestatario::Fornitore:
            switch (CancellaFornitore(QStringLiteral("00052"))) {
            case EsitoCancellazioneFornitore::Cancellato: return kScomparsoFatto;
            case EsitoCancellazioneFornitore::Movimentato: return kScomparsoRifiutato;
            default: return kScomparsoFallito;
            }
        case Intestatario::Nominativo:
            switch (Elimina_nominativo(QStringLiteral("00009"))) {
            case UsoNominativo::Libero: return kScomparsoFatto;
            case UsoNominativo::InUso: return kScomparsoRifiutato;
            default: return kScomparsoFallito;
            }
        case Intestatario::Conto:
            switch (CancellaConto(QStringLiteral("00003"))) {
            case EsitoConto::Fatto: return kScomparsoFatto;
            case EsitoConto::Movimentato:
            // A balance is a refusal just as a movement is. After a registered movement of 50 on
            // "Conto Nuovo" the account has both a row and a balance, and the test must not depend
            // on which of the two the engine checks first.
            case EsitoConto::ConSaldo: return kScomparsoRifiutato;
            default: return kScomparsoFallito;
            }
        case Intestatario::Fondo:
            switch (CancellaFondo(QStringLiteral("Fondo vuoto"))) {
            case EsitoFondo::Fatto: return kScomparsoFatto;
            case EsitoFondo::Movimentato:
            case EsitoFondo::ConSaldo: return kScomparsoRifiutato;
            default: return kScomparsoFallito;
            }
        }
        return kScomparsoFallito;
    }
    // Every row and balance a registration could touch, to see that a
    // refused one wrote nothing.
    static std::string Libri()
    {
        // The state is put into one string so that two moments can be compared with a single
        // equality, and a failure prints both. The counters are left out on purpose: they are
        // compared separately, through Contatori.
        std::string s = "mc=" + std::to_string(Tutti<DatiMovimento>("mc").size()) +
                        " sf=" + std::to_string(Tutti<DatiScadenzaFornitore>("sf").size()) +
                        " sd=" + std::to_string(Tutti<DatiScadenza>("sd").size()) +
                        " mca=" + std::to_string(Tutti<DatiMovimentoCassa>("mca").size()) +
                        " mcc=" + std::to_string(Tutti<DatiMovimentoConto>("mcc").size()) +
                        " mfo=" + std::to_string(Tutti<DatiMovimentoFondo>("mfo").size()) +
                        " mra=" + std::to_string(Tutti<DatiRitenuta>("mra").size()) +
                        " Kra=" + std::to_string(Tutti<DatiRitenutaCU>("Kra").size()) + " ";
        // The counts alone would miss a row rewritten in place. If due 00000002 passed from person
        // 00003 to 00009, "sd" could still hold two rows, but this list of codes would change.
        for (const auto& [k, r] : Tutti<DatiScadenza>("sd")) s += r.codice_nominativo + " ";
        DatiUnita u;
        // Unit 01002 is the one used by the succession case, whose trace is a field of the unit
        // and not a new row. A succession tried on another unit would not show in this snapshot.
        Prendi("edi", QStringLiteral("01002"), u);
        s += "cassa=" + std::to_string(SaldoCassa()) + " banca=" + std::to_string(SaldoConto("00001")) +
             " nuovo=" + std::to_string(SaldoConto("00003")) + " riserva=" + std::to_string(SaldoFondo()) +
             " subentro=" + u.codice_nuovo_proprietario;
        return s;
    }

    // The counters a registration may move.
    static std::string Contatori()
    {
        // Numbers are committed as soon as they are taken, even inside a group, so abandoning the
        // group does not give them back. A registration could therefore leave Libri unchanged and
        // still have moved a counter; this string is what shows it.
        std::string s;
        for (const char* c : {"mc", "sf", "sd", "mca", "mcc", "mfo", "mra"})
            s += std::string(c) + "=" + std::to_string(Contatore(c)) + " ";
        return s;
    }

    // The child process shares no memory with the test, so its messages travel through this file
    // in the test's temporary folder.
    QString FileDetti() const { return QString::fromStdString(dir.path()) + QStringLiteral("detti.txt"); }

    // Runs `registra` as a workstation of its own, halted at its `sync`-th
    // sync (0: not halted); what it said is written to FileDetti.
    void AvviaRegistrazione(PostazioneFiglia& a, const std::function<bool()>& registra, int sync)
    {
        // The path is worked out before the start and captured by value, as the engine's function
        // is, so the child depends on no local of this method.
        const QString file = FileDetti();
        a.Avvia(
            [registra, file](PostazioneFiglia&) {
                // The child opens the counters archive by itself, because the test closed its own
                // handle before the start. A failure here gets its own status: answered as a
                // refusal, it would look like a registration correctly stopped.
                if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0) return kScomparsoFallito;
                // The recorder must exist before the registration runs, since it hears what is
                // said while it is alive.
                MessaggiRegistrati detti;
                const bool fatto = registra();
                QFile f(file);
                if (!f.open(QIODevice::WriteOnly)) return kScomparsoFallito;
                // One message per line, and an empty file when nothing was said. A message
                // containing a line break would come back from Detti as two. The file is closed
                // when the function returns, before the test reads it.
                f.write(detti.testi().join(QLatin1Char('\n')).toUtf8());
                return fatto ? kScomparsoFatto : kScomparsoRifiutato;
            },
            sync);
    }
    QStringList Detti() const
    {
        QFile f(FileDetti());
        // A missing file gives a list that equals neither the expected message nor the empty list,
        // so a child that died before writing cannot pass for one that stayed silent.
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(nothing heard)")};
        const QString t = QString::fromUtf8(f.readAll());
        f.close();
        // Removed once read, so that the next round cannot take this round's messages for its own.
        f.remove();
        // Splitting an empty text would give a list with one empty string, which would count as a
        // message; silence has to come back as an empty list.
        return t.isEmpty() ? QStringList{} : t.split(QLatin1Char('\n'));
    }
};

// The function builds its data at the moment it is called and captures nothing, so the same case
// can run many times, in a child process or in the test's own.
struct CasoScomparso {
    const char* nome;
    Intestatario chi;
    std::function<bool()> registra; // true when it registered
    // Whether the engine says it is gone (false: it answers so, and its
    // window says it in words of its own).
    bool dice = true;
};

// An empty argument leaves that part out, so a case ties the expense to a single holder. With just
// "00003" as the account the expense has no supplier and is paid from "Conto Nuovo"; with just the
// fund it becomes a fund use and stays unpaid.
Registrazione SpesaScomparsa(const QString& fornitore, const QString& conto, const QString& fondo)
{
    Registrazione r = SpesaTabellareDiProva(QStringLiteral("Pulizia marzo"));
    r.fornitore = fornitore;
    // The name goes along with the code because the message must use it, and after the deletion it
    // can no longer be read from the archive.
    if (!fornitore.isEmpty()) r.nome_fornitore = QStringLiteral("Nuovo Fornitore");
    r.movimento.codice_fornitore = fornitore.toStdString();
    if (!conto.isEmpty()) {
        r.movimento.pagata = 1;
        r.pagata = true;
        r.conto = conto;
        r.nome_conto = QStringLiteral("Conto Nuovo");
        r.descrizione_conto = QStringLiteral("Pagamento pulizie");
    }
    if (!fondo.isEmpty()) {
        r.movimento.tipo = TipoMovimento_UtilizzoFondo;
        r.fondo = fondo;
    }
    return r;
}

// The name a window shows with a person's code: that of the person
// deleted, "00009" (the others' names are never said).
QString NomePersona(const QString& codice)
{
    // The empty name is a check too: a message built on one of the other persons would not contain
    // "Nuovo Nominativo" and would fail the comparison.
    return codice == QLatin1String("00009") ? QStringLiteral("Nuovo Nominativo") : QString();
}

// The charge is 100, shared 60 to the owner and 40 to the tenant. The type is a parameter because
// the collective case sends the same kind of charge through RegistraInsieme.
Registrazione AddebitoScomparso(const char* unita, const char* proprietario, const char* inquilino,
                                int16_t tipo = TipoMovimento_SpesaIndividuale)
{
    DatiIndividuale d;
    d.data = QStringLiteral("20240310");
    d.voce = QStringLiteral("Riparazione citofono");
    d.descrizione = QStringLiteral("Citofono");
    d.codice_unita = QLatin1String(unita);
    d.proprietario = QLatin1String(proprietario);
    d.inquilino = QLatin1String(inquilino);
    d.nome_proprietario = NomePersona(d.proprietario);
    d.nome_inquilino = NomePersona(d.inquilino);
    d.importo = Currency(100);
    d.percentuale_proprietario = 60;
    d.percentuale_inquilino = 40;
    return RegistrazioneIndividuale(d, tipo);
}

// The payer is a person's five-digit code with one more digit after it: "000091" stands for person
// 00009. The supplier, the payer and the account can be chosen separately, so each of the three
// water cases puts just one deletable holder in the bill.
bool BollettaScomparsa(const char* fornitore, const char* pagante, bool da_conto)
{
    RegistrazioneAcqua r;
    r.data = QStringLiteral("20240310");
    r.voce = QStringLiteral("Acqua");
    r.descrizione = QStringLiteral("Acqua primo trimestre");
    r.fornitore = QLatin1String(fornitore);
    r.nome_fornitore = r.fornitore == QLatin1String("00052") ? QStringLiteral("Nuovo Fornitore")
                                                             : QStringLiteral("Idraulica Rossi");
    r.pagamento = da_conto ? PagamentoAcqua_Conto : PagamentoAcqua_Contanti;
    r.descrizione_pagamento = QStringLiteral("Pagamento acqua");
    if (da_conto) {
        r.conto = QStringLiteral("00003");
        r.nome_conto = QStringLiteral("Conto Nuovo");
    }
    // The second row names person 00003, who is not deleted. When the first payer or the supplier
    // is gone, this row must not be written either, although it has nothing wrong in itself.
    r.righe = {{QStringLiteral("01001"), QLatin1String(pagante), Currency(135), Currency(30), QString(),
                NomePersona(CodicePagante(QLatin1String(pagante)))},
               {QStringLiteral("01002"), QStringLiteral("000031"), Currency(12), Currency(10)}};
    return RegistraBollettaAcqua(r).fatto;
}

// Both the account and the fund are filled in, and `fonte` decides which one pays. The supplier is
// 00007, who stays registered, so what can disappear is the source of the money.
bool PagamentoScomparso(FontePagamento fonte, bool acconto)
{
    DatiPagamento p;
    p.fornitore = QStringLiteral("00007");
    p.nome_fornitore = QStringLiteral("Idraulica Rossi");
    p.nome_conto = QStringLiteral("Conto Nuovo");
    p.data = QStringLiteral("20240310");
    p.descrizione = QStringLiteral("Pagamento Idraulica Rossi");
    p.fonte = fonte;
    p.conto = QStringLiteral("00003");
    p.fondo = QStringLiteral("Fondo vuoto");
    // This is the item as a window would have listed it: key and amount must match the invoice
    // stored by Ricomincia, 00000001 for 50. On account 20 of the 50 are paid, otherwise the whole
    // item.
    const PartitaVista partita{QStringLiteral("00000001"), Currency(50), std::nullopt};
    return (acconto ? PagaAcconto(p, partita, Currency(20)) : PagaScadenze(p, {partita})).fatto;
}

// Both engine tests go through this table. A new case needs its holder and its data in Ricomincia,
// its rows counted by RigheSotto and what it changes visible in Libri; otherwise the checks would
// pass without looking at it.
const CasoScomparso kCasiScomparsi[] = {
    {"water bill, supplier", Intestatario::Fornitore, [] { return BollettaScomparsa("00052", "000022", false); }},
    {"water bill, person", Intestatario::Nominativo, [] { return BollettaScomparsa("00007", "000091", false); }},
    {"water bill, account", Intestatario::Conto, [] { return BollettaScomparsa("00007", "000022", true); }},
    {"expense, supplier", Intestatario::Fornitore,
     [] { return Registra(SpesaScomparsa(QStringLiteral("00052"), QString(), QString())).fatto; }},
    {"expense, account", Intestatario::Conto,
     [] { return Registra(SpesaScomparsa(QString(), QStringLiteral("00003"), QString())).fatto; }},
    {"fund use, fund", Intestatario::Fondo,
     [] { return Registra(SpesaScomparsa(QString(), QString(), QStringLiteral("Fondo vuoto"))).fatto; }},
    {"individual expense, person", Intestatario::Nominativo,
     [] { return Registra(AddebitoScomparso("01001", "00009", "00002")).fatto; }},
    {"collective individual expense, person", Intestatario::Nominativo,
     [] {
         // The first charge names a person who is still there and the second the one deleted. The
         // set must fail as a whole: the first charge left in the archives would change Libri.
         return RegistraInsieme({AddebitoScomparso("01002", "00003", "", TipoMovimento_SpesaIndividualeCollettiva),
                                 AddebitoScomparso("01001", "00009", "00002",
                                                   TipoMovimento_SpesaIndividualeCollettiva)})
             .fatto;
     }},
    {"withholding, supplier", Intestatario::Fornitore,
     [] {
         // The figures agree with each other, 20 percent of 1000 being 200, so a refusal can be
         // put down to the supplier and not to the amounts.
         DatiRitenuta r;
         r.data = "20240310";
         r.codice_fornitore = "00052";
         r.imponibile = 1000;
         r.aliquota = 20;
         r.ritenuta = 200;
         return RegistraRitenuta(r, QStringLiteral("Nuovo Fornitore")).esito == EsitoRitenuta::Registrata;
     }},
    {"withholding of the current procedure, supplier", Intestatario::Fornitore,
     [] {
         DatiRitenutaCU r;
         r.data = "20240310";
         r.codice_fornitore = "00052";
         r.lordo = r.imponibile = 1000;
         r.ritenuta = 200;
         return RegistraRitenutaCU(r, QStringLiteral("Nuovo Fornitore")).esito == EsitoRitenuta::Registrata;
     }},
    {"account movement, account", Intestatario::Conto,
     [] {
         return RegistraMovimentoConto(QStringLiteral("00003"), QStringLiteral("20240310"), QStringLiteral("Versamento"),
                                       Currency(50), Currency(), nullptr, 0, nullptr,
                                       QStringLiteral("Conto Nuovo")) == EsitoMovimento::Fatto;
     }},
    {"fund movement, fund", Intestatario::Fondo,
     [] {
         // No separate name is passed, unlike the account movement above: the fund's key is
         // already the name to be said.
         return RegistraMovimentoFondo(QStringLiteral("Fondo vuoto"), QStringLiteral("20240310"),
                                       QStringLiteral("Accantonamento"), Currency(50), Currency()) ==
                EsitoMovimento::Fatto;
     }},
    {"payment in full, account", Intestatario::Conto, [] { return PagamentoScomparso(FontePagamento::Conto, false); }},
    {"payment in full, fund", Intestatario::Fondo, [] { return PagamentoScomparso(FontePagamento::Fondo, false); }},
    {"payment on account, account", Intestatario::Conto,
     [] { return PagamentoScomparso(FontePagamento::Conto, true); }},
    {"payment on account, fund", Intestatario::Fondo, [] { return PagamentoScomparso(FontePagamento::Fondo, true); }},
    {"receipt, account", Intestatario::Conto,
     [] {
         return RegistraIncasso(QStringLiteral("00000001"), QStringLiteral("20240410"), QStringLiteral("00003"),
                                Currency(), QStringLiteral("Incasso Rossi Mario"), TipoMovimento_Incasso, nullptr,
                                nullptr, {QStringLiteral("Rossi Mario"), QStringLiteral("Conto Nuovo")}) ==
                EsitoIncasso::Fatto;
     }},
    {"instalments passed on to a successor, person", Intestatario::Nominativo,
     [] {
         // One instalment is handed over and the answer lists those that passed, so a size of 1
         // means done and an empty answer means refused.
         return Trasferisci_rate({QStringLiteral("00000002")}, QStringLiteral("00009"), LatoSubentro::Proprietario,
                                 QStringLiteral("Nuovo Nominativo"))
                    .size() == 1;
     }},
    {"manual due, person", Intestatario::Nominativo,
     [] {
         return RegistraScadenzaManuale(QStringLiteral("20240310"), QStringLiteral("00009"), QStringLiteral("01001"),
                                        QStringLiteral("Spese legali"), TipoScadenza_Manuale,
                                        TipoPagante_Proprietario, Currency(40)) == EsitoScadenzaManuale::Fatto;
     },
     false},
    {"supplier's manual due date, supplier", Intestatario::Fornitore,
     [] {
         // Same function name as the case above but a different overload: here the supplier's code
         // comes first and the date second, and the outcome is of another type.
         return RegistraScadenzaManuale(QStringLiteral("00052"), QStringLiteral("20240310"),
                                        QStringLiteral("Acconto lavori"), Currency(40)) == EsitoNuovaScadenza::Registrata;
     },
     false},
    {"succession in a unit, person", Intestatario::Nominativo,
     [] {
         // An empty optional is the refusal. The unit is the one whose new owner Libri and
         // RigheSotto look at.
         return Registra_subentro(QStringLiteral("01002"), QStringLiteral("00009"), QStringLiteral("20240401"),
                                  LatoSubentro::Proprietario, QStringLiteral("Nuovo Nominativo"))
             .has_value();
     }},
};

// Round 0 deletes before the registration starts; round n halts the registration at its n-th sync
// and deletes there. Which side wins is not laid down for a given sync: the test accepts either
// outcome, provided that the two processes and the archives agree on it.
TEST_F(IntestatariScomparsi, NoRowIsLeftUnderASupplierPersonAccountOrFundDeletedMeanwhile)
{
    for (const CasoScomparso& c : kCasiScomparsi) {
        SCOPED_TRACE(c.nome);
        int cancellati = 0, registrati = 0;
        // There is no upper limit, because the number of syncs differs from engine to engine. The
        // loop ends at the first round in which the registration finishes before reaching the
        // halt.
        for (int sync = 0;; ++sync) {
            SCOPED_TRACE("sync " + std::to_string(sync));
            // A failed ASSERT inside Ricomincia leaves just that function; this wrapper makes it
            // stop the test as well, instead of going on with half-built data.
            ASSERT_NO_FATAL_FAILURE(Ricomincia());
            const std::string prima = Libri();
            // Closed before a child is started, so that the child works on a handle it opened
            // itself. The handle is opened again below, before Libri or RigheSotto are read.
            ChiudiArchivio(arch_pr);
            arch_pr = 0;
            PostazioneFiglia registrazione(kScomparsoFallito);
            int esito_cancellazione = kScomparsoFallito;
            if (sync == 0) {
                // The deletion first: the registration begins after it.
                PostazioneFiglia cancellazione(kScomparsoFallito);
                cancellazione.Avvia([&c](PostazioneFiglia&) {
                    // Whatever the deletion says is caught in its own process and dropped; the
                    // messages under test are the registration's.
                    MessaggiRegistrati m;
                    return Cancella(c.chi);
                });
                // Waiting for the end here is what puts the deletion first: the registration
                // starts when the supplier, person, account or fund is already gone.
                esito_cancellazione = cancellazione.Fine();
                AvviaRegistrazione(registrazione, c.registra, 0);
            } else {
                AvviaRegistrazione(registrazione, c.registra, sync);
                // This last run is not checked: it was never halted, so no deletion took place.
                // arch_pr is still 0, and the next call of Ricomincia takes that into account.
                if (!registrazione.Fermo()) break; // it ended before this sync
                // Halted: the other workstation deletes, or waits for what
                // the registration holds; then the registration goes on.
                PostazioneFiglia cancellazione(kScomparsoFallito);
                cancellazione.Avvia([&c](PostazioneFiglia&) {
                    MessaggiRegistrati m;
                    return Cancella(c.chi);
                });
                // Waiting for the deletion's end alone could hang for ever: the halted
                // registration may hold the archives it needs, and will not release them until it
                // is let go.
                cancellazione.AttendeOFinisce();
                ::kill(registrazione.pid, SIGCONT);
                const int esito = registrazione.Fine();
                esito_cancellazione = cancellazione.Fine();
                ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
                const QStringList detti = Detti();
                ASSERT_NE(esito, kScomparsoFallito) << detti.join(u'|').toStdString();
                ASSERT_NE(esito_cancellazione, kScomparsoFallito);
                // A registration that was made requires four things to agree: the deletion was
                // refused, the holder is still there, rows name it, and nothing was said.
                if (esito == kScomparsoFatto) {
                    ++registrati;
                    EXPECT_EQ(esito_cancellazione, kScomparsoRifiutato);
                    EXPECT_TRUE(Registrato(c.chi));
                    EXPECT_GT(RigheSotto(c.chi), 0);
                    EXPECT_TRUE(detti.isEmpty()) << detti.join(u'|').toStdString();
                } else {
                    ++cancellati;
                    EXPECT_EQ(esito_cancellazione, kScomparsoFatto);
                    EXPECT_FALSE(Registrato(c.chi));
                    EXPECT_EQ(Libri(), prima) << "a registration refused wrote something";
                    EXPECT_EQ(detti, c.dice ? QStringList{TestoScomparso(c.chi)} : QStringList{});
                }
                // The checks after this branch belong to round 0, where the deletion is certain to
                // have won.
                continue;
            }
            // Round 0 has one permitted outcome, so it is asserted outright, with no branch on who
            // came first.
            const int esito = registrazione.Fine();
            ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
            ++cancellati;
            EXPECT_EQ(esito_cancellazione, kScomparsoFatto);
            EXPECT_EQ(esito, kScomparsoRifiutato);
            EXPECT_EQ(Libri(), prima);
            EXPECT_EQ(RigheSotto(c.chi), 0);
            EXPECT_EQ(Detti(), c.dice ? QStringList{TestoScomparso(c.chi)} : QStringList{});
        }
        // Both outcomes were met: the deletion before the registration held
        // its archives, and after.
        EXPECT_GT(cancellati, 0);
        // Round 0 alone already raises the other count, so this is the stricter check. An engine
        // that always refused, because of wrong test data for example, would satisfy the rounds
        // above whenever its case expects no message; here it fails.
        EXPECT_GT(registrati, 0);
    }
}

// The deletion made while the registration waits for the archives it holds
// (the other workstation's group confirmed meanwhile): the registration
// reads the code under its hold, writes nothing, names what is gone, once,
// and moves no counter, its numbers being taken only after that read.
TEST_F(IntestatariScomparsi, ACodeDeletedBeforeTheHoldIsReadAgainUnderIt)
{
    // Unlike the test before, the registration runs in this process, so arch_pr stays open and the
    // messages are read straight from the recorder, without the file.
    for (const CasoScomparso& c : kCasiScomparsi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(Ricomincia());
        const std::string prima = Libri();
        const std::string contatori = Contatori();
        MessaggiRegistrati detti;
        // It starts as true so that a registration that was never run fails the check below,
        // instead of passing for a refusal.
        bool fatto = true;
        EXPECT_EQ(ScritturaDuranteComando([&c] { return Cancella(c.chi) == kScomparsoFatto; },
                                          [&] { fatto = c.registra(); }),
                  0);
        EXPECT_FALSE(fatto);
        EXPECT_FALSE(Registrato(c.chi));
        EXPECT_EQ(Libri(), prima);
        // Libri cannot show this. A number taken before the code was read again would stay taken
        // after the refusal, leaving a gap in the numbering.
        EXPECT_EQ(Contatori(), contatori);
        EXPECT_EQ(detti.testi(), c.dice ? QStringList{TestoScomparso(c.chi)} : QStringList{})
            << detti.testi().join(u'|').toStdString();
    }
}

// A window filled as the user fills it, choosing what another workstation
// then deletes; its "&Registra" is returned.
struct FinestraScomparsa {
    const char* nome;
    Intestatario chi;
    // The function puts the window into the pointer it receives and returns a button that belongs
    // to that window, so the button is valid as long as the caller keeps the pointer.
    std::function<QAbstractButton*(std::unique_ptr<QWidget>&)> compila;
};

// A payment of supplier 00007's item from the account "Conto Nuovo" (on
// account: 20).
QAbstractButton* PagamentoDaContoNuovo(std::unique_ptr<QWidget>& f, bool acconto)
{
    // The cast gives both branches of the choice a common type, since the two windows are reached
    // through FinestraPagamento from here on. The pointer is handed to `f` at once, which owns the
    // window.
    FinestraPagamento* w = acconto ? static_cast<FinestraPagamento*>(new REGPAG2) : new REGPAG;
    f.reset(w);
    MostraPerClic(w);
    ScegliDallElenco(w->combo1, QStringLiteral("Idraulica Rossi"));
    // Supplier 00007 has the single invoice stored by Ricomincia, so row 0 is certainly that one.
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_EQ(w->List1->count(), 1);
    ClicRiga(w->List1, 0);
    // The cast back holds because `acconto` is also what decided that a REGPAG2 was created.
    if (acconto) ScriviNelCampo(static_cast<REGPAG2*>(w)->text2, QStringLiteral("20"));
    ScegliDallElenco(w->Combo4, QStringLiteral("Conto Nuovo"));
    ScriviNelCampo(w->text4, QStringLiteral("Pagamento idraulico"));
    return w->command1;
}

// A receipt window of one person's dues: Rossi Mario's due chosen, into
// the account "Conto Nuovo".
template <class W> W& IncassoSuContoNuovo(std::unique_ptr<QWidget>& f)
{
    // It works for window classes whose person, dues and account fields have these same member
    // names. The reference returned lives as long as `f` holds the window.
    auto* w = new W;
    f.reset(w);
    MostraPerClic(w);
    ScegliDallElenco(w->Combo1, QStringLiteral("Rossi Mario"));
    EXPECT_EQ(w->List1->count(), 1);
    ClicRiga(w->List1, 0);
    ScegliDallElenco(w->Combo4, QStringLiteral("Conto Nuovo"));
    return *w;
}

// Typed and left with Tab.
void ScriviEdEsci(QLineEdit* campo, const char* testo)
{
    // Focus is given first so that Tab really leaves this field: a window that works on a value
    // when its field is left would otherwise not take it up.
    campo->setFocus(Qt::OtherFocusReason);
    Riscrivi(campo, QString::fromLatin1(testo));
    QTest::keyClick(campo, Qt::Key_Tab);
}

// The windows of the payments, the receipts, the withholdings and the water
// bill: what the user chose (an account, a supplier) is deleted on another
// workstation before "&Registra". One box names it as the window showed it,
// nothing is written.
TEST_F(IntestatariScomparsi, EachWindowNamesWhatWasChosenAndDeletedMeanwhile)
{
    const FinestraScomparsa casi[] = {
        {"REGPAG", Intestatario::Conto, [](auto& f) { return PagamentoDaContoNuovo(f, false); }},
        {"REGPAG2", Intestatario::Conto, [](auto& f) { return PagamentoDaContoNuovo(f, true); }},
        {"REGINC", Intestatario::Conto,
         [](std::unique_ptr<QWidget>& f) -> QAbstractButton* {
             auto* w = new REGINC;
             f.reset(w);
             MostraPerClic(w);
             // This window is given the due's number instead of a choice from a list. The name in
             // Label3 confirms that 1 found due 00000001 of Rossi Mario before the account is
             // chosen.
             ScriviNelCampo(w->Text2, QStringLiteral("1"));
             QTest::keyClick(w->Text2, Qt::Key_Tab);
             EXPECT_EQ(w->Label3->text(), QStringLiteral("Rossi Mario"));
             ScegliDallElenco(w->Combo4, QStringLiteral("Conto Nuovo"));
             return w->Command1;
         }},
        {"REGINC2", Intestatario::Conto,
         [](std::unique_ptr<QWidget>& f) -> QAbstractButton* { return IncassoSuContoNuovo<REGINC2>(f).Command1; }},
        {"REGINC3", Intestatario::Conto,
         [](std::unique_ptr<QWidget>& f) -> QAbstractButton* {
             REGINC3& w = IncassoSuContoNuovo<REGINC3>(f);
             // An amount of 30 on a due of 100, so the receipt is a partial one.
             ScriviNelCampo(w.Text2, QStringLiteral("30"));
             ScriviNelCampo(w.text3, QStringLiteral("Acconto Rossi"));
             return w.Command1;
         }},
        {"REGRAK", Intestatario::Fornitore,
         [](std::unique_ptr<QWidget>& f) -> QAbstractButton* {
             auto* w = new REGRAK;
             f.reset(w);
             MostraPerClic(w);
             ScegliDallElenco(w->combo1, QStringLiteral("Nuovo Fornitore"));
             ScriviEdEsci(w->Text804, "1000");
             ScriviEdEsci(w->Text809, "200");
             return w->command1;
         }},
        {"REGRA", Intestatario::Fornitore,
         [](std::unique_ptr<QWidget>& f) -> QAbstractButton* {
             auto* w = new REGRA;
             f.reset(w);
             MostraPerClic(w);
             ScegliDallElenco(w->combo1, QStringLiteral("Nuovo Fornitore"));
             ScriviEdEsci(w->text2, "1000");
             return w->command1;
         }},
        {"REGCONT", Intestatario::Fornitore,
         [](std::unique_ptr<QWidget>& f) -> QAbstractButton* {
             // The previous reading is stored before the window is created, so that it is there
             // when the window loads its data. The 135 typed further down is above it, 15 units
             // more.
             LetturaPrecedente(QStringLiteral("01001"), 120);
             auto* w = new REGCONT;
             f.reset(w);
             MostraPerClic(w);
             ScegliDallElenco(w->findChild<QComboBox*>(QStringLiteral("combo1")), QStringLiteral("Acqua"));
             ScriviEdEsci(w->findChild<QLineEdit*>(QStringLiteral("text3")), "2");
             ScegliDallElenco(w->findChild<QComboBox*>(QStringLiteral("combo3")), QStringLiteral("Nuovo Fornitore"));
             DigitaInCella(w->TDBGrid1, 0, 7, QStringLiteral("135"));
             Digita(w->findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("Acqua marzo"));
             return w->findChild<QPushButton*>(QStringLiteral("command1"));
         }},
    };
    for (const FinestraScomparsa& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_NO_FATAL_FAILURE(Ricomincia());
        // Taken before the window is filled, so the final comparison also covers anything that
        // choosing and typing might have written. The reading stored for REGCONT does not disturb
        // it, since Libri does not look at readings.
        const std::string prima = Libri();
        std::unique_ptr<QWidget> finestra;
        MessaggiRegistrati messaggi;
        QAbstractButton* registra = c.compila(finestra);
        ASSERT_NE(registra, nullptr);
        // The window must have been silent while it was being filled; a message from that stage
        // would be mixed with the one expected from the click.
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        const Intestatario chi = c.chi;
        // The call returns the other workstation's status, so the deletion is finished before the
        // click. It must succeed, because at this point the choice exists in the open window and
        // in no stored row.
        EXPECT_EQ(AltraPostazione([chi] {
                      MessaggiRegistrati m;
                      return Cancella(chi);
                  }),
                  kScomparsoFatto);
        // The window still shows the name chosen earlier, so it is up to the registration to find
        // out that the holder no longer exists.
        Clicca(registra);
        EXPECT_EQ(messaggi.testi(), QStringList{TestoScomparso(c.chi)});
        EXPECT_FALSE(Registrato(c.chi));
        EXPECT_EQ(Libri(), prima);
    }
}

} // namespace
} // namespace zp::test
