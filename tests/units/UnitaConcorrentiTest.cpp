// Two workstations on one unit: REGCATASTO or REGCOMP registers what its
// window shows while another workstation changes the unit's other fields
// (its owner, its values in the tables) or deletes it, confirmed while the
// window's save waits for the archive. The save reads the unit again under
// the archive's hold: the other change stays, a deleted unit is not
// written back and the window says so.
#include "units/Catasto.h"
#include "units/REGCATASTO.h"
#include "units/REGCOMP.h"
#include "units/FixtureUnita.h"
#include "units/Unita.h"

#include "storage/ErroreArchivi.h"
#include "support/ClicFinestra.h"
#include "support/ScritturaDuranteComando.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <memory>

using namespace zp;
using zp::test::MessaggiRegistrati;
using zp::test::MessaggioRegistrato;

namespace {

// Each case fills in a real window by clicks and typing, then ScritturaDuranteComando receives two
// callbacks: the other workstation's write and the click on "Registra". The result is judged from
// the "edi" archive read back whole and from the messages recorded. All four cases share one
// archive, so each first puts unit 01002 back as it was. 01002 is the unit both sides work on,
// 01001 serves as the model to restore it from and 01003 as the witness that must not change.
const QString kUnitaConcorrente = QStringLiteral("01002");
const QString kProprietarioPrima = QStringLiteral("00052");
const QString kProprietarioDopo = QStringLiteral("00053");
const QString kComproprietarioNuovo = QStringLiteral("00054");

class UnitaConcorrenti : public zp::test::FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        MettiPersona(kProprietarioPrima, "Rossi Mario");
        MettiPersona(kProprietarioDopo, "Bianchi Anna");
        MettiPersona(kComproprietarioNuovo, "Verdi Luca");
        // Units 01001 to 01003 differ only in floor and door: u = 2 gives floor "2" and door "12",
        // the same values the test sets by hand when it restores 01002.
        for (int u = 1; u <= 3; ++u) {
            DatiUnita unita;
            unita.codice_edificio = "01";
            unita.descrizione = "Appartamento";
            unita.scala = "A";
            unita.piano = std::to_string(u);
            unita.interno = std::to_string(10 + u);
            unita.codice_proprietario = kProprietarioPrima.toStdString();
            // The value before the other workstation's write, which puts 250 here: a save from an
            // old copy would bring 100 back.
            unita.valori_tabelle[2] = 100;
            Metti("edi", Chiave_unita(QStringLiteral("01"), u), unita);
        }
    }

    // A wrong object name is recorded as a failure and null is returned. ASSERT_NE cannot stand
    // here, since it needs a function returning void.
    template <class T> static T* Controllo(const QWidget& w, const char* nome)
    {
        T* c = w.findChild<T*>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // Returns a copy, as the map read from the archive ends with the call. A missing key makes
    // at() throw, which fails the test.
    static DatiUnita Unita(const QString& chiave) { return Tutti<DatiUnita>("edi").at(chiave); }
};

// What the other workstation does to the unit.
enum class AltraSullUnita { CambiaProprietarioEValori, Cancella };

// Opens the archive under a handle of its own, apart from the window. Any step that does not
// return 0 gives false, so a write that did not happen is not taken for one that did.
bool ScriviAltraSullUnita(AltraSullUnita cosa)
{
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("edi")), h) != 0)
        return false;
    if (cosa == AltraSullUnita::Cancella)
        return Cancella(h, kUnitaConcorrente) == 0;
    // The whole record is read first and only the owner and one table value replaced, so the other
    // fields go back as they were.
    DatiUnita u;
    if (Leggi(h, 0, 1, kUnitaConcorrente, u) != 0)
        return false;
    u.codice_proprietario = kProprietarioDopo.toStdString();
    u.valori_tabelle[2] = 250;
    return Scrivi(h, kUnitaConcorrente, u, 2) == 0;
}

} // namespace

