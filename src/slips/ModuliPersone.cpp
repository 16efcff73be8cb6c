#include "slips/ModuliPersone.h"

#include "output/ANTEP.h"
#include "slips/StampaBollettini.h"
#include "storage/Archivi.h"
#include "storage/Bollettini.h"
#include "storage/ErroreArchivi.h"
#include "storage/Messaggio.h"
#include "storage/Numeri.h"
#include "storage/records/DatiNominativo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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
    if (moduli->isEditable())
        moduli->setEditText(QString());
    copie->clear();
    for (int i = 1; i <= 9; ++i)
        copie->addItem(QString::number(i));
    copie->setCurrentIndex(0);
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
    if (!(valore > 0) || valore > 9999)
        return 0;
    return static_cast<int>(std::nearbyint(valore));
}

bool Leggi_persona_modulo(const QString& codice)
{
    DatiNominativo persona;
    if (codice.isEmpty() || Leggi(arch_pp, 0, 1, codice, persona) != 0) {
        if (stato_archivi == 0)
            stato_archivi = 1;
        Errore_archivi(5, 7, 7801);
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
    if (Scelta_file_pdf())
        return Scelta_file_pdf()();
    QFileDialog dialogo(QApplication::activeWindow(), QStringLiteral("Salva"), QString(),
                        QStringLiteral("*.pdf (*.pdf)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().first();
}

void ImpostaSceltaFilePdf(SceltaFilePdf scelta)
{
    Scelta_file_pdf() = std::move(scelta);
}

ClessidraModuli::ClessidraModuli()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ClessidraModuli::~ClessidraModuli()
{
    QApplication::restoreOverrideCursor();
}

} // namespace zp
