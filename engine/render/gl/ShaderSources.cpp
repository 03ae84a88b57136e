#include "engine/render/gl/ShaderSources.h"

#include <array>

#include "engine/render/gl/SkyGrid.h"

namespace engine {

namespace {

constexpr std::array<const char*, size_t(ShaderKind::Count)> kNames = {
    "Lit", "Glass", "Liquid", "Unlit", "Danger", "Particle", "Trail", "Text", "Shadow", "Sky", "Ui"};

// A software rasteriser spends most of a frame on fragments, so the shaders that cover most of the
// screen (Lit, Unlit, Danger, Sky) light per vertex and leave the fragment stage a few operations.
// The meshes are low-poly with a normal per face, so per-vertex light looks the same as per-pixel.
// Glass and Liquid cover little of the screen and shade per pixel.

// ---- shared light model

const char* kLight = R"(
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec2 uFog;
uniform float uTime;
uniform vec4 _Color;

// Wrapped key light, so that faces turned slightly away still show their shape instead of going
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

// Fog by depth along the view, 0 up to the fog's start and 1 from its end on. Unclamped, the value
// is affine in the world position, so a vertex stage can pass it and the fragment stage clamp it:
// exact across triangles of any size, where a fog worked out per vertex would smear a long floor.
float FogCoordinate(vec3 world) {
    if (uFog.y <= uFog.x)
        return -1.0;
    return (dot(world - uCameraPos, uCameraForward) - uFog.x) / (uFog.y - uFog.x);
}

float FogAmount(vec3 world) { return clamp(FogCoordinate(world), 0.0, 1.0); }
)";

const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
)";

// ---- per-pixel material shaders (Glass, Liquid)

const char* kPixelLitVertex = R"(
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

const char* kPixelLitInputs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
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
    fragColor = vec4(mix(c, uSkyHorizon, FogAmount(vWorld)), a);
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
    vec3 c;
    float a;
    if (gl_FrontFacing) {
        vec3 n = normalize(vNormal);
        c = Lighting(n, base.rgb) + Rim(n, toEye) + Specular(n, toEye, 0.6);
        a = base.a;
    } else {
        vec3 n = normalize(vec3(-_WobbleX, 1.0, -_WobbleZ));
        c = Lighting(n, _TopColor.rgb) + Specular(n, toEye, 0.4);
        a = max(base.a, _TopColor.a);
    }
    fragColor = vec4(mix(c, uSkyHorizon, FogAmount(vWorld)), a);
}
)";

// ---- per-vertex material shaders (Lit, Unlit, Danger)

const char* kLitVertex = R"(
uniform float _Gloss;
out vec4 vColor;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 toEye = normalize(uCameraPos - world.xyz);
    vec4 base = aColor * _Color;
    vec3 c = Lighting(n, base.rgb) + Rim(n, toEye);
    if (_Gloss > 0.0)
        c += Specular(n, toEye, _Gloss);
    vColor = vec4(c, 1.0);
    vFog = FogCoordinate(world.xyz);
    gl_Position = uViewProj * world;
}
)";

const char* kUnlitVertex = R"(
out vec4 vColor;
void main() {
    vColor = aColor * _Color;
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

const char* kColorFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* kFoggedColorFragment = R"(
uniform vec3 uSkyHorizon;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vColor.rgb, uSkyHorizon, clamp(vFog, 0.0, 1.0)), vColor.a);
}
)";

// The floor: hot diagonal bands that crawl slowly over a glow that breathes on real time, barely
// shaded, so that it reads as heat rather than as a painted surface. The vertex works out both
// band colours with shade and pulse; the fragment picks between them and adds the fog.
const char* kDangerVertex = R"(
uniform vec4 _StripeColor;
out float vBand;
out vec3 vBase;
out vec3 vStripe;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vBand = (world.x + world.y + world.z) * 0.9 - uTime * 0.35;
    float pulse = 0.88 + 0.12 * sin(uTime * 2.4);
    float shade = (0.8 + 0.25 * max(dot(n, -uLightDir), 0.0)) * pulse;
    vBase = _Color.rgb * shade;
    vStripe = _StripeColor.rgb * shade;
    vFog = FogCoordinate(world.xyz);
    gl_Position = uViewProj * world;
}
)";

