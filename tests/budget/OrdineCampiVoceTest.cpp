// The registration and the change of an expense item, opened by their
// commands: each opens on its description and Tab goes down the form in its
// order (description, category, table, scope, rule, the two boxes, the two
// percentages, then the list and the buttons), so a user types a whole item
// without the mouse and registers it.
#include "FixtureBilancio.h"

#include "budget/REGSPESE.h"
#include "budget/VARSPESE.h"
#include "platform/widgets/CampoNumero.h"
#include "support/Utente.h"

#include <QApplication>
#include <QComboBox>

namespace zp::test {
namespace {

class OrdineCampiVoce : public FixtureBilancio {
protected:
    void SetUp() override
    {
        FixtureBilancio::SetUp();
        RegistraTutteLeFinestre();
        Tabella(1, "Generale", TipoTabella_Millesimale);
        Tabella(2, "Acqua fredda", TipoTabella_Contatori);
    }

    // The name of the control with the focus; the line of an editable list
    // answers with the list's name.
    static QString NomeDelFuoco()
    {
        QWidget* fuoco = QApplication::focusWidget();
        if (fuoco != nullptr && qobject_cast<QComboBox*>(fuoco->parentWidget()))
            fuoco = fuoco->parentWidget();
        return fuoco != nullptr ? fuoco->objectName() : QString();
    }

    // Tab, then the name of the control it reached.
    static QString Avanti()
    {
        utente::Premi(Qt::Key_Tab);
        return NomeDelFuoco();
    }

    // What the field held typed over.
    static void Riscrivi(const QString& testo)
    {
        utente::Premi(Qt::Key_A, Qt::ControlModifier);
        utente::Digita(testo);
    }

