/*
 * Splits an amount over the units under an expense item, stores each unit's owner and tenant share
 * in its work fields, and lays the shares out on a sheet. CalcolaRipartizioneVirtuale works on
 * units loaded in memory, writes them back in one group and hands them over in its result.
 * CompilaFoglioRipartizioneVirtuale takes such a map and reads only the persons' names from the
 * archives, so the calculation has to come first. Both depend on the condominium already held in
 * rec_condo.
 */
#include "expenses/RipartitoreVirtuale.h"

#include "budget/Ripartizione.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"

namespace zp {

namespace ripartitorevirtuale_detail {

void RvGrassetto(FoglioModello& f, int r1, int c1, int r2, int c2)
{
    f.Seleziona(r1, c1, r2, c2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
}

// Callers pass the row after the last one written, so the line closes the block above. The
// selection stays on this row.
void RvBordoAlto(FoglioModello& f, int riga)
{
    f.Seleziona(riga, 1, riga, 5);
    f.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
}

// Writes two heading rows and leaves r on the second, so the caller's next ++r is the first free
// row. Their columns match the rows of a unit: description and position first, then name and
// amount.
void RvIntestazioni(FoglioModello& f, int& r)
{
    f.ImpostaTesto(r, 1, QStringLiteral("Unità"));
    f.ImpostaTesto(r, 2, QStringLiteral("Scala"));
    f.ImpostaTesto(r, 3, QStringLiteral("Piano"));
    f.ImpostaTesto(r, 4, QStringLiteral("Interno"));
    ++r;
    f.ImpostaTesto(r, 1, QStringLiteral("Proprietario/Inquilino"));
    f.ImpostaTesto(r, 5, QStringLiteral("Importo"));
}

// The code's number is the index itself: "01" reads entry 1, not entry 0. A code that is not a
// number converts to 0 and reads entry 0; an index outside the list gives an empty name.
QString RvNomeEdificio(const QString& codice)
{
    const int b = codice.toInt();
    if (b < 0 || b >= static_cast<int>(rec_condo.nomi_edifici.size())) return {};
    return QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)]);
}

} // namespace ripartitorevirtuale_detail

QString MessaggioVoceVirtualeNonRegistrata()
{
    return QStringLiteral("La voce di spesa inserita non risulta registrata");
}

EsitoRipartitoreVirtuale CalcolaRipartizioneVirtuale(const DatiVoceSpesa& voce, Currency importo,
                                                     const QString& edificio)
{
    EsitoRipartitoreVirtuale esito;
    ArchiviRipartizione archivi;
    archivi.Carica();
    // Every unit is cleared, whatever the item's scope.
    for (auto& [chiave, u] : archivi.unita) {
        // The shares of an earlier run would otherwise remain on units that get no quota this
        // time. The two "prec" fields receive nothing below and are stored as 0.
        u.ripartite_proprietario = u.ripartite_inquilino = 0;
        u.ripartite_prec_proprietario = u.ripartite_prec_inquilino = 0;
    }
    const QString descrizione = QString::fromStdString(voce.descrizione);
    const SorgenteRipartizione sorgente = archivi.Sorgente();
    EsitoRipartizione ripartizione;
    // The item's own flag decides first, and then `edificio` is ignored. Otherwise `edificio`
    // counts only when the condominium is a supercondominio; in a plain one the building is "01"
    // whatever was passed.
    if (voce.supercondominio == 1) {
        ripartizione = RipartisciSupercondominio(importo, voce, descrizione, sorgente);
    } else {
        const QString codice = rec_condo.supercondominio == 1 ? edificio : QStringLiteral("01");
        ripartizione = RipartisciEdificio(importo, codice, voce, descrizione, sorgente);
    }
    for (const QuotaUnita& q : ripartizione.quote) {
        // find, not operator[]: a quota with an unknown key must not create an empty unit that
        // would then be stored and printed.
        auto u = archivi.unita.find(q.chiave_unita);
        if (u != archivi.unita.end())
            AggiungiQuota(u->second.ripartite_proprietario, u->second.ripartite_inquilino, q);
    }
    esito.avvisi = ripartizione.avvisi;

    // Each unit's work fields written once into the unit as it is stored
    // now (what another workstation changed meanwhile stays); all of them or
    // none.
    Apri_edi();
    if (stato_archivi == 0) {
        GruppoScritture gruppo;
        bool ok = ScriviCampiUnita(archivi,
                                   {&DatiUnita::ripartite_proprietario, &DatiUnita::ripartite_inquilino,
                                    &DatiUnita::ripartite_prec_proprietario, &DatiUnita::ripartite_prec_inquilino},
                                   8900);
        // The commit is tried only after the writes succeed, so `scritto` becomes true only when
        // both went through.
        if (ok && gruppo.Conferma() != 0) {
            Errore_archivi(4, kArchivioEdificio, 8900);
            ok = false;
        }
        esito.scritto = ok;
        Chiudi_edi();
    }
    // Moved out last, because the writing above still uses the map. The units are returned even
    // when nothing was stored.
    esito.unita = std::move(archivi.unita);
    return esito;
}

