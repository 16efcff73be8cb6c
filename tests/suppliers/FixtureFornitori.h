// A condominium's period with the suppliers' archives, and the treasury
// archives a payment writes, in a temporary data directory.
#pragma once

#include "output/ANTEP.h"
#include "output/StampeRegistrate.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/records/DatiCassa.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiMovimentoCassa.h"
#include "storage/records/DatiMovimentoConto.h"
#include "storage/records/DatiMovimentoFondo.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "support/MessaggiRegistrati.h"
#include "support/TestSupport.h"
#include "suppliers/PagamentiFornitori.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace zp::test {

// Closes the print preview whenever a test's print shows it modally.
class ChiudiAnteprimaFornitori {
public:
    // The timer repeats, so it also fires inside the nested event loop a modal preview runs, where
    // the test's own code is held up until the window closes.
    ChiudiAnteprimaFornitori()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            // The cast gives null when no modal window is up or when it is of another class, so
            // other dialogs stay open.
            if (auto* antep = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) antep->close();
        });
        timer_.start(5);
    }

private:
    QTimer timer_;
};

// The program keeps its state in globals such as cartella_dati, arch_pr and gestione_euro, so
// SetUp assigns them afresh before each test. The helpers work on the archives directly, so a test
// can lay out its books without going through the windows.
class FornitoriTest : public ::testing::Test {
protected:
    // The order matters: the data folder is set before the first archives are made in it, the
    // condominium and period codes before NomeArchivio is called with a short name alone, and the
    // period is created before its "pr" archive is opened.
    void SetUp() override
    {
        cartella_dati = QString::fromStdString(dir.path());
        rec_param = Parametri{};
        ASSERT_TRUE(PreparaArchiviIniziali(cartella_dati));
        Apri_condo();
        ASSERT_EQ(stato_archivi, 0);
        codice_condominio = QStringLiteral("001");
        codice_gestione = QStringLiteral("01");
        inizio_gestione = QStringLiteral("20240101");
        fine_gestione = QStringLiteral("20241231");
        gestione_euro = 1;
        // Today lies within the period, 20240101 to 20241231. This date has the day/month/year
        // form of the screen, while the period limits and the ledger's dates are year, month, day
        // without separators.
        data_oggi = QStringLiteral("15/03/2024");
        maschera_data = QStringLiteral("__/__/2024");
        righe_pagina = 60;
        DatiCondominio c;
        c.descrizione = "Condominio Aurora";
        c.indirizzo = "Via Roma 1";
        c.citta = "Torino";
        Scrivi(arch_condo, QStringLiteral("001"), c, 0);
        rec_condo = c;
        CreaGestione(QStringLiteral("001"), QStringLiteral("01"), "Gestione 2024");
        // This handle stays open for the whole test: Contatore reads through it and tests pass it
        // to ImpostaContatore.
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        DatiCassa cassa;
        // The cash record has to exist under key "1", the key Cassa() reads its balance from.
        Scrivi1(QStringLiteral("cas"), QStringLiteral("1"), cassa);
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so these handles are closed
        // while the temporary directory still exists.
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
    }

