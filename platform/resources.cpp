/*
 * Looks up embedded resources by walking a table built into the program, returning views of the
 * stored bytes without copying them.
 */
#include "platform/resources.h"

#include "resources/embedded.h"

std::span<const uint8_t> find_resource(ResourceType type, int id) {
    for (size_t i = 0; i < embedded_resource_count; ++i) {
        const EmbeddedResource& entry = embedded_resources[i];
        if (entry.type == type && entry.id == id) return {entry.data, entry.size};
    }
    return {};
}

std::vector<int> resource_ids(ResourceType type) {
    // The table is written in ascending id order per type.
    std::vector<int> ids;
    // Nothing is sorted here, so the ascending result depends on the order of the table.
    for (size_t i = 0; i < embedded_resource_count; ++i)
        if (embedded_resources[i].type == type) ids.push_back(embedded_resources[i].id);
    return ids;
}
