/*
 * Packs the cadastral data of a unit into one fixed-width text and unpacks it, and finds the name
 * and tax code of a unit's owner. The owner lookup reads arch_pp without opening it, so the caller
 * must have it open.
 */
#include "units/Catasto.h"

#include "storage/Archivi.h"
#include "storage/Messaggio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"

namespace zp {

std::string Componi_dati_catastali(const DatiCatastali& dati)
{
    const auto campo = [](const QString& valore) {
        // Each value is cut or padded with blanks to exactly one field width, so that
        // Leggi_dati_catastali can find it by position.
        return valore.left(kLunghezzaCampoCatastale).leftJustified(kLunghezzaCampoCatastale, QLatin1Char(' '));
    };
    return (campo(dati.foglio) + campo(dati.particella) + campo(dati.subalterno)).toStdString();
}

DatiCatastali Leggi_dati_catastali(const std::string& campo)
{
    const QString testo = QString::fromStdString(campo);
    const auto valore = [&testo](int n) {
        // A text that ends early gives empty values, since mid() past the end returns an empty
        // string.
        return testo.mid(n * kLunghezzaCampoCatastale, kLunghezzaCampoCatastale).trimmed();
    };
    return {valore(0), valore(1), valore(2)};
}

ProprietarioUnita Proprietario_unita(const DatiUnita& unita)
{
    ProprietarioUnita proprietario;
    const auto leggi = [&proprietario](const std::string& codice) {
        // Clearing first means that the last call decides: after a takeover, a new owner with no
        // code or no record leaves the name empty instead of showing the former owner.
        proprietario.nome.clear();
        proprietario.codice_fiscale.clear();
        if (codice.empty())
            return;
        DatiNominativo persona;
        if (Leggi(arch_pp, 0, 1, QString::fromStdString(codice), persona) != 0) {
            // The count adds up over both calls, so former and new owner can each contribute one;
            // an empty code is not counted.
            ++proprietario.non_registrati;
            return;
        }
        proprietario.nome = QString::fromStdString(persona.nominativo);
        proprietario.codice_fiscale = QString::fromStdString(persona.codice_fiscale);
    };
    leggi(unita.codice_proprietario);
    if (unita.subentro_proprietario == 1)
        leggi(unita.codice_nuovo_proprietario);
    return proprietario;
}

void Segnala_nominativi_non_registrati(int quanti)
{
    for (int i = 0; i < quanti; ++i) {
        Beep();
        Messaggio(QStringLiteral("Il nominativo non risulta più registrato"), 48, QStringLiteral("Errore"));
    }
}

} // namespace zp
