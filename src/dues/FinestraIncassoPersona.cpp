/*
 * Builds the form on which a derived window registers a receipt against one person's dues, and
 * turns what the user chose into checked values. The constructor fills rows 0 to 3 of the grid,
 * DataDopoElenco can rearrange them, and Completa adds row 4, the accounts and the buttons. The
 * visible lists of persons and accounts run parallel to hidden lists of codes, so a choice becomes
 * a code through its index. The dues listed in List1 are kept in elencate_ at the same indexes,
 * from which ScadenzaElencata hands them back.
 */
#include "dues/FinestraIncassoPersona.h"

#include "dues/Incassi.h"
#include "platform/widgets/ListaScelta.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/QRB1.h"

#include <QGridLayout>

namespace zp {

FinestraIncassoPersona::FinestraIncassoPersona(const char* nome, const QString& titolo, const QString& intestazione,
                                               int altezza)
    : FinestraTesoreria(nome, titolo)
{
    griglia_ = new QGridLayout(this);
    Text1 = NuovoCampoData("Text1", this);
    Combo1 = NuovaListaScelta("Combo1", this);
    Combo100 = NuovaListaCodici(this);
    Label1 = Didascalia("Label1", intestazione);
    Label1->setFont(CarattereFisso());
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(CarattereFisso());
    List1->setMinimumSize(760, altezza);

    griglia_->addWidget(Didascalia("Label2", QStringLiteral("Data")), 0, 0);
    griglia_->addWidget(Text1, 0, 1);
    griglia_->addWidget(Didascalia("Label4", QStringLiteral("Nominativo")), 1, 0);
    griglia_->addWidget(Combo1, 1, 1, 1, 3);
    griglia_->addWidget(Label1, 2, 0, 1, 4);
    griglia_->addWidget(List1, 3, 0, 1, 4);

    connect(Text1, &CampoData::uscito, this, &FinestraIncassoPersona::Text1_LostFocus);
    // A name typed that is no person's lists nobody's dues.
    SuSceltaLista(Combo1, this, [this] { Combo1_Click(); });
    RiempiListaNominativi(Combo1, Combo100);
    Text1->ImpostaTesto(data_oggi);
}

// Moves the widgets already built: taken out of the grid they stay children of the window, and are
// then placed in other cells. Rows 0 to 3 are filled before and after, so row 4 stays free for
// Completa. No member points to the two captions, so they are found by the object names the
// constructor gave them; the names must agree in both places.
void FinestraIncassoPersona::DataDopoElenco()
{
    // The person and the list of dues first, the date below them.
    QWidget* data = findChild<QWidget*>(QStringLiteral("Label2"));
    QWidget* nominativo = findChild<QWidget*>(QStringLiteral("Label4"));
    for (QWidget* w : {data, static_cast<QWidget*>(Text1), nominativo, static_cast<QWidget*>(Combo1),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(List1)})
        griglia_->removeWidget(w);
    griglia_->addWidget(nominativo, 0, 0);
    griglia_->addWidget(Combo1, 0, 1, 1, 3);
    griglia_->addWidget(Label1, 1, 0, 1, 4);
    griglia_->addWidget(List1, 2, 0, 1, 4);
    griglia_->addWidget(data, 3, 0);
    griglia_->addWidget(Text1, 3, 1);
}

// Combo4 is null until this has run, so ContoScelto, NomiScelti and Svuota must not be called
// earlier.
void FinestraIncassoPersona::Completa(QWidget* didascalia1, QWidget* campo1, QWidget* didascalia2, QWidget* campo2)
{
    griglia_->addWidget(didascalia1, 4, 0);
    griglia_->addWidget(campo1, 4, 1);
    griglia_->addWidget(didascalia2, 4, 2);
    griglia_->addWidget(campo2, 4, 3);
    Combo4 = NuovaListaScelta("Combo4", this);
    Combo400 = NuovaListaCodici(this);
    Combo400->setObjectName(QStringLiteral("Combo400"));
    griglia_->addWidget(Didascalia("Label8", QStringLiteral("Conto corrente/Cassa contante")), 5, 0);
    griglia_->addWidget(Combo4, 5, 1, 1, 3);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Registra"), this);
    Command2 = PulsanteAnnulla();
    griglia_->addLayout(RigaPulsanti({Command1, Command2}), 20, 0, 1, 4);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    CancSvuotaLista(Combo4);
    RiempiListaConti(Combo4, Combo400);
    if (objectName() == QLatin1String("REGINC3"))
        AbilitaMenuTestoCampi(this, {"Text1", "Text2", "text3"});
    else
        AbilitaMenuTestoCampi(this, {"Text1"});
}

QLabel* FinestraIncassoPersona::Didascalia(const char* nome, const QString& testo)
{
    auto* l = new QLabel(testo, this);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

void FinestraIncassoPersona::Text1_LostFocus()
{
    ControllaDataIncasso(Text1);
}

QString FinestraIncassoPersona::PersonaScelta() const
{
    const int i = IndiceScelto(Combo1);
    return i < 0 ? QString() : Combo100->itemText(i);
}

QString FinestraIncassoPersona::DataIncasso()
{
    QString data = Text1->Testo();
    if (!Controllo_data(data)) {
        Text1->setFocus();
        return {};
    }
    return Data_aaaammgg(data);
}

QString FinestraIncassoPersona::ContoScelto()
{
    const int conto = IndiceScelto(Combo4);
    // An emptied text counts as no account, even if the list still gives an index.
    if (Combo4->currentText().isEmpty() || conto < 0) {
        Errore(msg_incassi::ContoMancante, Combo4);
        return {};
    }
    return Combo400->itemText(conto);
}

NomiIncasso FinestraIncassoPersona::NomiScelti() const
{
    return {NomeScelto(Combo1), NomeScelto(Combo4)};
}

// The receipt date is left as it is. elencate_ keeps its entries too, but with List1 empty
// ScadenzaElencata refuses every line.
void FinestraIncassoPersona::Svuota()
{
    List1->clear();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Combo4->setCurrentIndex(-1);
    Combo4->setEditText(QString());
    Combo1->setFocus();
}

// The vector and List1 are replaced together, which keeps line i of the list on element i.
void FinestraIncassoPersona::ElencaScadenze(std::vector<VoceScadenza> voci)
{
    elencate_ = std::move(voci);
    RiempiElencoScadenze(List1, elencate_);
}

const DatiScadenza* FinestraIncassoPersona::ScadenzaElencata(int riga) const
{
    if (riga < 0 || riga >= List1->count() || riga >= static_cast<int>(elencate_.size())) return nullptr;
    const VoceScadenza& v = elencate_[static_cast<size_t>(riga)];
    // The key in the line's text must match the one kept at that index, so a line out of step
    // yields no due. The pointer leads into elencate_ and holds only until the next
    // ElencaScadenze.
    return v.chiave == ChiaveRigaElenco(List1->item(riga)->text()) ? &v.dati : nullptr;
}

} // namespace zp
