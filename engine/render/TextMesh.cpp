/*
 * Binds the label's text, height and colours to the field names used in content.
 */
#include "engine/render/TextMesh.h"

namespace engine {

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.Field("_text", &TextMesh::_text);
    t.Field("_height", &TextMesh::_height);
    t.Field("_color", &TextMesh::_color);
    t.Field("_outlineColor", &TextMesh::_outlineColor);
}

}  // namespace engine
