// Test helper: names a file in a (non-native) file dialog as a user would.
#pragma once

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QString>

namespace zp::test {

// Opens the folder of `percorso` and writes its name in the dialog's file
// name field. QFileDialog::selectFile leaves the field alone once it holds
// the focus, which the dialog gives it some moments after it is shown: a
// test answering the dialog could then accept it with no name at all.
inline void ScegliFile(QFileDialog* dialogo, const QString& percorso)
{
    const QFileInfo file(percorso);
    dialogo->setDirectory(file.absolutePath());
    if (auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        nome->setText(file.fileName());
    else
        dialogo->selectFile(percorso);
}

} // namespace zp::test
