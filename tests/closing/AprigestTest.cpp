// The window that opens the next period: its refusals and checks in their
// order, the focus after each, and the close after the opening.
#include "closing/APRIGEST.h"
#include "closing/AperturaGestione.h"
#include "closing/FinestreChiusura.h"

#include "AperturaArchivi.h"
#include "platform/widgets/CampoData.h"
#include "shell/RegistroFinestre.h"
#include "support/AltraPostazione.h"
#include "support/ClicFinestra.h"

#include "platform/vmx/VmxDetail.h"
#include "platform/vmx/VmxOperazione.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

using namespace zp;
using Msg = zp::test::MessaggioRegistrato;

namespace {

class AprigestTest : public test::AperturaPeriodo {
public:
    void Apri()
    {
        w = std::make_unique<APRIGEST>();
        w->show();
        QApplication::processEvents();
    }
    void Compila(const QString& descrizione, const QString& inizio, const QString& fine)
    {
        w->text500->setText(descrizione);
        w->DataInizio->ImpostaTesto(inizio);
        w->DataFine->ImpostaTesto(fine);
    }
    QString Fuoco() const
    {
        QWidget* f = w->focusWidget();
        return f ? f->objectName() : QString();
    }
    std::unique_ptr<APRIGEST> w;
};

// The opening of the period 2026 described as `descrizione`, as another
// workstation runs it in a process of its own: its exit status.
int ApreAltrove(const char* descrizione)
{
    test::MessaggiRegistrati m;
    if (ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr) != 0)
        return 2;
    DatiAperturaGestione d;
    d.descrizione = QString::fromUtf8(descrizione);
    d.data_inizio = QStringLiteral("01/01/2026");
    d.data_fine = QStringLiteral("31/12/2026");
    return Apri_gestione_successiva(d) ? 0 : 1;
}

const Msg kConferma{QStringLiteral("Confermare l'operazione."), 292, QStringLiteral("Attenzione")};
const Msg kDataErrata{QStringLiteral("La data inserita non è valida"), 48, QStringLiteral("Errore")};

TEST_F(AprigestTest, StartsEmptyAndChecksInOrderAfterTheConfirmation)
{
    Apri();
    EXPECT_EQ(w->text500->text(), QString());
    EXPECT_EQ(w->DataInizio->Testo(), QStringLiteral("__/__/____"));
    EXPECT_EQ(w->DataFine->Testo(), QStringLiteral("__/__/____"));

    const struct {
        const char* descrizione;
        const char* inizio;
        const char* fine;
        Msg messaggio;
        const char* fuoco; // "" when the focus is not moved
    } casi[] = {
        {"   ", "01/01/2026", "31/12/2026",
         {QStringLiteral("Non è stata inserita la descrizione della gestione "), 48, QString()}, "text500"},
        {"Gestione 2026", "", "31/12/2026", kDataErrata, "DataInizio"},
        {"Gestione 2026", "01/01/2026", "31/02/2026", kDataErrata, "DataFine"},
        {"Gestione 2026", "01/01/2026", "01/01/2026",
         {QStringLiteral("La data di fine gestione è minore della data di inizio gestione "), 48, QString()}, ""},
        {"Gestione 2026", "01/01/2026", "31/12/2025",
         {QStringLiteral("La data di fine gestione è minore della data di inizio gestione "), 48, QString()}, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.descrizione) + " " + c.inizio + " " + c.fine);
        Compila(QString::fromUtf8(c.descrizione), QString::fromLatin1(c.inizio), QString::fromLatin1(c.fine));
        w->Command2->setFocus(Qt::OtherFocusReason);
        messaggi.azzera();
        EXPECT_FALSE(w->Apertura());
        EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{kConferma, c.messaggio}));
        EXPECT_EQ(Fuoco(), QLatin1String(*c.fuoco ? c.fuoco : "Command2"));
        EXPECT_FALSE(test::EsisteApertura("ges"));
        EXPECT_TRUE(w->isVisible());
    }

    // No to the confirmation: nothing checked, nothing written.
    Compila(QString(), QString(), QString());
    messaggi.azzera();
    messaggi.rispondi(7);
    EXPECT_FALSE(w->Apertura());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{kConferma}));
    EXPECT_FALSE(test::EsisteApertura("ges"));
}

TEST_F(AprigestTest, OpensTheNextPeriodClosesWithoutAMessageThenRefusesAgain)
{
    Apri();
    Compila(QStringLiteral("Gestione 2026"), QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"));
    EXPECT_TRUE(w->Apertura());
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{kConferma}));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(GestioneApertura("02").descrizione, "Gestione 2026");

    // Once the period exists: refused before the confirmation.
    Apri();
    messaggi.azzera();
    EXPECT_FALSE(w->Apertura());
    EXPECT_EQ(messaggi.messaggi(),
              (std::vector<Msg>{{QStringLiteral("Gli archivi della gestione successiva sono stati già aperti."), 48,
                                 QStringLiteral("Errore")}}));
    EXPECT_GE(messaggi.beep(), 1);
    EXPECT_TRUE(w->isVisible());
}

