// The general list of names: which condominiums and periods it reads, the
// rows of each naming, their order and merging, the current condominium's
// record left in place, and the copy to the spreadsheet.
#include "units/ELNOM.h"
#include "units/FixtureUnita.h"
#include "units/Unita.h"

#include "condominium/CreaCondominio.h"
#include "output/Foglio.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "support/ClicFinestra.h"
#include "support/RigheGriglia.h"
#include "support/SpiaAvanzamento.h"
#include "storage/Archivi.h"
#include "storage/records/DatiGestione.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>

using namespace zp;

namespace {

class ElnomTest : public test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
        // The current condominium "001" in the registry, with its period "01".
        rec_condo.codice_usato = 1;
        ASSERT_EQ(Scrivi(arch_condo, QStringLiteral("001"), rec_condo, 0), 0);
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("ges")), QStringLiteral("ges")), 0);
        CompletaPeriodo(QStringLiteral("001"), QStringLiteral("01"));
    }
    void TearDown() override
    {
        delete Foglio::Istanza();
        ChiudiArchivio(arch_condo);
        FixtureUnita::TearDown();
    }

    // A second condominium made as the program makes one: a supercondominium
    // with "Torre A" of 2 units and "Torre B" of 1. Returns its code.
    static QString CreaResidenza()
    {
        DatiNuovoCondominio d;
        d.descrizione = QStringLiteral("Residenza Parco");
        d.indirizzo = QStringLiteral("Via Verdi 3");
        d.citta = QStringLiteral("Asti");
        d.supercondominio = true;
        d.edifici = {{QStringLiteral("Torre A"), 2}, {QStringLiteral("Torre B"), 1}};
        d.descrizione_gestione = QStringLiteral("Gestione 2024");
        d.data_inizio = QStringLiteral("01/01/2024");
        d.data_fine = QStringLiteral("31/12/2024");
        d.piano.numero_rate = 1;
        d.piano.date_rate = DateRate(QStringLiteral("31/01/2024"), 1, 1);
        d.piano.percentuali_rate[1] = 100;
        QString codice;
        EXPECT_TRUE(Crea_condominio(d, &codice));
        return codice;
    }

    // Only the archives `archivi` of a period: no period that stands.
    static void CreaPeriodo(const QString& condominio, const QString& gestione,
                            std::initializer_list<const char*> archivi)
    {
        for (const char* breve : archivi)
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(breve), condominio, gestione), QLatin1String(breve)), 0)
                << breve;
    }
    // Every archive of a period the folder lacks, so that it stands as the
    // program makes a period.
    static void CompletaPeriodo(const QString& condominio, const QString& gestione)
    {
        for (const VoceCatalogo& v : Catalogo()) {
            const QString nome = NomeArchivio(QLatin1String(v.breve), condominio, gestione);
            if (v.ambito == Ambito::Gestione && !QFile::exists(nome + QStringLiteral(".ISM")))
                ASSERT_EQ(CreaArchivio(nome, QLatin1String(v.breve)), 0) << v.breve;
        }
    }

    template <class R>
    static void MettiIn(const char* breve, const QString& condominio, const QString& gestione, const QString& chiave,
                        const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve), condominio, gestione), h), 0);
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }

    static void PersonaIn(const QString& condominio, const QString& gestione, const char* codice, const char* nome)
    {
        DatiNominativo p;
        p.nominativo = nome;
        MettiIn("pp", condominio, gestione, QLatin1String(codice), p);
    }

    static DatiUnita Unita(const char* descrizione, const char* scala, const char* piano, const char* interno,
                           const char* proprietario)
    {
        DatiUnita u;
        u.descrizione = descrizione;
        u.scala = scala;
        u.piano = piano;
        u.interno = interno;
        u.codice_proprietario = proprietario;
        return u;
    }

    static void Registro(const char* codice, const char* descrizione)
    {
        DatiCondominio r{};
        r.codice_usato = 1;
        r.attivo = 1;
        r.descrizione = descrizione;
        r.numero_edifici = 1;
        r.unita_per_edificio[1] = 5;
        ASSERT_EQ(Scrivi(arch_condo, QLatin1String(codice), r, 0), 0);
    }

    // The current condominium "001" (period "01") and the second one (its
    // period "02" being the last): the namings the list must find.
    QString PreparaDueCondomini()
    {
        MettiPersona(QStringLiteral("00051"), "Rossi Mario");
        MettiPersona(QStringLiteral("00052"), "Bianchi Anna");
        MettiPersona(QStringLiteral("00053"), "Verdi Luca"); // named on no unit
        DatiUnita box = Unita("Box 1", "A", "T", "1", "00051");
        box.codice_inquilino = "00052";
        box.codici_comproprietari[3] = "00051"; // owner and co-owner: two rows
        Metti("edi", QStringLiteral("01001"), box);
        DatiUnita app = Unita("Appartamento", "B", "2", "5", "00052");
        app.codice_nuovo_inquilino = "00051";
        Metti("edi", QStringLiteral("01002"), app);
        // Unit 3 of the condominium has no record.

        const QString residenza = CreaResidenza();
        // Its first period names someone whom the list must not show.
        PersonaIn(residenza, QStringLiteral("01"), "00051", "Neri Paolo");
        MettiIn("edi", residenza, QStringLiteral("01"), QStringLiteral("01001"), Unita("Negozio", "", "T", "", "00051"));
        CompletaPeriodo(residenza, QStringLiteral("02"));
        PersonaIn(residenza, QStringLiteral("02"), "00051", "bianchi anna");
        PersonaIn(residenza, QStringLiteral("02"), "00052", "Zeta Srl");
        PersonaIn(residenza, QStringLiteral("02"), "00053", "Rossi Mario");
        MettiIn("edi", residenza, QStringLiteral("02"), QStringLiteral("01001"), Unita("Negozio", "", "T", "", "00053"));
        MettiIn("edi", residenza, QStringLiteral("02"), QStringLiteral("01002"), Unita("Ufficio", "C", "1", "2", "00052"));
        DatiUnita attico = Unita("Attico", "D", "9", "18", "00052");
        attico.codice_nuovo_proprietario = "00051";
        MettiIn("edi", residenza, QStringLiteral("02"), QStringLiteral("02001"), attico);
        return residenza;
    }

    static QStringList Righe(const QTableWidget* griglia) { return test::RigheGriglia(griglia); }

    test::MessaggiRegistrati messaggi;
};

