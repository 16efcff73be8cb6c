/*
 * Builds the payment situation per person, shows it in a window, prints it and copies it to the
 * spreadsheet. The ledger is read in one pass into amounts keyed by person code; a plain function
 * matches them with the list of persons and turns them into formatted rows and totals. The window
 * keeps that result in situazione_, which the list, the print and the spreadsheet all draw from,
 * so the outputs repeat what was last calculated and never read the ledger themselves. A change of
 * date or option has to go through the calculation before the outputs reflect it.
 */
#include "dues/SITSCAD2.h"

#include "dues/ComuniIncassi.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "suppliers/SituazioniFornitori.h"
#include "treasury/StampaTesoreria.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>

namespace zp {

namespace {

const QColor kRosso(255, 0, 0);

} // namespace

// Rows follow the order of persone, which the caller must supply already sorted. Amounts in dovuto
// whose code is not in persone enter neither the rows nor the totals, and a person listed twice
// would be counted twice.
SituazionePagamentiCondomini CalcolaSituazioneCondomini(const std::vector<std::pair<QString, QString>>& persone,
                                               const std::map<std::string, DovutoPersona>& dovuto)
{
    SituazionePagamentiCondomini s;
    Currency da_pagare, pagato;
    for (const auto& [nome, codice] : persone) {
        const auto it = dovuto.find(codice.toStdString());
        if (it == dovuto.end()) continue;
        const DovutoPersona& d = it->second;
        da_pagare += d.da_pagare;
        pagato += d.pagato;
        // Both amounts must be zero for the row to be dropped: someone charged 100.00 who has paid
        // 100.00 still gets a row, with a zero balance.
        if (d.da_pagare.isZero() && d.pagato.isZero()) continue;
        s.righe.push_back({nome, codice, ImportoSituazione(d.da_pagare), ImportoSituazione(d.pagato),
                           ImportoSituazione(d.Saldo()), d.Saldo() > Currency()});
    }
    // The totals are summed as Currency and formatted only here, so no arithmetic is done on
    // formatted text. With 300.00 due and 350.00 paid the total balance is -50.00 and
    // totale_in_debito stays false; a balance of exactly zero is not a debt either.
    s.totale_da_pagare = ImportoSituazione(da_pagare);
    s.totale_pagato = ImportoSituazione(pagato);
    s.totale_saldo = ImportoSituazione(da_pagare - pagato);
    s.totale_in_debito = da_pagare - pagato > Currency();
    return s;
}

QString RigaStampaSituazione(const QString& nome, const QString& da_pagare, const QString& pagato,
                             const QString& saldo)
{
    // A longer name is cut at 31 characters so that the amounts start in the same place on every
    // line. Amounts that fit their 12 characters end at columns 43, 55 and 67; a wider one pushes
    // the rest of its line to the right.
    return nome.left(31).leftJustified(31) + ColonnaCifra(da_pagare, 12) + ColonnaCifra(pagato, 12) +
           ColonnaCifra(saldo, 12);
}

QString IntestazioneStampaSituazione()
{
    // The spacing is fixed by hand so that the three amount titles end at columns 43, 55 and 67,
    // like the amounts below them. Changing a width in RigaStampaSituazione means changing this
    // text too.
    return QStringLiteral("Nominativo                        Da pagare      Pagato       Saldo");
}

Documento DocumentoSituazioneCondomini(const SituazionePagamentiCondomini& s)
{
    Documento d;
    // The false marks an ordinary line of text rather than a page break; no page break is
    // requested for the rows, however many there are.
    auto riga = [&d](const QString& testo) { d.push_back({false, testo}); };
    IntestazioneStampaCondominio(d);
    riga(QString());
    riga(QString(20, QLatin1Char(' ')) + QStringLiteral("    SITUAZIONE PAGAMENTI"));
    riga(QString());
    riga(IntestazioneStampaSituazione());
    for (const RigaSituazioneCondomini& r : s.righe) riga(RigaStampaSituazione(r.nominativo, r.da_pagare, r.pagato, r.saldo));
    riga(QString());
    riga(RigaStampaSituazione(QStringLiteral("Totali:"), s.totale_da_pagare, s.totale_pagato, s.totale_saldo));
    return d;
}

SITSCAD2::SITSCAD2() : FinestraTesoreria("SITSCAD2", QStringLiteral("Situazione pagamenti"))
{
    auto didascalia = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto totale = [&](const char* nome) {
        QLabel* l = didascalia(nome, QString());
        // The fixed font matches the one used to measure the minimum width, which leaves room for
        // nine integer digits with separators and two decimals.
        l->setFont(CarattereFisso());
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(QFontMetrics(CarattereFisso()).horizontalAdvance(QStringLiteral("999.999.999,99")) + 10);
        return l;
    };
    Option2 = new QRadioButton(QStringLiteral("Fino alla data"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option1 = new QRadioButton(QStringLiteral("Tutti"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option2);
    gruppo->addButton(Option1);
    Text2 = NuovoCampoData("Text2", this);
    Text2->MascheraEntrando(false);
    XPLV1 = new QTreeWidget(this);
    XPLV1->setObjectName(QStringLiteral("XPLV1"));
    XPLV1->setFont(CarattereFisso());
    XPLV1->setRootIsDecorated(false);
    XPLV1->setColumnCount(5);
    XPLV1->setHeaderLabels({QStringLiteral("Nominativo"), QStringLiteral("Da pagare"), QStringLiteral("Pagato"),
                            QStringLiteral("Saldo"), QString()});
    const int cifra = QFontMetrics(CarattereFisso()).horizontalAdvance(QLatin1Char('0'));
    XPLV1->setColumnWidth(0, cifra * 32);
    for (int c = 1; c <= 3; ++c) XPLV1->setColumnWidth(c, cifra * 14);
    XPLV1->setColumnWidth(4, cifra * 2);
    XPLV1->setMinimumSize(cifra * 80, 300);
    Label20 = totale("Label20");
    Label21 = totale("Label21");
    Label22 = totale("Label22");
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = NuovoPulsante("Command1", QStringLiteral("Carica nel foglio"), this);
    Command2 = NuovoPulsante("Command2", QStringLiteral("&Stampa"), this);
    Command3 = PulsanteAnnulla("Command3");
    // Never shown: it only holds the names, at the same indexes as the codes in Combo100. The
    // calculation pairs the two lists by index, so they must be filled together and neither sorted
    // on its own.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    Combo100 = NuovaListaCodici(this);

    auto* g = new QGridLayout(this);
    g->addWidget(Option2, 0, 0);
    g->addWidget(Text2, 0, 1);
    g->addWidget(Option1, 1, 0);
    g->addWidget(XPLV1, 2, 0, 1, 5);
    g->addWidget(didascalia("Label2", QStringLiteral("Da pagare")), 3, 2);
    g->addWidget(didascalia("Label3", QStringLiteral("Pagato")), 3, 3);
    g->addWidget(didascalia("Label4", QStringLiteral("Saldo")), 3, 4);
    g->addWidget(didascalia("Label1", QStringLiteral("Totali:")), 4, 1, Qt::AlignRight);
    g->addWidget(Label20, 4, 2);
    g->addWidget(Label21, 4, 3);
    g->addWidget(Label22, 4, 4);
    g->addWidget(Check1, 5, 0);
    g->addLayout(RigaPulsanti({Command1, Command2, Command3}), 6, 0, 1, 5);

    // The clicked signal comes from the user's action and not from setChecked, so selecting the
    // default option below does not start a calculation before the date and the persons are in
    // place.
    connect(Option1, &QRadioButton::clicked, this, &SITSCAD2::Calcola_situazione_pagamenti);
    connect(Option2, &QRadioButton::clicked, this, &SITSCAD2::Calcola_situazione_pagamenti);
    connect(Text2, &CampoData::uscito, this, &SITSCAD2::Text2_LostFocus);
    connect(Command1, &QPushButton::clicked, this, &SITSCAD2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SITSCAD2::Command2_Click);

    Option2->setChecked(true);
    Text2->ImpostaTesto(data_oggi);
    RiempiListaNominativi(Combo1, Combo100);
    AbilitaMenuTestoCampi(this, {"Text2"});
    // Must come last: it reads the option, the date and the two lists prepared just above.
    Calcola_situazione_pagamenti();
}

void SITSCAD2::Calcola_situazione_pagamenti()
{
    // Qt keeps override cursors on a stack, so each one set needs its own restore; a return added
    // in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty limit stands for the whole ledger, in which case the date field is ignored.
    const QString fino_a = Option1->isChecked() ? QString() : Data_aaaammgg(Text2->Testo());
    // One reading of the ledger gives every person's amounts.
    std::map<std::string, DovutoPersona> dovuto;
    Apri_sd();
    // If the archive does not open, the map stays empty, and the window shows no rows and zero
    // totals.
    if (stato_archivi == 0) dovuto = DovutoPersone(arch_sd, fino_a);
    Chiudi_sd();
    std::vector<std::pair<QString, QString>> persone;
    for (int i = 0; i < Combo100->count(); ++i) persone.push_back({Combo1->itemText(i), Combo100->itemText(i)});
    situazione_ = CalcolaSituazioneCondomini(persone, dovuto);

    XPLV1->setUpdatesEnabled(false);
    XPLV1->clear();
    for (const RigaSituazioneCondomini& r : situazione_.righe) {
        // Passing the tree as parent appends the item and gives the tree its ownership; the next
        // clear() deletes it.
        auto* voce = new QTreeWidgetItem(XPLV1, {r.nominativo, r.da_pagare, r.pagato, r.saldo, QString()});
        voce->setData(0, Qt::UserRole, r.codice);
        for (int c = 1; c <= 3; ++c) voce->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (r.in_debito) voce->setForeground(3, kRosso);
    }
    XPLV1->setUpdatesEnabled(true);
    Label20->setText(situazione_.totale_da_pagare);
    Label21->setText(situazione_.totale_pagato);
    Label22->setText(situazione_.totale_saldo);
    QPalette colori = Label22->palette();
    // Black is set explicitly because the label keeps its palette between calculations: without
    // it, a red total would stay red once the debt is gone.
    colori.setColor(QPalette::WindowText, situazione_.totale_in_debito ? kRosso : QColor(Qt::black));
    Label22->setPalette(colori);
    QApplication::restoreOverrideCursor();
}

void SITSCAD2::Text2_LostFocus()
{
    QString testo = Text2->Testo();
    // A blank field or an untouched mask becomes today's date before the check, so leaving the
    // field empty is not treated as an error.
    if (testo.isEmpty() || testo == QStringLiteral("__/__/____")) {
        testo = data_oggi;
        Text2->ImpostaTesto(testo);
    }
    if (!Controllo_data(testo)) {
        // A rejected date returns the focus to the field and skips the calculation, so the list,
        // and whatever is printed from it, keeps the previous result.
        Text2->setFocus();
        return;
    }
    Calcola_situazione_pagamenti();
}

void SITSCAD2::Command2_Click()
{
    StampaDocumentoTesoreria(DocumentoSituazioneCondomini(situazione_), Check1->isChecked());
}

void SITSCAD2::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoglioModello& foglio = Inizia_foglio();
    const QStringList intestazioni = {QStringLiteral("Nominativo"), QStringLiteral("Da pagare"), QStringLiteral("Pagato"),
                                      QStringLiteral("Saldo"), QString()};
    for (int c = 0; c < intestazioni.size(); ++c) foglio.ImpostaTesto(1, c + 1, intestazioni[c]);
    // Row 1 holds the headings, so the counter is advanced before each write and the first person
    // lands on row 2.
    int riga = 1;
    for (const RigaSituazioneCondomini& r : situazione_.righe) {
        ++riga;
        foglio.ImpostaTesto(riga, 1, r.nominativo);
        foglio.ImpostaTesto(riga, 2, r.da_pagare);
        foglio.ImpostaTesto(riga, 3, r.pagato);
        foglio.ImpostaTesto(riga, 4, r.saldo);
        foglio.ImpostaTesto(riga, 5, QString());
    }
    const int n = int(situazione_.righe.size());
    // The persons fill rows 2 to n + 1 and row n + 2 is left as a gap: with 3 persons they take
    // rows 2 to 4 and the totals go on row 6.
    foglio.ImpostaTesto(n + 3, 1, QStringLiteral("Totali"));
    foglio.ImpostaTesto(n + 3, 2, situazione_.totale_da_pagare);
    foglio.ImpostaTesto(n + 3, 3, situazione_.totale_pagato);
    foglio.ImpostaTesto(n + 3, 4, situazione_.totale_saldo);
    // The range covers the three amount columns from the heading down to the totals row.
    foglio.Seleziona(1, 2, n + 3, 4);
    foglio.ImpostaAllineamento(4, false, 2, 0);
    foglio.LarghezzaAutomatica(1, 1, n + 1, 13, false);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
