// A period with owners, tenants, units and ledger rows for the tests of the
// windows that fill print forms for persons: a text-grid form, a visual
// form, prints recorded instead of printed, the e-mail hand-over and the
// PDF save dialog answered by the test.
#pragma once

#include "output/ANTEP.h"
#include "output/StampeRegistrate.h"
#include "platform/Stampanti.h"
#include "slips/ModuliPersone.h"
#include "storage/Archivi.h"
#include "storage/Bollettini.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCampoModulo.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiModulo.h"
#include "storage/records/DatiModuloVisuale.h"
#include "storage/records/DatiRigheModulo.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"
#include "output/FoglioServizio.h"
#include "support/MessaggiRegistrati.h"
#include "slips/UnitaPersone.h"
#include "support/TestSupport.h"
#include "units/Email.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QUrl>
#include <QUrlQuery>
#include <deque>
#include <gtest/gtest.h>
#include <initializer_list>

namespace zp::test {

// Gives tests of person-addressed print forms a small condominium on disk and catches what would
// leave the program. SetUp saves three globals, points the data folder at a temporary one, creates
// the archives and installs handlers that record links, program starts and requests for a PDF file
// name. The static helpers then write persons, dues and forms into those archives, so they work
// only after SetUp. The test runs the code, then reads the recorded links and programs, or passes
// its own print recorder to the page helpers. TearDown removes the handlers before it puts the
// saved globals back.
struct ProgrammaAvviato {
    QString programma;
    QStringList argomenti;
};

class FixturePersone : public ::testing::Test {
protected:
    // The copies of the three globals come first because a failed ASSERT further down leaves SetUp
    // early; GoogleTest then skips the test body but still calls TearDown, which restores from
    // those copies.
    void SetUp() override
    {
        cartella_ = cartella_dati;
        condo_ = rec_condo;
        param_ = rec_param;
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        gestione_euro = 1;
        data_oggi = QStringLiteral("15/03/2024");
        maschera_data = QStringLiteral("__/__/2024");
        carattere_stampa = QStringLiteral("Courier New");
        dimensione_carattere = 10;
        margine_alto = QStringLiteral("10mm");
        margine_sinistro = QStringLiteral("10mm");
        rec_param = Parametri{};
        rec_param.modo_email = 0;
        allegato_email.clear();
        boll_anteprima = 0;
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.indirizzo = "Via Roma 1";
        rec_condo.cap = "10100";
        rec_condo.citta = "Torino";
        rec_condo.provincia = "TO";
        rec_condo.codice_fiscale = "80012345678";
        for (const char* a : {"pp", "edi", "sd", "modulo"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QString::fromLatin1(a)), QString::fromLatin1(a)), 0);
        // The name is joined with no separator, so the data folder's path has to end with one for
        // Temp to lie inside it.
        QDir().mkpath(cartella_dati + QStringLiteral("Temp"));
        // The handler captures this fixture, so it must not outlive the test: TearDown replaces it
        // with null. Returning true tells the caller that the link was opened.
        ImpostaApriCollegamento([this](const QUrl& u) {
            collegamenti.push_back(u);
            return true;
        });
        ImpostaAvvioProgramma([this](const QString& p, const QStringList& a) {
            avviati.push_back({p, a});
            return true;
        });
        // Answers are taken from the front of file_pdf, one for each request, and an empty name is
        // returned once they run out. With one name queued and two requests, the first gets the
        // name, the second an empty string, and dialoghi_pdf ends at 2.
        ImpostaSceltaFilePdf([this] {
            ++dialoghi_pdf;
            if (file_pdf.empty())
                return QString();
            // Copied before the pop, which destroys the element that front() refers to.
            const QString f = file_pdf.front();
            file_pdf.pop_front();
            return f;
        });
    }
    void TearDown() override
    {
        ImpostaApriCollegamento(nullptr);
        ImpostaAvvioProgramma(nullptr);
        ImpostaSceltaFilePdf(nullptr);
        if (ANTEP::Caricata())
            ANTEP::Finestra().Scarica();
        // Objects released with deleteLater wait for an event loop that a test may never enter.
        // Delivering those events here destroys them while the test's data folder and records are
        // still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cartella_dati = cartella_;
        rec_condo = condo_;
        rec_param = param_;
        boll_anteprima = 0;
        Azzera_stampa_bollettini();
    }

    // Persons differ only in code, name and e-mail; the address and tax code are the same for all.
    // A failed ASSERT here returns from the helper alone, so the calling test goes on unless it
    // checks for fatal failures.
    static void MettiPersona(const QString& codice, const std::string& nome, const std::string& email = "")
    {
        DatiNominativo p;
        p.nominativo = nome;
        p.indirizzo = "Via Po 3";
        p.cap = "10123";
        p.citta = "Torino";
        p.provincia = "TO";
        p.email = email;
        p.codice_fiscale = "RSSMRA70A01L219X";
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pp")), h), 0);
        ASSERT_EQ(Scrivi(h, codice, p, 0), 0);
        ChiudiArchivio(h);
    }

