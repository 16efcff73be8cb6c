// The ordinary budget's commands clicked while a file they need has been
// damaged by another user, or stands there as something the program cannot
// use: the generation stops at the first archive it cannot read and says,
// in one message, which file of which condominium and period and what to
// do; nothing is written and the budget is not marked definitive; once the
// file is back the same generation is made. A fault of the period record's
// lock file (or of the file of the periods' holds) is told for what it is,
// never as another workstation's work to wait for.
#include "FixtureBilancio.h"

#include "budget/ANNPREV.h"
#include "budget/GENPREV.h"
#include "budget/REGPREV.h"
#include "platform/vmx/VmxOperazione.h"
#include "support/ArchivioGuasto.h"
#include "support/ClicFinestra.h"
#include "support/GuastiGenerazione.h"
#include "support/UtentiUfficio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zp::test {
namespace {

constexpr uid_t kUtenteCPreventivo = 23043; // another user, who made his files for himself alone

const QString kAltraPostazionePreventivo =
    QStringLiteral("Il bilancio preventivo è in corso di elaborazione su un'altra postazione. Riprovare più tardi.");

class ArchiviGuastiPreventivo : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        RegistraTutteLeFinestre();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Voce("Pulizia scale", "Generali", 1);
        Persona("00100", "Rossi Mario");
        Unita(1, 1, "Appartamento 1", "00100", "", {{1, 600}});
        Unita(1, 2, "Appartamento 2", "00100", "", {{1, 400}});
        Riga(0, "Pulizia", "Pulizia scale", 1200);
    }

    // The generation window opened from the menu.
    GENPREV* Generazione()
    {
        Esegui_comando(QStringLiteral("amf2"));
        auto* w = qobject_cast<GENPREV*>(Finestra(QStringLiteral("GENPREV")));
        if (w) MostraPerClic(w);
        return w;
    }

    // What the budget's commands write: the instalments, the period's
    // flags, the units' totals, the lines and the ledger's counter.
    std::string Libri()
    {
        double totali = 0;
        for (const auto& [k, u] : Tutti<DatiUnita>("edi"))
            totali += u.preventivo_proprietario + u.preventivo_inquilino;
        const DatiGestione g = LeggiGestione();
        return std::to_string(Tutti<DatiScadenza>("sd").size()) + " instalments, definitive " +
               std::to_string(g.preventivo_definitivo) + ", rounding " + std::to_string(g.arrotondamento) +
               ", totals " + std::to_string(totali) + ", " + std::to_string(Tutti<DatiRigaPreventivo>("bp").size()) +
               " lines, counter " + std::to_string(Contatore(QStringLiteral("sd")));
    }

    // The generation undone, for the next case.
    void Annulla()
    {
        DatiGestione g = LeggiGestione();
        g.preventivo_definitivo = 0;
        g.arrotondamento = 0;
        Gestione(g);
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("sd")), QStringLiteral("sd")), 0);
        ImpostaContatore(arch_pr, QStringLiteral("sd"), 0);
        for (const char* k : {"01001", "01002"}) {
            DatiUnita u = Tutti<DatiUnita>("edi")[QLatin1String(k)];
            u.preventivo_proprietario = u.preventivo_inquilino = 0;
            MettiUnita(u, QString::fromLatin1(k).right(3).toInt());
        }
    }
};

