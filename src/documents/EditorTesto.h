// The word processor's editor: a rich-text editor with the page of its
// document (size and margins in twips), a display zoom, a print scale, the
// display of control characters, marked merge fields, and its ruler.
#pragma once

#include "documents/DocumentoZwd.h"
#include "platform/widgets/TestoRicco.h"

#include <QImage>
#include <QWidget>
#include <functional>

class QMimeData;
class QPainter;

namespace zp {

class EditorTesto : public TestoRicco {
    Q_OBJECT

public:
    explicit EditorTesto(QWidget* parent = nullptr);

    const PaginaDocumento& Pagina() const { return pagina_; }
    void ImpostaPagina(const PaginaDocumento& pagina);

    // Display zoom in percent.
    int Zoom() const { return zoom_; }
    void ImpostaZoom(int percento);

    // Print scale in percent: pages are printed and previewed at it.
    int ScalaStampa() const { return scala_stampa_; }
    void ImpostaScalaStampa(int percento) { scala_stampa_ = percento; }

    // Pages of the document on its page.
    int Pagine() const;
    // Draws page `numero` (from 1) at the print scale on a device of the given
    // resolution (dots per inch), top-left at the painter's origin.
    void DisegnaPagina(QPainter& pittore, int numero, double dpi) const;

    void MostraCaratteriControllo(bool mostra);
    bool CaratteriControllo() const { return caratteri_controllo_; }

    // Page, line and column of the cursor, from 1.
    void PosizioneCursore(int& pagina, int& riga, int& colonna) const;

    // Called on the right mouse button (the main window's pop-up menu).
    std::function<void()> menu_contestuale;
    // Called on each press of the Insert key.
    std::function<void()> tasto_ins;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Cut, copy, paste and drag carry the merge fields of the selection, so
    // that a field pasted in the editor is still a field.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* dati) const override;
    // What is pasted or dropped is judged first (TestoRicco), the merge
    // fields' own format as the RTF it is.
    void insertFromMimeData(const QMimeData* dati) override;

private:
    void ApplicaImpaginazione();
    void FuoriDaiCampi();

    PaginaDocumento pagina_;
    int zoom_ = 100;
    int scala_stampa_ = 100;
    bool caratteri_controllo_ = false;
    QImage dispositivo_;
};

// The ruler above the editor: centimetres along the page width with the
// margins shaded, at the editor's zoom, following its horizontal scroll.
class RighelloEditor : public QWidget {
    Q_OBJECT

public:
    explicit RighelloEditor(EditorTesto* editor, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    EditorTesto* editor_;
};

} // namespace zp
