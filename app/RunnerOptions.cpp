/*
 * Turns the runner's argument list into a filled RunnerOptions or a single error message. The
 * parser walks the list once, checks each value as it meets it and returns at the first bad one.
 * Limits that involve two flags are checked after the walk, because flags may come in any order.
 * Script, scene, trace and level names pass through as text and are not looked up here.
 */
#include "app/RunnerOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace app {

namespace {

// Succeeds only when strtol consumes the whole string, so "12x" fails on the leftover x and a lone
// "+" fails because nothing is converted. Leading blanks and a sign are accepted. On failure out
// may already be overwritten.
bool ReadLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would make a
    // good number fail.
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool ReadDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // strtod reads "inf" and "nan" without an error, so they need a test of their own.
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

}  // namespace

std::string RunnerUsage() {
    return "usage: game [--headless] [--size WxH] [--frames N | --seconds S] [--dt SECONDS]\n"
           "            [--script FILE] [--screenshot-at T1,T2,... [--screenshot-dir DIR]]\n"
           "            [--data-dir DIR] [--seed N] [--scene PATH] [--trace FILE]\n"
           "            [--play FILE] [--start-level N|LEVEL_ID]\n";
}

// A repeated flag replaces its earlier value, except --screenshot-at, whose times add up. --help
// does not end the walk: a bad argument after it still fails.
ParsedArguments ParseRunnerArguments(const std::vector<std::string>& args) {
    RunnerOptions o;
    auto fail = [](std::string message) { return ParsedArguments{std::nullopt, std::move(message)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Moves i onto the value, so the loop's own step then goes past it. Call it once per flag,
        // and only when hasValue holds.
        auto value = [&]() -> const std::string& { return args[++i]; };
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        static const char* const valued[] = {
            "--size",     "--frames", "--seconds", "--dt",    "--script", "--screenshot-at", "--screenshot-dir",
            "--data-dir", "--seed",   "--scene",   "--trace", "--play",   "--start-level"};
        // Tested before the value is fetched, so an unknown flag at the end is reported as
        // unknown, not as missing a value. A new valued flag needs both an entry in this list and
        // a branch below.
        if (std::find(std::begin(valued), std::end(valued), a) == std::end(valued))
            return fail("unknown argument: " + a);
        if (!hasValue) return fail("missing value for " + a);
        // The next argument is the value even when it starts with a dash, which is what lets
        // "--seed -5" work.
        const std::string& v = value();
        if (v.empty()) return fail("empty value for " + a);
        if (a == "--size") {
            const size_t x = v.find('x');
            long w = 0, h = 0;
            // "540x960" splits at the first x into 540 and 960; "5x6x7" fails because "6x7" is not
            // a number. The bounds are checked in long, before the casts to int.
            if (x == std::string::npos || !ReadLong(v.substr(0, x), w) || !ReadLong(v.substr(x + 1), h) || w < 1 ||
                h < 1 || w > 16384 || h > 16384)
                return fail("bad size (want WxH, e.g. 540x960): " + v);
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--frames") {
            long n = 0;
            if (!ReadLong(v, n) || n < 0) return fail("bad frame count: " + v);
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!ReadDouble(v, s) || s < 0) return fail("bad number of seconds: " + v);
            o.seconds = s;
        } else if (a == "--dt") {
            double s = 0;
            if (!ReadDouble(v, s) || !(s > 0.0) || s > 1.0) return fail("bad frame time: " + v);
            o.dt = s;
        } else if (a == "--script") {
            o.script = v;
        } else if (a == "--screenshot-at") {
            std::stringstream in(v);
            std::string item;
            // An empty item, as in "1,,2", fails in ReadDouble. A trailing comma, as in "1,2,",
            // yields no further item and passes.
            while (std::getline(in, item, ',')) {
                double t = 0;
                if (!ReadDouble(item, t) || t < 0) return fail("bad screenshot time: " + item);
                o.screenshotAt.push_back(t);
            }
            if (o.screenshotAt.empty()) return fail("no screenshot times in: " + v);
            // The time check after the loop takes the last element as the latest, so the order
            // matters here too.
            std::sort(o.screenshotAt.begin(), o.screenshotAt.end());
        } else if (a == "--screenshot-dir") {
            o.screenshotDir = v;
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--seed") {
            long n = 0;
            if (!ReadLong(v, n) || n < -2147483648L || n > 2147483647L) return fail("bad seed: " + v);
            o.seed = static_cast<int>(n);
        } else if (a == "--scene") {
            o.scene = v;
        } else if (a == "--trace") {
            o.trace = v;
        } else if (a == "--play") {
            o.play = v;
        } else if (a == "--start-level") {
            // A number is a place in the pack and counts from 1; anything else is a level id, looked
            // up once the pack is loaded.
            long n = 0;
            // "+3" and "007" count as numbers and are stored as "3" and "7", since
            // ResolveStartLevel takes only plain digits for a place. "3-4" also counts as numeric
            // and is then refused by ReadLong.
            const bool numeric = v.find_first_not_of("+-0123456789") == std::string::npos;
            if (numeric && (!ReadLong(v, n) || n < 1 || n > 2147483647L))
                return fail("bad start level (want a level's place in the pack from 1, or its id): " + v);
            o.startLevel = numeric ? std::to_string(n) : v;
        }
    }
    if (o.frames && o.seconds) return fail("--frames and --seconds cannot both be given");
    // The run counts frames in 64 bits: a length past that has no last frame.
    const double maxFrames = static_cast<double>(std::numeric_limits<int64_t>::max()) / 2;
    // Ten seconds at 1/60 is 600 frames. If the division overflows to infinity the comparison is
    // false, so that is refused as well.
    if (o.seconds && !(*o.seconds / o.dt < maxFrames))
        return fail("too many seconds for the frame counter at this frame time: " + std::to_string(*o.seconds));
    if (!o.screenshotAt.empty() && !(o.screenshotAt.back() / o.dt < maxFrames))
        return fail("a screenshot time is too late for the frame counter: " + std::to_string(o.screenshotAt.back()));
    if (!o.play.empty() && !o.script.empty()) return fail("--play and --script cannot both be given");
    return ParsedArguments{o, {}};
}

}  // namespace app
