/*
 * Finds an edition's notification row by walking the constant table from the top.
 */
#include "app/LocalNotification.h"

namespace app {

const NotificationEdition* notificationEditionOf(std::string_view packageId) {
    for (const NotificationEdition& row : kNotificationEditions) {
        if (row.packageId == packageId) return &row;
    }
    return nullptr;
}

}  // namespace app
