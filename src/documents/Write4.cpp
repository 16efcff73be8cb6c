/*
 * Asks for a number of rows and columns and inserts a bordered table of that size at the editor's
 * cursor. Both boxes can be typed in, so Ok() parses their text instead of using the list index,
 * and sizes beyond the lists are taken too. The editor is only borrowed and must outlive the
 * dialog.
 */
#include "documents/Write4.h"

#include "condominium/Tabelle.h"
#include "documents/EditorTesto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextTable>
#include <cmath>

namespace zp {

Write4::Write4(EditorTesto* editor, QWidget* parent) : QDialog(parent), editor_(editor)
{
    setObjectName(QStringLiteral("Write4"));
    setWindowTitle(QStringLiteral("Inserisci tabella"));
    auto* label1 = new QLabel(QStringLiteral("Righe:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("Colonne:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setEditable(true);
    for (int i = 2; i <= 100; ++i)
        combo1_->addItem(QString::number(i));
    for (int i = 2; i <= 20; ++i)
        combo2_->addItem(QString::number(i));
    // Both lists begin at 2, so index 0 proposes a table of 2 by 2.
    combo1_->setCurrentIndex(0);
    combo2_->setCurrentIndex(0);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("command1"));
    ok_->setDefault(true);
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("Command2"));
    connect(ok_, &QPushButton::clicked, this, &Write4::Ok);
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);
    auto* g = new QGridLayout(this);
    g->addWidget(label1, 0, 0);
    g->addWidget(combo1_, 0, 1);
    g->addWidget(label2, 1, 0);
    g->addWidget(combo2_, 1, 1);
    auto* p = new QHBoxLayout;
    p->addWidget(ok_);
    p->addWidget(annulla_);
    g->addLayout(p, 2, 0, 1, 2);
    Prepara_finestra(this, true);
}

void Write4::Ok()
{
    // A comma becomes a point before the conversion: "3,6" reads as 3.6 and rounds to 4. Text that
    // is no number gives 0, and "0,4" rounds to 0; either one closes the dialog with nothing
    // inserted.
    const int righe = static_cast<int>(std::lround(combo1_->currentText().replace(QLatin1Char(','), QLatin1Char('.')).toDouble()));
    const int colonne = static_cast<int>(std::lround(combo2_->currentText().replace(QLatin1Char(','), QLatin1Char('.')).toDouble()));
    // A table needs at least one row and one column.
    if (righe >= 1 && colonne >= 1) {
        QTextTableFormat f;
        f.setBorder(1);
        f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        f.setCellPadding(2);
        f.setCellSpacing(0);
        f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        // textCursor() hands out a copy, so the insertion moves only this copy until it is set
        // back on the editor.
        QTextCursor c = editor_->textCursor();
        c.insertTable(righe, colonne, f);
        editor_->setTextCursor(c); // the cursor goes into the first cell
    }
    accept();
}

} // namespace zp
