// Settings text on arbitrary bytes: what is read must be storable and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Settings settings = settings_parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& [key, value] : settings)
        if (!settings_storable(key, value)) std::abort();
    if (settings_parse(settings_format(settings)) != settings) std::abort();
    return 0;
}
