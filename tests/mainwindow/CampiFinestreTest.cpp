// The platform's fields in the windows opened by their commands: what a
// user types, pastes and leaves is what the window keeps. Digit fields take
// digits only, typed or pasted; amounts are read the Italian way when the
// field is left; a date field focused when its window opens shows its
// preset; Delete empties a list and Ctrl+A fills it again; leaving a field
// runs its check every time, changed or not.
#include <gtest/gtest.h>

#include "condominium/CreaCondominio.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/PrincipaleDiProva.h"
#include "mainwindow/SCELTA.h"
#include "mainwindow/CondominioAurora.h"
#include "printforms/REGVISUAL.h"
#include "platform/widgets/CampoData.h"
#include "platform/widgets/CampoNumero.h"
#include "shell/MenuPopup.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/FileRR.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiStraordinario.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/MessaggiRegistrati.h"
#include "support/Tastiera.h"
#include "support/TestSupport.h"
#include "support/SchedaInVista.h"
#include "support/Utente.h"
#include "support/VoceMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using namespace zp;
namespace u = zp::test::utente;

class CampiFinestre : public test::ProvaPrincipaleAurora {
protected:

    // The window `nome` opened by its command key, the main window active.
    QWidget* Apri(const char* nome)
    {
        for (const RigaComando& riga : TabellaComandi()) {
            if (QLatin1String(riga.finestra) != QLatin1String(nome))
                continue;
            u::Attiva(principale.get());
            Esegui_comando(QString::fromUtf8(riga.chiave));
            QApplication::processEvents();
            return Finestra(QLatin1String(nome));
        }
        return nullptr;
    }
    template <class T> static T* C(QWidget* finestra, const char* nome)
    {
        T* c = finestra ? finestra->findChild<T*>(QLatin1String(nome)) : nullptr;
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    static void VoceSpesa(const char* descrizione, int16_t tipo)
    {
        DatiVoceSpesa v;
        v.descrizione = descrizione;
        v.tipo_voce = tipo;
        v.numero_tabella = 1;
        Apri_spe();
        ASSERT_EQ(Scrivi(arch_spe, QString::fromLatin1(descrizione), v, 0), 0);
        Chiudi_spe();
    }
};

// A click on the field, its text selected and removed, then the text typed
// or pasted.
void Inserisci(QLineEdit* campo, bool incolla, const QString& testo)
{
    u::Clic(campo);
    u::Premi(Qt::Key_A, Qt::ControlModifier);
    u::Premi(Qt::Key_Backspace);
    if (incolla)
        test::Incolla(campo, testo);
    else
        test::Digita(campo, testo);
}

TEST_F(CampiFinestre, DigitFieldsTakeDigitsOnlyTypedOrPasted)
{
    const struct {
        const char* finestra;
        const char* campo;
        bool incolla;
        const char* testo;
        const char* tenuto;
    } casi[] = {
        {"REGPROP", "Text5", false, "12AB-", "12"},
        {"REGPROP", "Text5", true, "12AB-", ""},
        {"REGPROP", "Text5", true, "2010\t0", ""},
        {"REGPROP", "Text5", true, "201000", ""},  // longer than the field: refused, not cut
        {"REGPROP", "Text5", true, "20100", "20100"},
        {"REGFORN", "Text5", true, "12AB-", ""},
        {"REGFORN", "Text5", false, "2O1O0", "210"},
        {"STAFORN2", "Text1", true, "2O2A", ""},
        {"STAFORN2", "Text1", true, "2024", "2024"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.campo + (c.incolla ? " pasted " : " typed ") + c.testo);
        QWidget* w = Apri(c.finestra);
        ASSERT_NE(w, nullptr);
        auto* campo = C<QLineEdit>(w, c.campo);
        ASSERT_NE(campo, nullptr);
        const int beep = messaggi.beep();
        Inserisci(campo, c.incolla, QString::fromLatin1(c.testo));
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.tenuto));
        EXPECT_EQ(messaggi.beep() > beep, QString::fromLatin1(c.testo) != QString::fromLatin1(c.tenuto));
        principale->AreaFinestre()->closeAllSubWindows();
    }
}

