// Helpers shared by the main-window tests: a shown main window, a message
// responder that records every box and answers from a script, and test
// windows that count their creations.
#pragma once

#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "storage/Messaggio.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>
#include <deque>
#include <map>
#include <memory>
#include <vector>

// Readable QStrings in the test reports (once, whichever helper comes
// first in a batch of files).
#ifndef ZP_TEST_PRINTTO_QSTRING
#define ZP_TEST_PRINTTO_QSTRING
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{ ";
    for (const QString& s : l) {
        PrintTo(s, os);
        *os << ' ';
    }
    *os << '}';
}

namespace zp::test {

struct BoxMostrato {
    QString testo;
    int16_t stile;
    QString titolo;
};

// What a test window saw when it was shown.
struct Osservazione {
    int creazioni = 0;
    bool modale = false;        // shown with a modality
    bool figlia = false;        // inside a child-window frame of the main window
    int16_t visibiliAlMostrare = 0;
};

// A modeless test window with a text field, to see that a window brought to
// the front keeps what it shows.
class FinestraProva : public QWidget {
public:
    explicit FinestraProva(Osservazione* o) : oss(o)
    {
        campo = new QLineEdit(this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(campo);
        resize(300, 120);
    }
    QLineEdit* campo;
    Osservazione* oss;

protected:
    void showEvent(QShowEvent* e) override
    {
        oss->modale = windowModality() != Qt::NonModal || isModal();
        oss->figlia = qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr;
        QWidget::showEvent(e);
    }
};

// A modal test dialog that closes itself as soon as it runs, noting what it
// saw (so the command returns).
class DialogoProva : public QDialog {
public:
    explicit DialogoProva(Osservazione* o) : oss(o) {}
    Osservazione* oss;

protected:
    void showEvent(QShowEvent* e) override
    {
        oss->modale = isModal() || windowModality() != Qt::NonModal;
        oss->figlia = qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr;
        oss->visibiliAlMostrare = Conta_finestre_visibili();
        QDialog::showEvent(e);
        if (oss->modale)
            QTimer::singleShot(0, this, &QDialog::reject);
    }
};

// Fixture: a shown main window, the responder, and the test windows it
// registered, all removed again at the end.
class ConFinestraPrincipale : public ::testing::Test {
protected:
    void SetUp() override
    {
        principale = std::make_unique<MDIForm1>();
        principale->show();
        AzzeraBeep();
        ImpostaRispostaMessaggio([this](const QString& t, int16_t s, const QString& ti) -> int16_t {
            boxes.push_back({t, s, ti});
            if (risposte.empty())
                return s == 292 || s == 308 ? 7 : (s == 4 || s == 36 ? 7 : 1);
            const int16_t r = risposte.front();
            risposte.pop_front();
            return r;
        });
    }

    void TearDown() override
    {
        for (const QString& nome : registrate)
            RegistraFinestra(nome, InUso::Nessuno, nullptr);
        principale.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isWindow() && !w->isHidden())
                w->close();
        Scarica();
        ImpostaRispostaMessaggio(nullptr);
    }

    // Registers a modeless test window under the name.
    void RegistraProva(const QString& nome)
    {
        Osservazione* o = &osservazioni[nome];
        RegistraFinestra(nome, InUso::Gestione, [o]() -> QWidget* {
            ++o->creazioni;
            return new FinestraProva(o);
        });
        registrate.push_back(nome);
    }

    // Registers a modal test dialog under the name.
    void RegistraDialogo(const QString& nome)
    {
        Osservazione* o = &osservazioni[nome];
        RegistraFinestra(nome, InUso::Gestione, [o]() -> QWidget* {
            ++o->creazioni;
            return new DialogoProva(o);
        });
        registrate.push_back(nome);
    }

    // Lets pending deletions of closed windows happen.
    static void Scarica()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QMdiSubWindow* Cornice(const QString& nome)
    {
        QWidget* w = Finestra(nome);
        return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    }

    std::unique_ptr<MDIForm1> principale;
    std::vector<BoxMostrato> boxes;
    std::deque<int16_t> risposte;
    std::map<QString, Osservazione> osservazioni;
    std::vector<QString> registrate;
};

} // namespace zp::test
