/*
 * Builds the word processor's print dialog and its find and replace dialog. The print dialog
 * changes nothing itself: the caller reads the choice through Scelta. The find dialog works
 * directly on the editor it is given, using the editor's own cursor and selection as its state, so
 * each search goes on from where the last one, or the user, left the cursor. Replacing one
 * occurrence leans on the selection left by a search, while replacing all works on the document
 * and leaves the search position out of it.
 */
#include "documents/DialoghiEditor.h"

#include "documents/EditorTesto.h"
#include "platform/Stampanti.h"
#include "storage/Messaggio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>

namespace zp {

DialogoStampaWrite::DialogoStampaWrite(int pagine, const QString& stampante, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Stampa"));
    stampanti_ = new QComboBox(this);
    stampanti_->setObjectName(QStringLiteral("Stampanti"));
    stampanti_->addItems(Elenco_stampanti());
    // A printer no longer in the list gives -1, and the combo box keeps its first entry.
    const int i = stampanti_->findText(stampante);
    if (i >= 0)
        stampanti_->setCurrentIndex(i);
    copie_ = new QSpinBox(this);
    copie_->setObjectName(QStringLiteral("Copie"));
    copie_->setRange(1, 999);
    // The two radio buttons exclude each other because they share this dialog as parent, though
    // they sit in different layouts.
    tutte_ = new QRadioButton(QStringLiteral("Tutte le pagine"), this);
    tutte_->setObjectName(QStringLiteral("Tutte"));
    tutte_->setChecked(true);
    intervallo_ = new QRadioButton(QStringLiteral("Pagine"), this);
    intervallo_->setObjectName(QStringLiteral("Intervallo"));
    da_ = new QSpinBox(this);
    da_->setObjectName(QStringLiteral("Da"));
    a_ = new QSpinBox(this);
    a_->setObjectName(QStringLiteral("A"));
    // With a page count of 0 the range is 1 to 1, so the boxes still hold a valid page. The
    // starting values span the whole document.
    da_->setRange(1, std::max(1, pagine));
    a_->setRange(1, std::max(1, pagine));
    da_->setValue(1);
    a_->setValue(std::max(1, pagine));
    auto* riga = new QHBoxLayout;
    riga->addWidget(intervallo_);
    riga->addWidget(new QLabel(QStringLiteral("da"), this));
    riga->addWidget(da_);
    riga->addWidget(new QLabel(QStringLiteral("a"), this));
    riga->addWidget(a_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Stampante:"), stampanti_);
    form->addRow(QStringLiteral("Copie:"), copie_);
    auto* pulsanti = new QDialogButtonBox(this);
    pulsanti->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("Ok"));
    pulsanti->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Annulla"));
    // The roles given to the buttons decide which signal they raise: AcceptRole ends in accept,
    // RejectRole in reject.
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(tutte_);
    l->addLayout(riga);
    l->addWidget(pulsanti);
}

SceltaStampaWrite DialogoStampaWrite::Scelta() const
{
    SceltaStampaWrite s;
    s.stampante = stampanti_->currentText();
    s.copie = copie_->value();
    s.intervallo = intervallo_->isChecked();
    // Ends typed in reverse are put in order: 5 and 2 give 2 to 5. Both are filled in even for
    // "Tutte le pagine", so the caller must look at `intervallo` before using them.
    s.da = std::min(da_->value(), a_->value());
    s.a = std::max(da_->value(), a_->value());
    return s;
}

// Keeps a plain pointer to the editor, which must therefore live as long as the dialog is used.
DialogoTrova::DialogoTrova(EditorTesto* editor, bool sostituisci, QWidget* parent) : QDialog(parent), editor_(editor)
{
    setWindowTitle(sostituisci ? QStringLiteral("Sostituisci") : QStringLiteral("Trova"));
    cerca_ = new QLineEdit(this);
    cerca_->setObjectName(QStringLiteral("Cerca"));
    cerca_->setText(editor->textCursor().selectedText());
    maiuscole_ = new QCheckBox(QStringLiteral("Maiuscole/minuscole"), this);
    parole_ = new QCheckBox(QStringLiteral("Parole intere"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Trova:"), cerca_);
    if (sostituisci) {
        // Created only in the replace form; the two replace methods test the pointer before using
        // it.
        sostituto_ = new QLineEdit(this);
        sostituto_->setObjectName(QStringLiteral("Sostituto"));
        form->addRow(QStringLiteral("Sostituisci con:"), sostituto_);
    }
    form->addRow(QString(), maiuscole_);
    form->addRow(QString(), parole_);
    auto* pulsanti = new QHBoxLayout;
    auto* trova = new QPushButton(QStringLiteral("Trova successivo"), this);
    // Return in a text box then starts the search.
    trova->setDefault(true);
    // The message is given here and not in TrovaSuccessivo, so that Sostituisci, which also calls
    // that, ends quietly after the last occurrence. An empty search text gets the same message.
    connect(trova, &QPushButton::clicked, this, [this] {
        if (!TrovaSuccessivo())
            Messaggio(QStringLiteral("Testo non trovato"), 64, QStringLiteral("ZeplanoWrite"));
    });
    pulsanti->addWidget(trova);
    if (sostituisci) {
        auto* uno = new QPushButton(QStringLiteral("Sostituisci"), this);
        auto* tutti = new QPushButton(QStringLiteral("Sostituisci tutto"), this);
        connect(uno, &QPushButton::clicked, this, &DialogoTrova::Sostituisci);
        connect(tutti, &QPushButton::clicked, this, [this] {
            const int n = SostituisciTutto();
            Messaggio(QStringLiteral("Sostituzioni effettuate: %1").arg(n), 64, QStringLiteral("ZeplanoWrite"));
        });
        pulsanti->addWidget(uno);
        pulsanti->addWidget(tutti);
    }
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::close);
    pulsanti->addWidget(chiudi);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(pulsanti);
}

QTextDocument::FindFlags DialogoTrova::Opzioni() const
{
    // With no box ticked, the search ignores case and also matches parts of words.
    QTextDocument::FindFlags f;
    if (maiuscole_->isChecked()) f |= QTextDocument::FindCaseSensitively;
    if (parole_->isChecked()) f |= QTextDocument::FindWholeWords;
    return f;
}

bool DialogoTrova::TrovaSuccessivo()
{
    const QString testo = cerca_->text();
    if (testo.isEmpty())
        return false;
    if (editor_->find(testo, Opzioni()))
        return true;
    // Nothing was found from the cursor to the end, so the search starts once more from the top.
    // If that fails too, the cursor stays at the start of the document and the former selection is
    // gone.
    QTextCursor c = editor_->textCursor();
    c.movePosition(QTextCursor::Start);
    editor_->setTextCursor(c);
    return editor_->find(testo, Opzioni());
}

void DialogoTrova::Sostituisci()
{
    if (!sostituto_)
        return;
    QTextCursor c = editor_->textCursor();
    const Qt::CaseSensitivity cs = maiuscole_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Replaces only when the selection is the text looked for, by the same case rule as the
    // search. Without such a selection the first press just finds an occurrence, and the next
    // press replaces it and moves on.
    if (c.hasSelection() && c.selectedText().compare(cerca_->text(), cs) == 0) {
        c.insertText(sostituto_->text());
        // The cursor now stands after the new text, so the search that follows does not look
        // inside it.
        editor_->setTextCursor(c);
    }
    TrovaSuccessivo();
}

int DialogoTrova::SostituisciTutto()
{
    if (!sostituto_ || cerca_->text().isEmpty())
        return 0;
    QTextDocument* d = editor_->document();
    // Serves only to open and close the edit block, which makes all the replacements one undo
    // step. Any return added before endEditBlock would leave the block open.
    QTextCursor c(d);
    c.beginEditBlock();
    int n = 0;
    QTextCursor trovato = d->find(cerca_->text(), 0, Opzioni());
    while (!trovato.isNull()) {
        trovato.insertText(sostituto_->text());
        ++n;
        // Resumes after the inserted text, so a replacement that contains the search text cannot
        // loop for ever: "a" by "aa" in "aba" gives "aabaa" with n = 2.
        trovato = d->find(cerca_->text(), trovato.position(), Opzioni());
    }
    c.endEditBlock();
    return n;
}

} // namespace zp
