/*
 * Runs a diary window in which the calendar's selection drives everything: the scroll bar, the
 * today button and a successful search all move the calendar, whose change handler sets the
 * current day and loads that day's note into the editor. Edits travel the other way, from the
 * editor's change signal through registragg into the archive as plain text and RTF. A loading flag
 * separates the two directions, so that filling the box is not taken for an edit. The archive
 * handle is opened at the end of the constructor and closed once, after the last save. A separate
 * dialog collects font and colour, exchanged as a set of optional properties in which a missing
 * value means "leave alone".
 */
#include "agenda/AGENDA.h"

#include "agenda/Agenda.h"
#include "agenda/ControlliAgenda.h"
#include "documents/EditorTesto.h"
#include "output/ANTEP.h"
#include "platform/TestoRtf.h"
#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/Oggi.h"
#include "storage/QRB1.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zp {

namespace {

// One answer shared by every window of the process, created empty on first use; while it is empty
// the real dialog is shown.
AGENDA::RispostaCarattere& Risposta_carattere_agenda()
{
    static AGENDA::RispostaCarattere risposta;
    return risposta;
}

// The icon is used only when `testo` is empty; otherwise the button shows the text and `icona` is
// ignored. The button belongs to `finestra`, which deletes it.
QToolButton* Pulsante_icona_agenda(const char* nome, const QString& suggerimento, QStyle::StandardPixmap icona,
                                   const QString& testo, QWidget* finestra)
{
    auto* b = new QToolButton(finestra);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(suggerimento);
    b->setAccessibleName(suggerimento);
    if (testo.isEmpty())
        b->setIcon(finestra->style()->standardIcon(icona));
    else
        b->setText(testo);
    b->setAutoRaise(true);
    // A click must not take the focus from the editor, or its FocusOut would trigger a save before
    // the button's own action runs.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void Colore_pulsante_agenda(QToolButton* pulsante, const QColor& colore)
{
    QPixmap campione(16, 16);
    campione.fill(colore);
    pulsante->setIcon(QIcon(campione));
}

// Keeps, for one property, the value shared by every fragment; none once
// two differ.
template <class T> void Unisci_agenda(std::optional<T>& valore, bool& misto, const T& nuovo)
{
    // After a mismatch the value is empty again, just as at the start, so the flag is what tells
    // the two apart. With bold, normal, bold the second call empties the value; without this
    // return the third would store bold as if it were shared.
    if (misto)
        return;
    if (!valore) {
        valore = nuovo;
    } else if (!(*valore == nuovo)) {
        valore.reset();
        misto = true;
    }
}

} // namespace

DialogoCarattereAgenda::DialogoCarattereAgenda(QWidget* genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("CommonDialog1"));
    setWindowTitle(QStringLiteral("Font e colore"));
    setModal(true);
    font_ = new QFontDialog(this);
    // QFontDialog is a window by default; as a plain widget it can sit in this dialog's layout.
    // Its own buttons are removed below, leaving one OK and one Cancel that cover font and colour
    // together.
    font_->setWindowFlags(Qt::Widget);
    font_->setOptions(QFontDialog::NoButtons);
    colore_ = new QToolButton(this);
    colore_->setText(QStringLiteral("Colore..."));
    colore_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Colore_pulsante_agenda(colore_, scelto_);
    connect(colore_, &QToolButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(scelto_, this, QStringLiteral("Colore"));
        // A cancelled colour dialog returns an invalid colour, and the previous choice then stays.
        if (c.isValid()) {
            scelto_ = c;
            Colore_pulsante_agenda(colore_, scelto_);
        }
    });
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(font_);
    colonna->addWidget(colore_, 0, Qt::AlignLeft);
    colonna->addWidget(pulsanti);
}

