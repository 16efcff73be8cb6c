// The print preview window "Anteprima di stampa" and the print document
// protocol of the reports.
//
// Every printed report is built as a document on the print surface
// VSPrinter of ANTEP. A report follows the protocol through StampaReport:
//
//   StampaReport stampa(anteprima, QString(40, ' ') + "ELENCO CONDOMINI",
//                       "Nominativo                     ...");
//   for (...) stampa.Riga(riga);
//   stampa.Fine();
//
// With preview the finished document is shown in ANTEP, modally, where it
// can be printed, sent to a chosen printer or saved as a PDF file; without
// it the document goes to the printer and the window is never shown.
#pragma once

#include "output/PagineReport.h"
#include "platform/StampaAnteprima.h"
#include "platform/StampaDisegno.h"
#include "platform/widgets/PulsanteSpin.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace zp {

// The PDF converter of the preview: writes a document as a PDF file.
class ConvertitorePdf : public QObject {
    Q_OBJECT

public:
    explicit ConvertitorePdf(QObject* parent = nullptr) : QObject(parent) {}
    // Writes the document into the file (full path), replacing it; false
    // with the reason in `errore` when it cannot be written.
    bool ConvertiDocumento(const DocumentoStampa& documento, const QString& file, QString* errore = nullptr) const;
};

class ANTEP : public QDialog {
    Q_OBJECT

public:
    // The window, loaded hidden on first use: the next report after a
    // close finds a freshly loaded window with preview off, the zoom of the
    // settings and no document.
    static ANTEP& Finestra();
    static bool Caricata();

    // The print surface: its document is the one the reports write.
    StampaAnteprima* VSPrinter() const { return vsPrinter_; }
    DocumentoStampa& Documento() const { return vsPrinter_->documento(); }
    ConvertitorePdf* VSPDF() const { return vsPdf_; }

    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }
    QPushButton* Command3() const { return command3_; }
    QPushButton* Commad5() const { return commad5_; }
    PulsanteSpin* Spin() const { return spin_; }
    PulsanteSpin* Spin2() const { return spin2_; }
    PulsanteSpin* Spin3() const { return spin3_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QLabel* Label4() const { return label4_; }
    QLabel* Label5() const { return label5_; }
    // The blank postal slip used by StampaBollPosta.
    const QImage& Image1() const;

    // Shows the finished document, modally, from its first page; returns
    // when the window closes (and is unloaded).
    void Mostra();
    // Closes and unloads the window; its document goes with it.
    void Scarica();

    // The printer "S&tampante" offers first: the one chosen with it before,
    // else the default printer of the print layer.
    QString Stampante() const;
    // Prints the document on the printer chosen with "S&tampante", else on
    // the system's default printer, else on the one the user names when
    // asked (Stampante_senza_scelta); the virtual PDF printer asks for the
    // file first. A failed print, and a print service that cannot be
    // reached, are reported (beep and message). The result tells whether it
    // was printed.
    EsitoStampa StampaDocumento(int copie = 1);

    // The postal slip statement of the slip print buffer, printed without
    // preview (the window is not shown). False when it was not printed (a
    // failure has been reported).
    bool StampaBollPosta();
    // One copy of the visual print form boll_nome_modulo filled from the
    // slip print buffer: printed, or with boll_anteprima = 1 kept in
    // VSPrinter for the caller to save as PDF (the window is not shown).
    // False when it was not printed (a failure has been reported).
    bool Stampamodulo2();

    // The save dialog of "&Crea PDF" (CommonDialog1): title "Salva", PDF
    // files; an existing file is replaced only after the dialog's own
    // question. Empty when cancelled.
    QString ChiediFilePdf();

    // A rejection, like the buttons and the close box, closes and unloads
    // the window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    explicit ANTEP(QWidget* parent = nullptr);
    ~ANTEP() override;

    void AggiornaPagine();
    void MostraPagina(int pagina);
    void MostraZoom();
    void Command1_Click();
    void Command2_Click();
    void Commad5_Click();

    StampaAnteprima* vsPrinter_;
    ConvertitorePdf* vsPdf_;
    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
    QPushButton* commad5_;
    PulsanteSpin* spin_;
    PulsanteSpin* spin2_;
    PulsanteSpin* spin3_;
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label3_;
    QLabel* label4_;
    QLabel* label5_;
    QString stampante_;
    bool scaricata_ = false;

    static ANTEP* istanza_;
};

