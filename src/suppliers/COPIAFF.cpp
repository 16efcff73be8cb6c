/*
 * Adds the current suppliers to the other condominiums' periods, or updates those of the same
 * name. Both buttons lead to Esegui, which asks for confirmation, has every destination checked by
 * DestinazioniCopiaFornitori, then calls CopiaFornitoriInGestione period by period and shows the
 * growing log. Each period is written as its own group, so a stop midway leaves the earlier
 * periods done. Closing the window reads the current condominium and period back into the shared
 * records.
 */
#include "suppliers/COPIAFF.h"

#include "storage/Archivi.h"
#include "storage/CondominiNonLetti.h"
#include "storage/ErroreArchivi.h"
#include "storage/FileNonLeggibili.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiGestione.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "suppliers/Fornitori.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>

namespace zp {

COPIAFF::COPIAFF()
    : FinestraTesoreria("COPIAFF",
                        QStringLiteral("Copia/aggiorna dati fornitori dal condominio corrente a tutti gli altri"), true)
{
    Text3 = new TestoRicco(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Text3->setAcceptRichText(false);
    Check1 = new QCheckBox(QStringLiteral("Richiesta conferma per ogni gestione"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    command1 = NuovoPulsante("command1", QStringLiteral("&Copia dati"), this);
    Command2 = NuovoPulsante("Command2", QStringLiteral("Aggi&orna"), this);
    Command3 = PulsanteAnnulla("Command3");
    auto* v = new QVBoxLayout(this);
    v->addWidget(Text3, 1);
    v->addWidget(Check1);
    v->addLayout(RigaPulsanti({command1, Command2, Command3}));
    setMinimumSize(560, 360);
    connect(command1, &QPushButton::clicked, this, &COPIAFF::command1_Click);
    connect(Command2, &QPushButton::clicked, this, &COPIAFF::Command2_Click);

    // Both lists are taken once, when the window is built. A supplier removed later is still named
    // here, but CopiaFornitoriInGestione looks each name up again and passes over those without a
    // code.
    condomini = CondominiPerCopia();
    for (const VoceFornitore& f : ElencoFornitori())
        fornitori << f.nominativo;
}

void COPIAFF::command1_Click()
{
    Esegui(ModoCopia::Copia);
}

void COPIAFF::Command2_Click()
{
    Esegui(ModoCopia::Aggiorna);
}

void COPIAFF::Esegui(ModoCopia modo)
{
    const bool copia = modo == ModoCopia::Copia;
    // Only the answer 6 goes on; any other leaves the log of the previous run on display, since it
    // is cleared after this point.
    if (Messaggio(copia ? QStringLiteral("Conferma l'operazione?")
                        : QStringLiteral("Conferma l'operazione di aggiornamento dati?"),
                  292, QStringLiteral("Attenzione")) != 6)
        return;
    Text3->clear();
    if (condomini.isEmpty() || fornitori.isEmpty()) return;
    // Override cursors stack in Qt, so every way out below has to restore this one exactly once;
    // the question inside the loop takes it off and puts it back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every period gone into, and every archive read or written there,
    // looked at before the first write: one that cannot be read (or that
    // is no archive of the program's) stops the command in one message,
    // nothing written anywhere.
    const DestinazioniCopia destinazioni = DestinazioniCopiaFornitori(condomini, modo);
    if (!destinazioni.rifiuto.isEmpty()) {
        QApplication::restoreOverrideCursor();
        Rifiuto_spiegato(destinazioni.rifiuto);
        return;
    }
    QString registro;
    for (const auto& [voce, gestioni] : destinazioni.condomini) {
        // An entry is the name padded to 40 characters plus a 3-digit code: from one ending in
        // 007, right(3) gives 007, while left(30) keeps the first thirty characters of the name,
        // trimmed, for the log and the messages.
        const QString codice = voce.right(3);
        const QString condominio = voce.left(30).trimmed();
        // A condominium without periods is noted, and the others still done.
        if (gestioni.isEmpty()) {
            registro += QStringLiteral("Condominio: ") + condominio + QStringLiteral(" nessuna gestione trovata\n");
            Text3->setPlainText(registro);
            continue;
        }
        for (const QString& g : gestioni) {
            const QString gestione = g.left(20).trimmed();
            if (Check1->isChecked()) {
                Beep();
                const QString domanda = (copia ? QStringLiteral("Copia fornitori nel condominio: ")
                                               : QStringLiteral("Aggiorna fornitori nel condominio: ")) +
                                        condominio + QStringLiteral(" gestione: ") + gestione;
                QApplication::restoreOverrideCursor();
                const int16_t risposta = Messaggio(domanda, 36, QString());
                QApplication::setOverrideCursor(Qt::WaitCursor);
                // A period the user declines leaves no line in the log, and the loop goes on to
                // the next one.
                if (risposta != 6) continue;
            }
            // Added before the copy is tried, so a period at which the command stops still has its
            // heading in the log, as the last one.
            registro += QStringLiteral("Condominio: ") + condominio + QStringLiteral(" gestione: ") + gestione +
                        QLatin1Char('\n');
            CondominiNonLetti::Motivo non_aperto;
            bool fallita = false;
            // The call is made once, before the first pass of this loop, so non_aperto and fallita
            // are settled even when no lines come back. Both are declared inside the period loop
            // and start clear for each period.
            for (const QString& riga :
                 CopiaFornitoriInGestione(codice, g.right(2), fornitori, modo, &non_aperto, &fallita))
                registro += riga + QLatin1Char('\n');
            // A write there failed, and was told: the command stops, the log
            // saying what it did before; nothing of that period was written.
            if (fallita) {
                Text3->setPlainText(registro);
                QApplication::restoreOverrideCursor();
                return;
            }
            // Unreadable since it was looked at (another user meanwhile):
            // the command stops there, and says what it did before.
            if (!non_aperto.testo.isEmpty()) {
                registro += QStringLiteral("Fornitori non ") +
                            (copia ? QStringLiteral("copiati") : QStringLiteral("aggiornati")) +
                            QStringLiteral(": ") + non_aperto.testo + QLatin1Char('\n');
                Text3->setPlainText(registro);
                QApplication::restoreOverrideCursor();
                Beep();
                QString rimedio = non_aperto.rimedio == CondominiNonLetti::Rimedio::Permesso
                                      ? ConsiglioLetturaNegata()
                                      : QStringLiteral("ripristinare il backup di quella gestione con \"Ripristino "
                                                       "archivi\" (menu Varie)");
                // The remedy opens a new sentence in the message, after a full stop; indexing its
                // first character requires a text that is not empty.
                rimedio[0] = rimedio[0].toUpper();
                Messaggio(QStringLiteral("L'operazione è stata interrotta nel condominio ") + condominio +
                              QStringLiteral(", gestione ") + gestione + QStringLiteral(": ") + non_aperto.testo +
                              QStringLiteral(". Nei condomini elencati prima nella finestra l'operazione è stata "
                                             "eseguita. ") +
                              rimedio + QStringLiteral(" e ripetere l'operazione."),
                          48, QStringLiteral("Errore"));
                return;
            }
            registro += QStringLiteral("  \n");
            Text3->setPlainText(registro);
        }
    }
    Text3->setPlainText(registro);
    Beep();
    QApplication::restoreOverrideCursor();
    Messaggio(QStringLiteral("Operazione terminata"), 64, QString());
}

void COPIAFF::closeEvent(QCloseEvent* evento)
{
    // The current condominium's and period's records, as other windows read
    // them from the shared buffers.
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    // The period record is read again only if its archive opens; otherwise rec_ges keeps what it
    // held and the window closes all the same.
    int32_t ges = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges")), ges) == 0) {
        Leggi(ges, 0, 1, QStringLiteral("1"), rec_ges);
        ChiudiArchivio(ges);
    }
    stato_archivi = 0;
    FinestraTesoreria::closeEvent(evento);
}

} // namespace zp
