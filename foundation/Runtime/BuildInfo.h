#pragma once
// Build facts from the text resource "jenkins_build_info" (a JSON object of strings), loaded once.
#include <map>
#include <string>

namespace Modules::General::HelperClasses {

class BuildInfo {
public:
    static constexpr const char* BuildNumberKey = "BuildNumber";
    static constexpr const char* BranchKey = "GitBranch";
    static constexpr const char* GitCommitHashKey = "GitCommitHash";
    static constexpr const char* BuildInfoFileResourcePath = "jenkins_build_info";

    // Empty when the resource is missing or not a JSON object of strings (the latter logged).
    static const std::map<std::string, std::string>& BuildInfoDictionary();
    // The empty string when absent.
    static std::string GetInfoByKey(const std::string& key);
    static constexpr bool IsDebugBuild() { return false; }
    static constexpr bool IsUaBuild() { return false; }
    static constexpr bool IsChinaBuild() { return false; }
};

}  // namespace Modules::General::HelperClasses