TEST_F(ArchiviGuastiPreventivo, AnArchiveThatCannotBeReadStopsTheGenerationInOneMessage)
{
    std::vector<CasoGuasto> casi = CasiGuastoGenerazione({"ges", "bp", "spe", "tab", "ted", "edi", "sd"},
                                                         {"ges", "bp", "spe", "tab", "edi"}, "02");
    // Emptied: what it lacks.
    casi.push_back({"ges", FormaGuasto::Svuotato, QStringLiteral("non contiene i dati della gestione")});
    casi.push_back({"spe", FormaGuasto::Svuotato, QStringLiteral("- La spesa Pulizia scale non risulta più registrata")});
    casi.push_back({"tab", FormaGuasto::Svuotato,
                    QStringLiteral("- Pulizia scale: La tabella corrispondente non risulta più registrata")});
    casi.push_back({"edi", FormaGuasto::Svuotato, QStringLiteral("non contiene l'unità \"01001\"")});
    casi.push_back({"bp", FormaGuasto::Svuotato, QStringLiteral("Bilancio preventivo non registrato")});

    const std::string prima = Libri();
    for (const CasoGuasto& c : casi) {
        SCOPED_TRACE(std::string(c.breve) + ", " + NomeFormaGuasto(c.forma));
        GENPREV* w = Generazione();
        ASSERT_NE(w, nullptr);
        Clicca(w->Check2);
        ASSERT_TRUE(w->Check2->isChecked());
        // The period record and the first line are read before the two
        // questions; the rest after them.
        const bool prima_delle_domande = QLatin1String(c.breve) == QLatin1String("ges") ||
                                         QLatin1String(c.breve) == QLatin1String("bp");
        {
            ArchivioGuasto guasto(QLatin1String(c.breve), c.forma);
            messaggi.azzera();
            Clicca(w->command1);
            ASSERT_EQ(messaggi.conta(), prima_delle_domande ? 1 : 3)
                << messaggi.testi().join(QStringLiteral("\n")).toStdString();
            const bool senza_preventivo = c.forma == FormaGuasto::Svuotato && QLatin1String(c.breve) == QLatin1String("bp");
            ControllaRifiuto(messaggi.ultimo(), c,
                             senza_preventivo ? QString()
                                              : QStringLiteral("La generazione del bilancio preventivo non è stata "
                                                               "effettuata: nessuna rata è stata registrata e il "
                                                               "bilancio non è stato segnato come generato in modo "
                                                               "definitivo."));
            EXPECT_TRUE(w->isVisible());
        }
        ASSERT_NO_FATAL_FAILURE(RiapriContatori(c));
        EXPECT_EQ(Libri(), prima);
        // The file back: the same click generates.
        messaggi.azzera();
        Clicca(w->command1);
        EXPECT_EQ(messaggi.testi().value(2), QStringLiteral("Operazione effettuata"))
            << messaggi.testi().join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(Tutti<DatiScadenza>("sd").size(), 6u); // three instalments of each unit
        EXPECT_EQ(LeggiGestione().preventivo_definitivo, 1.0);
        delete Finestra(QStringLiteral("GENPREV"));
        ASSERT_NO_FATAL_FAILURE(Annulla());
        ASSERT_EQ(Libri(), prima);
    }
}

// A line whose item was deleted: a definitive generation, which could not
// generate what it was asked, says so once and generates nothing.
TEST_F(ArchiviGuastiPreventivo, ADefinitiveGenerationIsMadeOnlyOfEveryLine)
{
    Riga(1, "Sparita", "Voce cancellata", 700);
    const std::string prima = Libri();
    GENPREV* w = Generazione();
    ASSERT_NE(w, nullptr);
    Clicca(w->Check2);
    messaggi.azzera();
    Clicca(w->command1);
    ASSERT_EQ(messaggi.conta(), 3);
    EXPECT_EQ(messaggi.ultimo().testo,
              QStringLiteral("Non tutte le righe del bilancio si possono ripartire:\n"
                             "- La spesa Voce cancellata non risulta più registrata\n"
                             "La generazione del bilancio preventivo non è stata effettuata: nessuna rata è stata "
                             "registrata e il bilancio non è stato segnato come generato in modo definitivo. Registrare "
                             "di nuovo le voci di spesa o le tabelle mancanti, oppure correggere le righe del bilancio "
                             "(se voci o tabelle sono sparite senza che nessuno le abbia cancellate, ripristinare "
                             "l'ultimo backup del condominio con \"Ripristino archivi\" (menu Varie)), poi ripetere la "
                             "generazione."));
    EXPECT_EQ(Libri(), prima);
}

// What stands at the name of the period record's lock file, or of the
// data folder's file of the periods' holds, or the period record's archive
// itself, for each of the budget's commands that take the period record's
// lock.
struct GuastoBlocco {
    const char* nome;
    std::function<void(const QString& cartella)> guasta;
    QString detto; // a part of the message
    // Met when the period record is read, before any question (the
    // archive does not open); else when its lock is taken.
    bool alla_lettura = false;
};

// Puts `file` of the data folder back as the program makes it (the
// program makes its lock files again).
void RimettiFileBlocco(const QString& file)
{
    QDir(file).removeRecursively();
    QFile::remove(file);
}

struct ComandoBlocco {
    const char* nome;
    const char* comando;
    std::function<QPushButton*(QWidget*)> pulsante;
    int domande; // the questions asked before the lock is taken
};

