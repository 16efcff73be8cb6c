/*
 * Lets the user pick one kind of instalment, all of them or one due date, and turns the choice
 * into a bank file and, when asked, a printed list. command1_Click checks the fields, Scelta turns
 * them into criteria, and the instalments found go into lista_ and pagate_. Scrivi_file_mav reads
 * both, so they must be set before it runs; it compiles file_ and writes it out. lista_ and file_
 * then feed the printed list and stay readable until the next emission replaces them.
 */
#include "slips/MAV.h"

#include "platform/Controlli.h"
#include "platform/widgets/CampoData.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiStraordinario.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zp {

namespace {

// The bank fields, in the fixed-pitch font.
QLineEdit* CampoTestoMav(const char* nome, int lunghezza, QWidget* padre)
{
    QLineEdit* t = NuovoCampoTesto(nome, lunghezza, padre);
    t->setFont(QFont(QStringLiteral("Courier New")));
    return t;
}

// A framed group: the main option, then its own two options with the date
// field (and, for the extraordinary budget, the list before them).
QGroupBox* GruppoMav(const QString& titolo, QRadioButton* principale, QWidget* lista, QRadioButton* tutte,
                  QRadioButton* solo, QWidget* data, QWidget* padre)
{
    auto* g = new QGroupBox(titolo, padre);
    auto* l = new QGridLayout(g);
    l->addWidget(principale, 0, 0);
    int riga = 0;
    // With a list, the list takes row 0 beside the main option and the two options move to rows 1
    // and 2. Without it riga stays 0 and they take rows 0 and 1. The date field stands beside the
    // second option either way.
    if (lista) l->addWidget(lista, riga++, 1, 1, 2);
    l->addWidget(tutte, riga, 1);
    l->addWidget(solo, riga + 1, 1);
    l->addWidget(data, riga + 1, 2);
    // Each group's two options exclude each other only.
    auto* gruppo = new QButtonGroup(g);
    gruppo->addButton(tutte);
    gruppo->addButton(solo);
    return g;
}

} // namespace

