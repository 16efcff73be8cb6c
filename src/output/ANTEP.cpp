/*
 * Shows a composed document in the print preview window and takes it from there to paper or to a
 * PDF file. One window at a time is current: Finestra() creates it on first request, and code such
 * as StampaReport writes into its document. Once the document is ended, it is either shown with
 * Mostra() or printed without preview through the hook the constructor sets. Printing passes
 * through StampaConSegnalazione, which settles the printer, asks for a file name where one is
 * needed and reports a failure. Scarica() ends the window and forgets the chosen printer with it,
 * so the next Finestra() starts afresh.
 */
#include "output/ANTEP.h"

#include "output/BollettinoPostale.h"
#include "output/Stampamodulo2.h"
#include "platform/StampaSceltaStampante.h"
#include "platform/widgets/FiltriFile.h"
#include "platform/Stampanti.h"
#include "storage/Bollettini.h"
#include "storage/records/DatiCondominio.h"
#include "storage/Formato.h"
#include "storage/GestioneNota.h"
#include "storage/MESSAGG.h"
#include "storage/Messaggio.h"
#include "storage/Numeri.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace zp {

namespace {

// Back colours of the window by background style (red, green, blue).
QColor ColoreSfondoAnteprima(int stile)
{
    // A style outside 1 to 3 gives an invalid colour, which the constructor tests for in order to
    // leave the window's palette as it is.
    switch (stile) {
    case 1:
        return QColor(215, 240, 247);
    case 2:
        return QColor(189, 211, 255);
    case 3:
        return QColor(224, 224, 224);
    default:
        return QColor();
    }
}

// What the window printing says after a failure (SeguitoErroreStampa).
QString seguito_errore_stampa;

void SegnalaErroreStampa(const QString& errore)
{
    Beep();
    // The follow-up text goes on a line of its own after the error. It is empty unless a
    // SeguitoErroreStampa object is alive at this moment.
    Messaggio(seguito_errore_stampa.isEmpty() ? errore : errore + QChar(13) + seguito_errore_stampa, 48,
              QStringLiteral("Errore"));
}

// The folder of the last PDF file saved in this run.
QString ultima_cartella_pdf;

// The save dialog of the PDF files: it opens in the folder of the last file
// saved (the documents folder the first time). Before an existing file is
// replaced it asks, as the dialog of the system does.
class DialogoSalvaPdf : public QFileDialog {
public:
    explicit DialogoSalvaPdf(QWidget* parent) : QFileDialog(parent)
    {
        setDirectory(ultima_cartella_pdf.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                         : ultima_cartella_pdf);
        setObjectName(QStringLiteral("CommonDialog1"));
        setWindowTitle(QStringLiteral("Salva"));
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        // A name typed without an extension gets this one, so "conto" is checked and saved as
        // "conto.pdf".
        setDefaultSuffix(QStringLiteral("pdf"));
        // The built-in overwrite question is switched off because accept() asks its own; with
        // both, the user would be asked twice.
        setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
        Imposta_filtri_file(*this, QStringLiteral("*.pdf|*.pdf"));
        setLabelText(QFileDialog::LookIn, QStringLiteral("Salva in:"));
        setLabelText(QFileDialog::FileName, QStringLiteral("Nome file:"));
        setLabelText(QFileDialog::FileType, QStringLiteral("Salva come:"));
        setLabelText(QFileDialog::Accept, QStringLiteral("Salva"));
        setLabelText(QFileDialog::Reject, QStringLiteral("Annulla"));
    }

    // Checks the chosen name before the dialog may close. Returning without calling
    // QFileDialog::accept() keeps the dialog open, so the user can correct the name.
    void accept() override
    {
        const QStringList scelti = selectedFiles();
        if (scelti.isEmpty())
            return;
        const QFileInfo file(scelti.first());
        if (file.isDir()) {
            // No name given, or the name of a folder: the dialog opens it.
            QFileDialog::accept();
            return;
        }
        // A name may be typed with a path. A missing folder is reported here, before the dialog
        // closes, instead of surfacing later as a failed write.
        if (!file.absoluteDir().exists()) {
            SegnalaErroreStampa(QStringLiteral("Il percorso ") + QDir::toNativeSeparators(file.absolutePath()) +
                          QStringLiteral(" non esiste."));
            return;
        }
        // Any answer other than 6 leaves the dialog open and the existing file untouched.
        if (file.exists() &&
            Messaggio(QDir::toNativeSeparators(file.absoluteFilePath()) +
                          QStringLiteral(" esiste già.\rSostituire il file esistente?"),
                      308, QStringLiteral("Salva")) != 6)
            return;
        // Stored only after every check has passed, so a refused name or a cancelled dialog does
        // not change where the next save dialog opens.
        ultima_cartella_pdf = file.absolutePath();
        QFileDialog::accept();
    }
};

} // namespace

