/*
 * Answers GUID lookups from a table that is filled at most once per run, normally by a hook that
 * runs before the first scene. Parse picks a web request or a plain file read by the form of the
 * path, then Load gives the text to the installed reader. The table and its parsed flag belong to
 * the run, while the reader belongs to the process and must be installed before the first Parse.
 * Failures are logged and leave lookups to miss.
 */
#include "util/Assets/GUIDMapper.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/core/text/Format.h"
#include "engine/platform/files/Files.h"
#include "engine/platform/web/WebClient.h"
#include "engine/platform/web/WebRequest.h"
#include "engine/scene/Runtime.h"
#include "util/Assets/PathUtils.h"
#include "util/Debug/CustomDebug.h"

namespace Modules::General::HelperClasses {
namespace {

// Per run: a fresh test world starts with an unread table.
struct GuidTable {
    std::map<std::string, std::string> guidMap;
    bool isParse = false;
};

GuidTable& Table() {
    return engine::Systems::Get<GuidTable>();
}

// For the whole process: the reader installs itself while the program starts.
GUIDMapper::TableReader& Reader() {
    // Built on first use, so another file's start-up code can install a reader whatever order the
    // files are initialised in.
    static GUIDMapper::TableReader reader;
    return reader;
}

// Loading the table is the first thing a run does, so no lookup in a scene pays for the read.
const bool registeredPreSceneHook = [] {
    engine::scene::Runtime::AddPreSceneHook([] { GUIDMapper::RuntimeInitialize(); });
    return true;
}();

std::optional<std::string> ReadPackaged(const std::string& path) {
    auto request = engine::platform::WebRequest::Get(path);
    request->Send();
    // Blocks the caller until the request finishes or the time runs out; the result tells the two
    // apart, so a late answer is logged differently from a failed one.
    const bool isDone = engine::platform::WebClient::Current().WaitFor(request, GUIDMapper::PackagedReadTimeout);
    std::optional<std::string> text;
    if (!isDone)
        engine::Log::Error("GUIDMapper.Error can't find file : " + path + " (no answer in time)");
    else if (request->Error() != engine::platform::WebError::None)
        engine::Log::Error("GUIDMapper.Error can't find file : " + path + " (" + request->ErrorMessage() + ")");
    else
        text = request->Text();
    // Reached on all three outcomes; the text has its own string by now and outlives the request.
    request->Dispose();
    return text;
}

}  // namespace

void GUIDMapper::RuntimeInitialize() {
    (void)registeredPreSceneHook;
    if (!Table().isParse) Parse();
}

void GUIDMapper::Parse() {
    GuidTable& table = Table();
    if (table.isParse) return;
    // Marked first: a failed read is not retried in this run.
    table.isParse = true;
    const std::string path = PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), FILE_NAME);
    const double started = engine::Time::RealtimeSinceStartup();

    std::optional<std::string> text;
    // Searched anywhere in the path, not just at its start, because "jar:" may stand before the
    // file prefix.
    if (path.find(PathUtils::WWW_FILE_PREFIX) != std::string::npos) {
        text = ReadPackaged(path);
    } else if (engine::platform::Files::FileExists(path)) {
        text = engine::platform::Files::ReadAllText(path);
        if (!text) engine::Log::Error("GUIDMapper.Error can't read file : " + path);
    } else {
        engine::Log::Error("GUIDMapper.Error can't find file : " + path);
    }
    // The run stays marked as parsed with an empty table, so later lookups miss without touching
    // the file again.
    if (!text) return;
    Load(*text, path);
    // Covers the read and the parsing together; a difference of 0.25 seconds is logged as 250
    // milliseconds.
    const double elapsedMs = (engine::Time::RealtimeSinceStartup() - started) * 1000.0;
    CustomDebug::Log("GUIDMapper.Parse by : " + engine::Format("{0:f10}", elapsedMs) + " milliseconds for " +
                     std::to_string(table.guidMap.size()));
}

void GUIDMapper::SetTableReader(TableReader reader) {
    Reader() = std::move(reader);
}

void GUIDMapper::Load(const std::string& text, const std::string& path) {
    // Calling an empty std::function would throw, so a reader that was never installed is reported
    // by its own message.
    if (!Reader()) {
        engine::Log::Error("GUIDMapper.Error no JSON reader to read : " + path);
        return;
    }
    try {
        // The assignment happens only after the reader has returned, so a throw leaves the table
        // as it was.
        Table().guidMap = Reader()(text);
    } catch (const std::exception& e) {
        engine::Log::Error("GUIDMapper.Error malformed file : " + path + " (" + e.what() + ")");
    }
}

std::string GUIDMapper::GUIDToAssetPath(const std::optional<std::string>& guid) {
    // Makes a lookup work even if the pre-scene hook has not run; once the flag is set this
    // returns at once.
    Parse();
    if (!guid) throw engine::ArgumentNullException("key");
    const auto& map = Table().guidMap;
    if (auto it = map.find(*guid); it != map.end()) return it->second;
    CustomDebug::Log("GUIDMapper.Log can't find path for Guid : " + *guid);
    return {};
}

// True once a read was tried, even if it failed; Count shows whether entries came of it.
bool GUIDMapper::IsParsed() {
    return Table().isParse;
}
size_t GUIDMapper::Count() {
    return Table().guidMap.size();
}

// Both parts go together: with the flag left set, the emptied table would never be filled again in
// this run. The installed reader stays.
void GUIDMapper::Reset() {
    GuidTable& table = Table();
    table.guidMap.clear();
    table.isParse = false;
}

}  // namespace Modules::General::HelperClasses