MAV::MAV()
    : FinestraBilancio("MAV", QStringLiteral("Emissione MAV"))
{
    option1 = NuovaOpzione("option1", QString(), this);
    Option5 = NuovaOpzione("Option5", QStringLiteral("Tutte le rate"), this);
    Option6 = NuovaOpzione("Option6", QStringLiteral("Solo la rata del:"), this);
    text1 = CampoDataMav("text1");
    option2 = NuovaOpzione("option2", QString(), this);
    combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("combo1"));
    combo1->setFont(QFont(QStringLiteral("Courier New")));
    option7 = NuovaOpzione("option7", QStringLiteral("Tutte le rate"), this);
    option8 = NuovaOpzione("option8", QStringLiteral("Solo la rata del:"), this);
    text2 = CampoDataMav("text2");
    option4 = NuovaOpzione("option4", QString(), this);
    option9 = NuovaOpzione("option9", QStringLiteral("Tutte le rate"), this);
    option10 = NuovaOpzione("option10", QStringLiteral("Solo la rata del:"), this);
    text5 = CampoDataMav("text5");
    text4 = CampoTestoMav("text4", 5, this);
    text55 = CampoTestoMav("text55", 5, this);
    text6 = CampoTestoMav("text6", 5, this);
    text7 = CampoTestoMav("text7", 20, this);
    text100 = CampoTestoMav("text100", 60, this);
    Check1 = new QCheckBox(QStringLiteral("Stampa distinta"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    command1 = Pulsante("command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");

    // The main options sit in three different frames, where Qt's own exclusion among sibling radio
    // buttons does not reach. This group makes them exclude each other across the frames and keeps
    // them apart from the two options inside their own frame.
    auto* principale = new QButtonGroup(this);
    for (QRadioButton* o : {option1, option2, option4}) {
        principale->addButton(o);
        connect(o, &QRadioButton::clicked, this, [this] { Abilita(); });
    }

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(GruppoMav(QStringLiteral("Bilancio preventivo"), option1, nullptr, Option5, Option6, text1, this),
                       0, 0, 1, 2);
    griglia->addWidget(GruppoMav(QStringLiteral("Bilancio straordinario"), option2, combo1, option7, option8, text2, this),
                       1, 0, 1, 2);
    griglia->addWidget(
        GruppoMav(QStringLiteral("Saldo precedente gestione"), option4, nullptr, option9, option10, text5, this), 2, 0, 1,
        2);
    auto* banca = new QGroupBox(this);
    auto* lb = new QGridLayout(banca);
    const std::pair<const char*, QLineEdit*> campi[] = {{"Codice SIA:", text4},
                                                        {"Codice ABI:", text55},
                                                        {"Codice CAB:", text6},
                                                        {"Nome supporto:", text7},
                                                        {"Unità e nome file:", text100}};
    int riga = 0;
    for (const auto& [etichetta, campo] : campi) {
        lb->addWidget(new QLabel(QString::fromUtf8(etichetta), banca), riga, 0);
        lb->addWidget(campo, riga++, 1);
    }
    griglia->addWidget(banca, 3, 0, 1, 2);
    griglia->addWidget(Check1, 4, 0, 1, 2);
    griglia->addLayout(RigaPulsanti({command1, Command2}), 5, 0, 1, 2);
    connect(command1, &QPushButton::clicked, this, [this] { command1_Click(); });

    // Each group starts on its single due date, so a date is required unless the user picks all
    // the instalments. setChecked does not emit clicked, which is why Abilita is called by hand
    // further down.
    option1->setChecked(true);
    Option6->setChecked(true);
    option8->setChecked(true);
    option10->setChecked(true);

    Apri_bs();
    Inizio(arch_bs, 1);
    DatiStraordinario b;
    QString chiave;
    while (LeggiSuccessivo(arch_bs, 1, b, &chiave) == 0) combo1->addItem(chiave);
    // The loop ends on a nonzero read, so the shared state is put back to 0: the end of the list
    // must not be taken for an error later.
    stato_archivi = 0;
    Chiudi_bs();
    // Qt selects the first item added to an empty list by itself. Choosing none makes the user
    // pick a budget, and command1_Click refuses the extraordinary budget without one.
    combo1->setCurrentIndex(-1);

    Abilita();
    AbilitaMenuTestoCampi(this, {"text1", "text2", "text5", "text4", "text55", "text6", "text7", "text100"});
}

CampoData* MAV::CampoDataMav(const char* nome)
{
    auto* campo = new CampoData(QLatin1String(nome), this);
    campo->setFont(QFont(QStringLiteral("Courier New")));
    campo->MascheraEntrando(true);
    connect(campo, &CampoData::uscito, this, [campo] {
        QString testo = campo->Testo();
        // A field left with no date typed is emptied and let go without a check, so the user can
        // move on; command1_Click asks for the date when it is needed.
        if (DataNonInserita(testo)) {
            campo->ImpostaTesto(QString());
            return;
        }
        if (!Controllo_data(testo)) campo->setFocus();
    });
    return campo;
}

// The main options are not touched, since they are the way to change group. Fields disabled here
// keep their contents, which Scelta and DataRichiesta ignore.
void MAV::Abilita()
{
    const bool preventivo = option1->isChecked();
    const bool straordinario = option2->isChecked();
    const bool saldo = option4->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Option5, Option6, text1}) w->setEnabled(preventivo);
    for (QWidget* w : std::initializer_list<QWidget*>{combo1, option7, option8, text2}) w->setEnabled(straordinario);
    for (QWidget* w : std::initializer_list<QWidget*>{option9, option10, text5}) w->setEnabled(saldo);
}

