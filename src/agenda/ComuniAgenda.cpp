/*
 * Issues eight-digit keys, turns stored dates into list cells, copies lists into the spreadsheet
 * and collects names for the dialogs. A new key comes from the last record of the archive: its
 * leading digits are read as a number, raised by one and padded again. The outcome of issuing a
 * key is left in stato_archivi, which callers read when the key returned is empty.
 */
#include "agenda/ComuniAgenda.h"

#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Date.h"
#include "storage/records/DatiCondominio.h"
#include "suppliers/Fornitori.h"

#include <QApplication>

namespace zp {

namespace {

constexpr int kUltimaChiaveAgenda = 99999999;

QString Otto_cifre_agenda(long long valore)
{
    // Pads with zeros on the left: 8 gives "00000008".
    return QStringLiteral("%1").arg(valore, 8, 10, QLatin1Char('0'));
}

// The numeric value of a key: its leading digits.
long long Valore_chiave_agenda(const QString& chiave)
{
    long long valore = 0;
    for (const QChar c : chiave) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        valore = valore * 10 + (c.unicode() - '0');
        // Stopping once the limit is passed keeps a long run of digits from overflowing; the value
        // is then already too large for Chiave_dopo to accept.
        if (valore > kUltimaChiaveAgenda)
            break;
    }
    return valore;
}

} // namespace

QString Chiave_dopo(const QString& chiave)
{
    // A key that starts with no digit counts as 0, so the key after it is "00000001".
    const long long valore = Valore_chiave_agenda(chiave) + 1;
    if (valore > kUltimaChiaveAgenda)
        return QString();
    return Otto_cifre_agenda(valore);
}

QString Chiave_successiva(int32_t handle)
{
    // The exact read of the highest key leaves the scan past every key; the
    // previous record is then the last one.
    const QString massima = Otto_cifre_agenda(kUltimaChiaveAgenda);
    std::string ik, pk;
    vmx::Record r;
    stato_archivi = vmx::VmxGet(handle, 0, 1, massima.toStdString(), ik, pk, r);
    if (stato_archivi == 0) {
        stato_archivi = 2; // every key is taken
        return QString();
    }
    // Only "not found" (1) leads on to the last record; another failure stays in stato_archivi for
    // the caller.
    if (stato_archivi != 1)
        return QString();
    stato_archivi = vmx::VmxGet(handle, 0, 4, std::string(), ik, pk, r);
    // No record before the highest key means an empty archive, which is a success with the first
    // key.
    if (stato_archivi == 1) {
        stato_archivi = 0;
        return Otto_cifre_agenda(1);
    }
    if (stato_archivi != 0)
        return QString();
    const QString dopo = Chiave_dopo(QString::fromStdString(pk));
    if (dopo.isEmpty())
        stato_archivi = 2;
    return dopo;
}

QString Data_elenco_agenda(const std::string& aaaammgg)
{
    // Every stored date is eight ASCII digits: the cell is made in one go,
    // without the five intermediate strings of the general conversion.
    if (aaaammgg.size() == 8) {
        bool ascii = true;
        for (const char c : aaaammgg)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) {
            const char* s = aaaammgg.data();
            // "20150131" gives "31" from positions 6 and 7, "01" from 4 and 5, then "2015":
            // "31/01/2015".
            const char testo[10] = {s[6], s[7], '/', s[4], s[5], '/', s[0], s[1], s[2], s[3]};
            return QString::fromLatin1(testo, 10);
        }
    }
    return Data_con_barre(Data_ggmmaaaa(QString::fromStdString(aaaammgg)));
}

void Copia_elenco_nel_foglio(const QStringList& intestazioni, const std::vector<QStringList>& righe)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FoglioModello& foglio = Inizia_foglio();
    for (int c = 0; c < intestazioni.size(); ++c)
        foglio.ImpostaTesto(1, c + 1, intestazioni.at(c));
    // Row 1 holds the headers, so three list rows end at row 4, and the width fitting covers rows
    // 1 to 4.
    int riga = 1;
    for (const QStringList& celle : righe) {
        ++riga;
        for (int c = 0; c < celle.size(); ++c)
            foglio.ImpostaTesto(riga, c + 1, celle.at(c));
    }
    foglio.LarghezzaAutomatica(1, 1, riga, 13, true);
    foglio.Seleziona(1, 1, 1, 1);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

QStringList Nomi_fornitori_agenda()
{
    QStringList nomi;
    for (const VoceFornitore& f : ElencoFornitori())
        nomi << f.nominativo;
    return nomi;
}

QStringList Nomi_condomini_agenda()
{
    QStringList nomi;
    Inizio(arch_condo, 1);
    DatiCondominio c;
    // Any status other than 0 ends the scan, and the names gathered so far are returned.
    while (LeggiSuccessivo(arch_condo, 1, c) == 0) {
        const QString nome = QString::fromStdString(c.descrizione);
        if (c.attivo == 1 && !nome.trimmed().isEmpty())
            nomi << nome;
    }
    return nomi;
}

} // namespace zp
