/*
 * Shows one unit on a card of four tabs: its persons, the owner's ledger, the tenant's ledger and
 * the co-owners. Free functions read the archives without touching a widget: they list the units
 * with their keys, read a unit with its persons, and split its rows of sd into two ledgers. Combo1
 * holds the lines and the hidden Combo100 the keys at the same positions. Choosing a line stores
 * the unit's record in unita_ and then loads both ledgers; this order matters, since the tenant
 * code in the record decides how the rows are split.
 */
#include "units/VISUNITA.h"

#include "shell/Componi.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "units/Email.h"
#include "units/ComuniUnita.h"
#include "units/Unita.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zp {

namespace {

// Reads a person named by the unit. An empty code names nobody; a code not
// in pp counts as a person no longer registered. Works on arch_pp, which
// the caller keeps open.
bool Persona_visunita(const std::string& codice, PersonaScheda& persona, int& mancanti)
{
    DatiNominativo letta;
    // A failed read raises the caller's count and leaves persona untouched. The return value lets
    // the caller fill in the date of a change of owner or tenant only when the new person was
    // found.
    if (Leggi(arch_pp, 0, 1, QString::fromStdString(codice), letta) != 0) {
        ++mancanti;
        return false;
    }
    persona = {QString::fromStdString(letta.nominativo), QString::fromStdString(letta.telefono),
               QString::fromStdString(letta.email)};
    return true;
}

// A data label of the card: sunken, its text on one line.
QLabel* Etichetta_visunita(QWidget* genitore, const char* nome, int twips)
{
    auto* etichetta = new QLabel(genitore);
    etichetta->setObjectName(QLatin1String(nome));
    etichetta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    etichetta->setMinimumWidth(Pixel_unita(twips));
    etichetta->setMinimumHeight(etichetta->fontMetrics().height() + 6);
    return etichetta;
}

} // namespace

std::vector<VoceUnitaScheda> Elenco_unita_scheda()
{
    std::vector<VoceUnitaScheda> voci;
    const bool con_edificio = Condominio_con_edifici();
    const std::vector<EdificioCondominio> edifici = Edifici_condominio();
    Apri_edi();
    if (stato_archivi != 0)
        return voci;
    for (int b = 1; b <= static_cast<int>(edifici.size()); ++b) {
        const EdificioCondominio& edificio = edifici[static_cast<std::size_t>(b - 1)];
        for (int u = 1; u <= edificio.unita; ++u) {
            const QString chiave = Chiave_unita(Codice_edificio(b), u);
            DatiUnita unita;
            // Numbers without a record are passed over, so a position in the list is not a unit
            // number. With one building of 3 units and no record for unit 2, the entries are units
            // 1 and 3 at positions 0 and 1; this is why the key travels with each line.
            if (Leggi(arch_edi, 0, 1, chiave, unita) != 0)
                continue;
            voci.push_back({con_edificio ? Riga_unita(unita, edificio.nome) : Riga_unita(unita), chiave});
        }
    }
    Chiudi_edi();
    return voci;
}

SchedaUnita Leggi_scheda_unita(const QString& chiave)
{
    SchedaUnita scheda;
    Apri_edi();
    Apri_pp();
    scheda.trovata = Leggi(arch_edi, 0, 1, chiave, scheda.unita) == 0;
    if (scheda.trovata) {
        const DatiUnita& u = scheda.unita;
        Persona_visunita(u.codice_proprietario, scheda.proprietario, scheda.mancanti);
        if (!u.codice_inquilino.empty())
            Persona_visunita(u.codice_inquilino, scheda.inquilino, scheda.mancanti);
        // A change counts only with its flag at 1 and a code present. The && tests these first, so
        // a change that is not registered does not reach the look-up and cannot raise mancanti.
        // The date is set only after the person is read, so it does not stand beside someone who
        // could not be found.
        if (u.subentro_proprietario == 1 && !u.codice_nuovo_proprietario.empty()
            && Persona_visunita(u.codice_nuovo_proprietario, scheda.nuovo_proprietario, scheda.mancanti))
            scheda.data_subentro_proprietario = Data_estratto(u.data_subentro_proprietario);
        if (u.subentro_inquilino == 1 && !u.codice_nuovo_inquilino.empty()
            && Persona_visunita(u.codice_nuovo_inquilino, scheda.nuovo_inquilino, scheda.mancanti))
            scheda.data_subentro_inquilino = Data_estratto(u.data_subentro_inquilino);
        // Entry 0 is left out and empty slots are skipped. A co-owner not in pp is dropped from
        // the list without raising mancanti, so the messages of Combo1_Click concern the owner,
        // the tenant and their successors. Each line is the name, 32 blanks and the code.
        for (std::size_t i = 1; i < u.codici_comproprietari.size(); ++i) {
            const std::string& codice = u.codici_comproprietari[i];
            if (codice.empty())
                continue;
            DatiNominativo persona;
            const QString chiave_persona = QString::fromStdString(codice);
            if (Leggi(arch_pp, 0, 1, chiave_persona, persona) == 0)
                scheda.comproprietari << QString::fromStdString(persona.nominativo) + QString(32, QLatin1Char(' '))
                        + chiave_persona;
        }
    } else {
        scheda.unita = DatiUnita{};
    }
    Chiudi_edi();
    Chiudi_pp();
    return scheda;
}

