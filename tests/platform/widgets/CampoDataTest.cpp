// The date field: the mask, the date kept on entering (the year's preset
// only where a window asks for it), the caret on the day when a field with no
// date is clicked, today's date on leaving untouched, and nothing of this
// when the focus only goes to or comes back from another window or a pop-up.
#include "platform/widgets/CampoData.h"
#include "platform/widgets/UscitaCampo.h"
#include "storage/QRB1.h"
#include "support/Utente.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zp;

namespace {

struct CampoDataTest : ::testing::Test {
    void SetUp() override
    {
        data_oggi = QStringLiteral("15/03/2024");
        maschera_data = QStringLiteral("__/__/2024");
    }
};

} // namespace

TEST_F(CampoDataTest, IlTestoMostraLaMascheraELaDataDaMemorizzareNo)
{
    CampoData campo(QStringLiteral("Text1"));
    EXPECT_EQ(campo.objectName(), QStringLiteral("Text1"));
    EXPECT_EQ(campo.Testo(), QStringLiteral("__/__/____"));
    EXPECT_EQ(campo.Data(), QString());
    campo.ImpostaTesto(QStringLiteral("01022024"));
    EXPECT_EQ(campo.Testo(), QStringLiteral("01/02/2024"));
    EXPECT_EQ(campo.Data(), QStringLiteral("01/02/2024"));
    campo.ImpostaTesto(maschera_data);
    EXPECT_EQ(campo.Data(), QStringLiteral("__/__/2024"));
    campo.clear();
    EXPECT_EQ(campo.Data(), QString());
}

namespace {

// How the user moves the focus into the field and out of it again.
enum class Mossa {
    Tab,           // Tab in, Tab on to the next field
    Indietro,      // Shift+Tab in from the next field, Shift+Tab back out
    Clic,          // a click in, a click on another field
    Programma,     // the window moves it itself
    Annulla,       // Tab in, a click on the window's "&Annulla"
    AltraFinestra, // Tab in, another window activated, then this one again
    Menu,          // Tab in, a pop-up menu opened and closed
};

// A window with the field between two others and a cancel button.
struct FinestraData {
    QWidget finestra;
    QLineEdit* prima = new QLineEdit(&finestra);
    CampoData* campo = new CampoData(QStringLiteral("Text1"), &finestra);
    QLineEdit* dopo = new QLineEdit(&finestra);
    QPushButton* annulla = new QPushButton(QStringLiteral("&Annulla"), &finestra);

    FinestraData()
    {
        auto* colonna = new QVBoxLayout(&finestra);
        for (QWidget* w : std::initializer_list<QWidget*>{prima, campo, dopo, annulla})
            colonna->addWidget(w);
        prima->setFocus();
    }

    void Entra(Mossa mossa)
    {
        using namespace test::utente;
        switch (mossa) {
        case Mossa::Indietro:
            dopo->setFocus();
            Premi(Qt::Key_Tab, Qt::ShiftModifier);
            break;
        case Mossa::Clic:
            Clic(campo);
            break;
        case Mossa::Programma:
            campo->setFocus();
            break;
        default:
            Premi(Qt::Key_Tab);
            break;
        }
    }

    void Esci(Mossa mossa)
    {
        using namespace test::utente;
        switch (mossa) {
        case Mossa::Tab:
            Premi(Qt::Key_Tab);
            break;
        case Mossa::Indietro:
            Premi(Qt::Key_Tab, Qt::ShiftModifier);
            break;
        case Mossa::Clic:
            Clic(prima);
            break;
        case Mossa::Programma:
            prima->setFocus();
            break;
        case Mossa::Annulla:
            Clic(annulla);
            break;
        case Mossa::AltraFinestra: {
            QWidget altra;
            auto* testo = new QLineEdit(&altra);
            testo->setFocus();
            Attiva(&altra);
            altra.hide();
            Attiva(&finestra);
            break;
        }
        case Mossa::Menu: {
            QMenu menu(campo);
            menu.addAction(QStringLiteral("Copia"));
            menu.popup(campo->mapToGlobal(QPoint(1, 1)));
            QApplication::processEvents();
            menu.close();
            QApplication::processEvents();
            break;
        }
        }
    }
};

} // namespace

