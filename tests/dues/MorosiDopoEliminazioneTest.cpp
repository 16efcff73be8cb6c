// The general list of defaulters once another workstation deleted the
// period in use (Aurora keeping its next period) or the condominium in use
// with its only period (Borgo left): the list reads every condominium in
// its last period that stands, so it opens from the menu and "OK" lists
// what stands, without what is gone and without a message; "&Stampa"
// prints it.
#include "closing/AperturaGestione.h"
#include "closing/Consolidamento.h"
#include "dues/SITMOR2.h"
#include "mainwindow/PostazioneEliminata.h"
#include "shell/RegistroFinestre.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "support/ClicFinestra.h"
#include "support/FineComando.h"
#include "support/MessaggiRegistrati.h"

#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

namespace morosi_dopo_eliminazione_test {

using namespace zp;
using test::CasoEliminazione;
using test::kCasiEliminazione;
using test::PostazioneEliminata;

// A person of period `gestione` of `condominio` who owes `dovuto` since 31
// January 2025. Call through ASSERT_NO_FATAL_FAILURE.
void DebitoreMorosi(const char* condominio, const char* gestione, const char* codice, const char* nome,
                    double dovuto)
{
    const QString c = QLatin1String(condominio);
    const QString g = QLatin1String(gestione);
    int32_t h = 0;
    DatiNominativo persona;
    persona.nominativo = nome;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("pp"), c, g), h), 0);
    ASSERT_EQ(Scrivi(h, QLatin1String(codice), persona, 0), 0);
    ChiudiArchivio(h);
    DatiScadenza rata;
    rata.data = rata.data_scadenza = "20250131";
    rata.codice_nominativo = codice;
    rata.nominativo_data = rata.codice_nominativo + rata.data;
    rata.descrizione = "Rata 1";
    rata.tipo = TipoScadenza_RataPreventivo;
    rata.addebito = dovuto;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QStringLiteral("sd"), c, g), h), 0);
    ASSERT_EQ(Scrivi(h, QStringLiteral("000") + QLatin1String(codice), rata, 0), 0);
    ChiudiArchivio(h);
}

QString RigaMorosi(const char* nome, const char* condominio, const char* importo)
{
    return QString::fromLatin1(nome).leftJustified(31) + QString::fromLatin1(condominio).leftJustified(40) +
           QString::fromLatin1(importo).rightJustified(11);
}

QStringList RigheMorosi(const SITMOR2* w)
{
    QStringList righe;
    for (int i = 0; i < w->List1->count(); ++i)
        righe << w->List1->item(i)->text();
    return righe;
}

SITMOR2* FinestraMorosi2()
{
    return qobject_cast<SITMOR2*>(Finestra(QStringLiteral("SITMOR2")));
}

TEST(MorosiDopoEliminazione, TheGeneralListOpensAndListsTheCondominiumsThatStand)
{
    for (const CasoEliminazione& c : kCasiEliminazione) {
        SCOPED_TRACE(c.nome);
        PostazioneEliminata p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(c));
        // Rossi owes in the period in use, Verdi in what stays of the
        // others: Aurora's next period, or Borgo.
        ASSERT_NO_FATAL_FAILURE(DebitoreMorosi("001", "01", "00091", "Rossi Mario", 100));
        ASSERT_NO_FATAL_FAILURE(
            DebitoreMorosi(c.condominio ? "002" : "001", c.condominio ? "01" : "02", "00092", "Verdi Luca", 200));
        const QString verdi = c.condominio ? RigaMorosi("Verdi Luca", "Condominio Borgo", "200,00")
                                           : RigaMorosi("Verdi Luca", "Condominio Aurora", "200,00");

        test::MessaggiRegistrati messaggi;
        ASSERT_NO_FATAL_FAILURE(p.Scegli("md", "h16"));
        test::FineComando();
        SITMOR2* w = FinestraMorosi2();
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(p.Attiva(w));
        test::ScriviNelCampo(w->Text1, QStringLiteral("31122026"));
        test::Clicca(w->Command1);
        test::FineComando();
        // Aurora in its last period: its next one, or the one in use.
        const QStringList prima = c.condominio
                                      ? QStringList{RigaMorosi("Rossi Mario", "Condominio Aurora", "100,00"), verdi}
                                      : QStringList{verdi};
        ASSERT_EQ(RigheMorosi(w), prima);
        ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

        ASSERT_NO_FATAL_FAILURE(p.Elimina());
        // "OK" again: what stands, and not a word of what is gone.
        test::Clicca(w->Command1);
        test::FineComando();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        EXPECT_EQ(RigheMorosi(w), QStringList{verdi});
        EXPECT_EQ(w->Label20->text(), QStringLiteral("200,00"));
        // "&Stampa" by its letter.
        const int stampe = p.stampe;
        ASSERT_NO_FATAL_FAILURE(test::PremiScorciatoia(w->Command2));
        test::FineComando();
        EXPECT_EQ(p.stampe, stampe + 1);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();

        // Closed, and opened again from the menu: "OK" by Enter.
        p.principale->AreaFinestre()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Finestra(QStringLiteral("SITMOR2")), nullptr);
        ASSERT_NO_FATAL_FAILURE(p.Scegli("md", "h16"));
        test::FineComando();
        w = FinestraMorosi2();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        ASSERT_NO_FATAL_FAILURE(p.Attiva(w));
        test::ScriviNelCampo(w->Text1, QStringLiteral("31122026"));
        w->Command1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->Command1, Qt::Key_Return);
        test::FineComando();
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        EXPECT_EQ(RigheMorosi(w), QStringList{verdi});
        p.NullaRiscritto();
    }
}

} // namespace morosi_dopo_eliminazione_test
