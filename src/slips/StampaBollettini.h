// Printing slips of due dates of the ledger "sd": on a text-grid print form
// (straight to the printer), on a visual print form or as the postal slip
// (through the preview window's print methods, once per copy).
//
// A slip is printed either for each due date, or for each person with all
// his due dates (on a text-grid form the line holding "[50]" lists them and
// "[51]" is their total; on a visual form or the postal slip they fill the
// lines of the slip print buffer). The same run serves the slip window, the
// single due-date slip and the receipt, each with its row of the table of
// field-code members (CampiBollettino.h).
//
// A slip whose due date, person or unit cannot be read is not printed: the
// read is reported at once (Errore_archivi) and, at the end of the run, one
// message lists the numbers of the due dates left out. No slip ever shows
// the data of another record.
#pragma once

#include "slips/CampiBollettino.h"
#include "slips/SelezioneScadenze.h"
#include "slips/StampaModuloTesto.h"
#include "storage/records/DatiModulo.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace zp {

// What the window chose.
struct SceltaBollettini {
    QString modulo;           // the print form's list item; "_" + name for a visual form
    int copie = 1;            // 1 to 9
    bool pausa = false;       // "Pausa fra bollettini": a question before each copy
    bool posta = false;       // "Conto corrente postale": the postal slip
    QString data_emissione;   // "dd/mm/yyyy" or the empty mask
};

// Texts of the run.
inline const QString kModuloNonRegistrato = QStringLiteral("Il modulo di stampa non risulta registrato");
inline const QString kPausaBollettini = QStringLiteral(
    "Inserire il modulo e premere il pulsante OK. Scegliere il pulsante Annulla per terminare la stampa.");
inline const QString kAnnullareStampa = QStringLiteral("Annullare la stampa?");

// The pause before a copy: "OK" prints it; "Annulla" asks whether to stop,
// Yes stops the run (false), No prints the copy anyway.
bool PausaBollettino();

// The name of the visual print form of a list item: characters 2 to 41.
QString NomeModuloVisuale(const QString& voce);

// The items of a print-form list: every visual print form as "_" and its
// name, then every text-grid print form, each in key order.
QStringList VociModuliStampa();

// Looks up the visual print form `nome`: found, its header is left in
// rec_modulo2 and its name in boll_nome_modulo; missing, a beep and "Il
// modulo di stampa non risulta registrato" (style 48) and false.
bool PreparaModuloVisualeNome(const QString& nome);
// The same for a list item ("_" and its name).
bool PreparaModuloVisuale(const QString& voce);

// Reads the text-grid print form `nome`; missing, a beep and "Il modulo di
// stampa non risulta registrato" (style 48) and false.
bool PreparaModuloTesto(const QString& nome, DatiModulo& modulo);

// Reads the text-grid print form `nome` of a slip per person: missing, as
// PreparaModuloTesto; without the line of the due dates "[50]", a beep and
// kModuloSenzaRigaScadenze (style 48). False when refused.
bool PreparaModuloTestoNominativo(const QString& nome);

// One copy of a text-grid form filled for one slip, the codes served as the
// member says.
void StampaCopiaModuloTesto(StampanteModuloTesto& stampante, const DatiModulo& modulo, const MembroCodici& membro,
                            const DatiCampi& dati);

// The copies of one slip on a text-grid form, without pause: one document,
// a new page after each copy, ended after the last. Returns whether it was
// printed.
bool StampaModuloTestoCopie(const DatiModulo& modulo, const MembroCodici& membro, const DatiCampi& dati, int copie);

// The copies of one slip, each printed by `copia`; with `pausa` the pause
// (PausaBollettino) comes before each. False when the user stopped, or when
// `copia` says a copy was not printed (its failure has been reported).
bool StampaCopie(int copie, bool pausa, const std::function<bool()>& copia);

// The same on a text-grid form: with the pause each copy is a document of
// its own, otherwise a new page follows each. False also when a copy's
// document was not printed (the failure has been reported).
bool StampaCopieTesto(StampanteModuloTesto& stampante, int copie, bool pausa, const std::function<void()>& copia);

// The copies of one slip on the visual form in boll_nome_modulo (or the
// postal slip with `posta`), from the slip print buffer: one print for
// each copy. False when a copy was not printed (reported); the copies after
// it are not tried.
bool StampaModuloVisualeCopie(int copie, bool posta = false);

class StampaBollettini {
public:
    // `membro`: the window's row of the field-code members for a slip per
    // due date ("BOLL1", "BOLL2", "BOLL3"); `posizione_scadenza`: the
    // position its failed reads of a due date are reported with.
    StampaBollettini(const QString& membro, const SceltaBollettini& scelta, int16_t posizione_scadenza = 7800);

    // One slip for each due date, in the order given.
    void Stampa_per_scadenza(const QStringList& chiavi);
    // One slip for each person (their "pp" keys, in the order given) who has
    // due dates under the criteria, with all of them in date order.
    void Stampa_per_nominativo(const CriteriSelezione& criteri, const QStringList& persone);
    // The same with each person's due dates ("sd" keys, in the order of the
    // slip) given by `scadenze`, which works on the open "sd", and the codes
    // served as the row `membro` of the field-code members says.
    using ScadenzeNominativo = std::function<QStringList(const QString& persona)>;
    void Stampa_per_nominativo(const ScadenzeNominativo& scadenze, const QStringList& persone,
                               const QString& membro);

    // Slips printed (each with all its copies, or those before a stop).
    int Stampati() const { return stampati_; }
    // Numbers of the due dates (or persons' codes) left out by a failed read.
    const QStringList& Saltati() const { return saltati_; }
    // True when the user stopped the run at a pause, or the form is missing.
    bool Interrotta() const { return interrotta_; }

private:
    enum class Uscita { Testo, Visuale, Posta };
    bool Prepara();
    bool LeggiScadenza(const QString& chiave);
    bool StampaCopieVisuali();
    // Counts the slip when all its copies were printed (true); otherwise the
    // run is stopped (false).
    bool Conta(bool stampato);
    void Riepilogo();

    QString membro_;
    SceltaBollettini scelta_;
    int16_t posizione_scadenza_;
    DatiModulo modulo_;
    Uscita uscita_ = Uscita::Testo;
    int stampati_ = 0;
    QStringList saltati_;
    bool interrotta_ = false;
};

} // namespace zp