TEST_F(CampiFinestre, AnAmountIsReadTheItalianWayWhenItsFieldIsLeft)
{
    const struct {
        const char* finestra;
        const char* campo;
        bool incolla;
        const char* testo;   // "\x01": the keypad's decimal key
        const char* tenuto;  // nullptr: refused with a message, the text kept as typed
    } casi[] = {
        {"REGSPE", "text3", false, "1.200,50", "1.200,50"},
        {"REGSPE", "text3", false, "1.200", "1.200,00"},
        {"REGSPE", "text3", true, "12.345,67", "12.345,67"},
        {"REGSPE", "text3", false, "200.50", "200,50"},
        {"REGSPE", "text3", false, "1200\x01" "5", "1.200,50"},
        {"REGSPE", "text3", false, "1.2345", nullptr},
        {"REGSPE", "text3", true, "1.2345", nullptr},
        {"REGSTRA", "text2", false, "-1.200,5", "-1.200,50"},
        {"REGSTRA", "text2", false, "12,345", "12,34"},  // the third decimal refused as it is typed
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + (c.incolla ? " pasted " : " typed ") + c.testo);
        QWidget* w = Apri(c.finestra);
        ASSERT_NE(w, nullptr);
        auto* campo = C<CampoNumero>(w, c.campo);
        ASSERT_NE(campo, nullptr);
        messaggi.azzera();
        Inserisci(campo, c.incolla, QString::fromLatin1(c.testo));
        u::Premi(Qt::Key_Tab);
        if (c.tenuto) {
            EXPECT_EQ(campo->text(), QString::fromLatin1(c.tenuto));
            EXPECT_EQ(campo->Valore(), ValoreNumero(QString::fromLatin1(c.tenuto)));
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        } else {
            EXPECT_EQ(campo->text(), QString::fromLatin1(c.testo).replace(QChar(1), u','));
            ASSERT_EQ(messaggi.conta(), 1);
            EXPECT_EQ(messaggi.ultimo().stile, 48);
            EXPECT_EQ(QApplication::focusWidget(), campo);
        }
        principale->AreaFinestre()->closeAllSubWindows();
    }
}

// On a window on screen, the tab that holds the control brought to the
// front by a click on it, as the user does before using the control.
void PortaInVista(QWidget* controllo)
{
    zp::test::SchedaInVista(controllo);
}

// A click on a check box's own box or on an option, unless it is ticked.
void Spunta(QAbstractButton* pulsante)
{
    ASSERT_NE(pulsante, nullptr);
    PortaInVista(pulsante);
    if (pulsante->isChecked())
        return;
    QPoint punto = pulsante->rect().center();
    if (auto* casella = qobject_cast<QCheckBox*>(pulsante)) {
        QStyleOptionButton opzioni;
        opzioni.initFrom(casella);
        punto = casella->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opzioni, casella).center();
    }
    u::Clic(pulsante, punto);
    ASSERT_TRUE(pulsante->isChecked()) << pulsante->objectName().toStdString();
}

