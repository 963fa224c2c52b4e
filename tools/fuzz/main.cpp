/*
 * Connects libFuzzer to one target. LLVMFuzzerInitialize chooses it from the command line and
 * prepares its folder before any input arrives, so LLVMFuzzerTestOneInput can use the pointer
 * unchecked.
 */
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "tools/drive/TemporaryDirectory.h"
#include "tools/fuzz/Target.h"

namespace {

// libFuzzer leaves options with two dashes alone.
constexpr std::string_view targetOption = "--target=";

const fuzz::Target* target = nullptr;

[[noreturn]] void exitWithUsage() {
    std::cerr << "Usage: ladder-fuzz --target=NAME [LIBFUZZER-OPTION...] [FOLDER... | FILE...]\nTargets:";
    for (const fuzz::Target& known : fuzz::Target::all()) std::cerr << ' ' << known.name;
    std::cerr << '\n';
    std::exit(EXIT_FAILURE);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (const std::string_view argument : std::span(*argv, *argc)) {
        // If the option is repeated, the last one counts, even when its name is unknown.
        if (argument.starts_with(targetOption)) target = fuzz::Target::named(argument.substr(targetOption.size()));
    }
    if (!target) exitWithUsage();

    // Static, so that the folder outlasts this call and serves every later input.
    static const drive::TemporaryDirectory folder;
    fuzz::Target::useFolder(folder.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    target->run({bytes, bytes + size});
    return 0;
}
