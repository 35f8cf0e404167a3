/*
 * Checks that an id or reference to something removed never matches what later takes over its
 * slot. An id pairs a slot index with a second number that tells successive uses of that slot
 * apart. The table is tested directly first, then through ObjectRef and Ref on scene objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/slot_table.h"
#include "recorder.h"

namespace rf::test {
namespace {

using NameId = SlotId<struct NameTag>;

TEST(SlotTable, AStaleIdStaysInvalidAfterItsSlotIsReused) {
    SlotTable<std::string, NameId> table;
    const NameId first = table.add("first");
    const NameId kept = table.add("kept");
    ASSERT_TRUE(table.remove(first));

    const NameId second = table.add("second");
    // The test says something only if the slot really is reused, so this is asserted and not just
    // expected.
    ASSERT_EQ(second.index, first.index);  // the freed slot is taken again
    EXPECT_NE(second, first);
    EXPECT_FALSE(table.contains(first));
    EXPECT_EQ(table.get(first), nullptr);
    EXPECT_FALSE(table.remove(first));  // and removing through it leaves the new value alone
    EXPECT_EQ(*table.get(second), "second");
    EXPECT_EQ(*table.get(kept), "kept");
    EXPECT_EQ(table.size(), 2u);

    // Neither a default id nor an index beyond the table may match anything.
    EXPECT_FALSE(table.contains(NameId{}));
    EXPECT_FALSE(table.contains(NameId{99, 1}));
}

TEST(SlotTable, ManyReusesOfOneSlotNeverWakeAnOldId) {
    SlotTable<int, NameId> table;
    std::vector<NameId> old;
    for (int i = 0; i < 1000; ++i) {
        const NameId id = table.add(i);
        // Removing after each add keeps all traffic on slot 0. An eight-bit use counter would
        // repeat after 256 rounds and bring old ids back to life.
        ASSERT_EQ(id.index, 0u);
        old.push_back(id);
        table.remove(id);
    }
    const NameId current = table.add(-1);
    for (const NameId& id : old) {
        EXPECT_FALSE(table.contains(id));
    }
    EXPECT_EQ(*table.get(current), -1);
}

class StaleReference : public EngineTest {};

TEST_F(StaleReference, StaysEmptyWhenANewObjectTakesTheDestroyedObjectsSlot) {
    SceneObject& doomed = scene().createObject("doomed");
    Recorder& doomedRecorder = addRecorder(doomed, "d");
    const ObjectRef staleObject = doomed.ref();
    const Ref<Recorder> staleComponent(&doomedRecorder);
    // Slot numbers are noted while the objects still exist, because idOf needs a living one.
    const uint32_t objectSlot = detail::idOf(&doomed).index;
    const uint32_t componentSlot = detail::idOf(&doomedRecorder).index;
    scene().destroy(doomed);
    // Destruction waits for the end of a frame, so without this the slots would still be taken.
    engine.runFrame(0.005f);

    SceneObject& next = scene().createObject("next");
    Recorder& nextRecorder = addRecorder(next, "n");
    ASSERT_EQ(detail::idOf(&next).index, objectSlot);
    ASSERT_EQ(detail::idOf(&nextRecorder).index, componentSlot);
    EXPECT_FALSE(staleObject);
    EXPECT_FALSE(staleComponent);
    EXPECT_EQ(next.ref().get(), &next);
    EXPECT_EQ(Ref<Recorder>(&nextRecorder).get(), &nextRecorder);
}

}  // namespace
}  // namespace rf::test
