#pragma once

namespace engine {
class TypeRegistry;
}

namespace MorvaneSdk::UI {

// Makes UIManager (a component), UIItemLoadData (a record) and the UITypeName and UILayer enums (by
// value names) readable from content files. Screens register themselves where they are defined.
void RegisterUiTypes(engine::TypeRegistry& registry);

}  // namespace MorvaneSdk::UI
