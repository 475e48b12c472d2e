/*
 * Exercises take_changes on the program's store. Three offers are taken and then taken again,
 * showing that a take leaves nothing pending. It then checks that one offer marks its ranking from
 * the first place that moved. It also checks that a removal marks the removed racer's group.
 * Writes to a second store do not register as changes.
 */
#include "db/changes.h"

#include <gtest/gtest.h>

#include "delete/primitives.h"
#include "replay/load.h"
#include "test_support.h"

namespace zeb {
namespace {

TEST(Changes, NoteTheRankingFromItsFirstChangedPlaceAndTheRacersThatWent) {
  reset_db(db, db_size);
  StoreChanges changes;
  // Empties whatever the reset and earlier tests left pending, so the first check sees only this
  // test's work.
  take_changes(changes);
  test::CapturedOutput quiet;
  Cell cell = cell_of(db, 1, 18, 0);
  offer_to_cell(cell, test::make_record("a", 80000));
  offer_to_cell(cell, test::make_record("b", 81000));
  offer_to_cell(cell, test::make_record("c", 82000));
  take_changes(changes);
  take_changes(changes);
  EXPECT_FALSE(changes.any);
  offer_to_cell(cell, test::make_record("d", 81500));  // between b and c
  take_changes(changes);
  int index = ranking_index(1, 18, 0);
  // Times run a 80000, b 81000, d 81500, c 82000, so d lands at position 2 and places 0 and 1 are
  // untouched.
  EXPECT_EQ(changes.changed_from[index], 2);
  EXPECT_EQ(changes.changed_from[index + 1], unchanged);
  remove_racer(cell, "a");
  take_changes(changes);
  EXPECT_EQ(changes.changed_from[index], 0);
  EXPECT_TRUE(changes.racer_groups.test(racer_group("a")));
  // Another store than the program's changes nothing here.
  static Store other;
  reset_db(other, db_size);
  offer_to_cell(cell_of(other, 0, 0, 0), test::make_record("x", 1000));
  EXPECT_FALSE(store_changed());
}

}  // namespace
}  // namespace zeb
