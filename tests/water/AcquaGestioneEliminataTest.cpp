// The two meter windows, open with their readings typed, after another
// workstation deleted the period in use (Aurora keeping its next period) or
// the condominium in use with its only period. What works on the readings
// grid alone acts as ever, with no message: "&Calcola" and "&Inserisci" by
// the tariff shown, "&Precedente" and "A&zzera prec." (after its own
// question), the copy and the print of the bills. "&Registra", which writes
// the period, tells what is gone in one message and writes nothing.
// (What the shared fixture of a deleted period uses, before it.)
#include <QPushButton>

#include "support/MessaggiRegistrati.h"

#include "support/SchedaInVista.h"
#include "mainwindow/PostazioneEliminata.h"
#include "shell/RegistroFinestre.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/ClicFinestra.h"
#include "support/FineComando.h"
#include "support/InvioAiMessaggi.h"
#include "support/Tastiera.h"
#include "water/GrigliaAcqua.h"
#include "water/UnitaAcqua.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

namespace acqua_gestione_eliminata_test {

using namespace zp;
using test::CasoEliminazione;
using test::kCasiEliminazione;
using test::PostazioneEliminata;
using test::TestoRifiutoEliminato;

// The meter slot of the table the water item charges by.
constexpr int kTabellaContatori = 9;

// A record put into an archive of the period in use, as the fixture of a
// period does. Call through ASSERT_NO_FATAL_FAILURE.
template <class R> void MettiNelPeriodo(const char* breve, const QString& chiave, const R& rec)
{
    int32_t h = 0;
    ASSERT_EQ(ApriArchivio(NomeArchivio(QLatin1String(breve)), h), 0) << breve;
    ASSERT_EQ(Scrivi(h, chiave, rec, 0), 0) << breve;
    ChiudiArchivio(h);
}

// In the period in use: a meter table, the individual expense "Acqua"
// charged by it, and the first unit with its last reading there, 10. Call through
// ASSERT_NO_FATAL_FAILURE.
void PeriodoConContatori()
{
    DatiTabella t;
    t.descrizione = "Contatori acqua";
    t.tipo = TipoTabella_Contatori;
    ASSERT_NO_FATAL_FAILURE(
        MettiNelPeriodo("tab", QStringLiteral("%1").arg(kTabellaContatori, 3, 10, QLatin1Char('0')), t));
    DatiVoceSpesa v;
    v.descrizione = "Acqua";
    v.tipo_voce = TipoVoce_SpesaIndividuale;
    v.numero_tabella = kTabellaContatori;
    ASSERT_NO_FATAL_FAILURE(MettiNelPeriodo("spe", QStringLiteral("Acqua"), v));
    DatiUnita u;
    u.codice_edificio = "01";
    u.descrizione = "Appartamento";
    u.valori_tabelle[kTabellaContatori] = 10;
    ASSERT_NO_FATAL_FAILURE(MettiNelPeriodo("edi", ChiaveUnitaAcqua(1, 1), u));
}

// A field of the window typed and left with Tab.
void ScriviELascia(QWidget* finestra, const char* nome, const char* testo)
{
    auto* campo = finestra->findChild<QLineEdit*>(QLatin1String(nome));
    ASSERT_NE(campo, nullptr) << nome;
    ASSERT_NO_FATAL_FAILURE(test::SchedaInVista(campo));
    campo->setFocus(Qt::OtherFocusReason);
    test::Riscrivi(campo, QString::fromLatin1(testo));
    QTest::keyClick(campo, Qt::Key_Tab);
}

GrigliaAcqua* GrigliaDi(QWidget* finestra)
{
    return finestra->findChild<GrigliaAcqua*>(QStringLiteral("TDBGrid1"));
}

// The water item chosen in the window's list, as the user types it.
void ScegliAcqua(QWidget* finestra, const char* lista)
{
    auto* voci = finestra->findChild<QComboBox*>(QLatin1String(lista));
    ASSERT_NE(voci, nullptr) << lista;
    ASSERT_NO_FATAL_FAILURE(test::SchedaInVista(voci));
    test::ScegliScrivendo(voci, QStringLiteral("Acqua"));
    QApplication::processEvents();
}

enum class Pressione { Clic, Lettera };

// A command of a meter window after the deletion: how it is pressed, and
// what it did to the grid, seen as the user sees it.
struct ComandoContatori {
    const char* finestra;
    const char* pulsante;
    Pressione pressione;
    std::function<void(GrigliaAcqua*)> verifica;
};

// The button pressed as the user presses it, from the readings grid (which
// the user leaves without anything read).
void PremiComando(QWidget* finestra, QPushButton* pulsante, Pressione pressione, PostazioneEliminata& p)
{
    ASSERT_NO_FATAL_FAILURE(p.Attiva(finestra));
    GrigliaAcqua* g = GrigliaDi(finestra);
    ASSERT_NO_FATAL_FAILURE(test::SchedaInVista(g));
    g->setFocus(Qt::OtherFocusReason);
    if (pressione == Pressione::Clic) {
        ASSERT_NO_FATAL_FAILURE(test::SchedaInVista(pulsante));
        test::Clicca(pulsante);
    } else {
        ASSERT_NO_FATAL_FAILURE(test::PremiScorciatoia(pulsante));
    }
    test::FineComando();
}

TEST(AcquaGestioneEliminata, TheReadingsGridWorksOnAndOnlyRegistraIsRefused)
{
    const auto cella = [](int r, int c, const char* testo) {
        return [r, c, testo](GrigliaAcqua* g) {
            EXPECT_EQ(g->item(r, c)->text(), QLatin1String(testo)) << r << ',' << c;
        };
    };
    const auto insieme = [](std::vector<std::function<void(GrigliaAcqua*)>> verifiche) {
        return [verifiche](GrigliaAcqua* g) {
            for (const auto& v : verifiche)
                v(g);
        };
    };
    const auto aperta = [](GrigliaAcqua* g) { EXPECT_TRUE(g->ColonnaAperta(6)); };
    const auto nulla = [](GrigliaAcqua*) {};
    // Before the deletion: unit 01001 read at 30 (10 last time); the meter
    // expense at 2 a step, the water tariff at 2 up to 100 with a fixed
    // quota of 10 a unit.
    const ComandoContatori comandi[] = {
        {"REGCONT", "Command4", Pressione::Clic, aperta},                             // "&Precedente"
        {"REGCONT", "Command3", Pressione::Lettera, insieme({cella(0, 6, "0"), cella(0, 8, "60,00")})},
        {"REGCONT5", "Command10", Pressione::Lettera,                                 // "&Calcola"
         insieme({cella(0, 11, "40,00"), cella(0, 17, "40,00")})},
        {"REGCONT5", "Command5", Pressione::Clic,                                     // "&Inserisci"
         insieme({cella(0, 12, "10,00"), cella(1, 12, "10,00"), cella(0, 17, "50,00")})},
        {"REGCONT5", "Command4", Pressione::Lettera, aperta},                         // "&Precedente"
        {"REGCONT5", "command6", Pressione::Lettera, nulla},                          // "C&opia"
        {"REGCONT5", "Command7", Pressione::Clic, nulla},                             // "&Stampa"
    };

    for (const CasoEliminazione& c : kCasiEliminazione) {
        SCOPED_TRACE(c.nome);
        PostazioneEliminata p;
        ASSERT_NO_FATAL_FAILURE(p.Prepara(c));
        ASSERT_NO_FATAL_FAILURE(PeriodoConContatori());
        QWidget* contatore = nullptr;
        QWidget* acqua = nullptr;
        {
            test::MessaggiRegistrati messaggi;
            ASSERT_NO_FATAL_FAILURE(p.Scegli("mjs1", "aj5"));
            ASSERT_NO_FATAL_FAILURE(p.Scegli("mjs1", "aj6"));
            test::FineComando();
            contatore = Finestra(QStringLiteral("REGCONT"));
            acqua = Finestra(QStringLiteral("REGCONT5"));
            ASSERT_TRUE(contatore && acqua);
            ASSERT_NO_FATAL_FAILURE(p.Attiva(contatore));
            ASSERT_NO_FATAL_FAILURE(ScegliAcqua(contatore, "combo1"));
            ASSERT_NO_FATAL_FAILURE(ScriviELascia(contatore, "text3", "2"));
            test::DigitaInCella(GrigliaDi(contatore), 0, 7, QStringLiteral("30"));
            ASSERT_EQ(GrigliaDi(contatore)->item(0, 8)->text(), QStringLiteral("40,00"));
            ASSERT_NO_FATAL_FAILURE(p.Attiva(acqua));
            ASSERT_NO_FATAL_FAILURE(ScriviELascia(acqua, "text101", "100"));
            ASSERT_NO_FATAL_FAILURE(ScriviELascia(acqua, "text121", "2"));
            ASSERT_NO_FATAL_FAILURE(ScriviELascia(acqua, "text160", "10"));
            ASSERT_NO_FATAL_FAILURE(ScegliAcqua(acqua, "Combo1"));
            test::DigitaInCella(GrigliaDi(acqua), 0, 7, QStringLiteral("30"));
            ASSERT_EQ(GrigliaDi(acqua)->item(0, 8)->text(), QStringLiteral("20"));
            ASSERT_TRUE(messaggi.vuoto()) << messaggi.testi().join('|').toStdString();
        }

        ASSERT_NO_FATAL_FAILURE(p.Elimina());
        for (const ComandoContatori& k : comandi) {
            SCOPED_TRACE(std::string(k.finestra) + " " + k.pulsante);
            QWidget* finestra = Finestra(QLatin1String(k.finestra));
            ASSERT_NE(finestra, nullptr);
            auto* pulsante = finestra->findChild<QPushButton*>(QLatin1String(k.pulsante));
            ASSERT_NE(pulsante, nullptr);
            const int stampe = p.stampe;
            const bool foglio = Finestra(QStringLiteral("Foglio")) != nullptr;
            test::InvioAiMessaggi utente;
            ASSERT_NO_FATAL_FAILURE(PremiComando(finestra, pulsante, k.pressione, p));
            EXPECT_EQ(utente.viste(), 0) << utente.testi().join('|').toStdString();
            k.verifica(GrigliaDi(finestra));
            // The copy opens the spreadsheet, the print prints; nothing else
            // does either.
            const bool copia = QLatin1String(k.pulsante) == QLatin1String("command6");
            const bool stampa = QLatin1String(k.pulsante) == QLatin1String("Command7");
            EXPECT_EQ(Finestra(QStringLiteral("Foglio")) != nullptr, foglio || copia);
            EXPECT_EQ(p.stampe, stampe + (stampa ? 1 : 0));
        }

        // The water window's previous reading typed in the column opened,
        // then zeroed after the window's own question: Enter on the message
        // window answers its "NO" (nothing done), the answer "SI" zeroes it.
        GrigliaAcqua* g = GrigliaDi(acqua);
        ASSERT_NO_FATAL_FAILURE(p.Attiva(acqua));
        test::DigitaInCella(g, 0, 6, QStringLiteral("5"));
        EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("25"));
        auto* azzera = acqua->findChild<QPushButton*>(QStringLiteral("Command3"));
        {
            test::InvioAiMessaggi utente;
            ASSERT_NO_FATAL_FAILURE(PremiComando(acqua, azzera, Pressione::Lettera, p));
            EXPECT_EQ(utente.testi(), QStringList{QStringLiteral("Confermare l'operazione?")});
            EXPECT_EQ(utente.viste(), 1);
            EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("5"));
        }
        {
            test::MessaggiRegistrati messaggi;
            ASSERT_NO_FATAL_FAILURE(PremiComando(acqua, azzera, Pressione::Clic, p));
            EXPECT_EQ(messaggi.messaggi(),
                      (std::vector<test::MessaggioRegistrato>{
                          {QStringLiteral("Confermare l'operazione?"), 292, QStringLiteral("Attenzione")}}));
            EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("0"));
            EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("30"));
        }

        // "&Registra" of either window writes the period: one message
        // window, what is gone, and nothing written.
        for (QWidget* finestra : {contatore, acqua}) {
            SCOPED_TRACE(finestra->objectName().toStdString());
            for (const Pressione pressione : {Pressione::Lettera, Pressione::Clic}) {
                test::InvioAiMessaggi utente;
                ASSERT_NO_FATAL_FAILURE(
                    PremiComando(finestra, finestra->findChild<QPushButton*>(
                                               finestra == contatore ? QStringLiteral("command1")
                                                                     : QStringLiteral("Command1")),
                                 pressione, p));
                EXPECT_EQ(utente.testi(), QStringList{TestoRifiutoEliminato(c)});
                EXPECT_EQ(utente.viste(), 1);
                EXPECT_NE(Finestra(finestra->objectName()), nullptr);
            }
        }
        p.NullaRiscritto();
    }
}

} // namespace acqua_gestione_eliminata_test
