// The file dialogs of the word processor, the e-mail and the labels list
// the file types by their descriptions, each shown once as written.
#include "FixtureCorrispondenza.h"
#include "documents/ETIC.h"
#include "documents/POSTA1.h"
#include "documents/ZPWRITE.h"
#include "support/ClicFinestra.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <memory>

namespace zp::test {
namespace {

// Inherits the scripted file dialog of the base fixtures and removes it again, so that a click
// opens a real QFileDialog whose contents can be read.
class FiltriDialoghi : public FixtureCorrispondenza {
protected:
    void SetUp() override
    {
        // Has to come before the reset below, because the base installs its scripted answers here
        // and would otherwise put them back.
        FixtureCorrispondenza::SetUp();
        Imposta_scelta_file(nullptr); // the program's own dialog
    }
};

// Brings the page that holds `pulsante` to the front of its tabs.
void MostraPagina(QWidget* pulsante)
{
    // A page of a QTabWidget sits inside its stacked widget, so the tabs are the grandparent of
    // the page. The climb goes on after a match, which also brings outer tabs forward when tabs
    // are nested.
    for (QWidget* w = pulsante; w != nullptr; w = w->parentWidget())
        if (auto* schede = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            schede->setCurrentWidget(w);
    QApplication::processEvents();
}

TEST_F(FiltriDialoghi, EachFileTypeIsShownOnceAsWritten)
{
    const struct {
        const char* caso;
        std::function<QWidget*()> crea;
        const char* pulsante;
        QStringList tipi;
    } casi[] = {
        {"ZeplanoWrite, Apri", [] { return new ZPWRITE; }, "CSCmdBtn2",
         {"ZeplanoWrite (*.zwd)", "Verbali (*.ver)", "Rich Text Format (*.rtf)", "Hypertext Markup Language (*.htm)",
          "Solo testo (*.txt)"}},
        {"ZeplanoWrite, Salva", [] { return new ZPWRITE; }, "CSCmdBtn3",
         {"ZeplanoWrite (*.zwd)", "Verbale (*.ver)", "Rich Text Format (*.rtf)",
          "Hypertext Markup Language(*.htm, *.html)", "Solo testo (*.txt)"}},
        {"e-mail, allegato", [] { return new POSTA1; }, "command6", {"*.*"}},
        {"etichette, Apri", [] { return new ETIC; }, "Command3", {"*.eti"}},
        {"etichette, Salva", [] { return new ETIC; }, "Command2", {"*.eti"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        MessaggiRegistrati m;
        std::unique_ptr<QWidget> w(c.crea());
        // The unique_ptr owns the window; one that deleted itself on closing would be destroyed
        // twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        MostraPerClic(w.get());
        auto* pulsante = w->findChild<QAbstractButton*>(QLatin1String(c.pulsante));
        ASSERT_NE(pulsante, nullptr);
        MostraPagina(pulsante);
        QStringList mostrati;
        bool visto = false;
        // The modal dialog holds up the click until it is closed, so the reading is queued
        // beforehand and runs in the dialog's own event loop. Queued before MostraPagina, it would
        // fire there, with no dialog open yet.
        QTimer::singleShot(0, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialogo == nullptr) return;
            visto = true;
            if (auto* tipi = dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < tipi->count(); ++i) mostrati << tipi->itemText(i);
            dialogo->reject();
        });
        Clicca(pulsante);
        // Tells a dialog that never opened from one that opened with an empty list.
        EXPECT_TRUE(visto);
        EXPECT_EQ(mostrati, c.tipi);
    }
}

} // namespace
} // namespace zp::test
