/*
 * Lets the user compile the 2015 Certificazione Unica, write it to a file, print such a file, and
 * save or reopen the work. The header is gathered from its fields by Testata; the certification
 * rows live in the XPLV1 table, whose columns match the testi and liste arrays index by index. A
 * row goes from the fields to the table through RigaDaCampi and comes back through CampiDaRiga,
 * while Testata and Righe feed both the file writer and the saved copy. The constructor must
 * create the controls before it loads values and connects signals, since both steps reach them by
 * pointer.
 */
#include "cu/CU2015.h"
#include "shell/Dimensioni.h"

#include "cu/ELAPRIK.h"
#include "cu/GuidaCU.h"
#include "cu/ImportaCU.h"
#include "cu/RigheCU.h"
#include "cu/StampaCU.h"
#include "platform/widgets/SceltaRiga.h"
#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/CodiceFiscale.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "suppliers/Fornitori.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace zp {

namespace {

// Gives a date field the date mask when it gets the focus and has none.
class MascheraAlFuoco : public QObject {
public:
    // The field is also the filter's parent, so the filter is destroyed together with the field it
    // watches.
    explicit MascheraAlFuoco(QLineEdit* campo) : QObject(campo), campo_(campo) {}

    // Once the mask is on, inputMask is no longer empty and later focus events pass through
    // without effect.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == campo_ && evento->type() == QEvent::FocusIn && campo_->inputMask().isEmpty()) {
            // The text is taken before the mask goes on and set again after it, so that what the
            // field already held is fitted into the mask instead of being lost. The caret then
            // goes to the first digit.
            const QString testo = campo_->text();
            campo_->setInputMask(QStringLiteral("00/00/0000;_"));
            campo_->setText(testo);
            campo_->setCursorPosition(0);
        }
        // False lets the event go on to the field, which still has to handle its own focus.
        return false;
    }

private:
    QLineEdit* campo_;
};

} // namespace


namespace {

// The checks run when the user leaves a field for another control of the
// window: a fiscal code (either form, told apart by its length) or a date.
void ControllaCodiceUscendo(QLineEdit* campo)
{
    // Eleven characters go to the numeric check, any other length, zero included, to the check of
    // a personal code. The checks work on a local copy, so nothing is written back to the field,
    // and unlike a wrong date a wrong code does not bring the focus back.
    QString testo = campo->text();
    if (testo.size() == 11) Controllo_codice_numerico(testo);
    else Controllo_codice_fiscale(testo);
}

// A masked field left blank shows "__/__/____" and an unmasked one shows nothing; both count as no
// date and are let through. A date that fails the check takes the focus back, so the user stays on
// the field until it is corrected or emptied.
void ControllaDataUscendo(QLineEdit* campo)
{
    QString testo = campo->displayText();
    if (testo.isEmpty() || testo == QLatin1String("__/__/____")) return;
    if (!Controllo_data(testo)) campo->setFocus();
}

QLineEdit* CampoTestoCU(const char* nome, int limite, QWidget* parent)
{
    auto* campo = new QLineEdit(parent);
    // The object name is what Campo finds the field by, and what the text menu list at the end of
    // the constructor refers to.
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setMaxLength(limite);
    return campo;
}

// A field of digits: any other key, Enter included, is refused with a beep.
CampoCifre* CampoDiCifreCU(const char* nome, int lunghezza, QWidget* parent)
{
    auto* campo = new CampoCifre(nome, lunghezza, parent);
    campo->InvioRifiutato(true);
    return campo;
}

QComboBox* ListaCU(const char* nome, const QStringList& voci, int scelta, QWidget* parent)
{
    auto* lista = new QComboBox(parent);
    lista->setObjectName(QString::fromLatin1(nome));
    lista->addItems(voci);
    // Set after the entries are in, because a combo box that receives its first entries selects
    // the first by itself. With -1 the list opens with no choice and an empty current text.
    lista->setCurrentIndex(scelta);
    return lista;
}

void AbilitaCampoCU(QLineEdit* campo, bool attivo)
{
    campo->setEnabled(attivo);
    QPalette p = campo->palette();
    // The grey base is set by hand so that a disabled field is seen as such; enabling it must
    // therefore put the white back.
    p.setColor(QPalette::Base, attivo ? QColor(255, 255, 255) : QColor(224, 224, 224));
    campo->setPalette(p);
}

const QString kMascheraCU = QStringLiteral("__/__/____");

} // namespace

