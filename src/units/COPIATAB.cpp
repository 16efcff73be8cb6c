/*
 * Asks which table to copy and which table to copy it onto, and passes the answer back through
 * global variables. The caller sets the number of tables before constructing the dialog, because
 * the constructor uses it to fill both lists. OK stores the two chosen positions and accepts;
 * cancelling rejects and leaves the stored positions untouched.
 */
#include "units/COPIATAB.h"

#include "storage/Messaggio.h"
#include "units/Unita.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zp {

int16_t copia_numero_tabelle = 0;
int32_t copia_tabella_origine = 0;
int32_t copia_tabella_destinazione = 0;

COPIATAB::COPIATAB(const QStringList& intestazioni, QWidget* genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("COPIATAB"));
    setWindowTitle(QStringLiteral("Copia tabella"));

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    combo2 = new QComboBox(this);
    combo2->setObjectName(QStringLiteral("combo2"));
    for (QComboBox* lista : {Combo1, combo2}) {
        lista->setMinimumWidth(Pixel_unita(4200));
        lista->setMaxVisibleItems(16);
    }
    // The count is held between 0 and the number of headings, so the loop never reads past them:
    // 12 tables with 8 headings give 8 entries, and a negative count gives none.
    const int numero = std::clamp<int>(copia_numero_tabelle, 0, static_cast<int>(intestazioni.size()));
    for (int p = 0; p < numero; ++p) {
        Combo1->addItem(intestazioni[p]);
        combo2->addItem(intestazioni[p]);
    }
    // Qt selects the first entry as soon as a list is filled. Going back to -1 makes the user
    // choose both tables, which command1_Click checks.
    Combo1->setCurrentIndex(-1);
    combo2->setCurrentIndex(-1);

    auto* dalla = new QLabel(QStringLiteral("Dalla tabella"), this);
    dalla->setBuddy(Combo1);
    auto* alla = new QLabel(QStringLiteral("Alla tabella"), this);
    alla->setBuddy(combo2);

    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    command1->setMinimumWidth(Pixel_unita(1215));
    Command2->setMinimumWidth(Pixel_unita(1215));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a list could then
    // press one.
    command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    auto* griglia = new QGridLayout;
    griglia->setVerticalSpacing(4);
    griglia->addWidget(dalla, 0, 0);
    griglia->addWidget(Combo1, 1, 0);
    griglia->setRowMinimumHeight(2, 10);
    griglia->addWidget(alla, 3, 0);
    griglia->addWidget(combo2, 4, 0);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(griglia);
    disposizione->addSpacing(10);
    disposizione->addLayout(pulsanti);

    connect(command1, &QPushButton::clicked, this, &COPIATAB::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &COPIATAB::Command2_Click);

    Prepara_finestra_unita(this, nullptr, true);
}

void COPIATAB::command1_Click()
{
    if (Combo1->currentIndex() < 0 || combo2->currentIndex() < 0) {
        Beep();
        Messaggio(QStringLiteral("Non è stata selezionata la tabella"), 48, QString());
        return;
    }
    // Both lists were filled from heading 0 onwards without gaps, so a list position is also the
    // table's position. The values are stored before accept() ends the dialog.
    copia_tabella_origine = Combo1->currentIndex();
    copia_tabella_destinazione = combo2->currentIndex();
    accept();
}

void COPIATAB::Command2_Click()
{
    reject();
}

} // namespace zp
