#include "slips/StampaModuliPersone.h"

#include "output/ANTEP.h"
#include "output/Allegati.h"
#include "output/FoglioServizio.h"
#include "slips/ModuliPersone.h"
#include "slips/StampaBollettini.h"
#include "storage/Archivi.h"
#include "storage/Bollettini.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiModulo.h"
#include "storage/records/DatiNominativo.h"
#include "units/Email.h"
#include "units/EstrattoConto.h"

#include <QDir>

namespace zp {

namespace {

// Unloads the preview window a run used, with the document it holds.
void Scarica_anteprima()
{
    if (ANTEP::Caricata())
        ANTEP::Finestra().Scarica();
}

// One copy of the visual form for the person in rec_pp: printed, or with
// `pdf` kept on the preview's print surface. False when it was not printed
// (the failure has been reported).
bool Copia_modulo_visuale(const QString& data_emissione, bool pdf)
{
    boll_totale = 0;
    boll_data_emissione = data_emissione;
    boll_anteprima = pdf ? 1 : 0;
    const bool stampato = ANTEP::Finestra().Stampamodulo2();
    boll_anteprima = 0;
    return stampato;
}

QString Nome_persona()
{
    return QString::fromStdString(rec_pp.nominativo);
}

// The form chosen for a print: false after the message when none is.
bool Modulo_scelto(const QString& modulo)
{
    if (!modulo.isEmpty())
        return true;
    Beep();
    Messaggio(kModuloNonInserito, 48, QString());
    return false;
}

// BOLL6, visual form.
void Visuale_persona(const QString& codice, const SceltaModuliPersone& scelta)
{
    if (!PreparaModuloVisuale(scelta.modulo))
        return;
    ClessidraEstratto clessidra;
    Azzera_stampa_bollettini();
    Apri_pp();
    const bool letta = Leggi_persona_modulo(codice);
    Chiudi_pp();
    if (!letta)
        return;
    const int copie = Copie_modulo(scelta.copie);
    // The e-mail carries the file of the last copy; none when that file
    // could not be written.
    bool allegato_valido = true;
    for (int copia = 1; copia <= copie; ++copia) {
        if (scelta.pdf)
            allegato_email = Scegli_file_pdf();
        // A copy that was not printed (reported) ends the copies there.
        if (!Copia_modulo_visuale(scelta.data_emissione, scelta.pdf))
            break;
        allegato_valido = true;
        if (scelta.pdf && !allegato_email.isEmpty())
            allegato_valido = Scrivi_pdf_modulo(allegato_email, Nome_persona(), scelta.email);
    }
    Scarica_anteprima();
    if (scelta.pdf && scelta.email && allegato_valido)
        ComposeEmail(QString::fromStdString(rec_pp.email), QString(), QString(), allegato_email);
}

// BOLL7, visual form printed.
void Visuale_elenco(const QStringList& codici, const SceltaModuliPersone& scelta)
{
    if (!PreparaModuloVisuale(scelta.modulo))
        return;
    ClessidraEstratto clessidra;
    Apri_pp();
    const int copie = Copie_modulo(scelta.copie);
    for (const QString& codice : codici) {
        Azzera_stampa_bollettini();
        if (!Leggi_persona_modulo(codice))
            continue;
        if (!StampaCopie(copie, scelta.pausa, [&] { return Copia_modulo_visuale(scelta.data_emissione, false); }))
            break;
    }
    Chiudi_pp();
    Scarica_anteprima();
}

} // namespace

void Testo_modulo_persone(const QStringList& codici, const SceltaModuliPersone& scelta, bool pausa,
                          const QString& membro)
{
    DatiModulo modulo;
    if (!PreparaModuloTesto(scelta.modulo, modulo))
        return;
    const MembroCodici* codici_membro = CercaMembroCodici(membro);
    if (!codici_membro)
        return;
    ClessidraEstratto clessidra;
    StampanteModuloTesto stampante(modulo);
    const int copie = Copie_modulo(scelta.copie);
    Apri_pp();
    for (const QString& codice : codici) {
        if (!Leggi_persona_modulo(codice))
            continue;
        DatiCampi dati;
        dati.persona = &rec_pp;
        dati.condominio = &rec_condo;
        dati.data_emissione = scelta.data_emissione;
        // With the pause each copy is a print job of its own.
        if (!StampaCopieTesto(stampante, copie, pausa,
                              [&] { StampaCopiaModuloTesto(stampante, modulo, *codici_membro, dati); }))
            break;
    }
    if (!pausa)
        stampante.FineDocumento();
    Chiudi_pp();
}

void Stampa_modulo_persona(const QString& codice, const SceltaModuliPersone& scelta)
{
    if (codice.isEmpty())
        return;
    if (!Modulo_scelto(scelta.modulo))
        return;
    if (Voce_modulo_visuale(scelta.modulo))
        Visuale_persona(codice, scelta);
    else
        Testo_modulo_persone({codice}, scelta, false, QStringLiteral("BOLL6"));
}

void Stampa_moduli_elenco(const QStringList& codici, const SceltaModuliPersone& scelta)
{
    if (scelta.email) {
        Invia_moduli_email(codici, scelta);
        return;
    }
    if (!Modulo_scelto(scelta.modulo))
        return;
    if (Voce_modulo_visuale(scelta.modulo))
        Visuale_elenco(codici, scelta);
    else
        Testo_modulo_persone(codici, scelta, scelta.pausa, QStringLiteral("BOLL7"));
}

QStringList Invia_moduli_email(const QStringList& codici, const SceltaModuliPersone& scelta)
{
    QStringList scritti;
    if (!Email_disponibile())
        return scritti;
    if (!Modulo_scelto(scelta.modulo))
        return scritti;
    if (!Voce_modulo_visuale(scelta.modulo)) {
        Messaggio(kModuloNonIdoneo, 48, QString());
        return scritti;
    }
    if (!PreparaModuloVisuale(scelta.modulo))
        return scritti;
    // A link in the place of "Temp" is told, once, and nothing is sent.
    if (!PreparaCartellaTemp())
        return scritti;
    ClessidraEstratto clessidra;
    Cancella_allegati();
    Apri_pp();
    int n = 0;
    InvioEmail invio(codici.size());
    for (const QString& codice : codici) {
        Azzera_stampa_bollettini();
        if (!Leggi_persona_modulo(codice)) {
            invio.Salta();
            continue;
        }
        Copia_modulo_visuale(scelta.data_emissione, true);
        ++n;
        allegato_email = Percorso_allegato(n);
        if (!Scrivi_pdf_modulo(allegato_email, Nome_persona(), true)) {
            invio.Salta();
            continue;
        }
        scritti << allegato_email;
        // A message the mail program did not take ends the sending: no
        // further form is made.
        if (!invio.Consegna(QString::fromStdString(rec_pp.email), {scelta.oggetto, scelta.testo, allegato_email},
                            Nome_persona()))
            break;
        if (scelta.una_alla_volta)
            Messaggio(kPremereOk, 64, QString());
    }
    Chiudi_pp();
    boll_anteprima = 0;
    Scarica_anteprima();
    return scritti;
}

} // namespace zp
