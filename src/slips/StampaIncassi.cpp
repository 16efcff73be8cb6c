#include "slips/StampaIncassi.h"

#include "slips/BufferBollettini.h"
#include "slips/CampiBollettino.h"
#include "slips/StampaBollettini.h"
#include "storage/Archivi.h"
#include "storage/Bollettini.h"
#include "storage/ErroreArchivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiModulo.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"

#include <QApplication>

namespace zp {

namespace {

// The number of copies of the list's text; none for a text that is no
// number.
int NumeroCopie(const QString& testo)
{
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// Reads one record by its key into `buffer`, reporting a failure; a record
// that cannot be read leaves the buffer empty, so that the slip shows
// blanks and never the data of another record.
template <class R> bool LeggiPerSlip(int32_t handle, const QString& chiave, R& buffer, int16_t archivio,
                                     int16_t posizione)
{
    const bool letto = !chiave.isEmpty() && Leggi(handle, 0, 1, chiave, buffer) == 0;
    if (!chiave.isEmpty()) Errore_archivi(5, archivio, posizione);
    if (!letto) buffer = R{};
    return letto;
}

} // namespace

bool StampaIncassoTesto(const IncassoRegistrato& incasso, FinestraIncasso finestra, const QString& copie,
                        const QString& data)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool con_unita = finestra == FinestraIncasso::Riferimento;
    const MembroCodici* membro =
        CercaMembroCodici(con_unita ? QStringLiteral("REGINCT") : QStringLiteral("REGINC2T"));
    Apri_sd();
    Apri_pp();
    if (con_unita) Apri_edi();
    const bool scadenza = LeggiPerSlip(arch_sd, incasso.chiave, rec_sd, kArchivioScadenze, 8200);
    const bool persona = LeggiPerSlip(arch_pp, QString::fromStdString(rec_sd.codice_nominativo), rec_pp,
                                      kArchivioNominativi, 7801);
    bool unita = false;
    if (con_unita)
        unita = LeggiPerSlip(arch_edi, QString::fromStdString(rec_sd.codice_unita), rec_edi, kArchivioEdificio, 7802);
    Chiudi_sd();
    Chiudi_pp();
    if (con_unita) Chiudi_edi();

    DatiCampi dati;
    dati.persona = persona ? &rec_pp : nullptr;
    dati.unita = unita ? &rec_edi : nullptr;
    dati.scadenza = scadenza ? &rec_sd : nullptr;
    dati.condominio = &rec_condo;
    dati.chiave_scadenza = incasso.chiave;
    dati.data_emissione = data;
    // The slip shows the money received, which is what is still open on
    // the due (the down payments were received before).
    dati.importo = incasso.risultato.importo.toDouble();
    dati.totale = *dati.importo;

    const bool stampato = !membro || StampaModuloTestoCopie(rec_modulo, *membro, dati, NumeroCopie(copie));
    QApplication::restoreOverrideCursor();
    return stampato;
}

bool StampaIncassiVisuale(const std::vector<IncassoRegistrato>& incassi, const QString& nome, const QString& copie,
                          const QString& data)
{
    if (!PreparaModuloVisualeNome(nome))
        return false;

    std::vector<RigaBollettino> righe;
    righe.reserve(incassi.size());
    Apri_sd();
    Apri_pp();
    Apri_edi();
    for (const IncassoRegistrato& i : incassi) {
        LeggiPerSlip(arch_sd, i.chiave, rec_sd, kArchivioScadenze, 8200);
        LeggiPerSlip(arch_pp, QString::fromStdString(rec_sd.codice_nominativo), rec_pp, kArchivioNominativi, 7801);
        const bool unita =
            LeggiPerSlip(arch_edi, QString::fromStdString(rec_sd.codice_unita), rec_edi, kArchivioEdificio, 7802);
        RigaBollettino r = RigaDaScadenza(i.chiave, rec_sd, unita ? &rec_edi : nullptr, rec_condo);
        r.importo = i.risultato.importo.toDouble();
        righe.push_back(r);
    }
    Chiudi_sd();
    Chiudi_pp();
    Chiudi_edi();
    // More lines than the slip holds: the message, then the first 100.
    Riempi_bollettino(righe, data);
    return StampaModuloVisualeCopie(NumeroCopie(copie));
}

bool StampaIncassi(const std::vector<IncassoRegistrato>& incassi, const QString& scelta, const QString& copie,
                   const QString& data, FinestraIncasso finestra)
{
    if (TipoModuloScelto(scelta) == TipoModulo::Visuale)
        return StampaIncassiVisuale(incassi, NomeModuloVisuale(scelta), copie, data);
    for (const IncassoRegistrato& i : incassi)
        if (!StampaIncassoTesto(i, finestra, copie, data)) return false;
    return true;
}

} // namespace zp
