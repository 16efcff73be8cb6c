#include "shell/RegistroFinestre.h"

#include "shell/Dimensioni.h"

#include "shell/Principale.h"
#include "shell/PulsantiGestione.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <map>

namespace zp {

namespace {

// A window opens centred across the area that holds it, its top at one
// eighth of the height it leaves free, unless it has a place of its own.
constexpr int kParteAlto = 8;

struct Registrazione {
    FabbricaFinestra fabbrica;
    QPointer<QWidget> istanza;
    InUso richiede = InUso::Gestione;
    std::vector<ComandoInUso> comandi; // the buttons that need other than the window
};

std::map<QString, Registrazione>& Registro()
{
    static std::map<QString, Registrazione> registro;
    return registro;
}

// Keeps a child window's frame in step with the window it holds: the window
// hiding or showing itself hides or shows the frame, and the window being
// unloaded closes the frame.
class CornicePersonale : public QObject {
public:
    CornicePersonale(QWidget* finestra, QMdiSubWindow* cornice)
        : QObject(finestra), cornice_(cornice)
    {
        finestra->installEventFilter(this);
        QObject::connect(finestra, &QObject::destroyed, cornice, [c = QPointer<QObject>(cornice)] {
            if (c)
                c->deleteLater();
        });
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // A minimised (or shaded) frame hides the window itself: not a hide
        // of the window's own. A frame being destroyed (its own part already
        // gone, the window leaving its layout) is left alone.
        auto* cornice = qobject_cast<QMdiSubWindow*>(cornice_.data());
        if (cornice && !cornice->isShaded()) {
            if (evento->type() == QEvent::HideToParent)
                cornice->hide();
            else if (evento->type() == QEvent::ShowToParent)
                cornice->show();
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QPointer<QWidget> cornice_;
};

// Ends a local event loop when the watched window hides or is destroyed.
class FineModale : public QObject {
public:
    FineModale(QWidget* finestra, QEventLoop* ciclo) : ciclo_(ciclo)
    {
        finestra->installEventFilter(this);
        QObject::connect(finestra, &QObject::destroyed, ciclo, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Hide && static_cast<QWidget*>(oggetto)->isHidden())
            ciclo_->quit();
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QEventLoop* ciclo_;
};

QMdiSubWindow* Cornice(QWidget* finestra)
{
    return qobject_cast<QMdiSubWindow*>(finestra->parentWidget());
}

void PortaDavanti(QWidget* finestra)
{
    if (QMdiSubWindow* cornice = Cornice(finestra)) {
        if (cornice->isMinimized() || cornice->isShaded())
            cornice->showNormal();
        if (finestra->isHidden())
            finestra->show();
        cornice->show();
        if (QMdiArea* area = cornice->mdiArea())
            area->setActiveSubWindow(cornice);
        cornice->raise();
        return;
    }
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

void MostraNonModale(QWidget* finestra)
{
    ServiziPrincipale* principale = Principale();
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    if (principale == nullptr) { // no main window: a window of its own
        finestra->show();
        return;
    }
    // The window keeps the size it was given (or its natural size), grown
    // to what its controls need; the frame grows around it.
    const QSize dimensione = Dimensione_necessaria(finestra);
    QMdiSubWindow* cornice = principale->AreaFinestre()->addSubWindow(finestra);
    cornice->setAttribute(Qt::WA_DeleteOnClose);
    Adatta_cornice(cornice, dimensione);
    new CornicePersonale(finestra, cornice);
    Colloca_al_centro_all_apertura(finestra, kParteAlto);
    finestra->show();
    cornice->show();
    principale->AreaFinestre()->setActiveSubWindow(cornice);
}

void MostraFinestraPropria(QWidget* finestra)
{
    if (ServiziPrincipale* principale = Principale()) {
        const Qt::WindowFlags tipo = qobject_cast<QDialog*>(finestra) ? Qt::Dialog : Qt::Window;
        finestra->setParent(principale->Genitore(), (finestra->windowFlags() & ~Qt::WindowType_Mask) | tipo);
    }
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    Adatta_finestra(finestra);
    Colloca_al_centro_all_apertura(finestra, kParteAlto);
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

void MostraModale(QWidget* finestra)
{
    QPointer<QWidget> guardia = finestra;
    if (ServiziPrincipale* principale = Principale())
        finestra->setParent(principale->Genitore(), (finestra->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    Adatta_finestra(finestra);
    Colloca_al_centro_all_apertura(finestra, kParteAlto);
    if (auto* dialogo = qobject_cast<QDialog*>(finestra)) {
        dialogo->exec();
    } else {
        QEventLoop ciclo;
        FineModale fine(finestra, &ciclo);
        finestra->setWindowModality(Qt::ApplicationModal);
        finestra->show();
        if (!finestra->isHidden())
            ciclo.exec();
    }
    // Closing a modal window unloads it.
    delete guardia.data();
}

} // namespace

void RegistraFinestra(const QString& nome, InUso richiede, FabbricaFinestra fabbrica,
                      std::vector<ComandoInUso> comandi)
{
    Registrazione& reg = Registro()[nome];
    reg.fabbrica = std::move(fabbrica);
    reg.richiede = richiede;
    reg.comandi = std::move(comandi);
}

bool FinestraRegistrata(const QString& nome)
{
    auto it = Registro().find(nome);
    return it != Registro().end() && it->second.fabbrica != nullptr;
}

QStringList FinestreRegistrate()
{
    QStringList nomi;
    for (const auto& [nome, reg] : Registro())
        if (reg.fabbrica)
            nomi << nome;
    return nomi;
}

QWidget* Finestra(const QString& nome)
{
    auto it = Registro().find(nome);
    return it == Registro().end() ? nullptr : it->second.istanza.data();
}

QWidget* MostraFinestra(const QString& nome, Apertura apertura)
{
    auto it = Registro().find(nome);
    if (it == Registro().end())
        return nullptr;
    Registrazione& reg = it->second;

    if (reg.istanza) {
        PortaDavanti(reg.istanza);
        return reg.istanza;
    }
    if (!reg.fabbrica)
        return nullptr;
    // What the window works on deleted on another workstation: the window,
    // which would read it, is not opened.
    if (Rifiuto_in_uso(reg.richiede))
        return nullptr;

    QWidget* finestra = nullptr;
    try {
        finestra = reg.fabbrica();
    } catch (const std::exception& e) {
        Beep();
        Messaggio(QString::fromUtf8(e.what()), 16, QStringLiteral("Errore"));
        return nullptr;
    } catch (...) {
        Beep();
        Messaggio(QStringLiteral("Errore durante l'apertura della finestra ") + nome, 16, QStringLiteral("Errore"));
        return nullptr;
    }
    if (finestra == nullptr)
        return nullptr;
    if (finestra->objectName().isEmpty())
        finestra->setObjectName(nome);
    reg.istanza = finestra;
    for (const ComandoInUso& comando : reg.comandi)
        for (auto* pulsante : finestra->findChildren<QAbstractButton*>(QLatin1String(comando.pulsante)))
            ComandoRichiede(pulsante, comando.richiede);
    SorvegliaPulsantiGestione(finestra, reg.richiede);

    switch (apertura) {
    case Apertura::NonModale:
        MostraNonModale(finestra);
        return finestra;
    case Apertura::FinestraPropria:
        MostraFinestraPropria(finestra);
        return finestra;
    case Apertura::Modale:
        MostraModale(finestra);
        return nullptr;
    }
    return nullptr;
}

int16_t Conta_finestre_visibili()
{
    int conta = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType tipo = w->windowType();
        if (tipo != Qt::Window && tipo != Qt::Dialog && tipo != Qt::Tool)
            continue;
        if (!w->isHidden())
            ++conta;
    }
    if (ServiziPrincipale* principale = Principale())
        for (QMdiSubWindow* cornice : principale->AreaFinestre()->subWindowList())
            if (!cornice->isHidden())
                ++conta;
    return static_cast<int16_t>(conta);
}

bool Regola_finestre_chiuse()
{
    contatore1 = Conta_finestre_visibili();
    if (contatore1 < 2)
        return true;
    Beep();
    Messaggio(QStringLiteral("Tutte le finestre devono essere chiuse"), 48, QString());
    return false;
}

} // namespace zp
