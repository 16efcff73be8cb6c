// What the registration windows of expenses and credits share: the date
// field with its checks, the amount field, the lists of items, buildings,
// suppliers, accounts and units with their hidden lists of keys, the
// Delete and Ctrl+A keys on them, the choice of an item with its table and
// scope, the payment choice, and the persons who bear a unit's charge.
#pragma once

#include "expenses/Addebiti.h"
#include "platform/Currency.h"
#include "platform/widgets/CampoData.h"
#include "storage/records/DatiUnita.h"
#include "storage/records/DatiVoceSpesa.h"
#include "treasury/FinestraTesoreria.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <optional>

class QGridLayout;

namespace zp {

// Messages of the registration windows.
namespace msg_spese {
inline const QString Importo = QStringLiteral("Non è stato inserito l'importo");
inline const QString Voce = QStringLiteral("Non è stata inserita la voce di spesa");
inline const QString VoceNonRegistrata = QStringLiteral("La voce di spesa non risulta registrata");
inline const QString Conto = QStringLiteral("Non è stato inserito il conto corrente/cassa contante");
inline const QString ContoIndividuale = QStringLiteral("Non è stato inserito il conto corrente/Cassa contante");
inline const QString Edificio = QStringLiteral("Non è stato inserito l'edificio");
inline const QString Descrizione = QStringLiteral("Non è stata inserita la descrizione");
inline const QString DescrizionePagamento = QStringLiteral("Non è stata inserita la descrizione del pagamento");
inline const QString Unita = QStringLiteral("Non è stata inserita l'unità immobiliare");
inline const QString TabellaMancante = QStringLiteral("La tabella corrispondente non risulta più registrata");
inline const QString NominativoMancante = QStringLiteral("Il nominativo non risulta più registrato");
inline const QString Fondo = QStringLiteral("Non è stata inserito il fondo");
inline const QString ContoFondo = QStringLiteral("Non è stato inserito il conto corrente");
inline const QString SingoloEdificio = QStringLiteral("Singolo edificio");
inline const QString Supercondominio = QStringLiteral("Supercondominio ");
} // namespace msg_spese

// Reads an item by its description; nothing when there is none.
std::optional<DatiVoceSpesa> LeggiVoceSpesa(const QString& descrizione);

// The line of a unit in the unit lists: description in 16 characters,
// staircase in 6, floor in 6, then the internal number.
QString RigaUnitaSpese(const DatiUnita& unita);

class FinestraRegistrazione : public FinestraTesoreria {
    Q_OBJECT

public:
    FinestraRegistrazione(const char* nome, const QString& titolo);

protected:
    // The date field: entering shows maschera_data (unless
    // `maschera_entrando` is false: the field then keeps its date), leaving
    // it with nothing typed puts today's date, and the date is checked
    // (Controllo_data, Data_in_gestione); on a failure the focus goes back
    // to it.
    CampoData* CreaCampoData(const char* nome, bool maschera_entrando = true);
    // The registration's first checks: an empty mask becomes today's date,
    // then both date checks. The date as "yyyymmdd", or nothing (the focus
    // is back on the field). A date the field's leaving has just refused is
    // refused again without a second message (RifiutatoUscendo).
    std::optional<QString> DataRegistrazione(CampoData* campo);

    // The amount: 0 to 999,999,999 lire, or to 999,999.99 euro.
    CampoImporto* CreaCampoImporto(const char* nome);

    // A list to type or choose in, an auto-completing one unless `modo`
    // says otherwise.
    QComboBox* CreaLista(const char* nome, int larghezza = 260, Digitazione modo = Digitazione::Completata);
    // Every text field and list of the window is shown in the fixed-width
    // font (the windows whose columns of text line up).
    void CaratteriFissi();
    // The Delete key clears the list's choice.
    static void CancellaConCanc(QComboBox* lista);
    static void Svuota(QComboBox* lista);

    // The items of a kind, in description order; Ctrl+A reads them again.
    static void RiempiVoci(QComboBox* lista, int16_t tipo_voce);
    void RicaricaVoci(QComboBox* lista, int16_t tipo_voce);
    // The buildings 1 to numero_edifici and their codes "01".."99".
    static void RiempiEdifici(QComboBox* nomi, QComboBox* codici);
    // The suppliers with Ctrl+A reloading them and Delete clearing.
    void PreparaFornitori(QComboBox* nomi, QComboBox* codici);

