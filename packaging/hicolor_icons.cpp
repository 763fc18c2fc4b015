// Writes the tool's icon (resource 101) as DIR/NxN/apps/NAME.png for each size N given, at build
// time, so that the desktop shows the same picture as the tool's windows.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "imaging/png_writer.h"
#include "packaging/icon_export.h"
#include "platform/resources.h"

namespace {

// Missing parent directories are made on the way. Ones that already exist are no error, so the
// error code is checked and not the return value.
bool write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the last bytes, so a failure there still shows in the stream's state when
    // good() is asked.
    out.close();
    return !error && out.good();
}

}   // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const std::vector<IconPicture> pictures = icon_pictures(find_resource(ResourceType::icon, RESOURCE_ICON_ID));
    if (pictures.empty()) {
        std::fprintf(stderr, "%s: the icon resource holds no 32-bit square image\n", argv[0]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        // atoi gives 0 for text that does not start with a number, and the range check then
        // refuses it. Arguments are handled in turn, so the sizes before a bad one have already
        // been written.
        const int number = std::atoi(argv[i]);
        if (number < 1 || number > 1024) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const auto size = uint32_t(number);
        Raster scaled;
        // The list is known not to be empty here, so the index is never -1.
        const IconPicture& source = pictures[size_t(icon_source_for(pictures, size))];
        const std::string side = std::to_string(size);
        const auto path =
            std::filesystem::path(argv[1]) / (side + "x" + side) / "apps" / (std::string(argv[2]) + ".png");
        // A failed scaling becomes an empty vector, so it shares the error exit below with a
        // failed write.
        const std::vector<uint8_t> png = icon_scale(source.raster, &scaled, size) == 0
                                             ? png_encode_rgba(icon_rgba_rows(scaled), size, size)
                                             : std::vector<uint8_t>{};
        if (png.empty() || !write_file(path, png)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
