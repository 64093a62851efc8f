// Narrowing the entry list to the entries of one base area.
#pragma once

#include "entries/EntryList.h"

// The text of the entry's phone number before its first "-"; empty when
// there is none or the number begins with it.
std::string_view AreaCodeOf(EntryView entry) noexcept;

// Keeps the entries whose area code stands anywhere in areaLine; returns
// the count kept.
int SelectByArea(EntryList& list, std::string_view areaLine);
