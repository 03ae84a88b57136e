#include "engine/render/gl/ShaderSources.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<const char*, size_t(ShaderKind::Count)> kNames = {
    "Lit", "Glass", "Liquid", "Unlit", "Danger", "Particle", "Trail", "Text", "Shadow", "Sky"};

// ---- vertex stages

const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// One triangle that covers the screen; vNdc runs over [-1, 1] on the visible part.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// ---- shared lighting of the material shaders

const char* kLighting = R"(
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec2 uFog;
uniform float uTime;
uniform vec4 _Color;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;

// Wrapped key light, so that faces turned slightly away still read their shape instead of going
// flat, plus an ambient that is cooler from the sky and warmer from the ground.
vec3 Lighting(vec3 n, vec3 albedo) {
    const float wrap = 0.35;
    float diffuse = max((dot(n, -uLightDir) + wrap) / (1.0 + wrap), 0.0);
    float sky = n.y * 0.5 + 0.5;
    vec3 ambient = uAmbient * mix(vec3(0.78, 0.74, 0.7), vec3(1.0, 1.02, 1.08), sky);
    return albedo * (ambient + uLightColor * (diffuse * 0.8));
}

vec3 Rim(vec3 n, vec3 toEye) {
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    return uSkyHorizon * (edge * edge * edge * 0.22);
}

vec3 Specular(vec3 n, vec3 toEye, float gloss) {
    vec3 h = normalize(toEye - uLightDir);
    return uLightColor * (pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss);
}

vec3 Fog(vec3 color) {
    if (uFog.y <= uFog.x)
        return color;
    float f = clamp((distance(vWorld, uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    return mix(color, uSkyHorizon, f);
}
)";

const char* kLitFragment = R"(
uniform float _Gloss;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec4 base = vColor * _Color;
    vec3 c = Lighting(n, base.rgb) + Rim(n, toEye) + Specular(n, toEye, _Gloss);
    fragColor = vec4(Fog(c), 1.0);
}
)";

// Drawn twice (inside faces, then outside faces). Edges seen at a grazing angle turn opaque and
// take the sky's colour; the key light leaves a sharp highlight.
const char* kGlassFragment = R"(
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 toEye = normalize(uCameraPos - vWorld);
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    vec3 h = normalize(toEye - uLightDir);
    float spec = pow(max(dot(n, h), 0.0), 90.0) * 1.4;
    vec4 base = vColor * _Color;
    vec3 c = Lighting(n, base.rgb) * 0.7 + uSkyTop * fresnel * 0.5 + uLightColor * spec;
    float a = clamp(base.a + fresnel * 0.55 + spec, 0.0, 1.0);
    fragColor = vec4(Fog(c), a);
}
)";

// The surface is a plane through the object's position moved by _FillAmount.xyz; the wobble values
// are its slopes along x and z. Everything above the plane is cut away. Through the cut one sees
// the inside (back) faces: they are drawn as the flat surface, lit from its tilted normal, in the
// brighter top colour.
const char* kLiquidFragment = R"(
uniform vec3 uObjectPos;
uniform vec4 _FillAmount;
uniform float _WobbleX;
uniform float _WobbleZ;
uniform vec4 _TopColor;
void main() {
    vec3 rel = vWorld - (uObjectPos + _FillAmount.xyz);
    if (rel.y > _WobbleX * rel.x + _WobbleZ * rel.z)
        discard;
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec4 base = vColor * _Color;
    if (gl_FrontFacing) {
        vec3 n = normalize(vNormal);
        vec3 c = Lighting(n, base.rgb) + Rim(n, toEye) + Specular(n, toEye, 0.6);
        fragColor = vec4(Fog(c), base.a);
    } else {
        vec3 n = normalize(vec3(-_WobbleX, 1.0, -_WobbleZ));
        vec3 c = Lighting(n, _TopColor.rgb) + Specular(n, toEye, 0.4);
        fragColor = vec4(Fog(c), max(base.a, _TopColor.a));
    }
}
)";

const char* kUnlitFragment = R"(
void main() {
    fragColor = vColor * _Color;
}
)";

// The floor: hot diagonal bands that crawl slowly, over a glow that breathes on real time, barely
// shaded so that it reads as heat rather than as a painted surface.
const char* kDangerFragment = R"(
uniform vec4 _StripeColor;
void main() {
    vec3 n = normalize(vNormal);
    float bands = fract((vWorld.x + vWorld.y + vWorld.z) * 0.9 - uTime * 0.35);
    float stripe = smoothstep(0.42, 0.5, bands) - smoothstep(0.92, 1.0, bands);
    float pulse = 0.88 + 0.12 * sin(uTime * 2.4);
    vec3 hot = mix(_Color.rgb, _StripeColor.rgb, stripe) * pulse;
    float shade = 0.8 + 0.25 * max(dot(n, -uLightDir), 0.0);
    fragColor = vec4(Fog(hot * shade), 1.0);
}
)";