TEST_F(UnitaConcorrenti, TheSaveOfAUnitKeepsWhatAnotherWorkstationWroteMeanwhileAndNeverWritesBackADeletedOne)
{
    struct Caso {
        const char* nome;
        bool comproprietari; // REGCOMP, else REGCATASTO
        AltraSullUnita altra;
    };
    // Two windows by two changes: the flag picks the window and decides which fields and which
    // message are checked at the end.
    const Caso casi[] = {
        {"REGCATASTO, owner and values changed", false, AltraSullUnita::CambiaProprietarioEValori},
        {"REGCATASTO, unit deleted", false, AltraSullUnita::Cancella},
        {"REGCOMP, owner and values changed", true, AltraSullUnita::CambiaProprietarioEValori},
        {"REGCOMP, unit deleted", true, AltraSullUnita::Cancella},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The unit as every case begins with it.
        DatiUnita iniziale = Unita(QStringLiteral("01001"));
        // Copied from 01001, which no case changes, so a deletion, owner 00053, the value 250 or
        // cadastral data left by the case before do not reach this one.
        iniziale.piano = "2";
        iniziale.interno = "12";
        Metti("edi", kUnitaConcorrente, iniziale);
        std::unique_ptr<QWidget> w;
        if (c.comproprietari) {
            w = std::make_unique<REGCOMP>();
            zp::test::MostraPerClic(w.get());
            QComboBox* unita = Controllo<QComboBox>(*w, "Combo2");
            // Item 1 is the second in the list, 01002. Its text is taken from the list itself, so
            // the test does not depend on how the window words a unit.
            zp::test::ScegliDallElenco(unita, unita->itemText(1));
            QComboBox* persona = Controllo<QComboBox>(*w, "Combo3");
            zp::test::ScegliDallElenco(persona, QStringLiteral("Verdi Luca"));
            zp::test::Clicca(Controllo<QPushButton>(*w, "Command4"));
            // Without the co-owner in the list the save would have nothing to register and the
            // later checks would prove nothing.
            ASSERT_EQ(Controllo<QListWidget>(*w, "List1")->count(), 1);
        } else {
            w = std::make_unique<REGCATASTO>();
            zp::test::MostraPerClic(w.get());
            QComboBox* unita = Controllo<QComboBox>(*w, "Combo1");
            zp::test::ScegliDallElenco(unita, unita->itemText(1));
            zp::test::ScriviNelCampo(Controllo<QLineEdit>(*w, "Text1"), QStringLiteral("12"));
            zp::test::ScriviNelCampo(Controllo<QLineEdit>(*w, "Text2"), QStringLiteral("345"));
            zp::test::ScriviNelCampo(Controllo<QLineEdit>(*w, "text3"), QStringLiteral("6"));
        }
        QPushButton* registra = Controllo<QPushButton>(*w, "Command1");

        // Created once the window is filled in, so the counts below concern the save alone.
        MessaggiRegistrati msg;
        const AltraSullUnita altra = c.altra;
        EXPECT_EQ(zp::test::ScritturaDuranteComando([altra] { return ScriviAltraSullUnita(altra); },
                                                    [registra] { zp::test::Clicca(registra); }),
                  0);

        // Read afresh after the command has ended, so it holds the outcome of both writes.
        const auto unita = Tutti<DatiUnita>("edi");
        if (c.altra == AltraSullUnita::Cancella) {
            EXPECT_EQ(unita.count(kUnitaConcorrente), 0u) << "a deleted unit is written back";
            ASSERT_EQ(msg.conta(), 1) << msg.testi().join(u'|').toStdString();
            EXPECT_EQ(msg.ultimo(),
                      (MessaggioRegistrato{QStringLiteral("L'unità non risulta registrata: può essere stata eliminata da un'altra postazione. ") + QString(
                                               c.comproprietari
                                                   ? QStringLiteral("I comproprietari non sono stati registrati.")
                                                   : QStringLiteral("I dati catastali non sono stati registrati.")),
                                           48, QStringLiteral("Errore")}));
        } else {
            EXPECT_TRUE(msg.vuoto()) << msg.testi().join(u'|').toStdString();
            // Stops the test here if the unit is gone, before at() would throw.
            ASSERT_EQ(unita.count(kUnitaConcorrente), 1u);
            const DatiUnita& u = unita.at(kUnitaConcorrente);
            // A save writing back the record read when the unit was chosen would leave 00052 and
            // 100 here.
            EXPECT_EQ(QString::fromStdString(u.codice_proprietario), kProprietarioDopo) << "the other's owner lost";
            EXPECT_EQ(u.valori_tabelle[2], 250) << "the other's values lost";
            // The window's own data must have arrived too: a save that wrote nothing would pass
            // the two checks above.
            if (c.comproprietari)
                EXPECT_EQ(QString::fromStdString(u.codici_comproprietari[1]), kComproprietarioNuovo);
            else
                EXPECT_EQ(Leggi_dati_catastali(u.dati_catastali), (DatiCatastali{"12", "345", "6"}));
        }
        // The other units are untouched.
        EXPECT_EQ(QString::fromStdString(unita.at(QStringLiteral("01003")).codice_proprietario), kProprietarioPrima);
        // Destroys the window while msg still exists; at the end of the scope msg, declared later,
        // would go first.
        w.reset();
    }
}
