// The splash window: shown from the first moment of the start-up until the
// main window appears, while the registry is opened and the printer checked.
#pragma once

#include <QWidget>

namespace zp {

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Any key closes the window.
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace zp
