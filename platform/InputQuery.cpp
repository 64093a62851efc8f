#include "InputQuery.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {

constexpr int kMaxInput = 255;

} // namespace

bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(QString());
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMaxLength(kMaxInput);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}
