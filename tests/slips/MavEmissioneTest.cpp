// The window "Emissione MAV": its checks, the instalments it chooses and
// their order, the file it writes and the list it prints.
#include "output/StampeRegistrate.h"
#include "platform/widgets/CampoData.h"
#include "shell/RegistroFinestre.h"
#include "slips/EmissioneMav.h"
#include "slips/FinestreBollettini.h"
#include "slips/MAV.h"
#include "storage/Archivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiStraordinario.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

namespace zp::test {

// Follows the emission of a MAV file from the ledger to the paper. ScadenzaSelezionata decides
// whether an entry matches the user's choice, RateMavOrdinate gathers the matching ones with their
// persons in order of name and date, and the window MAV writes them to the file and, with Check1
// ticked, prints the list. The fixture sets the program's globals and creates empty archives in a
// temporary folder; MavPersona and MavRata fill them before a window or RateMavOrdinate reads
// them. The tests declared with plain TEST call the functions directly and need no archive.
class MavEmissione : public ::testing::Test {
protected:
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        gestione_euro = 1;
        // This date comes back in the tests as 150315 in the header of the file and as 15/03/2015
        // on the printed list.
        data_oggi = QStringLiteral("15/03/2015");
        maschera_data = QStringLiteral("__/__/2015");
        // Long enough to keep a short list on one page; the test of the page breaks lowers it.
        righe_pagina = 60;
        // The global records start empty, so that values left by an earlier test can't reach the
        // file or the list.
        rec_param = Parametri{};
        rec_condo = DatiCondominio{};
        rec_condo.descrizione = "Condominio Aurora";
        rec_condo.citta = "Milano";
        for (const char* b : {"sd", "pp", "bs"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QLatin1String(b)), QLatin1String(b)), 0) << b;
        MavPersona("00001", "Rossi");
        // One name is the beginning of another on purpose: the order of the two depends on what
        // follows "Rossi" in the sorting key.
        MavPersona("00002", "Rossi Anna");
        MavPersona("00003", "Bianchi Carlo");
        // Stored with Tetto first, while the window is expected to list Ascensore first.
        for (const char* b : {"Tetto", "Ascensore"}) {
            DatiStraordinario s;
            s.descrizione = b;
            MavMetti("bs", QLatin1String(b), s);
        }
        file = cartella_dati + QStringLiteral("MAV.TXT");
    }

    // Opens and closes the archive around a single write, so no handle stays open when the window
    // reads it. A failed ASSERT leaves just this helper, but still marks the test as failed.
    template <class R> static void MavMetti(const char* breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
        ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    static void MavPersona(const char* codice, const char* nome)
    {
        DatiNominativo p;
        p.nominativo = nome;
        p.codice_fiscale = "RSSMRA70A01F205X";
        p.citta = "Milano";
        MavMetti("pp", QLatin1String(codice), p);
    }
    // Dates are given as yyyymmdd, and the same one serves as the entry's date and as its due
    // date. The payer is the owner and the entry is unpaid unless a test changes it.
    static void MavRata(const char* chiave, const char* persona, const char* unita, const char* data, int16_t tipo,
                        double addebito, const char* straordinario = "")
    {
        DatiScadenza s;
        s.data = data;
        s.codice_nominativo = persona;
        // The joined fields repeat the person or the unit together with the date, so they are
        // built after their parts and must change with them.
        s.nominativo_data = s.codice_nominativo + s.data;
        s.codice_unita = unita;
        s.unita_data = s.codice_unita + s.data;
        s.descrizione = "Rata";
        s.tipo = tipo;
        s.soggetto = TipoPagante_Proprietario;
        s.addebito = addebito;
        s.data_scadenza = data;
        s.riferimento_straordinario = straordinario;
        MavMetti("sd", QLatin1String(chiave), s);
    }
    static QStringList Chiavi(const std::vector<RataMav>& rate)
    {
        QStringList k;
        for (const RataMav& r : rate) k << r.chiave;
        return k;
    }
    // Splitting at the line feed leaves the carriage return at the end of a record, which the
    // tests count in its length. The empty piece after the last line feed is dropped. A file that
    // can't be opened gives an empty list, so a check on the number of records fails.
    QList<QByteArray> RecordFile() const
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QList<QByteArray> righe = f.readAll().split('\n');
        if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
        return righe;
    }
    // A click into a date field of the shown window (it shows the year's
    // preset, the caret on the day), `cifre` typed, then Tab to the next
    // control.
    static void MavLascia(CampoData* campo, const QString& cifre = QString())
    {
        // Qt reports a focus widget only in the active window, and a message may have taken the
        // activation away.
        if (!campo->window()->isActiveWindow())
            test::utente::Attiva(campo->window());
        test::utente::Clic(campo);
        ASSERT_EQ(QApplication::focusWidget(), campo);
        if (!cifre.isEmpty())
            test::utente::Digita(cifre);
        test::utente::Premi(Qt::Key_Tab);
    }

    TempDir dir;
    // Records from SetUp on, so a count also covers messages given while a window opens, unless
    // the test calls azzera first.
    MessaggiRegistrati messaggi;
    QString file;
};

