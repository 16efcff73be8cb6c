/*
 * Edits the instalment plan of a period and checks it before it is stored. The count in Combo1
 * decides which of the twelve rows are in use, the equal-amounts box whether their percentages can
 * be typed, and the first date fills the other due dates. The plan lives in the controls: Piano
 * reads them into a DatiPianoRate, and ScriviPianoRate copies that into the period record.
 * Choosing a count empties the rows, so loading chooses the count first and fills the rows
 * afterwards. Controlla has to pass before Memorizza, which checks nothing itself.
 */
#include "condominium/PianoRate.h"

#include "platform/widgets/CampoCifre.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/records/DatiGestione.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/Numeri.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace zp {

// --- The plan as data -------------------------------------------------------

void ScriviPianoRate(const DatiPianoRate& piano, DatiGestione& gestione)
{
    gestione.numero_rate = piano.numero_rate;
    gestione.rate_manuali = piano.rate_uguali ? 0 : 1;
    for (int i = 1; i <= 12; ++i) {
        gestione.date_rate[i] = piano.date_rate[i].toStdString();
        gestione.percentuali_rate[i] = piano.rate_uguali ? 0.0 : piano.percentuali_rate[i];
    }
}

// The step times the count makes a year, as in 4 instalments of 3 months. A 0 tells
// UscitaPrimaRata to leave the rows alone, so 1, 2 or 5 instalments get no dates from the first.
int PassoRate(int numero_rate)
{
    switch (numero_rate) {
    case 12: return 1;
    case 6: return 2;
    case 4: return 3;
    case 3: return 4;
    default: return 0;
    }
}

// The day is taken afresh from the first date at each step, so a shortened day does not spread to
// later months: 31/01/2023 with 4 instalments and a step of 3 gives 30/04/2023, 31/07/2023 and
// 31/10/2023. Day, month and year are cut out by position, so the caller must have checked the
// date.
std::array<QString, 13> DateRate(const QString& prima, int numero_rate, int passo)
{
    std::array<QString, 13> date{};
    if (numero_rate < 1)
        return date;
    numero_rate = std::min(numero_rate, 12);
    const int giorno = prima.left(2).toInt();
    int mese = prima.mid(3, 2).toInt();
    int anno = prima.right(4).toInt();
    date[1] = prima;
    for (int k = 2; k <= numero_rate; ++k) {
        mese += passo;
        while (mese > 12) {
            mese -= 12;
            ++anno;
        }
        int g = giorno;
        if (g == 31 && (mese == 4 || mese == 6 || mese == 9 || mese == 11))
            g = 30;
        if (mese == 2 && g >= 29)
            g = 28;
        date[k] = QStringLiteral("%1/%2/%3")
                      .arg(g, 2, 10, QLatin1Char('0'))
                      .arg(mese, 2, 10, QLatin1Char('0'))
                      .arg(anno, 4, 10, QLatin1Char('0'));
    }
    return date;
}

bool SommaPercentualiValida(const std::array<double, 13>& percentuali, int numero_rate)
{
    double somma = 0;
    // Each partial sum is whole after the rounding, which is why the exact comparison with 100
    // works: 33, 33 and 34 run through 33, 66 and 100. A count below 1 adds nothing and gives
    // false.
    for (int i = 1; i <= std::min(numero_rate, 12); ++i)
        somma = std::nearbyint(somma + percentuali[i]);
    return somma == 100.0;
}

// --- Measures ------------------------------------------------------------------