// Every number field, whatever its window, takes its whole digits and its
// decimals as it is given them: a digit beyond either, typed (after the
// keypad's decimal key too, for a decimal) or pasted, is refused as it
// comes with a beep (a paste whole), and leaving the field then tells
// nothing: the focus goes on, and the field holds the number as far as it
// was taken. (The CU's amounts from Text810 lie on a panel the window
// never shows: their keys go to the field itself, which is never left.)
TEST_F(CampiFinestre, ADigitBeyondAFieldsWholeDigitsOrDecimalsIsRefusedAsItComes)
{
    // What the user does first, each time, for the field to take typing.
    using Prepara = std::function<void(QWidget*, QLineEdit*)>;
    const auto spunta = [](const char* nome) -> Prepara {
        return [nome](QWidget* w, QLineEdit*) { Spunta(C<QAbstractButton>(w, nome)); };
    };
    // A box of the visual form selected ("Inserisci campo" gives one), and
    // the measure, which leaving makes read-only, opened by a double-click.
    const Prepara riquadro = [](QWidget* w, QLineEdit* misura) {
        auto* designer = qobject_cast<REGVISUAL*>(w);
        ASSERT_NE(designer, nullptr);
        if (designer->CampoSelezionato() == 0)
            u::Clic(C<QPushButton>(w, "Command5"));
        ASSERT_NE(designer->CampoSelezionato(), 0);
        if (misura->isReadOnly())
            QTest::mouseDClick(misura, Qt::LeftButton, {}, misura->rect().center());
        ASSERT_FALSE(misura->isReadOnly());
    };
    const struct {
        const char* finestra;
        const char* campo;
        int interi, decimali;
        Prepara prepara;
        bool mai_mostrato = false;
        // Leaving the field corrects a value beyond the page (the central
        // block's place): the whole digits typed are not what it holds then.
        bool corretto_uscendo = false;
    } casi[] = {
        {"REGSPE", "text3", 6, 2, nullptr},
        {"REGSPEIN", "text3", 6, 2, nullptr},
        {"REGSPECO", "text3", 6, 2, nullptr},
        {"RIPVIRT", "text3", 6, 2, nullptr},
        {"REGSCAFO", "text3", 6, 2, nullptr},
        {"VARGES", "text3", 6, 2, nullptr},
        {"REGRA", "text2", 6, 2, nullptr},
        {"REGRA", "text4", 2, 2, nullptr},
        {"REGRAK", "Text804", 11, 2, nullptr},
        {"REGINC3", "Text2", 6, 2, nullptr},
        {"REGSCAD", "text3", 6, 2, nullptr},
        {"REGSCAD2", "text3", 6, 2, nullptr},
        {"REGMORA", "text10", 6, 2, nullptr},
        {"REGMORA", "text6", 3, 4, nullptr},
        {"REGMORA", "text2", 6, 2, nullptr},
        {"REGSTRA", "text2", 6, 2, nullptr},
        {"REGCONT5", "text400", 2, 2, nullptr},
        {"REGCONT5", "text121", 6, 2, nullptr},
        {"REGCONT5", "text201", 3, 2, spunta("Check2")},
        {"CU2015", "Text804", 12, 2, nullptr},
        {"CU2015", "Text805", 12, 2, nullptr},
        {"CU2015", "Text807", 12, 2, nullptr},
        {"CU2015", "Text808", 12, 2, nullptr},
        {"CU2015", "Text809", 12, 2, nullptr},
        {"CU2015", "Text810", 12, 2, nullptr, true},
        {"CU2015", "Text811", 12, 2, nullptr, true},
        {"CU2015", "Text812", 12, 2, nullptr, true},
        {"CU2015", "Text813", 12, 2, nullptr, true},
        {"CU2015", "Text814", 12, 2, nullptr, true},
        {"CU2015", "Text815", 12, 2, nullptr, true},
        {"CU2015", "Text816", 12, 2, nullptr, true},
        {"CU2015", "Text817", 12, 2, nullptr, true},
        {"CU2015", "Text818", 12, 2, nullptr, true},
        {"CU2015", "Text819", 12, 2, nullptr, true},
        {"CU2015", "Text820", 12, 2, nullptr, true},
        {"CU2015", "Text821", 12, 2, nullptr, true},
        {"CU2015", "Text822", 12, 2, nullptr, true},
        {"CU2015", "Text823", 12, 2, nullptr, true},
        {"REGMOD2", "text1", 2, 1, spunta("Option2")},
        {"REGVISUAL", "Text1", 2, 1, riquadro},
        {"REGVISUAL", "Text2", 2, 1, riquadro},
        {"REGVISUAL", "text3", 2, 1, riquadro},
        {"REGVISUAL", "text33", 2, 1, riquadro},
        {"REGVISUAL", "text53", 4, 1, nullptr, false, true},
        {"REGVISUAL", "text54", 4, 1, nullptr, false, true},
    };
    QWidget* w = nullptr;
    const char* aperta = nullptr;
    for (const auto& c : casi) {
        // One window for its rows, each opened by its command.
        if (aperta == nullptr || QLatin1String(aperta) != QLatin1String(c.finestra)) {
            principale->AreaFinestre()->closeAllSubWindows();
            QApplication::processEvents();
            w = Apri(c.finestra);
            aperta = c.finestra;
        }
        ASSERT_NE(w, nullptr) << c.finestra;
        auto* campo = C<QLineEdit>(w, c.campo);
        ASSERT_NE(campo, nullptr);
        // One whole digit more than the field's; "12," and one digit more
        // than its decimals.
        const QString cifre = QStringLiteral("1234567890123");
        const QString interi = cifre.left(c.interi);
        const QString oltre_interi = cifre.left(c.interi + 1);
        const QString decimali = QStringLiteral("34567").left(c.decimali);
        const QString oltre = QStringLiteral("34567").left(c.decimali + 1);
        const struct {
            const char* come;
            bool incolla;
            QString testo;
            QString tenuto;
            bool corretto_uscendo;
        } modi[] = {
            {"a whole digit typed", false, oltre_interi, interi, c.corretto_uscendo},
            {"a whole digit pasted", true, oltre_interi, QString(), false},
            {"a decimal typed", false, QStringLiteral("12,") + oltre, QStringLiteral("12,") + decimali, false},
            {"a decimal after the keypad's decimal key", false, QStringLiteral("12\x01") + oltre,
             QStringLiteral("12,") + decimali, false},
            {"a decimal pasted", true, QStringLiteral("12,") + oltre, QString(), false},
        };
        for (const auto& m : modi) {
            SCOPED_TRACE(std::string(c.finestra) + " " + c.campo + " " + m.come);
            if (c.mai_mostrato) {
                ASSERT_FALSE(campo->isVisible());
                QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(campo, Qt::Key_Backspace);
                messaggi.azzera();
                if (m.incolla)
                    test::Incolla(campo, m.testo);
                else
                    test::Digita(campo, m.testo);
                EXPECT_EQ(campo->text(), m.tenuto);
                EXPECT_EQ(messaggi.beep(), 1);
                EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
                continue;
            }
            if (c.prepara)
                c.prepara(w, campo);
            PortaInVista(campo);
            messaggi.azzera();
            Inserisci(campo, m.incolla, m.testo);
            EXPECT_EQ(campo->text(), m.tenuto);
            EXPECT_EQ(messaggi.beep(), 1);
            u::Premi(Qt::Key_Tab);
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
            EXPECT_NE(QApplication::focusWidget(), campo);
            if (!m.corretto_uscendo)
                EXPECT_EQ(ValoreNumero(campo->text()), ValoreNumero(m.tenuto));
        }
    }
    principale->AreaFinestre()->closeAllSubWindows();
}

