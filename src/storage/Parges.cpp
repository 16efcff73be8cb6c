/*
 * Builds the settings dialog in code, fills it from the settings record and writes it back on OK.
 * The constructor first creates all tabs and then loads rec_param into them, so the widgets exist
 * before any value arrives. Edits stay in the widgets, and in colore_ for the background colour,
 * until OK checks the network path and hands Scrivi_record_param a function that copies them into
 * the record. The refreshed rec_param is then applied to the running program. The choice between
 * single user and network is kept apart from the record, in the file "rr", read last on loading
 * and written last on OK.
 */
#include "storage/Parges.h"

#include "platform/ScritturaFile.h"
#include "platform/Stampanti.h"
#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/FiltriFile.h"
#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"

#include "storage/FileRR.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/ParametriApplica.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace zp {

namespace {

// Positions reported to Errore_archivi by the dialog.
constexpr int16_t kPosScrittura = 1311;
// Used for both reads inside Scrivi_record_param: the one under the lock before the change and the
// one after the write.
constexpr int16_t kPosRilettura = 1312;
// The read that carica makes when the dialog opens.
constexpr int16_t kPosLettura = 1316;

// The executable that the network choice points at on the server: the
// program's own file name, the one this very program runs from.
QString Eseguibile()
{
    // Never gives an empty text. With an empty name PercorsoDelProgramma would accept a path
    // ending in any folder's separator, and OK would cut nothing off the path before writing it to
    // "rr".
    const QString nome = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return nome.isEmpty() ? QStringLiteral("zeplano") : nome;
}

// True when `percorso` names the program in a folder: the executable's
// name after a separator (so "/srv/altrozeplano" is no path of it).
bool PercorsoDelProgramma(const QString& percorso)
{
    const QString nome = Eseguibile();
    // A path no longer than the name has no room for a folder and is refused, which also keeps the
    // index below from going negative. With the name "zeplano", "/srv/zeplano" has 12 characters,
    // so the separator is looked for at 12 - 7 - 1 = 4, the second "/".
    if (percorso.size() <= nome.size() || !percorso.endsWith(nome, Qt::CaseInsensitive)) return false;
    const QChar separatore = percorso.at(percorso.size() - nome.size() - 1);
    return separatore == QLatin1Char('/') || separatore == QLatin1Char('\\');
}

// Kept as text because carica looks up the stored zoom by exact match and OK stores the chosen
// text unchanged: an entry written "100%" would no longer match a stored "100".
const char* const kZoom[] = {"40", "50", "60", "70", "75", "80", "85", "90", "95", "100", "120", "150"};

// The length of descrizioni_unita and categorie_spese in Parametri. It must follow those arrays,
// since it bounds both the insertions and the copy into them.
constexpr int kMaxVoci = 101;
// The smallest print size in points, enforced by correggiDimensione and not by the limits of the
// field itself.
constexpr int16_t kDimensioneMinima = 7;
constexpr int16_t kRighePredefinite = 65;

// The value a number field holds (0 when empty).
double valoreCampo(const QLineEdit* campo)
{
    return ValoreNumero(campo->text()).toDouble();
}

// The field's value made a whole number: to the nearest, halves to the even
// neighbour, kept inside the range of the record's 16-bit fields.
int16_t interoCampo(const QLineEdit* campo)
{
    // In the default rounding mode 7.5 gives 8 and 8.5 gives 8 too; 0.5 gives 0, which matters to
    // the fields where OK replaces a zero.
    const double v = std::nearbyint(valoreCampo(campo));
    // The range is checked while the value is still a double, because converting one that does not
    // fit into int16_t is undefined in C++. 40000 gives 32767.
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(v);
}

// Writes a number with a decimal comma and no trailing zeros: 7.5 gives "7,5" and 10 gives "10".
// Used for the margins, the two values of the dialog that are stored with their decimals.
QString testoNumero(double v)
{
    QString t = QString::number(v, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// The number of whole digits comes from massimo: 32767 gives 5, 99 gives 2 and 9 gives 1. The
// limits are still needed after that, since five digits alone would also admit 99999.
QLineEdit* campoNumero(const char* nome, double massimo, QWidget* parent)
{
    // Digits with up to two decimals, never above its largest value.
    const int interi = QString::number(static_cast<long long>(massimo)).size();
    auto* e = new CampoNumero(QLatin1String(nome), interi, 2, false, parent);
    e->ImpostaLimiti(0, massimo);
    e->setMaximumWidth(90);
    return e;
}

QLineEdit* campoTesto(const char* nome, int lunghezza, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    // QLineEdit applies this length to setText as well as to typing. A stored text longer than the
    // limit is therefore shown cut, and OK stores it cut.
    e->setMaxLength(lunghezza);
    return e;
}

// The id is the very value that the record stores for this choice: carica finds the button by it
// and OK saves the group's checkedId. Changing an id changes the meaning of records already
// written, while the order of the buttons on screen is free.
QRadioButton* opzione(const char* nome, const QString& testo, QButtonGroup* gruppo, int id,
                      QWidget* parent)
{
    auto* o = new QRadioButton(testo, parent);
    o->setObjectName(QLatin1String(nome));
    gruppo->addButton(o, id);
    return o;
}

QCheckBox* casella(const char* nome, const QString& testo, QWidget* parent)
{
    auto* c = new QCheckBox(testo, parent);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QPushButton* pulsante(const char* nome, const QString& testo, QWidget* parent)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QLatin1String(nome));
    // QDialog makes its push buttons auto-default, so Enter pressed in a text field would click
    // one of them. Switched off, Enter does not set off a button such as "Elimina" by surprise.
    b->setAutoDefault(false);
    return b;
}

// A label that shows a path, on a light grey background.
QLabel* etichettaPercorso(const char* nome, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(nome));
    // Without this the label does not paint its own background and the grey set in the palette
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    l->setPalette(p);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(360);
    l->setMinimumHeight(l->fontMetrics().height() + 8);
    // The width of the text is ignored by the layout, so a long path does not widen the dialog.
    // The part that does not fit is cut off, which is why the callers also put the path in the
    // tooltip.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Inserts the text into a list kept in alphabetical order.
void inserisciOrdinato(QListWidget* lista, const QString& testo)
{
    // Stops at the first entry that the new text precedes, or at the end. With "Box" and "Cantina"
    // in the list, "Attico" goes to row 0 and "Ufficio" to row 2. A second "Box" goes to row 1,
    // after its equal: duplicates are kept.
    int riga = 0;
    while (riga < lista->count() && !Precede_alfabetico(testo, lista->item(riga)->text())) ++riga;
    lista->insertItem(riga, testo);
}

// Gives the 1 or 0 that the flag fields of the record hold.
int16_t spunta(const QCheckBox* c)
{
    return c->isChecked() ? 1 : 0;
}

void selezionaOpzione(QButtonGroup* gruppo, int valore)
{
    // A value with no button changes nothing, so the button checked when the tab was built stays
    // chosen. A record with porta_com 0, for example, shows Com2, and OK then stores 2.
    if (QAbstractButton* b = gruppo->button(valore)) b->setChecked(true);
}

} // namespace

Parges::Parges(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Parges"));
    setWindowTitle(QStringLiteral("Parametri gestione"));
    // The dialog deletes itself when it closes, by OK as well as by "Annulla". It must therefore
    // be created with new, and its creator must not use the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come before carica, which writes into the widgets created here.
    costruisci();
    carica();
}

// Creates the tabs first and the connections that span them afterwards. Each scheda function
// returns a page without a parent; addTab makes the page a child of the tab control, which then
// owns it with everything on it.
void Parges::costruisci()
{
    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));
    // Every tab's caption stays in view.
    TabPro1->setUsesScrollButtons(false);
    TabPro1->setElideMode(Qt::ElideNone);
    TabPro1->addTab(schedaAmbiente(), QStringLiteral("Ambiente"));
    TabPro1->addTab(schedaStampante(), QStringLiteral("Stampante"));
    TabPro1->addTab(schedaTelefono(), QStringLiteral("Telefono"));
    TabPro1->addTab(schedaRete(), QStringLiteral("Rete"));
    TabPro1->addTab(schedaUnita(), QStringLiteral("Unità immob."));
    TabPro1->addTab(schedaCategorie(), QStringLiteral("Categoria spese"));
    TabPro1->addTab(schedaExcel(), QStringLiteral("Excel"));
    TabPro1->addTab(schedaIntestazione(), QStringLiteral("Intestazione"));
    TabPro1->addTab(schedaPosta(), QStringLiteral("Posta elettronica"));
    TabPro1->setCurrentIndex(0);

    command1 = pulsante("command1", QStringLiteral("OK"), this);
    Command2 = pulsante("Command2", QStringLiteral("&Annulla"), this);
    command1->setMinimumWidth(100);
    Command2->setMinimumWidth(100);
    connect(command1, &QPushButton::clicked, this, &Parges::command1_Click);
    // Nothing typed has reached the record or the file "rr" before OK, so leaving this way has
    // nothing to undo.
    connect(Command2, &QPushButton::clicked, this, &Parges::reject);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    pulsanti->addStretch();

    auto* principale = new QVBoxLayout(this);
    principale->addWidget(TabPro1);
    principale->addLayout(pulsanti);

    // The keypad's decimal key types a comma in every field of the dialog.
    AbilitaVirgolaTastierino(this);
    // text50 is created by schedaStampante, so this has to follow the addTab calls above. OK makes
    // the same correction again and does not depend on the field having been left.
    SuUscita(text50, this, [this] { correggiDimensione(); });
}

