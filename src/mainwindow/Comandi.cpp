#include "mainwindow/Comandi.h"

#include "mainwindow/Dimensioni.h"
#include "mainwindow/MDIForm1.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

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

constexpr Apertura N = Apertura::NonModale;
constexpr Apertura M = Apertura::Modale;

struct Registrazione {
    FabbricaFinestra fabbrica;
    QPointer<QWidget> istanza;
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
        QObject::connect(finestra, &QObject::destroyed, cornice, [c = QPointer<QMdiSubWindow>(cornice)] {
            if (c)
                c->deleteLater();
        });
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // A minimised (or shaded) frame hides the window itself: not a hide
        // of the window's own.
        if (cornice_ && !cornice_->isShaded()) {
            if (evento->type() == QEvent::HideToParent)
                cornice_->hide();
            else if (evento->type() == QEvent::ShowToParent)
                cornice_->show();
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QPointer<QMdiSubWindow> cornice_;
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
    MDIForm1* principale = FinestraPrincipale();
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
    finestra->show();
    cornice->show();
    principale->AreaFinestre()->setActiveSubWindow(cornice);
}

void MostraFinestraPropria(QWidget* finestra)
{
    if (MDIForm1* principale = FinestraPrincipale()) {
        const Qt::WindowFlags tipo = qobject_cast<QDialog*>(finestra) ? Qt::Dialog : Qt::Window;
        finestra->setParent(principale, (finestra->windowFlags() & ~Qt::WindowType_Mask) | tipo);
    }
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    Adatta_finestra(finestra);
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

void MostraModale(QWidget* finestra)
{
    QPointer<QWidget> guardia = finestra;
    if (MDIForm1* principale = FinestraPrincipale())
        finestra->setParent(principale, (finestra->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    Adatta_finestra(finestra);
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

const std::vector<RigaComando>& TabellaComandi()
{
    static const std::vector<RigaComando> tabella = {
        {"a1", "SCELTA", M, true},
        {"a2", "APRICONDO", M, true},
        {"a3", "APRIGEST", M, true},
        {"b1", "VISUNITA", N, false},
        {"b2", "VARCONDO", M, true},
        {"b3", "LISTAPC", N, false},
        {"b3a", "ELCOND", N, false},
        {"b4", "REGEDIF", N, false},
        {"b5", "VISEDIF", N, false},
        {"b6", "SUBPROP", N, false},
        {"b7", "SUBINQ", N, false},
        {"b8", "REGCOMP", N, false},
        {"b6x", "REGCATASTO", N, false},
        {"b7x", "STACATASTO", N, false},
        {"b9", "VARGES", N, false},
        {"b10", "CONSOL", M, true},
        {"c1", "REGTAB", N, false},
        {"c2", "VISTAB", N, false},
        {"c3", "ANNTAB", M, true},
        {"c4", "REGTED", N, false},
        {"c5", "REGVAL", N, false},
        {"c6", "REGSPESE", N, false},
        {"c7", "VARSPESE", N, false},
        {"c8", "VISSPESE", N, false},
        {"c9", "COPIASPE", M, true},
        {"c10", "Parges", N, false},
        {"h1", "REGPROP", N, false},
        {"h2", "VARPROP", N, false},
        {"h3", "VISPROP", N, false},
        {"h4", "ANNPROP", M, true},
        {"h5", "STAPROP", N, false},
        {"h6", "STEC", N, false},
        {"h7", "SOLL", N, false},
        {"h8", "REGSCAD", N, false},
        {"h9", "REGSCAD2", N, false},
        {"h10", "ANNSCAD", M, true},
        {"h10a", "SITMOR", N, false},
        {"h11", "SITSCAD", N, false},
        {"h11x", "SITSCAD2", N, false},
        {"h12", "REGMORA", N, false},
        {"h13", "RAGSCAD1", N, false},
        {"h14", "TROVA", N, false},
        {"h15", "ELNOM", N, false},
        {"h16", "SITMOR2", N, false},
        {"e1", "VISFORN", N, false},
        {"e2", "REGFORN", N, false},
        {"e3", "VARFORN", N, false},
        {"e4", "ANNFORN", M, true},
        {"e5", "STAFORN", N, false},
        {"e6", "STECFF", N, false},
        {"e7", "STAFORN2", N, false},
        {"e8", "SITSCAFF", N, false},
        {"e8x", "SITSCAFF2", N, false},
        {"e9", "REGPAG", N, false},
        {"e10", "REGPAG2", N, false},
        {"e11", "ANNSCAFO3", M, true},
        {"e12", "ANNSCAFO2", M, true},
        {"e13", "REGSCAFO", N, false},
        {"e14", "REGSCAF2", N, false},
        {"e15", "ANNSCAFO", M, true},
        {"e16", "COPIAFF", M, true},
        {"e8y", "SITSCAFF3", N, false},
        {"amf1", "REGPREV", N, false},
        {"amf2", "GENPREV", N, false},
        {"amf3", "STAPREV", N, false},
        {"amf4", "STAPREV2", N, false},
        {"amf5", "STAPREV3", N, false},
        {"amf6", "ANNPREV", M, true},
        {"bmf1", "REGSTRA", N, false},
        {"bmf2", "GENSTRA", N, false},
        {"bmf3", "STASTRA2", N, false},
        {"bmf4", "STASTRA", N, false},
        {"bmf5", "ANNSTRA", M, true},
        {"cmf1", "STACONS1", N, false},
        {"cmf2", "STACONS2", N, false},
        {"aj2", "REGSPE", N, false},
        {"aj3", "REGSPEIN", N, false},
        {"aj4", "REGSPECO", N, false},
        {"aj5", "REGCONT", N, false},
        {"aj6", "REGCONT5", N, false},
        {"aj7", "VISSPES", N, false},
        {"aj8", "STASPE", N, false},
        {"aj9", "RIPVIRT", N, false},
        {"bj2", "REGACCR", N, false},
        {"bj3", "REGACCR2", N, false},
        {"bj4", "VISACCR", N, false},
        {"bj5", "STAACCR", N, false},
        {"cj2", "REGINC", N, false},
        {"cj3", "REGINC2", N, false},
        {"cj2a", "REGINCT", N, false},
        {"cj3a", "REGINC2T", N, false},
        {"cj4", "REGINC3", N, false},
        {"cj5", "VISINC", N, false},
        {"dj2", "REGFON", N, false},
        {"dj3", "VARFON", N, false},
        {"dj4", "REGMOVFO", N, false},
        {"dj5", "VISMOVFO", N, false},
        {"dj6", "STAMOVFO", N, false},
        {"dj7", "ANNMOVFO", N, true},
        {"dj9", "SITFON", N, false},
        {"ej1", "VISMOVCA", N, false},
        {"ej2", "STAMOVCA", N, false},
        {"ej3", "VARCASSA", N, false},
        {"ej4", "SITCASSA", N, false},
        {"ej5", "ANNMOVCA", M, true},
        {"kfj1", "REGRAK", N, false},
        {"kfj2", "VISRAK", N, false},
        {"kfj5", "ANNRAK", M, true},
        {"kfj4", "CU2015", N, false},
        {"fj1", "REGRA", N, false},
        {"fj2", "VISRA", N, false},
        {"fj3", "STARA", N, false},
        {"fj4", "STARA2", N, false},
        {"fj5", "ANNRA", M, true},
        {"gj1", "STAT1", N, false},
        {"gj2", "STAT2", N, false},
        {"j1", "VISSPE", N, false},
        {"j2", "STAGIORN", N, false},
        {"j3", "ANNSPE", M, true},
        {"j4", "SITECON", N, false},
        {"o1", "REGMOVCC", N, false},
        {"o2", "VISMOVCC", N, false},
        {"o3", "STAMOVCC", N, false},
        {"o4", "ANNMOVC", M, true},
        {"o5", "REGCC", N, false},
        {"o6", "VISCC", N, false},
        {"o7", "VARCC", N, false},
        {"o8", "ANNCC", M, true},
        {"o9", "SITCC", N, false},
        {"g1", "BOLL1", N, false},
        {"g2", "BOLL2", N, false},
        {"g2a", "BOLL8", N, false},
        {"g3", "BOLL3", N, false},
        {"g4", "BOLL4", N, false},
        {"g5", "BOLL6", N, false},
        {"g6", "BOLL7", N, false},
        {"g7", "MAV", N, false},
        {"p1", "REGMOD2", N, false},
        {"p1a", "REGVISUAL", N, false},
        {"p2", "TRACMOD", N, false},
        {"v1", "AGENDA", N, false},
        {"v2", "ZPWRITE", N, false},
        {"v3", "ETIC", N, false},
        {"v4", "Foglio", N, false},
        {"v4x", "IMP1", N, false},
        {"v4y", "INTER1", N, false},
        {"v7x", "POSTA1", N, false},
        {"v7", "LETTERE", N, false},
        {"v5", "RUBRICA", N, false},
        {"v6", "VERB", N, false},
        {"v8", "cancella", M, true},
        {"v9", "DUPLICA", M, true},
        {"v10", "PASSW", M, true},
        {"v11", "BACK1", M, true},
        {"v12", "BACK2", M, true},
        {"v13", "VALL2", M, true},
        {"z1", "ABOUT", M, false},
    };
    return tabella;
}

const RigaComando* TrovaComando(const QString& chiave)
{
    for (const RigaComando& r : TabellaComandi())
        if (chiave == QLatin1String(r.chiave))
            return &r;
    return nullptr;
}

void RegistraFinestra(const QString& nome, FabbricaFinestra fabbrica)
{
    Registro()[nome].fabbrica = std::move(fabbrica);
}

bool FinestraRegistrata(const QString& nome)
{
    auto it = Registro().find(nome);
    return it != Registro().end() && it->second.fabbrica != nullptr;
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
    if (MDIForm1* principale = FinestraPrincipale())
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

void Esegui_comando(const QString& chiave)
{
    const RigaComando* riga = TrovaComando(chiave);
    if (riga == nullptr)
        return;
    // A window whose subsystem has not registered it yet: the item stays in
    // the menu and does nothing.
    const QString nome = QString::fromUtf8(riga->finestra);
    if (!FinestraRegistrata(nome) && Finestra(nome) == nullptr)
        return;
    if (riga->finestreChiuse && !Regola_finestre_chiuse())
        return;
    MostraFinestra(nome, riga->apertura);
}

} // namespace zp
