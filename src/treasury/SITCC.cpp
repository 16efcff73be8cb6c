/*
 * Shows one balance line per record with a total, and prints those same lines. The lines are built
 * once in the constructor from the entries that the derived class reads; printing collects them
 * again from the list, so paper and window cannot differ.
 */
#include "treasury/SITCC.h"

#include "treasury/StampaTesoreria.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace zp {

FinestraSituazione::FinestraSituazione(const char* nome, const QString& titolo, const QString& intestazione,
                                       const std::vector<VoceSituazione>& voci)
    : FinestraTesoreria(nome, titolo)
{
    const QFont fisso = CarattereFisso();
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(intestazione, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fisso);
    v->addWidget(Label1);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(fisso);
    const QFontMetrics m(fisso);
    // A little wider than the 43 characters of a line, so that it fits without scrolling sideways.
    List1->setMinimumWidth(m.horizontalAdvance(QString(46, u'M')) + 30);
    List1->setMinimumHeight(m.height() * 14);
    v->addWidget(List1);
    // The heading starts where the text of the list's lines starts.
    Label1->setIndent(List1->frameWidth() + List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List1)
                      + 1);
    Command1 = NuovoPulsante("Command1", QStringLiteral("&Stampa"), this);
    Command3 = PulsanteAnnulla("Command3");
    v->addLayout(RigaPulsanti({Command1, Command3}));
    connect(Command1, &QPushButton::clicked, this, &FinestraSituazione::Command1_Click);

    for (const QString& riga : RigheSituazione(voci))
        List1->addItem(riga);
}

Documento FinestraSituazione::Documento_situazione() const
{
    std::vector<QString> righe;
    // The separator and the total are items of the list too, so they reach the document without
    // being computed again.
    for (int i = 0; i < List1->count(); ++i)
        righe.push_back(List1->item(i)->text());
    return DocumentoSituazione(righe);
}

void FinestraSituazione::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Stampa_situazione(Documento_situazione());
    QApplication::restoreOverrideCursor();
}

void FinestraSituazione::Stampa_situazione(const Documento& documento)
{
    // The signal goes out before the print starts, so directly connected receivers have the
    // document first.
    emit documentoPronto(documento, false);
    StampaDocumentoTesoreria(documento, false);
}

// The heading is 14 + 24 + 5 = 43 characters long, so "Saldo" ends where the amounts of the lines
// end.
SITCC::SITCC()
    : FinestraSituazione("SITCC", QStringLiteral("Situazione conti correnti/Cassa contante"),
                         QStringLiteral("Conto corrente") + QString(24, u' ') + QStringLiteral("Saldo"),
                         SituazioneConti())
{
}

} // namespace zp