class BloccoGuasto : public ArchiviGuastiPreventivo {
protected:
    // Runs the command, shows its window, then damages (`guasta`) and clicks
    // its button as the user does; a modal window is driven from inside its
    // own loop, and closed when a refusal leaves it open.
    void Clic(const ComandoBlocco& c, const std::function<void()>& guasta)
    {
        bool cliccato = false;
        QTimer::singleShot(0, [&] {
            QWidget* w = Finestra(QLatin1String(c.nome));
            if (!w || w->windowModality() == Qt::NonModal) return;
            MostraPerClic(w);
            guasta();
            messaggi.azzera();
            Clicca(c.pulsante(w));
            cliccato = true;
            if (w->isVisible()) w->close();
        });
        Esegui_comando(QLatin1String(c.comando));
        if (!cliccato) {
            QWidget* w = Finestra(QLatin1String(c.nome));
            ASSERT_NE(w, nullptr);
            MostraPerClic(w);
            guasta();
            messaggi.azzera();
            Clicca(c.pulsante(w));
        }
    }

    static std::vector<ComandoBlocco> Comandi()
    {
        return {{"GENPREV", "amf2", [](QWidget* w) { return static_cast<GENPREV*>(w)->command1; }, 0},
                {"ANNPREV", "amf6", [](QWidget* w) { return static_cast<ANNPREV*>(w)->command1; }, 2},
                {"REGPREV", "amf1", [](QWidget* w) { return static_cast<REGPREV*>(w)->Command3; }, 0}};
    }

    // For each command and each fault: one message, the fault's, nothing
    // written; once the file is put back the generation is made.
    void Prova(const std::vector<GuastoBlocco>& guasti, const std::function<void(const QString&)>& rimetti)
    {
        const QString cartella = cartella_dati;
        for (const ComandoBlocco& c : Comandi()) {
            for (const GuastoBlocco& g : guasti) {
                SCOPED_TRACE(std::string(c.nome) + ": " + g.nome);
                // The cancellation has a definitive generation to cancel.
                DatiGestione gestione = LeggiGestione();
                gestione.preventivo_definitivo = QLatin1String(c.nome) == QLatin1String("ANNPREV") ? 1.0 : 0.0;
                Gestione(gestione);
                const std::string prima = Libri();
                ASSERT_NO_FATAL_FAILURE(Clic(c, [&] { g.guasta(cartella); }));
                EXPECT_EQ(messaggi.conta(), g.alla_lettura ? 1 : c.domande + 1)
                    << messaggi.testi().join(QStringLiteral("\n")).toStdString();
                const QString detto = messaggi.vuoto() ? QString() : messaggi.ultimo().testo;
                EXPECT_TRUE(detto.contains(g.detto)) << detto.toStdString();
                EXPECT_FALSE(messaggi.testi().contains(kAltraPostazionePreventivo));
                EXPECT_FALSE(detto.contains(QStringLiteral("Riprovare più tardi"))) << detto.toStdString();
                rimetti(cartella);
                EXPECT_EQ(Libri(), prima);
                delete Finestra(QLatin1String(c.nome));
            }
        }
        // Put back, the generation is made.
        DatiGestione gestione = LeggiGestione();
        gestione.preventivo_definitivo = 0;
        Gestione(gestione);
        GENPREV* w = Generazione();
        ASSERT_NE(w, nullptr);
        messaggi.azzera();
        Clicca(w->command1);
        EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("Operazione effettuata")});
        EXPECT_DOUBLE_EQ(Tutti<DatiUnita>("edi")[QStringLiteral("01001")].preventivo_proprietario, 720);
    }
};

QString Isd()
{
    return NomeArchivio(QStringLiteral("ges")) + QStringLiteral(".ISD");
}

QString FileTenute(const QString& cartella)
{
    return cartella + QLatin1String(vmx::kFileGestioni);
}