EstrattoUnita Estratto_unita(const QString& chiave, bool con_inquilino, const QString& fino_a)
{
    EstrattoUnita estratto;
    const std::string unita = chiave.toStdString();
    const std::string limite = fino_a.toStdString();
    Apri_sd();
    // The unit's rows in the order of the unit-and-date index: a row whose
    // key is the unit's key alone is read by the look-up itself, the others
    // follow it.
    DatiScadenza riga;
    bool letta = Leggi(arch_sd, 5, 1, chiave, riga) == 0;
    if (!letta)
        letta = LeggiSuccessivo(arch_sd, 5, riga) == 0;
    for (; letta; letta = LeggiSuccessivo(arch_sd, 5, riga) == 0) {
        // Another key means that the unit's rows are over, or that it had none: the look-up failed
        // and the first row reached was already another unit's.
        if (riga.codice_unita != unita)
            break;
        if (Scadenza_annullata_estratto(riga.tipo))
            continue;
        // The limit is inclusive: with "20240131" a row of that day stays and one of "20240201" is
        // passed over. The loop goes on to the unit's last row instead of stopping at the first
        // late one, so this test does not depend on the rows being in date order.
        if (!limite.empty() && riga.data > limite)
            continue;
        // A listed row goes to exactly one ledger. When con_inquilino is false, rows booked to a
        // tenant are put with the owner's: a charge of 100 to TipoPagante_Inquilino then goes into
        // the owner's total, and with con_inquilino true into the tenant's. The continue under
        // default belongs to the for loop, so a row with another soggetto is in neither list and
        // in neither total.
        bool inquilino = false;
        switch (riga.soggetto) {
        case TipoPagante_Proprietario:
        case TipoPagante_NuovoProprietario:
            break;
        case TipoPagante_Inquilino:
        case TipoPagante_NuovoInquilino:
            inquilino = con_inquilino;
            break;
        default:
            continue;
        }
        RigaEstratto r = Riga_estratto(riga.data, riga.descrizione, riga.addebito, riga.accredito);
        if (inquilino) {
            estratto.inquilino.push_back(std::move(r));
            estratto.totale_inquilino.Aggiungi(riga.addebito, riga.accredito);
        } else {
            estratto.proprietario.push_back(std::move(r));
            estratto.totale_proprietario.Aggiungi(riga.addebito, riga.accredito);
        }
    }
    Chiudi_sd();
    return estratto;
}

