/*
 * Asks for one or two instalment due dates and a description, then nets the previous-period
 * credits into the budget instalments falling on those dates. Leaving the first date fills and
 * checks it; the OK button checks every entry, asks for confirmation and only then calls
 * CompensaCreditiPrecedenti, which does the reading and writing. The lines it returns are shown in
 * Text3.
 */
#include "dues/RAGSCAD1.h"

#include "dues/Incassi.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

namespace zp {

namespace {

// An untouched date field may give an empty string or the bare mask; both mean that no second
// instalment is wanted.
bool RagDataVuota(const QString& testo)
{
    return testo.isEmpty() || testo == QStringLiteral("__/__/____");
}

} // namespace

RAGSCAD1::RAGSCAD1()
    : FinestraTesoreria("RAGSCAD1",
                        QStringLiteral("Inserimento credito precedente gestione nella rata del bilancio preventivo"))
{
    auto* g = new QGridLayout(this);
    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    QLabel* avviso = etichetta("Label1", QStringLiteral("Effettuare le copie di backup prima di confermare"));
    QFont grassetto = avviso->font();
    grassetto.setBold(true);
    avviso->setFont(grassetto);
    text1 = NuovoCampoData("text1", this);
    // Entering the first date shows the current year's preset.
    text1->MascheraEntrando(true);
    text1BIS = NuovoCampoData("text1BIS", this);
    // The second date is optional: command1_Click takes a blank one as no second instalment, so
    // leaving the field must not put today's date in it.
    text1BIS->OggiUscendo(false);
    text1BIS->MascheraEntrando(false);
    text2 = new QLineEdit(this);
    text2->setObjectName(QStringLiteral("text2"));
    text2->setMaxLength(40);
    Text3 = new TestoRicco(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    Text3->setMinimumSize(600, 200);

    g->addWidget(avviso, 0, 0, 1, 3);
    g->addWidget(etichetta("Label2", QStringLiteral("Data scadenza rata bilancio preventivo:")), 1, 0);
    g->addWidget(etichetta("Label3", QStringLiteral("1° Rata")), 1, 1);
    g->addWidget(etichetta("Label4", QStringLiteral("2° Rata")), 1, 2);
    g->addWidget(text1, 2, 1);
    g->addWidget(text1BIS, 2, 2);
    g->addWidget(etichetta("Label5", QStringLiteral("Nuova descrizione scadenza:")), 3, 0);
    g->addWidget(text2, 3, 1, 1, 2);
    g->addWidget(etichetta("Label6", QStringLiteral("Messaggi")), 4, 0);
    g->addWidget(Text3, 5, 0, 1, 3);
    command1 = NuovoPulsante("command1", QStringLiteral("OK"), this);
    Command2 = PulsanteAnnulla();
    g->addLayout(RigaPulsanti({command1, Command2}), 7, 0, 1, 3);

    connect(command1, &QPushButton::clicked, this, &RAGSCAD1::command1_Click);
    connect(text1, &CampoData::uscito, this, &RAGSCAD1::text1_LostFocus);
    text1->ImpostaTesto(QStringLiteral("__/__/____"));
    text1BIS->ImpostaTesto(QStringLiteral("__/__/____"));
    AbilitaMenuTestoCampi(this, {"text1", "text2"});
}

void RAGSCAD1::text1_LostFocus()
{
    QString testo = text1->Testo();
    // A blank first date becomes today's, which must still pass both checks below; when it does
    // not, the focus returns to the field.
    if (testo == maschera_data || testo == QStringLiteral("__/__/____")) testo = data_oggi;
    text1->ImpostaTesto(testo);
    if (!Controllo_data(testo) || !Data_in_gestione(testo)) {
        text1->setFocus();
        return;
    }
    text1->ImpostaTesto(testo);
}

void RAGSCAD1::command1_Click()
{
    // The first date is checked again because a refused text can still be in the field when the
    // button is pressed.
    QString prima = text1->Testo();
    if (!Controllo_data(prima) || !Data_in_gestione(prima)) {
        text1->setFocus();
        return;
    }
    QString seconda = text1BIS->Testo();
    const bool con_seconda = !RagDataVuota(seconda);
    if (con_seconda && (!Controllo_data(seconda) || !Data_in_gestione(seconda))) {
        text1BIS->setFocus();
        return;
    }
    const QString d1 = Data_aaaammgg(prima);
    const QString d2 = con_seconda ? Data_aaaammgg(seconda) : QString();
    // Data_aaaammgg puts the year first, so text order is date order: 20240331 comes before
    // 20240630, while 31/03/2024 would sort after 30/06/2024. Equal dates pass.
    if (con_seconda && d1 > d2) {
        Beep();
        Messaggio(QStringLiteral("La data della prima rata è maggiore della data della seconda rata"), 48, QString());
        return;
    }
    if (text2->text().isEmpty()) {
        Errore(QStringLiteral("Non è stata inserita la descrizione"), text2);
        return;
    }
    if (Messaggio(QStringLiteral("Il saldo a credito della precedente gestione sarà azzerato ed inserito nella rata "
                                 "del bilancio preventivo indicata. Confermare l'operazione. "),
                  292, QStringLiteral("Attenzione")) != 6)
        return;

    Text3->clear();
    // Qt stacks override cursors, so each set needs its restore: no return may come between the
    // two calls.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<QString> log = CompensaCreditiPrecedenti(d1, d2, text2->text());
    QApplication::restoreOverrideCursor();
    // A run with no credits is recognised only by its single log line, compared word for word.
    // This text must stay identical to the one CompensaCreditiPrecedenti returns, or the run would
    // be announced as an ordinary one.
    const bool nessuno = log.size() == 1 &&
                         log.front() == QStringLiteral("Non risulta nessun saldo a credito della precedente gestione");
    if (nessuno) {
        // Nothing to net: the message first, then the log; the focus stays.
        Beep();
        Messaggio(log.front(), 48, QStringLiteral("Attenzione"));
    }
    QString testo;
    // The returned log has no closing line; it is added here, also when there was nothing to net.
    for (const QString& l : log) testo += l + QLatin1Char('\n');
    testo += QStringLiteral("Operazione terminata\n");
    Text3->setPlainText(testo);
    if (nessuno) return;
    Beep();
    Messaggio(QStringLiteral("Operazione terminata"), 64, QString());
    Command2->setFocus();
}

} // namespace zp
