// The dialogs of the commitments list: "Nuovo impegno" (IMP2), "Chiusura
// impegno" (IMP3) and "Variazione impegno" (IMP4). Each hands back what it
// collected as a value.
#pragma once

#include "agenda/ControlliAgenda.h"
#include "agenda/Impegni.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace zp {

// The fields IMP2 and IMP4 share.
class FinestraImpegno : public QDialog {
    Q_OBJECT

public:
    // What the fields hold now.
    CampiImpegno Campi() const;

    CampoData* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    QRadioButton* Option1 = nullptr; // "Alta"
    QRadioButton* Option2 = nullptr; // "Media"
    QRadioButton* Option3 = nullptr; // "Bassa"
    CampoData* Text3 = nullptr;
    QRadioButton* Option5 = nullptr; // "Amministratore"
    QRadioButton* Option6 = nullptr; // "Condomino"
    QRadioButton* Option7 = nullptr; // "Altro"
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* text5 = nullptr;
    QRadioButton* Option10 = nullptr; // "Riferimento condominio attuale"
    QRadioButton* Option11 = nullptr; // "Nessun riferimento"
    QRadioButton* Option20 = nullptr; // IMP4: "Aperto"
    QRadioButton* Option21 = nullptr; // IMP4: "Chiuso"
    CampoData* text6 = nullptr;       // IMP4: "Data chiusura:"
    QPushButton* command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Option5_Click();
    void Option6_Click();
    void Option7_Click();
    void Option20_Click();
    void Option21_Click();

protected:
    FinestraImpegno(const char* nome, const QString& titolo, bool con_stato);
    // The checks of "&Registra", each failure told with its focus; true
    // when every one passes.
    bool Controlli();
    // Shows the fields of a stored commitment.
    void Mostra(const CampiImpegno& campi);
};

class IMP2 : public FinestraImpegno {
    Q_OBJECT

public:
    // `registra` writes the commitment when "&Registra" passes its checks
    // and answers whether it was written: when not (the failure already
    // told), the dialog stays open with its fields. Without it the dialog
    // only hands the commitment back.
    explicit IMP2(std::function<bool(const CampiImpegno&)> registra = {});

    // The commitment handed over by "&Registra"; none after "&Annulla" or
    // the close box.
    const std::optional<CampiImpegno>& Impegno() const { return impegno_; }

    void command1_Click();
    void Command2_Click();

private:
    std::function<bool(const CampiImpegno&)> registra_;
    std::optional<CampiImpegno> impegno_;
};

class IMP3 : public DialogoDataAgenda {
    Q_OBJECT

public:
    IMP3();
};

class IMP4 : public FinestraImpegno {
    Q_OBJECT

public:
    // Changes the commitment `chiave` (the row chosen in the list).
    explicit IMP4(const QString& chiave = QString());

    void command1_Click();
    void Command2_Click();

private:
    QString chiave_;
};

} // namespace zp