int Twips(int twips)
{
    // A twip is 1/1440 of an inch, so 1200 twips are 80 pixels at 96 dots per inch, the figure
    // used when there is no primary screen.
    double dpi = 96.0;
    if (QScreen* schermo = QGuiApplication::primaryScreen())
        dpi = schermo->logicalDotsPerInchX();
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

// --- The controls of the plan ------------------------------------------------

PianoRate::PianoRate(const Opzioni& opzioni, QWidget* parent) : QWidget(parent), opzioni_(opzioni)
{
    setObjectName(QStringLiteral("PianoRate"));

    auto* etichettaNumero = new QLabel(QStringLiteral("Numero rate:"), this);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(!opzioni_.numero_da_lista);
    if (combo1_->isEditable()) {
        // Up to two digits, typed or pasted.
        combo1_->setLineEdit(new CampoCifre("", 2, combo1_));
        combo1_->setInsertPolicy(QComboBox::NoInsert);
    }
    combo1_->setMinimumContentsLength(3);
    etichettaNumero->setBuddy(combo1_);

    check1_ = new QCheckBox(QStringLiteral("Importi rate uguali"), this);
    check1_->setObjectName(opzioni_.nome_casella);
    check1_->setChecked(true);

    auto* etichettaPrima = new QLabel(QStringLiteral("Data 1° rata:"), this);
    text200_ = new CampoData(QStringLiteral("Text200"), this);
    text200_->MascheraEntrando(opzioni_.maschera_entrando);
    etichettaPrima->setBuddy(text200_);

    auto* testa = new QHBoxLayout;
    testa->addWidget(etichettaNumero);
    testa->addWidget(combo1_);
    testa->addSpacing(24);
    testa->addWidget(check1_);
    testa->addSpacing(24);
    testa->addWidget(etichettaPrima);
    testa->addWidget(text200_);
    testa->addStretch(1);

    // Three groups of four rows: label, date, percentage.
    auto* contenitore = new QWidget(this);
    contenitore->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* righe = new QHBoxLayout(contenitore);
    righe->setContentsMargins(0, 0, 0, 0);
    righe->setSpacing(24);
    for (int gruppo = 0; gruppo < 3; ++gruppo) {
        auto* griglia = new QGridLayout;
        griglia->setHorizontalSpacing(6);
        griglia->setVerticalSpacing(6);
        auto* intestaData = new QLabel(QStringLiteral("Data"), contenitore);
        auto* intestaPerc = new QLabel(QStringLiteral("%"), contenitore);
        intestaData->setAlignment(Qt::AlignCenter);
        intestaPerc->setAlignment(Qt::AlignCenter);
        griglia->addWidget(intestaData, 0, 1);
        griglia->addWidget(intestaPerc, 0, 2);
        for (int r = 0; r < 4; ++r) {
            const int i = gruppo * 4 + r + 1;
            label_[i] = new QLabel(contenitore);
            label_[i]->setObjectName(QStringLiteral("Label(%1)").arg(i));
            label_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label_[i]->setMinimumWidth(QFontMetrics(label_[i]->font()).horizontalAdvance(QStringLiteral("00")));
            rata_[i] = new CampoData(QStringLiteral("Rata(%1)").arg(i), contenitore);
            // A whole percentage up to 99.
            perc_[i] = new CampoNumero(QStringLiteral("Perc(%1)").arg(i), 2, 0, false, contenitore);
            perc_[i]->SoloCifre(2);
            perc_[i]->setText(QStringLiteral("0"));
            perc_[i]->setFixedWidth(QFontMetrics(perc_[i]->font()).horizontalAdvance(QStringLiteral("0000")) + 12);
            griglia->addWidget(label_[i], r + 1, 0);
            griglia->addWidget(rata_[i], r + 1, 1);
            griglia->addWidget(perc_[i], r + 1, 2);
        }
        righe->addLayout(griglia);
    }
    righe->addStretch(1);

    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(testa);
    colonna->addSpacing(12);
    colonna->addWidget(contenitore);
    colonna->addStretch(1);

    for (int i = 1; i <= 12; ++i)
        combo1_->addItem(QString::number(i));

    // Setting the index or the box from code emits neither of these two signals, so NuovoPiano,
    // CaricaPiano and ImpostaRateUguali have to call SceltaNumero or ClickUguali themselves.
    connect(combo1_, &QComboBox::activated, this, [this] { SceltaNumero(); });
    connect(check1_, &QCheckBox::clicked, this, [this] { ClickUguali(); });
    connect(text200_, &CampoData::uscito, this, [this] { UscitaPrimaRata(); });
    // Leaving the count for another control of the window with another
    // number than it had chooses it (its own line editor is still the
    // list); passing through it, or turning to the page that opens on it,
    // keeps the dates and percentages typed.
    SuUscitaCambiata(combo1_, nullptr, [this] {
        if (opzioni_.scelta_uscendo)
            SceltaNumero();
    });

    // The window may put its own function here, but not an empty one: the checks call it without
    // testing it.
    mostra_pagina = [this] { MostraPagina(); };

    // The date of the first instalment offers the text menu where the window
    // lists it; the consolidation does not.
    for (int i = 1; i <= 12; ++i) {
        AbilitaMenuTesto(rata_[i]);
        AbilitaMenuTesto(perc_[i]);
    }
}

int PianoRate::NumeroRate() const
{
    return static_cast<int>(Val(combo1_->currentText()));
}

bool PianoRate::RateUguali() const
{
    return check1_->isChecked();
}

void PianoRate::NuovoPiano()
{
    combo1_->setCurrentIndex(11);
    SceltaNumero();
    ImpostaRateUguali(true);
}

void PianoRate::CaricaPiano(const DatiGestione& gestione)
{
    const int n = gestione.numero_rate;
    // A stored number that is not in the list, such as 0 or 15, is shown as text in an editable
    // Combo1; SceltaNumero then opens no row for 0 and all twelve for 15.
    const int indice = combo1_->findText(QString::number(n));
    if (indice >= 0)
        combo1_->setCurrentIndex(indice);
    else
        combo1_->setEditText(QString::number(n));
    // Has to come before the loop because it empties every row. The box is set last: for equal
    // amounts it puts the percentages back to 0, and otherwise it enables those of rows 1 to n
    // with the values just loaded.
    SceltaNumero();
    for (int i = 1; i <= std::min(n, 12); ++i) {
        rata_[i]->ImpostaTesto(QString::fromStdString(gestione.date_rate[i]));
        perc_[i]->setText(Format(gestione.percentuali_rate[i], QStringLiteral("0")));
    }
    ImpostaRateUguali(gestione.rate_manuali == 0);
}

void PianoRate::SceltaNumero()
{
    // A count of 0 leaves all rows disabled and a number above 12 works as 12; NumeroRate itself
    // keeps the real value for ControllaNumero to refuse.
    const int n = std::clamp(NumeroRate(), 0, 12);
    for (int i = 1; i <= 12; ++i) {
        label_[i]->clear();
        rata_[i]->setEnabled(false);
        perc_[i]->setEnabled(false);
        rata_[i]->clear();
        perc_[i]->setText(QStringLiteral("0"));
    }
    for (int i = 1; i <= n; ++i) {
        label_[i]->setText(QString::number(i));
        rata_[i]->setEnabled(true);
    }
    if (check1_->isChecked()) {
        for (int i = 1; i <= 12; ++i) {
            perc_[i]->setEnabled(false);
            perc_[i]->setText(QStringLiteral("0"));
        }
    } else {
        for (int i = 1; i <= n; ++i)
            perc_[i]->setEnabled(true);
    }
}

void PianoRate::ImpostaRateUguali(bool uguali)
{
    check1_->setChecked(uguali);
    ClickUguali();
}

void PianoRate::ClickUguali()
{
    // Ticking the box wipes the percentages for good: unticking it later enables fields that hold
    // 0. Rows above n are not touched then, since SceltaNumero has already disabled them.
    if (check1_->isChecked()) {
        for (int i = 1; i <= 12; ++i) {
            perc_[i]->setEnabled(false);
            perc_[i]->setText(QStringLiteral("0"));
        }
        return;
    }
    const int n = std::clamp(NumeroRate(), 0, 12);
    for (int i = 1; i <= n; ++i)
        perc_[i]->setEnabled(true);
}

void PianoRate::SvuotaRighe()
{
    for (int i = 1; i <= 12; ++i) {
        rata_[i]->clear();
        perc_[i]->setText(QStringLiteral("0"));
    }
}

void PianoRate::UscitaPrimaRata()
{
    const QString testo = text200_->Testo();
    if (DataNonInserita(testo))
        return;
    // Comes before the check of the date, so where this option is on even a wrong date leaves the
    // rows empty.
    if (opzioni_.svuota_prima)
        SvuotaRighe();
    QString copia = testo;
    if (!Controllo_data(copia)) {
        mostra_pagina();
        text200_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int n = NumeroRate();
    if (n < 1 || n > 12)
        return;
    // With 5 instalments the monthly option fills five consecutive months, while PassoRate gives 0
    // and the method ends without filling anything.
    const int passo = opzioni_.passo_mensile ? 1 : PassoRate(n);
    if (passo == 0)
        return;
    const auto date = DateRate(testo, n, passo);
    for (int i = 1; i <= n; ++i)
        rata_[i]->ImpostaTesto(date[i]);
}

bool PianoRate::ControllaNumero()
{
    const int n = NumeroRate();
    if (n >= 1 && n <= 12)
        return true;
    // Without a number from 1 to 12 the budget could not be split into
    // instalments.
    Beep();
    Messaggio(QStringLiteral("Il numero delle rate deve essere compreso tra 1 e 12"), 48, QString());
    // The page comes forward first, so that the focus goes to a field the user can see.
    mostra_pagina();
    combo1_->setFocus(Qt::OtherFocusReason);
    return false;
}

bool PianoRate::Controlla()
{
    if (!ControllaNumero())
        return false;
    const int n = NumeroRate();
    for (int i = 1; i <= n; ++i) {
        QString data = rata_[i]->Testo();
        if (!Controllo_data(data)) {
            mostra_pagina();
            rata_[i]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // With equal amounts the percentages are all 0 and their sum would fail, so it is tested only
    // when the user types them.
    if (!check1_->isChecked()) {
        const DatiPianoRate piano = Piano();
        if (!SommaPercentualiValida(piano.percentuali_rate, n)) {
            Messaggio(QStringLiteral("La somma delle percentuali delle rate dei preventivi inserite manualmente "
                                     "non è uguale a 100%"),
                      48, QString());
            return false;
        }
    }
    return true;
}

DatiPianoRate PianoRate::Piano() const
{
    DatiPianoRate piano;
    // Held only between 0 and 99, which fits the 16-bit field; a typed 40 comes through as 40 and
    // is refused by ControllaNumero, not here.
    piano.numero_rate = static_cast<int16_t>(std::clamp(NumeroRate(), 0, 99));
    piano.rate_uguali = check1_->isChecked();
    for (int i = 1; i <= 12; ++i) {
        piano.date_rate[i] = rata_[i]->Data();
        piano.percentuali_rate[i] = Val(perc_[i]->text());
    }
    return piano;
}

void PianoRate::Memorizza(DatiGestione& gestione) const
{
    ScriviPianoRate(Piano(), gestione);
}

void PianoRate::MostraPagina()
{
    // The page is the widget of the tab control that holds the plan.
    QWidget* pagina = this;
    // Climbs the parents with pagina one step behind w. A QTabWidget keeps its pages in a
    // QStackedWidget of its own, so when w is that stack, pagina is its direct child and therefore
    // the page to show. The climb ends at the nearest tab control; without one nothing happens.
    for (QWidget* w = parentWidget(); w; pagina = w, w = w->parentWidget()) {
        if (auto* pile = qobject_cast<QStackedWidget*>(w)) {
            if (auto* tab = qobject_cast<QTabWidget*>(pile->parentWidget())) {
                tab->setCurrentWidget(pagina);
                return;
            }
        }
    }
}



bool ControllaDatiGestione(QTabWidget* schede, QWidget* pagina, bool pagina_descrizione, QLineEdit* descrizione,
                           CampoData* inizio, CampoData* fine, PianoRate* piano)
{
    if (descrizione->text().trimmed().isEmpty()) {
        Messaggio(QStringLiteral("Non è stata inserita la descrizione della gestione "), 48, QString());
        if (pagina_descrizione) schede->setCurrentWidget(pagina);
        descrizione->setFocus(Qt::OtherFocusReason);
        return false;
    }
    for (CampoData* campo : {inizio, fine}) {
        QString data = campo->Testo();
        if (!Controllo_data(data)) {
            schede->setCurrentWidget(pagina);
            campo->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // Compared only now that both dates have passed their own check. Equal dates are refused too:
    // a period from 01/01/2024 has to end on 02/01/2024 or later. This failure shows the message
    // alone and leaves page and focus where they are.
    if (Data_aaaammgg(fine->Testo()) <= Data_aaaammgg(inizio->Testo())) {
        Messaggio(QStringLiteral("La data di fine gestione è minore della data di inizio gestione "), 48, QString());
        return false;
    }
    return piano->Controlla();
}

} // namespace zp
