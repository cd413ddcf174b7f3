// Any bytes as a command line (arguments split at NUL bytes): the parser either asks to exit
// with 0 or 2, or hands over options within their ranges, with no undefined behaviour on the way
// (the sanitizers of the fuzz build stop on any).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/LaunchOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace upshot;
    std::vector<std::string> args = {"upshot"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 24; ++i) {
        if (data[i] != 0)
            current.push_back(static_cast<char>(data[i]));
        else
            args.push_back(std::exchange(current, {}));
    }
    if (!current.empty()) args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::FILE* quiet = std::freopen("/dev/null", "w", stdout);  // --help and --version print
    (void)quiet;
    LaunchOptions options;
    const std::optional<int> exit =
        ParseLaunchOptions(static_cast<int>(args.size()), argv.data(), options);
    if (exit) {
        if (*exit != 0 && *exit != 2) std::abort();
        return 0;
    }
    const auto pixels = [](int v) { return v == 0 || (v >= 16 && v <= 16384); };
    if (!pixels(options.width) || !pixels(options.height) || options.frames < 1) std::abort();
    if (options.autoplaySeconds &&
        !(std::isfinite(*options.autoplaySeconds) && *options.autoplaySeconds > 0 &&
          *options.autoplaySeconds <= 1e6f))
        std::abort();
    return 0;
}
