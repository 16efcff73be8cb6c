// The program's settings record: the single record (key "1") of the global
// archive "param". rec_param holds it for the whole run; readers that only
// consult a setting read rec_param without opening the archive.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zp {

struct Parametri {
    static constexpr const char* layout =
        "A101$,A101$,&,$,$,$,$,$,"
        "#,#,#,#,#,#,#,#,#,#,#,#,#,"
        "%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,%,"
        "#,#,#,#,#,#,#,#,#,#,"
        "$,A21$,"
        "$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,"
        "%,%,%,%,%,%,%,%,%";
    static constexpr int lunghezza_chiave = 1; // the single key "1"
    static constexpr int opzioni = 0;

    // 1-2: unit descriptions (up to 15 characters) and expense categories (up
    // to 20) offered by the lists; filled from index 0 in alphabetical order.
    std::array<std::string, 101> descrizioni_unita{};
    std::array<std::string, 101> categorie_spese{};
    int32_t colore_sfondo = 0;  // 3: main window background, red in the low byte
    std::string carattere;      // 4: print font
    std::string riserva5, riserva6, riserva7, riserva8;
    double riserva9 = 0.0, riserva10 = 0.0, riserva11 = 0.0, riserva12 = 0.0, riserva13 = 0.0,
           riserva14 = 0.0, riserva15 = 0.0, riserva16 = 0.0, riserva17 = 0.0, riserva18 = 0.0,
           riserva19 = 0.0, riserva20 = 0.0, riserva21 = 0.0;
    int16_t riserva22 = 0;
    int16_t mostra_toolbar = 0;     // 23: flag
    int16_t mostra_barra_stato = 0; // 24: flag, the main window's status panel
    int16_t riserva25 = 0, riserva26 = 0, riserva27 = 0, riserva28 = 0, riserva29 = 0,
            riserva30 = 0, riserva31 = 0, riserva32 = 0, riserva33 = 0, riserva34 = 0,
            riserva35 = 0, riserva36 = 0;
    int16_t dimensione = 0;       // 37: print font size in points
    int16_t righe_per_pagina = 0; // 38: lines per printed page
    int16_t agenda_avvio = 0;     // 39: flag, agenda opens after the first choice
    int16_t riserva40 = 0, riserva41 = 0, riserva42 = 0;
    int16_t modo_stampa_moduli = 0; // 43: visual print forms, 0 ordinary mode
    int16_t riserva44 = 0;          // 44: start-up turns 0 into 30
    int16_t riserva45 = 0, riserva46 = 0, riserva47 = 0, riserva48 = 0, riserva49 = 0;
    int16_t tipo_composizione = 0; // 50: dialling, 1 tone, 2 pulse
    int16_t porta_com = 0;         // 51: modem port, 1 to 3
    int16_t cifre_esclusione = 0;  // 52: leading digits compared with cifre_escluse
    int16_t riserva53 = 0;
    double riserva54 = 0.0;
    double margine_sup_mm = 0.0; // 55: top print margin, millimetres
    double margine_sin_mm = 0.0; // 56: left print margin, millimetres
    double riserva57 = 0.0, riserva58 = 0.0, riserva59 = 0.0, riserva60 = 0.0, riserva61 = 0.0,
           riserva62 = 0.0, riserva63 = 0.0;
    std::string zoom_anteprima;                   // 64: preview zoom, percent
    std::array<std::string, 21> testo_sollecito{}; // 65: reminder letter, lines 1-12
    std::string riserva66, riserva67, riserva68, riserva69, riserva70, riserva71, riserva72,
        riserva73;
    std::string accesso_centralino; // 74: switchboard line-access code
    std::string prefisso_numero;    // 75: prefix dialled before the number
    std::string cifre_escluse;      // 76: leading digits that skip the prefix
    std::string intestazione1;      // 77: administrator's heading, first line
    std::string intestazione2;      // 78: second line
    std::string percorso_email;     // 79: mail program, used with modo_email 2
    std::string oggetto_email_sollecito; // 80
    std::string testo_email_sollecito;   // 81
    std::string riserva82, riserva83, riserva84, riserva85, riserva86;
    std::string immagine_sfondo;    // 87: not used by any operation
    std::string percorso_foglio;    // 88: external spreadsheet program
    int16_t usa_immagine_sfondo = 0; // 89: flag, built-in background picture
    int16_t riserva90 = 0, riserva91 = 0;
    int16_t giorni_backup = 0;       // 92: days before the exit asks for a backup
    int16_t foglio_esterno = 0;      // 93: flag, reports go to the external program
    int16_t orientamento = 0;        // 94: 0 portrait, 1 landscape
    int16_t stile_sfondo = 0;        // 95: 0 none, 1 to 3 styles
    int16_t intestazione_stampe = 0; // 96: flag, reports print the heading
    int16_t modo_email = 0;          // 97: 0 "mailto:", 1 Outlook, 2 percorso_email

