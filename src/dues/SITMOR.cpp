/*
 * Lists the persons of the open condominium who owe money at the date in Text1. The constructor
 * fills Combo1 from the persons' archive, and Command1_Click walks those items, looking up each
 * code in the balances computed from the ledger.
 */
#include "dues/SITMOR.h"

#include "dues/Morosita.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "storage/records/DatiNominativo.h"

#include <QApplication>

namespace zp {

QString IntestazioneSITMOR()
{
    // "Importo" ends at character 41 (10 + 24 + 7), where a row ends too: 30 for the name and 11
    // for the amount.
    return QStringLiteral("Nominativo") + QString(24, QLatin1Char(' ')) + QStringLiteral("Importo");
}

QString RigaSITMOR(const QString& voce, Currency arretrato)
{
    return voce.left(30).leftJustified(30) + ImportoMorosi(arretrato);
}

SITMOR::SITMOR()
    : FinestraMorosi("SITMOR", QStringLiteral("Situazione condòmini morosi"), IntestazioneSITMOR(), true)
{
    // The persons by name, each with 40 blanks and its code.
    Apri_pp();
    if (stato_archivi == 0) {
        Inizio(arch_pp, 1);
        DatiNominativo p;
        QString codice;
        while (LeggiSuccessivo(arch_pp, 1, p, &codice) == 0)
            Combo1->addItem(QString::fromStdString(p.nominativo) + QString(40, QLatin1Char(' ')) + codice);
    }
    Chiudi_pp();
}

void SITMOR::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One reading of the ledger gives every person's arrears.
    std::map<std::string, DovutoPersona> dovuto;
    Apri_sd();
    if (stato_archivi == 0) dovuto = DovutoPersone(arch_sd, Data_aaaammgg(Text1->Testo()));
    Chiudi_sd();
    QStringList righe;
    Currency totale;
    for (int i = 0; i < Combo1->count(); ++i) {
        const QString voce = Combo1->itemText(i);
        // The code is the last five characters of the item, as the constructor composed it.
        const auto it = dovuto.find(voce.right(5).toStdString());
        if (it == dovuto.end()) continue;
        const Currency arretrato = it->second.Saldo();
        // Persons settled or in credit are skipped, so credits do not lower the total.
        if (arretrato <= Currency()) continue;
        righe.push_back(RigaSITMOR(voce, arretrato));
        totale += arretrato;
    }
    Mostra(righe, totale);
    QApplication::restoreOverrideCursor();
}

} // namespace zp
