/*
 * Turns the movements archive into rows ready for display, and lays out the expenses in the
 * spreadsheet. SpeseRegistrate scans by date, keeps the expenses and completes each through
 * VspRicerche, which remembers what it has looked up; CompilaFoglioSpese then writes that result
 * without touching the archives. RegistrazioniDalla starts the same scan at a given date and keeps
 * every kind. Both readers open and close the archive themselves and share stato_archivi with
 * their callers: 0 after a scan, the failed status when the archive does not open.
 */
#include "expenses/VistaSpese.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/Formato.h"
#include "storage/QRB1.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiMovimento.h"
#include "storage/records/DatiTabella.h"
#include "storage/records/DatiVoceSpesa.h"
#include "treasury/RigheTesoreria.h"

#include <map>

namespace zp {

namespace vistaspese_detail {

const QString kVspIndividuale = QStringLiteral("(Spesa individuale)");

// The lookups of the expenses view, each key read once: an item's table
// description, a table's description, a supplier's name.
class VspRicerche {
public:
    VspRicerche()
    {
        Apri_spe();
        Apri_tab();
        Apri_ff();
    }
    // Clears the shared status too, so that a lookup that found nothing does not leave its status
    // behind as the outcome of the view.
    ~VspRicerche()
    {
        Chiudi_tab();
        Chiudi_spe();
        Chiudi_ff();
        stato_archivi = 0;
    }

    // The reference stays valid while this object lives, since a std::map does not move its
    // elements when others are added.
    const QString& TabellaVoce(const std::string& voce)
    {
        auto it = voci_.find(voce);
        if (it != voci_.end()) return it->second;
        QString descrizione; // an item no longer registered shows no table
        DatiVoceSpesa v;
        if (Leggi(arch_spe, 0, 1, QString::fromStdString(voce), v) == 0) descrizione = Tabella(v.numero_tabella);
        // Goes through the cache of tables as well, so two items on the same table cost one read
        // of it. An empty result is stored like any other, and a missing item is not searched
        // again.
        return voci_.emplace(voce, descrizione).first->second;
    }

    const QString& Fornitore(const std::string& codice)
    {
        auto it = fornitori_.find(codice);
        if (it != fornitori_.end()) return it->second;
        QString nome;
        DatiFornitore f;
        // A movement without a supplier has an empty code: no read is made and the empty name is
        // cached under it.
        if (!codice.empty() && Leggi(arch_ff, 0, 1, QString::fromStdString(codice), f) == 0)
            nome = QString::fromStdString(f.nominativo);
        return fornitori_.emplace(codice, nome).first->second;
    }

private:
    QString Tabella(int16_t numero)
    {
        auto it = tabelle_.find(numero);
        if (it != tabelle_.end()) return it->second;
        QString descrizione;
        DatiTabella t;
        // The key is the number padded with zeros to three digits: table 7 is read as "007".
        if (Leggi(arch_tab, 0, 1, QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), t) == 0)
            descrizione = QString::fromStdString(t.descrizione);
        return tabelle_.emplace(numero, descrizione).first->second;
    }

    std::map<std::string, QString> voci_;
    std::map<int16_t, QString> tabelle_;
    std::map<std::string, QString> fornitori_;
};

} // namespace vistaspese_detail

ElencoVistaSpese SpeseRegistrate()
{
    using namespace vistaspese_detail;
    ElencoVistaSpese elenco;
    Apri_mc();
    // Returns with the status of the failed opening still set, which tells an archive that did not
    // open from a period without expenses.
    if (stato_archivi != 0) return elenco;
    {
        // The inner block ends this object's life, closing its three archives, before "mc" is
        // closed.
        VspRicerche ricerche;
        DatiMovimento mc;
        Inizio(arch_mc, 1);
        while (LeggiSuccessivo(arch_mc, 1, mc) == 0) {
            // Skipped movements add neither a row nor an amount, so the total is the sum of the
            // rows listed.
            if (mc.tipo >= 5 || mc.avere == 0) continue;
            RigaVistaSpese r;
            r.data = QString::fromStdString(mc.data);
            r.descrizione = QString::fromStdString(mc.descrizione);
            r.avere = mc.avere;
            r.voce = QString::fromStdString(mc.voce_spesa);
            const bool individuale =
                mc.tipo == TipoMovimento_SpesaIndividuale || mc.tipo == TipoMovimento_SpesaIndividualeCollettiva;
            // An individual expense shows the fixed label and its item's table is not looked up.
            r.tabella = individuale ? kVspIndividuale : ricerche.TabellaVoce(mc.voce_spesa);
            r.fornitore = ricerche.Fornitore(mc.codice_fornitore);
            elenco.totale += Currency(mc.avere);
            elenco.righe.push_back(std::move(r));
        }
    }
    Chiudi_mc();
    stato_archivi = 0;
    return elenco;
}

