/*
 * Receives a due in full, starting from its reference number. Leaving the number field turns the
 * number into a ledger key, reads the due and shows its person, unit, description and open amount.
 * The button passes the key, date and account to RegistraIncasso, which measures the open amount
 * again, so the amount on screen is never what gets written. ControllaAltro can stop the receipt
 * beforehand, and Registrato or NonRegistrato follows its outcome. The second constructor lets a
 * derived window change the title, the button and the order of the first fields.
 */
#include "dues/REGINC.h"

#include "dues/ComuniIncassi.h"

#include "dues/Incassi.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/UscitaCampo.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>

namespace zp {

// Stair and floor are padded to six columns each: "A", "2", "5" gives "A     2     5". A longer
// value is not cut and pushes the rest to the right.
QString RigaUnita(const std::string& scala, const std::string& piano, const std::string& interno)
{
    return QString::fromStdString(scala).leftJustified(6) + QString::fromStdString(piano).leftJustified(6) +
           QString::fromStdString(interno);
}

REGINC::REGINC() : REGINC("REGINC", QStringLiteral("Registrazione incassi"), QStringLiteral("&Registra")) {}

REGINC::REGINC(const char* nome, const QString& titolo, const QString& pulsante, bool riferimento_prima)
    : FinestraTesoreria(nome, titolo)
{
    auto* g = new QGridLayout(this);
    griglia_ = g;
    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto valore = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setFont(CarattereFisso());
        l->setMinimumWidth(300);
        return l;
    };
    Text1 = NuovoCampoData("Text1", this);
    Text2 = new CampoCifre("Text2", 8, this);
    // With 0 in the field Chiave gives an empty key, so leaving it untouched looks nothing up and
    // shows no error.
    Text2->setText(QStringLiteral("0"));
    Label3 = valore("Label3");
    Label5 = valore("Label5");
    Label7 = etichetta("Label7", QStringLiteral("Edificio"));
    Label8 = valore("Label8");
    Label9 = valore("Label9");
    Label12 = valore("Label12");
    Combo4 = NuovaListaScelta("Combo4", this);
    // Combo400 holds the account codes in step with the names in Combo4: the index chosen in one
    // is used to read the other. Sorting or changing only one of them would send the money to the
    // wrong account.
    Combo400 = NuovaListaCodici(this);
    Combo400->setObjectName(QStringLiteral("Combo400"));

    int riga = 0;
    auto* data = etichetta("Label1", QStringLiteral("Data"));
    auto* riferimento = etichetta("Label2", QStringLiteral("Riferimento"));
    // The two label-and-field pairs swap places within rows 0 to 3: normally the date starts at
    // row 0 and the reference at row 2, otherwise the reverse. Everything from row 4 on is
    // unaffected.
    const int riga_data = riferimento_prima ? 2 : 0;
    const int riga_riferimento = riferimento_prima ? 0 : 2;
    g->addWidget(data, riga_data, 0);
    g->addWidget(Text1, riga_data + 1, 0);
    g->addWidget(riferimento, riga_riferimento, 0);
    g->addWidget(Text2, riga_riferimento + 1, 0);
    riga = 4;
    g->addWidget(etichetta("Label4", QStringLiteral("Nominativo")), riga++, 0);
    g->addWidget(Label3, riga++, 0, 1, 2);
    g->addWidget(etichetta("Label6", QStringLiteral("Scala     Piano     Interno")), riga++, 0);
    g->addWidget(Label5, riga++, 0, 1, 2);
    g->addWidget(Label7, riga++, 0);
    g->addWidget(Label8, riga++, 0, 1, 2);
    g->addWidget(etichetta("Label10", QStringLiteral("Descrizione")), riga++, 0);
    g->addWidget(Label9, riga++, 0, 1, 2);
    g->addWidget(etichetta("Label11", QStringLiteral("Importo")), riga++, 0);
    g->addWidget(Label12, riga++, 0, 1, 2);
    g->addWidget(etichetta("Label13", QStringLiteral("Conto corrente/Cassa contante")), riga++, 0);
    g->addWidget(Combo4, riga++, 0, 1, 2);
    Command1 = NuovoPulsante("Command1", pulsante, this);
    Command2 = PulsanteAnnulla();
    // The buttons stay at the bottom, below the rows a derived window adds.
    prima_libera_ = riga;
    // prima_libera_ is 16 at this point and the buttons go on row 36, which leaves rows 16 to 35
    // for a derived window.
    g->addLayout(RigaPulsanti({Command1, Command2}), riga + 20, 0, 1, 2);

    connect(Command1, &QPushButton::clicked, this, &REGINC::Command1_Click);
    connect(Text1, &CampoData::uscito, this, &REGINC::Text1_LostFocus);
    Text2->installEventFilter(this);
    SuUscita(Text2, this, [this] { Text2_LostFocus(); });
    CancSvuotaLista(Combo4);

    Text1->ImpostaTesto(data_oggi);
    if (rec_condo.supercondominio == 0) {
        Label7->hide();
        Label8->hide();
    }
    RiempiListaConti(Combo4, Combo400);
    AbilitaMenuTestoCampi(this, {"Text1", "Text2"});
}

// The event is only observed: the base class still gets it and decides the result, so the field
// takes the focus as usual.
bool REGINC::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == Text2 && evento->type() == QEvent::FocusIn) Text2_GotFocus();
    return FinestraTesoreria::eventFilter(oggetto, evento);
}