// --- ConvertitorePdf -----------------------------------------------------------

bool ConvertitorePdf::ConvertiDocumento(const DocumentoStampa& documento, const QString& file,
                                        QString* errore) const
{
    return Scrivi_pdf(documento, file, errore);
}

// --- ANTEP ---------------------------------------------------------------------

ANTEP* ANTEP::istanza_ = nullptr;

// Creates the window when there is none, with the window active at that moment as its parent. The
// reference must not be kept beyond Scarica(), which schedules the object for deletion; call this
// method again instead.
ANTEP& ANTEP::Finestra()
{
    if (!istanza_)
        istanza_ = new ANTEP(QApplication::activeWindow());
    return *istanza_;
}

// Tells whether a window exists without creating one, which Finestra() would do.
bool ANTEP::Caricata()
{
    return istanza_ != nullptr;
}

ANTEP::ANTEP(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ANTEP"));
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    setModal(true);
    setSizeGripEnabled(true);

    vsPrinter_ = new StampaAnteprima(this);
    vsPrinter_->setObjectName(QStringLiteral("VSPrinter"));
    vsPdf_ = new ConvertitorePdf(this);
    vsPdf_->setObjectName(QStringLiteral("VSPDF"));

    auto bottone = [this](const QString& nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(nome);
        // Buttons in a QDialog are auto-default unless told otherwise, and pressing Enter could
        // then start a print.
        b->setAutoDefault(false);
        return b;
    };
    command1_ = bottone(QStringLiteral("Command1"), QStringLiteral("&Stampa"));
    command2_ = bottone(QStringLiteral("Command2"), QStringLiteral("S&tampante"));
    command3_ = bottone(QStringLiteral("Command3"), QStringLiteral("&Annulla"));
    commad5_ = bottone(QStringLiteral("Commad5"), QStringLiteral("&Crea PDF"));

    auto etichetta = [this](const QString& nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(nome);
        return l;
    };
    label4_ = etichetta(QStringLiteral("Label4"), QStringLiteral("Pagina"));
    label1_ = etichetta(QStringLiteral("Label1"), QString());
    label5_ = etichetta(QStringLiteral("Label5"), QString());
    label2_ = etichetta(QStringLiteral("Label2"), QStringLiteral("Zoom"));
    label3_ = etichetta(QStringLiteral("Label3"), QString());
    label1_->setMinimumWidth(28);
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label3_->setMinimumWidth(28);
    label3_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label5_->setMinimumWidth(48);

    spin_ = new PulsanteSpin(this);
    spin_->setObjectName(QStringLiteral("Spin"));
    spin2_ = new PulsanteSpin(this);
    spin2_->setObjectName(QStringLiteral("Spin2"));
    spin3_ = new PulsanteSpin(this);
    spin3_->setObjectName(QStringLiteral("Spin3"));
    spin3_->Su()->setToolTip(QStringLiteral("Ultima pagina"));
    spin3_->Giu()->setToolTip(QStringLiteral("Prima pagina"));

    auto* barra = new QHBoxLayout;
    barra->addWidget(command1_);
    barra->addWidget(command2_);
    barra->addWidget(commad5_);
    barra->addWidget(command3_);
    barra->addSpacing(24);
    barra->addWidget(label4_);
    barra->addWidget(spin_);
    barra->addWidget(label1_);
    barra->addSpacing(8);
    barra->addWidget(label5_);
    barra->addWidget(spin3_);
    barra->addSpacing(24);
    barra->addWidget(label2_);
    barra->addWidget(spin2_);
    barra->addWidget(label3_);
    barra->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(vsPrinter_, 1);

    connect(command1_, &QPushButton::clicked, this, &ANTEP::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &ANTEP::Command2_Click);
    connect(command3_, &QPushButton::clicked, this, &ANTEP::Scarica);
    connect(commad5_, &QPushButton::clicked, this, &ANTEP::Commad5_Click);
    // The page count can grow while a document is being composed, so the upper limit is refreshed
    // before the requested page is shown.
    connect(spin_, &PulsanteSpin::cambiato, this, [this](int valore) {
        spin_->impostaMassimo(vsPrinter_->numeroPagine());
        MostraPagina(valore);
    });
    // The zoom moves in steps of 5. MostraZoom() reads the value back from the preview, so the
    // label shows what the preview holds and not what was asked for.
    connect(spin2_, &PulsanteSpin::su, this, [this] {
        vsPrinter_->impostaZoom(vsPrinter_->zoom() + 5);
        MostraZoom();
    });
    connect(spin2_, &PulsanteSpin::giu, this, [this] {
        vsPrinter_->impostaZoom(vsPrinter_->zoom() - 5);
        MostraZoom();
    });
    // The down arrow jumps to the first page and the up arrow to the last, as the tooltips say.
    connect(spin3_, &PulsanteSpin::giu, this, [this] { MostraPagina(1); });
    connect(spin3_, &PulsanteSpin::su, this, [this] { MostraPagina(vsPrinter_->numeroPagine()); });
    connect(vsPrinter_, &StampaAnteprima::pagineCambiate, this, &ANTEP::AggiornaPagine);

    // A document ended without preview goes to the default printer.
    Documento().impostaStampaAllaFine([this](const DocumentoStampa&) {
        // Made in a command told that the period in use is gone: what it
        // would print was not read.
        if (In_uso_eliminato_detto())
            return false;
        // Forgets a printer picked earlier in this window, so that StampaDocumento() takes the
        // path for the default printer.
        stampante_.clear();
        // A cancelled print counts as not done, just like a failed one.
        return StampaDocumento() == EsitoStampa::Stampato;
    });

    // Load: the colour of the background style, then the windows'
    // background picture when there is one; size and place; zoom of the
    // settings.
    const QColor sfondo = ColoreSfondoAnteprima(rec_param.stile_sfondo);
    if (sfondo.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, sfondo);
        setPalette(p);
        setAutoFillBackground(true);
    }
    ApplicaSfondo(this);
    // If Qt reports no screen at all, an area of 1024 by 768 is assumed so that the sizes below
    // stay usable.
    const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768);
    // The window takes nine tenths of the available area and is centred in it. On an area of 1920
    // by 1040 starting at 0,0 it becomes 1728 by 936 and is placed at 96,52.
    resize(area.width() * 9 / 10, area.height() * 9 / 10);
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    // The setting is stored as text. It is converted to a number and rounded to the nearest whole
    // value, so 82.5 becomes 83.
    vsPrinter_->impostaZoom(static_cast<int>(std::lround(Val(QString::fromStdString(rec_param.zoom_anteprima)))));
    MostraZoom();
    AggiornaPagine();
    MostraPagina(1);
}

