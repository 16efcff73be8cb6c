// Every registered window, opened through its command key on a freshly
// created condominium, shows all its controls and, inside the main window,
// its whole title; each of its command buttons answers a click; its date
// fields keep their dates when entered, unless the window shows the current
// year's preset there.
//
// (The tests of the command table replace real windows with test windows
// and unregister them afterwards; this file's name keeps it before them.)
#include <gtest/gtest.h>

#include "agenda/AGENDA.h"
#include "condominium/CreaCondominio.h"
#include "condominium/PianoRate.h"
#include "cu/ELAPRIK.h"
#include "documents/EditorTesto.h"
#include "documents/WRITE1.h"
#include "documents/Write4.h"
#include "documents/frmPageDlg.h"
#include "mainwindow/Avvio.h"
#include "mainwindow/BarraMenu.h"
#include "mainwindow/Comandi.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/PASS.h"
#include "mainwindow/SCELTA.h"
#include "mainwindow/Splash.h"
#include "mainwindow/SUGGER9.h"
#include "platform/widgets/CampoData.h"
#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/CaselleInColonne.h"
#include "platform/widgets/LarghezzaCampo.h"
#include "platform/widgets/RegoleTastiera.h"
#include "shell/Dimensioni.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/FileRR.h"
#include "storage/Oggi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiScadenzaFornitore.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiNominativo.h"
#include "output/ANTEP.h"
#include "output/Foglio.h"
#include "output/FoglioDialoghi.h"
#include "platform/FoglioModello.h"
#include "platform/FoglioVista.h"
#include "platform/widgets/ListaScelta.h"
#include "output/Modali.h"
#include "support/ClicFinestra.h"
#include "support/MessaggiRegistrati.h"
#include "support/SchermoDiProva.h"
#include "support/Tastiera.h"
#include "support/TestSupport.h"
#include "support/Utente.h"
#include "units/COPIATAB.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QListView>
#include <QListWidget>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QAbstractItemView>
#include <QMetaMethod>
#include <QScrollBar>
#include <QSignalSpy>
#include <QValidator>
#include <QTabBar>
#include <QToolButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QToolBar>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QStandardPaths>
#include <QTextEdit>
#include <QFile>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <cstdlib>

namespace {

// True when a scroll area's viewport lies between the control and the
// window: such a control is reached by scrolling.
bool DaScorrere(const QWidget* controllo, const QWidget* finestra)
{
    for (const QWidget* w = controllo->parentWidget(); w != nullptr && w != finestra; w = w->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
            return true;
    return false;
}

// The named controls of the window that the window or one of the controls
// holding them cuts off.
QStringList ControlliTagliati(QWidget* finestra)
{
    QStringList tagliati;
    for (QWidget* c : finestra->findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisibleTo(finestra) || c->objectName().isEmpty()
            || c->objectName().startsWith(QLatin1String("qt_")) || DaScorrere(c, finestra))
            continue;
        for (QWidget* contenitore = c->parentWidget(); contenitore != nullptr;
             contenitore = contenitore->parentWidget()) {
            const QRect dove(c->mapTo(contenitore, QPoint(0, 0)), c->size());
            if (!contenitore->rect().contains(dove)) {
                tagliati << c->objectName() + QStringLiteral(" in ") + contenitore->objectName();
                break;
            }
            if (contenitore == finestra)
                break;
        }
    }
    return tagliati;
}

// True when the frame's title bar shows the whole title, as the frame
// elides it.
bool TitoloIntero(const QMdiSubWindow* cornice)
{
    QStyleOptionTitleBar opzioni;
    opzioni.initFrom(cornice);
    opzioni.subControls = QStyle::SC_All;
    opzioni.titleBarFlags = cornice->windowFlags();
    opzioni.titleBarState = int(cornice->windowState()) | QStyle::State_Active;
    opzioni.icon = cornice->windowIcon();
    opzioni.text = cornice->windowTitle();
    // The style draws the active frame's title in bold, elided to its
    // label less 14 pixels.
    QFont carattere = QApplication::font("QMdiSubWindowTitleBar");
    carattere.setBold(true);
    const QFontMetrics metriche(carattere);
    opzioni.fontMetrics = metriche;
    const int altezza = cornice->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opzioni, cornice);
    opzioni.rect = QRect(4, 4, cornice->width() - 8, altezza);
    const int spazio =
        cornice->style()->subControlRect(QStyle::CC_TitleBar, &opzioni, QStyle::SC_TitleBarLabel, cornice).width()
        - 14;
    return metriche.elidedText(cornice->windowTitle(), Qt::ElideRight, spazio) == cornice->windowTitle();
}

// QObject's own question whether a signal has a receiver: a protected
// member, named through a class derived from QObject and asked of the
// object at hand.
class Sonda : public QObject {
public:
    static bool Collegato(const QObject* oggetto, const QMetaMethod& segnale)
    {
        constexpr auto domanda = &Sonda::isSignalConnected;
        return (oggetto->*domanda)(segnale);
    }
};
template <class Segnale> bool Collegato(const QObject* oggetto, Segnale segnale)
{
    return Sonda::Collegato(oggetto, QMetaMethod::fromSignal(segnale));
}

// True when the button is a part of one of Qt's composite controls (the
// arrows of a spin box or a tab bar, a calendar's navigation, a line edit's
// clear button), which wire their own parts.
bool ParteDiControllo(const QWidget* pulsante, const QWidget* finestra)
{
    if (pulsante->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget* w = pulsante->parentWidget(); w != nullptr && w != finestra; w = w->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
            || qobject_cast<const QTabBar*>(w) || qobject_cast<const QCalendarWidget*>(w)
            || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QScrollBar*>(w)
            || qobject_cast<const QMenu*>(w))
            return true;
    return false;
}

// The command buttons (push and tool buttons) of the window that do nothing
// when clicked: no receiver for `clicked`, no menu to open, no action to
// trigger, no button box that answers for them. Named by their objectName
// (their caption when they have none).
QStringList PulsantiSenzaAzione(QWidget* finestra)
{
    QStringList muti;
    for (QAbstractButton* b : finestra->findChildren<QAbstractButton*>()) {
        auto* spinta = qobject_cast<QPushButton*>(b);
        auto* strumento = qobject_cast<QToolButton*>(b);
        if ((spinta == nullptr && strumento == nullptr) || ParteDiControllo(b, finestra))
            continue;
        bool risponde = Collegato(b, &QAbstractButton::clicked);
        if (spinta != nullptr && spinta->menu() != nullptr)
            risponde = true;
        if (strumento != nullptr && strumento->menu() != nullptr)
            risponde = true;
        if (strumento != nullptr && strumento->defaultAction() != nullptr)
            risponde = Collegato(strumento->defaultAction(), &QAction::triggered)
                       || Collegato(strumento->defaultAction(), &QAction::toggled);
        if (auto* scatola = qobject_cast<QDialogButtonBox*>(b->parentWidget()))
            risponde = Collegato(scatola, &QDialogButtonBox::clicked) || Collegato(scatola, &QDialogButtonBox::accepted)
                       || Collegato(scatola, &QDialogButtonBox::rejected);
        if (!risponde)
            muti << (b->objectName().isEmpty() ? b->text() : b->objectName());
    }
    muti.sort();
    return muti;
}

// Runs `apri`, which opens the window `nome`. A modal window is handed
// to `esamina` while it runs, then closed (and any modal window it opens
// in its turn). True when the window was seen running modally.
bool ApriGuardando(const QString& nome, const std::function<void()>& apri,
                   const std::function<void(QWidget*)>& esamina)
{
    bool modale_vista = false;
    QTimer guardia;
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        // (A window that `esamina` closes may be gone.)
        QPointer<QWidget> modale = QApplication::activeModalWidget();
        if (modale.isNull() || !modale->isVisible())
            return;
        if (modale == zp::Finestra(nome) && !modale_vista) {
            modale_vista = true;
            esamina(modale);
        }
        if (modale.isNull())
            return;
        modale->close();
        if (!modale.isNull() && modale->isVisible())
            modale->hide();
    });
    guardia.start(5);
    apri();
    guardia.stop();
    return modale_vista;
}

bool ApriRegistrata(const QString& nome, const std::function<void(QWidget*)>& guarda);

class AperturaFinestre : public ::testing::Test {
protected:
    // A click in the list's text, its window active, then Ctrl+A and
    // Delete: false when the click does not give the list the focus.
    static bool SvuotaCliccando(QComboBox* lista)
    {
        zp::test::utente::Attiva(lista->window());
        zp::test::utente::Clic(lista->lineEdit());
        if (QApplication::focusWidget() != lista)
            return false;
        zp::test::utente::Premi(Qt::Key_A, Qt::ControlModifier);
        zp::test::utente::Premi(Qt::Key_Delete);
        return true;
    }

    // Records of the registry `R` (persons, suppliers) with the names
    // `nomi`, under the codes 00001, 00002, ...: the archive opened by
    // `apri` as `archivio` and closed by `chiudi`.
    template <class R>
    static void MettiNomi(void (*apri)(), void (*chiudi)(), const int32_t& archivio,
                          std::initializer_list<const char*> nomi)
    {
        apri();
        ASSERT_EQ(zp::stato_archivi, 0);
        int codice = 0;
        for (const char* nome : nomi) {
            R record;
            record.nominativo = nome;
            ASSERT_EQ(zp::Scrivi(archivio, QStringLiteral("%1").arg(++codice, 5, 10, QLatin1Char('0')), record, 0), 0);
        }
        chiudi();
    }

    void SetUp() override
    {
        zp::Imposta_fine_programma([](int) {});
        zp::ImpostaOggi(QDate(2025, 3, 9));
        zp::rec_param = zp::Parametri{};
        zp::arch_condo = 0;
        zp::arch_pr = 0;
        principale = std::make_unique<zp::MDIForm1>();
        ASSERT_TRUE(zp::Carica_MDIForm1(programma));
        principale->resize(1600, 1000);
        if (!come_il_programma)
            principale->show();

        // A condominium and its first period, chosen as the start-up
        // chooses them.
        zp::DatiNuovoCondominio dati;
        dati.descrizione = QStringLiteral("Condominio Aurora");
        dati.indirizzo = QStringLiteral("Via Roma 12");
        dati.citta = QStringLiteral("Bergamo");
        dati.provincia = QStringLiteral("BG");
        dati.cap = QStringLiteral("24121");
        dati.unita = 12;
        dati.descrizione_gestione = QStringLiteral("Gestione 2025");
        dati.data_inizio = QStringLiteral("01/01/2025");
        dati.data_fine = QStringLiteral("31/12/2025");
        dati.piano.numero_rate = 4;
        dati.piano.date_rate = zp::DateRate(QStringLiteral("31/01/2025"), 4, 3);
        ASSERT_TRUE(zp::Crea_condominio(dati));
        zp::ScriviPrimoValore(programma + QStringLiteral("www"), dati.descrizione);
        zp::ScriviPrimoValore(programma + QStringLiteral("sugg9.dat"), QStringLiteral("n"));
        {
            zp::SCELTA scelta;
            zp::test::MostraPerClic(&scelta);
            zp::test::Clicca(scelta.command1);
        }
        // The choice closed, the main window is the active one again.
        if (!come_il_programma)
            zp::test::utente::Attiva(principale.get());
        ASSERT_EQ(zp::codice_condominio, QStringLiteral("001"));
        messaggi.azzera();
    }
    // The main window is left to the test, to show it as the program does
    // at its start (the folder and its choice made all the same).
    bool come_il_programma = false;

    void TearDown() override
    {
        ChiudiTutto();
        zp::Imposta_fine_programma(nullptr);
        zp::ImpostaOggi(QDate());
        if (zp::arch_pr != 0)
            zp::ChiudiArchivio(zp::arch_pr);
        zp::arch_pr = 0;
        if (zp::arch_condo != 0)
            zp::ChiudiArchivio(zp::arch_condo);
        zp::arch_condo = 0;
        principale.reset();
        Scarica();
    }

    static void Scarica()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void ChiudiTutto()
    {
        if (principale)
            principale->AreaFinestre()->closeAllSubWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != principale.get() && w->isVisible() && w->isWindow())
                w->close();
        Scarica();
    }

    // Opens every registered window through its command key (or `apri`
    // with the key), one after the other, the main window active, and calls
    // `guarda` with it while it is
    // open: a modal window while it runs (then it is closed, and any modal
    // window it opens in its turn), a modeless one once shown. The names of
    // the windows that did not open (closed on opening: a message said why).
    QStringList ApriOgniFinestra(const std::function<void(const QString& nome, QWidget* finestra)>& guarda,
                                 const std::function<void(const QString& chiave)>& apri = zp::Esegui_comando)
    {
        QStringList non_aperte;
        for (const zp::RigaComando& riga : zp::TabellaComandi())
            for (const bool con_mouse : {false, true}) {
            const QString nome = QString::fromUtf8(riga.finestra);
            const QString chiave = QString::fromUtf8(riga.chiave);
            if (!zp::FinestraRegistrata(nome))
                continue;
            SCOPED_TRACE((chiave + QStringLiteral(" ") + nome + (con_mouse ? QStringLiteral(", mouse") : QString()))
                             .toStdString());
            ChiudiTutto();
            zp::test::utente::Attiva(principale.get());

            const bool modale_vista = ApriGuardando(
                nome, [&] { apri(chiave); }, [&](QWidget* modale) { guarda(nome, modale); });

            if (riga.apertura == zp::Apertura::Modale) {
                if (!modale_vista)
                    non_aperte << nome;
                continue;
            }
            QWidget* finestra = zp::Finestra(nome);
            if (finestra == nullptr || !finestra->isVisible()) {
                non_aperte << nome;
                continue;
            }
            QApplication::processEvents();
            guarda(nome, finestra);
        }
        return non_aperte;
    }

    // Every registered window opened in turn as ApriRegistrata opens it,
    // nothing else open and the main window active, and handed to `guarda`
    // while it is open; what is left open is closed and the answers left
    // for its messages dropped after each. Checks that every registered
    // window was opened; their names in the order opened.
    QStringList ApriOgniRegistrata(const std::function<void(const QString& nome, QWidget* finestra)>& guarda)
    {
        QStringList viste;
        for (const QString& nome : zp::FinestreRegistrate()) {
            SCOPED_TRACE(nome.toStdString());
            ChiudiTutto();
            zp::test::utente::Attiva(principale.get());
            ApriRegistrata(nome, [&](QWidget* finestra) {
                viste << nome;
                guarda(nome, finestra);
            });
            ChiudiTutto();
            messaggi.scarta_risposte();
            messaggi.azzera();
        }
        QStringList non_viste = zp::FinestreRegistrate();
        for (const QString& nome : viste)
            non_viste.removeAll(nome);
        EXPECT_EQ(non_viste, QStringList());
        return viste;
    }

    zp::test::TempDir dir;
    const QString programma = QString::fromStdString(dir.path());
    std::unique_ptr<zp::MDIForm1> principale;
    zp::test::MessaggiRegistrati messaggi;
};

TEST_F(AperturaFinestre, EveryRegisteredWindowShowsAllItsControlsAndItsWholeTitle)
{
    // The windows this test is about must be there.
    for (const char* nome : {"REGMOVCC", "REGMOVFO", "STACATASTO", "APRICONDO", "REGPROP"})
        ASSERT_TRUE(zp::FinestraRegistrata(QString::fromLatin1(nome))) << nome;

    QStringList controllate;
    const QStringList non_aperte = ApriOgniFinestra([&](const QString& nome, QWidget* finestra) {
        controllate << nome;
        EXPECT_EQ(ControlliTagliati(finestra), QStringList());
        EXPECT_GE(finestra->width(), finestra->minimumSizeHint().width());
        EXPECT_GE(finestra->height(), finestra->minimumSizeHint().height());
        if (auto* cornice = qobject_cast<QMdiSubWindow*>(finestra->parentWidget())) {
            EXPECT_TRUE(cornice->contentsRect().contains(finestra->geometry()))
                << cornice->contentsRect().width() << "x" << cornice->contentsRect().height() << " "
                << finestra->width() << "x" << finestra->height();
            EXPECT_TRUE(TitoloIntero(cornice)) << cornice->windowTitle().toStdString() << " in " << cornice->width();
            // The title is the window's own.
            EXPECT_EQ(cornice->windowTitle(), finestra->windowTitle());
        }
    });
    // Every window opened: none of them needs more than a condominium with
    // its first period.
    EXPECT_GE(controllate.size(), 50) << controllate.join(u' ').toStdString();
    EXPECT_EQ(non_aperte, QStringList());
    for (const char* nome : {"REGMOVCC", "REGMOVFO", "STACATASTO"})
        EXPECT_TRUE(controllate.contains(QString::fromLatin1(nome))) << nome;
}

// The text of a caption without its Alt letter's mark ("&&" stays one "&").
QString SenzaSegnoAlt(QString testo)
{
    testo.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    testo.remove(u'&');
    testo.replace(u'\x01', u'&');
    return testo;
}

// True when the control belongs to what the user reaches by scrolling, or
// is a part of one of Qt's composite controls.
bool FuoriMisura(const QWidget* controllo, const QWidget* finestra)
{
    return controllo->objectName().startsWith(QLatin1String("qt_")) || DaScorrere(controllo, finestra)
           || ParteDiControllo(controllo, finestra);
}

// The captions of the window (labels, buttons, check boxes, option buttons,
// frames' titles) that their control cuts off at its size, with the
// program's fonts: "name: text (needs x, has y)".
QStringList DidascalieTagliate(QWidget* finestra)
{
    QStringList tagliate;
    auto segnala = [&](const QWidget* c, const QString& testo, QSize serve, QSize ha) {
        if (serve.width() > ha.width() || serve.height() > ha.height())
            tagliate << QStringLiteral("%1 \"%2\" (needs %3x%4, has %5x%6)")
                            .arg(c->objectName().isEmpty() ? QStringLiteral("?") : c->objectName(), testo)
                            .arg(serve.width())
                            .arg(serve.height())
                            .arg(ha.width())
                            .arg(ha.height());
    };
    for (QWidget* c : finestra->findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisibleTo(finestra) || FuoriMisura(c, finestra))
            continue;
        const QFontMetrics metriche(c->font());
        if (auto* etichetta = qobject_cast<QLabel*>(c)) {
            const QString testo = etichetta->text();
            if (testo.isEmpty() || etichetta->textFormat() == Qt::RichText
                || (etichetta->textFormat() == Qt::AutoText && Qt::mightBeRichText(testo)))
                continue;
            QRect spazio = etichetta->contentsRect();
            const int margine = etichetta->margin();
            spazio.adjust(margine, margine, -margine, -margine);
            int rientro = etichetta->indent();
            if (rientro < 0 && etichetta->frameWidth() > 0)
                rientro = metriche.horizontalAdvance(u'x') / 2;
            if (rientro > 0)
                spazio.setWidth(spazio.width() - rientro);
            const QString visto = etichetta->buddy() != nullptr ? SenzaSegnoAlt(testo) : testo;
            int modo = Qt::TextExpandTabs;
            if (etichetta->wordWrap())
                modo |= Qt::TextWordWrap;
            const QRect serve = metriche.boundingRect(QRect(0, 0, std::max(spazio.width(), 1), 100000), modo, visto);
            segnala(c, testo, etichetta->wordWrap() ? QSize(0, serve.height()) : serve.size(), spazio.size());
        } else if (auto* pulsante = qobject_cast<QAbstractButton*>(c)) {
            const QString testo = SenzaSegnoAlt(pulsante->text());
            if (testo.isEmpty())
                continue;
            QStyleOptionButton opzioni;
            opzioni.initFrom(pulsante);
            opzioni.text = pulsante->text();
            opzioni.icon = pulsante->icon();
            opzioni.iconSize = pulsante->iconSize();
            QStyle::SubElement parte;
            if (qobject_cast<QCheckBox*>(c))
                parte = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton*>(c))
                parte = QStyle::SE_RadioButtonContents;
            else if (qobject_cast<QPushButton*>(c))
                parte = QStyle::SE_PushButtonContents;
            else
                continue;
            const QRect spazio = c->style()->subElementRect(parte, &opzioni, c);
            int larghezza = metriche.horizontalAdvance(testo);
            if (!pulsante->icon().isNull())
                larghezza += pulsante->iconSize().width() + 4;
            segnala(c, pulsante->text(), QSize(larghezza, metriche.height()), spazio.size());
        } else if (auto* cornice = qobject_cast<QGroupBox*>(c)) {
            if (cornice->title().isEmpty())
                continue;
            QStyleOptionGroupBox opzioni;
            opzioni.initFrom(cornice);
            opzioni.text = cornice->title();
            opzioni.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            if (cornice->isCheckable())
                opzioni.subControls |= QStyle::SC_GroupBoxCheckBox;
            opzioni.textAlignment = cornice->alignment();
            opzioni.lineWidth = 1;
            const QRect etichetta =
                c->style()->subControlRect(QStyle::CC_GroupBox, &opzioni, QStyle::SC_GroupBoxLabel, c);
            const QRect dentro = c->rect().intersected(etichetta);
            segnala(c, cornice->title(), QSize(metriche.horizontalAdvance(SenzaSegnoAlt(cornice->title())), 0),
                    QSize(dentro.width(), 0));
        }
    }
    return tagliate;
}

// The controls of the window that lie, whole or in part, outside what the
// window shows: outside a control that holds them or outside the window;
// then the window outside the area the main window gives it. Named by their
// objectName (their class when they have none).
QStringList FuoriVista(QWidget* finestra, const QWidget* principale)
{
    QStringList fuori;
    for (QWidget* c : finestra->findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisibleTo(finestra) || FuoriMisura(c, finestra)
            || qobject_cast<QScrollBar*>(c) != nullptr)
            continue;
        for (QWidget* contenitore = c->parentWidget(); contenitore != nullptr;
             contenitore = contenitore->parentWidget()) {
            const QRect dove(c->mapTo(contenitore, QPoint(0, 0)), c->size());
            if (!contenitore->rect().contains(dove)) {
                fuori << (c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                                    : c->objectName());
                break;
            }
            if (contenitore == finestra)
                break;
        }
    }
    if (auto* cornice = qobject_cast<QMdiSubWindow*>(finestra->parentWidget())) {
        if (!cornice->contentsRect().contains(finestra->geometry()))
            fuori << QStringLiteral("(the window in its frame)");
        if (!TitoloIntero(cornice))
            fuori << QStringLiteral("(the title in a frame %1 wide)").arg(cornice->width());
        if (QMdiArea* area = cornice->mdiArea(); area && !area->viewport()->rect().contains(cornice->geometry()))
            fuori << QStringLiteral("(the frame in the main window: %1,%2 %3x%4)")
                         .arg(cornice->x())
                         .arg(cornice->y())
                         .arg(cornice->width())
                         .arg(cornice->height());
    } else if (finestra->isWindow()) {
        if (finestra->frameGeometry().width() > principale->width()
            || finestra->frameGeometry().height() > principale->height())
            fuori << QStringLiteral("(the window larger than the main window: %1x%2)")
                         .arg(finestra->frameGeometry().width())
                         .arg(finestra->frameGeometry().height());
    }
    return fuori;
}

// The columns of the window's grids that lie beyond the right edge of the
// grid's view at the window's size ("grid: column"); none when the window
// spans the width its area leaves it, where the grid scrolls across.
QStringList ColonneFuoriVista(QWidget* finestra)
{
    QStringList fuori;
    if (auto* cornice = qobject_cast<QMdiSubWindow*>(finestra->parentWidget());
        cornice && cornice->mdiArea() && cornice->width() + 80 >= cornice->mdiArea()->viewport()->width())
        return fuori;
    // (A window of the size its Part gives it: its grids scroll across.)
    if (finestra->property("zp_dimensione_propria").toBool())
        return fuori;
    for (QTableView* griglia : finestra->findChildren<QTableView*>()) {
        if (!griglia->isVisibleTo(finestra) || FuoriMisura(griglia, finestra) || griglia->model() == nullptr)
            continue;
        const QHeaderView* testata = griglia->horizontalHeader();
        for (int colonna = 0; colonna < griglia->model()->columnCount(); ++colonna) {
            if (testata->isSectionHidden(colonna) || testata->sectionSize(colonna) == 0)
                continue;
            const int destra = testata->sectionViewportPosition(colonna) + testata->sectionSize(colonna);
            if (destra > griglia->viewport()->width())
                fuori << QStringLiteral("%1: %2 (ends at %3 of %4)")
                             .arg(griglia->objectName())
                             .arg(colonna)
                             .arg(destra)
                             .arg(griglia->viewport()->width());
        }
    }
    return fuori;
}

// The lines of the window's lists that show the key a line ends with, out
// of sight in the windows: "list: line as shown".
QStringList ChiaviInVista(QWidget* finestra)
{
    QStringList in_vista;
    for (QListView* lista : finestra->findChildren<QListView*>()) {
        if (!lista->isVisibleTo(finestra) || FuoriMisura(lista, finestra) || lista->model() == nullptr)
            continue;
        for (int riga = 0; riga < lista->model()->rowCount(lista->rootIndex()); ++riga) {
            const QModelIndex indice = lista->model()->index(riga, lista->modelColumn(), lista->rootIndex());
            // A key: the code of digits after a run of blanks that ends
            // the line.
            static const QRegularExpression chiave(QStringLiteral(" {8,}(\\d+)$"));
            const QString testo = indice.data(Qt::DisplayRole).toString();
            const QRegularExpressionMatch trovata = chiave.match(testo);
            if (!trovata.hasMatch())
                continue;
            QString mostrato = testo;
            if (auto* delegato = qobject_cast<QStyledItemDelegate*>(lista->itemDelegateForIndex(indice)))
                mostrato = delegato->displayText(indice.data(Qt::DisplayRole), lista->locale());
            if (mostrato.trimmed().endsWith(trovata.captured(1)))
                in_vista << lista->objectName() + QStringLiteral(": ") + mostrato;
        }
    }
    return in_vista;
}

// The grids' columns that the windows keep hidden: they hold keys and
// values the windows work with, never shown (the condominium of the tests
// is not a supercondominium).
struct ColonneNascoste {
    const char* finestra;
    const char* griglia;
    std::vector<int> colonne;
};
const ColonneNascoste kColonneNascoste[] = {
    {"REGCONT", "TDBGrid1", {0, 9, 10}},
    {"REGCONT5", "TDBGrid1", {0, 9, 10}},
    {"REGPREV", "TDBGrid1", {5, 6}},
    {"REGSTRA", "TDBGrid1", {5}},
    {"CU2015", "XPLV1", {7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22,
                         29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}},
};

// The columns of kColonneNascoste that the window shows.
QStringList NascosteMostrate(const QString& nome, QWidget* finestra)
{
    QStringList mostrate;
    for (const ColonneNascoste& riga : kColonneNascoste) {
        if (nome != QLatin1String(riga.finestra))
            continue;
        auto* griglia = finestra->findChild<QTableView*>(QLatin1String(riga.griglia));
        if (griglia == nullptr) {
            mostrate << QStringLiteral("%1: no grid").arg(QLatin1String(riga.griglia));
            continue;
        }
        for (int colonna : riga.colonne)
            if (!griglia->isColumnHidden(colonna) && griglia->columnWidth(colonna) > 0)
                mostrate << QStringLiteral("%1: %2").arg(QLatin1String(riga.griglia)).arg(colonna);
    }
    return mostrate;
}

// The pages a check of the window goes through: the window as it opens
// (no tab widget, page 0), then every page of every tab widget of it.
std::vector<std::pair<QTabWidget*, int>> PagineDelleSchede(QWidget* finestra)
{
    std::vector<std::pair<QTabWidget*, int>> pagine{{nullptr, 0}};
    for (QTabWidget* schede : finestra->findChildren<QTabWidget*>())
        for (int i = 0; i < schede->count(); ++i)
            pagine.push_back({schede, i});
    return pagine;
}

