#include "changer/ModuleMessageSink.h"

#include "changer/ChangerModules.h"

namespace glimmer {

void ModuleMessageSink::show(const std::string& text, MessageIcon icon, const std::string& title) {
    qtModuleCalls().showMessage(text.c_str(), static_cast<int>(icon), title.c_str());
}

} // namespace glimmer
