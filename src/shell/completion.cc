/*
 * Builds Tab's candidates for the word under the cursor. complete_line splits the text before the
 * cursor as the command loop would, and the word's position picks the source. Position 0 offers
 * command words, position 1 offers what the command takes as word 1, and past that it offers the
 * codes the flag in word 1 takes. Matches are sorted and duplicates dropped, since different rows
 * can offer the same text.
 */
#include "shell/completion.h"

#include <algorithm>

#include "shell/command_loop.h"
#include "shell/completion_files.h"
#include "shell/completion_racers.h"
#include "shell/help.h"
#include "tables/commands.h"
#include "tables/tables.h"
#include "tables/text.h"

namespace zeb {
namespace {

void offer(std::string_view text, std::string_view typed, std::vector<std::string>& matches) {
  // An empty table entry is skipped, since every text starts with an empty typed word.
  if (!text.empty() && text.starts_with(typed)) matches.emplace_back(text);
}

// `lower` is the word typed, lower-cased: the codes in the tables are.
void offer_codes(Names names, std::string_view typed, std::string_view lower,
                 std::vector<std::string>& matches) {
  switch (names) {
    case Names::track:
      for (const TrackEntry& t : track_table) offer(t.code, lower, matches);
      break;
    case Names::car:
      for (const CarEntry& c : car_table) offer(c.code, lower, matches);
      break;
    case Names::short_track:
      for (const auto& row : ShortTrackTable)
        for (const char* code : row) offer(code, lower, matches);
      break;
    // Racer names are matched against the word as typed, not lower-cased as the codes are.
    case Names::racer: complete_racer_name(typed, matches); break;
    case Names::nothing: break;
  }
}

void offer_word_one(const CommandWord& command, std::string_view typed, std::string_view lower,
                    std::vector<std::string>& matches) {
  switch (command.takes) {
    case WordOne::file: complete_file_name(typed, matches); break;
    case WordOne::flag:
      for (const CommandFlag& row : command.flags->rows) {
        // Flags typed in any case match the lower-cased word, so -T offers -t and -track; del's
        // flags match only as typed.
        offer(row.short_form, command.flags->any_case ? lower : typed, matches);
        offer(row.long_form, command.flags->any_case ? lower : typed, matches);
      }
      break;
    case WordOne::racer: complete_racer_name(typed, matches); break;
    case WordOne::help_topic:
      for (const HelpEntry& row : help_table) {
        offer(row.name, lower, matches);
        offer(row.alias, lower, matches);
      }
      break;
    case WordOne::nothing: break;
  }
}

}  // namespace

void complete_line(std::string_view line, std::size_t cursor, std::vector<std::string>& matches) {
  matches.clear();
  // A cursor past the end is clamped to the line's length.
  std::string_view before = line.substr(0, std::min(cursor, line.size()));
  // The command loop reads a line only up to a NUL: nothing after it is a word.
  if (before.find('\0') != std::string_view::npos) return;
  std::size_t blank = before.rfind(' ');
  // The word being typed starts after the last blank before the cursor; with no blank it is the
  // whole text, at position 0.
  std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
  std::string_view typed = before.substr(start);
  std::string lower_typed(typed);
  lower_text(lower_typed.data());

  // The words before the one being typed, split as the command loop splits them.
  std::string words_before(before.substr(0, start));
  char* words[max_words];
  // For "pdb -cs xf" with the cursor at the end, words_before is "pdb -cs ", position is 2, and
  // -cs takes car then short track, so index 0 offers car codes.
  int position = split_words(words_before.data(), words, max_words);
  // The command loop would drop a word past its tenth, so nothing is offered for it.
  if (position >= max_words) return;  // the loop drops words past its tenth

  if (position == 0) {
    for (const CommandWord& row : command_words) offer(row.word, lower_typed, matches);
  } else if (const CommandWord* command = find_command_word(lower_text(words[0]))) {
    if (position == 1) {
      offer_word_one(*command, typed, lower_typed, matches);
    } else if (command->flags != nullptr) {
      // find_flag may lower-case words[1], but that is in the copy words_before, not in the line.
      if (int kind = find_flag(*command->flags, words[1]); kind >= 0) {
        const auto& takes = command->flags->rows[kind].takes;
        if (position - 2 < static_cast<int>(takes.size()))
          offer_codes(takes[position - 2], typed, lower_typed, matches);
      }
    }
  }
  std::sort(matches.begin(), matches.end());
  matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
}

}  // namespace zeb
