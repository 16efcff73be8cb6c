#include "dues/SITMOR2.h"

#include "dues/Morosita.h"
#include "storage/Archivi.h"
#include "storage/CondominiNonLetti.h"
#include "storage/Conversioni.h"
#include "storage/Date.h"
#include "storage/GestioniCartella.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/records/DatiNominativo.h"

#include <QApplication>

namespace zp {

QString IntestazioneSITMOR2()
{
    return QStringLiteral("Nominativo") + QString(21, QLatin1Char(' ')) + QStringLiteral("Condominio") +
           QString(33, QLatin1Char(' ')) + QStringLiteral("Importo");
}

QString RigaSITMOR2(const QString& nominativo, const QString& condominio, Currency arretrato)
{
    return nominativo.left(31).leftJustified(31) + condominio.left(40).leftJustified(40) + ImportoMorosi(arretrato);
}

SITMOR2::SITMOR2()
    : FinestraMorosi("SITMOR2", QStringLiteral("Situazione generale condòmini morosi"), IntestazioneSITMOR2(), false)
{
    // The condominiums by description, each with 30 blanks and its code; the
    // record in use stays the current condominium's.
    Inizio(arch_condo, 1);
    DatiCondominio c;
    QString codice;
    while (LeggiSuccessivo(arch_condo, 1, c, &codice) == 0)
        Combo1->addItem(QString::fromStdString(c.descrizione) + QString(30, QLatin1Char(' ')) + codice);
}

void SITMOR2::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString fino_a = Data_aaaammgg(Text1->Testo());
    QStringList righe;
    Currency totale;
    CondominiNonLetti non_letti;
    // Every condominium's periods from one look at the data folder: a code
    // of the registry without any costs nothing more.
    const GestioniCartella gestioni;
    for (int i = 0; i < Combo1->count(); ++i) {
        const QString voce = Combo1->itemText(i);
        const QString condominio = voce.right(3);
        const QString descrizione = voce.left(voce.size() - 33);
        // The last period that stands now: one that another workstation
        // deleted since the window opened is not among them, and its
        // condominium's previous period is taken.
        const std::optional<GestioneTrovata> gestione = gestioni.UltimaTrovata(condominio);
        if (!gestione) {
            // A free code has no period, and is no condominium to tell of;
            // nor is one deleted since with its last period (its code left
            // free), which the registry says as it is now.
            DatiCondominio registrato;
            if (Leggi(arch_condo, 0, 1, condominio, registrato) == 0 && CondominiNonLetti::DaNominare(registrato))
                non_letti.SenzaGestione(condominio, descrizione);
            continue;
        }
        // A period whose record cannot be read is taken in euro.
        const bool euro = !gestione->letta || gestione->record.importi_euro == 1.0;
        int32_t pp = 0;
        if (const int16_t st = ApriArchivio(NomeArchivio(QStringLiteral("pp"), condominio, gestione->codice), pp);
            st != 0) {
            non_letti.ArchivioNonAperto(condominio, descrizione, QStringLiteral("pp"), gestione->codice, st);
            continue;
        }
        // One reading of the period's ledger gives every person's arrears;
        // without it the condominium is left out, not shown owing nothing.
        std::map<std::string, DovutoPersona> dovuto;
        int32_t sd = 0;
        if (const int16_t st = ApriArchivio(NomeArchivio(QStringLiteral("sd"), condominio, gestione->codice), sd);
            st != 0) {
            non_letti.ArchivioNonAperto(condominio, descrizione, QStringLiteral("sd"), gestione->codice, st);
            ChiudiArchivio(pp);
            continue;
        }
        dovuto = DovutoPersone(sd, fino_a);
        ChiudiArchivio(sd);
        Inizio(pp, 1);
        DatiNominativo p;
        QString codice;
        while (LeggiSuccessivo(pp, 1, p, &codice) == 0) {
            const auto it = dovuto.find(codice.toStdString());
            if (it == dovuto.end()) continue;
            Currency arretrato = it->second.Saldo();
            if (arretrato <= Currency()) continue;
            // A lira period's arrears are listed and added in euro, as the
            // others are.
            if (!euro) Converti_lire_euro(arretrato);
            righe.push_back(RigaSITMOR2(QString::fromStdString(p.nominativo), voce, arretrato));
            totale += arretrato;
        }
        ChiudiArchivio(pp);
    }
    Mostra(righe, totale);
    QApplication::restoreOverrideCursor();
    // Every condominium left out, in one message once the list stands.
    non_letti.Avvisa();
}

} // namespace zp
