/*
 * Lists in the spreadsheet the suppliers whose amounts due in a given year exceed a given sum,
 * counting the current period and, if one is chosen, a further one. The constructor fills two
 * lists in step, the visible descriptions and the matching codes. The OK handler checks the input
 * and the chosen period before any sheet is started, then passes the period's code, or an empty
 * string for none, to Elenco_fatturato_foglio. That method gets the totals from FornitoriOltre and
 * writes one row for each supplier.
 */
#include "suppliers/STAFORN2.h"

#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "platform/widgets/CampoCifre.h"
#include "storage/Archivi.h"
#include "storage/GestioniCartella.h"
#include "storage/GestioniIncomplete.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/Messaggio.h"
#include "storage/Oggi.h"
#include "storage/QRB1.h"
#include "suppliers/SituazioniFornitori.h"
#include "units/Unita.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>

namespace zp {

STAFORN2::STAFORN2() : FinestraTesoreria("STAFORN2", QStringLiteral("Elenco fornitori con fatturato maggiore di .."))
{
    Text1 = new CampoCifre("Text1", 4, this);
    Text2 = new CampoImporto("Text2", 0, 999999999999.0, this);
    combo2 = new QComboBox(this);
    combo2->setObjectName(QStringLiteral("combo2"));
    Combo200 = NuovaListaCodici(this);
    Combo200->setObjectName(QStringLiteral("Combo200"));
    command1 = NuovoPulsante("command1", QStringLiteral("OK"), this);
    Command2 = PulsanteAnnulla();
    auto* g = new QGridLayout(this);
    g->addWidget(EtichettaFornitori("Label1", QStringLiteral("Anno fiscale:"), this), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(EtichettaFornitori("Label2", QStringLiteral("Maggiore di:"), this), 1, 0);
    g->addWidget(Text2, 1, 1);
    g->addWidget(EtichettaFornitori("Label3", QStringLiteral("Gestione oltre all'attuale da considerare"), this), 2,
                 0, 1, 2);
    g->addWidget(combo2, 3, 0, 1, 2);
    g->addLayout(RigaPulsanti({command1, Command2}), 4, 0, 1, 2);
    connect(command1, &QPushButton::clicked, this, &STAFORN2::command1_Click);
    CancSvuotaLista(combo2);

    // A period another user broke is listed saying what is wrong with it.
    for (const GestioneNellaCartella& g : GestioniCartella(codice_condominio).Elencate(codice_condominio)) {
        // Leaves out a period that stands but was not read. One that no longer stands remains in
        // the list and is refused, with the reason, when OK is pressed.
        if (g.in_piedi && !g.letta) continue;
        // Both lists must get an entry on each pass, because command1_Click uses the index of
        // combo2 to find the code in Combo200.
        combo2->addItem(Voce_gestione(g));
        Combo200->addItem(g.codice);
    }
    // This status is shared with the archive functions, so it is cleared here and nothing from the
    // scan carries over into the next operation.
    stato_archivi = 0;
    // Nothing is selected at the start, which command1_Click takes as "current period only".
    combo2->setCurrentIndex(-1);
    Text1->setText(QString::number(Oggi().year()));
    AbilitaMenuTestoCampi(this, {"Text1", "Text2"});
    AbilitaVirgolaTastierino(this);
}

void STAFORN2::command1_Click()
{
    if (Text1->text().isEmpty()) return;
    // A zero threshold counts as not filled in, and nothing is listed.
    if (Text2->valore().isZero()) return;
    const int i = combo2->currentIndex();
    if (i < 0) {
        Elenco_fatturato_foglio(QString());
        return;
    }
    const QString gestione = Combo200->itemText(i);
    // A period another user broke (as listed, or since) is not read: why,
    // and what to do.
    const GestioniCartella gestioni(codice_condominio);
    for (const GestioneNellaCartella& g : gestioni.Elencate(codice_condominio)) {
        // Goes on only for the chosen period, and only if it no longer stands; in any other case
        // the loop ends without a message.
        if (g.codice != gestione || g.in_piedi) continue;
        SituazioneIncompleta situazione;
        situazione.unica = gestioni.SolaElencata(codice_condominio, gestione);
        Beep();
        Messaggio(Testo_gestione_non_usabile(codice_condominio, QString::fromStdString(rec_condo.descrizione), g,
                                             situazione, DoveIncompleta::Elenco),
                  48, QStringLiteral("Errore"));
        return;
    }
    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges"), codice_condominio, gestione), h) == 0) {
        DatiGestione ges;
        const bool letta = Leggi(h, 0, 1, QStringLiteral("1"), ges) == 0;
        ChiudiArchivio(h);
        // The amounts of the two periods are added together supplier by supplier, which makes
        // sense only in one currency. The flag is compared only if the record was read, since
        // otherwise ges holds no data from the archive.
        if (letta && ges.importi_euro != static_cast<double>(gestione_euro)) {
            Beep();
            Messaggio(QStringLiteral("La valuta della gestione precedente è diversa dall'attuale. Non è possibile "
                                     "effettuare l'operazione richiesta."),
                      48, QString());
            return;
        }
    }
    stato_archivi = 0;
    Elenco_fatturato_foglio(gestione);
}

void STAFORN2::Elenco_fatturato_foglio(const QString& altra_gestione)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<FatturatoFornitore> elenco = FornitoriOltre(Text1->text(), Text2->valore(), altra_gestione);
    FoglioModello& f = Inizia_foglio();
    f.ImpostaTesto(1, 1, QStringLiteral("Elenco fornitori"));
    const QStringList intestazioni = {
        QStringLiteral("Codice fiscale"),       QStringLiteral("Ragione sociale/Cognome nome"),
        QStringLiteral("Sesso"),                QStringLiteral("Data di nascita"),
        QStringLiteral("Comune di nascita"),    QStringLiteral("Prov."),
        QStringLiteral("Comune del domicilio"), QStringLiteral("Prov."),
        QStringLiteral("Indirizzo"),            QStringLiteral("Importo")};
    for (int c = 0; c < intestazioni.size(); ++c)
        f.ImpostaTesto(3, c + 1, intestazioni[c]);
    f.Seleziona(1, 1, 3, 10);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
    int riga = 4;
    for (const FatturatoFornitore& v : elenco) {
        const DatiFornitore& d = v.fornitore;
        auto q = [](const std::string& s) { return QString::fromStdString(s); };
        // A date field left blank is stored as its empty mask; it becomes an empty cell on the
        // sheet.
        const QString nascita = q(d.data_nascita) == QStringLiteral("__/__/____") ? QString() : q(d.data_nascita);
        const QStringList celle = {q(d.codice_fiscale), q(d.nominativo), q(d.sesso), nascita,
                                   q(d.comune_nascita), q(d.provincia_nascita), q(d.citta), q(d.provincia),
                                   q(d.indirizzo)};
        for (int c = 0; c < celle.size(); ++c)
            f.ImpostaTesto(riga, c + 1, celle[c]);
        // The amount goes in as a number, unlike the nine text cells before it, so the number
        // format set below applies to it and the sheet can calculate with it.
        f.ImpostaNumero(riga, 10, v.importo.toDouble());
        ++riga;
    }
    // Here riga is already one past the last supplier. With two suppliers in rows 4 and 5 it is 6,
    // so the format covers one blank row more, while the column widths stop at row 5.
    f.Seleziona(1, 1, riga, 10);
    f.ImpostaFormatoNumero(Formato_importi_foglio());
    f.LarghezzaAutomatica(2, 1, riga - 1, 10, true);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
