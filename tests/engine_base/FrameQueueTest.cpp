/*
 * Drives a queue of callbacks by hand, one drain() per simulated frame, and checks which frame
 * runs each task. Time comes solely from the deltas passed to drain(), so no test waits on a
 * clock. Tasks are posted from the test body, from inside running tasks and from several threads,
 * and run on the thread that drains.
 */
#include "engine/base/FrameQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Draining takes the tasks that were waiting when it began. Without that cut-off, a task that
// posts itself again would keep one drain() busy forever.
TEST(FrameQueueTest, RunsTasksInPostingOrderAndDefersThosePostedWhileDraining) {
    engine::FrameQueue queue;
    std::string trace;
    queue.post([&] { trace += 'a'; });
    // A delay of zero keeps its place between plain posts, hence "abc".
    queue.postDelayed(0.0f, [&] { trace += 'b'; });
    queue.post([&] {
        trace += 'c';
        queue.post([&] { trace += 'd'; });
    });

    queue.drain(kFrame);
    EXPECT_EQ(trace, "abc");
    EXPECT_EQ(queue.pendingCount(), 1u);
    queue.drain(kFrame);
    EXPECT_EQ(trace, "abcd");
}

TEST(FrameQueueTest, KeepsTasksUntilTheNextDrainEvenWithZeroFrameTime) {
    engine::FrameQueue queue;
    int runs = 0;
    queue.post([&] { ++runs; });
    queue.postDelayed(0.01f, [&] { runs += 10; });
    // A restarted frame loop hands a first delta of 0: undelayed work runs, delayed waits.
    queue.drain(0.0f);
    EXPECT_EQ(runs, 1);
    queue.drain(kFrame);
    EXPECT_EQ(runs, 11);
}

TEST(FrameQueueTest, DelayedTaskRunsAtTheFirstDrainWhenItsFrameTimeHasPassed) {
    struct Case {
        float delay;
        int expectedFrame;  // 1-based index of the 1/60 s drain that runs it
    };
    // A task is due once the summed deltas reach its delay: 0.02 s is 1.2 frames and so runs at
    // drain 2. 0.2 s and 1 s are exactly 12 and 60 frames, so rounding errors from adding 1/60
    // must not push them one frame later.
    const Case cases[] = {{0.0f, 1}, {0.01f, 1}, {kFrame, 1}, {0.02f, 2}, {0.2f, 12}, {1.0f, 60}};
    for (const Case& c : cases) {
        engine::FrameQueue queue;
        // Zero doubles as "not run yet" and ends the loop below as soon as the task has stored its
        // frame. frame is declared outside the loop because the callback reads it.
        int ranAt = 0;
        int frame = 0;
        queue.postDelayed(c.delay, [&] { ranAt = frame; });
        for (frame = 1; frame <= 120 && ranAt == 0; ++frame) queue.drain(kFrame);
        EXPECT_EQ(ranAt, c.expectedFrame) << "delay " << c.delay;
    }
}

TEST(FrameQueueTest, DelayCountsFromWhenTheTaskWasPosted) {
    engine::FrameQueue queue;
    // Half a second passes first. A delay counted from the queue's start would already be over and
    // the task would run too early.
    for (int i = 0; i < 30; ++i) queue.drain(kFrame);  // frame time has moved on
    int frame = 0;
    int ranAt = 0;
    queue.post([&] { queue.postDelayed(0.2f, [&] { ranAt = frame; }); });
    for (frame = 1; frame <= 30; ++frame) queue.drain(kFrame);
    // Posted during drain 1; twelve frames later.
    EXPECT_EQ(ranAt, 13);
}

TEST(FrameQueueTest, TasksPostedFromManyThreadsAllRunInEachThreadsOrder) {
    engine::FrameQueue queue;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    // Starts at -1 so that the check against i - 1 holds for each thread's first task, where i is
    // 0.
    std::vector<int> lastSeen(kThreads, -1);
    std::atomic<int> outOfOrder{0};
    std::atomic<int> finished{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.post([&, t, i] {
                    // Runs on the draining thread only, so lastSeen needs no lock.
                    if (lastSeen[t] != i - 1) ++outOfOrder;
                    lastSeen[t] = i;
                });
            }
            ++finished;
        });
    }
    while (finished.load() < kThreads) queue.drain(kFrame);
    for (auto& th : threads) th.join();
    // A thread may post its last tasks after the loop's final drain() took its batch; once all are
    // joined, this drain picks up the rest.
    queue.drain(kFrame);

    EXPECT_EQ(outOfOrder.load(), 0);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(lastSeen[t], kPerThread - 1);
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(FrameQueueTest, ClearDropsPendingTasksAndRunOnFrameLoopUsesTheSharedQueue) {
    // The shared queue outlives single tests, so it is emptied first of anything left in it.
    auto& queue = engine::FrameQueue::shared();
    queue.clear();
    int runs = 0;
    engine::runOnFrameLoop([&] { ++runs; });
    queue.postDelayed(5.0f, [&] { ++runs; });
    EXPECT_EQ(queue.pendingCount(), 2u);
    queue.clear();
    // Ten seconds exceed the delay of five, so both tasks would have run had clear() kept them.
    queue.drain(10.0f);
    EXPECT_EQ(runs, 0);

    engine::runOnFrameLoop([&] { ++runs; });
    queue.drain(kFrame);
    EXPECT_EQ(runs, 1);
}

}  // namespace
