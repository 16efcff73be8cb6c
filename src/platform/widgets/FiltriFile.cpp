#include "platform/widgets/FiltriFile.h"

#include <QFileDialog>

namespace zp {

QStringList Filtri_file(const QString& filtro)
{
    QStringList filtri;
    const QStringList parti = filtro.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2)
        filtri << parti[i] + QStringLiteral(" (") + QString(parti[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                      + QLatin1Char(')');
    return filtri;
}

void Imposta_filtri_file(QFileDialog& dialogo, const QString& filtro, int indice)
{
    // The dialog shows a filter's description without the pattern in
    // brackets that ends it: the description as written, its own brackets
    // included ("ZeplanoWrite (*.zwd)", "(Excel.exe)").
    dialogo.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filtri = Filtri_file(filtro);
    dialogo.setNameFilters(filtri);
    if (indice >= 1 && indice <= filtri.size())
        dialogo.selectNameFilter(filtri[indice - 1]);
}

QString Scegli_file_da_aprire(QWidget* genitore, const QString& titolo, const QString& cartella,
                              const QString& filtro)
{
    QFileDialog dialogo(genitore, titolo, cartella);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    Imposta_filtri_file(dialogo, filtro);
    if (dialogo.exec() != QDialog::Accepted)
        return QString();
    const QStringList scelti = dialogo.selectedFiles();
    return scelti.isEmpty() ? QString() : scelti.first();
}

} // namespace zp
