// The date field: the mask, the date kept on entering (the year's preset
// only where a window asks for it), the caret on the day when a field with no
// date is clicked, today's date on leaving untouched, and nothing of this
// when the focus only goes to or comes back from another window or a pop-up.
#include "platform/widgets/CampoData.h"
#include "storage/QRB1.h"
#include "support/Utente.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace zp;

namespace {

struct CampoDataTest : ::testing::Test {
    void SetUp() override
    {
        data_oggi = QStringLiteral("15/03/2024");
        maschera_data = QStringLiteral("__/__/2024");
    }

    static void Fuoco(CampoData& campo, QEvent::Type tipo, Qt::FocusReason motivo)
    {
        QFocusEvent evento(tipo, motivo);
        QApplication::sendEvent(&campo, &evento);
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

TEST_F(CampoDataTest, EntrandoEUscendoTraICampi)
{
    struct Caso {
        const char* nome;
        bool maschera;
        bool oggi;
        Qt::FocusReason motivo;
        QString prima;
        QString entrato; // after the focus came in
        QString uscito;  // after it went out again
        bool segnale;
    } casi[] = {
        {"tab, both", true, true, Qt::TabFocusReason, QStringLiteral("01/02/2024"), QStringLiteral("__/__/2024"),
         QStringLiteral("15/03/2024"), true},
        {"click, both", true, true, Qt::MouseFocusReason, QString(), QStringLiteral("__/__/2024"),
         QStringLiteral("15/03/2024"), true},
        {"program, preset only", true, false, Qt::OtherFocusReason, QString(), QStringLiteral("__/__/2024"),
         QStringLiteral("__/__/2024"), true},
        {"tab, today only", false, true, Qt::TabFocusReason, QString(), QStringLiteral("__/__/____"),
         QStringLiteral("15/03/2024"), true},
        // A field that does not ask for the preset keeps its date, however
        // the focus comes in.
        {"tab, date kept", false, true, Qt::TabFocusReason, QStringLiteral("01/02/2024"),
         QStringLiteral("01/02/2024"), QStringLiteral("01/02/2024"), true},
        {"click, date kept", false, true, Qt::MouseFocusReason, QStringLiteral("01/02/2024"),
         QStringLiteral("01/02/2024"), QStringLiteral("01/02/2024"), true},
        {"program, date kept", false, true, Qt::OtherFocusReason, QStringLiteral("01/02/2024"),
         QStringLiteral("01/02/2024"), QStringLiteral("01/02/2024"), true},
        {"tab, neither", false, false, Qt::BacktabFocusReason, QStringLiteral("01/02/2024"),
         QStringLiteral("01/02/2024"), QStringLiteral("01/02/2024"), true},
        // Another window or a pop-up (the text menu): what was typed stays.
        {"other window", true, true, Qt::ActiveWindowFocusReason, QStringLiteral("01/02/2024"),
         QStringLiteral("01/02/2024"), QStringLiteral("01/02/2024"), false},
        {"pop-up", true, true, Qt::PopupFocusReason, QStringLiteral("01/02/2024"), QStringLiteral("01/02/2024"),
         QStringLiteral("01/02/2024"), false},
        {"other window, untouched", true, true, Qt::ActiveWindowFocusReason, QString(),
         QStringLiteral("__/__/____"), QStringLiteral("__/__/____"), false},
    };
    for (const Caso& c : casi) {
        CampoData campo(QStringLiteral("Text1"));
        campo.MascheraEntrando(c.maschera);
        campo.OggiUscendo(c.oggi);
        campo.ImpostaTesto(c.prima);
        int uscite = 0;
        QObject::connect(&campo, &CampoData::uscito, [&] { ++uscite; });
        Fuoco(campo, QEvent::FocusIn, c.motivo);
        EXPECT_EQ(campo.Testo(), c.entrato) << c.nome;
        if (c.maschera && c.entrato == maschera_data)
            EXPECT_EQ(campo.cursorPosition(), 0) << c.nome;
        Fuoco(campo, QEvent::FocusOut, c.motivo);
        EXPECT_EQ(campo.Testo(), c.uscito) << c.nome;
        EXPECT_EQ(uscite, c.segnale ? 1 : 0) << c.nome;
    }
}

TEST_F(CampoDataTest, UnaDataScrittaNonVieneSostituitaDaOggi)
{
    for (const QString& scritta : {QStringLiteral("01/02/2024"), QStringLiteral("01/__/2024"), QStringLiteral("31/02/2024")}) {
        CampoData campo(QStringLiteral("Text1"));
        campo.OggiUscendo(true);
        campo.ImpostaTesto(scritta);
        Fuoco(campo, QEvent::FocusOut, Qt::TabFocusReason);
        EXPECT_EQ(campo.Testo(), scritta);
    }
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
