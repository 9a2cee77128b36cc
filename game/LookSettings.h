#pragma once
// The stored choices of how the table looks: the card face 1-6, the card back 1-9 and the
// background 1-8, or 20 for the player's own image. Every reader takes them through
// readLook, so a stored value out of range reads as the same default everywhere (the value
// the settings defaults write) and is written back repaired, and no reader ever asks for
// an asset that does not exist.

namespace game {

struct LookSetting {
    const char* key;
    int first, last;
    int extra;     // one more value that is valid outside first-last; 0 for none
    int fallback;  // the settings defaults' value

    constexpr bool accepts(int value) const {
        return (value >= first && value <= last) || (extra != 0 && value == extra);
    }
};

inline constexpr int kCustomBackgroundNumber = 20;

inline constexpr LookSetting kCardFaceLook{"SettingCardFace", 1, 6, 0, 5};
inline constexpr LookSetting kCardBackLook{"SettingCardBack", 1, 9, 0, 1};
inline constexpr LookSetting kBackgroundLook{"SettingBackground", 1, 8, kCustomBackgroundNumber, 1};

// The stored value when it is valid; else logs it, stores the default and answers that.
int readLook(const LookSetting& look);

}  // namespace game
