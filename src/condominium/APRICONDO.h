// The new-condominium window "Nuovo condominio": the registry data, simple
// condominium or supercondominium with its buildings, the first period and
// its instalment plan. "Registra" checks the entries in a fixed order and
// creates the condominium (Crea_condominio); the window then stays open,
// emptied for the next one.
//
// Also the two pages it shares with the change of the condominium's data
// (VARCONDO): "Generalità" and "Edifici" with the building grid.
#pragma once

#include "platform/widgets/CampoCifre.h"

#include <QDialog>
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace zp {

struct DatiNuovoCondominio;
class CampoData;
class PianoRate;

// The "Generalità" and "Edifici" pages of a condominium's registry data.
class PagineCondominio : public QObject {
    Q_OBJECT

public:
    // Adds the two pages to the tab control. `stile_duplicato` is the style
    // of the message of a description already registered.
    PagineCondominio(QTabWidget* schede, int16_t stile_duplicato);

    struct RigaEdificio {
        QString descrizione;
        QString unita; // as typed
    };

    QTabWidget* TabPro1;
    QWidget* Generalita;
    QWidget* Edifici;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* text300;
    CampoCifre* text10;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label7;
    QLabel* Label8;
    QTableWidget* TDBGrid1;

    // The condominium whose own description the checks leave out (the
    // current one in VARCONDO; none for a new condominium).
    QString codice_proprio;
    // The button that leaves the window: moving the focus to it from the
    // description checks nothing.
    QWidget* annulla = nullptr;

    bool Supercondominio() const;
    int Numero() const; // the value of text10

    // "Semplice": "Numero" / "Unità immobiliari:", three digits, 0, no
    // "Edifici" page.
    void SceltaSemplice();
    // "Supercondominio": "" / "Numero edifici:", two digits, 0.
    void SceltaSupercondominio();
    // The option buttons set by the program, with the effect of a click.
    void ImpostaSupercondominio(bool super);
    // Leaving text10: a supercondominium of n > 1 buildings gets the
    // "Edifici" page and n rows (the rows kept keep what they hold).
    void UscitaNumero();
    // Leaving Text1: a description another condominium has is refused.
    void UscitaDescrizione();

    // The building table: n rows numbered 1 to n; the rows that stay keep
    // their entries.
    void ImpostaRigheEdifici(int n);
    std::vector<RigaEdificio> ElencoEdifici() const;
    // The registry data as the pages hold them (the description trimmed;
    // the buildings 1 to the number of a supercondominium).
    void Registro(DatiNuovoCondominio& dati) const;
    // Stores an entry still being typed in the grid; false when a units cell
    // refused what is being typed (told to the user, the edit still open).
    bool ConfermaGriglia();

    // The checks shared by the two windows, each showing its message:
    // the description (empty, or another condominium's);
    bool ControllaDescrizione();
    // the number of units or buildings;
    bool ControllaNumero();
    // the buildings of a supercondominium: every description, then their
    // length, then every number of units.
    bool ControllaEdifici();

private:
    bool DescrizioneDuplicata();
    int16_t stile_duplicato_;
};

class APRICONDO : public QDialog {
    Q_OBJECT

public:
    explicit APRICONDO(QWidget* parent = nullptr);

    PagineCondominio* Pagine;
    QTabWidget* TabPro1;
    QLineEdit* text500;
    CampoData* DataInizio;
    CampoData* DataFine;
    PianoRate* Piano;
    QPushButton* Command1;
    QPushButton* Command2;

    // "Registra": the checks, then the creation; after a creation the
    // window is emptied for the next one.
    void Registra();
    // The checks in their order; false at the first failure.
    bool Controlla();
    // The window after a creation.
    void Azzera();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    bool posizionata_ = false;
};

} // namespace zp
