#pragma once
// Splitting CSV text into rows, fields and a grid, and writing key,value lines. A comma inside
// a field is stored as the three characters quote, comma, quote (GetJsonStringWithCsvFormat
// writes that form; SplitCsvLine reads it back).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Modules::General::HelperClasses {

class CSVReader {
public:
    static constexpr std::string_view COMMENT_KEY = "[@comment]";

    // grid[column][row]; one spare column and row; cells no row filled stay empty.
    using Grid = std::vector<std::vector<std::string>>;

    static Grid SplitCsvGrid(std::string_view text);
    // Lines split at line feeds, without those that hold COMMENT_KEY.
    static std::vector<std::string> SplitCsvGridByRows(std::string_view text);
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    // Reports the grid's rows through the silent logging facade.
    static void DebugOutputGrid(const Grid& grid);
    // Quotes doubled, then each comma written as quote, comma, quote.
    static std::string GetJsonStringWithCsvFormat(std::string_view text);

    // Creates or replaces the file with one "key,value" line per entry, in order. False (logged)
    // when the file cannot be written.
    static bool SaveCSV(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& path);
    // Appends "key,value" to Texts/<fileName>.csv under the resource root; the name must stay
    // inside that folder.
    static bool SaveLineToCSV(const std::string& key, const std::string& value, const std::string& fileName);
};

}  // namespace Modules::General::HelperClasses
