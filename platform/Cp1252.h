// The screen's code page for the bytes of the list: Windows-1252. Entries
// keep their bytes; only what is shown or typed is converted.
#pragma once

#include "list/ShortString.h"

#include <QString>

#include <string_view>

QString ToScreen(std::string_view bytes);

// What cannot be written in the code page becomes "?"; the result keeps at
// most 255 characters.
String255 FromScreen(const QString& text);

// True when every character of text can be written in the code page.
bool FitsCodePage(const QString& text);
