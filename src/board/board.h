// The web board: the rankings written as static pages and board.json into
// one folder, rewritten as the store changes (load, folder load, arrival,
// del), at most once a second and within a second of the change. Without a
// board nothing here writes anything.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

// Creates the folder when missing, takes its lock for the rest of the run
// and checks that files can be written there, writing no page (the board is
// first written after the start-up loads). On failure gives the reason, or
// sets `taken` when another zeb holds the lock, and leaves the board closed.
// A title that is not UTF-8 is read as Windows-1252.
bool open_board(const std::string& folder, std::string_view title, std::string& reason,
                bool* taken = nullptr);
// "zeb: cannot write the board into FOLDER: REASON" on standard error.
void write_board_failure(std::string_view folder, std::string_view reason);
bool board_is_open();
// Lets the folder go (its lock too); the board is closed.
void close_board();
// Writes the whole board now (after the start-up loads).
void write_whole_board();
// Writes what changed since the last write, when a second has passed since
// it; otherwise leaves it for board_due_ms to announce.
void write_board_if_due();
// Writes what changed, whenever the last write was (at the end of a session).
void write_board_changes();
// Milliseconds until a rewrite is due (a change, or a failed write tried
// again every 10 s); -1 when nothing waits.
int board_due_ms();
// Whether any write of this run failed.
bool board_write_failed();

}  // namespace zeb
