// Typed loads: null for a missing asset or a wrong type (logged once, never thrown), text and
// registered loaders, loads by type name, and the unload rules.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/TextAsset.h"

namespace contenttest {
namespace {

// Loads `path` as the case's type; true when something came back.
using Loader = bool (*)(const char*);
// Each instantiation has the Loader signature, so a table row can choose the asset type with a
// plain function pointer. The loaded pointer is dropped on return, and just its being non-null is
// reported.
template <class T>
bool Loads(const char* path) {
    return ContentManager::Load<T>(path) != nullptr;
}

// Both loads of a row must answer null while the log ends with one error, so the failure has to be
// remembered between the calls. A repeat that logged again would give a count of 2.
TEST(ContentLoad, NullForMissingOrWrongTypeLoggedOnce) {
    struct Case {
        const char* name;
        const char* path;
        Loader load;
        // A fragment of the expected message, since it is looked up with Contains and not compared
        // whole.
        const char* logged;
    };
    const Case cases[] = {
        {"missing", "Tests/Data/Nothing", &Loads<PumpData>, "no asset at 'Tests/Data/Nothing'"},
        {"data asset as template", "Tests/Data/Data_Pump", &Loads<SceneObject>, "is a Tests.Content.PumpData, not"},
        {"template as data asset", "Tests/Blueprints/Drop", &Loads<PumpData>, "is a template without that component"},
        {"text as data asset", "Tests/Text/Note", &Loads<PumpData>, "no asset at 'Tests/Text/Note'"},
        {"parent folder", "../content/Tests/Data/Data_Pump", &Loads<PumpData>, "is not a resource path"},
        {"absolute", "/etc/passwd", &Loads<TextAsset>, "is not a resource path"},
        {"empty segment", "Tests//Data/Data_Pump", &Loads<PumpData>, "is not a resource path"},
    };
    for (const Case& c : cases) {
        // A new world per row gives each case its own error count. With one shared log, the second
        // row would already see two errors.
        ContentWorld w;
        EXPECT_FALSE(c.load(c.path)) << c.name;
        EXPECT_FALSE(c.load(c.path)) << c.name;
        EXPECT_EQ(w.log->Count(LogLevel::Error), 1u) << c.name << "\n" << LogText(w.log);
        EXPECT_TRUE(w.log->Contains(c.logged)) << c.name << "\n" << LogText(w.log);
    }
}

TEST(ContentLoad, TextAndBytesAndJsonAsText) {
    ContentWorld w;
    auto note = ContentManager::Load<TextAsset>("Tests/Text/Note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Name(), "Note");
    EXPECT_EQ(note->Text(), "Pipes and valves\nline two\n");
    // Note is 26 characters long, line ends included, and the byte view must have that same
    // length.
    EXPECT_EQ(note->Bytes().size(), note->Text().size());
    // A JSON file read as text is its raw text, cached apart from the data asset it also is.
    auto json = ContentManager::Load<TextAsset>("Tests/Data/Data_Pump");
    ASSERT_TRUE(json);
    // The search includes the quote marks, which are still there only if the JSON was not parsed.
    EXPECT_NE(json->Text().find("\"Big pump\""), std::string::npos);
    EXPECT_TRUE(ContentManager::Load<PumpData>("Tests/Data/Data_Pump"));
}

// Result type of the test's own loader. It records what the loader was handed, the resource path
// and the byte count, so that the checks can read both back.
struct Blob {
    std::string source;
    size_t size = 0;
};

TEST(ContentLoad, RegisteredLoaderReadsItsExtension) {
    ContentWorld w;
    // The root must point at BadContent() before the loads below, because Data/Sample and
    // Data/Empty are looked up there.
    ContentPaths::SetRoot(BadContent());
    // Ties the loader to this scope: the destructor unregisters it even when an ASSERT returns
    // early, so it can't leak into later tests. It is declared after w and is therefore destroyed
    // before w.
    struct Registration {
        Registration() {
            ContentManager::RegisterLoader("blob", TypeOf<Blob>(), [](const LoadSource& s) {
                // An empty file yields a null ObjectPtr, which is how a loader signals failure;
                // Data/Empty takes that branch below.
                return s.bytes.empty() ? ObjectPtr() : ObjectPtr::Make<Blob>(Blob{s.resourcePath, s.bytes.size()});
            });
        }
        ~Registration() { Loaders::UnregisterLoader("blob", TypeOf<Blob>()); }
    } registration;
    // The path carries no extension. It is found through the registered "blob", as the
    // Data/Empty.blob in the error text further down shows.
    auto blob = ContentManager::Load<Blob>("Data/Sample");
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->source, "Data/Sample");
    EXPECT_EQ(blob->size, 5u);
    // Blob defines no operator==, so this compares pointers: the second load must hand back the
    // first instance and not a new one.
    EXPECT_EQ(blob, ContentManager::Load<Blob>("Data/Sample"));
    // A loader answering null is a reported failure, remembered (reported once).
    EXPECT_FALSE(ContentManager::Load<Blob>("Data/Empty"));
    EXPECT_FALSE(ContentManager::Load<Blob>("Data/Empty"));
    EXPECT_EQ(w.log->Count(LogLevel::Error), 1u) << LogText(w.log);
    EXPECT_TRUE(w.log->Contains("Data/Empty.blob: the loader could not read it"));
}

// No path is passed; the type alone decides which asset is read. The title proves which file was
// found, and Tuning shows that the call can also answer null.
TEST(ContentLoad, ByTypeNameUsesTheSimpleNameAtTheTop) {
    ContentWorld w;
    ContentPaths::SetRoot(BadContent());
    auto data = ContentManager::LoadByTypeName<PumpData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->title, "by type name");
    EXPECT_EQ(ContentManager::LoadByTypeName<Tuning>(), nullptr);
}

TEST(ContentLoad, UnloadRefusesTemplatesAndReloadsOtherAssets) {
    ContentWorld w;
    auto pump = ContentManager::Load<SceneObject>("Tests/Blueprints/Pump");
    auto valve = ContentManager::Load<Valve>("Tests/Blueprints/Pump");
    EXPECT_TRUE(ContentManager::IsTemplate(pump));
    EXPECT_TRUE(ContentManager::IsTemplate(valve));
    // The valve belongs to the same template tree, so an unload is refused through the component
    // as well as through the object.
    EXPECT_FALSE(ContentManager::Unload(pump));
    EXPECT_FALSE(ContentManager::Unload(valve));
    // After the refusals the same object must still come back from a load.
    EXPECT_EQ(ContentManager::Load<SceneObject>("Tests/Blueprints/Pump"), pump);

    auto data = ContentManager::Load<PumpData>("Tests/Data/Data_Pump_Small");
    EXPECT_FALSE(ContentManager::IsTemplate(data));
    EXPECT_TRUE(ContentManager::Unload(data));
    EXPECT_FALSE(ContentManager::Unload(data)) << "no longer held";
    auto again = ContentManager::Load<PumpData>("Tests/Data/Data_Pump_Small");
    // Holding data keeps the old object alive, so the new one can't reuse its address and the
    // pointers are bound to differ after a real reload. It also lets the old title be read after
    // the unload.
    EXPECT_NE(again, data);
    EXPECT_EQ(again->title, data->title);
}

TEST(ContentLoad, UnloadUnusedDropsWhatNothingHoldsButKeepsTemplates) {
    ContentWorld w;
    auto pumpTemplate = ContentManager::Load<SceneObject>("Tests/Blueprints/Pump");  // holds Data_Pump via Valve
    // The result is discarded, which leaves the cache as the sole holder of this text.
    ContentManager::Load<TextAsset>("Tests/Text/Note");
    // Counted after both loads, so that the later drop by one can be put down to the text alone.
    const size_t before = ContentManager::Cache().CachedCount();
    EXPECT_EQ(ContentManager::UnloadUnusedAssets(), 1u) << "only the unheld text";
    EXPECT_EQ(ContentManager::Cache().CachedCount(), before - 1);
    auto data = ContentManager::Load<PumpData>("Tests/Data/Data_Pump");
    // Data_Pump had no handle in this test, yet the valve's reference kept it cached: the load
    // returns the instance the template already points to.
    EXPECT_EQ(data, pumpTemplate->GetComponent<Valve>()->data);
}

}  // namespace
}  // namespace contenttest
