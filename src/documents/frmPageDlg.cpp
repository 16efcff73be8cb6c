/*
 * Edits margins and paper size as centimetre text, while the shared formato_pagina holds them in
 * twips. The constructor builds the fields, connects them and fills them from formato_pagina; from
 * then on the field texts are the working copy. A change in a text reruns the check that enables
 * OK, choosing a paper rewrites width and height, and leaving either of those two looks the paper
 * up again. formato_pagina is written only by an accepted OK, so cancelling has nothing to undo.
 */
#include "documents/frmPageDlg.h"

#include "documents/DocumentoZwd.h"
#include "documents/FormatoPagina.h"
#include "platform/widgets/UscitaCampo.h"
#include "storage/Conversioni.h"
#include "storage/Sfondo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zp {

frmPageDlg::frmPageDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPageDlg"));
    setWindowTitle(QStringLiteral("Formato pagina"));
    ApplicaSfondo(this);

    auto campo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    sin_ = campo("txtLeftMargin");
    sup_ = campo("txtTopMargin");
    des_ = campo("txtRightMargin");
    inf_ = campo("txtBottomMargin");
    larghezza_ = campo("txtPaperWidth");
    altezza_ = campo("txtPaperHeight");
    // Returns the grid so that the caller can add rows below the fields. Adding a field to it
    // makes the group box its parent in place of the dialog.
    auto griglia = [](QGroupBox* gruppo, const std::vector<std::pair<const char*, QLineEdit*>>& righe) {
        auto* g = new QGridLayout(gruppo);
        int r = 0;
        for (const auto& [testo, e] : righe) {
            g->addWidget(new QLabel(QString::fromUtf8(testo), gruppo), r, 0);
            g->addWidget(e, r, 1);
            auto* cm = new QLabel(QStringLiteral("cm"), gruppo);
            cm->setObjectName(QStringLiteral("lblMeasurement"));
            g->addWidget(cm, r, 2);
            ++r;
        }
        return g;
    };
    auto* margini = new QGroupBox(QStringLiteral("Margini"), this);
    griglia(margini, {{"Sinistro:", sin_}, {"Superiore:", sup_}, {"Destro:", des_}, {"Inferiore:", inf_}});
    auto* foglio = new QGroupBox(QStringLiteral("Foglio"), this);
    QGridLayout* gf = griglia(foglio, {{"Larghezza:", larghezza_}, {"Lunghezza:", altezza_}});
    carta_ = new QComboBox(foglio);
    carta_->setObjectName(QStringLiteral("cboPaperSize"));
    // The two sizes fill grid rows 0 and 1, so the list takes row 2 across the three columns.
    gf->addWidget(carta_, 2, 0, 1, 3);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("btnOK"));
    ok_->setDefault(true);
    annulla_ = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla_->setObjectName(QStringLiteral("btnCancel"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ok_);
    pulsanti->addWidget(annulla_);
    auto* colonne = new QHBoxLayout;
    colonne->addWidget(margini);
    colonne->addWidget(foglio);
    auto* l = new QVBoxLayout(this);
    l->addLayout(colonne);
    l->addLayout(pulsanti);

    for (QLineEdit* e : {sin_, sup_, des_, inf_, larghezza_, altezza_})
        connect(e, &QLineEdit::textChanged, this, &frmPageDlg::Verifica);
    SuUscita(larghezza_, this, [this] { Riconosci(); }, annulla_);
    SuUscita(altezza_, this, [this] { Riconosci(); }, annulla_);
    // activated comes only from the user's choice, so the setCurrentIndex calls here and in
    // Riconosci do not overwrite the sizes typed.
    connect(carta_, &QComboBox::activated, this, &frmPageDlg::Scelta_carta);
    connect(ok_, &QPushButton::clicked, this, &frmPageDlg::Ok);
    connect(annulla_, &QPushButton::clicked, this, &QDialog::reject);

    // Rows keep the order of Carte_standard, with the custom entry last: row and paper index are
    // the same number, which Scelta_carta and formato_carta depend on.
    for (const CartaStandard& c : Carte_standard())
        carta_->addItem(QString::fromUtf8(c.nome));
    carta_->addItem(QString::fromUtf8(kNomeCartaPersonalizzata));
    // A twip is 1/1440 of an inch, so 1134 twips show as about 2 cm.
    sin_->setText(Twips_in_cm(static_cast<float>(formato_pagina.margine_sin)));
    sup_->setText(Twips_in_cm(static_cast<float>(formato_pagina.margine_sup)));
    des_->setText(Twips_in_cm(static_cast<float>(formato_pagina.margine_des)));
    inf_->setText(Twips_in_cm(static_cast<float>(formato_pagina.margine_inf)));
    larghezza_->setText(Twips_in_cm(static_cast<float>(formato_pagina.larghezza)));
    altezza_->setText(Twips_in_cm(static_cast<float>(formato_pagina.altezza)));
    // A stored index outside the list falls back to the first row.
    const int indice = formato_pagina.formato_carta;
    carta_->setCurrentIndex(indice >= 0 && indice < carta_->count() ? indice : 0);
    // setText emits nothing when the text stays the same, so the button's state is settled once
    // more with every field filled.
    Verifica();
}

void frmPageDlg::Verifica()
{
    ok_->setEnabled(Formato_valido(sin_->text(), sup_->text(), des_->text(), inf_->text(), larghezza_->text(),
                                   altezza_->text()));
}

void frmPageDlg::Scelta_carta(int indice)
{
    // The custom entry's row equals carte.size(), so it stops here and leaves the sizes alone.
    const auto& carte = Carte_standard();
    if (indice < 0 || indice >= static_cast<int>(carte.size()))
        return;
    larghezza_->setText(Twips_in_cm(static_cast<float>(carte[static_cast<size_t>(indice)].larghezza)));
    altezza_->setText(Twips_in_cm(static_cast<float>(carte[static_cast<size_t>(indice)].altezza)));
}

void frmPageDlg::Riconosci()
{
    carta_->setCurrentIndex(Riconosci_formato(larghezza_->text(), altezza_->text()));
}

void frmPageDlg::Ok()
{
    // Ok is public and can be called without the button: texts that failed Verifica must not reach
    // formato_pagina.
    if (!ok_->isEnabled())
        return;
    formato_pagina.margine_sin = Cm_in_twips(sin_->text());
    formato_pagina.margine_sup = Cm_in_twips(sup_->text());
    formato_pagina.margine_des = Cm_in_twips(des_->text());
    formato_pagina.margine_inf = Cm_in_twips(inf_->text());
    formato_pagina.larghezza = Cm_in_twips(larghezza_->text());
    formato_pagina.altezza = Cm_in_twips(altezza_->text());
    formato_pagina.formato_carta = static_cast<int16_t>(carta_->currentIndex());
    accept();
}

} // namespace zp
