/*
 * Converts between CSV text and a column-first grid, and writes key,value lines to disk. Reading
 * runs in stages: the text is cut into rows, each row into fields, and the fields are then placed
 * in a rectangular grid. Both save methods build their lines first and share one writer, which
 * reports failure.
 */
#include "util/Math/CSVReader.h"

#include <algorithm>
#include <fstream>

#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Strings.h"
#include "util/Debug/CustomDebug.h"

namespace Modules::General::HelperClasses {

namespace {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return engine::Replace(text, from, to);
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines, bool append) {
    std::ofstream out(path, append ? std::ios::app : std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    // Buffered output may fail only when flushed, so the stream is tested afterwards. A failed
    // open leaves the same error state, and one test covers both.
    out.flush();
    if (out) return true;
    engine::Log::Error("CSVReader: cannot write '" + path + "'");
    return false;
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvGridByRows(std::string_view text) {
    std::vector<std::string> rows;
    // Dropped lines leave no gap: grid row numbers count only the kept lines.
    for (std::string& line : engine::Split(text, '\n'))
        if (line.find(COMMENT_KEY) == std::string::npos) rows.push_back(std::move(line));
    return rows;
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    // The line k,a","b splits at its first comma only, because the second follows a quote. The
    // last step then turns a","b into a,b, giving the fields k and a,b. An empty line gives one
    // empty field.
    const std::string s = ReplaceAll(line, "\"\"", "\"");
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t i = 0; i + 1 < s.size(); ++i)  // a final comma belongs to the last field
        if (s[i] == ',' && (i == 0 || s[i - 1] != '"')) {
            fields.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    fields.push_back(s.substr(start));
    for (std::string& field : fields) field = ReplaceAll(field, "\",\"", ",");
    return fields;
}

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view text) {
    const std::vector<std::string> rows = SplitCsvGridByRows(text);
    std::vector<std::vector<std::string>> split;
    size_t width = 0;
    for (const std::string& row : rows) {
        split.push_back(SplitCsvLine(row));
        width = std::max(width, split.back().size());
    }
    // The widest row must be known before the grid is sized. Rows "a,b,c" and "d" give 4 columns
    // of 3 cells, with "d" in grid[0][1] and grid[1][1] empty.
    Grid grid(width + 1, std::vector<std::string>(rows.size() + 1));
    for (size_t i = 0; i < split.size(); ++i)
        for (size_t j = 0; j < split[i].size(); ++j) grid[j][i] = split[i][j];
    return grid;
}

void CSVReader::DebugOutputGrid(const Grid& grid) {
    if (grid.empty()) return;
    const size_t rows = grid.front().size();
    // The bounds leave out the spare last row and column that SplitCsvGrid adds.
    for (size_t y = 0; y + 1 < rows; ++y) {
        if (grid[0][y].empty()) continue;
        std::string line;
        // A hand-made grid may be ragged: a missing cell reads as empty.
        for (size_t x = 0; x + 1 < grid.size(); ++x) line += (y < grid[x].size() ? grid[x][y] : std::string()) + ", ";
        CustomDebug::Log(line);
    }
}

std::string CSVReader::GetJsonStringWithCsvFormat(std::string_view text) {
    // Quotes must be doubled first, or those added around commas would be doubled as well: a"b,c
    // becomes a""b","c.
    return ReplaceAll(ReplaceAll(text, "\"", "\"\""), ",", "\",\"");
}

bool CSVReader::SaveCSV(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& path) {
    std::vector<std::string> lines;
    // Text is written as given, so a comma inside a key or value must already be in the quote,
    // comma, quote form to read back as one field.
    for (const auto& [key, value] : entries) lines.push_back(key + "," + value);
    return WriteLines(path, lines, false);
}

bool CSVReader::SaveLineToCSV(const std::string& key, const std::string& value, const std::string& fileName) {
    const std::string resource = "Texts/" + fileName;
    if (!engine::content::ContentPaths::IsValidResourcePath(resource)) {
        engine::Log::Error("CSVReader: '" + fileName + "' is not a file name under Texts");
        return false;
    }
    const std::string path =
        engine::content::ContentPaths::FilePath(engine::content::ContentPaths::Root(), resource, "csv");
    // Append mode creates a missing file but not a missing folder.
    return WriteLines(path, {key + "," + value}, true);
}

}  // namespace Modules::General::HelperClasses
