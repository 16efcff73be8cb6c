#include "maintenance/cancella.h"

#include "condominium/Tabelle.h"
#include "maintenance/BACK1.h"
#include "maintenance/Manutenzione.h"
#include "platform/widgets/UscitaCampo.h"
#include "storage/Archivi.h"
#include "storage/GestioniIncomplete.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QEvent>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace zp {

cancella::cancella(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Cancellazione archivi"));
    const QFont courier(QStringLiteral("Courier New"), 10);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("combo1"));
    combo1_->setFont(courier);
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("combo2"));
    combo2_->setFont(courier);
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    combo3_->hide();
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("command1"));
    command2_ = new QPushButton(QStringLiteral("&Annulla"), this);
    command2_->setObjectName(QStringLiteral("Command2"));

    auto* griglia = new QGridLayout;
    griglia->addWidget(new QLabel(QStringLiteral("Condominio"), this), 0, 0);
    griglia->addWidget(combo1_, 0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Gestione"), this), 1, 0);
    griglia->addWidget(combo2_, 1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(command1_);
    pulsanti->addWidget(command2_);
    pulsanti->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(griglia);
    layout->addLayout(pulsanti);
    resize(Pixel(this, 6500), sizeHint().height());

    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    SuUscita(combo1_, this, [this] { Combo1_LostFocus(); });
    connect(command1_, &QPushButton::clicked, this, &cancella::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);

    Prepara_finestra(this, true);

    // Every condominium but the one in use, which is left out by its code
    // whatever record the registry's buffer holds; the one in use only when
    // it has periods another user broke, to be deleted.
    const QSignalBlocker blocco(combo1_);
    const bool incomplete_in_uso = !codice_condominio.isEmpty() && !DaCancellare(codice_condominio).empty();
    for (const QString& d : Descrizioni_condomini())
        if (Codice_da_descrizione(d) != codice_condominio || incomplete_in_uso)
            combo1_->addItem(d);
    combo1_->setCurrentIndex(-1);
}

std::vector<GestioneNellaCartella> cancella::DaCancellare(const QString& condominio)
{
    std::vector<GestioneNellaCartella> elenco = GestioniCartella(condominio).Elencate(condominio);
    if (condominio == codice_condominio)
        elenco.erase(std::remove_if(elenco.begin(), elenco.end(),
                                    [](const GestioneNellaCartella& g) {
                                        return g.in_piedi || g.codice == codice_gestione;
                                    }),
                     elenco.end());
    return elenco;
}

void cancella::ElencaGestioni(bool con_codice)
{
    if (combo1_->currentText().isEmpty())
        return;
    combo2_->clear();
    combo3_->clear();
    // Every period whose record can be read, and those another user broke,
    // each saying what is wrong with it.
    for (const GestioneNellaCartella& g : DaCancellare(Codice_da_descrizione(combo1_->currentText()))) {
        if (g.in_piedi && !g.letta)
            continue;
        const QString voce = Voce_gestione(g);
        combo2_->addItem(con_codice ? voce + QString(20, QLatin1Char(' ')) + g.codice : voce);
        combo3_->addItem(g.codice);
    }
    combo2_->setCurrentIndex(combo2_->count() - 1);
}

void cancella::Combo1_Click()
{
    ElencaGestioni(false);
}

void cancella::Combo1_LostFocus()
{
    // The list is written again with the codes: the period chosen stays
    // chosen (leaving the condominium list, e.g. with a click on "OK", must
    // not move the choice onto another period to be deleted).
    const QString scelta = combo3_->itemText(combo2_->currentIndex());
    ElencaGestioni(true);
    const int indice = scelta.isEmpty() ? -1 : combo3_->findText(scelta);
    if (indice >= 0)
        combo2_->setCurrentIndex(indice);
}

void cancella::Command1_Click()
{
    if (combo1_->currentText().isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stata selezionato il condominio"), 48, QStringLiteral("Errore"));
        return;
    }
    if (combo2_->currentText().isEmpty() && combo2_->currentIndex() < 0) {
        Beep();
        Messaggio(QStringLiteral("Non è stata selezionata la gestione"), 48, QStringLiteral("Errore"));
        return;
    }
    const QString condominio = Codice_da_descrizione(combo1_->currentText());
    const QString gestione = combo3_->itemText(combo2_->currentIndex());
    // The period as it is now: something that is no file at the name of
    // one of its archives (a folder, a named pipe, a link) is not the
    // program's to delete, and is to be taken away first.
    auto ora = [&] {
        std::optional<GestioneNellaCartella> trovata;
        for (GestioneNellaCartella& g : DaCancellare(condominio))
            if (g.codice == gestione)
                trovata = std::move(g);
        return trovata;
    };
    std::optional<GestioneNellaCartella> periodo = ora();
    if (periodo && !NonFile(periodo->difetti).empty()) {
        Beep();
        Messaggio(Testo_cancellazione_non_file(condominio, combo1_->currentText(), *periodo, periodo->difetti), 48,
                  QStringLiteral("Errore"));
        return;
    }
    if (Messaggio(QStringLiteral("Cancellare gli archivi?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    if (Messaggio(QStringLiteral("Riconfernare la cancellazione degli archivi?"), 292, QStringLiteral("Attenzione")) != 6)
        return;
    // Of the condominium in use, never the period in use.
    if (condominio.isEmpty() || (condominio == codice_condominio && gestione == codice_gestione)) {
        Messaggio(QStringLiteral("Archivi azienda non aperti"), 48, QStringLiteral("Errore"));
        return;
    }
    // The period still there: one that stands opens, one another user
    // broke is still listed (the answers may have taken a while); of the
    // condominium in use, it is still one another user broke.
    periodo = ora();
    int32_t h = 0;
    if (!periodo || (periodo->in_piedi &&
                     ApriArchivio(NomeArchivio(QStringLiteral("ges"), condominio, gestione), h) != 0)) {
        Messaggio(QStringLiteral("Archivi non aperti"), 48, QStringLiteral("Errore"));
        return;
    }
    if (h != 0)
        ChiudiArchivio(h);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool avvisato = false;
    QString motivo;
    const QStringList rimasti = CancellaArchivi(condominio, gestione, &avvisato, &motivo);
    QApplication::restoreOverrideCursor();
    // Refused while another workstation works on the condominium: the
    // window stays, the user repeats the command later.
    if (avvisato)
        return;
    if (!rimasti.isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stato possibile cancellare i seguenti archivi:") + QChar(13) +
                      rimasti.join(QStringLiteral(", ")) + (motivo.isEmpty() ? QString() : QChar(13) + motivo),
                  48, QStringLiteral("Errore"));
    } else {
        // A file renamed by hand from one of the period's (it has no name
        // of an archive) was not the program's to delete: the user is told
        // it is still there.
        QStringList restano;
        for (const DifettoGestione& d : periodo->difetti)
            if (!d.rinominato.isEmpty() && QFileInfo::exists(cartella_dati + d.rinominato))
                restano << QLatin1Char('"') + d.rinominato + QLatin1Char('"');
        if (!restano.isEmpty())
            Messaggio((restano.size() == 1
                           ? QStringLiteral("Gli archivi della gestione sono stati cancellati. Nella cartella dei "
                                            "dati resta il file ")
                                 + restano.front()
                                 + QStringLiteral(", che ha il nome di un archivio della gestione cambiato a mano: il "
                                                  "programma non lo ha cancellato. Eliminarlo se non serve più.")
                           : QStringLiteral("Gli archivi della gestione sono stati cancellati. Nella cartella dei "
                                            "dati restano i file ")
                                 + restano.join(QStringLiteral(", "))
                                 + QStringLiteral(", che hanno il nome di un archivio della gestione cambiato a mano: "
                                                  "il programma non li ha cancellati. Eliminarli se non servono "
                                                  "più.")),
                      64, QStringLiteral("Attenzione"));
    }
    close();
}

void cancella::closeEvent(QCloseEvent* e)
{
    Leggi(arch_condo, 0, 1, codice_condominio, rec_condo);
    QWidget::closeEvent(e);
}

} // namespace zp
