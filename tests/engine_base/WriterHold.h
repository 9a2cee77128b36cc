#pragma once
// Keeps the shared writer busy until released, as a slow disk would: jobs handed over
// meanwhile wait behind the hold.

#include <future>

#include "engine/base/Writer.h"

namespace testfiles {

class WriterHold {
public:
    WriterHold() {
        engine::Writer::shared().submit([gate = gate_.get_future().share()] {
            gate.wait();
            return true;
        });
    }
    ~WriterHold() { release(); }
    WriterHold(const WriterHold&) = delete;
    WriterHold& operator=(const WriterHold&) = delete;

    // Lets the writer go on and waits until it has run everything handed over so far.
    void release() {
        if (!released_) gate_.set_value();
        released_ = true;
        engine::Writer::shared().flush();
    }

private:
    std::promise<void> gate_;
    bool released_ = false;
};

}  // namespace testfiles