CU2015::CU2015() : FinestraTesoreria("CU2015", QStringLiteral("Certificazione Unica 2015"))
{
    auto* principale = new QGridLayout(this);
    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));
    principale->addWidget(TabPro1, 0, 0, 1, 3);
    XPButton201 = NuovoPulsante("XPButton201", QStringLiteral("Apri"), this);
    XPButton202 = NuovoPulsante("XPButton202", QStringLiteral("Salva"), this);
    principale->addWidget(XPButton201, 1, 0);
    principale->addWidget(XPButton202, 1, 1);
    // Never shown: it serves as the store of supplier codes that ImportOldWithholdings reads.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();

    // --- Tab 1: the header of the communication.
    auto* picture1 = new QWidget;
    picture1->setObjectName(QStringLiteral("Picture1"));
    auto* g1 = new QGridLayout(picture1);
    Option10 = new QRadioButton(QStringLiteral("Comunicazione ordinaria"), picture1);
    Option10->setObjectName(QStringLiteral("Option10"));
    Option11 = new QRadioButton(QStringLiteral("Comunicazione sostitutiva"), picture1);
    Option11->setObjectName(QStringLiteral("Option11"));
    Option12 = new QRadioButton(QStringLiteral("Comunicazione di annullamento"), picture1);
    Option12->setObjectName(QStringLiteral("Option12"));
    Text650 = CampoDiCifreCU("Text650", 17, picture1);
    Text651 = CampoDiCifreCU("Text651", 6, picture1);
    Text1 = CampoTestoCU("Text1", 16, picture1);
    text3 = CampoTestoCU("text3", 60, picture1);
    text500 = CampoTestoCU("text500", 24, picture1);
    Text501 = CampoTestoCU("Text501", 20, picture1);
    Text4 = CampoTestoCU("Text4", 31, picture1);
    Text5 = CampoTestoCU("Text5", 2, picture1);
    Text6 = CampoDiCifreCU("Text6", 5, picture1);
    Text8 = CampoTestoCU("Text8", 31, picture1);
    Text9a = CampoDiCifreCU("Text9a", 12, picture1);
    Text9b = CampoTestoCU("Text9b", 50, picture1);
    Text8A = CampoTestoCU("Text8A", 6, picture1);
    Text8b = CampoDiCifreCU("Text8b", 3, picture1);
    Text601 = CampoTestoCU("Text601", 16, picture1);
    Combo601 = ListaCU("Combo601", VociCaricaCU(), 13, picture1);
    Combo601->setMaximumWidth(420);
    Text602 = CampoDiCifreCU("Text602", 11, picture1);
    Text605 = CampoTestoCU("Text605", 24, picture1);
    Text606 = CampoTestoCU("Text606", 20, picture1);
    text7 = CampoTestoCU("text7", 16, picture1);
    combo2 = ListaCU("combo2", VociImpegnoCU(), -1, picture1);
    text9 = new CampoData(QStringLiteral("text9"), picture1);
    // "Data impegno" is a plain, empty field until it first has the focus,
    // which gives it the date mask.
    text9->setInputMask(QString());
    text9->installEventFilter(new MascheraAlFuoco(text9));
    Text9x = new CampoData(QStringLiteral("Text9x"), picture1);
    int r = 0;
    // A long caption goes on to a second line: the window keeps within the
    // work area of a small screen.
    auto riga = [&](const QString& etichetta, QWidget* campo, int colonna = 0) {
        // Puts the caption in the given column and the field in the next one, on the current row
        // r. It does not advance r, so two calls with columns 0 and 2 share a row, until the ++r
        // that follows them.
        auto* didascalia = new QLabel(etichetta, picture1);
        didascalia->setWordWrap(true);
        g1->addWidget(didascalia, r, colonna);
        g1->addWidget(campo, r, colonna + 1);
    };
    g1->addWidget(Option10, r, 0);
    g1->addWidget(Option11, r, 1);
    // The r++ in the last of the three calls closes the row of the communication types.
    g1->addWidget(Option12, r++, 2);
    riga(QStringLiteral("Protocollo della comunicazione da sostituire o annullare:"), Text650);
    riga(QStringLiteral("Progressivo attribuito  da sostituire o da annullare:"), Text651, 2);
    ++r;
    g1->addWidget(new QLabel(QStringLiteral("Dati relativi al sostituto:"), picture1), r++, 0, 1, 4);
    riga(QStringLiteral("Codice fiscale"), Text1);
    riga(QStringLiteral("Denominazione"), text3, 2);
    ++r;
    riga(QStringLiteral("Cognome:"), text500);
    riga(QStringLiteral("Nome"), Text501, 2);
    ++r;
    riga(QStringLiteral("Comune"), Text4);
    riga(QStringLiteral("Prov."), Text5, 2);
    ++r;
    riga(QStringLiteral("CAP"), Text6);
    riga(QStringLiteral("Indirizzo"), Text8, 2);
    ++r;
    riga(QStringLiteral("Telefono"), Text9a);
    riga(QStringLiteral("Email"), Text9b, 2);
    ++r;
    riga(QStringLiteral("Cod. attività"), Text8A);
    riga(QStringLiteral("Cod. sede"), Text8b, 2);
    ++r;
    g1->addWidget(new QLabel(QStringLiteral("Dati relativi al rappresentante firmatario della comunicazione:"),
                             picture1),
                  r++, 0, 1, 4);
    riga(QStringLiteral("Codice fiscale"), Text601);
    riga(QStringLiteral("Codice carica"), Combo601, 2);
    ++r;
    riga(QStringLiteral("Cod. fiscale società"), Text602);
    ++r;
    riga(QStringLiteral("Cognome"), Text605);
    riga(QStringLiteral("Nome"), Text606, 2);
    ++r;
    g1->addWidget(new QLabel(QStringLiteral("Impegno alla presentazione telematica (nel caso non si trasmette "
                                            "direttamente):"),
                             picture1),
                  r++, 0, 1, 4);
    riga(QStringLiteral("Codice fiscale intermediario"), text7);
    riga(QStringLiteral("Data impegno"), text9, 2);
    ++r;
    riga(QStringLiteral("Impegno a presentare in via telematica la comunicazione:"), combo2);
    ++r;
    riga(QStringLiteral("Data della certificazione:"), Text9x);
    // The long captions on two lines at most.
    for (const int colonna : {0, 2}) {
        // Half the width of the longest caption plus 24 pixels is enough for it to wrap on two
        // lines: a caption 400 pixels wide gives a column of at least 224. The section headings
        // span four columns and are left out by the test on colonne_g, otherwise they would widen
        // the first column.
        int piu_larga = 0;
        for (int i = 0; i < g1->count(); ++i) {
            int riga_g = 0, colonna_g = 0, righe_g = 0, colonne_g = 0;
            g1->getItemPosition(i, &riga_g, &colonna_g, &righe_g, &colonne_g);
            if (auto* didascalia = qobject_cast<QLabel*>(g1->itemAt(i)->widget());
                didascalia && colonna_g == colonna && colonne_g == 1)
                piu_larga = std::max(piu_larga, didascalia->fontMetrics().horizontalAdvance(didascalia->text()));
        }
        g1->setColumnMinimumWidth(colonna, piu_larga / 2 + 24);
    }
    // The page was made without a parent; addTab gives it to the tab widget, which then owns it
    // and its fields. From here on they are also descendants of the window, as the searches by
    // name and the font loop below need.
    TabPro1->addTab(picture1, QStringLiteral("Dati contribuente"));

    // --- Tab 2: the certification rows.
    auto* picture2 = new QWidget;
    picture2->setObjectName(QStringLiteral("Picture2"));
    auto* g2 = new QGridLayout(picture2);
    // One column more than the cells of a row. The extra column has an empty heading and gets no
    // item from ScriviRiga, which stops at kCelleRigaCU.
    XPLV1 = new QTableWidget(0, kCelleRigaCU + 1, picture2);
    XPLV1->setObjectName(QStringLiteral("XPLV1"));
    XPLV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XPLV1->setSelectionBehavior(QAbstractItemView::SelectRows);
    XPLV1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The order of insertion is the order in which Righe hands the rows to the file. With sorting
    // on, writing one cell could also move the row while ScriviRiga is still filling it.
    XPLV1->setSortingEnabled(false);
    XPLV1->verticalHeader()->hide();
    XPLV1->setHorizontalHeaderLabels(IntestazioniRigaCU() << QString());
    const auto larghezze = LarghezzeRigaCU();
    for (int c = 0; c <= kCelleRigaCU; ++c) {
        // A width of 0 marks a cell the user does not see. The column is hidden, not dropped: its
        // text is still stored in the table and read back by Riga.
        if (larghezze[static_cast<std::size_t>(c)] == 0) XPLV1->setColumnHidden(c, true);
        else XPLV1->setColumnWidth(c, larghezze[static_cast<std::size_t>(c)]);
    }
    g2->addWidget(XPLV1, 0, 0, 1, 8);

    auto testo = [&](int cella, const char* nome, int limite) {
        // The index is the cell's column in the row. A cell has its widget either in testi or in
        // liste, and the code tells which by testing the pointers; cell 22 has neither, because
        // the Check803 tick is passed separately.
        testi[static_cast<std::size_t>(cella)] = CampoTestoCU(nome, limite, picture2);
    };
    testo(0, "Text701", 16);
    testo(1, "Text702", 31);
    testo(2, "Text703", 31);
    liste[3] = ListaCU("Combo700", {QStringLiteral(" "), QStringLiteral("M"), QStringLiteral("F")}, 0, picture2);
    testi[4] = new CampoData(QStringLiteral("Text704"), picture2);
    testo(5, "Text705", 31);
    testo(6, "Text706", 2);
    liste[7] = ListaCU("Combo707", VociCategorieCU(), 0, picture2);
    liste[8] = ListaCU("Combo708", {QString(), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("8")}, 0,
                       picture2);
    const char* domicilio[] = {"Text709", "Text710", "Text711", "Text712", "Text713", "Text714",
                               "Text715", "Text716", "Text717", "Text718", "Text719"};
    const int limiti[] = {31, 2, 4, 31, 2, 4, 16, 16, 31, 31, 3};
    // The names run in step with the cells: Text709 goes to cell 9 with 31 characters, Text719 to
    // cell 19 with 3.
    for (int i = 0; i < 11; ++i)
        testo(9 + i, domicilio[i], limiti[i]);
    liste[20] = ListaCU("Combo801", VociCausaliRigaCU(), 1, picture2);
    // Narrower than its longest reasons, which its opened list shows whole:
    // the window keeps within the work area of a small screen.
    liste[20]->setMaximumWidth(340);
    liste[20]->view()->setMinimumWidth(420);
    liste[21] = ListaCU("Combo802",
                        {QString(), QStringLiteral("2014"), QStringLiteral("2013"), QStringLiteral("2012")}, -1,
                        picture2);
    Check803 = new QCheckBox(QStringLiteral("Anticipaz."), picture2);
    Check803->setObjectName(QStringLiteral("Check803"));
    const char* importi[] = {"Text804", "Text805", nullptr, "Text807", "Text808", "Text809", "Text810",
                             "Text811", "Text812", "Text813", "Text814", "Text815", "Text816", "Text817",
                             "Text818", "Text819", "Text820", "Text821", "Text822", "Text823"};
    for (int i = 0; i < 20; ++i) {
        // The null name keeps the numbering in step: index 2 falls on cell 25, which belongs to
        // the Combo806 list made after the loop. Text804 thus lands on cell 23, Text807 on 26 and
        // Text823 on 42.
        if (!importi[i]) continue;
        auto* importo = new CampoImportoRitenuta(importi[i], 12, 2, picture2);
        testi[static_cast<std::size_t>(23 + i)] = importo;
        // The amount taken again on leaving leaves the caret at the start,
        // nothing selected: the field shows its figure from the first digit.
        connect(importo, &CampoImportoRitenuta::uscito, importo, [importo] { importo->setCursorPosition(0); });
    }
    liste[25] = ListaCU("Combo806", {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 0,
                        picture2);
    Check1xx = new QCheckBox(QStringLiteral("Non azzerare dati anagrafici dopo inserimento"), picture2);
    Check1xx->setObjectName(QStringLiteral("Check1xx"));
    Command3 = NuovoPulsante("Command3", QStringLiteral("Inserisci"), picture2);
    Command4 = NuovoPulsante("Command4", QStringLiteral("Varia dati"), picture2);
    Command5 = NuovoPulsante("Command5", QStringLiteral("Elimina riga"), picture2);
    command6 = NuovoPulsante("command6", QStringLiteral("Carica dati"), picture2);

    const std::pair<const char*, QWidget*> visibili[] = {
        {"Codice fiscale", testi[0]},  {"Cognome o Denominazione", testi[1]}, {"Nome", testi[2]},
        {"Sesso", liste[3]},          {"Data nascita", testi[4]},            {"Comune", testi[5]},
        {"Prov.", testi[6]},          {"Causale", liste[20]},               {"Ammontare lordo corrisposto", testi[23]},
        {"Somme non soggette per regime convenz.", testi[24]},              {"Cod.", liste[25]},
        {"Altre somme non soggette", testi[26]}, {"Imponibile", testi[27]}, {"Ritenute a titolo di acconto", testi[28]},
    };
    int n = 0;
    for (const auto& [etichetta, campo] : visibili) {
        // Four fields to a line, each two grid columns wide, with the caption on one row and the
        // field on the row below. The sixth entry, n = 5, has its caption at row 3, column 2, and
        // its field at row 4. With 14 entries the last field is on row 8, which leaves row 10 free
        // for the buttons.
        g2->addWidget(new QLabel(QString::fromUtf8(etichetta), picture2), 1 + n / 4 * 2, n % 4 * 2, 1, 2);
        g2->addWidget(campo, 2 + n / 4 * 2, n % 4 * 2, 1, 2);
        ++n;
    }
    g2->addWidget(Check1xx, 10, 0, 1, 4);
    g2->addWidget(Command3, 10, 4);
    g2->addWidget(Command4, 10, 5);
    g2->addWidget(Command5, 10, 6);
    g2->addWidget(command6, 10, 7);
    TabPro1->addTab(picture2, QStringLiteral("Certificazione lavoro autonomo"));

    // --- Tab 3: the file. The fields the user never sees (the panel
    // Picture3) travel with the rows.
    auto* scheda3 = new QWidget;
    auto* g3 = new QGridLayout(scheda3);
    Label555 = new QLabel(scheda3);
    Label555->setObjectName(QStringLiteral("Label555"));
    Label555->hide();
    Command50 = NuovoPulsante("Command50", QStringLiteral("Generazione file"), scheda3);
    auto* picture3 = new QWidget(scheda3);
    picture3->setObjectName(QStringLiteral("Picture3"));
    auto* g4 = new QGridLayout(picture3);
    int k = 0;
    auto nascosto = [&](QWidget* campo) {
        g4->addWidget(campo, k / 4, k % 4);
        ++k;
    };
    // These cells have a widget although the user cannot reach it. ShowCuRow fills them from the
    // chosen row and CampiRiga reads them again, so changing a visible field of a row does not
    // lose the values of the hidden ones.
    for (int cella : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21}) {
        const auto i = static_cast<std::size_t>(cella);
        // The cast gives the two branches a common type, since a line edit and a combo box pointer
        // do not convert to each other.
        nascosto(testi[i] ? static_cast<QWidget*>(testi[i]) : liste[i]);
    }
    nascosto(Check803);
    for (int cella = 29; cella <= 42; ++cella)
        nascosto(testi[static_cast<std::size_t>(cella)]);
    picture3->hide();
    g3->addWidget(new QLabel(QStringLiteral("Il file sarà salvato nella cartella: "), scheda3), 0, 0);
    g3->addWidget(Label555, 0, 1);
    g3->addWidget(Command50, 1, 0);
    g3->addWidget(picture3, 3, 0, 1, 2);
    g3->setRowStretch(4, 1);
    TabPro1->addTab(scheda3, QStringLiteral("Generazione file"));

    // --- Tab 4: printing from a file.
    auto* scheda4 = new QWidget;
    auto* g5 = new QGridLayout(scheda4);
    Label999 = new QLabel(scheda4);
    Label999->setObjectName(QStringLiteral("Label999"));
    XPButton2028 = NuovoPulsante("XPButton2028", QStringLiteral("Sfoglia"), scheda4);
    Check999 = new QCheckBox(QStringLiteral("Anteprima di stampa (selezionare per file PDF)"), scheda4);
    Check999->setObjectName(QStringLiteral("Check999"));
    // Ticked and disabled: the preview is fixed and the user cannot turn it off.
    Check999->setChecked(true);
    Check999->setEnabled(false);
    XXButton = NuovoPulsante("XXButton", QStringLiteral("Stampa"), scheda4);
    g5->addWidget(new QLabel(QStringLiteral("Il file della comunicazione deve essere prima generato e poi stampato. "
                                            "Si può anche stampare una file già salvato."),
                             scheda4),
                  0, 0, 1, 3);
    g5->addWidget(new QLabel(QStringLiteral("File comunicazione"), scheda4), 1, 0);
    g5->addWidget(Label999, 1, 1);
    g5->addWidget(XPButton2028, 1, 2);
    g5->addWidget(Check999, 2, 0, 1, 2);
    g5->addWidget(XXButton, 3, 0);
    g5->setRowStretch(4, 1);
    TabPro1->addTab(scheda4, QStringLiteral("Stampa"));

    // --- Tab 5: the help.
    Text1ww = new QPlainTextEdit(TestoGuidaCU());
    Text1ww->setObjectName(QStringLiteral("Text1ww"));
    Text1ww->setReadOnly(true);
    Text1ww->setFont(CarattereFisso());
    Text1ww->setLineWrapMode(QPlainTextEdit::NoWrap);
    TabPro1->addTab(Text1ww, QStringLiteral("Guida"));
    TabPro1->setCurrentIndex(0);
    // Every edit box (text, digits, dates, amounts, on every page) in the
    // fixed-pitch font, as the help is; captions, lists and buttons keep
    // the window's font.
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        if (qobject_cast<QComboBox*>(campo->parentWidget()) == nullptr) campo->setFont(CarattereFisso());
    // "Apri" and "Salva", below the tabs, come after the controls of the
    // tabs: the window opens on the communication type.
    setTabOrder(Text1ww, XPButton201);
    setTabOrder(XPButton201, XPButton202);

    // Load: the communication is ordinary; the agent is the condominium.
    Option10->setChecked(true);
    // Called directly because setChecked does not emit clicked. It leaves the two fields about a
    // previous communication empty and disabled from the start.
    Option10_Click();
    Text1->setText(QString::fromStdString(rec_condo.codice_fiscale));
    text3->setText(QString::fromStdString(rec_condo.descrizione));
    Text4->setText(QString::fromStdString(rec_condo.citta));
    Text5->setText(QString::fromStdString(rec_condo.provincia));
    Text6->setText(QString::fromStdString(rec_condo.cap));
    // The code is put last, after the name and 30 blanks, so that it can be cut from the right end
    // of the entry whatever the length of the name.
    for (const VoceFornitore& f : ElencoFornitori())
        Combo1->addItem(f.nominativo + QString(30, u' ') + f.codice);

    // Fields that may be left empty or hold a code of either form. Text1 is not among them: it has
    // its own step on leaving, which also works out the file path.
    for (QLineEdit* c : {Text601, Text602, text7, testi[0], testi[15]})
        SuUscita(c, this, [c] { ControllaCodiceUscendo(c); });
    for (QLineEdit* c : {static_cast<QLineEdit*>(text9), static_cast<QLineEdit*>(Text9x), testi[4]})
        SuUscita(c, this, [c] { ControllaDataUscendo(c); });
    connect(Option10, &QRadioButton::clicked, this, &CU2015::Option10_Click);
    connect(Option11, &QRadioButton::clicked, this, &CU2015::Option11_Click);
    // An annulment refers to an earlier communication just as a replacement does, so both types
    // share the handler that opens the protocol and progressive fields.
    connect(Option12, &QRadioButton::clicked, this, &CU2015::Option11_Click);
    connect(Command3, &QPushButton::clicked, this, &CU2015::InsertCuRow);
    connect(Command4, &QPushButton::clicked, this, &CU2015::ModifyCuRow);
    connect(Command5, &QPushButton::clicked, this, &CU2015::DeleteCuRow);
    connect(command6, &QPushButton::clicked, this, &CU2015::ImportOldWithholdings);
    connect(Command50, &QPushButton::clicked, this, &CU2015::WriteCuFile);
    connect(XPButton202, &QPushButton::clicked, this, &CU2015::SaveCuData);
    connect(XPButton2028, &QPushButton::clicked, this, &CU2015::BrowseCuFile);
    connect(XXButton, &QPushButton::clicked, this, &CU2015::PrintCuFromFile);
    connect(XPButton201, &QPushButton::clicked, this, &CU2015::LoadCuData);
    // Choosing a row copies it into the fields, where it can be changed and written back with
    // Command4.
    SuSceltaRiga(XPLV1, this, [this](const QModelIndex& riga) { ShowCuRow(riga.row()); });
    for (QComboBox* c : {Combo601, liste[20]}) {
        // Both lists are kept narrower than their longest entries, so the tooltip gives the whole
        // text of the choice. It is also set once by hand, because the signal comes only when the
        // index changes.
        connect(c, &QComboBox::currentIndexChanged, c, [c] { c->setToolTip(c->currentText()); });
        c->setToolTip(c->currentText());
    }
    // Filling Text1 above does not run this step, so the path label stays hidden until the user
    // leaves the field or a saved communication is loaded.
    SuUscita(Text1, this, [this] { Text1_LostFocus(); });
    AbilitaVirgolaTastierino(this);
    // The names repeat the object names given to the fields when they were made; a field that is
    // renamed must be changed in both places.
    AbilitaMenuTestoCampi(this, {
        "Text1", "text3", "text500", "Text501", "Text4", "Text5", "Text6", "Text8", "Text9a", "Text9b", "Text8A",
        "Text8b", "Text601", "Text602", "Text605", "Text606", "text7", "text9", "Text9x", "Text650", "Text651",
        "Text701", "Text702", "Text703", "Text704", "Text705", "Text706", "Text709", "Text710", "Text711", "Text712",
        "Text713", "Text714", "Text715", "Text716", "Text717", "Text718", "Text719", "Text804", "Text805", "Text807",
        "Text808", "Text809", "Text810", "Text811", "Text812", "Text813", "Text814", "Text815", "Text816", "Text817",
        "Text818", "Text819", "Text820", "Text821", "Text822", "Text823"});
    // 8295 twips high; as wide as its controls need (15210 twips is
    // narrower than its first page's captions and fields), the
    // certification list scrolling across.
    Dimensione_in_twips(this, 15210, 8295);
    // Centred across, the top at 1 twip (less than a pixel).
    ImpostaCollocazione(-1, 0);
}

