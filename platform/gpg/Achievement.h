#pragma once
// An achievement as the layer reports it: its identifier and the steps counted so far.

#include <cstdint>
#include <string>

namespace gpg {

class Achievement {
public:
    Achievement(std::string id, uint64_t currentSteps) : id_(std::move(id)), currentSteps_(currentSteps) {}
    const std::string& Id() const { return id_; }
    uint64_t CurrentSteps() const { return currentSteps_; }

private:
    std::string id_;
    uint64_t currentSteps_;
};

}  // namespace gpg
