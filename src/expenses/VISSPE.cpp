/*
 * Shows the registrations from a chosen date on in a read-and-browse grid. Leaving the date field
 * starts the work: text1_LostFocus settles and checks the date, then Visualizza_registrazioni has
 * RegistrazioniDalla read the archive and replaces the grid's rows. The window keeps no list of
 * its own, so leaving the field again reads the archive afresh.
 */
#include "expenses/VISSPE.h"

#include "expenses/GrigliaVista.h"
#include "expenses/VistaSpese.h"
#include "platform/widgets/CampoData.h"
#include "shell/MenuPopup.h"
#include "storage/Date.h"
#include "storage/QRB1.h"
#include "storage/records/DatiMovimento.h"
#include "treasury/FinestraTesoreria.h"
#include "treasury/RigheTesoreria.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zp {

VISSPE::VISSPE() : FinestraBilancio("VISSPE", QStringLiteral("Visualizzazione registrazioni"))
{
    auto* l = new QVBoxLayout(this);
    auto* data = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Dalla data:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    text1 = new CampoData(QStringLiteral("text1"), this);
    text1->setFont(CarattereFisso());
    data->addWidget(Label1);
    data->addWidget(text1);
    data->addStretch();
    l->addLayout(data);
    Grid1 = NuovaGrigliaVista("Grid1",
                              {{QStringLiteral("Data"), 1350, false},
                               {QStringLiteral("Descrizione"), 4900, false},
                               {QStringLiteral("Dare"), 1400, true},
                               {QStringLiteral("Avere"), 1400, true},
                               {QStringLiteral("Tipo"), 2600, false}},
                              this);
    Grid1->setFont(CarattereFisso());
    l->addWidget(Grid1);
    resize(900, 550);
    AbilitaMenuTesto(text1);
    connect(text1, &CampoData::uscito, this, &VISSPE::text1_LostFocus);
    // The period's first day; the grid stays empty until the field is left.
    text1->ImpostaTesto(DataMostrata(inizio_gestione));
}

void VISSPE::text1_LostFocus()
{
    const QString testo = text1->Testo();
    // An untouched mask reads as "__/__/____", not as empty text, so both forms count as no date.
    if (testo.isEmpty() || testo == QStringLiteral("__/__/____")) text1->ImpostaTesto(data_oggi);
    QString data = text1->Testo();
    // A date that fails the check returns the focus to the field before anything is read, so the
    // grid keeps the rows it had.
    if (!Controllo_data(data)) {
        text1->setFocus();
        return;
    }
    Visualizza_registrazioni();
}

void VISSPE::Visualizza_registrazioni()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // ImportoVista blanks a zero in lire but would print it with two decimals in euro; testing for
    // 0 here leaves the unused side of a registration blank in both.
    auto cella = [](double v) { return v == 0 ? QString() : ImportoVista(v); };
    std::vector<QStringList> righe;
    for (const RigaElencoRegistrazioni& r : RegistrazioniDalla(Data_aaaammgg(text1->Testo())))
        righe.push_back({DataMostrata(r.data), r.descrizione, cella(r.dare), cella(r.avere), EtichettaTipoMovimento(r.tipo)});
    RiempiGrigliaVista(Grid1, righe);
    QApplication::restoreOverrideCursor();
    // With no registrations there is no cell 0,0 to make current.
    if (Grid1->rowCount() > 0) Grid1->setCurrentCell(0, 0);
    Grid1->setFocus();
}

} // namespace zp