TEST_F(BloccoGuasto, AFaultOfALockFileIsToldForWhatItIsNotAsAnotherWorkstationsWork)
{
    const QString isd = QFileInfo(Isd()).fileName();
    std::unique_ptr<ArchivioGuasto> guasto;
    const auto cartella = [](const QString& f) {
        RimettiFileBlocco(f);
        ASSERT_TRUE(QDir().mkdir(f));
    };
    const auto pipe = [](const QString& f) {
        RimettiFileBlocco(f);
        ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0666), 0);
    };
    const auto collegamento = [](const QString& f) {
        RimettiFileBlocco(f);
        QFile altro(f + QStringLiteral(".altrove"));
        ASSERT_TRUE(altro.open(QIODevice::WriteOnly));
        altro.close();
        ASSERT_TRUE(QFile::link(altro.fileName(), f));
    };
    const std::vector<GuastoBlocco> guasti = {
        {"the lock file a folder", [&](const QString&) { cartella(Isd()); },
         QStringLiteral("al posto del file \"") + isd + QStringLiteral("\" (archivio \"gestione\") c'è una cartella")},
        {"the lock file a named pipe", [&](const QString&) { pipe(Isd()); },
         QStringLiteral("c'è una pipe con nome (FIFO)")},
        {"the lock file a link", [&](const QString&) { collegamento(Isd()); },
         QStringLiteral("al posto del file \"") + isd +
             QStringLiteral("\" (archivio \"gestione\") c'è un collegamento simbolico"),
         true},
        {"the holds' file a folder", [&](const QString& d) { cartella(FileTenute(d)); },
         QStringLiteral("Al posto del file \"zeplano-gestioni.lck\"")},
        {"the holds' file a named pipe", [&](const QString& d) { pipe(FileTenute(d)); },
         QStringLiteral("\"zeplano-gestioni.lck\" della cartella dei dati")},
        {"the holds' file a link", [&](const QString& d) { collegamento(FileTenute(d)); },
         QStringLiteral("Il file \"zeplano-gestioni.lck\" della cartella dei dati")},
        {"the period record's archive an empty database",
         [&](const QString&) {
             guasto = std::make_unique<ArchivioGuasto>(QStringLiteral("ges"), FormaGuasto::DatabaseVuoto);
         },
         kDettoDanneggiato, true},
    };
    ASSERT_NO_FATAL_FAILURE(Prova(guasti, [&](const QString& d) {
        for (const QString& f : {Isd(), FileTenute(d)}) {
            if (QFileInfo(f).isSymLink() || QFileInfo(f).isDir() || !QFileInfo(f).isFile()) RimettiFileBlocco(f);
            QFile::remove(f + QStringLiteral(".altrove"));
        }
        guasto.reset();
    }));
}

// The same run by a user of the office (A), where another user (C) made the
// lock file, or the period record's archive, for himself alone.
TEST_F(BloccoGuasto, AnotherUsersLockFileIsNamedWithItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the commands run as a user of the office: the test must be run by the administrator";
    ASSERT_NO_FATAL_FAILURE(DaiAllUfficio(dir.path()));
    const QString c = ProprietarioDetto(kUtenteCPreventivo);
    const QString ism = NomeArchivio(QStringLiteral("ges")) + QStringLiteral(".ISM");
    // C makes the file his own (the test, as A, acts for him).
    const auto di_c = [](const QString& f) {
        ASSERT_EQ(::seteuid(0), 0);
        SoloDi(f, kUtenteCPreventivo);
        ASSERT_EQ(::seteuid(kUtenteA), 0);
    };
    const std::vector<GuastoBlocco> guasti = {
        {"the lock file another user's", [&](const QString&) { di_c(Isd()); },
         QStringLiteral("il file \"") + QFileInfo(Isd()).fileName() + QStringLiteral("\" (archivio \"gestione\") è ") + c +
             QStringLiteral(" e questo utente non ha il permesso di leggerlo")},
        {"the period record's archive another user's", [&](const QString&) { di_c(ism); },
         QStringLiteral("il file \"") + QFileInfo(ism).fileName() + QStringLiteral("\" (archivio \"gestione\") è ") + c +
             QStringLiteral(" e questo utente non ha il permesso di leggerlo"),
         true},
    };
    ProcessoComeUtente a(kUtenteA);
    ASSERT_TRUE(a.ok());
    ASSERT_NO_FATAL_FAILURE(Prova(guasti, [ism](const QString&) {
        // The owner gives every user of the office the permission again.
        ASSERT_EQ(::seteuid(0), 0);
        for (const QString& f : {Isd(), ism}) {
            EXPECT_EQ(::chown(QFile::encodeName(f).constData(), kUtenteA, kGruppoUfficio), 0);
            EXPECT_EQ(::chmod(QFile::encodeName(f).constData(), 0660), 0);
        }
        ASSERT_EQ(::seteuid(kUtenteA), 0);
    }));
}

} // namespace
} // namespace zp::test
