#pragma once
// The local notification that brings the player back: its text key and title by edition.

#include <string>
#include <string_view>

namespace app {

struct NotificationEdition {
    std::string_view packageId;
    const char* textKey;  // language-table key of the text
    const char* title;
};

inline constexpr NotificationEdition kNotificationEditions[] = {
    {"at.qvl.Kelmarrow", "localTxt", "Spider Solitaire"},
    {"at.qvl.Ostrivane", "localTxtSpi", "Pyramid Solitaire"},
    {"at.qvl.Vondrabel", "localTxtKlo", "Solitaire"},
    {"at.qvl.Tessaroon", "localTxtFre", "Freecell"},
};

// The row of that package identifier, compared by text, or null.
const NotificationEdition* notificationEditionOf(std::string_view packageId);

// Delay in seconds (23 h 40 min) and id of the scheduled notification.
inline constexpr int kNotificationDelay = 85200;
inline constexpr int kNotificationId = 1;

}  // namespace app
