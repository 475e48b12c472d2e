/*
 * Provides small in-place C-string helpers. The case changes touch ASCII letters only, and
 * split_words cuts a line into words by writing NULs into it.
 */
#include "tables/text.h"

#include <cstring>

namespace zeb {

bool texts_equal(const char* first, const char* second) { return std::strcmp(first, second) == 0; }

char* copy_text(const char* source, char* destination) { return std::strcpy(destination, source); }

char* lower_text(char* text) {
  for (char* c = text; *c != '\0'; ++c)
    if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
  return text;
}

char* upper_text(char* text) {
  for (char* c = text; *c != '\0'; ++c)
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  return text;
}

int split_words(char* line, char** words, int maximum) {
  char* c = line;
  // Only spaces separate words, so a tab stays inside a word; after maximum words the rest of the
  // line is left unsplit.
  for (int i = 0; i < maximum; ++i) {
    while (*c == ' ') ++c;
    if (*c == '\0') {
      // A null entry marks the end when fewer than maximum words are found.
      words[i] = nullptr;
      return i;
    }
    words[i] = c;
    while (*c != ' ' && *c != '\0') ++c;
    if (*c == ' ') *c++ = '\0';
  }
  return maximum;
}

}  // namespace zeb
