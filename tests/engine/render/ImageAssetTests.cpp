// Images as content: ".png" files load as shared textures and sprites through the content manager,
// with no registration call from the test; missing files answer null, damaged ones null with an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/World.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;
using content::ContentManager;
using content::ContentPaths;

const std::string kSwatch = "Tests/Render/Swatch";  // 3 x 2; top row red, green, blue

// The path is built from the GAME_SOURCE_DIR macro, which the build has to define as a string, and
// not from the current directory.
std::string RepoContent() {
    return std::string(GAME_SOURCE_DIR) + "/content";
}

// The content root is set through a static call and so outlives a single test; the fixture sets it
// before a test and puts it back afterwards.
class ImageContent : public ::testing::Test {
protected:
    void SetUp() override { ContentPaths::SetRoot(RepoContent()); }
    // The root is restored before the folder is deleted, so it does not go on naming a removed
    // directory. The error_code overload keeps a failed delete from throwing out of the teardown.
    void TearDown() override {
        ContentPaths::SetRoot(RepoContent());
        std::error_code ec;
        if (!scratch.empty()) fs::remove_all(scratch, ec);
    }

    // A resource root of the test's own holding one file.
    std::string RootWith(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The running test's name goes into the folder name, which keeps tests of this fixture
        // from sharing files.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = (fs::temp_directory_path() / (std::string("image_content_") + test->name())).string();
        fs::create_directories(scratch);
        // ASSERT_TRUE can't be used here, since it returns without a value and this function
        // returns a string.
        EXPECT_TRUE(platform::Files::WriteAllBytes(scratch + "/" + name, bytes));
        return scratch;
    }

    engine::testing::World world;
    CaptureLog log;
    std::string scratch;
};

TEST_F(ImageContent, APngIsOneSharedTextureAndOneSharedSpriteOverIt) {
    auto texture = ContentManager::Load<Texture2D>(kSwatch);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Name(), "Swatch");
    // Rows are kept bottom first: the file's top row is y = 1.
    EXPECT_EQ(texture->GetPixel32(0, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel32(2, 1), Color32(0, 0, 255, 255));
    // The colour of the half-transparent pixel comes back as stored; multiplied by its alpha it
    // would read about (5, 10, 15).
    EXPECT_EQ(texture->GetPixel32(2, 0), Color32(10, 20, 30, 128));
    EXPECT_EQ(ContentManager::Load<Texture2D>(kSwatch), texture);
    // Asking for the base type must give the same object, so the cache can't treat the two types
    // as separate assets.
    EXPECT_EQ(ContentManager::Load<Texture>(kSwatch), texture);

    auto sprite = ContentManager::Load<Sprite>(kSwatch);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(ContentManager::Load<Sprite>(kSwatch), sprite);
    // The sprite wraps the texture loaded above instead of decoding the file a second time.
    EXPECT_EQ(sprite->GetTexture(), texture);
    EXPECT_EQ(sprite->Name(), "Swatch");
    EXPECT_EQ(sprite->Rect(), Rect(0.f, 0.f, 3.f, 2.f));
    EXPECT_EQ(sprite->NormalizedPivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100.f);
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

// The reverse order of the test above: here the sprite load has to leave its texture where later
// texture loads find it.
TEST_F(ImageContent, ASpriteLoadedFirstSharesItsTextureWithLaterTextureLoads) {
    auto sprite = ContentManager::Load<Sprite>(kSwatch);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(ContentManager::Load<Texture2D>(kSwatch), sprite->GetTexture());
}

TEST_F(ImageContent, AMissingImageIsNullAndADamagedOneNullWithAnError) {
    EXPECT_EQ(ContentManager::Load<Sprite>("Tests/Render/Nowhere"), nullptr);
    EXPECT_EQ(ContentManager::Load<Texture2D>("Tests/Render/Nowhere"), nullptr);
    EXPECT_TRUE(log->Contains("no asset at 'Tests/Render/Nowhere'"));

    // A PNG signature followed by nothing a decoder can read.
    const std::vector<uint8_t> damaged{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H'};
    // Keys are resolved against the current root, so the switch must come before "Broken" is
    // loaded.
    ContentPaths::SetRoot(RootWith("Broken.png", damaged));
    log->Clear();
    EXPECT_EQ(ContentManager::Load<Texture2D>("Broken"), nullptr);
    EXPECT_TRUE(log->Contains("Texture2D.LoadImage"));
    EXPECT_TRUE(log->Contains("Broken.png"));
    // Cleared so that the next check proves the sprite load names the file itself, rather than
    // finding the texture load's message.
    log->Clear();
    EXPECT_EQ(ContentManager::Load<Sprite>("Broken"), nullptr);
    EXPECT_TRUE(log->Contains("Broken.png"));
    // Cleared again so that the zero count below covers the repeated load alone.
    log->Clear();
    EXPECT_EQ(ContentManager::Load<Sprite>("Broken"), nullptr);  // remembered, not read again
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(ImageContent, TheContentCheckReadsImagesThroughBothLoaders) {
    const auto clean = content::ContentCheck::Run(RepoContent() + "/Tests/Render");
    EXPECT_TRUE(clean.IsClean()) << clean.ToString();
    // Files are counted, not loads: one image goes through two loaders and still counts once.
    EXPECT_EQ(clean.filesChecked, 1u);

    // The check takes the folder as an argument, so the content root stays on the repository here.
    const auto broken = content::ContentCheck::Run(RootWith("Broken.png", {'n', 'o', 't'}));
    ASSERT_EQ(broken.problems.size(), 2u) << broken.ToString();  // as a texture and as a sprite
    for (const auto& problem : broken.problems) EXPECT_NE(problem.find("Broken.png"), std::string::npos) << problem;
}

}  // namespace
}  // namespace engine::render