// Another workstation opens the next period while this one asks for the
// confirmation: "OK" here creates nothing and says that it was opened
// meanwhile (doing it again would only find it open), without naming a
// workstation it cannot know, and the other's period stays as it made it.
TEST_F(AprigestTest, ANextPeriodOpenedMeanwhileOnAnotherWorkstationIsToldSo)
{
    Apri();
    Compila(QStringLiteral("Gestione 2026"), QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"));
    test::AltraPostazioneAllaDomanda altra([] { return ApreAltrove("Gestione 2026 altrove"); });
    QTest::mouseClick(w->command1, Qt::LeftButton);
    EXPECT_EQ(altra.esiti, std::vector<int>{0});
    EXPECT_EQ(altra.detti,
              (std::vector<Msg>{kConferma,
                                {QStringLiteral("Gli archivi della gestione successiva sono stati già aperti nel "
                                                "frattempo: l'operazione non ha creato nessun archivio."),
                                 48, QStringLiteral("Errore")}}));
    EXPECT_EQ(GestioneApertura("02").descrizione, "Gestione 2026 altrove");
    EXPECT_TRUE(w->isVisible());
}

// An opening of the next period killed once its list is written (done, not
// yet in place) while this workstation asks for the confirmation: "OK" here
// completes it first, and says so: the period is open, completed now by
// this workstation, which made nothing else; never that another workstation
// opened it meanwhile. The period is the interrupted opening's, whole.
TEST_F(AprigestTest, AnOpeningLeftInterruptedIsCompletedAndToldAsSuch)
{
    const QString lista = QDir(cartella_dati).filePath(QStringLiteral(".zpop-apertura-001-02/operazione"));
    // The opening in a process of its own, killed before its sync `n`.
    auto uccisa = [](int n) {
        return [n] {
            vmx::detail::crashAtSync(n);
            return ApreAltrove("Gestione 2026 interrotta");
        };
    };
    // What a kill left: 0 nothing kept, 1 the list, 2 the period whole.
    auto lasciato = [&] { return QFileInfo::exists(lista) ? 1 : test::EsisteApertura("ges") ? 2 : 0; };
    auto pulisci = [&] {
        vmx::VmxRecuperaOperazioni(cartella_dati.toStdString());
        for (const QString& n : QDir(cartella_dati).entryList(QDir::Files | QDir::Hidden))
            if (n.startsWith(codice_condominio + QStringLiteral("02"), Qt::CaseInsensitive))
                QFile::remove(QDir(cartella_dati).filePath(n));
    };
    // The first sync whose kill keeps something: the list written.
    int nulla = 0, qualcosa = 1;
    for (;; qualcosa *= 2) {
        pulisci();
        test::AltraPostazione(uccisa(qualcosa));
        if (lasciato() != 0)
            break;
        nulla = qualcosa;
        ASSERT_LT(qualcosa, 1 << 16) << "the opening never wrote its list";
    }
    while (qualcosa - nulla > 1) {
        const int n = (nulla + qualcosa) / 2;
        pulisci();
        test::AltraPostazione(uccisa(n));
        (lasciato() == 0 ? nulla : qualcosa) = n;
    }
    pulisci();
    test::AltraPostazione(uccisa(qualcosa));
    ASSERT_EQ(lasciato(), 1) << "no kill leaves the opening's list, at sync " << qualcosa;
    pulisci();

    Apri();
    Compila(QStringLiteral("Gestione 2026"), QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"));
    test::AltraPostazioneAllaDomanda altra(uccisa(qualcosa));
    QTest::mouseClick(w->command1, Qt::LeftButton);
    EXPECT_EQ(altra.esiti, std::vector<int>{-1});
    EXPECT_EQ(altra.detti,
              (std::vector<Msg>{kConferma,
                                {QStringLiteral("Gli archivi della gestione successiva sono stati già aperti: la loro "
                                                "apertura, rimasta interrotta, è stata completata ora da questa "
                                                "postazione, che non ha creato nessun altro archivio."),
                                 48, QStringLiteral("Errore")}}));
    EXPECT_FALSE(QFileInfo::exists(lista));
    EXPECT_EQ(GestioneApertura("02").descrizione, "Gestione 2026 interrotta");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(AprigestTest, AfterTheLastPeriodNothingIsAsked)
{
    codice_gestione = QStringLiteral("99");
    Apri();
    messaggi.azzera(); // this test's folder has no period 99
    Compila(QStringLiteral("Gestione"), QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"));
    EXPECT_FALSE(w->Apertura());
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().stile, 48);
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("99")));
}

TEST_F(AprigestTest, TheMenuCommandOpensItModally)
{
    EXPECT_TRUE(test::MostrataModale<APRIGEST>(QStringLiteral("APRIGEST")));
    EXPECT_EQ(Finestra(QStringLiteral("APRIGEST")), nullptr);
}

} // namespace

