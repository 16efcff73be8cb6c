#include "expenses/SpeseCollettive.h"

#include "expenses/Addebiti.h"
#include "expenses/Registrazione.h"
#include "platform/widgets/RigheConChiave.h"
#include "platform/widgets/UscitaCampo.h"
#include "platform/vmx/Vmx.h"
#include "storage/CodiceIntestatario.h"
#include "storage/ErroreArchivi.h"
#include "storage/Archivi.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "platform/widgets/ListaScelta.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "units/Unita.h"

#include <QGridLayout>
#include <initializer_list>

namespace zp {

QString RigaUnitaCollettiva(const DatiUnita& unita, const QString& chiave, bool supercondominio,
                            const QString& edificio)
{
    QString riga;
    // The building's name padded to 21 characters, kept whole when longer.
    if (supercondominio) riga = edificio.leftJustified(21, u' ');
    riga += RigaUnitaSpese(unita);
    riga += QString(supercondominio ? 30 : 40, QLatin1Char(' '));
    return riga + chiave;
}

REGSPECO::REGSPECO()
    : FinestraRegistrazione("REGSPECO", QStringLiteral("Registrazione spese individuali collettive"))
{
    const bool super = rec_condo.supercondominio == 1;
    auto* g = new QGridLayout(this);
    Text1 = CreaCampoData("Text1");
    Combo1 = CreaLista("Combo1", 300);
    Label4 = Etichetta("Label4");
    Label6 = Etichetta("Label6");
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(30);
    text3 = CreaCampoImporto("text3");
    Label9 = Etichetta("Label9");
    Label9->setFrameShape(QFrame::Box);
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label13 = Etichetta("Label13", super ? QStringLiteral("  Edificio             Unità           Scala Piano Interno")
                                         : QStringLiteral("  Unità           Scala Piano Interno"));
    Label13->setFont(CarattereFisso());
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    NascondiChiaveRighe(List1);
    List1->setFont(CarattereFisso());
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setMinimumWidth(520);
    Label14 = Etichetta("Label14");
    Label15 = Etichetta("Label15");
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command3 = NuovoPulsante("Command3", QStringLiteral("&Seleziona tutto"), this);
    Command2 = PulsanteAnnulla();

    int r = RigheVoceIndividuale(g, QStringLiteral("Voce di spesa"), Text1, Combo1, Label4, Label6, Text2);
    g->addWidget(Etichetta("Label8", QStringLiteral("Importo individuale")), r, 0);
    g->addWidget(text3, r, 1);
    g->addWidget(Etichetta("Label10", QStringLiteral("Importo totale")), r, 2);
    g->addWidget(Label9, r++, 3);
    g->addWidget(Label13, r++, 0, 1, 4);
    g->addWidget(List1, r++, 0, 1, 4);
    g->addWidget(Etichetta("Label16", QStringLiteral("Proprietario/Inquilino")), r, 0);
    g->addWidget(Label14, r, 1);
    g->addWidget(Label15, r++, 2, 1, 2);
    g->addLayout(RigaPulsanti({Command3, Command1, Command2}), r, 0, 1, 4);

    RiempiVoci(Combo1, TipoVoce_SpesaIndividuale);
    RicaricaVoci(Combo1, TipoVoce_SpesaIndividuale);
    Apri_edi();
    if (stato_archivi == 0) {
        const vmx::VmxScan scansione;
        const int edifici = std::min<int>(rec_condo.numero_edifici, 99);
        for (int b = 1; b <= edifici; ++b)
            for (int u = 1; u <= rec_condo.unita_per_edificio[static_cast<size_t>(b)]; ++u) {
                const QString chiave =
                    QStringLiteral("%1%2").arg(b, 2, 10, QLatin1Char('0')).arg(u, 3, 10, QLatin1Char('0'));
                DatiUnita unita;
                QString letta;
                if (Leggi(arch_edi, 0, 1, chiave, unita, &letta) != 0) continue;
                List1->addItem(RigaUnitaCollettiva(unita, letta, super,
                                                   QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)])));
            }
        Chiudi_edi();
    }
    Totale();

    SuSceltaLista(Combo1, this, [this] { SceltaVocePercentuali(Combo1, Label4, Label6); });
    // The total follows the units chosen, by the mouse or by the keyboard.
    connect(List1, &QListWidget::itemSelectionChanged, this, &REGSPECO::Totale);
    SuUscita(text3, this, [this] { Totale(); });
    connect(Command1, &QPushButton::clicked, this, &REGSPECO::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &REGSPECO::Command3_Click);
    // The text-field menu opens on the text fields, not on the lists.
    for (QWidget* campo : std::initializer_list<QWidget*>{Text1, Text2, text3}) AbilitaMenuTesto(campo);
}

void REGSPECO::Totale()
{
    const int scelte = static_cast<int>(List1->selectedItems().size());
    importo_totale = text3->valore() * scelte;
    Label9->setText(Format(importo_totale, gestione_euro == 1 ? QStringLiteral("###,##0.00")
                                                              : QStringLiteral("###,###,##0")));
}