QLineEdit* CU2015::Campo(const char* nome) const
{
    // Gives null when no line edit of the window has that name, so a caller must be sure of the
    // name or test the result.
    return findChild<QLineEdit*>(QString::fromLatin1(nome));
}

QComboBox* CU2015::Lista(const char* nome) const
{
    return findChild<QComboBox*>(QString::fromLatin1(nome));
}

// --- Header ----------------------------------------------------------------------------

void CU2015::Option10_Click()
{
    // An ordinary communication refers to no earlier one. The numbers are erased as well as
    // disabled, so going from a replacement to ordinary and back means typing them again.
    for (QLineEdit* c : {Text650, Text651}) {
        AbilitaCampoCU(c, false);
        c->clear();
    }
}

void CU2015::Option11_Click()
{
    // Only enables the fields: what they hold is kept, so passing between replacement and
    // annulment loses nothing.
    AbilitaCampoCU(Text650, true);
    AbilitaCampoCU(Text651, true);
}

void CU2015::Text1_LostFocus()
{
    // The check receives a copy, while the path is worked out from the field itself. With an empty
    // code the label is hidden and the old path is not shown any more.
    QString codice = Text1->text();
    if (codice.isEmpty()) {
        Label555->hide();
        return;
    }
    if (codice.size() == 11) Controllo_codice_numerico(codice);
    else Controllo_codice_fiscale(codice);
    // A code that fails its check names no file.
    const QString percorso = PercorsoFileCU(Text1->text());
    Label555->setText(QDir::toNativeSeparators(percorso));
    Label555->setVisible(!percorso.isEmpty());
}

