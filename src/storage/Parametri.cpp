#include "storage/Parametri.h"

#include <initializer_list>

namespace zp {

Parametri rec_param;
Parametri recw_param;

void Copia_record_param()
{
    recw_param = rec_param;
}

namespace {

template <std::size_t N>
void riempi(std::array<std::string, N>& elenco, std::size_t da, std::initializer_list<const char*> voci)
{
    std::size_t i = da;
    for (const char* voce : voci) elenco[i++] = voce;
}

} // namespace

void ImpostaParametriIniziali(Parametri& p)
{
    p = Parametri{};

    // Kept in alphabetical order from index 0, as the settings dialog stores them.
    riempi(p.descrizioni_unita, 0,
           {"Appartamento", "Box", "Cantina", "Locale comune", "Magazzino", "Negozio",
            "Posto auto", "Soffitta", "Ufficio"});
    riempi(p.categorie_spese, 0,
           {"Acqua", "Amministrazione", "Ascensore", "Assicurazione", "Energia elettrica",
            "Giardino", "Manutenzione", "Pulizia", "Riscaldamento", "Spese bancarie", "Varie"});

    p.colore_sfondo = 128 + 256 * 128 + 65536 * 128; // grey behind the child windows
    p.carattere = "Courier New";
    p.mostra_toolbar = 1;
    p.mostra_barra_stato = 1;
    // Courier New 9 on A4 portrait between margins of 10 mm: the widest
    // fixed-column report line (the 94 columns of the account movements)
    // takes 179 mm of the 190 available; at 10 points it would take 199 mm
    // and every line would wrap.
    p.dimensione = 9;
    p.righe_per_pagina = 65; // what the settings dialog stores for 0
    p.agenda_avvio = 0;
    p.modo_stampa_moduli = 0;
    p.riserva44 = 30; // what the start-up would put there on its first read

    p.tipo_composizione = 1; // tone
    p.porta_com = 2;         // the port the settings dialog shows by default
    p.cifre_esclusione = 0;  // the prefix, when set, is always dialled

    p.margine_sup_mm = 10.0;
    p.margine_sin_mm = 10.0;
    p.zoom_anteprima = "100";

    // Lines 1 to 12 of the reminder letter; the list of unpaid dues follows them.
    riempi(p.testo_sollecito, 1,
           {"Oggetto: sollecito di pagamento delle quote condominiali.",
            "",
            "Gentile condomino,",
            "dalla contabilità del condominio risultano ancora da versare le quote",
            "elencate di seguito, già scadute.",
            "La invitiamo a provvedere al pagamento entro quindici giorni dal",
            "ricevimento della presente. Se nel frattempo ha già provveduto, non",
            "tenga conto di questo sollecito.",
            "",
            "Distinti saluti.",
            "L'amministratore"});
    p.oggetto_email_sollecito = "Sollecito di pagamento quote condominiali";
    p.testo_email_sollecito =
        "Gentile condomino,\r\n"
        "in allegato il sollecito di pagamento delle quote condominiali scadute.\r\n"
        "Distinti saluti.";

    p.usa_immagine_sfondo = 1;
    p.giorni_backup = 7;
    p.foglio_esterno = 0;      // the built-in sheet
    p.orientamento = 0;        // portrait
    p.stile_sfondo = 1;
    p.intestazione_stampe = 0; // no heading until the administrator writes one
    p.modo_email = 0;          // "mailto:" link, needs no mail program configured
}

} // namespace zp
