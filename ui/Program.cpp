#include "Program.h"

#include "Infodlg.h"
#include "Qorunit1.h"
#include "platform/AfterFirstFrame.h"
#include "platform/Application.h"
#include "platform/ApplicationTitle.h"
#include "platform/DutchQtTexts.h"
#include "platform/ListBoxAccessible.h"
#include "platform/OpenDialog.h"
#include "platform/StartUpCheck.h"

#include <QIcon>

#include <cstdlib>

namespace {

void SetProgramIcon()
{
    // The drawing serves every size and scale; the 32 pixel picture is
    // tuned by hand, so it is taken where it fits exactly.
    QIcon icon(QStringLiteral(":/icons/revevad.svg"));
    icon.addFile(QStringLiteral(":/icons/revevad.png"));
    QApplication::setWindowIcon(icon);
}

} // namespace

Program::Program(ConverterCheck converts)
{
    SetApplicationTitle(QStringLiteral("REVEvader"));
    UseDutchQtTexts();
    ReportListBoxesAsLists();
    KeepFileDialogOffDisk();
    // Lets a Wayland desktop find the desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(REVEVAD_APP_ID));
    // Without its code pages no text of a window could be shown.
    cannotStart_ = WhatQtLacks(converts);
    if (!cannotStart_.isEmpty()) {
        SetProgramIcon();
        return;
    }
    mainForm_ = std::make_unique<TMainForm>();
    MainForm = mainForm_.get();
    // Neither is in the first frame; the window system takes the icon as
    // it comes.
    new AfterFirstFrame(mainForm_.get(), [this] {
        SetProgramIcon();
        MadeInfoForm(mainForm_.get());
    });
}

Program::~Program()
{
    // InfoForm goes with it.
    MainForm = nullptr;
    mainForm_.reset();
}

int Program::Run()
{
    if (!cannotStart_.isEmpty()) {
        ShowStartUpFailure(cannotStart_);
        return EXIT_FAILURE;
    }
    mainForm_->show();
    // Without a window manager nothing else gives it the keyboard.
    mainForm_->activateWindow();
    return QApplication::exec();
}
