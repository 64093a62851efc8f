/*
 * Makes the summary window on demand and hands out that one until it is destroyed.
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

TInfoForm::~TInfoForm()
{
    // The end of any other instance leaves the shared pointer alone.
    if (InfoForm == this)
        InfoForm = nullptr;
}

TInfoForm& MadeInfoForm(QWidget* mainForm)
{
    if (InfoForm == nullptr)
        InfoForm = new TInfoForm(mainForm);
    return *InfoForm;
}
