#pragma once
// The table that the build writes from the committed resource files (see embed.cmake).
#include <cstddef>
#include <cstdint>

#include "platform/resources.h"

struct EmbeddedResource {
    ResourceType type;
    int id;
    const uint8_t* data;
    size_t size;
};

extern const EmbeddedResource embedded_resources[];
extern const size_t embedded_resource_count;
