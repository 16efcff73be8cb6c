/*
 * Turns the units and the persons they name into lines of fixed columns, then sorts these lines,
 * unticks repeated names and takes the codes back out. Elenco_destinatari opens both archives,
 * walks the units and has each line built by Riga_destinatario. The line is the only carrier of
 * the person's code, so whatever changes a line has to leave its last five characters alone. Ticks
 * live apart, matched to the lines by position: those made for one order of the lines do not fit
 * another.
 */
#include "units/Destinatari.h"

#include "storage/Archivi.h"
#include "storage/Messaggio.h"

#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

namespace zp {

namespace {

QString Colonna_destinatari(const std::string& valore, int larghezza)
{
    return QString::fromStdString(valore).leftJustified(larghezza, QLatin1Char(' '), true);
}

// Reads a person the unit names; false, with the message for owners and
// tenants, when "pp" no longer holds him.
bool Persona_destinatario(const std::string& codice, bool segnala, QString& nome, QString& chiave)
{
    // The name and key are written only on success. After a failure they still hold the person
    // read before, so the result has to be tested before they are used.
    DatiNominativo p;
    const QString k = QString::fromStdString(codice);
    if (Leggi(arch_pp, 0, 1, k, p) != 0) {
        if (segnala) {
            Beep();
            Messaggio(QStringLiteral("Il nominativo non risulta più registrato"), 48, QStringLiteral("Errore"));
        }
        return false;
    }
    nome = QString::fromStdString(p.nominativo);
    chiave = k;
    return true;
}

} // namespace

QString Intestazione_destinatari(const DatiCondominio& condominio)
{
    // The titles are spaced by hand to the widths used in Riga_destinatario; a width changed there
    // has to be changed here too.
    QString t = QStringLiteral("  Nominativo                     Unità           Scala Piano Interno");
    if (condominio.supercondominio == 1)
        t += QStringLiteral("  Edificio");
    return t;
}

QString Riga_destinatario(const QString& nominativo, const QString& codice, const DatiUnita& unita,
                          const DatiCondominio& condominio)
{
    QString riga;
    riga.reserve(140);
    riga += nominativo.leftJustified(31, QLatin1Char(' '), true);
    riga += Colonna_destinatari(unita.descrizione, 16);
    riga += Colonna_destinatari(unita.scala, 6);
    riga += Colonna_destinatari(unita.piano, 6);
    riga += Colonna_destinatari(unita.interno, 9);
    if (condominio.supercondominio == 1) {
        bool ok = false;
        // The code is used as a number: "03" gives nomi_edifici[3]. A blank code makes toInt
        // return 0, and only `ok` tells that from a real 0. With no valid building the name is
        // left out and the line is just shorter.
        const int edificio = QString::fromStdString(unita.codice_edificio).trimmed().toInt(&ok);
        if (ok && edificio >= 0 && edificio < static_cast<int>(condominio.nomi_edifici.size()))
            riga += QString::fromStdString(condominio.nomi_edifici[static_cast<size_t>(edificio)]);
    }
    riga += QString(30, QLatin1Char(' '));
    // Makes the code exactly five characters: "12" becomes three blanks and "12", and a longer
    // code keeps its last five. The building name has no fixed width, so the code can be found
    // only from the end of the line.
    riga += codice.right(5).rightJustified(5, QLatin1Char(' '));
    return riga;
}

QString Codice_destinatario(const QString& riga)
{
    return riga.right(5);
}

ElencoDestinatari Elenco_destinatari(SceltaDestinatari scelta, bool comproprietari,
                                     const DatiCondominio& condominio)
{
    ElencoDestinatari elenco;
    Apri_edi();
    Apri_pp();
    const bool con_comproprietari = comproprietari && scelta != SceltaDestinatari::Inquilini;
    // Shared by the lambdas below: Persona_destinatario fills them and `aggiungi` reads them, so
    // `aggiungi` may run only right after a successful read.
    QString nome, codice;
    auto aggiungi = [&](const DatiUnita& u) {
        elenco.per_unita << Riga_destinatario(nome, codice, u, condominio);
    };
    // An owner or a tenant: listed when found with a name.
    auto titolare = [&](const DatiUnita& u, const std::string& k) {
        if (Persona_destinatario(k, true, nome, codice) && !nome.isEmpty())
            aggiungi(u);
    };
    auto proprietario = [&](const DatiUnita& u) {
        titolare(u, u.subentro_proprietario == 1 ? u.codice_nuovo_proprietario : u.codice_proprietario);
    };
    DatiUnita u;
    Inizio(arch_edi, 0);
    while (LeggiSuccessivo(arch_edi, 0, u) == 0) {
        switch (scelta) {
        case SceltaDestinatari::Proprietari:
            proprietario(u);
            break;
        case SceltaDestinatari::Inquilini:
            // A registered change of tenant comes first and rules out the owner, even when the new
            // tenant gives no line. The owner stands in only when there is neither a change nor a
            // tenant code.
            if (u.subentro_inquilino == 1)
                titolare(u, u.codice_nuovo_inquilino);
            else if (!u.codice_inquilino.empty())
                titolare(u, u.codice_inquilino);
            else
                proprietario(u);
            break;
        case SceltaDestinatari::Entrambi:
            // The owner is already listed here, so a unit without tenant needs no fallback and
            // gives him one line, not two.
            proprietario(u);
            if (u.subentro_inquilino == 1)
                titolare(u, u.codice_nuovo_inquilino);
            else if (!u.codice_inquilino.empty())
                titolare(u, u.codice_inquilino);
            break;
        }
        if (con_comproprietari) {
            // Co-owners are counted from 1, entry 0 is not read; the size test stops the loop
            // early when the record holds fewer.
            for (size_t i = 1; i <= 50 && i < u.codici_comproprietari.size(); ++i) {
                const std::string& k = u.codici_comproprietari[i];
                if (!k.empty() && Persona_destinatario(k, false, nome, codice))
                    aggiungi(u);
            }
        }
    }
    Chiudi_pp();
    Chiudi_edi();
    elenco.per_nome = elenco.per_unita;
    Ordina_destinatari(elenco.per_nome);
    return elenco;
}

namespace {

// A line as an alphabetical list reads it: letters without their accents,
// so that "Àlvaro" stands among the A's.
QString Senza_accenti(const QString& riga)
{
    const QString scomposta = riga.normalized(QString::NormalizationForm_D);
    QString base;
    base.reserve(scomposta.size());
    for (const QChar c : scomposta)
        if (c.category() != QChar::Mark_NonSpacing)
            base += c;
    return base;
}

} // namespace

void Ordina_destinatari(QStringList& righe)
{
    // By the letters without regard to accents or case, then with the
    // accents, then by character code.
    std::vector<std::pair<QString, qsizetype>> chiavi;
    chiavi.reserve(static_cast<size_t>(righe.size()));
    // The accent-free key is made once per line and kept with the line's position, so the sort
    // moves small pairs and leaves `righe` in place for the comparisons that look into it.
    for (qsizetype i = 0; i < righe.size(); ++i)
        chiavi.emplace_back(Senza_accenti(righe.at(i)), i);
    std::stable_sort(chiavi.begin(), chiavi.end(), [&righe](const auto& x, const auto& y) {
        // For "Àlvaro" and "Alvaro" the keys are equal, and the second comparison puts the plain
        // "A" first. Lines equal in all three comparisons keep their earlier order.
        int c = x.first.compare(y.first, Qt::CaseInsensitive);
        if (c != 0) return c < 0;
        const QString& a = righe.at(x.second);
        const QString& b = righe.at(y.second);
        c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    QStringList ordinate;
    ordinate.reserve(righe.size());
    for (const auto& k : chiavi)
        ordinate << righe.at(k.second);
    righe = std::move(ordinate);
}

void Elimina_doppi(const QStringList& righe, std::vector<bool>& spunte)
{
    // Every line whose first 30 characters an earlier line had is unticked,
    // whether that earlier line is ticked or not.
    spunte.resize(static_cast<size_t>(righe.size()), false);
    QSet<QString> visti;
    visti.reserve(righe.size());
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // The name column is 31 wide, so names that differ only in the 31st character count as the
        // same. The code is not compared: two persons of the same name are one group.
        const QString chiave = righe.at(i).left(30);
        if (visti.contains(chiave))
            spunte[static_cast<size_t>(i)] = false;
        else
            visti.insert(chiave);
    }
}

QStringList Codici_spuntati(const QStringList& righe, const std::vector<bool>& spunte)
{
    // A line beyond the end of `spunte` counts as unticked. Short codes come out with the blanks
    // that Riga_destinatario put before them.
    QStringList codici;
    for (qsizetype i = 0; i < righe.size(); ++i)
        if (static_cast<size_t>(i) < spunte.size() && spunte[static_cast<size_t>(i)])
            codici << Codice_destinatario(righe.at(i));
    return codici;
}

} // namespace zp
