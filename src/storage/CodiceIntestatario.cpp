#include "storage/CodiceIntestatario.h"

#include "platform/vmx/Vmx.h"
#include "storage/Archivi.h"
#include "storage/ArchiviGruppo.h"
#include "storage/ErroreArchivi.h"
#include "storage/records/DatiContoCorrente.h"
#include "storage/records/DatiFondo.h"
#include "storage/records/DatiFornitore.h"
#include "storage/records/DatiNominativo.h"

#include <array>

namespace zp {

namespace {

// Reads the record `codice` of the archive open under `handle`, its name
// (the field `campo`) into `nome`; the store's status.
template <class R> int16_t LeggiNome(int32_t handle, const QString& codice, std::string R::*campo, std::string& nome)
{
    R rec;
    const int16_t letto = Leggi(handle, 0, 1, codice, rec);
    nome = rec.*campo;
    return letto;
}

bool Rifiuta(const QString& codice, const QString& testo)
{
    if (!CodiceMancante(codice)) return false;
    // Told as a refusal in words of its own: a caller that would say
    // "not done" in general words sees it told already.
    Rifiuto_spiegato(testo);
    return true;
}

} // namespace

bool CodiceMancante(const QString& codice)
{
    return codice.trimmed().isEmpty();
}

bool CodiceMancante(const std::string& codice)
{
    return CodiceMancante(QString::fromStdString(codice));
}

bool SenzaFornitore(const QString& codice)
{
    return Rifiuta(codice, kSenzaFornitore);
}

bool SenzaFornitore(const std::string& codice)
{
    return SenzaFornitore(QString::fromStdString(codice));
}

bool SenzaNominativo(const QString& codice)
{
    return Rifiuta(codice, kSenzaNominativo);
}

bool SenzaNominativo(const std::string& codice)
{
    return SenzaNominativo(QString::fromStdString(codice));
}

QString TestoIntestatarioScomparso(const QString& chi)
{
    return chi + QStringLiteral(" non risulta più registrato: nel frattempo è stato cancellato da un'altra "
                                "postazione, oppure gli archivi della gestione sono stati sostituiti (ad esempio "
                                "con il ripristino di un backup). Nulla è stato registrato.");
}

IntestatariRegistrazione::IntestatariRegistrazione(int16_t posizione) : posizione_(posizione) {}

IntestatariRegistrazione::~IntestatariRegistrazione()
{
    if (!detto_.isEmpty()) Rifiuto_spiegato(detto_);
}

void IntestatariRegistrazione::Aggiungi(Tipo tipo, const QString& codice, const QString& nome)
{
    if (CodiceMancante(codice)) return;
    const QString chiave = QChar(u'0' + static_cast<char16_t>(tipo)) + codice;
    if (chiavi_.contains(chiave)) return;
    chiavi_.insert(chiave);
    voci_.push_back({tipo, codice, nome.trimmed()});
}

void IntestatariRegistrazione::Fornitore(const QString& codice, const QString& nome)
{
    Aggiungi(Tipo::Fornitore, codice, nome);
}

void IntestatariRegistrazione::Nominativo(const QString& codice, const QString& nome)
{
    Aggiungi(Tipo::Nominativo, codice, nome);
}

void IntestatariRegistrazione::Conto(const QString& codice, const QString& nome)
{
    Aggiungi(Tipo::Conto, codice, nome);
}

void IntestatariRegistrazione::Fondo(const QString& nome)
{
    // A fund's name is its key.
    Aggiungi(Tipo::Fondo, nome, nome);
}

QString IntestatariRegistrazione::TestoScomparso(const Voce& voce)
{
    QString chi;
    switch (voce.tipo) {
    case Tipo::Fornitore: chi = QStringLiteral("Il fornitore"); break;
    case Tipo::Nominativo: chi = QStringLiteral("Il nominativo"); break;
    case Tipo::Conto: chi = QStringLiteral("Il conto corrente"); break;
    case Tipo::Fondo: chi = QStringLiteral("Il fondo"); break;
    }
    chi += voce.nome.isEmpty() ? QStringLiteral(" scelto") : QStringLiteral(" \"") + voce.nome + QLatin1Char('"');
    return TestoIntestatarioScomparso(chi);
}

bool IntestatariRegistrazione::Presenti()
{
    return LeggiCodici(false);
}

bool IntestatariRegistrazione::Nomina()
{
    return LeggiCodici(true);
}

bool IntestatariRegistrazione::LeggiCodici(bool senza_nome)
{
    if (!detto_.isEmpty()) return false;
    // Read only: the registration's own hold, when it has one, is what
    // keeps them from being deleted from now until it ends.
    const std::array<ArchiviGruppo::Archivio, 4> archivi = {
        kGruppoFf, ArchiviGruppo::Archivio{Apri_pp, Chiudi_pp, &arch_pp, kArchivioNominativi}, kGruppoCc, kGruppoFon};
    std::array<bool, 4> aperto{};
    ArchiviGruppo lettura;
    // The codes read one after the other in one archive share one read lock
    // of it, not one each (a collective charge reads thousands of persons).
    // One archive's lock at a time, let go before the next archive is read:
    // a read lock kept on one archive while waiting to read another that a
    // workstation is committing together with it would keep each waiting
    // for the other.
    const vmx::VmxScan scansione;
    std::size_t letto_in = archivi.size();
    for (Voce& v : voci_) {
        if (senza_nome && !v.nome.isEmpty()) continue;
        const std::size_t i = static_cast<std::size_t>(v.tipo);
        if (i != letto_in) vmx::VmxScanPause();
        letto_in = i;
        const ArchiviGruppo::Archivio& a = archivi[i];
        if (!aperto[i]) {
            if (!lettura.Apri(a)) return false; // reported by the open
            aperto[i] = true;
        }
        std::string nome;
        int16_t letto = 0;
        switch (v.tipo) {
        case Tipo::Fornitore: letto = LeggiNome(*a.handle, v.codice, &DatiFornitore::nominativo, nome); break;
        case Tipo::Nominativo: letto = LeggiNome(*a.handle, v.codice, &DatiNominativo::nominativo, nome); break;
        case Tipo::Conto: letto = LeggiNome(*a.handle, v.codice, &DatiContoCorrente::descrizione, nome); break;
        case Tipo::Fondo: letto = LeggiNome(*a.handle, v.codice, &DatiFondo::descrizione, nome); break;
        }
        if (letto == vmx::kNotFound) {
            detto_ = TestoScomparso(v);
            if (v.tipo == Tipo::Fornitore) fornitore_scomparso_ = v.codice;
            return false;
        }
        if (letto != 0) {
            Errore_archivi(5, a.nome, posizione_);
            stato_archivi = letto;
            return false;
        }
        if (v.nome.isEmpty()) v.nome = QString::fromStdString(nome).trimmed();
    }
    return true;
}

} // namespace zp
