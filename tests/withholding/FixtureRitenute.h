// A condominium's period with suppliers, the counter "mra" and the two
// withholding archives, in a temporary data directory.
#pragma once

#include "output/ANTEP.h"
#include "output/StampeRegistrate.h"
#include "platform/widgets/CampoData.h"
#include "storage/Archivi.h"
#include "storage/Contatori.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiProgressivo.h"
#include "storage/records/DatiRitenuta.h"
#include "storage/records/DatiRitenutaCU.h"
#include "support/MessaggiRegistrati.h"
#include "support/Tastiera.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zp::test {

// Closes the print preview whenever a print shows it modally, and counts
// the previews shown.
class ChiudiAnteprimaRitenute : public QObject {
public:
    // A QApplication must already exist when this object is built. A modal preview holds up the
    // test that opened it until it closes, but the timer keeps firing inside the preview's own
    // event loop, and that is how it gets closed without help from the test.
    ChiudiAnteprimaRitenute()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* antep = qobject_cast<ANTEP*>(QApplication::activeModalWidget())) antep->close();
        });
        timer_.start(5);
        // A filter on the application object sees the events of the other objects too, so a
        // preview is counted without the test having a pointer to it.
        qApp->installEventFilter(this);
    }
    // The filter comes off while the counter and the timer still exist.
    ~ChiudiAnteprimaRitenute() override { qApp->removeEventFilter(this); }
    int mostrate = 0;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // The count goes up at each Show event, so a preview hidden and shown again would count
        // twice. Returning false lets the event go on to its window.
        if (evento->type() == QEvent::Show && qobject_cast<ANTEP*>(oggetto)) ++mostrate;
        return false;
    }

private:
    QTimer timer_;
};

// A click in a date field of a shown window and the date it shows typed
// over: `cifre` are the digits (the mask puts the slashes), empty for the
// date deleted. The field keeps the focus.
inline void DigitaData(CampoData* campo, const QString& cifre)
{
    utente::Clic(campo);
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with its
    // next line.
    ASSERT_EQ(QApplication::focusWidget(), campo) << campo->objectName().toStdString();
    // Selecting the whole text makes the digits that follow replace the old date. With no digits
    // there would be nothing to replace it, hence the explicit Delete below.
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    if (cifre.isEmpty())
        QTest::keyClick(campo, Qt::Key_Delete);
    else
        Digita(campo, cifre);
}

