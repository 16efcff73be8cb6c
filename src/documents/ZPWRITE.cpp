/*
 * The word processor window: it builds the editor with its buttons, formatting bar, ruler and
 * status bar, and routes their signals to the methods that load, save, print and change the
 * document. testo_variato tells whether there is something to save; the document's contentsChanged
 * signal sets it, and loading, saving or starting a new text clears it as a late step. Opening,
 * starting anew and closing first pass through Chiedi_salvataggio(), which can stop them. Printing
 * fills the merge fields on a copy of the document and writes that copy's pages as PDF. While the
 * window lives, the pop-up menu's commands are bound to it.
 */
#include "documents/ZPWRITE.h"

#include "condominium/Tabelle.h"
#include "documents/CampiUnione.h"
#include "documents/DialoghiEditor.h"
#include "documents/EditorTesto.h"
#include "documents/ImpaginaDocumento.h"
#include "documents/WRITE1.h"
#include "documents/Write4.h"
#include "documents/frmPageDlg.h"
#include "platform/FileSpeciali.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/RigaACapo.h"
#include "shell/Dimensioni.h"
#include "shell/RegistroFinestre.h"
#include "shell/MenuPopup.h"
#include "output/ANTEP.h"
#include "platform/Stampanti.h"
#include "platform/TestoRtf.h"
#include "storage/Archivi.h"
#include "storage/GestioneNota.h"
#include "platform/widgets/RegoleTastiera.h"
#include "storage/records/DatiNominativo.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/Sfondo.h"
#include "platform/ScritturaFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace zp {

namespace {

// Holds the function that can stand in for the print dialog. The function-local static is built on
// first use, and the setter and Chiedi_stampa() both reach the same object; it is empty until
// something is installed.
std::function<bool(int, SceltaStampaWrite&)>& DialogoStampaInstallato()
{
    static std::function<bool(int, SceltaStampaWrite&)> f;
    return f;
}

// Takes the print choices from the installed function if there is one, else from the dialog. When
// the dialog is cancelled the result is false and `scelta` stays as it came in; when it is
// accepted all of `scelta` is replaced.
bool Chiedi_stampa(int pagine, SceltaStampaWrite& scelta)
{
    if (DialogoStampaInstallato())
        return DialogoStampaInstallato()(pagine, scelta);
    DialogoStampaWrite d(pagine, scelta.stampante);
    if (d.exec() != QDialog::Accepted)
        return false;
    scelta = d.Scelta();
    return true;
}

// Hourglass pointer for the time of a load or a save.
class Clessidra {
public:
    // Qt stacks override cursors, so each one set needs exactly one restore. Tying the pair to an
    // object's life gives that restore on every way out of the block.
    Clessidra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Clessidra() { QApplication::restoreOverrideCursor(); }
};

// The order is binding: entry i labels pulsanti_[i], and the constructor connects the buttons by
// the same index. Moving an entry means moving its connection as well.
const char* const kTestiPulsanti[16] = {
    "Nuovo testo", "Apri", "Salva", "Stampa", "Anteprima", "Taglia", "Copia", "Incolla", "Annulla",
    "Ripristina", "Colore testo", "Colore sfondo", "&Mostra/Nasconde caratteri di controllo",
    "Inserisce dati nei campi", "Tabella", "Bordi tabella"};

// Percentages kept as text, since they fill the zoom list as they stand and are converted only
// when one is chosen.
const char* const kZoom[12] = {"20", "30", "40", "50", "60", "70", "80", "90", "100", "125", "150", "200"};

} // namespace

// Replaces the print dialog with `dialogo` for the prints that follow; an empty function brings
// the dialog back.
void Imposta_dialogo_stampa_write(std::function<bool(int pagine, SceltaStampaWrite& scelta)> dialogo)
{
    DialogoStampaInstallato() = std::move(dialogo);
}

