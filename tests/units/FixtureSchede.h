// The registry fixture with the owners' ledger sd, a fixed today, and the
// dialler and the mail program replaced: what the cards dial and hand over
// is recorded, nothing reaches a modem or a mail program.
#pragma once

#include "platform/Modem.h"
#include "storage/records/DatiScadenza.h"
#include "storage/Oggi.h"
#include "units/Email.h"
#include "units/EstrattoConto.h"
#include "units/FixtureUnita.h"
#include "support/ClicFinestra.h"
#include "support/RigheGriglia.h"
#include "support/ScadenzaDiProva.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QLabel>
#include <QTableWidget>
#include <QUrl>
#include <array>
#include <vector>

namespace zp::test {

// Clicks a control of a card as the user does: first the tab of the page
// that holds it, when another page is in front, then the control.
inline void CliccaNellaScheda(QAbstractButton* controllo)
{
    for (QWidget* w = controllo->parentWidget(); w; w = w->parentWidget())
        if (auto* schede = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < schede->count(); ++i)
                if (schede->widget(i)->isAncestorOf(controllo) && schede->currentIndex() != i)
                    QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
            break;
        }
    Clicca(controllo);
}

class FixtureSchede : public FixtureUnita {
protected:
    void SetUp() override
    {
        FixtureUnita::SetUp();
        ASSERT_EQ(CreaArchivio(NomeArchivio(QStringLiteral("sd")), QStringLiteral("sd")), 0);
        gestione_euro = 1;
        numero_telefono.clear();
        ImpostaOggi(QDate(2024, 5, 15));
        // No serial device behind any port: a dial opens nothing.
        for (int16_t porta = 1; porta <= 4; ++porta) {
            dispositivi_[static_cast<std::size_t>(porta - 1)] = Modem::Dispositivo(porta);
            Modem::ImpostaDispositivo(porta, QStringLiteral("/nonexistent/modem%1").arg(porta));
        }
        ImpostaApriCollegamento([this](const QUrl& u) {
            aperti.push_back(u);
            return true;
        });
    }
    void TearDown() override
    {
        ImpostaApriCollegamento(nullptr);
        for (int16_t porta = 1; porta <= 4; ++porta)
            Modem::ImpostaDispositivo(porta, dispositivi_[static_cast<std::size_t>(porta - 1)]);
        ImpostaOggi(QDate());
        gestione_euro = 1;
        FixtureUnita::TearDown();
    }

    // A row of sd with its two index keys built as the registrations build
    // them.
    void MettiRiga(const char* data, const char* persona, const char* unita, const char* descrizione,
                   double addebito, double accredito, int16_t tipo = TipoScadenza_RataPreventivo,
                   int16_t soggetto = TipoPagante_Proprietario, int16_t saldata = 0)
    {
        DatiScadenza r = ScadenzaDiProva(persona, unita, data, descrizione, tipo, soggetto, addebito);
        r.accredito = accredito;
        r.saldata = saldata;
        Metti("sd", QStringLiteral("%1").arg(++righe_, 8, 10, QLatin1Char('0')), r);
    }

    static void MettiUnita(const char* chiave, const char* descrizione, const char* scala, const char* piano,
                           const char* interno, const char* proprietario, const char* inquilino = "")
    {
        DatiUnita u;
        u.codice_edificio = std::string(chiave, 2);
        u.descrizione = descrizione;
        u.scala = scala;
        u.piano = piano;
        u.interno = interno;
        u.chiave_ordinamento = ChiaveOrdinamentoUnita(u.codice_edificio, u.scala, u.piano, u.interno);
        u.codice_proprietario = proprietario;
        u.codice_inquilino = inquilino;
        Metti("edi", QString::fromLatin1(chiave), u);
    }

    static void MettiPersonaCompleta(const char* codice, const char* nome, const char* telefono,
                                     const char* email, const char* fax = "")
    {
        DatiNominativo p;
        p.nominativo = nome;
        p.telefono = telefono;
        p.email = email;
        p.fax = fax;
        Metti("pp", QString::fromLatin1(codice), p);
    }

    // A grid's rows, each as its cells joined by "|".
    static QStringList Righe(const QTableWidget* griglia) { return RigheGriglia(griglia); }

    static QStringList Intestazioni(const QTableWidget* griglia)
    {
        QStringList testi;
        for (int c = 0; c < griglia->columnCount(); ++c)
            testi << griglia->horizontalHeaderItem(c)->text();
        return testi;
    }

    // The rows of a ledger as the grid would show them.
    static QStringList Righe(const std::vector<RigaEstratto>& righe, int colonne)
    {
        QStringList testi;
        for (const RigaEstratto& r : righe)
            testi << r.Celle(colonne).join(QLatin1Char('|'));
        return testi;
    }

    // A click (press and release) and a double click of the left button in
    // the middle of a control.
    static void Clic(QWidget* w)
    {
        const QPointF punto(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent premuto(QEvent::MouseButtonPress, punto, w->mapToGlobal(punto), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &premuto);
        QMouseEvent rilasciato(QEvent::MouseButtonRelease, punto, w->mapToGlobal(punto), Qt::LeftButton,
                               Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &rilasciato);
    }
    static void DoppioClic(QWidget* w)
    {
        Clic(w);
        const QPointF punto(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent doppio(QEvent::MouseButtonDblClick, punto, w->mapToGlobal(punto), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &doppio);
        QMouseEvent rilasciato(QEvent::MouseButtonRelease, punto, w->mapToGlobal(punto), Qt::LeftButton,
                               Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &rilasciato);
    }
    static void Tasto(QWidget* w, Qt::Key tasto, Qt::KeyboardModifiers modificatori, const QString& testo)
    {
        QKeyEvent premuto(QEvent::KeyPress, tasto, modificatori, testo);
        QApplication::sendEvent(w, &premuto);
        QKeyEvent rilasciato(QEvent::KeyRelease, tasto, modificatori, testo);
        QApplication::sendEvent(w, &rilasciato);
    }

    // Esc pressed where the window's focus is (on the window itself when
    // none of its controls has it).
    static void PremiEsc(QWidget* finestra)
    {
        QWidget* fuoco = finestra->focusWidget();
        QTest::keyClick(fuoco != nullptr ? fuoco : finestra, Qt::Key_Escape);
    }

    std::vector<QUrl> aperti;

private:
    int righe_ = 0;
    std::array<QString, 4> dispositivi_;
};

} // namespace zp::test