class RitenuteTest : public ::testing::Test {
protected:
    // The period's settings are not members of the fixture, so what one test changes would reach
    // the next. They are set again here before each test; some tests turn gestione_euro to 0, and
    // this puts it back to 1.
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
        data_oggi = QStringLiteral("15/03/2024");
        maschera_data = QStringLiteral("__/__/2024");
        inizio_anno = QStringLiteral("01/01/2024");
        carattere_stampa = QStringLiteral("Courier New");
        dimensione_carattere = 10;
        margine_alto = QStringLiteral("10mm");
        margine_sinistro = QStringLiteral("10mm");
        DatiCondominio c;
        c.descrizione = "Condominio Aurora";
        c.indirizzo = "Via Roma 1";
        c.citta = "Torino";
        c.codice_fiscale = "80012345678";
        Scrivi(arch_condo, QStringLiteral("001"), c, 0);
        rec_condo = c;
        // "Kra" is not created here: RAK opens it through Apri_Kra, and a test that needs it there
        // beforehand creates it itself.
        for (const char* b : {"ff", "pr"})
            ASSERT_EQ(CreaArchivio(NomeArchivio(QString::fromLatin1(b)), QString::fromLatin1(b)), 0) << b;
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("mra")), QStringLiteral("mra")), 0);
        ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pr")), arch_pr), 0);
        // The counter holds the last number given, so from 0 the next registration is 00000001.
        // Both procedures take their numbers from this one counter.
        ImpostaContatore(arch_pr, QStringLiteral("mra"), 0);
    }
    void TearDown() override
    {
        // The two archives left open by SetUp are closed while the temporary directory, a member
        // of the fixture, still exists.
        ChiudiArchivio(arch_pr);
        ChiudiArchivio(arch_condo);
    }

    void Fornitore(const char* codice, const char* nome, const char* data_nascita = "")
    {
        DatiFornitore f;
        f.nominativo = nome;
        f.data_nascita = data_nascita;
        Scrivi1(QStringLiteral("ff"), QString::fromLatin1(codice), f);
    }
    void Fornitore(const char* codice, const DatiFornitore& f) { Scrivi1(QStringLiteral("ff"), QString::fromLatin1(codice), f); }

    // A registration of the previous procedure under `chiave`.
    DatiRitenuta RA(const char* chiave, const char* fornitore, const char* data, double imponibile, double aliquota,
                    double ritenuta, double non_soggetto = 0, const char* causale = "")
    {
        DatiRitenuta r;
        r.data = data;
        r.codice_fornitore = fornitore;
        // The supplier's code and the date are joined into one field: 00001 and 20240305 give
        // 0000120240305.
        r.fornitore_data = std::string(fornitore) + data;
        r.imponibile = imponibile;
        r.aliquota = aliquota;
        r.ritenuta = ritenuta;
        r.non_soggetto = non_soggetto;
        r.importo_corrisposto = imponibile + non_soggetto - ritenuta;
        r.causale = causale;
        // The record is written straight under the key given and the counter does not move. A test
        // that registers afterwards must set the counter itself, or the next number may already be
        // taken.
        Scrivi1(QStringLiteral("mra"), QString::fromLatin1(chiave), r);
        return r;
    }
    // A registration of the current procedure under `chiave`.
    DatiRitenutaCU RAK(const char* chiave, const char* fornitore, const char* data, const char* causale, double lordo,
                       double imponibile, double ritenuta)
    {
        DatiRitenutaCU r;
        r.data = data;
        r.codice_fornitore = fornitore;
        r.fornitore_data = std::string(fornitore) + data;
        r.causale = causale;
        r.lordo = lordo;
        r.imponibile = imponibile;
        r.ritenuta = ritenuta;
        Apri_Kra();
        // EXPECT is used because this function returns a value, and the ASSERT macros work only in
        // functions that return void.
        EXPECT_EQ(stato_archivi, 0);
        EXPECT_EQ(Scrivi(arch_Kra, QString::fromLatin1(chiave), r, 0), 0);
        Chiudi_Kra();
        return r;
    }

    template <class R> void Scrivi1(const QString& breve, const QString& chiave, const R& rec)
    {
        // The archive is opened, written and closed within the call, so no handle stays open when
        // the test goes on to its window.
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(NomeArchivio(breve), h), 0) << breve.toStdString();
        EXPECT_EQ(Scrivi(h, chiave, rec, 0), 0);
        ChiudiArchivio(h);
    }
    // Every record of an archive, by key.
    template <class R> std::vector<std::pair<QString, R>> Tutti(const QString& breve)
    {
        std::vector<std::pair<QString, R>> tutti;
        int32_t h = 0;
        // An archive that cannot be opened gives the same empty result as one without records. A
        // test that must tell the two apart has to make sure the archive exists first.
        if (ApriArchivio(NomeArchivio(breve), h) != 0) return tutti;
        Inizio(h, 0);
        R r;
        QString k;
        // The loop ends at the first status other than 0, whether that is the end of the archive
        // or an error.
        while (LeggiSuccessivo(h, 0, r, &k) == 0)
            tutti.push_back({k, r});
        ChiudiArchivio(h);
        return tutti;
    }
    int32_t Contatore()
    {
        DatiProgressivo p;
        Leggi(arch_pr, 0, 1, QStringLiteral("mra"), p);
        return p.valore;
    }

    // Members are destroyed in reverse order, so the directory goes last, after the recorders and
    // the preview closer.
    TempDir dir;
    MessaggiRegistrati messaggi;
    StampeRegistrate stampe;
    ChiudiAnteprimaRitenute anteprima;
};

} // namespace zp::test