// Starts from the font the dialog already holds and overwrites only the properties that have a
// value, so a property mixed in the selection shows the dialog's current setting.
void DialogoCarattereAgenda::Imposta(const CarattereAgenda& c)
{
    QFont f = font_->currentFont();
    if (c.nome)
        f.setFamily(*c.nome);
    // A font sized in pixels reports a point size of -1, which setPointSizeF does not accept.
    if (c.dimensione && *c.dimensione > 0)
        f.setPointSizeF(*c.dimensione);
    if (c.grassetto)
        f.setBold(*c.grassetto);
    if (c.corsivo)
        f.setItalic(*c.corsivo);
    if (c.barrato)
        f.setStrikeOut(*c.barrato);
    if (c.sottolineato)
        f.setUnderline(*c.sottolineato);
    font_->setCurrentFont(f);
    if (c.colore) {
        scelto_ = *c.colore;
        Colore_pulsante_agenda(colore_, scelto_);
    }
}

// Every property gets a value here, including those that were mixed in the selection, so accepting
// the dialog makes the whole selection uniform.
CarattereAgenda DialogoCarattereAgenda::Valori() const
{
    const QFont f = font_->currentFont();
    CarattereAgenda c;
    c.nome = f.family();
    c.dimensione = f.pointSizeF();
    c.grassetto = f.bold();
    c.corsivo = f.italic();
    c.barrato = f.strikeOut();
    c.sottolineato = f.underline();
    c.colore = scelto_;
    return c;
}

namespace {

// The calendar's month names begin with a capital, "Gennaio" to "Dicembre",
// on the month button of its title and in the list of months under it.
void MesiConMaiuscola(QCalendarWidget* calendario)
{
    const auto maiuscola = [](QString nome) {
        if (!nome.isEmpty())
            nome[0] = nome[0].toUpper();
        return nome;
    };
    // This is the name Qt gives internally to the month button; if it is not found, the names stay
    // as Qt wrote them.
    auto* mese = calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    if (mese == nullptr)
        return;
    mese->setText(maiuscola(mese->text()));
    if (QMenu* mesi = mese->menu())
        for (QAction* a : mesi->actions())
            a->setText(maiuscola(a->text()));
}

} // namespace