QWidget* Parges::schedaAmbiente()
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);

    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Colore di sfondo programma:"), pagina));
    Label22 = new QLabel(pagina);
    Label22->setObjectName(QStringLiteral("Label22"));
    // Needed for mostraColore: the colour is shown only through the label's background.
    Label22->setAutoFillBackground(true);
    Label22->setFrameShape(QFrame::Box);
    Label22->setFixedSize(70, 24);
    riga->addWidget(Label22);
    command8 = pulsante("command8", QStringLiteral("..."), pagina);
    connect(command8, &QPushButton::clicked, this, &Parges::command8_Click);
    riga->addWidget(command8);
    riga->addStretch();
    v->addLayout(riga);

    auto* cornice = new QGroupBox(pagina);
    auto* h = new QHBoxLayout(cornice);
    // The group belongs to the dialog and draws nothing. It gives the record values to its buttons
    // and lets one of them be checked at a time.
    gruppoStile = new QButtonGroup(this);
    Option5x = opzione("Option5x", QStringLiteral("Senza sfondo"), gruppoStile, 0, cornice);
    Option6x = opzione("Option6x", QStringLiteral("Stile 1"), gruppoStile, 1, cornice);
    Option19x = opzione("Option19x", QStringLiteral("Stile 2"), gruppoStile, 2, cornice);
    Option20x = opzione("Option20x", QStringLiteral("Stile 3"), gruppoStile, 3, cornice);
    for (auto* o : {Option5x, Option6x, Option19x, Option20x}) h->addWidget(o);
    h->addStretch();
    // The choice that remains when the stored style is outside 0 to 3.
    Option6x->setChecked(true);
    v->addWidget(cornice);

    Check10 = casella("Check10", QStringLiteral("Mostra Toolbar"), pagina);
    Check11 = casella("Check11", QStringLiteral("Mostra barra di stato"), pagina);
    Check21 = casella("Check21", QStringLiteral("Immagine sfondo programma"), pagina);
    Check12 = casella("Check12", QStringLiteral("Mostra agenda all'avvio del programma"), pagina);
    for (auto* c : {Check10, Check11, Check21, Check12}) v->addWidget(c);

    auto* form = new QFormLayout;
    // The largest value of int16_t, the type of giorni_backup.
    text800 = campoNumero("text800", 32767, pagina);
    form->addRow(QStringLiteral("Segnalazione backup giorni:"), text800);
    v->addLayout(form);
    v->addStretch();
    return pagina;
}

