// The recipient selection as it stands in the circular letter's window, the
// letters, the e-mail window, the labels and the print forms for a list of
// persons: the options "Proprietari", "Inquilini", "Entrambi", the box
// "Anche comproprietari", the buttons "&Ordina per nominativo" and
// "&Elimina nominativi doppi", the header and two lists: List1 in name
// order, List2 in unit order, one in the place of the other. Their lines
// are chosen by a tick box each or, in the print forms' window, as the
// lines of a list of several selections (a click chooses one line, Ctrl+click
// adds or takes out one, Shift+click a run). Each list keeps its own
// choice; the list on screen is List2 unless a sort by name put List1 in its
// place, the other is hidden (so that no key reaches it), and only the
// lines chosen in the list on screen count.
#pragma once

#include "units/Destinatari.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zp {

// The control names of one member of the family.
struct NomiSelezione {
    const char* proprietari = "Option1";
    const char* inquilini = "Option2";
    const char* entrambi = "Option3";
    const char* comproprietari = "Check1";
    const char* ordina = "Command3";
    const char* elimina = "Command4";
    const char* intestazione = "Label1";
};

// How the lines of the two lists are chosen.
enum class SceltaRighe {
    Spunte,          // a tick box on each line
    SelezioneMultipla // the lines selected, several at a time
};

class SelezioneDestinatari : public QWidget {
    Q_OBJECT

public:
    explicit SelezioneDestinatari(const NomiSelezione& nomi, QWidget* parent = nullptr,
                                  SceltaRighe scelta_righe = SceltaRighe::Spunte);

    QRadioButton* Proprietari() const { return proprietari_; }
    QRadioButton* Inquilini() const { return inquilini_; }
    QRadioButton* Entrambi() const { return entrambi_; }
    QCheckBox* Comproprietari() const { return comproprietari_; }
    QPushButton* Ordina() const { return ordina_; }
    QPushButton* Elimina() const { return elimina_; }
    QLabel* Intestazione() const { return intestazione_; }
    QListWidget* List1() const { return list1_; }
    QListWidget* List2() const { return list2_; }

    // Chooses an option as a click does, and fills the lists for it.
    void Scegli(SceltaDestinatari scelta);
    SceltaDestinatari Scelta() const;
    // The fill of the chosen option: both lists rebuilt, every line chosen,
    // List2 on screen again.
    void Riempi();
    // "&Ordina per nominativo": the name-ordered list goes on screen.
    void Ordina_per_nome();
    // List2 on screen again, the lines and their choice as they are.
    void Mostra_per_unita();
    // "&Elimina nominativi doppi", on both lists.
    void Elimina_nominativi_doppi();
    // The header label for the current condominium.
    void Aggiorna_intestazione();

    // The list on screen and the codes of its ticked lines, top to bottom.
    QListWidget* Lista_attiva() const;
    QStringList Codici() const;
    // Lines of a list, and which are chosen: a line with a tick box when
    // ticked, another when selected.
    static QStringList Righe(const QListWidget* lista);
    static std::vector<bool> Spunte(const QListWidget* lista);

private:
    void Carica(QListWidget* lista, const QStringList& righe);
    // One list on screen, the other hidden in its place.
    void Mostra(QListWidget* mostrata, QListWidget* nascosta);
    void Clic_comproprietari();

    QRadioButton* proprietari_;
    QRadioButton* inquilini_;
    QRadioButton* entrambi_;
    QCheckBox* comproprietari_;
    QPushButton* ordina_;
    QPushButton* elimina_;
    QLabel* intestazione_;
    QListWidget* list1_;
    QListWidget* list2_;
    SceltaRighe scelta_righe_;
};

} // namespace zp