TEST_F(CampiFinestre, AnAmountIsNotJudgedWhenTheUserGoesToAnotherWindowOrClosesIt)
{
    QWidget* w = Apri("REGSPE");
    ASSERT_NE(w, nullptr);
    auto* campo = C<CampoNumero>(w, "text3");
    ASSERT_NE(campo, nullptr);
    Inserisci(campo, false, QStringLiteral("1.2.3"));
    // Another window of the work area opened by its command: the text waits.
    ASSERT_NE(Apri("REGACCR"), nullptr);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    EXPECT_EQ(campo->text(), QStringLiteral("1.2.3"));
    // Closing the window with the text in it says nothing either.
    principale->AreaFinestre()->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
}

TEST_F(CampiFinestre, ADateFieldFocusedWhenItsWindowOpensShowsItsPreset)
{
    QWidget* w = Apri("RAGSCAD1");
    ASSERT_NE(w, nullptr);
    auto* rata = C<CampoData>(w, "text1");
    ASSERT_NE(rata, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), rata);
    EXPECT_EQ(rata->Testo(), QStringLiteral("__/__/2025"));
    u::Digita(QStringLiteral("0103"));
    EXPECT_EQ(rata->Testo(), QStringLiteral("01/03/2025"));
    u::Premi(Qt::Key_Tab);
    EXPECT_EQ(rata->Testo(), QStringLiteral("01/03/2025"));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
}