// Each band: a stripe from 0.5 to 0.92 of its width, with short ramps for soft edges.
const char* kDangerFragment = R"(
in float vBand;
in vec3 vBase;
in vec3 vStripe;
in float vFog;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
    float band = fract(vBand);
    float stripe = clamp((band - 0.42) * 12.5, 0.0, 1.0) - clamp((band - 0.92) * 12.5, 0.0, 1.0);
    fragColor = vec4(mix(mix(vBase, vStripe, stripe), uSkyHorizon, clamp(vFog, 0.0, 1.0)), 1.0);
}
)";

// ---- sprite shaders

const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kSpriteInputs = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
)";

const char* kParticleFragment = R"(
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float a = 1.0 - smoothstep(0.06, 1.0, dot(p, p));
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

// The atlas holds the glyph coverage and the outline's coverage (OutlineAtlas) side by side.
const char* kTextFragment = R"(
uniform sampler2D uAtlas;
uniform vec4 uOutlineColor;
void main() {
    vec2 coverage = texture(uAtlas, vUv).rg;
    float fill = coverage.r;
    float outline = uOutlineColor.a > 0.0 ? coverage.g : fill;
    float a = max(fill * vColor.a, outline * uOutlineColor.a);
    vec3 c = mix(uOutlineColor.rgb, vColor.rgb, a > 0.0 ? fill * vColor.a / a : 0.0);
    fragColor = vec4(c, a);
}
)";

const char* kShadowFragment = R"(
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float a = 1.0 - smoothstep(0.04, 1.0, dot(p, p));
    fragColor = vec4(vColor.rgb, vColor.a * a * a);
}
)";

// ---- UI

const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aExtra;
layout(location = 5) in vec2 aParams;
uniform mat4 uViewProj;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out vec4 vExtra;
out vec2 vParams;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vExtra = aExtra;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aPosition, 0.0, 1.0);
}
)";

// Mode 0: a rounded box by its distance field (anti-aliased over a pixel, or blurred over the
// softness), with a border, or everything but the box for a hole. Mode 1: glyphs with their outline
// (the font atlas holds the glyph and outline coverage). Mode 2: a tinted sprite.
const char* kUiFragment = R"(
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
in vec4 vExtra;
in vec2 vParams;
uniform sampler2D uAtlas;
uniform sampler2D uSprite;
uniform int uMode;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    if (uMode == 1) {
        vec2 coverage = texture(uAtlas, vLocal).rg;
        float fill = coverage.r;
        float outline = vExtra.a > 0.0 ? coverage.g : fill;
        float a = max(fill * vColor.a, outline * vExtra.a);
        vec3 c = mix(vExtra.rgb, vColor.rgb, a > 0.0 ? fill * vColor.a / a : 0.0);
        fragColor = vec4(c, a);
    } else if (uMode == 2) {
        fragColor = texture(uSprite, vLocal) * vColor;
    } else {
        float d = RoundedBox(vLocal, vShape.xy, vShape.z);
        float soft = max(vShape.w, 1.0);
        float fill = clamp(0.5 - d / soft, 0.0, 1.0);
        vec4 c = vColor;
        if (vParams.x > 0.0)
            c = mix(vExtra, vColor, clamp(0.5 - (d + vParams.x), 0.0, 1.0));
        if (vParams.y > 0.5)
            fill = 1.0 - fill;
        fragColor = vec4(c.rgb, c.a * fill);
    }
}
)";

// ---- sky

