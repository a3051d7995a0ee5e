/*
 * Checks that a settings singleton loads the content file named after its type and falls back to
 * one default object when the file is absent or holds another type. Three registered types stand
 * for the three cases, each with its own default volume, so the value read back tells where the
 * object came from. SetUp writes the files into a scratch folder and points the content root at
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "engine/core/meta/TypeRegistry.h"
#include "tests/support/TempDir.h"
#include "tests/support/World.h"
#include "util/HelperClasses/ScriptableSingleton.h"

using engine::content::ContentPaths;
using Modules::General::HelperClasses::ScriptableSingleton;

namespace utiltest {

// The default of 3 differs from the 8 in the file, so reading 8 proves that the file was loaded.
struct UtilTestSettings : ScriptableSingleton<UtilTestSettings> {
    int volume = 3;
};
ENGINE_REGISTER_TYPE_INLINE(UtilTestSettings) {
    // This name is what the "type" entry of the JSON refers to, and the registered field is what
    // lets the loader fill volume.
    r.Name("UtilTests.UtilTestSettings").Field("volume", &UtilTestSettings::volume);
}

// No file is written for this type, so its instance keeps the default.
struct UtilMissingSettings : ScriptableSingleton<UtilMissingSettings> {
    int volume = 5;
};
ENGINE_REGISTER_TYPE_INLINE(UtilMissingSettings) {
    r.Name("UtilTests.UtilMissingSettings");
}

// Its file holds a UtilTestSettings asset: of another type, so missing.
struct UtilWrongSettings : ScriptableSingleton<UtilWrongSettings> {
    int volume = 9;
};
ENGINE_REGISTER_TYPE_INLINE(UtilWrongSettings) {
    r.Name("UtilTests.UtilWrongSettings");
}

namespace {

class ScriptableSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.Dir();
        Write("UtilTestSettings", R"({"type": "UtilTests.UtilTestSettings", "fields": {"volume": 8}})");
        Write("UtilWrongSettings", R"({"type": "UtilTests.UtilTestSettings", "fields": {}})");
        // The content root is shared by the whole process, so the old one is remembered here and
        // put back in TearDown.
        previousRoot_ = ContentPaths::Root();
        ContentPaths::SetRoot(root_.string());
    }
    void TearDown() override { ContentPaths::SetRoot(previousRoot_); }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything loads it.
    void Write(const std::string& name, const std::string& json) { std::ofstream(root_ / (name + ".json")) << json; }

    // Declared first and so destroyed last, after the world that may have loaded from it.
    test_support::TempDir scratch_{"util_scriptable_singleton"};
    engine::CaptureLog log_;
    engine::testing::World world_;
    std::filesystem::path root_;
    std::string previousRoot_;
};

TEST_F(ScriptableSingletonTest, LoadsTheAssetNamedAfterTheType) {
    EXPECT_EQ(UtilTestSettings::FileName(), "UtilTestSettings");
    EXPECT_TRUE(UtilTestSettings::DoesInstanceExist());
    auto settings = UtilTestSettings::Instance();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->volume, 8);
    EXPECT_EQ(UtilTestSettings::Instance(), settings);
}

TEST_F(ScriptableSingletonTest, MissingOrWrongTypedAssetGivesOneDefault) {
    // Has to be asked before Instance(): once the default has been made, the same question is
    // answered with true.
    EXPECT_FALSE(UtilMissingSettings::DoesInstanceExist());
    auto made = UtilMissingSettings::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->volume, 5);
    EXPECT_EQ(UtilMissingSettings::Instance(), made);
    EXPECT_TRUE(UtilMissingSettings::DoesInstanceExist());

    EXPECT_FALSE(UtilWrongSettings::DoesInstanceExist());
    EXPECT_EQ(UtilWrongSettings::Instance()->volume, 9);
}

}  // namespace
}  // namespace utiltest
