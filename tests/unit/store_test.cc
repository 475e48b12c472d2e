/*
 * Tests the store's basic record handling: resetting every slot, copying a record field by field,
 * and moving a record's splits as entries shift within a cell.
 */
#include "db/store.h"

#include <gtest/gtest.h>

#include "delete/primitives.h"
#include "replay/load.h"
#include "test_support.h"

namespace zeb {
namespace {

TEST(Store, ResetLeavesEverySlotEmpty) {
  // A filled slot deep in the store must be emptied by the reset like every other slot.
  db[2][3][4][5] = test::make_record("x", 1000);
  reset_db(db, db_size);
  for (auto& track : db)
    for (auto& car : track)
      for (auto& cell : car)
        for (const LapRecord& slot : cell) {
          ASSERT_TRUE(slot_is_empty(slot));
          ASSERT_EQ(slot.laptime, -1);
          ASSERT_EQ(slot.pos, 127);
          ASSERT_EQ(slot.lapnum, 127);
          ASSERT_EQ(slot.racer[0], '\0');
        }
  EXPECT_EQ(test::check_store(db), "");
}

TEST(Store, CopyRecordCopiesEveryField) {
  LapRecord source = test::make_record("rokan2", 83456, "BL1R", "XR GT TURBO");
  source.pos = 149;
  source.lapnum = 200;
  LapRecord copy;
  init_record(copy);
  copy_record(copy, source);
  EXPECT_STREQ(copy.key, "rokan2+BL1R+XR GT TURBO");
  EXPECT_STREQ(copy.racer, "rokan2");
  EXPECT_STREQ(copy.short_track, "BL1R");
  EXPECT_STREQ(copy.car, "XR GT TURBO");
  EXPECT_STREQ(copy.slaptime, source.slaptime);
  EXPECT_EQ(copy.laptime, 83456);
  EXPECT_EQ(copy.pos, 149);
  EXPECT_EQ(copy.lapnum, 200);
}

TEST(Store, SplitsMoveWithTheirRecord) {
  reset_db(db, db_size);
  Cell cell = cell_of(db, 1, 18, 0);
  test::CapturedOutput quiet;
  // slow enters first; fast, offered after it with the lower time, takes slot 0 and pushes slow
  // down.
  offer_to_cell(cell, test::with_splits("slow", 90000, 2, {{0, 45, 0, 0}}));
  offer_to_cell(cell, test::with_splits("fast", 80000, 2, {{0, 40, 0, 0}}));
  EXPECT_EQ(cell[1].split_count, 2);
  EXPECT_EQ(cell[1].splits[0][1], 45);  // moved down behind the faster entry
  remove_racer(cell, "fast");
  EXPECT_EQ(cell[0].splits[0][1], 45);  // and back up
  // After the removal slot 1 is free, and its split count is back at 0.
  EXPECT_EQ(cell[1].split_count, 0);    // the freed slot keeps nothing
}

}  // namespace
}  // namespace zeb
