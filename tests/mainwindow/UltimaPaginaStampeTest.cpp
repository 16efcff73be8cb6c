// The registry, movement and journal prints page alike: when the last row
// (or the last unit's block) fills its page, the document ends with a page
// that holds the repeated page heading alone.
#include "mainwindow/Comandi.h"
#include "mainwindow/Finestre.h"
#include "output/StampeRegistrate.h"
#include "shell/RegistroFinestre.h"
#include "storage/Parametri.h"
#include "storage/ParametriApplica.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "storage/records/DatiMovimento.h"
#include "support/ClicFinestra.h"
#include "support/FixturePeriodo.h"
#include "support/Utente.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <functional>
#include <vector>

namespace zp::test {
namespace {

class UltimaPaginaStampe : public FixturePeriodo {
protected:
    void SetUp() override
    {
        ImpostaPeriodo(dir, "01", "20240101", "20241231", "15/03/2024");
        ASSERT_NO_FATAL_FAILURE(ApriRegistroAurora());
        ASSERT_NO_FATAL_FAILURE(CreaArchiviPeriodo({"pp", "edi", "cc", "mcc", "fon", "mfo", "cas", "mca", "mc", "pr"}));
        Metti("cas", QStringLiteral("1"), DatiCassa{});
        RegistraTutteLeFinestre();
        // The print settings of a new installation, so that the widest
        // line (94 characters) fits the page.
        ImpostaParametriIniziali(rec_param);
        Applica_parametri_stampa(rec_param);
        rec_param.intestazione_stampe = 1;
        rec_param.intestazione1 = "Studio Verdi";
    }
    void TearDown() override
    {
        for (const char* f : {"STAPROP", "STACATASTO", "STAMOVCC", "STAMOVFO", "STAMOVCA", "STAGIORN"})
            delete Finestra(QLatin1String(f));
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
    }

