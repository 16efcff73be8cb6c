// "Copia dati" and "Aggiorna" of the suppliers into every other condominium
// when another user has damaged an archive they read or write, or has put
// copies by hand beside the program's archives: every period gone into is
// looked at before the first write, so that one archive that cannot be read
// stops the command in one box (which file of which condominium and period,
// and what to do) with nothing written anywhere; and only the program's own
// archives of the periods the program made are written, a copy by hand
// never, nor is its owner ever asked to change its permissions.
#include "FixtureFornitori.h"

#include "suppliers/COPIAFF.h"
#include "platform/UccisioneOperazione.h"
#include "platform/vmx/VmxOperazione.h"
#include "support/ArchivioGuasto.h"
#include "support/CopiaCartella.h"
#include "support/ClicFinestra.h"
#include "support/LibriInteri.h"
#include "support/UtentiUfficio.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zp::test {
namespace {

constexpr uid_t kUtenteCCopia = 23044; // another user, outside the office's work

// Aurora (001, in use) with two suppliers; Betulla (002) with its periods
// 01 and 02, Dalia (004) with its period 01 holding "Idraulica" of its own.
class CopiaFornitoriArchivi : public FornitoriTest {
protected:
    void SetUp() override
    {
        FornitoriTest::SetUp();
        FornitoriDaCopiare();
        for (const auto& [codice, nome] : {std::pair{"002", "Condominio Betulla"}, {"004", "Condominio Dalia"}}) {
            DatiCondominio c;
            c.descrizione = nome;
            c.attivo = 1;
            ASSERT_EQ(Scrivi(arch_condo, QLatin1String(codice), c, 0), 0);
        }
        ASSERT_NO_FATAL_FAILURE(CreaGestione(QStringLiteral("002"), QStringLiteral("01"), "Anno 2023"));
        ASSERT_NO_FATAL_FAILURE(CreaGestione(QStringLiteral("002"), QStringLiteral("02"), "Anno 2024"));
        ASSERT_NO_FATAL_FAILURE(CreaGestione(QStringLiteral("004"), QStringLiteral("01"), "Anno 2024"));
        for (const auto& [c, g] : {std::pair{"002", "01"}, {"002", "02"}, {"004", "01"}})
            ASSERT_NO_FATAL_FAILURE(Metti(QLatin1String(c), QLatin1String(g), "cas", QStringLiteral("1"), DatiCassa{}));
        DatiFornitore d;
        d.nominativo = "Idraulica";
        d.indirizzo = "Vecchio";
        d.saldo = 7;
        ASSERT_NO_FATAL_FAILURE(Metti(QStringLiteral("004"), QStringLiteral("01"), "ff", QStringLiteral("00040"), d));
        messaggi.azzera();
    }

