#include "Aboutfrm.h"

#include "FormFrame.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    SetDialogFrame(this);
}
