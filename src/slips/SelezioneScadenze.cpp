#include "slips/SelezioneScadenze.h"

#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/records/DatiNominativo.h"

#include <QHash>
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

// The criteria with their texts in the form the rows are compared with.
struct CriteriPronti {
    explicit CriteriPronti(const CriteriSelezione& c)
        : criteri(c), data(DataCriterio(c.data)), straordinario(c.straordinario.toStdString()),
          descrizione(c.descrizione.trimmed().toUpper())
    {
    }
    const CriteriSelezione& criteri;
    std::string data;
    std::string straordinario;
    QString descrizione;

    bool Selezionata(const DatiScadenza& s) const
    {
        if (s.addebito == 0)
            return false;
        switch (criteri.tipo) {
        case TipoSelezione::Preventivo:
            return s.tipo == TipoScadenza_RataPreventivo && (criteri.tutte || s.data == data);
        case TipoSelezione::Straordinario:
            return s.tipo == TipoScadenza_RataStraordinario && s.riferimento_straordinario == straordinario &&
                   (criteri.tutte || s.data == data);
        case TipoSelezione::Addebiti:
            return s.tipo == TipoScadenza_Addebito && s.data == data &&
                   QString::fromStdString(s.descrizione).trimmed().toUpper() == descrizione;
        case TipoSelezione::SaldoPrecedente:
            return (s.tipo == TipoScadenza_SaldoPrecedenteProprietario ||
                    s.tipo == TipoScadenza_SaldoPrecedenteInquilino) &&
                   (criteri.tutte || s.data == data);
        }
        return false;
    }
};

} // namespace

bool ScadenzaSelezionata(const CriteriSelezione& criteri, const DatiScadenza& scadenza)
{
    return CriteriPronti(criteri).Selezionata(scadenza);
}

std::vector<ScadenzaSelezionataPerSlip> Seleziona_scadenze(const CriteriSelezione& criteri)
{
    std::vector<ScadenzaSelezionataPerSlip> scelte;
    const CriteriPronti pronti(criteri);
    Apri_sd();
    Apri_pp();
    // Each person's name is read once: many rows name the same person.
    QHash<QString, QString> nomi;
    DatiScadenza s;
    QString chiave;
    Inizio(arch_sd, kIndiceUnitaData);
    while (LeggiSuccessivo(arch_sd, kIndiceUnitaData, s, &chiave) == 0) {
        if (!pronti.Selezionata(s))
            continue;
        const QString codice = QString::fromStdString(s.codice_nominativo);
        auto trovato = nomi.constFind(codice);
        if (trovato == nomi.constEnd()) {
            DatiNominativo p;
            QString nome;
            if (!codice.isEmpty() && Leggi(arch_pp, 0, 1, codice, p) == 0)
                nome = QString::fromStdString(p.nominativo);
            trovato = nomi.insert(codice, nome);
        }
        scelte.push_back({chiave, *trovato + QString::fromStdString(s.data)});
    }
    Chiudi_pp();
    Chiudi_sd();
    return scelte;
}

void ordinades(std::vector<ScadenzaSelezionataPerSlip>& scadenze)
{
    std::stable_sort(scadenze.begin(), scadenze.end(),
                     [](const ScadenzaSelezionataPerSlip& a, const ScadenzaSelezionataPerSlip& b) {
                         return QString::compare(a.ordinamento, b.ordinamento, Qt::CaseSensitive) < 0;
                     });
}

QStringList Seleziona_scadenze_nominativo(const CriteriSelezione& criteri, const QString& codice_persona,
                                          bool sd_aperto)
{
    QStringList chiavi;
    if (codice_persona.isEmpty())
        return chiavi;
    const CriteriPronti pronti(criteri);
    if (!sd_aperto)
        Apri_sd();
    const std::string persona = codice_persona.toStdString();
    DatiScadenza s;
    QString chiave;
    // The look-up positions the scan at the person's first row (and reads it
    // when its index key is the code alone).
    bool letta = Leggi(arch_sd, kIndicePersonaData, 1, codice_persona, s, &chiave) == 0;
    if (!letta)
        letta = LeggiSuccessivo(arch_sd, kIndicePersonaData, s, &chiave) == 0;
    for (; letta; letta = LeggiSuccessivo(arch_sd, kIndicePersonaData, s, &chiave) == 0) {
        if (s.codice_nominativo != persona)
            break;
        if (pronti.Selezionata(s))
            chiavi << chiave;
    }
    if (!sd_aperto)
        Chiudi_sd();
    return chiavi;
}

} // namespace zp
