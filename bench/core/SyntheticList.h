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

// A list of count records of random bytes, every value from 0x00 to 0xFF
// but the three that end a line or the data (CR, LF, Ctrl-Z): each record
// a record start ("0" in column 32, no "|" in column 1) and up to five
// lines, closed by an empty line, about as long as SyntheticList's.
std::string RandomBytesList(std::size_t count, std::uint64_t seed = 1);

// list without its blank lines: one record from its first record start on.
std::string WithoutBlankLines(const std::string& list);

// SyntheticAreaLines() as a Basis.trf.
std::string SyntheticAreaTable();

// Writes bytes as the whole file at path; false when that fails.
bool WriteBytes(const std::string& path, const std::string& bytes);