// The main option is tested together with the inner one because each group keeps its own inner
// choice: with option2 and option7 checked, Option6 may still be checked, yet the result is null
// and text1 is not used. Null means all the instalments, so there is no date to check.
CampoData* MAV::DataRichiesta() const
{
    if (option1->isChecked() && Option6->isChecked()) return text1;
    if (option2->isChecked() && option8->isChecked()) return text2;
    if (option4->isChecked() && option10->isChecked()) return text5;
    return nullptr;
}

CriteriSelezione MAV::Scelta() const
{
    CriteriSelezione s;
    if (option2->isChecked()) {
        s.tipo = TipoSelezione::Straordinario;
        s.tutte = option7->isChecked();
        s.straordinario = combo1->currentText();
    } else if (option4->isChecked()) {
        s.tipo = TipoSelezione::SaldoPrecedente;
        s.tutte = option9->isChecked();
    } else {
        s.tipo = TipoSelezione::Preventivo;
        s.tutte = Option5->isChecked();
    }
    // Without a single due date, data stays as constructed and tutte is what tells the two cases
    // apart.
    if (CampoData* d = DataRichiesta()) s.data = d->Testo();
    return s;
}

void MAV::command1_Click()
{
    CampoData* data = DataRichiesta();
    if (data && DataNonInserita(data->Testo())) {
        Errore(QStringLiteral("Non è stata inserita la data"));
        return;
    }
    if (option2->isChecked() && combo1->currentText().isEmpty()) {
        Errore(QStringLiteral("Non è stato inserito il bilancio straordinario"));
        return;
    }
    if (text100->text().isEmpty()) {
        Errore(QStringLiteral("Non è stato inserito il nome del file"), text100);
        return;
    }
    if (data) {
        // A date left wrong in its field selects nothing: it is refused.
        QString testo = data->Testo();
        if (!Controllo_data(testo)) {
            data->setFocus();
            return;
        }
    }

    // Qt keeps override cursors on a stack, so each way out from here needs one restore for this
    // call.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RateMavPagate pagate;
    std::optional<std::vector<RataMav>> rate = RateMavOrdinate(Scelta(), &pagate);
    if (!rate) {
        QApplication::restoreOverrideCursor();
        // The results of an earlier emission are emptied, so Lista and File do not show them after
        // a refusal.
        lista_.clear();
        file_ = ContenutoFileMav{};
        Errore(QStringLiteral("Sono state trovate più di %1 rate: un file MAV ne può contenere al massimo %1. "
                              "Il file non viene generato.")
                   .arg(kMassimoRateMav));
        return;
    }
    lista_ = std::move(*rate);
    pagate_ = pagate;
    Scrivi_file_mav();
    if (Check1->isChecked())
        Stampa_distinta_mav(RigheDistintaMav(QString::fromStdString(rec_condo.descrizione), data_oggi, lista_, file_,
                                             gestione_euro == 1, righe_pagina));
    QApplication::restoreOverrideCursor();
    Command2->setFocus();
}

void MAV::Scrivi_file_mav()
{
    const bool euro = gestione_euro == 1;
    const BancaMav banca{text4->text(), text55->text(), text6->text(), text7->text()};
    // file_ is set before the writing, so File gives the compiled contents even when the write
    // below fails.
    file_ = CompilaFileMav(banca, euro, rec_condo, lista_, DataCreazioneMav(data_oggi));
    QString errore;
    if (!ScriviFileMav(text100->text(), file_.dati, &errore)) {
        // The earlier file of that name, if any, is left as it was.
        QApplication::restoreOverrideCursor();
        Beep();
        Messaggio(errore, 48, QStringLiteral("Errore"));
        // The wait cursor is put back because command1_Click restores it once more at its end;
        // without this the calls would not pair.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    const QString escluse = MessaggioRateEscluse(lista_, file_, euro, pagate_);
    if (!escluse.isEmpty()) {
        QApplication::restoreOverrideCursor();
        Beep();
        Messaggio(escluse, 48, QStringLiteral("Attenzione"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

} // namespace zp
