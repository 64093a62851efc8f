// Texts between the bytes of a code page and the screen. The program's own
// texts are Windows-1252; a list's are in the page decided from its bytes.
// Entries keep their bytes; only what is shown or typed is converted.
#pragma once

#include "text/CodePage.h"
#include "text/ShortString.h"

#include <QString>

#include <string_view>

// Every byte shows as a character of its own, so that a text turned back
// by FromScreen gives the same bytes.
QString ToScreen(std::string_view bytes, CodePage page = CodePage::Windows1252);

// What cannot be written in the code page becomes "?"; the result keeps at
// most 255 characters.
String255 FromScreen(const QString& text, CodePage page = CodePage::Windows1252);

// True when every character of text can be written in the code page.
bool FitsCodePage(const QString& text, CodePage page = CodePage::Windows1252);
