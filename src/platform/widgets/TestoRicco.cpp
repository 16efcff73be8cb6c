#include "platform/widgets/TestoRicco.h"

#include "platform/FileSpeciali.h"
#include "platform/TestoRtf.h"
#include "platform/widgets/ContestoCampi.h"

#include <QFile>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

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

TestoRicco::TestoRicco(QWidget* parent) : QTextEdit(parent)
{
    // Written by the user, the box's text takes the place of a text not shown.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!mostrando_)
            non_mostrato_.reset();
    });
}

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

bool TestoRicco::Mostra_testo(const QString& testo, GenereTesto genere, GiudizioTesto* giudizio)
{
    const GiudizioTesto g = Giudica_inserimento(testo, genere);
    if (giudizio)
        *giudizio = g;
    if (!g.Accettato())
        return false;
    if (g.genere == GenereTesto::Rtf)
        return Ricarica([&testo](QTextDocument& d) { return LeggiRtf(testo, d); });
    setPlainText(testo); // laid out a piece at a time already
    return true;
}

bool TestoRicco::Mostra_testo_salvato(const QString& testo, GenereTesto genere, const QString& semplice,
                                      const QString& cosa)
{
    // The same text not shown again (a window that reads its record twice
    // for one choice): told once.
    const QString& tenuto = genere == GenereTesto::Rtf ? semplice : testo;
    if (non_mostrato_ && cosa_non_mostrata_ == cosa && *non_mostrato_ == tenuto)
        return false;
    mostrando_ = true;
    non_mostrato_.reset();
    GiudizioTesto giudizio;
    bool mostrato = Mostra_testo(testo, genere, &giudizio);
    if (!mostrato && giudizio.Accettato() && genere == GenereTesto::Rtf) // rich text that cannot be read
        mostrato = Mostra_testo(semplice, GenereTesto::Semplice, &giudizio);
    if (!mostrato) {
        clear();
        non_mostrato_ = tenuto;
        cosa_non_mostrata_ = cosa;
    }
    mostrando_ = false;
    if (mostrato)
        return true;
    // What gets the user through: writing another in its place, where the
    // box lets one write.
    const QString passo = isReadOnly()
        ? cosa + QStringLiteral(" resta com'è; per sostituirla, scriverne un'altra nella finestra di variazione.")
        : cosa + QStringLiteral(" resta com'è; scrivendo nella casella, ciò che si scrive prende il suo posto.");
    Rifiuta(cosa + QStringLiteral(" non è mostrata.") + QChar(13)
            + Spiegazione_non_impaginabile(giudizio, QStringLiteral("Il testo"), impaginatore, passo));
    return false;
}

QString TestoRicco::Testo_da_salvare() const
{
    return non_mostrato_ ? *non_mostrato_ : toPlainText();
}

bool TestoRicco::Ricarica(const std::function<bool(QTextDocument&)>& carica)
{
    const QTextCursor prima = textCursor();
    {
        // No one is told of a cursor that is nowhere.
        const QSignalBlocker zitto(this);
        setTextCursor(QTextCursor());
    }
    const bool fatto = carica(*document());
    setTextCursor(fatto ? QTextCursor(document()) : prima);
    return fatto;
}

bool TestoRicco::Incollabile(const GiudizioTesto& giudizio)
{
    if (giudizio.Accettato())
        return true;
    Rifiuta(Rifiuto_incolla(giudizio, impaginatore));
    return false;
}

void TestoRicco::Rifiuta(const QString& testo)
{
    if (rifiuto)
        rifiuto(testo);
    else
        ErroreCampo(testo);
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
    // A file named by its full path, or by a path relative to the document
    // (its base, the folder of the file it was read from); a relative name
    // with no base names nothing (not the program's working folder).
    QString percorso;
    if (nome.isLocalFile()) {
        percorso = nome.toLocalFile();
    } else if (nome.scheme().isEmpty() && !nome.path().isEmpty()) {
        if (nome.path().startsWith(QLatin1Char('/')))
            percorso = nome.path();
        else if (document()->baseUrl().isLocalFile())
            percorso = document()->baseUrl().resolved(nome).toLocalFile();
    }
    const QImage immagine = percorso.isEmpty() ? QImage() : Leggi_immagine_file(percorso);
    // Never an empty answer: Qt would then read the file itself, whatever
    // stands there.
    return immagine.isNull() ? Immagine_mancante() : immagine;
}

QImage Leggi_immagine_file(const QString& percorso)
{
    // Pictures larger than this are not read: no picture of a letter comes
    // near it, and its decoding stays within Qt's own bound on pictures.
    constexpr off_t kMassimoImmagine = 64 * 1024 * 1024;
    // A plain file only, reached through links as any file the user names,
    // opened without waiting; read as far as the size it has when opened
    // (a file the system gives no size, such as those of /proc that wait
    // for what is written to them, holds no picture).
    const int fd = ApriFileDaLeggere(QFile::encodeName(percorso).toStdString(), nullptr, true);
    if (fd < 0)
        return QImage();
    struct stat sb {};
    QByteArray byte;
    if (::fstat(fd, &sb) == 0 && sb.st_size > 0 && sb.st_size <= kMassimoImmagine) {
        byte.resize(static_cast<qsizetype>(sb.st_size));
        qsizetype letti = 0;
        while (letti < byte.size()) {
            const ssize_t n = ::read(fd, byte.data() + letti, static_cast<size_t>(byte.size() - letti));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            letti += n;
        }
        byte.truncate(letti);
    }
    ::close(fd);
    QImage immagine;
    if (!byte.isEmpty())
        immagine.loadFromData(byte);
    return immagine;
}

} // namespace zp
