/*
 * Gives reports a sheet to fill and passes the finished workbook to an external spreadsheet
 * program. A report calls Inizia_foglio, fills the model it gets back and ends with
 * Concludi_foglio; Salva_foglio stands apart and writes a named copy while the window stays open.
 * They work on the window that Foglio::Istanza() reports, so a model reference lasts no longer
 * than that window. Two replaceable functions, held as static state, decide how the window is
 * loaded and how a program is started.
 */
#include "output/FoglioServizio.h"

#include "output/Foglio.h"
#include "platform/FoglioModello.h"
#include "platform/FoglioVista.h"
#include "platform/FoglioXlsx.h"
#include "platform/ScritturaFile.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>

namespace zp {

namespace {

CaricatoreFoglio& Caricatore()
{
    // Built at the first call, so it can be set whatever the order in which static objects are
    // initialised. Until it is set it tests false, which Carica_foglio takes as no loader.
    static CaricatoreFoglio c;
    return c;
}

AvvioProgramma& Avvio()
{
    static AvvioProgramma a;
    return a;
}

// The frame around the window: the child-window frame inside the main
// window, or the window itself.
QWidget* Cornice(Foglio* f)
{
    if (auto* c = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
        return c;
    return f;
}

void MostraNormale(Foglio* f)
{
    QWidget* cornice = Cornice(f);
    f->show();
    cornice->showNormal();
    cornice->show();
    cornice->raise();
}

} // namespace

QString CartellaTemp()
{
    return cartella_dati + QStringLiteral("Temp/");
}

bool PreparaCartellaTemp()
{
    QString errore;
    if (CreaCartella(CartellaTemp(), &errore))
        return true;
    Messaggio(errore, 48, QStringLiteral("Attenzione"));
    return false;
}

namespace {

QString ProgrammaEsterno()
{
    return QString::fromStdString(rec_param.percorso_foglio).trimmed();
}

} // namespace

Foglio* Carica_foglio()
{
    if (Foglio* f = Foglio::Istanza())
        return f;
    if (Caricatore()) {
        if (Foglio* f = Caricatore()())
            return f;
    }
    auto* f = new Foglio;
    // Closing therefore destroys the window, but Qt defers that to the event loop; Scarica_foglio
    // covers the gap with its own delete.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    return f;
}

FoglioModello& F1Book1()
{
    return Carica_foglio()->Modello();
}

bool Foglio_visibile()
{
    // A minimised window is still a visible one; a hidden one is not.
    Foglio* f = Foglio::Istanza();
    return f && Cornice(f)->isVisible();
}

bool Scarica_foglio()
{
    // The guarded pointer turns null if close() already destroyed the window, and the delete below
    // then does nothing.
    QPointer<Foglio> f = Foglio::Istanza();
    if (!f)
        return true;
    if (!f->close())
        return false;
    // Closed: it goes now, so the next touch of the sheet loads a new one.
    delete f.data();
    return true;
}

void ImpostaCaricatoreFoglio(CaricatoreFoglio caricatore)
{
    Caricatore() = std::move(caricatore);
}

void Nascondi_foglio()
{
    Foglio* f = Carica_foglio();
    QWidget* cornice = Cornice(f);
    cornice->showMinimized();
    f->hide();
    cornice->hide();
    QCoreApplication::processEvents();
}

void Esporta_foglio()
{
    Foglio* f = Carica_foglio();
    const QString percorso = Percorso_esportazione_foglio();
    bool riuscita = PreparaCartellaTemp() && FoglioScriviXlsx(f->Modello(), percorso);
    // The program starts only once the file is written, and the window is unloaded only once the
    // program has started: until then the sheet in the window is what the user falls back on.
    if (riuscita)
        riuscita = Avvia_programma(ProgrammaEsterno(), {percorso});
    if (riuscita) {
        QPointer<Foglio> guardia = f;
        if (Scarica_foglio())
            return;
        // The user kept the window (the question about the changes): it
        // comes back on screen rather than staying hidden.
        if (guardia)
            MostraNormale(guardia);
        return;
    }
    MostraNormale(f);
}

void Salva_foglio()
{
    Foglio* f = Foglio::Istanza();
    if (!f)
        return;
    const QString percorso = Percorso_salvataggio_foglio(f->Text1()->text());
    if (percorso.isEmpty())
        return;
    if (!PreparaCartellaTemp() || !FoglioScriviXlsx(f->Modello(), percorso))
        return;
    Avvia_programma(ProgrammaEsterno(), {percorso});
}

FoglioModello& Inizia_foglio()
{
    if (Foglio_visibile())
        Scarica_foglio();
    // This comes after the unloading: a window hidden first would no longer count as visible and
    // would keep its old contents.
    if (rec_param.foglio_esterno == 1)
        Nascondi_foglio();
    return F1Book1();
}

void Concludi_foglio()
{
    FoglioModello& foglio = F1Book1();
    foglio.ImpostaCellaAttiva(1, 1);
    foglio.Seleziona(1, 1, 1, 1);
    if (rec_param.foglio_esterno == 1)
        Esporta_foglio();
}

QString Formato_importi_foglio()
{
    return gestione_euro == 1 ? QStringLiteral("#.##0,00") : QStringLiteral("#.##0");
}

QString Percorso_esportazione_foglio()
{
    return CartellaTemp() + QStringLiteral("Foglio1") + QLatin1String(FoglioEstensione);
}

QString Percorso_salvataggio_foglio(const QString& nome)
{
    // Outer blanks go before the inner ones become "_": " Bilancio 2024 " gives "Bilancio_2024",
    // not "_Bilancio_2024_".
    QString n = nome.trimmed();
    n.replace(u' ', u'_');
    // A name that would leave the folder "Temp" is no file name.
    if (n.contains(u'/') || n.contains(u'\\') || n.contains(QChar(0)) || n == QLatin1String(".") || n == QLatin1String(".."))
        return {};
    return CartellaTemp() + n + QLatin1String(FoglioEstensione);
}

void ImpostaAvvioProgramma(AvvioProgramma avvio)
{
    Avvio() = std::move(avvio);
}

bool Avvia_programma(const QString& programma, const QStringList& argomenti)
{
    // A replacement is asked before the empty-path test, so it also sees calls with no program
    // set.
    if (Avvio())
        return Avvio()(programma, argomenti);
    if (programma.isEmpty())
        return false;
    return QProcess::startDetached(programma, argomenti);
}

} // namespace zp