    template <class R>
    static void Metti(const QString& condominio, const QString& gestione, const char* breve, const QString& chiave,
                      const R& r)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve), condominio, gestione), h), 0);
        ASSERT_EQ(Scrivi(h, chiave, r, 0), 0);
        ChiudiArchivio(h);
    }

    // The suppliers of a period (name: address) and its counter "conto".
    static std::string Fornitori(const QString& condominio, const QString& gestione)
    {
        bool letto = true;
        std::string s;
        for (const auto& [k, f] : RecordLibri<DatiFornitore>(condominio, gestione, "ff", letto))
            s += k.toStdString() + " " + f.nominativo + ": " + f.indirizzo + "; ";
        const auto pr = RecordLibri<DatiProgressivo>(condominio, gestione, "pr", letto);
        const auto conto = pr.find(QStringLiteral("conto"));
        return s + "conto " + std::to_string(conto == pr.end() ? 0 : conto->second.valore) + (letto ? "" : " ?");
    }
    // The suppliers of a period by name (name: address), whatever their codes.
    static std::set<std::string> Nomi(const QString& condominio, const QString& gestione)
    {
        bool letto = true;
        std::set<std::string> s;
        for (const auto& [k, f] : RecordLibri<DatiFornitore>(condominio, gestione, "ff", letto))
            s.insert(f.nominativo + ": " + f.indirizzo);
        return s;
    }
    // What the command may write: every other period's suppliers and counter.
    static std::string Destinazioni()
    {
        return Fornitori(QStringLiteral("002"), QStringLiteral("01")) + " | " +
               Fornitori(QStringLiteral("002"), QStringLiteral("02")) + " | " +
               Fornitori(QStringLiteral("004"), QStringLiteral("01"));
    }

    // The command through the window: "Copia dati" clicked, "Aggiorna" by
    // its Alt letter, `intanto` done once the window is open; the log it
    // leaves.
    static QString Esegui(bool copia, const std::function<void()>& intanto = {})
    {
        COPIAFF w;
        MostraPerClic(&w);
        if (intanto)
            intanto();
        if (copia)
            Clicca(w.command1);
        else
            PremiScorciatoia(w.Command2);
        return w.Text3->toPlainText();
    }
    static QString Domanda(bool copia)
    {
        return copia ? QStringLiteral("Conferma l'operazione?")
                     : QStringLiteral("Conferma l'operazione di aggiornamento dati?");
    }
    static QString Esito(bool copia)
    {
        return copia ? QStringLiteral("La copia dei fornitori non è stata effettuata: nessun dato è stato modificato. ")
                     : QStringLiteral("L'aggiornamento dei fornitori non è stato effettuato: nessun dato è stato "
                                      "modificato. ");
    }
};

// Each form of damage of an archive the command reads (the current
// period's suppliers) or of any archive of a period it goes into (its
// suppliers and counters, which it writes, and the others of the period):
// one box after the question, nothing written in any period, the log
// empty; once the file is back the same command is carried out and the
// books of every period add up.
TEST_F(CopiaFornitoriArchivi, AnArchiveThatCannotBeReadStopsTheCommandBeforeItsFirstWrite)
{
    const struct {
        const char* condominio;
        const char* gestione;
        const char* breve;
        const char* dove; // as the message says it
    } archivi[] = {
        {"001", "01", "ff", "Nella gestione 01 del condominio Condominio Aurora (codice 001) "},
        {"002", "02", "ff", "Nella gestione 02 del condominio Condominio Betulla (codice 002) "},
        {"002", "02", "pr", "Nella gestione 02 del condominio Condominio Betulla (codice 002) "},
        {"002", "02", "mc", "Nella gestione 02 del condominio Condominio Betulla (codice 002) "},
        {"004", "01", "ff", "Nella gestione 01 del condominio Condominio Dalia (codice 004) "},
        {"004", "01", "sd", "Nella gestione 01 del condominio Condominio Dalia (codice 004) "},
        // The registry, kept open by the program.
        {"", "", "condo", "Nella cartella dei dati "},
    };
    for (const bool copia : {false, true}) {
        for (const FormaGuasto forma : {FormaGuasto::Troncato, FormaGuasto::Casuale, FormaGuasto::DatabaseVuoto,
                                        FormaGuasto::Sostituito}) {
            for (const auto& a : archivi) {
                SCOPED_TRACE(std::string(copia ? "copy, " : "update, ") + a.condominio + a.gestione + a.breve + ", " +
                             NomeFormaGuasto(forma));
                const QString archivio =
                    *a.condominio ? NomeArchivio(QLatin1String(a.breve), QLatin1String(a.condominio),
                                                 QLatin1String(a.gestione))
                                  : NomeArchivio(QLatin1String(a.breve));
                // Damaged while the window is open.
                ArchivioGuasto guasto;
                const std::string prima = Destinazioni();
                messaggi.azzera();
                EXPECT_EQ(Esegui(copia, [&] { guasto.Guasta(archivio, forma); }), QString());
                ASSERT_FALSE(HasFatalFailure());
                ASSERT_EQ(messaggi.conta(), 2) << messaggi.testi().join('|').toStdString();
                EXPECT_EQ(messaggi.messaggi()[0].testo, Domanda(copia));
                EXPECT_TRUE(messaggi.ultimo().testo.startsWith(Esito(copia) + QLatin1String(a.dove) +
                                                               QStringLiteral("il file \"") + guasto.Database() +
                                                               QLatin1Char('"')))
                    << messaggi.ultimo().testo.toStdString();
                EXPECT_TRUE(messaggi.ultimo().testo.endsWith(
                    QStringLiteral("con \"Ripristino archivi\" (menu Varie) e ripetere l'operazione.")));
                guasto.Rimetti();
                EXPECT_EQ(Destinazioni(), prima);

                messaggi.azzera();
                EXPECT_FALSE(Esegui(copia).isEmpty());
                EXPECT_EQ(messaggi.testi(), (QStringList{Domanda(copia), QStringLiteral("Operazione terminata")}));
                for (const auto& [c, g] : {std::pair{"002", "01"}, {"002", "02"}, {"004", "01"}})
                    EXPECT_EQ(LibriInteri(QLatin1String(c), QLatin1String(g)), "") << c << g;
            }
        }
    }
    EXPECT_EQ(Fornitori(QStringLiteral("002"), QStringLiteral("02")),
              "00051 Idraulica: Via Nuova 3; 00052 Vetreria: ; conto 52");
    EXPECT_EQ(Fornitori(QStringLiteral("004"), QStringLiteral("01")),
              "00040 Idraulica: Via Nuova 3; 00051 Vetreria: ; conto 51");
}

