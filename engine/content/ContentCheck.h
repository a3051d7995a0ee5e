#pragma once
// The content check: loads every file under a resource root with a fresh cache and reports every
// bad path, id, type and reference, and malformed JSON, as one message each. Streaming assets are
// not resources: only their JSON files are parsed.
#include <string>
#include <vector>

namespace engine::content {

struct ContentCheckReport {
    std::vector<std::string> problems;
    size_t filesChecked = 0;

    bool IsClean() const { return problems.empty(); }
    // One problem per line.
    std::string ToString() const;
};

class ContentCheck {
public:
    static ContentCheckReport Run(const std::string& root);
    // One resource path ("Tests/Blueprints/Bad") under `root`, as it would load.
    static ContentCheckReport CheckFile(const std::string& root, const std::string& resourcePath);
};

}  // namespace engine::content