TEST(MavScelta, WhichLedgerEntriesGetAMav)
{
    // Unless told otherwise an entry is unpaid, belongs to the owner and has no extraordinary
    // budget.
    auto riga = [](int16_t tipo, const char* data, double addebito, const char* straordinario = "",
                   int16_t saldata = 0, int16_t soggetto = TipoPagante_Proprietario) {
        DatiScadenza s;
        s.tipo = tipo;
        s.data = data;
        s.addebito = addebito;
        s.riferimento_straordinario = straordinario;
        s.saldata = saldata;
        s.soggetto = soggetto;
        return s;
    };
    const QString giorno = QStringLiteral("31/01/2015");
    // The flag after the kind means all dates: with true the entry of 20151231 is chosen although
    // no day is given. With false the day, written 31/01/2015, is matched to the ledger's
    // 20150131.
    const CriteriSelezione preventivo_tutte{TipoSelezione::Preventivo, true, {}, {}, {}};
    const CriteriSelezione preventivo_giorno{TipoSelezione::Preventivo, false, giorno, {}, {}};
    const CriteriSelezione tetto_tutte{TipoSelezione::Straordinario, true, {}, QStringLiteral("Tetto"), {}};
    const CriteriSelezione tetto_giorno{TipoSelezione::Straordinario, false, giorno, QStringLiteral("Tetto"), {}};
    const CriteriSelezione saldi_giorno{TipoSelezione::SaldoPrecedente, false, giorno, {}, {}};
    struct Caso {
        const char* nome;
        DatiScadenza s;
        CriteriSelezione scelta;
        bool atteso;
    };
    // The choice is wider than what ends up in the file. Paid entries and negative amounts pass
    // here and are left out later, with a message to the user, while an amount of zero is dropped
    // here without one. The balance takes both type 7 and type 8.
    const Caso casi[] = {
        {"ordinary, any date", riga(1, "20151231", 10), preventivo_tutte, true},
        {"ordinary, paid", riga(1, "20150131", 10, "", 1), preventivo_giorno, true},
        {"ordinary, tenant", riga(1, "20150131", 10, "", 0, TipoPagante_Inquilino), preventivo_giorno, true},
        {"ordinary, other date", riga(1, "20150228", 10), preventivo_giorno, false},
        {"ordinary, nothing due", riga(1, "20150131", 0), preventivo_tutte, false},
        {"ordinary, negative due", riga(1, "20150131", -3), preventivo_tutte, true},
        {"extraordinary asked for ordinary", riga(2, "20150131", 10, "Tetto"), preventivo_tutte, false},
        {"charge asked for ordinary", riga(3, "20150131", 10), preventivo_tutte, false},
        {"netted ordinary", riga(11, "20150131", 10), preventivo_tutte, false},
        {"its budget", riga(2, "20150131", 10, "Tetto"), tetto_tutte, true},
        {"its budget on the day", riga(2, "20150131", 10, "Tetto"), tetto_giorno, true},
        {"its budget, other day", riga(2, "20150301", 10, "Tetto"), tetto_giorno, false},
        {"another budget", riga(2, "20150131", 10, "Ascensore"), tetto_tutte, false},
        {"owner's balance", riga(7, "20150131", 10), saldi_giorno, true},
        {"tenant's balance", riga(8, "20150131", 10), saldi_giorno, true},
        {"balance, other day", riga(8, "20150201", 10), saldi_giorno, false},
        {"payment", riga(4, "20150131", 10), saldi_giorno, false},
    };
    for (const Caso& c : casi) EXPECT_EQ(ScadenzaSelezionata(c.scelta, c.s), c.atteso) << c.nome;
}