    // A ledger row due from the person on the unit.
    static void MettiScadenza(const QString& chiave, const std::string& persona, const std::string& unita,
                              const std::string& scadenza, double importo, const std::string& descrizione,
                              int16_t tipo = TipoScadenza_RataPreventivo, int16_t saldata = 0)
    {
        DatiScadenza s;
        s.data = scadenza;
        s.codice_nominativo = persona;
        // Joined key of person and date: "00001" and "20240315" give "0000120240315". It has to be
        // built from the same values as the separate fields, as does the unit's key below.
        s.nominativo_data = persona + scadenza;
        s.codice_unita = unita;
        s.unita_data = unita + scadenza;
        s.descrizione = descrizione;
        s.tipo = tipo;
        s.soggetto = TipoPagante_Proprietario;
        s.addebito = importo;
        s.data_scadenza = scadenza;
        s.saldata = saldata;
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), h), 0);
        ASSERT_EQ(Scrivi(h, chiave, s, 0), 0);
        ChiudiArchivio(h);
    }

    // A text-grid form of the lines given (each line's size 10, not bold).
    static void MettiModuloTesto(const QString& nome, const QStringList& righe, int16_t colonne = 100)
    {
        DatiModulo m;
        m.colonne = colonne;
        m.righe = static_cast<int16_t>(righe.size());
        m.tipo_carta = TipoCarta_FoglioSingolo;
        m.orientamento = OrientamentoModulo_Verticale;
        for (int i = 0; i < righe.size(); ++i) {
            // Form lines count from 1, so the first text goes into element 1 and element 0 stays
            // unused. Text and size share the index and must move together.
            m.righe_testo[static_cast<size_t>(i + 1)] = righe[i].toStdString();
            m.dimensioni_riga[static_cast<size_t>(i + 1)] = 10;
        }
        Apri_modulo();
        ASSERT_EQ(Scrivi(arch_modulo, nome, m, 0), 0);
        Chiudi_modulo();
    }

    // A visual form with boxes for the person's name and e-mail, the issue
    // date and the condominium's name, and a central block of `righe` rows
    // with the due date and the amount, then a box for the total.
    static void MettiModuloVisuale(const QString& nome, int16_t righe = 0)
    {
        DatiModuloVisuale testata;
        testata.righe = righe;
        // Must match the number of column records written further down: two when there are rows,
        // none otherwise.
        testata.colonne = righe > 0 ? 2 : 0;
        testata.x_righe = 1.0;
        testata.y_righe = 8.0;
        testata.bordi_righe = BordiRighe_Nessuno;
        testata.orientamento = OrientamentoModuloVisuale_Verticale;
        // Builds a box that differs from the others only in its height on the page and its data
        // code.
        auto campo = [](double y, const char* codice) {
            DatiCampoModulo c;
            c.definito = 1;
            c.posizione = PosizioneCampo_Testa;
            c.x = 1;
            c.y = y;
            c.larghezza = 12;
            c.carattere = "Courier New";
            c.dimensione = "10";
            c.colore_sfondo = 16777215;
            c.bordi = BordiCampo_Nessuno;
            c.allineamento = Allineamento_Sinistra;
            c.tipo_contenuto = ContenutoCampo_Dati;
            c.codice = codice;
            return c;
        };
        const std::string n = nome.toStdString();
        Apri_modulo2();
        ASSERT_EQ(Scrivi(arch_modulo2, nome, testata, 0), 0);
        int k = 1;
        // The first entry spells out std::pair so that the bare braces after it can take its type.
        // Box keys are numbered from 1 in this order; the last box, at 20, lies below the start of
        // the rows at 8 and is written even when there are no rows.
        for (const auto& [y, codice] : {std::pair{1.0, " [01]"}, {2.0, " [08]"}, {3.0, " [20]"}, {4.0, " [21]"},
                                        {5.0, " [10]"}, {20.0, " [30]"}})
            Scrivi(arch_modulo2c, QString::fromStdString(DatiCampoModulo::chiave(n, k++)), campo(y, codice), 0);
        if (righe > 0) {
            int c = 1;
            for (const char* codice : {" [15]", " [18]"}) {
                DatiRigheModulo r;
                r.larghezza = 4;
                r.carattere = "Courier New";
                r.dimensione = "9";
                r.allineamento = Allineamento_Sinistra;
                r.colore = 16777215;
                r.tipo_contenuto = ContenutoColonna_Dati;
                r.codice = codice;
                Scrivi(arch_modulo2r, QString::fromStdString(DatiRigheModulo::chiave(n, c++)), r, 0);
            }
        }
        Chiudi_modulo2();
    }

    // The texts written on a page, top to bottom as written.
    static QStringList TestiPagina(const PaginaStampa& pagina)
    {
        QStringList t;
        // Elements of other kinds and empty texts are dropped, so an index in the result is not a
        // box number: an empty second text moves the third to index 1. The order is that of
        // drawing, with no sorting by position.
        for (const auto& e : pagina.elementi)
            if (const auto* x = std::get_if<TestoStampa>(&e); x && !x->testo.isEmpty())
                t << x->testo;
        return t;
    }

    // The texts of every page of every recorded print, one list per page.
    static std::vector<QStringList> PagineStampate(const StampeRegistrate& stampe)
    {
        std::vector<QStringList> pagine;
        // Prints are flattened into one list: two prints of two pages give four entries, with no
        // mark of where the second print begins.
        for (const auto& s : stampe.stampe())
            for (const auto& p : s.pagine)
                pagine.push_back(TestiPagina(p));
        return pagine;
    }

    QString Parametro(size_t n, const QString& nome) const
    {
        // A link that was not recorded makes at() throw, while a missing parameter gives an empty
        // string. Percent codes are decoded, so "Via%20Roma" is compared as "Via Roma".
        return QUrlQuery(collegamenti.at(n)).queryItemValue(nome, QUrl::FullyDecoded);
    }

    TempDir dir;
    std::vector<QUrl> collegamenti;
    std::vector<ProgrammaAvviato> avviati;
    // To be filled before the action that asks for a file; left empty, it plays a user who cancels
    // the dialog.
    std::deque<QString> file_pdf;
    int dialoghi_pdf = 0;

private:
    QString cartella_;
    DatiCondominio condo_;
    Parametri param_;
};

} // namespace zp::test