QString REGINC::Chiave() const
{
    // A text of 123 becomes "00000123", the zero-padded form of the ledger keys. An empty or
    // non-numeric text converts to 0 and, like 0 itself, gives an empty key, which callers take as
    // nothing to do.
    const qint64 numero = Text2->text().trimmed().toLongLong();
    return numero > 0 ? QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')) : QString();
}

void REGINC::Svuota()
{
    for (QLabel* l : {Label3, Label5, Label8, Label9, Label12}) l->clear();
}

void REGINC::Text1_LostFocus()
{
    ControllaDataIncasso(Text1);
}

void REGINC::Text2_GotFocus()
{
    // The details of the previous due go as soon as the number can be edited, so they never stand
    // beside a different number.
    Svuota();
}

void REGINC::Text2_LostFocus()
{
    const QString chiave = Chiave();
    if (chiave.isEmpty()) return;
    DatiScadenza due;
    const std::optional<Currency> aperto = ApertoScadenza(chiave, &due);
    if (!aperto) {
        Beep();
        Svuota();
        Text2->setFocus();
        return;
    }
    // A due settled, a payment row, or one whose payments already cover it.
    if (due.saldata == 1 || due.tipo == TipoScadenza_Pagamento || *aperto <= Currency()) {
        Svuota();
        Beep();
        Messaggio(msg_incassi::GiaPagata, 48, QString());
        Text2->setFocus();
        return;
    }
    Apri_pp();
    DatiNominativo persona;
    // A missing person or unit is reported but does not stop the display; RegistraIncasso reads
    // the person again and refuses the receipt if he is gone.
    if (Leggi(arch_pp, 0, 1, QString::fromStdString(due.codice_nominativo), persona) == 0) {
        Label3->setText(QString::fromStdString(persona.nominativo));
    } else {
        Label3->clear();
        Beep();
        Messaggio(msg_incassi::NominativoMancante, 48, QStringLiteral("Errore"));
    }
    Chiudi_pp();
    Apri_edi();
    DatiUnita unita;
    if (Leggi(arch_edi, 0, 1, QString::fromStdString(due.codice_unita), unita) == 0) {
        Label5->setText(RigaUnita(unita.scala, unita.piano, unita.interno));
        if (rec_condo.supercondominio == 1) {
            // The building code is used as an index into the names: "03" reads entry 3, and a
            // non-numeric code reads entry 0. Outside the list Label8 is left as it was, already
            // emptied on entering the number.
            const int n = QString::fromStdString(unita.codice_edificio).toInt();
            if (n >= 0 && n < int(rec_condo.nomi_edifici.size()))
                Label8->setText(QString::fromStdString(rec_condo.nomi_edifici[n]));
        }
    } else {
        Label5->clear();
        Label8->clear();
        Beep();
        Messaggio(msg_incassi::UnitaMancante, 48, QString());
    }
    Chiudi_edi();
    Label9->setText(QString::fromStdString(due.descrizione));
    // What is still to be received: the whole charge less the down payments.
    Label12->setText(ImportoScadenza(*aperto));
}

void REGINC::Command1_Click()
{
    const QString chiave = Chiave();
    if (chiave.isEmpty()) return;
    QString data = Text1->Testo();
    if (!Controllo_data(data)) {
        Text1->setFocus();
        return;
    }
    const int conto = IndiceScelto(Combo4);
    if (Combo4->currentText().isEmpty() || conto < 0) {
        Errore(msg_incassi::ContoMancante, Combo4);
        return;
    }
    // Last check before the write: a false result leaves with nothing registered and the fields
    // unchanged.
    if (!ControllaAltro()) return;
    const QString descrizione = QStringLiteral("Incasso ") + Label3->text().trimmed();
    RisultatoIncasso risultato;
    // The count is taken before the call so that a rise shows the refusal was already explained to
    // the user: with 4 before and 5 after, NonRegistrato is skipped.
    const unsigned spiegati = Rifiuti_spiegati();
    // The amount is an empty Currency because a full receipt takes the whole open amount by
    // itself. No listed row is passed, so the due is not compared with what the labels showed.
    const EsitoIncasso esito =
        RegistraIncasso(chiave, Data_aaaammgg(data), Combo400->itemText(conto), Currency(), descrizione,
                        TipoMovimento_Incasso, &risultato, nullptr, {Label3->text().trimmed(), NomeScelto(Combo4)});
    if (esito != EsitoIncasso::Fatto) {
        const QString testo = TestoEsitoIncasso(esito);
        if (esito == EsitoIncasso::GiaPagata) {
            Beep();
            Messaggio(testo, 48, QString());
        } else if (esito == EsitoIncasso::NonTrovata) {
            Beep();
            Messaggio(testo, 48, QStringLiteral("Errore"));
        }
        // A refusal told in words said already that nothing was done.
        if (Rifiuti_spiegati() == spiegati) NonRegistrato(esito);
        Text2->setFocus();
        return;
    }
    // Called before the fields are reset, while the labels still describe the due just received.
    Registrato(chiave, risultato);
    // Back to 0, so a second press of the button finds no key and cannot repeat the receipt. The
    // date is kept for the next one, while the account must be chosen again.
    Text2->setText(QStringLiteral("0"));
    Svuota();
    Text2->setFocus();
    Combo4->setCurrentIndex(-1);
    Combo4->setEditText(QString());
}

} // namespace zp
