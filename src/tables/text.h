// The text helpers every room uses on NUL-terminated fields and words.
#pragma once

#include <cstdint>

namespace zeb {

// Byte-wise and case-sensitive.
bool texts_equal(const char* first, const char* second);
// Source first, destination second; the caller guarantees the room.
char* copy_text(const char* source, char* destination);

// ASCII letters changed in place; every other byte stays. Both return the text.
char* lower_text(char* text);
char* upper_text(char* text);

// Eight bytes of a text read as one little-endian number: the lowest bit set
// in the answer is the top bit of the first NUL among them; 0 when there is
// none. (Bits above it may be set for bytes that are not NUL.)
constexpr std::uint64_t nul_bits(std::uint64_t word) {
  return (word - 0x0101010101010101) & ~word & 0x8080808080808080;
}

// Splits the line in place at blanks (only character 32), ending each word
// with NUL. Fills at most `maximum` words and returns their count; when the
// count is below the maximum, words[count] is nullptr.
int split_words(char* line, char** words, int maximum);

}  // namespace zeb