TEST_F(ElnomTest, ListsEveryNamingOfTheLastPeriodOfEachCondominiumSortedByName)
{
    const QString residenza = PreparaDueCondomini();
    ASSERT_EQ(residenza, QStringLiteral("002"));
    Registro("003", "Casa Senza Archivi");           // no period at all
    Registro("004", "Condominio Senza Nominativi"); // a period of "ges" alone
    CreaPeriodo(QStringLiteral("004"), QStringLiteral("01"), {"ges"});

    ELNOM w;
    EXPECT_EQ(Righe(w.Grid1), (QStringList{
                                  "Bianchi Anna|Condominio Aurora|Box 1|A|T|1|",
                                  "Bianchi Anna|Condominio Aurora|Appartamento|B|2|5|",
                                  "bianchi anna|Residenza Parco|Attico|D|9|18|Torre B",
                                  "Rossi Mario|Condominio Aurora|Box 1|A|T|1|",
                                  "Rossi Mario|Condominio Aurora|Box 1|A|T|1|",
                                  "Rossi Mario|Condominio Aurora|Appartamento|B|2|5|",
                                  "Rossi Mario|Residenza Parco|Negozio||T||Torre A",
                                  "Zeta Srl|Residenza Parco|Ufficio|C|1|2|Torre A",
                                  "Zeta Srl|Residenza Parco|Attico|D|9|18|Torre B",
                              }));
    // Equal names show once: the name cells merge, no other column does.
    EXPECT_EQ(w.Grid1->rowSpan(0, 0), 2);
    EXPECT_EQ(w.Grid1->rowSpan(2, 0), 1);
    EXPECT_EQ(w.Grid1->rowSpan(3, 0), 4);
    EXPECT_EQ(w.Grid1->rowSpan(7, 0), 2);
    for (int c = 1; c < 7; ++c)
        EXPECT_EQ(w.Grid1->rowSpan(3, c), 1) << c;

    // The hidden list holds every code of the registry, the free ones too.
    EXPECT_FALSE(w.Combo1->isVisibleTo(&w));
    ASSERT_EQ(w.Combo1->count(), 999);
    EXPECT_GE(w.Combo1->findText(QStringLiteral("Residenza Parco") + QString(30, QLatin1Char(' ')) + residenza), 0);

    // The two condominiums left out, named in one message; the current
    // condominium is the one in rec_condo.
    EXPECT_EQ(messaggi.testi(),
              QStringList{QStringLiteral(
                  "Questi condomini non sono compresi perché i loro archivi non si possono leggere:\n"
                  "- Casa Senza Archivi (codice 003): nella cartella dei dati non c'è nessuna sua gestione completa\n"
                  "- Condominio Senza Nominativi (codice 004): nella cartella dei dati non c'è nessuna sua gestione "
                  "completa\n"
                  "Gli altri condomini sono compresi. Per rimediare, ripristinare il backup della loro gestione con "
                  "\"Ripristino archivi\" (menu Varie), poi ripetere l'elenco.")});
    EXPECT_EQ(rec_condo.descrizione, "Condominio Aurora");
    EXPECT_EQ(rec_condo.supercondominio, 0);
    EXPECT_EQ(rec_condo.unita_per_edificio[1], 3);
}

