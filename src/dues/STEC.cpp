/*
 * Builds and prints an account statement from the ledger rows of one person or of one side of a
 * unit. The window turns its choices into a code and a date limit; one of two collecting functions
 * gathers the rows as finished text lines together with their total, and the layout function puts
 * title, column heading, rows and total into one document. Codes travel beside the visible lists:
 * combo1 pairs with Combo100 and Combo2 with Combo200 by index, so each pair has to be filled in
 * the same order.
 */
#include "dues/STEC.h"

#include "dues/ComuniIncassi.h"
#include "dues/FinestraRigaManuale.h"
#include "dues/Incassi.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiUnita.h"
#include "treasury/StampaTesoreria.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>

namespace zp {

namespace {

QString QE(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// The column heading strings in STEC::Estratto are spaced for these widths: the description starts
// after the date and one blank, and "Dare" and "Avere" end where their 12-wide columns end. A
// width changed here needs the same change there.
QString RigaEstrattoScadenza(const DatiScadenza& riga, const DatiUnita* unita)
{
    QString r = Data_con_barre(Data_ggmmaaaa(QE(riga.data))) + QLatin1Char(' ') + ColonnaTesto(QE(riga.descrizione), 40) +
                ColonnaCifra(Cella_importo_estratto(riga.addebito), 12) +
                ColonnaCifra(Cella_importo_estratto(riga.accredito), 12);
    if (unita)
        r += QStringLiteral("  ") + ColonnaTesto(QE(unita->scala), 6) + ColonnaTesto(QE(unita->piano), 6) +
             QE(unita->interno);
    return r;
}

// Dates are compared as "yyyymmdd" text, so a row dated on the limit still counts: with "20240331"
// the row of that day is kept and one of "20240401" ends the loop. Stopping there relies on
// RighePersona giving the rows in date order.
EstrattoScadenze EstrattoPersonaScadenze(const QString& codice_nominativo, const QString& fino_a)
{
    EstrattoScadenze e;
    const std::string limite = fino_a.toStdString();
    std::map<std::string, DatiUnita> unita;
    Apri_edi();
    for (const RigaScadenza& r : RighePersona(codice_nominativo)) {
        if (r.dati.data > limite) break;
        // Skipped before both the line and the total, so the balance stays that of the rows
        // printed.
        if (r.dati.tipo >= 9) continue;
        // Each unit is read once per statement, however many rows name it; a failed read is kept
        // in the map too and is not tried again.
        auto u = unita.find(r.dati.codice_unita);
        if (u == unita.end()) {
            // A unit that cannot be read shows its columns blank.
            DatiUnita letta;
            Leggi(arch_edi, 0, 1, QE(r.dati.codice_unita), letta);
            u = unita.emplace(r.dati.codice_unita, letta).first;
        }
        e.righe.push_back(RigaEstrattoScadenza(r.dati, &u->second));
        e.totale.Aggiungi(r.dati.addebito, r.dati.accredito);
    }
    Chiudi_edi();
    return e;
}

// Walks the ledger along index 5 from the unit's code and stops at the first row of another unit.
EstrattoScadenze EstrattoUnitaScadenze(const QString& codice_unita, bool inquilino, const QString& fino_a)
{
    EstrattoScadenze e;
    const std::string limite = fino_a.toStdString();
    const std::string unita = codice_unita.toStdString();
    Apri_sd();
    if (stato_archivi != 0) return e;
    DatiScadenza r;
    bool letta = Leggi(arch_sd, 5, 1, codice_unita, r) == 0;
    // When no row matches the bare code exactly, the walk starts from the row that follows it. The
    // loop condition then checks that this row belongs to the unit, so a unit without rows gives
    // an empty statement.
    if (!letta) letta = LeggiSuccessivo(arch_sd, 5, r) == 0;
    for (; letta && r.codice_unita == unita; letta = LeggiSuccessivo(arch_sd, 5, r) == 0) {
        // Rows after the limit are passed over without ending the walk, unlike in the person's
        // statement, so the result does not depend on the order of dates within the unit.
        if (r.data > limite || r.tipo >= 9) continue;
        // The payer and the successor after a change count as the same side, so a statement
        // continues across a change of owner or tenant. A row with another payer kind appears on
        // neither side.
        const bool lato = inquilino ? (r.soggetto == TipoPagante_Inquilino || r.soggetto == TipoPagante_NuovoInquilino)
                                    : (r.soggetto == TipoPagante_Proprietario ||
                                       r.soggetto == TipoPagante_NuovoProprietario);
        if (!lato) continue;
        // No unit columns here: the rows all belong to the one unit named in the title.
        e.righe.push_back(RigaEstrattoScadenza(r, nullptr));
        e.totale.Aggiungi(r.addebito, r.accredito);
    }
    Chiudi_sd();
    return e;
}

// A line added or removed above the rows moves the point where the first page is full, so the
// count handed to RigheEstratto has to follow it.
Documento DocumentoEstrattoScadenze(const QStringList& titolo, const QString& colonne, const EstrattoScadenze& e)
{
    Documento d;
    auto riga = [&d](const QString& testo) { d.push_back({false, testo}); };
    IntestazioneStampaCondominio(d);
    riga(QString());
    riga(QString());
    for (const QString& t : titolo) riga(t);
    riga(QString());
    riga(QString());
    riga(colonne);
    // The heading counts 9 lines (a second title line not included); the
    // following pages carry no heading.
    RigheEstratto(d, e.righe, 9 + RigheInPiuReport({titolo.value(0), colonne}));
    riga(QString());
    riga(e.totale.Didascalia() + QLatin1Char(' ') + e.totale.Importo());
    return d;
}

STEC::STEC() : FinestraTesoreria("STEC", QStringLiteral("Stampa estratto conto"))
{
    auto didascalia = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto opzione = [this](const char* nome, const QString& testo) {
        auto* o = new QRadioButton(testo, this);
        o->setObjectName(QString::fromLatin1(nome));
        return o;
    };
    Option1 = opzione("Option1", QStringLiteral("Nominativo"));
    option2 = opzione("option2", QStringLiteral("Unità immobiliare"));
    Option3 = opzione("Option3", QStringLiteral("Proprietario"));
    option4 = opzione("option4", QStringLiteral("Inquilino"));
    // Radio buttons with the same parent exclude one another. Without two groups, choosing
    // "Proprietario" would uncheck "Unità immobiliare".
    auto* gruppo1 = new QButtonGroup(this);
    gruppo1->addButton(Option1);
    gruppo1->addButton(option2);
    auto* gruppo2 = new QButtonGroup(this);
    gruppo2->addButton(Option3);
    gruppo2->addButton(option4);
    Label1 = didascalia("Label1", QStringLiteral("Nominativo"));
    combo1 = NuovaListaScelta("combo1", this);
    combo1->setFont(CarattereFisso());
    // Holds the codes for the entries of combo1 and is never placed in the grid; Combo200 does the
    // same for Combo2.
    Combo100 = NuovaListaCodici(this);
    const bool super = rec_condo.supercondominio == 1;
    Label13 = didascalia("Label13", IntestazioneElencoUnita(super));
    // Heading and list share the fixed-width font so that the heading's columns stand over those
    // of the entries.
    Label13->setFont(CarattereFisso());
    Combo2 = NuovaListaScelta("Combo2", this);
    Combo2->setFont(CarattereFisso());
    LarghezzaElencoUnita(Combo2, super);
    Combo200 = NuovaListaCodici(this);
    Combo200->setObjectName(QStringLiteral("Combo200"));
    text2 = NuovoCampoData("text2", this);
    text2->MascheraEntrando(false);
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    command1 = NuovoPulsante("command1", QStringLiteral("OK"), this);
    Command2 = PulsanteAnnulla();

    auto* g = new QGridLayout(this);
    g->addWidget(Option1, 0, 0);
    g->addWidget(option2, 0, 1);
    g->addWidget(Label1, 1, 0);
    g->addWidget(combo1, 2, 0, 1, 3);
    g->addWidget(Label13, 3, 0, 1, 3);
    g->addWidget(Combo2, 4, 0, 1, 3);
    g->addWidget(Option3, 5, 0);
    g->addWidget(option4, 5, 1);
    g->addWidget(didascalia("Label3", QStringLiteral("Scadenze fino al:")), 6, 0);
    g->addWidget(text2, 6, 1);
    g->addWidget(Check1, 7, 0);
    g->addLayout(RigaPulsanti({command1, Command2}), 8, 0, 1, 3);

    connect(Option1, &QRadioButton::clicked, this, &STEC::Option_Click);
    connect(option2, &QRadioButton::clicked, this, &STEC::Option_Click);
    connect(text2, &CampoData::uscito, this, &STEC::text2_LostFocus);
    connect(command1, &QPushButton::clicked, this, &STEC::command1_Click);

    // One pass fills both lists, which keeps entry and code at the same index.
    for (const auto& [chiave, riga] : ElencoUnitaCondominio()) {
        Combo2->addItem(riga);
        Combo200->addItem(chiave);
    }
    // Qt selects the first item added to an empty combo box; this leaves no unit chosen until the
    // user picks one.
    Combo2->setCurrentIndex(-1);
    RiempiListaNominativi(combo1, Combo100);
    Option1->setChecked(true);
    Option3->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to enable the fields
    // that go with the initial choice.
    Option_Click();
    text2->ImpostaTesto(data_oggi);
    AbilitaMenuTestoCampi(this, {"text2"});
}

void STEC::Option_Click()
{
    const bool persona = Option1->isChecked();
    combo1->setEnabled(persona);
    Label1->setEnabled(persona);
    Combo2->setEnabled(!persona);
    Label13->setEnabled(!persona);
    Option3->setEnabled(!persona);
    option4->setEnabled(!persona);
    // The list of the side not in use loses both its index and its typed text, the two things
    // Estratto looks at to decide whether something was chosen.
    QComboBox* da_svuotare = persona ? Combo2 : combo1;
    da_svuotare->setCurrentIndex(-1);
    da_svuotare->setEditText(QString());
}

// A field left at the bare mask takes today's date; a date that fails the check brings the focus
// back to the field.
void STEC::text2_LostFocus()
{
    QString testo = text2->Testo();
    if (testo == QStringLiteral("__/__/____")) {
        testo = data_oggi;
        text2->ImpostaTesto(testo);
    }
    if (!Controllo_data(testo)) text2->setFocus();
}

// An empty document means that no listed entry was chosen. A valid choice without rows still
// yields title, column heading and total, so it does get printed.
Documento STEC::Estratto() const
{
    const QString fino_a = Data_aaaammgg(text2->Testo());
    if (Option1->isChecked()) {
        const int i = IndiceScelto(combo1);
        // A typed name that is none of the list's prints nothing.
        if (combo1->currentText().isEmpty() || i < 0) return {};
        return DocumentoEstrattoScadenze(
            {QStringLiteral("ESTRATTO CONTO: ") + combo1->currentText().left(30)},
            QStringLiteral("Data       Descrizione                                     Dare       Avere  Scala Piano Interno"),
            EstrattoPersonaScadenze(Combo100->itemText(i), fino_a));
    }
    const int i = IndiceScelto(Combo2);
    if (Combo2->currentText().isEmpty() || i < 0) return {};
    const bool inquilino = option4->isChecked();
    // "ESTRATTO CONTO: " and both side labels are 16 characters long, so the unit's line falls
    // under the list heading used as the first title line.
    return DocumentoEstrattoScadenze(
        {QStringLiteral("ESTRATTO CONTO: ") + Label13->text(),
         (inquilino ? QStringLiteral("(Inquilino)     ") : QStringLiteral("(Proprietario)  ")) + Combo2->currentText()},
        QStringLiteral("Data       Descrizione                                     Dare       Avere"),
        EstrattoUnitaScadenze(Combo200->itemText(i), inquilino, fino_a));
}

void STEC::command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The statement is read again at each click, so it shows the ledger as it stands now. The wait
    // cursor covers only this reading and is gone before the print or preview starts.
    const Documento d = Estratto();
    QApplication::restoreOverrideCursor();
    if (d.empty()) return;
    StampaDocumentoTesoreria(d, Check1->isChecked());
    (Option1->isChecked() ? combo1 : Combo2)->setFocus();
}

} // namespace zp
