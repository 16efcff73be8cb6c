/*
 * Picks the ledger rows that get a slip and puts them in printing order. One filter serves both
 * ways in: a scan of the whole "sd", and a scan of a single person's rows. The full scan first
 * gathers keys, dates and person codes, then reads the names from "pp" and joins name and date
 * into an ordering key, by which ordinades sorts later. The scan of one person follows the index
 * by date and needs no sort.
 */
#include "slips/SelezioneScadenze.h"

#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/records/DatiNominativo.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <algorithm>

namespace zp {

namespace {

// Index numbers of "sd".
constexpr int kIndicePersonaData = 3;
constexpr int kIndiceUnitaData = 5;

// A date as typed, in the stored form; empty for no date.
std::string DataCriterio(const QString& data)
{
    return Data_aaaammgg(data).toStdString();
}

} // namespace

// The date and the texts are converted here once, but tipo and tutte are read through the
// reference at every call, so the criteria must outlive the filter and stay unchanged while it is
// in use.
FiltroScadenze::FiltroScadenze(const CriteriSelezione& criteri)
    : criteri_(criteri), data_(DataCriterio(criteri.data)), straordinario_(criteri.straordinario.toStdString()),
      descrizione_(criteri.descrizione.trimmed().toUpper())
{
}

bool FiltroScadenze::operator()(const DatiScadenza& s) const
{
    if (s.addebito == 0)
        return false;
    switch (criteri_.tipo) {
    case TipoSelezione::Preventivo:
        return s.tipo == TipoScadenza_RataPreventivo && (criteri_.tutte || s.data == data_);
    case TipoSelezione::Straordinario:
        return s.tipo == TipoScadenza_RataStraordinario && s.riferimento_straordinario == straordinario_ &&
               (criteri_.tutte || s.data == data_);
    // The flag tutte plays no part for charges. The description is trimmed and put in capitals on
    // both sides, so " Spurgo " matches "SPURGO".
    case TipoSelezione::Addebiti:
        return s.tipo == TipoScadenza_Addebito && s.data == data_ &&
               QString::fromStdString(s.descrizione).trimmed().toUpper() == descrizione_;
    case TipoSelezione::SaldoPrecedente:
        return (s.tipo == TipoScadenza_SaldoPrecedenteProprietario ||
                s.tipo == TipoScadenza_SaldoPrecedenteInquilino) &&
               (criteri_.tutte || s.data == data_);
    }
    // Reached just by a value outside the four kinds, which selects nothing.
    return false;
}

bool ScadenzaSelezionata(const CriteriSelezione& criteri, const DatiScadenza& scadenza)
{
    // Converts the criteria anew at each call, which suits a single row; a scan should build one
    // FiltroScadenze and reuse it.
    return FiltroScadenze(criteri)(scadenza);
}

std::vector<ScadenzaSelezionataPerSlip> Seleziona_scadenze(const CriteriSelezione& criteri)
{
    std::vector<ScadenzaSelezionataPerSlip> scelte;
    // For each selected row its date and the index of its person.
    std::vector<std::pair<std::string, size_t>> righe;
    // Each person gets a number at his first row: codes A, B, A give 0, 1, 0. A name is thus
    // looked for once, however many rows share it.
    std::unordered_map<std::string, size_t> indici_persone;
    std::vector<std::string> codici_persone;
    const FiltroScadenze pronti(criteri);
    Apri_sd();
    DatiScadenza s;
    QString chiave;
    // The order of this index also settles ties later: ordinades is stable, so rows of equal name
    // and date stay by unit.
    Inizio(arch_sd, kIndiceUnitaData);
    while (LeggiSuccessivo(arch_sd, kIndiceUnitaData, s, &chiave) == 0) {
        if (!pronti(s))
            continue;
        // The size passed in is the position the code will take in codici_persone if it is new;
        // for a known code try_emplace leaves the old number in place.
        auto [it, nuovo] = indici_persone.try_emplace(s.codice_nominativo, codici_persone.size());
        if (nuovo)
            codici_persone.push_back(s.codice_nominativo);
        scelte.push_back({chiave, QString()});
        // righe grows in step with scelte: element i of both describes the same row. The date can
        // be moved out because nothing reads it again in this pass.
        righe.emplace_back(std::move(s.data), it->second);
    }
    Chiudi_sd();

    // The persons' names: with few persons each is read by its key, with
    // many the archive is read once from start to end. A missing person
    // has no name.
    std::vector<QString> nomi(codici_persone.size());
    Apri_pp();
    DatiNominativo p;
    // 64 persons are still read one by one; from 65 on the whole archive is scanned and rows of
    // persons not wanted are passed over.
    if (codici_persone.size() > 64) {
        QString codice;
        Inizio(arch_pp, 0);
        while (LeggiSuccessivo(arch_pp, 0, p, &codice) == 0) {
            const auto trovato = indici_persone.find(codice.toStdString());
            if (trovato != indici_persone.end())
                nomi[trovato->second] = QString::fromStdString(p.nominativo);
        }
    } else {
        // An empty code is not looked up, and its name stays empty like that of a missing person.
        for (size_t i = 0; i < codici_persone.size(); ++i)
            if (!codici_persone[i].empty() &&
                Leggi(arch_pp, 0, 1, QString::fromStdString(codici_persone[i]), p) == 0)
                nomi[i] = QString::fromStdString(p.nominativo);
    }
    Chiudi_pp();
    // "ROSSI MARIO" due on 31 January 2024 gets "ROSSI MARIO20240131". Without a name the key is
    // the date alone, and since digits come before letters such rows sort ahead of names that
    // begin with a letter.
    for (size_t i = 0; i < scelte.size(); ++i)
        scelte[i].ordinamento = nomi[righe[i].second] + QString::fromStdString(righe[i].first);
    return scelte;
}

void ChiaviOrdinamento::Aggiungi(QStringView nome, std::string_view data_latin1)
{
    // The key's start is noted before the buffer grows. A name of 11 characters and a date of 8
    // take 38 bytes. Starts and lengths are 32 bits wide, so all the keys together must stay below
    // 4 GiB.
    const auto inizio = static_cast<uint32_t>(byte_.size());
    byte_.resize(byte_.size() + 2 * (static_cast<size_t>(nome.size()) + data_latin1.size()));
    char* p = byte_.data() + inizio;
    for (const QChar c : nome) {
        *p++ = static_cast<char>(c.unicode() >> 8);
        *p++ = static_cast<char>(c.unicode() & 0xFF);
    }
    // Each byte counts as one character with a high byte of 0, which holds for Latin-1 text such
    // as the digits of a date.
    for (const char c : data_latin1) {
        *p++ = 0;
        *p++ = c;
    }
    inizi_.emplace_back(inizio, static_cast<uint32_t>(byte_.size()) - inizio);
}

std::vector<uint32_t> ChiaviOrdinamento::Ordine() const
{
    // Positions are sorted instead of keys: a result of 2, 0, 1 means that row 2 goes first.
    std::vector<uint32_t> ordine(inizi_.size());
    for (uint32_t i = 0; i < ordine.size(); ++i) ordine[i] = i;
    const auto chiave = [this](uint32_t i) {
        return std::string_view(byte_.data() + inizi_[i].first, inizi_[i].second);
    };
    // string_view compares its bytes as unsigned values.
    std::stable_sort(ordine.begin(), ordine.end(), [&](uint32_t a, uint32_t b) { return chiave(a) < chiave(b); });
    return ordine;
}

void ordinades(std::vector<ScadenzaSelezionataPerSlip>& scadenze)
{
    ChiaviOrdinamento chiavi;
    for (const ScadenzaSelezionataPerSlip& s : scadenze) chiavi.Aggiungi(s.ordinamento);
    std::vector<ScadenzaSelezionataPerSlip> ordinate;
    ordinate.reserve(scadenze.size());
    // Each position occurs once in the order, so each element is moved once. The keys were copied
    // into the buffer, so emptying the rows does not disturb them.
    for (const uint32_t i : chiavi.Ordine()) ordinate.push_back(std::move(scadenze[i]));
    scadenze = std::move(ordinate);
}

void Scorri_scadenze_nominativo(const QString& codice_persona, const RigaNominativo& riga)
{
    const std::string persona = codice_persona.toStdString();
    DatiScadenza s;
    QString chiave;
    // The look-up positions the scan at the person's first row (and reads it
    // when its index key is the code alone).
    bool letta = Leggi(arch_sd, kIndicePersonaData, 1, codice_persona, s, &chiave) == 0;
    if (!letta)
        letta = LeggiSuccessivo(arch_sd, kIndicePersonaData, s, &chiave) == 0;
    for (; letta; letta = LeggiSuccessivo(arch_sd, kIndicePersonaData, s, &chiave) == 0) {
        // The index keeps a person's rows together, so the first row of another code ends the
        // walk. A person without rows ends it at once, as the row found is already someone else's.
        if (s.codice_nominativo != persona)
            break;
        // The row is lent by reference and overwritten by the next read: a callback that needs it
        // later must copy it.
        riga(chiave, s);
    }
}

QStringList Seleziona_scadenze_nominativo(const CriteriSelezione& criteri, const QString& codice_persona,
                                          bool sd_aperto)
{
    QStringList chiavi;
    if (codice_persona.isEmpty())
        return chiavi;
    const FiltroScadenze pronti(criteri);
    // With sd_aperto true the ledger is neither opened nor closed here, so a print that is working
    // on it keeps it open.
    if (!sd_aperto)
        Apri_sd();
    Scorri_scadenze_nominativo(codice_persona, [&](const QString& chiave, const DatiScadenza& s) {
        if (pronti(s))
            chiavi << chiave;
    });
    if (!sd_aperto)
        Chiudi_sd();
    return chiavi;
}

} // namespace zp
