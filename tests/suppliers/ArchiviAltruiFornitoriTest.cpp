// The commands over every condominium run by a user of the office (A) in a
// data folder where some archives are another user's files made for
// himself alone, and some are damaged: the payment situation of every
// condominium names each condominium it could not read with its real
// reason (whose the file is, or that the archive is damaged) and the
// remedy for each; the copy and the update of the suppliers into every
// condominium stop at the first one, named with its reason and remedy,
// and write nothing anywhere.
#include "FixtureFornitori.h"

#include "suppliers/COPIAFF.h"
#include "suppliers/SITSCAFF3.h"
#include "support/ClicFinestra.h"
#include "support/UtentiUfficio.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

namespace zp::test {
namespace {

constexpr uid_t kUtenteCFornitori = 23043; // another user, who made his files for himself alone

// Aurora (001, in use) with two suppliers, and Betulla, Cedro, Dalia, Erica
// and Faggio (002 to 006), each with its period 01 as the program makes it,
// Dalia with a supplier "Idraulica" of its own; the data folder the
// office's (A's, open to the group).
class ArchiviAltruiFornitori : public FornitoriTest {
protected:
    std::map<QString, std::string> intoccabili; // the files broken, as they stood

    void SetUp() override
    {
        FornitoriTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "the commands run as a user of the office: the test must be run by the administrator";
        FornitoriDaCopiare();
        const char* nomi[] = {"Condominio Betulla", "Condominio Cedro", "Condominio Dalia", "Condominio Erica",
                              "Condominio Faggio"};
        for (int i = 0; i < 5; ++i) {
            DatiCondominio c;
            c.descrizione = nomi[i];
            c.attivo = 1;
            const QString codice = QStringLiteral("00%1").arg(i + 2);
            ASSERT_EQ(Scrivi(arch_condo, codice, c, 0), 0);
            ASSERT_NO_FATAL_FAILURE(CreaGestione(codice, QStringLiteral("01"), "Gestione 2024"));
        }
        DatiFornitore propria;
        propria.nominativo = "Idraulica";
        propria.indirizzo = "Vecchio";
        propria.saldo = 7;
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ff"), QStringLiteral("004"), QStringLiteral("01")), h), 0);
        ASSERT_EQ(Scrivi(h, QStringLiteral("00099"), propria, 0), 0);
        ChiudiArchivio(h);
        ASSERT_NO_FATAL_FAILURE(DaiAllUfficio(dir.path()));
        messaggi.azzera();
    }

    // The file `nome` of the data folder made C's, for him alone.
    void Altrui(const char* nome)
    {
        ASSERT_NO_FATAL_FAILURE(SoloDi(cartella_dati + QLatin1String(nome), kUtenteCFornitori));
        intoccabili[QLatin1String(nome)] = StatoDelFile(cartella_dati + QLatin1String(nome));
    }
    // The database `nome` of the data folder overwritten by what is no
    // archive.
    void Guasta(const char* nome)
    {
        QFile f(cartella_dati + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("questo non è un archivio").repeated(200));
        f.close();
        intoccabili[QLatin1String(nome)] = StatoDelFile(cartella_dati + QLatin1String(nome));
    }
    // The files broken that are no longer as they stood.
    QStringList Toccati() const
    {
        QStringList toccati;
        for (const auto& [nome, stato] : intoccabili)
            if (StatoDelFile(cartella_dati + nome) != stato)
                toccati << nome;
        return toccati;
    }

    // Betulla's suppliers and Erica's period another user's, Cedro's
    // suppliers and Faggio's period damaged.
    void TuttiGuasti()
    {
        ASSERT_NO_FATAL_FAILURE(Altrui("00201ff.ISM"));
        ASSERT_NO_FATAL_FAILURE(Altrui("00501ges.ISM"));
        ASSERT_NO_FATAL_FAILURE(Guasta("00301ff.ISM"));
        ASSERT_NO_FATAL_FAILURE(Guasta("00601ges.ISM"));
    }

    // What is said of Betulla and Erica, whose files C made for himself.
    static QStringList RigheAltrui()
    {
        const QString c = ProprietarioDetto(kUtenteCFornitori);
        return {QStringLiteral("- Condominio Betulla (codice 002): il file \"00201ff.ISM\" della gestione 01 è ") + c +
                    QStringLiteral(" e questo utente non ha il permesso di leggerlo"),
                QStringLiteral("- Condominio Erica (codice 005): il file \"00501ges.ISM\" della gestione 01 è ") + c +
                    QStringLiteral(" e questo utente non ha il permesso di leggerlo")};
    }
    // What is said of Cedro and Faggio, damaged: each a period that cannot
    // be used, its backup restored or the period deleted.
    static QStringList RigheGuasti()
    {
        const QString passi = QStringLiteral(
            " non è più un archivio del programma: è stato sostituito o danneggiato da un altro utente o da un altro "
            "programma. Per rimediare, ripristinare il backup della gestione con \"Ripristino archivi\" (menu Varie); "
            "se non c'è un backup e la gestione non serve più, eliminarla con \"Cancellazione archivi\" (menu "
            "Varie) (i dati che ne restano saranno cancellati, e con essa il condominio, che non ha altre gestioni).");
        return {QStringLiteral("- Condominio Cedro (codice 003): la gestione 01 non si può usare: il file "
                               "\"00301ff.ISM\" (archivio \"fornitori\")") + passi,
                QStringLiteral("- Condominio Faggio (codice 006): la gestione 01 non si può usare: il file "
                               "\"00601ges.ISM\" (archivio \"gestione\")") + passi};
    }
    static QString RimedioEntrambi()
    {
        return QStringLiteral("Per rimediare, per i file di un altro utente, far concedere dal proprietario del file (o "
                              "dall'amministratore del sistema) il permesso di lettura e scrittura a tutti gli utenti "
                              "della cartella dei dati; per le gestioni che non si possono usare, quanto indicato per "
                              "ciascuna; poi ");
    }

