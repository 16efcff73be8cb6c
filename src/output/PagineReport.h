// The pages of a printed list: where its lines go, which lines count and
// when a new page begins with the page heading again. The same for every
// list that pages by the lines per page of the settings (righe_pagina),
// whatever it is written on.
#pragma once

#include <QString>
#include <QStringList>

namespace zp {

class DocumentoStampa;

// The line count of a page paged by righe_pagina, for a report that counts
// its lines in a way of its own (some lines not counted, a heading that
// counts a fixed number, no heading on the following pages). Each line
// counts as the report counts it plus the lines it takes beyond its first
// where the print surface wraps it, so a report whose lines fit keeps its
// pages. Lines written together (one, or a block kept on one page) begin the
// next page, unless nothing but the page's heading is on it yet, when they
// hold a wrapped line and would end past the righe_pagina + 1 lines a page
// holds, or when they would not end above the sheet's bottom margin.
class ContaRighePagina {
public:
    // `foglio`: the printed lines a page holds above its bottom margin.
    explicit ContaRighePagina(int foglio = kSenzaFondo) : foglio_(foglio) {}
    // A new page, its heading counting `intestazione` lines and taking
    // `occupate` printed lines.
    void Riparti(int intestazione, int occupate);
    // Whether `righe` lines, which the report counts as `contate` and which
    // take `occupate` printed lines, begin the next page.
    bool Seguente(int righe, int contate, int occupate) const;
    // Counts lines written.
    void Conta(int righe, int contate, int occupate);
    // Whether the page is full: the count is past righe_pagina.
    bool Piena() const;
    int Contate() const { return contatore_; }
    // The printed lines on the page.
    int Occupate() const { return occupate_; }

    static constexpr int kSenzaFondo = 1 << 30;

private:
    int foglio_;
    int contatore_ = 0;
    int intestazione_ = 0;
    int occupate_ = 0;
};

// The lines a page of a report's print surface holds (RigheFoglio).
int RigheFoglioReport();

// The lines a paragraph takes on a report's print surface made by
// ImpostaDocumentoReport with the print settings of now.
int RigheReport(const QString& testo);
// The lines beyond one each the paragraphs take there.
int RigheInPiuReport(const QStringList& righe);

// A list paged by righe_pagina.
//
// The first page begins with the administrator's heading when the settings
// ask for it (intestazione1 and intestazione2 when not empty, then a blank
// line); every page then has the page heading: the condominium's name,
// address and town, a blank line, the title, a blank line and the column
// headings. The page heading counts 6 lines and one more for each line of
// the column headings; the administrator's lines are not counted.
//
// Each line counts as many lines as it takes on the page: one, or more for
// a line wider than the page, which the print surface wraps. When a line,
// or a block of lines kept on one page, takes the count past righe_pagina,
// a new page begins at once with the page heading: so a list whose last
// line (or block) fills its page ends with a page that holds the page
// heading alone. A wrapped line is kept whole: when its lines would take
// the page past the righe_pagina + 1 lines a page holds, it begins the next
// page. So no page holds more lines than a page of lines that fit.
class PagineReport {
public:
    // What the pages are written on.
    class Uscita {
    public:
        virtual ~Uscita() = default;
        virtual void Paragrafo(const QString& testo) = 0;
        virtual void NuovaPagina() = 0;
        // The lines of a page heading: by default paragraphs as any other.
        virtual void Intestazione(const QStringList& righe);
        // The lines a paragraph takes where it is printed: by default as a
        // report's print surface made by ImpostaDocumentoReport writes it.
        virtual int Righe(const QString& testo);
        // The printed lines a page holds above its bottom margin: by
        // default no bottom is known.
        virtual int RigheFoglio() { return ContaRighePagina::kSenzaFondo; }
    };

    // Writes the first page's headings. `titolo` is written as given (a list
    // puts its own blanks before it); `titolo_seguente`, when not empty, is
    // the title of the pages after the first.
    PagineReport(Uscita& uscita, QString titolo, QStringList colonne, QString titolo_seguente = QString());
    PagineReport(const PagineReport&) = delete;
    PagineReport& operator=(const PagineReport&) = delete;

    // A line of the body (an empty text is a blank line): counted, then the
    // page tested. A wrapped line that would not end within the page's
    // lines goes to the next page.
    void Riga(const QString& testo);
    // Lines kept on one page: counted together, then the page tested.
    void Blocco(const QStringList& righe);
    // A line that is counted but after which the page is not tested.
    void RigaSenzaSalto(const QString& testo);
    // A new page now, with the page heading.
    void NuovaPagina();

    // Lines counted on the current page.
    int RigheContate() const { return conta_.Contate(); }
    // The lines the current page's heading takes beyond one each.
    int RigheInPiuIntestazione() const { return in_piu_intestazione_; }
    // The printed lines on the current page, written through the pages.
    int RigheOccupate() const { return conta_.Occupate(); }

private:
    // `gia_occupate`: the printed lines already on the page before it.
    void IntestazionePagina(const QString& titolo, int gia_occupate = 0);
    void ProvaPagina();

    Uscita& uscita_;
    QString titolo_seguente_;
    QStringList colonne_;
    ContaRighePagina conta_;
    int in_piu_intestazione_ = 0;
};

// Sets up a print surface for a report from the print settings: top and
// left margins margine_alto and margine_sinistro, right and bottom margins
// of 10 mm, an A4 sheet in the orientation of the settings; font
// carattere_stampa of size dimensione_carattere, regular, black, aligned
// left. Neither the preview flag nor the document is touched.
void ImpostaDocumentoReport(DocumentoStampa& documento);

} // namespace zp