VISUNITA::VISUNITA(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("VISUNITA"));
    setWindowTitle(QStringLiteral("Scheda unità "));
    const bool con_edificio = Condominio_con_edifici();
    const QFont fisso = Carattere_fisso_unita2();

    Label13 = new QLabel(Intestazione_riga_unita(con_edificio), this);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setFont(fisso);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setFont(fisso);
    Combo1->setMaxVisibleItems(20);
    Combo100 = Lista_nascosta_unita2("Combo100", this);

    TabPro1 = new QTabWidget(this);
    TabPro1->setObjectName(QStringLiteral("TabPro1"));

    // "Condomino": the four persons.
    auto* condomino = new QWidget(TabPro1);
    condomino->setObjectName(QStringLiteral("Condomino"));
    Label50 = Etichetta_visunita(condomino, "Label50", 3600);
    Label51 = Etichetta_visunita(condomino, "Label51", 1800);
    Label52 = Etichetta_visunita(condomino, "Label52", 3000);
    Label60 = Etichetta_visunita(condomino, "Label60", 3600);
    Label61 = Etichetta_visunita(condomino, "Label61", 1800);
    Label62 = Etichetta_visunita(condomino, "Label62", 3000);
    Label70 = Etichetta_visunita(condomino, "Label70", 3600);
    Label71 = Etichetta_visunita(condomino, "Label71", 1800);
    Label72 = Etichetta_visunita(condomino, "Label72", 3000);
    Label73 = Etichetta_visunita(condomino, "Label73", 1300);
    Label80 = Etichetta_visunita(condomino, "Label80", 3600);
    Label81 = Etichetta_visunita(condomino, "Label81", 1800);
    Label82 = Etichetta_visunita(condomino, "Label82", 3000);
    Label83 = Etichetta_visunita(condomino, "Label83", 1300);
    auto* persone = new QGridLayout(condomino);
    persone->setContentsMargins(14, 14, 14, 14);
    persone->setHorizontalSpacing(8);
    persone->setVerticalSpacing(8);
    persone->addWidget(new QLabel(QStringLiteral("Telefono"), condomino), 0, 2);
    persone->addWidget(new QLabel(QStringLiteral("Email"), condomino), 0, 3);
    persone->addWidget(new QLabel(QStringLiteral("Data subentro"), condomino), 0, 4);
    const struct {
        const char* titolo;
        QLabel* nome;
        QLabel* telefono;
        QLabel* email;
        QLabel* data;
    } righe[] = {
        {"Proprietario", Label50, Label51, Label52, nullptr},
        {"Inquilino", Label60, Label61, Label62, nullptr},
        {"Subentro proprietario", Label70, Label71, Label72, Label73},
        {"Subentro inquilino", Label80, Label81, Label82, Label83},
    };
    int r = 1;
    for (const auto& riga : righe) {
        persone->addWidget(new QLabel(QString::fromUtf8(riga.titolo), condomino), r, 0);
        persone->addWidget(riga.nome, r, 1);
        persone->addWidget(riga.telefono, r, 2);
        persone->addWidget(riga.email, r, 3);
        if (riga.data)
            persone->addWidget(riga.data, r, 4);
        riga.telefono->installEventFilter(this);
        riga.email->installEventFilter(this);
        riga.telefono->setCursor(Qt::PointingHandCursor);
        riga.email->setCursor(Qt::PointingHandCursor);
        ++r;
    }
    persone->setColumnStretch(1, 1);
    persone->setRowStretch(r, 1);

    // A ledger tab: the two options, the grid, the total.
    colonne_ = Colonne_base_estratto();
    auto scheda_contabile = [this](const char* nome, QRadioButton*& tutte, const char* nome_tutte,
                                   QRadioButton*& oggi, const char* nome_oggi, QTableWidget*& griglia,
                                   const char* nome_griglia, QLabel*& didascalia, const char* nome_didascalia,
                                   QLabel*& importo, const char* nome_importo) {
        auto* pagina = new QWidget(TabPro1);
        pagina->setObjectName(QLatin1String(nome));
        tutte = new QRadioButton(QStringLiteral("Tutte"), pagina);
        tutte->setObjectName(QLatin1String(nome_tutte));
        oggi = new QRadioButton(QStringLiteral("Fino ad oggi"), pagina);
        oggi->setObjectName(QLatin1String(nome_oggi));
        griglia = new QTableWidget(pagina);
        griglia->setObjectName(QLatin1String(nome_griglia));
        griglia->setMinimumSize(Larghezza_griglia_estratto(colonne_), Pixel_unita(3600));
        Prepara_griglia_estratto(griglia, colonne_);
        didascalia = new QLabel(QStringLiteral("Totale a debito:"), pagina);
        didascalia->setObjectName(QLatin1String(nome_didascalia));
        importo = new QLabel(pagina);
        importo->setObjectName(QLatin1String(nome_importo));
        importo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        importo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        importo->setMinimumWidth(Pixel_unita(1800));
        auto* opzioni = new QHBoxLayout;
        opzioni->addWidget(tutte);
        opzioni->addWidget(oggi);
        opzioni->addStretch(1);
        auto* totale = new QHBoxLayout;
        totale->addStretch(1);
        totale->addWidget(didascalia);
        totale->addWidget(importo);
        auto* disposizione = new QVBoxLayout(pagina);
        disposizione->setContentsMargins(8, 8, 8, 8);
        disposizione->addLayout(opzioni);
        disposizione->addWidget(griglia, 1);
        disposizione->addLayout(totale);
        return pagina;
    };
    QWidget* contabile_prop = scheda_contabile("ContabileProp", Option1, "Option1", Option2, "Option2", Grid1,
                                               "Grid1", Label30, "Label30", Label20, "Label20");
    QWidget* contabile_inq = scheda_contabile("ContabileInq", Option3, "Option3", Option4, "Option4", Grid2,
                                              "Grid2", Label2, "Label2", Label200, "Label200");

    // "Comproprietari".
    auto* comproprietari = new QWidget(TabPro1);
    comproprietari->setObjectName(QStringLiteral("Comproprietari"));
    List1 = new QListWidget(comproprietari);
    List1->setObjectName(QStringLiteral("List1"));
    auto* disposizione_comproprietari = new QVBoxLayout(comproprietari);
    disposizione_comproprietari->setContentsMargins(8, 8, 8, 8);
    disposizione_comproprietari->addWidget(List1);

    TabPro1->addTab(condomino, QStringLiteral("Condomino"));
    TabPro1->addTab(contabile_prop, QStringLiteral("Contabile prop."));
    TabPro1->addTab(contabile_inq, QStringLiteral("Contabile inq."));
    TabPro1->addTab(comproprietari, QStringLiteral("Comproprietari"));

    auto* scelta = new QVBoxLayout;
    scelta->setSpacing(2);
    scelta->addWidget(Label13);
    scelta->addWidget(Combo1);
    auto* riga_scelta = new QHBoxLayout;
    riga_scelta->addLayout(scelta);
    riga_scelta->addStretch(1);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(riga_scelta);
    disposizione->addWidget(TabPro1, 1);

    // The list of units, at least as wide as the card sets it and wide
    // enough for its longest line.
    for (const VoceUnitaScheda& voce : Elenco_unita_scheda()) {
        Combo1->addItem(voce.riga);
        Combo100->addItem(voce.chiave);
    }
    // Qt makes the first line current when it is added to an empty box, so the choice is taken
    // back here: the card opens with no unit shown, and Carica_contabile returns at once until one
    // is chosen.
    Combo1->setCurrentIndex(-1);
    // The width is the largest of a minimum, the widest line and the heading, with 48 pixels added
    // to the measured texts. If the widest line measures 600 pixels, the box gets at least 648.
    int larghezza = Pixel_unita(con_edificio ? 7935 : 5000);
    const QFontMetrics misure(fisso);
    for (int i = 0; i < Combo1->count(); ++i)
        larghezza = std::max(larghezza, misure.horizontalAdvance(Combo1->itemText(i)) + 48);
    larghezza = std::max(larghezza, misure.horizontalAdvance(Label13->text()) + 48);
    Combo1->setFixedWidth(larghezza);
    // The heading stands over the texts of the lines.
    QStyleOptionComboBox opzione;
    opzione.initFrom(Combo1);
    opzione.rect = QRect(0, 0, larghezza, Combo1->sizeHint().height());
    // The indent is asked of the style, since the space before the text of a combo box differs
    // from one style to another. The option must carry the final width, so this follows
    // setFixedWidth.
    Label13->setIndent(
        Combo1->style()->subControlRect(QStyle::CC_ComboBox, &opzione, QStyle::SC_ComboBoxEditField, Combo1).x()
        + 1);

    Option2->setChecked(true);
    Option4->setChecked(true);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Option3_Click(); });
    connect(Option4, &QRadioButton::clicked, this, [this] { Option4_Click(); });

    Prepara_finestra_unita(this, TabPro1);
}