TEST_F(CampoDataTest, EntrandoEUscendoTraICampi)
{
    struct Caso {
        const char* nome;
        bool maschera;
        bool oggi;
        Mossa mossa;
        QString prima;
        QString entrato; // after the focus came in
        QString uscito;  // after it went out again
        bool segnale;
    } casi[] = {
        {"tab, both", true, true, Mossa::Tab, QStringLiteral("01/02/2024"), QStringLiteral("__/__/2024"),
         QStringLiteral("15/03/2024"), true},
        {"click, both", true, true, Mossa::Clic, QString(), QStringLiteral("__/__/2024"),
         QStringLiteral("15/03/2024"), true},
        {"program, preset only", true, false, Mossa::Programma, QString(), QStringLiteral("__/__/2024"),
         QStringLiteral("__/__/2024"), true},
        {"tab, today only", false, true, Mossa::Tab, QString(), QStringLiteral("__/__/____"),
         QStringLiteral("15/03/2024"), true},
        // A field that does not ask for the preset keeps its date, however
        // the focus comes in.
        {"tab, date kept", false, true, Mossa::Tab, QStringLiteral("01/02/2024"), QStringLiteral("01/02/2024"),
         QStringLiteral("01/02/2024"), true},
        {"click, date kept", false, true, Mossa::Clic, QStringLiteral("01/02/2024"), QStringLiteral("01/02/2024"),
         QStringLiteral("01/02/2024"), true},
        {"program, date kept", false, true, Mossa::Programma, QStringLiteral("01/02/2024"),
         QStringLiteral("01/02/2024"), QStringLiteral("01/02/2024"), true},
        {"back tab, neither", false, false, Mossa::Indietro, QStringLiteral("01/02/2024"),
         QStringLiteral("01/02/2024"), QStringLiteral("01/02/2024"), true},
        // The cancel button leaves the window: the field is not left.
        {"cancel", false, true, Mossa::Annulla, QString(), QStringLiteral("__/__/____"),
         QStringLiteral("__/__/____"), false},
        // Another window or a pop-up (the text menu): what was typed stays.
        {"other window", true, true, Mossa::AltraFinestra, QStringLiteral("01/02/2024"),
         QStringLiteral("__/__/2024"), QStringLiteral("__/__/2024"), false},
        {"pop-up", true, true, Mossa::Menu, QStringLiteral("01/02/2024"), QStringLiteral("__/__/2024"),
         QStringLiteral("__/__/2024"), false},
        {"other window, untouched", false, true, Mossa::AltraFinestra, QString(), QStringLiteral("__/__/____"),
         QStringLiteral("__/__/____"), false},
    };
    for (const Caso& c : casi) {
        FinestraData f;
        f.campo->MascheraEntrando(c.maschera);
        f.campo->OggiUscendo(c.oggi);
        f.campo->ImpostaTesto(c.prima);
        test::utente::Attiva(&f.finestra);
        ASSERT_EQ(QApplication::focusWidget(), f.prima) << c.nome;
        int uscite = 0;
        QObject::connect(f.campo, &CampoData::uscito, [&] { ++uscite; });
        f.Entra(c.mossa);
        ASSERT_EQ(QApplication::focusWidget(), f.campo) << c.nome;
        EXPECT_EQ(f.campo->Testo(), c.entrato) << c.nome;
        if (c.maschera && c.entrato == maschera_data)
            EXPECT_EQ(f.campo->cursorPosition(), 0) << c.nome;
        f.Esci(c.mossa);
        EXPECT_EQ(f.campo->Testo(), c.uscito) << c.nome;
        EXPECT_EQ(uscite, c.segnale ? 1 : 0) << c.nome;
    }
}

TEST_F(CampoDataTest, UnaDataScrittaNonVieneSostituitaDaOggi)
{
    for (const QString& scritta : {QStringLiteral("0102"), QStringLiteral("01__2024"), QStringLiteral("31022024")}) {
        FinestraData f;
        f.campo->OggiUscendo(true);
        test::utente::Attiva(&f.finestra);
        f.Entra(Mossa::Tab);
        test::utente::Digita(scritta);
        const QString scritto = f.campo->Testo();
        EXPECT_NE(scritto, QStringLiteral("__/__/____"));
        f.Esci(Mossa::Tab);
        EXPECT_EQ(f.campo->Testo(), scritto);
    }
}

