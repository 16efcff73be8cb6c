/*
 * Gives the windows that record expenses and credits their shared fields, and turns what the user
 * picks into records and keys. An item's text leads to its record in "spe", and from there to its
 * table or its percentages; a building code leads to its units, and a unit with a date to the
 * persons who pay. Visible lists of buildings and units are filled in step with a hidden list of
 * codes, so one position serves both. Archives are opened around a lookup and closed after it,
 * with the global stato_archivi read right after opening.
 */
#include "expenses/FinestraRegistrazione.h"

#include "expenses/Addebiti.h"
#include "platform/Controlli.h"
#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/Tastierino.h"
#include "platform/widgets/UscitaCampo.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiTabella.h"
#include "suppliers/FinestraFornitori.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace zp {

namespace finestra_registrazione_interni {

// Pads with blanks but never cuts: a text of 7 characters in a column of 6 stays whole and moves
// the columns after it one place right.
QString SpeColonna(const std::string& testo, int larghezza)
{
    return QString::fromStdString(testo).leftJustified(larghezza, QLatin1Char(' '));
}

} // namespace finestra_registrazione_interni

using namespace finestra_registrazione_interni;

std::optional<DatiVoceSpesa> LeggiVoceSpesa(const QString& descrizione)
{
    if (descrizione.isEmpty()) return std::nullopt;
    Apri_spe();
    if (stato_archivi != 0) return std::nullopt;
    DatiVoceSpesa v;
    // The outcome is kept so that the archive is closed on both paths before the function returns.
    const bool letta = Leggi(arch_spe, 0, 1, descrizione, v) == 0;
    Chiudi_spe();
    if (!letta) return std::nullopt;
    return v;
}

// With texts that fit their widths, the staircase starts at position 16, the floor at 22 and the
// internal number at 28. The columns line up only in a fixed-width font.
QString RigaUnitaSpese(const DatiUnita& unita)
{
    return SpeColonna(unita.descrizione, 16) + SpeColonna(unita.scala, 6) + SpeColonna(unita.piano, 6) +
           QString::fromStdString(unita.interno);
}

FinestraRegistrazione::FinestraRegistrazione(const char* nome, const QString& titolo)
    : FinestraTesoreria(nome, titolo)
{
    // The keypad's decimal key types a comma in every field of the window.
    AbilitaVirgolaTastierino(this);
}

CampoData* FinestraRegistrazione::CreaCampoData(const char* nome, bool maschera_entrando)
{
    CampoData* campo = NuovoCampoData(nome, this);
    campo->MascheraEntrando(maschera_entrando);
    connect(campo, &CampoData::uscito, this, [campo] {
        QString testo = campo->Testo();
        // The second check runs only on a date the first has accepted. On a refusal the field
        // keeps its text and takes the focus back.
        if (!Controllo_data(testo) || !Data_in_gestione(testo)) {
            campo->setFocus();
            return;
        }
        campo->ImpostaTesto(testo);
    });
    return campo;
}

std::optional<QString> FinestraRegistrazione::DataRegistrazione(CampoData* campo)
{
    QString testo = campo->Testo();
    // A date its leaving has just refused is not told again, nor is the
    // preset shown after the refusal taken for today's date.
    if (RifiutatoUscendo(campo)) {
        campo->setFocus();
        return std::nullopt;
    }
    if (DataNonInserita(testo)) testo = data_oggi;
    // Shown before the checks, so that when today's date is itself refused the user sees which
    // date was meant.
    campo->ImpostaTesto(testo);
    if (!Controllo_data(testo) || !Data_in_gestione(testo)) {
        campo->setFocus();
        return std::nullopt;
    }
    campo->ImpostaTesto(testo);
    return Data_aaaammgg(testo);
}

CampoImporto* FinestraRegistrazione::CreaCampoImporto(const char* nome)
{
    // The upper limit is fixed when the field is created, from the currency of the period at that
    // moment.
    const bool euro = gestione_euro == 1;
    auto* campo = new CampoImporto(nome, 0.0, euro ? 999999.99 : 999999999.0, this);
    campo->impostaValore(0);
    return campo;
}

QComboBox* FinestraRegistrazione::CreaLista(const char* nome, int larghezza, Digitazione modo)
{
    QComboBox* lista = NuovaListaScelta(nome, this, modo);
    lista->setMinimumWidth(larghezza);
    return lista;
}

