/*
 * Prints slips to one of three outputs: the postal slip, a visual form or a text-grid form.
 * Prepara chooses the output and loads the form, then a loop over due dates or persons reads each
 * row, person and unit into the global rec_sd, rec_pp and rec_edi, which must be used before the
 * next read overwrites them. Postal and visual slips go through the shared slip buffer, text slips
 * through a DatiCampi. What cannot be read is noted and skipped, while a print that fails ends the
 * loop; Riepilogo then lists what was skipped. The copy loops also serve callers that print
 * outside a run.
 */
#include "slips/StampaBollettini.h"

#include "output/ANTEP.h"
#include "platform/Currency.h"
#include "printforms/ModuliTesto.h"
#include "printforms/ModuloVisualeModello.h"
#include "slips/BufferBollettini.h"
#include "slips/CampiBollettino.h"
#include "slips/NumeroInLettere.h"
#include "slips/RigaModulo.h"
#include "slips/StampaModuloTesto.h"
#include "storage/Archivi.h"
#include "storage/Bollettini.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiModuloVisuale.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"

#include <optional>

namespace zp {

namespace {

// Positions of the read reports.
constexpr int16_t kPosizionePersona = 7801;
constexpr int16_t kPosizioneUnita = 7802;

// The archives of a run, open while it lives.
class ArchiviBollettini {
public:
    ArchiviBollettini()
    {
        Apri_sd();
        Apri_pp();
        Apri_edi();
    }
    // Closing in the destructor covers the end of the loop and a loop broken off by a failed print
    // alike.
    ~ArchiviBollettini()
    {
        Chiudi_pp();
        Chiudi_sd();
        Chiudi_edi();
    }
    // A copy would close the same archives a second time.
    ArchiviBollettini(const ArchiviBollettini&) = delete;
    ArchiviBollettini& operator=(const ArchiviBollettini&) = delete;
};

// Reads the unit of the due date in rec_sd into rec_edi: a due date without
// a unit leaves rec_edi empty; false when the unit cannot be read.
bool LeggiUnita()
{
    // rec_edi is global and still holds the unit of the previous slip, so it has to be emptied
    // here.
    if (rec_sd.codice_unita.empty()) {
        rec_edi = DatiUnita{};
        return true;
    }
    Leggi(arch_edi, 0, 1, QString::fromStdString(rec_sd.codice_unita), rec_edi);
    // The outcome is taken before Errore_archivi runs, so the answer rests on the read itself and
    // not on what the report leaves in the shared status. LeggiPersona and LeggiScadenza do the
    // same.
    const bool letta = stato_archivi == 0;
    Errore_archivi(5, kArchivioEdificio, kPosizioneUnita);
    return letta;
}

bool LeggiPersona(const QString& codice)
{
    Leggi(arch_pp, 0, 1, codice, rec_pp);
    const bool letta = stato_archivi == 0;
    Errore_archivi(5, kArchivioNominativi, kPosizionePersona);
    return letta;
}

} // namespace

bool PausaBollettino()
{
    if (Messaggio(kPausaBollettini, 65, QString()) != 7)
        return true;
    return Messaggio(kAnnullareStampa, 292, QString()) != 6;
}

QString NomeModuloVisuale(const QString& voce)
{
    // Drops the leading "_" and keeps at most 40 characters: "_Avviso" gives "Avviso".
    return voce.mid(1, 40);
}

QStringList VociModuliStampa()
{
    QStringList voci;
    // The "_" put before visual forms is the mark by which Prepara later tells them from text-grid
    // forms.
    for (const QString& nome : NomiModuliVisuali())
        voci << QLatin1Char('_') + nome;
    voci << NomiModuli();
    stato_archivi = 0;
    return voci;
}

bool PreparaModuloVisuale(const QString& voce)
{
    return PreparaModuloVisualeNome(NomeModuloVisuale(voce));
}

bool PreparaModuloVisualeNome(const QString& nome)
{
    Apri_modulo2();
    // The record stays in rec_modulo2 after the archive is closed. An empty name is not looked up
    // and counts as not found.
    const bool trovato = !nome.isEmpty() && Leggi(arch_modulo2, 0, 1, nome, rec_modulo2) == 0;
    Chiudi_modulo2();
    // A form not found is told by the message below, so the shared status is cleared and does not
    // pass for an archive error later.
    stato_archivi = 0;
    if (!trovato) {
        Beep();
        Messaggio(kModuloNonRegistrato, 48, QString());
        return false;
    }
    // Set after the check, so a refused form leaves the previous name in place.
    boll_nome_modulo = nome;
    return true;
}

bool PreparaModuloTesto(const QString& nome, DatiModulo& modulo)
{
    // An empty name gets the same message as an unknown one, without a read.
    const bool trovato = !nome.isEmpty() && LeggiModulo(nome, modulo);
    stato_archivi = 0;
    if (!trovato) {
        Beep();
        Messaggio(kModuloNonRegistrato, 48, QString());
    }
    return trovato;
}

bool PreparaModuloTestoNominativo(const QString& nome)
{
    DatiModulo modulo;
    if (!PreparaModuloTesto(nome, modulo))
        return false;
    // The form is loaded for this test alone and dropped on return; Prepara loads its own copy
    // when the print starts.
    if (ModuloConRigaScadenze(modulo))
        return true;
    Beep();
    Messaggio(kModuloSenzaRigaScadenze, 48, QString());
    return false;
}

void StampaCopiaModuloTesto(StampanteModuloTesto& stampante, const DatiModulo& modulo, const MembroCodici& membro,
                            const DatiCampi& dati)
{
    stampante.Copia(modulo, [&](int, const QString& testo) {
        // Each template line gives exactly one printed line here, unlike the "[50]" line in
        // Stampa_per_nominativo, which may give several.
        return QStringList{ComponiRigaModulo(testo, modulo.colonne, [&](const QString& c, QString& r) {
            return Sostituisci_codice(membro, c, dati, r);
        })};
    });
}

bool StampaModuloTestoCopie(const DatiModulo& modulo, const MembroCodici& membro, const DatiCampi& dati, int copie)
{
    StampanteModuloTesto stampante(modulo);
    for (int k = 1; k <= copie; ++k) {
        StampaCopiaModuloTesto(stampante, modulo, membro, dati);
        // Each copy ends its page, the last included; the job as a whole is closed after the loop,
        // and its outcome is the result for all the copies.
        stampante.NuovaPagina();
    }
    return stampante.FineDocumento();
}

bool StampaCopie(int copie, bool pausa, const std::function<bool()>& copia)
{
    for (int k = 1; k <= copie; ++k) {
        // The pause comes before each copy, the first included. With copie at 0 nothing is asked
        // or printed and the result is true.
        if (pausa && !PausaBollettino())
            return false;
        if (!copia())
            return false;
    }
    return true;
}

bool StampaCopieTesto(StampanteModuloTesto& stampante, int copie, bool pausa, const std::function<void()>& copia)
{
    return StampaCopie(copie, pausa, [&] {
        copia();
        // With the pause each copy is a job of its own: one the printer did
        // not take (reported) ends the print there.
        if (pausa)
            return stampante.FineDocumento();
        // Without the pause the copies of the whole run share one job, closed by the FineDocumento
        // at the end of the Stampa_ methods; a job the printer refuses is therefore known only
        // there, after its slips have been counted.
        stampante.NuovaPagina();
        return true;
    });
}

bool StampaModuloVisualeCopie(int copie, bool posta)
{
    for (int k = 1; k <= copie; ++k) {
        // The first failure ends the loop; copies already sent are not taken back.
        const bool stampato = posta ? ANTEP::Finestra().StampaBollPosta() : ANTEP::Finestra().Stampamodulo2();
        if (!stampato)
            return false;
    }
    return true;
}

StampaBollettini::StampaBollettini(const QString& membro, const SceltaBollettini& scelta, int16_t posizione_scadenza)
    : membro_(membro), scelta_(scelta), posizione_scadenza_(posizione_scadenza)
{
}

bool StampaBollettini::Prepara()
{
    // The postal slip goes first: it needs no form, so whatever scelta_.modulo holds is ignored.
    if (scelta_.posta) {
        uscita_ = Uscita::Posta;
        return true;
    }
    if (scelta_.modulo.startsWith(QLatin1Char('_'))) {
        uscita_ = Uscita::Visuale;
        // A form that cannot be loaded marks the run as interrupted before any archive is opened.
        interrotta_ = !PreparaModuloVisuale(scelta_.modulo);
        return !interrotta_;
    }
    uscita_ = Uscita::Testo;
    // modulo_ is filled on this path alone, which is why the text printer is created just for
    // Uscita::Testo.
    interrotta_ = !PreparaModuloTesto(scelta_.modulo, modulo_);
    return !interrotta_;
}

bool StampaBollettini::LeggiScadenza(const QString& chiave)
{
    Leggi(arch_sd, 0, 1, chiave, rec_sd);
    const bool letta = stato_archivi == 0;
    Errore_archivi(5, kArchivioScadenze, posizione_scadenza_);
    return letta;
}

bool StampaBollettini::Conta(bool stampato)
{
    if (!stampato) {
        interrotta_ = true;
        return false;
    }
    // Slips are counted, not sheets: one slip in three copies adds 1.
    ++stampati_;
    return true;
}

bool StampaBollettini::StampaCopieVisuali()
{
    // StampaCopie does the counting, so that the pause can fall between copies, and each call
    // prints a single one. Passing scelta_.copie here as well would turn 3 copies into 9.
    return StampaCopie(scelta_.copie, scelta_.pausa, [this] { return StampaModuloVisualeCopie(1, uscita_ == Uscita::Posta); });
}

void StampaBollettini::Riepilogo()
{
    if (saltati_.isEmpty())
        return;
    // The list can mix "sd" keys of due dates with codes of persons, depending on which read
    // failed.
    Messaggio(QStringLiteral("Alcuni bollettini non sono stati stampati perché non è stato possibile leggerne "
                             "i dati:") +
                  QChar(13) + saltati_.join(QStringLiteral(", ")),
              48, QStringLiteral("Attenzione"));
}

void StampaBollettini::Stampa_per_scadenza(const QStringList& chiavi)
{
    if (!Prepara())
        return;
    const MembroCodici* membro = CercaMembroCodici(membro_);
    ArchiviBollettini archivi;
    // Built from modulo_, so it must follow Prepara. Declared after the archives, it is destroyed
    // before they are closed.
    std::optional<StampanteModuloTesto> stampante;
    if (uscita_ == Uscita::Testo)
        stampante.emplace(modulo_);
    for (const QString& chiave : chiavi) {
        // The due date must be read first, since the codes of the person and of the unit come from
        // rec_sd. The first failed read stops the others.
        const bool letta = LeggiScadenza(chiave) && LeggiPersona(QString::fromStdString(rec_sd.codice_nominativo)) &&
                           LeggiUnita();
        if (!letta) {
            // Only this slip is lost: the run goes on with the next due date.
            saltati_ << chiave;
            continue;
        }
        if (uscita_ != Uscita::Testo) {
            // The slip buffer gets a single line, and a null unit stands for a due date that
            // belongs to none.
            Riempi_bollettino({RigaDaScadenza(chiave, rec_sd, rec_sd.codice_unita.empty() ? nullptr : &rec_edi,
                                              rec_condo)},
                              scelta_.data_emissione);
            if (!Conta(StampaCopieVisuali()))
                break;
            continue;
        }
        DatiCampi dati;
        dati.persona = &rec_pp;
        dati.unita = rec_sd.codice_unita.empty() ? nullptr : &rec_edi;
        dati.scadenza = &rec_sd;
        dati.condominio = &rec_condo;
        dati.chiave_scadenza = chiave;
        dati.data_emissione = scelta_.data_emissione;
        // The slip covers one due date, so the total is its amount.
        dati.totale = rec_sd.addebito;
        const bool stampato = StampaCopieTesto(*stampante, scelta_.copie, scelta_.pausa, [&] {
            if (membro)
                StampaCopiaModuloTesto(*stampante, modulo_, *membro, dati);
        });
        if (!Conta(stampato))
            break;
    }
    // A job the printer did not take (reported) leaves the print interrupted.
    if (stampante && !stampante->FineDocumento())
        interrotta_ = true;
    // Also reached after a break, so skipped slips are listed even when the print was interrupted.
    Riepilogo();
}

void StampaBollettini::Stampa_per_nominativo(const CriteriSelezione& criteri, const QStringList& persone)
{
    // The lambda runs inside the loop of the other overload, where ArchiviBollettini has already
    // opened "sd"; hence the true.
    Stampa_per_nominativo(
        [&criteri](const QString& persona) { return Seleziona_scadenze_nominativo(criteri, persona, true); },
        persone, QStringLiteral("BOLL1 nominativo"));
}

void StampaBollettini::Stampa_per_nominativo(const ScadenzeNominativo& scadenze, const QStringList& persone,
                                             const QString& nome_membro)
{
    if (!Prepara())
        return;
    const MembroCodici* membro = CercaMembroCodici(nome_membro);
    ArchiviBollettini archivi;
    std::optional<StampanteModuloTesto> stampante;
    if (uscita_ == Uscita::Testo)
        stampante.emplace(modulo_);
    const bool euro = gestione_euro == 1;

    for (const QString& persona : persone) {
        // The keys are gathered in full before any of them is read into rec_sd, so the callback's
        // own scan is over when the reads by key begin.
        const QStringList chiavi = scadenze(persona);
        // A person with nothing due gets no slip and is not listed as skipped.
        if (chiavi.isEmpty())
            continue;
        if (!LeggiPersona(persona)) {
            saltati_ << persona;
            continue;
        }
        // Every due date of the slip is read before anything is printed, so
        // that the total is known wherever "[51]" stands and a slip with a
        // due date that cannot be read is left out whole.
        std::vector<VoceRigaScadenze> voci;
        std::vector<RigaBollettino> righe;
        Currency totale;
        bool lette = true;
        for (const QString& chiave : chiavi) {
            if (!LeggiScadenza(chiave) || !LeggiUnita()) {
                // The first due date that cannot be read is the one listed; the person's remaining
                // ones are not tried.
                saltati_ << chiave;
                lette = false;
                break;
            }
            const DatiUnita* unita = rec_sd.codice_unita.empty() ? nullptr : &rec_edi;
            if (uscita_ == Uscita::Testo) {
                VoceRigaScadenze v;
                // This is the row's data, not the data_scadenza that Scadenza_da_pagare compares
                // with the period.
                v.data = QString::fromStdString(rec_sd.data);
                v.importo = rec_sd.addebito;
                v.causale = QString::fromStdString(rec_sd.descrizione);
                if (unita) {
                    v.unita = QString::fromStdString(unita->descrizione);
                    v.scala = QString::fromStdString(unita->scala);
                    v.interno = QString::fromStdString(unita->interno);
                }
                v.chiave = chiave;
                voci.push_back(v);
                // The sum is kept as Currency and becomes a double once, when it is handed to the
                // fields.
                totale += ImportoValuta(rec_sd.addebito);
            } else {
                righe.push_back(RigaDaScadenza(chiave, rec_sd, unita, rec_condo));
            }
        }
        if (!lette)
            continue;

        if (uscita_ != Uscita::Testo) {
            // All the person's due dates go into the buffer in one call and come out as one slip.
            Riempi_bollettino(righe, scelta_.data_emissione);
            if (!Conta(StampaCopieVisuali()))
                break;
            continue;
        }

        // No unit or due date is set, because the slip covers several and no single one could
        // stand for them all.
        DatiCampi dati;
        dati.persona = &rec_pp;
        dati.condominio = &rec_condo;
        dati.data_emissione = scelta_.data_emissione;
        dati.totale = totale.toDouble();
        const bool stampato = StampaCopieTesto(*stampante, scelta_.copie, scelta_.pausa, [&] {
            stampante->Copia(modulo_, [&](int, const QString& testo) {
                // A line with "[50]" is replaced whole: three due dates give three printed lines,
                // and other text on that template line is not printed.
                const int q = PosizioneRigaScadenze(testo);
                if (q > 0) {
                    QStringList stampate;
                    for (const VoceRigaScadenze& v : voci)
                        stampate << RigaScadenze(q, v, euro);
                    return stampate;
                }
                return QStringList{ComponiRigaModulo(testo, modulo_.colonne, [&](const QString& c, QString& r) {
                    // Without the row of codes each "[" is dropped and the rest of the code is
                    // printed as ordinary text.
                    return membro ? Sostituisci_codice(*membro, c, dati, r) : 1;
                })};
            });
        });
        if (!Conta(stampato))
            break;
    }
    // A job the printer did not take (reported) leaves the print interrupted.
    if (stampante && !stampante->FineDocumento())
        interrotta_ = true;
    Riepilogo();
}

} // namespace zp
