// Narrowing the entry list to the entries whose summary holds a keyword.
#pragma once

#include "entries/EntryList.h"

// The keyword of a typed text: trailing blanks removed, a to z in capitals.
String255 MakeKeyword(std::string_view typed) noexcept;

// True when keyword lies within one of the four summary lines, the case of
// a to z aside.
bool SummaryHolds(EntryView entry, std::string_view keyword) noexcept;

// Keeps the entries whose summary holds keyword; returns the count kept.
int SelectByKeyword(EntryList& list, std::string_view keyword);