// The program's save dialog of PDF files (CommonDialog1) over `padre`:
// title "Salva", opened in the folder of the last PDF saved; an existing
// file is replaced only after the question. Empty when cancelled.
QString DialogoFilePdf(QWidget* padre);

// Prints what a window draws itself (the word processor, the labels, the
// sheet) with the checks of the print layer (Stampa_pdf), as the preview
// prints its document: on the printer named, or for an empty name on the
// system's default printer, else on the one the user names when asked
// (over `padre`); the virtual PDF printer writes the file `file_pdf`
// gives (nothing is printed when it gives none). A failed print, and a
// print service that cannot be reached, are reported (beep and message).
// `titolo` names the job in the queue.
// A document of a window's own (not the preview's), printed as the preview
// prints without preview: the system's default printer, else the user's
// choice; the virtual PDF printer asks for the file; a failure reported.
EsitoStampa Stampa_documento_segnalata(const DocumentoStampa& documento, QWidget* padre = nullptr);

EsitoStampa Stampa_segnalata(const ScritturaPdf& scrivi, const QString& stampante, int copie, QWidget* padre,
                             const std::function<QString()>& file_pdf, const QString& titolo);

// While it lives, the message of a failed print (the print layer's beep and
// "Errore" box) carries `seguito` on a line after the failure's own words:
// the window printing says there what the failure means for the work
// around the print (what was done anyway, what to do next); an empty one
// adds nothing. The one before comes back when it ends.
class SeguitoErroreStampa {
public:
    explicit SeguitoErroreStampa(QString seguito);
    ~SeguitoErroreStampa();
    SeguitoErroreStampa(const SeguitoErroreStampa&) = delete;
    SeguitoErroreStampa& operator=(const SeguitoErroreStampa&) = delete;

private:
    QString precedente_;
};

// The print document protocol of a report. Creating it starts the document
// on ANTEP's print surface: hourglass pointer; top and left margins
// margine_alto and margine_sinistro, the orientation of the settings and
// the preview flag; font carattere_stampa of size dimensione_carattere;
// then the first page's headings, and the pages, as PagineReport makes
// them (the page heading in the report's regular weight).
class StampaReport {
public:
    // `titolo` is printed as given (a report puts its own blanks before it);
    // `intestazione_colonne` is the line of the column headings.
    StampaReport(bool anteprima, const QString& titolo, const QString& intestazione_colonne);
    // The same with a column heading of several lines (each counted).
    StampaReport(bool anteprima, const QString& titolo, const QStringList& intestazione_colonne);
    ~StampaReport();
    StampaReport(const StampaReport&) = delete;
    StampaReport& operator=(const StampaReport&) = delete;

    // Appends one line of the report (an empty text is a blank line). When
    // the page then holds more than righe_pagina lines of heading and body,
    // a new page starts with the page heading again.
    void Riga(const QString& testo);
    // Appends a block of lines that stays on one page: no page starts
    // inside it. When the block takes the count past righe_pagina, a new
    // page starts after it with the page heading.
    void Blocco(const QStringList& righe);
    // Bold for the next lines, until switched off.
    void Grassetto(bool attivo);
    // Starts a new page with the page heading now.
    void NuovaPagina();
    // Ends the document: with preview it shows ANTEP modally and returns
    // when the user closes it; without, it prints the document. True when
    // the document was shown or printed.
    bool Fine();

    // Lines counted on the current page: the 7 of the page heading (one more
    // for each further line of the column heading) and the body lines since.
    int RigheContate() const;
    // The lines the current page's heading takes beyond one each, where
    // the sheet wraps them.
    int RigheInPiuIntestazione() const;
    // The printed lines on the current page, written through Riga and
    // Blocco and the headings.
    int RigheOccupate() const;
    DocumentoStampa& Documento() { return documento_; }

private:
    class Uscita;

    DocumentoStampa& documento_;
    bool anteprima_;
    std::unique_ptr<Uscita> uscita_;
    std::unique_ptr<PagineReport> pagine_;
    bool finito_ = false;
};

} // namespace zp
