// The standard text-input dialog: a caption, a prompt above one empty
// field of at most 255 characters, OK and Cancel.
#pragma once

#include <QString>

class QWidget;

// True with the typed text in value when the user accepts; Cancel, Escape
// and closing the dialog give up.
bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value);