// A period of a condominium chosen that another user broke (an archive of
// it moved away) is never passed over in silence: the question, then one
// box naming the period, what is wrong with it and what to do, nothing
// written anywhere; once the archive is back the command is carried out.
TEST_F(CopiaFornitoriArchivi, ABrokenPeriodIsNamedAndNothingIsWritten)
{
    for (const bool copia : {false, true}) {
        SCOPED_TRACE(copia ? "copy" : "update");
        const std::string prima = Destinazioni();
        {
            ArchivioGuasto guasto;
            ASSERT_NO_FATAL_FAILURE(guasto.Guasta(
                NomeArchivio(QStringLiteral("mc"), QStringLiteral("002"), QStringLiteral("02")),
                FormaGuasto::ArchivioTolto));
            messaggi.azzera();
            EXPECT_EQ(Esegui(copia), QString());
            ASSERT_EQ(messaggi.conta(), 2) << messaggi.testi().join('|').toStdString();
            EXPECT_EQ(messaggi.messaggi()[0].testo, Domanda(copia));
            const QString detto = messaggi.ultimo().testo;
            EXPECT_TRUE(detto.startsWith(Esito(copia) +
                                         QStringLiteral("La gestione \"Anno 2024\" del condominio \"Condominio "
                                                        "Betulla\" (codice 002, gestione 02) non si può usare: manca il file "
                                                        "\"00202mc.ISM\" (archivio \"movimenti spese\")")))
                << detto.toStdString();
            EXPECT_TRUE(detto.contains(QStringLiteral("\"Ripristino archivi\" (menu Varie)"))) << detto.toStdString();
            EXPECT_TRUE(detto.contains(QStringLiteral("\"Cancellazione archivi\" (menu Varie)"))) << detto.toStdString();
            EXPECT_FALSE(messaggi.testi().contains(QStringLiteral("Operazione terminata")));
            EXPECT_EQ(Destinazioni(), prima);
        }
        messaggi.azzera();
        EXPECT_FALSE(Esegui(copia).isEmpty());
        EXPECT_EQ(messaggi.testi(), (QStringList{Domanda(copia), QStringLiteral("Operazione terminata")}));
        EXPECT_EQ(LibriInteri(QStringLiteral("002"), QStringLiteral("02")), "");
    }
}

