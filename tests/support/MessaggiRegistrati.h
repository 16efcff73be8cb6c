// Test helper: answers the program's message box without a window. While an
// object lives, every Messaggio is recorded (prompt, style, title) and
// answered from a queue of answers; with the queue empty the answer is the
// one of the button that starts with the focus in an affirmative box: 1 for
// one-button styles, 6 for two-button styles. Beeps since its creation are
// counted by beep().
#pragma once

#include "storage/MESSAGG.h"
#include "storage/Messaggio.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace zp::test {

struct MessaggioRegistrato {
    QString testo;
    int16_t stile = 0;
    QString titolo;
    int16_t risposta = 0;   // the answer given

    // Two messages are equal when prompt, style and title are; the answer
    // is left out, so tests can list the messages they expect.
    bool operator==(const MessaggioRegistrato& o) const
    {
        return testo == o.testo && stile == o.stile && titolo == o.titolo;
    }
    friend std::ostream& operator<<(std::ostream& os, const MessaggioRegistrato& m)
    {
        QString testo = m.testo;
        testo.replace(QChar(13), QStringLiteral("\\r"));
        return os << "{\"" << testo.toStdString() << "\", " << m.stile << ", \""
                  << m.titolo.toStdString() << "\"}";
    }
};

class MessaggiRegistrati {
public:
    MessaggiRegistrati() : beep_iniziali_(ContaBeep())
    {
        ImpostaRispostaMessaggio([this](const QString& testo, int16_t stile, const QString& titolo) {
            int16_t risposta = RispostaAffermativa(stile);
            if (!risposte_.empty()) {
                risposta = risposte_.front();
                risposte_.pop_front();
            }
            messaggi_.push_back({testo, stile, titolo, risposta});
            return risposta;
        });
    }
    ~MessaggiRegistrati() { ImpostaRispostaMessaggio(nullptr); }
    MessaggiRegistrati(const MessaggiRegistrati&) = delete;
    MessaggiRegistrati& operator=(const MessaggiRegistrati&) = delete;

    // Answers for the next messages, in order.
    void rispondi(int16_t risposta) { risposte_.push_back(risposta); }
    void rispondi(std::initializer_list<int16_t> risposte)
    {
        risposte_.insert(risposte_.end(), risposte.begin(), risposte.end());
    }

    const std::vector<MessaggioRegistrato>& messaggi() const { return messaggi_; }
    int conta() const { return static_cast<int>(messaggi_.size()); }
    bool vuoto() const { return messaggi_.empty(); }
    const MessaggioRegistrato& ultimo() const { return messaggi_.back(); }
    QStringList testi() const
    {
        QStringList t;
        for (const auto& m : messaggi_)
            t << m.testo;
        return t;
    }
    // Beeps since this object was created (the messages' own included).
    int beep() const { return ContaBeep() - beep_iniziali_; }
    // Forgets the messages and the beeps so far; queued answers stay.
    void azzera()
    {
        messaggi_.clear();
        beep_iniziali_ = ContaBeep();
    }
    // Forgets the answers queued and not used.
    void scarta_risposte() { risposte_.clear(); }

private:
    std::vector<MessaggioRegistrato> messaggi_;
    std::deque<int16_t> risposte_;
    int beep_iniziali_;
};

} // namespace zp::test