AGENDA::AGENDA(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("AGENDA"));
    setWindowTitle(QStringLiteral("Agenda"));

    CSCalendar1 = new QCalendarWidget(this);
    CSCalendar1->setObjectName(QStringLiteral("CSCalendar1"));
    CSCalendar1->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    CSCalendar1->setFirstDayOfWeek(Qt::Sunday);
    CSCalendar1->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    CSCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Calendar and scroll bar share the same two limits, so each scroll bar value is a day the
    // calendar can select.
    CSCalendar1->setDateRange(DataDaSeriale(kPrimoGiornoAgenda), DataDaSeriale(kUltimoGiornoAgenda));
    MesiConMaiuscola(CSCalendar1);
    // Qt rewrites the button's text when the month shown changes, so the capital has to be put
    // back each time.
    connect(CSCalendar1, &QCalendarWidget::currentPageChanged, this, [this] { MesiConMaiuscola(CSCalendar1); });
    HPScroll = new QScrollBar(Qt::Horizontal, this);
    HPScroll->setObjectName(QStringLiteral("HPScroll"));
    HPScroll->setRange(kPrimoGiornoAgenda, kUltimoGiornoAgenda);
    HPScroll->setSingleStep(30);
    HPScroll->setPageStep(30);
    RichTextBox1 = new EditorTesto(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // The note wraps at the editor's width, not at a page's.
    RichTextBox1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichTextBox1->setMinimumSize(420, 300);
    RichTextBox1->menu_contestuale = [] { Menu_testo(); };
    XPButton203 = Pulsante_icona_agenda("XPButton203", QStringLiteral("Font e colore"), QStyle::SP_CustomBase,
                                        QStringLiteral("A"), this);
    XPButton201 = Pulsante_icona_agenda("XPButton201", QStringLiteral("Allinea a sinistra"), QStyle::SP_CustomBase,
                                        QStringLiteral("\u2261\u2190"), this);
    XPButton202 = Pulsante_icona_agenda("XPButton202", QStringLiteral("Centra"), QStyle::SP_CustomBase,
                                        QStringLiteral("\u2261"), this);
    XPButton204 = Pulsante_icona_agenda("XPButton204", QStringLiteral("Allinea a destra"), QStyle::SP_CustomBase,
                                        QStringLiteral("\u2192\u2261"), this);
    XPButton206 = Pulsante_icona_agenda("XPButton206", QStringLiteral("Stampa"), QStyle::SP_DialogSaveButton,
                                        QString(), this);
    XPButton207 = Pulsante_icona_agenda("XPButton207", QStringLiteral("Data odierna"), QStyle::SP_DialogResetButton,
                                        QString(), this);
    text1 = new QLineEdit(this);
    text1->setObjectName(QStringLiteral("text1"));
    text1->setMaxLength(100);
    text1->setPlaceholderText(QStringLiteral("Testo da ricercare"));
    XPButton2013 = Pulsante_icona_agenda("XPButton2013", QStringLiteral("Ricerca indietro"), QStyle::SP_ArrowBack,
                                         QString(), this);
    XPButton2012 = Pulsante_icona_agenda("XPButton2012", QStringLiteral("Ricerca avanti"), QStyle::SP_ArrowForward,
                                         QString(), this);

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(CSCalendar1);
    sinistra->addWidget(HPScroll);
    sinistra->addStretch(1);
    auto* pulsanti = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{XPButton203, XPButton201, XPButton202, XPButton204, XPButton206,
                                                       XPButton207, text1, XPButton2013, XPButton2012})
        pulsanti->addWidget(w);
    auto* destra = new QVBoxLayout;
    destra->addLayout(pulsanti);
    destra->addWidget(RichTextBox1, 1);
    auto* g = new QHBoxLayout(this);
    g->addLayout(sinistra);
    g->addLayout(destra, 1);

    // Scroll bar to calendar to note is a one-way chain: the calendar never moves the scroll bar,
    // so code that changes the day also sets HPScroll. Setting it to the day already selected ends
    // there, because the calendar signals only a real change.
    connect(CSCalendar1, &QCalendarWidget::selectionChanged, this, &AGENDA::CSCalendar1_Change);
    connect(HPScroll, &QScrollBar::valueChanged, this,
            [this](int giorno) { CSCalendar1->setSelectedDate(DataDaSeriale(giorno)); });
    // The signal also fires when a note is loaded into the box; without the flag, merely showing a
    // day would write its note back.
    connect(RichTextBox1, &QTextEdit::textChanged, this, [this] {
        if (!caricamento_)
            registragg();
    });
    RichTextBox1->installEventFilter(this);
    connect(XPButton203, &QToolButton::clicked, this, &AGENDA::XPButton203_Click);
    connect(XPButton201, &QToolButton::clicked, this, &AGENDA::XPButton201_Click);
    connect(XPButton202, &QToolButton::clicked, this, &AGENDA::XPButton202_Click);
    connect(XPButton204, &QToolButton::clicked, this, &AGENDA::XPButton204_Click);
    connect(XPButton206, &QToolButton::clicked, this, &AGENDA::XPButton206_Click);
    connect(XPButton207, &QToolButton::clicked, this, &AGENDA::XPButton207_Click);
    connect(XPButton2012, &QToolButton::clicked, this, &AGENDA::XPButton2012_Click);
    connect(XPButton2013, &QToolButton::clicked, this, &AGENDA::XPButton2013_Click);
    AbilitaMenuTesto(text1);
    AbilitaVirgolaTastierino(this);
    Posiziona_finestra_agenda(this, false);

    // Today, then the archive, then today's note.
    gg_ = -1;
    caricamento_ = true;
    CSCalendar1->setSelectedDate(Oggi());
    caricamento_ = false;
    // The calendar may already have been on today, in which case no change was signalled; the day
    // is therefore read, and its note shown below, explicitly.
    giorno_corrente_ = GiornoCalendario();
    if (ApriArchivio(NomeArchivio(QStringLiteral("gg")), gg_) != 0)
        gg_ = -1;
    arch_gg = gg_;
    Errore_archivi(2, kArchivioAgenda, 1291);
    MostraNota(giorno_corrente_);
    HPScroll->setValue(giorno_corrente_);
}

