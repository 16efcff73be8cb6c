/*
 * Provides the shared parts of the withholding windows: an amount field, paired supplier lists, a
 * date check and a read-only grid. The amount field keeps a number beside its text and, when left,
 * takes the text over before it emits uscito, so listeners read the new value. The supplier lists
 * and the grid work by position: a name's index finds its code, a column's index its heading,
 * width and alignment.
 */
#include "withholding/FinestraRitenute.h"

#include "platform/widgets/UscitaCampo.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Oggi.h"
#include "storage/QRB1.h"
#include "suppliers/Fornitori.h"

#include <QFocusEvent>
#include <QComboBox>
#include <QHeaderView>

#include <algorithm>

namespace zp {

CampoImportoRitenuta::CampoImportoRitenuta(const char* nome, int interi, int decimali, QWidget* parent)
    : CampoNumero(QString::fromLatin1(nome), interi, decimali, true, parent)
{
    impostaValore(0);
}

// The text is rewritten from valore_, so anything typed but not yet taken over by Acquisisci is
// lost.
void CampoImportoRitenuta::impostaCifre(int interi, int decimali)
{
    ImpostaCifre(interi, decimali);
    impostaValore(valore_);
}

void CampoImportoRitenuta::impostaValore(double valore)
{
    valore_ = valore;
    // With two decimals the pattern is "0.00", with none "0". The text may be rounded, while
    // valore_ keeps the number as given.
    setText(Format(valore, Decimali() > 0 ? QStringLiteral("0.") + QString(Decimali(), u'0') : QStringLiteral("0"))
                .remove(u'.'));
}

void CampoImportoRitenuta::Acquisisci()
{
    impostaValore(Valore().toDouble());
}

void CampoImportoRitenuta::focusOutEvent(QFocusEvent* evento)
{
    CampoNumero::focusOutEvent(evento);
    // A text refused stays as typed, with the focus back in the field.
    if (!Uscita_dal_modulo(evento, this) || !Lettura().valore) return;
    Acquisisci();
    emit uscito();
}

// One loop fills both lists, so index 3 is the same supplier in each; CodiceFornitoreScelto
// depends on this, and sorting only one of them would return another supplier's code.
void RiempiFornitoriRitenute(QComboBox* nomi, QComboBox* codici)
{
    nomi->clear();
    codici->clear();
    for (const VoceFornitore& f : ElencoFornitori()) {
        nomi->addItem(f.nominativo);
        codici->addItem(f.codice);
    }
    nomi->setCurrentIndex(-1);
    if (nomi->isEditable()) nomi->setEditText(QString());
}

QString CodiceFornitoreScelto(const QComboBox* nomi, const QComboBox* codici)
{
    const int i = IndiceScelto(nomi);
    if (i < 0 || i >= codici->count()) return QString();
    return codici->itemText(i);
}

// A date not entered becomes today's and then goes through the same check. On false the focus is
// back in the field and the caller must not use the date.
bool DataUscendo(CampoData* campo)
{
    if (DataNonInserita(campo->Testo())) campo->ImpostaTesto(data_oggi);
    QString testo = campo->Testo();
    if (Controllo_data(testo)) return true;
    campo->setFocus();
    return false;
}

QString AnnoCorrenteRitenute()
{
    // A ten-character date ends with its four-digit year; at any other length the year comes from
    // Oggi().
    return data_oggi.size() == 10 ? data_oggi.right(4) : QString::number(Oggi().year());
}

// --- The grid ------------------------------------------------------------------------------

GrigliaRitenute::GrigliaRitenute(std::vector<ColonnaRitenute> colonne, QWidget* parent)
    : QTableWidget(parent), colonne_(std::move(colonne))
{
    setObjectName(QStringLiteral("Grid1"));
    setFont(CarattereFisso());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    setColumnCount(static_cast<int>(colonne_.size()));
    for (int c = 0; c < columnCount(); ++c) {
        const ColonnaRitenute& col = colonne_[static_cast<std::size_t>(c)];
        auto* voce = new QTableWidgetItem(QString::fromUtf8(col.titolo));
        voce->setTextAlignment((col.destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        setHorizontalHeaderItem(c, voce);
        setColumnWidth(c, col.twips / 15); // 15 twips to the pixel of a 96-dpi screen
    }
}

void GrigliaRitenute::Mostra(const std::vector<QStringList>& righe)
{
    // Going down to no rows deletes the old cells; otherwise a row with fewer texts than columns
    // would still show some from the previous list.
    setRowCount(0);
    setRowCount(static_cast<int>(righe.size()));
    for (int r = 0; r < rowCount(); ++r) {
        const QStringList& riga = righe[static_cast<std::size_t>(r)];
        for (int c = 0; c < columnCount() && c < riga.size(); ++c) {
            auto* voce = new QTableWidgetItem(riga[c]);
            voce->setTextAlignment((colonne_[static_cast<std::size_t>(c)].destra ? Qt::AlignRight : Qt::AlignLeft)
                                   | Qt::AlignVCenter);
            setItem(r, c, voce);
        }
    }
    // Each column starts again from its set width and grows only for wider contents: 1500 twips
    // give 100 pixels, a hint of 130 makes it 130, a hint of 80 leaves 100.
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, std::max(colonne_[static_cast<std::size_t>(c)].twips / 15, sizeHintForColumn(c)));
    if (rowCount() > 0) setCurrentCell(0, 0);
    setFocus();
}

// The headings come first, so grid row r is at index r + 1. Cells never filled give empty texts,
// which keeps every row as long as the headings.
std::vector<QStringList> GrigliaRitenute::Righe() const
{
    std::vector<QStringList> righe;
    QStringList intestazioni;
    for (const ColonnaRitenute& c : colonne_)
        intestazioni << QString::fromUtf8(c.titolo);
    righe.push_back(intestazioni);
    for (int r = 0; r < rowCount(); ++r) {
        QStringList riga;
        for (int c = 0; c < columnCount(); ++c)
            riga << Testo(r, c);
        righe.push_back(riga);
    }
    return righe;
}

QString GrigliaRitenute::Testo(int riga, int colonna) const
{
    const QTableWidgetItem* voce = item(riga, colonna);
    return voce ? voce->text() : QString();
}

} // namespace zp
