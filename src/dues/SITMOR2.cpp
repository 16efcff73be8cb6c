#include "dues/SITMOR2.h"

#include "dues/Morosita.h"
#include "storage/Archivi.h"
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

bool GestioneInEuro(const QString& condominio, const QString& gestione)
{
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), condominio, gestione), h) != 0) return true;
    DatiGestione g;
    const bool euro = Leggi(h, 0, 1, QStringLiteral("1"), g) != 0 || g.importi_euro == 1.0;
    ChiudiArchivio(h);
    return euro;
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
    // Every condominium's periods from one look at the data folder: a code
    // of the registry without any costs nothing more.
    const GestioniCartella gestioni;
    for (int i = 0; i < Combo1->count(); ++i) {
        const QString voce = Combo1->itemText(i);
        const QString condominio = voce.right(3);
        const QString gestione = gestioni.Ultima(condominio);
        if (gestione.isEmpty()) continue;
        const bool euro = GestioneInEuro(condominio, gestione);
        int32_t pp = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("pp"), condominio, gestione), pp) != 0) continue;
        // One reading of the period's ledger gives every person's arrears.
        std::map<std::string, DovutoPersona> dovuto;
        int32_t sd = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("sd"), condominio, gestione), sd) == 0) {
            dovuto = DovutoPersone(sd, fino_a);
            ChiudiArchivio(sd);
        }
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
}

} // namespace zp
