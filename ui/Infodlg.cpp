/*
 * Builds the form's widgets before framing it, because the frame takes its size from them.
 */
#include "Infodlg.h"

#include "FormFrame.h"

TInfoForm* InfoForm = nullptr;

TInfoForm::TInfoForm(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    SetDialogFrame(this);
}