// Covers a window destroyed without a close event; after a normal close this does nothing. It
// closes the archive but does not save the box.
AGENDA::~AGENDA()
{
    Chiudi_gg();
}

int32_t AGENDA::GiornoCalendario() const
{
    return SerialeData(CSCalendar1->selectedDate());
}

// The current day is updated before the note is loaded because registragg saves under
// giorno_corrente_. The day being left is not saved here: its edits were saved as they were made.
void AGENDA::CSCalendar1_Change()
{
    giorno_corrente_ = GiornoCalendario();
    MostraNota(giorno_corrente_);
}

// Loads with caricamento_ raised, so the text changes it causes are not saved. A day without a
// note empties the box, so the previous day's text does not remain under the new date.
void AGENDA::MostraNota(int32_t giorno)
{
    caricamento_ = true;
    const NotaAgenda nota = Leggi_nota_agenda(gg_, giorno, utente);
    if (!nota.presente)
        RichTextBox1->Mostra_testo_salvato(QString());
    else
        Mostra_testo_nota(giorno, nota.testo_rtf, nota.testo);
    caricamento_ = false;
}

// Hands over both forms of the note, and a phrase naming it for messages to the user, such as "La
// nota del 05/03/2024".
bool AGENDA::Mostra_testo_nota(int32_t giorno, const QString& testo_rtf, const QString& testo)
{
    return RichTextBox1->Mostra_testo_salvato(testo_rtf, GenereTesto::Rtf, testo,
                                              QStringLiteral("La nota del ")
                                                  + DataDaSeriale(giorno).toString(QStringLiteral("dd/MM/yyyy")));
}

// Does nothing once the window has closed its archive, since focus or text events can still arrive
// after that. The plain text and the RTF are taken from the same document at the same moment, so
// the two stored forms agree.
void AGENDA::registragg()
{
    // A note not shown is not written over by an empty box.
    if (chiuso_ || RichTextBox1->Testo_non_mostrato())
        return;
    Salva_nota_agenda(gg_, giorno_corrente_, utente, RichTextBox1->toPlainText(),
                      ScriviRtf(*RichTextBox1->document()));
}

// Watches the editor's focus without consuming the event: on entry the current day is realigned
// with the calendar, on exit the note is saved once more.
bool AGENDA::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == RichTextBox1) {
        if (evento->type() == QEvent::FocusIn)
            giorno_corrente_ = GiornoCalendario();
        else if (evento->type() == QEvent::FocusOut)
            registragg();
    }
    return QWidget::eventFilter(oggetto, evento);
}

void AGENDA::closeEvent(QCloseEvent* evento)
{
    // The save must come first: after Chiudi_gg the handle is closed and registragg returns at
    // once.
    registragg();
    Chiudi_gg();
    evento->accept();
}

void AGENDA::Chiudi_gg()
{
    if (chiuso_)
        return;
    // Set before the rest, so that a save triggered while closing is ignored and a second call,
    // from the destructor, returns above.
    chiuso_ = true;
    RichTextBox1->removeEventFilter(this);
    ChiudiArchivio(gg_);
    // The shared handle is cleared only if it is still this window's; another window may have put
    // its own there since.
    if (arch_gg == gg_)
        arch_gg = 0;
    Errore_archivi(3, kArchivioAgenda, 1293);
}

// Applies to the caret's paragraph or to every paragraph the selection touches, then saves
// directly instead of depending on the change signal.
void AGENDA::Allinea(Qt::Alignment allineamento)
{
    RichTextBox1->setAlignment(allineamento);
    registragg();
}