    // A period of a condominium as the program makes it: every archive of
    // the period, with its period record and counters.
    void CreaGestione(const QString& condominio, const QString& gestione, const char* descrizione, double euro = 1)
    {
        // Only the catalogue entries with the period's scope are created here; the others do not
        // belong to a single period.
        for (const VoceCatalogo& v : Catalogo())
            if (v.ambito == Ambito::Gestione)
                ASSERT_EQ(CreaArchivio(NomeArchivio(QString::fromLatin1(v.breve), condominio, gestione),
                                       QString::fromLatin1(v.breve)),
                          0)
                    << v.breve;
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr"), condominio, gestione), h), 0);
        // "conto" starts from 50 and the rest from 0. Rows written with explicit keys do not move
        // these counters, so a test that adds some sets the counter itself: after rows 00000001 to
        // 00000004 it sets "sf" to 4.
        for (const char* c : {"conto", "sf", "mca", "mcc", "mfo"})
            ImpostaContatore(h, QString::fromLatin1(c), QLatin1String(c) == QLatin1String("conto") ? 50 : 0);
        ChiudiArchivio(h);
        DatiGestione g;
        g.descrizione = descrizione;
        g.importi_euro = euro;
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("ges"), condominio, gestione), h), 0);
        Scrivi(h, QStringLiteral("1"), g, 0);
        ChiudiArchivio(h);
    }

    template <class R> void Scrivi1(const QString& breve, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(breve), h), 0);
        // EXPECT rather than ASSERT, so that a failed write is reported and the handle is still
        // closed.
        EXPECT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    // False means either that the archive did not open or that the key was not read; neither is
    // reported as a test failure here.
    template <class R> bool Leggi1(const QString& breve, const QString& chiave, R& rec)
    {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(breve), h) != 0) return false;
        const bool ok = Leggi(h, 0, 1, chiave, rec) == 0;
        ChiudiArchivio(h);
        return ok;
    }
    // Every record of an archive of the period, by key.
    template <class R> std::vector<std::pair<QString, R>> Tutti(const QString& breve)
    {
        std::vector<std::pair<QString, R>> tutti;
        int32_t h = 0;
        // An archive that cannot be opened gives an empty list, just like one without records. The
        // failed-write test, which removes the ledger's files, gets its empty list either way.
        if (ApriArchivio(NomeArchivio(breve), h) != 0) return tutti;
        Inizio(h, 0);
        R r;
        QString k;
        // Any nonzero result ends the loop, and r and k are reused at each step, so the list
        // receives copies.
        while (LeggiSuccessivo(h, 0, r, &k) == 0)
            tutti.push_back({k, r});
        ChiudiArchivio(h);
        return tutti;
    }
    int32_t Contatore(const QString& nome)
    {
        DatiProgressivo p;
        Leggi(arch_pr, 0, 1, nome, p);
        return p.valore;
    }

    // Nothing of the store open in this process: a process forked now
    // shares no connection with it.
    static void ChiudiStore()
    {
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
        // Zeroed so that no closed handle number is left in the globals; a forked command opens
        // "pr" for itself.
        arch_pr = arch_condo = 0;
    }
    // Counterpart of ChiudiStore, needed before a test reads through arch_pr or arch_condo again,
    // for example after a child process has ended.
    static void RiapriStore()
    {
        Apri_condo();
        ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr);
    }

    // A supplier under the code, with a name.
    void Fornitore(const char* codice, const char* nome, double saldo_precedente = 0)
    {
        DatiFornitore f;
        f.nominativo = nome;
        f.saldo_precedente = saldo_precedente;
        // With no movements yet, the current balance equals the previous one.
        f.saldo = saldo_precedente;
        Scrivi1(QStringLiteral("ff"), QString::fromLatin1(codice), f);
    }
    // The suppliers the copies into other condominiums carry: "Idraulica"
    // (00001, "Via Nuova 3") and "Vetreria" (00002).
    void FornitoriDaCopiare()
    {
        DatiFornitore f;
        f.nominativo = "Idraulica";
        f.indirizzo = "Via Nuova 3";
        Scrivi1(QStringLiteral("ff"), QStringLiteral("00001"), f);
        Fornitore("00002", "Vetreria");
    }
    // A ledger row.
    DatiScadenzaFornitore Riga(const char* chiave, const char* fornitore, const char* data, const char* descrizione,
                               double pagato, double dovuto, int16_t tipo = 1, int16_t pagata = 0)
    {
        DatiScadenzaFornitore r;
        r.data = data;
        r.codice_fornitore = fornitore;
        // Supplier code and date joined: "00001" and "20240110" give "0000120240110". It must
        // follow both fields if either changes.
        r.fornitore_data = std::string(fornitore) + data;
        r.descrizione = descrizione;
        r.importo_pagato = pagato;
        r.importo_dovuto = dovuto;
        r.tipo = tipo;
        r.pagata = pagata;
        Scrivi1(QStringLiteral("sf"), QString::fromLatin1(chiave), r);
        // The row is returned so that a test can alter a field and write it again under the same
        // key.
        return r;
    }
    // A payment on account of `voce` (its key).
    void Acconto(const char* chiave, const char* fornitore, const char* data, const char* voce, double importo)
    {
        // Only the ledger row is written: the item itself, the cash and the accounts stay as they
        // were, unlike a payment made through PagaAcconto.
        DatiScadenzaFornitore r;
        r.data = data;
        r.codice_fornitore = fornitore;
        r.fornitore_data = std::string(fornitore) + data;
        r.descrizione = "Pagamento acconto";
        r.importo_pagato = importo;
        r.pagata = 1;
        r.tipo = 2;
        r.acconto = 1.0;
        // The link to the item is a number, so the key loses its leading zeros: "00000001" becomes
        // 1.
        r.numero_fattura_pagata = QString::fromLatin1(voce).toDouble();
        Scrivi1(QStringLiteral("sf"), QString::fromLatin1(chiave), r);
    }
    void Conto(const char* codice, const char* descrizione, double movimenti = 0)
    {
        DatiContoCorrente c;
        c.descrizione = descrizione;
        // The balance is set without any movement rows, so a test that compares it with the sum of
        // the rows must start from 0.
        c.saldo_movimenti = movimenti;
        Scrivi1(QStringLiteral("cc"), QString::fromLatin1(codice), c);
    }
    void Fondo(const char* descrizione, double movimenti = 0)
    {
        DatiFondo f;
        f.descrizione = descrizione;
        f.saldo_movimenti = movimenti;
        // A fund is stored under its own description, which is why SaldoFondo looks it up by name.
        Scrivi1(QStringLiteral("fon"), QString::fromUtf8(descrizione), f);
    }
    DatiScadenzaFornitore SF(const char* chiave)
    {
        DatiScadenzaFornitore r;
        // A missing row fails the test but does not stop it; the caller then gets a default
        // record.
        EXPECT_TRUE(Leggi1(QStringLiteral("sf"), QString::fromLatin1(chiave), r)) << chiave;
        return r;
    }
    // What a payment window lists of the item `chiave` now: its key and
    // what is left to pay on it (0 when it is not listed as open).
    PartitaVista Vista(const QString& chiave)
    {
        PartitaVista v{chiave, {}};
        DatiScadenzaFornitore r;
        if (!Leggi1(QStringLiteral("sf"), chiave, r)) return v;
        // The supplier is taken from the row, so the key is enough. The result is a snapshot: for
        // an item of 200 with payments of 150 and 20 it holds 30, and it keeps 30 after another
        // workstation pays, which the concurrency tests rely on.
        for (const PartitaAperta& p : PartiteAperte(QString::fromStdString(r.codice_fornitore)))
            if (p.chiave == chiave) v.residuo = p.residuo;
        return v;
    }
    std::vector<PartitaVista> Viste(const QStringList& chiavi)
    {
        std::vector<PartitaVista> viste;
        // Order and repetitions are kept, and a key without a row still gives an entry, with
        // nothing left to pay.
        for (const QString& c : chiavi)
            viste.push_back(Vista(c));
        return viste;
    }
    // This is the stored balance, not the sum of the cash journal's rows, so a test can check one
    // against the other.
    double Cassa()
    {
        DatiCassa c;
        Leggi1(QStringLiteral("cas"), QStringLiteral("1"), c);
        return c.saldo_movimenti;
    }
    double SaldoConto(const char* codice)
    {
        DatiContoCorrente c;
        Leggi1(QStringLiteral("cc"), QString::fromLatin1(codice), c);
        return c.saldo_movimenti;
    }
    double SaldoFondo(const char* nome)
    {
        DatiFondo f;
        Leggi1(QStringLiteral("fon"), QString::fromUtf8(nome), f);
        return f.saldo_movimenti;
    }

    // Declared first among the members, so destroyed last, after those that may still be active.
    TempDir dir;
    MessaggiRegistrati messaggi;
    StampeRegistrate stampe;
    // Nothing calls it: it does its work by existing as long as the fixture does.
    ChiudiAnteprimaFornitori anteprima_chiusa;
};

} // namespace zp::test