// The order of the steps matters here: the widgets are made first, then the signals are connected,
// then the change flag is cleared, and the menu commands are handed out only when what they call
// exists.
ZPWRITE::ZPWRITE(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ZPWRITE"));
    setWindowTitle(QStringLiteral("ZeplanoWrite"));

    editor_ = new EditorTesto(this);
    // A paste the editor cannot lay out is refused in the word processor's
    // own name, as a document it cannot open is.
    editor_->impaginatore = kNomeEditorTesto;
    editor_->rifiuto = [](const QString& testo) { Messaggio(testo, 48, QString()); };
    // The document's page: Tab is a character of the text.
    TabNelTesto(editor_);
    righello_ = new RighelloEditor(editor_, this);

    // Command buttons, zoom and names.
    // The buttons go on to a second line when the window is narrower than
    // their row.
    auto* riga_pulsanti = new RigaACapo(2);
    // The object names count from one: index 0 becomes CSCmdBtn1 and index 15 becomes CSCmdBtn16,
    // the same numbers that Pulsante() takes.
    for (int i = 0; i < 16; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kTestiPulsanti[i]), this);
        b->setObjectName(QStringLiteral("CSCmdBtn%1").arg(i + 1));
        // The ampersand marks the shortcut letter in a button's label; a tooltip would show it as
        // a character, so it is removed.
        b->setToolTip(QString::fromUtf8(kTestiPulsanti[i]).remove(QLatin1Char('&')));
        // A click must not take the keyboard focus away from the text.
        b->setFocusPolicy(Qt::NoFocus);
        pulsanti_[i] = b;
        riga_pulsanti->addWidget(b);
    }
    pulsanti_[12]->setCheckable(true);

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setToolTip(QStringLiteral("Zoom"));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setFont(QFont(QStringLiteral("Courier New")));
    combo2_->setToolTip(QStringLiteral("Nominativo"));
    combo2_->setMinimumContentsLength(30);
    // The Delete key on the names list: no person, so no merge.
    CancSvuotaLista(combo2_);
    // Stays hidden: it is the slot where WRITE5 leaves a recipient's code for Circolare() to read.
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->hide();
    // The zoom and the names follow the buttons on their row (on to the
    // next line when the window is narrow), always in sight: a formatting
    // bar narrower than its tools would hide them.
    riga_pulsanti->addWidget(combo1_);
    riga_pulsanti->addWidget(combo2_);

    // Formatting bar.
    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("VWButtonBar1"));
    auto* font = new QFontComboBox(barra_);
    font->setObjectName(QStringLiteral("Carattere"));
    auto* dimensione = new QComboBox(barra_);
    dimensione->setObjectName(QStringLiteral("Dimensione"));
    dimensione->setEditable(true);
    for (int d : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72})
        dimensione->addItem(QString::number(d));
    barra_->addWidget(font);
    barra_->addWidget(dimensione);
    // Adds one text action to the bar: checkable for the styles that are on or off, plain for the
    // alignments.
    auto azione = [this](const QString& testo, const QString& suggerimento, bool spuntabile) {
        QAction* a = barra_->addAction(testo);
        a->setToolTip(suggerimento);
        a->setCheckable(spuntabile);
        return a;
    };
    QAction* grassetto = azione(QStringLiteral("G"), QStringLiteral("Grassetto"), true);
    QAction* corsivo = azione(QStringLiteral("C"), QStringLiteral("Corsivo"), true);
    QAction* sottolineato = azione(QStringLiteral("S"), QStringLiteral("Sottolineato"), true);
    barra_->addSeparator();
    QAction* sinistra = azione(QStringLiteral("Sx"), QStringLiteral("Allinea a sinistra"), false);
    QAction* centro = azione(QStringLiteral("Ce"), QStringLiteral("Centra"), false);
    QAction* destra = azione(QStringLiteral("Dx"), QStringLiteral("Allinea a destra"), false);
    QAction* giustifica = azione(QStringLiteral("Gi"), QStringLiteral("Giustifica"), false);
    // The font is the one chosen from the list, or named whole by what is
    // typed; the letters typed of a name stay as typed.
    ListaDaDigitare(font, Digitazione::Semplice);
    // activated comes only from a choice by the user, so a font set in code while following the
    // cursor is not written back into the text. The merge touches just the properties set in `c`,
    // so size, weight and colour of the selection stay as they are.
    connect(font, qOverload<int>(&QComboBox::activated), this, [this, font] {
        QTextCharFormat c;
        c.setFontFamilies(QStringList{font->currentFont().family()});
        editor_->mergeCurrentCharFormat(c);
        editor_->setFocus();
    });
    connect(dimensione, &QComboBox::textActivated, this, [this](const QString& t) {
        const double p = t.toDouble();
        // Typed text that is not a number converts to 0 and leaves the size alone; the focus goes
        // back to the editor either way.
        if (p > 0) {
            QTextCharFormat c;
            c.setFontPointSize(p);
            editor_->mergeCurrentCharFormat(c);
        }
        editor_->setFocus();
    });
    // triggered is not emitted by setChecked(), so the bar can follow the cursor's format below
    // without changing the text.
    connect(grassetto, &QAction::triggered, this, [this](bool on) { editor_->setFontWeight(on ? QFont::Bold : QFont::Normal); });
    connect(corsivo, &QAction::triggered, this, [this](bool on) { editor_->setFontItalic(on); });
    connect(sottolineato, &QAction::triggered, this, [this](bool on) { editor_->setFontUnderline(on); });
    // AlignAbsolute keeps left as left; without it Qt would mirror the alignment in right-to-left
    // paragraphs.
    connect(sinistra, &QAction::triggered, this, [this] { editor_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); });
    connect(centro, &QAction::triggered, this, [this] { editor_->setAlignment(Qt::AlignHCenter); });
    connect(destra, &QAction::triggered, this, [this] { editor_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute); });
    connect(giustifica, &QAction::triggered, this, [this] { editor_->setAlignment(Qt::AlignJustify); });
    // The way back from text to bar: whenever the current format changes, the controls take its
    // values. A format that names no family or no point size leaves the matching box as it was.
    connect(editor_, &QTextEdit::currentCharFormatChanged, this,
            [font, dimensione, grassetto, corsivo, sottolineato](const QTextCharFormat& f) {
                // The two boxes are silenced while they are set in code, so nothing connected to
                // them takes this for a choice.
                const QSignalBlocker b1(font), b2(dimensione);
                const QStringList famiglie = f.fontFamilies().toStringList();
                if (!famiglie.isEmpty())
                    font->setCurrentFont(QFont(famiglie.first()));
                if (f.fontPointSize() > 0)
                    dimensione->setEditText(QString::number(f.fontPointSize()));
                // Weights above Bold also show the button pressed, while lighter ones such as
                // DemiBold do not.
                grassetto->setChecked(f.fontWeight() >= QFont::Bold);
                corsivo->setChecked(f.fontItalic());
                sottolineato->setChecked(f.fontUnderline());
            });

    // Status bar.
    stato_ = new QWidget(this);
    stato_->setObjectName(QStringLiteral("VWStatusBar1"));
    pag_ = new QLabel(stato_);
    riga_ = new QLabel(stato_);
    colonna_ = new QLabel(stato_);
    auto* ls = new QHBoxLayout(stato_);
    ls->setContentsMargins(4, 1, 4, 1);
    for (QLabel* l : {pag_, riga_, colonna_}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(90);
        ls->addWidget(l);
    }
    ls->addStretch();
    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setFixedHeight(4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    layout->addLayout(riga_pulsanti);
    layout->addWidget(barra_);
    layout->addWidget(righello_);
    // The editor alone has a stretch factor, so it takes the spare height when the window grows.
    layout->addWidget(editor_, 1);
    layout->addWidget(stato_);
    layout->addWidget(picture1_);

    connect(pulsanti_[0], &QPushButton::clicked, this, &ZPWRITE::Nuovo_testo);
    connect(pulsanti_[1], &QPushButton::clicked, this, &ZPWRITE::Comando_apri);
    connect(pulsanti_[2], &QPushButton::clicked, this, [this] { Comando_salva(); });
    connect(pulsanti_[3], &QPushButton::clicked, this, &ZPWRITE::Stampa);
    connect(pulsanti_[4], &QPushButton::clicked, this, &ZPWRITE::Anteprima);
    // The numbers are those Appunti() understands: 1 cuts, 2 copies, 3 pastes.
    connect(pulsanti_[5], &QPushButton::clicked, this, [this] { Appunti(1); });
    connect(pulsanti_[6], &QPushButton::clicked, this, [this] { Appunti(2); });
    connect(pulsanti_[7], &QPushButton::clicked, this, [this] { Appunti(3); });
    connect(pulsanti_[8], &QPushButton::clicked, this, [this] {
        editor_->setFocus();
        editor_->undo();
        editor_->setFocus();
    });
    connect(pulsanti_[9], &QPushButton::clicked, this, [this] {
        editor_->setFocus();
        editor_->redo();
        editor_->setFocus();
    });
    connect(pulsanti_[10], &QPushButton::clicked, this, &ZPWRITE::Colore_testo);
    connect(pulsanti_[11], &QPushButton::clicked, this, &ZPWRITE::Colore_sfondo);
    connect(pulsanti_[12], &QPushButton::clicked, this, &ZPWRITE::Mostra_caratteri_controllo);
    connect(pulsanti_[13], &QPushButton::clicked, this, &ZPWRITE::Inserisci_dati_campi);
    connect(pulsanti_[14], &QPushButton::clicked, this, &ZPWRITE::Tabella);
    connect(pulsanti_[15], &QPushButton::clicked, this, &ZPWRITE::Bordi_tabella);

    // The zoom list sets the editor's display zoom.
    for (const char* z : kZoom)
        combo1_->addItem(QLatin1String(z));
    connect(combo1_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        const int z = t.toInt();
        // The zoom only changes the view, not the document.
        const int16_t variato = testo_variato;
        if (z > 0)
            editor_->ImpostaZoom(z);
        // Put back whatever happened in between: a contentsChanged raised by the zoom would
        // otherwise mark an untouched document as changed.
        testo_variato = variato;
        righello_->update();
    });
    // A list just filled stands on its first entry, 20, so this is a real change and runs the
    // handler above, which sets the editor's zoom. The list is filled before the connection, so
    // the passing 20 never reaches the editor.
    combo1_->setCurrentText(QStringLiteral("100"));

    caratteri_controllo = 0;
    Carica_nominativi();
    nome_documento.clear();

    // Listens to the document and not to the keyboard, so pastes, merges and changes made in code
    // count as well. An emptied document counts as unchanged, and no save is offered for it.
    connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] {
        testo_variato = 1;
        if (editor_->document()->isEmpty())
            testo_variato = 0;
    });
    connect(editor_, &QTextEdit::cursorPositionChanged, this, &ZPWRITE::Aggiorna_stato);
    editor_->menu_contestuale = [] { Menu_documento(); };
    // stato_tasto_ins mirrors the editor's typing mode, 0 for insert and 1 for overwrite. The two
    // have to change together, as they also do in Nuovo_testo().
    editor_->tasto_ins = [this] {
        if (stato_tasto_ins == 0) {
            editor_->setOverwriteMode(true);
            stato_tasto_ins = 1;
        } else {
            editor_->setOverwriteMode(false);
            stato_tasto_ins = 0;
        }
    };
    // The window opens with nothing to save, whatever the steps above did to the flag.
    testo_variato = 0;
    Aggiorna_stato();

    // The pop-up menu of the main window works on this editor while it is loaded.
    ComandiDocumento comandi;
    // Most of these functions capture this window, so they are valid only while it lives; the
    // destructor puts an empty set in their place.
    comandi.inserisci_immagine = [this] { zpwrite_inserisci_immagine(); };
    comandi.inserisci_testo = [this] { Inserisci_testo(); };
    comandi.appunti = [this](int16_t a) { Appunti(a); };
    comandi.seleziona_tutto = [this] { Seleziona_tutto(); };
    comandi.trova_sostituisci = [this](int16_t m) { Trova_sostituisci(m); };
    comandi.formato_foglio = [this] { zpwrite_dialog1(); };
    comandi.invia_a = [] { MostraFinestra(QStringLiteral("WRITE5"), Apertura::Modale); };
    comandi.inserisci_campo = [this](const QString& t) { Inserisci_campo(t); };
    Imposta_comandi_documento(comandi);

    resize(Pixel(this, 11000), Pixel(this, 8000));
    Colloca_all_apertura(this, Pixel(this, 5), Pixel(this, 5));
    ApplicaSfondo(this);
    Virgola_tastierino(this);
}

