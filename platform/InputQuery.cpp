#include "InputQuery.h"

#include "WholeTitle.h"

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
    // The buttons keep their own texts in any language of Qt's.
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancel"));
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMaxLength(kMaxInput);
    ShowWholeTitle(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}
