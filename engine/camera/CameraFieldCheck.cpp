/*
 * Builds one warning line for a camera field outside its range, naming the component type, its
 * object, the field, the offending value and what was done about it.
 */
#include "engine/camera/CameraFieldCheck.h"

#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void CameraFieldCheck::Warn(const char* type, const Component& component, const std::string& field,
                            float value, const std::string& outcome) {
    std::ostringstream text;
    text << type << " on '" << component.Owner().Name() << "': " << field << " " << value
         << " is out of range; " << outcome;
    Log::Warning(text.str());
}

}  // namespace engine