QWidget* Parges::schedaStampante()
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);

    v->addWidget(new QLabel(QStringLiteral("Carattere di stampa"), pagina));
    Combo77 = new QComboBox(pagina);
    Combo77->setObjectName(QStringLiteral("Combo77"));
    Combo77->setMinimumWidth(260);
    Misura_elenco_caratteri(Combo77);
    Combo77->setMaxVisibleItems(20);
    auto* riga = new QHBoxLayout;
    riga->addWidget(Combo77);
    riga->addStretch();
    v->addLayout(riga);
    auto* nota = new QLabel(
        QStringLiteral("Il carattere non deve essere proporzionale (selezionare ad esempio il Courier New)"),
        pagina);
    nota->setWordWrap(true);
    v->addWidget(nota);

    auto* form = new QFormLayout;
    // The field accepts values from 0, so a 1 can stand while 12 is being typed. The minimum of 7
    // is applied afterwards by correggiDimensione.
    text50 = campoNumero("text50", 32767, pagina);
    text51 = campoNumero("text51", 99, pagina);
    // Not editable, so its text is one of the kZoom entries or, with nothing selected, empty.
    combo5 = new QComboBox(pagina);
    combo5->setObjectName(QStringLiteral("combo5"));
    combo5->setMinimumWidth(90);
    combo5->setMaximumWidth(120);
    text801 = campoNumero("text801", 99, pagina);
    text802 = campoNumero("text802", 99, pagina);
    form->addRow(QStringLiteral("Dimensione:"), text50);
    form->addRow(QStringLiteral("Numero righe per pagina:"), text51);
    form->addRow(QStringLiteral("Zoom anteprima:"), combo5);
    form->addRow(QStringLiteral("Margine alto mm:"), text801);
    form->addRow(QStringLiteral("Margine sinistro mm:"), text802);
    v->addLayout(form);

    auto* cornice = new QGroupBox(pagina);
    auto* h = new QHBoxLayout(cornice);
    gruppoOrientamento = new QButtonGroup(this);
    Option110 = opzione("Option110", QStringLiteral("Orientamento verticale"), gruppoOrientamento, 0, cornice);
    Option111 = opzione("Option111", QStringLiteral("Orientamento orizzontale"), gruppoOrientamento, 1, cornice);
    h->addWidget(Option110);
    h->addWidget(Option111);
    h->addStretch();
    Option110->setChecked(true);
    v->addWidget(cornice);
    v->addStretch();
    return pagina;
}