// The copy and the update killed at every sync they make (the store's
// recovery run after each, as at the next start): every period gone into
// holds all the suppliers written there or none of them, its books adding
// up; run again, the command completes what the kill left.
TEST_F(CopiaFornitoriArchivi, KilledAtEverySyncEachPeriodIsAsBeforeOrAsAfter)
{
    // Nothing of the store open: the processes forked share no connection.
    ChiudiArchivio(arch_pr);
    ChiudiArchivio(arch_condo);
    arch_pr = arch_condo = 0;
    const TempDir modello;
    const QString iniziale = QString::fromStdString(modello.path());
    SvuotaECopia(cartella_dati, iniziale);
    const std::pair<const char*, const char*> periodi[] = {{"002", "01"}, {"002", "02"}, {"004", "01"}};
    auto comando = [](ModoCopia modo) {
        Apri_condo();
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
        const QStringList fornitori = {QStringLiteral("Idraulica"), QStringLiteral("Vetreria")};
        for (const auto& [voce, gestioni] : DestinazioniCopiaFornitori(CondominiPerCopia(), modo).condomini)
            for (const QString& g : gestioni)
                CopiaFornitoriInGestione(voce.right(3), g.right(2), fornitori, modo);
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        arch_pr = arch_condo = 0;
    };
    for (const ModoCopia modo : {ModoCopia::Copia, ModoCopia::Aggiorna}) {
        SCOPED_TRACE(modo == ModoCopia::Copia ? "copy" : "update");
        // Each period before the command, and after a run never killed.
        std::map<std::string, std::set<std::string>> prima, dopo;
        SvuotaECopia(iniziale, cartella_dati);
        for (const auto& [c, g] : periodi)
            prima[std::string(c) + g] = Nomi(QLatin1String(c), QLatin1String(g));
        comando(modo);
        for (const auto& [c, g] : periodi)
            dopo[std::string(c) + g] = Nomi(QLatin1String(c), QLatin1String(g));
        int uccisioni = 0;
        for (int n = 1; n < 200; ++n) {
            SvuotaECopia(iniziale, cartella_dati);
            if (!uccisione::UccisaAlSync(n, [&] { comando(modo); }))
                break;
            ++uccisioni;
            SCOPED_TRACE("killed at the sync " + std::to_string(n));
            vmx::VmxRecuperaOperazioni(cartella_dati.toStdString());
            for (const auto& [c, g] : periodi) {
                const std::string k = std::string(c) + g;
                const auto ora = Nomi(QLatin1String(c), QLatin1String(g));
                EXPECT_TRUE(ora == prima[k] || ora == dopo[k]) << k;
                // The counter may have given numbers the kill left unused,
                // never one behind a supplier's code.
                EXPECT_EQ(LibriInteri(QLatin1String(c), QLatin1String(g)), "") << k;
            }
            // Run again, the command brings every period to the end.
            comando(modo);
            for (const auto& [c, g] : periodi)
                EXPECT_EQ(Nomi(QLatin1String(c), QLatin1String(g)), dopo[std::string(c) + g]) << c << g;
        }
        EXPECT_GT(uccisioni, 2);
        std::printf("%s: %d kill points\n", modo == ModoCopia::Copia ? "copy" : "update", uccisioni);
    }
    Apri_condo();
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
}

