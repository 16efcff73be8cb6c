#include "platform/widgets/CampoTesto.h"

#include "platform/widgets/ContestoCampi.h"

#include <QLineEdit>
#include <QValidator>

namespace zp {

namespace {

class ValidatoreSenza : public QValidator {
public:
    ValidatoreSenza(const QString& caratteri, QObject* parent) : QValidator(parent), caratteri_(caratteri) {}

    State validate(QString& testo, int& /*posizione*/) const override
    {
        for (const QChar c : testo) {
            if (caratteri_.contains(c)) {
                BeepCampo();
                return Invalid;
            }
        }
        return Acceptable;
    }

private:
    QString caratteri_;
};

} // namespace

void RifiutaCaratteri(QLineEdit* campo, const QString& caratteri)
{
    if (campo)
        campo->setValidator(new ValidatoreSenza(caratteri, campo));
}

} // namespace zp
