// The windows of the works list: "Nuovo intervento" (INTER2), "Chiusura
// intervento" (INTER3), "Variazione intervento" (INTER4) and "Copia
// intervento" (INTER5). The entry, copy and change windows write the work
// themselves; the closing window hands its date back as a value.
#pragma once

#include "agenda/ControlliAgenda.h"
#include "agenda/Interventi.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace zp {

// The fields INTER2, INTER4 and INTER5 share.
class FinestraIntervento : public QDialog {
    Q_OBJECT

public:
    CampiIntervento Campi() const;
    // The key written by the last "&Registra" (the new work's, or the
    // changed one's); empty while nothing was written.
    const QString& ChiaveScritta() const { return chiave_scritta_; }

    CampoData* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    QComboBox* Combo1 = nullptr;  // supplier: typed or chosen
    QLineEdit* text5 = nullptr;
    QComboBox* Combo2 = nullptr;  // condominium: chosen only
    QRadioButton* Option20 = nullptr; // INTER4: "Aperto"
    QRadioButton* Option21 = nullptr; // INTER4: "Chiuso"
    CampoData* text6 = nullptr;       // INTER4: "Data effettuato:"
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Option20_Click();
    void Option21_Click();
    void Command2_Click();

protected:
    FinestraIntervento(const char* nome, const QString& titolo, bool con_stato);
    bool Controlli();
    // Shows the fields of the work `chiave` (the planned date and the state
    // only with `tutto`); false when it is not there.
    bool Mostra(const QString& chiave, bool tutto);
    // "&Registra" of the entry and copy windows: a new work; the window
    // stays open with its fields when the write fails.
    void Registra_nuovo();

    QString chiave_scritta_;
};

class INTER2 : public FinestraIntervento {
    Q_OBJECT

public:
    INTER2();
    void command1_Click() { Registra_nuovo(); }
};

class INTER3 : public DialogoDataAgenda {
    Q_OBJECT

public:
    INTER3();
};

class INTER4 : public FinestraIntervento {
    Q_OBJECT

public:
    // Changes the work `chiave` (the row chosen in the list).
    explicit INTER4(const QString& chiave = QString());
    void command1_Click();

private:
    QString chiave_;
};

class INTER5 : public FinestraIntervento {
    Q_OBJECT

public:
    // A new work copied from the work `chiave`.
    explicit INTER5(const QString& chiave = QString());
    void command1_Click() { Registra_nuovo(); }
};

} // namespace zp