// ---- sprite shaders

const char* kSpriteInputs = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
)";

const char* kParticleFragment = R"(
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.25, 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// u runs from the newest point (0) to the oldest (1), v across the ribbon.
const char* kTrailFragment = R"(
void main() {
    float across = abs(vUv.y * 2.0 - 1.0);
    float a = (1.0 - smoothstep(0.55, 1.0, across)) * (1.0 - smoothstep(0.7, 1.0, vUv.x));
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// A plain coverage atlas: the outline is the largest coverage among the neighbours around.
const char* kTextFragment = R"(
uniform sampler2D uAtlas;
uniform vec2 uTexel;
uniform vec4 uOutlineColor;
void main() {
    float fill = texture(uAtlas, vUv).r;
    float outline = fill;
    vec2 d = uTexel * 1.6;
    outline = max(outline, texture(uAtlas, vUv + vec2(d.x, 0.0)).r);
    outline = max(outline, texture(uAtlas, vUv - vec2(d.x, 0.0)).r);
    outline = max(outline, texture(uAtlas, vUv + vec2(0.0, d.y)).r);
    outline = max(outline, texture(uAtlas, vUv - vec2(0.0, d.y)).r);
    outline = max(outline, texture(uAtlas, vUv + d * 0.7).r);
    outline = max(outline, texture(uAtlas, vUv - d * 0.7).r);
    outline = max(outline, texture(uAtlas, vUv + vec2(d.x, -d.y) * 0.7).r);
    outline = max(outline, texture(uAtlas, vUv + vec2(-d.x, d.y) * 0.7).r);
    float a = max(fill * vColor.a, outline * uOutlineColor.a);
    vec3 c = mix(uOutlineColor.rgb, vColor.rgb, a > 0.0 ? fill * vColor.a / a : 0.0);
    fragColor = vec4(c, a);
}
)";

const char* kShadowFragment = R"(
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.2, 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * a * a);
}
)";

// The gradient follows the view direction's height, so it stays put when the camera turns; the
// sun glows where the key light comes from.
const char* kSkyFragment = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = clamp(dir.y * 1.5 + 0.08, 0.0, 1.0);
    vec3 c = mix(uSkyHorizon, uSkyTop, pow(up, 0.8));
    c *= 1.0 - 0.08 * clamp(-dir.y * 2.0, 0.0, 1.0);
    float sun = max(dot(dir, -uLightDir), 0.0);
    c += uLightColor * (pow(sun, 400.0) * 0.5 + pow(sun, 16.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

std::string Prefix(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

}  // namespace

namespace ShaderSources {

ShaderKind KindForName(const std::string& name, bool& known) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i] && ShaderKind(i) != ShaderKind::Shadow && ShaderKind(i) != ShaderKind::Sky) {
            known = true;
            return ShaderKind(i);
        }
    known = false;
    return ShaderKind::Lit;
}

const char* Name(ShaderKind kind) {
    return kNames[size_t(kind)];
}

std::string Vertex(ShaderKind kind, bool es) {
    switch (kind) {
        case ShaderKind::Lit:
        case ShaderKind::Glass:
        case ShaderKind::Liquid:
        case ShaderKind::Unlit:
        case ShaderKind::Danger:
            return Prefix(es) + kMeshVertex;
        case ShaderKind::Sky:
            return Prefix(es) + kSkyVertex;
        default:
            return Prefix(es) + kSpriteVertex;
    }
}

std::string Fragment(ShaderKind kind, bool es) {
    switch (kind) {
        case ShaderKind::Lit:
            return Prefix(es) + kLighting + kLitFragment;
        case ShaderKind::Glass:
            return Prefix(es) + kLighting + kGlassFragment;
        case ShaderKind::Liquid:
            return Prefix(es) + kLighting + kLiquidFragment;
        case ShaderKind::Unlit:
            return Prefix(es) + kLighting + kUnlitFragment;
        case ShaderKind::Danger:
            return Prefix(es) + kLighting + kDangerFragment;
        case ShaderKind::Particle:
            return Prefix(es) + kSpriteInputs + kParticleFragment;
        case ShaderKind::Trail:
            return Prefix(es) + kSpriteInputs + kTrailFragment;
        case ShaderKind::Text:
            return Prefix(es) + kSpriteInputs + kTextFragment;
        case ShaderKind::Shadow:
            return Prefix(es) + kSpriteInputs + kShadowFragment;
        case ShaderKind::Sky:
        case ShaderKind::Count:
            break;
    }
    return Prefix(es) + kSkyFragment;
}

}  // namespace ShaderSources

}  // namespace engine
