#pragma once

#include "changer/desktop/Desktop.h"
#include "changer/giomodule/GioModuleCalls.h"

namespace glimmer {

// A desktop backend that lives in the GIO module, seen through its table of calls: the
// failure numbers it gives back are thrown here as the changer's own failures.
class ModuleDesktop : public Desktop {
public:
    ModuleDesktop(const GioModuleCalls& calls, void* handle) : calls_(calls), handle_(handle) {}
    ~ModuleDesktop() override;
    ModuleDesktop(const ModuleDesktop&) = delete;
    ModuleDesktop& operator=(const ModuleDesktop&) = delete;

    void store(const std::string& bitmapPath, bool tiled) override;
    void reload(const std::string& bitmapPath, bool tiled) override;

private:
    const GioModuleCalls& calls_;
    void* handle_;
};

} // namespace glimmer
