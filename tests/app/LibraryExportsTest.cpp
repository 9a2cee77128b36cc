// libfreecell.so exports the entries the Java side binds by name: the load hook, the
// renderer's native init and every native method of the activity classes.

#include <dlfcn.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Bare method names; the test puts the Tessaroon activity's prefix before each, so "nativeTest" is
// looked up as Java_at_qvl_Tessaroon_AppActivity_nativeTest. A renamed entry must change here and
// on the Java side together.
constexpr const char* kActivityMethods[] = {
    "nativeOnActivityResult", "nativeInitGPG", "InitCricket", "nativeSetGameName", "nativeSetInches",
    "nativeSetRealDisplaySize", "nativeOnStart", "setBG", "nativeStartNewGame", "nativeGetNotiText",
    "nativeGetNotiTitle", "nativeChangeBottomUI", "nativeDisableMultitaskStart", "nativeRewardUser",
    "nativeOfferwallAvailable", "nativeSetRewardAmount", "nativeTest", "nativeOnStop", "nativeOrientationChange",
    "nativeOfferwallClosed"};

TEST(LibraryExportsTest, EveryJavaBoundEntryIsExported) {
    // RTLD_LOCAL keeps the library's symbols out of the global scope, so the lookups below go
    // through this handle.
    void* library = ::dlopen(FREECELL_LIBRARY_PATH, RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    std::vector<std::string> names = {"JNI_OnLoad", "Java_at_qvl_engine_EngineRenderer_nativeInit",
                                      "Java_at_qvl_Vondrabel_AppActivity_nativeNextLevel",
                                      "Java_at_qvl_Vondrabel_AppActivity_nativeWelcomeBack"};
    for (const char* method : kActivityMethods) names.push_back(std::string("Java_at_qvl_Tessaroon_AppActivity_") + method);
    // EXPECT rather than ASSERT lets one run list every missing name.
    for (const std::string& name : names) EXPECT_NE(::dlsym(library, name.c_str()), nullptr) << name;
    ::dlclose(library);
}

}  // namespace