ANTEP::~ANTEP()
{
    // By the time this window is destroyed, Finestra() may already have made a successor. The test
    // keeps the successor's pointer from being cleared.
    if (istanza_ == this)
        istanza_ = nullptr;
}

const QImage& ANTEP::Image1() const
{
    return ImmagineBollettino();
}

// Brings the page range and the upper limit of the spin button in line with the document; with 12
// pages the label reads "1/12". It runs on each page change signalled by the preview and again
// before the window is shown.
void ANTEP::AggiornaPagine()
{
    const int pagine = vsPrinter_->numeroPagine();
    label5_->setText(QStringLiteral("1/") + QString::number(pagine).trimmed());
    spin_->impostaMassimo(pagine);
}

void ANTEP::MostraPagina(int pagina)
{
    // The page is requested first and then read back with paginaMostrata(), so the spin button and
    // the label follow the page really on display, even if it differs from the one requested. The
    // limit is set before the value so that the new page already lies within the range.
    vsPrinter_->mostraPagina(pagina);
    spin_->impostaMassimo(vsPrinter_->numeroPagine());
    spin_->impostaValore(vsPrinter_->paginaMostrata());
    label1_->setText(Format(static_cast<double>(vsPrinter_->paginaMostrata()), QStringLiteral("###")));
}