    template <class V> void campi(V& v)
    {
        v(descrizioni_unita);
        v(categorie_spese);
        v(colore_sfondo);
        v(carattere);
        v(riserva5); v(riserva6); v(riserva7); v(riserva8);
        v(riserva9); v(riserva10); v(riserva11); v(riserva12); v(riserva13); v(riserva14),
            v(riserva15); v(riserva16); v(riserva17); v(riserva18); v(riserva19); v(riserva20),
            v(riserva21);
        v(riserva22);
        v(mostra_toolbar);
        v(mostra_barra_stato);
        v(riserva25); v(riserva26); v(riserva27); v(riserva28); v(riserva29); v(riserva30),
            v(riserva31); v(riserva32); v(riserva33); v(riserva34); v(riserva35); v(riserva36);
        v(dimensione);
        v(righe_per_pagina);
        v(agenda_avvio);
        v(riserva40); v(riserva41); v(riserva42);
        v(modo_stampa_moduli);
        v(riserva44);
        v(riserva45); v(riserva46); v(riserva47); v(riserva48); v(riserva49);
        v(tipo_composizione);
        v(porta_com);
        v(cifre_esclusione);
        v(riserva53);
        v(riserva54);
        v(margine_sup_mm);
        v(margine_sin_mm);
        v(riserva57); v(riserva58); v(riserva59); v(riserva60); v(riserva61); v(riserva62),
            v(riserva63);
        v(zoom_anteprima);
        v(testo_sollecito);
        v(riserva66); v(riserva67); v(riserva68); v(riserva69); v(riserva70); v(riserva71),
            v(riserva72); v(riserva73);
        v(accesso_centralino);
        v(prefisso_numero);
        v(cifre_escluse);
        v(intestazione1);
        v(intestazione2);
        v(percorso_email);
        v(oggetto_email_sollecito);
        v(testo_email_sollecito);
        v(riserva82); v(riserva83); v(riserva84); v(riserva85); v(riserva86);
        v(immagine_sfondo);
        v(percorso_foglio);
        v(usa_immagine_sfondo);
        v(riserva90); v(riserva91);
        v(giorni_backup);
        v(foglio_esterno);
        v(orientamento);
        v(stile_sfondo);
        v(intestazione_stampe);
        v(modo_email);
    }
};

extern Parametri rec_param;  // the settings in force, loaded for the whole run
extern Parametri recw_param; // source of every write of the settings

// Copies every field of rec_param into recw_param, the arrays whole.
void Copia_record_param();

// Fills p with the settings a fresh data directory starts from, for the
// settings record written when the archive "param" is missing: Courier New
// 10 points, 65 lines per page, 10 mm margins, a backup reminder after 7
// days, short lists of usual unit descriptions and expense categories, a
// reminder letter, tone dialling; every field not used is empty or zero.
// The values keep what the settings dialog's save keeps (font not empty,
// size at least 7, lines and backup days not 0, lists sorted from index 0).
void ImpostaParametriIniziali(Parametri& p);

} // namespace zp
