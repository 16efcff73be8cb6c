// The text-grid print forms stored in the global archive "modulo": the
// working copy the designer edits, the checks before a save, and the four
// operations on the archive (read a form by name, list the names, write,
// delete).
//
// A form is stored under its name cut to 40 characters, the key length of
// the archive; every operation here looks up, compares and lists by that
// same key, so a form saved under a longer name is found again under it.
#pragma once

#include "storage/ErroreArchivi.h"
#include "storage/records/DatiModulo.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace zp {

inline constexpr int kLunghezzaNomeModulo = 40;
inline constexpr int kRigheModulo = 200;      // lines stored with every form
inline constexpr int kColonneModulo = 150;    // characters a line may hold

// The key of a form: its name cut to 40 characters.
QString ChiaveModulo(const QString& nome);

// A form as the designer holds it while it is edited: line i (1 to 200) at
// index i; index 0 is never stored.
struct ModuloTesto {
    QString nome;
    int colonne = 0;
    int righe = 0;
    int16_t tipo_carta = TipoCarta_FoglioSingolo;
    double lunghezza_cm = 0;
    int16_t orientamento = OrientamentoModulo_Orizzontale;
    std::array<QString, kRigheModulo + 1> righe_testo{};
    std::array<int16_t, kRigheModulo + 1> dimensioni{};
    std::array<int16_t, kRigheModulo + 1> grassetto{};

    // Every line " ", every size `dimensione`, every bold flag 0: the
    // working copy of a new form.
    void Azzera(int16_t dimensione);
};

// The record written for a form: colonne, righe, paper, length and
// orientation as given; lines 1 to 200 with their text (an empty line
// becomes " "), size and bold flag; index 0 of the arrays and the
// reserved fields empty or 0.
DatiModulo RecordModulo(const ModuloTesto& modulo);

// The working copy of a stored form (the name is left as it is): the
// sizes rounded to whole points.
void CaricaModulo(const DatiModulo& record, ModuloTesto& modulo);

// Why a form cannot be saved yet, in the order the designer checks.
enum class ControlloModulo {
    Valido,
    NomeVuoto,
    ColonneMancanti,     // "Colonne:" 0 or empty
    RigheMancanti,       // "Righe:" 0 or empty
    LunghezzaMancante,   // "Modulo continuo" without a length
};
ControlloModulo ControllaModulo(const ModuloTesto& modulo);

// The archive "modulo", open while the object lives (Apri_modulo and
// Chiudi_modulo, which report their failures). With the archive missing
// nothing is read or listed, and a write fails and is reported.
class ArchivioModuli {
public:
    ArchivioModuli();
    ~ArchivioModuli();
    ArchivioModuli(const ArchivioModuli&) = delete;
    ArchivioModuli& operator=(const ArchivioModuli&) = delete;

    bool Aperto() const { return aperto_; }

    // Reads the form of that name into rec_modulo; false when it is not
    // stored (or cannot be read).
    bool Leggi(const QString& nome);
    // The names of the stored forms in key order.
    QStringList Nomi();
    // Writes the form under its key, inserting or replacing it whole (mode 0);
    // a failure is reported (operation 4, position 1480). Returns the status.
    // With `solo_nuovo` it is only inserted: a form of that name stored
    // meanwhile (by another workstation) is left as it is, unreported, and
    // the status is 2.
    int16_t Scrivi(const QString& nome, const DatiModulo& record, bool solo_nuovo = false);
    // Deletes the form of that name; a name not stored is no failure.
    void Cancella(const QString& nome);

private:
    bool aperto_ = false;
};

// Each of these opens and closes the archive around its one operation.
bool LeggiModulo(const QString& nome, DatiModulo& record);
QStringList NomiModuli();
int16_t ScriviModulo(const ModuloTesto& modulo);
void CancellaModulo(const QString& nome);

} // namespace zp
