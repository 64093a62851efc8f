// A list read once, to be read again into the memory it kept, as Herladen
// does.
#pragma once

#include "reader/BbsReader.h"

#include <string>

class Rereading {
  public:
    Rereading(std::string path, ReadPlan plan);
    void Read();
    const EntryList& List() const noexcept { return list_; }

  private:
    std::string path_;
    ReadPlan plan_;
    SilentObserver window_;
    EntryList list_;
};