    // Dalia's suppliers, by name, each with its address.
    std::map<std::string, std::string> FornitoriDiDalia()
    {
        std::map<std::string, std::string> v;
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("ff"), QStringLiteral("004"), QStringLiteral("01")), h) != 0)
            return v;
        Inizio(h, 1);
        DatiFornitore f;
        while (LeggiSuccessivo(h, 1, f) == 0)
            v[f.nominativo] = f.indirizzo;
        ChiudiArchivio(h);
        return v;
    }
};

// The situation of every condominium as A opens it: first with the files of
// another user alone, then with damaged archives too; each condominium left
// out is named with its own reason, and the remedy follows the reasons.
TEST_F(ArchiviAltruiFornitori, TheSituationOfEveryCondominiumTellsTheRealReasonOfEachOneLeftOut)
{
    ASSERT_NO_FATAL_FAILURE(Altrui("00201ff.ISM"));
    ASSERT_NO_FATAL_FAILURE(Altrui("00501ges.ISM"));
    {
        ProcessoComeUtente a(kUtenteA);
        ASSERT_TRUE(a.ok());
        SITSCAFF3 w;
    }
    const QStringList altrui = RigheAltrui();
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<MessaggioRegistrato>{
                  {QStringLiteral("Questi condomini non sono compresi perché i loro archivi non si possono leggere:\n") +
                       altrui.join(QLatin1Char('\n')) +
                       QStringLiteral("\nGli altri condomini sono compresi. Per rimediare, far concedere dal "
                                      "proprietario del file (o dall'amministratore del sistema) il permesso di lettura "
                                      "e scrittura a tutti gli utenti della cartella dei dati, poi ripetere l'elenco."),
                   48, QStringLiteral("Attenzione")}}));

    ASSERT_NO_FATAL_FAILURE(Guasta("00301ff.ISM"));
    ASSERT_NO_FATAL_FAILURE(Guasta("00601ges.ISM"));
    messaggi.azzera();
    {
        ProcessoComeUtente a(kUtenteA);
        ASSERT_TRUE(a.ok());
        SITSCAFF3 w;
    }
    const QStringList guasti = RigheGuasti();
    const QStringList righe = {altrui[0], guasti[0], altrui[1], guasti[1]};
    EXPECT_EQ(messaggi.testi(),
              QStringList(QStringLiteral("Questi condomini non sono compresi perché i loro archivi non si possono "
                                         "leggere:\n") +
                          righe.join(QLatin1Char('\n')) + QStringLiteral("\nGli altri condomini sono compresi. ") +
                          RimedioEntrambi() + QStringLiteral("ripetere l'elenco.")));
    EXPECT_EQ(Toccati(), QStringList());
}

