#pragma once
// A fresh scratch folder of the running test's own. CTest runs the tests in
// parallel processes, so two tests must never share (and empty) one folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline std::filesystem::path TestScratchDir(const std::string& name) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string owner = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    std::filesystem::path dir = std::filesystem::path(ORVANTA_BUILD_DIR) / "test-scratch" / owner / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
