// The main window as the windows of every subsystem see it.
//
// The main window lives above every subsystem; the windows below reach it
// only through this interface, which the main window installs when it is
// built and removes when it goes. Without a main window (before the
// start-up has built it, or in a test) Principale() is nullptr and the
// windows open as windows of their own.
#pragma once

class QMdiArea;
class QPixmap;
class QString;
class QWidget;

namespace zp {

class ServiziPrincipale {
public:
    // The main window itself, parent of the modal windows and of the
    // windows of their own.
    virtual QWidget* Genitore() = 0;
    // The area of the child windows.
    virtual QMdiArea* AreaFinestre() const = 0;
    // The status panel's title label: the current condominium and period.
    virtual void MostraTitolo(const QString& testo) = 0;
    // The background picture the other windows copy (PictureX).
    virtual QPixmap SfondoFinestre() const = 0;

protected:
    ~ServiziPrincipale() = default;
};

// The installed main window, else nullptr.
ServiziPrincipale* Principale();

// Installs the main window (nullptr removes it).
void ImpostaPrincipale(ServiziPrincipale* principale);

} // namespace zp
