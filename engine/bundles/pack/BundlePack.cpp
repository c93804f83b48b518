// hm_bundlepack: packs folders into asset bundles.
//   hm_bundlepack pack <folder> <bundle-file> [--name <bundle-name>]
//   hm_bundlepack build <source-root> <output-folder> --manifest <manifest-bundle-name>
// Prints "<name> <size> <hash>" for every bundle written.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/bundles/BundleBuilder.h"

namespace {

// Exit status 2 means wrong arguments; main returns 1 when packing or building fails.
int Usage() {
    std::fprintf(stderr,
                 "usage: hm_bundlepack pack <folder> <bundle-file> [--name <bundle-name>]\n"
                 "       hm_bundlepack build <source-root> <output-folder> --manifest <manifest-bundle-name>\n");
    return 2;
}

void Print(const engine::BuiltBundle& bundle) {
    std::printf("%s %llu %s\n", bundle.name.c_str(), static_cast<unsigned long long>(bundle.size),
                bundle.hash.ToString().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Without the program's name, so args[0] is the command. Either three arguments remain, or
    // five with an option and its value.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 3) return Usage();
    std::string option;
    if (args.size() == 5 && (args[3] == "--name" || args[3] == "--manifest")) option = args[4];
    else if (args.size() != 3) return Usage();

    std::string error;
    if (args[0] == "pack") {
        const std::filesystem::path file = args[2];
        // Without an option the bundle takes the output file's name, extension included:
        // "out/kitchens_common" gives "kitchens_common".
        auto builder = engine::BundleBuilder::FromFolder(args[1], option.empty() ? file.filename().string() : option, error);
        // If the folder can't be read there is no builder, the write is skipped and `error` keeps
        // the first reason.
        auto built = builder ? builder->Write(file, error) : std::nullopt;
        if (!built) {
            std::fprintf(stderr, "hm_bundlepack: %s\n", error.c_str());
            return 1;
        }
        Print(*built);
        return 0;
    }
    // Here the option is required; a `build` with three arguments falls through to the usage text.
    if (args[0] == "build" && args.size() == 5 && args[3] == "--manifest") {
        auto built = engine::BundleBuilder::BuildFolder(args[1], args[2], option, error);
        if (!built) {
            std::fprintf(stderr, "hm_bundlepack: %s\n", error.c_str());
            return 1;
        }
        // Nothing is printed unless the whole build succeeded.
        for (const auto& bundle : *built) Print(bundle);
        return 0;
    }
    return Usage();
}
