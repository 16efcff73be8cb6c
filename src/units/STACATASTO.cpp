#include "units/STACATASTO.h"
#include "units/Catasto.h"

#include "output/ANTEP.h"
#include "platform/widgets/RegoleTastiera.h"
#include "storage/Archivi.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"
#include "storage/Formato.h"
#include "storage/QRB1.h"
#include "units/Unita.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace zp {

namespace {

constexpr int kStacatastoComproprietari = 50;
constexpr int kStacatastoColonnaUnita = 38; // description, staircase, floor and interior
constexpr int kStacatastoColonnaCatasto = 11;
// Foglio and particella print at most 10 characters (one blank always
// follows them), subalterno at most 11.
constexpr int kStacatastoCaratteriFoglio = 10;
constexpr int kStacatastoCaratteriParticella = 10;
constexpr int kStacatastoColonnaNome = 31;

// A text in a column of the registry: padded with blanks to the width; a
// longer one is kept whole and followed by one blank, so that the next
// column never touches it.
QString Colonna_stacatasto(const QString& testo, int larghezza)
{
    if (testo.size() < larghezza)
        return testo.leftJustified(larghezza, QLatin1Char(' '));
    return testo + QLatin1Char(' ');
}

// A cadastral value in its column of 11: its first `caratteri` characters,
// padded with blanks, so that the columns of the unit line keep their
// places under the heading whatever was typed.
QString Colonna_catasto(const QString& valore, int caratteri)
{
    return ColonnaTesto(valore.left(caratteri), kStacatastoColonnaCatasto);
}

// A person of the registry: name and fiscal code, both empty for nobody.
struct PersonaStacatasto {
    QString nome;
    QString codice_fiscale;
};

// Reads a person from arch_pp. An empty code is nobody; a code that finds
// nobody gives the message when `avvisa`, and nothing.
std::optional<PersonaStacatasto> Persona_stacatasto(const std::string& codice, bool avvisa)
{
    if (codice.empty())
        return std::nullopt;
    DatiNominativo persona;
    if (Leggi(arch_pp, 0, 1, QString::fromStdString(codice), persona) != 0) {
        if (avvisa)
            Segnala_nominativi_non_registrati(1);
        return std::nullopt;
    }
    return PersonaStacatasto{QString::fromStdString(persona.nominativo),
                             QString::fromStdString(persona.codice_fiscale)};
}

QString Separatore_stacatasto()
{
    return QString(72, QLatin1Char('-'));
}

} // namespace

QStringList Intestazione_registro_anagrafe()
{
    return {QStringLiteral("Unità           Scala Piano Interno   Foglio     Particella Subalterno"),
            QStringLiteral("Proprietari                    Codice fiscale"), Separatore_stacatasto()};
}

QString Riga_unita_registro(const DatiUnita& unita)
{
    const DatiCatastali catasto = Leggi_dati_catastali(unita.dati_catastali);
    return Colonna_stacatasto(Riga_unita(unita), kStacatastoColonnaUnita)
        + Colonna_catasto(catasto.foglio, kStacatastoCaratteriFoglio)
        + Colonna_catasto(catasto.particella, kStacatastoCaratteriParticella)
        + Colonna_catasto(catasto.subalterno, kStacatastoColonnaCatasto);
}

QString Riga_persona_registro(const QString& nome, const QString& codice_fiscale)
{
    return Colonna_stacatasto(nome, kStacatastoColonnaNome) + codice_fiscale;
}

QStringList Blocco_unita_registro(const DatiUnita& unita)
{
    QStringList righe{Riga_unita_registro(unita)};

    // The owner, read as the registration of the cadastral data reads it:
    // the former owner first, then the new one once a change of owner is
    // registered; each no longer registered is reported.
    const ProprietarioUnita titolare = Proprietario_unita(unita);
    Segnala_nominativi_non_registrati(titolare.non_registrati);
    righe << Riga_persona_registro(titolare.nome, titolare.codice_fiscale);

    for (int c = 1; c <= kStacatastoComproprietari; ++c)
        if (const auto comproprietario =
                Persona_stacatasto(unita.codici_comproprietari[static_cast<std::size_t>(c)], false))
            righe << Riga_persona_registro(comproprietario->nome, comproprietario->codice_fiscale);

    // The tenant: the new tenant once a change of tenant is registered.
    const std::string& inquilino =
        unita.subentro_inquilino == 1 ? unita.codice_nuovo_inquilino : unita.codice_inquilino;
    if (const auto persona = Persona_stacatasto(inquilino, true); persona && !persona->nome.isEmpty())
        righe << QStringLiteral("Inquilino") << Riga_persona_registro(persona->nome, persona->codice_fiscale);

    righe << Separatore_stacatasto();
    return righe;
}

void Stampa_registro_anagrafe(bool anteprima)
{
    Apri_edi();
    if (stato_archivi != 0)
        return;
    Apri_pp();
    if (stato_archivi != 0) {
        Chiudi_edi();
        return;
    }
    {
        StampaReport stampa(anteprima, QString(30, QLatin1Char(' ')) + QStringLiteral("REGISTRO ANAGRAFE CONDOMINIALE"),
                            Intestazione_registro_anagrafe());
        DatiUnita unita;
        Inizio(arch_edi, 2);
        // The page is tested after every unit's block, the last one too: a
        // last block that fills the page is followed by a page with the
        // heading alone.
        while (LeggiSuccessivo(arch_edi, 2, unita) == 0)
            stampa.Blocco(Blocco_unita_registro(unita));
        Chiudi_pp();
        Chiudi_edi();
        stampa.Fine();
    }
}

// ---- The window ---------------------------------------------------------------------

STACATASTO::STACATASTO(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("STACATASTO"));
    setWindowTitle(QStringLiteral("Stampa registro anagrafe condominiale"));

    Check10 = new QCheckBox(QStringLiteral("Anteprima di stampa"), this);
    Check10->setObjectName(QStringLiteral("Check10"));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Annulla"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* pulsante : {Command1, Command2}) {
        pulsante->setMinimumWidth(Pixel_unita(1335));
        // A button with the focus takes Enter itself.
        pulsante->setAutoDefault(true);
    }
    // "OK" is the default button (Enter), "&Annulla" the cancel one (Esc).
    SegnaPredefinito(Command1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command1);
    pulsanti->addWidget(Command2);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(Check10);
    disposizione->addSpacing(Pixel_unita(240));
    disposizione->addLayout(pulsanti);
    setMinimumWidth(Pixel_unita(4500));

    connect(Command1, &QPushButton::clicked, this, &STACATASTO::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    Prepara_finestra_unita(this);
}

void STACATASTO::Command1_Click()
{
    Stampa_registro_anagrafe(Check10->isChecked());
}

} // namespace zp
