// The condominiums that a report across the whole registry could not read.
// The report goes on with the others and, once done, names every one it
// left out in one message, each with why: never a bare archive error per
// condominium.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zp {

struct DatiCondominio;

class CondominiNonLetti {
public:
    // `condominio` cannot be read: its code, its description as the
    // registry holds it (blank for none) and why, as the end of "...:
    // <motivo>".
    void Aggiungi(const QString& codice, const QString& descrizione, const QString& motivo);
    // `condominio` has no period that stands in the data folder.
    void SenzaGestione(const QString& codice, const QString& descrizione);
    // The archive `breve` of its period `gestione` did not open, with the
    // store's status `stato`.
    void ArchivioNonAperto(const QString& codice, const QString& descrizione, const QString& breve,
                           const QString& gestione, int16_t stato);

    // Whether the registry's record `r` is a condominium (active, or with a
    // description) that the message names when it cannot be read: a free
    // code is none.
    static bool DaNominare(const DatiCondominio& r);

    bool Vuoto() const { return righe_.isEmpty(); }
    // The message: empty when none was left out.
    QString Testo() const;
    // Shows the message (style 48, title "Attenzione") when one was left
    // out.
    void Avvisa() const;

private:
    QStringList righe_;
};

} // namespace zp
