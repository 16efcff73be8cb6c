// Test helper of the main-window tests: this workstation in Aurora's period
// 2025, its main window shown and the windows of the command table
// registered as the program registers them; another workstation, started
// before this one opens anything of the store, deletes that period (and
// with it Aurora, when it is its only one) at Elimina(). Or this
// workstation in Aurora's period 2026, its period 2025 standing before it,
// and another workstation that deletes the period 2026 whole or only the
// archive of its record (PostazioneNel2026).
#pragma once

#include "mainwindow/Avvio.h"
#include "mainwindow/BarraMenu.h"
#include "mainwindow/CondominioAurora.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/SCELTA.h"
#include "output/Modali.h"
#include "shell/RegistroFinestre.h"
#include "platform/StampaDisegno.h"
#include "storage/Archivi.h"
#include "storage/GestioneNota.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"
#include "support/ArchiviAltrove.h"
#include "support/ClicFinestra.h"
#include "support/CopiaCartella.h"
#include "support/FineComando.h"
#include "support/GestioneSuccessiva.h"
#include "support/InvioAiMessaggi.h"
#include "support/MessaggiRegistrati.h"
#include "support/PostazioneFiglia.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace zp::test {

struct CasoEliminazione {
    const char* nome;
    bool condominio; // the condominium in use with its only period, else the period only
    const char* detto;
    const char* altro;
};

inline const CasoEliminazione kCasiEliminazione[] = {
    {"the period in use, Aurora keeping its period 02", false,
     "La gestione in uso (condominio 001, gestione 01) non è più nella cartella dati: è stata eliminata da un'altra "
     "postazione.",
     "un'altra gestione"},
    {"the condominium in use with its only period, Borgo left", true,
     "Il condominio in uso (condominio 001) non è più in archivio: è stato cancellato da un'altra postazione, con la "
     "sua gestione 01.",
     "un altro condominio"},
};

// The one message that tells the user what is gone.
inline QString TestoRifiutoEliminato(const CasoEliminazione& c)
{
    return QString::fromUtf8(c.detto) +
           QStringLiteral(" L'operazione non è stata eseguita: scegliere %1 con \"Scelta condominio\" (menu "
                          "Archivi).")
               .arg(QString::fromUtf8(c.altro));
}

inline MessaggioRegistrato RifiutoEliminato(const CasoEliminazione& c)
{
    return {TestoRifiutoEliminato(c), 48, QStringLiteral("Errore")};
}

// This workstation in Aurora's period 2025 (chosen as at start-up), its
// main window shown and the windows of the command table registered as the
// program registers them; beside Aurora, as asked, its period 2026 or the
// condominium Borgo.
class PostazioneAurora {
public:
    enum class Accanto { Niente, Gestione2026, Borgo };

    // Call through ASSERT_NO_FATAL_FAILURE, `dati` set (Cartella_dati_da_rr).
    void ApriPrincipale(Accanto accanto)
    {
        Imposta_fine_programma([](int) {});
        ImpostaOggi(QDate(2025, 3, 9));
        rec_param = Parametri{};
        arch_condo = arch_pr = 0;
        // No window of an earlier test left open (the command of a modal
        // window needs them closed), and the table's windows as the program
        // registers them (the command table's tests put test windows in
        // their place, then unregister them).
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isWindow() && !w->isHidden())
                w->close();
        principale = std::make_unique<MDIForm1>();
        ASSERT_TRUE(Carica_MDIForm1(programma));
        RegistraOgniFinestra();
        ASSERT_EQ(cartella_dati, dati);
        principale->showMaximized();
        ASSERT_NO_FATAL_FAILURE(CreaEScegliAurora(programma));
        if (accanto == Accanto::Borgo)
            ASSERT_NO_FATAL_FAILURE(CreaBorgoAccanto());
        else if (accanto == Accanto::Gestione2026)
            ASSERT_TRUE(ApriGestione2026());
        ASSERT_EQ(codice_gestione, QStringLiteral("01"));
        ImpostaStampaDiProva([this](const DocumentoStampa&, const QString&, int) {
            ++stampe;
            return true;
        });
    }

    // The command of the menu, as the user chooses it. Call through
    // ASSERT_NO_FATAL_FAILURE.
    void Scegli(const char* menu, const char* voce)
    {
        QAction* azione = TrovaVoceMenu(principale->Menu1(), QLatin1String(menu), QLatin1String(voce));
        ASSERT_NE(azione, nullptr) << voce;
        azione->trigger();
    }

    // The main window made the active one and, in it, `finestra` (a child
    // window of its work area), as the user's click on it does. Call
    // through ASSERT_NO_FATAL_FAILURE.
    void Attiva(QWidget* finestra = nullptr)
    {
        principale->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principale.get(), 60000));
        if (finestra != nullptr)
            if (auto* cornice = qobject_cast<QMdiSubWindow*>(finestra->parentWidget()))
                principale->AreaFinestre()->setActiveSubWindow(cornice);
        QApplication::processEvents();
    }

    ~PostazioneAurora()
    {
        ImpostaStampaDiProva(nullptr);
        if (principale)
            principale->AreaFinestre()->closeAllSubWindows();
        principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // The registry and the counters the program kept open: no handle of
        // this data folder is left to a later test.
        for (int32_t* h : {&arch_condo, &arch_pr}) {
            if (*h != 0)
                ChiudiArchivio(*h);
            *h = 0;
        }
        Imposta_fine_programma(nullptr);
        ImpostaOggi(QDate());
    }

    TempDir dir;
    const QString programma = QString::fromStdString(dir.path());
    QString dati;
    std::unique_ptr<MDIForm1> principale;
    int stampe = 0;
};