ZPWRITE::~ZPWRITE()
{
    Imposta_comandi_documento({});
    nome_documento.clear();
}

// Counts from one: 1 gives pulsanti_[0] and 16 gives pulsanti_[15]. Other numbers give null, which
// the caller has to expect.
QPushButton* ZPWRITE::Pulsante(int n) const
{
    return n >= 1 && n <= 16 ? pulsanti_[n - 1] : nullptr;
}

// Rebuilds the names list from the archive and leaves nobody selected. It runs at opening and
// again for each new text, so it starts by emptying the list.
void ZPWRITE::Carica_nominativi()
{
    combo2_->clear();
    // The period in use deleted on another workstation: no names to merge,
    // and the documents are worked on all the same.
    if (InUsoEliminatoOra() != InUsoEliminato::Niente) {
        combo2_->setCurrentIndex(-1);
        return;
    }
    Apri_pp();
    // stato_archivi is the shared status the archive calls leave behind. Names are read only if it
    // is 0 after the opening, the loop ends when a read changes it, and the archive is closed only
    // if it was opened.
    if (stato_archivi == 0) {
        Inizio(arch_pp, 1);
        DatiNominativo p;
        QString codice;
        while (stato_archivi == 0) {
            // Each entry is the name, 30 spaces and then the code. Stampa() and
            // Inserisci_dati_campi() pass this same text to Codice_da_voce() to get the code, so a
            // change of layout here has to agree with that function.
            if (LeggiSuccessivo(arch_pp, 1, p, &codice) == 0)
                combo2_->addItem(QString::fromStdString(p.nominativo) + QString(30, QLatin1Char(' ')) + codice);
        }
        Chiudi_pp();
    }
    // The first item added to an empty list becomes the current one. Clearing the selection
    // matters because an index of 0 or more means that a person is to be merged.
    combo2_->setCurrentIndex(-1);
}

