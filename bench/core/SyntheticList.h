// Deterministic synthetic list files and the area table that fits them:
// the same arguments give the same bytes on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The area lines the generated phone numbers draw their dialling codes from.
const std::vector<std::string>& SyntheticAreaLines();

// A list file of count records: varied names, phone numbers with dialling
// codes and blanks, codes, flags and summaries, with comment lines and odd
// records (long lines, short first lines, extra lines, tabs) among them.
std::string SyntheticList(std::size_t count, std::uint64_t seed = 1);

// SyntheticAreaLines() as a Basis.trf.
std::string SyntheticAreaTable();

// Writes bytes as the whole file at path; false when that fails.
bool WriteBytes(const std::string& path, const std::string& bytes);
