// Conditions the code relies on that only a fault in the program can
// break. Checked in debug builds and in the fuzz build, where a broken one
// ends the program at once, saying where; in a release build they cost
// nothing and are not evaluated.
#pragma once

#if !defined(NDEBUG) || defined(REVEVAD_CHECK_CONTRACTS)
[[noreturn]] void ContractBroken(const char* condition, const char* file, int line) noexcept;
#define REVEVAD_EXPECTS(condition) ((condition) ? void(0) : ContractBroken(#condition, __FILE__, __LINE__))
#else
#define REVEVAD_EXPECTS(condition) void(sizeof(condition))
#endif