// "Copia dati" and "Aggiorna" run by A stop at the first condominium of
// the list whose archives A cannot read, before writing anything anywhere:
// one box after the question names the file with its condominium and
// period, why, and what to do. Once it is put right the next one is named;
// with all put right the command is carried out.
TEST_F(ArchiviAltruiFornitori, CopyAndUpdateStopAtTheFirstArchiveTheyCannotReadWritingNothing)
{
    const char* file[] = {"00201ff.ISM", "00301ff.ISM", "00501ges.ISM", "00601ges.ISM"};
    std::map<QString, QByteArray> originali;
    for (const char* f : file) {
        QFile o(cartella_dati + QLatin1String(f));
        ASSERT_TRUE(o.open(QIODevice::ReadOnly));
        originali[QLatin1String(f)] = o.readAll();
    }
    ASSERT_NO_FATAL_FAILURE(TuttiGuasti());
    const QString c = ProprietarioDetto(kUtenteCFornitori);
    const QString permesso = QStringLiteral("Far concedere dal proprietario del file (o dall'amministratore del sistema) "
                                            "il permesso di lettura e scrittura a tutti gli utenti della cartella dei "
                                            "dati e ripetere l'operazione.");
    auto altrui = [&c](const char* condominio, const char* codice, const char* f, const char* archivio) {
        return QStringLiteral("Nella gestione 01 del condominio Condominio %1 (codice %2) il file \"%3\" (archivio "
                              "\"%4\") è ")
                   .arg(QLatin1String(condominio), QLatin1String(codice), QLatin1String(f), QLatin1String(archivio)) +
               c + QStringLiteral(" e questo utente non ha il permesso di leggerlo. ");
    };
    auto guasto = [](const char* condominio, const char* codice, const char* f, const char* archivio) {
        return QStringLiteral("Nella gestione 01 del condominio Condominio %1 (codice %2) il file \"%3\" (archivio "
                              "\"%4\") non è più un archivio del programma: è stato sostituito o danneggiato da un "
                              "altro utente o da un altro programma. Ripristinare il backup della gestione 01 del "
                              "condominio Condominio %1 (codice %2) con \"Ripristino archivi\" (menu Varie) e ripetere "
                              "l'operazione.")
            .arg(QLatin1String(condominio), QLatin1String(codice), QLatin1String(f), QLatin1String(archivio));
    };
    // A period whose record C made his own, or damaged, does not stand: it
    // is named as the lists of periods name it, with the steps.
    auto rotta = [](const char* condominio, const char* codice, const QString& perche) {
        return QStringLiteral("La gestione del condominio \"Condominio %1\" (codice %2, gestione 01) non si può "
                              "usare: il file \"%2")
                   .arg(QLatin1String(condominio), QLatin1String(codice)) +
               perche + QStringLiteral(" Il programma non la apre finché non è completa. Per rimediare, ");
    };
    const QString detti[] = {
        altrui("Betulla", "002", "00201ff.ISM", "fornitori") + permesso,
        guasto("Cedro", "003", "00301ff.ISM", "fornitori"),
        rotta("Erica", "005",
              QStringLiteral("01ges.ISM\" (archivio \"gestione\") è ") + c +
                  QStringLiteral(" e questo utente non ha il permesso di leggerlo.")) +
            QStringLiteral("far concedere dal proprietario del file (o dall'amministratore del sistema) il permesso "
                           "di lettura e scrittura a tutti gli utenti della cartella dei dati."),
        rotta("Faggio", "006",
              QStringLiteral("01ges.ISM\" (archivio \"gestione\") non è più un archivio del programma: è stato "
                             "sostituito o danneggiato da un altro utente o da un altro programma.")) +
            QStringLiteral("ripristinare il backup della gestione con \"Ripristino archivi\" (menu Varie); se non "
                           "c'è un backup e la gestione non serve più, eliminarla con \"Cancellazione archivi\" "
                           "(menu Varie) (i dati che ne restano saranno cancellati, e con essa il condominio, che non "
                           "ha altre gestioni)."),
    };
    struct Comando {
        bool copia;
        QString domanda, esito;
    };
    const Comando comandi[] = {
        {false, QStringLiteral("Conferma l'operazione di aggiornamento dati?"),
         QStringLiteral("L'aggiornamento dei fornitori non è stato effettuato")},
        {true, QStringLiteral("Conferma l'operazione?"), QStringLiteral("La copia dei fornitori non è stata effettuata")},
    };
    // The command run by A: the log it leaves.
    auto esegui = [this](bool copia) {
        ProcessoComeUtente a(kUtenteA);
        EXPECT_TRUE(a.ok());
        COPIAFF w;
        MostraPerClic(&w);
        // "Copia dati" clicked, "Aggiorna" by its Alt letter.
        if (copia)
            Clicca(w.command1);
        else
            PremiScorciatoia(w.Command2);
        return w.Text3->toPlainText();
    };
    for (int i = 0; i < 4; ++i) {
        for (const Comando& k : comandi) {
            SCOPED_TRACE(std::string(file[i]) + (k.copia ? " copy" : " update"));
            messaggi.azzera();
            EXPECT_EQ(esegui(k.copia), QString());
            EXPECT_EQ(messaggi.testi(),
                      (QStringList{k.domanda, k.esito + QStringLiteral(": nessun dato è stato modificato. ") + detti[i]}));
            EXPECT_EQ(FornitoriDiDalia(), (std::map<std::string, std::string>{{"Idraulica", "Vecchio"}}));
            EXPECT_EQ(Toccati(), QStringList());
        }
        // Put right as the message says: the file back, the office's again.
        const QString nome = QLatin1String(file[i]);
        QFile f(cartella_dati + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(originali[nome]), originali[nome].size());
        f.close();
        ASSERT_EQ(::chown(QFile::encodeName(cartella_dati + nome).constData(), kUtenteA, kGruppoUfficio), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(cartella_dati + nome).constData(), 0660), 0);
        intoccabili.erase(nome);
    }
    messaggi.azzera();
    esegui(false);
    EXPECT_EQ(FornitoriDiDalia(), (std::map<std::string, std::string>{{"Idraulica", "Via Nuova 3"}}));
    esegui(true);
    EXPECT_EQ(FornitoriDiDalia(),
              (std::map<std::string, std::string>{{"Idraulica", "Via Nuova 3"}, {"Vetreria", ""}}));
    EXPECT_EQ(messaggi.testi(),
              (QStringList{comandi[0].domanda, QStringLiteral("Operazione terminata"), comandi[1].domanda,
                           QStringLiteral("Operazione terminata")}));
}

} // namespace
} // namespace zp::test
