/*
 * Tests the text of a key, a paste shortcut or an input method's commit against the refused
 * characters before QLineEdit sees it. A match beeps and the event is accepted without reaching
 * the base class, so text and selection stay untouched; other events pass on unchanged.
 */
#include "platform/widgets/CampoTesto.h"

#include "platform/widgets/ContestoCampi.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>

namespace zp {

CampoTesto::CampoTesto(const QString& nome, const QString& rifiutati, QWidget* parent)
    : QLineEdit(parent), rifiutati_(rifiutati)
{
    setObjectName(nome);
    // A text dropped on the field would bring the characters in.
    setAcceptDrops(false);
}

bool CampoTesto::Rifiutato(const QString& testo) const
{
    for (const QChar c : testo)
        if (rifiutati_.contains(c))
            return true;
    return false;
}

void CampoTesto::keyPressEvent(QKeyEvent* evento)
{
    const bool comando = evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool incolla = evento->matches(QKeySequence::Paste);
    // A read-only field skips the test: no beep for keys that could change nothing.
    if (!isReadOnly()
        && ((incolla && Rifiutato(QApplication::clipboard()->text())) || (!comando && Rifiutato(evento->text())))) {
        BeepCampo();
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

void CampoTesto::inputMethodEvent(QInputMethodEvent* evento)
{
    // Only the committed string counts; text still being composed is not yet in the field.
    if (!isReadOnly() && Rifiutato(evento->commitString())) {
        BeepCampo();
        evento->accept();
        return;
    }
    QLineEdit::inputMethodEvent(evento);
}

} // namespace zp