// A grid over the whole screen at the far plane (SkyGrid), drawn first and without a depth test;
// the frame's clear gives the rows that only show the horizon colour. The colour is worked out per
// grid vertex from the view ray (the far plane's points are affine in the screen position) and the
// fragment stage only writes it: the gradient and the sun's glow are smooth enough for a coarse
// grid. The gradient follows the ray's height, so it stays put when the camera turns; the sun
// glows where the key light comes from. SkyGrid mirrors the two terms: change them together.
// At w = 1 everywhere the colour needs no perspective correction, which a core context can skip.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
SKY_INTERPOLATION out vec4 vColor;
void main() {
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    // Two triangles per cell: (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
    float cx = (corner == 1 || corner == 2 || corner == 4) ? 1.0 : 0.0;
    float cy = (corner == 2 || corner == 4 || corner == 5) ? 1.0 : 0.0;
    int row = cell / kColumns;
    vec2 p = vec2(float(cell - row * kColumns) + cx, float(row) + cy) / vec2(float(kColumns), float(kRows));
    p = p * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = clamp(dir.y * 1.5 + 0.08, 0.0, 1.0);
    vec3 c = mix(uSkyHorizon, uSkyTop, up * (2.0 - up));
    float sun = max(dot(dir, -uLightDir) - 0.9, 0.0) * 10.0;
    c += uLightColor * (sun * sun * 0.25);
    vColor = vec4(c, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
SKY_INTERPOLATION in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

std::string SkyPrefix(bool es) {
    return std::string("#define SKY_INTERPOLATION ") + (es ? "\n" : "noperspective\n");
}

std::string Prefix(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

}  // namespace

namespace ShaderSources {

int SkyVertexCount() {
    return SkyGrid::kRows * SkyGrid::kVerticesPerRow;
}

ShaderKind KindForName(const std::string& name, bool& known) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i] && ShaderKind(i) != ShaderKind::Shadow && ShaderKind(i) != ShaderKind::Sky &&
            ShaderKind(i) != ShaderKind::Ui) {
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
    const std::string mesh = Prefix(es) + kLight + kMeshInputs;
    switch (kind) {
        case ShaderKind::Lit:
            return mesh + kLitVertex;
        case ShaderKind::Unlit:
            return mesh + kUnlitVertex;
        case ShaderKind::Danger:
            return mesh + kDangerVertex;
        case ShaderKind::Glass:
        case ShaderKind::Liquid:
            return mesh + kPixelLitVertex;
        case ShaderKind::Ui:
            return Prefix(es) + kUiVertex;
        case ShaderKind::Sky:
            return Prefix(es) + SkyPrefix(es) + "const int kColumns = " + std::to_string(SkyGrid::kColumns) +
                   ";\nconst int kRows = " + std::to_string(SkyGrid::kRows) + ";\n" + kSkyVertex;
        default:
            return Prefix(es) + kSpriteVertex;
    }
}

std::string Fragment(ShaderKind kind, bool es) {
    switch (kind) {
        case ShaderKind::Lit:
            return Prefix(es) + kFoggedColorFragment;
        case ShaderKind::Unlit:
            return Prefix(es) + kColorFragment;
        case ShaderKind::Danger:
            return Prefix(es) + kDangerFragment;
        case ShaderKind::Glass:
            return Prefix(es) + kLight + kPixelLitInputs + kGlassFragment;
        case ShaderKind::Liquid:
            return Prefix(es) + kLight + kPixelLitInputs + kLiquidFragment;
        case ShaderKind::Particle:
            return Prefix(es) + kSpriteInputs + kParticleFragment;
        case ShaderKind::Trail:
            return Prefix(es) + kSpriteInputs + kTrailFragment;
        case ShaderKind::Text:
            return Prefix(es) + kSpriteInputs + kTextFragment;
        case ShaderKind::Shadow:
            return Prefix(es) + kSpriteInputs + kShadowFragment;
        case ShaderKind::Sky:
            return Prefix(es) + SkyPrefix(es) + kSkyFragment;
        case ShaderKind::Ui:
            return Prefix(es) + kUiFragment;
        case ShaderKind::Count:
            break;
    }
    return Prefix(es) + kColorFragment;
}

}  // namespace ShaderSources

}  // namespace engine
