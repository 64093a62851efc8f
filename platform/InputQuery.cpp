#include "InputQuery.h"

#include "WholeTitle.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {

constexpr int kMaxInput = 255;

} // namespace

bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value)
{
    return InputQuery(parent, InputQuestion { caption, prompt, QString() }, value);
}

bool InputQuery(QWidget* parent, const InputQuestion& question, QString& value)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(question.caption);
    dialog.setLabelText(question.prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // The dialog selects what the field offers as it shows.
    dialog.setTextValue(question.offered);
    // The buttons keep their own texts in any language of Qt's.
    dialog.setOkButtonText(question.accept);
    dialog.setCancelButtonText(question.giveUp);
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMaxLength(kMaxInput);
    ShowWholeTitle(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}
