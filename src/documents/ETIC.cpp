/*
 * Builds the label window and carries its choices to a preview or to the printer. The fields
 * themselves hold the layout, except for the font, kept in `carattere_`; Layout() gathers both
 * into a LayoutEtichette and Imposta_layout() puts one back, and saving, opening, preview and
 * print work through these two. The choice of source (free text, owners and tenants, suppliers)
 * switches which fields and lists can be used, and Stampa() reads the same radio buttons to pick
 * the texts. Printing runs its checks from cheap to costly and composes the sheets last.
 */
#include "documents/ETIC.h"

#include "condominium/Tabelle.h"
#include "documents/DocumentoZwd.h"
#include "output/ANTEP.h"
#include "platform/Stampanti.h"
#include "platform/widgets/CampoCifre.h"
#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/RigheConChiave.h"
#include "units/SelezioneDestinatari.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/Sfondo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zp {

namespace {

double Numero_campo_etichette(const QLineEdit* campo)
{
    QString t = campo->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// A measure of the layout: millimetres with two decimals, never negative.
CampoNumero* Campo_misura(QWidget* parent, const QString& nome)
{
    return new CampoNumero(nome, 3, 2, false, parent);
}

// The format 'g' drops trailing zeros, so 70 is written "70" and 63.5 becomes "63,5".
QString Testo_campo_etichette(double valore)
{
    QString t = QString::number(valore, 'g', 12);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QLineEdit* Campo_etichette(QWidget* parent, const QString& nome)
{
    auto* c = new QLineEdit(parent);
    c->setObjectName(nome);
    return c;
}

} // namespace

// The order of the tabs matters: 0 is the layout, 1 the names, 2 the preview. The source methods
// enable tab 1, Mostra_campo and Misure_valide go to tab 0, and reaching tab 2 draws the preview,
// each by its number.
ETIC::ETIC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ETIC"));
    setWindowTitle(QStringLiteral("Etichette"));
    tab_ = new QTabWidget(this);
    tab_->setObjectName(QStringLiteral("TabPro1"));

    // "Etichette": the layout and the source.
    auto* pagina = new QWidget;
    auto* gruppo_foglio = new QGroupBox(QStringLiteral("Foglio"), pagina);
    auto* lf = new QGridLayout(gruppo_foglio);
    const char* nomi_foglio[] = {"Option8", "Option9", "Option10", "Option11"};
    const char* testi_foglio[] = {"A4", "11 pollici", "12 pollici", "Altezza mm:"};
    for (int i = 0; i < 4; ++i) {
        foglio_[static_cast<size_t>(i)] = new QRadioButton(QString::fromUtf8(testi_foglio[i]), gruppo_foglio);
        foglio_[static_cast<size_t>(i)]->setObjectName(QString::fromLatin1(nomi_foglio[i]));
        lf->addWidget(foglio_[static_cast<size_t>(i)], i, 0);
        // The index is captured by value and the sheet type is the index plus one. `clicked` comes
        // from the user and not from setChecked, so the setChecked inside Scegli_foglio does not
        // call it again.
        connect(foglio_[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { Scegli_foglio(i + 1); });
    }
    text25_ = Campo_misura(gruppo_foglio, QStringLiteral("text25"));
    lf->addWidget(text25_, 3, 1);

    auto* gruppo_misure = new QGroupBox(QStringLiteral("Etichette"), pagina);
    auto* lm = new QGridLayout(gruppo_misure);
    const char* didascalie[] = {"Colonne:", "Righe:", "Larghezza mm:", "Altezza mm:", "Margine sn. mm:",
                                "Margine alto mm:"};
    // The positions in `campi_` are fixed: columns, rows, width, height, left margin, top margin.
    // Layout, Imposta_layout and Mostra_campo address the fields by these numbers.
    for (int i = 0; i < 6; ++i) {
        // Columns and rows are counts of three digits at most; the others
        // measures.
        const QByteArray nome = QStringLiteral("text%1").arg(i + 1).toLatin1();
        campi_[static_cast<size_t>(i)] = i < 2 ? static_cast<CampoNumero*>(new CampoCifre(nome.constData(), 3, gruppo_misure))
                                               : Campo_misura(gruppo_misure, QString::fromLatin1(nome));
        // Two caption and field pairs stand on each grid row: field 3 goes to row 1, with its
        // caption in column 2 and itself in column 3.
        lm->addWidget(new QLabel(QString::fromUtf8(didascalie[i]), gruppo_misure), i / 2, (i % 2) * 2);
        lm->addWidget(campi_[static_cast<size_t>(i)], i / 2, (i % 2) * 2 + 1);
    }

    command1_ = new QPushButton(QStringLiteral("Font"), pagina);
    command1_->setObjectName(QStringLiteral("Command1"));
    label2_ = new QLabel(QStringLiteral("Courier New  10"), pagina);
    label2_->setObjectName(QStringLiteral("Label2"));
    auto* label3 = new QLabel(QStringLiteral("Allineamento testo"), pagina);
    label3->setObjectName(QStringLiteral("Label3"));
    combo1_ = new QComboBox(pagina);
    combo1_->setObjectName(QStringLiteral("Combo1"));

    auto* gruppo_libere = new QGroupBox(QStringLiteral("Testo"), pagina);
    auto* ll = new QVBoxLayout(gruppo_libere);
    for (int i = 0; i < 5; ++i) {
        libere_[static_cast<size_t>(i)] = Campo_etichette(gruppo_libere, QStringLiteral("testo%1").arg(i + 1));
        // The limit also cuts a longer text set by Imposta_layout, not just what is typed.
        libere_[static_cast<size_t>(i)]->setMaxLength(kLunghezzaRigaLibera);
        ll->addWidget(libere_[static_cast<size_t>(i)]);
    }

    auto* gruppo_fonte = new QGroupBox(pagina);
    auto* lo = new QGridLayout(gruppo_fonte);
    option1_ = new QRadioButton(QStringLiteral("Manuale"), gruppo_fonte);
    option1_->setObjectName(QStringLiteral("Option1"));
    option2_ = new QRadioButton(QStringLiteral("Condomini"), gruppo_fonte);
    option2_->setObjectName(QStringLiteral("Option2"));
    option12_ = new QRadioButton(QStringLiteral("Fornitori"), gruppo_fonte);
    option12_->setObjectName(QStringLiteral("option12"));
    lo->addWidget(option1_, 0, 0);
    lo->addWidget(option2_, 1, 0);
    lo->addWidget(option12_, 2, 0);
    // Radio buttons exclude each other within one parent. A second group box lets the single or
    // circular choice stand independently of the source choice.
    auto* gruppo_tipo = new QGroupBox(pagina);
    auto* lti = new QVBoxLayout(gruppo_tipo);
    option6_ = new QRadioButton(QStringLiteral("Singola"), gruppo_tipo);
    option6_->setObjectName(QStringLiteral("Option6"));
    option7_ = new QRadioButton(QStringLiteral("Circolare"), gruppo_tipo);
    option7_->setObjectName(QStringLiteral("Option7"));
    lti->addWidget(option6_);
    lti->addWidget(option7_);
    label13_ = new QLabel(QStringLiteral("Numero totale:"), pagina);
    label13_->setObjectName(QStringLiteral("Label13"));
    text7_ = Campo_etichette(pagina, QStringLiteral("text7"));
    command3_ = new QPushButton(QStringLiteral("Apri"), pagina);
    command3_->setObjectName(QStringLiteral("Command3"));
    command2_ = new QPushButton(QStringLiteral("Salva"), pagina);
    command2_->setObjectName(QStringLiteral("Command2"));

    auto* lp = new QGridLayout(pagina);
    lp->addWidget(gruppo_foglio, 0, 0);
    lp->addWidget(gruppo_misure, 0, 1, 1, 2);
    lp->addWidget(command1_, 1, 0);
    lp->addWidget(label2_, 1, 1, 1, 2);
    lp->addWidget(label3, 2, 0);
    lp->addWidget(combo1_, 2, 1, 1, 2);
    lp->addWidget(gruppo_libere, 3, 0, 1, 3);
    lp->addWidget(gruppo_fonte, 4, 0);
    lp->addWidget(gruppo_tipo, 4, 1);
    auto* numero = new QHBoxLayout;
    numero->addWidget(label13_);
    numero->addWidget(text7_);
    lp->addLayout(numero, 4, 2);
    auto* file = new QHBoxLayout;
    file->addStretch();
    file->addWidget(command3_);
    file->addWidget(command2_);
    lp->addLayout(file, 5, 0, 1, 3);
    tab_->addTab(pagina, QStringLiteral("Etichette"));

    // "Nominativi": the owners and tenants, or the suppliers.
    auto* nominativi = new QWidget;
    NomiSelezione nomi;
    nomi.proprietari = "option5";
    nomi.inquilini = "option4";
    nomi.entrambi = "option3";
    nomi.comproprietari = "check2";
    nomi.ordina = "command6";
    nomi.elimina = "command7";
    nomi.intestazione = "Label7";
    selezione_ = new SelezioneDestinatari(nomi, nominativi);
    list3_ = new QListWidget(nominativi);
    list3_->setObjectName(QStringLiteral("List3"));
    NascondiChiaveRighe(list3_);
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::TypeWriter);
    list3_->setFont(fisso);
    // The supplier list shares this tab with the selection of owners and tenants. Scegli_fornitori
    // and Scegli_condomini show one and hide the other.
    list3_->hide();
    auto* ln = new QVBoxLayout(nominativi);
    ln->addWidget(selezione_, 1);
    ln->addWidget(list3_, 1);
    tab_->addTab(nominativi, QStringLiteral("Nominativi"));

    // "Anteprima": the preview sheet.
    auto* area = new QScrollArea;
    vsPrinter1_ = new QLabel;
    vsPrinter1_->setObjectName(QStringLiteral("VSPrinter1"));
    vsPrinter1_->setAlignment(Qt::AlignCenter);
    area->setWidget(vsPrinter1_);
    // Lets the label grow to fill the scroll area, so that a sheet smaller than the area is
    // centred in it.
    area->setWidgetResizable(true);
    tab_->addTab(area, QStringLiteral("Anteprima"));

    command4_ = new QPushButton(QStringLiteral("&Stampa"), this);
    command4_->setObjectName(QStringLiteral("Command4"));
    command5_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command5_->setObjectName(QStringLiteral("Command5"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command4_);
    pulsanti->addWidget(command5_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(tab_, 1);
    l->addLayout(pulsanti);

    connect(command1_, &QPushButton::clicked, this, &ETIC::Scegli_carattere);
    connect(command2_, &QPushButton::clicked, this, &ETIC::Salva);
    connect(command3_, &QPushButton::clicked, this, &ETIC::Apri);
    connect(command4_, &QPushButton::clicked, this, &ETIC::Stampa);
    connect(command5_, &QPushButton::clicked, this, &QWidget::close);
    connect(option1_, &QRadioButton::clicked, this, &ETIC::Scegli_manuale);
    connect(option2_, &QRadioButton::clicked, this, &ETIC::Scegli_condomini);
    connect(option12_, &QRadioButton::clicked, this, &ETIC::Scegli_fornitori);
    connect(option7_, &QRadioButton::clicked, this, [this] { text7_->setText(QStringLiteral("1")); });
    // The preview is drawn again each time its tab is entered, so it follows changes made on the
    // first tab without any signal from the fields.
    connect(tab_, &QTabWidget::currentChanged, this, [this](int indice) {
        if (indice == 2)
            Anteprima();
    });

    resize(Pixel(this, 10500), Pixel(this, 8000));
    ApplicaSfondo(this, tab_);
    // The label window's own colour for the second style.
    if (rec_param.stile_sfondo == 2 && Sfondo_finestre().isNull()) {
        // The colour goes on each tab page, and autoFillBackground is needed because a plain
        // widget does not otherwise paint its palette's window colour.
        for (int i = 0; i < tab_->count(); ++i) {
            QWidget* scheda = tab_->widget(i);
            QPalette p = scheda->palette();
            p.setColor(QPalette::Window, QColor(195, 229, 247));
            scheda->setPalette(p);
            scheda->setAutoFillBackground(true);
        }
    }
    Prepara_finestra(this);
    Virgola_tastierino(this);

    // The starting state is set by calling the same methods the buttons call, since checking a
    // button from code sends no `clicked`. The widgets they touch must all exist by now.
    Scegli_foglio(1);
    combo1_->addItems(Voci_allineamento());
    // Index 6 is the seventh entry, so the list must be filled first.
    combo1_->setCurrentIndex(6);
    carattere_ = CarattereEtichette{};
    Scegli_manuale();
    selezione_->Aggiorna_intestazione();
    selezione_->Scegli(SceltaDestinatari::Entrambi);
    tab_->setTabEnabled(1, false);
}

LayoutEtichette ETIC::Layout() const
{
    LayoutEtichette l;
    // Type 1 stands when none of the four buttons is checked, so the result is always from 1 to 4.
    l.tipo_foglio = 1;
    for (int i = 0; i < 4; ++i)
        if (foglio_[static_cast<size_t>(i)]->isChecked())
            l.tipo_foglio = i + 1;
    // Each field read as it reads what is typed (a text it would refuse
    // when left reads 0 here; printing judges it first).
    l.altezza_foglio_mm = text25_->Valore().toDouble();
    // The value is brought between 0 and kMassimoColonneRighe while still a double, because
    // converting a double that does not fit an int is undefined.
    l.colonne = static_cast<int>(std::clamp(campi_[0]->Valore().toDouble(), 0.0, double(kMassimoColonneRighe)));
    l.righe = static_cast<int>(std::clamp(campi_[1]->Valore().toDouble(), 0.0, double(kMassimoColonneRighe)));
    l.larghezza_mm = campi_[2]->Valore().toDouble();
    l.altezza_mm = campi_[3]->Valore().toDouble();
    l.margine_sn_mm = campi_[4]->Valore().toDouble();
    l.margine_alto_mm = campi_[5]->Valore().toDouble();
    l.carattere = carattere_;
    // The combo box gives -1 when nothing is selected; that counts as the first entry.
    l.allineamento = std::max(combo1_->currentIndex(), 0);
    for (size_t i = 0; i < libere_.size(); ++i)
        l.righe_libere[i] = libere_[i]->text();
    return l;
}

// Puts a layout into the fields without judging its values; Misure_valide does that before a
// print. The font's caption is not refreshed here, so the caller follows with Aggiorna_label2.
void ETIC::Imposta_layout(const LayoutEtichette& l)
{
    // A sheet type outside 1 to 4 leaves the current choice standing and would otherwise index
    // past the four buttons.
    if (l.tipo_foglio >= 1 && l.tipo_foglio <= 4) {
        foglio_[static_cast<size_t>(l.tipo_foglio - 1)]->setChecked(true);
        Scegli_foglio(l.tipo_foglio);
    }
    // Must come after Scegli_foglio, which writes "0" in this field for the three fixed sheets and
    // would wipe the height just set.
    text25_->setText(Testo_campo_etichette(l.altezza_foglio_mm));
    campi_[0]->setText(QString::number(l.colonne));
    campi_[1]->setText(QString::number(l.righe));
    campi_[2]->setText(Testo_campo_etichette(l.larghezza_mm));
    campi_[3]->setText(Testo_campo_etichette(l.altezza_mm));
    campi_[4]->setText(Testo_campo_etichette(l.margine_sn_mm));
    campi_[5]->setText(Testo_campo_etichette(l.margine_alto_mm));
    carattere_ = l.carattere;
    // An index beyond the list leaves the combo box without a selection, which Layout() then reads
    // as 0.
    combo1_->setCurrentIndex(l.allineamento);
    for (size_t i = 0; i < libere_.size(); ++i)
        libere_[i]->setText(l.righe_libere[i]);
}

// Decimals are cut: "2,7" gives 2 and "0,5" gives 0. Negative, unreadable or too large numbers
// also give 0, on which Stampa stops. The upper bound keeps the conversion to int defined.
int ETIC::Numero() const
{
    const double v = Numero_campo_etichette(text7_);
    return v > 0 && v < 2147483647.0 ? static_cast<int>(v) : 0;
}

// `tipo` must be from 1 to 4, as it indexes the buttons directly. Only type 4 has a height of its
// own; going to another type overwrites the height typed before with "0".
void ETIC::Scegli_foglio(int tipo)
{
    foglio_[static_cast<size_t>(tipo - 1)]->setChecked(true);
    if (tipo == 4) {
        text25_->setEnabled(true);
    } else {
        text25_->setText(QStringLiteral("0"));
        text25_->setEnabled(false);
    }
}

// The free lines become the text of the labels, so they are opened for typing and the names tab is
// closed. The number in `text7_` is left as it is, but its caption now makes it the total of
// labels.
void ETIC::Scegli_manuale()
{
    option1_->setChecked(true);
    for (QLineEdit* c : libere_) {
        c->setEnabled(true);
        c->setBackgroundRole(QPalette::Base);
    }
    option6_->setEnabled(true);
    // Checking this button unchecks `option7_` through their shared group, before that one is
    // disabled.
    option6_->setChecked(true);
    option7_->setEnabled(false);
    label13_->setText(QStringLiteral("Numero totale:"));
    tab_->setTabEnabled(1, false);
}

// The texts come from the selected names, so the free lines are locked, though their content is
// kept for a return to the manual source.
void ETIC::Scegli_condomini()
{
    option2_->setChecked(true);
    for (QLineEdit* c : libere_) {
        c->setEnabled(false);
        c->setBackgroundRole(QPalette::Button);
    }
    option7_->setEnabled(true);
    option7_->setChecked(true);
    // The number now counts labels for each name, so a total typed for the manual source must not
    // carry over: 100 with 30 names would ask for 3000 labels.
    text7_->setText(QStringLiteral("1"));
    option6_->setEnabled(false);
    label13_->setText(QStringLiteral("Numero per nominativo:"));
    // Brings back the controls that Scegli_fornitori hides. The heading it replaced is restored by
    // Aggiorna_intestazione below.
    for (QWidget* w : std::initializer_list<QWidget*>{selezione_->Proprietari(), selezione_->Inquilini(),
                                                      selezione_->Entrambi(), selezione_->Comproprietari(),
                                                      selezione_->Ordina(), selezione_->Elimina()})
        w->show();
    selezione_->Aggiorna_intestazione();
    selezione_->Mostra_per_unita();
    list3_->hide();
    tab_->setTabEnabled(1, true);
}

void ETIC::Scegli_fornitori()
{
    option12_->setChecked(true);
    for (QLineEdit* c : libere_) {
        c->setEnabled(false);
        c->setBackgroundRole(QPalette::Button);
    }
    option7_->setEnabled(true);
    option7_->setChecked(true);
    text7_->setText(QStringLiteral("1"));
    option6_->setEnabled(false);
    label13_->setText(QStringLiteral("Numero per nominativo:"));
    // These controls filter, sort and remove owners and tenants and do not apply to suppliers, so
    // they are hidden along with both lists of the selection.
    for (QWidget* w : std::initializer_list<QWidget*>{selezione_->Proprietari(), selezione_->Inquilini(),
                                                      selezione_->Entrambi(), selezione_->Comproprietari(),
                                                      selezione_->Ordina(), selezione_->Elimina()})
        w->hide();
    selezione_->Intestazione()->setText(QStringLiteral("  Fornitore"));
    selezione_->List1()->hide();
    selezione_->List2()->hide();
    list3_->show();
    // The list is read again at every click on this source, so suppliers unticked earlier come
    // back ticked.
    Carica_fornitori();
    tab_->setTabEnabled(1, true);
}

// Override cursors are stacked, so an early return added here would have to restore the cursor
// too.
void ETIC::Carica_fornitori()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    list3_->clear();
    list3_->addItems(Elenco_fornitori());
    for (int i = 0; i < list3_->count(); ++i) {
        QListWidgetItem* voce = list3_->item(i);
        // The flag lets the user change the tick. Every supplier starts ticked, so one is left out
        // only by unticking it.
        voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
        voce->setCheckState(Qt::Checked);
    }
    if (list3_->count() > 0)
        list3_->setCurrentRow(0);
    QApplication::restoreOverrideCursor();
}

// Only the family is applied to the caption. Size and style appear in its words, so a large font
// does not stretch the window.
void ETIC::Aggiorna_label2()
{
    label2_->setText(Descrizione_carattere(carattere_));
    QFont f = label2_->font();
    f.setFamily(carattere_.nome);
    label2_->setFont(f);
}

void ETIC::Scegli_carattere()
{
    bool ok = false;
    const QFont scelto = QFontDialog::getFont(&ok, carattere_.font(), this, QStringLiteral("Font"));
    // When the dialog is cancelled `carattere_` keeps its value, and the refresh below repeats the
    // same caption.
    if (ok) {
        carattere_.nome = scelto.family();
        carattere_.dimensione = scelto.pointSizeF();
        carattere_.grassetto = scelto.bold();
        carattere_.corsivo = scelto.italic();
        carattere_.barrato = scelto.strikeOut();
        carattere_.sottolineato = scelto.underline();
    }
    Aggiorna_label2();
}

void ETIC::Salva()
{
    DialogoFile d;
    d.salva = true;
    d.titolo = QStringLiteral("Salva");
    d.filtro = QStringLiteral("*.eti|*.eti");
    d.estensione = QStringLiteral(".eti");
    d.flag = 2054;
    const QString percorso = Scegli_file(d);
    if (percorso.isEmpty())
        return;
    QString errore;
    // The layout is saved as it stands, without the checks made for a print, so an unfinished
    // layout can be stored. A measure that cannot be read goes into the file as 0.
    if (!Salva_eti(percorso, Layout(), &errore)) {
        Beep();
        Messaggio(QStringLiteral("Impossibile salvare le impostazioni delle etichette nel file ")
                      + QDir::toNativeSeparators(percorso) + QStringLiteral(": ") + errore,
                  48, QString());
    }
}

void ETIC::Apri()
{
    DialogoFile d;
    d.titolo = QStringLiteral("Apri");
    d.filtro = QStringLiteral("*.eti|*.eti");
    d.flag = 6148;
    const QString percorso = Scegli_file(d);
    if (percorso.isEmpty())
        return;
    // Starts from what the window shows, so whatever Apri_eti leaves untouched keeps its present
    // value.
    LayoutEtichette l = Layout();
    Apri_eti(percorso, l);
    Imposta_layout(l);
    // Imposta_layout has changed the font but not its caption, so this call must follow it.
    Aggiorna_label2();
}

// Takes the user to the field that a check has refused. With Nessuno, or with a disabled field
// such as the height of a fixed sheet, the focus stays where it is.
void ETIC::Mostra_campo(CampoEtichette campo)
{
    QLineEdit* c = nullptr;
    switch (campo) {
    case CampoEtichette::AltezzaFoglio: c = text25_; break;
    case CampoEtichette::Colonne: c = campi_[0]; break;
    case CampoEtichette::Righe: c = campi_[1]; break;
    case CampoEtichette::Larghezza: c = campi_[2]; break;
    case CampoEtichette::Altezza: c = campi_[3]; break;
    case CampoEtichette::MargineSinistro: c = campi_[4]; break;
    case CampoEtichette::MargineAlto: c = campi_[5]; break;
    case CampoEtichette::Nessuno: break;
    }
    if (c == nullptr || !c->isEnabled())
        return;
    // The tab comes first, because a field on a hidden page cannot take the focus.
    tab_->setCurrentIndex(0);
    c->setFocus(Qt::OtherFocusReason);
    c->selectAll();
}

bool ETIC::Misure_valide()
{
    // What a layout file put in a field is judged as if typed there.
    for (CampoNumero* c : {text25_, campi_[0], campi_[1], campi_[2], campi_[3], campi_[4], campi_[5]}) {
        // A disabled field is skipped: the sheet height plays no part for the fixed sheets and
        // must not block a print. The first enabled field without a readable value ends the check.
        if (!c->isEnabled() || c->Lettura().valore)
            continue;
        tab_->setCurrentIndex(0);
        c->Verifica();
        return false;
    }
    return true;
}

// Nothing is composed until the count, the fields, the layout, the total and the printer's width
// have passed. Each refusal returns with the window unchanged, so the user can correct it and
// press the button again.
void ETIC::Stampa()
{
    const int numero = Numero();
    if (numero <= 0)
        return;
    // Must precede Layout(), which turns an unreadable field into 0 and would hide the mistake
    // from the checks below.
    if (!Misure_valide())
        return;
    const LayoutEtichette layout = Layout();
    CampoEtichette campo = CampoEtichette::Nessuno;
    // The second check runs only if the first passes, so `campo` names the field of the check that
    // failed.
    if (!Verifica_stampa_etichette(layout, numero, &campo) || !Verifica_misure_etichette(layout, &campo)) {
        Mostra_campo(campo);
        return;
    }
    QStringList codici;
    if (option2_->isChecked())
        codici = selezione_->Codici();
    else if (option12_->isChecked())
        codici = Codici_spuntati(SelezioneDestinatari::Righe(list3_), SelezioneDestinatari::Spunte(list3_));
    // Widened to 64 bits before multiplying: 2,000,000,000 labels for each of 3 names would
    // overflow an int. For the manual source the number is already the total.
    if (!Verifica_totale_etichette(option1_->isChecked() ? qint64{numero} : qint64{numero} * codici.size()))
        return;
    SceltaStampanteEtichette scelta;
    scelta.stampante = Stampante_predefinita();
    if (!Chiedi_stampante_etichette(scelta))
        return;
    // The sheet is as wide as the chosen printer's paper: columns that
    // would start past its edge are refused, never lost.
    const double larghezza = Larghezza_foglio_stampante(scelta.stampante);
    // This check has to wait for the printer dialog, because the width depends on the printer
    // chosen there.
    if (!Verifica_larghezza_etichette(layout, larghezza, &campo)) {
        Mostra_campo(campo);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList testi;
    if (option1_->isChecked()) {
        // The free text is the same on every label, so it is composed once and repeated `numero`
        // times.
        const QString t = Etichetta_libera(layout);
        testi.reserve(numero);
        for (int i = 0; i < numero; ++i)
            testi << t;
    } else if (option2_->isChecked()) {
        testi = Etichette_nominativi(codici, numero);
    } else {
        testi = Etichette_fornitori(codici, numero);
    }
    FogliEtichette fogli;
    Disponi_etichette(fogli, layout, testi);
    // Restored before the return below and before printing, which may ask for a PDF file name; the
    // wait cursor must not stay over a dialog.
    QApplication::restoreOverrideCursor();
    if (fogli.etichette() == 0)
        return; // no label: no sheet is wasted
    // The sheets go to the printer as one job, checked as every print is: a
    // printer that does not take it is reported, and the window keeps its
    // choices, so the print can be asked again.
    const auto scrivi = [&fogli, larghezza](QIODevice& destinazione, int copie) {
        // A fresh PDF writer is made on the destination at each call. `fogli` is captured by
        // reference, so this function must not be called after Stampa has returned.
        QPdfWriter pdf(&destinazione);
        pdf.setResolution(600);
        pdf.setCreator(QStringLiteral("Zeplano"));
        return fogli.Stampa(pdf, larghezza, copie);
    };
    // A number of copies of zero or less is raised to one.
    Stampa_segnalata(scrivi, scelta.stampante, std::max(1, scelta.copie), this, Scegli_file_pdf_stampa,
                     QStringLiteral("Etichette"));
}

void ETIC::Anteprima()
{
    // Starts from an empty set, so sheets of the previous preview do not remain among the new
    // ones.
    anteprima_ = FogliEtichette{};
    // The preview takes the layout as it is, without the print checks, and a constant sheet width,
    // since no printer has been chosen yet. Columns that fit here can still be refused by Stampa
    // for a narrower paper.
    Anteprima_etichette(anteprima_, Layout(), kLarghezzaFoglioAnteprimaMm);
    vsPrinter1_->setPixmap(QPixmap::fromImage(anteprima_.Immagine(0, 72.0)));
}

} // namespace zp
