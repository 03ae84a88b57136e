/*
 * Binds the sky, ambient, fog and shadow color fields to their content names; there is no other
 * logic here.
 */
#include "engine/render/Environment.h"

namespace engine {

void Environment::Describe(TypeBuilder<Environment>& t) {
    t.Field("_skyTop", &Environment::_skyTop);
    t.Field("_skyHorizon", &Environment::_skyHorizon);
    t.Field("_ambient", &Environment::_ambient);
    t.Field("_fogStart", &Environment::_fogStart);
    t.Field("_fogEnd", &Environment::_fogEnd);
    t.Field("_shadowColor", &Environment::_shadowColor);
}

}  // namespace engine
