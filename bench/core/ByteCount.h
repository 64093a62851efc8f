// The floor's vector pass: how many of a run of bytes have one value, 16
// bytes at a time, as fast as a core reads them.
#pragma once

#include <cstddef>

std::size_t CountByte(const char* bytes, std::size_t size, char value) noexcept;