QWidget* Parges::schedaTelefono()
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);

    auto* righe = new QHBoxLayout;
    auto* composizione = new QGroupBox(pagina);
    auto* c = new QVBoxLayout(composizione);
    gruppoComposizione = new QButtonGroup(this);
    // The ids start from 1 here, as tipo_composizione and porta_com do. A stored 0 matches no
    // button and leaves the defaults set below, "Toni" and "Com2".
    Option3 = opzione("Option3", QStringLiteral("Toni"), gruppoComposizione, 1, composizione);
    option4 = opzione("option4", QStringLiteral("Impulsi"), gruppoComposizione, 2, composizione);
    c->addWidget(Option3);
    c->addWidget(option4);
    Option3->setChecked(true);
    righe->addWidget(composizione);

    auto* porta = new QGroupBox(pagina);
    auto* p = new QVBoxLayout(porta);
    gruppoPorta = new QButtonGroup(this);
    Option5 = opzione("Option5", QStringLiteral("Com1"), gruppoPorta, 1, porta);
    Option6 = opzione("Option6", QStringLiteral("Com2"), gruppoPorta, 2, porta);
    Option7 = opzione("Option7", QStringLiteral("Com3"), gruppoPorta, 3, porta);
    for (auto* o : {Option5, Option6, Option7}) p->addWidget(o);
    Option6->setChecked(true);
    righe->addWidget(porta);
    righe->addStretch();
    v->addLayout(righe);

    auto* form = new QFormLayout;
    text400 = campoTesto("text400", 6, pagina);
    text401 = campoTesto("text401", 8, pagina);
    text402 = campoNumero("text402", 9, pagina);
    text403 = campoTesto("text403", 8, pagina);
    for (auto* e : {text400, text401, text403}) e->setMaximumWidth(120);
    form->addRow(QStringLiteral("Accesso linea centralino:"), text400);
    form->addRow(QStringLiteral("Anteporre al numero da comporre :"), text401);
    form->addRow(QStringLiteral("escluso i numeri le cui prime:"), text402);
    form->addRow(QStringLiteral("cifre corrispondono a:"), text403);
    v->addLayout(form);
    v->addStretch();
    return pagina;
}

QWidget* Parges::schedaRete()
{
    auto* pagina = new QWidget;
    paginaRete = pagina;
    auto* v = new QVBoxLayout(pagina);

    auto* cornice = new QGroupBox(pagina);
    auto* h = new QHBoxLayout(cornice);
    gruppoRete = new QButtonGroup(this);
    Option1 = opzione("Option1", QStringLiteral("Monoutente"), gruppoRete, 0, cornice);
    Option2 = opzione("Option2", QStringLiteral("Rete "), gruppoRete, 1, cornice);
    h->addWidget(Option1);
    h->addWidget(Option2);
    h->addStretch();
    Option1->setChecked(true);
    // idClicked is emitted when the user clicks, not when the code calls setChecked. That is why
    // leggiRR calls aggiornaRete itself after choosing a button.
    connect(gruppoRete, &QButtonGroup::idClicked, this, [this](int) { aggiornaRete(); });
    v->addWidget(cornice);

    Label28 = new QLabel(QStringLiteral("Percorso completo del programma (%1) sul server").arg(Eseguibile()), pagina);
    Label28->setObjectName(QStringLiteral("Label28"));
    v->addWidget(Label28);
    auto* riga = new QHBoxLayout;
    Label29 = etichettaPercorso("Label29", pagina);
    riga->addWidget(Label29, 1);
    Command9 = pulsante("Command9", QStringLiteral("Sfoglia"), pagina);
    connect(Command9, &QPushButton::clicked, this, &Parges::Command9_Click);
    riga->addWidget(Command9);
    v->addLayout(riga);

    auto* nota = new QLabel(
        QStringLiteral("Dopo aver confermato riavviare  il programma per rendere effettiva la scelta"), pagina);
    nota->setObjectName(QStringLiteral("Label8"));
    nota->setWordWrap(true);
    v->addSpacing(12);
    v->addWidget(nota);
    v->addStretch();
    return pagina;
}

QWidget* Parges::schedaUnita()
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(new QLabel(QStringLiteral("Descrizione unità immobiliari"), pagina));
    auto* h = new QHBoxLayout;
    List2 = new QListWidget(pagina);
    List2->setObjectName(QStringLiteral("List2"));
    h->addWidget(List2, 1);
    auto* comandi = new QVBoxLayout;
    text200 = campoTesto("text200", 15, pagina);
    text200->setMinimumWidth(170);
    Command6 = pulsante("Command6", QStringLiteral("Inserisci"), pagina);
    Command7 = pulsante("Command7", QStringLiteral("Elimina"), pagina);
    comandi->addWidget(text200);
    comandi->addWidget(Command6);
    comandi->addWidget(Command7);
    comandi->addStretch();
    h->addLayout(comandi);
    v->addLayout(h);
    // Both lists share inserisci and elimina and differ only in the widgets passed to them; the
    // tab of the expense categories does the same with text201 and List4.
    connect(Command6, &QPushButton::clicked, this, [this] { inserisci(text200, List2); });
    connect(Command7, &QPushButton::clicked, this, [this] { elimina(List2); });
    return pagina;
}

