#pragma once
// The "Array" strings of the record "selectedDate.plist" in the writable directory.

#include "deals/WinAbleGames.h"

namespace game {

class SelectedDateRecord : public deals::SelectedDateSource {
public:
    // Nothing when the file is missing, unreadable, or its "Array" holds anything but strings.
    std::optional<std::vector<std::string>> selectedDate() override;
};

}  // namespace game