void AGENDA::XPButton201_Click()
{
    // Without AlignAbsolute, Qt would mirror left and right in a right-to-left paragraph.
    Allinea(Qt::AlignLeft | Qt::AlignAbsolute);
}

void AGENDA::XPButton202_Click()
{
    Allinea(Qt::AlignHCenter);
}

void AGENDA::XPButton204_Click()
{
    Allinea(Qt::AlignRight | Qt::AlignAbsolute);
}

CarattereAgenda AGENDA::CarattereSelezione() const
{
    CarattereAgenda c;
    // One "mixed" flag per property, so that a difference in size, for example, does not hide a
    // shared font name.
    bool nome = false, dimensione = false, grassetto = false, corsivo = false, barrato = false,
         sottolineato = false, colore = false;
    auto aggiungi = [&](const QTextCharFormat& f) {
        const QFont font = f.font();
        Unisci_agenda(c.nome, nome, font.family());
        Unisci_agenda(c.dimensione, dimensione, font.pointSizeF());
        Unisci_agenda(c.grassetto, grassetto, font.bold());
        Unisci_agenda(c.corsivo, corsivo, font.italic());
        Unisci_agenda(c.barrato, barrato, font.strikeOut());
        Unisci_agenda(c.sottolineato, sottolineato, font.underline());
        // Text with no colour of its own counts as black, the colour of a default brush.
        Unisci_agenda(c.colore, colore, f.foreground().color());
    };
    const QTextCursor cursore = RichTextBox1->textCursor();
    // With only a caret there is one format to report, so each property has a value.
    if (!cursore.hasSelection()) {
        aggiungi(cursore.charFormat());
        return c;
    }
    const int inizio = cursore.selectionStart();
    const int fine = cursore.selectionEnd();
    for (QTextBlock b = RichTextBox1->document()->findBlock(inizio); b.isValid() && b.position() < fine;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            // The selection is the half-open range from inizio to fine. For 5 to 10, a fragment at
            // 0 of length 5 ends at 5 and is skipped, one at 10 is skipped, and one at 3 of length
            // 4 overlaps and counts. A selection holding no text, such as a lone paragraph break,
            // leaves every property without a value.
            if (fr.position() + fr.length() <= inizio || fr.position() >= fine)
                continue;
            aggiungi(fr.charFormat());
        }
    }
    return c;
}

// Builds a format holding only the properties that have a value and merges it, so the others keep
// their differences within the selection. Without a selection, the merge affects the text typed
// next at the caret.
void AGENDA::ApplicaCarattere(const CarattereAgenda& c)
{
    QTextCharFormat f;
    if (c.nome)
        f.setFontFamilies({*c.nome});
    if (c.dimensione && *c.dimensione > 0)
        f.setFontPointSize(*c.dimensione);
    if (c.grassetto)
        f.setFontWeight(*c.grassetto ? QFont::Bold : QFont::Normal);
    if (c.corsivo)
        f.setFontItalic(*c.corsivo);
    if (c.barrato)
        f.setFontStrikeOut(*c.barrato);
    if (c.sottolineato)
        f.setFontUnderline(*c.sottolineato);
    if (c.colore)
        f.setForeground(*c.colore);
    RichTextBox1->mergeCurrentCharFormat(f);
    registragg();
}

// Passing an empty function brings the real dialog back.
void AGENDA::ImpostaRispostaCarattere(RispostaCarattere risposta)
{
    Risposta_carattere_agenda() = std::move(risposta);
}

void AGENDA::XPButton203_Click()
{
    const CarattereAgenda proposto = CarattereSelezione();
    // Stays empty when the user cancels, and then nothing is merged or saved.
    std::optional<CarattereAgenda> scelto;
    if (Risposta_carattere_agenda()) {
        scelto = Risposta_carattere_agenda()(proposto);
    } else {
        DialogoCarattereAgenda dialogo(window());
        dialogo.Imposta(proposto);
        if (dialogo.exec() == QDialog::Accepted)
            scelto = dialogo.Valori();
    }
    if (scelto)
        ApplicaCarattere(*scelto);
}

