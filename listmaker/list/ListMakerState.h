#pragma once

#include "listmaker/list/BackgroundList.h"

#include <memory>
#include <string>

namespace glimmer {

// What the list operations read and change of frmGetFile, as bytes. The window copies the
// bitmap path box into txtPim before a save and shows txtPim and saveEnabled after a load
// or a Save As.
struct ListMakerState {
    // The very object the slideshow is handed; a Load puts a new one in its place.
    std::shared_ptr<BackgroundList> cNames = std::make_shared<BackgroundList>();
    std::string sPrefix = "m, ";
    std::string txtPim;
    std::string sListFile;
    // "&Save": disabled until a Save As gets a name, then never disabled again.
    bool saveEnabled = false;
};

} // namespace glimmer
