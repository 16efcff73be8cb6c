/*
 * Builds the widgets the condominium windows have in common and gives access to the period's
 * description and the main title. The two builders create their controls with the caller's widget
 * as parent, so Qt deletes them with it, and hand back pointers for the caller to connect and
 * fill. Only the reading of the description touches the archives, opening and closing its own
 * handle.
 */
#include "condominium/ComuniCondominio.h"
#include "shell/Dimensioni.h"

#include "platform/widgets/CampoData.h"
#include "shell/Principale.h"
#include "storage/Archivi.h"
#include "storage/Parametri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiGestione.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace zp {

void SchedeEPulsanti(QWidget* finestra, QTabWidget* schede, QPushButton*& registra, QPushButton*& annulla)
{
    registra = new QPushButton(QStringLiteral("&Registra"), finestra);
    registra->setObjectName(QStringLiteral("Command1"));
    annulla = new QPushButton(QStringLiteral("&Annulla"), finestra);
    annulla->setObjectName(QStringLiteral("Command2"));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a field
    // would then press one.
    registra->setAutoDefault(false);
    annulla->setAutoDefault(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(registra);
    pulsanti->addWidget(annulla);
    // Installs itself as the window's layout, so the window must not have one already.
    auto* colonna = new QVBoxLayout(finestra);
    colonna->addWidget(schede);
    colonna->addLayout(pulsanti);
}

CampiGestione PaginaGestione(QWidget* pagina, const QString& nome_descrizione, const QString& nome_inizio,
                             const QString& nome_fine)
{
    CampiGestione campi;
    campi.descrizione = new QLineEdit(pagina);
    campi.descrizione->setObjectName(nome_descrizione);
    campi.descrizione->setMaxLength(20);
    // Room for 14 capital M plus 16 pixels: with an M of 10 pixels, 156.
    campi.descrizione->setMinimumWidth(
        QFontMetrics(campi.descrizione->font()).horizontalAdvance(QLatin1Char('M')) * 14 + 16);
    campi.inizio = new CampoData(nome_inizio, pagina);
    campi.fine = new CampoData(nome_fine, pagina);
    campi.modulo = new QFormLayout(pagina);
    campi.modulo->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    campi.modulo->addRow(QStringLiteral("Descrizione gestione"), campi.descrizione);
    campi.modulo->addRow(QStringLiteral("Data inizio gestione:"), campi.inizio);
    campi.modulo->addRow(QStringLiteral("Data fine gestione:"), campi.fine);
    return campi;
}

void PosizionaFinestra(QWidget* finestra, int parte_alto)
{
    // Zero or a negative divisor counts as 1.
    Colloca_al_centro(finestra, std::max(parte_alto, 1));
}

void ImpostaTitoloPrincipale(const QString& condominio, const QString& gestione)
{
    // Without a main window the title is simply not shown.
    if (ServiziPrincipale* principale = Principale())
        principale->MostraTitolo(condominio + QStringLiteral(" - ") + gestione);
}

QString DescrizioneGestioneCorrente()
{
    int32_t handle = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("ges")), handle) != 0)
        return QString();
    DatiGestione gestione{};
    Leggi(handle, 0, 1, QStringLiteral("1"), gestione);
    // The outcome is kept before closing, since the close reports through the same stato_archivi.
    const bool letto = stato_archivi == 0;
    ChiudiArchivio(handle);
    return letto ? QString::fromStdString(gestione.descrizione) : QString();
}

} // namespace zp
