/*
 * Builds the four modal dialogs of the cell menu and applies their input to the sheet model. Each
 * constructor creates the controls, fills them from the model and places the window last, once its
 * contents fix its size. OK runs Command1_Click, which writes to the model and ends with accept or
 * reject; cancel goes straight to reject. That result is what the caller uses to decide whether
 * the sheet counts as changed. Selections are read again on OK rather than kept from the time of
 * opening.
 */
#include "output/FoglioDialoghi.h"

#include "platform/widgets/Tastierino.h"

#include "output/Foglio.h"
#include "platform/FoglioModello.h"
#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/SceltaRiga.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

namespace zp {

namespace {

// The main window's background picture, when the settings choose a
// background style.
void Sfondo(QWidget* finestra)
{
    // Style 0 or less means no picture, and the dialog keeps its normal palette.
    if (rec_param.stile_sfondo <= 0)
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("MDIForm1"))
            continue;
        // The picture is taken from the label as it is now, so a main window without the label, or
        // with an empty one, leaves the dialog plain.
        if (auto* immagine = w->findChild<QLabel*>(QStringLiteral("PictureX")); immagine && !immagine->pixmap().isNull()) {
            QPalette p = finestra->palette();
            p.setBrush(QPalette::Window, QBrush(immagine->pixmap()));
            finestra->setPalette(p);
            // Has the widget paint its background from the palette brush set above.
            finestra->setAutoFillBackground(true);
        }
        return;
    }
}

// Horizontally centred; vertically centred too, or with the top at one
// eighth of the height the window leaves free.
void Posiziona(QWidget* finestra, bool centrata)
{
    // The size must be settled before the position is worked out from it, so this comes first.
    finestra->adjustSize();
    const QScreen* schermo = QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const QRect s = schermo->availableGeometry();
    const QSize d = finestra->frameSize().isValid() ? finestra->size() : finestra->sizeHint();
    const int x = s.left() + (s.width() - d.width()) / 2;
    // With 1040 pixels of free height and a dialog 200 high, 840 are left over: centred gives an
    // offset of 420, otherwise 105. The screen's own top is added because the available area need
    // not start at 0.
    const int y = s.top() + (centrata ? (s.height() - d.height()) / 2 : (s.height() - d.height()) / 8);
    finestra->move(x, y);
}

QPushButton* Pulsante(QDialog* d, const char* nome, const QString& testo)
{
    auto* b = new QPushButton(testo, d);
    // The object name lets the button be found by name from outside the dialog, as with the other
    // controls.
    b->setObjectName(QLatin1String(nome));
    return b;
}

QHBoxLayout* Pulsanti(QPushButton* ok, QPushButton* annulla)
{
    auto* riga = new QHBoxLayout;
    // The stretch takes up the spare width and pushes both buttons to the right. The caller must
    // add the returned row to a layout, which then owns it.
    riga->addStretch(1);
    riga->addWidget(ok);
    riga->addWidget(annulla);
    // Makes Enter in a text field press OK.
    ok->setDefault(true);
    return riga;
}

// Leading-number conversion of a typed measure, with "," or "." before
// the decimals.
double Misura(const QString& testo)
{
    // The list entries of fogliod3 start with a blank, which has to go before the sign and digits
    // are scanned.
    QString t = testo.trimmed();
    t.replace(u',', u'.');
    qsizetype fine = 0;
    if (fine < t.size() && (t[fine] == u'-' || t[fine] == u'+'))
        ++fine;
    bool punto = false;
    // Stops at the first character that cannot continue the number: "12,5 cm" gives 12.5. Only one
    // decimal mark is taken, so "1.234,5" is cut to "1.234" and gives 1.234.
    while (fine < t.size() && (t[fine].isDigit() || (t[fine] == u'.' && !punto))) {
        punto = punto || t[fine] == u'.';
        ++fine;
    }
    return t.left(fine).toDouble();
}

// Rows (or columns) of a selection as far as the list of keys goes: whole
// columns and rows are cut to the used part of the sheet.
int Ultima(int ultima, int massimo, int usata, int prima)
{
    // A selection ending at the sheet's limit stands for a whole row or column. With first 3 and
    // last used 7 it ends at 7; with last used 2 it ends at 3, so at least one key remains. Any
    // other end is returned unchanged.
    return ultima == massimo ? std::max(prima, usata) : ultima;
}

} // namespace