TEST_F(MavEmissione, InstalmentsAreOrderedByNameThenDateAndUnitsKeepTheirOrder)
{
    // "Rossi Anna" before "Rossi": the blank comes before the date's first
    // figure. Two units of one owner on one date: in the units' order. A
    // person that is gone: empty name, first.
    MavRata("00000001", "00001", "00002", "20150131", 1, 10);
    // Same person and date as the entry before but a lower unit, so it must come out ahead of it
    // although it was written later.
    MavRata("00000002", "00001", "00001", "20150131", 1, 20);
    MavRata("00000003", "00002", "00003", "20150131", 1, 30);
    MavRata("00000004", "00003", "00004", "20150131", 1, 40);
    MavRata("00000005", "00009", "00005", "20150131", 1, 50);
    MavRata("00000006", "00001", "00001", "20150430", 1, 60);
    // An extraordinary instalment, which must be missing from the six keys expected below.
    MavRata("00000007", "00003", "00004", "20150131", 2, 70, "Tetto");
    const std::optional<std::vector<RataMav>> lette = RateMavOrdinate({TipoSelezione::Preventivo, true, {}, {}, {}});
    ASSERT_TRUE(lette);
    const std::vector<RataMav>& rate = *lette;
    // Name and date are compared as one text: the empty name, Bianchi Carlo, "Rossi Anna", then
    // "Rossi2015". The two equal keys keep the order of units 00001 and 00002, and April follows
    // January.
    EXPECT_EQ(Chiavi(rate), (QStringList{"00000005", "00000004", "00000003", "00000002", "00000001", "00000006"}));
    EXPECT_FALSE(rate.front().persona_trovata);
    EXPECT_EQ(rate.at(1).Persona().nominativo, "Bianchi Carlo");
    EXPECT_EQ(rate.at(5).scadenza.addebito, 60);
    // The person that is gone is told once, as a failed read.
    EXPECT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.testi().join(u'\n').contains(QStringLiteral("7801")));
}

TEST(MavOrdine, KeysAreOrderedByCharacterCodeAndEqualKeysKeepTheirOrder)
{
    // Name and date as the list gives them; the characters beyond the
    // first 256 and those of two units (an emoji) order by their code units.
    struct Chiave {
        const char16_t* nome;
        const char* data;
    };
    const Chiave chiavi[] = {
        {u"Rossi", "20150131"},      // 0
        {u"\uFFFD", ""},             // 1
        {u"rossi", "20150131"},      // 2
        {u"\U0001F600", ""},         // 3: two units, D83D DE00
        {u"Rossi Anna", "20150131"}, // 4: the blank before the date's figures
        {u"\u0100", ""},             // 5
        {u"Rossi", "20150131"},      // 6: equal to 0, after it
        {u"\u20AC", ""},             // 7
        {u"\u00C4rni", "20150131"},  // 8
        {u"", ""},                   // 9
        {u"\u00FF", ""},             // 10
        {u"Zeta", "20150131"},       // 11
        {u"Rossi", "20150130"},      // 12
    };
    // Takes the keys one at a time and gives back their positions in sorted order, not the keys
    // themselves.
    ChiaviOrdinamento k;
    for (const Chiave& c : chiavi) k.Aggiungi(QStringView(c.nome), c.data);
    // Capitals precede small letters, so Zeta (11) comes before rossi (2). The emoji (3) starts
    // with the unit D83D and so comes before FFFD (1), although its code point, 1F600, is the
    // larger. Keys 0 and 6 are equal and stay in the order they were added.
    EXPECT_EQ(k.Ordine(), (std::vector<uint32_t>{9, 4, 12, 0, 6, 11, 2, 8, 10, 5, 7, 3, 1}));
}

