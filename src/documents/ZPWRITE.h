// The built-in word processor "ZeplanoWrite": an editor of letters,
// circulars and minutes with its formatting bar, ruler and status bar, the
// command buttons, the display zoom and the list of the period's owners and
// tenants whose data fill the merge fields. It opens and saves the program's
// own documents (".zwd", minutes ".ver"), rich text, HTML and plain text,
// prints with merge straight to the printer, previews two pages at a time
// and inserts tables, pictures and text files. The main window's pop-up
// menu of the editor works on it through the commands it installs while it
// is loaded.
#pragma once

#include "documents/DocumentoZwd.h"
#include "platform/StampaDisegno.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTextDocument;
class QToolBar;

namespace zp {

class EditorTesto;
class RighelloEditor;

// What the user chose in the print dialog of the word processor.
struct SceltaStampaWrite {
    QString stampante;
    int copie = 1;
    bool intervallo = false; // pages da..a rather than all
    int da = 1;
    int a = 1;
};
// The print dialog, asked with the page count; false when cancelled. Tests
// install a function answering instead (nullptr: the real dialog).
void Imposta_dialogo_stampa_write(std::function<bool(int pagine, SceltaStampaWrite& scelta)> dialogo);

class ZPWRITE : public QWidget {
    Q_OBJECT

public:
    explicit ZPWRITE(QWidget* parent = nullptr);
    ~ZPWRITE() override;

    EditorTesto* Editor() const { return editor_; }
    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo2() const { return combo2_; }
    QLabel* Label1() const { return label1_; }
    QPushButton* Pulsante(int n) const; // CSCmdBtn1..16

    int16_t testo_variato = 0;
    int16_t caratteri_controllo = 0;
    int16_t stato_tasto_ins = 0;

    // Open command: offers to save a changed document, then opens a file
    // (the minute in percorso_verbale when apri_verbale is 1).
    void Comando_apri();
    // Save command; true when the document was saved.
    bool Comando_salva();
    void Apri_documento(QString& nome_file);
    bool Carica_documento(const QString& nome_file, int16_t formato);

    void Nuovo_testo();
    void Stampa();
    // Prints the document once for the person whose code Label1 shows;
    // false when it was not printed (a failure has been reported, or the
    // user cancelled the printer question), so that a circular stops there.
    bool Circolare();
    void Inserisci_dati_campi();
    void Anteprima();
    void Tabella();
    void Bordi_tabella();
    void Mostra_caratteri_controllo();
    void Colore_testo();
    void Colore_sfondo();

    // Public methods of the pop-up menu.
    void zpwrite_dialog1();
    void zpwrite_inserisci_immagine();
    void Inserisci_testo();
    void Inserisci_campo(const QString& testo);
    void Appunti(int16_t azione);
    void Seleziona_tutto();
    void Trova_sostituisci(int16_t modo);

    // Inserts a picture file at the cursor; false when it cannot be read.
    bool Inserisci_immagine_file(const QString& percorso);
    // Inserts a text or rich-text file at the cursor; false on failure
    // (with why in `giudizio` when the editor could not lay it out there).
    bool Inserisci_file_testo(const QString& percorso, GiudizioTesto* giudizio = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Carica_nominativi();
    void Aggiorna_stato();
    void Aggiorna_titolo();
    // Asks whether to save a changed document; false when the user wanted it
    // saved and the save did not happen (the document must stay).
    bool Chiedi_salvataggio();
    // Writes pages da..a of a document (a merged copy), as a print of the
    // print layer does; the document must outlive the writing.
    ScritturaPdf Scrittura_pagine(const QTextDocument& documento, int da, int a) const;

    EditorTesto* editor_;
    RighelloEditor* righello_;
    QToolBar* barra_;
    QWidget* stato_;
    QLabel* pag_;
    QLabel* riga_;
    QLabel* colonna_;
    QWidget* picture1_;
    QPushButton* pulsanti_[16] = {};
    QComboBox* combo1_;
    QComboBox* combo2_;
    QLabel* label1_;
};

} // namespace zp
