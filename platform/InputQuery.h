// The standard text-input dialog: a caption, a prompt above one field of at
// most 255 characters, and two buttons, OK and Cancel unless told others.
#pragma once

#include <QString>

class QWidget;

// True with the typed text in value when the user accepts; Cancel, Escape
// and closing the dialog give up. The field starts empty.
bool InputQuery(QWidget* parent, const QString& caption, const QString& prompt, QString& value);

// A question of the program's own: its buttons are named, and the field
// starts with offered, selected, so that typing replaces it.
struct InputQuestion {
    QString caption, prompt, offered;
    QString accept = QStringLiteral("OK"), giveUp = QStringLiteral("Cancel");
};

bool InputQuery(QWidget* parent, const InputQuestion& question, QString& value);