// What the window does not show whole, on every page of its tabs in turn:
// captions cut, controls out of view, grid columns out of view, hidden grid
// columns shown, list lines' keys in view.
QStringList DifettiVista(const QString& nome, QWidget* finestra, const QWidget* principale)
{
    // Every page of its tabs in turn.
    const std::vector<std::pair<QTabWidget*, int>> pagine = PagineDelleSchede(finestra);
    QStringList trovati;
    for (const auto& [schede, pagina] : pagine) {
        if (schede != nullptr) {
            if (!schede->isVisibleTo(finestra) || !schede->isTabEnabled(pagina))
                continue;
            schede->setCurrentIndex(pagina);
            QApplication::processEvents();
        }
        for (const QString& d : DidascalieTagliate(finestra))
            trovati << QStringLiteral("cut: ") + d;
        for (const QString& d : FuoriVista(finestra, principale))
            trovati << QStringLiteral("out of view: ") + d;
        for (const QString& d : ColonneFuoriVista(finestra))
            trovati << QStringLiteral("column out of view: ") + d;
        for (const QString& d : NascosteMostrate(nome, finestra))
            trovati << QStringLiteral("hidden column shown: ") + d;
        for (const QString& d : ChiaviInVista(finestra))
            trovati << QStringLiteral("key in view: ") + d;
    }
    trovati.removeDuplicates();
    return trovati;
}

// Every registered window opens at a size where each of its captions is
// whole, each control lies in view, every column of its grids is in view
// and every column it keeps hidden is hidden.
TEST_F(AperturaFinestre, EveryRegisteredWindowOpensAtASizeThatShowsEachCaptionAndControlWhole)
{
    std::map<QString, QStringList> difetti;
    QSet<QString> con_colonne_nascoste;
    ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        const QStringList trovati = DifettiVista(nome, finestra, principale.get());
        for (const ColonneNascoste& riga : kColonneNascoste)
            if (nome == QLatin1String(riga.finestra))
                con_colonne_nascoste.insert(nome);
        if (!trovati.isEmpty())
            difetti[nome] = trovati;
    });
    for (const auto& [nome, trovati] : difetti)
        ADD_FAILURE() << nome.toStdString() << ":\n  " << trovati.join(QStringLiteral("\n  ")).toStdString();
    for (const ColonneNascoste& riga : kColonneNascoste)
        EXPECT_TRUE(con_colonne_nascoste.contains(QLatin1String(riga.finestra))) << riga.finestra;
}

// Writes the supplier `f` under the code "00001" with one invoice of his,
// of 10/01/2025.
void ScriviFornitoreConFattura(const zp::DatiFornitore& f, const char* descrizione, double importo)
{
    zp::Apri_ff();
    ASSERT_EQ(zp::stato_archivi, 0);
    ASSERT_EQ(zp::Scrivi(zp::arch_ff, QStringLiteral("00001"), f, 0), 0);
    zp::Chiudi_ff();
    zp::DatiScadenzaFornitore fattura;
    fattura.data = "20250110";
    fattura.codice_fornitore = "00001";
    fattura.fornitore_data = "0000120250110";
    fattura.descrizione = descrizione;
    fattura.importo_dovuto = importo;
    fattura.tipo = zp::TipoScadenzaFornitore_Fattura;
    zp::Apri_sf();
    ASSERT_EQ(zp::stato_archivi, 0);
    ASSERT_EQ(zp::Scrivi(zp::arch_sf, QStringLiteral("00000001"), fattura, 0), 0);
    zp::Chiudi_sf();
}

// A supplier with every field at its longest and his credit in the millions,
// chosen in the supplier card: every caption, value and ledger column stays
// whole and in view; the lists of his due dates and of the suppliers show
// his lines without their keys.
TEST_F(AperturaFinestre, TheSupplierWindowsShowALongSupplierWholeAndHisLinesWithoutKeys)
{
    zp::DatiFornitore f;
    f.nominativo = "Impresa Costruzioni Edili WWW.";
    f.indirizzo = "Via Giuseppe Garibaldi 1234 MM";
    f.citta = "San Giovanni in Persiceto";
    f.provincia = "BO";
    f.cap = "40017";
    f.codice_fiscale = "WWWWWW00W00W000W";
    f.telefono = "0039 051 999999";
    f.fax = "051 999 99999";
    f.email = "amministrazione@impresaedi.it";
    f.cognome = "Wojtkowiak Mmmmmmmmmmmmmmmmmmm";
    f.nome = "Wenceslao Massimiliano Mmmmmmm";
    ScriviFornitoreConFattura(f, "Rifacimento completo del tetto", 1234567.89);
    if (HasFatalFailure())
        return;

    using namespace zp::test;
    ASSERT_TRUE(ApriRegistrata(QStringLiteral("VISFORN"), [&](QWidget* finestra) {
        auto* nomi = finestra->findChild<QComboBox*>(QStringLiteral("Combo1"));
        ASSERT_NE(nomi, nullptr);
        utente::Clic(nomi);
        utente::Digita(QString::fromStdString(f.nominativo));
        utente::Premi(Qt::Key_Return);
        QApplication::processEvents();
        auto* totale = finestra->findChild<QLabel*>(QStringLiteral("Label30"));
        ASSERT_NE(totale, nullptr);
        EXPECT_EQ(totale->text(), QStringLiteral("Totale a credito:"));
        EXPECT_EQ(finestra->findChild<QLabel*>(QStringLiteral("Label5"))->text(),
                  QString::fromStdString(f.nominativo));
        EXPECT_EQ(DifettiVista(QStringLiteral("VISFORN"), finestra, principale.get()), QStringList());
    }));
    ChiudiTutto();
    utente::Attiva(principale.get());

    // His invoice in the list of the due dates to cancel, and his line in
    // the labels' list of suppliers: each line without its key.
    ASSERT_TRUE(ApriRegistrata(QStringLiteral("ANNSCAFO"), [&](QWidget* finestra) {
        utente::Clic(finestra->findChild<QComboBox*>(QStringLiteral("Combo1")));
        utente::Digita(QString::fromStdString(f.nominativo));
        utente::Premi(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(finestra->findChild<QListWidget*>(QStringLiteral("List1"))->count(), 1);
        EXPECT_EQ(DifettiVista(QStringLiteral("ANNSCAFO"), finestra, principale.get()), QStringList());
    }));
    ChiudiTutto();
    utente::Attiva(principale.get());
    ASSERT_TRUE(ApriRegistrata(QStringLiteral("ETIC"), [&](QWidget* finestra) {
        auto* fornitori = finestra->findChild<QRadioButton*>(QStringLiteral("option12"));
        auto* schede = finestra->findChild<QTabWidget*>();
        for (int i = 0; i < schede->count() && !fornitori->isVisible(); ++i)
            utente::Clic(schede->tabBar(), schede->tabBar()->tabRect(i).center());
        ASSERT_TRUE(fornitori->isVisible());
        // (On its round box: the button takes clicks on its box and caption.)
        utente::Clic(fornitori, QPoint(8, fornitori->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(finestra->findChild<QListWidget*>(QStringLiteral("List3"))->count(), 1);
        EXPECT_EQ(DifettiVista(QStringLiteral("ETIC"), finestra, principale.get()), QStringList());
    }));
}

// The windows that open at a given place of the main window's work area,
// where the others open centred across at one eighth of the free height:
// left (-1 centred across) and top, in pixels.
struct PostoFinestra {
    const char* finestra;
    int sinistra;
    int alto;
};
const PostoFinestra kPostiFinestre[] = {
    {"LETTERE", -1, 0},
    {"CU2015", -1, 0},
    {"REGCONT", 0, 0},
    {"REGCONT5", 0, 0},
    {"ZPWRITE", 0, 0},  // 5 twips from the top and the left: under a pixel
    {"Foglio", 0, 0},
    {"REGVISUAL", -1, 0},
};

// The windows centred both ways: the modal windows of the structural and
// destructive commands, and the dialogs that the Parts centre.
const QStringList kFinestreCentrate = {
    QStringLiteral("ANNCC"),    QStringLiteral("ANNFORN"),   QStringLiteral("ANNMOVC"),   QStringLiteral("ANNMOVCA"),
    QStringLiteral("ANNPREV"),  QStringLiteral("ANNPROP"),   QStringLiteral("ANNRA"),     QStringLiteral("ANNRAK"),
    QStringLiteral("ANNSCAD"),  QStringLiteral("ANNSCAFO"),  QStringLiteral("ANNSCAFO2"), QStringLiteral("ANNSCAFO3"),
    QStringLiteral("ANNSPE"),   QStringLiteral("ANNSTRA"),   QStringLiteral("ANNTAB"),    QStringLiteral("APRICONDO"),
    QStringLiteral("APRIGEST"), QStringLiteral("BACK1"),     QStringLiteral("BACK2"),     QStringLiteral("CONSOL"),
    QStringLiteral("COPIAFF"),  QStringLiteral("COPIASPE"),  QStringLiteral("DUPLICA"),   QStringLiteral("IMP2"),
    QStringLiteral("IMP3"),     QStringLiteral("IMP4"),      QStringLiteral("INSALDO"),   QStringLiteral("INTER2"),
    QStringLiteral("INTER3"),   QStringLiteral("INTER4"),    QStringLiteral("INTER5"),    QStringLiteral("VALL2"),
    QStringLiteral("VARCONDO"), QStringLiteral("cancella"),
    // The choice of condominium, the change of password and the about box,
    // on the screen.
    QStringLiteral("SCELTA"),   QStringLiteral("PASSW"),     QStringLiteral("ABOUT"),
};

// The windows whose grids show every column whole on the screen, however
// small: the readings of the water meters.
const QStringList kGriglieIntere = {QStringLiteral("REGCONT5")};

// The windows of a size of their own, in twips: width, and height (0 when
// the window's controls decide it: CU2015's fields at their values' widths
// need more than its 15210 twips).
const std::map<QString, std::pair<int, int>> kDimensioniFinestre = {
    {QStringLiteral("ZPWRITE"), {11000, 0}},
    {QStringLiteral("REGVISUAL"), {15000, 0}},
    {QStringLiteral("BOLL1"), {9900, 6930}},
    {QStringLiteral("CU2015"), {0, 8295}},
};

TEST_F(AperturaFinestre, TheWindowsWithAPlaceOfTheirOwnOpenThere)
{
    for (const PostoFinestra& posto : kPostiFinestre) {
        SCOPED_TRACE(posto.finestra);
        ChiudiTutto();
        zp::test::utente::Attiva(principale.get());
        QRect cornice, area;
        EXPECT_TRUE(ApriRegistrata(QLatin1String(posto.finestra), [&](QWidget* finestra) {
            auto* sotto = qobject_cast<QMdiSubWindow*>(finestra->parentWidget());
            ASSERT_NE(sotto, nullptr);
            cornice = sotto->geometry();
            area = sotto->mdiArea()->viewport()->rect();
        }));
        const int sinistra = posto.sinistra >= 0 ? posto.sinistra : (area.width() - cornice.width()) / 2;
        EXPECT_EQ(cornice.topLeft(), QPoint(sinistra, posto.alto)) << cornice.width() << " in " << area.width();
    }
}

// True when the text field shows `testo` (its own text when none is given)
// whole: the text, in the field's font, within the part of the field the
// text is drawn in.
bool TestoIntero(const QLineEdit* campo, const QString& testo = QString())
{
    QStyleOptionFrame opzioni;
    opzioni.initFrom(campo);
    opzioni.rect = campo->contentsRect();
    opzioni.lineWidth =
        campo->hasFrame() ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzioni, campo) : 0;
    QRect spazio = campo->style()->subElementRect(QStyle::SE_LineEditContents, &opzioni, campo);
    spazio = spazio.marginsRemoved(campo->textMargins());
    // The field keeps two pixels clear each side of its text.
    const QString mostrato = testo.isNull() ? campo->text() : testo;
    return QFontMetrics(campo->font()).horizontalAdvance(mostrato) <= spazio.width() - 2 * 2;
}

// Where the window opened, when it differs from its rule: its frame lies
// within the area that holds it (the main window's work area, or the
// screen's free part for a window of its own), centred across with its top
// at one eighth of the height it leaves free, unless kPostiFinestre or
// kFinestreCentrate give it another place, at the size kDimensioniFinestre
// gives it; its controls whole, and each text field showing its whole
// text.
QStringList FuoriPosto(const QString& nome, QWidget* finestra)
{
    QStringList diversi;
    const auto di = [&](const QString& cosa) { diversi << nome + QStringLiteral(": ") + cosa; };
    QRect cornice, area;
    if (auto* sotto = qobject_cast<QMdiSubWindow*>(finestra->parentWidget())) {
        cornice = sotto->geometry();
        area = sotto->mdiArea()->viewport()->rect();
    } else {
        cornice = finestra->frameGeometry();
        area = finestra->screen()->availableGeometry();
    }
    const QString misure = QStringLiteral("%1,%2 %3x%4 in %5x%6")
                               .arg(cornice.x() - area.x())
                               .arg(cornice.y() - area.y())
                               .arg(cornice.width())
                               .arg(cornice.height())
                               .arg(area.width())
                               .arg(area.height());
    if (!area.contains(cornice))
        di(QStringLiteral("outside its area: ") + misure);
    const QSize libero = area.size() - cornice.size();
    QPoint atteso(libero.width() / 2, libero.height() / (kFinestreCentrate.contains(nome) ? 2 : 8));
    for (const PostoFinestra& posto : kPostiFinestre)
        if (nome == QLatin1String(posto.finestra))
            atteso = QPoint(posto.sinistra >= 0 ? posto.sinistra : libero.width() / 2, posto.alto);
    atteso = QPoint(std::max(atteso.x(), 0), std::max(atteso.y(), 0));
    const QPoint visto = cornice.topLeft() - area.topLeft();
    // (Whole pixels: a rounding of one either way.)
    if (std::abs(visto.x() - atteso.x()) > 1 || std::abs(visto.y() - atteso.y()) > 1)
        di(QStringLiteral("at %1,%2 instead of %3,%4: ").arg(visto.x()).arg(visto.y()).arg(atteso.x()).arg(atteso.y())
           + misure);
    if (const auto dimensione = kDimensioniFinestre.find(nome); dimensione != kDimensioniFinestre.end()) {
        const auto [larghezza, altezza] = dimensione->second;
        const int pixel = (larghezza * finestra->logicalDpiX() + 720) / 1440;
        if (larghezza > 0 && std::abs(finestra->width() - pixel) > 1)
            di(QStringLiteral("%1 pixels wide instead of %2").arg(finestra->width()).arg(pixel));
        const int alto = (altezza * finestra->logicalDpiY() + 720) / 1440;
        if (altezza > 0 && std::abs(finestra->height() - alto) > 1)
            di(QStringLiteral("%1 pixels high instead of %2").arg(finestra->height()).arg(alto));
    }
    if (finestra->width() < finestra->minimumSizeHint().width()
        || finestra->height() < finestra->minimumSizeHint().height())
        di(QStringLiteral("%1x%2, smaller than the %3x%4 its controls need")
               .arg(finestra->width())
               .arg(finestra->height())
               .arg(finestra->minimumSizeHint().width())
               .arg(finestra->minimumSizeHint().height()));
    for (const QString& tagliato : ControlliTagliati(finestra))
        di(QStringLiteral("cut: ") + tagliato);
    for (QLineEdit* campo : finestra->findChildren<QLineEdit*>())
        if (campo->isVisibleTo(finestra) && campo->echoMode() == QLineEdit::Normal && !DaScorrere(campo, finestra)
            && !TestoIntero(campo))
            di(QStringLiteral("%1 shows \"%2\" cut at %3 pixels")
                   .arg(campo->objectName().isEmpty() && campo->parentWidget() ? campo->parentWidget()->objectName()
                                                                               : campo->objectName(),
                        campo->text())
                   .arg(campo->width()));
    // Each column of a grid shows its heading whole (on two lines in a
    // heading that breaks its lines); in the windows of kGriglieIntere each
    // column lies whole within its grid.
    for (QTableView* griglia : finestra->findChildren<QTableView*>()) {
        const QHeaderView* colonne = griglia->horizontalHeader();
        if (!griglia->isVisibleTo(finestra) || colonne->isHidden() || griglia->model() == nullptr)
            continue;
        const QFontMetrics misure(colonne->font());
        for (int c = 0; c < colonne->count(); ++c) {
            if (colonne->isSectionHidden(c) || colonne->sectionResizeMode(c) == QHeaderView::Stretch)
                continue;
            const QString intestazione = griglia->model()->headerData(c, Qt::Horizontal).toString();
            bool intera = colonne->sectionSize(c) >= colonne->sectionSizeHint(c);
            if (!intera && (int(colonne->defaultAlignment()) & Qt::TextWordWrap)) {
                // The room the style keeps around the text, and the text on
                // as many lines as the heading's height holds.
                const int margine = colonne->sectionSizeHint(c) - misure.horizontalAdvance(intestazione);
                const QRect testo = misure.boundingRect(QRect(0, 0, colonne->sectionSize(c) - margine, 10000),
                                                        Qt::TextWordWrap, intestazione);
                // (A word wider than the room overflows it.)
                intera = testo.width() <= colonne->sectionSize(c) - margine
                         && testo.height() <= colonne->height() - (colonne->sizeHint().height() - misure.height());
            }
            if (!intera)
                di(QStringLiteral("%1's heading \"%2\" cut at %3 pixels instead of %4")
                       .arg(griglia->objectName(), intestazione)
                       .arg(colonne->sectionSize(c))
                       .arg(colonne->sectionSizeHint(c)));
            const int destra = colonne->sectionPosition(c) + colonne->sectionSize(c);
            if (kGriglieIntere.contains(nome) && destra > griglia->viewport()->width())
                di(QStringLiteral("%1's column \"%2\" ends at %3, past the grid's %4 pixels")
                       .arg(griglia->objectName(), intestazione)
                       .arg(destra)
                       .arg(griglia->viewport()->width()));
        }
    }
    // Each text field shows its longest text whole, but those the window
    // gives a width of their own.
    for (QLineEdit* campo : finestra->findChildren<QLineEdit*>()) {
        if (!campo->isVisibleTo(finestra) || campo->echoMode() != QLineEdit::Normal || DaScorrere(campo, finestra)
            || campo->property("zp_larghezza_propria").toBool()
            || (campo->parentWidget() && campo->parentWidget()->inherits("QComboBox")))
            continue;
        const QString piu_lungo = zp::Testo_piu_lungo(campo);
        if (!piu_lungo.isEmpty() && !TestoIntero(campo, piu_lungo))
            di(QStringLiteral("%1 does not show its %2 characters (\"%3\") whole at %4 pixels")
                   .arg(campo->objectName())
                   .arg(piu_lungo.size())
                   .arg(piu_lungo)
                   .arg(campo->width()));
    }
    return diversi;
}

// Every registered window, on the screen the test program runs on, the
// main window maximised on it: where it opens, as FuoriPosto checks it. It
// exists only in a process the next test starts on a screen of a size the
// program is made for (the test program's own screen, 800x800, is smaller
// than the larger windows).
constexpr const char* kSchermoDiProva = "ZEPLANO_SCHERMO_DI_PROVA";

class PostoSuQuestoSchermo : public AperturaFinestre {
public:
    void TestBody() override
    {
        principale->showMaximized();
        QApplication::processEvents();
        const QRect schermo = principale->screen()->availableGeometry();
        ASSERT_LE(principale->frameGeometry().width(), schermo.width());
        QStringList diversi;
        ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) { diversi << FuoriPosto(nome, finestra); });
        EXPECT_EQ(diversi, QStringList()) << schermo.width() << "x" << schermo.height();
    }
};

const bool kPostoSuQuestoSchermo = [] {
    if (!qEnvironmentVariableIsSet(kSchermoDiProva)) return false;
    ::testing::RegisterTest("AperturaFinestre", "EveryWindowOpensInItsPlaceOnThisScreen", nullptr, nullptr, __FILE__,
                            __LINE__, []() -> AperturaFinestre* { return new PostoSuQuestoSchermo; });
    return true;
}();