// Reaches only the fields and lists that exist when it is called, so a window calls it after
// creating them. The opened part of a list gets the font too, since its rows hold the padded
// columns.
void FinestraRegistrazione::CaratteriFissi()
{
    const QFont fisso = CarattereFisso();
    for (QLineEdit* campo : findChildren<QLineEdit*>())
        campo->setFont(fisso);
    for (QComboBox* lista : findChildren<QComboBox*>()) {
        lista->setFont(fisso);
        lista->view()->setFont(fisso);
    }
}

void FinestraRegistrazione::CancellaConCanc(QComboBox* lista)
{
    CancSvuotaLista(lista);
}

// Clears both the chosen position and the text, because a list that can be typed in may hold a
// text with no item chosen, and the methods here test one or the other.
void FinestraRegistrazione::Svuota(QComboBox* lista)
{
    lista->setCurrentIndex(-1);
    lista->setEditText(QString());
}

void FinestraRegistrazione::RiempiVoci(QComboBox* lista, int16_t tipo_voce)
{
    lista->clear();
    Apri_spe();
    if (stato_archivi == 0) {
        Inizio(arch_spe, 1);
        DatiVoceSpesa v;
        // Any status other than 0 ends the list, be it the end of the archive or a failed read.
        // Items of other kinds are passed over.
        while (LeggiSuccessivo(arch_spe, 1, v) == 0)
            if (v.tipo_voce == tipo_voce) lista->addItem(QString::fromStdString(v.descrizione));
        Chiudi_spe();
    }
    // Qt normally selects the first item added to an empty list; without this the window would
    // open with an item nobody chose.
    Svuota(lista);
}

void FinestraRegistrazione::RicaricaVoci(QComboBox* lista, int16_t tipo_voce)
{
    RicaricaConCtrlA(lista, [lista, tipo_voce] { RiempiVoci(lista, tipo_voce); });
}

void FinestraRegistrazione::RiempiEdifici(QComboBox* nomi, QComboBox* codici)
{
    nomi->clear();
    codici->clear();
    // The codes have two digits, so the count stops at 99. Names are indexed from 1: position 0 of
    // both lists is building 1, code "01".
    const int n = std::min<int>(rec_condo.numero_edifici, 99);
    for (int b = 1; b <= n; ++b) {
        nomi->addItem(QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)]));
        codici->addItem(QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')));
    }
    Svuota(nomi);
}

void FinestraRegistrazione::PreparaFornitori(QComboBox* nomi, QComboBox* codici)
{
    RiempiListaFornitori(nomi, codici);
    // Reloading goes through the same function as the first filling, with both lists, so that
    // names and codes are refilled together.
    RicaricaConCtrlA(nomi, [nomi, codici] { RiempiListaFornitori(nomi, codici); });
    CancellaConCanc(nomi);
}

void FinestraRegistrazione::SceltaVoceTabella(QComboBox* voci, QLabel* tabella, QLabel* ambito, QComboBox* edifici,
                                              QLabel* etichetta)
{
    // An empty text returns before anything is cleared: the labels and the building list stay as
    // they were.
    if (voci->currentText().isEmpty()) return;
    tabella->clear();
    ambito->clear();
    // A text that names no item shows no table.
    if (IndiceScelto(voci) < 0) return;
    const std::optional<DatiVoceSpesa> voce = LeggiVoceSpesa(voci->currentText());
    if (!voce) return;
    // The table's key is its number in three digits: table 7 is read as "007".
    const QString chiave = QStringLiteral("%1").arg(voce->numero_tabella, 3, 10, QLatin1Char('0'));
    DatiTabella t;
    Apri_tab();
    bool letta = false;
    if (stato_archivi == 0) {
        letta = Leggi(arch_tab, 0, 1, chiave, t) == 0;
        Chiudi_tab();
    }
    // An archive that could not be opened and a table that is not there end in the same message.
    // The description is then emptied, so the label shows nothing.
    if (!letta) {
        Beep();
        Messaggio(msg_spese::TabellaMancante, 48, QStringLiteral("Errore"));
        t.descrizione.clear();
    }
    tabella->setText(QString::fromStdString(t.descrizione));
    // Outside a supercondominium the scope label stays empty and the building list is left
    // untouched.
    if (rec_condo.supercondominio != 1) return;
    if (voce->supercondominio == 0) {
        ambito->setText(msg_spese::SingoloEdificio);
        edifici->setEnabled(true);
        etichetta->setEnabled(true);
    } else {
        ambito->setText(msg_spese::Supercondominio);
        edifici->setEnabled(false);
        etichetta->setEnabled(false);
        // A building chosen for an earlier item must not remain beside an item that concerns all
        // of them.
        Svuota(edifici);
    }
}