TEST_F(CampiFinestre, DeleteEmptiesAListAndCtrlAFillsItAgain)
{
    // Ctrl+A: an item registered after the window opened comes in.
    const struct {
        const char* finestra;
        const char* lista;
        int16_t tipo;
    } riempite[] = {
        {"REGMORA", "combo2", 1},
        {"RIPVIRT", "Combo1", TipoVoce_SpesaDaRipartire},
    };
    for (const auto& c : riempite) {
        SCOPED_TRACE(c.finestra);
        QWidget* w = Apri(c.finestra);
        ASSERT_NE(w, nullptr);
        auto* lista = C<QComboBox>(w, c.lista);
        ASSERT_NE(lista, nullptr);
        const QString nuova = QStringLiteral("Voce nuova %1").arg(QLatin1String(c.finestra));
        VoceSpesa(nuova.toLatin1().constData(), c.tipo);
        EXPECT_EQ(lista->findText(nuova), -1);
        u::Clic(lista);
        u::Premi(Qt::Key_A, Qt::ControlModifier);
        EXPECT_NE(lista->findText(nuova), -1);
        // Pressed again, each item is listed once.
        const int voci = lista->count();
        u::Premi(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(lista->count(), voci);
        principale->AreaFinestre()->closeAllSubWindows();
    }
    // The lists of names: a person registered after the window opened.
    for (const char* finestra : {"VARPROP", "VISPROP"}) {
        SCOPED_TRACE(finestra);
        QWidget* w = Apri(finestra);
        ASSERT_NE(w, nullptr);
        auto* lista = C<QComboBox>(w, "Combo1");
        ASSERT_NE(lista, nullptr);
        const QString nome = QStringLiteral("Zanetti %1").arg(QLatin1String(finestra));
        DatiNominativo p;
        p.nominativo = nome.toStdString();
        Apri_pp();
        ASSERT_EQ(Scrivi(arch_pp, QStringLiteral("0009%1").arg(QLatin1String(finestra) == QLatin1String("VARPROP") ? 1 : 2),
                         p, 0),
                  0);
        Chiudi_pp();
        EXPECT_EQ(lista->findText(nome, Qt::MatchContains), -1);
        lista->setFocus(Qt::TabFocusReason);
        u::Premi(Qt::Key_A, Qt::ControlModifier);
        EXPECT_NE(lista->findText(nome, Qt::MatchContains), -1);
        principale->AreaFinestre()->closeAllSubWindows();
    }
    // Delete: nothing chosen, the text typed gone.
    VoceSpesa("Pulizia scale", TipoVoce_SpesaDaRipartire);
    const struct {
        const char* finestra;
        const char* lista;
    } svuotate[] = {
        {"STAFORN2", "combo2"},
        {"REGINC", "Combo4"},
    };
    for (const auto& c : svuotate) {
        SCOPED_TRACE(c.finestra);
        QWidget* w = Apri(c.finestra);
        ASSERT_NE(w, nullptr);
        auto* lista = C<QComboBox>(w, c.lista);
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(lista->isEnabled());
        // Entered by Tab: a click would open a list that takes no typing.
        lista->setFocus(Qt::TabFocusReason);
        if (lista->count() > 0)
            lista->setCurrentIndex(0);
        if (lista->isEditable())
            u::Digita(QStringLiteral("Pul"));
        u::Premi(Qt::Key_Delete);
        EXPECT_EQ(lista->currentIndex(), -1);
        EXPECT_EQ(lista->currentText(), QString());
        principale->AreaFinestre()->closeAllSubWindows();
    }
}

TEST_F(CampiFinestre, LeavingTheBudgetDescriptionUnchangedReadsTheBudgetAgain)
{
    VoceSpesa("Facciata", TipoVoce_SpesaDaRipartire);
    DatiStraordinario b;
    b.descrizione = "Rifacimento facciata";
    b.voci_spesa[0] = "Facciata";
    b.importi[0] = 1200;
    b.voci_spesa[1] = "Facciata";
    b.importi[1] = 300;
    Apri_bs();
    ASSERT_EQ(Scrivi(arch_bs, QStringLiteral("Rifacimento facciata"), b, 0), 0);
    Chiudi_bs();

    QWidget* w = Apri("REGSTRA");
    ASSERT_NE(w, nullptr);
    auto* descrizione = C<QComboBox>(w, "Combo3");
    auto* righe = C<QTableWidget>(w, "TDBGrid1");
    auto* elimina = C<QPushButton>(w, "Command2");
    ASSERT_TRUE(descrizione && righe && elimina);
    u::Clic(descrizione);
    u::Digita(QStringLiteral("Rifacimento facciata"));
    u::Premi(Qt::Key_Tab);
    EXPECT_EQ(righe->rowCount(), 2);
    // A line removed, then the description entered and left unchanged by
    // each focus move: the budget is read again each time.
    const std::function<void()> uscite[] = {
        [] { u::Premi(Qt::Key_Tab); },
        [&] { u::Clic(righe->viewport()); },
        [&] { righe->setFocus(); },
    };
    for (const auto& esci : uscite) {
        righe->selectRow(0);
        u::Clic(elimina);
        EXPECT_EQ(righe->rowCount(), 1);
        u::Clic(descrizione);
        esci();
        EXPECT_EQ(righe->rowCount(), 2);
    }
}

// The text menu opened on the field with the right button, and its item
// `voce` clicked.
void ScegliDalMenuTesto(QLineEdit* campo, const char* voce)
{
    QTest::mouseClick(campo, Qt::RightButton, {}, QPoint(4, campo->height() / 2));
    ASSERT_NO_FATAL_FAILURE(test::ClicVoceMenu(QStringLiteral("PopMenu1"), QString::fromUtf8(voce)));
}

// A value copied from a spreadsheet cell ends with a line break: pasted
// into an amount with Ctrl+V or with the text menu's "Incolla", the amount
// takes the value, the blanks around it and that line break no part of it;
// two cells are no value, refused whole with a beep either way.
TEST_F(CampiFinestre, AnAmountCopiedFromASpreadsheetCellIsTakenByCtrlVAndByTheTextMenu)
{
    const struct {
        const char* appunti;
        const char* tenuto;  // after Tab
        bool beep;
    } casi[] = {
        {"12.345,67\n", "12.345,67", false},
        {"12.345,67\r\n", "12.345,67", false},
        {" 260 \n", "260,00", false},
        {"260\n270\n", "0,00", true},
    };
    for (const bool menu : {false, true}) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(menu ? "the text menu: " : "Ctrl+V: ") + c.appunti);
            QWidget* w = Apri("REGSPE");
            ASSERT_NE(w, nullptr);
            auto* importo = C<CampoNumero>(w, "text3");
            ASSERT_NE(importo, nullptr);
            messaggi.azzera();
            u::Clic(importo);
            QApplication::clipboard()->setText(QString::fromLatin1(c.appunti));
            if (menu)
                ScegliDalMenuTesto(importo, "Incolla");
            else
                u::Premi(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(messaggi.beep() > 0, c.beep);
            u::Attiva(w->window());
            importo->setFocus(Qt::OtherFocusReason);
            u::Premi(Qt::Key_Tab);
            EXPECT_EQ(importo->text(), QString::fromLatin1(c.tenuto));
            EXPECT_EQ(importo->Valore(), ValoreNumero(QString::fromLatin1(c.tenuto)));
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
            principale->AreaFinestre()->closeAllSubWindows();
        }
    }
}