class PostazioneEliminata : public PostazioneAurora {
public:
    // Call through ASSERT_NO_FATAL_FAILURE.
    void Prepara(const CasoEliminazione& c)
    {
        dati = Cartella_dati_da_rr(programma);
        ASSERT_NO_FATAL_FAILURE(AvviaEliminazioneAurora(altra, dati, c.condominio));
        ASSERT_NO_FATAL_FAILURE(ApriPrincipale(c.condominio ? Accanto::Borgo : Accanto::Gestione2026));
    }

    // Call through ASSERT_NO_FATAL_FAILURE.
    void Elimina()
    {
        altra.Via();
        ASSERT_EQ(altra.Fine(), 0);
        altra.pid = -1;
        ASSERT_EQ(QDir(dati).entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden), QStringList());
        intatti = Altri();
    }

    // Nothing of the deleted period written again, and every other file of
    // the data folder as it was once the period was gone.
    void NullaRiscritto() const
    {
        EXPECT_EQ(QDir(dati).entryList({QStringLiteral("00101*")}, QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(Altri(), intatti);
    }

    // The files of the data folder but those of the deleted period.
    std::map<QString, QByteArray> Altri() const
    {
        return ImprontaFile(dati, [](const QString& n) { return !n.startsWith(QStringLiteral("00101")); });
    }

    ~PostazioneEliminata()
    {
        if (altra.pid > 0) {
            altra.Via();
            altra.Fine();
        }
    }

    PostazioneFiglia altra;
    std::map<QString, QByteArray> intatti;
};

// How another workstation deletes the period in use: all its files, as the
// deletion of archives does, or only the archive of its record ("ges"), as
// a colleague removing it by hand does.
enum class Eliminazione { Tutta, SoloGes };

// This workstation in Aurora's period 2026, chosen in "Scelta condominio"
// as the user chooses it, the period 2025 standing before it; another
// workstation, started before this one opens anything of the store,
// deletes the period 2026 at Elimina(), as `come` says.
class PostazioneNel2026 : public PostazioneAurora {
public:
    // `nel_2025` runs while the period 2025 is in use, before 2026 is
    // chosen. Call through ASSERT_NO_FATAL_FAILURE.
    void Prepara(Eliminazione come, const std::function<void()>& nel_2025 = {})
    {
        come_ = come;
        dati = Cartella_dati_da_rr(programma);
        const QString cartella = dati;
        altra.Avvia([cartella, come](PostazioneFiglia& io) {
            io.Aspetta();
            if (come == Eliminazione::SoloGes)
                return TogliArchivioAltrove(QDir(cartella).filePath(QStringLiteral("00102ges")));
            cartella_dati = cartella;
            vmx::VmxSharedFolder(QDir::toNativeSeparators(cartella).toStdString());
            codice_condominio = QStringLiteral("001");
            codice_gestione = QStringLiteral("01");
            arch_condo = arch_pr = 0;
            Apri_condo();
            return CancellaArchivi(QStringLiteral("001"), QStringLiteral("02")).isEmpty() ? 0 : 1;
        });
        ASSERT_GT(altra.pid, 0);
        ASSERT_NO_FATAL_FAILURE(ApriPrincipale(Accanto::Gestione2026));
        if (nel_2025)
            ASSERT_NO_FATAL_FAILURE(nel_2025());
        bool scelta = false;
        AlProssimoModale<SCELTA>([&scelta](SCELTA* s) {
            ScegliDallElenco(s->combo2, QStringLiteral("Gestione 2026"));
            Clicca(s->command1);
            scelta = true;
        });
        ASSERT_NO_FATAL_FAILURE(Scegli("ma", "a1"));
        ASSERT_TRUE(scelta);
        ASSERT_EQ(codice_gestione, QStringLiteral("02"));
    }

    // The record put into the archive `nome` (its file name), which is
    // there. Call through ASSERT_NO_FATAL_FAILURE.
    template <class R> static void Metti(const QString& nome, const QString& chiave, const R& rec)
    {
        int32_t h = 0;
        ASSERT_EQ(ApriArchivio(nome, h), 0) << nome.toStdString();
        EXPECT_EQ(Scrivi(h, chiave, rec, 0), 0) << nome.toStdString();
        ChiudiArchivio(h);
    }

    // Aurora's table "Generale" (009) and its item to allocate "Pulizia
    // scale", as the budgets' windows list it. Call through
    // ASSERT_NO_FATAL_FAILURE.
    static void VoceDaRipartire()
    {
        DatiTabella t;
        t.descrizione = "Generale";
        t.tipo = TipoTabella_Millesimale;
        ASSERT_NO_FATAL_FAILURE(Metti(NomeArchivio(QStringLiteral("tab")), QStringLiteral("009"), t));
        DatiVoceSpesa v;
        v.descrizione = "Pulizia scale";
        v.categoria = "Generali";
        v.tipo_voce = TipoVoce_SpesaDaRipartire;
        v.numero_tabella = 9;
        ASSERT_NO_FATAL_FAILURE(Metti(NomeArchivio(QStringLiteral("spe")), QStringLiteral("Pulizia scale"), v));
    }

    // Call through ASSERT_NO_FATAL_FAILURE.
    void Elimina()
    {
        altra.Via();
        ASSERT_EQ(altra.Fine(), 0);
        altra.pid = -1;
        const QStringList tolti{come_ == Eliminazione::SoloGes ? QStringLiteral("00102ges*") : QStringLiteral("00102*")};
        ASSERT_EQ(QDir(dati).entryList(tolti, QDir::Files | QDir::Hidden), QStringList());
        periodo_ = Periodo();
        intatti_ = Altri();
    }

    // The one message that tells the user the period in use is gone, or no
    // longer whole.
    QString TestoRifiuto() const
    {
        return Testo_in_uso_eliminato(come_ == Eliminazione::SoloGes ? InUsoEliminato::Incompleta
                                                                     : InUsoEliminato::Gestione,
                                      QStringLiteral("L'operazione non è stata eseguita: "));
    }

    // Nothing written of the period 2026, what is left of it as it was once
    // the other workstation was done, and every other file of the data
    // folder (the period 2025 among them) as it was then.
    void NullaRiscritto() const
    {
        EXPECT_EQ(Periodo(), periodo_);
        EXPECT_EQ(Altri(), intatti_);
    }

    // The window `nome` (`w`) registering, "&Registra" (`registra`) pressed
    // by its letter from `fuoco` and then clicked, each time in the real
    // message box: one box, the refusal; the window stays, its lines
    // (`righe`) as they were; nothing written. Call through
    // ASSERT_NO_FATAL_FAILURE.
    void RegistraRifiutato(const QString& nome, QWidget* w, QAbstractButton* registra, QWidget* fuoco,
                           const std::function<QStringList()>& righe)
    {
        const QStringList prima = righe();
        for (const bool lettera : {true, false}) {
            SCOPED_TRACE(lettera ? "Alt+R" : "a click");
            ASSERT_NO_FATAL_FAILURE(Attiva(w));
            InvioAiMessaggi utente;
            fuoco->setFocus();
            if (lettera)
                ASSERT_NO_FATAL_FAILURE(PremiScorciatoia(registra));
            else
                Clicca(registra);
            FineComando();
            EXPECT_EQ(utente.testi(), QStringList{TestoRifiuto()});
            EXPECT_EQ(utente.viste(), 1);
            EXPECT_EQ(Finestra(nome), w);
            EXPECT_EQ(righe(), prima);
        }
        NullaRiscritto();
    }

    ~PostazioneNel2026()
    {
        if (altra.pid > 0) {
            altra.Via();
            altra.Fine();
        }
    }

    PostazioneFiglia altra;

private:
    static bool DelPeriodo(const QString& nome) { return nome.startsWith(QStringLiteral("00102"), Qt::CaseInsensitive); }
    std::map<QString, QByteArray> Periodo() const { return ImprontaFile(dati, DelPeriodo); }
    std::map<QString, QByteArray> Altri() const
    {
        return ImprontaFile(dati, [](const QString& n) { return !DelPeriodo(n); });
    }

    Eliminazione come_ = Eliminazione::Tutta;
    std::map<QString, QByteArray> periodo_, intatti_;
};

} // namespace zp::test
