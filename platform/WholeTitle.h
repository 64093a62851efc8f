// Dialogs wide enough for the window manager to show their whole title.
#pragma once

class QDialog;

// Makes one of Qt's laid-out dialogs wide enough for its title, in the
// title bar's font, and the frame's buttons, but no wider than its screen.
// Such a dialog takes its size from its layout, so the minimum goes to its
// row of buttons, which spans the dialog.
void ShowWholeTitle(QDialog* dialog);