QWidget* Parges::schedaCategorie()
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(new QLabel(QStringLiteral("Elenco categorie spese"), pagina));
    auto* h = new QHBoxLayout;
    List4 = new QListWidget(pagina);
    List4->setObjectName(QStringLiteral("List4"));
    h->addWidget(List4, 1);
    auto* comandi = new QVBoxLayout;
    text201 = campoTesto("text201", 20, pagina);
    text201->setMinimumWidth(200);
    Command10 = pulsante("Command10", QStringLiteral("Inserisci"), pagina);
    Command11 = pulsante("Command11", QStringLiteral("Elimina"), pagina);
    comandi->addWidget(text201);
    comandi->addWidget(Command10);
    comandi->addWidget(Command11);
    comandi->addStretch();
    h->addLayout(comandi);
    v->addLayout(h);
    connect(Command10, &QPushButton::clicked, this, [this] { inserisci(text201, List4); });
    connect(Command11, &QPushButton::clicked, this, [this] { elimina(List4); });
    return pagina;
}

QWidget* Parges::schedaExcel()
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* didascalia = new QLabel(QStringLiteral("Percorso completo del programma Excel.exe "), pagina);
    didascalia->setObjectName(QStringLiteral("Label15"));
    v->addWidget(didascalia);
    auto* riga = new QHBoxLayout;
    Label32 = etichettaPercorso("Label32", pagina);
    riga->addWidget(Label32, 1);
    Command12 = pulsante("Command12", QStringLiteral("Sfoglia"), pagina);
    connect(Command12, &QPushButton::clicked, this, &Parges::Command12_Click);
    riga->addWidget(Command12);
    v->addLayout(riga);
    v->addSpacing(12);
    check25 = casella("check25", QStringLiteral("Carica dati in Excel al posto del foglio elettronico integrato"),
                      pagina);
    v->addWidget(check25);
    v->addStretch();
    return pagina;
}

QWidget* Parges::schedaIntestazione()
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(new QLabel(QStringLiteral("Intestazione amministratore"), pagina));
    text1 = campoTesto("text1", 40, pagina);
    text2 = campoTesto("text2", 40, pagina);
    for (auto* e : {text1, text2}) {
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 28);
        auto* riga = new QHBoxLayout;
        riga->addWidget(e);
        riga->addStretch();
        v->addLayout(riga);
    }
    v->addSpacing(12);
    Check50 = casella("Check50", QStringLiteral("Inserisci intestazione amministratore nelle stampe"), pagina);
    v->addWidget(Check50);
    v->addStretch();
    return pagina;
}

QWidget* Parges::schedaPosta()
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* cornice = new QGroupBox(pagina);
    auto* c = new QVBoxLayout(cornice);
    gruppoEmail = new QButtonGroup(this);
    // The ids follow modo_email and not the order on screen: the last button is 0, the "mailto:"
    // link, and is also the one left checked for an unknown value.
    Option242 = opzione("Option242", QStringLiteral("Outlook"), gruppoEmail, 1, cornice);
    Option243 = opzione("Option243", QStringLiteral("Thunderbird"), gruppoEmail, 2, cornice);
    Option244 = opzione("Option244", QStringLiteral("Altro (senza allegati)"), gruppoEmail, 0, cornice);
    for (auto* o : {Option242, Option243, Option244}) c->addWidget(o);
    Option244->setChecked(true);
    v->addWidget(cornice);

    auto* didascalia = new QLabel(QStringLiteral("Nome e percorso"), pagina);
    didascalia->setObjectName(QStringLiteral("Label17"));
    v->addWidget(didascalia);
    auto* riga = new QHBoxLayout;
    Label38 = etichettaPercorso("Label38", pagina);
    riga->addWidget(Label38, 1);
    XPButton203 = pulsante("XPButton203", QStringLiteral("..."), pagina);
    connect(XPButton203, &QPushButton::clicked, this, &Parges::XPButton203_Click);
    riga->addWidget(XPButton203);
    v->addLayout(riga);
    v->addStretch();
    return pagina;
}

void Parges::applicaStile()
{
    // Read from rec_param as it stands before carica loads the record again, so the dialog takes
    // the style already in force. Zero or a negative value keeps the ordinary look.
    const int16_t stile = rec_param.stile_sfondo;
    if (stile <= 0) return;
    const QPixmap sfondo = Sfondo_finestre();
    const QColor colore = Colore_schede_stile(stile);
    if (!sfondo.isNull()) {
        QPalette p = palette();
        p.setBrush(QPalette::Window, QBrush(sfondo));
        setPalette(p);
        setAutoFillBackground(true);
    }
    for (int i = 0; i < TabPro1->count(); ++i) {
        QWidget* pagina = TabPro1->widget(i);
        QPalette p = pagina->palette();
        // The picture has precedence and the plain colour is used only without one. With neither,
        // as for a style above 3 when there is no picture, the page keeps its palette.
        if (!sfondo.isNull())
            p.setBrush(QPalette::Window, QBrush(sfondo));
        else if (colore.isValid())
            p.setColor(QPalette::Window, colore);
        else
            continue;
        pagina->setPalette(p);
        // A page does not necessarily paint its own background: this makes the brush or colour
        // just set visible.
        pagina->setAutoFillBackground(true);
    }
}