void AGENDA::XPButton206_Click()
{
    const QDate giorno = CSCalendar1->selectedDate();
    // A reference to the document owned by the ANTEP window, so the settings made here act on that
    // shared object, not on a copy.
    DocumentoStampa& d = ANTEP::Finestra().Documento();
    d.impostaCarattere(carattere_stampa);
    d.impostaDimensione(dimensione_carattere);
    d.impostaAnteprima(false);
    d.iniziaDocumento();
    d.impostaGrassetto(true);
    d.paragrafo(QString());
    d.paragrafo(QStringLiteral("Data: ") + giorno.toString(QStringLiteral("dd/MM/yyyy")));
    d.paragrafo(QString());
    // Bold is meant for the date line alone and is switched off before the note, which is taken
    // from the editor as it stands and not reread from the archive.
    d.impostaGrassetto(false);
    d.testoRtf(ScriviRtf(*RichTextBox1->document()));
    d.fineDocumento();
}

void AGENDA::XPButton207_Click()
{
    CSCalendar1->setSelectedDate(Oggi());
    // If today was already selected the calendar signals nothing, so the note is loaded
    // explicitly; if the day did change, this only loads it a second time.
    MostraNota(GiornoCalendario());
    HPScroll->setValue(GiornoCalendario());
}

void AGENDA::XPButton2012_Click()
{
    Cerca(true);
}

void AGENDA::XPButton2013_Click()
{
    Cerca(false);
}

// Searches from the calendar's day in the given direction; on a match it moves to that day and
// selects the words found. An empty search text does nothing.
void AGENDA::Cerca(bool avanti)
{
    const QString cercato = text1->text();
    if (cercato.isEmpty())
        return;
    const EsitoRicercaAgenda esito = Cerca_nota_agenda(gg_, GiornoCalendario(), utente, cercato, avanti);
    // Reaching the end is announced and leaves day and note untouched; any other outcome that is
    // not a match ends silently below.
    if (esito.stato == EsitoRicercaAgenda::Stato::Fine) {
        Beep();
        Messaggio(QStringLiteral("Fine ricerca"), 64, QStringLiteral("Agenda"));
        return;
    }
    if (esito.stato != EsitoRicercaAgenda::Stato::Trovato)
        return;
    // The calendar's day change makes the day current and shows its note.
    CSCalendar1->setSelectedDate(DataDaSeriale(esito.giorno));
    HPScroll->setValue(esito.giorno);
    // A note the box could not show was told by the day's change, once.
    if (RichTextBox1->Testo_non_mostrato())
        return;
    // When the match is on the day already selected, the day change above did not reload anything,
    // so the note is laid out here from the search's own RTF before esito.posizione is applied to
    // it.
    caricamento_ = true;
    const bool mostrata =
        Mostra_testo_nota(esito.giorno, esito.testo_rtf, Leggi_nota_agenda(gg_, esito.giorno, utente).testo);
    caricamento_ = false;
    if (!mostrata)
        return;
    QTextCursor cursore(RichTextBox1->document());
    // characterCount includes the final paragraph mark, so the last valid position is one less. In
    // "ciao" the count is 5 and the limit 4: a match at 2 of length 4 would end at 6 and is cut to
    // 4. Qt refuses a position beyond the end, which would leave the cursor where it was.
    cursore.setPosition(std::min(esito.posizione, RichTextBox1->document()->characterCount() - 1));
    // Keeping the anchor at the first position turns this second move into a selection of the
    // match.
    cursore.setPosition(std::min(esito.posizione + static_cast<int>(cercato.size()),
                                 RichTextBox1->document()->characterCount() - 1),
                        QTextCursor::KeepAnchor);
    RichTextBox1->setTextCursor(cursore);
}

} // namespace zp