void REGSPECO::Command3_Click()
{
    List1->selectAll();
    Totale();
    if (List1->count() > 0) List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void REGSPECO::Command1_Click()
{
    if (DataNonInserita(Text1->Testo())) Text1->ImpostaTesto(data_oggi);
    if (importo_totale.isZero()) return;
    const std::optional<QString> data = DataRegistrazione(Text1);
    if (!data) return;
    const Currency importo = text3->valore();
    if (importo.isZero()) return Rifiuta(msg_spese::Importo, text3);
    if (Text2->text().isEmpty()) return Rifiuta(msg_spese::Descrizione, Text2);
    if (Combo1->currentText().isEmpty()) return Rifiuta(msg_spese::Voce, Combo1);
    // The shares of every unit come from the item: a text naming no item
    // would charge every tenant the whole amount.
    const std::optional<DatiVoceSpesa> voce = VoceScelta(Combo1);
    if (!voce) return;

    // The units are read with the archive open once; then the charges of all
    // of them are registered as one: a building charged in part is worse
    // than none, so a failure leaves every unit uncharged (and selected) and
    // names the unit that failed.
    std::vector<Registrazione> registrazioni;
    std::vector<QString> unita;
    // A person to charge that the registry does not hold (or could not
    // give): the first one met, with the status of its read.
    QString mancante;
    int16_t stato_mancante = 0;
    {
        Apri_edi();
        if (stato_archivi != 0) return;
        struct ChiusuraEdi {
            ~ChiusuraEdi() { Chiudi_edi(); }
        } chiusura;
        // The persons' archive held open while the units are read: each
        // unit's owner and tenant are read from it without opening it
        // again for every unit.
        struct PersoneAperte {
            int32_t h = 0;
            PersoneAperte()
            {
                const int16_t stato = stato_archivi;
                if (ApriArchivio(NomeArchivio(QStringLiteral("pp")), h) != 0) h = 0;
                stato_archivi = stato;
            }
            ~PersoneAperte()
            {
                const int16_t stato = stato_archivi;
                if (h != 0) ChiudiArchivio(h);
                stato_archivi = stato;
            }
        } persone;
        // Every unit and person read under one read lock of each archive.
        const vmx::VmxScan scansione;
        // One unit record for all of them: each read fills it whole.
        DatiUnita u;
        for (int i = 0; i < List1->count(); ++i) {
            QListWidgetItem* riga = List1->item(i);
            if (!riga->isSelected()) continue;
            const QString chiave = riga->text().right(5);
            if (Leggi(arch_edi, 0, 1, chiave, u) != 0) continue;
            // Read without a word: a person missing is said once, below,
            // and only when he would bear a share.
            const PersoneLette lette = PersoneUnita(u, *data, Label14, Label15, Label17, Label18, persone.h, false);

            DatiIndividuale d = IndividualeScelta(*data, Combo1, *voce, Text2, chiave, chiave.left(2), Label14,
                                                  Label17, Label15, Label18, importo);
            // A tenant not read still takes his share, so that the owner is
            // not charged it in his place without anyone deciding it.
            if (lette.inquilino != 0) d.inquilino = PagantiAllaData(u, *data).inquilino;
            Registrazione r = RegistrazioneIndividuale(d, TipoMovimento_SpesaIndividualeCollettiva);
            const bool senza_proprietario = r.proprietario && lette.proprietario != 0;
            if (senza_proprietario || (r.inquilino && lette.inquilino != 0)) {
                const QString nome = Nome_unita(u);
                mancante = (senza_proprietario ? QStringLiteral("Il proprietario dell'unità \"")
                                               : QStringLiteral("L'inquilino dell'unità \"")) +
                           (nome.isEmpty() ? chiave : nome) + QLatin1Char('"');
                stato_mancante = senza_proprietario ? lette.proprietario : lette.inquilino;
                break;
            }
            r.movimento.pagata = 1;
            r.cassa = true;
            r.descrizione_cassa = Text2->text().trimmed();
            r.cassa_avere = importo;
            registrazioni.push_back(std::move(r));
            unita.push_back(chiave);
        }
    }
    // Said once the archives are let go; nothing is written, no number is
    // taken, and the window keeps what was typed and chosen.
    if (stato_mancante == vmx::kNotFound) return Rifiuto_spiegato(TestoIntestatarioScomparso(mancante));
    if (stato_mancante != 0) {
        stato_archivi = stato_mancante;
        Errore_archivi(5, kArchivioNominativi, PosizioniIndividuali().registrazione);
        return;
    }
    const unsigned spiegati = Rifiuti_spiegati();
    const EsitoRegistrazioni esito = RegistraInsieme(registrazioni);
    if (!esito.fatto) {
        const int16_t stato = stato_archivi;
        // A refusal told in words already said that nothing was done.
        if (Rifiuti_spiegati() == spiegati) {
            Beep();
            QString testo =
                QStringLiteral("La spesa non è stata registrata per nessuna unità: nessun dato è stato scritto.");
            if (esito.fallita >= 0)
                testo += QStringLiteral("\rLa registrazione si è fermata all'unità ") +
                         unita[std::size_t(esito.fallita)] + QStringLiteral(".");
            Messaggio(testo, 48, QStringLiteral("Errore"));
        }
        stato_archivi = stato;
        Totale();
        return;
    }

    Svuota(Combo1);
    Text2->clear();
    text3->impostaValore(0);
    Label4->clear();
    Label6->clear();
    Label14->clear();
    Label15->clear();
    Label17.clear();
    Label18.clear();
    List1->clearSelection();
    List1->setFocus();
}

} // namespace zp