void Parges::carica()
{
    applicaStile();

    // The entries of both combo boxes must be in place before the stored font and zoom are looked
    // up in them below.
    Combo77->addItems(Caratteri_stampante());
    for (const char* z : kZoom) combo5->addItem(QLatin1String(z));

    // If the read fails, rec_param keeps what it held and the dialog shows those values.
    Leggi_record_param(kPosLettura);

    // A stored font that is not offered gives index -1 and an empty box. OK saves an empty box as
    // "Courier New".
    Combo77->setCurrentIndex(Combo77->findText(QString::fromStdString(rec_param.carattere), Qt::MatchExactly));
    combo5->setCurrentIndex(combo5->findText(QString::fromStdString(rec_param.zoom_anteprima), Qt::MatchExactly));

    // Ambiente
    colore_ = rec_param.colore_sfondo;
    // colore_ keeps the stored number itself and not the colour shown. A system colour, stored as
    // a negative number, is thus written back unchanged unless the user picks another one.
    mostraColore();
    selezionaOpzione(gruppoStile, rec_param.stile_sfondo);
    // Only 1 counts as set in these flags. Any other stored value shows an empty box and is saved
    // as 0.
    Check10->setChecked(rec_param.mostra_toolbar == 1);
    Check11->setChecked(rec_param.mostra_barra_stato == 1);
    Check21->setChecked(rec_param.usa_immagine_sfondo == 1);
    Check12->setChecked(rec_param.agenda_avvio == 1);
    text800->setText(QString::number(rec_param.giorni_backup));

    // Stampante
    text50->setText(QString::number(rec_param.dimensione));
    text51->setText(QString::number(rec_param.righe_per_pagina));
    text801->setText(testoNumero(rec_param.margine_sup_mm));
    text802->setText(testoNumero(rec_param.margine_sin_mm));
    selezionaOpzione(gruppoOrientamento, rec_param.orientamento);

    // Telefono
    selezionaOpzione(gruppoComposizione, rec_param.tipo_composizione);
    selezionaOpzione(gruppoPorta, rec_param.porta_com);
    text400->setText(QString::fromStdString(rec_param.accesso_centralino));
    text401->setText(QString::fromStdString(rec_param.prefisso_numero));
    text402->setText(QString::number(rec_param.cifre_esclusione));
    text403->setText(QString::fromStdString(rec_param.cifre_escluse));

    // The two lists
    for (const std::string& voce : rec_param.descrizioni_unita)
        if (!voce.empty()) inserisciOrdinato(List2, QString::fromStdString(voce));
    // As with the unit descriptions above, empty elements are skipped and the rest is sorted on
    // insertion. Gaps or a different order in the stored array therefore do no harm, and OK writes
    // the entries back without gaps.
    for (const std::string& voce : rec_param.categorie_spese)
        if (!voce.empty()) inserisciOrdinato(List4, QString::fromStdString(voce));

    // Excel, Intestazione, Posta elettronica
    Label32->setText(QString::fromStdString(rec_param.percorso_foglio));
    Label32->setToolTip(Label32->text());
    check25->setChecked(rec_param.foglio_esterno == 1);
    text1->setText(QString::fromStdString(rec_param.intestazione1));
    text2->setText(QString::fromStdString(rec_param.intestazione2));
    Check50->setChecked(rec_param.intestazione_stampe == 1);
    // Uses the ids given in schedaPosta, so 0 selects the third button.
    selezionaOpzione(gruppoEmail, rec_param.modo_email);
    Label38->setText(QString::fromStdString(rec_param.percorso_email));
    Label38->setToolTip(Label38->text());

    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();

    // Comes after the wait cursors have been removed, because it may open a message that the user
    // has to answer.
    leggiRR();
}

void Parges::leggiRR()
{
    // The folder as the start uses it, its separator included: a folder
    // written without it shows the program inside it, not glued to its name.
    // Something else than a plain file at its name is named, and read as no
    // file (the program folder).
    QString errore;
    const QString cartella = CartellaDatiRR(Percorso_file_rr(), &errore);
    if (!errore.isEmpty()) Messaggio(errore, 48, QStringLiteral("Attenzione"));
    // No folder means single user. The path is cleared, so a later switch to the network needs a
    // file chosen with "Sfoglia" before OK accepts it.
    if (cartella.isEmpty()) {
        Option1->setChecked(true);
        Label29->clear();
    } else {
        Option2->setChecked(true);
        // Shows the folder as a full program path, the form that PercorsoDelProgramma checks.
        // "/srv/" becomes "/srv/zeplano", and OK takes the name off again before writing.
        Label29->setText(cartella + Eseguibile());
    }
    Label29->setToolTip(Label29->text());
    aggiornaRete();
}