TestataCU CU2015::Testata() const
{
    TestataCU t;
    // Annulment is tested first, then replacement; anything else, even no button checked, counts
    // as ordinary.
    t.tipo = Option12->isChecked()   ? TipoComunicazioneCU::Annullamento
             : Option11->isChecked() ? TipoComunicazioneCU::Sostitutiva
                                     : TipoComunicazioneCU::Ordinaria;
    t.protocollo = Text650->text();
    t.progressivo = Text651->text();
    t.codice_fiscale = Text1->text();
    t.denominazione = text3->text();
    t.cognome = text500->text();
    t.nome = Text501->text();
    t.comune = Text4->text();
    t.provincia = Text5->text();
    t.cap = Text6->text();
    t.indirizzo = Text8->text();
    t.telefono = Text9a->text();
    t.email = Text9b->text();
    t.codice_attivita = Text8A->text();
    t.codice_sede = Text8b->text();
    t.cf_rappresentante = Text601->text();
    t.carica = Combo601->currentText();
    t.cf_societa = Text602->text();
    t.cognome_rappresentante = Text605->text();
    t.nome_rappresentante = Text606->text();
    t.cf_intermediario = text7->text();
    // A list without a choice has index -1 and an empty text, and is reported as 0. Otherwise the
    // index itself is the value: the third entry, if it has a text, gives 2.
    t.impegno = combo2->currentText().isEmpty() ? 0 : combo2->currentIndex();
    t.data_impegno = text9->Testo();
    t.data_certificazione = Text9x->Testo();
    return t;
}