namespace {

// The entries of the data folder whose name begins with `inizio` (any
// letter case), with what each holds.
std::map<QString, QByteArray> AprigestVoci(const QString& inizio)
{
    std::map<QString, QByteArray> voci;
    const QDir d(cartella_dati);
    for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!n.startsWith(inizio, Qt::CaseInsensitive))
            continue;
        QFile f(d.filePath(n));
        voci[n] = QFileInfo(d.filePath(n)).isDir()   ? QByteArray("(a folder)")
                  : f.open(QIODevice::ReadOnly) ? f.readAll()
                                                : QByteArray("(unread)");
    }
    return voci;
}

// The one box that names what stands at the next period's names.
QString AprigestNomiDiAltri(const QStringList& nomi)
{
    QStringList elenco;
    for (const QString& n : nomi)
        elenco << QLatin1Char('"') + n + QLatin1Char('"');
    const bool uno = nomi.size() == 1;
    return QStringLiteral("La gestione successiva non è stata aperta: nella cartella dei dati \"") +
           QDir::toNativeSeparators(QDir::cleanPath(cartella_dati)) + QStringLiteral("\", ai nomi dei suoi archivi, ") +
           (uno ? QStringLiteral("c'è ") + elenco.front() +
                      QStringLiteral(", che non è un archivio di una gestione creata dal programma")
                : QStringLiteral("ci sono ") + elenco.join(QStringLiteral(", ")) +
                      QStringLiteral(", che non formano una gestione creata dal programma")) +
           QStringLiteral(" (una copia fatta a mano, o quanto vi ha lasciato un altro utente). Il programma non ") +
           (uno ? QStringLiteral("lo apre né lo modifica, e non ha creato nessun archivio. Dopo averne controllato il "
                                 "contenuto, spostarlo altrove (o rinominarlo) e ripetere l'operazione.")
                : QStringLiteral("li apre né li modifica, e non ha creato nessun archivio. Dopo averne controllato il "
                                 "contenuto, spostarli altrove (o rinominarli) e ripetere l'operazione."));
}

} // namespace

// What another user left at the names of the next period without making a
// period: a copy of the archive "ges" alone in capitals or in mixed case,
// its three files copied by hand, a folder at its name. "OK" is refused in
// one box naming what is in the way, before anything is asked; nothing is
// made beside it, opened or changed, and no operation is left behind. Once
// it is moved away, the period opens.
TEST_F(AprigestTest, WhatStandsAtTheNextPeriodsNamesIsNamedAndNothingIsMadeBesideIt)
{
    const QString da = NomeArchivio(QStringLiteral("ges"));
    const struct {
        const char* nome;
        std::vector<std::pair<QString, QString>> file; // copied from -> to; no source: a folder
    } casi[] = {
        {"a ges archive alone, in capitals", {{da + ".ISM", "00102GES.ISM"}}},
        {"a ges archive alone, in mixed case", {{da + ".ISM", "00102Ges.ism"}}},
        {"the three files of a ges archive copied by hand",
         {{da + ".ISD", "00102ges.ISD"}, {da + ".ISF", "00102ges.ISF"}, {da + ".ISM", "00102ges.ISM"}}},
        {"a folder at the name of an archive", {{QString(), "00102edi.ISM"}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QStringList nomi;
        for (const auto& [dal, al] : c.file) {
            if (dal.isEmpty())
                ASSERT_TRUE(QDir(cartella_dati).mkdir(al));
            else
                ASSERT_TRUE(QFile::copy(dal, cartella_dati + al));
            nomi << al;
        }
        const auto prima = AprigestVoci(QStringLiteral("00102"));
        messaggi.azzera();
        w = std::make_unique<APRIGEST>();
        test::MostraPerClic(w.get());
        test::ScriviNelCampo(w->text500, QStringLiteral("Gestione 2026"));
        test::ScriviNelCampo(w->DataInizio, QStringLiteral("01012026"));
        test::ScriviNelCampo(w->DataFine, QStringLiteral("31122026"));
        test::Clicca(w->command1);
        EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{{AprigestNomiDiAltri(nomi), 48, QStringLiteral("Errore")}}));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(AprigestVoci(QStringLiteral("00102")), prima);
        EXPECT_EQ(AprigestVoci(QStringLiteral(".zpop-")), (std::map<QString, QByteArray>{}));
        w.reset();
        for (const QString& n : nomi)
            ASSERT_TRUE(QFileInfo(cartella_dati + n).isDir() ? QDir(cartella_dati).rmdir(n)
                                                               : QFile::remove(cartella_dati + n));
    }
    // Nothing in the way: the period opens.
    messaggi.azzera();
    w = std::make_unique<APRIGEST>();
    test::MostraPerClic(w.get());
    test::ScriviNelCampo(w->text500, QStringLiteral("Gestione 2026"));
    test::ScriviNelCampo(w->DataInizio, QStringLiteral("01012026"));
    test::ScriviNelCampo(w->DataFine, QStringLiteral("31122026"));
    test::Clicca(w->command1);
    EXPECT_EQ(messaggi.messaggi(), (std::vector<Msg>{kConferma}));
    EXPECT_EQ(GestioneApertura("02").descrizione, "Gestione 2026");
}
