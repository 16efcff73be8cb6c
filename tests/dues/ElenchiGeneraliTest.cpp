// The reports across every condominium (the general list of names, the
// general list of defaulters and its print, the general situation of the
// suppliers' payments) take each condominium at its last period that stands
// as the program makes a period: what another user copied by hand at the
// next period's names is passed over, and a condominium that cannot be read
// is named in one message while the others are listed.
#include "condominium/CreaCondominio.h"
#include "condominium/PianoRate.h"
#include "dues/SITMOR2.h"
#include "output/StampeRegistrate.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiUnita.h"
#include "suppliers/SITSCAFF3.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/RigheGriglia.h"
#include "support/TestSupport.h"
#include "units/ELNOM.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zp::test {
namespace {

// A condominium made as the program makes one, its first period running
// through 2024, with `unita` units; its code.
QString CondominioElenchiGenerali(const char* descrizione, int16_t unita)
{
    DatiNuovoCondominio d;
    d.descrizione = QLatin1String(descrizione);
    d.indirizzo = QStringLiteral("Via Roma 1");
    d.citta = QStringLiteral("Torino");
    d.unita = unita;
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

template <class R> void MettiElenchiGenerali(const char* breve, const QString& chiave, const R& rec)
{
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve), QStringLiteral("001"), QStringLiteral("01")), h), 0)
        << breve;
    ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
    ChiudiArchivio(h);
}

// A person of period 01 of Aurora, owner of unit `numero`.
void ProprietarioElenchiGenerali(int numero, const char* nome)
{
    const QString codice = QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
    DatiNominativo p;
    p.nominativo = nome;
    MettiElenchiGenerali("pp", codice, p);
    DatiUnita u;
    u.codice_edificio = "01";
    u.descrizione = "Appartamento";
    u.scala = "A";
    u.piano = "1";
    u.interno = std::to_string(numero);
    u.codice_proprietario = codice.toStdString();
    MettiElenchiGenerali("edi", QStringLiteral("01%1").arg(numero, 3, 10, QLatin1Char('0')), u);
}

// What Rossi Mario (00001) owes in period 01 of Aurora, and what it owes the
// plumber, row `riga` of each ledger.
void DovutoElenchiGenerali(int riga, double importo)
{
    DatiScadenza s;
    s.data = s.data_scadenza = "20240131";
    s.codice_nominativo = "00001";
    s.nominativo_data = s.codice_nominativo + s.data;
    s.tipo = TipoScadenza_RataPreventivo;
    s.addebito = importo;
    const QString chiave = QStringLiteral("%1").arg(riga, 8, 10, QLatin1Char('0'));
    MettiElenchiGenerali("sd", chiave, s);
    DatiScadenzaFornitore f;
    f.codice_fornitore = "00051";
    f.data = "20240215";
    f.fornitore_data = f.codice_fornitore + f.data;
    f.descrizione = "Fattura";
    f.importo_dovuto = importo;
    MettiElenchiGenerali("sf", chiave, f);
}

// Copies by hand the files of the archives `brevi` of period 01 of Aurora
// to period 02's names, in capitals with `maiuscole`.
void CopiaAManoElenchiGenerali(const QStringList& brevi, bool maiuscole)
{
    const QDir d(cartella_dati);
    for (const QString& f : d.entryList({QStringLiteral("00101*.IS?")}, QDir::Files)) {
        if (!brevi.contains(f.mid(5, f.indexOf(QLatin1Char('.')) - 5)))
            continue;
        QString copia = QStringLiteral("00102") + f.mid(5);
        if (maiuscole)
            copia = copia.toUpper();
        ASSERT_TRUE(QFile::copy(d.filePath(f), d.filePath(copia))) << f.toStdString();
    }
}

