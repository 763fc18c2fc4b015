#pragma once
// The bytes a project saves to, and the save-load-save round trip every test that changes a
// project ends with: what was saved loads without a problem and saves to the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/project_file.h"
#include "model/status.h"

inline std::vector<uint8_t> saved_bytes(Document* doc) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(project_save_bytes(doc, bytes), STATUS_OK);
    return bytes;
}

inline void expect_save_load_save(Document* doc) {
    ASSERT_NE(doc, nullptr);
    const std::vector<uint8_t> saved = saved_bytes(doc);
    LoadProblem problem;
    const std::unique_ptr<Document> loaded = project_load_bytes(saved, &problem);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(problem.found) << problem.what;
    EXPECT_EQ(saved_bytes(loaded.get()), saved);
}