bool VISUNITA::eventFilter(QObject* oggetto, QEvent* evento)
{
    // QLabel has no click signal, hence the filter. qobject_cast gives null for an object that is
    // no QLabel, and null matches none of these members, which the constructor has created. The
    // event is still passed to the base class.
    if (evento->type() == QEvent::MouseButtonRelease) {
        auto* etichetta = qobject_cast<QLabel*>(oggetto);
        if (etichetta == Label51 || etichetta == Label61 || etichetta == Label71 || etichetta == Label81)
            Componi_etichetta(etichetta);
        else if (etichetta == Label52 || etichetta == Label62 || etichetta == Label72 || etichetta == Label82)
            ComposeEmail(etichetta->text());
    }
    return QWidget::eventFilter(oggetto, evento);
}

void VISUNITA::Componi_etichetta(const QLabel* etichetta)
{
    numero_telefono = etichetta->text();
    Componi_numero(numero_telefono);
}

void VISUNITA::Combo1_Click()
{
    const int posizione = Combo1->currentIndex();
    if (Combo1->currentText().isEmpty() || posizione < 0)
        return;
    const SchedaUnita scheda = Leggi_scheda_unita(Combo100->itemText(posizione));
    // Kept beyond this call: a later click on an option loads the ledgers again and needs the
    // tenant code of this record.
    unita_ = scheda.unita;
    // The previous unit's data are cleared before the messages below, so a message about the new
    // unit is not shown over the old one's persons and totals.
    for (QLabel* etichetta : {Label50, Label51, Label52, Label60, Label61, Label62, Label70, Label71, Label72,
                              Label73, Label80, Label81, Label82, Label83, Label20, Label200})
        etichetta->clear();
    List1->clear();
    // One message for each person not found: with the tenant and the new owner both absent from
    // pp, mancanti is 2 and the message appears twice.
    for (int i = 0; i < scheda.mancanti; ++i) {
        Beep();
        Messaggio(QStringLiteral("Il nominativo non risulta più registrato"), 48, QStringLiteral("Errore"));
    }
    const struct {
        const PersonaScheda& persona;
        QLabel* nome;
        QLabel* telefono;
        QLabel* email;
    } righe[] = {
        {scheda.proprietario, Label50, Label51, Label52},
        {scheda.inquilino, Label60, Label61, Label62},
        {scheda.nuovo_proprietario, Label70, Label71, Label72},
        {scheda.nuovo_inquilino, Label80, Label81, Label82},
    };
    for (const auto& riga : righe) {
        riga.nome->setText(riga.persona.nome);
        riga.telefono->setText(riga.persona.telefono);
        riga.email->setText(riga.persona.email);
    }
    Label73->setText(scheda.data_subentro_proprietario);
    Label83->setText(scheda.data_subentro_inquilino);
    List1->addItems(scheda.comproprietari);
    // Only the options of the owner's tab are asked, because the click methods keep Option3 equal
    // to Option1 and Option4 equal to Option2, and one load fills both grids.
    if (Option1->isChecked())
        Carica_contabile_tutte();
    if (Option2->isChecked())
        Carica_contabile_fino_ad_oggi();
}