void VirgolaDaTastierino(QWidget* controllo)
{
    AbilitaVirgolaTastierino(controllo);
}

void MenuTestoSuCampo(QLineEdit* campo)
{
    // The function is empty until the main window sets it, and calling an empty std::function
    // throws; until then the field keeps its own menu.
    if (Foglio::MenuTesto())
        Foglio::MenuTesto()(campo);
}

// ---- FOGLIO2 ---------------------------------------------------------------------------

FOGLIO2::FOGLIO2(FoglioModello& foglio, QWidget* parent) : QDialog(parent), foglio_(foglio)
{
    setObjectName(QStringLiteral("FOGLIO2"));
    setWindowTitle(QStringLiteral("Impostazioni stampa"));
    Sfondo(this);
    auto* colonna = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Intestazione"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Label2 = new QLabel(QStringLiteral("Piè di pagina"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Text1->setMinimumWidth(360);
    colonna->addWidget(Label1);
    colonna->addWidget(Text1);
    colonna->addWidget(Label2);
    colonna->addWidget(Text2);

    // Option8 and Option7 have the same parent, so Qt makes them exclusive: checking one clears
    // the other.
    Option8 = new QRadioButton(QStringLiteral("Orientamento verticale"), this);
    Option8->setObjectName(QStringLiteral("Option8"));
    Option7 = new QRadioButton(QStringLiteral("Orientamento orizzontale"), this);
    Option7->setObjectName(QStringLiteral("Option7"));
    Check1 = new QCheckBox(QStringLiteral("Stampa griglia"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    colonna->addSpacing(6);
    colonna->addWidget(Option8);
    colonna->addWidget(Option7);
    colonna->addWidget(Check1);

    Command1 = Pulsante(this, "Command1", QStringLiteral("OK"));
    Command2 = Pulsante(this, "Command2", QStringLiteral("&Annulla"));
    colonna->addSpacing(6);
    colonna->addLayout(Pulsanti(Command1, Command2));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The controls show the model's current settings, so OK without any edit writes the same
    // values back.
    Text1->setText(foglio_.Intestazione());
    Text2->setText(foglio_.PiePagina());
    (foglio_.Orizzontale() ? Option7 : Option8)->setChecked(true);
    Check1->setChecked(foglio_.GrigliaStampata());

    for (QLineEdit* campo : {Text1, Text2}) {
        VirgolaDaTastierino(campo);
        MenuTestoSuCampo(campo);
    }
    Posiziona(this, true);
}

void FOGLIO2::Command1_Click()
{
    // The model is written to only here, which is why cancel has nothing to undo.
    foglio_.ImpostaIntestazione(Text1->text());
    foglio_.ImpostaPiePagina(Text2->text());
    if (Option7->isChecked())
        foglio_.ImpostaOrizzontale(true);
    if (Option8->isChecked())
        foglio_.ImpostaOrizzontale(false);
    foglio_.ImpostaGrigliaStampata(Check1->isChecked());
    accept();
}

// ---- fogliod1 ---------------------------------------------------------------------------

fogliod1::fogliod1(FoglioModello& foglio, QWidget* parent)
    : QDialog(parent), foglio_(foglio), tipo_(tipo_misura_foglio)
{
    // tipo_ was copied from the global in the initializer list, so a later change of
    // tipo_misura_foglio does not affect a dialog that is already open.
    setObjectName(QStringLiteral("fogliod1"));
    Sfondo(this);
    auto* colonna = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // A number field with two decimals and as many whole digits as an
    // amount can have: any value above the largest size is brought down to
    // it by "OK", not refused for its length.
    Text1 = new CampoNumero(QStringLiteral("Text1"), 14, 2, false, this);
    Text1->setAlignment(Qt::AlignRight);
    Text1->setMinimumWidth(120);
    Label1->setBuddy(Text1);
    riga->addWidget(Label1);
    riga->addWidget(Text1, 1);
    colonna->addLayout(riga);
    Command1 = Pulsante(this, "Command1", QStringLiteral("OK"));
    Command2 = Pulsante(this, "Command2", QStringLiteral("&Annulla"));
    colonna->addLayout(Pulsanti(Command1, Command2));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    const FoglioArea s = foglio_.Selezione();
    // Kind 1 means rows; every other value is handled as columns, here and in Command1_Click. Only
    // the size of the first selected row or column is shown, even when several are selected.
    if (tipo_ == 1) {
        setWindowTitle(QStringLiteral("Altezza riga"));
        Label1->setText(QStringLiteral(" Altezza"));
        Text1->setText(QString::number(foglio_.AltezzaRiga(s.riga1)));
    } else {
        setWindowTitle(QStringLiteral("Larghezza colonna"));
        Label1->setText(QStringLiteral("Larghezza"));
        Text1->setText(QString::number(foglio_.LarghezzaColonna(s.colonna1)));
    }
    // The old size is selected so that typing replaces it at once.
    Text1->selectAll();
    MenuTestoSuCampo(Text1);
    Posiziona(this, false);
}

void fogliod1::Command1_Click()
{
    double valore = Text1->Valore().toDouble();
    // The limit is applied before the conversion to int, so a 14-digit entry cannot overflow it.
    // The field is updated to show the value really used.
    if (valore > 32000) {
        valore = 32000;
        Text1->setText(QStringLiteral("32000"));
    }
    // Whole numbers, a half going to the even neighbour.
    std::fesetround(FE_TONEAREST);
    const int misura = static_cast<int>(std::nearbyint(valore));
    // A size of nothing or less is not applied.
    if (misura <= 0) {
        // An entry of 0.5 rounds to 0 and ends here too, closing the dialog as a cancel does.
        reject();
        return;
    }
    // The size goes to every row or column from the first to the last selected, not just the one
    // whose size was shown.
    const FoglioArea s = foglio_.Selezione();
    if (tipo_ == 1)
        foglio_.ImpostaAltezzaRighe(s.riga1, s.riga2, misura, false);
    else
        foglio_.ImpostaLarghezzaColonne(s.colonna1, s.colonna2, misura, false);
    accept();
}

// ---- fogliod2 ---------------------------------------------------------------------------

fogliod2::fogliod2(FoglioModello& foglio, QWidget* parent) : QDialog(parent), foglio_(foglio)
{
    setObjectName(QStringLiteral("fogliod2"));
    setWindowTitle(QStringLiteral("Formato numero"));
    Sfondo(this);
    auto* colonna = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Formato "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Label1->setBuddy(Text1);
    colonna->addWidget(Label1);
    colonna->addWidget(List1);
    colonna->addWidget(Text1);
    Command1 = Pulsante(this, "Command1", QStringLiteral("OK"));
    Command2 = Pulsante(this, "Command2", QStringLiteral("&Annulla"));
    colonna->addLayout(Pulsanti(Command1, Command2));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Ready-made formats, written with "." for thousands and "," for decimals. They are only
    // suggestions: OK reads the text field, not the list.
    for (const char* f : {"general", "#", "0,0", "0,00", "0,000", "#.###", "#.##0,0", "#.##0,00"})
        List1->addItem(QString::fromLatin1(f));
    Text1->setText(foglio_.FormatoNumero());
    // Choosing a row copies it into the field, replacing whatever was typed there; the user can
    // still edit it before OK.
    SuSceltaRiga(List1, this, [this](const QModelIndex& voce) { Text1->setText(voce.data().toString()); });
    MenuTestoSuCampo(Text1);
    Posiziona(this, false);
}

void fogliod2::Command1_Click()
{
    // The text is handed over as typed, with no check here, and the dialog closes as accepted in
    // every case.
    foglio_.ImpostaFormatoNumero(Text1->text());
    accept();
}

// ---- fogliod3 ---------------------------------------------------------------------------

fogliod3::fogliod3(FoglioModello& foglio, QWidget* parent) : QDialog(parent), foglio_(foglio)
{
    setObjectName(QStringLiteral("fogliod3"));
    setWindowTitle(QStringLiteral("Ordinamento"));
    Sfondo(this);
    auto* colonna = new QVBoxLayout(this);
    auto* chiave = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("Chiave"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // A key typed by hand can be used without being added to the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Label2->setBuddy(Combo1);
    chiave->addWidget(Label2);
    chiave->addWidget(Combo1, 1);
    colonna->addLayout(chiave);

    auto* gruppi = new QHBoxLayout;
    // Each pair of options gets its own group box as parent, so direction and order are exclusive
    // separately and choosing one does not clear the other.
    auto* verso = new QGroupBox(this);
    auto* v1 = new QVBoxLayout(verso);
    Option1 = new QRadioButton(QStringLiteral("Per riga"), verso);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Per colonna"), verso);
    Option2->setObjectName(QStringLiteral("Option2"));
    v1->addWidget(Option1);
    v1->addWidget(Option2);
    auto* ordine = new QGroupBox(this);
    auto* v2 = new QVBoxLayout(ordine);
    Option3 = new QRadioButton(QStringLiteral("Crescente"), ordine);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = new QRadioButton(QStringLiteral("Decrescente"), ordine);
    Option4->setObjectName(QStringLiteral("Option4"));
    v2->addWidget(Option3);
    v2->addWidget(Option4);
    gruppi->addWidget(verso);
    gruppi->addWidget(ordine);
    colonna->addLayout(gruppi);
    Command1 = Pulsante(this, "Command1", QStringLiteral("OK"));
    Command2 = Pulsante(this, "Command2", QStringLiteral("&Annulla"));
    colonna->addLayout(Pulsanti(Command1, Command2));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // Connected to clicked, not toggled: the setChecked calls below therefore do not run
    // Option1_Click, and the starting list comes from the Chiavi call further down.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });

    Option1->setChecked(true);
    Option3->setChecked(true);
    // At load the keys run from 1 to the selection's last column.
    const FoglioArea s = foglio_.Selezione();
    // With columns 3 to 5 selected the list opens as 1 to 5; clicking "Per riga" later rebuilds it
    // as 3 to 5.
    Chiavi(1, Ultima(s.colonna2, FoglioMaxColonne, foglio_.UltimaColonnaUsata(), s.colonna1));
    // The text menu goes on the combo box's inner line editor, which exists because the box was
    // made editable above.
    if (auto* e = Combo1->lineEdit())
        MenuTestoSuCampo(e);
    Posiziona(this, false);
}

void fogliod3::Chiavi(int da, int a)
{
    // Old keys are dropped first because the list is rebuilt on each change of direction. If `da`
    // is greater than `a` the list stays empty and no entry is selected.
    Combo1->clear();
    // Numbers as text with a leading blank for the sign.
    for (int i = da; i <= a; ++i)
        Combo1->addItem(u' ' + QString::number(i));
    if (Combo1->count() > 0)
        Combo1->setCurrentIndex(0);
}

void fogliod3::Option1_Click()
{
    Combo1->clear();
    if (Option1->isChecked()) {
        // Sorting by rows compares the cells of one column, so the keys offered are the sheet's
        // column numbers within the selection, not positions counted from 1.
        const FoglioArea s = foglio_.Selezione();
        Chiavi(s.colonna1, Ultima(s.colonna2, FoglioMaxColonne, foglio_.UltimaColonnaUsata(), s.colonna1));
    }
}

void fogliod3::Option2_Click()
{
    Combo1->clear();
    if (Option2->isChecked()) {
        // Sorting by columns uses a row as key: a selection of rows 4 to 9 offers 4 to 9. A
        // whole-column selection stops at the last used row, which keeps the list from running to
        // the sheet's limit.
        const FoglioArea s = foglio_.Selezione();
        Chiavi(s.riga1, Ultima(s.riga2, FoglioMaxRighe, foglio_.UltimaRigaUsata(), s.riga1));
    }
}

void fogliod3::Command1_Click()
{
    const bool per_righe = Option1->isChecked();
    std::fesetround(FE_TONEAREST);
    // The text is read, not the list index, so a typed number counts even if it is not in the
    // list. Text without a number gives key 0, and Ordina's answer then decides the outcome.
    int chiave = static_cast<int>(std::nearbyint(Misura(Combo1->currentText())));
    // The sign of the key carries the order: column 3 ascending is passed as 3, descending as -3.
    if (Option4->isChecked())
        chiave = -chiave;
    // Ordina's result picks accept or reject, and the caller marks the sheet as changed only after
    // accept.
    const FoglioArea s = foglio_.Selezione();
    // A sort that cannot be done closes the dialog all the same.
    if (foglio_.Ordina(s, per_righe, chiave))
        accept();
    else
        reject();
}

} // namespace zp