void ANTEP::MostraZoom()
{
    label3_->setText(Format(static_cast<double>(vsPrinter_->zoom()), QStringLiteral("###")));
}

void ANTEP::showEvent(QShowEvent* evento)
{
    AggiornaPagine();
    QDialog::showEvent(evento);
}

// Shows the window modally and returns once it is closed. The document must be complete by then,
// since the caller's code does not run in the meantime.
void ANTEP::Mostra()
{
    RipristinaPuntatore();
    if (In_uso_eliminato_detto())
        return; // (as the print above)
    AggiornaPagine();
    MostraPagina(1);
    // Scarica() ends this call from within. The object still exists afterwards, because
    // deleteLater() waits for control to go back to the event loop.
    exec();
    RipristinaPuntatore();
}

// The single way out of the window: the cancel button, a successful print, reject() and
// closeEvent() all end here.
void ANTEP::Scarica()
{
    // hide() and done() below can set off further events on this window; the flag makes a second
    // call do nothing.
    if (scaricata_)
        return;
    scaricata_ = true;
    // Released before the window is hidden, so that a Finestra() call made before the actual
    // deletion builds a new window and does not return this dying one.
    if (istanza_ == this)
        istanza_ = nullptr;
    hide();
    QDialog::done(QDialog::Rejected);
    // A direct delete would destroy the window while one of its own handlers, and usually the
    // exec() in Mostra(), is still running.
    deleteLater();
}

// QDialog calls this for the Esc key. Without the override the window would just be hidden and
// stay the current instance, with its old document.
void ANTEP::reject()
{
    Scarica();
}

void ANTEP::closeEvent(QCloseEvent* evento)
{
    // The event is refused because Scarica() does the hiding and the deletion itself.
    evento->ignore();
    Scarica();
}

// The printer to preselect in the choice dialog. A printer chosen earlier counts only while it is
// still in the system's list; otherwise the default one is offered.
QString ANTEP::Stampante() const
{
    const QStringList stampanti = Elenco_stampanti();
    if (!stampante_.isEmpty() && stampanti.contains(stampante_))
        return stampante_;
    return Stampante_predefinita();
}

namespace {

using StampaSuFile = std::function<EsitoStampa(const QString& stampante, int copie, const QString& file, QString* errore)>;

// The printer of a print not sent to a chosen one: the system's default
// printer, else the user's choice; when the print service cannot be
// reached that is said, and no file is offered in place of the paper. The
// virtual PDF printer asks for its file. Then the print, whose failure is
// reported. `di_prova`: the tests' print stands for the printer.
EsitoStampa StampaConSegnalazione(QString stampante, int copie, QWidget* padre, const std::function<QString()>& file_pdf,
                                  const StampaSuFile& stampa, bool di_prova)
{
    QString errore;
    if (stampante.isEmpty() && !di_prova) {
        // Here Stampato means that a printer has been settled, not that anything was printed.
        // Fallito is reported, a cancelled choice is passed back silently, and in both cases
        // nothing is printed.
        const EsitoStampa scelta = Stampante_senza_scelta(stampante, copie, padre, &errore);
        if (scelta == EsitoStampa::Fallito)
            SegnalaErroreStampa(errore);
        if (scelta != EsitoStampa::Stampato)
            return scelta;
    }
    QString file;
    // Tested after the printer is settled, because the default or the chosen printer may itself be
    // the virtual one. For a real printer the file name stays empty.
    if (Stampante_virtuale(stampante) && !di_prova) {
        file = file_pdf ? file_pdf() : QString();
        // No file name, whether the dialog was cancelled or no way to ask was given, counts as a
        // cancellation and shows no message.
        if (file.isEmpty())
            return EsitoStampa::Annullato;
    }
    const EsitoStampa esito = stampa(stampante, copie, file, &errore);
    // A failure is reported even when the print gave no reason, in which case a general text is
    // used.
    if (esito == EsitoStampa::Fallito)
        SegnalaErroreStampa(errore.isEmpty() ? QStringLiteral("La stampa non è riuscita") : errore);
    return esito;
}

} // namespace

