/*
 * Works on paths as text; only the lookup of the working folder asks the system. The other
 * functions expect what normalized returns, though containingFolder also takes trailing slashes.
 */
#include "listmaker/readers/PathText.h"

#include <unistd.h>

namespace glimmer {
namespace {

std::string workingFolder() {
    std::string buffer(4096, '\0');
    // The buffer doubles after each failure; once a try with more than 1 MiB has failed, the root
    // stands in.
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (buffer.size() > (1u << 20))
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
}

} // namespace

std::string PathText::normalized(std::string_view path) {
    std::string full = path.empty() || path.front() != '/' ? workingFolder() + "/" : std::string();
    full.append(path);
    // These are views into full, which must stay unchanged until the result is built.
    // "/a/./b/../c/" leaves a and c, giving "/a/c".
    std::vector<std::string_view> names;
    std::string_view rest(full);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            // A ".." at the root has nothing to remove and is dropped.
            if (!names.empty())
                names.pop_back();
            continue;
        }
        names.push_back(name);
    }
    std::string result;
    for (const auto name : names) {
        result += '/';
        result += name;
    }
    return result.empty() ? "/" : result;
}

std::string PathText::containingFolder(std::string_view item) {
    while (item.size() > 1 && item.back() == '/')
        item.remove_suffix(1);
    const auto slash = item.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return "/";
    return std::string(item.substr(0, slash));
}

std::vector<std::string> PathText::ancestors(std::string_view path) {
    std::vector<std::string> result;
    if (path.size() <= 1)
        return result;
    result.emplace_back("/");
    // The search starts past the root's slash, and the path itself is not added.
    for (std::size_t pos = path.find('/', 1); pos != std::string_view::npos;
         pos = path.find('/', pos + 1))
        result.emplace_back(path.substr(0, pos));
    return result;
}

std::string PathText::lastName(std::string_view path) {
    if (path.size() <= 1)
        return "/";
    return std::string(path.substr(path.rfind('/') + 1));
}

bool PathText::isWithin(std::string_view path, std::string_view folder) {
    // The root ends in the slash that the last test looks for after the folder, so it is handled
    // apart.
    if (folder == "/")
        return !path.empty() && path.front() == '/';
    if (path.substr(0, folder.size()) != folder)
        return false;
    // For folder "/a", "/a/b" has '/' at index 2 and lies within, while "/ab" has 'b' there and
    // does not.
    return path.size() == folder.size() || path[folder.size()] == '/';
}

} // namespace glimmer
