#pragma once

namespace engine {

class TypeRegistry;

// Registers the UI components (Canvas, RectTransform, Image, Text, Button, ...) and their enums.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