void Parges::aggiornaRete()
{
    // Only enables or disables: the path stays in Label29 while "Monoutente" is chosen, and going
    // back to the network finds it again.
    const bool rete = Option2->isChecked();
    Label28->setEnabled(rete);
    Label29->setEnabled(rete);
    Command9->setEnabled(rete);
}

void Parges::mostraColore()
{
    QPalette p = Label22->palette();
    p.setColor(QPalette::Window, Colore_da_valore(colore_));
    Label22->setPalette(p);
}

void Parges::command8_Click()
{
    // Starts from the colour on show; for a system colour that is the palette's window colour.
    // Accepting even the same colour replaces the system value with a plain red, green and blue
    // one.
    QColorDialog dialogo(Colore_da_valore(colore_), this);
    // A cancelled dialog leaves the colour as it was.
    if (dialogo.exec() != QDialog::Accepted) return;
    colore_ = Valore_da_colore(dialogo.selectedColor());
    mostraColore();
}

QString Parges::scegliFile(const QString& filtro, const QString& cartella)
{
    return Scegli_file_da_aprire(this, QString(), cartella, filtro);
}

void Parges::Command9_Click()
{
    // arg replaces both occurrences of %1, so the filter reads "(zeplano)|zeplano" for a program
    // of that name. The file chosen is not checked here; OK does that.
    const QString file = scegliFile(QStringLiteral("(%1)|%1").arg(Eseguibile()), QDir::rootPath());
    // A cancelled dialog leaves the path as it was.
    if (file.isEmpty()) return;
    // On Windows this turns "/" into "\\", which is why PercorsoDelProgramma accepts either
    // separator.
    Label29->setText(QDir::toNativeSeparators(file));
    Label29->setToolTip(Label29->text());
}

void Parges::Command12_Click()
{
    // The spreadsheet program is one of the programs of the system.
    const QString file = Scegli_programma(this, QString(), QStringLiteral("/usr/bin"));
    // Cancelling leaves the stored spreadsheet path on show. The path is kept independently of
    // check25, which alone decides foglio_esterno.
    if (file.isEmpty()) return;
    Label32->setText(QDir::toNativeSeparators(file));
    Label32->setToolTip(Label32->text());
}

void Parges::XPButton203_Click()
{
    // The mail program is one of the programs of the system.
    const QString file = Scegli_programma(this, QString(), QStringLiteral("/usr/bin"));
    if (file.isEmpty()) return;
    Label38->setText(QDir::toNativeSeparators(file));
    Label38->setToolTip(Label38->text());
}

void Parges::inserisci(QLineEdit* testo, QListWidget* lista)
{
    // At 101 entries the record's array is full: nothing is inserted and the text stays in its
    // field.
    if (testo->text().isEmpty() || lista->count() >= kMaxVoci) return;
    inserisciOrdinato(lista, testo->text());
    testo->clear();
    // Ready for the next entry without a click.
    testo->setFocus();
}

void Parges::elimina(QListWidget* lista)
{
    QListWidgetItem* voce = lista->currentItem();
    // In a Qt list an item can be current without being selected. Both are required, so that
    // nothing is removed without a visible selection.
    if (!voce || !voce->isSelected()) return;
    // takeItem hands the item over to the caller, and without the delete it would leak.
    delete lista->takeItem(lista->row(voce));
}

void Parges::correggiDimensione()
{
    // An empty field counts as 0 and becomes 7, as does 6.9. Larger values are left as typed,
    // decimals included, and are rounded only when the record is written.
    if (valoreCampo(text50) < kDimensioneMinima) text50->setText(QString::number(kDimensioneMinima));
}

