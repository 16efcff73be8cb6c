/*
 * Brings each unit's budget totals up to date, then lays the units out in a sheet, one row each,
 * with the columns the user ticked. The click handler fixes the order: Ricalcola_ripartizione
 * stores the new totals, the period record is read, and only then does CompilaRipartizioneUnita
 * read the stored units back. Instalments are not stored; RataMostrata derives them from the
 * totals and the period record during the fill. One column order, 0 to 10, ties together the check
 * boxes, the headings and the cells of a row.
 */
#include "budget/STAPREV2.h"

#include "budget/GENPREV.h"
#include "budget/GeneraRate.h"
#include "budget/Preventivo.h"
#include "budget/Ripartizione.h"
#include "output/FoglioServizio.h"
#include "platform/FoglioModello.h"
#include "storage/Archivi.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/GruppoScritture.h"
#include "storage/Messaggio.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <map>

namespace zp {

namespace stapprev2_detail {

// The position here is the position in `colonne` and in kTitoli; entry 0 belongs to Check[1].
// Reordering one list alone would put amounts under the wrong heading.
const char* const kCaselle[11] = {"Descrizione unità", "Scala", "Piano", "Interno", "Proprietario", "Inquilino",
                                  "Importo proprietario", "Importo inquilino", "Numero rate",
                                  "Importo rata proprietario", "Importo rata inquilino"};
const char* const kTitoli[11] = {"Descrizione", "Scala", "Piano", "Interno", "Proprietario", "Inquilino",
                                 "Importo propr.", "Importo inquil.", "Numero rate", "Importo rata prop.",
                                 "Importo rata inquil."};

void Grassetto(FoglioModello& f, int r1, int c1, int r2, int c2)
{
    f.Seleziona(r1, c1, r2, c2);
    f.ImpostaCarattere(QStringLiteral("ARIAL"), 10, true, false, false, false, 0);
}

// Writes the headings of the ticked columns in `riga`; returns the count.
int Intestazioni(FoglioModello& f, int riga, const std::array<bool, 11>& colonne)
{
    int c = 0;
    // The column advances only for a ticked entry, so the headings are packed to the left: with 0,
    // 4 and 6 ticked they land in columns 1, 2 and 3.
    for (int i = 0; i < 11; ++i)
        if (colonne[static_cast<size_t>(i)]) f.ImpostaTesto(riga, ++c, QString::fromUtf8(kTitoli[i]));
    return c;
}

} // namespace stapprev2_detail

// Divides first and rounds afterwards: 1200 over 4 instalments is 300 before ArrotondaRata is
// applied. The last argument of ArrotondaRata carries the stored rounding choice.
Currency RataMostrata(double totale, const DatiGestione& gestione)
{
    // Has to come before the division, which a plan with 0 instalments would make by zero.
    if (gestione.rate_manuali == 1 || gestione.numero_rate == 0) return Currency();
    const Currency rata(totale / gestione.numero_rate);
    if (gestione.arrotondamento == 1.0) return ArrotondaRata(rata, gestione_euro == 1, true);
    if (gestione.arrotondamento == 0.0) return ArrotondaRata(rata, gestione_euro == 1, false);
    return rata;
}

bool Ricalcola_ripartizione()
{
    ArchiviRipartizione archivi;
    archivi.Carica();
    CalcolaTotaliPreventivo(archivi);
    Apri_edi();
    bool ok;
    {
        // The group lives in its own block so that it is destroyed before Chiudi_edi closes the
        // units.
        GruppoScritture gruppo;
        // The && keeps a failed write from being confirmed: Conferma runs only when
        // ScriviCampiUnita has succeeded, and the result is true only if both did.
        ok = ScriviCampiUnita(archivi, {&DatiUnita::preventivo_proprietario, &DatiUnita::preventivo_inquilino}, 8901) &&
             gruppo.Conferma() == 0;
    }
    Chiudi_edi();
    return ok;
}

int CompilaRipartizioneUnita(FoglioModello& f, const std::array<bool, 11>& colonne, const DatiGestione& gestione)
{
    using namespace stapprev2_detail;
    // All persons are read once into memory, by key, so that the two lookups for each unit need no
    // further file access.
    std::map<QString, DatiNominativo> persone;
    {
        int32_t h = 0;
        if (ApriArchivio(NomeArchivio(QStringLiteral("pp")), h) == 0) {
            DatiNominativo p;
            QString k;
            Inizio(h, 0);
            while (LeggiSuccessivo(h, 0, p, &k) == 0)
                persone[k] = p;
            ChiudiArchivio(h);
        }
    }
    // A code not found gives a warning and an empty name, and the fill goes on. The warning comes
    // at each lookup, so a missing person who owns three units is reported three times.
    auto nome = [&](const std::string& codice) {
        auto it = persone.find(QString::fromStdString(codice));
        if (it == persone.end()) {
            Beep();
            Messaggio(QStringLiteral("Un nominativo non risulta più registrato"), 48, QStringLiteral("Errore"));
            return QString();
        }
        return QString::fromStdString(it->second.nominativo);
    };

    f.ImpostaTesto(1, 1, QString::fromStdString(rec_condo.descrizione) + QStringLiteral("   Bilancio preventivo dal ") +
                             Data_con_barre(Data_ggmmaaaa(QString::fromStdString(gestione.data_inizio))) +
                             QStringLiteral(" al ") +
                             Data_con_barre(Data_ggmmaaaa(QString::fromStdString(gestione.data_fine))));
    const bool super = rec_condo.supercondominio == 1;
    int riga = 3;
    QString edificio;
    // With several buildings the first name takes row 3 and the headings row 4, so units start at
    // row 5; otherwise the headings are on row 3 and units start at row 4. Setting `edificio` to
    // "01" keeps the loop from writing this first heading again.
    if (super) {
        f.ImpostaTesto(3, 1, QString::fromStdString(rec_condo.nomi_edifici[1]));
        Grassetto(f, 3, 1, 3, 1);
        edificio = QStringLiteral("01");
        riga = 4;
    }
    int numero_colonne = Intestazioni(f, riga, colonne);
    // With no box ticked the count is 0 and there is no heading range to format.
    if (numero_colonne > 0) Grassetto(f, riga, 1, riga, numero_colonne);

    int32_t h = 0;
    if (ApriArchivio(NomeArchivio(QStringLiteral("edi")), h) == 0) {
        DatiUnita u;
        Inizio(h, 0);
        while (LeggiSuccessivo(h, 0, u) == 0) {
            const QString codice_edificio = QString::fromStdString(u.codice_edificio);
            // A new block opens whenever the code differs from the previous unit's, so the units
            // of one building must follow one another, or its headings would be repeated.
            if (super && codice_edificio != edificio) {
                edificio = codice_edificio;
                // Leaves one empty row: after a unit on row 7 the name goes on row 9, the headings
                // on row 10 and the next unit on row 11.
                riga += 2;
                const int b = edificio.toInt();
                const int riga_nome = riga;
                // The range test guards the array index. A code that is not a number converts to 0
                // and so takes entry 0.
                if (b >= 0 && b < 100) f.ImpostaTesto(riga, 1, QString::fromStdString(rec_condo.nomi_edifici[static_cast<size_t>(b)]));
                ++riga;
                const int c = Intestazioni(f, riga, colonne);
                // The name stands in column 1 even when no column is ticked, hence a width of at
                // least 1.
                Grassetto(f, riga_nome, 1, riga, std::max(c, 1));
            }
            const Currency rata_p = RataMostrata(u.preventivo_proprietario, gestione);
            const Currency rata_i = RataMostrata(u.preventivo_inquilino, gestione);
            ++riga;
            // Both persons are looked up whether or not their columns are shown.
            const QString proprietario = nome(u.codice_proprietario);
            // An empty code means there is no tenant; skipping the lookup avoids a false warning.
            const QString inquilino = u.codice_inquilino.empty() ? QString() : nome(u.codice_inquilino);
            int c = 0;
            // `testo` and `numero` share the counter `c`, so the calls below must stay in
            // ascending index order to match the headings. With only 0 and 6 ticked, the
            // description goes to column 1 and the owner's amount to column 2.
            auto testo = [&](int i, const QString& t) {
                if (colonne[static_cast<size_t>(i)]) f.ImpostaTesto(riga, ++c, t);
            };
            auto numero = [&](int i, double v) {
                if (colonne[static_cast<size_t>(i)]) f.ImpostaNumero(riga, ++c, v);
            };
            testo(0, QString::fromStdString(u.descrizione));
            testo(1, QString::fromStdString(u.scala));
            testo(2, QString::fromStdString(u.piano));
            testo(3, QString::fromStdString(u.interno));
            testo(4, proprietario);
            testo(5, inquilino);
            numero(6, u.preventivo_proprietario);
            numero(7, u.preventivo_inquilino);
            numero(8, gestione.numero_rate);
            numero(9, rata_p.toDouble());
            numero(10, rata_i.toDouble());
        }
        ChiudiArchivio(h);
    }
    stato_archivi = 0;
    Grassetto(f, 1, 1, 1, 1);
    if (numero_colonne > 0) {
        f.Seleziona(1, 1, riga + 1, numero_colonne);
        f.ImpostaFormatoNumero(Formato_importi_foglio());
        // Widths are measured from row 2, so the long title in row 1 does not stretch the first
        // column.
        f.LarghezzaAutomatica(2, 1, riga, numero_colonne, true);
    }
    return riga;
}

STAPREV2::STAPREV2() : FinestraBilancio("STAPREV2", QStringLiteral("Stampa ripartizione bilancio preventivo"))
{
    using namespace stapprev2_detail;
    auto* l = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("I dati vengono caricati nel foglio elettronico"), this);
    label->setObjectName(QStringLiteral("Label1"));
    l->addWidget(label);
    auto* pannello = new QWidget(this);
    pannello->setObjectName(QStringLiteral("Picture1"));
    auto* g = new QGridLayout(pannello);
    for (int i = 1; i <= 11; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(kCaselle[i - 1]), pannello);
        c->setObjectName(QStringLiteral("Check%1").arg(i));
        c->setChecked(true);
        Check[static_cast<size_t>(i)] = c;
        // Boxes 1 to 6 fill the left column and 7 to 11 the right one, where box 7 starts again at
        // row 0.
        if (i <= 6) g->addWidget(c, i - 1, 0);
        else g->addWidget(c, i - 7, 1);
    }
    l->addWidget(pannello);
    command1 = Pulsante("command1", QStringLiteral("OK"));
    Command2 = PulsanteChiudi("Command2");
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(command1);
    p->addWidget(Command2);
    l->addLayout(p);
    connect(command1, &QPushButton::clicked, this, &STAPREV2::command1_Click);

    DatiGestione g2;
    Apri_ges();
    Leggi(arch_ges, 0, 1, QStringLiteral("1"), g2);
    Errore_archivi(5, kArchivioGestione, 86);
    Chiudi_ges();
    if (g2.rate_manuali == 1) {
        // With a manual plan there is no single instalment to show. The boxes are unticked as well
        // as hidden because the click handler looks only at isChecked.
        for (int i : {10, 11}) {
            Check[static_cast<size_t>(i)]->setChecked(false);
            Check[static_cast<size_t>(i)]->hide();
        }
    }
}

void STAPREV2::command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Ricalcola_ripartizione();
    DatiGestione g;
    Apri_ges();
    // Read again at each click, so the instalments follow the period record as it is now and not
    // as it was when the window opened.
    Leggi(arch_ges, 0, 1, QStringLiteral("1"), g);
    Errore_archivi(5, kArchivioGestione, 86);
    Chiudi_ges();
    std::array<bool, 11> colonne{};
    for (int i = 1; i <= 11; ++i)
        colonne[static_cast<size_t>(i - 1)] = Check[static_cast<size_t>(i)]->isChecked();
    FoglioModello& f = Inizia_foglio();
    CompilaRipartizioneUnita(f, colonne, g);
    Concludi_foglio();
    QApplication::restoreOverrideCursor();
}

} // namespace zp
