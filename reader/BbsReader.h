// Reading a list file into the entry list.
#pragma once

#include "ReadPlan.h"
#include "entries/EntryList.h"

#include <string>
#include <string_view>

// What the reader asks of the window it reads for.
class ReadObserver {
  public:
    virtual ~ReadObserver() = default;
    virtual void ShowStatus(std::string_view text) = 0;
    // Lets the waiting window messages be processed once.
    virtual void ProcessMessages() = 0;
    virtual void SetBusyCursor(bool busy) = 0;
};

// Shows nothing: for reading without a window.
class SilentObserver : public ReadObserver {
  public:
    void ShowStatus(std::string_view) override { }
    void ProcessMessages() override { }
    void SetBusyCursor(bool) override { }
};

// " BBS'en: " followed by the count.
String255 CountStatusText(int count);

inline constexpr std::string_view kReadingStatus = " BBS'en lezen. Een moment a.u.b...";

// Replaces the list's contents by the records of the file at path. Every
// way out after the list is emptied ends with the list's code page set to
// that of the bytes read (Windows-1252 when none were), and then the count
// in the status line. A name that is no ordinary
// file fails with "File not found", or with "Invalid filename" when the
// path itself cannot name a file; a failure while reading keeps the
// entries read before it. The entries are those of one version of the
// file: one that changes while it is read is read again.
void ReadBbsList(EntryList& list, const std::string& path, ReadObserver& observer);

// The same, shared out by plan in place of the plan that the file's size
// and the machine's cores give: for tests, which must not depend on the
// machine.
void ReadBbsList(EntryList& list, const std::string& path, ReadObserver& observer, ReadPlan plan);
