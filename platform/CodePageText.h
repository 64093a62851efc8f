// Texts between the bytes of a code page and the screen. The program's own
// texts are Windows-1252; a list's are in the page decided from its bytes.
// Entries keep their bytes; only what is shown or typed is converted.
#pragma once

#include "text/CodePage.h"
#include "text/ShortString.h"

#include <QString>
#include <QStringList>

#include <string_view>

// Whether Qt has the converter of the page. Qt takes them from ICU, so a
// Qt built without it has neither, and the texts below cannot be made.
bool QtConverts(CodePage page);
using ConverterCheck = bool (*)(CodePage page);

// The names of the code pages whose converters Qt lacks, as converts
// tells; empty when it has both. The program asks once, at start-up.
QStringList MissingCodePages(ConverterCheck converts = QtConverts);

// Every byte shows as a character of its own, so that a text turned back
// by FromScreen gives the same bytes.
QString ToScreen(std::string_view bytes, CodePage page = CodePage::Windows1252);

// What cannot be written in the code page becomes "?"; the result keeps at
// most 255 characters.
String255 FromScreen(const QString& text, CodePage page = CodePage::Windows1252);

// True when every character of text can be written in the code page.
bool FitsCodePage(const QString& text, CodePage page = CodePage::Windows1252);
