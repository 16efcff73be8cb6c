// ELNOM "Elenco generale nominativi": every person of every condominium of
// the registry with each unit in which he is named (owner, tenant, new
// tenant, new owner, co-owner), one row per naming, sorted by name, from
// the last period of each condominium; the list can be copied to the
// spreadsheet.
#pragma once

#include <functional>

#include <QString>
#include <QWidget>
#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace zp {

class CondominiNonLetti;

// A condominium of the registry as the list takes it.
struct CondominioElenco {
    QString codice;      // "001".."999"
    QString descrizione; // as stored
};

// Every record of the registry condo (kept open while the program runs), in
// the order of its description index, inactive codes included.
std::vector<CondominioElenco> Condomini_elenco_nominativi();

// The entry of a condominium in the hidden list: the description, 30 blanks
// and the code, which is read back as the last 3 characters.
QString Voce_condominio_elnom(const CondominioElenco& condominio);

// The last period of a condominium (UltimaGestione: the highest that stands
// in the data folder as the program makes a period); 0 when there is none.
int Ultima_gestione_condominio(const QString& codice);

// One row of the list.
struct RigaElencoNominativi {
    QString nominativo;
    QString condominio;
    QString unita;
    QString scala;
    QString piano;
    QString interno;
    QString edificio; // supercondominium only
};

// The rows of the condominiums given, in the order of the names (case and
// accents aside, then the exact text, so that equal names are adjacent);
// rows of equal names keep the order of the condominiums, of the units and
// of the namings in a unit. Each condominium is read from the last period
// found, with archives opened on handles of its own: the shared handles and
// the current condominium's record are left alone, and rec_condo is read
// again from condo at the end (a failure of that read is reported). A
// condominium whose last period cannot be read gives no row and goes into
// `non_letti` (when given), which the caller tells.
std::vector<RigaElencoNominativi> Elenco_generale_nominativi(const std::vector<CondominioElenco>& condomini,
                                                            CondominiNonLetti* non_letti = nullptr);

class ELNOM : public QWidget {
    Q_OBJECT

public:
    explicit ELNOM(QWidget* genitore = nullptr);

    QComboBox* Combo1 = nullptr;       // hidden: every condominium of the registry
    QTableWidget* Grid1 = nullptr;
    QPushButton* Command1 = nullptr;   // "&Copia nel foglio el."
    QPushButton* Command2 = nullptr;   // "&Annulla"

    void Command1_Click();

private:
    void Intestazione_griglia();
    void Carica_elenco_nominativi();
    void Aggiungi_riga(const RigaElencoNominativi& riga);

    // The registry's condominiums in the order of Combo1.
    std::vector<CondominioElenco> condomini_;
};

} // namespace zp
