/*
 * Prints yearly withholding certificates for one supplier or for all of them. The constructor
 * fills a combo of names and a matching one of codes, and the two options decide whether a name is
 * needed. OK reduces the choice to a list of codes, reads suppliers and registrations once into
 * maps keyed by code, then looks up each code and prints one document for each that is found in
 * both.
 */
#include "withholding/STARA2.h"

#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "withholding/Ritenute.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zp {

STARA2::STARA2() : FinestraTesoreria("STARA2", QStringLiteral("Stampa certificazione ritenuta d'acconto"))
{
    auto* g = new QGridLayout(this);
    Label2 = new QLabel(QStringLiteral("Anno:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = new CampoCifre("Text1", 4, this);
    Option1 = new QRadioButton(QStringLiteral("Singolo fornitore"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Tutti i fornitori"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Label4 = new QLabel(QStringLiteral("Fornitore"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Combo1 = NuovaListaScelta("Combo1", this, Digitazione::Semplice);
    Combo100 = NuovaListaCodici(this);
    Label1 = new QLabel(QStringLiteral("Note"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Check1 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = NuovoPulsante("Command1", QStringLiteral("OK"), this);
    Command2 = PulsanteAnnulla();

    g->addWidget(Label2, 0, 0);
    g->addWidget(Text1, 0, 1, Qt::AlignLeft);
    g->addWidget(Option1, 1, 0);
    g->addWidget(Option2, 1, 1);
    g->addWidget(Label4, 2, 0);
    g->addWidget(Combo1, 2, 1);
    g->addWidget(Label1, 3, 0);
    // The array counts from 0 but the object names from 1, so i = 0 makes "Text2(1)" in grid row 4
    // and i = 4 makes "Text2(5)" in row 8, just above Check1. The "Text2(*)" pattern below relies
    // on these names.
    for (int i = 0; i < 5; ++i) {
        Text2[static_cast<std::size_t>(i)] = new QLineEdit(this);
        Text2[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Text2(%1)").arg(i + 1));
        Text2[static_cast<std::size_t>(i)]->setMaxLength(70);
        Text2[static_cast<std::size_t>(i)]->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QString(60, u'x')));
        g->addWidget(Text2[static_cast<std::size_t>(i)], 4 + i, 0, 1, 2);
    }
    g->addWidget(Check1, 9, 0, 1, 2);
    g->addLayout(RigaPulsanti({Command1, Command2}), 10, 0, 1, 2);

    RiempiFornitoriRitenute(Combo1, Combo100);
    Text1->setText(AnnoCorrenteRitenute());
    // setChecked does not emit clicked, so Option1_Click does not run here; the name field starts
    // out enabled anyway.
    Option1->setChecked(true);
    connect(Option1, &QRadioButton::clicked, this, &STARA2::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &STARA2::Option2_Click);
    connect(Command1, &QPushButton::clicked, this, &STARA2::Command1_Click);
    AbilitaMenuTestoCampi(this, {"Text1", "Text2(*)"});
}

void STARA2::Option1_Click()
{
    Label4->setEnabled(true);
    Combo1->setEnabled(true);
}

// Clears both the selected entry and the typed text, so going back to the single supplier starts
// from an empty name, which Command1_Click ignores until one is chosen.
void STARA2::Option2_Click()
{
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Label4->setEnabled(false);
    Combo1->setEnabled(false);
}

void STARA2::Command1_Click()
{
    const QString anno = Text1->text().trimmed();
    // toInt gives 0 for an empty field as well as for "0" or "0000", so all of these end here;
    // past this point the year is used as text.
    if (anno.toInt() == 0) return;
    std::vector<QString> codici;
    if (!Option2->isChecked()) {
        if (Combo1->currentText().isEmpty()) return;
        const QString codice = CodiceFornitoreScelto(Combo1, Combo100);
        if (codice.isEmpty()) { // a text that is none of the suppliers
            Beep();
            Combo1->setFocus();
            return;
        }
        codici.push_back(codice);
    } else {
        // Takes every listed code, with or without registrations; the printing loop drops those
        // that have none.
        for (int i = 0; i < Combo100->count(); ++i)
            codici.push_back(Combo100->itemText(i));
    }
    QStringList note;
    for (const QLineEdit* t : Text2)
        note << t->text();
    const bool anteprima = Check1->isChecked();
    const bool euro = gestione_euro == 1;

    // One reading of the year's registrations serves every certificate.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto fornitori = FornitoriPerCodice();
    std::unordered_map<std::string, std::vector<RigaCertificazione>> righe;
    // stato_archivi is shared, so it is tested straight after the opening. If that failed, righe
    // stays empty, the loop below skips every code and nothing is printed; the archive is closed
    // only when it was opened.
    Apri_mra();
    if (stato_archivi == 0) {
        righe = RigheCertificazioni(arch_mra, anno);
        Chiudi_mra();
    }
    // Restored before printing because the preview is modal and would otherwise sit under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    // Documents come out in the order of codici. With three codes, one of them without rows, two
    // are printed; with the preview on, the second appears after the first is closed.
    for (const QString& codice : codici) {
        const std::string k = codice.toStdString();
        const auto r = righe.find(k);
        const auto f = fornitori.find(k);
        // No registration of the year, or a supplier deleted since the list
        // was read: no certificate.
        if (r == righe.end() || r->second.empty() || f == fornitori.end()) continue;
        StampaCertificazione(TestoCertificazione(rec_condo, f->second, r->second, note, euro), anteprima);
    }
}

} // namespace zp