    // The choice of an item with its table and scope (the windows by
    // table): the table's description in `tabella`, and in a
    // supercondominium the scope in `ambito` with the building list enabled
    // for a single building, disabled and cleared for all buildings.
    void SceltaVoceTabella(QComboBox* voci, QLabel* tabella, QLabel* ambito, QComboBox* edifici, QLabel* etichetta);
    // The choice of an item of the individual kinds: its percentages.
    static void SceltaVocePercentuali(QComboBox* voci, QLabel* proprietario, QLabel* inquilino);
    // The item chosen in `voci`, read from its archive. A text that names
    // no item of the list, or an item gone from the archive, is refused
    // ("La voce di spesa non risulta registrata", the focus to the list):
    // nothing.
    std::optional<DatiVoceSpesa> VoceScelta(QComboBox* voci);

    // The payment choice: "Non pagato" disables and empties the payment
    // description and the account; "Pagato" enables them and fills the
    // description with "Pagamento " and the supplier's name, or the
    // description trimmed when no supplier is chosen.
    static void ImpostaPagamento(bool pagato, QLineEdit* descrizione_pagamento, QLabel* etichetta_descrizione,
                                 QComboBox* conti, QLabel* etichetta_conti, const QComboBox* fornitori,
                                 const QLineEdit* descrizione);
    static QString DescrizionePagamento(const QComboBox* fornitori, const QLineEdit* descrizione);

    // The units of a building ("01".."99"), from 1 to its count.
    static void ElencaUnita(const QString& edificio, QComboBox* righe, QComboBox* chiavi);

    // How the reads of a unit's owner and tenant went: 0 read (or none to
    // read), vmx::kNotFound not in the registry, another status when the
    // registry could not be read.
    struct PersoneLette {
        int16_t proprietario = 0;
        int16_t inquilino = 0;
    };
    // Who bears a unit's charge at the date ("yyyymmdd"): names in
    // `nome_proprietario`, `nome_inquilino`, codes in the two strings. A
    // person not read is shown without a name and, when `avvisa`, told
    // ("Il nominativo non risulta più registrato"); a tenant not read
    // counts as no tenant (his code is left empty). The persons are read
    // through `persone` when given (the archive "pp" open for a run over
    // many units), else through the archive opened for the call.
    static PersoneLette PersoneUnita(const DatiUnita& unita, const QString& data, QLabel* nome_proprietario,
                                     QLabel* nome_inquilino, QString& proprietario, QString& inquilino,
                                     int32_t persone = 0, bool avvisa = true);

    // A refusal: the message (style 48, "Errore"), after a beep when
    // `beep`, and the focus to the field.
    void Rifiuta(const QString& testo, QWidget* campo, bool beep = true);

    // Label with a name.
    QLabel* Etichetta(const char* nome, const QString& testo = QString());

    // What a window of individual charges and credits registers for a
    // unit: the date ("yyyymmdd"), the item chosen in `voci` with its
    // shares, the description typed, the unit and (in a supercondominium,
    // when known) its building, the owner with the name shown in
    // `nome_proprietario`, the tenant when one is shown in `nome_inquilino`,
    // the amount, in the period's currency.
    static DatiIndividuale IndividualeScelta(const QString& data, const QComboBox* voci, const DatiVoceSpesa& voce,
                                             const QLineEdit* descrizione, const QString& unita,
                                             const QString& edificio, const QLabel* nome_proprietario,
                                             const QString& proprietario, const QLabel* nome_inquilino,
                                             const QString& inquilino, Currency importo);

    // The first rows of the windows of individual charges and credits,
    // from row 0 of `g` over four columns: "Data" and the date field, the
    // item caption `voce` and the item list, "% Prop." and "% Inquil." with
    // the item's percentages, "Descrizione" and its field. The next row.
    int RigheVoceIndividuale(QGridLayout* g, const QString& voce, QWidget* data, QWidget* voci, QLabel* proprietario,
                             QLabel* inquilino, QWidget* descrizione);
};

} // namespace zp
