#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "publish/publish_run.h"

PublishEnvironment publish_environment_of_process() {
    PublishEnvironment env;
    std::error_code error;
    // Left empty when it cannot be had: no data folder is derived then.
    auto tool = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) env.tool_path = tool.string();
    if (const char* list = std::getenv("CLASSPATH")) env.class_path_variable = list;
    auto current = std::filesystem::current_path(error);
    if (!error) env.current_dir = current.string();
    return env;
}
