// The unit card: one unit of the current condominium and period with the
// persons attached to it (owner, tenant, the new owner and the new tenant
// of a registered change, the co-owners) with their telephone and e-mail,
// and the unit's ledger split into the owner's side and the tenant's side,
// each with its total. A click on a telephone dials it; a click on an
// e-mail address hands it to the mail program. The card writes nothing.
#pragma once

#include "storage/records/DatiUnita.h"
#include "units/EstrattoConto.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace zp {

// A unit of the list: its unit line and its key.
struct VoceUnitaScheda {
    QString riga;
    QString chiave;
};

// The units of the current condominium, building by building and within a
// building by unit number, as unit lines (with the building's name in a
// supercondominium); a unit number without a record is passed over. Opens
// and closes edi.
std::vector<VoceUnitaScheda> Elenco_unita_scheda();

// A person of the card: name, telephone, e-mail.
struct PersonaScheda {
    QString nome;
    QString telefono;
    QString email;
};

struct SchedaUnita {
    bool trovata = false; // the unit is in edi
    DatiUnita unita;      // as read; empty when not found
    PersonaScheda proprietario;
    PersonaScheda inquilino;
    PersonaScheda nuovo_proprietario;
    PersonaScheda nuovo_inquilino;
    QString data_subentro_proprietario; // "dd/mm/yyyy" when the new owner is shown
    QString data_subentro_inquilino;
    // Persons the unit names as owner, tenant, new owner or new tenant who
    // are no longer in pp: their rows stay empty, one message each.
    int mancanti = 0;
    // The co-owners found in pp: the name, 32 blanks and the person's key.
    QStringList comproprietari;
};

// The unit `chiave` with its persons: the owner always, the tenant when
// the unit names one, the new owner and the new tenant when their change is
// registered (flag 1) and names a person, then the co-owners in slot order
// (one not found in pp is left out). Opens and closes edi and pp.
SchedaUnita Leggi_scheda_unita(const QString& chiave);

struct EstrattoUnita {
    std::vector<RigaEstratto> proprietario;
    std::vector<RigaEstratto> inquilino;
    TotaleEstratto totale_proprietario;
    TotaleEstratto totale_inquilino;
};

// The ledger of the unit `chiave`: its rows of sd in date order, those
// dated after `fino_a` ("yyyymmdd"; empty = every row) left out, and the
// rows annulled by offsetting too. A row charging the owner or the new
// owner goes to the owner's side; one charging the tenant or the new
// tenant goes to the tenant's side when the unit has a tenant
// (`con_inquilino`), to the owner's side otherwise; a row of any other
// payer is not shown. Settled rows and payments count like every other.
// Opens and closes sd.
EstrattoUnita Estratto_unita(const QString& chiave, bool con_inquilino, const QString& fino_a);

class VISUNITA : public QWidget {
    Q_OBJECT

public:
    explicit VISUNITA(QWidget* genitore = nullptr);

    // Choosing the unit at the current position of Combo1.
    void Combo1_Click();
    // The choice between all rows and rows up to today; the options of the
    // two ledger tabs move together and one choice loads both grids once.
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    // Both ledgers of the unit chosen: every row, or the rows up to today.
    void Carica_contabile_tutte();
    void Carica_contabile_fino_ad_oggi();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Intestazioni_griglie();
    void Carica_contabile(const QString& fino_a);
    void Componi_etichetta(const QLabel* etichetta);

    QLabel* Label13 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo100 = nullptr;
    QTabWidget* TabPro1 = nullptr;
    QLabel* Label50 = nullptr;
    QLabel* Label51 = nullptr;
    QLabel* Label52 = nullptr;
    QLabel* Label60 = nullptr;
    QLabel* Label61 = nullptr;
    QLabel* Label62 = nullptr;
    QLabel* Label70 = nullptr;
    QLabel* Label71 = nullptr;
    QLabel* Label72 = nullptr;
    QLabel* Label73 = nullptr;
    QLabel* Label80 = nullptr;
    QLabel* Label81 = nullptr;
    QLabel* Label82 = nullptr;
    QLabel* Label83 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* Label20 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QTableWidget* Grid2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label200 = nullptr;
    QListWidget* List1 = nullptr;
    std::vector<ColonnaEstratto> colonne_;
    DatiUnita unita_; // the unit as read at its choice
};

} // namespace zp