// Copies by hand in Dalia, another user's, beside or instead of the
// program's archives: a suppliers' archive "00402FF.ISM" beside the
// program's "00402ff.ISM" (left alone: the program's own is updated), the
// same instead of it (one box naming it, nothing written anywhere, no word
// of permissions), a whole period the program never made named in capitals,
// and a period copied from another condominium under Dalia's code (neither
// written, the command carried out elsewhere).
TEST_F(CopiaFornitoriArchivi, ACopyByHandIsNeverWrittenNorItsPermissionsAskedFor)
{
    const QDir d(cartella_dati);
    // The marks of Dalia and of Betulla, their periods carrying them.
    for (const auto& [codice, segno] : {std::pair{"002", 5.0}, {"004", 7.0}}) {
        DatiCondominio c;
        ASSERT_EQ(Leggi(arch_condo, 0, 1, QLatin1String(codice), c), 0);
        c.contrassegno = segno;
        ASSERT_EQ(Scrivi(arch_condo, QLatin1String(codice), c, 2), 0);
        for (const char* g : {"01", "02"}) {
            int32_t h = 0;
            if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), QLatin1String(codice), QLatin1String(g)), h) != 0)
                continue;
            DatiGestione ges;
            ASSERT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), ges), 0);
            ges.contrassegno = segno;
            ASSERT_EQ(Scrivi(h, QStringLiteral("1"), ges, 2), 0);
            ChiudiArchivio(h);
        }
    }
    ASSERT_NO_FATAL_FAILURE(CreaGestione(QStringLiteral("004"), QStringLiteral("02"), "Anno 2025"));
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), QStringLiteral("004"), QStringLiteral("02")), h), 0);
        DatiGestione ges;
        ASSERT_EQ(Leggi(h, 0, 1, QStringLiteral("1"), ges), 0);
        ges.contrassegno = 7;
        ASSERT_EQ(Scrivi(h, QStringLiteral("1"), ges, 2), 0);
        ChiudiArchivio(h);
    }
    DatiFornitore propria;
    propria.nominativo = "Idraulica";
    propria.indirizzo = "Vecchio";
    ASSERT_NO_FATAL_FAILURE(Metti(QStringLiteral("004"), QStringLiteral("02"), "ff", QStringLiteral("00040"), propria));
    // The copies by hand, each holding Dalia's "Idraulica" as written by
    // hand: the suppliers of period 02 in capitals, a period 03 never made
    // (Dalia's period 01 copied in capitals), a period 05 (Betulla's period
    // 01 copied under Dalia's code).
    propria.indirizzo = "A mano";
    ASSERT_NO_FATAL_FAILURE(Metti(QStringLiteral("002"), QStringLiteral("01"), "ff", QStringLiteral("00040"), propria));
    ASSERT_TRUE(QFile::copy(d.filePath(QStringLiteral("00402ff.ISM")), d.filePath(QStringLiteral("00402FF.ISM"))));
    for (const QString& n : d.entryList({QStringLiteral("00401*.IS?")}, QDir::Files)) {
        ASSERT_TRUE(QFile::copy(d.filePath(n), d.filePath((QStringLiteral("00403") + n.mid(5)).toUpper())));
    }
    for (const QString& n : d.entryList({QStringLiteral("00201*.IS?")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(d.filePath(n), d.filePath(QStringLiteral("00405") + n.mid(5))));
    const QStringList a_mano = {QStringLiteral("00402FF.ISM"), QStringLiteral("00403FF.ISM"),
                                QStringLiteral("00405ff.ISM")};
    auto intatti = [&] {
        std::map<QString, std::string> s;
        for (const QString& n : a_mano)
            s[n] = StatoDelFile(d.filePath(n));
        return s;
    };
    const auto iniziali = intatti();

    // Beside the program's: the program's own is updated, the copy left.
    messaggi.azzera();
    Esegui(false);
    EXPECT_EQ(messaggi.testi(), (QStringList{Domanda(false), QStringLiteral("Operazione terminata")}));
    EXPECT_EQ(Fornitori(QStringLiteral("004"), QStringLiteral("02")), "00040 Idraulica: Via Nuova 3; conto 50");
    EXPECT_EQ(Fornitori(QStringLiteral("004"), QStringLiteral("01")), "00040 Idraulica: Via Nuova 3; conto 50");
    EXPECT_EQ(intatti(), iniziali);

    // Instead of the program's, another user's file he alone may write:
    // one box naming it, with no word of permissions; nothing written.
    const TempDir da_parte;
    const QString propria_ff = QString::fromStdString(da_parte.path()) + QStringLiteral("00402ff.ISM");
    ASSERT_TRUE(QFile::rename(d.filePath(QStringLiteral("00402ff.ISM")), propria_ff));
    const bool altri_utenti = ::geteuid() == 0;
    if (altri_utenti) {
        ASSERT_NO_FATAL_FAILURE(DaiAllUfficio(dir.path()));
        const QByteArray copia = QFile::encodeName(d.filePath(QStringLiteral("00402FF.ISM")));
        ASSERT_EQ(::chown(copia.constData(), kUtenteCCopia, kGruppoUfficio), 0);
        ASSERT_EQ(::chmod(copia.constData(), 0644), 0);
    }
    const auto piantati = intatti();
    for (const bool copia : {false, true}) {
        SCOPED_TRACE(copia ? "copy" : "update");
        const std::string prima = Destinazioni();
        messaggi.azzera();
        {
            std::unique_ptr<ProcessoComeUtente> a;
            if (altri_utenti) {
                a = std::make_unique<ProcessoComeUtente>(kUtenteA);
                ASSERT_TRUE(a->ok());
            }
            EXPECT_EQ(Esegui(copia), QString());
        }
        EXPECT_EQ(messaggi.testi(),
                  (QStringList{Domanda(copia),
                               Esito(copia) +
                                   QStringLiteral("Nella gestione 02 del condominio Condominio Dalia (codice 004) manca "
                                                  "il file \"00402ff.ISM\" (archivio \"fornitori\"): al suo nome, "
                                                  "scritto con altre lettere maiuscole o minuscole, c'è il file "
                                                  "\"00402FF.ISM\", che il programma non ha creato (una copia fatta a "
                                                  "mano, o un file messo lì da altri) e nel quale non scrive. Dopo "
                                                  "averne controllato il contenuto, spostare altrove (o rinominare) il "
                                                  "file \"00402FF.ISM\", poi ripristinare il backup della gestione 02 "
                                                  "del condominio Condominio Dalia (codice 004) con \"Ripristino "
                                                  "archivi\" (menu Varie) e ripetere l'operazione.")}));
        EXPECT_FALSE(messaggi.ultimo().testo.contains(QStringLiteral("permess")));
        EXPECT_EQ(Destinazioni(), prima);
        EXPECT_EQ(intatti(), piantati);
    }
    if (!altri_utenti)
        return;

    // The program's own archive back, but another user's that A may only
    // read: one box, before anything is written, naming it and whose it is;
    // its owner is asked to let the office write it (it is the program's).
    ASSERT_TRUE(QFile::remove(d.filePath(QStringLiteral("00402FF.ISM"))));
    ASSERT_TRUE(QFile::rename(propria_ff, d.filePath(QStringLiteral("00402ff.ISM"))));
    const QByteArray di_c = QFile::encodeName(d.filePath(QStringLiteral("00402ff.ISM")));
    ASSERT_EQ(::chown(di_c.constData(), kUtenteCCopia, kGruppoUfficio), 0);
    ASSERT_EQ(::chmod(di_c.constData(), 0644), 0);
    for (const bool copia : {false, true}) {
        SCOPED_TRACE(copia ? "copy, not writable" : "update, not writable");
        const std::string prima = Destinazioni();
        messaggi.azzera();
        {
            ProcessoComeUtente a(kUtenteA);
            ASSERT_TRUE(a.ok());
            EXPECT_EQ(Esegui(copia), QString());
        }
        EXPECT_EQ(messaggi.testi(),
                  (QStringList{Domanda(copia),
                               Esito(copia) +
                                   QStringLiteral("Nella gestione 02 del condominio Condominio Dalia (codice 004) il "
                                                  "file \"00402ff.ISM\" (archivio \"fornitori\") è ") +
                                   ProprietarioDetto(kUtenteCCopia) +
                                   QStringLiteral(" e questo utente non ha il permesso di scriverlo. Far concedere dal "
                                                  "proprietario del file (o dall'amministratore del sistema) il "
                                                  "permesso di lettura e scrittura a tutti gli utenti della cartella "
                                                  "dei dati e ripetere l'operazione.")}));
        EXPECT_EQ(Destinazioni(), prima);
    }
}

} // namespace
} // namespace zp::test
