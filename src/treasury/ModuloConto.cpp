/*
 * Builds the two-page form of a bank account and moves data between its fields and a
 * DatiContoCorrente record. Crea makes the widgets and returns a struct of pointers to them;
 * Mostra fills the fields from a record, Dati reads them into a new one and Svuota clears them.
 * The struct owns nothing: the widgets belong to the window through their Qt parents, so copies of
 * it refer to the same fields and are valid only while that window lives. A new field has to be
 * added in all four places.
 */
#include "treasury/ModuloConto.h"

#include <QGridLayout>
#include <QLabel>

namespace zp {

namespace {

QLineEdit* ModTesto(const char* nome, int lunghezza, QWidget* parent)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(nome));
    // The limit counts characters and holds for typing, pasting and setText alike; a longer text
    // is cut.
    t->setMaxLength(lunghezza);
    return t;
}

QLabel* ModDidascalia(const QString& testo, QWidget* parent)
{
    return new QLabel(testo, parent);
}

} // namespace

ModuloConto ModuloConto::Crea(QWidget* finestra)
{
    ModuloConto m;
    m.TabPro1 = new QTabWidget(finestra);
    m.TabPro1->setObjectName(QStringLiteral("TabPro1"));
    // The page is made without a parent; addTab hands it over to the tab control, as it does later
    // for RichTextBox1.
    auto* dati = new QWidget;
    auto* g = new QGridLayout(dati);
    g->setVerticalSpacing(2);
    m.Text1 = ModTesto("Text1", 30, dati);
    m.Text2 = ModTesto("Text2", 30, dati);
    m.text3 = ModTesto("text3", 30, dati);
    m.Text4 = ModTesto("Text4", 30, dati);
    m.Text5 = new CampoCifre("Text5", 5, dati);
    m.Text6 = new CampoCifre("Text6", 5, dati);
    m.text7 = ModTesto("text7", 15, dati);
    m.Text8 = ModTesto("Text8", 13, dati);
    m.text9 = ModTesto("text9", 15, dati);
    m.text10 = new CampoImporto("text10", -999999999.0, 9999999999.0, dati);
    // The next free row, moved on by each r++. The four full-width fields take rows 0 to 7, a
    // caption and a field each; in the paired rows only the right-hand widget advances it, so both
    // land on the same row.
    int r = 0;
    auto intera = [&](const QString& didascalia, QWidget* campo) {
        g->addWidget(ModDidascalia(didascalia, dati), r++, 0, 1, 2);
        g->addWidget(campo, r++, 0, 1, 2);
    };
    intera(QStringLiteral("Descrizione"), m.Text1);
    intera(QStringLiteral("Indirizzo"), m.Text2);
    intera(QStringLiteral("Città"), m.text3);
    intera(QStringLiteral("Numero conto corrente"), m.Text4);
    g->addWidget(ModDidascalia(QStringLiteral("Abi"), dati), r, 0);
    g->addWidget(ModDidascalia(QStringLiteral("Cab"), dati), r++, 1);
    g->addWidget(m.Text5, r, 0);
    g->addWidget(m.Text6, r++, 1);
    g->addWidget(ModDidascalia(QStringLiteral("Telefono"), dati), r, 0);
    g->addWidget(ModDidascalia(QStringLiteral("Fax"), dati), r++, 1);
    g->addWidget(m.text7, r, 0);
    g->addWidget(m.Text8, r++, 1);
    g->addWidget(m.text9, r++, 0);
    g->addWidget(ModDidascalia(QStringLiteral("Saldo gestione precedente"), dati), r++, 0, 1, 2);
    g->addWidget(m.text10, r++, 0);
    // By now r is 15, an empty row below text10 in row 14. It takes all the spare height, which
    // keeps the fields together at the top.
    g->setRowStretch(r, 1);
    m.TabPro1->addTab(dati, QStringLiteral("Dati"));

    m.RichTextBox1 = new TestoRicco;
    m.RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    m.RichTextBox1->setAcceptRichText(false);
    m.TabPro1->addTab(m.RichTextBox1, QStringLiteral("Note"));

    // Each call puts the second field right after the first, so the chain has to run from the
    // first field to the last.
    QWidget::setTabOrder(m.Text1, m.Text2);
    QWidget::setTabOrder(m.Text2, m.text3);
    QWidget::setTabOrder(m.text3, m.Text4);
    QWidget::setTabOrder(m.Text4, m.Text5);
    QWidget::setTabOrder(m.Text5, m.Text6);
    QWidget::setTabOrder(m.Text6, m.text7);
    QWidget::setTabOrder(m.text7, m.Text8);
    QWidget::setTabOrder(m.Text8, m.text9);
    QWidget::setTabOrder(m.text9, m.text10);
    return m;
}

DatiContoCorrente ModuloConto::Dati() const
{
    DatiContoCorrente c;
    // Only the description is trimmed, so one made of blanks becomes empty; the other texts are
    // kept as typed. The strings are UTF-8, where an accented letter takes more than one byte:
    // "Città" has 5 characters and 6 bytes.
    c.descrizione = Text1->text().trimmed().toStdString();
    c.indirizzo = Text2->text().toStdString();
    c.citta = text3->text().toStdString();
    c.numero_conto = Text4->text().toStdString();
    c.abi = Text5->text().toStdString();
    c.cab = Text6->text().toStdString();
    c.telefono = text7->text().toStdString();
    c.contatto = text9->text().toStdString();
    c.fax = Text8->text().toStdString();
    c.note = RichTextBox1->Testo_da_salvare().toStdString();
    c.saldo_precedente = text10->valore().toDouble();
    return c;
}

void ModuloConto::Mostra(const DatiContoCorrente& c)
{
    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    Text1->setText(q(c.descrizione));
    Text2->setText(q(c.indirizzo));
    text3->setText(q(c.citta));
    Text4->setText(q(c.numero_conto));
    Text5->setText(q(c.abi));
    Text6->setText(q(c.cab));
    text7->setText(q(c.telefono));
    text9->setText(q(c.contatto));
    Text8->setText(q(c.fax));
    // The notes go through Mostra_testo_salvato here and Testo_da_salvare in Dati; the two calls
    // belong together and have to change together.
    RichTextBox1->Mostra_testo_salvato(q(c.note));
    text10->impostaValore(c.saldo_precedente);
}

void ModuloConto::Svuota()
{
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QLineEdit* t : {Text1, Text2, text3, Text4, static_cast<QLineEdit*>(Text5), static_cast<QLineEdit*>(Text6),
                         text7, Text8, text9})
        t->clear();
    RichTextBox1->clear();
    text10->impostaValore(0);
    TabPro1->setCurrentIndex(0);
}

} // namespace zp
