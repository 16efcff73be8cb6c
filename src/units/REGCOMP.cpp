#include "units/REGCOMP.h"

#include "mainwindow/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/DatiNominativo.h"
#include "storage/DatiUnita.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/QRB1.h"
#include "units/FinestreUnita2.h"
#include "units/Successione.h"
#include "units/Unita.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

namespace {

constexpr int kRegcompSpazi = 40;
constexpr int kRegcompCodice = 5;

QPushButton* Pulsante_regcomp(const QString& testo, const char* nome, QWidget* genitore)
{
    auto* pulsante = new QPushButton(testo, genitore);
    pulsante->setObjectName(QLatin1String(nome));
    pulsante->setMinimumWidth(Pixel_unita(1335));
    return pulsante;
}

QComboBox* Lista_nascosta_regcomp(const char* nome, QWidget* genitore)
{
    auto* lista = new QComboBox(genitore);
    lista->setObjectName(QLatin1String(nome));
    lista->hide();
    return lista;
}

} // namespace

// ---- The co-owners of a unit ----------------------------------------------------------

QString Riga_comproprietario(const QString& nome, const QString& codice)
{
    return nome + QString(kRegcompSpazi, QLatin1Char(' ')) + codice;
}

QString Codice_riga_comproprietario(const QString& riga)
{
    return riga.right(kRegcompCodice);
}

QString Nome_riga_comproprietario(const QString& riga)
{
    return riga.left(kRegcompSpazi).trimmed();
}

QStringList Comproprietari_unita(const QString& chiave_unita)
{
    QStringList righe;
    Apri_edi();
    if (stato_archivi != 0)
        return righe;
    DatiUnita unita;
    const bool letta = Leggi(arch_edi, 0, 1, chiave_unita, unita) == 0;
    Chiudi_edi();
    if (!letta)
        return righe;

    Apri_pp();
    if (stato_archivi != 0)
        return righe;
    for (int i = 1; i <= kRegcompMassimo; ++i) {
        const QString codice = QString::fromStdString(unita.codici_comproprietari[static_cast<std::size_t>(i)]);
        if (codice.isEmpty())
            continue;
        DatiNominativo persona;
        if (Leggi(arch_pp, 0, 1, codice, persona) == 0)
            righe << Riga_comproprietario(QString::fromStdString(persona.nominativo), codice);
    }
    Chiudi_pp();
    return righe;
}

bool Registra_comproprietari(const QString& chiave_unita, const QStringList& codici)
{
    Apri_edi();
    if (stato_archivi != 0)
        return false;
    // The unit as it is stored now, so that what other windows or another
    // workstation wrote into its other fields stays.
    if (Leggi(arch_edi, 0, 1, chiave_unita, rec_edi) != 0) {
        Errore_archivi(4, 8, 788);
        Chiudi_edi();
        return false;
    }
    Copia_record_edi();
    for (std::string& codice : recw_edi.codici_comproprietari)
        codice.clear();
    const int numero = std::min<int>(static_cast<int>(codici.size()), kRegcompMassimo);
    for (int k = 1; k <= numero; ++k)
        recw_edi.codici_comproprietari[static_cast<std::size_t>(k)] = codici[k - 1].toStdString();
    Scrivi(arch_edi, chiave_unita, recw_edi, 2);
    const bool scritta = stato_archivi == 0;
    Errore_archivi(4, 8, 788);
    Chiudi_edi();
    return scritta;
}

// ---- The window -------------------------------------------------------------------------