// An amount that shows "0,00", entered by a click wherever it falls or by
// Tab: what is typed replaces its text, and the movement registered is the
// amount typed (not 500,00 for "50").
TEST_F(CampiFinestre, AnAmountEnteredByAClickOrTabTakesWhatIsTypedInPlaceOfItsText)
{
    DatiFondo fondo;
    fondo.descrizione = "Fondo riserva";
    Apri_fon();
    ASSERT_EQ(Scrivi(arch_fon, QStringLiteral("Fondo riserva"), fondo, 0), 0);
    Chiudi_fon();
    const struct {
        const char* come;
        std::function<void(QLineEdit* descrizione, CampoNumero* dare)> entra;
    } casi[] = {
        {"a click in the middle", [](QLineEdit*, CampoNumero* dare) { u::Clic(dare); }},
        {"a click left of the figure", [](QLineEdit*, CampoNumero* dare) { u::Clic(dare, QPoint(4, dare->height() / 2)); }},
        {"a click on the last digit",
         [](QLineEdit*, CampoNumero* dare) { u::Clic(dare, QPoint(dare->width() - 6, dare->height() / 2)); }},
        {"Tab from the description", [](QLineEdit* descrizione, CampoNumero*) {
             u::Clic(descrizione);
             u::Premi(Qt::Key_Tab);
         }},
    };
    double saldo = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.come);
        QWidget* w = Apri("REGMOVFO");
        ASSERT_NE(w, nullptr);
        auto* lista = C<QComboBox>(w, "Combo1");
        auto* data = C<CampoData>(w, "Text1");
        auto* descrizione = C<QLineEdit>(w, "Text2");
        auto* dare = C<CampoNumero>(w, "text3");
        auto* registra = C<QPushButton>(w, "Command1");
        ASSERT_TRUE(lista && data && descrizione && dare && registra);
        lista->setCurrentIndex(lista->findText(QStringLiteral("Fondo riserva")));
        u::Clic(data);
        u::Digita(QStringLiteral("0103"));
        u::Clic(descrizione);
        u::Digita(QStringLiteral("Quota"));
        ASSERT_EQ(dare->text(), QStringLiteral("0,00"));
        c.entra(descrizione, dare);
        ASSERT_EQ(QApplication::focusWidget(), dare);
        u::Digita(QStringLiteral("50"));
        u::Clic(registra);
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        saldo += 50;
        Apri_fon();
        DatiFondo letto;
        ASSERT_EQ(Leggi(arch_fon, 0, 1, QStringLiteral("Fondo riserva"), letto), 0);
        Chiudi_fon();
        EXPECT_EQ(letto.saldo_movimenti, saldo);
        principale->AreaFinestre()->closeAllSubWindows();
    }
}

} // namespace
