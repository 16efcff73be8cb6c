#include "platform/widgets/FiltriFile.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace zp {

namespace {

// The folders and the files this user may run, of the dialog's model.
class SoloProgrammi : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int riga, const QModelIndex& genitore) const override
    {
        const auto* file = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (file == nullptr)
            return true;
        const QFileInfo voce = file->fileInfo(file->index(riga, 0, genitore));
        return voce.isDir() || voce.isExecutable();
    }
};

// Runs the dialog: the file chosen, empty when it is cancelled.
QString File_scelto(QFileDialog& dialogo)
{
    if (dialogo.exec() != QDialog::Accepted)
        return QString();
    const QStringList scelti = dialogo.selectedFiles();
    return scelti.isEmpty() ? QString() : scelti.first();
}

} // namespace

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
    return File_scelto(dialogo);
}

QString Scegli_programma(QWidget* genitore, const QString& titolo, const QString& cartella)
{
    QFileDialog dialogo(genitore, titolo, cartella);
    // The system's own dialog would list every file: the program's lists
    // only what can be run.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    Imposta_filtri_file(dialogo, QStringLiteral("Programmi|*"));
    dialogo.setProxyModel(new SoloProgrammi(&dialogo));
    return File_scelto(dialogo);
}

} // namespace zp