// Units follow the order of the map's keys, and a heading is written at each change of building
// code, so the keys must keep a building's units together. Example for a supercondominio: name on
// row 3, headings on 4 and 5, first unit on 6 to 8; if the building then changes, its name goes on
// row 10, headings on 11 and 12, and the next unit starts on 13.
void CompilaFoglioRipartizioneVirtuale(FoglioModello& f, const std::map<QString, DatiUnita>& unita,
                                       const QString& voce, const QString& tabella, const QString& importo)
{
    using namespace ripartitorevirtuale_detail;
    std::map<std::string, QString> nomi;
    Apri_pp();
    // Each code is read once, as a person may hold several units. A failed read is remembered too,
    // as an empty name, and leaves the cell blank.
    auto nome = [&](const std::string& codice) -> QString {
        if (codice.empty()) return {};
        auto it = nomi.find(codice);
        if (it != nomi.end()) return it->second;
        DatiNominativo p;
        QString n;
        if (Leggi(arch_pp, 0, 1, QString::fromStdString(codice), p) == 0) n = QString::fromStdString(p.nominativo);
        return nomi.emplace(codice, n).first->second;
    };

    f.ImpostaTesto(1, 1, QStringLiteral("Ripartizione spesa: ") + voce + QStringLiteral("  Tabella: ") + tabella +
                             QStringLiteral("  Importo: ") + importo);
    const bool super = rec_condo.supercondominio == 1;
    int r = 3;
    if (super) {
        f.ImpostaTesto(3, 1, RvNomeEdificio(QStringLiteral("01")));
        r = 4;
    }
    RvIntestazioni(f, r);
    RvGrassetto(f, 1, 1, r, 5);
    RvBordoAlto(f, r + 1);
    QString corrente = QStringLiteral("01");
    for (const auto& [chiave, u] : unita) {
        const QString codice = QString::fromStdString(u.codice_edificio);
        if (super && codice != corrente) {
            r += 2;
            f.ImpostaTesto(r, 1, RvNomeEdificio(codice));
            ++r;
            RvIntestazioni(f, r);
            RvGrassetto(f, r - 2, 1, r, 5);
            RvBordoAlto(f, r + 1);
            corrente = codice;
        }
        ++r;
        f.ImpostaTesto(r, 1, QString::fromStdString(u.descrizione));
        f.ImpostaTesto(r, 2, QString::fromStdString(u.scala));
        f.ImpostaTesto(r, 3, QString::fromStdString(u.piano));
        f.ImpostaTesto(r, 4, QString::fromStdString(u.interno));
        ++r;
        // After a takeover (flag 1) the new owner's name is shown; the amount comes from the same
        // field either way. The tenant's row below follows the same rule.
        f.ImpostaTesto(r, 1, nome(u.subentro_proprietario == 1 ? u.codice_nuovo_proprietario : u.codice_proprietario));
        f.ImpostaNumero(r, 5, u.ripartite_proprietario);
        ++r;
        f.ImpostaTesto(r, 1, nome(u.subentro_inquilino == 1 ? u.codice_nuovo_inquilino : u.codice_inquilino));
        f.ImpostaNumero(r, 5, u.ripartite_inquilino);
        RvBordoAlto(f, r + 1);
    }
    Chiudi_pp();
    // Clears any status left by opening the archive or reading names: a missing name only blanks a
    // cell and must not look like a failure to later code.
    stato_archivi = 0;
    f.Seleziona(1, 1, r + 3, 5);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    f.LarghezzaAutomatica(2, 1, r + 2, 11, true);
    // The formatting above moved the selection, so the sheet is brought back to its first cell.
    f.ImpostaCellaAttiva(1, 1);
    f.Seleziona(1, 1, 1, 1);
}

} // namespace zp