EsitoStampa ANTEP::StampaDocumento(int copie)
{
    // With the preview on screen, dialogs belong to this window. In a print without preview it is
    // hidden, so the active window is used as their parent.
    return StampaConSegnalazione(
        stampante_, copie, isVisible() ? this : QApplication::activeWindow(), [this] { return ChiediFilePdf(); },
        [this](const QString& stampante, int n, const QString& file, QString* errore) {
            return Stampa_documento(Documento(), stampante, n, file, errore);
        },
        StampaDiProvaImpostata());
}

// Prints a document that does not belong to the preview window: one copy, with the printer name
// left empty so that the default printer or the user's choice applies.
EsitoStampa Stampa_documento_segnalata(const DocumentoStampa& documento, QWidget* padre)
{
    if (!padre)
        padre = QApplication::activeWindow();
    return StampaConSegnalazione(
        QString(), 1, padre, [padre] { return DialogoFilePdf(padre); },
        [&documento](const QString& stampante, int n, const QString& file, QString* errore) {
            return Stampa_documento(documento, stampante, n, file, errore);
        },
        StampaDiProvaImpostata());
}

EsitoStampa Stampa_segnalata(const ScritturaPdf& scrivi, const QString& stampante, int copie, QWidget* padre,
                             const std::function<QString()>& file_pdf, const QString& titolo)
{
    // The lambda may hold references to the arguments because it is called before this function
    // returns. The final false means that the printer is settled and the PDF file asked for even
    // when a test print is set.
    return StampaConSegnalazione(
        stampante, copie, padre, file_pdf,
        [&scrivi, &titolo](const QString& nome, int n, const QString& file, QString* errore) {
            return Stampa_pdf(scrivi, nome, n, file, errore, titolo);
        },
        false);
}

// Returns the path accepted by the dialog, or an empty string when the user cancels; callers take
// the empty string as a cancellation.
QString DialogoFilePdf(QWidget* padre)
{
    DialogoSalvaPdf dialogo(padre);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().first();
}

QString ANTEP::ChiediFilePdf()
{
    return DialogoFilePdf(isVisible() ? this : QApplication::activeWindow());
}

void ANTEP::Command1_Click()
{
    // The window closes only after a successful print. After a failure or a cancellation the
    // preview stays open for another attempt, and a printer chosen with Command2_Click is still
    // used.
    if (StampaDocumento() == EsitoStampa::Stampato)
        Scarica();
}

