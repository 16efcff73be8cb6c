// Small dialogs of the word processor's editor: the print dialog (printer,
// copies, pages) and the find and replace dialog.
#pragma once

#include "documents/ZPWRITE.h"

#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace zp {

class EditorTesto;

class DialogoStampaWrite : public QDialog {
    Q_OBJECT

public:
    DialogoStampaWrite(int pagine, const QString& stampante, QWidget* parent = nullptr);
    SceltaStampaWrite Scelta() const;

private:
    QComboBox* stampanti_;
    QSpinBox* copie_;
    QRadioButton* tutte_;
    QRadioButton* intervallo_;
    QSpinBox* da_;
    QSpinBox* a_;
};

// Find ("Trova") or, with `sostituisci`, find and replace ("Sostituisci"),
// from the cursor onwards, modeless over the editor.
class DialogoTrova : public QDialog {
    Q_OBJECT

public:
    DialogoTrova(EditorTesto* editor, bool sostituisci, QWidget* parent = nullptr);

    // The next occurrence from the cursor, wrapping to the start once; false
    // when the text does not occur.
    bool TrovaSuccessivo();
    // Replaces the selection when it is the text sought, then finds the next.
    void Sostituisci();
    // Replaces every occurrence; returns how many.
    int SostituisciTutto();

    QLineEdit* Cerca() const { return cerca_; }
    QLineEdit* Sostituto() const { return sostituto_; }

private:
    QTextDocument::FindFlags Opzioni() const;

    EditorTesto* editor_;
    QLineEdit* cerca_;
    QLineEdit* sostituto_ = nullptr;
    QCheckBox* maiuscole_;
    QCheckBox* parole_;
};

} // namespace zp
