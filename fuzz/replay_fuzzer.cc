// Arbitrary bytes as a replay file, through the real load path into the real
// store, then print, the listings of the touched cell and find of its racer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/output.h"
#include "db/find.h"
#include "db/listing.h"
#include "delete/primitives.h"
#include "replay/header.h"
#include "replay/load.h"
#include "replay/load_run.h"
#include "test_support.h"

namespace {

// Drops all console output, so printing and listings cost the fuzzer nothing; installed once in
// LLVMFuzzerInitialize.
void discard(const char*, std::size_t) {}

std::string replay_path() {
  // Built once per process; the process id keeps parallel fuzzing processes from writing over each
  // other's replay file.
  static std::string path = "/tmp/zeb-replay-fuzz-" + std::to_string(getpid()) + ".spr";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zeb::reset_db(zeb::db, zeb::db_size);
  zeb::set_output_writer(discard);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zeb;
  // Returning -1 tells libFuzzer to keep such inputs out of its corpus.
  if (size > 600) return -1;
  std::FILE* file = std::fopen(replay_path().c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  // Cleared before every load, so a failed load leaves nothing from the previous input for print
  // to show.
  replay_header = SprHeader{};
  replay_loaded = false;
  load_path(replay_path().c_str());
  char* words[2] = {nullptr, nullptr};
  print_command(words, 1);

  // Any of these is negative when the header names no known track, car or layout; the checks below
  // then run only for a fully known cell.
  int track = track_index_by_name(replay_header);
  int car = car_index_by_name(replay_header);
  int short_track = short_track_from_code(replay_header);
  list_by_short_track(db, track, short_track, db_size);
  list_by_combo(db, track, car, short_track, db_size);
  std::string racer(racer_text(replay_header));
  char find_word[] = "find";
  char* find_words[2] = {find_word, racer.data()};
  find_command(find_words, 2);
  flush_output();

  if (track >= 0 && car >= 0 && short_track >= 0) {
    std::string problem =
        test::check_cell(db[track][car][short_track], short_track_exists(track, short_track));
    if (!problem.empty()) {
      std::fprintf(stderr, "store invariant broken: %s\n", problem.c_str());
      std::abort();
    }
    // A filled cell must belong to a layout that exists.
    if (test::entries_in(cell_of(db, track, car, short_track)) != 0 &&
        !short_track_exists(track, short_track))
      std::abort();
    delete_combo(db, track, car, short_track, db_size);  // the next input starts empty
  }
  return 0;
}
