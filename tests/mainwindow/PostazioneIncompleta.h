// Test helper of the main-window tests: this workstation in Aurora's period
// 2025 (Aurora's period 2026, or the condominium Borgo, beside it when
// asked), and what its user does through the menu: registers suppliers and
// a cash balance, restores a backup, chooses another period.
#pragma once

#include "maintenance/BACK2.h"
#include "mainwindow/PostazioneEliminata.h"
#include "mainwindow/SCELTA.h"
#include "shell/RegistroFinestre.h"
#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiFornitore.h"
#include "support/ClicFinestra.h"
#include "support/FineComando.h"
#include "support/RecordArchivio.h"
#include "support/TestSupport.h"
#include "support/Utente.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace zp::test {

// This workstation in Aurora's period 2025, Aurora's period 2026 made
// beside it when asked.
class Postazione : public PostazioneAurora {
public:
    // Call through ASSERT_NO_FATAL_FAILURE.
    void Prepara(bool anche_2026)
    {
        ASSERT_NO_FATAL_FAILURE(Prepara(anche_2026 ? Accanto::Gestione2026 : Accanto::Niente));
    }
    void Prepara(Accanto accanto)
    {
        dati = Cartella_dati_da_rr(programma);
        ASSERT_NO_FATAL_FAILURE(ApriPrincipale(accanto));
    }

    // The command of the menu, as the user chooses it, run to its end.
    void Comando(const char* menu, const char* voce)
    {
        ASSERT_NO_FATAL_FAILURE(Scegli(menu, voce));
        FineComando();
    }

    // A supplier registered in the window of the suppliers (opened from the
    // menu when it is not open), his name typed and "&Registra" pressed by
    // its Alt letter.
    void RegistraFornitore(const QString& nome)
    {
        if (!Finestra(QStringLiteral("REGFORN")))
            ASSERT_NO_FATAL_FAILURE(Comando("me", "e2"));
        QWidget* w = Finestra(QStringLiteral("REGFORN"));
        if (!w)
            return; // refused at opening
        ASSERT_NO_FATAL_FAILURE(Attiva(w));
        ScriviNelCampo(w->findChild<QLineEdit*>(QStringLiteral("Text1")), nome);
        ASSERT_NO_FATAL_FAILURE(PremiScorciatoia(w->findChild<QPushButton*>(QStringLiteral("command1"))));
        FineComando();
    }

    // The previous period's cash balance registered in its window (opened
    // from the menu), the amount typed and "OK" clicked.
    void RegistraSaldoCassa(const QString& importo)
    {
        ASSERT_NO_FATAL_FAILURE(Comando("mjs5", "ej3"));
        QWidget* w = Finestra(QStringLiteral("VARCASSA"));
        if (!w)
            return; // refused at opening
        ASSERT_NO_FATAL_FAILURE(Attiva(w));
        ScriviNelCampo(w->findChild<QLineEdit*>(QStringLiteral("Text1")), importo);
        Clicca(w->findChild<QPushButton*>(QStringLiteral("Command1")));
        FineComando();
    }

    // The names of Aurora's suppliers in the period `gestione`, as stored.
    QStringList Fornitori(const QString& gestione = QStringLiteral("01")) const
    {
        QStringList nomi;
        for (const auto& [chiave, f] :
             RecordArchivio<DatiFornitore>(NomeArchivio(QStringLiteral("ff"), QStringLiteral("001"), gestione)))
            nomi << QString::fromStdString(f.nominativo).trimmed();
        nomi.sort();
        return nomi;
    }

    // The files of the period 01 as they are.
    std::map<QString, QByteArray> Periodo() const
    {
        return ImprontaFile(dati, [](const QString& n) { return n.startsWith(QStringLiteral("00101")); });
    }

    void Chiudi()
    {
        principale->AreaFinestre()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FineComando();
    }
};

// The restore of the zip `zip` through its window from the menu
// ("Ripristino archivi"), the path typed and "OK" clicked, the questions
// answered yes.
inline void RipristinaDalMenu(Postazione& p, const QString& zip)
{
    bool fatto = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<BACK2*>(Finestra(QStringLiteral("BACK2")));
        if (!w)
            return;
        utente::Sostituisci(w->Text1(), QDir::toNativeSeparators(zip));
        if (w->Check1()->isChecked())
            Clicca(w->Check1());
        Clicca(w->Command2());
        fatto = true;
        if (w->isVisible())
            w->close();
    });
    ASSERT_NO_FATAL_FAILURE(p.Comando("mv", "v12"));
    ASSERT_TRUE(fatto);
}

// Aurora's period 2026 chosen through "Scelta condominio" from the menu.
inline void Scegli2026DalMenu(Postazione& p)
{
    bool fatto = false;
    QTimer::singleShot(0, [&] {
        auto* s = qobject_cast<SCELTA*>(Finestra(QStringLiteral("SCELTA")));
        if (!s)
            return;
        ScegliDallElenco(s->combo2, s->combo2->itemText(s->combo2->count() - 1));
        Clicca(s->command1);
        fatto = true;
    });
    ASSERT_NO_FATAL_FAILURE(p.Comando("ma", "a1"));
    ASSERT_TRUE(fatto);
}

} // namespace zp::test