// --- Rows ----------------------------------------------------------------------------------

CampiRigaCU CU2015::CampiRiga() const
{
    CampiRigaCU c;
    for (int i = 0; i < kCelleRigaCU; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The displayed text is taken, so a masked date comes with its separators and blanks and
        // RigaDaCampi receives what the user sees. A cell with neither widget keeps its initial
        // value.
        if (testi[k]) c[k] = testi[k]->displayText();
        else if (liste[k]) c[k] = liste[k]->currentText();
    }
    return c;
}

RigaCU CU2015::Riga(int riga) const
{
    RigaCU r;
    for (int c = 0; c < kCelleRigaCU; ++c)
        if (const QTableWidgetItem* voce = XPLV1->item(riga, c)) r[static_cast<std::size_t>(c)] = voce->text();
    return r;
}

std::vector<RigaCU> CU2015::Righe() const
{
    std::vector<RigaCU> righe;
    for (int r = 0; r < XPLV1->rowCount(); ++r)
        righe.push_back(Riga(r));
    return righe;
}

void CU2015::ScriviRiga(int riga, const RigaCU& celle)
{
    // The table takes ownership of each new item and deletes the one it replaces, so the same
    // method serves both a new row and a changed one. The row must already exist.
    for (int c = 0; c < kCelleRigaCU; ++c)
        XPLV1->setItem(riga, c, new QTableWidgetItem(celle[static_cast<std::size_t>(c)]));
}

