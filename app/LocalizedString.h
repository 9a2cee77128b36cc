#pragma once
// Texts in the player's language. The language is the setting "lanfile"; its table is the
// property list "<code>.plist" found through the search paths. Each code's table is found
// and parsed once and kept until the search paths or the asset root are set again; a lookup
// is then one hash lookup. A change of "lanfile" shows at the next lookup. Any thread may call.

#include <string>

namespace app {

class LocalizedString {
public:
    LocalizedString() = delete;

    // The text under key in the table of the stored language; "-" when the table cannot
    // be read, lacks the key or holds no text there.
    static std::string create(const char* key);

    // The device's language as one of the supported codes ("en" for any other).
    static const char* getSystemLang();

    // The table code for a stored "lanfile" value: the value itself when supported, else "en".
    static const char* languageCode(const std::string& lanfile);

    // Drops the kept tables; the next lookups parse their files again.
    static void forgetTables();
};

}  // namespace app