    // `n` persons "Persona 1".., each the owner of a unit "Box" of its own
    // staircase; `n` movements of 10,00 each on 10/01/2024 in the account
    // "Banca", the fund "Lavori" and the cash journal, and `n` registrations
    // of 10,00 in the ledger, described in 45 characters.
    static void Righe(int n)
    {
        DatiContoCorrente banca;
        banca.descrizione = "Banca";
        Metti("cc", QStringLiteral("00051"), banca);
        DatiFondo lavori;
        lavori.descrizione = "Lavori";
        Metti("fon", QStringLiteral("Lavori"), lavori);
        for (int i = 1; i <= n; ++i) {
            const QString codice = QStringLiteral("%1").arg(100 + i, 5, 10, QLatin1Char('0'));
            const std::string nome = QStringLiteral("Persona %1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
            Persona(codice.toLatin1().constData(), nome.c_str());
            DatiUnita u = NuovaUnita(1, i, "Box", codice.toLatin1().constData(), "", {});
            u.scala = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
            u.chiave_ordinamento = ChiaveOrdinamentoUnita(u.codice_edificio, u.scala, u.piano, u.interno);
            MettiUnita(u, i);
            const QString chiave = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
            DatiMovimentoConto c;
            c.codice_conto = "00051";
            c.data = "20240110";
            c.conto_data = DatiMovimentoConto::contoData(c.codice_conto, c.data);
            c.descrizione = "Riga";
            c.dare = 10;
            Metti("mcc", chiave, c);
            DatiMovimentoFondo f;
            f.descrizione_fondo = "Lavori";
            f.data = "20240110";
            f.fondo_data = DatiMovimentoFondo::fondoData(f.descrizione_fondo, f.data);
            f.descrizione = "Riga";
            f.dare = 10;
            Metti("mfo", chiave, f);
            DatiMovimentoCassa m;
            m.data = "20240110";
            m.descrizione = "Riga";
            m.dare = 10;
            Metti("mca", chiave, m);
            DatiMovimento r;
            r.data = "20240110";
            r.descrizione = "Manutenzione ordinaria del cancello elettrico";
            r.dare = 10;
            Metti("mc", chiave, r);
        }
    }

    // The first and last day of the period typed into the date fields.
    static void Date(QWidget* finestra, const char* dal = "text1", const char* al = "text2")
    {
        for (const auto& [nome, data] : {std::pair{dal, "01012024"}, std::pair{al, "31122024"}}) {
            auto* campo = finestra->findChild<QLineEdit*>(QLatin1String(nome));
            ASSERT_NE(campo, nullptr) << nome;
            utente::Clic(campo);
            utente::Premi(Qt::Key_Home);
            utente::Digita(QLatin1String(data));
            utente::Premi(Qt::Key_Tab);
        }
    }

    StampeRegistrate stampe;
};

// The lines of each printed page, without trailing blanks.
std::vector<QStringList> Pagine(const StampaRegistrata& stampa)
{
    std::vector<QStringList> pagine;
    for (const PaginaStampa& p : stampa.pagine) {
        QStringList righe;
        for (QString r : p.righe()) {
            while (r.endsWith(QLatin1Char(' ')))
                r.chop(1);
            righe << r;
        }
        pagine.push_back(righe);
    }
    return pagine;
}

// Each print, its lines per page set so that four rows (blocks) fill a page,
// given eight rows: three pages, the last holding only the page heading
// (and, in the fund's print, the balance after it, which counts no line).
TEST_F(UltimaPaginaStampe, ALastRowThatFillsItsPageIsFollowedByAPageWithTheHeadingAlone)
{
    const QStringList condominio{QStringLiteral("Condominio Aurora"), QStringLiteral("Via Roma 1"),
                                 QStringLiteral("Torino"), QString()};
    const QString movimenti =
        QStringLiteral("Data       Descrizione                                        Dare         Avere         Saldo");
    const struct {
        const char* finestra;
        const char* comando;
        int righe_pagina;
        const char* ok;
        std::function<void(QWidget*)> scegli; // what the user chooses before "OK"
        const char* riga;                     // how a row (or a unit's block) begins
        QStringList ultima;                   // the last page
    } casi[] = {
        {"STAPROP", "h5", 10, "command1", [](QWidget*) {}, "Persona ",
         condominio + QStringList{QString(40, u' ') + QStringLiteral("ELENCO CONDOMINI"), QString(),
                                  QStringLiteral("Cognome e nome")}},
        {"STACATASTO", "b7x", 20, "Command1", [](QWidget*) {}, "Box ",
         condominio + QStringList{QString(30, u' ') + QStringLiteral("REGISTRO ANAGRAFE CONDOMINIALE"), QString(),
                                  QStringLiteral("Unità           Scala Piano Interno   Foglio     Particella Subalterno"),
                                  QStringLiteral("Proprietari                    Codice fiscale"),
                                  QString(72, u'-')}},
        {"STAMOVCC", "o3", 10, "command1",
         [](QWidget* w) {
             auto* conti = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
             utente::Sostituisci(conti, QStringLiteral("Banca"));
             utente::Premi(Qt::Key_Tab);
             Date(w);
         },
         "10/01/2024 Riga",
         condominio + QStringList{QStringLiteral("MOVIMENTI CONTO CORRENTE: Banca"), QString(), movimenti}},
        {"STAMOVFO", "dj6", 10, "command1",
         [](QWidget* w) {
             auto* fondi = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
             utente::Sostituisci(fondi, QStringLiteral("Lavori"));
             utente::Premi(Qt::Key_Tab);
         },
         "10/01/2024 Riga",
         condominio + QStringList{QStringLiteral("MOVIMENTI FONDO: Lavori"), QString(),
                                  QStringLiteral("Data       Descrizione                                      Dare       Avere"),
                                  QString(), QStringLiteral("Saldo: 80,00")}},
        {"STAMOVCA", "ej2", 10, "command1", [](QWidget* w) { Date(w); }, "10/01/2024 Riga",
         condominio + QStringList{QString(20, u' ') + QStringLiteral("MOVIMENTI CASSA CONTANTE"), QString(),
                                  movimenti}},
        // The description cut at its 41 characters: "Dare" ends in column 66.
        {"STAGIORN", "j2", 10, "Command1", [](QWidget* w) { Date(w, "Text1", "Text2"); },
         "10/01/2024 Manutenzione ordinaria del cancello elett         10,00",
         condominio + QStringList{QString(30, u' ') + QStringLiteral("GIORNALE DI CONTABILITA'"), QString(),
                                  QStringLiteral("Data       Descrizione                                        Dare         Avere")}},
    };
    Righe(8);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        righe_pagina = static_cast<int16_t>(c.righe_pagina);
        Esegui_comando(QLatin1String(c.comando));
        QWidget* w = Finestra(QLatin1String(c.finestra));
        ASSERT_NE(w, nullptr);
        MostraPerClic(w);
        utente::Attiva(w);
        c.scegli(w);
        const int prima = stampe.conta();
        Clicca(w->findChild<QAbstractButton*>(QLatin1String(c.ok)));
        ASSERT_EQ(stampe.conta(), prima + 1) << messaggi.testi().join(u'|').toStdString();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        const std::vector<QStringList> pagine = Pagine(stampe.ultima());
        std::vector<int> righe;
        for (const QStringList& pagina : pagine)
            righe.push_back(static_cast<int>(
                std::count_if(pagina.begin(), pagina.end(), [&c](const QString& r) { return r.startsWith(QLatin1String(c.riga)); })));
        EXPECT_EQ(righe, (std::vector<int>{4, 4, 0}));
        ASSERT_FALSE(pagine.empty());
        EXPECT_EQ(pagine.back(), c.ultima);
        // The administrator's lines head the first page only.
        EXPECT_EQ(pagine.front().mid(0, 3),
                  (QStringList{QStringLiteral("Studio Verdi"), QString(), QStringLiteral("Condominio Aurora")}));
        w->close();
    }
}

} // namespace
} // namespace zp::test