REGCOMP::REGCOMP(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("REGCOMP"));
    setWindowTitle(QStringLiteral("Registrazione comproprietario"));

    const QFont fisso = Carattere_fisso_unita2();

    Label1 = new QLabel(QStringLiteral("Edificio"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Label1->setBuddy(Combo1);
    Combo100 = Lista_nascosta_regcomp("Combo100", this);

    // The column titles over the unit list, at the columns of its lines.
    Label3 = new QLabel(Intestazione_riga_unita(false), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(fisso);
    Label3->setIndent(6);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setFont(fisso);
    Combo200 = Lista_nascosta_regcomp("Combo200", this);

    Label4 = new QLabel(QStringLiteral("Nominativo"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setMaxVisibleItems(16);
    Label4->setBuddy(Combo3);
    Combo300 = Lista_nascosta_regcomp("Combo300", this);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(fisso);
    List1->setMinimumHeight(Pixel_unita(2400));
    List1->setMinimumWidth(List1->fontMetrics().horizontalAdvance(QString(30 + kRegcompSpazi + kRegcompCodice, QLatin1Char('M')))
                           + Pixel_unita(400));

    Command4 = Pulsante_regcomp(QStringLiteral("&Inserisci"), "Command4", this);
    Command3 = Pulsante_regcomp(QStringLiteral("&Elimina"), "Command3", this);
    Command1 = Pulsante_regcomp(QStringLiteral("&Registra"), "Command1", this);
    Command2 = Pulsante_regcomp(QStringLiteral("&Annulla"), "Command2", this);

    auto* campi = new QGridLayout;
    campi->addWidget(Label1, 0, 0);
    campi->addWidget(Combo1, 0, 1);
    campi->addWidget(Label3, 1, 1);
    campi->addWidget(Combo2, 2, 1);
    campi->addWidget(Label4, 3, 0);
    campi->addWidget(Combo3, 3, 1);
    campi->addWidget(Command4, 3, 2);
    campi->addWidget(List1, 4, 0, 1, 2);
    campi->addWidget(Command3, 4, 2, Qt::AlignTop);
    campi->setColumnStretch(1, 1);
    campi->setRowStretch(4, 1);
    Combo2->setMinimumWidth(Label3->sizeHint().width() + Pixel_unita(1200));
    Combo1->setMinimumWidth(Pixel_unita(4000));

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);

    auto* disposizione = new QVBoxLayout(this);
    disposizione->addLayout(campi, 1);
    disposizione->addSpacing(6);
    disposizione->addLayout(pulsanti);

    connect(Combo1, &QComboBox::activated, this, &REGCOMP::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &REGCOMP::Combo2_Click);
    connect(Command1, &QPushButton::clicked, this, &REGCOMP::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &REGCOMP::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &REGCOMP::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &REGCOMP::Command4_Click);

    Prepara_finestra_unita(this);

    for (const VoceSubentro& p : Persone_subentro()) {
        Combo3->addItem(p.testo);
        Combo300->addItem(p.chiave);
    }
    Combo3->setCurrentIndex(-1);

    if (!Condominio_con_edifici()) {
        Label1->hide();
        Combo1->hide();
        Elenca_unita(Codice_edificio(1), Unita_edificio(1));
    } else {
        int b = 0;
        for (const EdificioCondominio& e : Edifici_condominio()) {
            Combo1->addItem(e.nome);
            Combo100->addItem(Codice_edificio(++b));
            unita_edifici_.push_back(e.unita);
        }
        if (Combo1->count() > 0)
            Combo1_Click(0);
        else
            Combo1->setCurrentIndex(-1);
    }

    AbilitaMenuTestoCampi(this);
}

void REGCOMP::Elenca_unita(const QString& codice_edificio, int unita)
{
    Combo2->clear();
    Combo200->clear();
    List1->clear();
    // A unit number without a record has no line: the list holds only units
    // that can be chosen and saved.
    for (const VoceSubentro& u : Unita_subentro(codice_edificio, unita)) {
        Combo2->addItem(u.testo);
        Combo200->addItem(u.chiave);
    }
    Combo2->setCurrentIndex(-1);
}

void REGCOMP::Combo1_Click(int posizione)
{
    if (posizione < 0 || posizione >= static_cast<int>(unita_edifici_.size()))
        return;
    Combo1->setCurrentIndex(posizione);
    Elenca_unita(Combo100->itemText(posizione), unita_edifici_[static_cast<std::size_t>(posizione)]);
}

void REGCOMP::Combo2_Click(int posizione)
{
    if (posizione < 0 || posizione >= Combo2->count())
        return;
    Combo2->setCurrentIndex(posizione);
    List1->clear();
    List1->addItems(Comproprietari_unita(Combo200->itemText(posizione)));
}

void REGCOMP::Command1_Click()
{
    if (Combo2->currentIndex() < 0) {
        Beep();
        Messaggio(QStringLiteral("Non è stata inserita l'unità"), 48, QStringLiteral("Errore"));
        return;
    }
    QStringList codici;
    for (int i = 0; i < List1->count(); ++i)
        codici << Codice_riga_comproprietario(List1->item(i)->text());
    Registra_comproprietari(Combo200->itemText(Combo2->currentIndex()), codici);
    Combo3->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    List1->clear();
    Combo2->setFocus();
}

void REGCOMP::Command2_Click()
{
    close();
}

void REGCOMP::Command3_Click()
{
    if (QListWidgetItem* riga = List1->currentItem())
        delete List1->takeItem(List1->row(riga));
}

void REGCOMP::Command4_Click()
{
    const int scelta = Combo3->currentIndex();
    if (scelta < 0)
        return;
    if (List1->count() >= kRegcompMassimo)
        return;
    const QString nome = Combo3->itemText(scelta);
    const QString codice = Combo300->itemText(scelta);
    for (int i = 0; i < List1->count(); ++i) {
        const QString riga = List1->item(i)->text();
        if (Nome_riga_comproprietario(riga) == nome.trimmed() || Codice_riga_comproprietario(riga) == codice) {
            Messaggio(QStringLiteral("Nominativo già inserito"), 48, QString());
            return;
        }
    }
    List1->addItem(Riga_comproprietario(nome, codice));
}

void REGCOMP::keyPressEvent(QKeyEvent* evento)
{
    // "&Annulla" is the window's cancel button: Escape presses it.
    if (evento->key() == Qt::Key_Escape) {
        Command2->click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

} // namespace zp
