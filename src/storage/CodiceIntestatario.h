// A row of the suppliers' ledger or of the persons' ledger belongs to the
// supplier or person whose code it keeps: a row under no code belongs to
// nobody, no window lists it and none can cancel it, while the money moved
// with it stays moved. Every operation that writes such a row (with its
// cash, account or fund movements) asks first and, refused, writes nothing.
#pragma once

#include <QSet>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace zp {

inline const QString kSenzaFornitore =
    QStringLiteral("Non è stato scelto il fornitore: non è stato registrato nulla.");
inline const QString kSenzaNominativo =
    QStringLiteral("Non è stato scelto il nominativo: non è stato registrato nulla.");

// True when `codice` (a supplier's or a person's) is empty or blank.
bool CodiceMancante(const QString& codice);
bool CodiceMancante(const std::string& codice);

// True when `codice` names no supplier (it is empty or blank): the user is
// told (a beep and kSenzaFornitore, style 48, title "Errore", counted by
// Rifiuti_spiegati) and the caller writes nothing.
bool SenzaFornitore(const QString& codice);
bool SenzaFornitore(const std::string& codice);
// The same for the code of a person (kSenzaNominativo).
bool SenzaNominativo(const QString& codice);
bool SenzaNominativo(const std::string& codice);

// What is said of a supplier, person, account or fund that a registration
// would write under and that is not registered any more: `chi` names it as
// the user knows it ("Il fornitore \"Idraulica Rossi\"", "Il proprietario
// dell'unità \"Negozio\""); it ends saying that nothing was registered.
QString TestoIntestatarioScomparso(const QString& chi);

// The suppliers, persons, accounts and funds whose codes the rows of one
// registration keep, read under its hold once its group has taken the
// archives it writes: the deletion of a supplier holds the ledger "sf", the
// registrations "mc" and the suppliers "ff" (which the withholdings take
// too), that of a person the ledger "sd", that of an account its movements
// "mcc", that of a fund its movements "mfo"; so a deletion at another
// workstation either came first and is seen here, or waits for the
// registration and then finds its rows and keeps what they name. An engine
// reads each code once, under its hold (Presenti), and takes its numbers
// only after that read, so that one found gone costs no number; before the
// hold it reads only those whose names it was not given (Nomina). A code
// found gone is said once, in words that name it, when the object ends:
// declared before the group and its archives, it speaks after they have
// been let go, never while they are held.
class IntestatariRegistrazione {
public:
    // `posizione`: where a read that fails is reported.
    explicit IntestatariRegistrazione(int16_t posizione);
    ~IntestatariRegistrazione();
    IntestatariRegistrazione(const IntestatariRegistrazione&) = delete;
    IntestatariRegistrazione& operator=(const IntestatariRegistrazione&) = delete;

    // The codes the registration writes under (an empty code is none; each
    // code once). `nome`, when the caller knows it, names it in the words
    // said; otherwise the first read that finds it gives its name.
    void Fornitore(const QString& codice, const QString& nome = QString());
    void Nominativo(const QString& codice, const QString& nome = QString());
    void Conto(const QString& codice, const QString& nome = QString());
    void Fondo(const QString& nome);

    // Reads every one now, each archive under one read lock for all its
    // codes: true when each is registered. False when one is not (its words
    // kept to be said at the end: Scomparso) or when an archive could not be
    // opened or read (reported).
    bool Presenti();
    // Reads now only the codes given without a name, as Presenti does: an
    // engine that reads its codes once, under its hold, calls it before, so
    // that the words said of one found gone there name it (and one gone
    // already is refused before anything is held).
    bool Nomina();

    bool Scomparso() const { return !detto_.isEmpty(); }
    // What will be said of the code found gone; empty when none.
    const QString& Testo() const { return detto_; }
    // The code of the supplier found gone; empty when none.
    const QString& FornitoreScomparso() const { return fornitore_scomparso_; }

private:
    enum class Tipo { Fornitore, Nominativo, Conto, Fondo };
    struct Voce {
        Tipo tipo;
        QString codice;
        QString nome;
    };
    void Aggiungi(Tipo tipo, const QString& codice, const QString& nome);
    // Presenti (every code) or Nomina (`senza_nome`: those without a name).
    bool LeggiCodici(bool senza_nome);
    static QString TestoScomparso(const Voce& voce);

    int16_t posizione_;
    std::vector<Voce> voci_;
    // The kind and code of every one of voci_, to name each once however
    // many rows name it (a collective charge names thousands).
    QSet<QString> chiavi_;
    QString detto_;
    QString fornitore_scomparso_;
};

} // namespace zp