// The check above, run by this test program on a screen of 1366x768 pixels
// and on one of 1920x1080 with the machine's fonts, and on the small screen
// once more with the fonts that printing machines add (the URW fonts of
// the printing system) hidden: no window depends on which fonts the
// machine has beyond those the setup installs.
TEST(PostoFinestre, EveryWindowOpensInItsPlaceOnASmallAndOnALargeScreen)
{
    zp::test::TempDir dir;
    // The machine's font configuration, less the URW fonts.
    const QString senza_urw = QString::fromStdString(dir.path()) + QStringLiteral("senza-urw.conf");
    {
        QFile file(senza_urw);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">%1</include>
  <selectfont><rejectfont><glob>*/urw-base35/*</glob><glob>*/X11/Type1/*</glob></rejectfont></selectfont>
</fontconfig>
)")
                       .arg(qEnvironmentVariable("FONTCONFIG_FILE", QStringLiteral("/etc/fonts/fonts.conf")))
                       .toUtf8());
    }
    const struct {
        QSize schermo;
        bool senza_urw;
    } prove[] = {{QSize(1366, 768), false}, {QSize(1920, 1080), false}, {QSize(1366, 768), true}};
    for (const auto& prova : prove) {
        const QSize schermo = prova.schermo;
        SCOPED_TRACE(QStringLiteral("%1x%2%3")
                         .arg(schermo.width())
                         .arg(schermo.height())
                         .arg(prova.senza_urw ? QStringLiteral(", URW fonts hidden") : QString())
                         .toStdString());
        QProcessEnvironment ambiente;
        ASSERT_NO_FATAL_FAILURE(zp::test::AmbienteConSchermo(QString::fromStdString(dir.path()), schermo, ambiente));
        ambiente.insert(QString::fromLatin1(kSchermoDiProva), QStringLiteral("1"));
        if (prova.senza_urw)
            ambiente.insert(QStringLiteral("FONTCONFIG_FILE"), senza_urw);
        zp::test::PassaConAmbiente(QStringLiteral("AperturaFinestre.EveryWindowOpensInItsPlaceOnThisScreen"), ambiente);
    }
}

// The filters a file dialog lists, as the user reads them in its list of
// file types.
QStringList FiltriMostrati(QFileDialog* dialogo)
{
    QStringList filtri;
    if (auto* tipi = dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < tipi->count(); ++i)
            filtri << tipi->itemText(i);
    return filtri;
}

// Clicks the tab captioned `scheda` of the window's tabs.
void ClicScheda(QWidget* finestra, const QString& scheda)
{
    for (QTabWidget* schede : finestra->findChildren<QTabWidget*>())
        for (int i = 0; i < schede->count(); ++i)
            if (schede->tabText(i) == scheda)
                zp::test::utente::Clic(schede->tabBar(), schede->tabBar()->tabRect(i).center());
}

// Clicks the toolbar button of the action `azione` of the window.
void ClicAzione(QWidget* finestra, const char* azione)
{
    auto* a = finestra->findChild<QAction*>(QLatin1String(azione));
    ASSERT_NE(a, nullptr) << azione;
    for (QToolBar* barra : finestra->findChildren<QToolBar*>())
        if (QWidget* pulsante = barra->widgetForAction(a))
            zp::test::utente::Clic(pulsante);
}

// Every file dialog lists each of its filters once, as the program writes
// it (its description; the pattern after it only filters).
TEST_F(AperturaFinestre, EveryFileDialogListsEachFilterOnceAsWritten)
{
    using namespace zp::test;
    const QString programma_rete = QStringLiteral("(%1)").arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const struct {
        const char* finestra;                      // opened by its command
        const char* passo;                         // what opens the dialog
        std::function<void(QWidget*)> apri_dialogo; // the user's clicks there
        QStringList filtri;
    } casi[] = {
        {"Parges", "Rete: Sfoglia",
         [](QWidget* f) {
             ClicScheda(f, QStringLiteral("Rete"));
             utente::Clic(f->findChild<QRadioButton*>(QStringLiteral("Option2")), QPoint(8, 8));
             utente::Clic(f->findChild<QPushButton*>(QStringLiteral("Command9")));
         },
         {programma_rete}},
        {"Parges", "Excel: Sfoglia",
         [](QWidget* f) {
             ClicScheda(f, QStringLiteral("Excel"));
             utente::Clic(f->findChild<QPushButton*>(QStringLiteral("Command12")));
         },
         {QStringLiteral("Programmi")}},
        {"Parges", "Posta elettronica: ...",
         [](QWidget* f) {
             ClicScheda(f, QStringLiteral("Posta elettronica"));
             utente::Clic(f->findChild<QPushButton*>(QStringLiteral("XPButton203")));
         },
         {QStringLiteral("Programmi")}},
        {"BACK2", "&Sfoglia",
         [](QWidget* f) { utente::Clic(f->findChild<QPushButton*>(QStringLiteral("Command1"))); },
         {QStringLiteral("Backup(*.zip)")}},
        {"ZPWRITE", "Apri",
         [](QWidget* f) { utente::Clic(f->findChild<QPushButton*>(QStringLiteral("CSCmdBtn2"))); },
         {QStringLiteral("ZeplanoWrite (*.zwd)"), QStringLiteral("Verbali (*.ver)"),
          QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("Hypertext Markup Language (*.htm)"),
          QStringLiteral("Solo testo (*.txt)")}},
        {"Foglio", "Apri", [](QWidget* f) { ClicAzione(f, "p2"); },
         {QStringLiteral("Cartelle di lavoro Excel (*.xlsx)")}},
        {"Foglio", "Salva", [](QWidget* f) { ClicAzione(f, "p3"); },
         {QStringLiteral("Cartelle di lavoro Excel (*.xlsx)")}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE((QLatin1String(c.finestra) + QStringLiteral(" ") + QLatin1String(c.passo)).toStdString());
        ChiudiTutto();
        utente::Attiva(principale.get());
        QStringList visti;
        bool aperto = false;
        EXPECT_TRUE(ApriRegistrata(QLatin1String(c.finestra), [&](QWidget* finestra) {
            AlProssimoModale<QFileDialog>([&](QFileDialog* dialogo) {
                aperto = true;
                visti = FiltriMostrati(dialogo);
                dialogo->reject();
            });
            c.apri_dialogo(finestra);
        }));
        EXPECT_TRUE(aperto);
        EXPECT_EQ(visti, c.filtri);
        ChiudiTutto();
        messaggi.scarta_risposte();
        messaggi.azzera();
    }

    // "&Crea PDF" of the preview, whose dialog the print forms' PDF files
    // use too.
    ChiudiTutto();
    zp::DocumentoStampa& documento = zp::ANTEP::Finestra().Documento();
    documento.impostaAnteprima(true);
    documento.iniziaDocumento();
    documento.paragrafo(QStringLiteral("Pagina 1"));
    documento.fineDocumento();
    QStringList visti;
    AlProssimoModale<zp::ANTEP>([&](zp::ANTEP* anteprima) {
        AlProssimoModale<QFileDialog>([&](QFileDialog* dialogo) {
            visti = FiltriMostrati(dialogo);
            dialogo->reject();
        });
        utente::Clic(anteprima->Commad5());
        zp::test::Clicca(anteprima->Command3());
    });
    zp::ANTEP::Finestra().Mostra();
    EXPECT_EQ(visti, QStringList{QStringLiteral("*.pdf")});
    if (zp::ANTEP::Caricata())
        zp::ANTEP::Finestra().Scarica();
}

// A supplier's partial payment: the description the window gives it,
// "Pagamento acconto", shows whole, so that the user adds to it where it
// ends.
TEST_F(AperturaFinestre, ThePartialPaymentShowsItsWholeDescription)
{
    zp::DatiFornitore f;
    f.nominativo = "Idraulica Rossi";
    ScriviFornitoreConFattura(f, "Riparazione autoclave", 1200);
    if (HasFatalFailure())
        return;

    using namespace zp::test;
    ASSERT_TRUE(ApriRegistrata(QStringLiteral("REGPAG2"), [&](QWidget* finestra) {
        utente::Clic(finestra->findChild<QComboBox*>(QStringLiteral("combo1")));
        utente::Digita(QString::fromStdString(f.nominativo));
        utente::Premi(Qt::Key_Return);
        auto* descrizione = finestra->findChild<QLineEdit*>(QStringLiteral("text4"));
        ASSERT_NE(descrizione, nullptr);
        EXPECT_EQ(descrizione->text(), QStringLiteral("Pagamento acconto"));
        EXPECT_TRUE(TestoIntero(descrizione)) << descrizione->width();
        // A click past its end, and the user's words go after it.
        utente::Clic(descrizione, QPoint(descrizione->width() - 4, descrizione->height() / 2));
        utente::Digita(QStringLiteral(" canone"));
        EXPECT_EQ(descrizione->text(), QStringLiteral("Pagamento acconto canone"));
    }));
}

// The date fields that show the current year's preset when the focus comes
// in, whatever they held: every date field of the windows marked "*", the
// fields named of the others. Every other date field keeps its date.
const std::map<QString, QStringList> kDatePresetEntrando = {
    {QStringLiteral("REGSPE"), {QStringLiteral("*")}},
    {QStringLiteral("REGACCR"), {QStringLiteral("*")}},
    {QStringLiteral("REGSPEIN"), {QStringLiteral("*")}},
    {QStringLiteral("REGACCR2"), {QStringLiteral("*")}},
    {QStringLiteral("REGSPECO"), {QStringLiteral("*")}},
    {QStringLiteral("REGSPEFO"), {QStringLiteral("*")}},
    {QStringLiteral("REGSCAD2"), {QStringLiteral("*")}},
    {QStringLiteral("RAGSCAD1"), {QStringLiteral("text1")}},
    {QStringLiteral("REGMOVCC"), {QStringLiteral("*")}},
    {QStringLiteral("REGMOVFO"), {QStringLiteral("*")}},
    {QStringLiteral("STAMOVCC"), {QStringLiteral("*")}},
    {QStringLiteral("STAMOVCA"), {QStringLiteral("*")}},
    {QStringLiteral("BOLL1"), {QStringLiteral("text1"), QStringLiteral("text2"), QStringLiteral("text4"),
                               QStringLiteral("text5")}},
    {QStringLiteral("BOLL8"), {QStringLiteral("Text1"), QStringLiteral("Text2")}},
    {QStringLiteral("MAV"), {QStringLiteral("*")}},
    {QStringLiteral("STAGIORN"), {QStringLiteral("*")}},
    {QStringLiteral("APRICONDO"), {QStringLiteral("DataInizio"), QStringLiteral("DataFine"),
         QStringLiteral("Text200")}},
    {QStringLiteral("SUBPROP"), {QStringLiteral("Text1")}},
    {QStringLiteral("SUBINQ"), {QStringLiteral("Text1")}},
};

bool PresetEntrando(const QString& finestra, const QString& campo)
{
    const auto f = kDatePresetEntrando.find(finestra);
    return f != kDatePresetEntrando.end() && (f->second.contains(QStringLiteral("*")) || f->second.contains(campo));
}

// The date field entered by a click, by Tab and by the program, and left by
// Tab, with a date in it: what it shows, when it differs from what it should.
QStringList DataEntrando(const QString& nome, zp::CampoData* campo)
{
    using namespace zp::test;
    const QString data = QStringLiteral("15/02/2025");
    const bool preset = PresetEntrando(nome, campo->objectName());
    const QString atteso = preset ? zp::maschera_data : data;
    const std::pair<const char*, std::function<void()>> entrate[] = {
        {"click", [&] { utente::Clic(campo); }},
        {"tab",
         [&] {
             campo->setFocus(Qt::OtherFocusReason);
             utente::Premi(Qt::Key_Tab);
             campo->ImpostaTesto(data);
             utente::Premi(Qt::Key_Tab, Qt::ShiftModifier);
         }},
        {"program",
         [&] {
             campo->setFocus();
             QApplication::processEvents();
         }},
    };
    QStringList diversi;
    for (const auto& [modo, entra] : entrate) {
        if (campo->hasFocus()) { // the field is left first, with a date its window takes
            campo->ImpostaTesto(data);
            utente::Premi(Qt::Key_Tab);
        }
        campo->ImpostaTesto(data);
        entra();
        if (!campo->hasFocus())
            continue; // the window sent the focus elsewhere
        const QString entrato = campo->Testo();
        utente::Premi(Qt::Key_Tab);
        const QString uscito = campo->Testo();
        if (entrato != atteso || (!preset && uscito != data))
            diversi << QStringLiteral("%1 %2 %3: %4, then %5").arg(nome, campo->objectName(), QLatin1String(modo),
                                                                  entrato, uscito);
    }
    return diversi;
}

// Each date field of the window that the user can reach (on every page of
// its tabs), entered by a click, by Tab and by the program, and left by Tab:
// what it shows, when it differs from what it should. `controllati` counts
// the fields.
QStringList DateEntrando(const QString& nome, QWidget* finestra, int& controllati)
{
    const std::vector<std::pair<QTabWidget*, int>> pagine = PagineDelleSchede(finestra);
    QStringList diversi;
    QSet<zp::CampoData*> visti;
    for (const auto& [schede, pagina] : pagine) {
        if (schede != nullptr) {
            schede->setCurrentIndex(pagina);
            QApplication::processEvents();
        }
        for (zp::CampoData* campo : finestra->findChildren<zp::CampoData*>()) {
            if (!campo->isVisible() || !campo->isEnabled() || campo->isReadOnly() || visti.contains(campo))
                continue;
            visti.insert(campo);
            ++controllati;
            diversi << DataEntrando(nome, campo);
        }
    }
    return diversi;
}

TEST_F(AperturaFinestre, EveryDateFieldKeepsItsDateOnEntryUnlessItsWindowShowsThePreset)
{
    int controllati = 0;
    QStringList diversi, finestre;
    ApriOgniFinestra([&](const QString& nome, QWidget* finestra) {
        const int prima = controllati;
        diversi << DateEntrando(nome, finestra, controllati);
        if (controllati > prima)
            finestre << nome;
        messaggi.azzera();
    });
    EXPECT_EQ(diversi, QStringList());
    // The windows this test is about were among those looked at.
    for (const char* nome : {"REGSCAD", "REGMORA", "REGINC2", "REGRAK", "REGRA", "ANNRAK", "REGSPE", "REGSCAD2",
                             "RAGSCAD1", "STAGIORN", "APRICONDO"})
        EXPECT_TRUE(finestre.contains(QLatin1String(nome))) << nome << " " << finestre.join(u' ').toStdString();
    for (const auto& [nome, campi] : kDatePresetEntrando)
        EXPECT_TRUE(finestre.contains(nome)) << nome.toStdString();
}

TEST(Dimensioni, AWindowOfControlsPlacedByPositionGetsTheRoomTheyCover)
{
    QWidget finestra;
    auto* a = new QPushButton(QStringLiteral("Primo"), &finestra);
    a->setGeometry(10, 12, 80, 24);
    auto* b = new QPushButton(QStringLiteral("Ultimo"), &finestra);
    b->setGeometry(400, 300, 90, 24);
    auto* nascosto = new QPushButton(QStringLiteral("Nascosto"), &finestra);
    nascosto->setGeometry(900, 900, 90, 24);
    nascosto->hide();
    finestra.resize(200, 100);
    // The controls' rectangle, with the left and top margin on the other
    // sides too; the hidden control does not count.
    EXPECT_EQ(zp::Dimensione_necessaria(&finestra), QSize(500, 336));
    // Its maximum still holds.
    finestra.setMaximumSize(450, 320);
    EXPECT_EQ(zp::Dimensione_necessaria(&finestra), QSize(450, 320));
    // A window bigger than it needs keeps its size.
    finestra.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    finestra.resize(800, 600);
    EXPECT_EQ(zp::Dimensione_necessaria(&finestra), QSize(800, 600));
}

TEST(Dimensioni, TheMinimumAWindowAsksForBeatsItsSizeHint)
{
    QWidget finestra;
    auto* colonna = new QVBoxLayout(&finestra);
    colonna->addWidget(new QPushButton(QStringLiteral("OK")));
    finestra.setMinimumWidth(460);
    const QSize dimensione = zp::Dimensione_necessaria(&finestra);
    EXPECT_EQ(dimensione.width(), 460);
    EXPECT_GE(dimensione.height(), finestra.sizeHint().height());
}

// Opens the registered window `nome` as the user opens it: through its
// command, or (a window that only other windows open) through the registry,
// modally as those windows do. `guarda` sees it while it is open: a modal
// window while it runs, a modeless one once shown. False when it did not
// open.
bool ApriRegistrata(const QString& nome, const std::function<void(QWidget*)>& guarda)
{
    const zp::RigaComando* comando = nullptr;
    for (const zp::RigaComando& riga : zp::TabellaComandi())
        if (QString::fromUtf8(riga.finestra) == nome) {
            comando = &riga;
            break;
        }
    const bool modale_vista = ApriGuardando(
        nome,
        [&] {
            if (comando != nullptr)
                zp::Esegui_comando(QString::fromUtf8(comando->chiave));
            else
                zp::MostraFinestra(nome, zp::Apertura::Modale);
        },
        guarda);
    if (modale_vista)
        return true;
    QWidget* finestra = zp::Finestra(nome);
    if (finestra == nullptr || !finestra->isVisible())
        return false;
    QApplication::processEvents();
    guarda(finestra);
    return true;
}

// A button that a user clicks and nothing answers is a command lost: every
// window opened as the user opens it (through its command; the windows that
// other windows open, through the registry as those windows do) shows only
// buttons that do something.
TEST_F(AperturaFinestre, EveryCommandButtonOfEveryWindowAnswersItsClick)
{
    QStringList mute;
    const QStringList viste = ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        for (const QString& pulsante : PulsantiSenzaAzione(finestra))
            mute << nome + QStringLiteral(".") + pulsante;
    });
    EXPECT_EQ(mute, QStringList());
    // Every window was looked at, those of the payments to suppliers and
    // those that only other windows open among them.
    for (const char* nome : {"REGPAG", "REGPAG2", "IMP2", "WRITE5"})
        EXPECT_TRUE(viste.contains(QString::fromLatin1(nome))) << nome;
}

// The fields of each window that open the program's text menu on the right
// button; every other line, text box and list the user can type into keeps
// to itself. A window not listed has no such field.
const std::map<QString, QStringList> kMenuTesto = {
    {QStringLiteral("AGENDA"), {"text1", "RichTextBox1"}},
    {QStringLiteral("ANNRA"), {"text1"}},
    {QStringLiteral("ANNRAK"), {"text1"}},
    {QStringLiteral("ANNSCAD"), {"text2", "text2x", "text3"}},
    {QStringLiteral("ANNSPE"), {"Text1"}},
    {QStringLiteral("APRICONDO"), {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text10", "text300",
         "text500", "DataInizio", "DataFine", "Text200", "Rata(*)", "Perc(*)"}},
    {QStringLiteral("APRIGEST"), {"text500", "DataInizio", "DataFine"}},
    {QStringLiteral("BACK1"), {"text1"}},
    {QStringLiteral("BOLL1"), {"text1", "text2", "text3", "text4", "text5", "text6"}},
    {QStringLiteral("BOLL2"), {"text6"}},
    {QStringLiteral("BOLL3"), {"text2", "text6"}},
    {QStringLiteral("BOLL4"), {"Text1", "Text2", "Text6"}},
    {QStringLiteral("BOLL6"), {"Text6"}},
    {QStringLiteral("BOLL7"), {"Text6", "text9", "TextBox1"}},
    {QStringLiteral("BOLL8"), {"Text1", "Text2", "Text6"}},
    {QStringLiteral("CONSOL"), {"Rata(*)", "Perc(*)"}},
    {QStringLiteral("CU2015"), {"Text1", "text3", "text500", "Text501", "Text4", "Text5", "Text6", "Text8",
         "Text9a", "Text9b", "Text8A", "Text8b", "Text601", "Text602", "Text605", "Text606", "text7", "text9",
         "Text9x", "Text650", "Text651", "Text701", "Text702", "Text703", "Text704", "Text705", "Text706",
         "Text709", "Text710", "Text711", "Text712", "Text713", "Text714", "Text715", "Text716", "Text717",
         "Text718", "Text719", "Text804", "Text805", "Text807", "Text808", "Text809", "Text810", "Text811",
         "Text812", "Text813", "Text814", "Text815", "Text816", "Text817", "Text818", "Text819", "Text820",
         "Text821", "Text822", "Text823"}},
    {QStringLiteral("DUPLICA"), {"text1"}},
    {QStringLiteral("Foglio"), {"Text1"}},
    {QStringLiteral("GENSTRA"), {"Text200", "Rata(*)", "Perc(*)"}},
    {QStringLiteral("IMP2"), {"text1", "text2", "Text3", "Text4", "text5"}},
    {QStringLiteral("IMP4"), {"text1", "text2", "Text3", "Text4", "text5"}},
    {QStringLiteral("INTER2"), {"text1", "text2", "text5"}},
    {QStringLiteral("INTER4"), {"text1", "text2", "text5"}},
    {QStringLiteral("INTER5"), {"text1", "text2", "text5"}},
    {QStringLiteral("LETTERE"), {"Testo(*)", "text1", "text9", "TextBox1"}},
    {QStringLiteral("MAV"), {"text1", "text2", "text5", "text4", "text55", "text6", "text7", "text100"}},
    {QStringLiteral("Parges"), {"text1", "text2", "text200", "text201", "text400", "text401", "text402", "text403",
         "text50", "text51"}},
    {QStringLiteral("PASSW"), {"text1", "text2", "text3"}},
    {QStringLiteral("POSTA1"), {"text9", "TextBox1"}},
    {QStringLiteral("RAGSCAD1"), {"text1", "text2"}},
    {QStringLiteral("REGACCR"), {"Text1", "Text2", "text3"}},
    {QStringLiteral("REGACCR2"), {"Text1", "Text2", "text3"}},
    {QStringLiteral("REGCATASTO"), {"Text1", "Text2", "text3"}},
    {QStringLiteral("REGCC"), {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9"}},
    {QStringLiteral("REGCONT"), {"Text1", "Text2", "text3", "Text4"}},
    {QStringLiteral("REGCONT5"), {"Text1", "Text2", "Text4", "text10", "text20", "text101", "text112", "text113",
         "text114", "text115", "text121", "text122", "text123", "text124", "text125", "text126", "text150",
         "text160", "text201", "text202", "text203", "text204", "text205", "text301", "text302", "text303",
         "text304", "text305", "text400", "text500"}},
    {QStringLiteral("REGFON"), {"Text1", "Text2"}},
    {QStringLiteral("REGFORN"), {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9",
         "text10", "text201", "text202", "text203", "Text204", "Text205"}},
    {QStringLiteral("REGINC"), {"Text1", "Text2"}},
    {QStringLiteral("REGINC2"), {"Text1"}},
    {QStringLiteral("REGINC2T"), {"Text1"}},
    {QStringLiteral("REGINC3"), {"Text1", "Text2", "text3"}},
    {QStringLiteral("REGINCT"), {"Text1", "Text2"}},
    {QStringLiteral("REGMOD2"), {"RTESTA", "text1", "text2", "text3"}},
    {QStringLiteral("REGMORA"), {"text1", "text5", "text2", "text3", "text4"}},
    {QStringLiteral("REGMOVCC"), {"Text1", "Text2", "text3", "Text4"}},
    {QStringLiteral("REGMOVFO"), {"Text1", "Text2", "text3", "Text4"}},
    {QStringLiteral("REGPAG"), {"text1", "text4"}},
    {QStringLiteral("REGPAG2"), {"text1", "text2", "text4"}},
    {QStringLiteral("REGPREV"), {"text1", "text2"}},
    {QStringLiteral("REGPROP"), {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9"}},
    {QStringLiteral("REGRA"), {"text1", "text2", "text3", "text4", "text5", "text6"}},
    {QStringLiteral("REGRAK"), {"text1", "Text804", "Text805", "Text807", "Text808", "Text809"}},
    {QStringLiteral("REGSCAD"), {"Text1", "Text2", "text3"}},
    {QStringLiteral("REGSCAD2"), {"text1", "text2", "text3"}},
    {QStringLiteral("REGSCAF2"), {"Text1", "Text2", "text3"}},
    {QStringLiteral("REGSCAFO"), {"Text1", "Text2", "text3"}},
    {QStringLiteral("REGSPE"), {"Text1", "Text2", "text3", "Text4"}},
    {QStringLiteral("REGSPECO"), {"Text1", "Text2", "text3"}},
    {QStringLiteral("REGSPEFO"), {"text1", "text2", "text3", "text4"}},
    {QStringLiteral("REGSPEIN"), {"Text1", "Text2", "text3", "Text4"}},
    {QStringLiteral("REGSPESE"), {"text1", "text2", "text3"}},
    {QStringLiteral("REGSTRA"), {"text2"}},
    {QStringLiteral("REGTAB"), {"Text1", "Text2"}},
    {QStringLiteral("REGVISUAL"), {"text100"}},
    {QStringLiteral("SITMOR"), {"Text1"}},
    {QStringLiteral("SITMOR2"), {"Text1"}},
    {QStringLiteral("SITSCAD"), {"Text1", "Text2"}},
    {QStringLiteral("SITSCAD2"), {"Text2"}},
    {QStringLiteral("SITSCAFF"), {"Text1", "Text2"}},
    {QStringLiteral("SOLL"), {"Testo1", "Testo2", "Testo3", "Testo4", "Testo5", "Testo6", "Testo7", "Testo8",
         "Testo9", "Testo10", "Testo11", "Testo12", "text2", "text3", "text9", "TextBox1"}},
    {QStringLiteral("STACONS1"), {"Text1"}},
    {QStringLiteral("STAFORN2"), {"Text1", "Text2"}},
    {QStringLiteral("STAGIORN"), {"Text1", "Text2"}},
    {QStringLiteral("STAMOVCA"), {"text1", "text2"}},
    {QStringLiteral("STAMOVCC"), {"text1", "text2"}},
    {QStringLiteral("STAPREV"), {"text1"}},
    {QStringLiteral("STARA"), {"Text1"}},
    {QStringLiteral("STARA2"), {"Text1", "Text2(*)"}},
    {QStringLiteral("STASPE"), {"Text1"}},
    {QStringLiteral("STASTRA2"), {"text1"}},
    {QStringLiteral("STEC"), {"text2"}},
    {QStringLiteral("STECFF"), {"Text2"}},
    {QStringLiteral("SUBINQ"), {"Text1"}},
    {QStringLiteral("SUBPROP"), {"Text1"}},
    {QStringLiteral("TRACMOD"), {"Text1", "text2"}},
    {QStringLiteral("VARCASSA"), {"Text1"}},
    {QStringLiteral("VARCC"), {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9",
         "text10"}},
    {QStringLiteral("VARCONDO"), {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text300", "text10"}},
    {QStringLiteral("VARFON"), {"Text2"}},
    {QStringLiteral("VARFORN"), {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9",
         "text10", "text201", "text202", "text203"}},
    {QStringLiteral("VARGES"), {"text600", "Text1", "Text2", "text3", "Text200", "Rata(*)", "Perc(*)"}},
    {QStringLiteral("VARPROP"), {"Text1", "Text2", "text3", "Text4", "Text5", "Text6", "text7", "Text8", "text9"}},
    {QStringLiteral("VARSPESE"), {"text2", "text3"}},
    {QStringLiteral("VISRA"), {"Text1"}},
    {QStringLiteral("VISRAK"), {"Text1"}},
    {QStringLiteral("VISSPE"), {"text1"}},
};

// The fields the user can type into, each with the control a click reaches.
std::vector<std::pair<QWidget*, QWidget*>> CampiDiTesto(QWidget* finestra)
{
    std::vector<std::pair<QWidget*, QWidget*>> campi;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (auto* riga = qobject_cast<QLineEdit*>(w)) {
            QWidget* padre = riga->parentWidget();
            if (!qobject_cast<QAbstractSpinBox*>(padre) && !qobject_cast<QComboBox*>(padre))
                campi.push_back({w, w});
        } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit() != nullptr) {
            campi.push_back({w, combo->lineEdit()});
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            campi.push_back({w, spin->findChild<QLineEdit*>()});
        } else if (auto* area = qobject_cast<QAbstractScrollArea*>(w);
                   area && (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))) {
            campi.push_back({w, area->viewport()});
        }
    }
    return campi;
}

// True when `nome` is among `campi` ("Rata(*)" standing for every field of
// the array "Rata").
bool Elencato(const QString& nome, const QStringList& campi)
{
    for (const QString& campo : campi)
        if (campo.endsWith(QLatin1String("(*)")) ? nome.startsWith(campo.chopped(2)) : nome == campo)
            return true;
    return false;
}

// Closes every menu left open.
void ChiudiMenu()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible())
            menu->hide();
    QApplication::processEvents();
}

// The right button clicked on each field of the window that the user can
// reach (on every page of its tabs), as the system delivers it: pressed,
// released, then the request for a context menu. The names of the fields
// on which the text menu opened, and of all the fields clicked.
void ProvaMenuTesto(QWidget* finestra, QStringList& con_menu, QStringList& provati)
{
    QMenu* menu = zp::Menu_popup_principale()->Menu(QStringLiteral("PopMenu1"));
    const std::vector<std::pair<QTabWidget*, int>> pagine = PagineDelleSchede(finestra);
    QSet<QWidget*> visti;
    for (const auto& [schede, pagina] : pagine) {
        if (schede != nullptr) {
            schede->setCurrentIndex(pagina);
            QApplication::processEvents();
        }
        for (const auto& [campo, bersaglio] : CampiDiTesto(finestra)) {
            if (bersaglio == nullptr || !campo->isVisible() || visti.contains(campo))
                continue;
            visti.insert(campo);
            provati << campo->objectName();
            const QPoint punto(4, 4);
            QPointer<QWidget> vivo(bersaglio);
            QTest::mousePress(bersaglio, Qt::RightButton, Qt::NoModifier, punto);
            if (!vivo.isNull())
                QTest::mouseRelease(bersaglio, Qt::RightButton, Qt::NoModifier, punto);
            if (!vivo.isNull()) {
                QContextMenuEvent richiesta(QContextMenuEvent::Mouse, punto, bersaglio->mapToGlobal(punto));
                QApplication::sendEvent(bersaglio, &richiesta);
            }
            if (menu->isVisible())
                con_menu << campo->objectName();
            ChiudiMenu();
        }
    }
}

// The right button opens the text menu on exactly the fields each window's
// table lists, and on no other line, list or text box of the window.
TEST_F(AperturaFinestre, TheTextMenuOpensOnExactlyTheFieldsEachWindowLists)
{
    QStringList diversi;
    const QStringList viste = ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        QStringList elencati;
        if (const auto voce = kMenuTesto.find(nome); voce != kMenuTesto.end())
            elencati = voce->second;
        // Every field listed is a field of the window.
        for (const QString& campo : elencati) {
            bool c_e = false;
            for (const auto& coppia : CampiDiTesto(finestra))
                c_e = c_e || Elencato(coppia.first->objectName(), {campo});
            if (!c_e)
                diversi << nome + QStringLiteral(": no field ") + campo;
        }
        QStringList con_menu, provati;
        ProvaMenuTesto(finestra, con_menu, provati);
        QStringList attesi;
        for (const QString& campo : provati)
            if (Elencato(campo, elencati))
                attesi << campo;
        con_menu.sort();
        attesi.sort();
        if (con_menu != attesi)
            diversi << nome + QStringLiteral(": ") + con_menu.join(u' ') + QStringLiteral(" (listed: ")
                           + attesi.join(u' ') + QStringLiteral(")");
        messaggi.azzera();
    });
    EXPECT_EQ(diversi, QStringList());
    for (const auto& [nome, campi] : kMenuTesto)
        EXPECT_TRUE(viste.contains(nome)) << nome.toStdString();
}

// The keypad's decimal key types a comma in every field of these windows;
// in the fields of the second table it keeps its point.
const QStringList kVirgolaTastierino = {
    QStringLiteral("Parges"),   QStringLiteral("VARGES"),   QStringLiteral("REGPROP"),  QStringLiteral("VARPROP"),
    QStringLiteral("REGCC"),    QStringLiteral("VARCC"),    QStringLiteral("REGFON"),   QStringLiteral("VARFON"),
    QStringLiteral("VARCASSA"), QStringLiteral("REGMOVCC"), QStringLiteral("REGMOVFO"), QStringLiteral("REGFORN"),
    QStringLiteral("VARFORN"),  QStringLiteral("REGPAG2"),  QStringLiteral("REGSCAFO"), QStringLiteral("REGSCAF2"),
    QStringLiteral("STAFORN2"), QStringLiteral("REGSPESE"), QStringLiteral("REGPREV"),  QStringLiteral("REGSPE"),
    QStringLiteral("REGACCR"),  QStringLiteral("REGSPEIN"), QStringLiteral("REGACCR2"), QStringLiteral("REGSPECO"),
    QStringLiteral("REGSPEFO"), QStringLiteral("RIPVIRT"),  QStringLiteral("REGINC3"),  QStringLiteral("REGSCAD2"),
    QStringLiteral("REGSCAD"),  QStringLiteral("ANNSCAD"),  QStringLiteral("REGMORA"),  QStringLiteral("SOLL"),
    QStringLiteral("REGSTRA"),  QStringLiteral("BOLL4"),    QStringLiteral("ETIC"),     QStringLiteral("REGRAK"),
    QStringLiteral("REGRA"),    QStringLiteral("CU2015"),   QStringLiteral("REGCONT"),  QStringLiteral("REGCONT5"),
    QStringLiteral("AGENDA"),
};
const std::map<QString, QStringList> kPuntoTastierino = {
    {QStringLiteral("REGPAG"), {"text4"}},
    {QStringLiteral("VARSPESE"), {"text1"}},
};

// Each line of the window the user can type into (on every page of its
// tabs), clicked, its text selected and the keypad's decimal key pressed:
// the field's name with what the key typed ("," or "."; nothing when the
// field refused it).
std::map<QString, QString> DecimaleTastierino(QWidget* finestra)
{
    const std::vector<std::pair<QTabWidget*, int>> pagine = PagineDelleSchede(finestra);
    std::map<QString, QString> battuto;
    for (const auto& [schede, pagina] : pagine) {
        if (schede != nullptr) {
            schede->setCurrentIndex(pagina);
            QApplication::processEvents();
        }
        for (const auto& [campo, bersaglio] : CampiDiTesto(finestra)) {
            auto* riga = qobject_cast<QLineEdit*>(bersaglio);
            if (riga == nullptr || !campo->isVisible() || !campo->isEnabled() || riga->isReadOnly()
                || battuto.count(campo->objectName()) > 0)
                continue;
            QPointer<QLineEdit> vivo(riga);
            zp::test::utente::Clic(riga);
            if (vivo.isNull() || !riga->hasFocus())
                continue;
            riga->selectAll();
            const QString prima = riga->text();
            QTest::keyClick(riga, Qt::Key_Period, Qt::KeypadModifier);
            QApplication::processEvents();
            if (vivo.isNull())
                continue;
            const QString dopo = riga->text();
            battuto[campo->objectName()] = dopo.contains(QLatin1Char(',')) && !prima.contains(QLatin1Char(','))
                                               ? QStringLiteral(",")
                                           : dopo.contains(QLatin1Char('.')) && !prima.contains(QLatin1Char('.'))
                                               ? QStringLiteral(".")
                                               : QString();
        }
    }
    return battuto;
}

TEST_F(AperturaFinestre, TheKeypadsDecimalKeyTypesACommaInTheWindowsThatAskForIt)
{
    QStringList diversi;
    const QStringList viste = ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        const auto punto = kPuntoTastierino.find(nome);
        if (!kVirgolaTastierino.contains(nome) && punto == kPuntoTastierino.end())
            return;
        bool virgola = false, preso = false; // a comma typed; any key taken
        for (const auto& [campo, tasto] : DecimaleTastierino(finestra)) {
            virgola = virgola || tasto == QLatin1String(",");
            preso = preso || !tasto.isEmpty();
            const bool con_punto = punto != kPuntoTastierino.end() && punto->second.contains(campo);
            if (punto != kPuntoTastierino.end() && !con_punto)
                continue; // the window's other fields are not in question
            // (A field that takes no decimals refuses the key either way.)
            if (con_punto ? tasto != QLatin1String(".") : tasto == QLatin1String("."))
                diversi << nome + QStringLiteral(".") + campo + QStringLiteral(": ") + tasto;
        }
        if (kVirgolaTastierino.contains(nome) && preso && !virgola)
            diversi << nome + QStringLiteral(": no comma typed");
        messaggi.azzera();
    });
    EXPECT_EQ(diversi, QStringList());
    for (const QString& nome : kVirgolaTastierino)
        EXPECT_TRUE(viste.contains(nome)) << nome.toStdString();
}

// The windows that answer Esc, and how: the views, lists and situations
// close (they see the key before their controls), the windows of the
// persons' cadastral data, accounts, funds, cash and movements press their
// cancel button. Every other window leaves Esc to its controls: it stays
// open with what was typed.
struct EscFinestra {
    const char* finestra;
    const char* annulla;  // the cancel button Esc presses; nullptr: Esc closes the window
};
const EscFinestra kEscFinestre[] = {
    {"VISTAB", nullptr},     {"VISEDIF", nullptr},   {"LISTAPC", nullptr},   {"RUBRICA", nullptr},
    {"VISPROP", nullptr},    {"VISUNITA", nullptr},  {"TROVA", nullptr},     {"VISCC", nullptr},
    {"SITCC", nullptr},      {"SITFON", nullptr},    {"ANNMOVC", nullptr},   {"ANNMOVFO", nullptr},
    {"ANNMOVCA", nullptr},   {"VISMOVCC", nullptr},  {"VISMOVFO", nullptr},  {"VISMOVCA", nullptr},
    {"SITSCAFF", nullptr},   {"VISFORN", nullptr},   {"SITSCAFF2", nullptr}, {"SITSCAFF3", nullptr},
    {"VISSPESE", nullptr},   {"VISSPES", nullptr},   {"VISSPE", nullptr},    {"SITSCAD", nullptr},
    {"SITSCAD2", nullptr},   {"VISINC", nullptr},    {"VISACCR", nullptr},   {"VISRAK", nullptr},
    {"VISRA", nullptr},      {"AGENDA", nullptr},
    {"ANNPROP", "Command2"}, {"STAPROP", "Command2"}, {"REGCOMP", "Command2"}, {"ELNOM", "Command2"},
    {"REGCATASTO", "Command2"}, {"STACATASTO", "Command2"}, {"REGCC", "Command2"}, {"VARCC", "Command2"},
    {"ANNCC", "Command2"},   {"REGFON", "Command2"}, {"VARFON", "Command2"}, {"VARCASSA", "Command2"},
    {"REGMOVCC", "Command2"}, {"REGMOVFO", "Command2"}, {"STAMOVCC", "Command2"}, {"STAMOVFO", "Command2"},
    {"STAMOVCA", "Command2"},
};
// The dialogs of the table that other windows open: the agenda's font and
// colour closes on Esc as the system's font dialog does.
const EscFinestra kEscDialoghi[] = {{"CommonDialog1", nullptr}};

const EscFinestra* EscDi(const QString& nome)
{
    for (const EscFinestra& e : kEscFinestre)
        if (nome == QLatin1String(e.finestra))
            return &e;
    for (const EscFinestra& e : kEscDialoghi)
        if (nome == QLatin1String(e.finestra))
            return &e;
    return nullptr;
}

// The text of a text field, nullptr-safe for the other controls.
QString TestoCampo(const QWidget* campo)
{
    if (auto* riga = qobject_cast<const QLineEdit*>(campo))
        return riga->text();
    if (auto* testo = qobject_cast<const QTextEdit*>(campo))
        return testo->toPlainText();
    if (auto* semplice = qobject_cast<const QPlainTextEdit*>(campo))
        return semplice->toPlainText();
    return QString();
}

// The first field of the window's tab order that takes typing (a combo
// box's line included), or nullptr.
QWidget* PrimoCampoDiTesto(QWidget* finestra)
{
    for (QWidget* w = finestra->nextInFocusChain(); w != nullptr && w != finestra; w = w->nextInFocusChain()) {
        if (!finestra->isAncestorOf(w) || !w->isVisible() || !w->isEnabled()
            || (w->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        if (auto* riga = qobject_cast<QLineEdit*>(w); riga != nullptr && !riga->isReadOnly())
            return w;
        if (auto* testo = qobject_cast<QTextEdit*>(w); testo != nullptr && !testo->isReadOnly())
            return w;
        if (auto* semplice = qobject_cast<QPlainTextEdit*>(w); semplice != nullptr && !semplice->isReadOnly())
            return w;
        if (auto* lista = qobject_cast<QComboBox*>(w); lista != nullptr && lista->lineEdit() != nullptr
            && !lista->lineEdit()->isReadOnly())
            return lista->lineEdit();
    }
    return nullptr;
}

// Something typed into the first text field of `finestra` (shown), then
// Esc where the focus is. `atteso` is the window's line of the table
// (nullptr: Esc does nothing there). What differs from it: the window
// closed or stayed open against the table, its cancel button not pressed,
// the text typed changed, a message shown. `scritto` tells whether there
// was a field to type into.
QStringList ProvaEsc(const QString& nome, QWidget* finestra, const EscFinestra* atteso,
                     zp::test::MessaggiRegistrati& messaggi, bool& scritto)
{
    QStringList diversi;
    QPointer<QWidget> w = finestra;
    QWidget* campo = PrimoCampoDiTesto(finestra);
    QString testo;
    scritto = campo != nullptr;
    if (campo != nullptr) {
        zp::test::utente::Clic(campo);
        QTest::keyClicks(campo, QStringLiteral("12"));
        QApplication::processEvents();
        testo = TestoCampo(campo);
    }
    QObject contesto;
    bool annullato = false;
    if (atteso != nullptr && atteso->annulla != nullptr) {
        auto* annulla = finestra->findChild<QAbstractButton*>(QLatin1String(atteso->annulla));
        if (annulla == nullptr)
            diversi << nome + QStringLiteral(": no ") + QLatin1String(atteso->annulla);
        else
            QObject::connect(annulla, &QAbstractButton::clicked, &contesto, [&annullato] { annullato = true; });
    }
    const int messaggi_prima = messaggi.conta();
    QWidget* fuoco = finestra->focusWidget();
    QTest::keyClick(fuoco != nullptr ? fuoco : finestra, Qt::Key_Escape);
    QApplication::processEvents();
    const bool chiusa = w.isNull() || !w->isVisible();
    if (chiusa != (atteso != nullptr))
        diversi << nome + (chiusa ? QStringLiteral(": closed") : QStringLiteral(": stayed open"));
    if (atteso != nullptr && atteso->annulla != nullptr && !annullato)
        diversi << nome + QStringLiteral(": cancel button not pressed");
    if (!chiusa && campo != nullptr && TestoCampo(campo) != testo)
        diversi << nome + QStringLiteral(": typed ") + testo + QStringLiteral(", then ") + TestoCampo(campo);
    if (messaggi.conta() != messaggi_prima)
        diversi << nome + QStringLiteral(": ") + messaggi.ultimo().testo;
    return diversi;
}

// Every window opened as the user opens it: something typed into its first
// text field, then Esc. The windows of the table close (through their
// cancel button where they have one); the others stay open with the text
// typed, and Esc shows no message.
TEST_F(AperturaFinestre, EscDoesInEveryWindowWhatItsTableSays)
{
    QStringList diversi, scritte;
    const QStringList viste = ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        bool scritto = false;
        diversi << ProvaEsc(nome, finestra, EscDi(nome), messaggi, scritto);
        if (scritto)
            scritte << nome;
        // Closed without saving what was typed, where the window asks.
        messaggi.rispondi(7);
    });
    EXPECT_EQ(diversi, QStringList());
    // Every window was tried, every window of the table among them, most of
    // them with something typed.
    for (const EscFinestra& e : kEscFinestre)
        EXPECT_TRUE(viste.contains(QLatin1String(e.finestra))) << e.finestra;
    EXPECT_GE(scritte.size(), 100) << scritte.join(u' ').toStdString();
}

// The dialogs that other windows open: the choice of a saved compilation,
// the copy of a table, the word processor's print preview, page and table
// dialogs, the tips and the password prompt answer no Esc either; the
// agenda's font and colour closes on it.
TEST_F(AperturaFinestre, EscInTheDialogsOtherWindowsOpen)
{
    zp::EditorTesto editor;
    const std::pair<const char*, std::function<QDialog*()>> dialoghi[] = {
        {"CommonDialog1", [] { return new zp::DialogoCarattereAgenda; }},
        {"ELAPRIK", [] { return new zp::ELAPRIK; }},
        {"COPIATAB", [] { return new zp::COPIATAB({QStringLiteral("Proprietà"), QStringLiteral("Scale")}); }},
        {"WRITE1", [&editor] { return new zp::WRITE1(&editor); }},
        {"Write4", [&editor] { return new zp::Write4(&editor); }},
        {"frmPageDlg", [] { return new zp::frmPageDlg; }},
        {"SUGGER9", [] { return new zp::SUGGER9; }},
        {"PASS", [] { return new zp::PASS(QStringLiteral("segreta")); }},
    };
    QStringList diversi;
    for (const auto& [nome, crea] : dialoghi) {
        SCOPED_TRACE(nome);
        std::unique_ptr<QDialog> d(crea());
        ASSERT_EQ(d->objectName(), QLatin1String(nome));
        zp::test::utente::Attiva(d.get());
        bool scritto = false;
        diversi << ProvaEsc(QLatin1String(nome), d.get(), EscDi(QLatin1String(nome)), messaggi, scritto);
        d->hide();
    }
    EXPECT_EQ(diversi, QStringList());
}

// The letters (Alt and a letter) that the window's controls, its actions
// and the main window's menus have.
QSet<QString> LettereUsate(QWidget* finestra, QMenuBar* barra)
{
    QSet<QString> usate;
    const auto aggiungi = [&usate](const QKeySequence& sequenza) {
        if (!sequenza.isEmpty())
            usate.insert(QKeySequence(sequenza[0].key()).toString().toUpper());
    };
    for (QAbstractButton* p : finestra->findChildren<QAbstractButton*>()) {
        aggiungi(p->shortcut());
        aggiungi(QKeySequence::mnemonic(p->text()));
    }
    for (QLabel* l : finestra->findChildren<QLabel*>())
        aggiungi(QKeySequence::mnemonic(l->text()));
    for (QTabBar* t : finestra->findChildren<QTabBar*>())
        for (int i = 0; i < t->count(); ++i)
            aggiungi(QKeySequence::mnemonic(t->tabText(i)));
    for (QAction* a : finestra->findChildren<QAction*>()) {
        aggiungi(a->shortcut());
        aggiungi(QKeySequence::mnemonic(a->text()));
    }
    if (barra != nullptr)
        for (QAction* a : barra->actions())
            aggiungi(QKeySequence::mnemonic(a->text()));
    return usate;
}

// A control of the window with an Alt letter (a button, or a label of a
// field), as the user sees it: where the letter can send the focus, and the
// button it could press.
struct ConLettera {
    QString nome;
    QWidget* fuoco;             // nullptr: a button that takes no focus
    QAbstractButton* pulsante;  // nullptr: a label
};

// The letters that several controls of the window share, each with its
// controls.
std::map<QString, std::vector<ConLettera>> LettereCondivise(QWidget* finestra)
{
    std::map<QString, std::vector<ConLettera>> lettere;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || ParteDiControllo(w, finestra))
            continue;
        if (auto* p = qobject_cast<QAbstractButton*>(w); p != nullptr && !p->shortcut().isEmpty()) {
            lettere[p->shortcut().toString()].push_back(
                {p->text(), p->focusPolicy() == Qt::NoFocus ? nullptr : p, p});
        } else if (auto* l = qobject_cast<QLabel*>(w); l != nullptr && l->buddy() != nullptr
                   && l->buddy()->isVisible() && l->buddy()->isEnabled()
                   && !QKeySequence::mnemonic(l->text()).isEmpty()) {
            lettere[QKeySequence::mnemonic(l->text()).toString()].push_back({l->text(), l->buddy(), nullptr});
        }
    }
    std::erase_if(lettere, [](const auto& voce) { return voce.second.size() < 2; });
    return lettere;
}

// The window's shared letters, each pressed from where the focus is, as
// many times as it has controls and once more: what differs from the rule
// (the focus on the next of its controls after the focus in the window's
// tab order, round from the last to the first, and no button pressed).
// `condivise` lists the window's shared letters.
QStringList ProvaLettereCondivise(const QString& nome, QWidget* finestra, QStringList& condivise)
{
    QStringList diversi;
    QList<QAbstractButton*> premuti;
    QObject contesto;
    for (QAbstractButton* p : finestra->findChildren<QAbstractButton*>())
        QObject::connect(p, &QAbstractButton::clicked, &contesto, [&premuti, p] { premuti << p; });
    const QPointer<QWidget> vivo = finestra;
    for (const auto& [lettera, controlli] : LettereCondivise(finestra)) {
        if (vivo.isNull() || !finestra->isVisible())
            break;
        QStringList nomi;
        for (const ConLettera& c : controlli)
            nomi << c.nome;
        condivise << nome + QStringLiteral(" ") + lettera + QStringLiteral(" (") + nomi.join(QStringLiteral(", "))
                         + QStringLiteral(")");
        for (size_t volta = 0; volta <= controlli.size(); ++volta) {
            // The next of them after the focus, round from the last to the
            // first.
            QWidget* fuoco = QApplication::focusWidget();
            const QList<QWidget*> ordine = zp::OrdineTab(finestra);
            const qsizetype da = ordine.indexOf(fuoco);
            const ConLettera* atteso = nullptr;
            for (qsizetype passo = 1; passo <= ordine.size() && atteso == nullptr; ++passo)
                for (const ConLettera& c : controlli)
                    if (c.fuoco != nullptr && c.fuoco != fuoco
                        && c.fuoco == ordine[(da + passo + ordine.size()) % ordine.size()])
                        atteso = &c;
            if (atteso == nullptr)
                break;
            const QString chi = nome + QStringLiteral(" ") + lettera + QStringLiteral(" (") + atteso->nome
                                + QStringLiteral(")");
            premuti.clear();
            const QKeyCombination tasto = QKeySequence::fromString(lettera)[0];
            QTest::keyClick(fuoco != nullptr ? fuoco : finestra, tasto.key(), tasto.keyboardModifiers());
            QApplication::processEvents();
            if (vivo.isNull())
                break;
            if (QApplication::focusWidget() != atteso->fuoco)
                diversi << chi + QStringLiteral(": focus on ")
                               + (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName()
                                                                         : QString());
            if (!premuti.isEmpty() || (atteso->pulsante != nullptr && atteso->pulsante->isDown()))
                diversi << chi + QStringLiteral(": a button pressed");
            if (QApplication::focusWidget() != atteso->fuoco)
                break;
        }
    }
    return diversi;
}

// Alt and a letter that no control of the window and no menu has, in the
// first text field after something typed there: what differs from nothing
// typed (the text changed, the focus gone, a message).
QStringList ProvaLetteraLibera(const QString& nome, QWidget* finestra, QMenuBar* barra,
                               zp::test::MessaggiRegistrati& messaggi, bool& scritto)
{
    QStringList diversi;
    QWidget* campo = PrimoCampoDiTesto(finestra);
    scritto = campo != nullptr;
    if (campo == nullptr)
        return diversi;
    zp::test::utente::Clic(campo);
    QTest::keyClicks(campo, QStringLiteral("12"));
    QApplication::processEvents();
    const QString testo = TestoCampo(campo);
    const QSet<QString> usate = LettereUsate(finestra, barra);
    QString libera;
    for (QChar c : QStringLiteral("XZYWJKQHVUGBFPOLMNTDSCREIA"))
        if (!usate.contains(QString(c))) {
            libera = c;
            break;
        }
    if (libera.isEmpty())
        return {nome + QStringLiteral(": every letter has a control")};
    const int messaggi_prima = messaggi.conta();
    // (Some fields hand the focus on once full.)
    QWidget* fuoco = QApplication::focusWidget();
    const QString testo_fuoco = TestoCampo(fuoco);
    QTest::keyClick(fuoco, QKeySequence(libera)[0].key(), Qt::AltModifier);
    QApplication::processEvents();
    if (TestoCampo(campo) != testo || TestoCampo(fuoco) != testo_fuoco)
        diversi << nome + QStringLiteral(": Alt+") + libera + QStringLiteral(" typed ") + TestoCampo(fuoco);
    if (QApplication::focusWidget() != fuoco)
        diversi << nome + QStringLiteral(": Alt+") + libera + QStringLiteral(" moved the focus");
    if (messaggi.conta() != messaggi_prima)
        diversi << nome + QStringLiteral(": ") + messaggi.ultimo().testo;
    return diversi;
}

// True when the focus is outside the grid (its cell editors included).
bool FuoriDallaGriglia(const QAbstractItemView* griglia)
{
    const QWidget* fuoco = QApplication::focusWidget();
    return fuoco != nullptr && fuoco != griglia && !griglia->isAncestorOf(fuoco);
}

// True when a control of the window outside the grid takes the focus from
// the keyboard.
bool AltroControllo(QWidget* finestra, const QAbstractItemView* griglia)
{
    for (QWidget* w : finestra->findChildren<QWidget*>())
        if (w != griglia && !griglia->isAncestorOf(w) && w->isVisible() && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr)
            return true;
    return false;
}

// Each grid of the window that the keyboard reaches (and can leave for
// another control), left by Tab from its last cell and by Ctrl+Tab from its
// first: the grids the focus stayed in. `griglie` counts the grids.
QStringList ProvaGriglie(const QString& nome, QWidget* finestra, int& griglie)
{
    QStringList diversi;
    for (QAbstractItemView* griglia : finestra->findChildren<QAbstractItemView*>()) {
        if (!griglia->isVisible() || !griglia->isEnabled() || (griglia->focusPolicy() & Qt::TabFocus) == 0
            || ParteDiControllo(griglia, finestra) || !AltroControllo(finestra, griglia))
            continue;
        griglia->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (!griglia->hasFocus())
            continue;  // the window sends the focus elsewhere
        ++griglie;
        const QString chi = nome + QStringLiteral(".") + griglia->objectName();
        const std::pair<const char*, std::function<void()>> uscite[] = {
            {"Tab from the last cell",
             [] {
                 zp::test::utente::Premi(Qt::Key_End, Qt::ControlModifier);
                 zp::test::utente::Premi(Qt::Key_Tab);
             }},
            {"Ctrl+Tab from the first cell",
             [] {
                 zp::test::utente::Premi(Qt::Key_Home, Qt::ControlModifier);
                 zp::test::utente::Premi(Qt::Key_Tab, Qt::ControlModifier);
             }},
        };
        for (const auto& [modo, esci] : uscite) {
            griglia->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!griglia->hasFocus())
                break;  // the control left refused
            esci();
            if (!FuoriDallaGriglia(griglia))
                diversi << chi + QStringLiteral(": ") + QLatin1String(modo) + QStringLiteral(" stayed in");
        }
    }
    return diversi;
}

// Every window opened as the user opens it: a shared letter moves the
// focus among its controls and presses none, a letter that no control has
// types nothing, and no grid keeps the keyboard.
TEST_F(AperturaFinestre, AltLettersAndGridsInEveryWindowFollowTheKeyboardRules)
{
    QStringList diversi, condivise, scritte;
    int griglie = 0;
    ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        diversi << ProvaLettereCondivise(nome, finestra, condivise);
        bool scritto = false;
        diversi << ProvaLetteraLibera(nome, finestra, principale->Menu1(), messaggi, scritto);
        if (scritto)
            scritte << nome;
        diversi << ProvaGriglie(nome, finestra, griglie);
        messaggi.rispondi(7);
    });
    EXPECT_EQ(diversi, QStringList());
    EXPECT_GE(scritte.size(), 100) << scritte.join(u' ').toStdString();
    EXPECT_GE(griglie, 10);
    // The windows whose controls share a letter: REGPREV's "&Inserisci"
    // and "R&ichiama" among them.
    EXPECT_TRUE(condivise.contains(QStringLiteral("REGPREV Alt+I (&Inserisci, R&ichiama)")))
        << condivise.join(u'\n').toStdString();
}

// A letter that several buttons of a window share, typed where the user
// works: each press takes the focus to the next of them (round from the
// last to the first), presses none and asks nothing; Enter then presses
// the button reached. A letter that one button alone holds presses it:
// REGVISUAL's E while its preview page, where "Ri&empi campi" stands, is
// not shown.
TEST_F(AperturaFinestre, ALetterSharedByButtonsMovesTheFocusAndEnterPressesTheButtonReached)
{
    using namespace zp::test;
    const auto nome_modulo = [](QWidget* w) {
        utente::Sostituisci(w->findChild<QComboBox*>(QStringLiteral("Combo5")), QStringLiteral("Prova"));
    };
    const struct {
        const char* caso;
        const char* finestra;
        std::function<void(QWidget*)> prepara;  // as the user does, the focus left where he works
        Qt::Key lettera;
        QStringList fuochi;    // where each press takes the focus; none: the letter presses
        const char* premuto;   // the button Enter (or the letter) presses
        const char* domanda;   // what that press asks, or nullptr
    } casi[] = {
        {"REGVISUAL, page Anteprima, from \"&Mostra codici\"", "REGVISUAL",
         [&](QWidget* w) {
             nome_modulo(w);
             utente::Premi(Qt::Key_Tab);
             ClicScheda(w, QStringLiteral("Anteprima"));
             Clicca(w->findChild<QPushButton*>(QStringLiteral("Command16")));
         },
         Qt::Key_E, {"Command18", "Command15", "Command18"}, "Command18",
         "Conferma cancellazione del modulo selezionato"},
        {"REGVISUAL, page Selezione: \"&Elimina modulo\" alone", "REGVISUAL", nome_modulo, Qt::Key_E, {},
         "Command18", "Conferma cancellazione del modulo selezionato"},
        {"REGPREV, from the description", "REGPREV", [](QWidget*) {}, Qt::Key_I,
         {"command1", "Command6", "command1"}, "command1", "Non è stata inserita la descrizione"},
        {"VISSPESE, from the list", "VISSPESE",
         [](QWidget* w) { utente::Clic(w->findChild<QAbstractItemView*>(QStringLiteral("TDBGrid1"))); }, Qt::Key_O,
         {"Command1", "XPButton201", "Command1"}, "Command1", nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        ChiudiTutto();
        utente::Attiva(principale.get());
        ASSERT_TRUE(ApriRegistrata(QLatin1String(c.finestra), [&](QWidget* finestra) {
            c.prepara(finestra);
            messaggi.azzera();
            messaggi.rispondi(7);
            QList<QAbstractButton*> premuti;
            QObject contesto;
            for (QAbstractButton* p : finestra->findChildren<QAbstractButton*>())
                QObject::connect(p, &QAbstractButton::clicked, &contesto, [&premuti, p] { premuti << p; });
            auto* premuto = finestra->findChild<QAbstractButton*>(QLatin1String(c.premuto));
            ASSERT_NE(premuto, nullptr);
            for (const QString& fuoco : c.fuochi) {
                utente::Premi(c.lettera, Qt::AltModifier);
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                EXPECT_EQ(QApplication::focusWidget()->objectName(), fuoco);
                EXPECT_EQ(premuti, QList<QAbstractButton*>());
                EXPECT_FALSE(premuto->isDown());
                EXPECT_EQ(messaggi.testi(), QStringList());
            }
            if (c.fuochi.isEmpty())
                utente::Premi(c.lettera, Qt::AltModifier);
            else
                utente::Premi(Qt::Key_Return);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !premuti.isEmpty(); }, 10000));
            EXPECT_EQ(premuti, QList<QAbstractButton*>{premuto});
            EXPECT_EQ(messaggi.testi(), c.domanda != nullptr ? QStringList{QString::fromUtf8(c.domanda)} : QStringList());
        }));
        messaggi.scarta_risposte();
    }
}

// An option button takes a click anywhere in its width as the window sizes
// it, the blank right of a short caption too; the long caption of BACK2's
// tick, a label beside it, ticks and unticks it as a check box's caption
// does.
TEST_F(AperturaFinestre, OptionsAndTicksTakeAClickOnTheBlankOfTheirWidthAndOnTheirCaption)
{
    using namespace zp::test;
    const auto opzione = [](QWidget* w, const char* nome) {
        return w->findChild<QRadioButton*>(QLatin1String(nome));
    };
    const struct {
        const char* finestra;
        std::function<void(QWidget*)> prepara;  // as the user does
        const char* controllo;                  // the option or tick clicked
        bool didascalia;  // on the label that captions it, else in the blank of its width
    } casi[] = {
        {"VISFORN", [](QWidget* w) { ClicScheda(w, QStringLiteral("Contabile")); }, "Option1", false},
        {"STAPREV", [](QWidget*) {}, "Option2", false},
        {"STASTRA2", [](QWidget*) {}, "Option2", false},
        {"MAV", [](QWidget*) {}, "Option5", false},
        {"MAV", [&](QWidget* w) { Clicca(opzione(w, "option2")); }, "option7", false},
        {"MAV", [&](QWidget* w) { Clicca(opzione(w, "option4")); }, "option9", false},
        {"BACK2", [](QWidget*) {}, "Check1", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.finestra) + " " + c.controllo);
        ChiudiTutto();
        utente::Attiva(principale.get());
        ASSERT_TRUE(ApriRegistrata(QLatin1String(c.finestra), [&](QWidget* finestra) {
            c.prepara(finestra);
            auto* casella = finestra->findChild<QAbstractButton*>(QLatin1String(c.controllo));
            ASSERT_NE(casella, nullptr);
            ASSERT_TRUE(casella->isVisible() && casella->isEnabled());
            QWidget* bersaglio = casella;
            QPoint punto;
            if (c.didascalia) {
                for (QLabel* l : finestra->findChildren<QLabel*>())
                    if (l->buddy() == casella && l->isVisible())
                        bersaglio = l;
                ASSERT_NE(bersaglio, casella) << "no caption beside it";
                punto = QPoint(bersaglio->width() / 2, bersaglio->height() / 2);
            } else {
                // Right of the box and its caption, inside the control.
                punto = QPoint(casella->width() - 3, casella->height() / 2);
                ASSERT_GT(punto.x(), casella->fontMetrics().horizontalAdvance(casella->text()) + 40)
                    << "no blank right of the caption";
            }
            const bool prima = casella->isChecked();
            if (!c.didascalia)
                ASSERT_FALSE(prima) << "already chosen";
            for (const bool scelta : {!prima, prima}) {
                utente::Clic(bersaglio, punto);
                EXPECT_EQ(casella->isChecked(), scelta);
                EXPECT_EQ(QApplication::focusWidget(), casella);
                if (!c.didascalia)
                    break;  // (an option chosen stays so)
            }
        }));
    }
}

// The command buttons of the window (push and tool buttons the keyboard
// reaches) in its tab order.
QList<QAbstractButton*> PulsantiDiComando(QWidget* finestra)
{
    QList<QAbstractButton*> pulsanti;
    for (QWidget* w = finestra->nextInFocusChain(); w != nullptr && w != finestra; w = w->nextInFocusChain()) {
        auto* p = qobject_cast<QAbstractButton*>(w);
        if (p == nullptr || !finestra->isAncestorOf(p) || pulsanti.contains(p)
            || (qobject_cast<QPushButton*>(p) == nullptr && qobject_cast<QToolButton*>(p) == nullptr)
            || (p->focusPolicy() & Qt::TabFocus) == 0 || ParteDiControllo(p, finestra))
            continue;
        pulsanti << p;
    }
    return pulsanti;
}

// Every window opened as the user opens it: Enter on each of its command
// buttons, the focus on it, presses it once, until a button closes the
// window. The windows and dialogs the buttons open are closed.
TEST_F(AperturaFinestre, EnterOnAFocusedButtonPressesItInEveryWindow)
{
    QStringList diversi;
    int premuti = 0;
    ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        QPointer<QWidget> w = finestra;
        // The dialogs and menus a button opens are closed.
        QTimer guardia;
        QObject::connect(&guardia, &QTimer::timeout, [&w] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                menu->close();
                return;
            }
            QWidget* modale = QApplication::activeModalWidget();
            if (modale == nullptr || !modale->isVisible() || (!w.isNull() && modale == w->window()))
                return;
            modale->close();
            if (modale->isVisible())
                modale->hide();
        });
        guardia.start(5);
        QList<QPointer<QAbstractButton>> pulsanti;
        for (QAbstractButton* p : PulsantiDiComando(finestra))
            pulsanti << p;
        for (const QPointer<QAbstractButton>& pulsante : pulsanti) {
            if (w.isNull() || !w->isVisible())
                break;
            if (pulsante.isNull() || !pulsante->isVisible() || !pulsante->isEnabled())
                continue;
            if (auto* cornice = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                principale->AreaFinestre()->setActiveSubWindow(cornice);
            else
                zp::test::utente::Attiva(w->window());
            pulsante->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!pulsante->hasFocus())
                continue;  // the field it left refused
            int clic = 0;
            QObject contesto;
            QObject::connect(pulsante.data(), &QAbstractButton::clicked, &contesto, [&clic] { ++clic; });
            const QString chi = nome + QStringLiteral(".")
                                + (pulsante->objectName().isEmpty() ? pulsante->text() : pulsante->objectName());
            QTest::keyClick(pulsante.data(), Qt::Key_Return);
            QApplication::processEvents();
            ++premuti;
            if (clic != 1)
                diversi << chi + QStringLiteral(": pressed ") + QString::number(clic) + QStringLiteral(" times");
        }
        guardia.stop();
        messaggi.rispondi(7);
    });
    EXPECT_EQ(diversi, QStringList());
    EXPECT_GE(premuti, 167);
}

// Enter from the field that has the focus when a print window opens presses
// its "OK" where the window names it as its default button, and nothing
// where it names none.
TEST_F(AperturaFinestre, EnterPressesOKInThePrintWindowsThatNameItTheirDefault)
{
    const struct {
        const char* finestra;
        const char* pulsante;
        bool predefinito;
    } casi[] = {
        {"STAPROP", "command1", true},   {"STACATASTO", "Command1", true}, {"STAMOVCC", "command1", true},
        {"STAMOVFO", "command1", true},  {"STAMOVCA", "command1", true},   {"STAPREV", "command1", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        ChiudiTutto();
        zp::test::utente::Attiva(principale.get());
        int clic = -1;
        QString fuoco;
        EXPECT_TRUE(ApriRegistrata(QLatin1String(c.finestra), [&](QWidget* finestra) {
            QPointer<QWidget> w = finestra;
            // The report's dialogs and preview are closed.
            QTimer guardia;
            QObject::connect(&guardia, &QTimer::timeout, [&w] {
                QWidget* modale = QApplication::activeModalWidget();
                if (modale == nullptr || !modale->isVisible() || (!w.isNull() && modale == w->window()))
                    return;
                modale->close();
                if (modale->isVisible())
                    modale->hide();
            });
            guardia.start(5);
            zp::test::utente::Attiva(finestra->window());
            auto* ok = finestra->findChild<QAbstractButton*>(QLatin1String(c.pulsante));
            ASSERT_NE(ok, nullptr);
            QWidget* campo = QApplication::focusWidget();
            ASSERT_NE(campo, nullptr);
            ASSERT_NE(campo, ok);
            fuoco = campo->objectName();
            clic = 0;
            QObject contesto;
            QObject::connect(ok, &QAbstractButton::clicked, &contesto, [&clic] { ++clic; });
            zp::test::utente::Premi(Qt::Key_Return);
            QApplication::processEvents();
            guardia.stop();
        }));
        EXPECT_EQ(clic, c.predefinito ? 1 : 0) << "Enter in " << fuoco.toStdString();
        messaggi.azzera();
    }
}

// "Nuovo condominio" of a supercondominium: the buildings typed into their
// grid, Tab goes on from the last cell to the next control of the window,
// and Ctrl+Tab and Ctrl+PgDn turn from the grid to "Gestione".
TEST_F(AperturaFinestre, TheBuildingsGridOfANewCondominiumKeepsNoKey)
{
    using namespace zp::test::utente;
    bool vista = false;
    const auto prova = [&](QWidget* finestra) {
        vista = true;
        Attiva(finestra->window());
        auto* schede = finestra->findChild<QTabWidget*>(QStringLiteral("TabPro1"));
        auto* griglia = finestra->findChild<QTableWidget*>(QStringLiteral("TDBGrid1"));
        auto* super = finestra->findChild<QAbstractButton*>(QStringLiteral("Option2"));
        auto* edifici = finestra->findChild<QLineEdit*>(QStringLiteral("text10"));
        auto* gestione = finestra->findChild<QLineEdit*>(QStringLiteral("text500"));
        ASSERT_TRUE(schede && griglia && super && edifici && gestione);
        Clic(super);
        Clic(edifici);
        Digita(QStringLiteral("2"));
        Premi(Qt::Key_Tab);
        Premi(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), edifici);
        // Ctrl+Tab from a field of the first page turns to the buildings.
        Premi(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(schede->currentWidget(), griglia->parentWidget());
        ASSERT_EQ(QApplication::focusWidget(), griglia);
        griglia->setCurrentCell(0, 1);
        for (const char* testo : {"Scala A", "10", "Scala B", "12"}) {
            for (QChar c : QString::fromUtf8(testo))
                Digita(QString(c));  // (the first key opens the cell's edit)
            Premi(Qt::Key_Tab);
        }
        EXPECT_TRUE(FuoriDallaGriglia(griglia));
        EXPECT_EQ(schede->currentWidget(), griglia->parentWidget());
        EXPECT_EQ(griglia->item(1, 1)->text(), QStringLiteral("Scala B"));
        EXPECT_EQ(griglia->item(1, 2)->text(), QStringLiteral("12"));
        // Back into the grid, then on to "Gestione" from any cell.
        for (const auto& [tasto, modificatori] :
             {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier)},
              std::pair{Qt::Key_PageDown, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
            schede->setCurrentWidget(griglia->parentWidget());
            Clic(griglia->viewport(), griglia->visualRect(griglia->model()->index(0, 2)).center());
            ASSERT_FALSE(FuoriDallaGriglia(griglia));
            Premi(tasto, modificatori);
            EXPECT_EQ(schede->tabText(schede->currentIndex()), QStringLiteral("Gestione"));
            EXPECT_EQ(QApplication::focusWidget(), gestione);
        }
        EXPECT_EQ(griglia->item(0, 1)->text(), QStringLiteral("Scala A"));
        EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        messaggi.rispondi(7);
    };
    EXPECT_TRUE(ApriRegistrata(QStringLiteral("APRICONDO"), prova));
    EXPECT_TRUE(vista);
}

// The windows of tabs open, by their command, on the first control of
// their first page (never on the tab strip): what the user types first
// lands there, and Tab takes each value on to the next field of the form.
TEST_F(AperturaFinestre, AWindowOfTabsOpensOnItsFirstControlAndTabGoesDownTheForm)
{
    struct Voce {
        const char* campo;     // the control that has the focus
        const char* digitato;  // typed there, then Tab
        const char* atteso;    // what the control then shows
    };
    const struct {
        const char* finestra;  // opened by its command
        std::vector<Voce> voci;
    } casi[] = {
        {"APRICONDO",
         {{"Text1", "Condominio Verdi", "Condominio Verdi"},
          {"Text2", "Via Roma 12", "Via Roma 12"},
          {"text3", "Bergamo", "Bergamo"},
          {"Text4", "BG", "BG"},
          {"Text5", "24121", "24121"},
          {"Text6", "12345678903", "12345678903"},
          {"text300", "12345678", "12345678"},
          {"Option1", "", ""},
          {"text10", "12", "12"}}},
        {"REGPROP",
         {{"Text1", "Rossi Mario", "Rossi Mario"},
          {"Text2", "Via Verdi 3", "Via Verdi 3"},
          {"text3", "Brescia", "Brescia"},
          {"Text4", "BS", "BS"},
          {"Text5", "25121", "25121"},
          {"Text6", "RSSMRA70A01B157X", "RSSMRA70A01B157X"},
          {"text7", "030123456", "030123456"},
          {"Text8", "030654321", "030654321"},
          {"text9", "rossi@esempio.it", "rossi@esempio.it"}}},
        // The description shown is kept, what is typed goes on after it.
        {"VARGES",
         {{"text600", " bis", "Gestione 2025 bis"},
          {"Text1", "01022025", "01/02/2025"},
          {"Text2", "31122025", "31/12/2025"},
          {"text3", "150", "150,00"}}},
        // "Comunicazione ordinaria" first, then the agent's data.
        {"CU2015",
         {{"Option10", "", ""},
          {"Text1", "12345678903", "12345678903"},
          {"text3", "Condominio Verdi", "Condominio Verdi"},
          {"text500", "Rossi", "Rossi"},
          {"Text501", "Mario", "Mario"},
          {"Text4", "Bergamo", "Bergamo"}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        ChiudiTutto();
        zp::test::utente::Attiva(principale.get());
        bool vista = false;
        const auto prova = [&](QWidget* finestra) {
            vista = true;
            zp::test::utente::Attiva(finestra->window());
            QStringList percorso, attesi;
            for (const Voce& v : c.voci) {
                QWidget* fuoco = QApplication::focusWidget();
                percorso << (fuoco != nullptr ? fuoco->objectName() : QString());
                attesi << QLatin1String(v.campo);
                zp::test::utente::Digita(QString::fromUtf8(v.digitato));
                zp::test::utente::Premi(Qt::Key_Tab);
            }
            EXPECT_EQ(percorso, attesi);
            for (const Voce& v : c.voci) {
                auto* campo = finestra->findChild<QWidget*>(QLatin1String(v.campo));
                ASSERT_NE(campo, nullptr) << v.campo;
                if (qobject_cast<QAbstractButton*>(campo) == nullptr)
                    EXPECT_EQ(TestoCampo(campo), QString::fromUtf8(v.atteso)) << v.campo;
            }
            EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
        };
        EXPECT_TRUE(ApriRegistrata(QLatin1String(c.finestra), prova));
        EXPECT_TRUE(vista);
        ChiudiTutto();
        messaggi.azzera();
    }
}

// The controls of the window that take the focus from the keyboard
// (visible, enabled, reached by Tab), in its tab order.
QList<QPointer<QWidget>> ControlliDaTastiera(QWidget* finestra)
{
    QList<QPointer<QWidget>> controlli;
    for (QWidget* w = finestra->nextInFocusChain(); w != nullptr && w != finestra; w = w->nextInFocusChain()) {
        if (!finestra->isAncestorOf(w) || !w->isVisible() || !w->isEnabled()
            || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() != nullptr
            || controlli.contains(w))
            continue;
        controlli << w;
    }
    return controlli;
}

QString NomeControllo(const QWidget* controllo)
{
    if (controllo == nullptr)
        return QStringLiteral("(none)");
    if (!controllo->objectName().isEmpty())
        return controllo->objectName();
    return QString::fromLatin1(controllo->metaObject()->className());
}

// --- Tab through a window, and what leaving a field does ---------------------------------------------

// True when the control placed at `b` stands before the one at `a` as the
// window is read: wholly above it, or beside it wholly on its left.
bool PrimaNelDisegno(const QRect& b, const QRect& a)
{
    return b.bottom() < a.top() || (b.top() <= a.bottom() && a.top() <= b.bottom() && b.right() < a.left());
}

// A number field the user types into, which takes a comma.
zp::CampoNumero* CampoDaGiudicare(QWidget* w)
{
    auto* campo = qobject_cast<zp::CampoNumero*>(w);
    if (campo == nullptr || campo->isReadOnly() || !campo->isEnabled())
        return nullptr;
    QString prova = QStringLiteral("1,2");
    int posto = 0;
    return campo->validator() != nullptr && campo->validator()->validate(prova, posto) != QValidator::Invalid
               ? campo
               : nullptr;
}

// The focus moved by Tab (Shift+Tab) through the window from where it is,
// round to it again. Where the focus stops in a number field, a text no
// number is typed and the field left the same way: its message is told and
// the focus stays; then its text is typed back and the walk goes on. Where
// it stops in a date field, leaving it is heard, once. The controls the
// focus stopped at, in order; what differs from that rule in `diversi`.
QList<QPointer<QWidget>> Giro(const QString& nome, QWidget* finestra, bool avanti, zp::test::MessaggiRegistrati& messaggi,
                              QStringList& diversi, int& campi)
{
    QList<QPointer<QWidget>> percorso;
    QPointer<QWidget> w = finestra;
    const Qt::Key tasto = avanti ? Qt::Key_Tab : Qt::Key_Backtab;
    const QString verso = avanti ? QStringLiteral(" Tab") : QStringLiteral(" Shift+Tab");
    QWidget* partenza = QApplication::focusWidget();
    for (int passo = 0; passo < 400; ++passo) {
        QWidget* fuoco = QApplication::focusWidget();
        if (w.isNull() || !w->isVisible() || fuoco == nullptr || !finestra->isAncestorOf(fuoco))
            break;
        if (passo > 0 && fuoco == partenza)
            return percorso;
        percorso << fuoco;
        const QString chi = nome + QStringLiteral(".") + NomeControllo(fuoco);
        if (zp::CampoNumero* campo = CampoDaGiudicare(fuoco)) {
            const QString testo = campo->text();
            zp::test::utente::Premi(Qt::Key_A, Qt::ControlModifier);
            zp::test::utente::Digita(QStringLiteral("1,2,3"));
            const qsizetype prima = messaggi.testi().size();
            zp::test::utente::Premi(tasto);
            ++campi;
            if (w.isNull())
                break;
            if (!messaggi.testi().mid(prima).contains(QStringLiteral("Il numero inserito non è valido"))
                || QApplication::focusWidget() != campo)
                diversi << chi + verso + QStringLiteral(": \"1,2,3\" left unjudged");
            campo->setFocus(Qt::OtherFocusReason);
            zp::test::utente::Premi(Qt::Key_A, Qt::ControlModifier);
            zp::test::utente::Premi(Qt::Key_Delete);
            zp::test::utente::Digita(testo);
        }
        std::unique_ptr<QSignalSpy> uscite;
        if (auto* data = qobject_cast<zp::CampoData*>(fuoco))
            uscite = std::make_unique<QSignalSpy>(data, &zp::CampoData::uscito);
        zp::test::utente::Premi(tasto);
        if (uscite) {
            QWidget* dopo = QApplication::focusWidget();
            if (dopo != nullptr && dopo != fuoco && finestra->isAncestorOf(dopo)) {
                ++campi;
                if (uscite->count() != 1)
                    diversi << chi + verso + QStringLiteral(": left ") + QString::number(uscite->count()) + " times";
            }
        }
        if (QApplication::focusWidget() == fuoco)
            break;  // a leaving kept the focus (a field the window wants filled)
    }
    return {};
}

// True when `a` and `b` are check boxes of one group in columns, which
// Tab takes in their numbering, not as the window reads.
bool CaselleInColonneInsieme(const QWidget* a, const QWidget* b)
{
    if (a->parentWidget() == nullptr || a->parentWidget() != b->parentWidget())
        return false;
    for (const QList<QWidget*>& gruppo : zp::CaselleInColonne(a->parentWidget()))
        if (gruppo.contains(const_cast<QWidget*>(a)) && gruppo.contains(const_cast<QWidget*>(b)))
            return true;
    return false;
}

// Every registered window opens on the first control of its tab order,
// Tab goes through its controls as the window shows them (top to bottom,
// side by side left to right) round to the first, Shift+Tab the other
// way; every number and date field left by Tab or Shift+Tab, round from the
// last control to the first too, is judged as it is left.
TEST_F(AperturaFinestre, TabGoesThroughEveryWindowAsItIsLaidOutAndEveryMoveOutOfAFieldIsItsLeaving)
{
    QStringList diversi, girate;
    int campi = 0;
    ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        // A window that asks on closing whether to keep what was typed: no.
        const std::shared_ptr<void> chiusura(nullptr, [&](void*) { messaggi.rispondi(7); });
        zp::test::utente::Attiva(finestra->window());
        QPointer<QWidget> w = finestra;
        QWidget* primo = QApplication::focusWidget();
        if (primo == nullptr || !finestra->isAncestorOf(primo))
            return;
        const QList<QPointer<QWidget>> avanti = Giro(nome, finestra, true, messaggi, diversi, campi);
        if (w.isNull() || !w->isVisible() || avanti.size() < 2)
            return;
        girate << nome;
        // The windows whose controls go in the order they are listed.
        if (nome == QLatin1String("REGPREV") || nome == QLatin1String("IMP4"))
            return;
        const auto posto = [finestra](const QWidget* c) { return QRect(c->mapTo(finestra, QPoint(0, 0)), c->size()); };
        for (qsizetype i = 0; i < avanti.size(); ++i) {
            if (avanti[i].isNull())
                continue;
            // The first control comes before every other of its container;
            // each next one of the same container does not come before it.
            for (qsizetype j = i == 0 ? 1 : i + 1; j < (i == 0 ? avanti.size() : std::min(i + 2, avanti.size())); ++j)
                if (!avanti[j].isNull() && avanti[j]->parentWidget() == avanti[i]->parentWidget()
                    && PrimaNelDisegno(posto(avanti[j]), posto(avanti[i]))
                    && !CaselleInColonneInsieme(avanti[i], avanti[j]))
                    diversi << nome + QStringLiteral(": Tab from ") + NomeControllo(avanti[i]) + QStringLiteral(" to ")
                                   + NomeControllo(avanti[j]) + (i == 0 ? QStringLiteral(", the first") : QString());
        }
        // Shift+Tab: each previous control of the same container does not
        // come after it.
        const QList<QPointer<QWidget>> indietro = Giro(nome, finestra, false, messaggi, diversi, campi);
        for (qsizetype i = 1; i + 1 < indietro.size(); ++i)
            if (!indietro[i].isNull() && !indietro[i + 1].isNull()
                && indietro[i]->parentWidget() == indietro[i + 1]->parentWidget()
                && PrimaNelDisegno(posto(indietro[i]), posto(indietro[i + 1]))
                && !CaselleInColonneInsieme(indietro[i], indietro[i + 1]))
                diversi << nome + QStringLiteral(": Shift+Tab from ") + NomeControllo(indietro[i])
                               + QStringLiteral(" to ") + NomeControllo(indietro[i + 1]);
    });
    EXPECT_EQ(diversi, QStringList());
    for (const char* nome : {"STAMOVCA", "REGPAG2", "REGINCT", "REGINC2T", "REGPAG", "APRICONDO"})
        EXPECT_TRUE(girate.contains(QLatin1String(nome))) << nome;
    EXPECT_GE(girate.size(), 100) << girate.size();
    EXPECT_GE(campi, 100) << campi;
}

// The windows of check boxes in a grid: Tab takes the boxes as the window
// numbers them, down each column and then the next where they stand in
// columns (STAPROP, STAPREV2), across where they are numbered across; from
// the first box on, each row's chain of controls.
TEST_F(AperturaFinestre, TabTakesTheCheckBoxesOfAGridInTheirNumbering)
{
    struct Catena {
        const char* finestra;
        std::vector<const char*> controlli;
    };
    const Catena catene[] = {
        {"STAPROP", {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8", "Check9",
                     "Check10", "check11", "command1", "Command2"}},
        {"STAPREV2", {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8", "Check9",
                      "Check10", "Check11", "command1", "Command2"}},
        {"STASTRA", {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8", "Check9",
                     "Check10", "Check11", "command1", "Command2"}},
        {"STAFORN", {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8", "Check9",
                     "Check10", "check11", "command1", "Command2"}},
        {"SOLL", {"Check1", "check2", "Check3", "Check9", "text9"}},
    };
    for (const Catena& catena : catene) {
        const QString nome = QString::fromLatin1(catena.finestra);
        SCOPED_TRACE(catena.finestra);
        ChiudiTutto();
        zp::test::utente::Attiva(principale.get());
        QStringList percorso;
        ASSERT_TRUE(ApriRegistrata(nome, [&](QWidget*) {
            // Tab up to the first box, then along the chain.
            for (int i = 0; i < 60 && QApplication::focusWidget() != nullptr
                            && QApplication::focusWidget()->objectName() != QLatin1String(catena.controlli.front());
                 ++i)
                zp::test::utente::Premi(Qt::Key_Tab);
            for (std::size_t i = 0; i < catena.controlli.size() && QApplication::focusWidget() != nullptr; ++i) {
                percorso << QApplication::focusWidget()->objectName();
                zp::test::utente::Premi(Qt::Key_Tab);
            }
        }));
        QStringList attesa;
        for (const char* controllo : catena.controlli)
            attesa << QString::fromLatin1(controllo);
        EXPECT_EQ(percorso, attesa);
        ChiudiTutto();
        messaggi.scarta_risposte();
        messaggi.azzera();
    }
}

// --- Every control within the keyboard's reach ------------------------------------------------------

// True when `w` is one of Qt's parts of a control (a combo box's or a spin
// box's line, a grid's cell editor, a scroll bar), not a control of its own.
bool ParteDiUnControllo(const QWidget* w, const QWidget* finestra)
{
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != finestra; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// True when the user types into `w` or chooses from it: a line, a text box,
// a list, a drop-down list, a spin box, a grid, a check box, an option
// button (of a group, the one chosen, or any when none is); shown, enabled,
// taking the focus.
bool PrendeInput(const QWidget* w, const QWidget* finestra)
{
    if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus || ParteDiUnControllo(w, finestra)
        || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (auto* riga = qobject_cast<const QLineEdit*>(w))
        return !riga->isReadOnly();
    if (auto* testo = qobject_cast<const QTextEdit*>(w))
        return !testo->isReadOnly();
    if (auto* testo = qobject_cast<const QPlainTextEdit*>(w))
        return !testo->isReadOnly();
    if (auto* opzione = qobject_cast<const QRadioButton*>(w)) {
        if (opzione->isChecked())
            return true;
        const QList<QAbstractButton*> gruppo = zp::GruppoOpzioni(opzione);
        return std::none_of(gruppo.begin(), gruppo.end(), [](const QAbstractButton* altra) {
            return altra->isChecked() && altra->isVisible() && altra->isEnabled();
        });
    }
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QCheckBox*>(w);
}

// True when the focus widget `fuoco` stands for the control `c`.
bool FuocoSu(const QWidget* fuoco, const QWidget* c)
{
    return fuoco != nullptr && (fuoco == c || c->isAncestorOf(fuoco) || fuoco->focusProxy() == c);
}

// The grid (a list, a table) that has the focus, in itself or in the
// editor of one of its cells; nullptr when none has it.
const QAbstractItemView* GrigliaDelFuoco(const QWidget* fuoco)
{
    for (const QWidget* w = fuoco; w != nullptr; w = w->parentWidget()) {
        if (auto* vista = qobject_cast<const QAbstractItemView*>(w))
            return vista;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The focus moved by Tab (Shift+Tab) from where it is, round to it again
// (through the cells of a grid too): the controls it stopped at; empty when
// it did not come round (a field kept the focus, a grid kept it).
QList<QPointer<QWidget>> GiroCompleto(QWidget* finestra, bool avanti)
{
    QList<QPointer<QWidget>> percorso;
    QPointer<QWidget> w = finestra;
    QPointer<QWidget> partenza = QApplication::focusWidget();
    QWidget* prima = nullptr;
    for (int passo = 0; passo < 1500; ++passo) {
        QWidget* fuoco = QApplication::focusWidget();
        if (w.isNull() || !w->isVisible() || fuoco == nullptr || !finestra->isAncestorOf(fuoco))
            return {};
        if (passo > 0 && fuoco == partenza)
            return percorso;
        if (passo > 0 && fuoco == prima && GrigliaDelFuoco(fuoco) == nullptr)
            return {};  // a leaving kept the focus
        percorso << fuoco;
        prima = fuoco;
        zp::test::utente::Premi(avanti ? Qt::Key_Tab : Qt::Key_Backtab);
        // An open list of a grid's cell: Tab goes on from it.
        if (QWidget* aperto = QApplication::activePopupWidget())
            QTest::keyClick(aperto, Qt::Key_Escape);
    }
    return {};
}

// The controls of the window that take input and the Tab (Shift+Tab) round
// from the first control does not reach: "window.control Tab".
QStringList NonRaggiunti(const QString& nome, QWidget* finestra, bool avanti, bool& girata)
{
    QStringList mancanti;
    const QList<QPointer<QWidget>> percorso = GiroCompleto(finestra, avanti);
    girata = !percorso.isEmpty();
    if (!girata)
        return mancanti;
    for (QWidget* c : finestra->findChildren<QWidget*>()) {
        if (!PrendeInput(c, finestra))
            continue;
        const bool raggiunto = std::any_of(percorso.begin(), percorso.end(),
                                           [c](const QPointer<QWidget>& f) { return FuocoSu(f.data(), c); });
        if (!raggiunto)
            mancanti << nome + QStringLiteral(".") + NomeControllo(c) + (avanti ? QStringLiteral(" Tab")
                                                                                  : QStringLiteral(" Shift+Tab"));
    }
    return mancanti;
}

// The text boxes of several lines of the window (on every page of its
// tabs) that the user types into, each clicked, something typed and Tab
// pressed: those Tab did not leave, or that took a character from it. The
// word processor's page keeps Tab as a character. `caselle` names the boxes
// tried.
QStringList CaselleCheTengonoTab(const QString& nome, QWidget* finestra, QStringList& caselle)
{
    const std::vector<std::pair<QTabWidget*, int>> pagine = PagineDelleSchede(finestra);
    QStringList diversi;
    QSet<QWidget*> visti;
    for (const auto& [schede, pagina] : pagine) {
        if (schede != nullptr) {
            if (!schede->isVisible() || !schede->isTabEnabled(pagina))
                continue;
            schede->setCurrentIndex(pagina);
            QApplication::processEvents();
        }
        for (QAbstractScrollArea* area : finestra->findChildren<QAbstractScrollArea*>()) {
            auto* ricco = qobject_cast<QTextEdit*>(area);
            auto* semplice = qobject_cast<QPlainTextEdit*>(area);
            if ((ricco == nullptr && semplice == nullptr) || !PrendeInput(area, finestra) || visti.contains(area))
                continue;
            visti.insert(area);
            const bool pagina_testo = nome == QLatin1String("ZPWRITE");
            const QString chi = nome + QStringLiteral(".") + NomeControllo(area);
            caselle << chi;
            const auto testo = [&] { return ricco != nullptr ? ricco->toPlainText() : semplice->toPlainText(); };
            zp::test::utente::Clic(area->viewport());
            if (QApplication::focusWidget() != area)
                area->setFocus(Qt::MouseFocusReason);
            zp::test::utente::Premi(Qt::Key_End, Qt::ControlModifier);
            zp::test::utente::Digita(QStringLiteral("x"));
            const QString prima = testo();
            zp::test::utente::Premi(Qt::Key_Tab);
            if (QPointer<QWidget>(finestra).isNull())
                return diversi;
            const bool lasciata = QApplication::focusWidget() != area;
            if (pagina_testo) {
                if (lasciata || testo() != prima + QStringLiteral("\t"))
                    diversi << chi + QStringLiteral(": the page gave up Tab as a character");
            } else if (!lasciata || testo() != prima) {
                diversi << chi + QStringLiteral(": Tab kept in the text box");
            }
        }
    }
    return diversi;
}

// Every registered window: each control the user types into or chooses
// from (lines, text boxes, lists, grids, check boxes, option buttons,
// spin boxes) is reached by Tab and by Shift+Tab round from the first
// control; every text box of several lines is left by Tab, and only the
// word processor's page takes Tab as a character.
TEST_F(AperturaFinestre, EveryControlThatTakesInputIsReachedByTabAndEveryTextBoxIsLeftByIt)
{
    QStringList mancanti, girate, tengono, caselle;
    ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        const std::shared_ptr<void> chiusura(nullptr, [&](void*) { messaggi.rispondi(7); });
        zp::test::utente::Attiva(finestra->window());
        QPointer<QWidget> w = finestra;
        QWidget* primo = QApplication::focusWidget();
        if (primo == nullptr || !finestra->isAncestorOf(primo))
            return;
        bool avanti = false, indietro = false;
        mancanti << NonRaggiunti(nome, finestra, true, avanti);
        if (w.isNull() || !w->isVisible())
            return;
        // (Leaving the old password gives the focus to the new one, whichever
        // way it is left.)
        if (avanti && QApplication::focusWidget() == primo && nome != QLatin1String("PASSW"))
            mancanti << NonRaggiunti(nome, finestra, false, indietro);
        if (avanti && indietro)
            girate << nome;
        if (w.isNull() || !w->isVisible())
            return;
        tengono << CaselleCheTengonoTab(nome, finestra, caselle);
    });
    EXPECT_EQ(mancanti, QStringList());
    EXPECT_EQ(tengono, QStringList());
    for (const char* nome : {"REGMOD2", "VISMOVCC", "VISMOVFO", "REGEDIF", "ANNSPE", "SOLL", "REGVISUAL"})
        EXPECT_TRUE(girate.contains(QLatin1String(nome))) << nome;
    EXPECT_GE(girate.size(), 100) << girate.size();
    for (const char* casella : {"SOLL.TextBox1", "BOLL7.TextBox1", "AGENDA.RichTextBox1", "POSTA1.", "LETTERE.", "ZPWRITE"})
        EXPECT_TRUE(std::any_of(caselle.begin(), caselle.end(),
                                [casella](const QString& c) { return c.startsWith(QLatin1String(casella)); }))
            << casella << " " << caselle.join(u' ').toStdString();
}

// --- Every page of a window of tabs within the keyboard's reach ------------------------------------

// The first tab widget of several pages that the window shows (the
// outermost), or nullptr.
QTabWidget* SchedeMostrate(QWidget* finestra)
{
    for (QTabWidget* schede : finestra->findChildren<QTabWidget*>())
        if (schede->isVisible() && schede->count() > 1)
            return schede;
    return nullptr;
}

// The page after (before) the current one that the user can turn to,
// round from the last to the first.
int PaginaVicina(const QTabWidget* schede, bool avanti)
{
    const int n = schede->count();
    int pagina = schede->currentIndex();
    for (int i = 1; i < n; ++i) {
        pagina = (pagina + (avanti ? 1 : n - 1)) % n;
        if (schede->isTabEnabled(pagina))
            return pagina;
    }
    return schede->currentIndex();
}

// The ways the keyboard turns a page of tabs.
enum class ModoPagina { CtrlTab, CtrlPgDn, Freccia };

// The window of tabs walked through from the keyboard alone, one page
// after the other, turned `come`: on each page Tab goes round from where
// the focus is and must reach the strip of tabs and every control of the
// page the user types into or chooses from; then the page is turned from a
// control of it (Ctrl+Tab from the last the round reached, Ctrl+PgDn from
// the one the page opened on) or from the strip (Tab to it, then Right,
// which stops at the last tab as the system's strip does).
// What differs: "window, way, page: what".
QStringList ProvaPagine(const QString& nome, QWidget* finestra, QTabWidget* schede, ModoPagina come)
{
    QStringList diversi;
    const QPointer<QWidget> w = finestra;
    const QString modo = come == ModoPagina::CtrlTab    ? QStringLiteral("Ctrl+Tab")
                         : come == ModoPagina::CtrlPgDn ? QStringLiteral("Ctrl+PgDn")
                                                  : QStringLiteral("Tab to the strip, Right");
    const int pagine = schede->count();
    for (int passo = 0; passo < pagine; ++passo) {
        if (w.isNull() || !w->isVisible())
            return diversi << nome + QStringLiteral(": closed");
        const int pagina = schede->currentIndex();
        const QString chi = nome + QStringLiteral(", ") + modo + QStringLiteral(", \"")
                            + schede->tabText(pagina) + QStringLiteral("\": ");
        const QList<QPointer<QWidget>> giro = GiroCompleto(finestra, true);
        if (giro.isEmpty()) {
            diversi << chi + QStringLiteral("Tab does not come round");
            return diversi;
        }
        const auto raggiunto = [&giro](const QWidget* c) {
            return std::any_of(giro.begin(), giro.end(), [c](const QPointer<QWidget>& f) { return FuocoSu(f, c); });
        };
        if (!raggiunto(schede->tabBar()))
            diversi << chi + QStringLiteral("the strip of tabs is not reached");
        for (QWidget* c : schede->currentWidget()->findChildren<QWidget*>())
            if (PrendeInput(c, finestra) && !raggiunto(c))
                diversi << chi + NomeControllo(c) + QStringLiteral(" is not reached");
        // Where the page is turned from.
        qsizetype da = -1;
        for (qsizetype i = 0; i < giro.size(); ++i) {
            const bool strip = FuocoSu(giro[i], schede->tabBar());
            const bool pagina_mostrata = !giro[i].isNull() && schede->currentWidget()->isAncestorOf(giro[i]);
            if ((come == ModoPagina::Freccia && strip) || (come == ModoPagina::CtrlPgDn && pagina_mostrata && da < 0)
                || (come == ModoPagina::CtrlTab && pagina_mostrata))
                da = come == ModoPagina::Freccia && da >= 0 ? da : i;
        }
        const bool dalla_striscia = da < 0 || come == ModoPagina::Freccia;
        if (da < 0) {
            // A page with no control: turned from the strip.
            for (qsizetype i = 0; i < giro.size() && da < 0; ++i)
                if (FuocoSu(giro[i], schede->tabBar()))
                    da = i;
            if (da < 0)
                return diversi << chi + QStringLiteral("nowhere to turn the page from");
        }
        for (qsizetype i = 0; i < da; ++i)
            zp::test::utente::Premi(Qt::Key_Tab);
        // (A grid's cells may take the Tabs differently the second time:
        // any control of the page will do.)
        QWidget* partenza = QApplication::focusWidget();
        if (w.isNull() || partenza == nullptr
            || (dalla_striscia ? partenza != schede->tabBar() : !schede->currentWidget()->isAncestorOf(partenza)))
            return diversi << chi + QStringLiteral("Tab does not go the same way twice");
        // The arrows stop at the last tab, as the system's strip does;
        // Ctrl+Tab and Ctrl+PgDn go round to the first.
        int attesa = PaginaVicina(schede, true);
        if (come == ModoPagina::Freccia && attesa < schede->currentIndex())
            attesa = schede->currentIndex();
        switch (come) {
        case ModoPagina::CtrlTab:
            zp::test::utente::Premi(Qt::Key_Tab, Qt::ControlModifier);
            break;
        case ModoPagina::CtrlPgDn:
            zp::test::utente::Premi(Qt::Key_PageDown, Qt::ControlModifier);
            break;
        case ModoPagina::Freccia:
            zp::test::utente::Premi(Qt::Key_Right);
            break;
        }
        if (w.isNull())
            return diversi << chi + QStringLiteral("closed");
        if (schede->currentIndex() != attesa)
            return diversi << chi + QStringLiteral("turned to \"%1\" instead of \"%2\" from %3")
                                        .arg(schede->tabText(schede->currentIndex()), schede->tabText(attesa),
                                             NomeControllo(partenza));
        QWidget* fuoco = QApplication::focusWidget();
        const bool dove = fuoco != nullptr
                          && (come == ModoPagina::Freccia ? fuoco == schede->tabBar()
                                                    : schede->currentWidget()->isAncestorOf(fuoco)
                                                          || fuoco == schede->tabBar());
        if (!dove)
            return diversi << chi + QStringLiteral("the focus went to ") + NomeControllo(fuoco);
        if (attesa == pagina)
            break;  // the arrows at the last tab
    }
    return diversi;
}

// Every window with a tab control: each page is turned from the keyboard,
// by Ctrl+Tab and Ctrl+PgDn from a control of the page, and by the arrows
// on the strip of tabs, which Tab reaches; every control of every page is
// reached by Tab once its page shows; Ctrl+Shift+Tab and Ctrl+PgUp turn
// back, from the first page round to the last.
TEST_F(AperturaFinestre, EveryPageOfEveryWindowOfTabsIsWithinTheKeyboardsReach)
{
    QStringList diversi, provate;
    ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        const std::shared_ptr<void> chiusura(nullptr, [&](void*) { messaggi.rispondi(7); });
        zp::test::utente::Attiva(finestra->window());
        QTabWidget* schede = SchedeMostrate(finestra);
        QWidget* primo = QApplication::focusWidget();
        if (schede == nullptr || primo == nullptr || !finestra->isAncestorOf(primo))
            return;
        if (PaginaVicina(schede, true) == schede->currentIndex())
            return;  // one page only the user can see
        provate << nome;
        const QPointer<QTabWidget> s = schede;
        for (ModoPagina come : {ModoPagina::CtrlTab, ModoPagina::CtrlPgDn, ModoPagina::Freccia}) {
            diversi << ProvaPagine(nome, finestra, schede, come);
            if (s.isNull() || !s->isVisible())
                return;
        }
        for (const auto& [tasto, modificatori, testo] :
             {std::tuple{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier),
                         "Ctrl+Shift+Tab"},
              std::tuple{Qt::Key_PageUp, Qt::KeyboardModifiers(Qt::ControlModifier), "Ctrl+PgUp"}}) {
            if (s.isNull() || !s->isVisible())
                return;
            const int attesa = PaginaVicina(schede, false);
            zp::test::utente::Premi(tasto, modificatori);
            if (!s.isNull() && schede->currentIndex() != attesa)
                diversi << nome + QStringLiteral(": ") + QLatin1String(testo) + QStringLiteral(" turned to \"")
                               + schede->tabText(schede->currentIndex()) + QStringLiteral("\"");
        }
    });
    EXPECT_EQ(diversi, QStringList());
    for (const char* nome : {"REGFORN", "VARFORN", "VISFORN", "APRICONDO", "CU2015"})
        EXPECT_TRUE(provate.contains(QLatin1String(nome))) << nome << " " << provate.join(u' ').toStdString();
}

// The controls of the window Tab goes through from the one that has the
// focus, round to it.
QStringList PercorsoTab(QWidget* finestra)
{
    QStringList percorso;
    QWidget* partenza = QApplication::focusWidget();
    for (int passo = 0; passo < 100; ++passo) {
        QWidget* fuoco = QApplication::focusWidget();
        if (fuoco == nullptr || !finestra->isAncestorOf(fuoco) || (passo > 0 && fuoco == partenza))
            break;
        percorso << NomeControllo(fuoco);
        zp::test::utente::Premi(Qt::Key_Tab);
    }
    return percorso;
}

// The views of an account's and of a fund's movements open on their list:
// the first letter typed chooses from it.
TEST_F(AperturaFinestre, TheMovementViewsOpenOnTheirListAndTheFirstLetterChooses)
{
    for (const char* nome : {"VISMOVCC", "VISMOVFO"}) {
        SCOPED_TRACE(nome);
        ChiudiTutto();
        zp::test::utente::Attiva(principale.get());
        bool vista = false;
        ApriRegistrata(QLatin1String(nome), [&](QWidget* finestra) {
            vista = true;
            auto* lista = finestra->findChild<QComboBox*>(QStringLiteral("Combo1"));
            ASSERT_NE(lista, nullptr);
            EXPECT_EQ(NomeControllo(QApplication::focusWidget()), QStringLiteral("Combo1"));
            EXPECT_EQ(finestra->focusWidget(), lista);
            if (lista->count() == 0)
                return;
            const QString prima = lista->itemText(0);
            zp::test::utente::Attiva(finestra->window());
            zp::test::utente::Digita(prima.left(1));
            EXPECT_EQ(lista->currentText(), prima);
        });
        EXPECT_TRUE(vista);
        ChiudiTutto();
        messaggi.azzera();
    }
}

// A window built on another has its own controls where the window shows
// them, not after the buttons of the window it is built on; and opens on
// its first control. The change of a commitment lists its state after the
// buttons of the new one: Tab takes them there, the closing date too once
// "Chiuso" is chosen.
TEST_F(AperturaFinestre, TheWindowsBuiltOnAnotherGoThroughTheirControlsAsTheyStand)
{
    const struct {
        const char* finestra;
        QStringList percorso;
        std::function<void(QWidget*)> prima = nullptr;  // what the user does first
    } casi[] = {
        {"STAMOVCC", {"Combo1", "text1", "text2", "Check1", "check3", "command1", "Command2"}},
        {"STAMOVCA", {"text1", "text2", "Check1", "check3", "command1", "Command2"}},
        {"STAMOVFO", {"Combo1", "Check1", "check3", "command1", "Command2"}},
        {"REGINCT", {"Text2", "Text1", "Combo4", "Combo2", "Combo3", "Command1", "Command2"}},
        {"REGINC2T", {"Combo1", "List1", "Text1", "Combo4", "Combo2", "Combo3", "Command1", "Command2"}},
        {"REGPAG", {"combo1", "List1", "text1", "text4", "Option2", "Combo4", "command1", "Command2"}},
        {"REGPAG2", {"combo1", "List1", "text2", "text1", "text4", "Option2", "Combo4", "command1", "Command2"}},
        {"IMP2", {"text1", "text2", "Option2", "Text3", "Option5", "text5", "Option10", "command1", "Command2"}},
        {"IMP4",
         {"text1", "text2", "Option2", "Text3", "Option5", "text5", "Option10", "command1", "Command2", "Option20"}},
        {"IMP4",
         {"Option21", "text6", "text1", "text2", "Option2", "Text3", "Option5", "text5", "Option10", "command1",
          "Command2"},
         [](QWidget* finestra) { zp::test::utente::Clic(finestra->findChild<QWidget*>(QStringLiteral("Option21"))); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.finestra);
        ChiudiTutto();
        zp::test::utente::Attiva(principale.get());
        QStringList percorso;
        EXPECT_TRUE(ApriRegistrata(QLatin1String(c.finestra), [&](QWidget* finestra) {
            zp::test::utente::Attiva(finestra->window());
            if (c.prima)
                c.prima(finestra);
            percorso = PercorsoTab(finestra);
        }));
        EXPECT_EQ(percorso, c.percorso);
        ChiudiTutto();
        messaggi.azzera();
    }
}

// The date fields of the movement prints left by Tab with nothing typed
// show today's date, and the print goes on with it; the amount of a partial
// payment left by Tab is shown in the amount's format, or refused with its
// message.
TEST_F(AperturaFinestre, ADateOrAnAmountLeftByTabIsFilledInOrJudged)
{
    ChiudiTutto();
    zp::test::utente::Attiva(principale.get());
    ASSERT_TRUE(ApriRegistrata(QStringLiteral("STAMOVCA"), [&](QWidget* finestra) {
        zp::test::utente::Attiva(finestra->window());
        auto* alla = finestra->findChild<zp::CampoData*>(QStringLiteral("text2"));
        ASSERT_NE(alla, nullptr);
        zp::test::utente::Clic(alla);
        EXPECT_EQ(alla->Testo(), zp::maschera_data);
        zp::test::utente::Premi(Qt::Key_Tab);
        EXPECT_EQ(alla->Testo(), zp::data_oggi);
        // Back with Shift+Tab, and out again the same way.
        zp::test::utente::Premi(Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), alla);
        zp::test::utente::Premi(Qt::Key_Backtab);
        EXPECT_EQ(alla->Testo(), zp::data_oggi);
        auto* dalla = finestra->findChild<zp::CampoData*>(QStringLiteral("text1"));
        ASSERT_NE(dalla, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), dalla);
    }));
    EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
    ChiudiTutto();

    const struct {
        const char* digitato;
        const char* mostrato;   // after Tab
        const char* messaggio;  // told on leaving, or none
    } importi[] = {
        {"1400,5", "1.400,50", ""},
        {"1400" "\x01" "5", "1.400,50", ""},
        {"1.34,5", "1.34,5", "Il numero inserito non è valido"},
        {"12,345", "12,34", ""},  // the third decimal refused as it is typed
    };
    for (const auto& caso : importi) {
        SCOPED_TRACE(caso.digitato);
        zp::test::utente::Attiva(principale.get());
        ASSERT_TRUE(ApriRegistrata(QStringLiteral("REGPAG2"), [&](QWidget* finestra) {
            zp::test::utente::Attiva(finestra->window());
            auto* importo = finestra->findChild<zp::CampoNumero*>(QStringLiteral("text2"));
            ASSERT_NE(importo, nullptr);
            zp::test::utente::Clic(importo);
            zp::test::Digita(importo, QString::fromLatin1(caso.digitato));
            zp::test::utente::Premi(Qt::Key_Tab);
            EXPECT_EQ(importo->text(), QString::fromUtf8(caso.mostrato));
            if (*caso.messaggio != 0) {
                EXPECT_EQ(messaggi.testi(), QStringList{QString::fromUtf8(caso.messaggio)});
                EXPECT_EQ(QApplication::focusWidget(), importo);
            } else {
                EXPECT_TRUE(messaggi.vuoto()) << messaggi.testi().join(u'|').toStdString();
                EXPECT_NE(QApplication::focusWidget(), importo);
            }
        }));
        ChiudiTutto();
        messaggi.azzera();
    }
}

// What a list takes from the keyboard: a list to choose from no typing, an
// auto-completing one typing that it completes with its entries, a plain
// one (a combo box) typing that it leaves as typed, and the sheet's zoom
// box typing that chooses nothing: its zoom is an entry chosen from its list.
enum class Digitando { Scelta, Completa, Semplice, SoloDallElenco };

// A list of the program: its window, its name, its kind, and what shows or
// enables it when the window opens without it (a button clicked, or the
// page of a tab control with that caption). A dialog that another window
// opens is made by `crea`.
struct ListaDellaTabella {
    const char* finestra;
    const char* lista;
    Digitando modo;
    const char* prima = nullptr;
    std::function<QWidget*()> crea = {};
};

// Every list of the program with its kind, as the windows' descriptions
// name it: "auto-completing" (or "auto-complete", "with completion as the
// user types", the expense registrations' "drop-down lists with typing
// completion") where it completes, a plain "list", "combo box", "editable
// list" or "list with typing" where it does not, "drop-down list" alone
// where it takes no typing.
std::vector<ListaDellaTabella> TabellaListe(zp::EditorTesto& editor, zp::FoglioModello& foglio)
{
    constexpr Digitando S = Digitando::Scelta, C = Digitando::Completa, P = Digitando::Semplice;
    return {
        // Drop-down lists, never typed into.
        {"ANNFORN", "combo1", S}, {"ANNSCAFO", "Combo1", S}, {"ANNMOVC", "Combo1", S}, {"ANNSCAD", "combo1", S},
        {"REGINCT", "Combo2", S}, {"REGINCT", "Combo3", S}, {"REGINC2T", "Combo2", S}, {"REGINC2T", "Combo3", S},
        {"MAV", "combo1", S}, {"ZPWRITE", "Combo2", S}, {"REGRAK", "Combo801", S}, {"REGRAK", "Combo806", S},
        {"INTER2", "Combo2", S}, {"Parges", "Combo77", S}, {"Parges", "combo5", S}, {"VISEDIF", "Combo1", S},
        {"IMP2", "Combo1", S}, {"CONSOL", "Combo1", S}, {"REGVISUAL", "Combo8", S}, {"REGVISUAL", "Combo1", S},
        {"REGVISUAL", "combo2", S}, {"REGVISUAL", "Combo3", S}, {"REGVISUAL", "Combo4", S},
        {"REGVISUAL", "combo250", S},
        // Plain lists one types into.
        {"SOLL", "combo1", P}, {"ANNCC", "Combo1", P}, {"VISCC", "Combo1", P}, {"STARA2", "Combo1", P},
        {"BOLL4", "Combo1", P}, {"BOLL6", "combo1", P}, {"VISFORN", "Combo1", P},
        {"REGPAG", "combo1", P}, {"REGPAG", "Combo4", P}, {"REGPAG", "combo1F", P, "Option3"},
        {"REGPAG2", "combo1", P}, {"REGPAG2", "Combo4", P}, {"REGPAG2", "combo1F", P, "Option3"},
        {"ANNSCAFO2", "combo1", P}, {"ANNSCAFO3", "combo1", P}, {"REGPREV", "combo1", P}, {"REGPREV", "combo2", P},
        {"REGCONT5", "Combo1", P}, {"REGCONT5", "Combo3", P}, {"REGCONT5", "Combo4", P, "Option3"},
        {"APRICONDO", "Combo1", P, "Preventivo"}, {"VARGES", "Combo1", P, "Preventivo"},
        {"INTER2", "Combo1", P}, {"INTER4", "Combo1", P}, {"INTER5", "Combo1", P}, {"LETTERE", "Combo5", P},
        {"REGMOD2", "Combo1", P}, {"REGVISUAL", "Combo5", P}, {"REGSTRA", "Combo3", P}, {"REGSPESE", "combo1", P},
        {"VARSPESE", "combo1", P}, {"ZPWRITE", "Carattere", P}, {"ZPWRITE", "Dimensione", P},
        {"Write4", "Combo1", P, nullptr, [&editor] { return new zp::Write4(&editor); }},
        {"Write4", "Combo2", P, nullptr, [&editor] { return new zp::Write4(&editor); }},
        {"fogliod3", "Combo1", P, nullptr, [&foglio] { return new zp::fogliod3(foglio); }},
        // The sheet's zoom.
        {"Foglio", "Combo1", Digitando::SoloDallElenco},
        // Auto-completing lists.
        {"VARPROP", "Combo1", C}, {"TROVA", "Combo1", C}, {"SUBINQ", "Combo1", C}, {"SUBINQ", "Combo2", C},
        {"SUBINQ", "Combo3", C}, {"REGCOMP", "Combo1", C}, {"REGCOMP", "Combo2", C}, {"REGCOMP", "Combo3", C},
        {"VARCC", "Combo1", C}, {"VARFON", "Combo1", C}, {"REGMOVCC", "Combo1", C}, {"REGMOVFO", "Combo1", C},
        {"STAMOVCC", "Combo1", C}, {"STAMOVFO", "Combo1", C}, {"VARFORN", "Combo1", C},
        {"REGSCAFO", "Combo1", C}, {"REGSCAF2", "Combo1", C}, {"STECFF", "Combo1", C},
        {"REGSPE", "Combo1", C}, {"REGSPE", "combo2", C}, {"REGSPE", "Combo3", C},
        {"REGSPE", "Combo4", C, "Option3"}, {"REGACCR", "Combo1", C}, {"REGACCR", "combo2", C},
        {"REGSPEIN", "Combo1", C}, {"REGSPEIN", "combo2", C}, {"REGSPEIN", "Combo3", C},
        {"REGSPEIN", "Combo4", C, "Option3"}, {"REGSPEIN", "Combo5", C}, {"REGACCR2", "Combo1", C},
        {"REGACCR2", "combo2", C}, {"REGACCR2", "Combo5", C}, {"REGSPECO", "Combo1", C},
        {"REGSPEFO", "combo1", C}, {"REGSPEFO", "combo3", C}, {"REGSPEFO", "Combo4", C},
        {"RIPVIRT", "Combo1", C}, {"RIPVIRT", "combo2", C}, {"REGINC", "Combo4", C}, {"REGINC2", "Combo1", C},
        {"REGINC2", "Combo4", C}, {"REGINC3", "Combo1", C}, {"REGINC3", "Combo4", C}, {"REGSCAD", "Combo1", C},
        {"REGSCAD2", "Combo1", C}, {"STEC", "combo1", C}, {"STEC", "Combo2", C, "option2"},
        {"REGMORA", "combo1", C}, {"REGMORA", "combo2", C}, {"REGSTRA", "combo1", C}, {"REGSTRA", "Combo2", C},
        {"STASTRA", "combo2", C}, {"STASTRA2", "combo2", C}, {"REGINCT", "Combo4", C},
        {"REGINC2T", "Combo1", C}, {"REGINC2T", "Combo4", C}, {"REGRAK", "combo1", C}, {"REGRA", "combo1", C},
        {"REGCONT", "combo1", C}, {"REGCONT", "combo3", C}, {"REGCONT", "Combo4", C, "Option3"},
    };
}

// A click on what shows or enables a list: the button of that name, or the
// page of a tab control with that caption. False when there is none.
bool MostraLista(QWidget* finestra, const QString& prima)
{
    if (auto* pulsante = finestra->findChild<QAbstractButton*>(prima)) {
        // On its caption's first letters.
        zp::test::utente::Clic(pulsante, QPoint(std::min(24, pulsante->width() / 2), pulsante->height() / 2));
        return true;
    }
    for (QTabBar* schede : finestra->findChildren<QTabBar*>())
        for (int i = 0; i < schede->count(); ++i)
            if (schede->tabText(i) == prima) {
                zp::test::utente::Clic(schede, schede->tabRect(i).center());
                return true;
            }
    return false;
}

// An entry of the list, and a beginning of it that is no entry itself; an
// empty beginning when no entry has one.
std::pair<int, QString> InizioDiUnaVoce(const QComboBox* lista)
{
    for (int voce = 0; voce < lista->count(); ++voce) {
        const QString intera = lista->itemText(voce);
        // Three characters at most, ending within a word ("Ros", "10").
        const qsizetype lunga = std::min<qsizetype>(3, intera.size() - 1);
        if (lunga < 2 || !intera.at(lunga).isLetterOrNumber())
            continue;
        const QString parte = intera.left(lunga).toLower();
        if (!parte.trimmed().isEmpty() && lista->findText(parte, Qt::MatchFixedString) < 0)
            return {voce, parte};
    }
    return {-1, QString()};
}

// Every list takes the keyboard as its kind says. A drop-down list to choose
// from takes no typing ("zz" typed leaves an entry of the list, or none,
// chosen). In a list one types into, the beginning of an entry typed and
// left with Tab is completed, and the entry chosen, in an auto-completing
// list; in a plain one it stays as typed, and chooses nothing where nothing
// was chosen, so that a new name beginning like a listed one can be given;
// in both, a whole entry typed and left chooses it. The sheet's zoom
// changes only with an entry chosen from its list: "150" typed and left
// with Tab, or "300" and Enter, leave it as it was. Every list one types
// into of every window is in the table, and marked as the table says (a
// list that the window leaves empty here is given one entry to begin like).
TEST_F(AperturaFinestre, EveryListTakesTypingAsItsKindSays)
{
    zp::EditorTesto editor;
    zp::FoglioModello foglio;
    const std::vector<ListaDellaTabella> casi = TabellaListe(editor, foglio);
    // Persons and suppliers for the lists of names.
    MettiNomi<zp::DatiNominativo>(zp::Apri_pp, zp::Chiudi_pp, zp::arch_pp, {"Neri Paolo", "Rossi Mario"});
    MettiNomi<zp::DatiFornitore>(zp::Apri_ff, zp::Chiudi_ff, zp::arch_ff, {"Bianchi Idraulica"});

    // The lists one types into, as each window has them on opening.
    QStringList diversi;
    const auto della_tabella = [&casi](const QString& chi) -> const ListaDellaTabella* {
        for (const ListaDellaTabella& c : casi)
            if (QLatin1String(c.finestra) + QStringLiteral(".") + QLatin1String(c.lista) == chi)
                return &c;
        return nullptr;
    };
    ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        for (QComboBox* lista : finestra->findChildren<QComboBox*>()) {
            if (!lista->isEditable())
                continue;
            const QString chi = nome + QStringLiteral(".") + lista->objectName();
            const ListaDellaTabella* c = della_tabella(chi);
            if (c == nullptr)
                diversi << chi + QStringLiteral(": not in the table");
            else if (zp::ListaCheCompleta(lista) != (c->modo == Digitando::Completa))
                diversi << chi + (zp::ListaCheCompleta(lista) ? QStringLiteral(": completes")
                                                               : QStringLiteral(": does not complete"));
        }
    });

    // Each list driven from the keyboard.
    QStringList non_provate;
    for (const ListaDellaTabella& c : casi) {
        const bool scrivibile = c.modo != Digitando::Scelta;
        const QString chi = QLatin1String(c.finestra) + QStringLiteral(".") + QLatin1String(c.lista);
        SCOPED_TRACE(chi.toStdString());
        ChiudiTutto();
        zp::test::utente::Attiva(principale.get());
        bool vista = false;
        const auto prova = [&](QWidget* finestra) {
            auto* lista = finestra->findChild<QComboBox*>(QLatin1String(c.lista));
            if (lista == nullptr)
                return;
            vista = true;
            if (lista->isEditable() != scrivibile) {
                diversi << chi + (scrivibile ? QStringLiteral(": no typing") : QStringLiteral(": takes typing"));
                return;
            }
            zp::test::utente::Attiva(finestra->window());
            if (c.prima != nullptr && !MostraLista(finestra, QLatin1String(c.prima)))
                diversi << chi + QStringLiteral(": nothing named ") + QLatin1String(c.prima);
            if (!lista->isVisible() || !lista->isEnabled()) {
                if (scrivibile)
                    non_provate << chi;
                return;
            }
            if (!scrivibile) {
                lista->setFocus(Qt::TabFocusReason);
                zp::test::utente::Digita(QStringLiteral("zz"));
                if (!lista->currentText().isEmpty() && lista->findText(lista->currentText()) < 0)
                    diversi << chi + QStringLiteral(": shows ") + lista->currentText();
                return;
            }
            // The list emptied by the user (Ctrl+A may fill it again); one
            // of the test's own when the window has none to list here.
            bool propria = false;
            const auto svuota = [&] {
                // A date field left by Tab keeps the focus until it holds a
                // date of the period: today's is typed there.
                if (!SvuotaCliccando(lista) && qobject_cast<zp::CampoData*>(QApplication::focusWidget()) != nullptr) {
                    zp::test::utente::Sostituisci(QApplication::focusWidget(), QStringLiteral("09032025"));
                    zp::test::utente::Premi(Qt::Key_Tab);
                }
                if (QApplication::focusWidget() != lista && !SvuotaCliccando(lista)) {
                    diversi << chi + QStringLiteral(": a click gives it no focus");
                    return false;
                }
                if (lista->count() == 0) {
                    propria = true;
                    lista->addItem(QStringLiteral("Convocazione assemblea"));
                    lista->setCurrentIndex(-1);
                    lista->setEditText(QString());
                }
                return true;
            };
            const auto zoom = [finestra] { return static_cast<zp::Foglio*>(finestra)->F1Book1()->Zoom(); };
            const bool zoom_box = c.modo == Digitando::SoloDallElenco;
            const int zoom_prima = zoom_box ? zoom() : 0;
            if (!svuota())
                return;
            auto [voce, inizio] = InizioDiUnaVoce(lista);
            if (!inizio.isEmpty()) {
                // The beginning of an entry typed (in an auto-completing
                // list completed as it is typed), then Tab.
                const bool nessuna = lista->currentIndex() < 0;
                const QString completa = lista->itemText(voce);
                zp::test::utente::Digita(inizio);
                const QString digitato = lista->currentText();
                zp::test::utente::Premi(Qt::Key_Tab);
                // An entry of the test's own is no entry of the window's: it
                // is not chosen, only shown.
                const bool completata = c.modo == Digitando::Completa
                                        && digitato.compare(completa, Qt::CaseInsensitive) == 0
                                        && (propria || (lista->currentIndex() >= 0 && lista->currentText() == completa
                                                        && lista->itemText(lista->currentIndex()) == completa));
                if (c.modo == Digitando::Completa && !completata)
                    diversi << chi + QStringLiteral(": \"") + inizio + QStringLiteral("\" shows \"") + digitato
                                   + QStringLiteral("\", left as \"") + lista->currentText()
                                   + QStringLiteral("\", not completed");
                if (c.modo != Digitando::Completa
                    && (digitato != inizio || lista->currentText() != inizio || (nessuna && lista->currentIndex() >= 0)))
                    diversi << chi + QStringLiteral(": \"") + inizio + QStringLiteral("\" left as \"")
                                   + lista->currentText() + QStringLiteral("\", entry ")
                                   + QString::number(lista->currentIndex());
            }
            // A whole entry of the window's typed, then Tab; in the zoom box,
            // "150" and Tab, "300" and Enter.
            const std::pair<const char*, Qt::Key> scritte[] = {{nullptr, Qt::Key_Tab}, {"150", Qt::Key_Tab},
                                                               {"300", Qt::Key_Return}};
            for (const auto& [numero, tasto] : scritte) {
                if ((numero != nullptr) != zoom_box || propria || !svuota() || propria)
                    continue;
                const QString scritta =
                    numero != nullptr ? QLatin1String(numero) : lista->itemText(std::clamp(voce, 0, lista->count() - 1));
                zp::test::utente::Digita(scritta);
                zp::test::utente::Premi(tasto);
                if (!zoom_box && (lista->currentIndex() < 0 || lista->itemText(lista->currentIndex()) != scritta))
                    diversi << chi + QStringLiteral(": \"") + scritta + QStringLiteral("\" typed and left chooses no entry");
                if (zoom_box && zoom() != zoom_prima)
                    diversi << chi + QStringLiteral(": \"") + scritta + QStringLiteral("\" typed sets ")
                                   + QString::number(zoom());
            }
            if (c.modo == Digitando::SoloDallElenco) {
                // Down takes the next entry, and its zoom.
                zp::test::utente::Clic(lista->lineEdit());
                zp::test::utente::Premi(Qt::Key_Down);
                if (zoom() == zoom_prima || zoom() != lista->currentText().toInt())
                    diversi << chi + QStringLiteral(": Down sets ") + QString::number(zoom());
                zp::test::ScegliDallElenco(lista, QStringLiteral("25"));
                if (zoom() != 25)
                    diversi << chi + QStringLiteral(": \"25\" chosen sets ") + QString::number(zoom());
            }
        };
        if (c.crea) {
            std::unique_ptr<QWidget> dialogo(c.crea());
            zp::test::utente::Attiva(dialogo.get());
            prova(dialogo.get());
            dialogo->hide();
        } else {
            ApriRegistrata(QLatin1String(c.finestra), prova);
        }
        if (!vista)
            diversi << chi + QStringLiteral(": not seen");
        // Closed without saving what was typed, where the window asks.
        messaggi.scarta_risposte();
        messaggi.rispondi(7);
        ChiudiTutto();
        messaggi.scarta_risposte();
        messaggi.azzera();
    }
    EXPECT_EQ(diversi, QStringList());
    // Only the building lists, which a supercondominium alone shows, and the
    // account of an expense paid from a fund, which its window keeps hidden,
    // are out of reach here.
    non_provate.sort();
    EXPECT_EQ(non_provate, (QStringList{"REGACCR.combo2", "REGACCR2.combo2", "REGCOMP.Combo1", "REGPREV.combo2",
                                        "REGSPE.combo2", "REGSPEFO.Combo4", "REGSPEIN.combo2", "REGSTRA.Combo2",
                                        "RIPVIRT.combo2", "SUBINQ.Combo1"}));
}

// Holds back the closing of a window and counts the times it was asked.
class TrattieniChiusura : public QObject {
public:
    explicit TrattieniChiusura(QWidget* finestra) : finestra_(finestra) { finestra->installEventFilter(this); }
    ~TrattieniChiusura() override
    {
        if (!finestra_.isNull())
            finestra_->removeEventFilter(this);
    }
    int chiusure = 0;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto != finestra_ || evento->type() != QEvent::Close)
            return false;
        ++chiusure;
        evento->ignore();
        return true;
    }

private:
    QPointer<QWidget> finestra_;
};

// Ctrl+F4 from each control of the work-area window `finestra` that takes
// the focus asks the window to close (held back, so that every control is
// tried); then, from its first control, it closes, another window of the
// work area staying open. What differs.
QStringList ProvaCtrlF4(zp::MDIForm1* principale, const QString& nome, QWidget* finestra, int& controllati)
{
    QStringList diversi;
    auto* cornice = qobject_cast<QMdiSubWindow*>(finestra->parentWidget());
    if (cornice == nullptr)
        return {nome + QStringLiteral(": not a window of the work area")};
    QPointer<QWidget> w = finestra;
    // Another window open in the work area, behind: Ctrl+F4 closes the one
    // that has the focus, and that one only.
    QPointer<QMdiSubWindow> altra = principale->AreaFinestre()->addSubWindow(new QLabel(QStringLiteral("Altra")));
    altra->show();
    const auto fuoco_su = [&](QWidget* controllo) -> QWidget* {
        principale->AreaFinestre()->setActiveSubWindow(cornice);
        controllo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QWidget* fuoco = QApplication::focusWidget();
        // (A window may send the focus elsewhere, or a leaving refuse.)
        return fuoco != nullptr && w->isAncestorOf(fuoco) ? fuoco : nullptr;
    };
    {
        TrattieniChiusura trattieni(finestra);
        for (const QPointer<QWidget>& controllo : ControlliDaTastiera(finestra)) {
            if (w.isNull() || !w->isVisible())
                break;
            if (controllo.isNull() || !controllo->isVisible() || !controllo->isEnabled())
                continue;
            QWidget* fuoco = fuoco_su(controllo);
            if (fuoco == nullptr)
                continue;
            const int prima = trattieni.chiusure;
            QTest::keyClick(fuoco, Qt::Key_F4, Qt::ControlModifier);
            QApplication::processEvents();
            ++controllati;
            if (trattieni.chiusure != prima + 1)
                diversi << nome + QStringLiteral(".") + NomeControllo(fuoco) + QStringLiteral(": asked to close ")
                               + QString::number(trattieni.chiusure - prima) + QStringLiteral(" times");
        }
    }
    if (w.isNull() || !w->isVisible())
        return diversi << nome + QStringLiteral(": closed by a control");
    const QList<QPointer<QWidget>> controlli = ControlliDaTastiera(finestra);
    QWidget* fuoco = controlli.isEmpty() ? nullptr : fuoco_su(controlli.first());
    QTest::keyClick(fuoco != nullptr ? fuoco : static_cast<QWidget*>(cornice), Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    if (!w.isNull() && w->isVisible())
        diversi << nome + QStringLiteral(": still open after Ctrl+F4");
    if (altra.isNull() || !altra->isVisible())
        diversi << nome + QStringLiteral(": the other window closed");
    delete altra.data();
    return diversi;
}

// Ctrl+F4 closes every window of the work area whatever control of it has
// the focus: its fields, lists, grids and buttons, the sheet's cells.
TEST_F(AperturaFinestre, CtrlF4ClosesEveryWorkAreaWindowFromEachOfItsControls)
{
    QStringList diversi, provate;
    int controllati = 0;
    ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        if (qobject_cast<QMdiSubWindow*>(finestra->parentWidget()) == nullptr)
            return;  // a modal window, or one of its own: no window of the work area
        provate << nome;
        diversi << ProvaCtrlF4(principale.get(), nome, finestra, controllati);
        messaggi.rispondi(7);
    });
    // The sheet, which the reports open in the work area.
    ChiudiTutto();
    zp::test::utente::Attiva(principale.get());
    if (QWidget* foglio = zp::MostraFinestra(QStringLiteral("Foglio"), zp::Apertura::NonModale)) {
        QApplication::processEvents();
        provate << QStringLiteral("Foglio");
        diversi << ProvaCtrlF4(principale.get(), QStringLiteral("Foglio"), foglio, controllati);
    }
    ChiudiTutto();
    EXPECT_EQ(diversi, QStringList());
    for (const char* nome : {"VISFORN", "SITSCAFF2", "VISPROP", "VISMOVCC", "REGPREV", "Foglio"})
        EXPECT_TRUE(provate.contains(QLatin1String(nome))) << nome << " " << provate.join(u' ').toStdString();
    EXPECT_GE(provate.size(), 100) << provate.size();
    EXPECT_GE(controllati, 900) << controllati;
}

// Every drop-down list the user cannot type into, in every window (on each
// page of its tabs): Space opens it not, F4 and Alt+Down do.
TEST_F(AperturaFinestre, EveryDropDownListOpensOnF4OrAltDownNeverOnSpace)
{
    QStringList diversi;
    int liste = 0;
    ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        QPointer<QWidget> w = finestra;
        const std::vector<std::pair<QTabWidget*, int>> pagine = PagineDelleSchede(finestra);
        QSet<QComboBox*> viste;
        for (const auto& [schede, pagina] : pagine) {
            if (w.isNull() || !w->isVisible())
                break;
            if (schede != nullptr) {
                schede->setCurrentIndex(pagina);
                QApplication::processEvents();
            }
            QList<QPointer<QComboBox>> elenco;
            for (QComboBox* lista : finestra->findChildren<QComboBox*>())
                elenco << lista;
            for (const QPointer<QComboBox>& lista : elenco) {
                if (w.isNull() || !w->isVisible())
                    break;
                // (An empty list has nothing to show.)
                if (lista.isNull() || viste.contains(lista.data()) || lista->isEditable() || lista->count() == 0
                    || !lista->isVisible()
                    || !lista->isEnabled() || (lista->focusPolicy() & Qt::TabFocus) != Qt::TabFocus
                    || ParteDiControllo(lista, finestra))
                    continue;
                lista->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                if (lista.isNull() || !lista->hasFocus())
                    continue;
                viste.insert(lista.data());
                ++liste;
                const QString chi = nome + QStringLiteral(".") + lista->objectName();
                QTest::keyClick(lista.data(), Qt::Key_Space);
                QApplication::processEvents();
                if (lista.isNull())
                    continue;
                if (lista->view()->isVisible()) {
                    diversi << chi + QStringLiteral(": opened on Space");
                    lista->hidePopup();
                }
                for (const auto& [tasto, modificatori, caso] :
                     {std::tuple{Qt::Key_F4, Qt::KeyboardModifiers(Qt::NoModifier), "F4"},
                      std::tuple{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier), "Alt+Down"}}) {
                    if (lista.isNull() || !lista->hasFocus())
                        break;
                    QTest::keyClick(lista.data(), tasto, modificatori);
                    QApplication::processEvents();
                    if (lista.isNull())
                        break;
                    if (!lista->view()->isVisible())
                        diversi << chi + QStringLiteral(": not opened on ") + QLatin1String(caso);
                    else
                        lista->hidePopup();
                    QApplication::processEvents();
                }
            }
        }
        messaggi.rispondi(7);
    });
    EXPECT_EQ(diversi, QStringList());
    EXPECT_GE(liste, 40) << liste;
}

// The grids the user types into, as "window.grid": Tab goes from cell to
// cell in them. Every other grid gives Tab to the next control at once.
const QStringList kGriglieScrivibili = {
    QStringLiteral("REGCONT5.TDBGrid1"),  // the readings
    QStringLiteral("REGEDIF.Split1"),     // the units of a building
};

// Every grid of every window the keyboard reaches, with at least two cells:
// Tab from its first cell goes to its next cell when the user types into
// it, to the next control of the window when he cannot.
TEST_F(AperturaFinestre, AGridTheUserCannotTypeIntoGivesTabToTheNextControlAtOnce)
{
    QStringList diversi, sola_lettura, scrivibili;
    ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        for (QAbstractItemView* griglia : finestra->findChildren<QAbstractItemView*>()) {
            if (!griglia->isVisible() || !griglia->isEnabled() || (griglia->focusPolicy() & Qt::TabFocus) == 0
                || ParteDiControllo(griglia, finestra) || !AltroControllo(finestra, griglia)
                || !griglia->tabKeyNavigation() || griglia->model() == nullptr
                || griglia->model()->rowCount(griglia->rootIndex()) * griglia->model()->columnCount(griglia->rootIndex())
                       < 2)
                continue;
            griglia->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!griglia->hasFocus())
                continue;
            const QString chi = nome + QStringLiteral(".") + griglia->objectName();
            const bool scrivibile = kGriglieScrivibili.contains(chi);
            (scrivibile ? scrivibili : sola_lettura) << chi;
            zp::test::utente::Premi(Qt::Key_Home, Qt::ControlModifier);
            zp::test::utente::Premi(Qt::Key_Tab);
            if (FuoriDallaGriglia(griglia) == scrivibile)
                diversi << chi + (scrivibile ? QStringLiteral(": Tab left it") : QStringLiteral(": Tab stayed in"));
        }
        messaggi.rispondi(7);
    });
    EXPECT_EQ(diversi, QStringList());
    EXPECT_GE(sola_lettura.size(), 3) << sola_lettura.join(u' ').toStdString();
    for (const QString& chi : kGriglieScrivibili)
        EXPECT_TRUE(scrivibili.contains(chi)) << chi.toStdString();
}


// The visible tab widgets of several pages of the window.
QList<QTabWidget*> SchedeDellaFinestra(QWidget* finestra)
{
    QList<QTabWidget*> tutte;
    for (QTabWidget* schede : finestra->findChildren<QTabWidget*>())
        if (schede->isVisible() && schede->count() > 1)
            tutte << schede;
    return tutte;
}

// A window with one tab control: Ctrl+Tab, Ctrl+PgDn, Ctrl+PgUp and
// Ctrl+Shift+Tab turn its page from the control the window opens on and
// from every control outside the tab control (the list of names above the
// pages of the person's, the unit's and the supplier's windows, the
// buttons below them): the page
// turns, the focus stays where it was and the list keeps its choice (none,
// here; Ctrl+PgDn used to choose the list's last entry).
TEST_F(AperturaFinestre, TheKeysOfThePagesTurnAWindowsOnlyTabControlFromEveryControlOutsideIt)
{
    // Two persons and two suppliers, so that a list has a last entry.
    MettiNomi<zp::DatiNominativo>(zp::Apri_pp, zp::Chiudi_pp, zp::arch_pp, {"Neri Paolo", "Rossi Anna"});
    MettiNomi<zp::DatiFornitore>(zp::Apri_ff, zp::Chiudi_ff, zp::arch_ff, {"Edil Neri", "Luce Rossi"});
    struct Tasto {
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        bool avanti;
        const char* nome;
    };
    const Tasto tasti[] = {
        {Qt::Key_Tab, Qt::ControlModifier, true, "Ctrl+Tab"},
        {Qt::Key_PageDown, Qt::ControlModifier, true, "Ctrl+PgDn"},
        {Qt::Key_PageUp, Qt::ControlModifier, false, "Ctrl+PgUp"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false, "Ctrl+Shift+Tab"},
    };
    QStringList diversi, provate;
    ApriOgniRegistrata([&](const QString& nome, QWidget* finestra) {
        const std::shared_ptr<void> chiusura(nullptr, [&](void*) { messaggi.rispondi(7); });
        zp::test::utente::Attiva(finestra->window());
        const QList<QTabWidget*> tutte = SchedeDellaFinestra(finestra);
        if (tutte.size() != 1 || PaginaVicina(tutte.first(), true) == tutte.first()->currentIndex())
            return;
        const QPointer<QTabWidget> schede = tutte.first();
        QList<QPointer<QWidget>> fuori;
        if (QWidget* primo = QApplication::focusWidget();
            primo != nullptr && finestra->isAncestorOf(primo) && !schede->isAncestorOf(primo))
            fuori << primo;
        // (Every control outside the tab control: its inputs and its
        // command buttons.)
        QList<QWidget*> controlli;
        for (QWidget* c : finestra->findChildren<QWidget*>())
            if (PrendeInput(c, finestra))
                controlli << c;
        for (QAbstractButton* pulsante : PulsantiDiComando(finestra))
            controlli << pulsante;
        for (QWidget* c : controlli)
            if (!schede->isAncestorOf(c) && !fuori.contains(c))
                fuori << c;
        for (const QPointer<QWidget>& controllo : fuori) {
            if (controllo.isNull() || schede.isNull() || !controllo->isVisible() || !controllo->isEnabled())
                continue;
            controllo->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            if (!FuocoSu(QApplication::focusWidget(), controllo))
                continue;
            const QString chi = nome + QStringLiteral(".") + NomeControllo(controllo);
            provate << chi;
            auto* lista = qobject_cast<QComboBox*>(controllo.data());
            const int scelta = lista != nullptr ? lista->currentIndex() : -1;
            const QString testo = lista != nullptr ? lista->currentText() : QString();
            for (const Tasto& t : tasti) {
                const int attesa = PaginaVicina(schede, t.avanti);
                zp::test::utente::Premi(t.tasto, t.modificatori);
                const QString come = chi + QStringLiteral(", ") + QLatin1String(t.nome) + QStringLiteral(": ");
                if (controllo.isNull() || schede.isNull() || !schede->isVisible()) {
                    diversi << come + QStringLiteral("closed");
                    return;
                }
                if (schede->currentIndex() != attesa)
                    diversi << come + QStringLiteral("the page shown is \"") + schede->tabText(schede->currentIndex())
                                   + QStringLiteral("\"");
                if (!FuocoSu(QApplication::focusWidget(), controllo))
                    diversi << come + QStringLiteral("the focus went to ") + NomeControllo(QApplication::focusWidget());
                if (lista != nullptr && (lista->currentIndex() != scelta || lista->currentText() != testo))
                    diversi << come + QStringLiteral("the list chose \"") + lista->currentText() + QStringLiteral("\"");
            }
        }
    });
    EXPECT_EQ(diversi, QStringList());
    for (const char* chi : {"VISPROP.Combo1", "VISUNITA.Combo1", "VISFORN.Combo1", "VARFORN.Combo1", "VARPROP.Combo1",
                            "VARCC.Combo1", "VISCC.Combo1", "REGCC.command1"})
        EXPECT_TRUE(provate.contains(QLatin1String(chi))) << chi << " " << provate.join(u' ').toStdString();
}

} // namespace

// --- The keyboard of a real X server, under a window manager ----------------------------------------

// Keys typed on the keyboard of the X server the program runs on, through
// the server's test extension as if the user pressed them: each goes to the
// window that holds the server's keyboard focus, wherever the program would
// rather have it; and clicks of the mouse on a window.
class UtenteServerX {
public:
    // On the server named by DISPLAY, or on `display`.
    explicit UtenteServerX(const char* display = nullptr)
    {
        connessione_ = xcb_connect(display, nullptr);
        if (xcb_connection_has_error(connessione_) != 0) {
            xcb_disconnect(connessione_);
            connessione_ = nullptr;
            return;
        }
        const xcb_setup_t* impostazione = xcb_get_setup(connessione_);
        radice_ = xcb_setup_roots_iterator(impostazione).data->root;
        const xcb_keycode_t primo = impostazione->min_keycode;
        const int quanti = impostazione->max_keycode - primo + 1;
        xcb_get_keyboard_mapping_reply_t* mappa = xcb_get_keyboard_mapping_reply(
            connessione_, xcb_get_keyboard_mapping(connessione_, primo, quanti), nullptr);
        if (mappa == nullptr)
            return;
        const xcb_keysym_t* simboli = xcb_get_keyboard_mapping_keysyms(mappa);
        const int per_tasto = mappa->keysyms_per_keycode;
        for (int k = 0; k < quanti; ++k)
            codici_.emplace(simboli[k * per_tasto], xcb_keycode_t(primo + k));
        std::free(mappa);
    }
    ~UtenteServerX()
    {
        if (connessione_ != nullptr)
            xcb_disconnect(connessione_);
    }
    UtenteServerX(const UtenteServerX&) = delete;
    UtenteServerX& operator=(const UtenteServerX&) = delete;

    // The keys' symbols: a digit's is its character.
    static constexpr xcb_keysym_t kInvio = 0xff0d;
    static constexpr xcb_keysym_t kAlt = 0xffe9;
    static constexpr xcb_keysym_t kTab = 0xff09;
    static constexpr xcb_keysym_t kSpazio = 0x20;
    static constexpr xcb_keysym_t kEsc = 0xff1b;
    static constexpr xcb_keysym_t kBackspace = 0xff08;

    // True when the server answers, has the extension that types on its
    // keyboard and the keys the tests type.
    bool Pronta() const
    {
        if (connessione_ == nullptr || codici_.count('1') == 0 || codici_.count(kInvio) == 0
            || codici_.count(kAlt) == 0 || codici_.count(kTab) == 0 || codici_.count(kSpazio) == 0
            || codici_.count(kEsc) == 0 || codici_.count(kBackspace) == 0 || codici_.count('a') == 0
            || codici_.count('z') == 0)
            return false;
        xcb_test_get_version_reply_t* versione = xcb_test_get_version_reply(
            connessione_, xcb_test_get_version(connessione_, XCB_TEST_MAJOR_VERSION, XCB_TEST_MINOR_VERSION), nullptr);
        const bool con_xtest = versione != nullptr;
        std::free(versione);
        return con_xtest;
    }

    // True when a window manager runs on the server: it names its window on
    // the root window, as the window managers' convention has it.
    bool ConGestore() const
    {
        if (connessione_ == nullptr)
            return false;
        static const char nome[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atomo = xcb_intern_atom_reply(
            connessione_, xcb_intern_atom(connessione_, 1, sizeof nome - 1, nome), nullptr);
        if (atomo == nullptr)
            return false;
        const xcb_atom_t proprieta = atomo->atom;
        std::free(atomo);
        if (proprieta == XCB_ATOM_NONE)
            return false;
        xcb_get_property_reply_t* valore = xcb_get_property_reply(
            connessione_, xcb_get_property(connessione_, 0, radice_, proprieta, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool presente = valore != nullptr && xcb_get_property_value_length(valore) > 0;
        std::free(valore);
        return presente;
    }

    // The window that holds the keyboard focus: 0 for none, 1 for the one
    // under the pointer.
    xcb_window_t Fuoco() const
    {
        xcb_get_input_focus_reply_t* risposta =
            xcb_get_input_focus_reply(connessione_, xcb_get_input_focus(connessione_), nullptr);
        const xcb_window_t fuoco = risposta != nullptr ? risposta->focus : XCB_NONE;
        std::free(risposta);
        return fuoco;
    }

    // Types the key of the symbol on the server's own keyboard, as the
    // user does (Alt held when `con_alt`): the key goes to the window that
    // holds the keyboard focus, whichever it is; false when no window holds
    // it.
    bool Digita(xcb_keysym_t simbolo, bool con_alt = false) const
    {
        const xcb_window_t fuoco = Fuoco();
        if (fuoco == XCB_NONE || fuoco == XCB_INPUT_FOCUS_POINTER_ROOT)
            return false;
        std::vector<xcb_keycode_t> tasti;
        if (con_alt)
            tasti.push_back(codici_.at(kAlt));
        tasti.push_back(codici_.at(simbolo));
        for (const xcb_keycode_t tasto : tasti)
            xcb_test_fake_input(connessione_, XCB_KEY_PRESS, tasto, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto tasto = tasti.rbegin(); tasto != tasti.rend(); ++tasto)
            xcb_test_fake_input(connessione_, XCB_KEY_RELEASE, *tasto, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connessione_);
        return true;
    }

    // The pointer moved to `x`, `y` of the screen and its left button
    // pressed and released there, on the server's own pointer, as the user
    // clicks: the click goes to the window under it, through the window
    // manager.
    void ClicSulloSchermo(int x, int y) const
    {
        xcb_test_fake_input(connessione_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, radice_, int16_t(x), int16_t(y), 0);
        xcb_test_fake_input(connessione_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connessione_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connessione_);
    }

    // The pointer moved to `x`, `y` of the screen, once the server has
    // done it.
    void Sposta(int x, int y) const
    {
        xcb_test_fake_input(connessione_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, radice_, int16_t(x), int16_t(y), 0);
        free(xcb_get_input_focus_reply(connessione_, xcb_get_input_focus(connessione_), nullptr));
    }

    // A click of the left button at `x`, `y` of the X window `finestra`.
    void Clic(xcb_window_t finestra, int x, int y) const
    {
        for (const bool premuto : {true, false}) {
            xcb_button_press_event_t pulsante{};
            pulsante.response_type = premuto ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
            pulsante.detail = 1;
            pulsante.time = XCB_CURRENT_TIME;
            pulsante.root = radice_;
            pulsante.event = finestra;
            pulsante.child = XCB_NONE;
            pulsante.event_x = int16_t(x);
            pulsante.event_y = int16_t(y);
            pulsante.state = premuto ? 0 : XCB_BUTTON_MASK_1;
            pulsante.same_screen = 1;
            xcb_send_event(connessione_, 1, finestra,
                           premuto ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                           reinterpret_cast<const char*>(&pulsante));
        }
        xcb_flush(connessione_);
    }

private:
    xcb_connection_t* connessione_ = nullptr;
    xcb_window_t radice_ = XCB_NONE;
    std::map<xcb_keysym_t, xcb_keycode_t> codici_;
};

// The first control of the program that each digit typed on the keyboard
// came to.
class DestinatariCifre : public QObject {
public:
    DestinatariCifre() { QCoreApplication::instance()->installEventFilter(this); }
    QList<QPointer<QWidget>> destinatari;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && oggetto->isWidgetType()) {
            auto* tasto = static_cast<QKeyEvent*>(evento);
            if (tasto->key() >= Qt::Key_0 && tasto->key() <= Qt::Key_9 && tasto != ultimo_) {
                ultimo_ = tasto;
                destinatari << static_cast<QWidget*>(oggetto);
            }
        }
        return false;
    }

private:
    const QKeyEvent* ultimo_ = nullptr;  // (a key handed on to the parents is one key)
};

// Every window opened from the menu under a window manager: the user types
// a digit on the keyboard without a click, and a control of the window
// receives it. It exists only in a process the next test starts on an X
// server of its own with a window manager.
constexpr const char* kGestoreDiProva = "ZEPLANO_GESTORE_DI_PROVA";
// Its value when the server runs with no window manager.
constexpr const char* kSenzaGestore = "nessuno";

// The item of every command key of the main window's menu, with the menu
// that holds it.
std::map<QString, std::pair<QMenu*, QAction*>> VociDeiComandi(zp::MDIForm1* principale)
{
    std::map<QString, std::pair<QMenu*, QAction*>> voci;
    for (const zp::MenuBarra& m : zp::TabellaBarraMenu())
        if (QMenu* menu = zp::TrovaMenu(principale->Menu1(), QString::fromUtf8(m.chiave)))
            for (QAction* a : menu->actions())
                if (!a->data().toString().isEmpty() && a->menu() == nullptr)
                    voci.emplace(a->data().toString(), std::pair{menu, a});
    return voci;
}

// The menu opened on the item, and Enter typed on the server's keyboard, or
// the item clicked: true when the item was chosen (its command may still be
// running, a modal window of it open).
bool ScegliVoceSulServer(const UtenteServerX& tastiera, zp::MDIForm1* principale, QMenu* menu, QAction* azione,
                         bool con_mouse)
{
    bool scelta = false;
    const QMetaObject::Connection scelto =
        QObject::connect(azione, &QAction::triggered, [&scelta] { scelta = true; });
    // The pointer left where an earlier click put it would choose, as it
    // moves over the menu, the line under it instead of the one chosen.
    if (!con_mouse)
        tastiera.Sposta(0, 0);
    menu->popup(principale->mapToGlobal(QPoint(40, 40)));
    if (QTest::qWaitFor([menu] { return menu->isVisible(); }, 20000)) {
        menu->setActiveAction(azione);
        if (con_mouse) {
            const QPoint punto = menu->actionGeometry(azione).center();
            tastiera.Clic(xcb_window_t(menu->winId()), punto.x(), punto.y());
        } else {
            tastiera.Digita(UtenteServerX::kInvio);
        }
        (void)QTest::qWaitFor([&scelta] { return scelta; }, 20000);
    }
    QObject::disconnect(scelto);
    if (menu->isVisible())
        menu->hide();
    return scelta;
}

class PrimoFuocoSottoGestore : public AperturaFinestre {
public:
    void TestBody() override
    {
        UtenteServerX tastiera;
        ASSERT_TRUE(tastiera.Pronta());
        // (The window manager starts in its own time.)
        ASSERT_TRUE(QTest::qWaitFor([&tastiera] { return tastiera.ConGestore(); }, 60000));
        const std::map<QString, std::pair<QMenu*, QAction*>> voci = VociDeiComandi(principale.get());
        QStringList senza_tastiera, non_aperte;
        int provate = 0;
        QString modo;
        const auto guarda = [&](const QString& nome, QWidget* finestra) {
            messaggi.scarta_risposte();
            const QPointer<QWidget> w = finestra;
            // (The window manager activates the window in its own time.)
            const bool attiva = QTest::qWaitFor(
                [&] { return !w.isNull() && w->isVisible() && w->window()->isActiveWindow(); }, 20000);
            if (w.isNull() || !w->isVisible())
                return;
            ++provate;
            if (!attiva) {
                senza_tastiera << nome + modo + QStringLiteral(": never active");
                return;
            }
            DestinatariCifre cifre;
            if (!tastiera.Digita('1')) {
                senza_tastiera << nome + modo + QStringLiteral(": no window holds the keyboard");
                return;
            }
            (void)QTest::qWaitFor([&] { return !cifre.destinatari.isEmpty() || w.isNull(); }, 5000);
            if (w.isNull())
                return;
            QWidget* destinatario = cifre.destinatari.value(0);
            if (destinatario == nullptr || destinatario == finestra || !finestra->isAncestorOf(destinatario))
                senza_tastiera << nome + modo + QStringLiteral(": the digit went to ") + NomeControllo(destinatario);
            // A window that asks on closing whether to keep what was typed: no.
            messaggi.rispondi(7);
        };
        for (const bool con_mouse : {false, true}) {
            modo = con_mouse ? QStringLiteral(" (clicked)") : QStringLiteral(" (Enter)");
            // The menu open on the command's item, and Enter typed on the
            // keyboard, or the item clicked.
            const auto apri = [&](const QString& chiave) {
                const auto voce = voci.find(chiave);
                if (voce == voci.end() || !voce->second.second->isEnabled())
                    return;
                const auto [menu, azione] = voce->second;
                // (The main window has the keyboard once the window manager
                // has given it back.)
                const xcb_window_t x_principale = xcb_window_t(principale->winId());
                if (!QTest::qWaitFor([&] { return tastiera.Fuoco() == x_principale; }, 20000))
                    return;
                if (!ScegliVoceSulServer(tastiera, principale.get(), menu, azione, con_mouse))
                    senza_tastiera << chiave + modo + QStringLiteral(": its item was not chosen");
            };
            non_aperte << ApriOgniFinestra(guarda, apri);
        }
        EXPECT_EQ(senza_tastiera, QStringList());
        EXPECT_GE(provate, 200) << non_aperte.join(u' ').toStdString();
    }
};

const bool kPrimoFuocoSottoGestore = [] {
    if (!qEnvironmentVariableIsSet(kGestoreDiProva)) return false;
    ::testing::RegisterTest("AperturaFinestre", "EveryWindowFromTheMenuHasTheKeyboardUnderThisWindowManager", nullptr,
                            nullptr, __FILE__, __LINE__,
                            []() -> AperturaFinestre* { return new PrimoFuocoSottoGestore; });
    return true;
}();

// The choice of condominium and period made as at the start-up, under a
// window manager or with none: Enter typed in "Scelte iniziali" (and in the
// box of a consolidated period; in the upgrade notice that follows the
// choice, after the tick when it comes modally at the first start), then
// the main menu's first letter typed with Alt, with no click: the menu
// opens. It exists only in a process the tests below start on an X server
// of its own, with a window manager or none.
class LettereDopoLaScelta : public AperturaFinestre {
public:
    LettereDopoLaScelta() { come_il_programma = true; }
    void TestBody() override
    {
        UtenteServerX tastiera;
        ASSERT_TRUE(tastiera.Pronta());
        if (qgetenv(kGestoreDiProva) != kSenzaGestore)
            ASSERT_TRUE(QTest::qWaitFor([&tastiera] { return tastiera.ConGestore(); }, 60000));
        // The first menu of the bar, by its letter.
        QAction* voce = nullptr;
        for (QAction* a : principale->Menu1()->actions())
            if (voce == nullptr && a->menu() != nullptr && !QKeySequence::mnemonic(a->text()).isEmpty())
                voce = a;
        ASSERT_NE(voce, nullptr);
        const xcb_keysym_t lettera =
            QChar(QKeySequence::mnemonic(voce->text())[0].key()).toLower().unicode();
        // The message boxes are the program's own windows.
        zp::ImpostaRispostaMessaggio(nullptr);
        const QString sugg9 = zp::cartella_dati + QStringLiteral("sugg9.dat");
        const struct {
            const char* caso;
            bool consolidata;
            const char* notizia;  // the first value of "sugg9.dat"; nullptr: no file
            bool spunta;          // the notice's tick, typed before OK
        } casi[] = {
            {"period", false, "n", false},
            {"first start: the notice, modal, ticked", false, nullptr, true},
            {"the notice again, modeless", false, "s", false},
            {"consolidated period", true, "n", false},
        };
        for (const auto& c : casi) {
            SCOPED_TRACE(c.caso);
            if (c.consolidata) {
                zp::Apri_ges();
                zp::DatiGestione g;
                ASSERT_EQ(zp::Leggi(zp::arch_ges, 0, 1, QStringLiteral("1"), g), 0);
                g.consolidata = 1.0;
                ASSERT_EQ(zp::Scrivi(zp::arch_ges, QStringLiteral("1"), g, 0), 0);
                zp::Chiudi_ges();
            }
            QFile::remove(sugg9);
            if (c.notizia != nullptr)
                ASSERT_TRUE(zp::ScriviPrimoValore(sugg9, QString::fromLatin1(c.notizia)));
            // The user types in each window the start-up shows him, once it
            // has the keyboard: Enter in the choice, then in the box, then
            // in the notice (Tab to its tick and Space first, when asked).
            QStringList attese{QStringLiteral("SCELTA")};
            if (c.consolidata)
                attese << QStringLiteral("MESSAGG");
            if (c.notizia == nullptr || QLatin1String(c.notizia) != QLatin1String("n"))
                attese << QStringLiteral("SUGGER9");
            QPointer<QWidget> prima_del_tab;  // the focus when Tab was typed, until it moves
            QTimer utente;
            utente.setInterval(20);
            QObject::connect(&utente, &QTimer::timeout, [&] {
                QWidget* finestra = QApplication::activeWindow();
                if (attese.isEmpty() || finestra == nullptr || finestra->objectName() != attese.front()
                    || tastiera.Fuoco() != xcb_window_t(finestra->winId()))
                    return;
                auto* notizia = qobject_cast<zp::SUGGER9*>(finestra);
                if (notizia != nullptr && c.spunta && !notizia->Check1->isChecked()) {
                    QWidget* fuoco = QApplication::focusWidget();
                    if (fuoco == notizia->Check1)
                        tastiera.Digita(UtenteServerX::kSpazio);
                    else if (prima_del_tab.isNull() || fuoco != prima_del_tab) {
                        prima_del_tab = fuoco;
                        tastiera.Digita(UtenteServerX::kTab);
                    }
                    return;
                }
                if (tastiera.Digita(UtenteServerX::kInvio))
                    attese.pop_front();
            });
            // A window the user never got the keyboard of is closed after
            // a while, so that the test ends.
            QTimer scadenza;
            scadenza.setSingleShot(true);
            QObject::connect(&scadenza, &QTimer::timeout, [] {
                if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    dialogo->reject();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<zp::SUGGER9*>(w) != nullptr)
                        w->close();
            });
            utente.start();
            scadenza.start(60000);
            // As the program starts: the splash window, the main window
            // shown maximized as it goes, then the choice.
            principale->hide();
            QApplication::processEvents();
            {
                zp::Splash splash;
                splash.show();
                splash.repaint();
                QApplication::processEvents();
                principale->showMaximized();
            }
            zp::Avvia_lavoro();
            // (A notice shown modeless is still open.)
            (void)QTest::qWaitFor(
                [&] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (qobject_cast<zp::SUGGER9*>(w) != nullptr && w->isVisible())
                            return false;
                    return true;
                },
                60000);
            utente.stop();
            scadenza.stop();
            ASSERT_EQ(attese, QStringList()) << "never had the keyboard";
            QString valore;
            if (c.spunta)
                EXPECT_TRUE(zp::LeggiPrimoValore(sugg9, valore) && valore == QLatin1String("n")) << "not ticked";
            // (The window manager gives the keyboard back in its own time.)
            const xcb_window_t x_principale = xcb_window_t(principale->winId());
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return principale->isActiveWindow() && tastiera.Fuoco() == x_principale; }, 20000))
                << "the main window is not active";
            ASSERT_TRUE(tastiera.Digita(lettera, true)) << "no window holds the keyboard";
            EXPECT_TRUE(QTest::qWaitFor([voce] { return voce->menu()->isVisible(); }, 20000))
                << "its menu did not open";
            voce->menu()->hide();
            principale->Menu1()->setActiveAction(nullptr);
            QApplication::processEvents();
        }
    }
};

const bool kLettereDopoLaScelta = [] {
    if (!qEnvironmentVariableIsSet(kGestoreDiProva)) return false;
    ::testing::RegisterTest("AperturaFinestre", "TheMainWindowTakesItsLettersAfterTheChoiceOnThisServer",
                            nullptr, nullptr, __FILE__, __LINE__,
                            []() -> AperturaFinestre* { return new LettereDopoLaScelta; });
    return true;
}();

// What the user does in one modal window once it has the keyboard: the
// window (its name, or its class for a system's dialog), the button he
// clicks with the mouse when one is named, and the keys he types, each with
// Alt or not.
struct TastiModale {
    const char* finestra;
    std::vector<std::pair<xcb_keysym_t, bool>> tasti;
    const char* pulsante = nullptr;
};

// A command of the menu whose modal windows the user goes through with the
// keyboard, one after the other (a message box over the window, a system's
// dialog, the window itself), until the last closes; `detto`, when given,
// is a message one of its boxes shows (the path the case means to take).
struct ChiusuraModale {
    const char* caso;
    const char* comando;
    std::vector<TastiModale> finestre;
    const char* detto;
};

const xcb_keysym_t kTabServer = UtenteServerX::kTab, kInvioServer = UtenteServerX::kInvio,
                   kEscServer = UtenteServerX::kEsc, kBackspaceServer = UtenteServerX::kBackspace;

const ChiusuraModale kChiusureModali[] = {
    // (Clicked as the user clicks: the window manager sees the clicks.)
    {"Duplicazione archivi: OK, SI, OK on \"Operazione effettuata\", clicked", "v9",
     {{"DUPLICA", {}, "command1"}, {"MESSAGG", {}, "Command2"}, {"MESSAGG", {}, "command1"}},
     "Operazione effettuata"},
    {"Duplicazione archivi: OK, SI, OK, typed", "v9",
     {{"DUPLICA", {{kBackspaceServer, false}, {'b', false}, {kTabServer, false}, {kInvioServer, false}}},
      {"MESSAGG", {{kTabServer, false}, {kInvioServer, false}}},
      {"MESSAGG", {{kInvioServer, false}}}},
     "Operazione effettuata"},
    {"Cancellazione archivi: Annulla", "v8", {{"cancella", {{'a', true}}}}, nullptr},
    {"Apertura archivi nuova gestione: Annulla", "a3", {{"APRIGEST", {{'a', true}}}}, nullptr},
    {"Informazioni: OK", "z1", {{"ABOUT", {{kInvioServer, false}}}}, nullptr},
    {"Annullamento movimenti di cassa: Esc", "ej5", {{"ANNMOVCA", {{kEscServer, false}}}}, nullptr},
    {"Ripristino archivi: Sfoglia, the files' dialog closed, Annulla", "v12",
     {{"BACK2", {{'s', true}}}, {"QFileDialog", {{kEscServer, false}}}, {"BACK2", {{'a', true}}}}, nullptr},
    {"Scelta condominio e gestione from the menu: OK", "a1", {{"SCELTA", {{kInvioServer, false}}}}, nullptr},
};

// Whether `finestra` is the window `nome` names.
bool FinestraDiNome(const QWidget* finestra, const char* nome)
{
    return finestra->objectName() == QLatin1String(nome)
           || QLatin1String(finestra->metaObject()->className()) == QLatin1String(nome);
}

// Every command of kChiusureModali chosen from the menu with the keyboard,
// its modal windows gone through with the keyboard until the last closes:
// the main window is the active one at once, and its menu "Varie" opens on
// Alt+V with no click. It exists only in a process the tests below start on
// an X server of its own, with a window manager or none.
class LettereDopoUnaFinestraModale : public AperturaFinestre {
public:
    void TestBody() override
    {
        UtenteServerX tastiera;
        ASSERT_TRUE(tastiera.Pronta());
        if (qgetenv(kGestoreDiProva) != kSenzaGestore)
            ASSERT_TRUE(QTest::qWaitFor([&tastiera] { return tastiera.ConGestore(); }, 60000));
        const std::map<QString, std::pair<QMenu*, QAction*>> voci = VociDeiComandi(principale.get());
        QAction* varie = nullptr;
        for (QAction* a : principale->Menu1()->actions())
            if (a->menu() != nullptr && QKeySequence::mnemonic(a->text()) == QKeySequence(Qt::ALT | Qt::Key_V))
                varie = a;
        ASSERT_NE(varie, nullptr);
        // The message boxes are the program's own windows.
        zp::ImpostaRispostaMessaggio(nullptr);
        const xcb_window_t x_principale = xcb_window_t(principale->winId());
        zp::test::utente::Attiva(principale.get());
        for (const ChiusuraModale& c : kChiusureModali) {
            SCOPED_TRACE(c.caso);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return principale->isActiveWindow() && tastiera.Fuoco() == x_principale; }, 20000))
                << "the main window is not active before the command";
            const auto voce = voci.find(QLatin1String(c.comando));
            ASSERT_NE(voce, voci.end());
            ASSERT_TRUE(voce->second.second->isEnabled());
            // The user types in each window, once it holds the keyboard.
            std::size_t prossima = 0;
            QPointer<QWidget> ultima; // the window typed in last
            QStringList detti;
            QTimer utente;
            utente.setInterval(20);
            QObject::connect(&utente, &QTimer::timeout, [&] {
                if (prossima >= c.finestre.size())
                    return;
                const TastiModale& attesa = c.finestre[prossima];
                QWidget* finestra = QApplication::activeWindow();
                if (finestra == nullptr || !FinestraDiNome(finestra, attesa.finestra)
                    || tastiera.Fuoco() != xcb_window_t(finestra->winId()))
                    return;
                // (A box like the last one typed in is another box.)
                if (prossima > 0 && finestra == ultima
                    && QLatin1String(c.finestre[prossima - 1].finestra) == QLatin1String(attesa.finestra))
                    return;
                if (auto* testo = finestra->findChild<QLabel*>(QStringLiteral("Label1"));
                    testo != nullptr && FinestraDiNome(finestra, "MESSAGG"))
                    detti << testo->text();
                if (attesa.pulsante != nullptr) {
                    auto* pulsante = finestra->findChild<QPushButton*>(QLatin1String(attesa.pulsante));
                    if (pulsante == nullptr || !pulsante->isVisible())
                        return;
                    const QPoint punto = pulsante->mapToGlobal(pulsante->rect().center());
                    tastiera.ClicSulloSchermo(punto.x(), punto.y());
                }
                for (const auto& [tasto, con_alt] : attesa.tasti)
                    tastiera.Digita(tasto, con_alt);
                ultima = finestra;
                ++prossima;
            });
            // A window the user never got the keyboard of is closed after
            // a while, so that the test ends.
            QTimer scadenza;
            scadenza.setSingleShot(true);
            QObject::connect(&scadenza, &QTimer::timeout, [] {
                while (QWidget* modale = QApplication::activeModalWidget())
                    modale->close();
            });
            utente.start();
            scadenza.start(60000);
            EXPECT_TRUE(ScegliVoceSulServer(tastiera, principale.get(), voce->second.first, voce->second.second,
                                            true));
            (void)QTest::qWaitFor(
                [&] { return prossima == c.finestre.size() && QApplication::activeModalWidget() == nullptr; },
                60000);
            utente.stop();
            scadenza.stop();
            ASSERT_EQ(prossima, c.finestre.size()) << "a window never had the keyboard";
            if (c.detto != nullptr)
                EXPECT_TRUE(detti.contains(QString::fromUtf8(c.detto))) << detti.join(u'|').toStdString();
            // (The window manager gives the keyboard back in its own time.)
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return principale->isActiveWindow() && tastiera.Fuoco() == x_principale; }, 20000))
                << "the main window is not active";
            ASSERT_TRUE(tastiera.Digita('v', true)) << "no window holds the keyboard";
            EXPECT_TRUE(QTest::qWaitFor([varie] { return varie->menu()->isVisible(); }, 20000))
                << "the menu \"Varie\" did not open";
            varie->menu()->hide();
            principale->Menu1()->setActiveAction(nullptr);
            QApplication::processEvents();
        }
    }
};

const bool kLettereDopoUnaFinestraModale = [] {
    if (!qEnvironmentVariableIsSet(kGestoreDiProva)) return false;
    ::testing::RegisterTest("AperturaFinestre", "TheMainWindowTakesItsLettersAfterAModalWindowOnThisServer",
                            nullptr, nullptr, __FILE__, __LINE__,
                            []() -> AperturaFinestre* { return new LettereDopoUnaFinestraModale; });
    return true;
}();

// A program of its own that the test starts and stops.
class ProcessoDiProva {
public:
    ~ProcessoDiProva()
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.terminate();
            if (!processo.waitForFinished(10000)) {
                processo.kill();
                processo.waitForFinished(-1);
            }
        }
    }
    QProcess processo;
};

// Runs the test `prova` of this program (one that exists only in a process
// started so) on a real X server of its own (Xvfb, on a free display) with
// a window manager (openbox), or with none when not `con_gestore`: it must
// pass, and the window manager outlive it.
void ProvaSottoGestore(const char* prova, bool con_gestore = true)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || (con_gestore && openbox.isEmpty()))
        FAIL() << "Xvfb and openbox are needed: scripts/setup.sh installs them";
    // The server picks a free display and tells its number.
    ProcessoDiProva server;
    server.processo.setProgram(xvfb);
    server.processo.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                  QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp")});
    server.processo.setProcessChannelMode(QProcess::SeparateChannels);
    server.processo.start();
    ASSERT_TRUE(server.processo.waitForStarted(-1));
    QString numero;
    while (!numero.contains(u'\n') && server.processo.state() == QProcess::Running)
        if (server.processo.waitForReadyRead(60000))
            numero += QString::fromLatin1(server.processo.readAllStandardOutput());
        else
            break;
    ASSERT_TRUE(numero.trimmed().toInt() > 0 || numero.trimmed() == QLatin1String("0"))
        << QString::fromLocal8Bit(server.processo.readAllStandardError()).toStdString();
    const QString display = QStringLiteral(":") + numero.trimmed();

    zp::test::TempDir casa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), display);
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(casa.path()));
    ProcessoDiProva gestore;
    if (con_gestore) {
        gestore.processo.setProcessEnvironment(ambiente);
        gestore.processo.setProcessChannelMode(QProcess::MergedChannels);
        gestore.processo.start(openbox, {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(gestore.processo.waitForStarted(-1));
        // The program's first window is shown only once the window manager
        // manages the screen: a window it finds already mapped when it takes
        // over is managed, but never given the keyboard.
        const UtenteServerX server_x(display.toLatin1().constData());
        ASSERT_TRUE(QTest::qWaitFor([&server_x] { return server_x.ConGestore(); }, 60000))
            << QString::fromLocal8Bit(gestore.processo.readAll()).toStdString();
    }

    QProcess programma;
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QString::fromLatin1(kGestoreDiProva),
                    con_gestore ? QStringLiteral("openbox") : QString::fromLatin1(kSenzaGestore));
    programma.setProcessEnvironment(ambiente);
    programma.setProcessChannelMode(QProcess::MergedChannels);
    programma.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + QLatin1String(prova)});
    ASSERT_TRUE(programma.waitForFinished(-1));
    const QString uscita = QString::fromUtf8(programma.readAll());
    EXPECT_EQ(programma.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programma.exitCode(), 0) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("[  PASSED  ] 1 test"))) << uscita.toStdString();
    if (con_gestore)
        EXPECT_EQ(gestore.processo.state(), QProcess::Running)
            << QString::fromLocal8Bit(gestore.processo.readAll()).toStdString();
}

// Every window opened from the menu, on a real X server (Xvfb, on a display
// of its own) with a window manager (openbox), the main window active:
// a digit typed without a click goes to a control of the window.
TEST(PrimoFuocoSottoGestore, EveryWindowOpenedFromTheMenuHasTheKeyboardUnderAWindowManager)
{
    ProvaSottoGestore("AperturaFinestre.EveryWindowFromTheMenuHasTheKeyboardUnderThisWindowManager");
}

// The choice closed by Enter on a real X server with a window manager (and
// the box of a consolidated period answered, the upgrade notice closed by
// OK, modal and ticked at the first start or modeless): the main window is
// the active one at once, and its menu opens on its Alt letter with no
// click.
TEST(PrimoFuocoSottoGestore, TheMainWindowTakesItsAltLettersAtOnceAfterTheChoiceUnderAWindowManager)
{
    ProvaSottoGestore("AperturaFinestre.TheMainWindowTakesItsLettersAfterTheChoiceOnThisServer");
}

// The same where nothing gives the keyboard back when a window closes (no
// window manager runs, as some managers do not): the server's focus would
// stay on the screen's root window, and the keys the user types reach no
// window of the program, until the program itself activates its main window.
TEST(PrimoFuocoSottoGestore, TheMainWindowTakesItsAltLettersAfterTheChoiceWhenNothingGivesTheKeyboardBack)
{
    ProvaSottoGestore("AperturaFinestre.TheMainWindowTakesItsLettersAfterTheChoiceOnThisServer", false);
}

// Commands whose modal windows close one after the other (a message box
// over the window, a system's dialog of files over it, the window closed by
// OK, Annulla or Esc; the duplication of the archives through its
// confirmation and its "Operazione effettuata", clicked and typed), gone
// through on a real X server with a window manager: the main window is the
// active one at once after the last closes, and its menu opens on its Alt
// letter with no click.
TEST(PrimoFuocoSottoGestore, TheMainWindowTakesItsAltLettersAtOnceAfterAModalWindowUnderAWindowManager)
{
    ProvaSottoGestore("AperturaFinestre.TheMainWindowTakesItsLettersAfterAModalWindowOnThisServer");
}

// The same where nothing gives the keyboard back when a window closes.
TEST(PrimoFuocoSottoGestore, TheMainWindowTakesItsAltLettersAfterAModalWindowWhenNothingGivesTheKeyboardBack)
{
    ProvaSottoGestore("AperturaFinestre.TheMainWindowTakesItsLettersAfterAModalWindowOnThisServer", false);
}
