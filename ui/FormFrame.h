// The frames of the program's windows: fixed size, centred on the screen
// each time the program shows them.
#pragma once

class QWidget;

// A fixed dialog frame with a title and a close button, and no help button.
void SetDialogFrame(QWidget* dialog);

// A fixed main-window frame with a minimise but no maximise button.
void SetMainFrame(QWidget* window);
