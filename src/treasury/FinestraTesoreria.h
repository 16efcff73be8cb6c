// What the treasury windows have in common: placement and background on
// load, their cancel and default buttons, and the amount, digits and date
// fields. Esc and Enter follow the platform's keyboard rules
// (RegoleTastiera).
#pragma once

#include "platform/Controlli.h"
#include "platform/Currency.h"
#include "platform/widgets/CampoCifre.h"
#include "platform/widgets/CampoData.h"
#include "platform/widgets/CampoImporto.h"
#include "platform/widgets/CampoNumero.h"
#include "platform/widgets/ListaScelta.h"
#include "treasury/Tesoreria.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <initializer_list>

class QGridLayout;
class QHBoxLayout;

namespace zp {

class FinestraTesoreria : public QWidget {
    Q_OBJECT

public:
    // `centrata`: placed at half (not one eighth) of the free height.
    FinestraTesoreria(const char* nome, const QString& titolo, bool centrata = false);

    // The window's cancel button (Esc presses it in the windows that answer
    // Esc) and its default button (Enter left unused by the controls
    // presses it).
    void ImpostaPulsanteAnnulla(QPushButton* pulsante);
    void ImpostaPulsantePredefinito(QPushButton* pulsante);

protected:
    void showEvent(QShowEvent* evento) override;
    // "&Annulla" (named `nome`): the cancel button; it closes the window.
    QPushButton* PulsanteAnnulla(const char* nome = "Command2");
    // Beep, then the error message (style 48, title as given); the focus
    // goes to `campo` when one is given.
    void Errore(const QString& testo, QWidget* campo = nullptr, const QString& titolo = QStringLiteral("Errore"));
    // The checks of "Registra" in a window of movements of an account
    // (`fondo` false) or a fund, in order: the choice, the description and
    // the amounts, each failure with its message; then the date
    // (DataMovimentoValida). True when the movement may be registered.
    bool MovimentoRegistrabile(bool scelto, bool fondo, const QLineEdit* descrizione, const CampoImporto* dare,
                               const CampoImporto* avere, CampoData* data);
    // The message of an account's save that failed on its data: the focus to
    // the description for an empty or used one, to `lista` for an account no
    // longer registered. Nothing for a failure the archive error box showed.
    void ErroreConto(EsitoConto esito, QWidget* descrizione, QWidget* lista = nullptr);

    // Opens the window with its top at `alto` pixels from the top of the
    // area that holds it, at `sinistra` pixels from its left (centred
    // across when negative), in place of the usual place.
    void ImpostaCollocazione(int sinistra, int alto);

private:
    void Posiziona();
    bool centrata_;
    bool collocata_ = false;
    int sinistra_ = -1;
    int alto_ = 0;
    bool posizionata_ = false;
};

// The form of a fund, rows 0 to 3 of `griglia`: "Descrizione" over
// `descrizione` (the text of a new fund or the list of the funds), then
// "Saldo precedente gestione" over the amount field "Text2" it returns.
CampoImporto* ModuloFondo(QGridLayout* griglia, QWidget* descrizione);

// The registration date of a movement: a valid date within the period;
// otherwise (the check has shown its message) the focus goes back to it.
bool DataMovimentoValida(CampoData* data);

// A list of names chosen from its items that the user types into, an
// auto-completing one or a plain one as `modo` says (ListaDaDigitare: a
// text that names none of them chooses none).
QComboBox* NuovaListaScelta(const char* nome, QWidget* parent, Digitazione modo = Digitazione::Completata);
// The hidden list "Combo100" of the codes at the positions of a list of
// names.
QComboBox* NuovaListaCodici(QWidget* parent);
// The accounts' names and, at the same positions, their codes; none chosen.
void RiempiListaConti(QComboBox* nomi, QComboBox* codici);
// The funds' descriptions; none chosen.
void RiempiListaFondi(QComboBox* nomi);
// The index of the item chosen, -1 when the text typed is none of the items.
int IndiceScelto(const QComboBox* lista);
// The item chosen as the list shows it (a name, without the blanks around
// it); empty when none is chosen.
QString NomeScelto(const QComboBox* lista);

} // namespace zp
