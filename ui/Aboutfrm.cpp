#include "Aboutfrm.h"

#include "FormFrame.h"

#include <QStyle>

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    // The OK glyph of the desktop's style; a form cannot name it.
    OKButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    SetDialogFrame(this);
}