void CU2015::AggiungiRiga(const RigaCU& celle)
{
    const int riga = XPLV1->rowCount();
    XPLV1->insertRow(riga);
    ScriviRiga(riga, celle);
}

bool CU2015::RigaRegistrabile()
{
    // Just the first missing value is reported, in the order code, surname, causale. Both
    // inserting and changing a row pass through here, so the table receives no typed row without
    // these three; imported and reloaded rows are not checked here.
    const char* messaggio = nullptr;
    if (testi[0]->text().isEmpty()) messaggio = "Non è stata inserito il codice fiscale";
    else if (testi[1]->text().isEmpty()) messaggio = "Non è stato inserito il cognome";
    else if (liste[20]->currentText().isEmpty()) messaggio = "Non è stata inserita la causale";
    if (!messaggio) return true;
    Messaggio(QString::fromUtf8(messaggio), 48, QString());
    return false;
}

void CU2015::ClearCuRowFields(bool tutti)
{
    // With Check1xx ticked the personal data stay, ready for another row of the same person. The
    // caller can override this with tutti, as deleting a row does. The causale in liste[20] is not
    // reset in either case, so it carries over to the next row.
    if (tutti || !Check1xx->isChecked()) {
        for (int i : {0, 1, 2, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
            testi[static_cast<std::size_t>(i)]->clear();
        liste[7]->setCurrentIndex(0);
        liste[8]->setCurrentIndex(0);
    }
    // Cell 25 falls inside this range but is a list, so its testi pointer is null and must be
    // skipped; it is reset by the line for liste[25].
    for (int i = 23; i <= 42; ++i)
        if (testi[static_cast<std::size_t>(i)]) testi[static_cast<std::size_t>(i)]->clear();
    liste[21]->setCurrentIndex(0);
    liste[25]->setCurrentIndex(0);
    Check803->setChecked(false);
}

void CU2015::FocusDopoRiga()
{
    // When the personal data are kept, typing goes on from the causale, the first thing that
    // changes; otherwise it starts again from the fiscal code.
    if (Check1xx->isChecked()) liste[20]->setFocus();
    else testi[0]->setFocus();
}

int CU2015::PrimaRigaScelta() const
{
    // The table selects whole rows, so the item in column 0 speaks for its row. Several rows may
    // be selected at once: the topmost is returned, and -1 when there is none.
    for (int r = 0; r < XPLV1->rowCount(); ++r)
        if (XPLV1->item(r, 0) && XPLV1->item(r, 0)->isSelected()) return r;
    return -1;
}

void CU2015::InsertCuRow()
{
    if (!RigaRegistrabile()) return;
    XPLV1->setUpdatesEnabled(false);
    // The tick is passed apart from the fields because CampiRiga has no widget for it.
    AggiungiRiga(RigaDaCampi(CampiRiga(), Check803->isChecked()));
    XPLV1->setUpdatesEnabled(true);
    // With false the clearing respects Check1xx. It comes after the row is stored, since the row
    // is built from these same fields.
    ClearCuRowFields(false);
    FocusDopoRiga();
}

void CU2015::ModifyCuRow()
{
    if (Messaggio(QStringLiteral("Variare i dati della riga selezionata? "), 292, QStringLiteral("Attenzione")) != 6)
        return;
    // Looked up after the confirmation. With no row selected, or with a required field empty, the
    // method ends here or just below, and both the table and the fields stay as they were.
    const int riga = PrimaRigaScelta();
    if (riga < 0) return;
    if (!RigaRegistrabile()) return;
    ScriviRiga(riga, RigaDaCampi(CampiRiga(), Check803->isChecked()));
    ClearCuRowFields(false);
    XPLV1->viewport()->update();
    FocusDopoRiga();
}

void CU2015::DeleteCuRow()
{
    if (Messaggio(QStringLiteral("Eliminare dall'elenco la riga selezionata? "), 292, QStringLiteral("Attenzione"))
        != 6)
        return;
    const int riga = PrimaRigaScelta();
    // When several rows are selected, a single one is removed, the topmost.
    if (riga >= 0) XPLV1->removeRow(riga);
    XPLV1->viewport()->update();
    // Clears the personal data too, even with Check1xx ticked, so that the fields do not go on
    // showing the row just deleted.
    ClearCuRowFields(true);
}

void CU2015::ShowCuRow(int riga)
{
    // A row outside the table, such as -1 when nothing is current, leaves the fields untouched.
    if (riga < 0 || riga >= XPLV1->rowCount()) return;
    const CampiDaRigaCU c = CampiDaRiga(Riga(riga));
    for (int i = 0; i < kCelleRigaCU; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (testi[k]) {
            testi[k]->setText(c.campi[k]);
            continue;
        }
        if (!liste[k]) continue;
        if (i == 3) {
            // The blank entry of this list is a space and not an empty string, so the position is
            // set by hand: M gives 1, F gives 2, anything else the blank entry 0.
            liste[k]->setCurrentIndex(c.campi[k] == QLatin1String("M") ? 1 : c.campi[k] == QLatin1String("F") ? 2 : 0);
        } else if (i == 20) {
            // The first entry with the same code; without one the causale stays.
            const int voce = VoceDaCodice(VociCausaliRigaCU(), c.campi[k]);
            if (voce >= 0) liste[k]->setCurrentIndex(voce);
        } else if (c.campi[k].isEmpty()) {
            liste[k]->setCurrentIndex(0);
        } else {
            const int voce = liste[k]->findText(c.campi[k]);
            // findText gives -1 for a value the list does not have; passing that on would leave
            // the list with no choice, so the current one is kept.
            if (voce >= 0) liste[k]->setCurrentIndex(voce);
        }
    }
    Check803->setChecked(c.anticipazione);
}

void CU2015::ImportOldWithholdings()
{
    if (Messaggio(QStringLiteral("Leggere le istruzioni della guida prima di proseguire. Confermare l'operazione ?"),
                  292, QString())
        != 6)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<QString> codici;
    // The last five characters are the supplier code that the constructor put after the name and
    // the blanks. This holds as long as the codes are five characters long.
    for (int i = 0; i < Combo1->count(); ++i)
        codici.push_back(Combo1->itemText(i).right(5));
    // The imported rows are added below those already in the table, so running the import twice
    // adds them twice. Repainting is suspended to draw the table once and not at every row. The
    // causale passed to RigheRitenute2014 is the one chosen in the row fields at that moment.
    XPLV1->setUpdatesEnabled(false);
    for (const RigaCU& r : RigheRitenute2014(codici, liste[20]->currentText()))
        AggiungiRiga(r);
    XPLV1->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

// --- The file -----------------------------------------------------------------------------

void CU2015::WriteCuFile()
{
    // The header comes from the fields and the rows from the table. Data typed in the row fields
    // but not yet inserted are therefore not part of the file.
    const TestataCU t = Testata();
    const std::vector<RigaCU> righe = Righe();
    // An empty string means that the check found nothing to object to; otherwise the string is the
    // message to show, and nothing is written.
    const QString controllo = ControllaFileCU(t, static_cast<int>(righe.size()));
    if (!controllo.isEmpty()) {
        Messaggio(controllo, 48, QString());
        return;
    }
    const QString percorso = PercorsoFileCU(t.codice_fiscale);
    if (percorso.isEmpty()) {
        Messaggio(QStringLiteral("Il codice fiscale non è corretto. Il file non viene generato."), 48, QString());
        return;
    }
    // Asked only when the file is already there, and before writing starts: an answer other than 6
    // leaves the old file as it is.
    if (QFileInfo::exists(percorso)
        && Messaggio(QStringLiteral("Esiste già un file con lo stesso nome, sovrascrivere?"), 292, QString()) != 6)
        return;
    QString errore;
    if (!ScriviFileCU(percorso, t, righe, &errore)) {
        Beep();
        Messaggio(errore, 48, QStringLiteral("Errore"));
        return;
    }
    Messaggio(QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato."), 64, QString());
    // The printing tab reads its file name from this label, so the new file can be printed at once
    // without browsing for it.
    Label999->setText(QDir::toNativeSeparators(percorso));
}

// --- Printing from a file -----------------------------------------------------------------

void CU2015::BrowseCuFile()
{
    // Cancelling leaves the name the dialog had (none the first time).
    const QString scelto = QFileDialog::getOpenFileName(this, QString(), cartella_dati + QStringLiteral("CU2015"));
    if (!scelto.isEmpty()) file_scelto_ = QDir::toNativeSeparators(scelto);
    // Set after a cancel too. If WriteCuFile had put its own path in the label, cancelling brings
    // back the last file chosen here, or an empty label when there was none.
    Label999->setText(file_scelto_);
}

void CU2015::PrintCuFromFile()
{
    // The label holds the path with the platform's separators, so it is converted back before use.
    // An empty label or a file that has since gone ends the method without a message.
    const QString percorso = QDir::fromNativeSeparators(Label999->text());
    if (percorso.isEmpty() || !QFileInfo::exists(percorso)) return;
    std::vector<PaginaCU> pagine;
    bool errore_lettura = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString esito = LeggiPagineCU(percorso, pagine, &errore_lettura);
    // Restored before the outcome is looked at, so that neither the message nor the printing runs
    // under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!esito.isEmpty()) {
        // The flag tells a failed read, announced with a beep and an error title, from any other
        // refusal, which shows just its message.
        if (errore_lettura) Beep();
        Messaggio(esito, 48, errore_lettura ? QStringLiteral("Errore") : QString());
        return;
    }
    StampaPagineCU(pagine);
}

// --- Saving and reopening ------------------------------------------------------------------

CompilazioneCU CU2015::Compilazione() const
{
    CompilazioneCU c;
    c.testata = Testata();
    // The positions in the two lists are saved beside the header, which holds the first as text
    // and turns a missing second choice into 0. With the positions, reopening can restore the same
    // entry, or no choice when the value is -1.
    c.voce_carica = Combo601->currentIndex();
    c.voce_impegno = combo2->currentIndex();
    c.righe = Righe();
    return c;
}

void CU2015::SaveCuData()
{
    // A code made of blanks counts as missing, because the saved communication is identified by
    // this text.
    if (Text1->text().trimmed().isEmpty()) {
        Messaggio(QStringLiteral("Deve essere inserito il codice fiscale del contribuente per poter salvare la "
                                 "comunicazione"),
                  48, QString());
        return;
    }
    const QString errore = SalvaCompilazioneCU(Text1->text(), Compilazione());
    if (!errore.isEmpty()) {
        Beep();
        Messaggio(errore, 48, QStringLiteral("Errore"));
        return;
    }
    Messaggio(QStringLiteral("Salvataggio effettuato"), 64, QString());
}

void CU2015::LoadCuData()
{
    // The choice comes back through this shared string and not through the dialog's result. It is
    // emptied first, so that a value left by an earlier use is not taken for a choice when the
    // dialog is closed without one.
    stringa_appoggio.clear();
    {
        // The inner block destroys the dialog before the confirmation and the loading begin.
        ELAPRIK scelta(this);
        scelta.exec();
    }
    if (stringa_appoggio.isEmpty()) return;
    CaricaCompilazione(stringa_appoggio);
}

void CU2015::CaricaCompilazione(const QString& nome)
{
    if (Messaggio(QStringLiteral("I dati salvati saranno caricati al posto di quelli già inseriti. Confermare "
                                 "l'operazione ?"),
                  292, QString())
        != 6)
        return;
    // Everything is read into this local copy, and the fields are touched only once the reading
    // has succeeded.
    CompilazioneCU c;
    QString motivo;
    if (!ApriCompilazioneCU(nome, c, &motivo)) {
        // Both files are read before anything changes: the window keeps its data.
        Beep();
        Messaggio(QStringLiteral("La comunicazione salvata \"%1\" non può essere letta").arg(nome)
                      + (motivo.isEmpty() ? QString() : QChar(13) + motivo),
                  48, QStringLiteral("Errore"));
        return;
    }
    const TestataCU& t = c.testata;
    // The checked button of a group cannot be unchecked directly, so a false on it has no effect;
    // it goes off when the true reaches another button. These calls do not emit clicked, so the
    // matching handler is called further down.
    Option10->setChecked(t.tipo == TipoComunicazioneCU::Ordinaria);
    Option11->setChecked(t.tipo == TipoComunicazioneCU::Sostitutiva);
    Option12->setChecked(t.tipo == TipoComunicazioneCU::Annullamento);
    Text650->setText(t.protocollo);
    Text651->setText(t.progressivo);
    Text1->setText(t.codice_fiscale);
    text3->setText(t.denominazione);
    text500->setText(t.cognome);
    Text501->setText(t.nome);
    Text4->setText(t.comune);
    Text5->setText(t.provincia);
    Text6->setText(t.cap);
    Text8->setText(t.indirizzo);
    Text9a->setText(t.telefono);
    Text9b->setText(t.email);
    Text8A->setText(t.codice_attivita);
    Text8b->setText(t.codice_sede);
    Text601->setText(t.cf_rappresentante);
    Text602->setText(t.cf_societa);
    Text605->setText(t.cognome_rappresentante);
    Text606->setText(t.nome_rappresentante);
    text7->setText(t.cf_intermediario);
    text9->ImpostaTesto(t.data_impegno);
    Text9x->ImpostaTesto(t.data_certificazione);
    // A position beyond the end of the list becomes -1, no choice: with 10 entries a saved 12
    // gives -1, while a saved 9 is the last entry. A saved -1 passes the test and stays as it is.
    Combo601->setCurrentIndex(c.voce_carica < Combo601->count() ? c.voce_carica : -1);
    combo2->setCurrentIndex(c.voce_impegno < combo2->count() ? c.voce_impegno : -1);
    // Must follow the filling of Text650 and Text651: for an ordinary communication it empties
    // them, so numbers saved with it do not remain in the disabled fields.
    if (t.tipo == TipoComunicazioneCU::Ordinaria) Option10_Click();
    else Option11_Click();
    XPLV1->setUpdatesEnabled(false);
    // The saved rows replace those in the table, unlike the import, which adds to them.
    XPLV1->setRowCount(0);
    for (const RigaCU& r : c.righe)
        AggiungiRiga(r);
    XPLV1->setUpdatesEnabled(true);
    // Setting the text does not count as leaving the field, so the step is run by hand to show the
    // path that belongs to the loaded code.
    Text1_LostFocus();
}

} // namespace zp