// A file that is no archive written over the archive `breve` of period 01
// of `condominio`.
void GuastaElenchiGenerali(const QString& condominio, const char* breve)
{
    QFile f(NomeArchivio(QLatin1String(breve), condominio, QStringLiteral("01")) + QStringLiteral(".ISM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray("questo non è un archivio").repeated(200));
}

// The one message of a report naming Abete with why it was left out: its
// archive `archivio` ("00201pp", named `nome` in the messages) is no archive
// of the program any more. Its backup restored, or the period deleted, gets
// the user through.
QString NonLettoElenchiGenerali(const char* archivio, const char* nome)
{
    return QStringLiteral("Questi condomini non sono compresi perché i loro archivi non si possono leggere:\n"
                          "- Condominio Abete (codice 002): la gestione 01 non si può usare: il file \"%1.ISM\" "
                          "(archivio \"%2\") non è più un archivio del programma: è stato sostituito o danneggiato "
                          "da un altro utente o da un altro programma. Per rimediare, ripristinare il backup della "
                          "gestione con \"Ripristino archivi\" (menu Varie); se non c'è un backup e la gestione non "
                          "serve più, eliminarla con \"Cancellazione archivi\" (menu Varie) (i dati che ne restano "
                          "saranno cancellati, e con essa il condominio, che non ha altre gestioni).\n"
                          "Gli altri condomini sono compresi. Fatto quanto indicato, ripetere l'elenco.")
        .arg(QLatin1String(archivio), QLatin1String(nome));
}

// Condominio Aurora (001) in use at its period 01: Rossi Mario owes 39,00 and
// the plumber is owed 39,00 when another user may copy its archives by hand
// at period 02's names; then Verdi Luca becomes the owner of unit 3 and 6,00
// more are due to each. Condominio Abete (002), first in the order of the
// descriptions, has its persons' and suppliers' archives damaged.
TEST(ElenchiGenerali, EachCondominiumAtItsLastPeriodThatStandsAndOneMessageForThoseNotRead)
{
    struct Caso {
        const char* nome;
        QStringList copiati; // the archives copied by hand to 02's names
        bool maiuscole;
    };
    const Caso casi[] = {
        {"a period that stands, no copy", {}, false},
        {"its ges copied by hand", {QStringLiteral("ges")}, false},
        {"its ges copied by hand in capitals", {QStringLiteral("ges")}, true},
        {"six of its archives copied by hand",
         {QStringLiteral("ges"), QStringLiteral("ff"), QStringLiteral("sf"), QStringLiteral("pp"), QStringLiteral("edi"),
          QStringLiteral("sd")},
         false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TempDir dir;
        MessaggiRegistrati messaggi;
        cartella_dati = QString::fromStdString(dir.path());
        rec_param = Parametri{};
        data_oggi = QStringLiteral("31/12/2024");
        codice_condominio.clear();
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        Apri_condo();
        ASSERT_EQ(CondominioElenchiGenerali("Condominio Aurora", 3), QStringLiteral("001"));
        ASSERT_EQ(CondominioElenchiGenerali("Condominio Abete", 1), QStringLiteral("002"));
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        ASSERT_EQ(Leggi(arch_condo, 0, 1, codice_condominio, rec_condo), 0);
        ASSERT_NO_FATAL_FAILURE(GuastaElenchiGenerali(QStringLiteral("002"), "pp"));
        ASSERT_NO_FATAL_FAILURE(GuastaElenchiGenerali(QStringLiteral("002"), "ff"));

        ProprietarioElenchiGenerali(1, "Rossi Mario");
        ProprietarioElenchiGenerali(2, "Bianchi Anna");
        DatiFornitore idraulico;
        idraulico.nominativo = "Idraulica Srl";
        MettiElenchiGenerali("ff", QStringLiteral("00051"), idraulico);
        DovutoElenchiGenerali(1, 39);
        ASSERT_NO_FATAL_FAILURE(CopiaAManoElenchiGenerali(c.copiati, c.maiuscole));
        ProprietarioElenchiGenerali(3, "Verdi Luca");
        DovutoElenchiGenerali(2, 6);
        messaggi.azzera();

        {
            ELNOM w;
            EXPECT_EQ(RigheGriglia(w.Grid1),
                      (QStringList{"Bianchi Anna|Condominio Aurora|Appartamento|A|1|2|",
                                   "Rossi Mario|Condominio Aurora|Appartamento|A|1|1|",
                                   "Verdi Luca|Condominio Aurora|Appartamento|A|1|3|"}));
            EXPECT_EQ(messaggi.testi(), QStringList{NonLettoElenchiGenerali("00201pp", "nominativi")});
            EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Attenzione"));
        }
        messaggi.azzera();
        {
            SITMOR2 w;
            MostraPerClic(&w);
            ScriviNelCampo(w.Text1, QStringLiteral("31122024"));
            Clicca(w.Command1);
            const QString riga = QStringLiteral("Rossi Mario").leftJustified(31) +
                                 QStringLiteral("Condominio Aurora").leftJustified(40) +
                                 QStringLiteral("45,00").rightJustified(11);
            ASSERT_EQ(w.List1->count(), 1);
            EXPECT_EQ(w.List1->item(0)->text(), riga);
            EXPECT_EQ(w.Label20->text(), QStringLiteral("45,00"));
            EXPECT_EQ(messaggi.testi(), QStringList{NonLettoElenchiGenerali("00201pp", "nominativi")});
            messaggi.azzera();
            StampeRegistrate stampe;
            Clicca(w.Command2);
            ASSERT_EQ(stampe.conta(), 1);
            QStringList stampate;
            for (const PaginaStampa& p : stampe.ultima().pagine)
                stampate << p.righe();
            EXPECT_TRUE(stampate.contains(riga)) << stampate.join(QLatin1Char('/')).toStdString();
            EXPECT_TRUE(stampate.contains(QStringLiteral("Totale: 45,00")));
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(QLatin1Char('/')).toStdString();
        }
        messaggi.azzera();
        {
            SITSCAFF3 w;
            EXPECT_EQ(RigheGriglia(w.Grid1),
                      QStringList{QStringLiteral("Idraulica Srl|45,00|0,00|45,00|Condominio Aurora")});
            EXPECT_EQ(messaggi.testi(), QStringList{NonLettoElenchiGenerali("00201ff", "fornitori")});
        }
        // Nothing was made beside what was copied.
        EXPECT_EQ(QDir(cartella_dati).entryList({QStringLiteral("00102*")}, QDir::AllEntries | QDir::System).size(),
                  3 * c.copiati.size());
        EXPECT_EQ(rec_condo.descrizione, "Condominio Aurora");
        ChiudiArchivio(arch_condo);
        arch_condo = 0;
    }
}

} // namespace
} // namespace zp::test
