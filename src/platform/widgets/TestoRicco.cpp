#include "platform/widgets/TestoRicco.h"

#include "platform/FileSpeciali.h"
#include "platform/widgets/ContestoCampi.h"

#include <QFileInfo>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace zp {

namespace {

// What stands for a picture that is not read.
QImage Immagine_mancante()
{
    QImage segno(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (segno.isNull()) {
        segno = QImage(1, 1, QImage::Format_ARGB32);
        segno.fill(Qt::transparent);
    }
    return segno;
}

} // namespace

TestoRicco::TestoRicco(QWidget* parent) : QTextEdit(parent) {}

void TestoRicco::Inserisci_testo(const QString& testo)
{
    if (isReadOnly())
        return;
    QTextCursor c = textCursor();
    if (!Incollabile(Giudica_inserimento(testo, GenereTesto::Semplice, Tabelle_intorno(c))))
        return;
    c.insertText(testo);
    setTextCursor(c);
    ensureCursorVisible();
}

bool TestoRicco::Incollabile(const GiudizioTesto& giudizio)
{
    if (giudizio.Accettato())
        return true;
    const QString testo = Rifiuto_incolla(giudizio, impaginatore);
    if (rifiuto)
        rifiuto(testo);
    else
        ErroreCampo(testo);
    return false;
}

void TestoRicco::insertFromMimeData(const QMimeData* dati)
{
    if (isReadOnly() || dati == nullptr)
        return;
    // What Qt's editor takes, in its order: the rich text of older Qt
    // programs, HTML (both only in a box of rich text), plain text. Only
    // what was judged is handed to it, so that it reads nothing else.
    const int intorno = Tabelle_intorno(textCursor());
    QMimeData scelti;
    GiudizioTesto giudizio;
    const QString qrichtext = QStringLiteral("application/x-qrichtext");
    if (acceptRichText() && dati->hasFormat(qrichtext)) {
        const QByteArray html = dati->data(qrichtext);
        giudizio = Giudica_inserimento(QString::fromUtf8(html), GenereTesto::Html, intorno);
        scelti.setData(qrichtext, html);
    } else if (acceptRichText() && dati->hasHtml()) {
        const QString html = dati->html();
        giudizio = Giudica_inserimento(html, GenereTesto::Html, intorno);
        scelti.setHtml(html);
    } else if (dati->hasText()) {
        const QString testo = dati->text();
        giudizio = Giudica_inserimento(testo, GenereTesto::Semplice, intorno);
        scelti.setText(testo);
    } else {
        return; // nothing the box reads
    }
    if (Incollabile(giudizio))
        QTextEdit::insertFromMimeData(&scelti);
}

QVariant TestoRicco::loadResource(int tipo, const QUrl& nome)
{
    // A picture written in the text itself ("data:"): Qt reads it.
    if (nome.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QVariant();
    if (tipo != QTextDocument::ImageResource)
        return QVariant(QString());
    const QString percorso = nome.isLocalFile() ? nome.toLocalFile() : nome.scheme().isEmpty() ? nome.path() : QString();
    const QImage immagine = percorso.isEmpty() ? QImage() : Leggi_immagine_file(percorso);
    // Never an empty answer: Qt would then read the file itself, whatever
    // stands there.
    return immagine.isNull() ? Immagine_mancante() : immagine;
}

QImage Leggi_immagine_file(const QString& percorso)
{
    // Pictures larger than this are not read: no picture of a letter comes
    // near it, and its decoding stays within Qt's own bound on pictures.
    constexpr qint64 kMassimoImmagine = 64 * 1024 * 1024;
    QByteArray byte;
    QImage immagine;
    if (QFileInfo(percorso).size() <= kMassimoImmagine
        && LeggiFileIntero(percorso, byte, nullptr, true) == EsitoLettura::Letto && byte.size() <= kMassimoImmagine)
        immagine.loadFromData(byte);
    return immagine;
}

} // namespace zp
