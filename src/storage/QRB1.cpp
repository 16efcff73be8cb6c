#include "storage/QRB1.h"

#include "platform/ScritturaFile.h"
#include "platform/widgets/ContestoCampi.h"

namespace zp {

QString cartella_dati;
QString allegato_email;
QString codice_condominio;
QString codice_gestione;
QString inizio_gestione;
QString fine_gestione;
int16_t gestione_euro = 1;
QString data_oggi;
QString maschera_data;
QString inizio_anno;
QString utente = QStringLiteral("amministratore");
double cambio_lire_euro = 1936.27;
QString carattere_stampa = QStringLiteral("Courier New");
int16_t dimensione_carattere = 10;
int16_t righe_pagina = 60;
QString margine_alto = QStringLiteral("10mm");
QString margine_sinistro = QStringLiteral("10mm");
std::array<QString, 14> nomi_mesi;
QString versione_windows;
int16_t backup_in_uscita = 0;
int16_t contatore1 = 0, contatore2 = 0, contatore3 = 0, contatore4 = 0;
QString stringa_appoggio;
QString numero_telefono;
int16_t tipo_misura_foglio = 0;
int16_t stato_archivi = 0;

namespace {
// The date and amount fields of every window read the working context.
[[maybe_unused]] const bool contesto_campi = (ImpostaDateCampi([] { return data_oggi; }, [] { return maschera_data; }),
                                              ImpostaDecimaliImporti([] { return gestione_euro == 1 ? 2 : 0; }), true);
// No file or folder of the data folder is written through a link put in it.
[[maybe_unused]] const bool cartella_protetta = (ImpostaCartellaProtetta([] { return cartella_dati; }), true);
} // namespace

} // namespace zp
