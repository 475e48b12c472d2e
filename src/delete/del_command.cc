/*
 * Parses a del command, asks for a y or yes confirmation built from the typed words, and runs one
 * deletion from delete/primitives.h, reporting whether it removed anything. With no words it
 * offers to empty the whole store. Otherwise the flag picks a row of del_flags, whose word count
 * must match exactly. Its words are looked up before any prompt, so an unknown code never reaches
 * the question.
 */
#include "delete/del_command.h"

#include <string>

#include "console/line_reader.h"
#include "db/flag_words.h"
#include "delete/primitives.h"
#include "tables/commands.h"
#include "tables/tables.h"

namespace zeb {
namespace {

constexpr std::string_view syntax_message = "\tsyntax error: type \"help del\" for help\n";

constexpr std::string_view one_word_prompt = "comletely delete all %s laptimes (y/)? ";
constexpr std::string_view from_prompt = "comletely delete all %s laptimes from %s (y/)? ";
constexpr std::string_view with_prompt = "comletely delete all %s laptimes with %s (y/)? ";
constexpr std::string_view with_from_prompt =
    "comletely delete all %s laptimes with %s from %s (y/)? ";

// Asks, then runs the deletion and reports its outcome.
template <typename Deletion>
void confirm_and_delete(std::string_view prompt, std::initializer_list<FormatArg> words,
                        Deletion deletion) {
  // A refusal runs nothing. Only after a yes does the deletion's bool choose between the found and
  // not-found messages.
  if (!confirm(prompt, words)) {
    write_line("\toperation cancelled by the user\n");
    return;
  }
  write_line(deletion() ? "\tdeletion completed succesfully\n" : "\tno data found to be deleted\n");
}

// The deletion of a flag of the given kind, its words looked up.
void delete_by(int kind, char** words, const FlagWords& named) {
  // kind is the del_flags row. The prompts quote the parameters as they were typed, while the
  // deletions use the indices looked up from them.
  switch (kind) {
    case by_track:
      confirm_and_delete(one_word_prompt, {words[0]},
                         [&] { return delete_track(db, named.track, db_size); });
      return;
    case by_car:
      confirm_and_delete(one_word_prompt, {words[0]},
                         [&] { return delete_car(db, named.car, db_size); });
      return;
    case by_short_track:
      confirm_and_delete(one_word_prompt, {words[0]}, [&] {
        return delete_short_track(db, named.track, named.short_track, db_size);
      });
      return;
    case by_combo:
      confirm_and_delete(from_prompt, {words[0], words[1]}, [&] {
        return delete_combo(db, named.track, named.car, named.short_track, db_size);
      });
      return;
    case by_racer:
      confirm_and_delete("delete racer %s from everywhere (y/)? ", {words[0]},
                         [&] { return delete_racer(db, named.racer, db_size); });
      return;
    case racer_track:
      confirm_and_delete(from_prompt, {words[0], words[1]},
                         [&] { return delete_racer_track(db, named.racer, named.track, db_size); });
      return;
    case racer_car:
      confirm_and_delete(with_prompt, {words[0], words[1]},
                         [&] { return delete_racer_car(db, named.racer, named.car, db_size); });
      return;
    case racer_short_track:
      confirm_and_delete(from_prompt, {words[0], words[1]}, [&] {
        return delete_racer_short_track(db, named.racer, named.track, named.short_track, db_size);
      });
      return;
    case racer_combo:
      confirm_and_delete(with_from_prompt, {words[0], words[1], words[2]}, [&] {
        return delete_racer_combo(db, named.racer, named.track, named.car, named.short_track,
                                  db_size);
      });
      return;
  }
}

}  // namespace

// The assertion holds del flags case-sensitive, as the header states; flag_row matches the word
// against the rows.
static_assert(!del_flags.any_case);
int parse_del_flag(const char* word) { return flag_row(del_flags.rows, word); }

bool confirm(std::string_view prompt_format, std::initializer_list<FormatArg> words) {
  static std::string answer;  // its own storage: the command's words stay intact
  static std::string prompt;
  // prompt is rebuilt on each call into the same static string, so its storage is reused from one
  // question to the next.
  format_text(prompt, prompt_format, words);
  // Ctrl-C refuses, as any answer other than y does.
  if (read_prompted_line(prompt, answer, LineUse::answer) != LineResult::line) return false;
  // The answer is lower-cased before the comparison, so Y and YES also accept; any other text, an
  // empty line included, refuses.
  std::string_view given = lower_text(answer.data());
  return given == "y" || given == "yes";
}

void del_command(char** words, int count) {
  if (count == 1) {
    confirm_and_delete("completely delete everything in the database (y/)? ", {},
                       [] { return delete_everything(db, db_size); });
    return;
  }
  // A flag needs at least one word after it, so two words count as a syntax error, the same as an
  // unknown flag.
  int kind = count > 2 ? parse_del_flag(words[1]) : -1;
  if (kind == -1) {
    write_line(syntax_message);
    return;
  }
  const CommandFlag& flag = del_flags.rows[kind];
  int given = count - 2;
  if (given != flag.word_count()) {
    // Too many words always get the general syntax message; too few get the row's own message when
    // the row has one.
    bool too_few = given < flag.word_count() && !flag.too_few.empty();
    write_line(too_few ? flag.too_few : syntax_message);
    return;
  }
  FlagWords named;
  if (look_up_flag_words(flag, words + 2, named)) delete_by(kind, words + 2, named);
}

}  // namespace zeb