TEST_F(MavEmissione, ManyPersonsAreReadInOnePassAndAMissingOneIsStillTold)
{
    for (int i = 10; i < 60; ++i) {
        const QByteArray codice = QByteArray::number(i).rightJustified(5, '0');
        // Names run against the codes: code 00010 is Persona 89 and code 00059 is Persona 40. A
        // list left in the order of the codes would therefore fail. Code 00050 gets an instalment
        // but no person.
        if (i != 50) MavPersona(codice.constData(), QByteArray("Persona " + QByteArray::number(99 - i)).constData());
        MavRata(QByteArray::number(i).rightJustified(8, '0').constData(), codice.constData(), codice.constData(),
                "20150131", 1, i);
    }
    const std::optional<std::vector<RataMav>> rate =
        RateMavOrdinate({TipoSelezione::Preventivo, false, QStringLiteral("31/01/2015"), {}, {}});
    ASSERT_TRUE(rate);
    ASSERT_EQ(rate->size(), 50u);
    EXPECT_EQ(rate->front().chiave, QStringLiteral("00000050")); // no name: first
    EXPECT_FALSE(rate->front().persona_trovata);
    EXPECT_EQ(rate->at(1).Persona().nominativo, "Persona 40");
    // The amount equals the code, so 59 proves that Persona 40 was joined to the instalment of
    // code 00059.
    EXPECT_EQ(rate->at(1).scadenza.addebito, 59);
    EXPECT_EQ(rate->back().Persona().nominativo, "Persona 89");
    // Starts from 1 because the first place belongs to the instalment without a person.
    for (size_t i = 1; i < rate->size(); ++i) EXPECT_TRUE(rate->at(i).persona_trovata) << i;
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_TRUE(messaggi.testi().first().contains(QStringLiteral("7801")));
}

TEST_F(MavEmissione, MoreInstalmentsThanAFileTakesAreRefused)
{
    {
        int32_t sd = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), sd), 0);
        // Gathers the ten thousand and one writes into one group, which is confirmed before the
        // archive is closed.
        GruppoScritture gruppo;
        DatiScadenza s;
        s.codice_nominativo = "00001";
        s.tipo = TipoScadenza_RataPreventivo;
        s.addebito = 1;
        for (int i = 1; i <= kMassimoRateMav + 1; ++i) {
            // Odd numbers fall in January and even ones in February: of 10001 instalments 5001 are
            // due on 31/01/2015 and 5000 on 28/02/2015.
            s.data = i % 2 ? "20150131" : "20150228";
            s.codice_unita = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')).toStdString();
            s.unita_data = s.codice_unita + s.data;
            Scrivi(sd, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), s, 0);
        }
        gruppo.Conferma();
        ChiudiArchivio(sd);
    }
    // One too many gives no list at all, rather than the first 10000.
    EXPECT_FALSE(RateMavOrdinate({TipoSelezione::Preventivo, true, {}, {}, {}}));
    {
        // One fewer: exactly as many as a file takes.
        int32_t sd = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), sd), 0);
        ASSERT_EQ(Cancella(sd, QStringLiteral("%1").arg(kMassimoRateMav + 1, 8, 10, QLatin1Char('0'))), 0);
        ChiudiArchivio(sd);
        const std::optional<std::vector<RataMav>> tutte = RateMavOrdinate({TipoSelezione::Preventivo, true, {}, {}, {}});
        ASSERT_TRUE(tutte);
        EXPECT_EQ(tutte->size(), static_cast<size_t>(kMassimoRateMav));
        // The last instalment is put back, in January as before, so that the window further down
        // meets 10001 again.
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd")), sd), 0);
        DatiScadenza s;
        s.codice_nominativo = "00001";
        s.tipo = TipoScadenza_RataPreventivo;
        s.addebito = 1;
        s.data = "20150131";
        s.codice_unita = QStringLiteral("%1").arg(kMassimoRateMav + 1, 5, 10, QLatin1Char('0')).toStdString();
        s.unita_data = s.codice_unita + s.data;
        ASSERT_EQ(Scrivi(sd, QStringLiteral("%1").arg(kMassimoRateMav + 1, 8, 10, QLatin1Char('0')), s, 0), 0);
        ChiudiArchivio(sd);
    }
    const std::optional<std::vector<RataMav>> un_giorno =
        RateMavOrdinate({TipoSelezione::Preventivo, false, QStringLiteral("31/01/2015"), {}, {}});
    ASSERT_TRUE(un_giorno);
    // The limit applies to the instalments chosen, not to the ledger: 10001 are stored, but those
    // of a single day are accepted.
    EXPECT_EQ(un_giorno->size(), 5001u);

    MAV w;
    MostraPerClic(&w);
    // Option5 takes the ordinary instalments of all dates, so the choice goes over the limit.
    Clicca(w.Option5);
    ScriviNelCampo(w.text100, file);
    Clicca(w.command1);
    EXPECT_EQ(messaggi.ultimo(),
              (MessaggioRegistrato{QStringLiteral("Sono state trovate più di 10000 rate: un file MAV ne può contenere "
                                                  "al massimo 10000. Il file non viene generato."),
                                   48, QStringLiteral("Errore")}));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(w.numero_mav(), 0);
}