TEST_F(ElnomTest, TheGridHasTheSevenHeadingsLeftAligned)
{
    ELNOM w;
    const QStringList attese = {"Nominativo", "Condominio", "Unità", "Scala", "Piano", "Interno", "Edificio"};
    ASSERT_EQ(w.Grid1->columnCount(), 7);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(w.Grid1->horizontalHeaderItem(c)->text(), attese[c]);
        EXPECT_EQ(w.Grid1->horizontalHeaderItem(c)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
    EXPECT_EQ(w.Grid1->columnWidth(0), Pixel_unita(3700));
    EXPECT_EQ(w.Grid1->columnWidth(6), Pixel_unita(1600));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Elenco generale nominativi"));
}

TEST_F(ElnomTest, TheLastPeriodIsTheHighestThatStands)
{
    CompletaPeriodo(QStringLiteral("005"), QStringLiteral("03"));
    CompletaPeriodo(QStringLiteral("005"), QStringLiteral("12"));
    // A period whose archives' names differ in case is found all the same.
    CompletaPeriodo(QStringLiteral("006"), QStringLiteral("07"));
    for (const QString& nome : QDir(cartella_dati).entryList({QStringLiteral("00607*")}, QDir::Files))
        ASSERT_TRUE(QFile::rename(cartella_dati + nome, cartella_dati + nome.toUpper()));
    // A file that is no archive at a later period's name: the period before
    // it is the last.
    CompletaPeriodo(QStringLiteral("007"), QStringLiteral("02"));
    {
        QFile rotto(cartella_dati + QStringLiteral("00705ges.ISM"));
        ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
        rotto.write("questo non è un archivio");
    }
    const struct {
        const char* codice;
        int periodo;
    } casi[] = {{"001", 1}, {"005", 12}, {"006", 7}, {"007", 2}, {"008", 0}};
    for (const auto& c : casi)
        EXPECT_EQ(Ultima_gestione_condominio(QLatin1String(c.codice)), c.periodo) << c.codice;
}

TEST_F(ElnomTest, AFailedRereadOfTheCurrentCondominiumIsReportedAndItsRecordKept)
{
    MettiPersona(QStringLiteral("00051"), "Rossi Mario");
    Metti("edi", QStringLiteral("01001"), Unita("Box 1", "A", "T", "1", "00051"));
    CreaResidenza();
    // The current condominium's code is no longer in the registry.
    ASSERT_EQ(Cancella(arch_condo, QStringLiteral("001")), 0);
    messaggi.azzera();

    ELNOM w;
    EXPECT_EQ(w.Grid1->rowCount(), 0);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Errore durante operazione sugli archivi"));
    EXPECT_TRUE(messaggi.ultimo().testo.contains(QStringLiteral("1309")));
    EXPECT_EQ(rec_condo.descrizione, "Condominio Aurora");
    EXPECT_EQ(rec_condo.numero_edifici, 1);
}

TEST_F(ElnomTest, CopyPutsHeadingsAndRowsIntoTheSheet)
{
    rec_param.foglio_esterno = 0;
    PreparaDueCondomini();
    ELNOM w;
    test::MostraPerClic(&w);
    test::Clicca(w.Command1);
    ASSERT_NE(Foglio::Istanza(), nullptr);
    const FoglioModello& f = F1Book1();
    const QStringList intestazioni = {"Nominativo", "Condominio", "Unità", "Scala", "Piano", "Interno", "Edificio"};
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(f.Testo(1, c), intestazioni[c - 1]);
    // Every row carries its name, merged or not in the grid.
    const QStringList righe = Righe(w.Grid1);
    for (int r = 0; r < righe.size(); ++r) {
        QStringList celle;
        for (int c = 1; c <= 7; ++c)
            celle << f.Testo(r + 2, c);
        EXPECT_EQ(celle.join(QLatin1Char('|')), righe[r]) << r;
    }
    EXPECT_EQ(f.Testo(4, 7), QStringLiteral("Torre B"));
    EXPECT_TRUE(f.Testo(righe.size() + 2, 1).isEmpty());
    EXPECT_TRUE(messaggi.vuoto());
}

TEST_F(ElnomTest, CopyOfAnEmptyListWritesTheHeadingsOnly)
{
    rec_param.foglio_esterno = 0;
    ELNOM w;
    test::MostraPerClic(&w);
    ASSERT_EQ(w.Grid1->rowCount(), 0);
    test::Clicca(w.Command1);
    const FoglioModello& f = F1Book1();
    EXPECT_EQ(f.Testo(1, 1), QStringLiteral("Nominativo"));
    EXPECT_EQ(f.Testo(1, 7), QStringLiteral("Edificio"));
    for (int c = 1; c <= 7; ++c)
        EXPECT_TRUE(f.Testo(2, c).isEmpty()) << c;
}

} // namespace

namespace {

// Reading many condominiums shows the hourglass only, no progress window.
TEST_F(ElnomTest, ReadingManyCondominiumsShowsNoProgressWindow)
{
    PreparaDueCondomini();
    for (int i = 10; i < 70; ++i) {
        const QByteArray codice = QByteArray::number(i).rightJustified(3, '0');
        Registro(codice.constData(), "Condominio Senza Archivi");
    }
    test::SpiaAvanzamento avanzamento;
    ELNOM w;
    EXPECT_EQ(w.Grid1->rowCount(), 9);
    EXPECT_FALSE(avanzamento.Vista());
    EXPECT_FALSE(QApplication::overrideCursor());
}

} // namespace