// Runs at each cursor move, and once during the setup so that the labels have text before the
// first move.
void ZPWRITE::Aggiorna_stato()
{
    int p = 1, r = 1, c = 1;
    editor_->PosizioneCursore(p, r, c);
    pag_->setText(QStringLiteral("Pag. %1").arg(p));
    riga_->setText(QStringLiteral("Riga %1").arg(r));
    colonna_->setText(QStringLiteral("Colonna %1").arg(c));
}

// Setting nome_documento does not touch the title, so this has to be called after each change of
// name that the user should see.
void ZPWRITE::Aggiorna_titolo()
{
    setWindowTitle(nome_documento.isEmpty() ? QStringLiteral("ZeplanoWrite")
                                            : QStringLiteral("ZeplanoWrite (") + nome_documento + QLatin1Char(')'));
}

// True means the caller may go on: nothing was changed, the user did not want to save, or the save
// succeeded. On false the caller must leave the document alone.
bool ZPWRITE::Chiedi_salvataggio()
{
    if (testo_variato != 1)
        return true;
    const int16_t r = Messaggio(QStringLiteral("Il testo è stato variato.\n\rVuoi salvare?"), 36, QStringLiteral("ZeplanoWrite"));
    // Only the answer 6 leads to a save; with any other the changes are given up and the caller
    // goes on.
    if (r != 6)
        return true;
    // A cancelled or failed save keeps the window and the document.
    return Comando_salva();
}

// Opens the file named in percorso_verbale when apri_verbale is set, else one the user picks. The
// flag is a request for one opening: it returns to 0 on every way out, even when the user keeps
// the current document, or the next ordinary opening would load that path again. It is cleared
// after the load because Carica_documento() still tests it.
void ZPWRITE::Comando_apri()
{
    if (!Chiedi_salvataggio()) {
        apri_verbale = 0;
        return;
    }
    if (apri_verbale == 0) {
        QString nome;
        Apri_documento(nome);
    } else {
        // A copy, because Apri_documento() may rewrite the name it is given and percorso_verbale
        // should keep its value.
        QString nome = percorso_verbale;
        Apri_documento(nome);
    }
    apri_verbale = 0;
}

