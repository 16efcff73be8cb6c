/*
 * Makes and fills the controls for choosing a unit and a person. Each visible list is paired with
 * a hidden one that holds the keys at the same positions, so the index chosen in the first finds
 * its key in the second. Crea_scelta_unita_persona has to run first; Carica_scelta_unita_persona
 * then fills the lists, once only, because it appends the buildings without clearing. No signal is
 * connected here, so the window itself has to call Scegli_edificio_scelta when the building
 * changes.
 */
#include "units/ComuniUnita.h"

#include "platform/widgets/ListaScelta.h"

#include "units/Successione.h"
#include "units/Unita.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace zp {

QFont Carattere_fisso_unita2()
{
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setStyleHint(QFont::TypeWriter);
    carattere.setFixedPitch(true);
    // QFontInfo describes the font really matched on this system, while the QFont would only
    // repeat the request made above.
    if (!QFontInfo(carattere).fixedPitch()) {
        const int punti = carattere.pointSize();
        carattere = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // A size given in pixels makes pointSize -1; the system font then keeps its own size.
        if (punti > 0)
            carattere.setPointSize(punti);
    }
    return carattere;
}

QPushButton* Pulsante_unita2(const QString& testo, const char* nome, QWidget* genitore)
{
    auto* pulsante = new QPushButton(testo, genitore);
    pulsante->setObjectName(QLatin1String(nome));
    pulsante->setMinimumWidth(Pixel_unita(1335));
    return pulsante;
}

QComboBox* Lista_nascosta_unita2(const char* nome, QWidget* genitore)
{
    auto* lista = new QComboBox(genitore);
    lista->setObjectName(QLatin1String(nome));
    lista->hide();
    return lista;
}

void Riempi_voci_unita2(QComboBox* testi, QComboBox* chiavi, const std::vector<VoceSubentro>& voci)
{
    testi->clear();
    chiavi->clear();
    for (const VoceSubentro& voce : voci) {
        testi->addItem(voce.testo);
        chiavi->addItem(voce.chiave);
    }
    // A combo box that was empty selects its first entry by itself, so the choice is taken away
    // after the filling. The hidden list keeps its own current index, which means nothing: keys
    // are read by the position in the visible list.
    testi->setCurrentIndex(-1);
}

SceltaUnitaPersona Crea_scelta_unita_persona(QWidget* finestra, const QString& nome_unita, bool completamento)
{
    const QFont fisso = Carattere_fisso_unita2();
    SceltaUnitaPersona s;

    s.Label1 = new QLabel(QStringLiteral("Edificio"), finestra);
    s.Label1->setObjectName(QStringLiteral("Label1"));
    s.Combo1 = new QComboBox(finestra);
    s.Combo1->setObjectName(QStringLiteral("Combo1"));
    s.Combo1->setMinimumWidth(Pixel_unita(4000));
    s.Label1->setBuddy(s.Combo1);
    s.Combo100 = Lista_nascosta_unita2("Combo100", finestra);

    // The column titles over the unit list, at the columns of its lines.
    s.Label3 = new QLabel(Intestazione_riga_unita(false), finestra);
    s.Label3->setObjectName(QStringLiteral("Label3"));
    s.Label3->setFont(fisso);
    s.Label3->setIndent(6);
    s.Combo2 = new QComboBox(finestra);
    s.Combo2->setObjectName(nome_unita);
    s.Combo2->setFont(fisso);
    s.Combo2->setMinimumWidth(s.Label3->sizeHint().width() + Pixel_unita(1200));
    s.Combo200 = Lista_nascosta_unita2("Combo200", finestra);

    s.Label4 = new QLabel(QStringLiteral("Nominativo"), finestra);
    s.Label4->setObjectName(QStringLiteral("Label4"));
    s.Combo3 = new QComboBox(finestra);
    s.Combo3->setObjectName(QStringLiteral("Combo3"));
    s.Combo3->setMaxVisibleItems(16);
    s.Label4->setBuddy(s.Combo3);
    s.Combo300 = Lista_nascosta_unita2("Combo300", finestra);

    if (completamento)
        for (QComboBox* lista : {s.Combo1, s.Combo2, s.Combo3})
            ListaCompletamento(lista);

    s.campi = new QGridLayout;
    s.campi->addWidget(s.Label1, 0, 0);
    s.campi->addWidget(s.Combo1, 0, 1);
    s.campi->addWidget(s.Label3, 1, 1);
    s.campi->addWidget(s.Combo2, 2, 1);
    s.campi->addWidget(s.Label4, 3, 0);
    s.campi->addWidget(s.Combo3, 3, 1);
    s.campi->setColumnStretch(1, 1);
    return s;
}

void Carica_scelta_unita_persona(SceltaUnitaPersona& s)
{
    const bool con_edifici = Condominio_con_edifici();
    if (!con_edifici) {
        s.Label1->hide();
        s.Combo1->hide();
    } else {
        // Position and code differ by one: the building at position 0 gets Codice_edificio(1), and
        // its unit count goes to unita_edifici[0].
        int b = 0;
        for (const EdificioCondominio& e : Edifici_condominio()) {
            s.Combo1->addItem(e.nome);
            s.Combo100->addItem(Codice_edificio(++b));
            s.unita_edifici.push_back(e.unita);
        }
        s.Combo1->setCurrentIndex(-1);
    }

    Riempi_voci_unita2(s.Combo3, s.Combo300, Persone_subentro());

    // Without buildings the units are those of building 1, and unita_edifici stays empty, so
    // Scegli_edificio_scelta refuses every position.
    if (!con_edifici)
        Elenca_unita_scelta(s, Codice_edificio(1), Unita_edificio(1));
    else
        Scegli_edificio_scelta(s, 0);
}

void Elenca_unita_scelta(SceltaUnitaPersona& s, const QString& codice_edificio, int unita)
{
    // A unit number without a record has no line: the list holds only units
    // that can be chosen.
    Riempi_voci_unita2(s.Combo2, s.Combo200, Unita_subentro(codice_edificio, unita));
}

bool Scegli_edificio_scelta(SceltaUnitaPersona& s, int posizione)
{
    // Catches the -1 of a list with nothing chosen and keeps the index into unita_edifici within
    // its bounds.
    if (posizione < 0 || posizione >= static_cast<int>(s.unita_edifici.size()))
        return false;
    s.Combo1->setCurrentIndex(posizione);
    Elenca_unita_scelta(s, s.Combo100->itemText(posizione), s.unita_edifici[static_cast<std::size_t>(posizione)]);
    return true;
}

} // namespace zp
