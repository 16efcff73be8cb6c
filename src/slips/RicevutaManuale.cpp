/*
 * Prints one receipt from typed data through the same shared records, slip buffer and copy loops
 * that the ledger slips use. The form's name picks the path: a visual form is served by the global
 * boll_ values and rec_edi, a text-grid form by a DatiCampi that points at rec_pp and rec_condo.
 * On both paths the form is checked before the person is read, and the person before anything is
 * printed, so a refusal leaves no paper.
 */
#include "slips/RicevutaManuale.h"

#include "slips/CampiBollettino.h"
#include "slips/ModuliPersone.h"
#include "slips/StampaBollettini.h"
#include "storage/Archivi.h"
#include "storage/Bollettini.h"
#include "storage/Messaggio.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiModulo.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"
#include "units/EstrattoConto.h"

namespace zp {

namespace {

bool Leggi_persona_ricevuta(const QString& codice)
{
    // "pp" is open just for this read, and the result is kept aside so that the archive is closed
    // whether or not the person was found.
    Apri_pp();
    const bool letta = Leggi_persona_modulo(codice);
    Chiudi_pp();
    return letta;
}

} // namespace

EsitoRicevutaManuale Stampa_ricevuta_manuale(const DatiRicevutaManuale& r)
{
    if (r.importo == 0 || r.codice.isEmpty())
        return EsitoRicevutaManuale::Nulla;
    if (r.modulo.isEmpty()) {
        Beep();
        Messaggio(kModuloNonInserito, 48, QString());
        return EsitoRicevutaManuale::Nulla;
    }
    const int copie = Copie_modulo(r.copie);
    if (Voce_modulo_visuale(r.modulo)) {
        if (!PreparaModuloVisuale(r.modulo))
            return EsitoRicevutaManuale::Nulla;
        ClessidraEstratto clessidra;
        Azzera_stampa_bollettini();
        if (!Leggi_persona_ricevuta(r.codice))
            return EsitoRicevutaManuale::Nulla;
        // No unit belongs to this receipt.
        rec_edi = DatiUnita{};
        boll_importo[1] = r.importo;
        boll_causale[1] = r.descrizione;
        // A receipt has a single line, so its total is that line's amount.
        boll_totale = r.importo;
        boll_data_emissione = r.data_emissione;
        return StampaModuloVisualeCopie(copie) ? EsitoRicevutaManuale::Visuale : EsitoRicevutaManuale::NonStampata;
    }
    DatiModulo modulo;
    if (!PreparaModuloTesto(r.modulo, modulo))
        return EsitoRicevutaManuale::Nulla;
    // Looked up before the person is read: without this row of codes no field could be filled, and
    // the receipt ends here as Nulla.
    const MembroCodici* membro = CercaMembroCodici(QStringLiteral("BOLL4"));
    if (!membro)
        return EsitoRicevutaManuale::Nulla;
    ClessidraEstratto clessidra;
    if (!Leggi_persona_ricevuta(r.codice))
        return EsitoRicevutaManuale::Nulla;
    DatiCampi dati;
    dati.persona = &rec_pp;
    dati.condominio = &rec_condo;
    dati.data_emissione = r.data_emissione;
    dati.importo = r.importo;
    dati.causale = r.descrizione;
    return StampaModuloTestoCopie(modulo, *membro, dati, copie) ? EsitoRicevutaManuale::Testo
                                                                 : EsitoRicevutaManuale::NonStampata;
}

} // namespace zp
