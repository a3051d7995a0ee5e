// The content check: the whole content/ folder is clean; the mistakes fixture reports each fault.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/ContentCheck.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"

namespace contenttest {
namespace {

// The engine's own fixtures; the whole folder, game types included, is checked by the app tests.
TEST(ContentCheck, TheEngineFixturesAreClean) {
    CaptureLog log;
    for (const char* path : {"Tests/Blueprints/Pump", "Tests/Blueprints/Ordered", "Tests/Blueprints/Drop",
                             "Tests/Data/Data_Pump", "Tests/Data/Data_Pump_Small", "Tests/Text/Note"}) {
        // The path is relative to the content root and has no extension, the same form that a load
        // takes.
        const ContentCheckReport report = ContentCheck::CheckFile(RepoContent(), path);
        EXPECT_TRUE(report.IsClean()) << path << ": " << report.ToString();
        // The count guards the check above: a report with no problems would mean little if no file
        // had been read.
        EXPECT_EQ(report.filesChecked, 1u) << path;
    }
}

// One run over the whole fixture folder collects every problem instead of stopping at the first.
// Several faults in Mistakes.json, and a file that is not even valid JSON, must all turn up in the
// same report.
TEST(ContentCheck, ReportsEveryBadPathIdTypeAndReference) {
    // The mistakes name engine kinds by string only.
    TypeRegistry::EnsureRegistered<render::Material, ui::Canvas>();
    CaptureLog log;
    const ContentCheckReport report = ContentCheck::Run(BadContent());
    const std::string text = report.ToString();
    // These are pieces of the report's text, not whole messages. Some leave out the file name or
    // the start of the location, so such a piece would match a problem in whichever file it
    // appears.
    const char* expected[] = {
        "Blueprints/BadRef.json: root.components[0] (Tests.Content.Valve).target: no object or component with id "
        "'missing'",
        "WrongRefType.json: root.components[0] (Tests.Content.Valve).target: object 'Empty' does not give a "
        "Tests.Content.Pipe",
        "Mistakes.json: root: unknown key 'compnents' on an object",
        "Mistakes.json: root.layer: no layer \"NoSuchLayer\"",
        "root.components[0]: unknown component type 'Tests.Content.Unknown'",
        "root.components[1]: 'Tests.Content.NotAComponent' is not a component",
        "root.components[2]: cannot create 'Tests.Content.Plain'",
        "(Tests.Content.Pipe).length: expected a whole number, found \"long\"",
        "(Tests.Content.Pipe).width: no field 'width' on Tests.Content.Pipe",
        "root.components[4].id: the id 'twice' is used twice in this template",
        "(Tests.Content.Valve).data: no asset at 'Tests/Nowhere' (looked for Nowhere.json)",
        "(Tests.Content.Valve).spawn: '../escape' is not a resource path",
        "Blueprints/Malformed.json: malformed JSON",
        "Data/BadData.json: fields.liquid: 'Oil' is not a member of Tests.Content.Liquid",
        "Data/BadData.json: fields.level: expected a whole number, found 2.5",
        "Data/BadData.json: fields.tint: expected a colour",
        "Data/BadData.json: fields.next: references ({\"ref\": id}) are only allowed inside templates",
        "Data/BadData.json: fields.spawn: no field 'spawn'",
        "Data/BadData.json: fields.stages: expected a list",
        "'Data/Loop' refers to itself",
        "Data/WrongAsset.json: fields.next: the asset 'Blueprints/BadRef' is a template, not a Tests.Content.PumpData",
        "Data/UnknownType.json: type: unknown data asset type 'Tests.Content.Nothing'",
        "Data/Neither.json: malformed JSON",
        "Data/Neither2.json: neither a template",
        "BadTransform.json: root.children[0].transform.type: 'engine.render.Camera' is not a transform type",
        "BadTransform.json: root.children[1].transform.width: unknown key 'width' on a transform",
        "BadTransform.json: root.children[2].transform.anchoredPosition: unknown key 'anchoredPosition' on a transform",
        "Render/BadMesh.json: fields: Triangle indices must refer to existing vertices",
        "Render/HalfRead.json: fields.floats[_Cutoff]: expected a number",
        "Render/NoShader.json: fields: a material needs a \"shader\" name",
    };
    // The full report is printed with each missing piece, so a changed wording can be compared
    // directly.
    for (const char* e : expected) EXPECT_NE(text.find(e), std::string::npos) << "missing: " << e << "\n" << text;
    // The search above finds missing problems; this count finds surplus ones. A new fault in the
    // fixture folder therefore needs its own entry in the list, and a fault reported twice fails
    // here.
    EXPECT_EQ(report.problems.size(), std::size(expected)) << text;
}

// Checking one file reports on that file alone: a sound file passes although its folder is full of
// faults, and BadRef gives just its one problem.
TEST(ContentCheck, OneFileAndAMissingRoot) {
    CaptureLog log;
    EXPECT_TRUE(ContentCheck::CheckFile(BadContent(), "PumpData").IsClean());
    EXPECT_EQ(ContentCheck::CheckFile(BadContent(), "Blueprints/BadRef").problems.size(), 1u);
    // A folder that does not exist counts as a problem. Without that, a mistyped root would have
    // nothing to check and would pass.
    EXPECT_FALSE(ContentCheck::Run(BadContent() + "/NoSuchFolder").IsClean());
}

}  // namespace
}  // namespace contenttest