void VISUNITA::Intestazioni_griglie()
{
    Prepara_griglia_estratto(Grid1, colonne_);
    Prepara_griglia_estratto(Grid2, colonne_);
}

void VISUNITA::Carica_contabile_tutte()
{
    Carica_contabile(QString());
}

void VISUNITA::Carica_contabile_fino_ad_oggi()
{
    Carica_contabile(Oggi_estratto());
}

void VISUNITA::Carica_contabile(const QString& fino_a)
{
    const int posizione = Combo1->currentIndex();
    if (Combo1->currentText().isEmpty() || posizione < 0)
        return;
    ClessidraEstratto clessidra;
    Intestazioni_griglie();
    Label2->clear();
    // The tenant flag comes from unita_ and the key from Combo100; they belong to the same unit
    // because Combo1_Click stores the record at each choice. One reading of sd serves both grids.
    const EstrattoUnita estratto =
        Estratto_unita(Combo100->itemText(posizione), !unita_.codice_inquilino.empty(), fino_a);
    Riempi_griglia_estratto(Grid1, colonne_, estratto.proprietario);
    Riempi_griglia_estratto(Grid2, colonne_, estratto.inquilino);
    Label20->setText(estratto.totale_proprietario.Importo());
    Label30->setText(estratto.totale_proprietario.Didascalia());
    Label200->setText(estratto.totale_inquilino.Importo());
    Label2->setText(estratto.totale_inquilino.Didascalia());
}

void VISUNITA::Option1_Click()
{
    // The load covers both tabs, so the other tab's option is brought into line afterwards.
    // setChecked emits no clicked signal and so does not start Option3_Click, which would call
    // back here without end.
    Carica_contabile_tutte();
    Option3->setChecked(true);
}

void VISUNITA::Option2_Click()
{
    Carica_contabile_fino_ad_oggi();
    Option4->setChecked(true);
}

void VISUNITA::Option3_Click()
{
    // A click on the tenant's tab sets the owner's option and then takes the same path.
    // Combo1_Click looks at Option1 and Option2 alone, so without this line the next unit chosen
    // would load under the old option.
    Option1->setChecked(true);
    Option1_Click();
}

void VISUNITA::Option4_Click()
{
    Option2->setChecked(true);
    Option2_Click();
}

} // namespace zp
