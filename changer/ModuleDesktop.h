#pragma once

#include "changer/DesktopModuleCalls.h"
#include "changer/desktop/Desktop.h"

namespace glimmer {

// A desktop backend that lives in one of the changer's modules, seen through its table of calls:
// the failure numbers it gives back are thrown here as the changer's own failures.
class ModuleDesktop : public Desktop {
public:
    ModuleDesktop(const DesktopModuleCalls& calls, void* handle) : calls_(calls), handle_(handle) {}
    ~ModuleDesktop() override;
    ModuleDesktop(const ModuleDesktop&) = delete;
    ModuleDesktop& operator=(const ModuleDesktop&) = delete;

    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string& bitmapPath, bool tiled) override;

private:
    const DesktopModuleCalls& calls_;
    void* handle_;
};

} // namespace glimmer