    static QWidget* Apri(const char* comando, const char* nome)
    {
        Esegui_comando(QLatin1String(comando));
        QWidget* w = Finestra(QLatin1String(nome));
        EXPECT_NE(w, nullptr) << nome;
        if (w != nullptr) utente::Attiva(w);
        return w;
    }
};

TEST_F(OrdineCampiVoce, RegistrationTypedFromTheDescriptionDownTheForm)
{
    auto* w = qobject_cast<REGSPESE*>(Apri("c6", "REGSPESE"));
    ASSERT_NE(w, nullptr);
    // The description typed at once lands in the description.
    ASSERT_EQ(NomeDelFuoco(), QStringLiteral("text1"));
    utente::Digita(QStringLiteral("Pulizie"));
    EXPECT_EQ(w->text1->text(), QStringLiteral("Pulizie"));
    ASSERT_EQ(Avanti(), QStringLiteral("combo1"));
    utente::Digita(QStringLiteral("Generali"));
    ASSERT_EQ(Avanti(), QStringLiteral("Combo2"));
    utente::Digita(QStringLiteral("G"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("Generale"));
    // Not a supercondominium: the scope options are off, Tab goes to the
    // rule, whose options the arrows move between.
    ASSERT_EQ(Avanti(), QStringLiteral("Option3"));
    utente::Premi(Qt::Key_Down);
    EXPECT_TRUE(w->Option4->isChecked());
    ASSERT_EQ(Avanti(), QStringLiteral("Check1"));
    ASSERT_EQ(Avanti(), QStringLiteral("Check2"));
    utente::Premi(Qt::Key_Space);
    EXPECT_TRUE(w->Check2->isChecked());
    ASSERT_EQ(Avanti(), QStringLiteral("text2"));
    Riscrivi(QStringLiteral("30"));
    ASSERT_EQ(Avanti(), QStringLiteral("text3"));
    EXPECT_EQ(w->text3->text(), QStringLiteral("70,00"));
    EXPECT_EQ(Avanti(), QStringLiteral("List1"));
    EXPECT_EQ(Avanti(), QStringLiteral("command1"));
    EXPECT_EQ(Avanti(), QStringLiteral("Command2"));
    // And back up the form.
    utente::Premi(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(NomeDelFuoco(), QStringLiteral("command1"));

    utente::Clic(w->command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    const auto voci = Tutti<DatiVoceSpesa>("spe");
    ASSERT_TRUE(voci.count(QStringLiteral("Pulizie")));
    const DatiVoceSpesa& v = voci.at(QStringLiteral("Pulizie"));
    EXPECT_EQ(v.categoria, "Generali");
    EXPECT_EQ(v.numero_tabella, 1);
    EXPECT_EQ(v.tipo_voce, 2);
    EXPECT_EQ(v.percentuale_proprietario, 30);
    EXPECT_EQ(v.percentuale_inquilino, 70);
    EXPECT_EQ(v.criterio_subentro, 1.0);
    // Ready for the next item, on its description.
    EXPECT_EQ(NomeDelFuoco(), QStringLiteral("text1"));
}

TEST_F(OrdineCampiVoce, ChangeTypedFromTheItemChosenDownTheForm)
{
    rec_condo.supercondominio = 1;
    Voce("Pulizie", "Generali", 1, 70, 30);
    auto* w = qobject_cast<VARSPESE*>(Apri("c7", "VARSPESE"));
    ASSERT_NE(w, nullptr);
    // The item chosen by its first letter, at once.
    ASSERT_EQ(NomeDelFuoco(), QStringLiteral("Combo3"));
    utente::Digita(QStringLiteral("P"));
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("Pulizie"));
    EXPECT_EQ(w->combo1->currentText(), QStringLiteral("Generali"));
    ASSERT_EQ(Avanti(), QStringLiteral("combo1"));
    Riscrivi(QStringLiteral("Riscaldamento"));
    ASSERT_EQ(Avanti(), QStringLiteral("Combo2"));
    // A supercondominium: Tab reaches the scope, then the rule.
    ASSERT_EQ(Avanti(), QStringLiteral("Option1"));
    utente::Premi(Qt::Key_Down);
    EXPECT_TRUE(w->Option2->isChecked());
    ASSERT_EQ(Avanti(), QStringLiteral("Option3"));
    ASSERT_EQ(Avanti(), QStringLiteral("Check1"));
    ASSERT_EQ(Avanti(), QStringLiteral("Check2"));
    ASSERT_EQ(Avanti(), QStringLiteral("text2"));
    Riscrivi(QStringLiteral("60"));
    ASSERT_EQ(Avanti(), QStringLiteral("text3"));
    EXPECT_EQ(w->text3->text(), QStringLiteral("40,00"));
    EXPECT_EQ(Avanti(), QStringLiteral("command1"));
    EXPECT_EQ(Avanti(), QStringLiteral("Command2"));
    EXPECT_EQ(Avanti(), QStringLiteral("Command3"));

    utente::Clic(w->command1);
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    const DatiVoceSpesa v = Tutti<DatiVoceSpesa>("spe").at(QStringLiteral("Pulizie"));
    EXPECT_EQ(v.categoria, "Riscaldamento");
    EXPECT_EQ(v.numero_tabella, 1);
    EXPECT_EQ(v.supercondominio, 1);
    EXPECT_EQ(v.percentuale_proprietario, 60);
    EXPECT_EQ(v.percentuale_inquilino, 40);
    EXPECT_EQ(NomeDelFuoco(), QStringLiteral("Combo3"));
}

// The keypad's decimal key in the owner's percentage: the registration
// turns it into a comma, the change leaves it a point; either way the
// percentage typed is 12,5 and the tenant's the rest.
TEST_F(OrdineCampiVoce, TheKeypadDecimalKeyInTheOwnersPercentage)
{
    Voce("Pulizie", "Generali", 1, 70, 30);
    const struct {
        const char* comando;
        const char* finestra;
        const char* digitato;
    } casi[] = {
        {"c6", "REGSPESE", "12,5"},
        {"c7", "VARSPESE", "12.5"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        QWidget* w = Apri(c.comando, c.finestra);
        ASSERT_NE(w, nullptr);
        if (auto* variazione = qobject_cast<VARSPESE*>(w)) {
            utente::Digita(QStringLiteral("P"));
            ASSERT_EQ(variazione->Combo3->currentText(), QStringLiteral("Pulizie"));
        }
        auto* proprietario = w->findChild<CampoNumero*>(QStringLiteral("text2"));
        auto* inquilino = w->findChild<CampoNumero*>(QStringLiteral("text3"));
        ASSERT_NE(proprietario, nullptr);
        utente::Clic(proprietario);
        ASSERT_EQ(NomeDelFuoco(), QStringLiteral("text2"));
        utente::Digita(QStringLiteral("12"));
        utente::Premi(Qt::Key_Period, Qt::KeypadModifier);
        utente::Digita(QStringLiteral("5"));
        EXPECT_EQ(proprietario->text(), QString::fromLatin1(c.digitato));
        ASSERT_EQ(Avanti(), QStringLiteral("text3"));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        EXPECT_EQ(proprietario->text(), QStringLiteral("12,50"));
        EXPECT_EQ(inquilino->text(), QStringLiteral("87,50"));
        w->close();
    }
}

} // namespace
} // namespace zp::test
