// Finding an entry by a text in its name, phone number, mail address or
// summary lines, without narrowing the list.
#pragma once

#include "entries/EntryList.h"

#include <string_view>

// True when text lies within one of the entry's name, phone, mail and four
// summary lines, the case of a to z aside; text is in capitals.
bool EntryHolds(EntryView entry, std::string_view text) noexcept;

// The first entry after current that holds text, searching on from the
// first entry past the last and ending with current itself; -1 when none
// does or text is empty. current is -1, which starts at the first entry,
// or one of the list's indices. The entries nearest after current are
// tested first, and the search stops at the first hit.
int FindNextEntry(const EntryList& list, std::string_view text, int current);
