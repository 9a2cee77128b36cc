/*
 * Checks a broadcaster that calls registered callbacks by event name and passes each a raw object
 * pointer. Registrations are identified by owner address and name together, which also serves to
 * replace or remove them. Each callback appends to a shared trace string, so one comparison shows
 * who ran and in what order. The last test changes the registrations from inside a running post.
 */
#include "engine/base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    engine::NotificationCenter center_;
    std::string trace_;
    int a_ = 0, b_ = 0, c_ = 0;  // owners; only their addresses matter
};

TEST_F(NotificationCenterTest, CallsTheObserversOfTheNameWithTheObject) {
    // Starts as a non-null value, so that finding nullptr later proves the callback ran and was
    // given no object.
    void* received = reinterpret_cast<void*>(1);
    center_.addObserver(&a_, "event_orientation_changed", [&](void* object) {
        trace_ += 'a';
        received = object;
    });
    center_.addObserver(&b_, "event_come_to_foreground", [&](void*) { trace_ += 'b'; });
    center_.addObserver(&c_, "event_orientation_changed", [&](void*) { trace_ += 'c'; });

    center_.postNotification("event_orientation_changed");
    EXPECT_EQ(trace_, "ac");
    EXPECT_EQ(received, nullptr);

    int payload = 7;
    center_.postNotification("event_come_to_foreground", &payload);
    center_.postNotification("Event_Come_To_Foreground");  // names are exact
    EXPECT_EQ(trace_, "acb");
}

TEST_F(NotificationCenterTest, RemovesByOwnerAndNameOrAllOfAnOwner) {
    center_.addObserver(&a_, "x", [&](void*) { trace_ += "ax "; });
    center_.addObserver(&a_, "y", [&](void*) { trace_ += "ay "; });
    center_.addObserver(&b_, "x", [&](void*) { trace_ += "bx "; });
    // The replacement goes to the end of the order, which is why "bx" comes before "ax2" in the
    // trace.
    center_.addObserver(&a_, "x", [&](void*) { trace_ += "ax2 "; });  // replaces, not adds

    center_.postNotification("x");
    EXPECT_EQ(trace_, "bx ax2 ");

    center_.removeObserver(&b_, "x");
    center_.removeObserver(&b_, "y");  // never added: no effect
    center_.postNotification("x");
    center_.postNotification("y");
    EXPECT_EQ(trace_, "bx ax2 ax2 ay ");

    // Drops both of the owner's registrations whatever their names, leaving the count at zero.
    center_.removeAllObservers(&a_);
    center_.postNotification("x");
    center_.postNotification("y");
    EXPECT_EQ(trace_, "bx ax2 ax2 ay ");
    EXPECT_EQ(center_.observerCount(), 0u);
}

TEST_F(NotificationCenterTest, ChangesDuringAPostAreSafe) {
    // a removes itself and the not-yet-called c, and adds d; only a and b run in this post.
    center_.addObserver(&a_, "n", [&](void*) {
        trace_ += 'a';
        center_.removeObserver(&a_, "n");
        // c is removed before its turn, so the running post must check again before each call and
        // not rely on the list it started with.
        center_.removeAllObservers(&c_);
        center_.addObserver(&b_, "other", [&](void*) { trace_ += 'd'; });
        // Same owner and name as the entry just removed, yet a new registration: it has to wait
        // for the next post, which the capital letter makes visible.
        center_.addObserver(&c_, "n", [&](void*) { trace_ += 'C'; });
        trace_ += 'x';  // uses this callback's captures after it removed itself
    });
    center_.addObserver(&b_, "n", [&](void*) { trace_ += 'b'; });
    center_.addObserver(&c_, "n", [&](void*) { trace_ += 'c'; });

    center_.postNotification("n");
    EXPECT_EQ(trace_, "axb");

    trace_.clear();
    center_.postNotification("n");
    center_.postNotification("other");
    // The second "n" reaches b and then the new c; the "d" comes from the separate "other" post.
    EXPECT_EQ(trace_, "bCd");
}

}  // namespace
