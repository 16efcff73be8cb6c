/*
 * Finds the units of the current condominium to which a chosen person is attached and shows them
 * one per line. A pick in Combo1 gives a position; the person's key is read at the same position
 * of the hidden Combo100, so the two lists must stay in step. With that key the units of each
 * building are read from edi one after the other and tested, and the matches become the lines of
 * List1. No result is kept: a new pick reads the archive again.
 */
#include "units/TROVA.h"

#include "platform/widgets/ListaScelta.h"
#include "platform/widgets/RigheConChiave.h"
#include "storage/Archivi.h"
#include "storage/records/DatiUnita.h"
#include "units/ComuniUnita.h"
#include "units/Unita.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace zp {

bool Persona_in_unita(const DatiUnita& unita, const QString& codice_persona)
{
    // A unit without a tenant stores an empty tenant key, so an empty search key would match it if
    // the comparison were reached.
    if (codice_persona.isEmpty())
        return false;
    const std::string codice = codice_persona.toStdString();
    if (unita.codice_proprietario == codice || unita.codice_inquilino == codice
        || unita.codice_nuovo_inquilino == codice || unita.codice_nuovo_proprietario == codice)
        return true;
    // Counting starts at 1 because the co-owners' places are numbered from 1; place 0 is not
    // looked at.
    for (std::size_t i = 1; i < unita.codici_comproprietari.size(); ++i)
        if (unita.codici_comproprietari[i] == codice)
            return true;
    return false;
}

QString Riga_trova(const DatiUnita& unita, const std::optional<QString>& nome_edificio, const QString& chiave_unita)
{
    return Riga_unita(unita, nome_edificio) + QString(30, u' ') + chiave_unita;
}

std::vector<VoceSubentro> Unita_persona(const QString& codice_persona)
{
    std::vector<VoceSubentro> trovate;
    Apri_edi();
    if (stato_archivi != 0)
        return trovate;
    const bool con_edifici = Condominio_con_edifici();
    int b = 0;
    for (const EdificioCondominio& edificio : Edifici_condominio()) {
        // The counter goes up for each building, also one with no units, so the code follows the
        // building's place in the list: the third building is "03".
        const QString codice_edificio = Codice_edificio(++b);
        for (int u = 1; u <= edificio.unita; ++u) {
            const QString chiave = Chiave_unita(codice_edificio, u);
            DatiUnita unita;
            // The read stands first in the test, so a person is looked for only in a record that
            // was really read.
            if (Leggi(arch_edi, 0, 1, chiave, unita) != 0 || !Persona_in_unita(unita, codice_persona))
                continue;
            const std::optional<QString> nome = con_edifici ? std::optional<QString>(edificio.nome) : std::nullopt;
            trovate.push_back({chiave, Riga_trova(unita, nome, chiave)});
        }
    }
    Chiudi_edi();
    return trovate;
}

TROVA::TROVA(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("TROVA"));
    setWindowTitle(QStringLiteral("Ricerca unità"));

    const QFont fisso = Carattere_fisso_unita2();
    const bool con_edifici = Condominio_con_edifici();

    Label4 = new QLabel(QStringLiteral("Nominativo"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setFont(fisso);
    ListaCompletamento(Combo1);
    Combo1->setMaxVisibleItems(20);
    Label4->setBuddy(Combo1);
    Combo100 = Lista_nascosta_unita2("Combo100", this);

    Label13 = new QLabel(Intestazione_riga_unita(con_edifici), this);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setFont(fisso);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    NascondiChiaveRighe(List1);
    List1->setFont(fisso);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The unit key at the end of each line stays out of sight.
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideNone);
    Label13->setIndent(List1->frameWidth() + 2);
    // The list is as wide as the heading needs, at least its usual width.
    const int larghezza = std::max(Pixel_unita(con_edifici ? 7215 : 4695),
                                   Label13->sizeHint().width() + List1->frameWidth() * 2 + 24);
    List1->setFixedWidth(larghezza);
    List1->setMinimumHeight(Pixel_unita(2800));

    auto* disposizione = new QGridLayout(this);
    disposizione->addWidget(Label4, 0, 0);
    disposizione->addWidget(Combo1, 1, 0);
    disposizione->addWidget(Label13, 2, 0);
    disposizione->addWidget(List1, 3, 0);
    disposizione->setRowStretch(3, 1);
    disposizione->setVerticalSpacing(4);

    // A name typed that is nobody's lists no units.
    SuSceltaLista(Combo1, this, [this] { Combo1_Click(Combo1->currentIndex()); });

    Prepara_finestra_unita(this);

    Riempi_voci_unita2(Combo1, Combo100, Persone_subentro());
    // Qt makes the first item added to an empty combo box the current one; clearing the text keeps
    // the window from opening with a person who seems chosen.
    Combo1->clearEditText();
}

void TROVA::Combo1_Click(int posizione)
{
    if (Combo1->currentText().isEmpty())
        return;
    // Done after the test for an empty name and before the test of the position: emptying the name
    // field leaves the last list standing, while a typed name that is nobody's empties it.
    List1->clear();
    if (posizione < 0 || posizione >= Combo100->count())
        return;
    const QString codice = Combo100->itemText(posizione);
    for (const VoceSubentro& u : Unita_persona(codice))
        List1->addItem(u.testo);
}

} // namespace zp