// `nome_file` works both ways: an empty one brings up the file dialog and receives the chosen
// path, and enclosing quotes are taken off it. After a cancelled dialog it is still empty and
// nothing is loaded. A failed load is reported to the user but not to the caller.
void ZPWRITE::Apri_documento(QString& nome_file)
{
    if (nome_file.isEmpty()) {
        DialogoFile d;
        d.cartella = cartella_dati;
        d.titolo = QStringLiteral("Apri");
        d.filtro = QStringLiteral("ZeplanoWrite (*.zwd)|*.zwd|Verbali (*.ver)|*.ver|Rich Text Format (*.rtf)|*.rtf|"
                                  "Hypertext Markup Language (*.htm)|*.htm|Solo testo (*.txt)|*.txt");
        d.indice_filtro = 1;
        d.flag = 6148;
        nome_file = Scegli_file(d);
        if (nome_file.isEmpty())
            return;
    }
    // Done before the format is worked out from the name, since a closing quote would sit behind
    // the extension. The length test keeps a single quote, which both begins and ends the text,
    // from passing for a pair.
    if (nome_file.size() >= 2 && nome_file.startsWith(QLatin1Char('"')) && nome_file.endsWith(QLatin1Char('"')))
        nome_file = nome_file.mid(1, nome_file.size() - 2);
    Carica_documento(nome_file, Formato_apertura(nome_file));
}

// Loads a file through the editor's Ricarica(), whose function answers whether the load succeeded.
// The editor's page, the name, the title and the change flag are set only past the switch, so
// after a failure they still belong to the earlier document.
bool ZPWRITE::Carica_documento(const QString& nome_file, int16_t formato)
{
    EsitoFile esito;
    GiudizioTesto giudizio;
    // Starts as a copy of the page in use; what the loader writes into it reaches the editor only
    // after a successful load.
    PaginaDocumento pagina = editor_->Pagina();
    {
        // The block ends before the switch, so the error messages appear with the normal pointer.
        Clessidra clessidra;
        editor_->Ricarica([&](QTextDocument& documento) {
            esito = Carica_file_documento(nome_file, formato, apri_verbale == 1, documento, pagina, &formato_pagina,
                                          &giudizio);
            return esito == EsitoFile::Fatto;
        });
    }
    switch (esito) {
    case EsitoFile::Fatto: break;
    case EsitoFile::NonImpaginabile:
        // The editor keeps the document it had.
        Messaggio(QStringLiteral("Impossibile caricare il file: ") + nome_file + QChar(13)
                      + Spiegazione_non_impaginabile(giudizio, QStringLiteral("Il documento"), kNomeEditorTesto,
                                                     Passo_file_non_impaginabile()),
                  48, QString());
        return false;
    case EsitoFile::NonAperto:
        Messaggio(QStringLiteral("Impossibile aprire il file: ") + nome_file, 48, QString());
        return false;
    case EsitoFile::TipoErrato:
        Messaggio(QStringLiteral("Wrong file type: ") + nome_file, 48, QString());
        return false;
    default:
        Messaggio(QStringLiteral("Impossibile caricare il file: ") + nome_file, 48, QString());
        return false;
    }
    editor_->ImpostaPagina(pagina);
    righello_->update();
    nome_documento = nome_file;
    Aggiorna_titolo();
    // The document just loaded counts as unchanged.
    testo_variato = 0;
    return true;
}

// Returns true only when the file has been written. A cancelled choice, a path turned down by the
// folder rule and a write error all give false and leave the change flag, the name and the title
// untouched; Chiedi_salvataggio() relies on this to keep unsaved text.
bool ZPWRITE::Comando_salva()
{
    QString percorso = Scegli_file_salvataggio();
    if (percorso.isEmpty())
        return false;
    // The path has to pass this rule before a folder is made or the file is written.
    if (!Regola_cartella_verbali(percorso))
        return false;
    if (E_verbale(percorso))
        CreaCartella(Cartella_verbali());
    const int16_t formato = Formato_salvataggio(percorso);
    EsitoFile esito;
    QString errore;
    {
        Clessidra clessidra;
        // The page goes along with the document because it is held by the editor and handed over
        // separately.
        esito = Salva_file_documento(percorso, formato, *editor_->document(), editor_->Pagina(), &errore);
    }
    if (esito == EsitoFile::NonAperto) {
        Messaggio(QStringLiteral("Impossibile aprire il file: ") + percorso, 48, QString());
        return false;
    }
    if (esito != EsitoFile::Fatto) {
        Messaggio(QStringLiteral("Impossibile salvare il file: ") + percorso, 48, QString());
        return false;
    }
    testo_variato = 0;
    nome_documento = percorso;
    Aggiorna_titolo();
    return true;
}

// An ignored event keeps the window open with its text. Once closing is agreed the flag is cleared
// even if the user declined to save, so the text given up does not raise the question again.
void ZPWRITE::closeEvent(QCloseEvent* e)
{
    if (!Chiedi_salvataggio()) {
        e->ignore();
        return;
    }
    testo_variato = 0;
    nome_documento.clear();
    e->accept();
}

