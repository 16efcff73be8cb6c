#include "dues/SOLL.h"

#include "dues/ComuniIncassi.h"
#include "output/ANTEP.h"
#include "output/Allegati.h"
#include "output/FoglioServizio.h"
#include "platform/FileSpeciali.h"
#include "platform/widgets/Tastierino.h"
#include "shell/MenuPopup.h"
#include "storage/Archivi.h"
#include "storage/Date.h"
#include "storage/Formato.h"
#include "storage/Messaggio.h"
#include "storage/Parametri.h"
#include "storage/ParametriApplica.h"
#include "storage/QRB1.h"
#include "storage/records/DatiCondominio.h"
#include "storage/records/DatiNominativo.h"
#include "storage/records/DatiUnita.h"
#include "units/Email.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QRegularExpression>

namespace zp {

namespace {

QString QL(const std::string& s)
{
    return QString::fromStdString(s);
}

QString ImportoSollecito(Currency importo)
{
    return ColonnaCifra(Format(importo, gestione_euro == 1 ? QStringLiteral("###,##0.00") : QStringLiteral("###,###,##0")),
                        12);
}

const QString kDieci(10, QLatin1Char(' '));
const QString kCinquanta(50, QLatin1Char(' '));

} // namespace

QString RigaSollecito(const ScadenzaSollecito& s, const DatiUnita* unita)
{
    QString r = kDieci + Data_con_barre(Data_ggmmaaaa(QL(s.dati.data))) + ImportoSollecito(s.dovuto) +
                QLatin1Char(' ') + QL(s.dati.descrizione).leftJustified(41);
    if (unita) r += QL(unita->scala).leftJustified(6) + QL(unita->piano).leftJustified(6) + QL(unita->interno);
    return r;
}

Currency TotaleSollecito(const std::vector<ScadenzaSollecito>& scadenze)
{
    Currency totale;
    for (const ScadenzaSollecito& s : scadenze) totale += s.dovuto;
    return totale;
}

Documento LetteraSollecito(const DatiNominativo& persona, const std::vector<ScadenzaSollecito>& scadenze,
                           const TestoSollecito& testo, const std::map<std::string, DatiUnita>& unita)
{
    Documento d;
    auto riga = [&d](const QString& t) { d.push_back({false, t}); };
    if (rec_param.intestazione_stampe == 1) {
        if (!rec_param.intestazione1.empty()) riga(QStringLiteral("  ") + QL(rec_param.intestazione1));
        if (!rec_param.intestazione2.empty()) riga(QStringLiteral("  ") + QL(rec_param.intestazione2));
        riga(QString());
    }
    riga(QStringLiteral("  ") + QL(rec_condo.descrizione));
    riga(QStringLiteral("  ") + QL(rec_condo.indirizzo));
    riga(QStringLiteral("  ") + QL(rec_condo.citta));
    for (int i = 0; i < 6; ++i) riga(QString());
    riga(QStringLiteral("  Data:") + testo.data_lettera);
    riga(kCinquanta + QStringLiteral("Spett."));
    riga(kCinquanta + QL(persona.nominativo));
    riga(kCinquanta + QL(persona.indirizzo));
    riga(kCinquanta + QL(persona.cap) + QLatin1Char(' ') + QL(persona.citta) + QStringLiteral("  ") + QL(persona.provincia));
    for (int i = 0; i < 5; ++i) riga(QString());
    for (const QString& t : testo.righe) riga(kDieci + t);
    riga(QString());
    const QString separatore = kDieci + QString(testo.con_unita ? 84 : 61, QLatin1Char('-'));
    riga(separatore);
    riga(kDieci + (testo.con_unita
                       ? QStringLiteral("Data           Importo Descrizione                              Scala Piano Interno")
                       : QStringLiteral("Data           Importo Descrizione")));
    // Every due is listed, so that the total is the sum of the lines.
    for (const ScadenzaSollecito& s : scadenze) {
        const DatiUnita* u = nullptr;
        static const DatiUnita vuota{};
        if (testo.con_unita) {
            const auto it = unita.find(s.dati.codice_unita);
            u = it != unita.end() ? &it->second : &vuota;
        }
        riga(RigaSollecito(s, u));
    }
    riga(separatore);
    riga(kDieci + QStringLiteral("Totale:   ") + ImportoSollecito(TotaleSollecito(scadenze)));
    return d;
}

QString FileSollecito(int numero)
{
    // In this run's own folder: workstations preparing reminders at once
    // never write, or hand over, each other's letters.
    if (numero <= 0) return Cartella_allegati() + QStringLiteral("Sollecito pagamento.pdf");
    return Cartella_allegati() + QStringLiteral("Sollecito pagamento  sp%1.pdf").arg(numero);
}

void CancellaPdfSolleciti()
{
    // Every numbered file, however many the earlier run wrote, removed in
    // the folder opened without following a link on its way.
    const CartellaAperta cartella(QFile::encodeName(Cartella_allegati()).toStdString());
    static const QRegularExpression numerato(QStringLiteral("^Sollecito pagamento  sp[0-9]+\\.pdf$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const std::string& nome : cartella.Nomi())
        if (numerato.match(QFile::decodeName(QByteArray::fromStdString(nome))).hasMatch() &&
            cartella.VoceDi(nome) == Voce::File)
            cartella.RimuoviFile(nome);
}

SOLL::SOLL() : FinestraTesoreria("SOLL", QStringLiteral("Stampa lettera di sollecito pagamenti"))
{
    auto didascalia = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto casella = [this](const char* nome, const QString& testo) {
        auto* c = new QCheckBox(testo, this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    auto* g = new QGridLayout(this);
    // The twelve lines of the letter one under the other, as on the page:
    // the window keeps within the work area of a small screen.
    g->setVerticalSpacing(2);
    g->addWidget(didascalia("Label1", QStringLiteral("Testo:")), 0, 0);
    for (int i = 1; i <= 12; ++i) {
        Testo[size_t(i)] = new QLineEdit(this);
        Testo[size_t(i)]->setObjectName(QStringLiteral("Testo%1").arg(i));
        Testo[size_t(i)]->setMaxLength(70);
        Testo[size_t(i)]->setFont(CarattereFisso());
        Testo[size_t(i)]->setMinimumWidth(QFontMetrics(CarattereFisso()).horizontalAdvance(QString(71, QLatin1Char('M'))));
        Testo[size_t(i)]->setText(QL(rec_param.testo_sollecito[size_t(i)]));
        g->addWidget(Testo[size_t(i)], i, 0, 1, 4);
    }
    text3 = NuovoCampoData("text3", this);
    text3->MascheraEntrando(false);
    text3->OggiUscendo(false);
    text2 = NuovoCampoData("text2", this);
    text2->MascheraEntrando(false);
    text2->OggiUscendo(false);
    Option1 = new QRadioButton(QStringLiteral("Singolo condomino:"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Generale"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* gruppo = new QButtonGroup(this);
    gruppo->addButton(Option1);
    gruppo->addButton(Option2);
    combo1 = NuovaListaScelta("combo1", this, Digitazione::Semplice);
    Combo100 = NuovaListaCodici(this);
    Check1 = casella("Check1", QStringLiteral("Anteprima di stampa"));
    check2 = casella("check2", QStringLiteral("Stampa   riferimento unità"));
    Check3 = casella("Check3", QStringLiteral("Invia per email"));
    Check9 = casella("Check9", QStringLiteral("Un'email alla volta"));
    text9 = new QLineEdit(this);
    text9->setObjectName(QStringLiteral("text9"));
    text9->setMaxLength(255);
    TextBox1 = new TestoRicco(this);
    TextBox1->setObjectName(QStringLiteral("TextBox1"));
    TextBox1->setAcceptRichText(false);
    TextBox1->setMaximumHeight(90);
    command1 = NuovoPulsante("command1", QStringLiteral("OK"), this);
    Command2 = PulsanteAnnulla();

    g->addWidget(didascalia("Label2", QStringLiteral("Data lettera:")), 13, 0);
    g->addWidget(text3, 13, 1);
    g->addWidget(didascalia("Label3", QStringLiteral("Scadenze fino al:")), 13, 2);
    g->addWidget(text2, 13, 3);
    g->addWidget(Option1, 14, 0);
    g->addWidget(combo1, 14, 1, 1, 3);
    g->addWidget(Option2, 15, 0);
    g->addWidget(Check1, 16, 0);
    g->addWidget(check2, 16, 1);
    g->addWidget(Check3, 17, 0);
    g->addWidget(Check9, 17, 1);
    g->addWidget(didascalia("Label4", QStringLiteral("Oggetto email")), 18, 0);
    g->addWidget(text9, 18, 1, 1, 3);
    g->addWidget(didascalia("Label5", QStringLiteral("Testo email")), 19, 0);
    g->addWidget(TextBox1, 19, 1, 1, 3);
    g->addLayout(RigaPulsanti({command1, Command2}), 20, 0, 1, 4);

    connect(Option1, &QRadioButton::clicked, this, &SOLL::Option_Click);
    connect(Option2, &QRadioButton::clicked, this, &SOLL::Option_Click);
    connect(Check1, &QCheckBox::clicked, this, &SOLL::Check1_Click);
    connect(Check3, &QCheckBox::clicked, this, &SOLL::Check3_Click);
    connect(text2, &CampoData::uscito, this, &SOLL::text2_LostFocus);
    connect(text3, &CampoData::uscito, this, &SOLL::text3_LostFocus);
    connect(command1, &QPushButton::clicked, this, &SOLL::command1_Click);

    text3->ImpostaTesto(data_oggi);
    text2->ImpostaTesto(data_oggi);
    RiempiListaNominativi(combo1, Combo100);
    text9->setText(QL(rec_param.oggetto_email_sollecito));
    // The e-mail's text kept in the settings, judged as any text shown in a
    // box: one the box could not lay out is told and left out.
    GiudizioTesto giudizio;
    if (!TextBox1->Mostra_testo(QL(rec_param.testo_email_sollecito), GenereTesto::Semplice, &giudizio))
        Messaggio(QStringLiteral("Il testo dell'email di sollecito salvato nei parametri non è mostrato.") + QChar(13)
                      + Spiegazione_non_impaginabile(giudizio, QStringLiteral("Il testo"), TextBox1->impaginatore,
                                                     QStringLiteral("Scrivere nella casella \"Testo email\" il testo "
                                                                    "da inviare: inviando per email, sarà salvato "
                                                                    "al posto di quello.")),
                  48, QString());
    Option1->setChecked(true);
    AbilitaMenuTestoCampi(this, {
        "Testo1", "Testo2", "Testo3", "Testo4", "Testo5", "Testo6", "Testo7", "Testo8", "Testo9", "Testo10",
        "Testo11", "Testo12", "text2", "text3", "text9", "TextBox1"});
    AbilitaVirgolaTastierino(this);
}

void SOLL::Option_Click()
{
    const bool singolo = Option1->isChecked();
    if (!singolo) {
        combo1->setCurrentIndex(-1);
        combo1->setEditText(QString());
    }
    combo1->setEnabled(singolo);
}

void SOLL::Check1_Click()
{
    const bool anteprima = Check1->isChecked();
    if (anteprima) Check3->setChecked(false);
    Check3->setEnabled(!anteprima);
    Check9->setEnabled(!anteprima);
}

void SOLL::Check3_Click()
{
    const bool email = Check3->isChecked();
    if (email) Check1->setChecked(false);
    Check1->setEnabled(!email);
    if (email) Check9->setEnabled(true);
}

void SOLL::text2_LostFocus()
{
    QString testo = text2->Testo();
    if (testo == QStringLiteral("__/__/____")) {
        testo = data_oggi;
        text2->ImpostaTesto(testo);
    }
    if (!Controllo_data(testo)) text2->setFocus();
}

void SOLL::text3_LostFocus()
{
    QString testo = text3->Testo();
    // Only a date typed (its text read as a number from its start is not 0)
    // is checked: the empty mask stays as it is.
    static const QRegularExpression cifre_iniziali(QStringLiteral("^\\s*([0-9]+)"));
    const QRegularExpressionMatch m = cifre_iniziali.match(testo);
    if (!m.hasMatch() || m.captured(1).toLongLong() == 0) return;
    if (!Controllo_data(testo)) text3->setFocus();
}

bool SOLL::Consegna(const Documento& lettera, const DatiNominativo& persona, const QString& file, InvioEmail* invio)
{
    const bool email = Check3->isChecked();
    ANTEP& antep = ANTEP::Finestra();
    DocumentoStampa& d = antep.Documento();
    d.impostaMargineAlto(margine_alto);
    d.impostaMargineSinistro(margine_sinistro);
    d.impostaOrientamento(0); // letters are portrait
    d.impostaAnteprima(email || Check1->isChecked());
    d.iniziaDocumento();
    d.impostaCarattere(carattere_stampa);
    d.impostaDimensione(dimensione_carattere);
    d.impostaGrassetto(false);
    for (const ElementoDocumento& e : lettera) {
        if (e.nuova_pagina) d.nuovaPagina();
        else d.paragrafo(e.testo);
    }
    // Without preview the letter goes to the printer here; false when it
    // was not printed (the print has said why).
    const bool fatto = d.fineDocumento();
    if (!email) {
        if (Check1->isChecked()) antep.Mostra();
        return fatto;
    }
    // The letter's own file or none: a file left by an earlier letter is never
    // handed over in its place.
    RimuoviFileSenzaCollegamenti(file);
    if (!antep.VSPDF()->ConvertiDocumento(d, file) || !QFile::exists(file)) return false;
    if (!invio->Consegna(QL(persona.email), {text9->text(), TextBox1->toPlainText(), file}, QL(persona.nominativo)))
        return true;
    if (Option2->isChecked() && Check9->isChecked())
        Messaggio(QStringLiteral("Premere OK per continuare"), 64, QString());
    return true;
}

void SOLL::SalvaTesti(bool email)
{
    Leggi_record_param(2401);
    Scrivi_record_param(
        [&](Parametri& p) {
            for (int i = 1; i <= 12; ++i) p.testo_sollecito[size_t(i)] = Testo[size_t(i)]->text().toStdString();
            if (email) {
                p.oggetto_email_sollecito = text9->text().toStdString();
                p.testo_email_sollecito = TextBox1->toPlainText().toStdString();
            }
        },
        2402, 2404);
}

void SOLL::command1_Click()
{
    const QString fino_a = Data_aaaammgg(text2->Testo());
    const bool singolo = Option1->isChecked();
    const bool email = Check3->isChecked();
    const int scelto = IndiceScelto(combo1);
    if (singolo && (combo1->currentText().isEmpty() || scelto < 0)) {
        Beep();
        return;
    }
    // A hand-over that cannot work here is said once, before any letter;
    // the texts typed are kept all the same.
    if (email && !Email_disponibile()) {
        SalvaTesti(email);
        return;
    }
    TestoSollecito testo;
    for (int i = 1; i <= 12; ++i) testo.righe[size_t(i - 1)] = Testo[size_t(i)]->text();
    testo.data_lettera = text3->Testo();
    testo.con_unita = check2->isChecked();

    // The persons, in name order, each with its dues and the units they name.
    std::vector<std::pair<QString, DatiNominativo>> persone;
    Apri_pp();
    if (stato_archivi == 0) {
        if (singolo) {
            DatiNominativo p;
            Leggi(arch_pp, 0, 1, Combo100->itemText(scelto), p);
            persone.push_back({Combo100->itemText(scelto), p});
        } else {
            Inizio(arch_pp, 1);
            DatiNominativo p;
            QString codice;
            while (LeggiSuccessivo(arch_pp, 1, p, &codice) == 0) persone.push_back({codice, p});
        }
    }
    Chiudi_pp();

    if (email) {
        // The folder of the letters handed over, made here once; a link in
        // its place is told, once, and no letter is written (none could be
        // handed over). The attachment folders of ended runs go.
        if (!PreparaCartellaTemp()) {
            SalvaTesti(email);
            return;
        }
        Cancella_allegati();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (email && !singolo) CancellaPdfSolleciti();
    // The letters of the run, known before the first is made: a sending
    // stopped by the mail program can say how many were not opened.
    struct LetteraPersona {
        const DatiNominativo* persona;
        std::vector<ScadenzaSollecito> scadenze;
    };
    std::vector<LetteraPersona> da_scrivere;
    for (const auto& [codice, persona] : persone) {
        std::vector<ScadenzaSollecito> scadenze = ScadenzeSollecito(codice, fino_a);
        // A general run writes no letter that asks for nothing.
        if (!singolo && (scadenze.empty() || TotaleSollecito(scadenze).isZero())) continue;
        da_scrivere.push_back({&persona, std::move(scadenze)});
    }
    InvioEmail invio(static_cast<qsizetype>(da_scrivere.size()));
    int lettere = 0;
    QStringList non_inviate;
    std::map<std::string, DatiUnita> unita;
    for (const auto& [persona_letta, scadenze] : da_scrivere) {
        const DatiNominativo& persona = *persona_letta;
        if (testo.con_unita) {
            Apri_edi();
            for (const ScadenzaSollecito& s : scadenze) {
                if (unita.count(s.dati.codice_unita)) continue;
                DatiUnita u;
                Leggi(arch_edi, 0, 1, QL(s.dati.codice_unita), u);
                unita.emplace(s.dati.codice_unita, u);
            }
            Chiudi_edi();
        }
        ++lettere;
        const QString file = FileSollecito(singolo ? 0 : lettere);
        QApplication::restoreOverrideCursor();
        const bool consegnata = Consegna(LetteraSollecito(persona, scadenze, testo, unita), persona, file, &invio);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The mail program did not take the letter (said once, with how
        // many were not opened): no further letter is made.
        if (invio.Interrotto()) break;
        if (consegnata) continue;
        // A letter the printer did not take (reported once by the print) or
        // whose printer the user would not choose ends the run: the next
        // letters would only fail, or ask, again. The texts are saved all
        // the same.
        if (!email) break;
        invio.Salta();
        non_inviate.push_back(QL(persona.nominativo));
    }
    QApplication::restoreOverrideCursor();
    if (!singolo && lettere == 0) {
        Beep();
        Messaggio(QStringLiteral("Non ci sono dati da stampare"), 64, QString());
    }
    if (!non_inviate.isEmpty()) {
        Beep();
        Messaggio(QStringLiteral("Non è stato possibile creare il file PDF del sollecito, che non è stato inviato, per: ") +
                      non_inviate.join(QStringLiteral(", ")),
                  48, QStringLiteral("Errore"));
    }
    SalvaTesti(email);
}

} // namespace zp
