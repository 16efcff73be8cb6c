/*
 * Turns dues and persons into the text lines and paired lists that the dues windows work on. A
 * list line carries its due's key at its end, so a window can get from the chosen text back to the
 * record through ChiaveRigaElenco. The fillers open the archive they need, read it and close it
 * again, and take the currency format and building names from the shared period data.
 */
#include "dues/ComuniIncassi.h"

#include "platform/widgets/CampoData.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiScadenza.h"
#include "storage/records/DatiUnita.h"
#include "suppliers/SituazioniFornitori.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

#include <map>
#include <optional>

namespace zp {

void ControllaDataIncasso(CampoData* campo)
{
    QString testo = campo->Testo();
    if (!Controllo_data(testo)) {
        campo->setFocus();
        return;
    }
    campo->ImpostaTesto(testo);
}

QString ImportoScadenza(Currency importo)
{
    return Format(importo, gestione_euro == 1 ? QStringLiteral("#,###,##0.00") : QStringLiteral("###,###,###"));
}

QString IntestazioneElencoScadenze(bool supercondominio)
{
    return supercondominio
               ? QStringLiteral("   Data       Descrizione                                 Importo Scala Piano Interno  Edificio")
               : QStringLiteral("   Data       Descrizione                                 Importo Scala Piano Interno ");
}

// With a ten-character date the description starts at position 11, the amount at 51, the staircase
// at 63, the floor at 69 and the interior at 75. Texts are cut to their width, but a longer amount
// pushes the rest right, so the key must be found from the end of the line.
QString RigaElencoScadenze(const QString& chiave, const DatiScadenza& due, Currency importo, const DatiUnita* unita,
                           bool supercondominio)
{
    QString riga = Data_con_barre(Data_ggmmaaaa(QString::fromStdString(due.data)));
    riga += QLatin1Char(' ');
    riga += QString::fromStdString(due.descrizione).leftJustified(40, QLatin1Char(' '), true);
    riga += ImportoScadenza(importo).rightJustified(11);
    riga += QLatin1Char(' ');
    if (unita) {
        riga += QString::fromStdString(unita->scala).leftJustified(6, QLatin1Char(' '), true);
        riga += QString::fromStdString(unita->piano).leftJustified(6, QLatin1Char(' '), true);
        riga += QString::fromStdString(unita->interno).leftJustified(8, QLatin1Char(' '), true);
    } else {
        // 20 is 6 + 6 + 8, the width of the three unit columns.
        riga += QString(20, QLatin1Char(' '));
    }
    riga += QLatin1Char(' ');
    if (supercondominio && unita) {
        const int n = QString::fromStdString(unita->codice_edificio).toInt();
        // The building code is a zero-based index into the names; one out of range leaves the name
        // out.
        if (n >= 0 && n < int(rec_condo.nomi_edifici.size())) riga += QString::fromStdString(rec_condo.nomi_edifici[n]);
    }
    riga += QString(30, QLatin1Char(' '));
    riga += chiave;
    return riga;
}

QString ChiaveRigaElenco(const QString& riga)
{
    // Relies on keys of exactly eight characters being the last thing on the line.
    return riga.right(8);
}

void RiempiListaNominativi(QComboBox* nomi, QComboBox* codici)
{
    Apri_pp();
    if (stato_archivi == 0) {
        Inizio(arch_pp, 1);
        DatiNominativo p;
        QString codice;
        while (LeggiSuccessivo(arch_pp, 1, p, &codice) == 0) {
            // Both lists grow together, so a position in one is valid in the other; neither is
            // emptied first, and sorting one alone would break the pairing.
            nomi->addItem(QString::fromStdString(p.nominativo));
            codici->addItem(codice);
        }
        Chiudi_pp();
    }
    // Qt selects the first item added to an empty combo box, so the choice is cleared here.
    nomi->setCurrentIndex(-1);
}

void RiempiElencoScadenze(QListWidget* lista, const std::vector<VoceScadenza>& voci)
{
    lista->clear();
    const bool super = rec_condo.supercondominio == 1;
    // A person's dues name few units: each is read once.
    std::map<std::string, std::optional<DatiUnita>> unita_lette;
    QStringList righe;
    Apri_edi();
    for (const VoceScadenza& v : voci) {
        // A failed read is remembered too, as an empty optional: three dues on one unreadable unit
        // cost one read but give three messages.
        auto it = unita_lette.find(v.dati.codice_unita);
        if (it == unita_lette.end()) {
            DatiUnita u;
            std::optional<DatiUnita> letta;
            if (Leggi(arch_edi, 0, 1, QString::fromStdString(v.dati.codice_unita), u) == 0) letta = u;
            it = unita_lette.emplace(v.dati.codice_unita, letta).first;
        }
        if (!it->second) {
            Beep();
            Messaggio(msg_incassi::UnitaMancante, 48, QString());
        }
        righe.push_back(RigaElencoScadenze(v.chiave, v.dati, v.importo, it->second ? &*it->second : nullptr, super));
    }
    Chiudi_edi();
    lista->setUpdatesEnabled(false);
    // Lines go in in the order of `voci`, so row n is voci[n]; ANNSCAD finds the chosen due by
    // that row number.
    lista->addItems(righe);
    lista->setUpdatesEnabled(true);
}

void IntestazioneStampaCondominio(Documento& documento)
{
    IntestazioneAmministratore(documento);
    // These three lines are added even when empty.
    for (const std::string* riga : {&rec_condo.descrizione, &rec_condo.indirizzo, &rec_condo.citta})
        documento.push_back({false, QString::fromStdString(*riga)});
}

} // namespace zp
