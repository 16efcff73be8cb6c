// A text field that refuses some characters (a name that goes into a file
// name or a query): a key that types one, or a paste that holds one, is
// refused whole with a beep, the text left as it was.
#pragma once

#include <QLineEdit>
#include <QString>

namespace zp {

class CampoTesto : public QLineEdit {
    Q_OBJECT

public:
    CampoTesto(const QString& nome, const QString& rifiutati, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;

private:
    bool Rifiutato(const QString& testo) const;
    QString rifiutati_;
};

} // namespace zp