void FinestraRegistrazione::SceltaVocePercentuali(QComboBox* voci, QLabel* proprietario, QLabel* inquilino)
{
    if (voci->currentText().isEmpty()) return;
    proprietario->clear();
    inquilino->clear();
    // A text that names no item shows no shares.
    if (IndiceScelto(voci) < 0) return;
    const std::optional<DatiVoceSpesa> voce = LeggiVoceSpesa(voci->currentText());
    if (!voce) return;
    proprietario->setText(Format(voce->percentuale_proprietario, QStringLiteral("##0.00")));
    inquilino->setText(Format(voce->percentuale_inquilino, QStringLiteral("##0.00")));
}

// Reads the record again instead of relying on what the labels show, so an item deleted since the
// list was filled is caught here. The caller must stop when nothing comes back.
std::optional<DatiVoceSpesa> FinestraRegistrazione::VoceScelta(QComboBox* voci)
{
    std::optional<DatiVoceSpesa> voce;
    if (IndiceScelto(voci) >= 0) voce = LeggiVoceSpesa(voci->currentText());
    if (!voce) Rifiuta(msg_spese::VoceNonRegistrata, voci);
    return voce;
}

// `fornitori` may be null, for a window without suppliers. The supplier's name is taken as it
// stands, the description without outer blanks: "  Luce scale " gives "Pagamento Luce scale".
QString FinestraRegistrazione::DescrizionePagamento(const QComboBox* fornitori, const QLineEdit* descrizione)
{
    if (fornitori && !fornitori->currentText().isEmpty())
        return QStringLiteral("Pagamento ") + fornitori->currentText();
    return QStringLiteral("Pagamento ") + descrizione->text().trimmed();
}

void FinestraRegistrazione::ImpostaPagamento(bool pagato, QLineEdit* descrizione_pagamento,
                                             QLabel* etichetta_descrizione, QComboBox* conti,
                                             QLabel* etichetta_conti, const QComboBox* fornitori,
                                             const QLineEdit* descrizione)
{
    descrizione_pagamento->setEnabled(pagato);
    etichetta_descrizione->setEnabled(pagato);
    conti->setEnabled(pagato);
    etichetta_conti->setEnabled(pagato);
    if (pagato) {
        // Written afresh at each call with `pagato` true, replacing a payment description the user
        // may have edited. The account already chosen is kept.
        descrizione_pagamento->setText(DescrizionePagamento(fornitori, descrizione));
    } else {
        descrizione_pagamento->clear();
        Svuota(conti);
    }
}

void FinestraRegistrazione::ElencaUnita(const QString& edificio, QComboBox* righe, QComboBox* chiavi)
{
    righe->clear();
    chiavi->clear();
    const int b = edificio.toInt();
    // A text that is not a number converts to 0 and stops here too, with both lists already
    // emptied.
    if (b < 1 || b > 99) return;
    Apri_edi();
    if (stato_archivi != 0) return;
    for (int u = 1; u <= rec_condo.unita_per_edificio[static_cast<size_t>(b)]; ++u) {
        // The key joins the building code as received and the unit in three digits: "03" and unit
        // 12 give "03012". The code must therefore arrive with its two digits; "3" would pass the
        // range check but build another key.
        const QString chiave = edificio + QStringLiteral("%1").arg(u, 3, 10, QLatin1Char('0'));
        DatiUnita unita;
        // A unit that cannot be read is left out of both lists, so a position is not a unit
        // number: with unit 2 missing, position 1 holds unit 3. Take the key from `chiavi`.
        if (Leggi(arch_edi, 0, 1, chiave, unita) != 0) continue;
        righe->addItem(RigaUnitaSpese(unita));
        chiavi->addItem(chiave);
    }
    Chiudi_edi();
    Svuota(righe);
}