// A date its window refused on leaving (the focus put back, the preset
// shown again) is no date the user left empty: leaving it again gives no
// today's date but the refusal again, until a date is typed; a field then
// left with nothing typed takes today's date as before.
TEST_F(CampoDataTest, UnaDataRifiutataNonDiventaOggi)
{
    using namespace test::utente;
    FinestraData f;
    f.campo->MascheraEntrando(true);
    f.campo->OggiUscendo(true);
    QStringList giudicate;
    QObject::connect(f.campo, &CampoData::uscito, [&] {
        giudicate << f.campo->Testo();
        if (f.campo->Testo() == QStringLiteral("31/02/2024") || DataNonInserita(f.campo->Testo()))
            f.campo->setFocus();
    });
    Attiva(&f.finestra);
    f.Entra(Mossa::Tab);
    Digita(QStringLiteral("3102"));
    Premi(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.campo);
    EXPECT_EQ(f.campo->Testo(), maschera_data);
    EXPECT_TRUE(RifiutatoUscendo(f.campo));
    for (Mossa mossa : {Mossa::Tab, Mossa::Clic}) {
        f.Esci(mossa);
        EXPECT_EQ(QApplication::focusWidget(), f.campo);
    }
    EXPECT_EQ(giudicate, (QStringList{QStringLiteral("31/02/2024"), maschera_data, maschera_data}));
    Digita(QStringLiteral("0103"));
    EXPECT_FALSE(RifiutatoUscendo(f.campo));
    f.Esci(Mossa::Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.dopo);
    EXPECT_EQ(f.campo->Testo(), QStringLiteral("01/03/2024"));
    f.Entra(Mossa::Clic);
    f.Esci(Mossa::Tab);
    EXPECT_EQ(f.campo->Testo(), data_oggi);
    EXPECT_FALSE(RifiutatoUscendo(f.campo));
}

TEST_F(CampoDataTest, LaLarghezzaSegueIlCarattere)
{
    CampoData campo(QStringLiteral("Text1"));
    const int prima = campo.width();
    EXPECT_GT(prima, QFontMetrics(campo.font()).horizontalAdvance(QStringLiteral("00/00/0000")));
    QFont grande = campo.font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    campo.setFont(grande);
    EXPECT_GT(campo.width(), prima);
    EXPECT_GT(campo.width(), QFontMetrics(grande).horizontalAdvance(QStringLiteral("00/00/0000")));
}

TEST_F(CampoDataTest, UnClicSenzaDataPortaIlCursoreSulGiorno)
{
    struct Caso {
        const char* nome;
        bool maschera;
        QString prima;
        QString scritto; // after "3103" typed
    } casi[] = {
        {"preset shown", false, QStringLiteral("__/__/2024"), QStringLiteral("31/03/2024")},
        {"empty", false, QString(), QStringLiteral("31/03/____")},
        {"preset on entry over a date", true, QStringLiteral("01/02/2023"), QStringLiteral("31/03/2024")},
    };
    for (const Caso& c : casi) {
        QWidget finestra;
        auto* colonna = new QVBoxLayout(&finestra);
        auto* altro = new QLineEdit(&finestra);
        auto* campo = new CampoData(QStringLiteral("Text1"), &finestra);
        colonna->addWidget(altro);
        colonna->addWidget(campo);
        campo->MascheraEntrando(c.maschera);
        campo->ImpostaTesto(c.prima);
        test::utente::Attiva(&finestra);
        altro->setFocus();
        // A click towards the field's right end, past the preset's blanks.
        const QPoint anno(campo->width() - campo->width() / 4, campo->height() / 2);
        test::utente::Clic(campo, anno);
        ASSERT_EQ(QApplication::focusWidget(), campo) << c.nome;
        test::utente::Digita(QStringLiteral("3103"));
        EXPECT_EQ(campo->Testo(), c.scritto) << c.nome;
    }
}