void ZPWRITE::Nuovo_testo()
{
    if (!Chiedi_salvataggio())
        return;
    // A fresh window in place: empty document, default page, zoom 100, the
    // names read again, no name, control characters hidden, the Insert key
    // and the typing mode as at opening; the window keeps its state.
    editor_->clear();
    editor_->document()->setBaseUrl(QUrl()); // no file, no folder its pictures stand in
    editor_->MostraCaratteriControllo(false);
    pulsanti_[12]->setChecked(false);
    caratteri_controllo = 0;
    editor_->setOverwriteMode(false);
    stato_tasto_ins = 0;
    // Undo must not reach back into the text that was just put away.
    editor_->document()->clearUndoRedoStacks();
    // Otherwise the first letters typed could still carry the earlier text's bold or colour.
    editor_->setCurrentCharFormat(QTextCharFormat());
    editor_->ImpostaPagina(PaginaDocumento{});
    editor_->ImpostaScalaStampa(100);
    combo1_->setCurrentText(QStringLiteral("100"));
    Carica_nominativi();
    // No recipient's code may remain, or Circolare() would merge that person into the new text.
    label1_->clear();
    nome_documento.clear();
    Aggiorna_titolo();
    // Cleared after the resets, since any of them that alters the document sets the flag again.
    testo_variato = 0;
    editor_->setFocus();
}

// Returns a function that writes pages `da` to `a` once it is given a device and a number of
// copies. Page and scale are captured by value but `documento` by reference, so the document must
// live until the writing is over; both callers hold their copy until Stampa_segnalata() has
// returned.
ScritturaPdf ZPWRITE::Scrittura_pagine(const QTextDocument& documento, int da, int a) const
{
    // Each page on a sheet of the document's own size, drawn at the editor's
    // print scale; the copies one after the other.
    const PaginaDocumento p = editor_->Pagina();
    const int scala = editor_->ScalaStampa();
    return [&documento, p, scala, da, a](QIODevice& destinazione, int copie) {
        QPdfWriter pdf(&destinazione);
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("ZeplanoWrite"));
        // The page is measured in 1440ths of an inch, so a width of 12240 makes a sheet 8.5 inches
        // wide. ExactMatch keeps Qt from swapping a close size for a standard one, and the sheet's
        // own margins are zero because the document's page carries its margins.
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(p.larghezza / 1440.0, p.altezza / 1440.0), QPageSize::Inch,
                                                QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // A number of copies below 1 is taken as 1, so at least one copy is written.
        return Stampa_pagine(documento, p, pdf, Sequenza_stampa(da, a, std::max(1, copie)), scala);
    };
}

// Prints the document through the chosen printer, merged with the selected person if there is one.
// The checks come first, so a refusal or a cancelled dialog returns before any copy of the
// document is made.
void ZPWRITE::Stampa()
{
    const int pagine = editor_->Pagine();
    SceltaStampaWrite scelta;
    scelta.stampante = Stampante_predefinita();
    scelta.da = 1;
    scelta.a = pagine;
    // The person chosen is read from the period in use: gone, nothing is
    // printed (the user told).
    if (combo2_->currentIndex() >= 0 && Rifiuto_in_uso_eliminato())
        return;
    if (!Chiedi_stampa(pagine, scelta))
        return;
    // The name can be empty when the system has no default printer, or can belong to a printer
    // that is not in the list; either way the user is told which name was looked for.
    if (scelta.stampante.isEmpty() || !Elenco_stampanti().contains(scelta.stampante)) {
        Messaggio(QStringLiteral("Stampante non trovata: ") + scelta.stampante, 48, QString());
        return;
    }
    // The merge works on a copy, so the document keeps its placeholders.
    const int n = Conta_campi(*editor_->document());
    std::unique_ptr<QTextDocument> copia = Copia_documento(*editor_->document());
    if (combo2_->currentIndex() >= 0) {
        DatiNominativo persona;
        // If the person cannot be read the print still goes ahead, with the fields left as they
        // stand in the text.
        if (Leggi_persona_unione(Codice_da_voce(combo2_->currentText()), persona))
            Compila_campi(*copia, 1, n, persona);
    }
    // The limits in `scelta` count only when a range was asked for; otherwise all pages from 1 to
    // the last are printed.
    const int da = scelta.intervallo ? scelta.da : 1;
    const int a = scelta.intervallo ? scelta.a : pagine;
    // A printer that does not take the job is reported; the window and its
    // document stay as they were, so the print can be asked again.
    Stampa_segnalata(Scrittura_pagine(*copia, da, a), scelta.stampante, std::max(1, scelta.copie), this,
                     Scegli_file_pdf_stampa,
                     nome_documento.isEmpty() ? QStringLiteral("ZeplanoWrite") : nome_documento);
}

// Prints one copy for the recipient whose code is in label1_; with an empty code the letter goes
// out unmerged. True means it was printed, and WRITE5 ends its run at the first false, so a
// deleted period stops the whole series.
bool ZPWRITE::Circolare()
{
    const int n = Conta_campi(*editor_->document());
    std::unique_ptr<QTextDocument> copia = Copia_documento(*editor_->document());
    const QString codice = label1_->text();
    if (!codice.isEmpty() && Rifiuto_in_uso_eliminato())
        return false;
    if (!codice.isEmpty()) {
        DatiNominativo persona;
        if (Leggi_persona_unione(codice, persona))
            Compila_campi(*copia, 1, n, persona);
    }
    // Counted on the filled copy, because names and addresses longer than their placeholders can
    // push the text on to a further page.
    const int pagine = ImpaginaDocumento(*copia, editor_->Pagina()).Pagine();
    // The default printer, else the user's choice; on the virtual PDF
    // printer each recipient's copy is a file of its own.
    const auto file_pdf = [&codice] {
        // A code of 12 gives "Temp/Circolare 12.pdf" and no code gives "Temp/Circolare senza
        // dati.pdf", so the same recipient gets the same file name each time. The names are
        // appended directly, so cartella_dati has to end with a separator.
        CreaCartella(cartella_dati + QStringLiteral("Temp"));
        return cartella_dati + QStringLiteral("Temp/Circolare ")
               + (codice.isEmpty() ? QStringLiteral("senza dati") : codice) + QStringLiteral(".pdf");
    };
    return Stampa_segnalata(Scrittura_pagine(*copia, 1, pagine), QString(), 1, this, file_pdf,
                            QStringLiteral("Circolare")) == EsitoStampa::Stampato;
}