FinestraRegistrazione::PersoneLette FinestraRegistrazione::PersoneUnita(const DatiUnita& unita, const QString& data,
                                                                        QLabel* nome_proprietario,
                                                                        QLabel* nome_inquilino, QString& proprietario,
                                                                        QString& inquilino, int32_t persone,
                                                                        bool avvisa)
{
    nome_proprietario->clear();
    nome_inquilino->clear();
    proprietario.clear();
    inquilino.clear();
    // Decides by the date which owner and tenant codes count; the rest only looks up their names.
    const PagantiUnita paganti = PagantiAllaData(unita, data);
    // The persons' archive open already (a run over many units), or opened
    // for this unit.
    const bool proprio = persone == 0;
    int16_t aperto = 0;
    if (proprio) {
        Apri_pp();
        // The status is copied because stato_archivi is shared by all the archives. The lambda
        // below captures the copy and the handle by value, so it has to be created after the
        // opening.
        aperto = stato_archivi;
        persone = aperto == 0 ? arch_pp : 0;
    }
    auto leggi = [aperto, persone, avvisa](const QString& codice, QLabel* nome) -> int16_t {
        DatiNominativo p;
        // When the archive did not open, its status stands as the result for both persons and no
        // read is tried. The owner's code is then still returned, the tenant's is not.
        const int16_t letto = aperto != 0 ? aperto : Leggi(persone, 0, 1, codice, p);
        if (letto == 0) {
            nome->setText(QString::fromStdString(p.nominativo));
        } else if (avvisa) {
            Beep();
            Messaggio(msg_spese::NominativoMancante, 48, QStringLiteral("Errore"));
        }
        return letto;
    };
    PersoneLette lette;
    // An owner missing from the registry keeps the code the unit names, so
    // that the charge still belongs to the unit's owner.
    if (!paganti.proprietario.isEmpty()) {
        lette.proprietario = leggi(paganti.proprietario, nome_proprietario);
        proprietario = paganti.proprietario;
    }
    if (!paganti.inquilino.isEmpty()) {
        lette.inquilino = leggi(paganti.inquilino, nome_inquilino);
        if (lette.inquilino == 0) inquilino = paganti.inquilino;
    }
    // Closes only what this call opened; an archive passed in by the caller stays open for its
    // next units.
    if (proprio && aperto == 0) Chiudi_pp();
    return lette;
}

void FinestraRegistrazione::Rifiuta(const QString& testo, QWidget* campo, bool beep)
{
    // With a beep the whole refusal is left to Errore. Without one it is done here, and `campo`
    // may be null when no field should take the focus.
    if (beep) {
        Errore(testo, campo);
        return;
    }
    Messaggio(testo, 48, QStringLiteral("Errore"));
    if (campo) campo->setFocus();
}

QLabel* FinestraRegistrazione::Etichetta(const char* nome, const QString& testo)
{
    auto* l = new QLabel(testo, this);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// Collects values already on screen, so PersoneUnita must have run for this same unit and date
// first: the name labels and the codes have to belong together.
DatiIndividuale FinestraRegistrazione::IndividualeScelta(const QString& data, const QComboBox* voci,
                                                         const DatiVoceSpesa& voce, const QLineEdit* descrizione,
                                                         const QString& unita, const QString& edificio,
                                                         const QLabel* nome_proprietario, const QString& proprietario,
                                                         const QLabel* nome_inquilino, const QString& inquilino,
                                                         Currency importo)
{
    DatiIndividuale d;
    d.data = data;
    d.voce = voci->currentText();
    d.descrizione = descrizione->text();
    d.codice_unita = unita;
    if (rec_condo.supercondominio == 1) d.codice_edificio = edificio;
    d.proprietario = proprietario;
    // The name shown decides, not the code: a tenant whose label is empty is not registered, and
    // the charge then carries only the owner.
    d.inquilino = nome_inquilino->text().isEmpty() ? QString() : inquilino;
    d.nome_proprietario = nome_proprietario->text().trimmed();
    if (!d.inquilino.isEmpty()) d.nome_inquilino = nome_inquilino->text().trimmed();
    d.importo = importo;
    // The shares come from the record passed in, not from the percentage labels, which hold
    // rounded text.
    d.percentuale_proprietario = voce.percentuale_proprietario;
    d.percentuale_inquilino = voce.percentuale_inquilino;
    d.euro = gestione_euro == 1;
    return d;
}

// The row advances on the last widget of a row, so a caption and its field share it. Four rows are
// filled, 0 to 3, and the caller goes on from the returned 4.
int FinestraRegistrazione::RigheVoceIndividuale(QGridLayout* g, const QString& voce, QWidget* data, QWidget* voci,
                                                QLabel* proprietario, QLabel* inquilino, QWidget* descrizione)
{
    int r = 0;
    g->addWidget(Etichetta("Label1", QStringLiteral("Data")), r, 0);
    g->addWidget(data, r++, 1);
    g->addWidget(Etichetta("Label2", voce), r, 0);
    g->addWidget(voci, r++, 1, 1, 3);
    g->addWidget(Etichetta("Label5", QStringLiteral("% Prop.")), r, 0);
    g->addWidget(proprietario, r, 1);
    g->addWidget(Etichetta("Label7", QStringLiteral("% Inquil.")), r, 2);
    g->addWidget(inquilino, r++, 3);
    g->addWidget(Etichetta("Label3", QStringLiteral("Descrizione")), r, 0);
    g->addWidget(descrizione, r++, 1, 1, 3);
    return r;
}

} // namespace zp
