// A Qt without ICU, for the tests: while a CodePageMissing lives, its page
// counts as one Qt has no converter of. Tests give ConvertsUnlessMissing
// where the program asks QtConverts.
#pragma once

#include "text/CodePage.h"

class CodePageMissing {
  public:
    explicit CodePageMissing(CodePage page);
    ~CodePageMissing();
    CodePageMissing(const CodePageMissing&) = delete;
    CodePageMissing& operator=(const CodePageMissing&) = delete;

  private:
    CodePage page_;
};

bool ConvertsUnlessMissing(CodePage page);