// Unlike the two print methods this fills the open document itself, so its placeholders are
// replaced in the text and the document counts as changed. Without a selected person nothing
// happens.
void ZPWRITE::Inserisci_dati_campi()
{
    if (combo2_->currentIndex() < 0 || Rifiuto_in_uso_eliminato())
        return;
    DatiNominativo persona;
    if (!Leggi_persona_unione(Codice_da_voce(combo2_->currentText()), persona))
        return;
    Compila_campi(*editor_->document(), 1, kMassimoCampiUnione, persona);
}

void ZPWRITE::Anteprima()
{
    // exec() blocks the rest of the application's windows, so the text cannot be edited while the
    // preview draws from the same editor.
    WRITE1 anteprima(editor_, this);
    anteprima.exec();
}

void ZPWRITE::Tabella()
{
    // Each table around a cell doubles the work of laying it out: past the
    // depth the editor lays out at a user's pace no table goes in.
    const int intorno = Tabelle_intorno(editor_->textCursor());
    // Being at the limit is already too deep, because the new table would add one more level.
    if (intorno >= kMassimoTabelleTesto) {
        Messaggio(QStringLiteral("Impossibile inserire una tabella: il cursore è dentro %1 tabelle una dentro "
                                 "l'altra, il massimo che ZeplanoWrite impagina in tempi utili.")
                          .arg(intorno)
                      + QChar(13) + QStringLiteral("Portare il cursore fuori da una di quelle tabelle e inserirla lì."),
                  48, QString());
        editor_->setFocus();
        return;
    }
    Write4 tabella(editor_, this);
    tabella.exec();
    editor_->setFocus();
}

// Switches the border of the innermost table around the cursor: any width above 0 becomes 0, and 0
// becomes 1, so a border of 2 comes back as 1. Outside a table only the focus changes.
void ZPWRITE::Bordi_tabella()
{
    if (QTextTable* t = editor_->textCursor().currentTable()) {
        // format() returns a copy; the table changes only when setFormat() gives it back.
        QTextTableFormat f = t->format();
        f.setBorder(f.border() > 0 ? 0 : 1);
        f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        t->setFormat(f);
    }
    editor_->setFocus();
}

void ZPWRITE::Mostra_caratteri_controllo()
{
    if (caratteri_controllo == 0) {
        editor_->MostraCaratteriControllo(true);
        pulsanti_[12]->setChecked(false);
        caratteri_controllo = 1;
    } else {
        editor_->MostraCaratteriControllo(false);
        pulsanti_[12]->setChecked(true);
        caratteri_controllo = 0;
    }
    editor_->setFocus();
}

void ZPWRITE::Colore_testo()
{
    const QColor c = QColorDialog::getColor(editor_->textColor(), this);
    // The colour dialog returns an invalid colour when it is cancelled, and the text then keeps
    // the one it has.
    if (c.isValid())
        editor_->setTextColor(c);
    editor_->setFocus();
}

void ZPWRITE::Colore_sfondo()
{
    const QColor c = QColorDialog::getColor(editor_->textBackgroundColor(), this);
    if (c.isValid())
        editor_->setTextBackgroundColor(c);
    editor_->setFocus();
}

// formato_pagina carries the page to the dialog and back, since the dialog gets no page as an
// argument. The result of exec() is not looked at: whatever formato_pagina then holds is applied,
// and if it was left alone the same measures go back to the editor.
void ZPWRITE::zpwrite_dialog1()
{
    const PaginaDocumento p = editor_->Pagina();
    formato_pagina.margine_sin = p.margine_sin;
    formato_pagina.margine_sup = p.margine_sup;
    formato_pagina.margine_des = p.margine_des;
    formato_pagina.margine_inf = p.margine_inf;
    formato_pagina.altezza = p.altezza;
    formato_pagina.larghezza = p.larghezza;
    {
        frmPageDlg dialogo(this);
        dialogo.exec();
    }
    PaginaDocumento nuova;
    nuova.margine_sin = formato_pagina.margine_sin;
    nuova.margine_sup = formato_pagina.margine_sup;
    nuova.margine_des = formato_pagina.margine_des;
    nuova.margine_inf = formato_pagina.margine_inf;
    nuova.larghezza = formato_pagina.larghezza;
    nuova.altezza = formato_pagina.altezza;
    editor_->ImpostaPagina(nuova);
    righello_->update();
}

