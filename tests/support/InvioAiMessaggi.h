// Test helper: the user at the program's modal windows. While an object
// lives, each modal window that comes up (the program's message window
// among them) is answered with Enter once it has the keyboard, as a user's
// key is: before that the key would reach the control behind it. Each
// window is counted once, however many times it takes the key; for the
// message window its prompt is kept.
#pragma once

#include "storage/MESSAGG.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace zp::test {

class InvioAiMessaggi {
public:
    InvioAiMessaggi()
    {
        QObject::connect(&risponditore_, &QTimer::timeout, [this] {
            QWidget* modale = QApplication::activeModalWidget();
            if (modale == nullptr || !modale->isVisible())
                return;
            if (!viste_.contains(modale)) {
                viste_ << modale;
                if (qobject_cast<MESSAGG*>(modale) != nullptr)
                    testi_ << messaggio_testo;
            }
            QWidget* fuoco = QApplication::focusWidget();
            if (fuoco == nullptr || (fuoco != modale && !modale->isAncestorOf(fuoco)))
                return;
            QTest::keyClick(fuoco, Qt::Key_Return);
        });
        risponditore_.start(20);
    }
    InvioAiMessaggi(const InvioAiMessaggi&) = delete;
    InvioAiMessaggi& operator=(const InvioAiMessaggi&) = delete;

    // The modal windows answered so far.
    qsizetype viste() const { return viste_.size(); }
    // The prompts of the message windows answered so far.
    const QStringList& testi() const { return testi_; }

private:
    QTimer risponditore_;
    QList<QPointer<QWidget>> viste_;
    QStringList testi_;
};

} // namespace zp::test