void CompilaFoglioSpese(FoglioModello& f, const ElencoVistaSpese& elenco)
{
    f.ImpostaTesto(1, 1, QStringLiteral("Dettaglio spese registrate"));
    const QString intestazioni[] = {QStringLiteral("Data"),          QStringLiteral("Descrizione"),
                                    QStringLiteral("Importo"),       QStringLiteral("Voce di spesa"),
                                    QStringLiteral("Tabella"),       QStringLiteral("Fornitore")};
    for (int c = 0; c < 6; ++c)
        f.ImpostaTesto(3, c + 1, intestazioni[c]);
    // The formatting calls carry no range of their own; each acts on the cells selected just
    // before it, so the pairs must stay together.
    f.Seleziona(1, 1, 3, 6);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    f.Seleziona(3, 3, 3, 3);
    f.ImpostaAllineamento(4, false, 2, 0);
    // Starts on the headings' row and is advanced before each write: five expenses fill rows 4 to
    // 8 and the total goes in row 9. With none, the total falls in row 4.
    int riga = 3;
    for (const RigaVistaSpese& r : elenco.righe) {
        ++riga;
        f.ImpostaTesto(riga, 1, DataMostrata(r.data));
        f.ImpostaTesto(riga, 2, r.descrizione);
        f.ImpostaNumero(riga, 3, r.avere);
        f.ImpostaTesto(riga, 4, r.voce);
        f.ImpostaTesto(riga, 5, r.tabella);
        f.ImpostaTesto(riga, 6, r.fornitore);
    }
    const int totale = riga + 1;
    // Written as a number, not a formula: it does not follow later edits to the rows above.
    f.ImpostaNumero(totale, 3, elenco.totale.toDouble());
    f.Seleziona(totale, 3, totale, 3);
    f.ImpostaBordi(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    f.Seleziona(1, 1, totale + 1, 6);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    // Starts from row 2, so the title in row 1 is left out of the width calculation.
    f.LarghezzaAutomatica(2, 1, totale, 6, true);
    f.ImpostaCellaAttiva(1, 1);
    f.Seleziona(1, 1, 1, 1);
}

std::vector<RigaElencoRegistrazioni> RegistrazioniDalla(const QString& data)
{
    std::vector<RigaElencoRegistrazioni> righe;
    Apri_mc();
    if (stato_archivi != 0) return righe;
    DatiMovimento mc;
    QString chiave;
    // Reads mc and chiave by reference, so it must be called right after a successful read, before
    // the next one overwrites them.
    auto aggiungi = [&] {
        righe.push_back({chiave, QString::fromStdString(mc.data), QString::fromStdString(mc.descrizione), mc.dare,
                         mc.avere, mc.tipo});
    };
    // The read at the date leaves the index at it, or before the first
    // registration after it when none has that date.
    if (Leggi(arch_mc, 1, 1, data, mc, &chiave) == 0) aggiungi();
    // Continues from wherever the first read left the index. With registrations on 20240308 and
    // 20240312 and a start of 20240310, that read adds nothing and this loop begins at 20240312;
    // on an exact match the record is already added and the loop takes the next.
    while (LeggiSuccessivo(arch_mc, 1, mc, &chiave) == 0)
        aggiungi();
    Chiudi_mc();
    stato_archivi = 0;
    return righe;
}

QString ImportoVista(double importo)
{
    return Format(importo, ModelloColonna());
}

QString RigaAnnullamentoRegistrazione(const RigaElencoRegistrazioni& r)
{
    const RigaMovimento movimento{r.chiave, r.data, r.descrizione, r.dare, r.avere};
    // A figure wider than its column shifts what follows, so the key has to be taken from the end
    // of the line, not from a fixed position.
    return RigaElencoMovimento(movimento) + u' ' + EtichettaTipoMovimento(r.tipo) + QString(30, u' ') + r.chiave;
}

QString IntestazioneAnnullamentoRegistrazioni()
{
    // The blanks match the columns of the list's lines, "Data" taking 11 characters with its
    // blanks and "Avere" 12, so they line up only in a fixed-width font.
    return QStringLiteral("Data       Descrizione                                      Dare       Avere Tipo                 ");
}

} // namespace zp
