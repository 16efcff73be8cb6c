// The condominiums that a report across the whole registry could not read.
// The report goes on with the others and, once done, names every one it
// left out in one message, each with why: never a bare archive error per
// condominium. The remedy the message gives follows the reasons found: a
// file of another user that this user may not read is made readable by its
// owner; a damaged archive, or a period not whole, is rebuilt or restored.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zp {

struct DatiCondominio;

class CondominiNonLetti {
public:
    // What puts right why a condominium could not be read.
    enum class Rimedio {
        // "Ricostruzione indici" on its period, once chosen, or a restore: an
        // archive of the store whose pages or indexes are damaged
        Ricostruzione,
        Permesso,  // the owner of the file lets every user read it
        Propri,    // the steps named in its reason (a period that cannot be used)
        Ripristino, // its period's backup restored (no period of it in the folder)
        Riprova,   // another workstation holds the archive: later
    };
    // Why a condominium could not be read, as the end of "...: <testo>".
    struct Motivo {
        QString testo;
        Rimedio rimedio = Rimedio::Ricostruzione;
        // Nothing of any period of the condominium is in the data folder
        // (not even the database of a period's "ges").
        bool nessuna_gestione = false;
    };

    // `condominio` cannot be read: its code, its description as the
    // registry holds it (blank for none) and why, as the end of "...:
    // <motivo>".
    void Aggiungi(const QString& codice, const QString& descrizione, const QString& motivo,
                  Rimedio rimedio = Rimedio::Ricostruzione);
    void Aggiungi(const QString& codice, const QString& descrizione, const Motivo& motivo);
    // `condominio` has no period that stands in the data folder: why
    // (MotivoSenzaGestione).
    void SenzaGestione(const QString& codice, const QString& descrizione);
    // The archive `breve` of its period `gestione` did not open, with the
    // store's status `stato`: why (MotivoArchivioNonAperto).
    void ArchivioNonAperto(const QString& codice, const QString& descrizione, const QString& breve,
                           const QString& gestione, int16_t stato);

    // Why the condominium `codice` has no period that stands in the data
    // folder, as its files there say: the last of the periods that the
    // lists offer (GestioniCartella::Elencate) has files this user may not
    // read (whose they are), or cannot be used for what is wrong with it,
    // every fault named (a file missing, something that is no file at an
    // archive's name, its archive "ges" no archive of the store) with the
    // steps that get the user through; with none, that there is no
    // complete period of it.
    static Motivo MotivoSenzaGestione(const QString& codice);
    // Why the archive `breve` of the period `gestione` of `codice` did not
    // open with the status `stato`: missing, in use, a file of it that this
    // user may not read (whose it is), something that is no file at its
    // name, no archive of the store any more, damaged.
    static Motivo MotivoArchivioNonAperto(const QString& codice, const QString& breve, const QString& gestione,
                                          int16_t stato);

    // Whether the registry's record `r` is a condominium (active, or with a
    // description) that the message names when it cannot be read: a free
    // code is none.
    static bool DaNominare(const DatiCondominio& r);

    bool Vuoto() const { return righe_.isEmpty(); }
    // The message: empty when none was left out.
    QString Testo() const;
    // The same message for another command over every condominium:
    // `inizio` the line before the condominiums ("...:"), `altri` the
    // sentence after them ("Gli altri ..."), `ripeti` what to do again once
    // put right ("ripetere l'elenco").
    QString Testo(const QString& inizio, const QString& altri, const QString& ripeti) const;
    // Shows the message (style 48, title "Attenzione") when one was left
    // out.
    void Avvisa() const;

private:
    QStringList righe_;
    bool ricostruzione_ = false; // a reason put right by a rebuild or a restore
    bool permesso_ = false;      // a file of another user this user may not read
    bool propri_ = false;        // a reason with its own steps
    bool ripristino_ = false;    // no period: its backup restored
    bool riprova_ = false;       // an archive in use elsewhere
};

} // namespace zp