void Parges::command1_Click()
{
    // Checked before anything is written, so a refusal leaves the record and the file "rr" as they
    // were. With "Monoutente" the path is not looked at.
    if (Option2->isChecked() && !PercorsoDelProgramma(Label29->text())) {
        // The dialog stays as it is, with everything as typed.
        Messaggio(QStringLiteral("Non è stato inserito il percorso di rete"), 48, QStringLiteral("Errore"));
        return;
    }

    // Must precede the write: the function below takes the size from the field and has no minimum
    // of its own.
    correggiDimensione();

    // The function runs inside this call, under the archive's lock, on a copy of the record just
    // read. If the lock or that read fails it is not run, and none of the widgets' values reach
    // the record.
    Scrivi_record_param(
        [this](Parametri& r) {
            // Fields the program does not use, and the background picture
            // that the dialog offers no way to set.
            r.riserva5 = r.riserva6 = r.riserva7 = r.riserva8 = std::string();
            for (double* d : {&r.riserva9, &r.riserva10, &r.riserva11, &r.riserva12, &r.riserva13, &r.riserva14,
                              &r.riserva15, &r.riserva16, &r.riserva17, &r.riserva18, &r.riserva19, &r.riserva20,
                              &r.riserva21})
                *d = 0.0;
            // Not every unused number is cleared: riserva40 and riserva44, for example, are absent
            // and go back as stored. So do the reminder letter and its e-mail texts, which this
            // dialog does not edit.
            for (int16_t* i : {&r.riserva22, &r.riserva25, &r.riserva26, &r.riserva27, &r.riserva28, &r.riserva29,
                               &r.riserva30, &r.riserva31, &r.riserva32, &r.riserva33, &r.riserva34, &r.riserva35,
                               &r.riserva36, &r.modo_stampa_moduli, &r.riserva45, &r.riserva47, &r.riserva48,
                               &r.riserva49})
                *i = 0;
            r.immagine_sfondo.clear();

            // Ambiente
            r.colore_sfondo = colore_;
            // checkedId gives -1 when no button is checked. That does not occur here, because each
            // group starts with one checked and an exclusive group does not let the user clear it.
            r.stile_sfondo = static_cast<int16_t>(gruppoStile->checkedId());
            r.mostra_toolbar = spunta(Check10);
            r.mostra_barra_stato = spunta(Check11);
            r.usa_immagine_sfondo = spunta(Check21);
            r.agenda_avvio = spunta(Check12);
            // The test is on the rounded value, so 0.4 and 0.5 both count as 0 and become 1. The
            // field is corrected first and then read again, which keeps the two equal.
            if (interoCampo(text800) == 0) text800->setText(QStringLiteral("1"));
            r.giorni_backup = interoCampo(text800);

            // Stampante
            r.carattere = Combo77->currentText().isEmpty() ? std::string("Courier New")
                                                           : Combo77->currentText().toStdString();
            // Rounding cannot bring the size back under the minimum: the field holds at least 7 by
            // now, and 7.4 gives 7.
            r.dimensione = interoCampo(text50);
            r.righe_per_pagina = interoCampo(text51);
            // Here the record is corrected and not the field, again after rounding: an empty field
            // or 0.5 gives 65 lines.
            if (r.righe_per_pagina == 0) r.righe_per_pagina = kRighePredefinite;
            r.zoom_anteprima = combo5->currentText().toStdString();
            // The margins are stored as typed, without rounding to whole millimetres: 7.5 stays
            // 7.5.
            r.margine_sup_mm = valoreCampo(text801);
            r.margine_sin_mm = valoreCampo(text802);
            r.orientamento = static_cast<int16_t>(gruppoOrientamento->checkedId());

            // Telefono
            r.accesso_centralino = text400->text().toStdString();
            // Blanks around the prefix and around the excluded digits are dropped, while the
            // switchboard code above is stored exactly as typed.
            r.prefisso_numero = text401->text().trimmed().toStdString();
            r.cifre_escluse = text403->text().trimmed().toStdString();
            r.cifre_esclusione = interoCampo(text402);
            r.tipo_composizione = static_cast<int16_t>(gruppoComposizione->checkedId());
            r.porta_com = static_cast<int16_t>(gruppoPorta->checkedId());

            // The two lists, from index 0 in list order
            r.descrizioni_unita.fill(std::string());
            // Both arrays still hold the stored entries at this point. Without the clearing, a
            // list shortened from 9 entries to 8 would leave the old ninth one at index 8, and it
            // would come back at the next opening.
            r.categorie_spese.fill(std::string());
            // The second condition keeps the index inside the array whatever the list holds.
            for (int i = 0; i < List2->count() && i < kMaxVoci; ++i)
                r.descrizioni_unita[i] = List2->item(i)->text().toStdString();
            for (int i = 0; i < List4->count() && i < kMaxVoci; ++i)
                r.categorie_spese[i] = List4->item(i)->text().toStdString();

            // Excel, Intestazione, Posta elettronica
            r.foglio_esterno = spunta(check25);
            r.percorso_foglio = Label32->text().toStdString();
            r.intestazione1 = text1->text().toStdString();
            r.intestazione2 = text2->text().toStdString();
            r.intestazione_stampe = spunta(Check50);
            r.modo_email = static_cast<int16_t>(gruppoEmail->checkedId());
            r.percorso_email = Label38->text().toStdString();
        },
        kPosScrittura, kPosRilettura);

    // Takes rec_param and not recw_param: Scrivi_record_param has read the record back into it, so
    // what is applied is what the archive holds.
    Applica_aspetto(rec_param);
    Applica_parametri_stampa(rec_param);

    // The data directory takes effect at the next start.
    QString rr = QStringLiteral("mono");
    // The name is cut by its length and not by searching for it, because the check above ignores
    // letter case. "/srv/ZEPLANO" gives "/srv/", with the separator kept. Without a network the
    // file receives the word "mono" instead of a folder.
    if (Option2->isChecked()) rr = Label29->text().left(Label29->text().size() - Eseguibile().size());
    // What stands at its name in place of a plain file (or a link on its
    // way) is told: the choice is then not kept.
    if (QString errore; !ScriviPrimoValore(Percorso_file_rr(), rr, &errore) && NomeRifiutato(Percorso_file_rr()))
        Messaggio(TestoFileNonScritto(Percorso_file_rr(), errore), 48, QStringLiteral("Attenzione"));

    // Comes last because it closes the dialog, which is then deleted.
    accept();
}

} // namespace zp