// Puts a picture at the cursor in its own pixel size. A file that does not give an image returns
// false before the document is touched.
bool ZPWRITE::Inserisci_immagine_file(const QString& percorso)
{
    const QImage img = Leggi_immagine_file(percorso);
    if (img.isNull())
        return false;
    const QString nome = QUrl::fromLocalFile(percorso).toString();
    // The pixels are stored under the file's URL and the image format refers to them by that same
    // name; if the two differed, the text would not find the stored picture.
    editor_->document()->addResource(QTextDocument::ImageResource, QUrl(nome), img);
    QTextImageFormat f;
    f.setName(nome);
    f.setWidth(img.width());
    f.setHeight(img.height());
    editor_->textCursor().insertImage(f);
    return true;
}

void ZPWRITE::zpwrite_inserisci_immagine()
{
    DialogoFile d;
    d.titolo = QStringLiteral("Inserisci immagine");
    d.filtro = QStringLiteral("Windows Bitmap(.BMP)|*.bmp|Graphics Interchange Format(.GIF)|*.gif|"
                              "Tagged Image Format(.TIF)|*.tif|Windows Metafile(.WMF)|*.wmf");
    d.indice_filtro = 1;
    d.flag = 6148;
    const QString percorso = Scegli_file(d);
    if (percorso.isEmpty())
        return;
    Inserisci_immagine_file(percorso); // a picture that cannot be read is left out quietly
}

// Reads the file, judges the text and only then inserts it, so a file that is unreadable or
// refused leaves the document alone. `giudizio` may be null; if given, it is filled on failure
// too, so that the caller can explain a refusal.
bool ZPWRITE::Inserisci_file_testo(const QString& percorso, GiudizioTesto* giudizio)
{
    // The file the user chose: only a plain file is read, never waited on;
    // what the editor could not lay out at a user's pace, where it goes,
    // is not inserted.
    QByteArray dati;
    GiudizioTesto misura;
    const bool letto = Leggi_file_documento(percorso, dati, misura) == EsitoLettura::Letto;
    const QString testo = Testo_da_byte(dati);
    QTextCursor c = editor_->textCursor();
    // The last three letters decide, in either case: "nota.rtf" and "NOTA.RTF" are read as RTF,
    // and any other name goes in as plain text.
    const bool rtf = percorso.right(3).toUpper() == QLatin1String("RTF");
    // The tables already around the cursor enter the judgement, because those in the file would be
    // nested inside them.
    if (letto && misura.Accettato())
        misura = Giudica_inserimento(testo, rtf ? GenereTesto::Rtf : GenereTesto::Semplice, Tabelle_intorno(c));
    if (giudizio)
        *giudizio = misura;
    if (!letto || !misura.Accettato())
        return false;
    if (rtf) {
        if (!InserisciRtf(testo, c))
            return false;
    } else {
        c.insertText(testo);
    }
    // The insertion worked on a copy of the cursor, so the editor's own one is moved to where that
    // copy ended.
    editor_->setTextCursor(c);
    return true;
}

void ZPWRITE::Inserisci_testo()
{
    DialogoFile d;
    d.titolo = QStringLiteral("Inserisci testo");
    d.filtro = QStringLiteral("Text (*.txt)|*.txt|RTF (*.rtf)|*.rtf");
    d.flag = 2054;
    const QString percorso = Scegli_file(d);
    if (percorso.isEmpty())
        return;
    GiudizioTesto giudizio;
    if (Inserisci_file_testo(percorso, &giudizio))
        return;
    QString testo = QStringLiteral("Non è possibile inserire il file: ") + percorso;
    // The explanation is added only if the verdict is a refusal; a file that failed for another
    // reason gets just the first sentence.
    if (!giudizio.Accettato())
        testo += QChar(13) + Spiegazione_non_impaginabile(giudizio, QStringLiteral("Il documento"), kNomeEditorTesto,
                                                          Passo_file_non_impaginabile());
    Messaggio(testo, 48, QString());
}

void ZPWRITE::Inserisci_campo(const QString& testo)
{
    QTextCursor c = editor_->textCursor();
    // The qualifier is needed: inside the class the bare name means this method, which takes no
    // cursor.
    zp::Inserisci_campo(c, testo);
    editor_->setTextCursor(c);
    editor_->setFocus();
}

// Serves both the buttons and the pop-up menu. The focus goes to the editor first, and a number
// other than 1, 2 or 3 does nothing more than that.
void ZPWRITE::Appunti(int16_t azione)
{
    editor_->setFocus();
    if (azione == 1)
        editor_->cut();
    else if (azione == 2)
        editor_->copy();
    else if (azione == 3)
        editor_->paste();
}

// The anchor is set at 0 and the cursor moves to the end while keeping it, so the selection can
// then be shortened from its end with the keyboard.
void ZPWRITE::Seleziona_tutto()
{
    QTextCursor c = editor_->textCursor();
    c.setPosition(0);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    editor_->setTextCursor(c);
}

// show() returns at once, so the dialog has to live on after this method: it is made on the heap
// and deletes itself when closed, or goes with this window, its parent. `modo` 2 passes true to it
// and any other value false. Each call makes a new dialog.
void ZPWRITE::Trova_sostituisci(int16_t modo)
{
    auto* d = new DialogoTrova(editor_, modo == 2, this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}

} // namespace zp
