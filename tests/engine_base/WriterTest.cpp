/*
 * Checks the order, thread, results and shutdown of the job queue in engine::Writer. Each test
 * builds its own writer, hands it lambdas that record what they see in the test's locals, and
 * reads those locals after flush, stop, the destructor or a future has waited for the jobs. The
 * locals captured by reference must therefore outlive the jobs.
 */
#include "engine/base/Writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using engine::Writer;

TEST(WriterTest, JobsRunOneAtATimeInHandOverOrderOnOneThreadAndAnswerTheirResult) {
    Writer writer;
    std::vector<int> order;  // written by the writer thread only, read after flush
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::thread::id first;
    bool otherThread = false;
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();

    struct Case {
        const char* what;
        int result;  // 1 true, 0 false, -1 throws
    };
    const Case cases[] = {{"succeeds", 1}, {"fails", 0}, {"throws", -1}, {"succeeds again", 1}};
    // Holds one future per looped job, so results[i] belongs to cases[i % 4]; the gate job's
    // future is dropped.
    std::vector<std::future<bool>> results;
    // The first job holds the writer until every other one is queued.
    writer.submit([opened] {
        opened.wait();
        return true;
    });
    for (int i = 0; i < 40; ++i) {
        const Case& c = cases[i % 4];
        // i and c are copied because the loop has moved on by the time the held job runs.
        results.push_back(writer.submit([&, i, c] {
            if (++running > 1) overlapped = true;
            if (i == 0) first = std::this_thread::get_id();
            otherThread = otherThread || std::this_thread::get_id() != first || !writer.isWriterThread();
            order.push_back(i);
            writer.flush();  // from inside a job: returns at once
            --running;
            if (c.result < 0) throw std::runtime_error("disk gone");
            return c.result == 1;
        }));
    }
    // The test's own thread must not count as the writer's.
    EXPECT_FALSE(writer.isWriterThread());
    // The gate has to open before flush, which would otherwise wait forever on the first job.
    gate.set_value();
    writer.flush();
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(otherThread);
    EXPECT_NE(first, std::this_thread::get_id());
    // A job that threw answers false through get() instead of rethrowing, so -1 and 0 both expect
    // false.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(results[static_cast<size_t>(i)].get(), cases[i % 4].result == 1) << cases[i % 4].what;
}

TEST(WriterTest, FlushAndTheDestructorReturnOnlyAfterEveryJobHandedOverBefore) {
    std::atomic<int> done{0};
    {
        Writer writer;
        for (int i = 0; i < 20; ++i) {
            writer.submit([&] {
                std::this_thread::yield();
                ++done;
                return true;
            });
        }
        writer.flush();
        EXPECT_EQ(done.load(), 20);
        // No flush follows this batch, so only the destructor can bring the count to 40.
        for (int i = 0; i < 20; ++i) {
            writer.submit([&] {
                ++done;
                return true;
            });
        }
    }
    EXPECT_EQ(done.load(), 40);
}

// The process's exit and the library's unload stop the shared writer's thread after its
// queue; a write handed over afterwards starts it again.
TEST(WriterTest, StopRunsTheQueueEndsTheThreadAndALaterJobStartsItAgain) {
    Writer writer;
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i) {
        writer.submit([&] {
            std::this_thread::yield();
            ++done;
            return true;
        });
    }
    writer.stop();
    EXPECT_EQ(done.load(), 20);
    // get() blocks until the restarted thread has run the job, which sees 20 and answers 21.
    EXPECT_TRUE(writer.submit([&] { return ++done == 21; }).get());
}

}  // namespace
