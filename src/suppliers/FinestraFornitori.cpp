/*
 * Builds the controls the suppliers' windows have in common and moves data in and out of them. A
 * supplier is chosen through two combo boxes filled together, names in one and codes in the other,
 * and the position of the name finds the code. A grid is made from a list of column descriptions,
 * which is passed again for each row appended. The supplier's fields travel as a struct of
 * pointers: one function creates them on three tabs, one reads them into a record and one writes a
 * record back. The state is held by the widgets themselves.
 */
#include "suppliers/FinestraFornitori.h"

#include "platform/widgets/ListaScelta.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "platform/widgets/CampoCifre.h"
#include "platform/widgets/RigheConChiave.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "suppliers/Fornitori.h"
#include "units/Unita.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace zp {

namespace fornitori_finestre {

// fromStdString reads the bytes as UTF-8 and SFin writes UTF-8, so accented letters survive the
// way from a record to a field and back.
QString QFin(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string SFin(const QString& s)
{
    return s.toStdString();
}


// QLineEdit applies the maximum length to setText as well as to typing, so `lunghezza` has to be
// at least the longest value a record may bring to the field.
QLineEdit* CampoTesto(QWidget* genitore, const char* nome, int lunghezza)
{
    auto* campo = new QLineEdit(genitore);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setMaxLength(lunghezza);
    return campo;
}

} // namespace fornitori_finestre

using namespace fornitori_finestre;

QLabel* EtichettaFornitori(const char* nome, const QString& testo, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

void RiempiListaFornitori(QComboBox* nomi, QComboBox* codici)
{
    nomi->clear();
    codici->clear();
    // Both lists get their item in the same pass, so position i in one matches position i in the
    // other. Sorting, adding or removing in just one of them would give a command the code of
    // another supplier.
    for (const VoceFornitore& v : ElencoFornitori()) {
        nomi->addItem(v.nominativo);
        codici->addItem(v.codice);
    }
    // Filling an empty combo box makes Qt choose its first item; -1 undoes that, so no supplier is
    // taken without the user choosing him.
    nomi->setCurrentIndex(-1);
    nomi->setEditText(QString());
}

void AvvisaFornitoreCambiato(const QString& nome, const QString& testo, QComboBox* nomi, QComboBox* codici)
{
    Beep();
    Messaggio(testo.arg(nome), 48, QStringLiteral("Attenzione"));
    // The refill drops the choice and the typed text, so the caller has to take the name from the
    // list before calling, and the user must choose again.
    RiempiListaFornitori(nomi, codici);
}

QString FornitoreScelto(const QComboBox* nomi, const QComboBox* codici)
{
    const int i = IndiceScelto(nomi);
    // Covers a text that matches no item (negative index) and a position past the end of the
    // codes; both give an empty code, which callers read as no supplier.
    if (i < 0 || i >= codici->count()) return QString();
    return codici->itemText(i);
}

QString FornitoreDelComando(QComboBox* nomi, const QComboBox* codici)
{
    if (nomi->currentText().isEmpty()) return QString();
    const QString codice = FornitoreScelto(nomi, codici);
    // The code itself is the sign of success: an empty one counts as not found. A caller has only
    // to stop on an empty result, since any message has been given by then.
    if (codice.isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Il fornitore inserito non risulta registrato"), 48, QStringLiteral("Errore"));
        nomi->setFocus();
    }
    return codice;
}

void RicaricaConCtrlA(QComboBox* lista, std::function<void()> azione)
{
    CtrlARiempieLista(lista, std::move(azione));
}

QListWidget* ListaRigheFornitori(const char* nome, QWidget* genitore, bool multipla)
{
    auto* lista = new QListWidget(genitore);
    lista->setObjectName(QString::fromLatin1(nome));
    NascondiChiaveRighe(lista);
    lista->setFont(CarattereFisso());
    lista->setSelectionMode(multipla ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    // Measured after setFont, because the width depends on the type: in fixed pitch, eighty zeros
    // are as wide as any eighty plain characters.
    lista->setMinimumWidth(QFontMetrics(lista->font()).horizontalAdvance(QString(80, QLatin1Char('0'))));
    return lista;
}

QTableWidget* GrigliaFornitori(const char* nome, const std::vector<ColonnaGriglia>& colonne, QWidget* genitore)
{
    auto* g = new QTableWidget(0, static_cast<int>(colonne.size()), genitore);
    g->setObjectName(QString::fromLatin1(nome));
    g->setFont(CarattereFisso());
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    int larghezza = 0;
    for (int c = 0; c < static_cast<int>(colonne.size()); ++c) {
        auto* testa = new QTableWidgetItem(colonne[c].intestazione);
        testa->setTextAlignment((colonne[c].destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        g->setHorizontalHeaderItem(c, testa);
        g->setColumnWidth(c, Pixel_unita(colonne[c].twips));
        larghezza += Pixel_unita(colonne[c].twips);
    }
    // The minimum comes from the starting widths. Columns that AggiungiRigaGriglia widens later do
    // not raise it; the table scrolls sideways instead.
    g->setMinimumWidth(larghezza + 24);
    return g;
}

void AggiungiRigaGriglia(QTableWidget* g, const std::vector<ColonnaGriglia>& colonne, const QStringList& celle)
{
    const int r = g->rowCount();
    g->insertRow(r);
    // Stops at the shorter of the two lists: with 3 texts for 5 columns the last two cells get no
    // item, and texts beyond the last column are dropped.
    for (int c = 0; c < celle.size() && c < static_cast<int>(colonne.size()); ++c) {
        auto* cella = new QTableWidgetItem(celle[c]);
        cella->setTextAlignment((colonne[c].destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        g->setItem(r, c, cella);
        // No figure or text is cut: the column grows to its widest cell.
        const int serve = QFontMetrics(g->font()).horizontalAdvance(celle[c]) + 12;
        // Widths only grow: in a column of 100 pixels a text of 95 needs 95 + 12 = 107 and widens
        // it, while one of 60 needs 72 and leaves it alone. Headings are not measured.
        if (serve > g->columnWidth(c)) g->setColumnWidth(c, serve);
    }
}

int GrigliaNelFoglio(const QTableWidget* g)
{
    FoglioModello& foglio = Inizia_foglio();
    for (int c = 0; c < g->columnCount(); ++c)
        if (const QTableWidgetItem* t = g->horizontalHeaderItem(c)) foglio.ImpostaTesto(1, c + 1, t->text());
    // Rows count from 0 here and from 1 in the sheet, whose row 1 holds the headings. A grid of 3
    // rows fills sheet rows 2 to 4 and returns 4; an empty one returns 1. Cells without an item
    // are skipped.
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            if (const QTableWidgetItem* cella = g->item(r, c)) foglio.ImpostaTesto(r + 2, c + 1, cella->text());
    return g->rowCount() + 1;
}

// The struct owns nothing: each control belongs to a tab page, and the pages to `finestra` through
// TabPro1. The pointers, and all copies of the struct, are good only while the window exists.
CampiFornitore CreaCampiFornitore(QWidget* finestra)
{
    CampiFornitore c;
    c.TabPro1 = new QTabWidget(finestra);
    c.TabPro1->setObjectName(QStringLiteral("TabPro1"));

    auto* anagrafica = new QWidget(c.TabPro1);
    c.Text1 = CampoTesto(anagrafica, "Text1", 30);
    c.Text2 = CampoTesto(anagrafica, "Text2", 30);
    c.text3 = CampoTesto(anagrafica, "text3", 25);
    c.Text4 = CampoTesto(anagrafica, "Text4", 2);
    c.Text5 = new CampoCifre("Text5", 5, anagrafica);
    c.Text6 = CampoTesto(anagrafica, "Text6", 16);
    c.text7 = CampoTesto(anagrafica, "text7", 15);
    c.Text8 = CampoTesto(anagrafica, "Text8", 13);
    c.text9 = CampoTesto(anagrafica, "text9", 30);
    c.text10 = new CampoImporto("text10", -999999999.0, 999999999.0, anagrafica);
    auto* g = new QGridLayout(anagrafica);
    // Puts the caption in `col` and the field in the next column, so pairs start at columns 0, 2
    // and 4. `estensione` is the number of columns the field covers: 5 from column 0 fills columns
    // 1 to 5, ending level with the postal code.
    auto riga = [&](int r, int col, const char* nome, const QString& testo, QWidget* campo, int estensione = 1) {
        g->addWidget(EtichettaFornitori(nome, testo, anagrafica), r, col);
        g->addWidget(campo, r, col + 1, 1, estensione);
    };
    riga(0, 0, "Label1", QStringLiteral("Ragione sociale/Cognome nome"), c.Text1, 5);
    riga(1, 0, "Label2", QStringLiteral("Indirizzo"), c.Text2, 5);
    riga(2, 0, "Label3", QStringLiteral("Città"), c.text3);
    riga(2, 2, "Label4", QStringLiteral("Prov."), c.Text4);
    riga(2, 4, "Label5", QStringLiteral("C.a.p."), c.Text5);
    riga(3, 0, "Label6", QStringLiteral("P.Iva/Codice fiscale"), c.Text6, 5);
    riga(4, 0, "Label7", QStringLiteral("Telefono"), c.text7);
    riga(4, 2, "Label8", QStringLiteral("Fax"), c.Text8, 3);
    riga(5, 0, "Label9", QStringLiteral("Email"), c.text9, 5);
    riga(6, 0, "Label10", QStringLiteral("Saldo gestione precedente"), c.text10);
    // Row 7 is empty and takes the spare height, which keeps the fields together at the top.
    g->setRowStretch(7, 1);

    auto* note = new QWidget(c.TabPro1);
    c.RichTextBox1 = new TestoRicco(note);
    c.RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    c.RichTextBox1->setAcceptRichText(false);
    (new QVBoxLayout(note))->addWidget(c.RichTextBox1);

    auto* ra = new QWidget(c.TabPro1);
    c.Check1 = new QCheckBox(
        QStringLiteral("Nel caso di persona fisica selezionare e compilare tutti i campi richiesti"), ra);
    c.Check1->setObjectName(QStringLiteral("Check1"));
    c.Text204 = CampoTesto(ra, "Text204", 30);
    c.Text205 = CampoTesto(ra, "Text205", 30);
    c.text201 = new CampoData(QStringLiteral("text201"), ra);
    c.text202 = CampoTesto(ra, "text202", 25);
    c.text203 = CampoTesto(ra, "text203", 2);
    c.Option1 = new QRadioButton(QStringLiteral("M"), ra);
    c.Option1->setObjectName(QStringLiteral("Option1"));
    c.Option2 = new QRadioButton(QStringLiteral("F"), ra);
    c.Option2->setObjectName(QStringLiteral("Option2"));
    // Neither option may be selected: a supplier whose sex is not known.
    c.Option1->setAutoExclusive(false);
    c.Option2->setAutoExclusive(false);
    // With automatic exclusion off, these two connections keep both options from being selected
    // together. Selecting one unchecks the other, whose signal then carries false and stops at the
    // test of `si`. They act on toggled, so they also work when MostraCampiFornitore sets the
    // options. A click on the selected option clears it.
    QObject::connect(c.Option1, &QRadioButton::toggled, c.Option2, [o = c.Option2](bool si) {
        if (si) o->setChecked(false);
    });
    QObject::connect(c.Option2, &QRadioButton::toggled, c.Option1, [o = c.Option1](bool si) {
        if (si) o->setChecked(false);
    });
    auto* gr = new QGridLayout(ra);
    gr->addWidget(c.Check1, 0, 0, 1, 4);
    auto riga_ra = [&](int r, int col, const char* nome, const QString& testo, QWidget* campo) {
        gr->addWidget(EtichettaFornitori(nome, testo, ra), r, col);
        gr->addWidget(campo, r, col + 1);
    };
    riga_ra(1, 0, "Label204", QStringLiteral("Cognome"), c.Text204);
    riga_ra(2, 0, "Label205", QStringLiteral("Nome"), c.Text205);
    riga_ra(3, 0, "Label201", QStringLiteral("Data di nascita"), c.text201);
    riga_ra(4, 0, "Label202", QStringLiteral("Comune di nascita"), c.text202);
    riga_ra(4, 2, "Label203", QStringLiteral("Prov."), c.text203);
    gr->addWidget(EtichettaFornitori("Label206", QStringLiteral("Sesso"), ra), 5, 0);
    gr->addWidget(c.Option1, 5, 1);
    gr->addWidget(c.Option2, 5, 2);
    gr->setRowStretch(6, 1);

    // The first tab added has index 0, the one AzzeraCampiFornitore goes back to.
    c.TabPro1->addTab(anagrafica, QStringLiteral("Anagrafica"));
    c.TabPro1->addTab(note, QStringLiteral("Note"));
    c.TabPro1->addTab(ra, QStringLiteral("Dati per r.a."));
    return c;
}

// Starts from a default record and fills it field by field, whether or not Check1 is ticked. A new
// control needs a line here and one in MostraCampiFornitore, or its value is lost on reading or
// left over from the supplier shown before.
DatiFornitore DatiCampiFornitore(const CampiFornitore& c)
{
    DatiFornitore f;
    f.nominativo = SFin(c.Text1->text());
    f.indirizzo = SFin(c.Text2->text());
    f.citta = SFin(c.text3->text());
    f.provincia = SFin(c.Text4->text());
    f.cap = SFin(c.Text5->text());
    f.codice_fiscale = SFin(c.Text6->text());
    f.telefono = SFin(c.text7->text());
    f.email = SFin(c.text9->text());
    f.fax = SFin(c.Text8->text());
    // The notes are read with Testo_da_salvare and shown with Mostra_testo_salvato; the two belong
    // together and have to change together.
    f.note = SFin(c.RichTextBox1->Testo_da_salvare());
    f.saldo_precedente = c.text10->valore().toDouble();
    f.data_nascita = SFin(c.text201->Data());
    f.comune_nascita = SFin(c.text202->text());
    f.provincia_nascita = SFin(c.text203->text());
    f.sesso = c.Option1->isChecked() ? "M" : (c.Option2->isChecked() ? "F" : "");
    f.cognome = SFin(c.Text204->text());
    f.nome = SFin(c.Text205->text());
    f.persona_fisica = c.Check1->isChecked() ? 1.0 : 0.0;
    return f;
}

void MostraCampiFornitore(const CampiFornitore& c, const DatiFornitore& f)
{
    c.Text1->setText(QFin(f.nominativo));
    c.Text2->setText(QFin(f.indirizzo));
    c.text3->setText(QFin(f.citta));
    c.Text4->setText(QFin(f.provincia));
    c.Text5->setText(QFin(f.cap));
    c.Text6->setText(QFin(f.codice_fiscale));
    c.text7->setText(QFin(f.telefono));
    c.Text8->setText(QFin(f.fax));
    c.text9->setText(QFin(f.email));
    c.text10->impostaValore(f.saldo_precedente);
    c.RichTextBox1->Mostra_testo_salvato(QFin(f.note));
    c.text201->ImpostaTesto(QFin(f.data_nascita));
    c.text202->setText(QFin(f.comune_nascita));
    c.text203->setText(QFin(f.provincia_nascita));
    c.Text204->setText(QFin(f.cognome));
    c.Text205->setText(QFin(f.nome));
    c.Option1->setChecked(f.sesso == "M");
    c.Option2->setChecked(f.sesso == "F");
    // A value other than exactly "M" or "F", the empty one included, ends with neither option
    // selected and is read back as empty. This needs automatic exclusion off, since Qt refuses to
    // uncheck the selected button of an exclusive group.
    if (f.sesso != "M" && f.sesso != "F") {
        c.Option1->setChecked(false);
        c.Option2->setChecked(false);
    }
    // Only exactly 1.0 ticks the box; any other number shows it unticked and is read back as 0.0.
    c.Check1->setChecked(f.persona_fisica == 1.0);
}

void AzzeraCampiFornitore(const CampiFornitore& c)
{
    // Clearing goes through the same function as showing, so a field added there is emptied here
    // too.
    MostraCampiFornitore(c, DatiFornitore{});
    c.text201->clear();
    c.TabPro1->setCurrentIndex(0);
}

void AvvisoFornitori(const QString& testo)
{
    Beep();
    Messaggio(testo, 48, QString());
}

} // namespace zp
