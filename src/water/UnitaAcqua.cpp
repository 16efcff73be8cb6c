/*
 * Turns a condominium's units into rows for the water and meter windows. CaricaUnitaAcqua walks
 * buildings and units, builds each archive key with ChiaveUnitaAcqua, reads the unit and lets
 * PaganteUnita choose who is charged. CodicePagante then strips the payer digit, so that the rest
 * can look up the person's name.
 */
#include "water/UnitaAcqua.h"

#include "storage/Archivi.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"
#include "units/Unita.h"

namespace zp {

QString PaganteUnita(const DatiUnita& u)
{
    // A change marked 1 makes the new code count even when it is empty; an empty code here passes
    // the charge to the owner.
    const std::string& inquilino = u.subentro_inquilino == 1 ? u.codice_nuovo_inquilino : u.codice_inquilino;
    if (!inquilino.empty())
        return QString::fromStdString(inquilino) + QLatin1Char('2');
    const std::string& proprietario =
        u.subentro_proprietario == 1 ? u.codice_nuovo_proprietario : u.codice_proprietario;
    return QString::fromStdString(proprietario) + QLatin1Char('1');
}

QString CodicePagante(const QString& pagante)
{
    // With neither tenant nor owner the text is just "1", which leaves an empty key.
    return pagante.chopped(pagante.isEmpty() ? 0 : 1);
}

QString NomeUnitaAcqua(const UnitaAcqua& u)
{
    return Nome_unita(u.descrizione, u.scala, u.piano, u.interno);
}

QString ChiaveUnitaAcqua(int edificio, int unita)
{
    // Building 2, unit 13 gives "02013". The widths are minimums: keys keep five characters only
    // up to building 99 and unit 999.
    return QStringLiteral("%1%2").arg(edificio, 2, 10, QLatin1Char('0')).arg(unita, 3, 10, QLatin1Char('0'));
}

std::vector<UnitaAcqua> CaricaUnitaAcqua(const DatiCondominio& condominio, int tabella)
{
    std::vector<UnitaAcqua> righe;
    Apri_edi();
    // stato_archivi is shared by the archives, so each result is saved before the next opening
    // replaces it.
    const bool edi = stato_archivi == 0;
    Apri_pp();
    const bool pp = stato_archivi == 0;
    const int edifici = qBound(0, int(condominio.numero_edifici), int(condominio.unita_per_edificio.size()) - 1);
    for (int b = 1; b <= edifici; ++b) {
        for (int n = 1; n <= condominio.unita_per_edificio[size_t(b)]; ++n) {
            UnitaAcqua r;
            r.edificio = QString::fromStdString(condominio.nomi_edifici[size_t(b)]);
            r.chiave = ChiaveUnitaAcqua(b, n);
            DatiUnita u;
            if (edi && Leggi(arch_edi, 0, 1, r.chiave, u) == 0) {
                r.descrizione = QString::fromStdString(u.descrizione);
                r.scala = QString::fromStdString(u.scala);
                r.piano = QString::fromStdString(u.piano);
                r.interno = QString::fromStdString(u.interno);
                r.pagante = PaganteUnita(u);
                if (tabella > 0 && tabella < int(u.valori_tabelle.size()))
                    r.precedente = Currency(u.valori_tabelle[size_t(tabella)]);
                DatiNominativo p;
                if (pp && Leggi(arch_pp, 0, 1, CodicePagante(r.pagante), p) == 0)
                    r.locatario = QString::fromStdString(p.nominativo);
            }
            righe.push_back(r);
        }
    }
    if (edi)
        Chiudi_edi();
    if (pp)
        Chiudi_pp();
    return righe;
}

} // namespace zp