TEST_F(MavEmissione, TheChecksOfOkComeInTheirOrder)
{
    struct Caso {
        const char* nome;
        std::function<void(MAV&)> prepara;
        QString messaggio;
    };
    // The first four cases also lack the file name, yet the message is about the date or the
    // budget: the name is checked last.
    const Caso casi[] = {
        {"no date for the ordinary instalment", [](MAV&) {}, QStringLiteral("Non è stata inserita la data")},
        {"no date for the extraordinary instalment",
         [](MAV& w) {
             Clicca(w.option2);
             // With a budget chosen, the date is what the extraordinary instalment still lacks.
             ScegliDallElenco(w.combo1, w.combo1->itemText(0));
         },
         QStringLiteral("Non è stata inserita la data")},
        {"no date for the balance",
         [](MAV& w) {
             Clicca(w.option4);
             // Entered: it shows the year's preset.
             QTest::mouseClick(w.text5, Qt::LeftButton);
             // The preset holds just the year, and "OK" must treat it as no date.
             EXPECT_EQ(w.text5->Testo(), maschera_data);
         },
         QStringLiteral("Non è stata inserita la data")},
        {"no budget, no file name either",
         [](MAV& w) {
             Clicca(w.option2);
             // With all dates asked for, no date is needed and the missing budget is what stops
             // the emission.
             Clicca(w.option7);
         },
         QStringLiteral("Non è stato inserito il bilancio straordinario")},
        {"no file name",
         [](MAV& w) { Clicca(w.Option5); },
         QStringLiteral("Non è stato inserito il nome del file")},
    };
    // A new window for each case, so that the choices of one don't carry over to the next.
    for (const Caso& c : casi) {
        MAV w;
        MostraPerClic(&w);
        c.prepara(w);
        messaggi.azzera();
        Clicca(w.command1);
        // Exactly one message: "OK" stops at the first check that fails.
        ASSERT_EQ(messaggi.conta(), 1) << c.nome;
        EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{c.messaggio, 48, QStringLiteral("Errore")})) << c.nome;
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(MavEmissione, TheWindowOpensWithItsGroupsAndTheBudgetsListed)
{
    RegistraFinestreBollettini();
    ASSERT_TRUE(FinestraRegistrata(QStringLiteral("MAV")));
    // The guarded pointer turns null if closing the window deletes it, which makes the delete at
    // the end of the test harmless in both cases.
    QPointer<QWidget> finestra = MostraFinestra(QStringLiteral("MAV"), Apertura::NonModale);
    ASSERT_NE(finestra, nullptr);
    auto* w = qobject_cast<MAV*>(finestra.data());
    ASSERT_NE(w, nullptr);
    MostraPerClic(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Emissione MAV"));
    ASSERT_EQ(w->combo1->count(), 2);
    EXPECT_EQ(w->combo1->itemText(0), QStringLiteral("Ascensore"));
    // The budgets are listed but none is chosen, so the user has to pick one before an emission
    // for a budget.
    EXPECT_EQ(w->combo1->currentText(), QString());
    EXPECT_TRUE(w->option1->isChecked());
    EXPECT_TRUE(w->Option6->isChecked());
    EXPECT_TRUE(w->option8->isChecked());
    EXPECT_TRUE(w->option10->isChecked());
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_EQ(w->text1->Testo(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(w->text1->isEnabled());
    EXPECT_FALSE(w->combo1->isEnabled());
    EXPECT_FALSE(w->text5->isEnabled());
    // Choosing a kind of instalment enables its own fields and turns off those of the other kinds.
    Clicca(w->option2);
    EXPECT_FALSE(w->text1->isEnabled());
    EXPECT_TRUE(w->combo1->isEnabled());
    EXPECT_TRUE(w->option7->isEnabled());
    EXPECT_FALSE(w->option9->isEnabled());
    Clicca(w->option4);
    EXPECT_FALSE(w->text2->isEnabled());
    EXPECT_TRUE(w->option10->isEnabled());
    EXPECT_TRUE(w->Option6->isChecked()); // disabled controls keep their values
    // The path typed by the tests, temporary folder included, has to fit in these 60 characters.
    EXPECT_EQ(w->text100->maxLength(), 60);
    EXPECT_EQ(w->text7->maxLength(), 20);
    // Asking for the window again gives back the one already open.
    EXPECT_EQ(MostraFinestra(QStringLiteral("MAV"), Apertura::NonModale), finestra.data());
    finestra->close();
    // A deferred deletion waits in the event queue, and no event loop runs here, so it is carried
    // out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete finestra.data();
}

TEST_F(MavEmissione, LeavingADateFieldEmptyEmptiesItAndAWrongDateIsRefused)
{
    MAV w;
    MostraPerClic(&w);
    // The file name is given, so at the end the wrong date is what keeps the file from being
    // written.
    ScriviNelCampo(w.text100, file);
    w.text1->ImpostaTesto(maschera_data);
    // Nothing is typed over the preset, so on leaving the field the year goes too and the mask is
    // blank again.
    MavLascia(w.text1);
    EXPECT_EQ(w.text1->Testo(), QStringLiteral("__/__/____"));
    EXPECT_EQ(messaggi.conta(), 0);
    // The typed figures fill day and month and the preset supplies the year: 3102 becomes
    // 31/02/2015, a day that doesn't exist.
    MavLascia(w.text1, QStringLiteral("3102"));
    EXPECT_EQ(messaggi.ultimo(), (MessaggioRegistrato{QStringLiteral("La data inserita non è valida"), 48,
                                                      QStringLiteral("Errore")}));
    // The focus is back in the field, entered again: the date is typed anew.
    EXPECT_EQ(QApplication::focusWidget(), w.text1);
    // "OK" with the wrong date typed again writes nothing.
    test::utente::Digita(QStringLiteral("3102"));
    EXPECT_EQ(w.text1->Testo(), QStringLiteral("31/02/2015"));
    // Emptied so that the message counted next comes from the click on "OK", not from the earlier
    // attempt.
    messaggi.azzera();
    Clicca(w.command1);
    // Told once, when the field is left; the focus stays in it.
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("La data inserita non è valida")});
    EXPECT_EQ(QApplication::focusWidget(), w.text1);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(MavEmissione, OkWritesTheFileOfTheChosenInstalmentsRecordByRecord)
{
    // Of the five entries two belong in the file. The others are due on another date, are a
    // balance, or have nothing to pay.
    MavRata("00000011", "00003", "00001", "20150131", 1, 100.50);
    MavRata("00000012", "00001", "00002", "20150131", 1, 200);
    MavRata("00000013", "00002", "00003", "20150228", 1, 300);
    MavRata("00000014", "00002", "00003", "20150131", 7, 400);
    MavRata("00000015", "00002", "00003", "20150131", 1, 0);
    MAV w;
    MostraPerClic(&w);
    ScriviNelCampo(w.text1, QStringLiteral("31012015"));
    ScriviNelCampo(w.text4, QStringLiteral("A1B2C"));
    ScriviNelCampo(w.text55, QStringLiteral("3069"));
    ScriviNelCampo(w.text6, QStringLiteral("1600"));
    ScriviNelCampo(w.text7, QStringLiteral("CONDOMINI"));
    ScriviNelCampo(w.text100, file);
    Clicca(w.command1);
    EXPECT_EQ(messaggi.conta(), 0) << messaggi.testi().join(u'\n').toStdString();
    EXPECT_EQ(Chiavi(w.Lista()), (QStringList{"00000011", "00000012"}));

    const QList<QByteArray> righe = RecordFile();
    // A header, seven records for each of the two MAVs and an end record: 1 + 2 * 7 + 1.
    ASSERT_EQ(righe.size(), 16);
    const char* tipi[] = {"14", "20", "30", "40", "50", "51", "70"};
    for (int i = 0; i < righe.size(); ++i) {
        const QByteArray& r = righe[i];
        // 120 characters and the carriage return.
        ASSERT_EQ(r.size(), 121) << i;
        EXPECT_EQ(r.back(), '\r') << i;
        EXPECT_EQ(r.front(), ' ') << i;
        if (i == 0 || i == righe.size() - 1) continue;
        EXPECT_EQ(r.mid(1, 2), QByteArray(tipi[(i - 1) % 7])) << i;
        // The seven records of a MAV share its number: records 1 to 7 carry 0000001, records 8 to
        // 14 carry 0000002.
        EXPECT_EQ(r.mid(3, 7), QByteArray::number((i - 1) / 7 + 1).rightJustified(7, '0')) << i;
    }
    // The code 3069 is filled to five figures, the date is that of the emission, and CONDOMINI is
    // padded to 20 characters.
    EXPECT_EQ(righe[0].left(39), QByteArrayLiteral(" IMA1B2C03069150315CONDOMINI           "));
    // The due date as ddmmyy, then 07000, then the amount in cents over 13 figures: 100,50 is
    // 10050.
    EXPECT_EQ(righe[1].mid(22, 24), QByteArrayLiteral("310115070000000000010050"));
    EXPECT_EQ(righe[3].mid(10, 30), QByteArrayLiteral("Bianchi Carlo").leftJustified(30));
    // The reference is the key of the ledger entry, 00000011, widened to ten figures.
    EXPECT_EQ(righe[6].mid(10, 10), QByteArrayLiteral("0000000011"));
    EXPECT_EQ(righe[8].mid(33, 13), QByteArrayLiteral("0000000020000"));
    EXPECT_EQ(righe[10].mid(10, 30), QByteArrayLiteral("Rossi").leftJustified(30));
    // The end record gives the number of MAVs, the total in cents (10050 + 20000) and the number
    // of records, with header and end themselves counted.
    EXPECT_EQ(righe[15].mid(45, 44), QByteArrayLiteral("0000002000000000030050000000000000000") + "0000016");
}

TEST_F(MavEmissione, ChoosingADateWithoutInstalmentsGivesHeaderAndEndOnly)
{
    // Belongs to the other budget and must not slip into the file for Tetto.
    MavRata("00000001", "00001", "00001", "20150131", 2, 10, "Ascensore");
    MAV w;
    MostraPerClic(&w);
    Clicca(w.option2);
    ScegliDallElenco(w.combo1, QStringLiteral("Tetto")); // no instalments
    Clicca(w.option7);
    ScriviNelCampo(w.text100, file);
    Clicca(w.command1);
    const QList<QByteArray> righe = RecordFile();
    ASSERT_EQ(righe.size(), 2);
    // Zero MAVs and zero totals, while the count of records is 2 for the header and the end.
    EXPECT_EQ(righe[1].mid(45, 44), QByteArrayLiteral("0000000") + QByteArray(30, '0') + "0000002");
    EXPECT_EQ(w.numero_mav(), 0);
}

TEST_F(MavEmissione, InstalmentsLeftOutAreToldAndTheOthersWritten)
{
    // A negative amount, a good entry and one whose person is missing: the middle one alone gets a
    // MAV.
    MavRata("00000001", "00001", "00001", "20150131", 7, -25);
    MavRata("00000002", "00002", "00001", "20150131", 8, 25);
    MavRata("00000003", "00009", "00002", "20150131", 8, 35);
    MAV w;
    MostraPerClic(&w);
    Clicca(w.option4);
    Clicca(w.option9);
    ScriviNelCampo(w.text100, file);
    Clicca(w.command1);
    const QList<QByteArray> righe = RecordFile();
    // Seven records for the one MAV written, between header and end.
    ASSERT_EQ(righe.size(), 9);
    EXPECT_EQ(righe[3].mid(10, 10), QByteArrayLiteral("Rossi Anna"));
    ASSERT_GE(messaggi.conta(), 2);
    EXPECT_TRUE(messaggi.testi().join(u'\n').contains(QStringLiteral("7801")));
    const MessaggioRegistrato& ultimo = messaggi.ultimo();
    EXPECT_EQ(ultimo.stile, 48);
    // The entries left out follow the order of the list, where the missing person's empty name
    // precedes Rossi. Having no name, that entry is told by its code.
    EXPECT_EQ(ultimo.testo, QStringLiteral("Le seguenti rate non sono state inserite nel file MAV:\r"
                                           "nominativo 00009 - 31/01/2015 - 35,00: nominativo non trovato\r"
                                           "Rossi - 31/01/2015 - -25,00: importo negativo"));
}

TEST_F(MavEmissione, AFileThatCannotBeWrittenIsToldAndTheListStillPrinted)
{
    MavRata("00000001", "00001", "00001", "20150131", 1, 10);
    StampeRegistrate stampe;
    MAV w;
    MostraPerClic(&w);
    Clicca(w.Option5);
    // The folder doesn't exist, so the file can't be created.
    ScriviNelCampo(w.text100, cartella_dati + QStringLiteral("manca/MAV.TXT"));
    Clicca(w.Check1);
    Clicca(w.command1);
    ASSERT_EQ(messaggi.conta(), 1);
    EXPECT_EQ(messaggi.ultimo().titolo, QStringLiteral("Errore"));
    EXPECT_EQ(messaggi.ultimo().stile, 48);
    // The system's description of the failure alone.
    EXPECT_FALSE(messaggi.ultimo().testo.isEmpty());
    EXPECT_FALSE(messaggi.ultimo().testo.contains(QStringLiteral("MAV.TXT")));
    ASSERT_EQ(stampe.conta(), 1);
    // The first entry comes after five lines: title, blank, date, blank and column heading.
    EXPECT_EQ(stampe.ultima().pagine.at(0).righe().at(5), QStringLiteral("1   Rossi                                10,00"));
    // The waiting cursor must be taken off on the way out of a failure as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MavEmissione, TheListGoesToThePrinterPageByPage)
{
    // Odd numbers go to Rossi and even ones to Bianchi Carlo. Sorted, the amounts are those of 2,
    // 4, 1, 3 and 5, and they add up to 1234,50 * 15 = 18.517,50.
    for (int i = 1; i <= 5; ++i)
        MavRata(QByteArray::number(i).rightJustified(8, '0').constData(), i % 2 ? "00001" : "00003",
                QByteArray::number(i).rightJustified(5, '0').constData(), "20150131", 1, 1234.5 * i);
    // A new page after the first line, and again after the last one,
    // before the total.
    righe_pagina = 5;
    StampeRegistrate stampe;
    MAV w;
    MostraPerClic(&w);
    Clicca(w.Option5);
    ScriviNelCampo(w.text100, file);
    Clicca(w.Check1);
    Clicca(w.command1);
    ASSERT_EQ(stampe.conta(), 1);
    const auto& pagine = stampe.ultima().pagine;
    ASSERT_EQ(pagine.size(), 3u);
    const QString intestazione = QStringLiteral("N.  Nominativo                         Importo");
    EXPECT_EQ(pagine[0].righe(), (QStringList{"Condominio Aurora", "", "Data: 15/03/2015          DISTINTA MAV", "",
                                              intestazione, "1   Bianchi Carlo                     2.469,00"}));
    // A following page repeats the column heading under a blank line. With four entries it reaches
    // six lines, as the first page did, and the next line goes to a new page.
    EXPECT_EQ(pagine[1].righe(), (QStringList{"", intestazione, "2   Bianchi Carlo                     4.938,00",
                                              "3   Rossi                             1.234,50",
                                              "4   Rossi                             3.703,50",
                                              "5   Rossi                             6.172,50"}));
    EXPECT_EQ(pagine[2].righe(), (QStringList{"", intestazione, "", "Totale: 18.517,50"}));
}

TEST(MavDistinta, FiguresTooWideForTheirColumnsArePrintedWhole)
{
    std::vector<RataMav> rate(10000);
    ContenutoFileMav file;
    DatiNominativo persona;
    persona.nominativo = "Amministrazione Condominiale Rossi";
    // One person shared by all ten thousand rows instead of a copy in each.
    const auto condivisa = std::make_shared<const DatiNominativo>(persona);
    for (int i = 0; i < 10000; ++i) {
        rate[static_cast<size_t>(i)].persona = condivisa;
        file.scritte.push_back(i);
        // Just the last amount is too wide for its column; the others are 1, so the total is
        // 100000000000 + 9999.
        file.importi.push_back(i == 9999 ? 100000000000 : 1);
    }
    // The page length exceeds the number of rows, so no page break shifts the positions checked
    // below: entry n stands at 4 + n.
    const QStringList righe =
        RigheDistintaMav(QStringLiteral("Aurora"), QStringLiteral("15/03/2015"), rate, file, false, 100000);
    EXPECT_EQ(righe.at(5), QStringLiteral("1   Amministrazione Condominiale R           1"));
    // The number fills its four places and one more, and the amount is wider than its twelve: both
    // push the line out instead of losing figures. The name, in contrast, is cut at 30 characters.
    EXPECT_EQ(righe.at(10004), QStringLiteral("10000Amministrazione Condominiale R100.000.000.000"));
    EXPECT_EQ(righe.last(), QStringLiteral("Totale: 100.000.009.999"));
}

} // namespace zp::test
