/*
 * Small helpers shared by the windows that print forms for persons: they fill and lay out the
 * choice controls, read the choices back, load the person and write the PDF. The one state kept
 * here is the replaceable file chooser. Leggi_persona_modulo works on the shared rec_pp and needs
 * arch_pp open; Scrivi_pdf_modulo saves the document the preview window holds at that moment, so
 * the form must be drawn first.
 */
#include "slips/ModuliPersone.h"

#include "output/ANTEP.h"
#include "platform/widgets/CampoData.h"
#include "slips/StampaBollettini.h"
#include "slips/StampaModuliPersone.h"
#include "storage/Archivi.h"
#include "storage/Bollettini.h"
#include "storage/Date.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/Numeri.h"
#include "storage/QRB1.h"
#include "storage/records/DatiNominativo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <cmath>

namespace zp {

namespace {

SceltaFilePdf& Scelta_file_pdf()
{
    static SceltaFilePdf scelta;
    return scelta;
}

} // namespace

void Riempi_moduli_e_copie(QComboBox* moduli, QComboBox* copie)
{
    moduli->clear();
    moduli->addItems(VociModuliStampa());
    moduli->setCurrentIndex(-1);
    // An editable list keeps its typed text apart from the index, so the text is emptied as well.
    if (moduli->isEditable())
        moduli->setEditText(QString());
    Riempi_copie(copie);
}

void Riempi_copie(QComboBox* copie)
{
    copie->clear();
    for (int i = 1; i <= 9; ++i)
        copie->addItem(QString::number(i));
    copie->setCurrentIndex(0);
}

void Data_emissione_lasciata(CampoData* data, bool oggi_se_vuota)
{
    QString testo = data->Testo();
    // Done before the check, so that today's date passes through it like a typed one and a blank
    // is not reported.
    if (oggi_se_vuota && DataNonInserita(testo)) {
        testo = data_oggi;
        data->ImpostaTesto(testo);
    }
    if (!Controllo_data(testo))
        data->setFocus();
}

SceltaModuliPersone Scelta_modulo_copie_data(const QComboBox* moduli, const QComboBox* copie, const CampoData* data,
                                             bool email)
{
    SceltaModuliPersone s;
    s.modulo = moduli->currentText();
    s.copie = copie->currentText();
    s.data_emissione = data->Testo();
    s.email = email;
    return s;
}

// The two lists run in parallel, so the position tells apart two persons with the same name. A
// typed text can leave the old index in place, hence the comparison with the item: without it the
// code of the earlier person would be returned.
QString Codice_nominativo_scelto(const QComboBox* nomi, const QComboBox* codici)
{
    const int i = nomi->currentIndex();
    if (i < 0 || nomi->currentText().isEmpty() || nomi->itemText(i) != nomi->currentText())
        return QString();
    return codici->itemText(i);
}

ControlliModulo Griglia_modulo_copie_data(QWidget* padre, QGridLayout* griglia,
                                          const std::array<const char*, 6>& nomi)
{
    const QString testi[] = {QStringLiteral("Modulo di stampa"), QStringLiteral("Copie"),
                             QStringLiteral("Data emissione")};
    QLabel* etichette[3];
    for (int i = 0; i < 3; ++i) {
        etichette[i] = new QLabel(testi[i], padre);
        // nomi alternates caption and control: the captions take positions 0, 2 and 4, the
        // controls 1, 3 and 5.
        etichette[i]->setObjectName(QLatin1String(nomi[static_cast<size_t>(2 * i)]));
        griglia->addWidget(etichette[i], 0, i);
    }
    auto* moduli = new QComboBox(padre);
    moduli->setObjectName(QLatin1String(nomi[1]));
    moduli->setMinimumWidth(260);
    auto* copie = new QComboBox(padre);
    copie->setObjectName(QLatin1String(nomi[3]));
    auto* data = new CampoData(QLatin1String(nomi[5]), padre);
    griglia->addWidget(moduli, 1, 0);
    griglia->addWidget(copie, 1, 1);
    griglia->addWidget(data, 1, 2);
    return {etichette[0], moduli, etichette[1], copie, etichette[2], data};
}

void Righe_modulo_copie_data(QWidget* padre, QGridLayout* griglia, int riga, QComboBox* moduli, QComboBox* copie,
                             CampoData* data)
{
    griglia->addWidget(new QLabel(QStringLiteral("Modulo di stampa"), padre), riga, 0);
    griglia->addWidget(moduli, riga, 1, 1, 3);
    griglia->addWidget(new QLabel(QStringLiteral("Copie"), padre), riga + 1, 0);
    griglia->addWidget(copie, riga + 1, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Data emissione"), padre), riga + 1, 2);
    griglia->addWidget(data, riga + 1, 3);
}

bool Voce_modulo_visuale(const QString& voce)
{
    return voce.startsWith(QLatin1Char('_'));
}

int Copie_modulo(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return 0;
    const double valore = Val(t);
    // Written as a negation so that a not-a-number value is refused too, along with zero and
    // negatives.
    if (!(valore > 0) || valore > 9999)
        return 0;
    // Halves go to the even number in the default rounding mode: 2.5 gives 2, 3.5 gives 4 and 0.5
    // gives 0.
    return static_cast<int>(std::nearbyint(valore));
}

bool Leggi_persona_modulo(const QString& codice)
{
    DatiNominativo persona;
    if (codice.isEmpty() || Leggi(arch_pp, 0, 1, codice, persona) != 0) {
        // An empty code skips the read and may leave the state at 0; it is set to 1 so that the
        // report has an error to show.
        if (stato_archivi == 0)
            stato_archivi = 1;
        Errore_archivi(5, kArchivioNominativi, 7801);
        rec_pp = DatiNominativo{};
        return false;
    }
    rec_pp = persona;
    return true;
}

bool Scrivi_pdf_modulo(const QString& file, const QString& nominativo, bool email)
{
    ANTEP& antep = ANTEP::Finestra();
    QString errore;
    if (antep.VSPDF()->ConvertiDocumento(antep.Documento(), file, &errore))
        return true;
    Beep();
    Messaggio(QStringLiteral("Impossibile creare il file ") + QDir::toNativeSeparators(file)
                  + (nominativo.isEmpty() ? QString() : QStringLiteral(" per ") + nominativo)
                  + QStringLiteral(": ") + errore
                  + (email ? QStringLiteral("\rL'email non è stata preparata.") : QString()),
              48, QString());
    return false;
}

QString Scegli_file_pdf()
{
    // An empty function, the initial state, means the real dialog; setting an empty one brings the
    // dialog back.
    if (Scelta_file_pdf())
        return Scelta_file_pdf()();
    return DialogoFilePdf(QApplication::activeWindow());
}

void ImpostaSceltaFilePdf(SceltaFilePdf scelta)
{
    Scelta_file_pdf() = std::move(scelta);
}

} // namespace zp