void ANTEP::Command2_Click()
{
    StampaSceltaStampante dialogo(Stampante(), this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // Kept even if the print below does not succeed, so the next attempt from either print button
    // goes to the same printer. The number of copies is not kept.
    stampante_ = dialogo.stampante();
    if (StampaDocumento(dialogo.copie()) == EsitoStampa::Stampato)
        Scarica();
}

// Saves the document as a PDF without involving a printer. The window stays open whatever the
// result, so the document can still be printed afterwards.
void ANTEP::Commad5_Click()
{
    const QString file = ChiediFilePdf();
    if (file.isEmpty())
        return;
    QString errore;
    if (!vsPdf_->ConvertiDocumento(Documento(), file, &errore))
        SegnalaErroreStampa(QStringLiteral("Il file ") + QDir::toNativeSeparators(file) +
                      QStringLiteral(" non può essere creato: ") + errore);
}

bool ANTEP::StampaBollPosta()
{
    ComponiBollettinoPostale(Documento());
    // Ending the document is what prints it when no preview is set. The result is held so that the
    // pointer can be restored before returning.
    const bool stampato = Documento().fineDocumento();
    RipristinaPuntatore();
    return stampato;
}

bool ANTEP::Stampamodulo2()
{
    // The layout is picked by the global boll_nome_modulo, which must be set before this method is
    // called.
    const ModuloVisuale modulo = Leggi_modulo_visuale(boll_nome_modulo);
    ComponiModulo2(Documento(), modulo);
    // The pointer is restored first because ending the document can start a print, and with it
    // dialogs that wait for the user.
    RipristinaPuntatore();
    return Documento().fineDocumento();
}

// Sets the follow-up text of print errors for the lifetime of this object and keeps the previous
// one. Objects can be nested: with "A" outside and "B" inside, errors say "B" until the inner
// object ends, then "A" again. They must end in reverse order of creation, as local variables do.
SeguitoErroreStampa::SeguitoErroreStampa(QString seguito)
    : precedente_(std::exchange(seguito_errore_stampa, std::move(seguito)))
{
}

SeguitoErroreStampa::~SeguitoErroreStampa()
{
    seguito_errore_stampa = std::move(precedente_);
}

// --- StampaReport ------------------------------------------------------------

// The pages of a report written on the print surface: the page heading in
// the report's regular weight, whatever the line that ended the page was.
class StampaReport::Uscita : public PagineReport::Uscita {
public:
    explicit Uscita(DocumentoStampa& documento) : documento_(documento) {}
    void Paragrafo(const QString& testo) override { documento_.paragrafo(testo); }
    int Righe(const QString& testo) override { return documento_.righeParagrafo(testo); }
    int RigheFoglio() override { return documento_.righeFoglio(); }
    void NuovaPagina() override { documento_.nuovaPagina(); }
    void Intestazione(const QStringList& righe) override
    {
        // A row in bold can be the one that overflows the page. Its weight is saved and put back
        // after the heading, so the row goes on in bold on the new page.
        const bool grassetto = documento_.carattere().grassetto;
        documento_.impostaGrassetto(false);
        PagineReport::Uscita::Intestazione(righe);
        documento_.impostaGrassetto(grassetto);
    }

private:
    DocumentoStampa& documento_;
};

// A heading of one line is passed on as a list with one element, so both constructors prepare the
// report in the same way.
StampaReport::StampaReport(bool anteprima, const QString& titolo, const QString& intestazione_colonne)
    : StampaReport(anteprima, titolo, QStringList{intestazione_colonne})
{
}

StampaReport::StampaReport(bool anteprima, const QString& titolo, const QStringList& intestazione_colonne)
    : documento_(ANTEP::Finestra().Documento()), anteprima_(anteprima),
      uscita_(std::make_unique<Uscita>(documento_))
{
    // Stays in force while the rows are being written; Fine() restores the pointer, or the
    // destructor when Fine() was not reached.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImpostaDocumentoReport(documento_);
    // The choice between preview and paper is made before the document begins. It decides what
    // Fine() does with the finished pages.
    documento_.impostaAnteprima(anteprima_);
    documento_.iniziaDocumento();
    pagine_ = std::make_unique<PagineReport>(*uscita_, titolo, intestazione_colonne);
}

// A report abandoned before Fine(), for instance by an exception, is neither ended nor shown here;
// only the wait pointer is taken away.
StampaReport::~StampaReport()
{
    if (!finito_)
        RipristinaPuntatore();
}

void StampaReport::Riga(const QString& testo)
{
    // Rows go through PagineReport and not straight to the document, so that page changes and line
    // counts stay correct.
    pagine_->Riga(testo);
}

void StampaReport::Blocco(const QStringList& righe)
{
    pagine_->Blocco(righe);
}

void StampaReport::Grassetto(bool attivo)
{
    // Acts directly on the document and holds for the rows that follow until it is changed; page
    // headings keep the regular weight.
    documento_.impostaGrassetto(attivo);
}

void StampaReport::NuovaPagina()
{
    pagine_->NuovaPagina();
}

int StampaReport::RigheContate() const
{
    return pagine_->RigheContate();
}

int StampaReport::RigheInPiuIntestazione() const
{
    return pagine_->RigheInPiuIntestazione();
}

int StampaReport::RigheOccupate() const
{
    return pagine_->RigheOccupate();
}

// Ends the report and must come after the last row. Without preview the document is printed here;
// with preview the call blocks until the user closes the window.
bool StampaReport::Fine()
{
    // Set first, so that the destructor leaves the pointer alone from here on.
    finito_ = true;
    const bool esito = documento_.fineDocumento();
    RipristinaPuntatore();
    if (anteprima_) {
        ANTEP::Finestra().Mostra();
        RipristinaPuntatore();
    }
    // The outcome of ending the document, taken before the preview opened. Whether the user then
    // printed from the preview or just closed it does not change it.
    return esito;
}

} // namespace zp
