// Fuzz target of the property-list reader. Whatever it accepts must write back as XML that
// reads to the same value.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/base/PropertyList.h"
#include "platform/log/AndroidLog.h"

namespace {

// Aborting makes libFuzzer report the input as a crash and, unlike assert, also works in builds
// that define NDEBUG.
void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "property-list fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogSink([](platform::LogPriority, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<engine::Value> value = engine::PropertyList::readBytes(std::span<const std::uint8_t>(data, size));
    // Rejection is a valid outcome; only accepted values go through the round trip.
    if (!value) return 0;
    const std::optional<std::string> xml = engine::PropertyList::toXml(*value);
    // Has to come before *xml is read, since dereferencing an empty optional is undefined.
    check(xml.has_value(), "an accepted value cannot be written");
    const std::optional<engine::Value> again = engine::PropertyList::readText(*xml);
    check(again.has_value(), "the written value cannot be read");
    // Values are compared, not text, because the input may be laid out differently from the
    // written XML and still mean the same.
    check(*again == *value, "the written value reads differently");
    return 0;
}
